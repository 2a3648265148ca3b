// The game-mode rankings through whole frames of the program: the viewer
// that Ctrl+F3 calls up over play, and the team name entry at the end of a
// game whose team result ranks, which inserts the entry, takes its name and
// saves the game-type file.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "app/EndOfGameMenu.h"
#include "app/RunFrame.h"
#include "app/ScreenDispatch.h"
#include "app/Shell.h"
#include "app/Statics.h"
#include "common/FrameState.h"
#include "common/FrontEnd.h"
#include "common/ResultFlags.h"
#include "common/ScreenStates.h"
#include "engine/AlphaBlit.h"
#include "engine/ColorMath.h"
#include "engine/Display.h"
#include "engine/Input.h"
#include "engine/Transition.h"
#include "platform/Input.h"
#include "scores/Hud.h"
#include "scores/ModeRankings.h"
#include "tests/NoFileOverride.h"
#include "tests/TempFolder.h"
#include "tests/app/PageText.h"
#include "tests/support/FrameDriving.h"
#include "tests/support/TextContrast.h"
#include "tumblix/GameTypeImage.h"
#include "tumblix/QuickStart.h"

namespace {
namespace PEXMORA_UNITY_ID {

namespace fs = std::filesystem;

using testsupport::PressKeys;

constexpr uint8_t kEsc = 0x01, kCtrl = 0x1D, kF3 = 0x3D, kEnter = 0x1C;
constexpr uint8_t kT = 0x14, kE = 0x12, kA = 0x1E, kM = 0x32, kW = 0x11, kO = 0x18;

struct Point {
  int x, y;
};

class ModeRankingsFrameTest : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(testsupport::StartGameForTest({.pointerX = 400, .pointerY = 595}));
    gFrontEnd.inGameMenuOpen = 0;
    ASSERT_EQ(StartQuickTumblix(2), 1);
    RunFrame();
    ASSERT_EQ(gArena.screenState, ScreenTumblixPlay);
    std::memset(gGameTypeImage.rankings, 0, sizeof gGameTypeImage.rankings);
    gRankingViewFirst = 1;
    gRankingNameArmed = 0;
    gRankingNameTyping = 0;
    // Dark boxes, so that every text of the table is drawn white, as the
    // page checks below look for it.
    contrast::HoldCycles(gArena, {"black", {{0, 0, 0}}});
  }
  void TearDown() override {
    testsupport::StopInputForTest();
    gModeRankingsShown = 0;
    gRankingViewFirst = 1;
    gRankingNameArmed = 1;
    gRankingNameTyping = 0;
    gFrontEnd.scoringDetailsShown = 0;
    gFrontEnd.scoreEntryState = 0;
    gFrontEnd.resultsFinished = 0;
    gPostGameView = 0;
    gResultsPending = gResultsMayRank = 1;
    gResultsLayoutPending[0] = gResultsLayoutPending[1] = 1;
    gQuickTumblixSeats = 0;
    gArena.screenState = ScreenMainMenu;
    ShutdownGame();
    TempFolderTest::TearDown();
  }
  static void Mouse(Point p, bool left) { testsupport::MouseTo(p.x, p.y, testsupport::Left(left)); }
  static void Type(const std::vector<uint8_t>& keys) {
    for (uint8_t k : keys) PressKeys({k});
  }
  static void Click(Point p) { testsupport::TapAt(p.x, p.y); }
  // The cells of row k as the table draws them.
  static bool ShowsLines(const char* text, int k) { return PageShows(text, 520, 90 + 40 * k, 100, 28, 22, true); }
  static bool ShowsScore(const char* text, int k) { return PageShows(text, 620, 90 + 40 * k, 170, 28, 22, true); }
  static bool ShowsName(const char* text, int k, int dy = 10) {
    return PageShows(text, 75, 80 + 40 * k + dy, 450, 40, 22, false, 24);
  }
  static bool ShowsTitle(const char* text) { return PageShows(text, 10, 12, 780, 48, 40, true); }

