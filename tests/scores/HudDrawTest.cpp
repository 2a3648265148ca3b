// The HUD over a four-seat game: the Game Stats texts, the size presets,
// the show-and-hide timers of the pointer controls, the "Game Options"
// buttons, the pointer strips and the panels' normal look.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "engine/ColorTables.h"
#include "engine/FrameTiming.h"
#include "engine/Input.h"
#include "engine/Panels.h"
#include "scenery/LevelScenery.h"
#include "tests/scores/HudFixture.h"

namespace {
namespace PEXMORA_UNITY_ID {

const HudPanel& P(int i) { return gHudPanels[i]; }

// The six Game Stats lines of a game in progress, as the four seats' totals
// make them: the score with thousands separators, no average before the
// first landing, and the play time as hours, minutes and seconds.
TEST_F(HudTest, GameStatsShowTheRunningTotals) {
  world.seats[0]->scoring.totalScore = 12000;
  world.seats[2]->scoring.totalScore = 345;
  world.seats[0]->scoring.lines = 4;
  world.seats[3]->scoring.lines = 3;
  world.seats[0]->scoring.playSeconds = 3725;
  world.seats[0]->scoring.landings = 0;
  world.seats[0]->scoring.dropSpeed = 2.5f;
  arena->settings->activeSpeed = 6.0f;
  const ScoringDetails* seats[4] = {&world.seats[0]->scoring, &world.seats[1]->scoring, &world.seats[2]->scoring,
                                    &world.seats[3]->scoring};
  SumScoringRecords(seats, gSessionScoring);
  world.CopyNextShapeToPanels(gSessionScoring);
  ASSERT_EQ(Hud(), 1);

  const HudPanel& p = P(kHudGameStats);
  const int step = gHudMetrics.rowStep, width = static_cast<int>(p.width * gHudMetrics.textScale);
  const int font = gHudLook[kHudFontHeight], h = std::abs(p.size) + 20;
  const char* lines[6] = {"Pts: 12,345", "Lns: 7", "Spd: 6.00", "Avg: N/A", "Cur: 2.50", "01:02:05"};
  for (int k = 0; k < 6; ++k) {
    EXPECT_TRUE(ShowsText(lines[k], p.x + 5, p.y + 1 + k * step, width, h, font, false, step)) << lines[k];
  }
  // The check tells texts apart.
  EXPECT_FALSE(ShowsText("Pts: 12,346", p.x + 5, p.y + 1, width, h, font, false, step));
  EXPECT_FALSE(ShowsText("01:02:06", p.x + 5, p.y + 1 + 5 * step, width, h, font, false, step));

  // After landings the average is the first seat's drop speeds over its landings.
  world.seats[0]->scoring.landings = 4;
  world.seats[0]->scoring.dropSpeedSum = 10.0f;
  Hud();
  EXPECT_TRUE(ShowsText("Avg: 2.50", p.x + 5, p.y + 1 + 3 * step, width, h, font, false, step));
}

// The size presets, applied in every frame in which button 0 is up; any
// other preset leaves the metrics and the font height as they are.
TEST_F(HudTest, SizePresetsSetTheMetricsAndTheGameStatsSize) {
  struct Case {
    int32_t preset;
    int32_t font;
    HudMetrics metrics;
    int32_t width, height;  // of the Game Stats panel afterwards
  };
  const HudMetrics before{80, 14, 135, 15, 0, 0, 9, 1.0f};
  const Case cases[] = {
      {1, -11, {80, 13, 135, 15, 105, 42, 9, 1.0f}, 200, 90},
      {2, -15, {110, 17, 185, 18, 171, 78, 10, 1.3f}, 65, 80},
      {3, -19, {130, 22, 220, 25, 225, 120, 13, 1.6f}, 85, 85},
      {0, -7, before, 200, 90},
      {4, -7, before, 200, 90},
  };
  // Locked, so that no editor forces its own metrics.
  arena->settings->hudLocked = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.preset);
    gHudMetrics = before;
    gHudLook[kHudFontHeight] = -7;
    gHudLook[kHudSizePreset] = c.preset;
    gHudPanels[kHudGameStats].width = 200;
    gHudPanels[kHudGameStats].height = 90;
    // With button 0 held nothing changes yet.
    Buttons(true, false);
    Hud();
    EXPECT_EQ(gHudLook[kHudFontHeight], -7);
    EXPECT_EQ(gHudMetrics.rowStep, before.rowStep);
    Buttons(false, false);
    Hud();
    EXPECT_EQ(gHudLook[kHudFontHeight], c.font);
    const HudMetrics& m = gHudMetrics;
    EXPECT_EQ(m.sliderX, c.metrics.sliderX);
    EXPECT_EQ(m.rowStep, c.metrics.rowStep);
    EXPECT_EQ(m.valueX, c.metrics.valueX);
    EXPECT_EQ(m.firstRowY, c.metrics.firstRowY);
    EXPECT_EQ(m.editExtraWidth, c.metrics.editExtraWidth);
    EXPECT_EQ(m.editExtraHeight, c.metrics.editExtraHeight);
    EXPECT_EQ(m.sliderY, c.metrics.sliderY);
    EXPECT_FLOAT_EQ(m.textScale, c.metrics.textScale);
    EXPECT_EQ(P(kHudGameStats).width, c.width);
    EXPECT_EQ(P(kHudGameStats).height, c.height);
  }
  // While the editors show, the Game Stats editor lays itself out at
  // preset 1 whatever the preset.
  arena->settings->hudLocked = 0;
  gHudLook[kHudSizePreset] = 3;
  Wiggle();
  EXPECT_EQ(gHudLook[kHudFontHeight], -11);
  EXPECT_EQ(gHudMetrics.rowStep, 13);
  EXPECT_FLOAT_EQ(gHudMetrics.textScale, 1.0f);
  EXPECT_EQ(P(kHudGameStats).width, 70);
  EXPECT_EQ(P(kHudGameStats).height, 80);
}

