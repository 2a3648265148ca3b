// Every text drawn over a running game stands out from what lies behind it
// (4.5 : 1, tests/support/TextContrast.h) over the brightest play the
// program shows, not only over a dark game: the screens drawn over play are
// checked over the start-up level ("Ember Night", its big orb at full glow
// in either place a load puts it), each built-in level the F8 key steps to
// (the sky, the waterfall, the cave, and the lava in each of its four
// texture sets, the yellow one among them) and a full arena, at every
// colour of the menu colour cycles' table and at the middle tones where
// black and white text read alike. Each background is reached once, as a
// player reaches it, and held still while every screen is checked over it:
// the frames run as fast as they are drawn (the frame clock's wait left
// out), the colour cycles and the arena's effect colours held at the tint,
// the orbs' glow held at its fullest; the frames with the pointer over each
// text are drawn at the cycles' extremes (black, white, a bright and a deep
// hue). Each text is read in the finished frame too, where what the screen
// draws over it (the veil of the HUD strips' mode buttons) shows, in the
// colour its smoothed letters show, a text the pointer rests on on what the
// pointer leaves clear of it. The two texts that read least well over the
// yellow lava are read at each phase of its moving floor besides.
//
// The screens: the game-mode rankings (Ctrl+F3), the HUD with its pointer
// strips, its "Game Options" panel and its editors (the pointer moving over
// play, the HUD unlocked), the paused game (P), the scoring details
// (Alt+F3), the picture settings (F3), the level editor's list of levels
// (F9), and the jukebox panel with its song list (F4, then Alt+M) over
// play.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "app/RunFrame.h"
#include "app/Shell.h"
#include "app/Statics.h"
#include "common/FrameState.h"
#include "common/FrontEnd.h"
#include "common/LevelTables.h"
#include "common/ScreenStates.h"
#include "engine/Display.h"
#include "engine/FrameTiming.h"
#include "jukebox/JukeboxPanel.h"
#include "platform/Clock.h"
#include "platform/Random.h"
#include "scenery/LevelScenery.h"
#include "scores/Hud.h"
#include "scores/ModeRankings.h"
#include "scores/ScoreOverlays.h"
#include "tests/TempFolder.h"
#include "tests/support/FrameDriving.h"
#include "tests/support/TextContrast.h"
#include "tumblix/Arena.h"
#include "tumblix/ArenaLook.h"
#include "tumblix/GameTypeSettings.h"
#include "tumblix/QuickStart.h"

