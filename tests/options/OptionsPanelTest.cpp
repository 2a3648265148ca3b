// The in-game options panel through whole frames of the program: screen 28
// with the panel switched on, the game running behind it, and the pointer,
// buttons and keys injected as the user gives them.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <set>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/AfterGameScreens.h"
#include "app/RunFrame.h"
#include "app/ScreenDispatch.h"
#include "app/Shell.h"
#include "app/Statics.h"
#include "common/FrontEnd.h"
#include "common/ResultFlags.h"
#include "common/ScreenStates.h"
#include "engine/Bob.h"
#include "engine/Display.h"
#include "engine/DrawRecord.h"
#include "engine/FrameTiming.h"
#include "engine/Input.h"
#include "engine/Transition.h"
#include "options/MenuScreens.h"
#include "options/SearchText.h"
#include "options/panel/OptionsPanel.h"
#include "platform/Input.h"
#include "platform/Random.h"
#include "scores/ScoreOverlays.h"
#include "tests/TempFolder.h"
#include "tests/app/Screenshot.h"
#include "tests/scores/HudText.h"
#include "tests/support/FrameDriving.h"
#include "tests/support/TextContrast.h"
#include "tumblix/GameTypeImage.h"
#include "tumblix/QuickStart.h"

namespace {
namespace PEXMORA_UNITY_ID {

using testsupport::Frames;
using testsupport::HoldKeys;
using testsupport::PressKeys;
using testsupport::MouseBy;
using testsupport::At;
using testsupport::ClickAt;
using testsupport::RightClickAt;
using testsupport::kNoButton;
using testsupport::kLeftButton;

// Whether the back buffer shows the text in white where the panel draws it:
// the bright pixels next to it are those of the text drawn alone, give or
// take the smoothed edges, which the panel's translucent boxes darken (one
// in eight).
bool PanelShows(const char* text, int x, int y, int w, int h, int font) {
  Surface* alone = CreateOffscreenSurface(800, 600, kSystemMemory, 0);
  alone->Fill(0, nullptr);
  DrawTextButtonCentred(alone, text, x, y, w, h, font, "Arial", 0xFFFFFF, 15, 1, 255, 1);
  const auto expected = BrightPixels(*alone, x, y, w, h);
  ReleaseSurface(alone);
  if (expected.size() < 10) return false;
  int left = 800, right = 0;
  for (const auto& p : expected) left = std::min(left, p.first), right = std::max(right, p.first);
  const auto shown = BrightPixels(*gBackBuffer, left - 1, y, right - left + 3, h);
  size_t differ = 0;
  for (const auto& p : expected) differ += shown.count(p) == 0;
  for (const auto& p : shown) differ += expected.count(p) == 0;
  return differ * 8 <= expected.size();
}

constexpr int kCtrl = 0x1D, kN = 0x31, kD = 0x20, kA = 0x1E;

class OptionsPanelTest : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(testsupport::StartGameForTest());
    gFrontEnd.inGameMenuOpen = 0;
    ASSERT_EQ(StartQuickTumblix(1), 1);
    ResetPanel();
    gArena.screenState = ScreenPostGameScores;
  }
  void TearDown() override {
    testsupport::StopInputForTest();
    gQuickTumblixSeats = 0;
    ResetPanel();
    gAfterGameToScores = 0;
    gSummaryFirstFrame = 1;
    gArena.challengeActive = 0;
    gArena.screenState = ScreenMainMenu;
    ShutdownGame();
    TempFolderTest::TearDown();
  }
  static void ResetPanel() {
    gOptionsPanelShown = 0;
    gOptionsPanelFresh = 1;
    gPanelListTab = 1;
    gPanelListPage = 0;
    gPanelSearchActive = 0;
    gPanelShowDescription = 1;
    gPanelModeList = 0;
    gUltimateListPage = gLinesListPage = gTimeListPage = 0;
    gPanelRuleSection = 0;
    gLineupSizeDragged = gReshuffleDragged = 0;
    gSearchText[0] = 0;
  }
  // The pointer to (x, y) with the left button held for n frames.
  static void HoldAt(int x, int y, int n) {
    At(x, y);
    MouseBy(0, 0, kLeftButton);
    Frames(n);
    MouseBy(0, 0, kNoButton);
    RunFrame();
  }
  static void CtrlN() {
    PressKeys({kCtrl, kN});
  }
  // The panel opened and its fresh first frame run.
  static void Open() {
    gOptionsPanelShown = 1;
    RunFrame();
  }
  // The mode settings and the rule column shown, section `section`.
  static void ShowRules(int mode, int section) {
    gArena.gameMode = mode;
    gPanelShowDescription = 0;
    gPanelModeList = 0;
    gPanelRuleSection = section;
  }
  // A saved game type made from the live image under another name.
  static void WriteGameType(const std::string& file, const char* name, const char* description) {
    auto image = std::make_unique<GameTypeImage>();
    std::memcpy(image.get(), &gGameTypeImage, sizeof(GameTypeImage));
    std::snprintf(image->name, sizeof image->name, "%s", name);
    std::snprintf(image->description, sizeof image->description, "%s", description);
    const auto coded = RleEncode(reinterpret_cast<const uint8_t*>(image.get()), sizeof(GameTypeImage));
    WriteBytes("GameTypes/" + file, coded);
  }
  static std::string LiveName() { return std::string(gGameTypeImage.name, strnlen(gGameTypeImage.name, 128)); }
};