// The Game Stats panel is never narrower than its widest line plus 5 pixels
// on either side (the lines are drawn 5 in from its edge), whatever line is
// the widest: a long score, or "Spd: 1.00" beside a short one. Presets 2
// and 3 first reset the width; a wider panel keeps its width.
TEST_F(HudTest, GameStatsPanelHoldsEveryLine) {
  struct Case {
    const char* name;
    int32_t score;
  };
  for (const Case& c : {Case{"long score", 1234567}, Case{"short score", 268}, Case{"no score", 0}}) {
    for (int32_t preset : {1, 2, 3}) {
      SCOPED_TRACE(std::string(c.name) + ", preset " + std::to_string(preset));
      gSessionScoring.totalScore = c.score;
      gHudLook[kHudSizePreset] = preset;
      gHudPanels[kHudGameStats].width = 20;
      Hud();
      const int font = gHudLook[kHudFontHeight];
      int widest = 0;
      for (const std::string& line : {std::string("Pts: ") + (c.score == 1234567 ? "1,234,567" : std::to_string(c.score)),
                                      std::string("Lns: 0"), std::string("Spd: 1.00"), std::string("Avg: N/A"),
                                      std::string("Cur: 0.00"), std::string("00:00:00")})
        widest = std::max(widest, MeasureTextWidth(line.c_str(), font, "Arial", 1));
      // The panel is drawn at its width times the text scale.
      const auto drawn = [](int32_t width) {
        return static_cast<int>(static_cast<float>(width) * gHudMetrics.textScale);
      };
      const int32_t reset = preset == 1 ? 20 : (preset == 2 ? 65 : 85);
      const int32_t width = P(kHudGameStats).width;
      EXPECT_GE(drawn(width), widest + 10);
      // The least width that holds the lines, or the preset's own when that holds them.
      if (width != reset) {
        EXPECT_LT(drawn(width - 1), widest + 10);
      }
      Hud();  // the same width again
      EXPECT_EQ(P(kHudGameStats).width, width);
    }
  }
  gSessionScoring.totalScore = 0;
  gHudLook[kHudSizePreset] = 1;
  gHudPanels[kHudGameStats].width = 200;
  Hud();
  EXPECT_EQ(P(kHudGameStats).width, 200);
}