  // A game of the arena's mode whose team result ranks first: the seats'
  // scores and lines, then the end-of-game screen's game-mode view.
  static void EndAGameThatRanks(int32_t score) {
    for (int p = 0; p < 2; ++p) {
      gGameWorld.seats[p]->scoring.totalScore = score + p;
      gGameWorld.seats[p]->scoring.lines = 3 + p;
    }
    gFrontEnd.scoreEntryState = 0;
    gFrontEnd.resultsFinished = 0;
    gFrontEnd.scoringDetailsShown = 0;
    gPostGameView = 1;
    gResultsPending = gResultsMayRank = 1;
    gResultsLayoutPending[1] = 1;
    gResultsStage[1] = -1;
    gArena.screenState = ScreenGameOver;
    RunFrame();
  }
  // The HUD quiet: its panels hidden, as "Hud Off" hides them, and the
  // pointer's movement showing none of its editors and strips, as after a
  // right click. Put back by the caller.
  static void HideHud() {
    for (int i = 0; i < 12; ++i) gHudPanels[i].visible = 0;
    gHudAllHidden = 1;
    gHudQuietTimer = 1e9f;
    gHudOptionsShown = gHudEditShown = 0;
    gHudOptionsTimer = gHudEditTimer = 0.0f;
  }
  static RankingEntry* ArcadeTable() {
    return gArcadeRankings + gArena.settings->scrollingMode * kRankingRanks;
  }
};

// An entry's lines are its four players' lines together; its score is the
// first player's; a table's empty rows show "None".
TEST_F(ModeRankingsFrameTest, TheViewerShowsLinesScoresAndNone) {
  gArena.settings->scrollingMode = 0;
  RankingEntry& e = gArcadeRankings[0];
  std::strcpy(e.name, "Quartet");
  const int32_t lines[4] = {10, 20, 0, 5};
  for (int p = 0; p < 4; ++p) {
    e.players[p].lines = lines[p];
    e.players[p].totalScore = 700 + p;
  }
  PressKeys({kCtrl, kF3});
  ASSERT_EQ(gModeRankingsShown, 1u);
  RunFrame();
  EXPECT_TRUE(ShowsLines("35", 0));
  EXPECT_TRUE(ShowsScore("700", 0));
  EXPECT_TRUE(ShowsName("Quartet", 0));
  EXPECT_TRUE(ShowsName("None", 1));
  EXPECT_TRUE(ShowsLines("0", 1));
  EXPECT_EQ(RankingLines(e), 35);
}

// The challenge tables are titled by their list names, or "Ultimate %d",
// "Time %d" and "Lines %d" while a list has none.
TEST_F(ModeRankingsFrameTest, ChallengeTablesAreTitledByTheirLists) {
  std::memset(gGameTypeImage.ultimateSlots, 0, sizeof gGameTypeImage.ultimateSlots);
  std::memset(gGameTypeImage.timeNames, 0, sizeof gGameTypeImage.timeNames);
  std::memset(gGameTypeImage.linesNames, 0, sizeof gGameTypeImage.linesNames);
  std::strcpy(gGameTypeImage.ultimateSlots[4].name, "Long Haul");
  std::strcpy(gGameTypeImage.linesNames[0], "Sprint");
  const struct {
    int mode, table;
    const char* title;
  } kTitles[] = {
      {4, 2, "Ultimate 3"}, {4, 4, "Long Haul"}, {4, 9, "Ultimate 10"}, {5, 0, "Time 1"},
      {6, 0, "Sprint"},     {6, 1, "Lines 2"},
  };
  for (const auto& t : kTitles) {
    char title[260];
    RankingViewTitle(t.mode, t.table, title, sizeof title);
    EXPECT_STREQ(title, t.title);
  }
  // Through the viewer: "Ultimate", then "Mode 3".
  PressKeys({kCtrl, kF3});
  Click({420, 500});
  EXPECT_EQ(gRankingViewMode, 4);
  Click({20 + 75 * 2 + 35, 540});
  EXPECT_EQ(gRankingViewChallenge, 2);
  Mouse({400, 595}, false);
  RunFrame();
  EXPECT_TRUE(ShowsTitle("Ultimate 3"));
}

// The viewer covers the screen: the HUD under it is neither drawn through
// it nor run, so a click on the table reaches none of the HUD's controls
// (the "Game Options" buttons lie under the rank column).
TEST_F(ModeRankingsFrameTest, TheHudUnderTheViewerTakesNoClick) {
  const HudPanel& o = gHudPanels[kHudOptions];
  const Point lockButton{o.x + 20, o.y + 17 + 6}, hudOff{o.x + 20, o.y + 35 + 6};
  const int32_t locked = gArena.settings->hudLocked;
  const uint32_t hidden = gHudAllHidden;
  PressKeys({kCtrl, kF3});
  ASSERT_EQ(gModeRankingsShown, 1u);
  for (const Point p : {lockButton, hudOff}) {
    Mouse({p.x + 6, p.y + 4}, false);
    RunFrame();
    Click(p);
  }
  EXPECT_EQ(gModeRankingsShown, 1u);
  EXPECT_EQ(gArena.settings->hudLocked, locked);
  EXPECT_EQ(gHudAllHidden, hidden);
  // The game's stats panel is not drawn under the table's headings.
  const HudPanel& stats = gHudPanels[kHudGameStats];
  Mouse({400, 595}, false);
  RunFrame();
  EXPECT_FALSE(ShowsText("Pts: 0", stats.x + 5, stats.y + 1, static_cast<int>(stats.width * gHudMetrics.textScale),
                         std::abs(stats.size) + 20, gHudLook[kHudFontHeight], false, gHudMetrics.rowStep));
  PressKeys({kCtrl, kF3});
  ASSERT_EQ(gModeRankingsShown, 0u);
  RunFrame();
  EXPECT_TRUE(ShowsText("Pts: 0", stats.x + 5, stats.y + 1, static_cast<int>(stats.width * gHudMetrics.textScale),
                        std::abs(stats.size) + 20, gHudLook[kHudFontHeight], false, gHudMetrics.rowStep));
}

