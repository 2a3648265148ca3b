// The race chooser, the race and the in-race menu through whole frames of
// the program: track picks on each page, the paging, the best times and
// their picks, the settings, and every way out with the start game type and
// the racers' key sets it leaves behind.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <cstring>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "app/RacePick.h"
#include "app/RaceScreens.h"
#include "app/RunFrame.h"
#include "app/ScreenDispatch.h"
#include "app/Shell.h"
#include "app/Statics.h"
#include "arcade/VeloxaRace.h"
#include "arcade/boards/ObjectBoard.h"
#include "arcade/clonkit/editor/ClonkitEditor.h"
#include "arcade/veloxa/Veloxa.h"
#include "tests/support/FrameDriving.h"
#include "tumblix/GameTypeSettings.h"
#include "common/FrontEnd.h"
#include "common/ScreenStates.h"
#include "engine/BitmapFont.h"
#include "engine/ControlWatch.h"
#include "engine/FrameTiming.h"
#include "engine/Input.h"
#include "engine/Panels.h"
#include "engine/Transition.h"
#include "options/MenuScreens.h"
#include "options/RaceChooser.h"
#include "options/controls/Keyset.h"
#include "platform/Input.h"
#include "tests/TempFolder.h"
#include "tests/app/Screenshot.h"

namespace {
namespace PEXMORA_UNITY_ID {

using testsupport::PressKeys;
using testsupport::TapKeys;
using testsupport::MoveTo;
using testsupport::ShownTexts;

constexpr uint8_t kEsc = 0x01, kF1 = 0x3B, kF2 = 0x3C, kCtrl = 0x1D, kR = 0x13;

class RaceScreensTest : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(testsupport::StartGameForTest({.generatedArt = true, .unitSpeed = true}));
    gArena.multiPlayer = 0;
    gFrontEnd.inGameMenuOpen = 0;
    gFrontEnd.manualOpen = 0;
    gFrontEnd.racingNameDone = 1;
    gRaceTablesView = 0;
    gRaceMenuReset = 1;
    gRaceCategory = 1;
    gRaceSpeedClass = 1;
    gRaceOpponent = 0;
    gArena.screenState = ScreenRaceMenu;
    MoveTo(790, 5);
  }
  void TearDown() override {
    testsupport::StopInputForTest();
    gArena.screenState = ScreenMainMenu;
    gArena.multiPlayer = 0;
    ShutdownGame();
    TempFolderTest::TearDown();
  }
  static void Click(int x, int y) {
    testsupport::ClickEventAt(x, y, 1);
    MoveTo(790, 5);  // off the list, so that the best times show again
  }
  static void PickTrack(int k) { Click(60, 28 + 50 * k); }
  // The middle of a main-menu label image.
  static std::pair<int, int> LabelCentre(int slot) {
    const TextImage* image = gMenuScreens.bitmapFont.images[slot];
    return image ? std::pair{image->x + image->width / 2, image->y + image->height / 2} : std::pair{790, 5};
  }
  static void Next() { Click(220, 578); }
  static void Previous() { Click(40, 578); }
  // A best time in row r of the current track's table.
  static void SetBestTime(int r, const char* name, float time) {
    HighScoreEntry& e = gFrontEnd.racingScoreTables[gFrontEnd.trackSet * 10 + r];
    std::memset(e.name, 0, sizeof e.name);
    std::strncpy(e.name, name, sizeof e.name - 1);
    e.stats.landingSeconds = time;
    e.stats.playSeconds = 900;
  }
  // Starts the race from the chooser with "play".
  static void Play() {
    Click(380, 240);
    ASSERT_EQ(gArena.screenState, ScreenVeloxa);
  }
  // Levels 0 to 3 of earlier runs in "userbo" (the run folder's, when the
  // art brought it, replaced by the test's own): "clonkit edit" saves as 4.
  static void TakeLevelNumbersZeroToThree() {
    std::filesystem::remove("userbo");
    for (int n = 0; n < 4; ++n) WriteBytes("userbo/bo_level" + std::to_string(n) + ".bol", std::vector<uint8_t>(16, 7));
  }
  // The level editor left with Q; then a race's Shift+F9 opens the
  // track-piece editor.
  static void FromTheLevelEditorToARacesTrackPieceEditor() {
    constexpr int kQ = 0x10, kShift = 0x2A, kF9 = 0x43;
    PressKeys({kQ});
    ASSERT_EQ(gArena.screenState, ScreenMainMenu);
    gArena.screenState = ScreenRaceMenu;
    PickTrack(0);
    ASSERT_NO_FATAL_FAILURE(Play());
    PressKeys({kShift, kF9});
    ASSERT_EQ(gArena.screenState, ScreenEditors);
    ASSERT_EQ(gEditorSelector, 6u);
  }
};

