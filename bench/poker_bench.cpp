// Plexorn poker's hand evaluator over shuffled five-card hands, and the
// board search over a full 5 x 5 board (five columns, five rows and both
// diagonals rated, the most a landing can cost), headless.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/Random.h"
#include "tablegames/CardTable.h"
#include "tablegames/poker/PlexornPoker.h"

namespace {

std::vector<Pile> Hands(int n) {
  plat::SeedRandom(3);
  std::vector<Pile> hands(n);
  for (Pile& p : hands) {
    int deck[52];
    for (int i = 0; i < 52; ++i) deck[i] = i;
    for (int i = 0; i < 5; ++i) {
      const int j = i + plat::Random() % (52 - i);
      std::swap(deck[i], deck[j]);
      p.cardIds[i] = deck[i];
    }
    p.count = 5;
  }
  return hands;
}

void BM_EvaluatePokerHand(benchmark::State& state) {
  std::vector<Pile> hands = Hands(1024);
  size_t k = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(hands[k++ & 1023].EvaluatePokerHand());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EvaluatePokerHand);

void BM_BoardSearchFull(benchmark::State& state) {
  static CardTable table;
  Pile cols[5];
  std::vector<Pile> hands = Hands(5);
  for (int c = 0; c < 5; ++c) {
    cols[c] = hands[c];
    cols[c].y = 140;
  }
  for (auto _ : state) {
    table.pokerState = 1;
    benchmark::DoNotOptimize(table.ClearPokerHands(cols));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BoardSearchFull);

}  // namespace

BENCHMARK_MAIN();
