// The Clonkit editor through whole frames of the program: the editors hub
// with selector 0 (levels) or 6 (track pieces), driven by injected keys and
// mouse moves, clicks and drags.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/RunFrame.h"
#include "app/ScreenDispatch.h"
#include "app/Shell.h"
#include "app/Statics.h"
#include "arcade/boards/BrickLevel.h"
#include "arcade/clonkit/editor/ClonkitEditor.h"
#include "common/AssetScans.h"
#include "common/ScreenStates.h"
#include "engine/ControlWatch.h"
#include "engine/FrameTiming.h"
#include "engine/Input.h"
#include "engine/TextButton.h"
#include "engine/Transition.h"
#include "platform/Input.h"
#include "tests/TempFolder.h"
#include "tests/app/PlacedLayout.h"
#include "tests/support/FrameDriving.h"
#include "tumblix/Arena.h"

namespace {
namespace PEXMORA_UNITY_ID {

namespace fs = std::filesystem;
using testsupport::ShownTexts;

constexpr uint8_t kEsc = 0x01, kKey1 = 0x02, kKey7 = 0x08, kKey9 = 0x0A, kBack = 0x0E, kQ = 0x10,
                  kE = 0x12, kO = 0x18, kP = 0x19, kReturn = 0x1C, kS = 0x1F, kD = 0x20, kF = 0x21,
                  kH = 0x23, kL = 0x26, kLShift = 0x2A, kZ = 0x2C, kC = 0x2E, kV = 0x2F, kN = 0x31,
                  kF1 = 0x3B, kPad1 = 0x4F, kPad4 = 0x4B, kPad0 = 0x52, kUp = 0xC8;

class ClonkitEditorTest : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(testsupport::StartGameForTest({.unitSpeed = true}));
    ResetEditor();
    Open(0);
  }
  // The editor keeps its state for the whole run: each test (and each run a
  // test starts) begins with the editor as at program start.
  static void ResetEditor() {
    testsupport::ResetClonkitEditorForTest();
    gUserLevelCount = 0;
    std::memset(gArena.grid, 0, sizeof gArena.grid);
    gArena.rows = 30;
    gArena.columns = 40;
    gArena.SetView(0, 0, 0, 0);
  }
  void TearDown() override {
    EndRun();
    TempFolderTest::TearDown();
  }
  static void EndRun() {
    testsupport::StopInputForTest();
    gArena.screenState = ScreenMainMenu;
    ShutdownGame();
  }
  // The program shut down and started again in the same folder: the editor
  // as at program start, the user levels as the start-up finds them.
  static void NextRun() {
    EndRun();
    ASSERT_NO_FATAL_FAILURE(testsupport::StartGameForTest({.clearTransitions = false}));
    ResetEditor();
  }
  static std::string Bytes(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  static void Open(uint32_t selector) {
    gArena.screenState = ScreenEditors;
    gEditorSelector = selector;
    RunFrame();
  }
  static bool InEditor() { return gArena.screenState == ScreenEditors; }
  // Keys pressed and released between two frames; then one frame, and one
  // more with nothing held, which arms the key latch again.
  static void Tap(std::initializer_list<uint8_t> keys) {
    for (uint8_t k : keys) plat::InjectKeyEvent(k, true);
    for (auto it = std::rbegin(keys); it != std::rend(keys); ++it) plat::InjectKeyEvent(*it, false);
    RunFrame();
    RunFrame();
  }
  // A key held over one frame.
  static void Hold(uint8_t key) {
    plat::InjectKeyEvent(key, true);
    RunFrame();
    plat::InjectKeyEvent(key, false);
    RunFrame();
  }
  static void Buttons(bool left, bool right = false) {
    const uint8_t b[4] = {static_cast<uint8_t>(left ? 0x80 : 0), static_cast<uint8_t>(right ? 0x80 : 0), 0, 0};
    plat::InjectMouse(0, 0, 0, b);
  }
  // The pointer moved onto grid cell (row, column) of the view, buttons as given.
  static void MoveTo(int row, int column, bool left = false, bool right = false) {
    const int cs = gArena.cellSize;
    const int tx = (column - gArena.view[0]) * cs, ty = (row - gArena.view[1]) * cs;
    for (int i = 0; i < 4 && (EditorPointerRow() != row || EditorPointerColumn() != column); ++i) {
      const uint8_t b[4] = {static_cast<uint8_t>(left ? 0x80 : 0), static_cast<uint8_t>(right ? 0x80 : 0), 0, 0};
      plat::InjectMouse(tx - gPointerBob.x, ty - gPointerBob.y, 0, b);
      RunFrame();
    }
  }
  // A left-button drag from one cell to another, released there.
  static void Drag(int r0, int c0, int r1, int c1) {
    MoveTo(r0, c0);
    Buttons(true);
    RunFrame();
    MoveTo(r1, c1, true);
    Buttons(false);
    RunFrame();
  }
  static void FillBlocks(int r0, int c0, int rows, int columns, int id) {
    for (int r = r0; r < r0 + rows; ++r)
      for (int c = c0; c < c0 + columns; ++c) gArena.grid[r][c] = id;
  }
  // Captures the rectangle as the next level object (blue box).
  static void CaptureObject(int r0, int c0, int r1, int c1) {
    if (gEditorPointerMode != 2) Tap({kKey9});
    Drag(r0, c0, r1, c1);
  }
};

// Blocks drawn, captured as an object with its power, saved with Shift+S:
// the file loads with LoadBrickLevel, plays its object back, carries the
// label and a user level number, and is in the user-level list.
TEST_F(ClonkitEditorTest, SavedLevelLoadsPlaysAndIsListed) {
  FillBlocks(2, 3, 3, 4, 17);
  for (int i = 0; i < 10; ++i) {
    plat::InjectKeyEvent(kUp, true);
    RunFrame();
  }
  plat::InjectKeyEvent(kUp, false);
  RunFrame();
  // 3.15 a frame at speed factor 1, divided by the frame's own factor.
  EXPECT_GT(gEditorPower, 3.0f);
  const int power = static_cast<int>(gEditorPower);
  CaptureObject(2, 3, 5, 7);
  ASSERT_EQ(gEditorLevel.objectCount, 1);
  Tap({kLShift, kS});
  EXPECT_FALSE(InEditor());
  ASSERT_TRUE(fs::exists("userbo/bo_level0.bol"));
  EXPECT_EQ(gEditorSaveNumber, 1);
  ASSERT_EQ(gUserLevelCount, 1);
  EXPECT_STREQ(gUserLevelNames[1], "userbo/bo_level0.bol");

  auto level = std::make_unique<BrickLevel>();
  ASSERT_TRUE(ReadBrickLevel("userbo/bo_level0.bol", level.get()));
  EXPECT_STREQ(level->fileLabel, "bo_level0.bol");
  EXPECT_GE(level->levelNumber, 1000);
  EXPECT_EQ(level->objectCount, 1);
  EXPECT_EQ(level->objectPower[0], power);
  EXPECT_EQ(level->placements[0].row, 2);
  EXPECT_EQ(level->placements[0].column, 3);
  EXPECT_EQ(level->placements[0].word0, 3u);
  EXPECT_EQ(level->objects[0].rows, 3);
  EXPECT_EQ(level->objects[0].columns, 4);
  std::memset(gArena.grid, 0, sizeof gArena.grid);
  ASSERT_EQ(gArena.LoadBrickLevel("userbo/bo_level0.bol", 0), 1);
  for (int r = 2; r < 5; ++r)
    for (int c = 3; c < 7; ++c) EXPECT_NE(gArena.grid[r][c], 0) << r << "," << c;
  EXPECT_EQ(gArena.grid[5][3], 0);
}

// Captures: zero width stores nothing, a drag up and left uses the
// absolute extents from the press cell, the eleventh is refused and said.
TEST_F(ClonkitEditorTest, CapturesStoreRectanglesAndRefuseTheEleventh) {
  FillBlocks(1, 1, 20, 30, 5);
  CaptureObject(4, 4, 8, 4);  // no width
  EXPECT_EQ(gEditorLevel.objectCount, 0);
  CaptureObject(8, 9, 5, 6);  // up and to the left
  ASSERT_EQ(gEditorLevel.objectCount, 1);
  EXPECT_EQ(gEditorLevel.placements[0].row, 8);
  EXPECT_EQ(gEditorLevel.placements[0].column, 9);
  EXPECT_EQ(gEditorLevel.objects[0].rows, 3);
  EXPECT_EQ(gEditorLevel.objects[0].columns, 3);
  for (int k = 1; k < 10; ++k) CaptureObject(2, 2, 4, 4);
  ASSERT_EQ(gEditorLevel.objectCount, 10);
  const auto before = std::make_unique<BrickLevel>(gEditorLevel);
  CaptureObject(2, 2, 4, 4);
  EXPECT_EQ(gEditorLevel.objectCount, 10);
  EXPECT_EQ(std::memcmp(before.get(), &gEditorLevel, sizeof gEditorLevel), 0);
  EXPECT_NE(std::string(EditorNotice()).find("Ten objects"), std::string::npos);
}

// numpad k switches object k: nothing beyond the count; twice removes the
// object's cells again, also those another object covers; switching on
// shows the object's power.
TEST_F(ClonkitEditorTest, NumpadSwitchesObjectsOnAndOff) {
  FillBlocks(2, 2, 2, 2, 9);
  gEditorPower = 40;
  CaptureObject(2, 2, 4, 4);
  gEditorPower = 7;
  CaptureObject(3, 3, 4, 4);  // overlaps the first one's corner
  std::memset(gArena.grid, 0, sizeof gArena.grid);
  Tap({kPad4});
  EXPECT_EQ(gEditorActive[3], 0u);
  for (int r = 0; r < 10; ++r)
    for (int c = 0; c < 10; ++c) ASSERT_EQ(gArena.grid[r][c], 0);
  Tap({kPad1});
  EXPECT_EQ(gEditorActive[0], 1u);
  EXPECT_FLOAT_EQ(gEditorPower, 40.0f);
  EXPECT_NE(gArena.grid[2][2], 0);
  EXPECT_NE(gArena.grid[3][3], 0);
  gArena.grid[9][9] = 4;  // a block of no object stays
  Tap({kPad1});
  EXPECT_EQ(gEditorActive[0], 0u);
  for (int r = 2; r < 4; ++r)
    for (int c = 2; c < 4; ++c) EXPECT_EQ(gArena.grid[r][c], 0);
  EXPECT_EQ(gArena.grid[9][9], 4);
}

// The clipboard: a red-box capture, F mirrors left-right, D and Shift+F
// up-down, Shift+V stamps it at the pointer.
TEST_F(ClonkitEditorTest, ClipboardMirrorsAndStamps) {
  gArena.grid[2][2] = 1;
  gArena.grid[2][3] = 2;
  gArena.grid[3][2] = 3;
  Tap({kKey9});
  Tap({kC});
  ASSERT_EQ(gEditorClipMode, 1u);
  Drag(2, 2, 4, 5);  // two rows, three columns
  ASSERT_EQ(gEditorClipboard.rows, 2);
  ASSERT_EQ(gEditorClipboard.columns, 3);
  EXPECT_EQ(gEditorLevel.objectCount, 0);
  Tap({kF});
  EXPECT_EQ(gEditorClipboard.cells[0][2], 1u);
  EXPECT_EQ(gEditorClipboard.cells[0][1], 2u);
  EXPECT_EQ(gEditorClipboard.cells[1][2], 3u);
  EXPECT_EQ(gEditorClipboard.cells[0][0], 0u);
  Tap({kD});
  EXPECT_EQ(gEditorClipboard.cells[1][2], 1u);
  EXPECT_EQ(gEditorClipboard.cells[0][2], 3u);
  Tap({kLShift, kF});
  EXPECT_EQ(gEditorClipboard.cells[0][2], 1u);
  std::memset(gArena.grid, 0, sizeof gArena.grid);
  MoveTo(10, 10);
  Tap({kLShift, kV});
  EXPECT_NE(gArena.grid[10][12], 0);
  EXPECT_NE(gArena.grid[11][12], 0);
  EXPECT_EQ(gArena.grid[10][10], 0);
}

// O and P change the save number without bounds: below 0 the names turn
// negative, in the path and in the label.
TEST_F(ClonkitEditorTest, SaveNumberGoesNegative) {
  Tap({kO});
  Tap({kO});
  Tap({kO});
  Tap({kP});
  EXPECT_EQ(gEditorSaveNumber, -2);
  FillBlocks(2, 2, 2, 2, 3);
  CaptureObject(2, 2, 4, 4);
  Tap({kLShift, kS});
  ASSERT_TRUE(fs::exists("userbo/bo_level-2.bol"));
  auto level = std::make_unique<BrickLevel>();
  ASSERT_TRUE(ReadBrickLevel("userbo/bo_level-2.bol", level.get()));
  EXPECT_STREQ(level->fileLabel, "bo_level-2.bol");
}

// Box drags fill only empty cells, all in one colour; backwards fills
// nothing; a click without moving fills nothing; one cell down and right
// fills the press cell alone.
TEST_F(ClonkitEditorTest, BoxDragsFillEmptyCellsInOneColour) {
  Tap({kKey7});
  ASSERT_EQ(gEditorPointerMode, 0);
  gArena.grid[5][5] = 99;
  Drag(4, 4, 8, 9);
  EXPECT_EQ(gArena.grid[5][5], 99);
  const int colour = gArena.grid[4][4];
  EXPECT_GE(colour, 1);
  EXPECT_LE(colour, 111);
  for (int r = 4; r < 8; ++r) {
    for (int c = 4; c < 9; ++c) {
      if (r != 5 || c != 5) {
        EXPECT_EQ(gArena.grid[r][c], colour) << r << "," << c;
      }
    }
  }
  EXPECT_EQ(gArena.grid[8][4], 0);
  EXPECT_EQ(gArena.grid[4][9], 0);

  std::memset(gArena.grid, 0, sizeof gArena.grid);
  Drag(12, 12, 10, 10);
  Drag(15, 15, 15, 15);
  for (int r = 0; r < 30; ++r)
    for (int c = 0; c < 40; ++c) ASSERT_EQ(gArena.grid[r][c], 0) << r << "," << c;
  Drag(20, 20, 21, 21);
  EXPECT_NE(gArena.grid[20][20], 0);
  EXPECT_EQ(gArena.grid[21][21], 0);
  EXPECT_EQ(gArena.grid[20][21], 0);
}

// The name: at most 19 characters, Backspace on an empty name does
// nothing, Return confirms, N again continues the name; Esc while typing
// opens no help; the saved path uses the name.
TEST_F(ClonkitEditorTest, NameEntryTakesNineteenCharactersAndContinues) {
  Tap({kN});
  ASSERT_EQ(gEditorNameEntry, 1u);
  Tap({kBack});
  EXPECT_EQ(gEditorNameLength, 0);
  Tap({kEsc});
  EXPECT_EQ(gEditorHelp, 0u);
  for (int i = 0; i < 25; ++i) Tap({i % 2 ? kD : kE});
  EXPECT_EQ(gEditorNameLength, 19);
  EXPECT_STREQ(gEditorName, "ededededededededede");
  Tap({kBack});
  Tap({kBack});
  Tap({kKey1});
  EXPECT_STREQ(gEditorName, "edededededededede1");
  Tap({kReturn});
  EXPECT_EQ(gEditorNameEntry, 0u);
  EXPECT_EQ(gEditorNamed, 1u);
  Tap({kN});
  Tap({kKey7});
  Tap({kReturn});
  EXPECT_STREQ(gEditorName, "edededededededede17");
  char path[64];
  EditorLevelPath(path, sizeof path);
  EXPECT_STREQ(path, "userbo/edededededededede170.bol");
}

// Q leaves at once and writes nothing.
TEST_F(ClonkitEditorTest, QLeavesWithNothingWritten) {
  FillBlocks(3, 3, 2, 2, 6);
  CaptureObject(3, 3, 5, 5);
  const auto listing = [] {
    std::string names;
    for (const auto& e : fs::recursive_directory_iterator(fs::current_path()))
      names += e.path().string() + " " + std::to_string(e.is_regular_file() ? fs::file_size(e.path()) : 0) + "\n";
    return names;
  };
  const std::string before = listing();
  plat::InjectKeyEvent(kQ, true);
  RunFrame();
  plat::InjectKeyEvent(kQ, false);
  EXPECT_FALSE(InEditor());
  EXPECT_EQ(gEditorLevel.objectCount, 0);
  EXPECT_FALSE(fs::exists("userbo"));
  EXPECT_EQ(listing(), before);
}

// Locked, the level editor never scrolls at the edge; unlocked it does.
TEST_F(ClonkitEditorTest, LockStopsEdgeScrolling) {
  MoveTo(15, 1);
  for (int i = 0; i < 5; ++i) RunFrame();
  EXPECT_EQ(gArena.view[0], 0);
  EXPECT_EQ(gArena.view[2], 0);
  Tap({kL});
  ASSERT_EQ(gEditorLocked, 0u);
  for (int i = 0; i < 5; ++i) RunFrame();
  EXPECT_TRUE(gArena.view[0] != 0 || gArena.view[2] != 0);
}

TEST(ClonkitEditorGuideLines, ColoursRunFromGreenToRed) {
  struct Case { bool horizontal; int index; uint16_t colour; };
  const Case cases[] = {
      {true, 0, (3 << 11) | 0x700},  {true, 1, (6 << 11) | 0x640},  {true, 7, (24 << 11) | 0x1C0},
      {true, 8, 0xF800},             {true, 9, (21 << 11) | 0x280}, {true, 14, (6 << 11) | 0x640},
      {false, 0, (2 << 11) | 0x740}, {false, 9, (20 << 11) | 0x2C0}, {false, 10, 0xF800},
      {false, 11, (18 << 11) | 0x340}, {false, 19, (2 << 11) | 0x740},
  };
  for (const Case& c : cases)
    EXPECT_EQ(EditorGuideColour(c.horizontal, c.index), c.colour) << c.horizontal << " " << c.index;
}

// H cycles the panel: the full texts, the values only, nothing, and back.
TEST_F(ClonkitEditorTest, PanelTextsPerMode) {
  gEditorTexture = 4;
  gEditorPower = -12.7f;
  gEditorSaveNumber = 3;
  char lines[6][64];
  ASSERT_EQ(EditorPanelLines(lines, 6), 6);
  EXPECT_STREQ(lines[0], "Filename - userbo3");
  EXPECT_STREQ(lines[1], "Texture Attribute 4");
  EXPECT_STREQ(lines[2], "Number of Active Objects 0");
  EXPECT_STREQ(lines[3], "Object power -12");
  EXPECT_STREQ(lines[4], "Hit F1 for Help.");
  EXPECT_STREQ(lines[5], "Hit H to hide info.");
  Tap({kH});
  ASSERT_EQ(EditorPanelLines(lines, 6), 4);
  EXPECT_STREQ(lines[0], "3");
  EXPECT_STREQ(lines[3], "-12");
  Tap({kH});
  EXPECT_EQ(EditorPanelLines(lines, 6), 0);
  Tap({kH});
  EXPECT_EQ(EditorPanelLines(lines, 6), 6);
  gEditorNamed = 1;
  std::strcpy(gEditorName, "hills");
  EditorPanelLines(lines, 6);
  EXPECT_STREQ(lines[0], "Filename - hills3");
}

// Esc opens page 0 and does not leave, "more hotkeys" turns to page 1, Esc
// closes, F1 opens page 0 again, a controller's Esc closes and opens it;
// "exit" leaves the editor.
TEST_F(ClonkitEditorTest, HelpPagesAndButtons) {
  Tap({kEsc});
  ASSERT_TRUE(InEditor());
  ASSERT_EQ(gEditorHelp, 1u);
  EXPECT_EQ(gEditorHelpPage, 0);
  const uint8_t up[4] = {};
  plat::InjectMouse(120 - gPointerBob.x, 520 - gPointerBob.y, 0, up);
  RunFrame();
  plat::InjectMouseButtonEvent(0, true);
  plat::InjectMouseButtonEvent(0, false);
  RunFrame();
  EXPECT_EQ(gEditorHelpPage, 1);
  Tap({kEsc});
  EXPECT_EQ(gEditorHelp, 0u);
  Tap({kF1});
  EXPECT_EQ(gEditorHelp, 1u);
  EXPECT_EQ(gEditorHelpPage, 0);
  // A controller's Esc toggles it too, and is used up.
  gPadEscape = 1;
  Tap({});
  EXPECT_EQ(gEditorHelp, 0u);
  EXPECT_EQ(gPadEscape, 0u);
  gPadEscape = 1;
  Tap({});
  EXPECT_EQ(gEditorHelp, 1u);
  EXPECT_EQ(gEditorHelpPage, 0);
  plat::InjectMouse(720 - gPointerBob.x, 520 - gPointerBob.y, 0, up);
  RunFrame();
  plat::InjectMouseButtonEvent(0, true);
  plat::InjectMouseButtonEvent(0, false);
  RunFrame();
  EXPECT_FALSE(InEditor());
}

// Saving: a missing "userbo" folder is made; a failed write stays in the
// editor and says so; a save over a listed level is not listed twice; a
// full list lists nothing and says so.
TEST_F(ClonkitEditorTest, SavingMakesTheFolderAndReportsFailures) {
  ASSERT_FALSE(fs::exists("userbo"));
  FillBlocks(2, 2, 2, 2, 3);
  CaptureObject(2, 2, 4, 4);
  Tap({kLShift, kS});
  EXPECT_TRUE(fs::exists("userbo/bo_level0.bol"));
  EXPECT_EQ(gUserLevelCount, 1);

  Open(0);
  gEditorSaveNumber = 0;
  CaptureObject(2, 2, 4, 4);
  Tap({kLShift, kS});
  EXPECT_FALSE(InEditor());
  EXPECT_EQ(gUserLevelCount, 1);

  Open(0);
  gUserLevelCount = kMaxUserLevels;
  for (int k = 1; k <= kMaxUserLevels; ++k) std::snprintf(gUserLevelNames[k], 64, "userbo/x%d.bol", k);
  CaptureObject(2, 2, 4, 4);
  Tap({kLShift, kS});
  EXPECT_TRUE(InEditor());
  EXPECT_EQ(gUserLevelCount, kMaxUserLevels);
  EXPECT_NE(std::string(EditorNotice()).find("full"), std::string::npos);

  fs::remove_all("userbo");
  TempFolderTest::WriteText("userbo", "a file where the folder should be");
  gUserLevelCount = 0;
  EditorNotice()[0] = 0;
  Tap({kLShift, kS});
  EXPECT_TRUE(InEditor());
  EXPECT_EQ(gUserLevelCount, 0);
  EXPECT_NE(std::string(EditorNotice()).find("Could not save"), std::string::npos);
}

// The track-piece editor: a missing piece creates no file and is said;
// Shift+S writes the grid dump whole under its own name and leaves.
TEST_F(ClonkitEditorTest, TrackPieceEditorLoadsAndDumps) {
  Open(6);
  ASSERT_EQ(gEditorSaveKind, 0);
  Tap({kPad0});
  EXPECT_EQ(gEditorPointerMode, 3);
  EXPECT_FALSE(fs::exists("tr_tobj0.tro"));
  EXPECT_NE(std::string(EditorNotice()).find("Missing"), std::string::npos);
  TempFolderTest::WriteText(kEditorGridDumpName, std::string(20000000, 'x'));
  Tap({kLShift, kS});
  EXPECT_FALSE(InEditor());
  ASSERT_TRUE(fs::exists(kEditorGridDumpName));
  EXPECT_LT(fs::file_size(kEditorGridDumpName), 20000000u);
  EXPECT_EQ(std::string(kEditorGridDumpName).find(".tro"), std::string::npos);
  EXPECT_EQ(std::string(kEditorGridDumpName).find(".bol"), std::string::npos);
}

// Track pieces: a kind-0 capture writes the same file each time, a kind-1
// capture moves on to the next number; numpad 0 loads a piece back with its
// f buff and texture attribute.
TEST_F(ClonkitEditorTest, TrackPiecesAreWrittenAndLoaded) {
  Open(6);
  FillBlocks(6, 8, 2, 3, 5);
  Tap({kKey9});
  Tap({kKey9});
  ASSERT_EQ(gEditorPieceKind, 0u);
  ASSERT_EQ(gEditorPointerMode, 2);
  Tap({kLShift, kE});
  ASSERT_EQ(gEditorFBuff, 1u);
  Drag(6, 8, 8, 11);
  ASSERT_TRUE(fs::exists("tr_uobj0.tro"));
  EXPECT_EQ(gEditorPieceNumber, 0);
  Drag(6, 8, 8, 11);
  EXPECT_EQ(gEditorPieceNumber, 0);
  EXPECT_FALSE(fs::exists("tr_uobj1.tro"));
  Tap({kKey9});
  ASSERT_EQ(gEditorPieceKind, 1u);
  Drag(6, 8, 7, 10);
  EXPECT_EQ(gEditorPieceNumber, 1);
  EXPECT_EQ(gEditorSaveNumber, 0) << "the level editor's number is its own";
  EXPECT_EQ(fs::file_size("tr_uobj0.tro"), sizeof(ObjectBoard));

  gEditorPieceNumber = 0;
  gEditorFBuff = 0;
  gEditorTexture = 7;
  std::memset(&gEditorBoard, 0, sizeof gEditorBoard);
  Tap({kPad0});
  EXPECT_EQ(gEditorPointerMode, 3);
  EXPECT_EQ(gEditorBoard.rows, 1);
  EXPECT_EQ(gEditorBoard.columns, 2);
  EXPECT_EQ(gEditorFBuff, 1u);
  EXPECT_EQ(gEditorTexture, 0);
  std::memset(gArena.grid, 0, sizeof gArena.grid);
  MoveTo(12, 9);
  Buttons(true);
  RunFrame();
  Buttons(false);
  RunFrame();
  EXPECT_NE(gArena.grid[12][9], 0);
  EXPECT_NE(gArena.grid[12][10], 0);
  EXPECT_EQ(gArena.grid[12][11], 0);
}

// Zoomed out the pointer cell can lie above and left of the grid, and the
// clipboard as eraser reaches past its last row: nothing outside the grid
// is read or written, and a capture takes those cells as empty.
TEST_F(ClonkitEditorTest, CellsOutsideTheGridAreSkipped) {
  Tap({kZ});
  ASSERT_EQ(gArena.view[1], -2);
  MoveTo(-2, -2);
  EXPECT_EQ(EditorPointerRow(), -2);
  gArena.grid[0][0] = 7;
  gEditorClipMode = 1;
  EditorCapture(-2, -2, 4, 4);
  EXPECT_EQ(gEditorClipboard.cells[0][0], 0u);
  EXPECT_EQ(gEditorClipboard.cells[2][2], 7u);
  gEditorClipboard.rows = kBoardSide;
  gEditorClipboard.columns = kBoardSide;
  for (auto& row : gEditorClipboard.cells)
    for (auto& cell : row) cell = 1;
  gArena.grid[kGridRows - 1][5] = 3;
  EraseEditorClipboard(kGridRows - 2, 0);
  EXPECT_EQ(gArena.grid[kGridRows - 1][5], 0);
  EraseEditorClipboard(-2, -2);
  EXPECT_EQ(gArena.grid[0][0], 0);
}

// Two runs of the program, each saving a level with Shift+S: the second run
// starts at the first number whose file is not there, says so, and both
// levels stay as saved. O back to a taken number still saves over it, as
// the player asked.
TEST_F(ClonkitEditorTest, EachRunSavesPastTheLevelsOfEarlierRuns) {
  FillBlocks(2, 3, 3, 4, 17);
  CaptureObject(2, 3, 5, 7);
  Tap({kLShift, kS});
  ASSERT_TRUE(fs::exists("userbo/bo_level0.bol"));
  const std::string first = Bytes("userbo/bo_level0.bol");

  NextRun();
  Open(0);
  EXPECT_EQ(gEditorSaveNumber, 1);
  EXPECT_NE(std::string(EditorNotice()).find("bo_level1.bol"), std::string::npos) << EditorNotice();
  char lines[6][64];
  ASSERT_GE(EditorPanelLines(lines, 6), 1);
  EXPECT_STREQ(lines[0], "Filename - userbo1");
  std::memset(gArena.grid, 0, sizeof gArena.grid);
  FillBlocks(8, 8, 2, 2, 40);
  CaptureObject(8, 8, 10, 10);
  Tap({kLShift, kS});
  EXPECT_FALSE(InEditor());
  ASSERT_TRUE(fs::exists("userbo/bo_level1.bol"));
  EXPECT_EQ(Bytes("userbo/bo_level0.bol"), first) << "the first run's level is unchanged";
  auto level = std::make_unique<BrickLevel>();
  ASSERT_TRUE(ReadBrickLevel("userbo/bo_level1.bol", level.get()));
  EXPECT_EQ(level->placements[0].row, 8);
  EXPECT_STREQ(level->fileLabel, "bo_level1.bol");

  // A third run whose player steps back with O: that is the player's choice.
  NextRun();
  Open(0);
  ASSERT_EQ(gEditorSaveNumber, 2);
  Tap({kO});
  Tap({kO});
  ASSERT_EQ(gEditorSaveNumber, 0);
  CaptureObject(8, 8, 10, 10);
  Tap({kLShift, kS});
  EXPECT_NE(Bytes("userbo/bo_level0.bol"), first) << "saved over as asked";
  EXPECT_EQ(gEditorSaveNumber, 2) << "the next number passes the taken one";
}

// A level file that comes into the level folder during the run under the
// number the editor chose (another run of the game saved one, the player
// copied one in) survives the next Shift+S: the save looks again, moves on
// past it and saves under the next free one. The notice of the taken number
// naming the file written shows at once, on the main menu the save leaves
// for, and the editor's next opening says nothing of it. Names are matched
// without regard to case, and the typed name's files are looked for as well.
TEST_F(ClonkitEditorTest, ALevelFileThatArrivesUnderTheEditorsNumberIsNotSavedOver) {
  struct Case {
    const char* what;
    const char* typed;    // "hill" typed first, or none
    const char* arrives;  // the file placed during the run
    const char* saved;    // where Shift+S writes
    const char* notice;   // on the main menu after the save
  } cases[] = {
      {"the editor's own name", nullptr, "userbo/bo_level0.bol", "userbo/bo_level1.bol",
       "Number 0 is taken: saved as userbo/bo_level1.bol"},
      {"in other letter case", nullptr, "userbo/BO_LEVEL0.BOL", "userbo/bo_level1.bol",
       "Number 0 is taken: saved as userbo/bo_level1.bol"},
      {"two of them", nullptr, "userbo/bo_level0.bol userbo/bo_level1.bol", "userbo/bo_level2.bol",
       "Numbers 0-1 are taken: saved as userbo/bo_level2.bol"},
      {"a typed name", "hill", "userbo/hill0.bol", "userbo/hill1.bol",
       "Number 0 is taken: saved as userbo/hill1.bol"},
  };
  const std::string placed(40, '\x5A');
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all("userbo");
    NextRun();
    Open(0);
    if (c.typed) {
      Tap({kN});
      for (uint8_t key : {uint8_t{0x23}, uint8_t{0x17}, uint8_t{0x26}, uint8_t{0x26}}) Tap({key});  // h, i, l, l
      Tap({kReturn});
      ASSERT_STREQ(gEditorName, c.typed);
    }
    ASSERT_EQ(gEditorSaveNumber, 0);
    FillBlocks(2, 3, 3, 4, 17);
    CaptureObject(2, 3, 5, 7);
    std::vector<std::string> arrived;
    for (std::string rest = c.arrives; !rest.empty();) {
      const size_t blank = rest.find(' ');
      arrived.push_back(rest.substr(0, blank));
      rest = blank == std::string::npos ? "" : rest.substr(blank + 1);
    }
    for (const std::string& name : arrived) WriteText(name, placed);
    Tap({kLShift, kS});
    EXPECT_FALSE(InEditor());
    for (const std::string& name : arrived) EXPECT_EQ(Bytes(name.c_str()), placed) << name;
    ASSERT_TRUE(fs::exists(c.saved));
    auto level = std::make_unique<BrickLevel>();
    ASSERT_TRUE(ReadBrickLevel(c.saved, level.get()));
    EXPECT_EQ(level->placements[0].row, 2);
    EXPECT_STREQ(gUserLevelNames[gUserLevelCount], c.saved);
    // Told on the main menu, as the player lands there, in a panel its
    // text fits.
    ASSERT_EQ(gArena.screenState, ScreenMainMenu);
    const std::vector<std::string> menu = ShownTexts();
    EXPECT_NE(std::find(menu.begin(), menu.end(), c.notice), menu.end()) << "the main menu shows the notice";
    EXPECT_STREQ(gNoticeText, c.notice);
    EXPECT_GT(gNoticeWidth, MeasureTextWidth(c.notice, gNoticeFontHeight, "Arial", 1));
    EXPECT_LE(gNoticeX + gNoticeWidth, 800);
    EXPECT_GE(gNoticeX, 0);
    // Not again at the next opening: the editor shows no notice.
    Open(0);
    for (const std::string& text : ShownTexts()) EXPECT_EQ(text.find("taken"), std::string::npos) << text;
    EXPECT_STREQ(EditorNotice(), "");
  }
}