// The colour cycles move at the same pace under the viewer as in play: the
// HUD's step of every frame of play is still taken while the viewer covers
// the HUD, and the viewer takes its own step after it.
TEST_F(ModeRankingsFrameTest, TheColourCyclesStepUnderTheViewerAsTheyDoInPlay) {
  // Hue cycles, which step the same way every time (no random draw).
  for (Emitter& e : gArena.menuColorCycles) {
    e.active = 1;
    e.mode = 1;
    e.speed = 100.0f;
    e.phase = 0.0f;
  }
  // The steps one frame took: a copy stepped until its phase is the cycle's.
  const auto stepsOfAFrame = [] {
    Emitter copy = gArena.menuColorCycles[1];
    RunFrame();
    for (int n = 0; n <= 4; ++n) {
      if (copy.phase == gArena.menuColorCycles[1].phase) return n;
      AnimateColor(&copy);
    }
    return -1;
  };
  RunFrame();
  EXPECT_EQ(stepsOfAFrame(), 1) << "in play: the HUD's step";
  PressKeys({kCtrl, kF3});
  ASSERT_EQ(gModeRankingsShown, 1u);
  EXPECT_EQ(stepsOfAFrame(), 2) << "under the viewer: the HUD's step and the viewer's";
  PressKeys({kCtrl, kF3});
}

// Every button of the viewer over a running game acts on one click as a
// player gives it (the pointer brought there, the button held for three
// frames, let go): the six modes, the three tables of a scrolling mode and
// the ten of a list mode, each from another one chosen.
TEST_F(ModeRankingsFrameTest, EveryButtonActsOnOneHeldClick) {
  PressKeys({kCtrl, kF3});
  ASSERT_EQ(gModeRankingsShown, 1u);
  ASSERT_EQ(gRankingViewMode, 1);
  const char* const modes[6] = {"Arcade", "Advanced", "Kid", "Ultimate", "Time", "Lines"};
  for (const int m : {1, 2, 3, 4, 5, 0}) {
    SCOPED_TRACE(modes[m]);
    ASSERT_NO_FATAL_FAILURE(testsupport::HeldClickAt(75 + 115 * m, 500));
    EXPECT_EQ(gRankingViewMode, m + 1);
  }
  ASSERT_EQ(gRankingViewMode, 1);
  const char* const tables[3] = {"Scrolling Off", "Scrolling On", "Super Scrolling"};
  for (const int j : {1, 2, 0}) {
    SCOPED_TRACE(tables[j]);
    ASSERT_NO_FATAL_FAILURE(testsupport::HeldClickAt(75 + 115 * j, 540));
    EXPECT_EQ(gRankingViewScrolling, j);
  }
  ASSERT_NO_FATAL_FAILURE(testsupport::HeldClickAt(75 + 115 * 3, 500));
  ASSERT_EQ(gRankingViewMode, 4);
  for (const int j : {1, 2, 3, 4, 5, 6, 7, 8, 9, 0}) {
    SCOPED_TRACE("Mode " + std::to_string(j + 1));
    ASSERT_NO_FATAL_FAILURE(testsupport::HeldClickAt(20 + 75 * j + 35, 540));
    EXPECT_EQ(gRankingViewChallenge, j);
  }
  EXPECT_EQ(gModeRankingsShown, 1u);
  EXPECT_EQ(gArena.screenState, ScreenTumblixPlay);
}

