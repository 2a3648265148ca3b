// The options browser through whole frames of the program: opened from the
// options screen's tab over a running four-player game, driven with injected
// keys and mouse. What a frame lists is read from the sliders it binds (with
// sliders on, listed option k of the page runs the next int or float widget
// bound to the option's own variable). The groups file is checked byte for
// byte, with short, long and garbage files made in the test.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/RunFrame.h"
#include "app/Shell.h"
#include "app/Statics.h"
#include "common/FrameState.h"
#include "common/FrontEnd.h"
#include "common/ScreenStates.h"
#include "engine/Display.h"
#include "engine/Input.h"
#include "engine/Slider.h"
#include "engine/Transition.h"
#include "options/MenuScreens.h"
#include "options/OptionTable.h"
#include "options/OptionsBrowser.h"
#include "options/browser/OptionGroups.h"
#include "options/browser/OptionList.h"
#include "platform/Clipboard.h"
#include "platform/Input.h"
#include "tests/TempFolder.h"
#include "tests/support/FrameDriving.h"
#include "tumblix/QuickStart.h"

namespace {
namespace PEXMORA_UNITY_ID {

using testsupport::Frames;
using testsupport::HoldKeys;
using testsupport::PressKeys;
using testsupport::MouseBy;
using testsupport::MoveTo;
using testsupport::ClickAt;
using testsupport::RightClickAt;
using testsupport::kNoButton;
using testsupport::kLeftButton;

constexpr uint8_t kEsc = 0x01, kEnter = 0x1C, kAlt = 0x38, kSpace = 0x39;
constexpr uint8_t kCtrl = 0x1D, kV = 0x2F;
constexpr uint8_t kA = 0x1E, kS = 0x1F, kH = 0x23, kC = 0x2E, kP = 0x19, kE = 0x12, kX = 0x2D;

// Everything the browser keeps between frames, as the program starts.
void ResetBrowserState() {
  gOptionsBrowserPage = 0;
  gOptionsTypingMode = 0;
  gOptionsSlidersOn = 0;
  gOptionsSortByName = 1;
  gOptionGroupsReload = 1;
  gOptionGroupEditMode = 0;
  gOptionGroupHideSelected = 0;
  gGameTypeViewOn = 0;
  gGameTypeViewReturn = 0;
  gHoveredCluster = -1;
  gTextEntryActive = 0;
  gSearchText[0] = 0;
  gOptionDescSearchText[0] = 0;
  gFrontEnd.optionFilter = -1;
  std::fill(std::begin(gMenuScreens.gOptionGroupSelected), std::end(gMenuScreens.gOptionGroupSelected), 0u);
  std::memset(gOptionGroupNames, 0, sizeof gOptionGroupNames);
  for (OptionRecord& r : gOptionTable) std::fill(std::begin(r.groupFlags), std::end(r.groupFlags), 0u);
}

OptionRecord* Find(const char* name) {
  for (int i = 0; i < kOptionCount; ++i) {
    if (std::strcmp(gOptionTable[i].name, name) == 0) return &gOptionTable[i];
  }
  return nullptr;
}

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// The catalogue's names in byte order (equal names in build order).
std::vector<std::string> NamesInByteOrder() {
  std::vector<std::string> names;
  for (int i = 0; i < kOptionCount; ++i) names.emplace_back(gOptionTable[i].name);
  std::stable_sort(names.begin(), names.end());
  return names;
}

std::vector<uint8_t> ReadAll(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

class OptionsBrowserTest : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(testsupport::StartGameForTest());
    ResetBrowserState();
    gFrontEnd.inGameMenuOpen = 0;
    ASSERT_EQ(StartQuickTumblix(4), 1);
    Frames(3);
    ASSERT_EQ(gArena.screenState, ScreenTumblixPlay);
  }
  void TearDown() override {
    testsupport::StopInputForTest();
    gPadEscape = 0;
    gQuickTumblixSeats = 0;
    gArena.screenState = ScreenMainMenu;
    gMenuScreens.optionsReturnScreen = ScreenMainMenu;
    ResetBrowserState();
    ShutdownGame();
    TempFolderTest::TearDown();
  }
  // Esc in play, then the options browser's tab (its hit area at 20, 275).
  static void OpenBrowser() {
    MoveTo(150, 250);
    PressKeys({kEsc});
    ASSERT_EQ(gArena.screenState, ScreenGameOptions);
    ClickAt(60, 281);
    ASSERT_EQ(gArena.screenState, ScreenOptionsBrowser);
    MoveTo(300, 40);  // over the description: no control there
  }
  // The options one frame lists on the current page, by their variables.
  static std::vector<const void*> PageListed() {
    for (int i = 0; i < kIntSliderCount; ++i) gIntSliders[i].intValue = nullptr;
    for (int i = 0; i < kFloatSliderCount; ++i) gFloatSliders[i].floatValue = nullptr;
    RunFrame();
    std::vector<const void*> listed;
    for (int i = 0; i < kIntSliderCount && gIntSliders[i].intValue; ++i) listed.push_back(gIntSliders[i].intValue);
    for (int i = 0; i < kFloatSliderCount && gFloatSliders[i].floatValue; ++i) {
      listed.push_back(gFloatSliders[i].floatValue);
    }
    return listed;
  }
  // Every listed option, page by page, with sliders on.
  static size_t ListedCount() {
    gOptionsSlidersOn = 1;
    size_t n = 0;
    for (int page = 0; page < 10; ++page) {
      gOptionsBrowserPage = page;
      const size_t onPage = PageListed().size();
      n += onPage;
      if (onPage < static_cast<size_t>(kBrowserPageItems)) break;
    }
    gOptionsBrowserPage = 0;
    return n;
  }
  static size_t Matching(const char* word) {
    size_t n = 0;
    for (int i = 0; i < kOptionCount; ++i) {
      n += Lower(gOptionTable[i].name).find(Lower(word)) != std::string::npos ? 1 : 0;
    }
    return n;
  }
};

// The tab opens the browser in name order with nothing read from a missing
// groups file; BACK and the keyboard's Esc return to the game options page;
// a controller's Esc only lights BACK.
TEST_F(OptionsBrowserTest, OpensSortedAndLeavesThroughBack) {
  OpenBrowser();
  EXPECT_EQ(gOptionGroupsReload, 0u) << "the groups file is read on the first frame";
  const std::vector<std::string> sorted = NamesInByteOrder();
  for (int i = 0; i < kOptionCount; ++i) ASSERT_EQ(sorted[i], gOptionTable[i].name) << i;
  EXPECT_EQ(gFrontEnd.optionCount, static_cast<uint32_t>(kOptionCount));

  gPadEscape = 1;
  RunFrame();
  EXPECT_EQ(gArena.screenState, ScreenOptionsBrowser) << "a controller's Esc only lights BACK";
  EXPECT_EQ(gPadEscape, 0u);

  PressKeys({kEsc});
  EXPECT_EQ(gArena.screenState, ScreenGameOptions) << "the keyboard's Esc acts like a click";

  ClickAt(60, 281);
  ASSERT_EQ(gArena.screenState, ScreenOptionsBrowser);
  ClickAt(250, 568);
  EXPECT_EQ(gArena.screenState, ScreenGameOptions) << "a click on BACK";
}

// Which options are listed: category, both searches (a leading blank or "_"
// matches all, one trailing "_" is ignored), the union of selected groups,
// hide-selected and group-edit mode.
TEST_F(OptionsBrowserTest, FilterTable) {
  OpenBrowser();
  // Groups 2 and 5 share one member.
  const char* members2[] = {"Auto Align", "Drop Sensitivity"};
  const char* members5[] = {"Drop Sensitivity", "Even Steven", "Filter"};
  for (const char* n : members2) ASSERT_NE(Find(n), nullptr) << n;
  for (const char* n : members5) ASSERT_NE(Find(n), nullptr) << n;
  const size_t speed = Matching("speed");
  ASSERT_GT(speed, 0u);

  struct Case {
    const char* name;
    int32_t filter;
    const char* title;
    const char* description;
    std::vector<int> groups;
    uint32_t editMode, hide;
    size_t listed;
  } cases[] = {
      {"all", -1, "", "", {}, 0, 0, 169},
      {"Shapes", 0, "", "", {}, 0, 0, 27},
      {"Cheats", 1, "", "", {}, 0, 0, 78},
      {"Extras", 2, "", "", {}, 0, 0, 23},
      {"AI", 3, "", "", {}, 0, 0, 14},
      {"Scoring", 4, "", "", {}, 0, 0, 16},
      {"Visuals", 5, "", "", {}, 0, 0, 1},
      {"System", 6, "", "", {}, 0, 0, 10},
      {"the game-type view lists nothing", 15, "", "", {}, 0, 0, 0},
      {"title search", -1, "SPEED", "", {}, 0, 0, speed},
      {"title search with a trailing _", -1, "speed_", "", {}, 0, 0, speed},
      {"title search with a leading blank", -1, " speed", "", {}, 0, 0, 169},
      {"title search starting with _", -1, "_speed", "", {}, 0, 0, 169},
      {"title search matching nothing", -1, "zzqqzz", "", {}, 0, 0, 0},
      {"description search matching nothing", -1, "", "zzqqzz", {}, 0, 0, 0},
      {"description search with a leading blank", -1, "", " zzqqzz", {}, 0, 0, 169},
      {"one group", -1, "", "", {2}, 0, 0, 2},
      {"two groups: the union", -1, "", "", {2, 5}, 0, 0, 4},
      {"hide-selected with a group selected", -1, "", "", {2}, 0, 1, 0},
      {"hide-selected with nothing selected", -1, "", "", {}, 0, 1, 169},
      {"hide-selected in edit mode", -1, "", "", {2, 5}, 1, 1, 165},
      {"edit mode lists every option", -1, "", "", {2}, 1, 0, 169},
      {"a group and a category", 0, "", "", {5}, 0, 0, 0},
  };
  for (const char* n : members2) Find(n)->groupFlags[2] = 1;
  for (const char* n : members5) Find(n)->groupFlags[5] = 1;
  // A group category combination with members: count them.
  size_t shapesIn5 = 0;
  for (const char* n : members5) shapesIn5 += Find(n)->category == 0 ? 1 : 0;
  cases[std::size(cases) - 1].listed = shapesIn5;

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gFrontEnd.optionFilter = c.filter;
    std::snprintf(gSearchText, sizeof gSearchText, "%s", c.title);
    std::snprintf(gOptionDescSearchText, sizeof gOptionDescSearchText, "%s", c.description);
    std::fill(std::begin(gMenuScreens.gOptionGroupSelected), std::end(gMenuScreens.gOptionGroupSelected), 0u);
    for (int g : c.groups) gMenuScreens.gOptionGroupSelected[g] = 1;
    gOptionGroupEditMode = c.editMode;
    gOptionGroupHideSelected = c.hide;
    EXPECT_EQ(ListedCount(), c.listed);
  }
}

