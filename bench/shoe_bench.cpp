// The shoe's shuffle of eight decks and a whole shoe dealt into piles,
// against std::shuffle of the same 416 cards with the standard generator.
#include <algorithm>
#include <numeric>
#include <random>
#include <vector>

#include "bench/support/BenchSupport.h"
#include "platform/Random.h"
#include "tablegames/CardTable.h"

namespace {

// The seed is set once, outside the loop, so each run of the program starts from the same random
// sequence while successive iterations go on along it.
void BM_InitShoeEightDecks(benchmark::State& state) {
  plat::SeedRandom(1);
  for (auto _ : state) {
    gCardTable.InitShoe(8, 1);
    benchmark::DoNotOptimize(gCardTable.shoeCards[0]);
  }
}
BENCHMARK(BM_InitShoeEightDecks);

void BM_StdShuffle416(benchmark::State& state) {
  std::vector<int> cards(416);
  std::mt19937 gen(1);
  for (auto _ : state) {
    // The refill restores eight runs of 0 to 51 before every shuffle, and its time counts in the
    // reference.
    for (int i = 0; i < 416; ++i) cards[i] = i % 52;
    std::shuffle(cards.begin(), cards.end(), gen);
    benchmark::DoNotOptimize(cards[0]);
  }
}
BENCHMARK(BM_StdShuffle416);

void BM_DealWholeShoe(benchmark::State& state) {
  plat::SeedRandom(2);
  for (auto _ : state) {
    gCardTable.InitShoe(8, 1);
    Pile pile;
    while (true) {
      // Emptying the pile on each pass leaves room for 52 more cards. A pass that ends below 52
      // means the shoe gave no further card, which ends the deal.
      pile.count = 0;
      int dealt = 0;
      while (dealt < 52 && gCardTable.DealFromShoe(&pile, 0)) ++dealt;
      if (dealt < 52) break;
    }
    benchmark::DoNotOptimize(gCardTable.remainingPercent[2]);
  }
}
BENCHMARK(BM_DealWholeShoe);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunWithRatios(argc, argv, {{"BM_InitShoeEightDecks", "BM_StdShuffle416"}}, nullptr);
}