// Over a bright game the boxes stay translucent: away from its text (where
// a band may lie under the letters), every box shows its fill at alpha 120
// over the large box's, itself at 120 over the game; the text's band never
// spreads over its box. Drawn over a flat yellow, as the yellow lava shows
// it, at the cycles' extremes; the pointer below the table.
TEST_F(ModeRankingsFrameTest, TheBoxesStayTranslucentAwayFromTheirText) {
  PressKeys({kCtrl, kF3});
  ASSERT_EQ(gModeRankingsShown, 1u);
  ASSERT_EQ(gRankingViewMode, 1);
  testsupport::At(400, 595);
  constexpr uint16_t kYellow = 0xFFE0;
  const auto channels = [](uint16_t p) { return std::array<int, 3>{p >> 11, (p >> 5) & 63, p & 31}; };
  struct Spot {
    const char* box;
    int x, y;
  };
  // Points inside a box, clear of its border and of its text's line.
  const Spot spots[] = {
      {"the title", 30, 35},        {"the heading Name", 80, 48}, {"row 3's name", 480, 220},
      {"row 3's score", 640, 220},  {"row 10's rank", 16, 455},   {"the chosen mode Arcade", 24, 500},
      {"the mode Lines", 596, 500}, {"the table Scrolling On", 139, 540},
  };
  for (const contrast::Tint& tint : contrast::ExtremeTints()) {
    SCOPED_TRACE("the cycles " + tint.name);
    contrast::HoldCycles(gArena, tint);
    const uint16_t cycle = PackEmitterColor(gArena.menuColorCycles[0].colour);
    const uint16_t fill = cycle == 0 ? 0x0001 : cycle;  // black as a box shows it
    gBackBuffer->Fill(kYellow, nullptr);
    gFrontEnd.ShowModeRankings();
    const uint16_t large = AlphaBlendPixel(fill, kYellow, 120);
    const uint16_t expected = AlphaBlendPixel(fill, large, 120);
    for (const Spot& s : spots) {
      const std::array<int, 3> shown = channels(gBackBuffer->Row(s.y)[s.x]), want = channels(expected);
      for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(shown[k], want[k], 2) << s.box << " at (" << s.x << ", " << s.y << "): 0x" << std::hex
                                          << gBackBuffer->Row(s.y)[s.x] << ", its fill at 120 0x" << expected;
      }
    }
  }
  PressKeys({kEsc});
}

// Closing the viewer and calling it up again shows the same mode and table;
// Esc closes it too.
TEST_F(ModeRankingsFrameTest, TheSelectionSurvivesClosing) {
  PressKeys({kCtrl, kF3});
  Click({505, 500});  // "Time"
  Click({20 + 75 * 6 + 35, 540});  // "Mode 7"
  PressKeys({kCtrl, kF3});
  EXPECT_EQ(gModeRankingsShown, 0u);
  PressKeys({kCtrl, kF3});
  EXPECT_EQ(gModeRankingsShown, 1u);
  EXPECT_EQ(gRankingViewMode, 5);
  EXPECT_EQ(gRankingViewChallenge, 6);
  PressKeys({kEsc});
  EXPECT_EQ(gModeRankingsShown, 0u);
}

// The name entry: the first ranked game inserts its entry with the prompt
// on its row; Enter names it, shows the scoring details and saves the file;
// a second ranked game of the same run is inserted and saved as well.
TEST_F(ModeRankingsFrameTest, EveryRankedGameIsInsertedNamedAndSaved) {
  std::strcpy(gGameTypeImage.name, "Mine");
  std::strcpy(gGameTypeSaveImage.name, "Mine");
  gGameTypeSaveImage.saveKind = SaveKindGameType;
  EndAGameThatRanks(5000);
  EXPECT_EQ(gRankingNameTyping, 1u);
  EXPECT_EQ(ArcadeTable()[0].players[0].totalScore, 5000);
  EXPECT_TRUE(PageShows("Congrats you got position 1: Enter your Name and press Enter when done.", 75, 105,
                        450, 40, -11, false, 15));
  Type({kT, kE, kA, kM, kEnter});
  EXPECT_STREQ(ArcadeTable()[0].name, "team");
  EXPECT_EQ(gFrontEnd.scoreEntryState, 3u);
  EXPECT_EQ(gFrontEnd.scoringDetailsShown, 1u);
  EXPECT_EQ(gFrontEnd.scoreFlowDone, 1u);
  ASSERT_TRUE(fs::exists("GameTypes/Mine.gty"));
  const std::string first = ReadText("GameTypes/Mine.gty");

  EndAGameThatRanks(9000);
  EXPECT_EQ(ArcadeTable()[0].players[0].totalScore, 9000);
  EXPECT_STREQ(ArcadeTable()[1].name, "team");
  Type({kT, kW, kO, kEnter});
  EXPECT_STREQ(ArcadeTable()[0].name, "two");
  EXPECT_EQ(gFrontEnd.scoreEntryState, 3u);
  EXPECT_NE(ReadText("GameTypes/Mine.gty"), first);
}