namespace {
namespace PEXMORA_UNITY_ID {

using testsupport::PressKeys;

constexpr uint8_t kP = 0x19, kM = 0x32, kAlt = 0x38, kCtrl = 0x1D, kShift = 0x2A, kF3 = 0x3D, kF4 = 0x3E,
                  kF8 = 0x42, kF9 = 0x43, kEsc = 0x01;

// A background of play and how a player brings it up in a running game.
struct Background {
  const char* name;  // also the test's name
  int level;         // the level F8 steps to (0: the start-up level stays)
  int lavaSet;       // the lava's texture set Shift+F8 loads again until it shows (-1: any)
  int orbX, orbY;    // where the start-up level's big orb lies, Shift+F8 loading it again until it does (-1: anywhere)
  bool fullArena;    // the arena's rows filled with blocks
};

// The start-up level's big orb lies at (96, 150) in its first frame and at
// (70, 318) in its second, behind the rankings' name column either way.
const Background kBackgrounds[] = {
    {"StartUpLevelOrbHigh", 0, -1, 96, 150, false},
    {"StartUpLevelOrbLow", 0, -1, 70, 318, false},
    {"Sky", 1, -1, -1, -1, false},
    {"Waterfall", 2, -1, -1, -1, false},
    {"Cave", 3, -1, -1, -1, false},
    {"LavaBlueRed", 4, 0, -1, -1, false},
    {"LavaYellow", 4, 1, -1, -1, false},
    {"LavaRed", 4, 2, -1, -1, false},
    {"LavaPurple", 4, 3, -1, -1, false},
    {"FullArena", 0, -1, -1, -1, true},
};

std::string BackgroundName(const ::testing::TestParamInfo<Background>& info) { return info.param.name; }

// The frame clock's wait left out: frames as fast as they are drawn.
uint32_t NoWait(uint32_t, uint32_t) { return plat::TickCount(); }
// The frame timer read as a millisecond a reading, so that the pieces fall
// as far in each frame however slowly the machine draws it: a full arena
// drawn slowly (a sanitized build on a busy machine) would otherwise fill to
// its top and end the game before its last screens are checked.
int64_t gSteppedCounter = 0;
int64_t SteppedCounter() { return gSteppedCounter += plat::kPerformanceFrequency / 1000; }

class BrightPlayContrastTest : public TempFolderTest, public ::testing::WithParamInterface<Background> {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    testsupport::LinkGeneratedArt();
    ASSERT_NO_FATAL_FAILURE(testsupport::StartQuickGameForTest(4, 20));
    // The same loads (lava sets, orb places) on every run.
    plat::SeedRandom(20261217);
    savedWait_ = gWaitSource;
    gWaitSource = &NoWait;
    savedCounter_ = gCounterSource;
    gSteppedCounter = gCounterSource();
    gCounterSource = &SteppedCounter;
    // The start-up song's title notice would cover the top of the screens.
    gJukeboxTitleRefresh = 0;
    gSongNoticeRequest = 0;
    panels_.assign(std::begin(gHudPanels), std::end(gHudPanels));
    std::copy(std::begin(gArenaEmitters), std::end(gArenaEmitters), emitters_);
    locked_ = gArena.settings->hudLocked;
    gArena.settings->hudLocked = 0;
  }
  void TearDown() override {
    gWaitSource = savedWait_;
    gCounterSource = savedCounter_;
    KeepDrawRecord(false);
    testsupport::StopInputForTest();
    std::copy(panels_.begin(), panels_.end(), gHudPanels);
    std::copy(std::begin(emitters_), std::end(emitters_), gArenaEmitters);
    gArena.settings->hudLocked = locked_;
    gModeRankingsShown = 0;
    gRankingViewFirst = 1;
    gFrontEnd.scoringDetailsShown = 0;
    gFrontEnd.jukeboxOverlay = 0;
    gFrontEnd.arenaOptionsOpen = 0;
    gSongListOpen = 0;
    gScoringDetailsEntry = 1;
    gPictureEffectsOn = 1;
    gHudQuietTimer = 0.0f;
    gQuickTumblixSeats = 0;
    gArena.screenState = ScreenMainMenu;
    ShutdownGame();
    TempFolderTest::TearDown();
  }

  // The background brought up as a player brings it up: F8 steps the
  // levels, Shift+F8 loads the level again (the lava with another texture
  // set, the start-up level with its pictures' frames drawn again).
  static void Reach(const Background& b) {
    ASSERT_EQ(gLevelScenery.levelKind, kLevelPicture) << "the game starts on the start-up level";
    ASSERT_STREQ(gLevelScenery.levelImage.frames[0].title, "Ember Night");
    for (int i = 0; i < 12 && b.level != 0 && gLevelNumber != b.level; ++i) PressKeys({kF8});
    if (b.level != 0) {
      ASSERT_EQ(gLevelNumber, b.level);
    }
    for (int i = 0; i < 40 && b.lavaSet >= 0 && gLevelScenery.lavaSet != b.lavaSet; ++i) PressKeys({kShift, kF8});
    if (b.lavaSet >= 0) {
      ASSERT_EQ(gLevelScenery.lavaSet, b.lavaSet);
    }
    const BOB& orb = gLevelScenery.pictureBobs[contrast::kStartUpOrbs[0]];
    for (int i = 0; i < 40 && b.orbX >= 0 && (orb.x != b.orbX || orb.y != b.orbY); ++i) PressKeys({kShift, kF8});
    if (b.orbX >= 0) {
      ASSERT_EQ(gLevelScenery.levelKind, kLevelPicture);
      ASSERT_EQ(orb.x, b.orbX);
      ASSERT_EQ(orb.y, b.orbY);
    }
    if (b.fullArena) {
      // Every row below the spawn filled, one hole in each so that none
      // clears.
      for (int r = 6; r < gArena.rows; ++r) {
        for (int c = 0; c < gArena.columns; ++c) gArena.grid[r][c] = c == r % gArena.columns ? 0 : 1 + (r + c) % 7;
      }
    }
    testsupport::At(450, 300);
    testsupport::Frames(3);
    ASSERT_EQ(gArena.screenState, ScreenTumblixPlay);
  }