// Flags count only when exactly 1, for memberships and selections alike.
TEST_F(OptionsBrowserTest, GroupFlagsCountOnlyWhenExactlyOne) {
  OpenBrowser();
  Find("Auto Align")->groupFlags[3] = 2;
  Find("Filter")->groupFlags[3] = 1;
  gMenuScreens.gOptionGroupSelected[3] = 1;
  EXPECT_EQ(ListedCount(), 1u);
  gMenuScreens.gOptionGroupSelected[3] = 7;  // not a selection: no group filter
  EXPECT_EQ(ListedCount(), 169u);
}

// Paging: 38 a page; "Next Page" up to the last page, "Previous Page" back;
// only a category button sets the page back to 0.
TEST_F(OptionsBrowserTest, PagingAndCategoryButtons) {
  struct Case {
    int32_t listed, lastPage;
  } cases[] = {{0, -1}, {1, 0}, {38, 0}, {39, 1}, {76, 1}, {77, 2}, {169, 4}};
  for (const Case& c : cases) EXPECT_EQ(LastBrowserPage(c.listed), c.lastPage) << c.listed;
  for (int k = 0; k < kBrowserPageItems; ++k) {
    const BrowserItemRect r = BrowserItemPlace(k);
    EXPECT_EQ(r.x, 130 + 183 * (k % 2)) << k;
    EXPECT_EQ(r.y, 90 + 23 * (k / 2)) << k;
    EXPECT_EQ(r.width, 178);
    EXPECT_EQ(r.height, 20);
  }

  OpenBrowser();
  for (int click = 1; click <= 6; ++click) ClickAt(400, 537);  // "Next Page"
  EXPECT_EQ(gOptionsBrowserPage, 4) << "169 options: pages 0..4";
  gOptionsSlidersOn = 1;
  EXPECT_EQ(PageListed().size(), 169u - 4 * 38);
  ClickAt(200, 537);  // "Previous Page"
  EXPECT_EQ(gOptionsBrowserPage, 3);

  // A search that leaves fewer options keeps the page: the list is empty.
  std::snprintf(gSearchText, sizeof gSearchText, "speed");
  EXPECT_TRUE(PageListed().empty());
  ClickAt(200, 537);
  EXPECT_EQ(gOptionsBrowserPage, 2) << "\"Previous Page\" is there";
  gSearchText[0] = 0;

  struct Button {
    const char* label;
    int index;
    int32_t filter;
  } buttons[] = {{"Shapes", 1, 0}, {"System", 7, 6}, {"All", 0, -1}, {"Visuals", 6, 5}};
  for (const Button& b : buttons) {
    SCOPED_TRACE(b.label);
    gOptionsBrowserPage = 3;
    ClickAt(65, 105 + 25 * b.index);
    EXPECT_EQ(gFrontEnd.optionFilter, b.filter);
    EXPECT_EQ(gOptionsBrowserPage, 0);
  }
}