// The first frame of a fresh opening: the picture blends put aside and off,
// a game type of the list loaded; with an empty list nothing is loaded.
TEST_F(OptionsPanelTest, AFreshOpeningSuspendsTheBlendsAndLoadsARandomGameType) {
  for (const bool withFiles : {false, true}) {
    SCOPED_TRACE(withFiles ? "three files" : "no files");
    ResetPanel();
    if (withFiles) {
      WriteGameType("Alpha.gty", "Alpha", "first");
      WriteGameType("Beta.gty", "Beta", "second");
      WriteGameType("Gamma.gty", "Gamma", "third");
    }
    ListGameTypeFiles();
    ASSERT_EQ(gGameTypeFiles.count, withFiles ? 3 : 0);
    std::snprintf(gGameTypeImage.name, sizeof gGameTypeImage.name, "Before");
    gArena.settings->pictureBlends = 1;
    gChooserShowsChallenges = 1;
    gPanelShowDescription = 0;
    Open();
    EXPECT_EQ(gArena.screenState, ScreenPostGameScores);
    EXPECT_EQ(gSavedPictureBlends, 1u);
    EXPECT_EQ(gArena.settings->pictureBlends, 0);
    EXPECT_EQ(gOptionsPanelFresh, 0u);
    EXPECT_EQ(gChooserShowsChallenges, 0u);
    EXPECT_EQ(gPanelShowDescription, 1u);
    const std::string live = LiveName();
    if (withFiles) EXPECT_TRUE(live == "Alpha" || live == "Beta" || live == "Gamma") << live;
    else EXPECT_EQ(live, "Before");
    // The next frames load nothing more.
    std::snprintf(gGameTypeImage.name, sizeof gGameTypeImage.name, "Kept");
    Frames(2);
    EXPECT_EQ(LiveName(), "Kept");
  }
}

// Ctrl+N closes the panel with the blends given back, and opens it again
// with them put aside once more, without a new random load.
TEST_F(OptionsPanelTest, CtrlNGivesTheBlendsBackAndSuspendsThemAgain) {
  WriteGameType("Alpha.gty", "Alpha", "first");
  ListGameTypeFiles();
  gArena.settings->pictureBlends = 1;
  Open();
  ASSERT_EQ(gArena.settings->pictureBlends, 0);
  std::snprintf(gGameTypeImage.name, sizeof gGameTypeImage.name, "Chosen");
  CtrlN();
  EXPECT_EQ(gOptionsPanelShown, 0u);
  EXPECT_EQ(gArena.settings->pictureBlends, 1);
  CtrlN();
  EXPECT_EQ(gOptionsPanelShown, 1u);
  EXPECT_EQ(gArena.settings->pictureBlends, 0);
  EXPECT_EQ(gSavedPictureBlends, 1u);
  EXPECT_EQ(LiveName(), "Chosen");
  EXPECT_EQ(gOptionsPanelFresh, 0u);
  // "Play" from here plays with the blends on.
  ClickAt(370, 58);
  EXPECT_EQ(gArena.screenState, ScreenTumblixPlay);
  EXPECT_EQ(gArena.settings->pictureBlends, 1);
}