// A pick on each page: the list slot, the track kind, the table and the
// full-screen flag it sets up, and the speed class set back to "250cc".
TEST_F(RaceScreensTest, ATrackPickSetsUpItsRace) {
  struct Case {
    const char* what;
    int page, k;
    int selection, kind, table;
    uint32_t fullScreen;
  } cases[] = {
      {"breakout race", 0, 0, 0, 4, 4, 0},        {"mixed race", 0, 10, 10, 10, 10, 0},
      {"breakout sprint", 1, 0, 11, 4, 15, 0},    {"special race", 2, 0, 22, 11, 22, 1},
      {"half and half", 2, 10, 32, 21, 32, 1},    {"giant breakout", 3, 0, 33, 22, 33, 1},
      {"giant bonus 1", 3, 10, 43, 32, 43, 1},
  };
  for (const Case& c : cases) {
    gRaceCategory = c.page;
    gRaceSpeedClass = 3;
    PickTrack(c.k);
    EXPECT_EQ(gMenuScreens.chooserSelection, c.selection) << c.what;
    EXPECT_EQ(gGameWorld.raceTrack, c.kind) << c.what;
    EXPECT_EQ(gFrontEnd.trackSet, c.table) << c.what;
    EXPECT_EQ(gFullScreenRace, c.fullScreen) << c.what;
    EXPECT_EQ(gRaceSpeedClass, 1) << c.what;
    EXPECT_EQ(gRaceSelection, c.selection) << c.what << ": the title follows the pick";
    EXPECT_EQ(gArena.screenState, ScreenRaceMenu) << c.what;
  }
  EXPECT_EQ(gFrontEnd.raceCategory, 1) << "the special and giant pages race as category 1";
}