// The first free number by the name in use: a typed name starts at its own
// first free file, names are matched without regard to case, and after a
// save the number passes files an earlier run left further on. The
// track-piece editor's numbers name the generator's pieces: they start at 0.
TEST_F(ClonkitEditorTest, TheFirstFreeNumberFollowsTheNameAndPassesGaps) {
  for (const char* name : {"userbo/bo_level0.bol", "userbo/BO_LEVEL1.BOL", "userbo/bo_level3.bol",
                           "userbo/hills0.bol", "userbo/hills1.bol"})
    WriteBytes(name, std::vector<uint8_t>(16, 7));
  NextRun();
  Open(6);
  EXPECT_EQ(gEditorPieceNumber, 0) << "track pieces";
  EXPECT_EQ(gEditorLevelNumberChosen, 0u);

  NextRun();
  Open(0);
  EXPECT_EQ(gEditorSaveNumber, 2);
  EXPECT_NE(std::string(EditorNotice()).find("0-1"), std::string::npos) << EditorNotice();
  FillBlocks(2, 2, 2, 2, 3);
  CaptureObject(2, 2, 4, 4);
  Tap({kLShift, kS});
  ASSERT_TRUE(fs::exists("userbo/bo_level2.bol"));
  EXPECT_EQ(gEditorSaveNumber, 4) << "3 is an earlier run's";
  EXPECT_EQ(Bytes("userbo/bo_level3.bol"), std::string(16, '\7'));

  Open(0);
  Tap({kN});
  for (uint8_t key : {uint8_t{0x23}, uint8_t{0x17}, uint8_t{0x26}, uint8_t{0x26}, uint8_t{0x1F}}) Tap({key});
  Tap({kReturn});
  ASSERT_EQ(gEditorNamed, 1u);
  ASSERT_STREQ(gEditorName, "hills");
  EXPECT_EQ(gEditorSaveNumber, 2);
  FillBlocks(2, 2, 2, 2, 3);
  CaptureObject(2, 2, 4, 4);
  Tap({kLShift, kS});
  EXPECT_TRUE(fs::exists("userbo/hills2.bol"));
  EXPECT_EQ(Bytes("userbo/hills0.bol"), std::string(16, '\7'));
  EXPECT_EQ(Bytes("userbo/hills1.bol"), std::string(16, '\7'));
}

