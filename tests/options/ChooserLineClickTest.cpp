// A click on a line of the score screens' game-type list: the line's game
// is selected in the list of the menu's mode; a line the mode's list does
// not hold starts nothing and leaves the click for others.
#include <gtest/gtest.h>

#include <memory>

#include "common/FrontEnd.h"
#include "engine/Input.h"
#include "options/GameTypeNames.h"
#include "options/MenuScreens.h"
#include "tumblix/GameWorld.h"
#include "tests/tumblix/WorldFixture.h"

namespace {
namespace PEXMORA_UNITY_ID {

class ChooserLineClickTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    gMenuScreens.arena = arena.get();
    // The list's picks go to the program's game object.
    keptArena = gGameWorld.arena;
    gGameWorld.arena = arena.get();
  }
  void TearDown() override {
    gMouseButtons[0] = gMouseButtons[1] = 0;
    gClickReady = 0;
    gFrontEnd.selectedGameType = 0;
    gMenuScreens.arena = nullptr;
    gMenuScreens.chooserSelection = 0;
    gGameWorld.arena = keptArena;
    WorldTest::TearDown();
  }
  Arena* keptArena = nullptr;
};

TEST_F(ChooserLineClickTest, AClickOnALineSelectsItsGameInTheMenusMode) {
  struct Case {
    int position;
    bool multiPlayer;
    int button;          // -1: no button down
    bool selects;
    int selection;       // chooserSelection afterwards
  } cases[] = {
      {5, false, 0, true, 5},    {5, false, 1, true, 5},    {40, true, 0, true, 40},
      {57, false, 0, true, 57},  {20, true, 0, false, 20},  {5, false, -1, false, -7},
      {99, false, 0, false, 99}, {-3, true, 1, false, -3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.position) + (c.multiPlayer ? " multi" : " single"));
    arena->multiPlayer = c.multiPlayer ? 1 : 0;
    gMouseButtons[0] = c.button == 0;
    gMouseButtons[1] = c.button == 1;
    gClickReady = 1;
    gMenuScreens.chooserSelection = -7;
    gFrontEnd.selectedGameType = 999;
    EXPECT_EQ(gMenuScreens.OnChooserPick(c.position), 1);
    EXPECT_EQ(gMenuScreens.chooserSelection, c.selection);
    if (c.selects) {
      ChooserPick pick;
      ASSERT_TRUE(ChooserPickAt(c.position, c.multiPlayer, &pick));
      EXPECT_NE(gFrontEnd.selectedGameType, 999u);
      EXPECT_EQ(gClickReady, 0);
    } else {
      EXPECT_EQ(gFrontEnd.selectedGameType, 999u) << "nothing starts";
      EXPECT_EQ(gClickReady, 1) << "the click stays";
    }
  }
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