// "Game Type" lists nothing; a search typed meanwhile lists the matches of
// every category, and Enter turns the view on again; so does the next search
// after leaving the view with a category button.
TEST_F(OptionsBrowserTest, GameTypeViewComesBackAfterASearchEndedWithEnter) {
  OpenBrowser();
  ClickAt(65, 305);  // "Game Type"
  ASSERT_EQ(gGameTypeViewOn, 1u);
  EXPECT_EQ(gFrontEnd.optionFilter, kGameTypeViewFilter);
  EXPECT_EQ(ListedCount(), 0u);

  ClickAt(60, 72);  // "Search Title"
  EXPECT_EQ(gOptionsTypingMode, 5);
  EXPECT_EQ(gTextEntryActive, 1u);
  PressKeys({kS});
  PressKeys({kP});
  PressKeys({kE});
  EXPECT_STREQ(gSearchText, "spe");
  EXPECT_EQ(gGameTypeViewOn, 0u) << "the view waits while the search is typed";
  EXPECT_EQ(gFrontEnd.optionFilter, -1);
  gOptionsSlidersOn = 1;
  EXPECT_EQ(PageListed().size(), std::min<size_t>(38, Matching("spe")));
  PressKeys({kEnter});
  EXPECT_EQ(gOptionsTypingMode, 0);
  EXPECT_EQ(gTextEntryActive, 0u);
  EXPECT_EQ(gGameTypeViewOn, 1u);
  EXPECT_EQ(gFrontEnd.optionFilter, kGameTypeViewFilter);

  // Enter used the return: "Game Type" off and on again arms it anew, and
  // leaving the view with a category button keeps it armed.
  ClickAt(65, 305);
  ClickAt(65, 305);
  ASSERT_EQ(gGameTypeViewOn, 1u);
  ClickAt(65, 130);  // "Shapes"
  EXPECT_EQ(gGameTypeViewOn, 0u);
  EXPECT_EQ(gGameTypeViewReturn, 1u);
  ClickAt(60, 72);
  PressKeys({kX});
  PressKeys({kEnter});
  EXPECT_EQ(gGameTypeViewOn, 1u);
  EXPECT_STREQ(gSearchText, "spex");

  // Typing ended by a click elsewhere leaves the view off and the return armed.
  ClickAt(60, 72);
  PressKeys({kX});
  EXPECT_EQ(gGameTypeViewOn, 0u);
  ClickAt(300, 40);
  EXPECT_EQ(gOptionsTypingMode, 0);
  EXPECT_EQ(gTextEntryActive, 0u);
  EXPECT_EQ(gGameTypeViewOn, 0u);
  EXPECT_EQ(gGameTypeViewReturn, 1u);
  EXPECT_STREQ(gSearchText, "spexx");
}