// The editor's information panel (level saving, each mode, with a notice;
// track-piece saving with large numbers) and both help pages (with the
// pointer over each button): no text covers another or leaves the help box
// or the picture. Each row is one screen as the player sees it.
// The editor as a player sees it: with the art the build made.
class ClonkitEditorLayoutTest : public ClonkitEditorTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(testsupport::StartGameForTest({.generatedArt = true, .unitSpeed = true}));
    ResetEditor();
    Open(0);
  }
};

TEST_F(ClonkitEditorLayoutTest, NoTextCoversAnotherOrLeavesItsBoxOrThePicture) {
  // The help box lies over the whole editor, the panel under it hidden: a
  // help page is checked alone.
  const auto check = [](const std::string& row, const char* shot = nullptr) {
    const placed_layout::Pick helpAlone = [](const std::vector<PlacedControl>& placed) {
      return gEditorHelp ? placed_layout::PageAlone(placed, "help page") : placed;
    };
    placed_layout::CheckFrame(row, [] { RunFrame(); }, nullptr, shot, helpAlone);
  };
  const uint8_t up[4] = {};
  const auto point = [&](int x, int y) {
    plat::InjectMouse(x - gPointerBob.x, y - gPointerBob.y, 0, up);
    RunFrame();
  };
  point(400, 300);
  gEditorTexture = 19;
  gEditorPower = -400.0f;
  gEditorSaveNumber = 12345;
  gEditorLevel.objectCount = 10;
  std::strcpy(gEditorName, "mountainsandvalleys");
  gEditorNamed = 1;
  check("the level editor's full panel");
  std::snprintf(EditorNotice(), kEditorNoticeSize, "%s", "Missing tr_tobj0.tro");
  check("the level editor's full panel with a notice");
  Tap({kH});
  check("the level editor's values with a notice");
  Tap({kH});
  Tap({kH});
  EditorNotice()[0] = 0;
  // The track-piece editor at the right end of the track, large numbers.
  Open(6);
  ASSERT_EQ(gEditorSaveKind, 0);
  gEditorPieceNumber = 12345;
  gEditorFBuff = 1;
  point(790, 300);
  ASSERT_GE(EditorPointerColumn(), 10);
  check("the track-piece panel", "clonkit-track-piece-editor");
  std::snprintf(EditorNotice(), kEditorNoticeSize, "%s", "Missing tr_tobj0.tro");
  check("the track-piece panel with a notice");
  EditorNotice()[0] = 0;
  // The help pages, the pointer away and over each button.
  Tap({kEsc});
  ASSERT_EQ(gEditorHelp, 1u);
  point(400, 300);
  check("help page 1");
  point(120, 520);
  check("help page 1 over \"more hotkeys\"");
  point(715, 520);
  check("help page 1 over \"exit\"", "clonkit-editor-help");
  gEditorHelpPage = 1;
  point(400, 300);
  check("help page 2");
  point(40, 530);
  check("help page 2 over \"previous hotkeys\"");
  point(640, 530);
  check("help page 2 over \"exit\"");
  gEditorHelp = 0;
  gEditorHelpPage = 0;
}

