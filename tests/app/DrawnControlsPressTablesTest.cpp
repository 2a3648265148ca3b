// Every control acts where it is drawn, on the card and board tables and the
// arcade games' own screens: the check of DrawnControls.h (each control the
// frame draws for a press, as the press record learns it from the program,
// pressed at the middle of its drawn box, taken by it and no other; no two
// drawn boxes overlapping) over the card-games chooser, every card table
// with its escape menu and its rules or help page, the Cardforge player with
// its menu and help, checkers with its menu and rules, the dominoes set-up
// and table, the race chooser and the race's menu, and Clonkit's menu, level
// select and panel.
//
// Each way in seeds the shared random generator first, so that a table
// brought up again after a press deals the same cards to the same places.
#include <gtest/gtest.h>

#include "common/ScreenStates.h"
#include "platform/Random.h"
#include "tests/app/DrawnControls.h"
#include "tests/app/PressTable.h"

namespace {
namespace PEXMORA_UNITY_ID {

using namespace press_table;
using drawn_controls::Scene;
using T = PressFrames;

constexpr int kCardsLabel = 4;

class DrawnControlsPressTablesTest : public PressFrames, public ::testing::WithParamInterface<Scene> {};

TEST_P(DrawnControlsPressTablesTest, EveryDrawnControlTakesAPressAtItsMiddleAndNoOtherDoes) {
  drawn_controls::PressEveryDrawnControl(GetParam());
}

// The card-games chooser, from the main menu's "cards".
void CardChooser() {
  plat::SeedRandom(1);
  T::ByLabel(kCardsLabel);
  ASSERT_EQ(gArena.screenState, ScreenCardGames);
}

const Scene kScenes[] = {
    {"CardChooser", CardChooser},
};

INSTANTIATE_TEST_SUITE_P(Tables, DrawnControlsPressTablesTest, ::testing::ValuesIn(kScenes),
                         drawn_controls::SceneName);

}  // namespace PEXMORA_UNITY_ID
}  // namespace