// The main menu's single/multi-player switch decides who drives racer 2: in
// multi player a second person on the second racing keys, in single player
// the computer. Each race is started as a player starts it: the switch's
// label, the race label, a track and "play".
TEST_F(RaceScreensTest, TheMultiPlayerSwitchSeatsAPersonAsRacerTwo) {
  struct Case {
    const char* what;
    int label;  // 10 switches to multi player, 9 back to single player
    uint32_t computer;
  } cases[] = {{"multi player", 10, 0}, {"single player", 9, 1}, {"multi player again", 10, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gArena.screenState = ScreenMainMenu;
    for (int i = 0; i < 3; ++i) MoveTo(790, 5);
    ASSERT_NE(gMenuScreens.bitmapFont.images[c.label], nullptr);
    ASSERT_NE(gMenuScreens.bitmapFont.images[c.label]->visible, 0u) << "the switch shows this label";
    const auto [sx, sy] = LabelCentre(c.label);
    Click(sx, sy);
    ASSERT_EQ(gArena.screenState, ScreenMainMenu);
    const auto [rx, ry] = LabelCentre(0);  // the race
    Click(rx, ry);
    ASSERT_EQ(gArena.screenState, ScreenRaceMenu);
    gRaceCategory = 0;
    PickTrack(0);
    ASSERT_NO_FATAL_FAILURE(Play());
    for (int i = 0; i < 3; ++i) MoveTo(790, 5);
    ASSERT_NE(gMenuScreens.inlineSeats, nullptr);
    EXPECT_EQ(gMenuScreens.inlineSeats[0].computer, 0u);
    EXPECT_EQ(gMenuScreens.inlineSeats[1].computer, c.computer);
    TapKeys({kF2});
    ASSERT_EQ(gArena.screenState, ScreenMainMenu);
  }
}

// Racer 2 in every way into a race, from the race's first frame: in multi
// player a person drives it on the second race key set (S steers down, W
// up), each racer on its own keys only, racer 1 on the arrows; in single
// player the computer drives it, off at once with no key held, while racer
// 1 answers its keys. Each way out keeps the two race key sets as they were
// and gives players 1 and 2 their own keys back.
TEST_F(RaceScreensTest, RacerTwoAnswersItsOwnRaceKeysFromTheFirstRace) {
  constexpr int kDown = 0xD0, kUp = 0xC8, kW = 0x11, kS = 0x1F;
  enum Way { kLabelAndPlay, kLabelTrackAndPlay, kRightClick };
  struct Case {
    const char* what;
    uint32_t multi;
    Way way;
  } cases[] = {
      {"multi player, the veloxa label and play with no pick", 1, kLabelAndPlay},
      {"multi player, the veloxa label, a track and play", 1, kLabelTrackAndPlay},
      {"multi player, a right click on veloxa", 1, kRightClick},
      {"single player, the veloxa label and play with no pick", 0, kLabelAndPlay},
      {"single player, a right click on veloxa", 0, kRightClick},
  };
  const Keyset raceKeys[2] = {gMenuScreens.keysets[kRaceKeysetPlayer0], gMenuScreens.keysets[kRaceKeysetPlayer1]};
  const auto sameKeys = [](const Keyset& a, const Keyset& b) {
    return std::memcmp(a.entries, b.entries, sizeof a.entries) == 0;
  };
  // Keys held for two frames, then let go: how far each racer's steering
  // (its lateral speed, positive down) moved meanwhile.
  struct Steer {
    float racer1, racer2;
  };
  const auto hold = [](std::initializer_list<int> keys) {
    const float before[2] = {gVeloxa.racer[0].lateralSpeed, gVeloxa.racer[1].lateralSpeed};
    testsupport::HoldKeys(keys);
    testsupport::Frames(2);
    testsupport::HoldKeys({});
    return Steer{gVeloxa.racer[0].lateralSpeed - before[0], gVeloxa.racer[1].lateralSpeed - before[1]};
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gArena.screenState = ScreenMainMenu;
    for (int i = 0; i < 3; ++i) MoveTo(790, 5);
    // The switch as a player clicks it: the label shown is the other mode's.
    const int switchLabel = c.multi ? 10 : 9;
    if (gMenuScreens.bitmapFont.images[switchLabel] && gMenuScreens.bitmapFont.images[switchLabel]->visible) {
      const auto [sx, sy] = LabelCentre(switchLabel);
      Click(sx, sy);
    }
    ASSERT_EQ(gArena.multiPlayer, c.multi);
    Binding ownKeys[2][kBindingRows][kAlternates];
    for (int p = 0; p < 2; ++p) std::memcpy(ownKeys[p], gGameWorld.seats[p]->bindings, sizeof ownKeys[p]);
    const auto [rx, ry] = LabelCentre(0);  // "veloxa"
    if (c.way == kRightClick) {
      testsupport::ClickEventAt(rx, ry, 2, 1);
      MoveTo(790, 5);
    } else {
      Click(rx, ry);
      ASSERT_EQ(gArena.screenState, ScreenRaceMenu);
      if (c.way == kLabelTrackAndPlay) {
        gRaceCategory = 0;
        PickTrack(0);
      }
      ASSERT_NO_FATAL_FAILURE(Play());
    }
    ASSERT_EQ(gArena.screenState, ScreenVeloxa);
    ASSERT_EQ(gVeloxa.racer[0].lateralSpeed, 0.0f) << "no key steered racer 1 yet";
    if (c.multi) {
      EXPECT_EQ(gMenuScreens.inlineSeats[1].computer, 0u);
      ASSERT_EQ(gVeloxa.racer[1].lateralSpeed, 0.0f) << "no key steered racer 2 yet";
      const Steer s = hold({kS});
      EXPECT_GT(s.racer2, 0.0f) << "S steers racer 2 down";
      EXPECT_EQ(s.racer1, 0.0f) << "and not racer 1";
      const Steer dw = hold({kDown, kW});
      EXPECT_GT(dw.racer1, 0.0f) << "Down steers racer 1 down";
      EXPECT_LT(dw.racer2, 0.0f) << "while W steers racer 2 up";
      const Steer us = hold({kUp, kS});
      EXPECT_LT(us.racer1, 0.0f) << "Up steers racer 1 up";
      EXPECT_GT(us.racer2, 0.0f) << "while S steers racer 2 down";
    } else {
      EXPECT_EQ(gMenuScreens.inlineSeats[1].computer, 1u);
      const Steer d = hold({kDown});
      EXPECT_GT(d.racer1, 0.0f) << "Down steers racer 1 down";
      EXPECT_GT(gVeloxa.racer[1].speed, 0.0f) << "the computer has driven racer 2 off";
    }
    TapKeys({kF2});
    ASSERT_EQ(gArena.screenState, ScreenMainMenu);
    EXPECT_TRUE(sameKeys(gMenuScreens.keysets[kRaceKeysetPlayer0], raceKeys[0])) << "racer 1's race keys kept";
    EXPECT_TRUE(sameKeys(gMenuScreens.keysets[kRaceKeysetPlayer1], raceKeys[1])) << "racer 2's race keys kept";
    for (int p = 0; p < 2; ++p)
      EXPECT_EQ(std::memcmp(ownKeys[p], gGameWorld.seats[p]->bindings, sizeof ownKeys[p]), 0) << "player " << p + 1;
  }
}

// "next" and "previous" wrap around the four pages; with two players only
// the race and sprint pages are offered.
TEST_F(RaceScreensTest, PagesWrapAndTwoPlayersSeeOnlyRacesAndSprints) {
  struct Case {
    int from;
    bool next;
    uint32_t multi;
    int to;
  } cases[] = {
      {3, true, 0, 0}, {0, false, 0, 3}, {1, true, 0, 2}, {2, false, 0, 1}, {1, true, 1, 0},
  };
  for (const Case& c : cases) {
    gArena.multiPlayer = c.multi;
    gRaceCategory = c.from;
    gRaceSelection = 5;
    if (c.next) Next();
    else Previous();
    EXPECT_EQ(gRaceCategory, c.to) << c.from << (c.next ? " next" : " previous");
    EXPECT_EQ(gRaceSelection, 0);
  }
}

// Hovering a track shows the slot of the race last picked in the title,
// whether or not it is clicked.
TEST_F(RaceScreensTest, HoveringATrackShowsTheLastPick) {
  gRaceCategory = 2;
  PickTrack(3);
  ASSERT_EQ(gMenuScreens.chooserSelection, 25);
  gRaceSelection = 0;
  gRaceCategory = 0;
  MoveTo(60, 28 + 50 * 7);
  RunFrame();  // the pointer drawn where the mouse went
  EXPECT_EQ(gRaceSelection, 25);
  EXPECT_EQ(gMenuScreens.chooserSelection, 25) << "a hover picks nothing";
}

// A best time picks a race against it; a time below 0.1 or not finite
// shows "none" and cannot be picked.
TEST_F(RaceScreensTest, BestTimesPickARaceAgainstThemUnlessEmpty) {
  PickTrack(0);
  struct Case {
    float time;
    bool picks;
  } cases[] = {
      {12.5f, true}, {0.05f, false}, {0.0f, false}, {std::numeric_limits<float>::quiet_NaN(), false},
      {std::numeric_limits<float>::infinity(), false},
  };
  for (const Case& c : cases) {
    SetBestTime(2, "ann", c.time);
    gRaceGhostMode = 0;
    gRaceFreshTrack = 1;
    gGameWorld.raceVersusRecord = gFrontEnd.raceVersusRecord = 0;
    gFrontEnd.raceVersusPick = -1;
    Click(380, 295 + 40 + 8);
    EXPECT_EQ(gFrontEnd.raceVersusRecord, c.picks ? 1u : 0u) << c.time;
    EXPECT_EQ(gRaceGhostMode, c.picks ? 1 : 0) << c.time;
    EXPECT_EQ(gRaceFreshTrack, c.picks ? 0u : 1u) << c.time;
    if (c.picks) {
      EXPECT_EQ(gFrontEnd.raceVersusPick, 2);
      EXPECT_EQ(gRaceRun.targetPick, 2);
      EXPECT_FLOAT_EQ(gRaceRun.targetTime, 30.0f) << "900 frames";
    }
  }
}

// A best-time name shrinks until it is 200 pixels wide; a name that does not
// fit even at size 1 (a long run of blanks) is cut.
TEST_F(RaceScreensTest, BestTimeNamesFitTheirColumn) {
  const BitmapFont& font = gFrontEnd.font;
  const std::string blanks(250, ' ');
  for (const std::string& name : {std::string("al"), std::string(60, 'W'), blanks}) {
    const FittedName fit = FitRaceName(font, name.c_str(), 20, 200);
    EXPECT_GE(fit.size, 1);
    EXPECT_LE(fit.size, 20);
    EXPECT_LE(font.MeasureText(name.substr(0, static_cast<size_t>(fit.length)).c_str(), fit.size), 200) << name.size();
  }
  EXPECT_EQ(FitRaceName(font, "al", 20, 200).size, 20);
  EXPECT_EQ(FitRaceName(font, "al", 20, 200).length, 2);
  const FittedName cut = FitRaceName(font, blanks.c_str(), 20, 200);
  EXPECT_EQ(cut.size, 1);
  EXPECT_LT(cut.length, 250);
  // Through the chooser: such a name on the board draws and the frame ends.
  PickTrack(0);
  SetBestTime(0, blanks.c_str(), 20.0f);
  RunFrame();
  EXPECT_EQ(gArena.screenState, ScreenRaceMenu);
}

// The opponent and speed-class arrows step their settings and restart the
// race on a fresh track; "new race" does the same.
TEST_F(RaceScreensTest, SettingsAndNewRaceStartAFreshTrack) {
  PickTrack(0);
  struct Case {
    int x, y;
    int opponent, speedClass;
  } cases[] = {
      {355, 545, 1, 1}, {355, 545, 0, 1}, {675, 545, 0, 2}, {675, 545, 0, 3}, {675, 545, 0, 0},
      {675, 565, 0, 3}, {500, 240, 0, 3},
  };
  for (const Case& c : cases) {
    gRaceFreshTrack = 0;
    gRaceGhostMode = 2;
    gFrontEnd.raceVersusRecord = 1;
    Click(c.x, c.y);
    EXPECT_EQ(gRaceOpponent, c.opponent) << c.x << "," << c.y;
    EXPECT_EQ(gRaceSpeedClass, c.speedClass) << c.x << "," << c.y;
    EXPECT_EQ(gRaceFreshTrack, 1u);
    EXPECT_EQ(gRaceGhostMode, 0);
    EXPECT_EQ(gFrontEnd.raceVersusRecord, 0u);
  }
}

// F2 from the chooser or the race always selects game type 34 (3); the
// in-race menu's "main menu" follows the menu's mode. Every way out gives
// the racers back their own key sets and stores the race sets.
TEST_F(RaceScreensTest, EveryWayOutRestoresTheMenuAndTheKeySets) {
  struct Case {
    const char* what;
    uint32_t multi;
    int how;  // 0 F2 in the chooser, 1 "exit" in the chooser, 2 F2 in the race, 3 the in-race menu
    uint32_t gameType;  // 37: list entry 34 with sub-index 3; 5: entry 5
  } cases[] = {
      {"chooser F2", 0, 0, 37}, {"chooser F2, two players", 1, 0, 37}, {"chooser exit", 1, 1, 37},
      {"race F2", 1, 2, 37},    {"in-race menu", 0, 3, 37},            {"in-race menu, two players", 1, 3, 5},
  };
  for (const Case& c : cases) {
    gArena.screenState = ScreenRaceMenu;
    gRaceCategory = 0;
    gArena.multiPlayer = c.multi;
    PickTrack(0);
    std::memset(gMenuScreens.keysets[kRaceKeysetPlayer0].entries, 0, sizeof gMenuScreens.keysets[0].entries);
    if (c.how >= 2) Play();
    if (c.how == 3) {
      TapKeys({kEsc});
      ASSERT_EQ(gFrontEnd.inGameMenuOpen, 1) << c.what;
      Click(420, 350);  // "exit"
    } else if (c.how == 1) {
      Click(700, 240);
    } else {
      TapKeys({kF2});
    }
    EXPECT_EQ(gArena.screenState, ScreenMainMenu) << c.what;
    EXPECT_EQ(gFrontEnd.selectedGameType, c.gameType) << c.what;
    EXPECT_EQ(gRaceGhostMode, 0) << c.what;
    EXPECT_EQ(gPadPointerActive, 1u) << c.what;
    EXPECT_EQ(gFrontEnd.inGameMenuOpen, 0) << c.what;
    const Keyset empty{};
    EXPECT_NE(std::memcmp(gMenuScreens.keysets[kRaceKeysetPlayer0].entries, empty.entries, sizeof empty.entries), 0)
        << c.what << ": player 0's race keys are stored in the race set";
    if (c.how < 2) {
      EXPECT_EQ(gArena.cellSize, 20) << c.what;
    }
  }
}

// "clonkit edit" opened from the tools with levels 0 to 3 of earlier runs in
// "userbo" (its level number becomes 4) and left with Q; then a race's
// Shift+F9 opens the track-piece editor on piece 0, and numpad 0 loads
// "tr_tobj0.tro", not a missing "tr_tobj4.tro".
TEST_F(RaceScreensTest, ShiftF9AfterTheClonkitEditorShowsTrackPieceZero) {
  constexpr int kPad0 = 0x52;
  TakeLevelNumbersZeroToThree();
  auto piece = std::make_unique<ObjectBoard>();
  piece->rows = 2;
  piece->columns = 3;
  piece->cells[0][0] = piece->cells[1][2] = 5;
  const auto* p = reinterpret_cast<const uint8_t*>(piece.get());
  WriteBytes("tr_tobj0.tro", std::vector<uint8_t>(p, p + sizeof *piece));
  gArena.screenState = ScreenEditors;
  gEditorSelector = 0;
  RunFrame();
  ASSERT_EQ(gEditorSaveNumber, 4) << "the level editor's first free number";
  ASSERT_NO_FATAL_FAILURE(FromTheLevelEditorToARacesTrackPieceEditor());
  EXPECT_EQ(gEditorSaveKind, 0);
  EXPECT_EQ(gEditorPieceNumber, 0) << "the number the track-piece editor shows";
  PressKeys({kPad0});
  EXPECT_EQ(gEditorPointerMode, 3);
  EXPECT_STREQ(EditorNotice(), "") << "no missing piece";
  EXPECT_EQ(gEditorBoard.rows, 2);
  EXPECT_EQ(gEditorBoard.columns, 3);
  EXPECT_EQ(gEditorSaveNumber, 4) << "the level editor's number stays its own";
}

bool Shows(const std::vector<std::string>& texts, const std::string& part) {
  for (const std::string& t : texts)
    if (t.find(part) != std::string::npos) return true;
  return false;
}

// Each Clonkit editor shows only what it said itself: "clonkit edit" says
// which number it saves as (levels 0 to 3 of earlier runs taken); left with
// Q, a race's Shift+F9 opens the track-piece editor, which does not show
// it, and says a missing piece of its own; "clonkit edit" again shows its
// own notice and not the track-piece editor's.
TEST_F(RaceScreensTest, EachClonkitEditorShowsOnlyItsOwnNotices) {
  constexpr int kQ = 0x10, kPad0 = 0x52, kP = 0x19;
  TakeLevelNumbersZeroToThree();
  const std::string taken = "Numbers 0-3 are taken: saving as bo_level4.bol";
  gArena.screenState = ScreenEditors;
  gEditorSelector = 0;
  RunFrame();
  EXPECT_TRUE(Shows(ShownTexts(), taken)) << "the level editor says which number it saves as";
  ASSERT_NO_FATAL_FAILURE(FromTheLevelEditorToARacesTrackPieceEditor());
  EXPECT_FALSE(Shows(ShownTexts(), "are taken")) << "the level editor's notice under piece 0";
  PressKeys({kP});
  PressKeys({kP});
  PressKeys({kPad0});
  // As it shows on the screen: the file's name whole, its "_" too.
  EXPECT_TRUE(Shows(ShownTexts(), "Missing piece tr_tobj2.tro")) << "the track-piece editor's own notice";
  PressKeys({kQ});
  ASSERT_NE(gArena.screenState, ScreenEditors);

  gArena.screenState = ScreenEditors;
  gEditorSelector = 0;
  RunFrame();
  const std::vector<std::string> level = ShownTexts();
  EXPECT_FALSE(Shows(level, "Missing piece")) << "the track-piece editor's notice in the level editor";
  EXPECT_TRUE(Shows(level, taken)) << "the level editor's own notice stays its own";
}

// The race keys do nothing while a race result is being named.
TEST_F(RaceScreensTest, RaceKeysWaitForTheResultsName) {
  PickTrack(0);
  Play();
  gFrontEnd.racingNameDone = 0;
  for (auto keys : {std::initializer_list<int>{kF1}, {kF2}, {kEsc}}) {
    TapKeys(keys);
    EXPECT_EQ(gArena.screenState, ScreenVeloxa);
    EXPECT_EQ(gFrontEnd.inGameMenuOpen, 0);
  }
}

// F1 goes back to the chooser with the same track; Ctrl+R races it again
// against the same target.
TEST_F(RaceScreensTest, F1ReturnsToTheChooserAndCtrlRRacesAgain) {
  PickTrack(0);
  SetBestTime(0, "bo", 10.0f);
  Click(380, 303);
  ASSERT_EQ(gRaceRun.targetOn, 1u);
  Play();
  gRaceRun.pausedTicks = 123;
  TapKeys({kCtrl, kR});
  EXPECT_EQ(gArena.screenState, ScreenVeloxa);
  EXPECT_EQ(gRaceRun.pausedTicks, 0) << "the stopwatch started again";
  EXPECT_EQ(gRaceRun.targetOn, 1u) << "against the same target";
  TapKeys({kF1});
  EXPECT_EQ(gArena.screenState, ScreenRaceMenu);
  EXPECT_EQ(gRaceRun.targetOn, 0u);
  EXPECT_EQ(gFrontEnd.raceVersusRecord, 0u);
  EXPECT_EQ(gRaceFreshTrack, 1u);
  EXPECT_EQ(gRaceGhostMode, 0);
}

// The in-race menu: Esc opens and closes it; the difficulty cycles and its
// hover width follows the word shown; the target time steps off, on (the
// last filled row of the top ten) and challenge, and turns itself off with
// an empty table; "new game" starts afresh.
TEST_F(RaceScreensTest, TheInRaceMenuAnswers) {
  PickTrack(0);
  Play();
  TapKeys({kEsc});
  ASSERT_EQ(gFrontEnd.inGameMenuOpen, 1);
  EXPECT_EQ(gRaceRun.paused, 1u);
  gRaceOption = 3;
  Click(30, 140);
  EXPECT_EQ(gRaceOption, 0) << "very hard wraps to easy";
  gRaceOption = 1;
  Click(125, 140);  // inside "medium" (120 wide), past "hard" (100 wide)
  EXPECT_EQ(gRaceOption, 2);
  Click(125, 140);
  EXPECT_EQ(gRaceOption, 2) << "hard is only 100 wide";
  // Target time with an empty table: on turns itself off at once.
  gRaceGhostMode = 0;
  gRaceRun.targetPick = 4;
  Click(30, 220);
  EXPECT_EQ(gRaceGhostMode, 0);
  EXPECT_EQ(gRaceRun.targetPick, -1);
  // With three rows the last filled one becomes the goal.
  SetBestTime(0, "al", 5.0f);
  SetBestTime(1, "bo", 6.0f);
  SetBestTime(2, "cy", 7.0f);
  gFrontEnd.racingScoreTables[gFrontEnd.trackSet * 10 + 2].stats.playSeconds = 600;
  Click(30, 220);
  EXPECT_EQ(gRaceGhostMode, 1);
  EXPECT_EQ(gRaceRun.targetPick, 2);
  EXPECT_FLOAT_EQ(gRaceRun.targetTime, 600.0f / 30.0f);
  Click(30, 220);
  EXPECT_EQ(gRaceGhostMode, 2);
  EXPECT_FLOAT_EQ(gRaceRun.targetTime, 150.0f / 30.0f);
  Click(30, 220);
  EXPECT_EQ(gRaceGhostMode, 0);
  TapKeys({kEsc});
  EXPECT_EQ(gFrontEnd.inGameMenuOpen, 0);
  EXPECT_EQ(gRaceRun.paused, 0u);
  TapKeys({kEsc});
  ASSERT_EQ(gFrontEnd.inGameMenuOpen, 1);
  gRaceFreshTrack = 0;
  Click(30, 100);  // "new game"
  EXPECT_EQ(gFrontEnd.inGameMenuOpen, 0);
  EXPECT_EQ(gRaceFreshTrack, 1u);
  EXPECT_EQ(gArena.screenState, ScreenVeloxa);
}

// Moves the pointer by (dx, dy) with the left button held, one frame.
void DragBy(int dx, int dy) {
  const uint8_t down[4] = {1, 0, 0, 0};
  plat::InjectMouse(dx, dy, 0, down);
  RunFrame();
  plat::InjectMouse(0, 0, 0, down);
}

void ReleaseButton() {
  const uint8_t up[4] = {};
  plat::InjectMouse(0, 0, 0, up);
  RunFrame();
}

// The race menu open over a race on track 0.
class RaceMenuTest : public RaceScreensTest {
 protected:
  void OpenMenu() {
    PickTrack(0);
    Play();
    TapKeys({kEsc});
    ASSERT_EQ(gFrontEnd.inGameMenuOpen, 1);
  }
};

// The animation slider: dragged to either end it gives 1.0 and 20.0, and
// with the button up a stored value places the knob (20.0 at x 290).
TEST_F(RaceMenuTest, TheSlidersEndsBothWays) {
  OpenMenu();
  GameTypeSettings* settings = gArena.settings;
  ASSERT_NE(settings, nullptr);
  settings->animationSpeed = 1.0f;
  RunFrame();
  ASSERT_EQ(gRaceSliderX, 65);
  MoveTo(gRaceSliderX + 2, 352);
  for (int k = 0; k < 70; ++k) DragBy(4, 0);
  EXPECT_EQ(gRaceSliderX, 290);
  EXPECT_FLOAT_EQ(settings->animationSpeed, 20.0f);
  for (int k = 0; k < 90; ++k) DragBy(-4, 0);  // the pointer ran past the right end
  EXPECT_EQ(gRaceSliderX, 65);
  EXPECT_FLOAT_EQ(settings->animationSpeed, 1.0f);
  ReleaseButton();
  settings->animationSpeed = 20.0f;
  RunFrame();
  EXPECT_EQ(gRaceSliderX, 290);
  settings->animationSpeed = 10.5f;
  RunFrame();
  EXPECT_EQ(gRaceSliderX, 177);
  MoveTo(400, 300);
  screenshot::Shoot("veloxa-race-menu");
}

// A held button answers once: the difficulty steps by one however long the
// button stays down, and the menu answers -1 on the frames after.
TEST_F(RaceMenuTest, AHeldButtonAnswersOnce) {
  OpenMenu();
  gRaceOption = 0;
  MoveTo(30, 140);
  plat::InjectMouseButtonEvent(0, true);
  for (int k = 0; k < 5; ++k) RunFrame();
  EXPECT_EQ(gRaceOption, 1);
  EXPECT_EQ(gGameWorld.RunRaceMenu(), -1);
  ReleaseButton();
}

// The top ten in the menu: the first rank cell under the pointer wins and
// sets the goal row; a pressed entry races that entry on its own seed, and
// one whose speed is 0 sets no target pace.
TEST_F(RaceMenuTest, RankCellsAndEntries) {
  OpenMenu();
  SetBestTime(0, "al", 5.0f);
  SetBestTime(1, "bo", 6.0f);
  SetBestTime(2, "cy", 7.0f);
  RunFrame();
  TapKeys({kEsc});
  TapKeys({kEsc});  // reopened: the filled rows are counted again
  ASSERT_EQ(gFrontEnd.inGameMenuOpen, 1);
  EXPECT_EQ(gVeloxa.tableLast, 2);
  Click(560, 46);  // on the edge between the first two cells
  EXPECT_EQ(gRaceRun.targetPick, 0);
  EXPECT_EQ(gRaceGhostMode, 1);
  EXPECT_FLOAT_EQ(gRaceRun.targetTime, 900.0f / 30.0f);
  Click(560, 17 + 33 * 5 + 10);  // an empty row's cell does nothing
  EXPECT_EQ(gRaceRun.targetPick, 0);
  gFrontEnd.racingScoreTables[gFrontEnd.trackSet * 10 + 2].stats.playSeconds = 0;
  Click(560, 17 + 33 * 2 + 10);
  EXPECT_EQ(gRaceRun.targetPick, 0) << "a row with no speed sets no target";
  struct Case {
    int32_t speed;
    int wantGoal;
  } cases[] = {{900, 1}, {0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.speed);
    if (gFrontEnd.inGameMenuOpen != 1) TapKeys({kEsc});
    ASSERT_EQ(gFrontEnd.inGameMenuOpen, 1);
    HighScoreEntry& e = gFrontEnd.racingScoreTables[gFrontEnd.trackSet * 10 + 1];
    e.stats.kind0Landings = 4242;
    e.stats.playSeconds = c.speed;
    gRaceFreshTrack = 1;
    Click(700, 25 + 33 + 8);
    EXPECT_EQ(gFrontEnd.inGameMenuOpen, 0);
    EXPECT_EQ(gVeloxa.seed, 4242u);
    EXPECT_EQ(gRaceFreshTrack, 0u);
    EXPECT_EQ(gGameWorld.raceVersusRecord, 1u);
    EXPECT_EQ(gFrontEnd.raceVersusPick, 1);
    EXPECT_EQ(gRaceGhostMode, c.wantGoal);
  }
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