  // The scenery held still at its brightest.
  static void HoldScenery() { contrast::HoldOrbsAtTheirBrightest(); }
  // The cycles held at the tint, and the scenery still.
  static void Hold(Arena& arena, const contrast::Tint& tint) {
    contrast::HoldCycles(arena, tint);
    HoldScenery();
  }
  // Besides, the HUD's pointer controls kept shown while the check's pointer
  // rests, as a pointer kept moving keeps them, and the arena's effect
  // colours, which the HUD's player and Inactive Shapes panels take, held
  // at the tint too.
  static void HoldShown(Arena& arena, const contrast::Tint& tint) {
    Hold(arena, tint);
    for (size_t k = 0; k < std::size(gArenaEmitters); ++k) {
      const std::array<float, 3>& rgb = tint.cycle[std::min(k, tint.cycle.size() - 1)];
      std::copy(rgb.begin(), rgb.end(), gArenaEmitters[k].colour);
      gArenaEmitters[k].speed = 0.0f;
    }
    gHudEditTimer = gHudOptionsTimer = 90.0f;
  }

  std::vector<HudPanel> panels_;
  Emitter emitters_[std::size(gArenaEmitters)];
  int32_t locked_ = 0;
  uint32_t (*savedWait_)(uint32_t, uint32_t) = nullptr;
  int64_t (*savedCounter_)() = nullptr;
};

TEST_P(BrightPlayContrastTest, EveryTextOverPlayReadsAtEveryTint) {
  ASSERT_NO_FATAL_FAILURE(Reach(GetParam()));
  const std::string background = GetParam().name;
  // At rest at every tint and the middle tones, under the pointer at the
  // extremes; the scenery still.
  contrast::Leave extremes;
  extremes.underPointer = contrast::ExtremeTints();
  extremes.atRest = contrast::TintsWithMiddleTones();
  extremes.hold = Hold;
  extremes.finishedFrame = true;

  if (gNoticeDuration > 0.0f) {
    SCOPED_TRACE("the notice of the level loaded");
    contrast::Leave leave = extremes;
    leave.hover = [](const DrawnText&) { return false; };
    contrast::ExpectEveryTextStandsOut(gArena, 450, 300, [] { return gArena.screenState == ScreenTumblixPlay; }, leave);
    // The notice gone, as it is a second later: it lies over the Sonavox
    // strip.
    gNoticeDuration = 0.0f;
  }
  {
    SCOPED_TRACE("the game-mode rankings");
    PressKeys({kCtrl, kF3});
    ASSERT_EQ(gModeRankingsShown, 1u);
    contrast::ExpectEveryTextStandsOut(gArena, 400, 595, [] { return gModeRankingsShown == 1u; }, extremes);
    if (background == "LavaYellow") contrast::ShootWithTheCycles(gArena, "mode-rankings-lava");
    PressKeys({kEsc});
    ASSERT_EQ(gModeRankingsShown, 0u);
  }
  {
    SCOPED_TRACE("the HUD, its strips and its editors");
    testsupport::At(300, 300);
    testsupport::At(302, 302);
    ASSERT_EQ(gHudEditShown, 1u);
    contrast::Leave leave = extremes;
    leave.hold = HoldShown;
    // Not over the strips' titles, whose hover opens the jukebox panel or
    // the arena overlay.
    leave.hover = [](const DrawnText& t) { return t.ink.top > 12; };
    contrast::ExpectEveryTextStandsOut(
        gArena, 300, 300,
        [] { return gArena.screenState == ScreenTumblixPlay && !gFrontEnd.arenaOptionsOpen && !gFrontEnd.jukeboxOverlay; },
        leave);
    if (background == "LavaYellow") {
      // The picture in the program's own colours: the arena's effect
      // colours as they were, the editors still shown.
      std::copy(std::begin(emitters_), std::end(emitters_), gArenaEmitters);
      gHudEditTimer = gHudOptionsTimer = 90.0f;
      contrast::ShootWithTheCycles(gArena, "hud-editors-lava");
    }
  }
  {
    SCOPED_TRACE("the paused game");
    PressKeys({kP});
    ASSERT_EQ(gArena.screenState, ScreenLevelEditor);
    contrast::Leave leave = extremes;
    leave.hold = HoldShown;
    // Under the pointer, what the pause adds: its continue buttons (the
    // HUD's texts were checked under it above).
    leave.hover = [](const DrawnText& t) { return t.text.find("Continue") != std::string::npos; };
    contrast::ExpectEveryTextStandsOut(
        gArena, 300, 300,
        [] {
          return gArena.screenState == ScreenLevelEditor && !gFrontEnd.arenaOptionsOpen && !gFrontEnd.jukeboxOverlay;
        },
        leave);
    PressKeys({kP});
    ASSERT_EQ(gArena.screenState, ScreenTumblixPlay);
  }
  {
    SCOPED_TRACE("the scoring details");
    PressKeys({kAlt, kF3});
    ASSERT_EQ(gFrontEnd.scoringDetailsShown, 1u);
    // Under the pointer, the rows above the count table's third and the
    // summary boxes: the thirteen count rows are alike.
    contrast::Leave leave = extremes;
    leave.hover = [](const DrawnText& t) { return t.ink.top < 190 || t.ink.top > 420; };
    contrast::ExpectEveryTextStandsOut(gArena, 400, 595, [] { return gFrontEnd.scoringDetailsShown == 1u; }, leave);
    PressKeys({kAlt, kF3});
    ASSERT_EQ(gFrontEnd.scoringDetailsShown, 0u);
  }
  {
    SCOPED_TRACE("the picture settings");
    PressKeys({kF3});
    ASSERT_EQ(gArena.screenState, ScreenPictureSettings);
    contrast::ExpectEveryTextStandsOut(gArena, 450, 300, [] { return gArena.screenState == ScreenPictureSettings; },
                                       extremes);
    PressKeys({kF4});
    ASSERT_EQ(gArena.screenState, ScreenTumblixPlay);
  }
  {
    SCOPED_TRACE("the level list over play (F9)");
    PressKeys({kF9});
    ASSERT_EQ(gLevelEditorOpen, 1u);
    // Under the pointer, the first two cards (the cards are alike) and the
    // buttons at the foot of the list.
    contrast::Leave leave = extremes;
    leave.hover = [](const DrawnText& t) { return (t.ink.top < 140 && t.ink.left < 270) || t.ink.top > 550; };
    contrast::ExpectEveryTextStandsOut(gArena, 790, 300, [] { return gLevelEditorOpen == 1u; }, leave);
    if (background == "StartUpLevelOrbHigh") contrast::ShootWithTheCycles(gArena, "level-list-over-play");
    testsupport::ClickEventAt(390, 568, 1);  // "Exit"
    ASSERT_EQ(gLevelEditorOpen, 0u);
  }
  {
    SCOPED_TRACE("the jukebox panel and its song list over play");
    PressKeys({kF4});
    ASSERT_EQ(gFrontEnd.jukeboxOverlay, 1u);
    PressKeys({kAlt, kM});
    ASSERT_EQ(gSongListOpen, 1);
    contrast::ExpectEveryTextStandsOut(gArena, 450, 595, [] { return gSongListOpen == 1; }, extremes);
    if (background == "StartUpLevelOrbLow") contrast::ShootWithTheCycles(gArena, "song-list-over-play");
    PressKeys({kAlt, kM});
    PressKeys({kF4});
  }
}

INSTANTIATE_TEST_SUITE_P(Backgrounds, BrightPlayContrastTest, ::testing::ValuesIn(kBackgrounds), BackgroundName);

// The two texts that read least well over the yellow lava, read in the
// finished frame at each phase of the lava (the floor drawn from each frame
// its clock steps through, held there for the frame), each phase at one of
// the extremes of the colour cycles' table in turn: the hovered "Restart"
// of the HUD's "Game Options" panel, the pointer resting on its row beside
// the letters (the pointer's picture and lens masked out of the reading),
// and the small "level edit" label of the level list over play (F9), the
// pointer away. A row of the ratios each phase gives is printed.
class LavaPhasesContrastTest : public BrightPlayContrastTest {
 protected:
  // The frames the lava's clock steps through, each once, in its order.
  static std::vector<int> LavaPhases() {
    std::vector<int> phases;
    const BOB& clock = gLevelScenery.pictureBobs[7];
    const int32_t* sequence = clock.animations[clock.currAnim];
    for (int i = 0; sequence && i < 64 && sequence[i] >= 0; ++i) {
      if (std::find(phases.begin(), phases.end(), sequence[i]) == phases.end()) phases.push_back(sequence[i]);
    }
    return phases;
  }
  // The least contrast of the texts `text` in the finished frame with the
  // pointer at (x, y), the lava held at `phase` and the cycles at `tint`;
  // one fault line for each that falls short of 4.5 : 1.
  static double Lowest(const char* text, int x, int y, int phase, const contrast::Tint& tint,
                       std::vector<std::string>* faults) {
    HoldShown(gArena, tint);
    BOB& clock = gLevelScenery.pictureBobs[7];
    clock.currFrame = phase;
    clock.workFloats[10] = 0.0f;  // its timer: the frame draws this phase
    const std::vector<DrawnText> texts = contrast::TextsOfFrame(x, y);
    EXPECT_EQ(clock.currFrame, phase) << "the lava held at its phase";
    double lowest = 21.0;
    int read = 0;
    for (const DrawnText& t : texts) {
      if (t.text != text) continue;
      const contrast::Finished f = contrast::FinishedContrastOf(t);
      if (!f.read) continue;
      ++read;
      lowest = std::min(lowest, f.ratio);
      if (f.ratio >= 4.5) continue;
      char line[240];
      std::snprintf(line, sizeof line, "lava phase %d, colour cycles %s: \"%s\" at (%d, %d): letters (%d, %d, %d) over "
                    "0x%04X: %.2f : 1", phase, tint.name.c_str(), text, t.ink.left, t.ink.top, f.letters[0],
                    f.letters[1], f.letters[2], f.ground, f.ratio);
      faults->push_back(line);
    }
    EXPECT_GT(read, 0) << "\"" << text << "\" read in the finished frame at lava phase " << phase;
    return lowest;
  }
};

TEST_F(LavaPhasesContrastTest, TheHoveredRestartAndTheLevelEditLabelReadAtEveryPhase) {
  const Background& yellow = kBackgrounds[6];
  ASSERT_STREQ(yellow.name, "LavaYellow");
  ASSERT_NO_FATAL_FAILURE(Reach(yellow));
  const std::vector<int> phases = LavaPhases();
  ASSERT_GE(phases.size(), 2u) << "the lava moves";
  const std::vector<contrast::Tint>& tints = contrast::ExtremeTints();

  // The "Game Options" panel, shown by the pointer's movement, and where
  // its "Restart" row lies.
  testsupport::At(300, 300);
  testsupport::At(302, 302);
  Rect row{};
  for (const DrawnText& t : contrast::TextsOfFrame(300, 300)) {
    if (t.text == "Restart") row = t.cell;
  }
  ASSERT_FALSE(row.Empty()) << "the panel shows \"Restart\"";
  // The pointer's hit box on the row's hover box (70 x 4, 5 below the
  // row's top), right of the letters: a frame brings it there.
  const int px = row.left + 66 - (gPointerBob.x - gPointerX), py = row.top + 6 - (gPointerBob.y - gPointerY);
  testsupport::At(px, py);

  std::vector<std::string> faults;
  std::vector<double> restart, label;
  for (size_t k = 0; k < phases.size(); ++k) {
    restart.push_back(Lowest("Restart", px, py, phases[k], tints[k % tints.size()], &faults));
  }
  ASSERT_TRUE(gArena.screenState == ScreenTumblixPlay && !gFrontEnd.arenaOptionsOpen && !gFrontEnd.jukeboxOverlay);
  contrast::ShootWithTheCycles(gArena, "lava-restart-hovered");

  PressKeys({kF9});
  ASSERT_EQ(gLevelEditorOpen, 1u);
  for (size_t k = 0; k < phases.size(); ++k) {
    label.push_back(Lowest("level edit", 790, 300, phases[k], tints[k % tints.size()], &faults));
  }
  contrast::ShootWithTheCycles(gArena, "lava-level-list");
  for (size_t k = 0; k < phases.size(); ++k) {
    std::printf("yellow lava, phase %d, colour cycles %s: hovered \"Restart\" %.2f : 1, \"level edit\" %.2f : 1\n",
                phases[k], tints[k % tints.size()].name.c_str(), restart[k], label[k]);
  }
  for (const std::string& f : faults) ADD_FAILURE() << f;
  testsupport::ClickEventAt(390, 568, 1);  // "Exit"
  ASSERT_EQ(gLevelEditorOpen, 0u);
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace

