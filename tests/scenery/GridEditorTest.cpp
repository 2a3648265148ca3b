// The grid editor on a started game: the arena set up on the first frame,
// rectangles dragged in every direction and painted with their alternating
// phases, the erase, "+", "--", "CLEAR", F1's block style, and Esc through
// the program's frame.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

#include "app/RunFrame.h"
#include "app/Shell.h"
#include "common/ScreenStates.h"
#include "engine/Input.h"
#include "engine/Transition.h"
#include "platform/Input.h"
#include "scenery/editors/GridEditor.h"
#include "tests/TempFolder.h"
#include "tumblix/Arena.h"

namespace {
namespace PEXMORA_UNITY_ID {

// The editor keeps its state in globals, so the fixture sets them, runs frames by hand and puts
// them back. Press and Release each run one frame, which lets the editor see a button go down,
// stay down or come up.
class GridEditorTest : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    ASSERT_EQ(InitGame(0), 1);
    // Point shrinks the pointer to one pixel, so its real size is kept here for TearDown to
    // restore.
    keptPointer_ = {gPointerBob.width, gPointerBob.height};
    gTransitionActive = 0;
    gTransitionRequest = 0;
    gGridEditorStage = 1;
    gGridEditorBlock = 0;
    gGridEditorDragPending = 0;
    // This already runs a frame with nothing pressed, so a button held by an earlier test cannot
    // count as held here.
    Release();
    RunGridEditor();  // stage 1: the arena is set up
    // The cell size and the empty grid are set after the set-up frames so that those cannot
    // overwrite them. With the origin at 0, pixel 205 then lies in column or row 10.
    gArena.cellSize = 20;
    for (int r = 0; r < 30; ++r) std::fill(gArena.grid[r], gArena.grid[r] + 40, 0);
  }
  void TearDown() override {
    plat::EndInputInjection();
    std::memset(gKeyState, 0, sizeof gKeyState);
    std::memset(&gMouseState, 0, sizeof gMouseState);
    gGridEditorStage = 1;
    gArena.screenState = ScreenMainMenu;
    gPointerBob.width = keptPointer_[0];
    gPointerBob.height = keptPointer_[1];
    ShutdownGame();
    TempFolderTest::TearDown();
  }
  static void Point(int x, int y) {
    gPointerX = x;
    gPointerY = y;
    gPointerBob.x = x;
    gPointerBob.y = y;
    // The pointer's hot spot: one pixel, so the buttons' boxes tell apart.
    gPointerBob.width = gPointerBob.height = 1;
  }
  // The button stays down on return, so a second Press without a Release is a hold or a drag, not
  // a new click.
  static void Press(int x, int y) {
    Point(x, y);
    gMouseButtons[0] = 0x80;
    RunGridEditor();
  }
  static void Release() {
    gMouseButtons[0] = 0;
    gMouseButtons[1] = 0;
    gKeyState[0x3B] = 0;
    RunGridEditor();
  }
  // Three frames: the first sets the anchor, the second moves the held corner, and the release
  // paints.
  static void Drag(int x0, int y0, int x1, int y1) {
    Press(x0, y0);
    Press(x1, y1);  // held: the outline
    Release();
  }
  std::array<int32_t, 2> keptPointer_{};
  // The painted cells as (row, column, value).
  static std::vector<std::array<int, 3>> Painted() {
    // Cells are gathered row by row, so expected lists must be ordered by row and then by column.
    std::vector<std::array<int, 3>> out;
    for (int r = 0; r < 30; ++r)
      for (int c = 0; c < 40; ++c)
        if (gArena.grid[r][c]) out.push_back({r, c, gArena.grid[r][c]});
    return out;
  }
};

TEST_F(GridEditorTest, TheFirstFrameStretchesTheArenaOverTheScreen) {
  EXPECT_EQ(gGridEditorStage, 2);
  EXPECT_EQ((std::array<int, 4>{gArena.columns, gArena.rows, gArena.originX, gArena.originY}),
            (std::array<int, 4>{40, 30, 0, 0}));
}

TEST_F(GridEditorTest, DragsPaintTheCellsInsideTheOutlineInEveryDirection) {
  using Cells = std::vector<std::array<int, 3>>;
  // Only whole 20-pixel cells count: 200 to 265 is 65 pixels, three columns, and 200 to 250 is two
  // rows. The top left painted cell is 2 in each case; the next column adds 1 and the one after
  // drops back, while successive rows start at 2, 1 and 3.
  struct Case {
    const char* name;
    int x0, y0, x1, y1;
    Cells painted;
  };
  const Case cases[] = {
      {"less than a cell", 205, 205, 215, 239, {}},
      {"a cell and a half", 200, 200, 230, 230, {{10, 10, 2}}},
      {"right and down", 200, 200, 265, 250,
       {{10, 10, 2}, {10, 11, 3}, {10, 12, 2}, {11, 10, 1}, {11, 11, 2}, {11, 12, 1}}},
      {"three rows", 200, 200, 245, 265,
       {{10, 10, 2}, {10, 11, 3}, {11, 10, 1}, {11, 11, 2}, {12, 10, 3}, {12, 11, 4}}},
      // Left and up: the outline lies before the anchor cell, which stays empty.
      {"left", 205, 205, 160, 230, {{10, 8, 2}, {10, 9, 3}}},
      {"up", 205, 205, 230, 160, {{8, 10, 2}, {9, 10, 1}}},
      {"left and up", 205, 205, 175, 175, {{9, 9, 2}}},
  };
  for (const Case& c : cases) {
    // Paint stays in the grid after a drag, so it is emptied before each case.
    for (int r = 0; r < 30; ++r) std::fill(gArena.grid[r], gArena.grid[r] + 40, 0);
    Drag(c.x0, c.y0, c.x1, c.y1);
    EXPECT_EQ(Painted(), c.painted) << c.name;
    EXPECT_EQ(gGridEditorDragPending, 0) << c.name;
  }
}

TEST_F(GridEditorTest, TheRightButtonErasesTheCellUnderThePointer) {
  Drag(200, 200, 250, 230);
  ASSERT_EQ(Painted().size(), 2u);
  // Pixel 225, 205 is column 11, row 10, the second of the two painted cells, so only the first
  // may remain.
  Point(225, 205);
  gMouseButtons[1] = 0x80;
  RunGridEditor();
  gMouseButtons[1] = 0;
  EXPECT_EQ(Painted(), (std::vector<std::array<int, 3>>{{10, 10, 2}}));
}

TEST_F(GridEditorTest, PlusAndMinusWrapAndOnePressStepsOnce) {
  // Block numbers run from 0 to 111, so starting at the top makes a single "+" wrap to 0, and "-"
  // from there must go back to 111.
  gGridEditorBlock = 111;
  Press(15, 35);
  EXPECT_EQ(gGridEditorBlock, 0);
  Press(15, 35);  // still held
  EXPECT_EQ(gGridEditorBlock, 0);
  Release();
  Press(75, 35);
  EXPECT_EQ(gGridEditorBlock, 111);
  Release();
  Press(75, 35);
  EXPECT_EQ(gGridEditorBlock, 110);
  Release();
  EXPECT_TRUE(Painted().empty());  // a button press paints nothing
}

TEST_F(GridEditorTest, ClearEmptiesTheWholeGrid) {
  for (int r = 0; r < 30; ++r)
    for (int c = 0; c < 40; ++c) gArena.grid[r][c] = 5;
  // Painted stops at row 29, so this row needs its own check.
  gArena.grid[30][0] = 7;  // outside the editor's rows
  Press(50, 15);
  Release();
  EXPECT_TRUE(Painted().empty());
  EXPECT_EQ(gArena.grid[30][0], 7);
  // SetUp empties rows 0 to 29 only, so the marker is removed by hand.
  gArena.grid[30][0] = 0;
}

TEST_F(GridEditorTest, FiveF1PressesReturnToTheStartingBlockStyle) {
  const int start = gArena.blockStyle;
  for (int i = 0; i < 5; ++i) {
    gKeyState[0x3B] = 0x80;
    RunGridEditor();
    // The style counts modulo 5 from wherever it started: a start of 3 gives 4, 0, 1, 2 and 3.
    EXPECT_EQ(gArena.blockStyle, (start + i + 1) % 5);
    // A style change sends the editor back to stage 1, so the next frame sets the arena up for the
    // new style.
    EXPECT_EQ(gGridEditorStage, 1);
    RunGridEditor();  // held: no second step; the arena set up again
    EXPECT_EQ(gArena.blockStyle, (start + i + 1) % 5);
    gKeyState[0x3B] = 0;
    // A frame with the key up is needed before the next press can count as a new one.
    RunGridEditor();
  }
  EXPECT_EQ(gArena.blockStyle, start % 5);
}

TEST_F(GridEditorTest, EscapeThroughTheFrameReturnsToTheMainMenu) {
  uint8_t keys[256] = {};
  plat::InjectKeys(keys);
  ASSERT_EQ(InitKeyboard(), 1);
  gArena.screenState = ScreenGridEditor;
  // A frame with no key down shows that the editor stays open by itself, so the later change of
  // screen is due to Esc.
  RunFrame();
  EXPECT_EQ(gArena.screenState, ScreenGridEditor);
  keys[0x01] = 0x80;
  // The keys are handed over again after the change, so the test works whether the call keeps the
  // pointer or a copy.
  plat::InjectKeys(keys);
  RunFrame();
  RunFrame();
  EXPECT_EQ(gArena.screenState, ScreenMainMenu);
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