// Typed and pasted texts stay within their fields: 127 characters for the
// searches, 31 for a group's name.
TEST_F(OptionsBrowserTest, TypedTextsStayWithinTheirBuffers) {
  OpenBrowser();
  struct Field {
    const char* name;
    char* text;
    int size;
    int x, y;
    bool right;
    int32_t mode;
  } fields[] = {
      {"title search", gSearchText, kSearchTextSize, 60, 72, false, 5},
      {"description search", gOptionDescSearchText, kSearchTextSize, 300, 72, false, 6},
      {"group 6", gOptionGroupNames[6], kGroupNameSize, 65, 320 + 14 * 6 + 6, true, 16},
  };
  for (const Field& f : fields) {
    SCOPED_TRACE(f.name);
    const std::string full(static_cast<size_t>(f.size - 2), 'a');
    std::memset(f.text, 0, static_cast<size_t>(f.size));
    std::memcpy(f.text, full.data(), full.size());
    ClickAt(f.x, f.y, testsupport::LeftOrRight(f.right));
    ASSERT_EQ(gOptionsTypingMode, f.mode);
    PressKeys({kX});
    PressKeys({kX});
    PressKeys({kX});
    EXPECT_EQ(std::string(f.text), full + "x");
    ASSERT_TRUE(plat::SetClipboardText(std::string(300, 'q')));
    PressKeys({kCtrl, kV});
    EXPECT_EQ(std::string(f.text), std::string(static_cast<size_t>(f.size - 1), 'q')) << "a paste is cut";
    PressKeys({kEnter});
    EXPECT_EQ(gOptionsTypingMode, 0);
    std::memset(f.text, 0, static_cast<size_t>(f.size));
  }
}

// While Space is held no button or slider takes a click.
TEST_F(OptionsBrowserTest, SpaceBlocksClicks) {
  OpenBrowser();
  struct Control {
    const char* name;
    int x, y;
  } controls[] = {{"Sliders On", 450, 72}, {"Shapes", 65, 130}, {"group 0", 65, 326}, {"Next Page", 400, 537}};
  for (const Control& c : controls) {
    SCOPED_TRACE(c.name);
    MoveTo(c.x, c.y);
    HoldKeys({kSpace});
    RunFrame();
    MouseBy(0, 0, kLeftButton);
    RunFrame();
    MouseBy(0, 0, kNoButton);
    RunFrame();
    HoldKeys({});
    RunFrame();
    EXPECT_EQ(gOptionsSlidersOn, 0u);
    EXPECT_EQ(gFrontEnd.optionFilter, -1);
    EXPECT_EQ(gMenuScreens.gOptionGroupSelected[0], 0u);
    EXPECT_EQ(gOptionsBrowserPage, 0);
  }
  ClickAt(450, 72);
  EXPECT_EQ(gOptionsSlidersOn, 1u) << "without Space the click counts";
}