// The pointer controls stay 90 frame units after the last movement and a
// right click keeps movement from showing them for 15: at 30 frames a
// second (speed factor 1) that is 90 and 15 frames, at 60 (speed factor 2)
// 180 and 30. The editors go one frame after the "Game Options" panel.
TEST_F(HudTest, PointerControlsStayNinetyFrameUnitsAndARightClickFifteen) {
  struct Case {
    float speedFactor;
    int shownFrames, quietFrames;
  };
  for (const Case& c : {Case{1.0f, 90, 15}, Case{2.0f, 180, 30}}) {
    SCOPED_TRACE(c.speedFactor);
    gSpeedFactor = c.speedFactor;
    ResetHudState();
    world.ResetHudLayout();
    EXPECT_FALSE(gHudOptionsShown);
    Wiggle();
    int options = 0, editors = 0;
    for (int f = 0; f < 1000 && (gHudOptionsShown || gHudEditShown); ++f) {
      options += gHudOptionsShown ? 1 : 0;
      editors += gHudEditShown ? 1 : 0;
      Hud();
    }
    EXPECT_EQ(options, c.shownFrames);
    EXPECT_EQ(editors, c.shownFrames + 1);

    // A right click: the panel and the strips go at once, the editors in
    // the next frame; movement shows nothing until the quiet time is over.
    Wiggle();
    ASSERT_TRUE(gHudOptionsShown && gHudEditShown);
    Buttons(false, true);
    Hud();
    Buttons(false, false);
    EXPECT_FALSE(gHudOptionsShown);
    EXPECT_TRUE(gHudEditShown);
    int quiet = 1;
    Wiggle();
    EXPECT_FALSE(gHudEditShown);
    while (!gHudOptionsShown && quiet < 100) {
      ++quiet;
      Wiggle();
    }
    EXPECT_EQ(quiet, c.quietFrames);
    EXPECT_TRUE(gHudEditShown);
  }
}

// A locked HUD shows the "Game Options" panel but never the editors.
TEST_F(HudTest, ALockedHudShowsNoEditors) {
  arena->settings->hudLocked = 1;
  for (int f = 0; f < 5; ++f) Wiggle();
  EXPECT_TRUE(gHudOptionsShown);
  EXPECT_FALSE(gHudEditShown);
  const HudPanel& o = P(kHudOptions);
  EXPECT_TRUE(ShowsText("Edit Hud", o.x + 3, o.y + 17, o.width, 20, -13, false, 18));
  arena->settings->hudLocked = 0;
  Wiggle();
  EXPECT_TRUE(gHudEditShown);
  EXPECT_TRUE(ShowsText("Lock Hud", o.x + 3, o.y + 17, o.width, 20, -13, false, 18));
}

// Nothing is drawn while the arena-and-camera options or the scoring
// details are over the game.
TEST_F(HudTest, NothingShowsUnderTheArenaOptionsOrTheScoringDetails) {
  for (int which = 0; which < 2; ++which) {
    gFrontEnd.arenaOptionsOpen = which == 0 ? 1 : 0;
    gFrontEnd.scoringDetailsShown = which == 1 ? 1 : 0;
    gOptionsDrawn = 1;
    EXPECT_EQ(Wiggle(), 0);
    EXPECT_EQ(gOptionsDrawn, 0u);
    EXPECT_FALSE(gHudOptionsShown);
    for (int y = 0; y < 600; y += 7)
      for (int x = 0; x < 800; x += 7) ASSERT_EQ(Screen(x, y), kBack) << x << "," << y;
  }
}

// Where the "Game Options" button of row dy is hovered.
void OverOptionsButton(int dy) {
  const HudPanel& o = gHudPanels[kHudOptions];
  HudTest::Point(o.x + 20, o.y + dy + 6);
}

constexpr int kLockRow = 17, kHudOffRow = 35, kResetRow = 53, kReloadRow = 71, kOptionsRow = 89,
              kRestartRow = 107, kStartScreenRow = 125;

// The labels of the three buttons whose label follows a state.
TEST_F(HudTest, GameOptionsLabelsFollowTheirState) {
  const HudPanel& o = P(kHudOptions);
  auto shows = [&](const char* label, int dy) { return ShowsText(label, o.x + 3, o.y + dy, o.width, 20, -13, false, 16); };
  Wiggle();
  EXPECT_TRUE(ShowsText("Game Options", o.x, o.y + 1, o.width, 20, -11, true, 14));
  EXPECT_TRUE(shows("Lock Hud", kLockRow));
  EXPECT_TRUE(shows("Hud Off", kHudOffRow));
  EXPECT_TRUE(shows("Hud Reset", kResetRow));
  EXPECT_TRUE(shows("Reload", kReloadRow));
  EXPECT_TRUE(shows("Options", kOptionsRow));
  EXPECT_TRUE(shows("Restart", kRestartRow));
  EXPECT_TRUE(shows("Start Screen", kStartScreenRow));
  arena->settings->neverEndingMode = 1;
  gHudAllHidden = 1;
  gHudPanels[kHudOptions].visible = 1;
  Wiggle();
  EXPECT_TRUE(shows("Hud On", kHudOffRow));
  EXPECT_TRUE(shows("Give Up", kRestartRow));
  EXPECT_FALSE(shows("Restart", kRestartRow));
}

// "Lock Hud" and "Edit Hud" toggle the lock with its notice.
TEST_F(HudTest, LockHudTogglesTheLockWithItsNotice) {
  OverOptionsButton(kLockRow);
  for (const char* notice : {"Lock HUD", "Unlock HUD"}) {
    gMouseReleased = 1;
    Buttons(true, false);
    Hud(1, 0);
    Buttons(false, false);
    EXPECT_EQ(arena->settings->hudLocked, std::strcmp(notice, "Lock HUD") == 0 ? 1 : 0);
    EXPECT_STREQ(gNoticeText, notice);
    EXPECT_GT(gNoticeDuration, 0.0f);
    EXPECT_EQ(gMouseReleased, 0u);
    Hud();
  }
}

// "Hud Off" hides panels 0 to 11, the left edge brings the "Game Options"
// panel back, and "Hud On" shows all twelve again.
TEST_F(HudTest, HudOffHidesTwelvePanelsAndHudOnShowsThem) {
  Click(0, 0);  // nothing there
  OverOptionsButton(kHudOffRow);
  Click(gPointerX, gPointerY);
  for (int i = 0; i < 12; ++i) EXPECT_EQ(P(i).visible, 0u) << i;
  EXPECT_EQ(gHudAllHidden, 1u);
  // The hidden panel is not drawn; its strip at the left edge is.
  Point(400, 300);
  Wiggle();
  EXPECT_NE(Screen(2, P(kHudOptions).y + 20), kBack);
  Point(5, 300);
  Wiggle();
  EXPECT_EQ(P(kHudOptions).visible, 1u);
  OverOptionsButton(kHudOffRow);
  Click(gPointerX, gPointerY);
  for (int i = 0; i < 12; ++i) EXPECT_EQ(P(i).visible, 1u) << i;
  EXPECT_EQ(gHudAllHidden, 0u);
}

// "Hud Reset" brings the default layout back; what it does not name stays.
TEST_F(HudTest, HudResetKeepsTheFieldsItDoesNotName) {
  gHudPanels[kHudPlayer1].x = 300;
  gHudPanels[kHudNextShape].queueAlpha = 77;
  gHudPanels[kHudNextShape2].queueAlpha = 88;
  gHudLook[kHudBackdrop] = 5;
  OverOptionsButton(kResetRow);
  Click(gPointerX, gPointerY);
  EXPECT_EQ(P(kHudPlayer1).x, 30);
  EXPECT_EQ(gHudLook[kHudBackdrop], 1);
  EXPECT_EQ(P(kHudNextShape).queueAlpha, 77);
  EXPECT_EQ(P(kHudNextShape2).queueAlpha, 88);
}

// "Reload" asks for the level to be reloaded in every frame the button is
// held over it, and leaves the release latch set.
TEST_F(HudTest, ReloadRepeatsWhileTheButtonIsHeld) {
  OverOptionsButton(kReloadRow);
  gMouseReleased = 1;
  Buttons(true, false);
  for (int f = 0; f < 4; ++f) {
    gInputAction = -1;  // the global hotkeys served the last request
    Hud();
    EXPECT_EQ(gInputAction, 20) << f;
    EXPECT_EQ(gMouseReleased, 1u);
  }
  // The pointer leaves the button: no more requests.
  Point(400, 300);
  gInputAction = -1;
  Hud();
  EXPECT_EQ(gInputAction, -1);
  // A button that takes the latch acts once.
  OverOptionsButton(kResetRow);
  Hud();
  EXPECT_EQ(gMouseReleased, 0u);
}

// "Options": the statistics card is only hidden; Veloxa stays where it is;
// any other game is saved and left for the options screen.
TEST_F(HudTest, OptionsLeavesPlayForTheOptionsScreen) {
  struct Case {
    const char* what;
    int32_t statsCard, gameType;
    uint32_t screen;
    int32_t statsCardAfter;
    uint32_t playLeft;
  };
  const Case cases[] = {
      {"a Tumblix game", -1, 0, ScreenGameOptions, -1, 1},
      {"with the statistics card", 2, 0, ScreenTumblixPlay, -1, 0},
      {"a Veloxa race", -1, 17, ScreenTumblixPlay, -1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    arena->screenState = ScreenTumblixPlay;
    world.playLeft = 0;
    world.playResumed = 1;
    world.gameTypeToStart = c.gameType;
    gPauseStatsCard = c.statsCard;
    gMenuScreens.optionsReturnScreen = ScreenMainMenu;
    gEscReady = 1;
    gClickReady = 1;
    for (uint32_t& f : gLevelScenery.ambientSoundPending) f = 0;
    OverOptionsButton(kOptionsRow);
    gMouseReleased = 1;
    Buttons(true, false);
    Hud(1, 0);
    Buttons(false, false);
    EXPECT_EQ(arena->screenState, c.screen);
    EXPECT_EQ(gPauseStatsCard, c.statsCardAfter);
    EXPECT_EQ(world.playLeft, c.playLeft);
    EXPECT_EQ(world.playResumed, c.playLeft ? 0u : 1u);
    EXPECT_EQ(gMenuScreens.optionsReturnScreen, static_cast<int32_t>(c.playLeft ? ScreenTumblixPlay : ScreenMainMenu));
    EXPECT_EQ(gLevelScenery.ambientSoundPending[0], c.playLeft);
    EXPECT_EQ(gEscReady, 0u);
    EXPECT_EQ(gMouseReleased, 0u);
    EXPECT_EQ(gClickReady, 0);
  }
  world.gameTypeToStart = 0;
}

// "Restart" starts the game again from an empty arena.
TEST_F(HudTest, RestartStartsTheGameAgain) {
  for (int c = 0; c < arena->columns - 1; ++c) arena->grid[arena->rows - 1][c] = 1;
  gFrontEnd.inGameMenuOpen = 1;
  gKeyReleased = 1;
  OverOptionsButton(kRestartRow);
  gMouseReleased = 1;
  Buttons(true, false);
  Hud(1, 0);
  Buttons(false, false);
  EXPECT_EQ(Blocks(), 0);
  EXPECT_EQ(arena->screenState, ScreenTumblixPlay);
  EXPECT_EQ(gFrontEnd.inGameMenuOpen, 0);
  EXPECT_EQ(gKeyReleased, 0u);
}

// "Give Up" in a Never Ending game ends it, with the game-over sound only
// while its switch is on.
TEST_F(HudTest, GiveUpEndsANeverEndingGame) {
  for (uint32_t sound : {1u, 0u}) {
    SCOPED_TRACE(sound);
    arena->screenState = ScreenTumblixPlay;
    arena->settings->neverEndingMode = 1;
    arena->settings->gameOverSound = 0;
    gSoundEffectOn[7] = sound;
    gGameOverPending = 0;
    gSpeedLines = 9;
    OverOptionsButton(kRestartRow);
    gMouseReleased = 1;
    Buttons(true, false);
    Hud(1, 0);
    Buttons(false, false);
    EXPECT_EQ(arena->screenState, ScreenGameOver);
    EXPECT_EQ(arena->settings->gameOverSound, static_cast<int32_t>(sound));
    EXPECT_EQ(gGameOverPending, 1u);
    EXPECT_EQ(gSpeedLines, 0);
  }
  gSoundEffectOn[7] = 1;
}

// "Start Screen" saves the game and goes to the main menu.
TEST_F(HudTest, StartScreenLeavesForTheMainMenu) {
  gFrontEnd.gettingStartedOn = 1;
  gFrontEnd.gettingStartedRestart = 0;
  OverOptionsButton(kStartScreenRow);
  gMouseReleased = 1;
  Buttons(true, false);
  Hud(1, 0);
  Buttons(false, false);
  EXPECT_EQ(arena->screenState, ScreenMainMenu);
  EXPECT_EQ(world.playLeft, 1u);
  EXPECT_EQ(gFrontEnd.gettingStartedOn, 0u);
  EXPECT_EQ(gFrontEnd.gettingStartedRestart, 1u);
  EXPECT_EQ(gLevelScenery.ambientSoundPending[2], 1u);
}

// While a panel is dragged the "Game Options" panel is an empty box whose
// buttons neither show nor act.
TEST_F(HudTest, DuringADragTheGameOptionsButtonsDoNotAct) {
  gHudGrabbed = kHudPlayer1;
  gHudPanels[kHudPlayer1].x = 300;
  OverOptionsButton(kResetRow);
  gMouseReleased = 1;
  Buttons(true, false);
  Hud(1, 0);
  EXPECT_NE(P(kHudPlayer1).x, 30);
  const HudPanel& o = P(kHudOptions);
  EXPECT_FALSE(ShowsText("Hud Reset", o.x + 3, o.y + kResetRow, o.width, 20, -13, false, 18));
}

// A click on a strip's mode button steps its mode while the editors show.
TEST_F(HudTest, StripModesStepOnEachClick) {
  struct Case {
    uint32_t* mode;
    int x, y;
    std::vector<uint32_t> steps;
  };
  const Case cases[] = {
      {&gSonavoxStripMode, 740, 20, {2, 3, 0, 1, 2}},
      {&gArenaStripMode, arena->originX + 100, 18, {2, 0, 1, 2}},
  };
  for (const Case& c : cases) {
    *c.mode = 1;
    for (uint32_t expected : c.steps) {
      Wiggle();
      ASSERT_TRUE(gHudEditShown);
      Click(c.x, c.y);
      EXPECT_EQ(*c.mode, expected);
    }
    gFrontEnd.jukeboxOverlay = 0;
  }
  // Without the editors the buttons are not there.
  arena->settings->hudLocked = 1;
  gHudEditShown = 0;
  Click(740, 20);
  EXPECT_EQ(gSonavoxStripMode, 2u);
}

// The strips open what they stand for, as their modes say, and the strips
// at the bottom close it.
TEST_F(HudTest, StripsOpenTheJukeboxAndTheArenaOptions) {
  struct Case {
    uint32_t mode;
    bool button;
    uint32_t opens;
  };
  const Case cases[] = {{0, false, 0}, {1, false, 1}, {2, false, 0}, {2, true, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.mode << (c.button ? " with the button" : ""));
    gSonavoxStripMode = c.mode;
    gFrontEnd.jukeboxOverlay = 0;
    Point(750, 3);
    Buttons(c.button, false);
    gMouseReleased = 0;
    Wiggle();
    EXPECT_EQ(gFrontEnd.jukeboxOverlay, c.opens);
    Buttons(false, false);
    Point(750, 595);
    gFrontEnd.jukeboxOverlay = 1;
    Wiggle();
    EXPECT_EQ(gFrontEnd.jukeboxOverlay, 0u);

    gArenaStripMode = c.mode;
    gFrontEnd.arenaOptionsOpen = 0;
    Point(arena->originX + 50, 5);
    Buttons(c.button, false);
    Wiggle();
    Buttons(false, false);
    EXPECT_EQ(gFrontEnd.arenaOptionsOpen, c.opens);
    gFrontEnd.arenaOptionsOpen = 0;
  }
  // "Mode: Mouse" opens the jukebox with any pointer activity and closes it
  // with the pointer controls.
  gSonavoxStripMode = 3;
  gFrontEnd.jukeboxOverlay = 0;
  Point(400, 300);
  Wiggle();
  EXPECT_EQ(gFrontEnd.jukeboxOverlay, 1u);
  for (int f = 0; f < 100; ++f) Hud();
  EXPECT_EQ(gFrontEnd.jukeboxOverlay, 0u);
}

// The second Next Shape strip shows only while the look word switches it
// on, whatever its own visible flag says.
TEST_F(HudTest, TheSecondNextShapeStripShowsOnlyWhenSwitchedOn) {
  const HudPanel& p = P(kHudNextShape2);
  ASSERT_EQ(p.visible, 1u);
  Hud();
  EXPECT_EQ(Screen(p.x + 20, p.y + 80), kBack);
  gHudLook[kHudSecondStrip] = 1;
  Hud();
  EXPECT_NE(Screen(p.x + 20, p.y + 80), kBack);
  gHudPanels[kHudNextShape2].visible = 0;
  Hud();
  EXPECT_EQ(Screen(p.x + 20, p.y + 80), kBack);
}

// The Inactive Shapes strip is as long as the shapes no seat drives.
TEST_F(HudTest, TheInactiveStripFollowsTheSeatCounts) {
  arena->settings->computerSeats = 1;  // four shapes, two seats: two shapes idle
  world.seats[2]->active = world.seats[3]->active = 0;
  world.RefreshHudPanels();
  ASSERT_GE(arena->hudQueueCount, 1);
  Hud();
  const HudPanel& p = P(kHudInactive);
  const int box = 4 * p.size + 6;
  EXPECT_NE(Screen(p.x + 2 * box - 3, p.y + 3), kBack);
  EXPECT_EQ(Screen(p.x + 2 * box + 3, p.y + 3), kBack);
  // With no shape to take over the strip is not drawn.
  arena->hudQueueCount = 0;
  Hud();
  EXPECT_EQ(Screen(p.x + 3, p.y + 3), kBack);
}

// A player panel shows the seat's shape: its sprite (style 0) or the screen
// around it, magnified (style 1).
TEST_F(HudTest, PlayerPanelsShowTheSeatsShape) {
  auto skinIn = [&](const HudPanel& p, int w, int h) {
    const int kind = world.players[0]->shapeKind;
    int n = 0;
    for (int y = p.y; y < p.y + h; ++y)
      for (int x = p.x; x < p.x + w; ++x) n += Screen(x, y) == kSkin[kind];
    return n;
  };
  const HudPanel& p = P(kHudPlayer1);
  Hud();
  EXPECT_GT(skinIn(p, 4 * p.size + 6, 4 * p.size + 6), 50);
  // The live view magnifies what is on the screen around the shape.
  gHudPanels[kHudPlayer1].style = 1;
  gHudPanels[kHudPlayer1].size = 10;
  gHudPanels[kHudPlayer1].viewRows = gHudPanels[kHudPlayer1].viewColumns = 8;
  // The game drawn first, as the play screen draws it, with the shape in view.
  for (int f = 0; f < 500 && world.players[0]->row < 4; ++f) Frame();
  ASSERT_GE(world.players[0]->row, 4);
  world.RunHud();
  EXPECT_GT(skinIn(p, 80, 80), 100);
  // A seat that does not play shows nothing.
  world.seats[0]->active = 0;
  Hud();
  EXPECT_EQ(skinIn(p, 80, 80), 0);
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