// Enter at once saves an unnamed entry, which the viewer shows as "None";
// names stop at 127 characters.
TEST_F(ModeRankingsFrameTest, NamesStayWithinTheirField) {
  std::strcpy(gGameTypeSaveImage.name, "Mine");
  gGameTypeSaveImage.saveKind = SaveKindGameType;
  EndAGameThatRanks(5000);
  for (int i = 0; i < 130; ++i) PressKeys({kM});
  EXPECT_EQ(std::strlen(ArcadeTable()[0].name), 127u);
  PressKeys({kEnter});
  EXPECT_EQ(gFrontEnd.scoreEntryState, 3u);
}

// A failed save says what the game-type file save says and keeps the old
// file; the name entry adds nothing of its own.
TEST_F(ModeRankingsFrameTest, AFailedSaveIsReportedAndKeepsTheOldFile) {
  std::strcpy(gGameTypeSaveImage.name, "Mine");
  gGameTypeSaveImage.saveKind = SaveKindGameType;
  fs::create_directories("GameTypes");
  WriteText("GameTypes/Mine.gty", "old file");
  NoFileOverride lowered;
  if (!lowered.Holds()) GTEST_SKIP() << "permissions do not hold here";
  ASSERT_EQ(chmod("GameTypes", 0555), 0);
  EndAGameThatRanks(5000);
  testing::internal::CaptureStderr();
  Type({kA, kEnter});
  const std::string said = testing::internal::GetCapturedStderr();
  chmod("GameTypes", 0755);
  EXPECT_NE(said.find("Error: Error opening file for writing"), std::string::npos) << said;
  EXPECT_EQ(ReadText("GameTypes/Mine.gty"), "old file");
  EXPECT_EQ(gFrontEnd.scoreEntryState, 3u);
}

// On the detailed table view's screen the name entry never inserts, even
// given a row while an entry is armed (the view itself asks for no row).
TEST_F(ModeRankingsFrameTest, TheDetailedViewNeverInserts) {
  gRankingNameArmed = 1;
  gArena.screenState = ScreenRankingEntry;
  gFrontEnd.EnterRankingName(0);
  EXPECT_EQ(ArcadeTable()[0].players[0].totalScore, 0);
  EXPECT_EQ(gRankingNameTyping, 0u);
}

// Every text of the viewer and of the name entry stands out from what lies
// behind it (tests/support/TextContrast.h) at every colour of the cycle
// table, at rest and under the pointer: the tables of the scrolling modes and
// of the challenges, and a name being typed with its prompt, over the game in
// play. Each box writes black or white, whichever reads on its fill. The
// HUD is quiet: its panels, editors and strips lie under the tables.
TEST_F(ModeRankingsFrameTest, EveryTextStandsOutAtEveryColourOfTheCycles) {
  std::strcpy(ArcadeTable()[0].name, "Quartet");
  ArcadeTable()[0].players[0].totalScore = 700;
  std::vector<HudPanel> panels(std::begin(gHudPanels), std::end(gHudPanels));
  struct PutBack {
    std::vector<HudPanel>& panels;
    ~PutBack() { std::copy(panels.begin(), panels.end(), gHudPanels); }
  } putBack{panels};
  HideHud();
  PressKeys({kCtrl, kF3});
  ASSERT_EQ(gModeRankingsShown, 1u);
  const auto viewer = [] { return gModeRankingsShown == 1u; };
  {
    SCOPED_TRACE("the Arcade tables");
    contrast::ExpectEveryTextStandsOut(gArena, 400, 595, viewer);
    contrast::ShootWithTheCycles(gArena, "mode-rankings");
  }
  Click({420, 500});  // "Ultimate": the ten challenge tables' buttons
  ASSERT_EQ(gRankingViewMode, 4);
  {
    SCOPED_TRACE("the Ultimate tables");
    contrast::ExpectEveryTextStandsOut(gArena, 400, 595, viewer);
  }
  PressKeys({kEsc});
  ASSERT_EQ(gModeRankingsShown, 0u);

  EndAGameThatRanks(5000);
  ASSERT_EQ(gRankingNameTyping, 1u);
  Type({kT, kE, kA, kM});
  SCOPED_TRACE("a name being typed");
  contrast::ExpectEveryTextStandsOut(gArena, 400, 595, [] { return gRankingNameTyping == 1u; });
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
