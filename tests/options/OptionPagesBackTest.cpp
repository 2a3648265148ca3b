// Every option page's Back bar, clicked in its middle through whole frames
// as a player clicks it (the pointer moved there, the button held for a few
// frames, let go), leads where the page's Back leads: the game options page,
// or from the sound page the cheats page. The "Back" written on the bar is
// the bar's own label and takes no part of the click.
#include <string>

#include "tests/options/OptionPageFrames.h"

namespace {
namespace PEXMORA_UNITY_ID {

class OptionPagesBackTest : public optionpages::OptionPageFrames {};

TEST_F(OptionPagesBackTest, AClickOnTheMiddleOfEveryBackBarLeadsBack) {
  struct Row {
    const char* page;  // as the option pages name it
    uint32_t to;
  } const rows[] = {
      {"Cheats", ScreenGameOptions},           {"ComputerPlayer", ScreenGameOptions},
      {"Camera", ScreenGameOptions},           {"Sound", ScreenCheatOptions},
      {"ColourArenaBlends", ScreenGameOptions}, {"ColourPlayerColours", ScreenGameOptions},
      {"ParticleTuning", ScreenGameOptions},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.page);
    const optionpages::OptionPage* page = nullptr;
    for (const optionpages::OptionPage& p : optionpages::OptionPages()) {
      if (std::string(p.name) == row.page) page = &p;
    }
    ASSERT_NE(page, nullptr);
    ASSERT_NO_FATAL_FAILURE(Show(*page));
    const BOB& bar = gMenuScreens.pageButtons[32];
    const int x = bar.x + bar.width / 2, y = bar.y + bar.height / 2;
    testsupport::At(x, y);
    testsupport::At(x, y);
    for (int i = 0; i < 3; ++i) testsupport::At(x, y, testsupport::kLeftButton);
    testsupport::At(x, y);
    EXPECT_EQ(gArena.screenState, row.to);
    gMenuScreens.colorPageMode = 0;
  }
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