// Hovering an option shows its help and value; the other members of its
// cluster on the page are lit (a white border), an option in no cluster
// lights nothing.
TEST_F(OptionsBrowserTest, HoverShowsTheOptionAndLightsItsCluster) {
  OpenBrowser();
  // Two members of one cluster and an option in none, alone in group 0.
  OptionRecord* a = nullptr;
  OptionRecord* b = nullptr;
  for (int i = 0; i < kOptionCount && !b; ++i) {
    for (int j = i + 1; j < kOptionCount; ++j) {
      if (gOptionTable[i].clusterHead != 0 && gOptionTable[j].clusterHead == gOptionTable[i].clusterHead) {
        a = &gOptionTable[i];
        b = &gOptionTable[j];
        break;
      }
    }
  }
  ASSERT_NE(b, nullptr);
  OptionRecord* loner = nullptr;
  for (int i = 0; i < kOptionCount && !loner; ++i) {
    if (gOptionTable[i].clusterHead == 0) loner = &gOptionTable[i];
  }
  ASSERT_NE(loner, nullptr);
  const std::string names[3] = {a->name, b->name, loner->name};
  for (const std::string& n : names) Find(n.c_str())->groupFlags[0] = 1;
  gMenuScreens.gOptionGroupSelected[0] = 1;
  RunFrame();
  // Their places on the page: name order.
  std::vector<std::string> order(std::begin(names), std::end(names));
  std::stable_sort(order.begin(), order.end());
  auto place = [&](const std::string& n) {
    return BrowserItemPlace(static_cast<int>(std::find(order.begin(), order.end(), n) - order.begin()));
  };
  auto lit = [&](const std::string& n) {
    // The top edge: white, give or take the blend's rounding.
    const BrowserItemRect r = place(n);
    const uint16_t p = gBackBuffer->Row(r.y)[r.x + 89];
    return (p >> 11) >= 29 && ((p >> 5) & 63) >= 58 && (p & 31) >= 29;
  };

  const BrowserItemRect over = place(names[0]);
  // The pointer's hit box follows it a frame later; items drawn before the
  // hovered one see its cluster a frame after that.
  MoveTo(over.x + 150, over.y + 10);
  Frames(2);
  const OptionRecord& first = *Find(names[0].c_str());
  EXPECT_EQ(gHoveredCluster, first.clusterHead);
  EXPECT_TRUE(lit(names[1])) << "the other member of the cluster";
  EXPECT_FALSE(lit(names[2]));

  const BrowserItemRect none = place(names[2]);
  MoveTo(none.x + 150, none.y + 10);
  Frames(2);
  EXPECT_EQ(gHoveredCluster, 0);
  EXPECT_FALSE(lit(names[0]));
  EXPECT_FALSE(lit(names[1]));

  MoveTo(300, 40);
  RunFrame();
  EXPECT_EQ(gHoveredCluster, -1);
}

// An option's name fits beside its slider up to 15 characters; from 16 on it
// is cut to 12 and "..". Without a slider it is shown whole.
TEST(OptionsBrowserNames, CutBesideASlider) {
  struct Case {
    const char* name;
    bool slider;
    const char* shown;
  } cases[] = {
      {"Exactly 15 char", true, "Exactly 15 char"},
      {"Exactly 16 chars", true, "Exactly 16 c.."},
      {"Exactly 16 chars", false, "Exactly 16 chars"},
      {"A much longer option name", true, "A much longe.."},
      {"", true, ""},
  };
  for (const Case& c : cases) {
    char out[128];
    BrowserItemName(c.name, c.slider, out, sizeof out);
    EXPECT_STREQ(out, c.shown) << c.name;
  }
}

// The label of a group button: its name, else "Category %d".
TEST(OptionsBrowserGroups, ButtonLabels) {
  struct Case {
    const char* name;
    int k;
    int32_t typingMode;
    const char* label;
  } cases[] = {
      {"", 0, 0, "Category 0"},
      {"", 15, 0, "Category 15"},
      {" blank first", 3, 0, "Category 3"},
      {" blank first", 3, 13, "Category 3"},
      {"", 4, 14, "" /* being typed */},
      {"", 4, 13, "Category 4"},
      {"Favourites", 7, 0, "Favourites"},
      {"1234567890123456789012345678901", 8, 0, "1234567890123456789012345678901"},
  };
  for (const Case& c : cases) {
    std::memset(gOptionGroupNames[c.k], 0, kGroupNameSize);
    std::snprintf(gOptionGroupNames[c.k], kGroupNameSize, "%s", c.name);
    char label[64];
    GroupButtonLabel(c.k, c.typingMode, label, sizeof label);
    EXPECT_STREQ(label, c.label) << c.name << " " << c.k;
    std::memset(gOptionGroupNames[c.k], 0, kGroupNameSize);
  }
}