// Each editor keeps its own number: the level editor's first free number
// never moves the track-piece editor's (which starts at 0), the one's O and
// P leave the other's number alone, and after the track-piece editor the
// level editor opens saving levels, without Shift+R.
TEST_F(ClonkitEditorTest, EachEditorKeepsItsOwnNumberAndMode) {
  for (int n = 0; n < 4; ++n) WriteBytes("userbo/bo_level" + std::to_string(n) + ".bol", std::vector<uint8_t>(16, 7));
  NextRun();
  Open(0);
  ASSERT_EQ(gEditorSaveNumber, 4);
  Hold(kQ);
  ASSERT_FALSE(InEditor());
  Open(6);
  EXPECT_EQ(gEditorSaveKind, 0);
  EXPECT_EQ(gEditorPieceNumber, 0) << "opening and leaving the level editor moved nothing here";
  Tap({kP});
  Tap({kP});
  Tap({kO});
  EXPECT_EQ(gEditorPieceNumber, 1);
  EXPECT_EQ(gEditorSaveNumber, 4);
  char path[64];
  EditorPiecePath(path, sizeof path, true);
  EXPECT_STREQ(path, "tr_tobj1.tro");
  Hold(kQ);
  Open(0);
  EXPECT_EQ(gEditorSaveKind, 1) << "the level editor in its own mode";
  EXPECT_EQ(gEditorSaveNumber, 4);
  Tap({kP});
  EXPECT_EQ(gEditorSaveNumber, 5);
  EXPECT_EQ(gEditorPieceNumber, 1);
  char lines[6][64];
  ASSERT_GE(EditorPanelLines(lines, 6), 1);
  EXPECT_STREQ(lines[0], "Filename - userbo5");
  FillBlocks(2, 2, 2, 2, 3);
  CaptureObject(2, 2, 4, 4);
  Tap({kLShift, kS});
  EXPECT_TRUE(fs::exists("userbo/bo_level5.bol"));
  EXPECT_FALSE(fs::exists("tr_uobj1.tro"));
}

