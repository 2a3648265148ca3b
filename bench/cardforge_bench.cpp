// A headless Cardforge player frame on the largest table: 8 decks dealt over
// 160 fanned and waterfall stacks, the pointer over the table, against its
// target of 3 ms.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include "app/Shell.h"
#include "app/Statics.h"
#include "bench/support/BenchSupport.h"
#include "common/AssetScans.h"
#include "engine/Input.h"
#include "platform/Files.h"
#include "platform/Random.h"
#include "tablegames/CardTable.h"
#include "tablegames/cardforge/CardforgePlayer.h"

namespace {

// 160 stacks in a grid of 16 x 10, 2 or 3 cards each, every fourth a
// waterfall, the rest of the 416 cards on a deck.
bool WriteLargestGame() {
  auto d = std::make_unique<CardGameDefinition>();
  ResetCardGameDefinition(d.get());
  std::strcpy(d->title, "Largest table");
  d->useRules = 1;
  d->deckCount = 8;
  d->stackCount = 160;
  for (int i = 0; i < 160; ++i) {
    CardforgeStackRecord& r = d->stacks[i];
    r.x = 10 + 49 * (i % 16);
    r.y = 10 + 58 * (i / 16);
    r.numCards = i == 0 ? 0 : 2;
    r.stackType = i == 0 ? 1 : 0;
    r.fanStepX = i == 0 ? 0 : 4;
    r.fanStepY = i == 0 ? 0 : 12;
    r.faceUpOnDeal = 1;
    r.attributes[0] = i % 4 == 0 ? 1 : -1;
    r.attributes[1] = 1;
    r.attributes[4] = r.attributes[5] = 2;
    d->rules[i].words[kRuleCardValue] = 1;
    d->rules[i].words[kRuleValueRelation] = 1;
    d->rules[i].words[kRuleSuit] = 2;
  }
  return plat::WriteFileAtomic("cardforge/largest/largest.cgm", d.get(), sizeof *d);
}

bool StartOnLargestTable() {
  if (!WriteLargestGame() || InitGame(0) != 1) return false;
  plat::SeedRandom(7);
  ScanCardforgeGames();
  gCardforgeGamePath = "cardforge/largest/largest.cgm";
  gCardforgeRestart = 1;
  gCardTable.PlayCardforgeGame(1);  // dealt at once
  gPointerX = 400;
  gPointerY = 300;
  SetBobPosition(&gPointerBob, 400, 300);
  return gCardTable.StackCount() == 160;
}

bool GameReady() { return bench::GameReady({.setUp = StartOnLargestTable}); }

void BM_CardforgeFrameLargestTable(benchmark::State& state) {
  if (!GameReady()) {
    state.SkipWithError("the game did not start");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(gCardTable.PlayCardforgeGame(0));
  state.counters["target_ms"] = 3;
}
BENCHMARK(BM_CardforgeFrameLargestTable)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunGameBenchmarks(argc, argv);
}