// The ways out of the panel, by the button and the mouse button.
TEST_F(OptionsPanelTest, PlayDemoAndExitLeaveAsTheySay) {
  struct Case {
    const char* name;
    int x, y, buttons;
    uint32_t screen;
    int32_t blends;   // word 123 afterwards
    uint32_t fresh;   // the next opening is fresh
  };
  const Case cases[] = {
      {"Play, left", 370, 58, 1, ScreenTumblixPlay, 1, 1},
      {"Play, right", 370, 58, 2, ScreenTumblixPlay, 1, 1},
      {"preview, left", 520, 200, 1, ScreenTumblixPlay, 1, 1},
      {"preview, right", 520, 200, 2, ScreenPostGameScores, 0, 0},
      {"Demo", 635, 578, 1, ScreenGameSummary, 0, 0},
      {"Exit", 743, 578, 1, ScreenMainMenu, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetPanel();
    gAfterGameToScores = 0;
    gArena.screenState = ScreenPostGameScores;
    gArena.settings->pictureBlends = 1;
    Open();
    ASSERT_EQ(gArena.settings->pictureBlends, 0);
    gFrameClockValid = 1;
    ClickAt(c.x, c.y, testsupport::ButtonBits(c.buttons));
    EXPECT_EQ(gArena.screenState, c.screen);
    EXPECT_EQ(gArena.settings->pictureBlends, c.blends);
    EXPECT_EQ(gOptionsPanelFresh, c.fresh);
    if (c.screen == ScreenTumblixPlay) {
      EXPECT_FLOAT_EQ(gBestFps, gArena.settings->referenceFrameRate);
    }
    if (c.screen == ScreenGameSummary) {
      EXPECT_EQ(gAfterGameToScores, 1u);
      // A key ends the demo and comes back to the panel, blends still off;
      // "Exit" then gives back the word kept at the fresh opening.
      PressKeys({kA});
      EXPECT_EQ(gArena.screenState, ScreenPostGameScores);
      EXPECT_EQ(gOptionsPanelShown, 1u);
      EXPECT_EQ(gArena.settings->pictureBlends, 0);
      ClickAt(743, 578);
      EXPECT_EQ(gArena.screenState, ScreenMainMenu);
      EXPECT_EQ(gArena.settings->pictureBlends, 1);
    }
  }
}

TEST_F(OptionsPanelTest, TheShapeSlotColumnAndStatusLabelsReadTheSettings) {
  GameTypeSettings s{};
  s.humanSeats = 1;
  s.computerSeats = 0;
  s.shapeCount = 3;
  const char* expected[4] = {"Active", "Inactive", "Inactive", "NA"};
  for (int i = 0; i < 4; ++i) EXPECT_STREQ(PanelSlotStatus(i, s), expected[i]) << i;
  s.humanSeats = 0;  // shape 1 reads "Active" whatever the seats
  EXPECT_STREQ(PanelSlotStatus(0, s), "Active");

  struct Ghost {
    int slot;
    int32_t mode;
    const char* label;  // nullptr: no ghost line
  };
  const Ghost ghosts[] = {{0, 0, "No Ghost"}, {3, 0, "None"},      {2, 1, "Blitz"},  {1, 2, "SpinOff"},
                          {0, 3, "DogPile"},  {3, 4, "Avalanche"}, {2, 5, "All Ghost"}, {1, 6, nullptr},
                          {0, -1, nullptr}};
  for (const Ghost& g : ghosts) {
    const char* label = PanelGhostLabel(g.slot, g.mode);
    if (!g.label) {
      EXPECT_EQ(label, nullptr) << g.mode;
    } else {
      EXPECT_STREQ(label, g.label) << g.slot << " " << g.mode;
    }
  }
  const char* modes[] = {"Unknown Mode", "Arcade", "Advanced", "Kid", "Ultimate", "Time", "Lines", "Unknown Mode"};
  for (int m = 0; m <= 7; ++m) EXPECT_STREQ(PanelGameModeLabel(m), modes[m]) << m;
  const char* sizes[] = {"Scrolling Off", "Scrolling On", "Super Scrolling", "Unknown Scrolling"};
  for (int w = 0; w <= 3; ++w) EXPECT_STREQ(PanelScrollingLabel(w), sizes[w]) << w;
  EXPECT_STREQ(PanelScrollingLabel(-1), "Unknown Scrolling");

  // Drawn by the frame: the column with one seat of three shapes, and the
  // labels of a mode and a size out of range.
  gArena.settings->humanSeats = 1;
  gArena.settings->computerSeats = 0;
  gArena.settings->shapeCount = 3;
  gArena.ghostMode[1] = 1;
  gArena.gameMode = 9;
  gArena.settings->scrollingMode = 7;
  Open();
  RunFrame();
  screenshot::Shoot("panel_labels");
  EXPECT_TRUE(PanelShows("Active", 727, 42 + 25, 61, 15, -11));
  EXPECT_TRUE(PanelShows("Inactive", 727, 117 + 25, 61, 15, -11));
  EXPECT_TRUE(PanelShows("Blitz", 727, 117 + 45, 61, 15, -11));
  EXPECT_TRUE(PanelShows("NA", 727, 267 + 35, 61, 20, -17));
  EXPECT_TRUE(PanelShows("Unknown Mode", 625, 46, 90, 15, -11));
  EXPECT_TRUE(PanelShows("Unknown Scrolling", 625, 63, 90, 15, -11));
}

// Twenty names a page: the last page by the number of matches, and "Next
// Page" only where there is one.
TEST_F(OptionsPanelTest, TheFileListPagesByItsMatches) {
  const struct {
    int matches, last;
  } pages[] = {{0, -1}, {1, 0}, {20, 0}, {21, 1}, {40, 1}, {41, 2}};
  for (const auto& p : pages) EXPECT_EQ(PanelLastListPage(p.matches), p.last) << p.matches;

  for (const int m : {0, 20, 21}) {
    SCOPED_TRACE(m);
    ResetPanel();
    std::filesystem::remove_all("GameTypes");
    for (int i = 0; i < m; ++i) {
      char name[32];
      std::snprintf(name, sizeof name, "Type%02d", i);
      WriteGameType(std::string(name) + ".gty", name, "");
    }
    ListGameTypeFiles();
    ASSERT_EQ(gGameTypeFiles.count, m);
    Open();
    ClickAt(236, 545);  // "Next Page"
    EXPECT_EQ(gPanelListPage, m > 20 ? 1 : 0);
    if (m == 21) {
      // The second page holds the last file alone: its row loads it.
      std::snprintf(gGameTypeImage.name, sizeof gGameTypeImage.name, "Before");
      ClickAt(160, 45);
      EXPECT_EQ(LiveName(), "Type20");
      ClickAt(160, 70);  // no second row
      EXPECT_EQ(LiveName(), "Type20");
      ClickAt(86, 545);  // "Previous Page"
      EXPECT_EQ(gPanelListPage, 0);
    }
  }
}

// The tabs choose the list and the score screen's view; the search text
// filters the names.
TEST_F(OptionsPanelTest, TabsAndSearchChooseTheList) {
  WriteGameType("Alpha.gty", "Alpha", "");
  WriteGameType("Beta.gty", "Beta", "");
  ListGameTypeFiles();
  Open();
  ClickAt(235, 575);  // "Quorvels"
  EXPECT_EQ(gPanelListTab, 0u);
  EXPECT_EQ(gChooserShowsChallenges, 1u);
  ClickAt(85, 575);  // "Game Types"
  EXPECT_EQ(gPanelListTab, 1u);
  EXPECT_EQ(gChooserShowsChallenges, 0u);
  // "et" leaves Beta alone in the first row.
  std::snprintf(gSearchText, sizeof gSearchText, "ET");
  ClickAt(160, 45);
  EXPECT_EQ(LiveName(), "Beta");
  std::snprintf(gSearchText, sizeof gSearchText, " x");  // a leading blank matches all
  ClickAt(160, 45);
  EXPECT_EQ(LiveName(), "Alpha");
  // A Quorvel's row loads it and starts it as a challenge.
  WriteGameType("Quest.gty", "Quest", "");
  std::filesystem::create_directories("Quorvels");
  std::filesystem::rename("GameTypes/Quest.gty", "Quorvels/Quest.qvl");
  ListQuorvelFiles();
  ASSERT_EQ(gQuorvelFiles.count, 1);
  ClickAt(235, 575);  // "Quorvels"
  gArena.challengeActive = 0;
  gPanelShowDescription = 0;
  ClickAt(160, 45);
  EXPECT_EQ(LiveName(), "Quest");
  EXPECT_EQ(gArena.challengeActive, 1u);
  EXPECT_EQ(gPanelShowDescription, 1u);
  EXPECT_EQ(gArena.screenState, ScreenPostGameScores);
}

TEST_F(OptionsPanelTest, ModeButtonsSetTheModeAndTheSections) {
  struct Case {
    int mode;
    int32_t list, section;  // section -1: left as it was (5)
  };
  const Case cases[] = {{1, 0, 0}, {2, 0, 2}, {3, 0, 3}, {4, 1, -1}, {5, 3, -1}, {6, 2, -1}};
  Open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    gPanelRuleSection = 5;
    gPanelShowDescription = 1;
    ClickAt(400, 400 + 30 * (c.mode - 1));
    EXPECT_EQ(gArena.gameMode, c.mode);
    EXPECT_EQ(gPanelShowDescription, 0u);
    EXPECT_EQ(gPanelModeList, c.list);
    EXPECT_EQ(gPanelRuleSection, c.section < 0 ? 5 : c.section);
  }
}