// A typed name that leaves nothing for a file name (blanks, dots) gives back
// the name in use before, says so, and names no file; one with blanks and
// dots at its ends is used without them.
TEST_F(ClonkitEditorTest, ATypedNameIsMadeAFileNameOrGivenBack) {
  constexpr uint8_t kSpace = 0x39, kPeriod = 0x34, kA = 0x1E;
  const auto name = [](std::initializer_list<uint8_t> keys) {
    Tap({kN});
    for (int i = 0; i < 20; ++i) Tap({kBack});
    for (uint8_t k : keys) Tap({k});
    Tap({kReturn});
  };
  name({kSpace, kSpace});
  EXPECT_EQ(gEditorNamed, 0u);
  EXPECT_STREQ(gEditorName, "");
  EXPECT_STREQ(EditorNotice(), "The name \"  \" leaves nothing for a file name");
  name({kPeriod, kA, kE, kPeriod, kSpace});
  EXPECT_EQ(gEditorNamed, 1u);
  EXPECT_STREQ(gEditorName, "ae");
  char path[64];
  EditorLevelPath(path, sizeof path);
  EXPECT_STREQ(path, "userbo/ae0.bol");
  name({kPeriod, kSpace, kPeriod});
  EXPECT_EQ(gEditorNamed, 1u);
  EXPECT_STREQ(gEditorName, "ae") << "the name in use before";
  EXPECT_STREQ(EditorNotice(), "The name \". .\" leaves nothing for a file name");
  const auto before = FolderFiles(".");
  FillBlocks(2, 2, 2, 2, 3);
  CaptureObject(2, 2, 4, 4);
  Tap({kLShift, kS});
  EXPECT_TRUE(fs::exists("userbo/ae0.bol"));
  EXPECT_EQ(FolderChanges(before, FolderFiles(".")), "added userbo/ae0.bol; ") << "no other file";
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