// Group buttons select on a left click and start renaming on a right click;
// a name takes at most 31 characters. Alt+C and a click assign exactly the
// selected groups; Alt+H hides them.
TEST_F(OptionsBrowserTest, GroupButtonsRenamingAndAssignment) {
  OpenBrowser();
  ClickAt(65, 320 + 14 * 2 + 6);  // group 2
  ClickAt(65, 320 + 14 * 5 + 6);  // group 5
  EXPECT_EQ(gMenuScreens.gOptionGroupSelected[2], 1u);
  EXPECT_EQ(gMenuScreens.gOptionGroupSelected[5], 1u);
  EXPECT_EQ(ListedCount(), 0u) << "no option is a member yet";
  gOptionsSlidersOn = 0;

  PressKeys({kAlt, kC});
  ASSERT_EQ(gOptionGroupEditMode, 1u);
  const std::string first = NamesInByteOrder()[0];
  OptionRecord* r = Find(first.c_str());
  r->groupFlags[7] = 1;
  r->groupFlags[17] = 1;
  ClickAt(BrowserItemPlace(0).x + 40, BrowserItemPlace(0).y + 10);
  r = Find(first.c_str());
  for (int g = 0; g < kOptionGroups; ++g) EXPECT_EQ(r->groupFlags[g], g == 2 || g == 5 ? 1u : 0u) << g;
  PressKeys({kAlt, kC});
  ASSERT_EQ(gOptionGroupEditMode, 0u);
  EXPECT_EQ(ListedCount(), 1u);
  PressKeys({kAlt, kH});
  EXPECT_EQ(gOptionGroupHideSelected, 1u);
  EXPECT_EQ(ListedCount(), 0u);
  PressKeys({kAlt, kH});
  gOptionsSlidersOn = 0;

  // Renaming group 3, while a search was being typed: a right click, typing,
  // Enter.
  std::snprintf(gOptionGroupNames[3], kGroupNameSize, "%s", "123456789012345678901234567890");
  ClickAt(60, 72);
  ASSERT_EQ(gTextEntryActive, 1u);
  RightClickAt(65, 320 + 14 * 3 + 6);
  EXPECT_EQ(gOptionsTypingMode, 13);
  EXPECT_EQ(gTextEntryActive, 0u) << "renaming does not count as typing into a field";
  PressKeys({kX});
  PressKeys({kX});
  PressKeys({kX});
  PressKeys({kEnter});
  EXPECT_EQ(gOptionsTypingMode, 0);
  EXPECT_STREQ(gOptionGroupNames[3], "123456789012345678901234567890x");
}