// A list box offers its other page while an in-use list lies there, so
// that a list 5..9 can be reached with fewer than six in use.
TEST_F(OptionsPanelTest, AListBoxPagesToEveryListInUse) {
  struct Case {
    std::vector<int> inUse;
    uint32_t page;
    bool pages;
  };
  const Case cases[] = {{{}, 0, false},        {{0, 1, 2}, 0, false}, {{0, 7}, 0, true}, {{0, 7}, 1, true},
                        {{7}, 1, false},       {{0, 1, 2, 3, 4, 5}, 0, true}, {{9}, 0, true}};
  for (const Case& c : cases) {
    int32_t used[10] = {};
    for (int i : c.inUse) used[i] = 1;
    EXPECT_EQ(PanelListBoxPages(used, c.page), c.pages) << c.page;
  }
  // Ultimate lists 0 and 7 in use: "Next" follows list 0 and shows list 7,
  // whose click picks its bank.
  for (UltimateSlot& u : gGameTypeImage.ultimateSlots) u = UltimateSlot{};
  gGameTypeImage.ultimateSlots[0].used = 1;
  gGameTypeImage.ultimateSlots[7].used = 1;
  Open();
  ClickAt(400, 480);  // "Ultimate Mode"
  ASSERT_EQ(gPanelModeList, 1);
  ClickAt(640, 420);  // the row after list 0
  EXPECT_EQ(gUltimateListPage, 1u);
  gArena.settings->ultimateBank = 0;
  ClickAt(640, 395);  // list 7, alone on page 1
  EXPECT_EQ(gArena.settings->ultimateBank, 7);
  RightClickAt(640, 395);  // a right click picks nothing
  ClickAt(640, 420);     // "Previous"
  EXPECT_EQ(gUltimateListPage, 0u);
}

