/*
 * Checks the text and colour flag that a controls-menu cell gets for a given row and column. Each
 * test writes bindings into a player's keyset or the global pad blocks, then has the cell drawn
 * and reads back the filled BindingCell. Rows reach their entries through a mapping, not by equal
 * index.
 */
#include <gtest/gtest.h>

#include "engine/Display.h"
#include "options/MenuScreens.h"
#include "options/controls/PadBindings.h"

namespace {
namespace PEXMORA_UNITY_ID {

class BindingCellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(InitDirectDraw(800, 600, 16, 0), 1);
    screens = std::make_unique<MenuScreens>();
    screens->controlsPlayer = 1;
    screens->captureRow = 0;
    // Column -1 matches no cell, so none is armed until a test sets both capture fields.
    screens->captureColumn = -1;
  }
  void TearDown() override {
    // The pad blocks are global and outlive the fixture, so bindings left here would leak into
    // later tests; the keysets go with each test's own MenuScreens.
    for (auto& block : gPadBindingBlocks)
      for (Binding& b : block) b = Binding{};
    ShutdownDirectDraw();
  }
  BindingCell Cell(int row, int column) {
    BindingCell cell;
    screens->DrawBindingCell(&cell, row, column, 10, 10, 1);
    return cell;
  }
  std::unique_ptr<MenuScreens> screens;
};

TEST_F(BindingCellTest, ActionRowsShowTheShownPlayersKeyset) {
  // Row 1 shows keyset entry 2 (move left), row 3 entry 0 (spin); the column is the alternate.
  screens->keysets[1].entries[2][0] = Binding{203, 12, 0, 0};
  screens->keysets[1].entries[0][2] = Binding{57, 12, 0, 0};
  screens->keysets[0].entries[2][0] = Binding{30, 12, 0, 0};  // another player's: not shown
  EXPECT_STREQ(Cell(1, 0).text, "LEFT");
  EXPECT_STREQ(Cell(3, 2).text, "SPACE");
  EXPECT_EQ(Cell(1, 0).colourFlag, 1);
}

TEST_F(BindingCellTest, PadRowsMapToTheirEntriesAndFlagAlwaysActiveHotkeys) {
  gPadBindingBlocks[1][13] = Binding{25, 13, 0, 0};  // row 8
  gPadBindingBlocks[1][19] = Binding{26, 13, 0, 1};  // row 25, always active
  gPadBindingBlocks[1][20] = Binding{0, 12, 0, 0};   // row 27
  EXPECT_STREQ(Cell(8, 0).text, "Left Trigger");
  // Row order and entry order differ here: row 25 reads entry 19, row 26 entry 18.
  const BindingCell hotkey = Cell(25, 0);
  EXPECT_STREQ(hotkey.text, "Right Trigger");
  EXPECT_EQ(hotkey.colourFlag, 0);
  EXPECT_STREQ(Cell(27, 0).text, "UNDEFINED");
  EXPECT_EQ(PadBindingEntryOfRow(26), 18);
  EXPECT_EQ(PadBindingEntryOfRow(44), 37);
  EXPECT_EQ(PadBindingEntryOfRow(45), -1);
}

TEST_F(BindingCellTest, LongHotkeyNamesAreShortenedAndTheArmedCellAsksForInput) {
  gPadBindingBlocks[1][20] = Binding{15, 14, 0, 0};  // "Right X-AXIS on Mouse", 21 characters
  // Fifteen characters are kept and two dots added, 17 in all.
  EXPECT_STREQ(Cell(27, 0).text, "Right X-AXIS on..");
  gPadBindingBlocks[1][2] = Binding{15, 14, 0, 0};  // row 9 is below 19: kept whole
  EXPECT_STREQ(Cell(9, 0).text, "Right X-AXIS on Mouse");
  // Arming the cell hides its binding's name, though the binding stays set.
  screens->captureRow = 9;
  screens->captureColumn = 0;
  EXPECT_STREQ(Cell(9, 0).text, "Press any Key");
  EXPECT_STREQ(Cell(99, 0).text, "");  // a row no page has
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