// Alt+S writes GameOptions.zel: the 169 options' blocks in name order, the
// other slots by number, then the names. The same bytes come out whether the
// table is sorted or not, and a file written in one state reads back onto the
// same options in the other (Alt+A rebuilds, toggles sorting and reads).
TEST_F(OptionsBrowserTest, GroupsFileRoundTripInBothSortStates) {
  OpenBrowser();
  const std::vector<std::string> byName = NamesInByteOrder();
  Find(byName[0].c_str())->groupFlags[0] = 1;
  Find(byName[10].c_str())->groupFlags[19] = 1;
  Find(byName[168].c_str())->groupFlags[4] = 1;
  gOptionTable[200].groupFlags[6] = 1;
  std::snprintf(gOptionGroupNames[1], kGroupNameSize, "Speeds");
  PressKeys({kAlt, kS});
  const std::vector<uint8_t> sortedBytes = ReadAll(kGroupFileName);
  ASSERT_EQ(sortedBytes.size(), kGroupFileSize);
  auto flag = [&](const std::vector<uint8_t>& f, size_t block, int j) {
    const size_t at = block * 80 + 4 * j;
    return f[at] | f[at + 1] << 8 | f[at + 2] << 16 | f[at + 3] << 24;
  };
  EXPECT_EQ(flag(sortedBytes, 0, 0), 1);
  EXPECT_EQ(flag(sortedBytes, 10, 19), 1);
  EXPECT_EQ(flag(sortedBytes, 168, 4), 1);
  EXPECT_EQ(flag(sortedBytes, 200, 6), 1);
  int ones = 0;
  for (size_t i = 0; i < 32000; i += 4) ones += flag(sortedBytes, i / 80, static_cast<int>(i % 80 / 4));
  EXPECT_EQ(ones, 4);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&sortedBytes[32000 + 32])), "Speeds");

  // Alt+A: catalogue order, the file read back onto the same options.
  ResetBrowserState();
  gOptionGroupsReload = 0;
  PressKeys({kAlt, kA});
  ASSERT_EQ(gOptionsSortByName, 0u);
  EXPECT_NE(std::string(gOptionTable[0].name), byName[0]) << "the table is in catalogue order";
  EXPECT_EQ(Find(byName[0].c_str())->groupFlags[0], 1u);
  EXPECT_EQ(Find(byName[10].c_str())->groupFlags[19], 1u);
  EXPECT_EQ(Find(byName[168].c_str())->groupFlags[4], 1u);
  EXPECT_EQ(gOptionTable[200].groupFlags[6], 1u);
  EXPECT_STREQ(gOptionGroupNames[1], "Speeds");

  // Written unsorted: the same bytes; read back sorted: the same options.
  std::filesystem::remove(kGroupFileName);
  PressKeys({kAlt, kS});
  EXPECT_EQ(ReadAll(kGroupFileName), sortedBytes);
  ResetBrowserState();
  gOptionsSortByName = 0;
  gOptionGroupsReload = 0;
  PressKeys({kAlt, kA});
  ASSERT_EQ(gOptionsSortByName, 1u);
  EXPECT_EQ(std::string(gOptionTable[0].name), byName[0]);
  EXPECT_EQ(gOptionTable[0].groupFlags[0], 1u);
  EXPECT_EQ(Find(byName[10].c_str())->groupFlags[19], 1u);
  EXPECT_EQ(gOptionTable[168].groupFlags[4], 1u);
}