// A click on a size loads the level again and starts a new game, even on
// the size in force.
TEST_F(OptionsPanelTest, AScrollingClickRestartsEvenWhenUnchanged) {
  Open();
  for (const int size : {1, 1, 0}) {
    SCOPED_TRACE(size);
    ShowRules(GameModeArcade, 0);
    gArena.settings->scrollingMode = 1;
    gArena.grid[gArena.rows - 1][0] = 5;
    ClickAt(560, 390 + 25 * size);
    EXPECT_EQ(gArena.settings->scrollingMode, size);
    EXPECT_EQ(gArena.grid[gArena.rows - 1][0], 0);
    EXPECT_EQ(gArena.screenState, ScreenPostGameScores);
  }
}

// Veiled controls take no press: the Never Ending sliders while it is off,
// the rule rows and speed sliders while cheats are off; "Starting Speed"
// works under the veil's edge.
TEST_F(OptionsPanelTest, VeilsSwallowPresses) {
  Open();
  GameTypeSettings& s = *gArena.settings;
  for (const int32_t never : {0, 2}) {
    SCOPED_TRACE(never);
    ShowRules(GameModeArcade, 0);
    s.neverEndingMode = never;
    s.neverEndingDuration = 0;
    HoldAt(608, 513, 1);  // the middle of the "Lines" track
    if (never == 0) EXPECT_EQ(s.neverEndingDuration, 0);
    else EXPECT_GT(s.neverEndingDuration, 50);
  }
  for (const int32_t cheats : {0, 1}) {
    SCOPED_TRACE(cheats);
    ShowRules(GameModeArcade, 0);
    s.cheatsOn = cheats;
    s.mentorMode = 0;
    ClickAt(700, 430);  // "Mentor Off"
    EXPECT_EQ(s.mentorMode, cheats);
    s.activeSpeed = 1.0f;
    HoldAt(715, 556, 1);  // the middle of the "Starting Speed" track
    EXPECT_GT(s.activeSpeed, 5.0f);
  }
  // In Kid mode with cheats off the lower box is the speed deviance.
  ShowRules(GameModeKid, 3);
  s.cheatsOn = 0;
  s.neverEndingMode = 2;
  s.neverEndingDuration = 0;
  HoldAt(608, 513, 1);
  EXPECT_EQ(s.neverEndingDuration, 0);
}

