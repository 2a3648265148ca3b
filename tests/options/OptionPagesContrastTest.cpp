// Every text of every option page stands out from what lies behind it: the
// engine's record of a frame's texts says where each text's letters lie, in
// which colour, and what lay behind them when it was drawn; the colour
// against the median of those pixels must reach a contrast ratio of 4.5 : 1
// (relative luminance, as the web's accessibility rules measure it). Each
// page is checked at rest and again with the pointer over each of its texts
// in turn, so that the texts that change colour under the pointer are
// checked too. (A text drawn translucent is measured by its own colour.)
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

#include "options/OptionTable.h"
#include "options/SearchText.h"
#include "options/browser/OptionGroups.h"
#include "tests/options/OptionPageFrames.h"
#include "tumblix/GameTypeImage.h"

namespace {
namespace PEXMORA_UNITY_ID {

using optionpages::FrameRecord;
using optionpages::kRestX;
using optionpages::kRestY;

double Channel(double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); }
double Luminance(double r, double g, double b) {
  return 0.2126 * Channel(r / 255.0) + 0.7152 * Channel(g / 255.0) + 0.0722 * Channel(b / 255.0);
}
double ColourRefLuminance(uint32_t c) { return Luminance(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }
// The luminance of every RGB 5:6:5 pixel, worked out once.
double PixelLuminance(uint16_t p) {
  static const std::vector<double> table = [] {
    std::vector<double> t(65536);
    for (size_t q = 0; q < t.size(); ++q) {
      t[q] = Luminance((q >> 11) * 255.0 / 31.0, ((q >> 5) & 63) * 255.0 / 63.0, (q & 31) * 255.0 / 31.0);
    }
    return t;
  }();
  return table[p];
}
double Ratio(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

// The contrast of a drawn text: its colour against the median (by
// luminance) of the pixels that lay behind its letters.
struct Contrast {
  double ratio = 0;
  uint16_t median = 0;
};
Contrast ContrastOf(const DrawnText& t) {
  std::vector<uint16_t> behind = t.behind;
  const auto middle = behind.begin() + static_cast<std::ptrdiff_t>(behind.size() / 2);
  std::nth_element(behind.begin(), middle, behind.end(),
                   [](uint16_t a, uint16_t b) { return PixelLuminance(a) < PixelLuminance(b); });
  Contrast c;
  c.median = *middle;
  c.ratio = Ratio(ColourRefLuminance(t.colour), PixelLuminance(c.median));
  return c;
}

// The texts of a frame that fall short, one line each.
std::vector<std::string> Faults(const FrameRecord& frame) {
  std::vector<std::string> faults;
  for (const DrawnText& t : frame.texts) {
    const Contrast c = ContrastOf(t);
    if (c.ratio >= 4.5) continue;
    char line[320];
    std::snprintf(line, sizeof line, "\"%.60s\" at (%d, %d)-(%d, %d), colour 0x%06X over 0x%04X: %.2f : 1",
                  t.text.c_str(), t.ink.left, t.ink.top, t.ink.right, t.ink.bottom, t.colour, c.median, c.ratio);
    faults.push_back(line);
  }
  return faults;
}

class OptionPagesContrastTest : public optionpages::OptionPageFramesP {};

TEST_P(OptionPagesContrastTest, EveryTextStandsOutAtRestAndUnderThePointer) {
  const optionpages::OptionPage& page = GetParam();
  ASSERT_NO_FATAL_FAILURE(Show(page));
  const FrameRecord rest = RecordFrame(kRestX, kRestY);
  ASSERT_FALSE(rest.texts.empty()) << "the page draws its texts";
  std::set<std::string> seen;
  for (const std::string& f : Faults(rest)) {
    seen.insert(f);
    ADD_FAILURE() << "at rest: " << f;
  }
  // Under the pointer: what falls short that did not at rest.
  std::set<std::pair<int, int>> visited;
  for (const DrawnText& t : rest.texts) {
    const int cx = (t.ink.left + t.ink.right) / 2, cy = (t.ink.top + t.ink.bottom) / 2;
    if (!visited.insert({cx, cy}).second) continue;
    for (const std::string& f : Faults(RecordFrameWithHitBoxAt(cx, cy))) {
      if (seen.insert(f).second) ADD_FAILURE() << "pointer over \"" << t.text << "\": " << f;
    }
    ASSERT_EQ(gArena.screenState, page.state) << "the pointer only rests over the page";
  }
  if (page.shot) {
    testsupport::At(kRestX, kRestY);
    page.beforeShot();
    ShootAsItIs(page.shot);
  }
}

INSTANTIATE_TEST_SUITE_P(Pages, OptionPagesContrastTest, ::testing::ValuesIn(optionpages::OptionPages()),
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
  // The frame drawn with the pointer where it is: every text reads.
  static void ExpectReadable(const char* what) {
    SCOPED_TRACE(what);
    const FrameRecord f = RecordFrame(gPointerX, gPointerY);
    EXPECT_FALSE(f.texts.empty());
    for (const std::string& fault : Faults(f)) ADD_FAILURE() << fault;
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
  fs::remove("Quorvels");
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
