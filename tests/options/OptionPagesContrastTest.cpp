// Every text of every option page stands out from what lies behind it, a
// contrast ratio of 4.5 : 1 at least (tests/support/TextContrast.h). Each
// page is checked at rest and again with the pointer over each of its texts
// in turn, so that the texts that change colour under the pointer are
// checked too. Several pages tint their panels with the menu colour cycles,
// which take every hue, black and white: each page is checked with the
// cycles held at each colour of a table of them.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "options/OptionTable.h"
#include "options/SearchText.h"
#include "options/browser/OptionGroups.h"
#include "tests/options/OptionPageFrames.h"
#include "tests/support/TextContrast.h"
#include "tumblix/GameTypeImage.h"

namespace {
namespace PEXMORA_UNITY_ID {

using optionpages::FrameRecord;
using optionpages::kRestX;
using optionpages::kRestY;

// The texts of a frame that fall short, one line each.
std::vector<std::string> Faults(const FrameRecord& frame) { return contrast::Faults(frame.texts); }

class OptionPagesContrastTest : public optionpages::OptionPageFramesP {};
class OptionArtContrastTest : public optionpages::OptionPageFrames {};

TEST_P(OptionPagesContrastTest, EveryTextStandsOutAtRestAndUnderThePointerAtEveryTint) {
  const optionpages::OptionPage& page = GetParam();
  ASSERT_NO_FATAL_FAILURE(Show(page));
  contrast::ExpectEveryTextStandsOut(gArena, kRestX, kRestY, [&page] { return gArena.screenState == page.state; });
  HoldTint();
  if (page.shot) {
    testsupport::At(kRestX, kRestY);
    page.beforeShot();
    ShootAsItIs(page.shot);
  }
}

INSTANTIATE_TEST_SUITE_P(Pages, OptionPagesContrastTest, ::testing::ValuesIn(optionpages::OptionPages()),
                         optionpages::PageName);

// The labels the option art's buttons carry (the hub's toggles and tabs,
// the colour page's buttons, the player columns, the exit labels):
// every one reads against its button in every state the art holds for it
// (each frame: "Smart Shadow: On" lit, "Real Time" lit, "Arena Blends",
// "Back"), as the sprites are drawn, opaque where not keyed, on the pages.
TEST_F(OptionArtContrastTest, EveryLabelOfTheOptionArtReadsInEveryState) {
  MenuScreens& m = gMenuScreens;
  std::vector<std::pair<std::string, const BOB*>> art = {
      {"tab column", &m.tabColumnArt}, {"exit labels", &m.exitLabelsArt}, {"skin button", &m.skinButton}};
  for (size_t k = 0; k < std::size(m.pageButtons); ++k) art.push_back({"page button " + std::to_string(k), &m.pageButtons[k]});
  for (size_t k = 0; k < std::size(m.colourButtons); ++k) art.push_back({"colour button " + std::to_string(k), &m.colourButtons[k]});
  for (size_t k = 0; k < std::size(m.extrasSwitches); ++k) art.push_back({"sound switch " + std::to_string(k), &m.extrasSwitches[k]});
  for (size_t k = 0; k < std::size(m.cameraToggles); ++k) art.push_back({"camera toggle " + std::to_string(k), &m.cameraToggles[k]});
  int measured = 0;
  for (const auto& [name, bob] : art) {
    if (!bob->state) continue;
    for (int f = 0; f < bob->numFrames; ++f) {
      if (!bob->frames[f]) continue;
      ++measured;
      for (const std::string& fault : contrast::PictureLabelFaults(*bob->frames[f], name + ", frame " + std::to_string(f))) {
        ADD_FAILURE() << fault;
      }
    }
  }
  EXPECT_GT(measured, 40) << "the option art is loaded";
}

// The Back bar's glow pulses from faint to full: on every page that shows
// the bar, its label reads at both ends of the pulse and at every colour of
// the cycles, and the glow along its rim does change.
class BackBarPulseTest : public optionpages::OptionPageFramesP {};

TEST_P(BackBarPulseTest, LabelReadsAtEveryStrengthOfTheGlow) {
  ASSERT_NO_FATAL_FAILURE(Show(GetParam()));
  const BOB& bar = gMenuScreens.pageButtons[32];
  BOB& glow = gMenuScreens.backBarGlow;
  std::vector<uint16_t> rim;
  for (const int strength : {85, 255}) {
    SCOPED_TRACE("glow at " + std::to_string(strength));
    glow.workInts[5] = strength;  // held there: no step
    glow.workInts[6] = 0;
    for (const contrast::Tint& tint : contrast::CycleTints()) {
      SCOPED_TRACE("colour cycles " + tint.name);
      HoldTint(tint);
      const FrameRecord f = RecordFrame(kRestX, kRestY);
      const auto back = std::find_if(f.texts.begin(), f.texts.end(), [&](const DrawnText& t) {
        return t.text == "Back" && t.ink.left >= bar.x && t.ink.right <= bar.x + bar.width && t.ink.top >= bar.y &&
               t.ink.bottom <= bar.y + bar.height;
      });
      ASSERT_NE(back, f.texts.end()) << "the label is written on the bar";
      EXPECT_GE(contrast::ContrastOf(*back).ratio, 4.5) << contrast::Faults({*back}).front();
    }
    rim.push_back(gBackBuffer->Row(bar.y)[bar.x + bar.width / 2]);
  }
  EXPECT_NE(rim[0], rim[1]) << "the rim's glow pulses";
  HoldTint();
}

std::vector<optionpages::OptionPage> PagesWithTheBackBar() {
  std::vector<optionpages::OptionPage> pages;
  for (const optionpages::OptionPage& p : optionpages::OptionPages()) {
    const std::string name = p.name;
    if (name == "Cheats" || name == "ComputerPlayer" || name == "Camera" || name == "Sound" ||
        name.rfind("Colour", 0) == 0 || name == "ParticleTuning") {
      pages.push_back(p);
    }
  }
  return pages;
}

INSTANTIATE_TEST_SUITE_P(Pages, BackBarPulseTest, ::testing::ValuesIn(PagesWithTheBackBar()),
                         optionpages::PageName);

// The browser and the workshop as a player leaves them after using them,
// each reached through the page's own controls: a group named and chosen; a
// title search typed; the workshop with two new entries named, the first
// selected with its override editor open and the type stepped; the Quorvel
// file list after a save; the editor with the saved Quorvel loaded back.
// Every text of each reads.
class OptionPagesInUseTest : public optionpages::OptionPageFrames {
 protected:
  void TearDown() override {
    gMenuScreens.gOptionGroupSelected[0] = 0;
    gSearchText[0] = 0;
    gOptionsTypingMode = 0;
    gTextEntryActive = 0;
    OptionPageFrames::TearDown();
  }
  // The frame drawn with the pointer where it is, at every tint of the
  // colour cycles: every text reads.
  static void ExpectReadable(const char* what) {
    SCOPED_TRACE(what);
    for (const contrast::Tint& tint : contrast::CycleTints()) {
      SCOPED_TRACE(std::string("colour cycles ") + tint.name);
      HoldTint(tint);
      const FrameRecord f = RecordFrame(gPointerX, gPointerY);
      EXPECT_FALSE(f.texts.empty());
      for (const std::string& fault : Faults(f)) ADD_FAILURE() << fault;
    }
    HoldTint();
  }
  static void Type(std::initializer_list<int> keys) {
    for (int k : keys) testsupport::PressKeys({k});
  }
};

TEST_F(OptionPagesInUseTest, BrowserAndWorkshopInUse) {
  using testsupport::At;
  using testsupport::ClickAt;
  constexpr int kA = 0x1E, kD = 0x20, kE = 0x12, kF = 0x21, kG = 0x22, kI = 0x17, kN = 0x31, kO = 0x18,
                kP = 0x19, kS = 0x1F, kT = 0x14, kEnter = 0x1C, kShift = 0x2A;
  // A Quorvel folder of the test's own, with the starter Quorvel: the save
  // goes there, never into the run folder.
  namespace fs = std::filesystem;
  fs::remove_all("Quorvels");
  fs::create_directory("Quorvels");
  fs::copy_file(fs::path(PEXMORA_RUN_DIR) / "Quorvels" / "Pexmora Starter.qvl", "Quorvels/Pexmora Starter.qvl");
  ListQuorvelFiles();

  ClickAt(60, 281);  // "All Options"
  ASSERT_EQ(gArena.screenState, ScreenOptionsBrowser);
  // Group 1 named, six options with "Speed" in their names made its
  // members, and its button pressed.
  std::snprintf(gOptionGroupNames[0], kGroupNameSize, "%s", "Favourites");
  int members = 0;
  for (uint32_t i = 0; i < gFrontEnd.optionCount && members < 6; ++i) {
    if (!std::strstr(gOptionTable[i].name, "Speed")) continue;
    gOptionTable[i].groupFlags[0] = 1;
    ++members;
  }
  ClickAt(65, 326);
  ASSERT_EQ(gMenuScreens.gOptionGroupSelected[0], 1u);
  At(300, 40);
  ExpectReadable("a group chosen");
  ShootAsItIs("options-browser-group");
  ClickAt(65, 326);
  ASSERT_EQ(gMenuScreens.gOptionGroupSelected[0], 0u);

  ClickAt(60, 72);  // "Search Title"
  ASSERT_EQ(gOptionsTypingMode, 5);
  Type({kS, kP, kE, kE, kD, kEnter});
  ASSERT_STREQ(gSearchText, "speed");
  At(300, 40);
  ExpectReadable("a title search");
  ShootAsItIs("options-browser-search");
  gSearchText[0] = 0;

  ClickAt(60, 305);  // "Game Type": the editor
  ASSERT_EQ(gGameTypeViewOn, 1u);
  ClickAt(310, 440);  // "Quorvel\Game Type Options": the workshop
  ASSERT_EQ(gWorkshopView, 3);
  ClickAt(467, 125);  // "New", named as it comes
  testsupport::PressKeys({kShift, kO});
  Type({kP, kE, kN, kI, kN, kG, kEnter});
  ClickAt(467, 125);
  testsupport::PressKeys({kShift, kF});
  Type({kA, kS, kT, kEnter});
  ClickAt(400, 115 + 28 + 10);  // the first entry
  ASSERT_EQ(gWorkshopSelectedEntry, 0);
  ClickAt(217, 265);  // "Game Mode:": the override editor
  ASSERT_EQ(gWorkshopOverrideOpen, 1);
  ClickAt(217, 153);  // the Quorvel type
  At(optionpages::kRestX, optionpages::kRestY);
  ExpectReadable("the workshop in use");
  ShootAsItIs("options-quorvel-workshop");

  ClickAt(250, 568);  // BACK: the entry let go
  ClickAt(250, 568);  // BACK: the editor
  ASSERT_EQ(gWorkshopView, 1);
  std::snprintf(gGameTypeBackupImage.name, sizeof gGameTypeBackupImage.name, "%s", "Screenshot Run");
  std::snprintf(gGameTypeBackupImage.description, sizeof gGameTypeBackupImage.description, "%s",
                "Two quick game types in a row");
  ClickAt(310, 515);  // "Save Quorvel\Game Type"
  ASSERT_TRUE(fs::is_regular_file("Quorvels/Screenshot Run.qvl"));
  ClickAt(310, 465);  // "Load Quorvel": the file list
  ASSERT_EQ(gWorkshopFileList, 2);
  At(600, 300);
  ExpectReadable("the Quorvel files after a save");
  ShootAsItIs("options-quorvel-files");
  gGameTypeBackupImage.name[0] = 0;
  ClickAt(402, 100);  // "Screenshot Run", after "Pexmora Starter"
  ASSERT_EQ(gWorkshopFileList, 0);
  EXPECT_STREQ(gGameTypeBackupImage.name, "Screenshot Run");
  At(600, 300);
  ExpectReadable("the editor after a load");
  ShootAsItIs("options-quorvel-loaded");
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