// The rule rows and the assists step through their values.
TEST_F(OptionsPanelTest, RuleRowsStepTheirWords) {
  Open();
  GameTypeSettings& s = *gArena.settings;
  struct Case {
    const char* name;
    int section, x, y;
    int32_t GameTypeSettings::*word;
    int32_t before, after;
  };
  const Case cases[] = {
      {"Give 'n' Go, unlisted", 0, 700, 396, &GameTypeSettings::giveNGo, 7, 0},
      {"Give 'n' Go, to wait", 0, 700, 396, &GameTypeSettings::giveNGo, 2, 3},
      {"Shape morph", 0, 700, 379, &GameTypeSettings::shapeTransformation, 3, 0},
      {"Landings", 0, 700, 413, &GameTypeSettings::landingBehavior, 2, 0},
      {"Smart Landing on", 3, 700, 472, &GameTypeSettings::autoLandingDistance, 3, 0},
      {"Smart Landing off", 3, 700, 472, &GameTypeSettings::autoLandingDistance, 0, 6},
      {"Smart Rotate", 3, 700, 388, &GameTypeSettings::smartRotate, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ShowRules(GameModeArcade, c.section);
    s.cheatsOn = 1;
    s.*c.word = c.before;
    ClickAt(c.x, c.y);
    EXPECT_EQ(s.*c.word, c.after);
    if (c.word == &GameTypeSettings::giveNGo) {
      EXPECT_EQ(gArena.giveNGoMode, c.after);
      EXPECT_EQ(s.giveNGoWait, c.after == 3 ? 1 : 0);
    }
  }
  // The header buttons: "Line Up" in Ultimate mode does nothing, and the
  // cheats button turns cheats on and goes back to the rules.
  ShowRules(GameModeUltimate, 3);
  s.cheatsOn = 0;
  ClickAt(760, 364);
  EXPECT_EQ(gPanelRuleSection, 3);
  ClickAt(690, 364);
  EXPECT_EQ(gPanelRuleSection, 0);
  EXPECT_EQ(s.cheatsOn, 1);
  ShowRules(GameModeArcade, 0);
  ClickAt(760, 364);
  EXPECT_EQ(gPanelRuleSection, 1);
  // Kid mode's three headers: "Set Up" the assists, "Bag" the weights, and
  // the cheats button back to the rules, leaving cheats off from those two.
  ShowRules(GameModeKid, 0);
  s.cheatsOn = 0;
  ClickAt(670, 363);
  EXPECT_EQ(gPanelRuleSection, 3);
  ClickAt(722, 363);
  EXPECT_EQ(gPanelRuleSection, 0);
  EXPECT_EQ(s.cheatsOn, 0);
  ClickAt(770, 363);
  EXPECT_EQ(gPanelRuleSection, 1);
  ClickAt(722, 363);
  EXPECT_EQ(gPanelRuleSection, 0);
  EXPECT_EQ(s.cheatsOn, 0);
  ClickAt(722, 363);
  EXPECT_EQ(s.cheatsOn, 1);
}

// The game behind the panel plays on while the panel is up.
TEST_F(OptionsPanelTest, TheGameBehindThePanelPlaysOn) {
  Open();
  gArena.settings->activeSpeed = 12.0f;
  const Player& p = *gGameWorld.players[0];
  const int row = p.row, landings = gGameWorld.seats[0]->stats.landings;
  // The shape moves in some frame: after a landing the next shape may stand
  // on the row the first one started from, so the last frame alone proves
  // nothing.
  bool moved = false;
  for (int frame = 0; frame < 60; ++frame) {
    RunFrame();
    moved = moved || p.row != row || gGameWorld.seats[0]->stats.landings != landings;
  }
  EXPECT_TRUE(moved);
  EXPECT_EQ(gArena.screenState, ScreenPostGameScores);
  EXPECT_EQ(gOptionsPanelShown, 1u);
}

// A weight slider rebuilds the draw ranges, so play draws by the new weights.
TEST_F(OptionsPanelTest, AWeightSliderRebuildsTheDrawRanges) {
  Open();
  ShowRules(GameModeArcade, 1);
  for (ShapeWeight& w : gArena.shapeWeights) w.weight = 10;
  gArena.BuildShapeWeightRanges();
  HoldAt(740, 396, 1);  // near the right end of shape 0's track
  const int32_t w0 = gArena.shapeWeights[0].weight;
  EXPECT_GT(w0, 30);
  EXPECT_EQ(gArena.shapeWeights[0].hi - gArena.shapeWeights[0].lo, w0);
  EXPECT_EQ(gArena.shapeWeights[1].lo, gArena.shapeWeights[0].hi);
  EXPECT_EQ(gArena.shapeWeights[6].hi, 1 + w0 + 60);
}

// D held shows the last transition snapshot over the panel.
TEST_F(OptionsPanelTest, DShowsTheSnapshot) {
  Open();
  ASSERT_NE(gScreenBob.state, 0u);
  Surface* snapshot = BobCurrentFrame(&gScreenBob);
  ASSERT_NE(snapshot, nullptr);
  snapshot->Fill(0x7BCF, nullptr);
  HoldKeys({kD});
  RunFrame();
  EXPECT_EQ(gBackBuffer->Row(100)[100], 0x7BCF);
  EXPECT_EQ(gBackBuffer->Row(500)[400], 0x7BCF);
  HoldKeys({});
  RunFrame();
  EXPECT_NE(gBackBuffer->Row(500)[400], 0x7BCF);
}

// Files that do not load leave the game that ran before: garbage, a file cut
// short, and a name too long for the list (its path cut at 127 characters).
TEST_F(OptionsPanelTest, AFileThatFailsToLoadLeavesTheGameBefore) {
  WriteBytes("GameTypes/Bad.gty", {1, 2, 3, 4, 5, 6, 7});
  {
    // A proper file cut to its first half.
    auto image = std::make_unique<GameTypeImage>();
    std::memcpy(image.get(), &gGameTypeImage, sizeof(GameTypeImage));
    auto coded = RleEncode(reinterpret_cast<const uint8_t*>(image.get()), sizeof(GameTypeImage));
    coded.resize(coded.size() / 2);
    WriteBytes("GameTypes/Cut.gty", coded);
  }
  const std::string longName(200, 'L');
  WriteGameType(longName + ".gty", "Long", "");
  ListGameTypeFiles();
  ASSERT_EQ(gGameTypeFiles.count, 3);
  for (int i = 0; i < gGameTypeFiles.count; ++i) {
    EXPECT_LE(strnlen(gGameTypeFiles.entries[i].path, 128), 127u);
    EXPECT_LE(strnlen(gGameTypeFiles.entries[i].displayName, 128), 127u);
  }
  gArena.settings->pictureBlends = 1;
  Open();  // whichever file the fresh opening picks fails
  EXPECT_EQ(gArena.settings->pictureBlends, 0);
  for (int row = 0; row < 3; ++row) {
    SCOPED_TRACE(row);
    std::snprintf(gGameTypeImage.name, sizeof gGameTypeImage.name, "Before");
    std::snprintf(gGameTypeImage.description, sizeof gGameTypeImage.description, "Kept");
    gPanelShowDescription = 0;
    ClickAt(160, 45 + 25 * row);
    EXPECT_EQ(LiveName(), "Before");
    EXPECT_STREQ(gGameTypeImage.description, "Kept");
    EXPECT_EQ(gArena.screenState, ScreenPostGameScores);
  }
  // A name and description that fill their fields without an end are drawn
  // cut; the panel goes on.
  std::memset(gGameTypeImage.name, 'N', sizeof gGameTypeImage.name);
  std::memset(gGameTypeImage.description, 'D', sizeof gGameTypeImage.description);
  gPanelShowDescription = 1;
  Frames(2);
  ClickAt(743, 578);  // "Exit"
  EXPECT_EQ(gArena.screenState, ScreenMainMenu);
  EXPECT_EQ(gArena.settings->pictureBlends, 1);
}

// A click on the search strip lets the keys type into the shared search
// text, which keeps at most 127 characters; Enter ends the typing.
TEST_F(OptionsPanelTest, TheSearchFieldTypesIntoTheSharedSearchText) {
  constexpr int kK = 0x25, kL = 0x26, kEnter = 0x1C;
  Open();
  std::memset(gSearchText, 'a', 126);
  gSearchText[126] = 0;
  ClickAt(150, 22);
  ASSERT_EQ(gPanelSearchActive, 1u);
  for (const int key : {kK, kL, kL}) {
    PressKeys({key});
  }
  EXPECT_EQ(std::strlen(gSearchText), 127u);
  EXPECT_EQ(gSearchText[126], 'k');
  PressKeys({kEnter});
  EXPECT_EQ(gPanelSearchActive, 0u);
}

// Space while the search field takes typing types a space and presses
// nothing: with the pointer resting on the field, on a row of the list, on
// "Demo" or on "Exit", "pexmora star" is typed whole, the panel stays and
// nothing loads; the list then holds "Pexmora Starter" alone.
TEST_F(OptionsPanelTest, SpaceInTheSearchTypesASpaceAndPressesNothing) {
  constexpr int kP = 0x19, kE = 0x12, kX = 0x2D, kM = 0x32, kO = 0x18, kR = 0x13, kA2 = 0x1E, kSpace = 0x39,
                kS = 0x1F, kT = 0x14, kEnter = 0x1C;
  WriteGameType("Pexmora Classic.gty", "Pexmora Classic", "");
  WriteGameType("Pexmora Starter.gty", "Pexmora Starter", "");
  WriteGameType("Starship.gty", "Starship", "");
  ListGameTypeFiles();
  const struct {
    const char* name;
    int x, y;
  } rests[] = {{"the field", 150, 22}, {"a row", 160, 45}, {"Demo", 635, 578}, {"Exit", 743, 578}};
  for (const auto& r : rests) {
    SCOPED_TRACE(r.name);
    ResetPanel();
    gArena.screenState = ScreenPostGameScores;
    Open();
    ClickAt(150, 22);
    ASSERT_EQ(gPanelSearchActive, 1u);
    std::snprintf(gGameTypeImage.name, sizeof gGameTypeImage.name, "Before");
    At(r.x, r.y);
    for (const int key : {kP, kE, kX, kM, kO, kR, kA2, kSpace, kS, kT, kA2, kR}) {
      PressKeys({key});
    }
    EXPECT_STREQ(gSearchText, "pexmora star");
    EXPECT_EQ(gArena.screenState, ScreenPostGameScores);
    EXPECT_EQ(gOptionsPanelShown, 1u);
    EXPECT_EQ(LiveName(), "Before");
    EXPECT_EQ(gPanelSearchActive, 1u);
    PressKeys({kEnter});
    EXPECT_EQ(gPanelSearchActive, 0u);
    ClickAt(160, 70);  // no second match
    EXPECT_EQ(LiveName(), "Before");
    ClickAt(160, 45);
    EXPECT_EQ(LiveName(), "Pexmora Starter");
  }
  // Out of the field, Space is the left button again.
  ResetPanel();
  gArena.screenState = ScreenPostGameScores;
  Open();
  At(743, 578);
  PressKeys({kSpace});
  EXPECT_EQ(gArena.screenState, ScreenMainMenu);
}

// The line-up size slider refills the bag once, when the button is let go.
TEST_F(OptionsPanelTest, TheLineupSizeRefillsTheBagOnRelease) {
  Open();
  ShowRules(GameModeAdvanced, 2);
  GameTypeSettings& s = *gArena.settings;
  s.bagCopies = 1;
  gArena.FillLineupBag();
  ASSERT_EQ(s.lineupSize, 7);
  At(715, 451);
  MouseBy(0, 0, kLeftButton);
  Frames(3);
  EXPECT_GT(s.bagCopies, 3);
  EXPECT_EQ(gLineupSizeDragged, 1u);
  EXPECT_EQ(s.lineupSize, 7);  // not while the button is held
  MouseBy(0, 0, kNoButton);
  RunFrame();
  EXPECT_EQ(gLineupSizeDragged, 0u);
  EXPECT_EQ(s.lineupSize, 7 * s.bagCopies);
}

// The panel over the program's own art, as the player sees it.
class OptionsPanelLooksTest : public OptionsPanelTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(testsupport::StartGameForTest({.generatedArt = true}));
    gFrontEnd.inGameMenuOpen = 0;
    ASSERT_EQ(StartQuickTumblix(1), 1);
    ResetPanel();
    gArena.screenState = ScreenPostGameScores;
  }
};

