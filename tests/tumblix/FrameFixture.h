#pragma once
// A game world on a small solid skin, played frame by frame as the play
// screen runs it over a known backdrop: every block of shape s is drawn in
// colour kSkin[s] on exactly its cells.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/FrameTiming.h"
#include "engine/Input.h"
#include "engine/PlayerSeat.h"
#include "options/MenuScreens.h"
#include "platform/Random.h"
#include "tests/tumblix/SkinFixture.h"
#include "tumblix/Arena.h"
#include "tumblix/BlockSkins.h"
#include "tumblix/GameWorld.h"
#include "tumblix/ShapeTemplates.h"
#include "tests/TestArena.h"

constexpr uint16_t kBack = 0x0841;  // the backdrop the test paints each frame
// Solid skin colours of the seven shapes (never the key, never the backdrop).
const uint16_t kSkin[7] = {0x07FF, 0xFFE0, 0xF800, 0x07E0, 0x801F, 0xFC00, 0x001F};

class TumblixFrameTest : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    // A style whose rotations are solid squares of the shape's colour on
    // exactly the template's cells, placed by the block-cut rule.
    for (int s = 0; s < 7; ++s) {
      WriteBytes("zelart/shapes/solid/shape" + std::to_string(s) + ".bmp",
                 SkinSheet(4, 9, [s](int cx, int cy, int x, int y) -> uint16_t {
                   const int f = 4 * cy + cx, r = (f % 12) / 3;
                   for (int ty = 0; ty < 4; ++ty)
                     for (int tx = 0; tx < 4; ++tx) {
                       if (!gShapeTemplates[s][ty * 16 + r * 4 + tx]) continue;
                       int sx = 0, sy = 0;
                       BlockCutOrigin(s, r, ty, tx, 20, &sx, &sy);
                       if (x >= sx && x < sx + 20 && y >= sy && y < sy + 20) return kSkin[s];
                     }
                   return 0;
                 }));
    }
    std::snprintf(gStyleFolders[0], 64, "zelart/shapes/solid/");
    gStyleFrameLayout[0] = 0;
    gStyleWhiteKey[0] = 0;
    gBlockStyleCount = 1;
    gSmallMode = 0;
    savedBack_ = gBackBuffer;
    if (!gBackBuffer) gBackBuffer = CreateOffscreenSurface(800, 600, kSystemMemory, 0);
    gSpeedFactor = 1.0f;
    std::fill(std::begin(gKeyState), std::end(gKeyState), 0);
    gSoundEffectOn[3] = 0;
    gGameOverPending = 0;
    // The grid's sprite records outlive an arena: start every test clean.
    std::fill(std::begin(gCellSprites), std::end(gCellSprites), CellSprite{});

    plat::SeedRandom(2024);
    arena = MakeTestArena();
    arena->blockStyle = 0;
    world.arena = arena.get();
    world.LoadAssets();
    arena->LoadBlockGraphics(0);
    GameTypeSettings& s = *arena->settings;
    s.SetStartupValues();
    s.shapeCount = 1;
    s.wrapAround = 0;
    s.smartShadow = 0;
    s.activeSpeed = 6.0f;
    arena->look.topBlendOn = arena->look.bottomBlendOn = arena->look.backBlendOn = 0;
    arena->RefillLineup(1);
    arena->NextShape();
  }
  void TearDown() override {
    // What the game's shutdown releases; the Arena's destructor releases nothing.
    arena->FreeBlockGraphics();
    // The grid's sprite records share the freed block sprites: none is left
    // pointing at them for the next test.
    std::fill(std::begin(gCellSprites), std::end(gCellSprites), CellSprite{});
    ReleaseArenaLook(&arena->look);
    world.FreePlayers();
    if (!savedBack_) {
      ReleaseSurface(gBackBuffer);
      gBackBuffer = nullptr;
    }
    gBlockStyleCount = 0;
    gGameOverPending = 0;
    TempFolderTest::TearDown();
  }
  // One frame as the play screen runs it over a known backdrop: the game
  // frame, then the row collapse that brings fallen cells down.
  void Frame() {
    gBackBuffer->Fill(kBack, nullptr);
    world.StepTumblix();
    world.StepRowCollapse();
  }
  // Plays one frame and checks that every cell that stood before it is
  // drawn with its own skin, raised by the fall offset it had when drawn
  // (a cell that broke away is drawn on its way down). Returns the cells
  // checked: none while removed rows are still collapsing.
  int FrameCheckingCells() {
    const int rows = arena->rows, columns = arena->columns;
    const bool collapsing = std::any_of(std::begin(arena->rowFallOffsets), std::end(arena->rowFallOffsets),
                                        [](float f) { return f > 0.0f; });
    std::vector<int> before(static_cast<size_t>(rows) * columns);
    std::vector<float> offset(before.size());
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < columns; ++c) {
        before[r * columns + c] = arena->grid[r][c];
        offset[r * columns + c] = r < kEffectColumns && c < kEffectColumns ? arena->cellFallOffsets[r][c] : 0.0f;
      }
    Frame();
    int checked = 0;
    for (int r = 0; r < rows && !collapsing; ++r)
      for (int c = 0; c < columns; ++c) {
        const int v = arena->grid[r][c];
        if (v <= 0 || before[r * columns + c] != v) continue;
        int x = 0, y = 0;
        arena->CellToScreen(&x, &y, r, c);
        y -= static_cast<int>(offset[r * columns + c]);
        EXPECT_EQ(Screen(x + 10, y + 10), kSkin[(v - 1) / 16])
            << "cell " << r << "," << c << " fall offset " << offset[r * columns + c];
        ++checked;
      }
    return checked;
  }
  int Blocks() const {
    int n = 0;
    for (int r = 0; r < arena->rows; ++r)
      for (int c = 0; c < arena->columns; ++c) n += arena->grid[r][c] > 0;
    return n;
  }
  uint16_t Screen(int x, int y) const { return gBackBuffer->Row(y)[x]; }

  TestArena arena;
  GameWorld world;
  Surface* savedBack_ = nullptr;
};
