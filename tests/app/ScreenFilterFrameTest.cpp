// The full-screen filter through whole frames of the program: a four-player
// game on the play screen, its finished picture passed through the filter
// that words 124 and 126 choose, with the playfield or the falling shapes
// drawn again unfiltered as word 125 asks.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "app/RunFrame.h"
#include "app/Shell.h"
#include "app/Statics.h"
#include "common/ScreenStates.h"
#include "engine/Display.h"
#include "engine/Input.h"
#include "engine/Transition.h"
#include "engine/filters/ScreenFilters.h"
#include "tests/TempFolder.h"
#include "tests/support/FrameDriving.h"
#include "tumblix/QuickStart.h"

namespace {
namespace PEXMORA_UNITY_ID {

bool IsGrey(uint16_t p) {
  const int r = p >> 11, g = (p >> 5) & 63, b = p & 31;
  return r == b && g == 2 * r;
}

// The screen's pixels that are not grey, inside and outside a rectangle.
struct Colours {
  int inside = 0, outside = 0;
};
Colours Coloured(const Rect& r) {
  Colours c;
  for (int y = 0; y < 600; ++y)
    for (int x = 0; x < 800; ++x) {
      if (IsGrey(gBackBuffer->Row(y)[x])) continue;
      (x >= r.left && x < r.right && y >= r.top && y < r.bottom ? c.inside : c.outside)++;
    }
  return c;
}

class ScreenFilterFrameTest : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    // The generated art beside the program: the shapes have their pictures.
    testsupport::LinkGeneratedArt(true);
    ASSERT_EQ(InitGame(0), 1);
    std::memset(gKeyState, 0, sizeof gKeyState);
    gTransitionActive = 0;
    gTransitionRequest = 0;
    gFrontEnd.inGameMenuOpen = 0;
    ASSERT_EQ(StartQuickTumblix(4), 1);
    // The shapes fall into view, then stay there.
    auto inView = [] {
      for (Player* p : gGameWorld.players)
        if (!p || !p->hasShape || p->row < 3) return false;
      return true;
    };
    gArena.settings->activeSpeed = 12.0f;
    for (int i = 0; i < 2000 && !inView(); ++i) RunFrame();
    ASSERT_TRUE(inView());
    gArena.settings->activeSpeed = 0.0f;
    ASSERT_EQ(gArena.screenState, ScreenTumblixPlay);
    // Nothing is drawn over the filtered picture by the frame itself.
    gPadPointerActive = 0;
    gNoticeDuration = 0.0f;
    // A bottom row of blocks in the arena.
    for (int c = 0; c < gArena.columns - 1; ++c) gArena.grid[gArena.rows - 1][c] = 1 + (c % 7) * 16;
  }
  void TearDown() override {
    GameTypeSettings& s = *gArena.settings;
    s.filter = 0;
    s.screenFilter = 1;
    s.filterOverlay = 1;
    gQuickTumblixSeats = 0;
    gArena.screenState = ScreenMainMenu;
    ShutdownGame();
    TempFolderTest::TearDown();
  }
  // The bottom row of the arena and the rows the shapes fall in.
  static Rect BottomRow() {
    int x = 0, y = 0;
    gArena.CellToScreen(&x, &y, gArena.rows - 1, 0);
    return Rect{x, y, x + gArena.columns * gArena.cellSize, y + gArena.cellSize};
  }
  static Rect Arena() {
    return Rect{gArena.originX, 0, gArena.originX + gArena.columns * gArena.cellSize, 600};
  }
};

TEST_F(ScreenFilterFrameTest, FilterAndNumberBothChooseTheFrameFilter) {
  struct Case {
    int32_t filter, number;
    bool grey;
  };
  const Case cases[] = {{1, 1, true}, {0, 1, false}, {1, 0, false}, {1, 2, false}};
  GameTypeSettings& s = *gArena.settings;
  for (const Case& c : cases) {
    s.filter = c.filter;
    s.screenFilter = c.number;
    s.filterOverlay = 0;
    RunFrame();
    const Colours k = Coloured(Rect{0, 0, 800, 600});
    if (c.grey) {
      EXPECT_EQ(k.inside, 0) << "word 124 " << c.filter << ", word 126 " << c.number;
    } else {
      EXPECT_GT(k.inside, 1000) << "word 124 " << c.filter << ", word 126 " << c.number;
    }
  }
}

TEST_F(ScreenFilterFrameTest, Word125DrawsPartsAgainUnfiltered) {
  GameTypeSettings& s = *gArena.settings;
  s.filter = 1;
  s.screenFilter = 1;  // "Grayscale"
  // 0: all grey. 1: the playfield in colour, nothing outside the arena.
  // 2: the shapes in colour, the blocks grey. 3: both.
  struct Case {
    int32_t overlay;
    bool blocks, shapes;
  };
  for (const Case c : {Case{0, false, false}, Case{1, true, false}, Case{2, false, true}, Case{3, true, true}}) {
    s.filterOverlay = c.overlay;
    RunFrame();
    EXPECT_EQ(s.filterOverlay, c.overlay) << "restored after the redraw";
    const Colours bottom = Coloured(BottomRow());
    EXPECT_EQ(bottom.inside > 0, c.blocks) << "word 125 " << c.overlay;
    const Colours arena = Coloured(Arena());
    EXPECT_EQ(arena.outside, 0) << "word 125 " << c.overlay << ": nothing coloured outside the arena";
    EXPECT_EQ(arena.inside - bottom.inside > 0, c.shapes) << "word 125 " << c.overlay;
  }
}

TEST_F(ScreenFilterFrameTest, TheArenasFilterColourReachesTheFilter) {
  // "Color Tint" moves every channel 60 % of the way toward the colour:
  // toward white every pixel is at least (18, 37, 18), toward black at most
  // (13, 26, 13).
  GameTypeSettings& s = *gArena.settings;
  s.filter = 1;
  s.screenFilter = 5;
  s.filterOverlay = 0;
  for (float c : {1.0f, 0.0f}) {
    gArena.filterColor[0] = gArena.filterColor[1] = gArena.filterColor[2] = c;
    RunFrame();
    int outside = 0;
    for (int y = 0; y < 600; ++y)
      for (int x = 0; x < 800; ++x) {
        const uint16_t p = gBackBuffer->Row(y)[x];
        const int r = p >> 11, g = (p >> 5) & 63, b = p & 31;
        outside += c > 0.5f ? (r < 18 || g < 37 || b < 18) : (r > 13 || g > 26 || b > 13);
      }
    EXPECT_EQ(outside, 0) << "toward " << c;
  }
  gArena.filterColor[0] = gArena.filterColor[1] = gArena.filterColor[2] = 0.0f;
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
