// The editors hub through whole frames: the Cardforge editor (selectors 3
// and 5) and the Cardforge player (4) leave for the main menu with the
// arena's rows at 28 and nothing else of the menu set-up touched; a
// selector no editor has returns to the main menu at once.
#include <gtest/gtest.h>

#include "app/ScreenDispatch.h"
#include "tablegames/cardforge/CardforgeEditor.h"
#include "tests/app/FrontEndFrames.h"

namespace {
namespace PEXMORA_UNITY_ID {

using namespace front_end_test;

constexpr uint8_t kF2 = 0x3C;

class EditorsHubTest : public FrontEndFrames {};

TEST_F(EditorsHubTest, CardforgeExitsSetTheRowsAndTheMainMenu) {
  struct Case {
    uint32_t selector;
    uint8_t leave;  // Esc leaves the editor, F2 the player
  } cases[] = {{3, kEsc}, {4, kF2}, {5, kEsc}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.selector);
    gGameWorld.SelectGameType(1, 0);
    const uint32_t selected = gFrontEnd.selectedGameType;
    gArena.settings->scrollingMode = 1;
    gArena.rows = 21;
    gCardforgeEditorReset = 1;
    gEditorSelector = c.selector;
    gArena.screenState = ScreenEditors;
    Frame();
    ASSERT_EQ(gArena.screenState, ScreenEditors);
    Tap({c.leave});
    EXPECT_EQ(gArena.screenState, ScreenMainMenu);
    EXPECT_EQ(gArena.rows, 28);
    // The return-to-menu reset would have set the scrolling word to -1 and
    // selected the menu's start game type.
    EXPECT_EQ(gArena.settings->scrollingMode, 1);
    EXPECT_EQ(gFrontEnd.selectedGameType, selected);
  }
}

TEST_F(EditorsHubTest, AnUnknownSelectorReturnsToTheMainMenu) {
  gEditorSelector = 9;
  gArena.screenState = ScreenEditors;
  Frame();
  EXPECT_EQ(gArena.screenState, ScreenMainMenu);
  gEditorSelector = 0;
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
