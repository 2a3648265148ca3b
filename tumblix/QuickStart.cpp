#include "tumblix/QuickStart.h"

#include <algorithm>

#include "common/AssetScans.h"
#include "common/ScreenStates.h"
#include "engine/Display.h"
#include "tumblix/Arena.h"
#include "tumblix/BlockSkins.h"
#include "tumblix/GameWorld.h"

int32_t gQuickTumblixSeats = 0;

namespace {
Surface* gBackdrop = nullptr;
}  // namespace

void DrawQuickBackdrop() {
  if (!gBackBuffer) return;
  if (!gBackdrop) {
    // Deep blue at the top easing into violet-black, with a faint glow
    // behind the arena.
    gBackdrop = CreateOffscreenSurface(800, 600, kSystemMemory, 0);
    for (int y = 0; y < 600; ++y) {
      uint16_t* row = gBackdrop->Row(y);
      for (int x = 0; x < 800; ++x) {
        const float t = y / 600.0f;
        const float dx = (x - 400) / 400.0f, dy = (y - 300) / 300.0f;
        const float glow = std::max(0.0f, 1.0f - (dx * dx + dy * dy)) * 0.35f;
        const int r = static_cast<int>((2 + 4 * t + 6 * glow));
        const int g = static_cast<int>((6 + 2 * t + 10 * glow));
        const int b = static_cast<int>((10 + 2 * t + 8 * glow));
        row[x] = static_cast<uint16_t>((std::min(r, 31) << 11) | (std::min(g, 63) << 5) | std::min(b, 31));
      }
    }
  }
  // Copied when the page is next used: a level picture over the whole
  // screen hides it before it is ever copied.
  gBackBuffer->CopyWhenUsed(*gBackdrop);
}

int StartQuickTumblix(int seatCount) {
  const int n = std::clamp(seatCount, 1, 4);
  Arena& arena = gArena;
  GameWorld& world = gGameWorld;
  world.arena = &arena;
  if (!arena.settings) return 0;
  if (gBlockStyleCount == 0) ScanShapeSets();
  if (!world.players[0]) world.LoadAssets();
  if (!arena.shapeBobs[0] || !arena.shapeBobs[0]->state) arena.LoadBlockGraphics(0);
  // The seats as the game options page sets them: the first n columns in
  // play, each a human at its default keys.
  GameTypeSettings& s = *arena.settings;
  s.shapeCount = n;
  s.humanSeats = n;
  s.computerSeats = 0;
  for (int i = 0; i < 4; ++i) {
    if (!world.seats[i]) continue;
    world.seats[i]->active = i < n ? 1 : 0;
    world.seats[i]->computer = 0;
  }
  world.AssignPlayerSlots();
  // Then a new game of the standard type, selected as the menus select one:
  // its set-up keeps the seats as they stand, clears the arena, starts
  // every seat's records and stores the level-start state.
  world.SelectGameType(0, 0);
  arena.screenState = ScreenTumblixPlay;
  gQuickTumblixSeats = n;
  return 1;
}