// Short, long and garbage files: what arrives is used as far as it goes,
// within 32,640 bytes; every name stays terminated; a missing file changes
// nothing. Reading also empties both search texts.
TEST_F(OptionsBrowserTest, GroupsFileOfEveryLength) {
  OpenBrowser();
  const std::vector<std::string> byName = NamesInByteOrder();
  struct Case {
    const char* name;
    size_t size;
    bool present;
  } cases[] = {
      {"missing", 0, false}, {"empty", 0, true},      {"100 bytes", 100, true}, {"32,000 bytes", 32000, true},
      {"32,010 bytes", 32010, true}, {"whole", 32640, true}, {"longer", 40000, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetBrowserState();
    gOptionGroupsReload = 0;
    RunFrame();
    std::snprintf(gOptionGroupNames[0], kGroupNameSize, "kept");
    std::snprintf(gSearchText, sizeof gSearchText, "abc");
    for (OptionRecord& r : gOptionTable) std::fill(std::begin(r.groupFlags), std::end(r.groupFlags), 9u);
    std::filesystem::remove(kGroupFileName);
    if (c.present) {
      // Every flag 1, every name byte 'n', then bytes of 7 beyond the file.
      std::vector<uint8_t> bytes(c.size, 0);
      for (size_t i = 0; i < c.size; ++i) {
        if (i < 32000) bytes[i] = i % 4 == 0 ? 1 : 0;
        else if (i < 32640) bytes[i] = 'n';
        else bytes[i] = 7;
      }
      WriteBytes(kGroupFileName, bytes);
    }
    gOptionGroupsReload = 1;
    RunFrame();
    EXPECT_EQ(gSearchText[0], 0);
    const size_t got = c.present ? std::min<size_t>(c.size, 32640) : 0;
    // Block b of the file belongs to the b-th option by name, then to slot b.
    for (size_t block = 0; block < 400; ++block) {
      const OptionRecord& r = block < 169 ? *Find(byName[block].c_str()) : gOptionTable[block];
      for (int j = 0; j < kOptionGroups; ++j) {
        const size_t end = block * 80 + 4 * j + 4;
        ASSERT_EQ(r.groupFlags[j], end <= got ? 1u : 9u) << block << " " << j;
      }
    }
    for (int g = 0; g < kOptionGroups; ++g) {
      const size_t nameEnd = 32000 + 32 * g;
      if (got > nameEnd) {
        EXPECT_EQ(strnlen(gOptionGroupNames[g], 32), std::min<size_t>(31, got - nameEnd)) << g;
        EXPECT_EQ(gOptionGroupNames[g][31], 0) << g;
      } else {
        EXPECT_STREQ(gOptionGroupNames[g], g == 0 ? "kept" : "") << g;
      }
    }
  }
}

// A group name of 31 characters survives a save and a read; a write that
// fails is reported and the frame goes on.
TEST_F(OptionsBrowserTest, NamesSurviveAndAFailedWriteIsReported) {
  OpenBrowser();
  std::snprintf(gOptionGroupNames[4], kGroupNameSize, "%s", "1234567890123456789012345678901");
  PressKeys({kAlt, kS});
  const std::vector<uint8_t> saved = ReadAll(kGroupFileName);
  ASSERT_EQ(saved.size(), kGroupFileSize);
  std::memset(gOptionGroupNames, 0, sizeof gOptionGroupNames);
  gOptionGroupsReload = 1;
  RunFrame();
  EXPECT_STREQ(gOptionGroupNames[4], "1234567890123456789012345678901");

  // A folder in the file's place: the write fails and says so, nothing is
  // left behind, and the browser goes on.
  std::filesystem::remove(kGroupFileName);
  std::filesystem::create_directory(kGroupFileName);
  gOptionsSlidersOn = 0;
  testing::internal::CaptureStderr();
  HoldKeys({kAlt, kS});
  RunFrame();
  const std::string err = testing::internal::GetCapturedStderr();
  HoldKeys({});
  RunFrame();
  EXPECT_NE(err.find("GameOptions.zel"), std::string::npos) << err;
  EXPECT_TRUE(std::filesystem::is_directory(kGroupFileName));
  for (const auto& entry : std::filesystem::directory_iterator(".")) {
    EXPECT_EQ(entry.path().filename().string().rfind(".GameOptions.zel", 0), std::string::npos)
        << "a temporary was left: " << entry.path();
  }
  ClickAt(450, 72);
  EXPECT_EQ(gOptionsSlidersOn, 1u) << "the browser goes on after a failed write";
}

// With sliders on, a page of 38 float options gives each its own float
// slider, all within the option tiles.
TEST_F(OptionsBrowserTest, EveryFloatOptionOfAPageGetsItsSlider) {
  OpenBrowser();
  std::vector<std::string> floats;
  for (int i = 0; i < kOptionCount; ++i) {
    if (gOptionTable[i].kind == OptionKindFloat && gOptionTable[i].floatTarget) {
      gOptionTable[i].groupFlags[9] = 1;
      floats.emplace_back(gOptionTable[i].name);
    }
  }
  ASSERT_GT(floats.size(), 29u);
  gMenuScreens.gOptionGroupSelected[9] = 1;
  gOptionsSlidersOn = 1;
  for (int i = 0; i < kFloatSliderCount; ++i) gFloatSliders[i].floatValue = nullptr;
  RunFrame();
  const size_t onPage = std::min<size_t>(floats.size(), kBrowserPageItems);
  size_t k = 0;
  for (int i = 0; i < kOptionCount && k < onPage; ++i) {
    const OptionRecord& r = gOptionTable[i];
    if (r.groupFlags[9] != 1) continue;
    EXPECT_EQ(gFloatSliders[k].floatValue, r.floatTarget) << r.name;
    const BrowserItemRect place = BrowserItemPlace(static_cast<int>(k));
    EXPECT_EQ(gFloatSliders[k].x, place.x + 110) << r.name;
    EXPECT_EQ(gFloatSliders[k].y, place.y + 12) << r.name;
    ++k;
  }
  EXPECT_EQ(k, onPage);
}

// The name sort: byte order (capitals before small letters), equal names in
// their order, and a sorted table left exactly as it is.
TEST(OptionsBrowserSort, ByteOrderStableAndNoMovesWhenSorted) {
  BuildOptionTable();
  const OptionRecord saved[6] = {gOptionTable[0], gOptionTable[1], gOptionTable[2],
                                 gOptionTable[3], gOptionTable[4], gOptionTable[5]};
  const char* names[6] = {"beta", "Beta", "alpha", "beta", "\xE9t\xE9", "Alpha"};
  for (int i = 0; i < 6; ++i) {
    std::snprintf(gOptionTable[i].name, sizeof gOptionTable[i].name, "%s", names[i]);
    gOptionTable[i].clusterHead = 100 + i;  // marks where each record came from
    gOptionTable[i].groupFlags[0] = static_cast<uint32_t>(i);
  }
  SortOptionTableByName(6);
  const int from[6] = {5, 1, 2, 0, 3, 4};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(gOptionTable[i].clusterHead, 100 + from[i]) << i;
    EXPECT_EQ(gOptionTable[i].groupFlags[0], static_cast<uint32_t>(from[i])) << "flags travel with the record";
  }
  OptionRecord before[6];
  std::copy(gOptionTable, gOptionTable + 6, before);
  SortOptionTableByName(6);
  EXPECT_EQ(std::memcmp(before, gOptionTable, sizeof before), 0);
  for (int i = 0; i < 6; ++i) gOptionTable[i] = saved[i];
  for (OptionRecord& r : gOptionTable) std::fill(std::begin(r.groupFlags), std::end(r.groupFlags), 0u);
  BuildOptionTable();
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