// Every text of the panel stands out from what lies behind it
// (tests/support/TextContrast.h) whatever colours the menu colour cycles
// take: the panel writes white on boxes in their colours. Each view (the
// game types with the description, the Quorvels, the rule column's four
// sections, a mode's list box) at rest and with the pointer over each of
// its texts in turn, at each colour of the table.
TEST_F(OptionsPanelLooksTest, EveryTextStandsOutAtEveryColourOfTheCycles) {
  struct View {
    const char* name;
    std::function<void()> show;
    const char* shot;  // the README's picture of it
  };
  const View views[] = {
      {"the game types", [] { gPanelListTab = 1; }, "options-panel-game-types"},
      {"the Quorvels", [] { gPanelListTab = 0; }, "options-panel-quorvels"},
      {"the rules", [] { ShowRules(GameModeArcade, 0); }, nullptr},
      {"the rules, cheats on",
       [] {
         ShowRules(GameModeArcade, 0);
         gArena.settings->cheatsOn = 1;
       },
       "options-panel-rules"},
      {"the shape weights", [] { ShowRules(GameModeArcade, 1); }, "options-panel-shape-weights"},
      {"the line-up",
       [] {
         ShowRules(GameModeArcade, 2);
         gArena.settings->cheatsOn = 0;
       },
       nullptr},
      {"the assists", [] { ShowRules(GameModeKid, 3); }, "options-panel-kid-assists"},
      {"the Ultimate lists",
       [] {
         ShowRules(GameModeUltimate, 0);
         gPanelModeList = 1;
       },
       "options-panel-game-modes"},
  };
  constexpr int kRestX = 600, kRestY = 596;
  Open();
  for (const View& view : views) {
    SCOPED_TRACE(view.name);
    view.show();
    contrast::ExpectEveryTextStandsOut(gArena, kRestX, kRestY,
                                       [] { return gArena.screenState == ScreenPostGameScores; });
    if (view.shot) contrast::ShootWithTheCycles(gArena, view.shot);
  }
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace

