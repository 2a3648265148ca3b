// Every control acts where it is drawn. The controls are not listed by hand:
// on each screen and overlay a player brings up over each kind of game, one
// frame with the press record on says which controls the frame drew for a
// press (buttons, rows, strips, sliders: not the labels, which only read)
// and where, and each gets a press at the middle of its drawn box that must
// reach it and no other (the check itself: tests/app/DrawnControls.h; the
// card and board tables and the arcade games' own screens:
// DrawnControlsPressTablesTest.cpp).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/ScreenDispatch.h"
#include "common/ResultFlags.h"
#include "engine/ControlWatch.h"
#include "engine/PressRecord.h"
#include "options/ArenaCameraOptions.h"
#include "scenery/LevelScenery.h"
#include "scenery/PictureLevel.h"
#include "scenery/editors/BlendOptionsPage.h"
#include "scenery/editors/LevelEditor.h"
#include "scenery/editors/LevelList.h"
#include "tests/app/LevelEditorFrames.h"
#include "options/panel/OptionsPanel.h"
#include "scores/PostGameScreen.h"
#include "tumblix/GameTypeImage.h"
#include "scores/ScoreOverlays.h"
#include "tablegames/Blackjack.h"
#include "tablegames/CardTable.h"
#include "tablegames/cardforge/CardforgeEditor.h"
#include "arcade/clonkit/editor/ClonkitEditor.h"
#include "tests/app/DrawnControls.h"
#include "tests/app/OverlayScan.h"
#include "tests/app/PressTable.h"

namespace {
namespace PEXMORA_UNITY_ID {

using namespace press_table;
using T = PressFrames;

constexpr uint8_t kF3 = 0x3D, kP = 0x19;

using drawn_controls::IsSliderIn;
using drawn_controls::Scene;

class DrawnControlsPressTest : public PressFrames, public ::testing::WithParamInterface<Scene> {};

TEST_P(DrawnControlsPressTest, EveryDrawnControlTakesAPressAtItsMiddleAndNoOtherDoes) {
  drawn_controls::PressEveryDrawnControl(GetParam());
}

// Ctrl+A's overlay and the jukebox panel over the screen hide only what lies
// under their boxes: what the screen showed before either opened shows on.
TEST_P(DrawnControlsPressTest, WhatTheScreenShowsStaysInSightUnderTheOverlays) {
  overlay_scan::ExpectNothingVanishesUnderTheOverlays(GetParam());
}

// The ways to the games and to what lies over them.

// A one-player Tumblix game in play, nothing over it.
void TumblixPlay() {
  T::MoveTo({450, 300});  // the buttons up
  gFrontEnd.arenaDetailOpen = 0;
  gFrontEnd.jukeboxOverlay = 0;
  gSongListOpen = 0;
  gFrontEnd.inGameMenuOpen = 0;
  gLevelEditorOpen = 0;
  if (gQuickTumblixSeats == 0 || gArena.screenState != ScreenTumblixPlay) {
    ASSERT_EQ(StartQuickTumblix(1), 1);
    gArena.screenState = ScreenTumblixPlay;
  }
  // The HUD shown, as "Hud On" shows it after an earlier press hid it.
  if (gHudAllHidden) {
    for (int i = 0; i < 12; ++i) gHudPanels[i].visible = 1;
    gHudAllHidden = 0;
  }
  T::MoveTo({450, 300});
  ASSERT_EQ(gArena.screenState, ScreenTumblixPlay);
}
// A race under way, from the main menu's "veloxa" and the chooser's "play".
void RaceUnderWay() { ASSERT_NO_FATAL_FAILURE(T::Race()); }
// A game of the quick-game launcher's category (3 Clonkit, 4 Spindrel),
// started as the main menu's right click starts it.
void QuickGame(int category, uint32_t state) {
  T::MainMenu();
  gFrontEnd.arenaDetailOpen = 0;
  gFrontEnd.jukeboxOverlay = 0;
  gQuickGameCategory = category;
  gArena.screenState = ScreenQuickGame;
  T::MoveTo(kAway);
  T::MoveTo(kAway);
  ASSERT_EQ(gArena.screenState, state);
}
void Clonkit() { ASSERT_NO_FATAL_FAILURE(QuickGame(3, ScreenClonkit)); }
// Spindrel's start screen, as the main menu's "spindrel" leads to it.
void SpindrelStart() {
  T::MainMenu();
  T::HeldClick(T::LabelOf(3));  // "spindrel"
  T::MoveTo(kAway);
  T::MoveTo(kAway);
  ASSERT_EQ(gArena.screenState, ScreenSpindrel);
  // A game left under way comes back: F1 goes back to the start screen.
  if (gSpindrelPhase != 0) T::Tap({kF1});
  ASSERT_EQ(gSpindrelPhase, 0u);
}
void Spindrel() { ASSERT_NO_FATAL_FAILURE(QuickGame(4, ScreenSpindrel)); }
// Blackjack as the card chooser enters it.
void CardTable() {
  T::MainMenu();
  gFrontEnd.arenaDetailOpen = 0;
  gFrontEnd.jukeboxOverlay = 0;
  gCardTable.PlayBlackjack(1);
  gBlackjack.instructionsHidden = 1;
  gFrontEnd.inGameMenuOpen = 0;
  gFromCardMenu = 0;
  gFrontEnd.LayoutEscapeMenuFrame(1);
  gArena.screenState = ScreenBlackjack;
  for (int i = 0; i < 10 && gBlackjack.phase != 1; ++i) T::MoveTo(kAway);
  ASSERT_EQ(gArena.screenState, ScreenBlackjack);
}

// Ctrl+A's arena-and-camera overlay over the game, its option column shown.
std::function<void()> ArenaCamera(void (*game)()) { return drawn_controls::ArenaCameraOver(game); }
// The same in its texture view.
std::function<void()> ArenaCameraTextures(void (*game)()) {
  return [game] {
    ASSERT_NO_FATAL_FAILURE(game());
    const uint32_t state = gArena.screenState;
    gTextureView = 1;
    T::Tap({kCtrl, kA});
    ASSERT_EQ(gFrontEnd.arenaDetailOpen, 1u);
    ASSERT_EQ(gTextureView, 1u);
    ASSERT_EQ(gArena.screenState, state);
    T::MoveTo(kAway);
  };
}
// The middle of value row k of Ctrl+A's column ("Top Blend Alpha Is %d" is
// row 6), where the pointer shows the row's slider.
constexpr Point ValueRow(int k) { return {110, 1 + 17 * k + 8}; }
// A slider the overlay's row k shows under the pointer.
bool SliderOfRow(const PressNote& n, int k) {
  return IsSliderIn(n, Rect{10, 1 + 17 * k, 210, 1 + 17 * k + 17});
}

// F4's jukebox panel over the game, its page closed, its corner at `at`
// (where the player has moved it: clear of the screen's own controls).
std::function<void()> JukeboxPanel(void (*game)(), Point at = {550, 125}) {
  return [game, at] {
    ASSERT_NO_FATAL_FAILURE(game());
    const uint32_t state = gArena.screenState;
    ResetJukeboxPanels();
    T::Tap({kF4});
    ASSERT_EQ(gFrontEnd.jukeboxOverlay, 1u);
    ASSERT_EQ(gArena.screenState, state);
    gJukeboxPanelPos[0] = at.x;
    gJukeboxPanelPos[1] = at.y;
    T::MoveTo(kAway);
  };
}

// The jukebox panel's page over the game, opened with its "More" and
// turned to tab `tab` (0 Volume, 1 Radio, 2 Visuals, 3 Favorites) by a
// click on the tab.
std::function<void()> JukeboxPage(void (*game)(), int tab) {
  return [game, tab] {
    ASSERT_NO_FATAL_FAILURE(JukeboxPanel(game)());
    T::HeldClick({gJukeboxPanelPos[0] + 140, gJukeboxPanelPos[1] + 62});  // "More"
    ASSERT_EQ(ShownPageState(), 1);
    static constexpr Point kTabs[4] = {{17, 81}, {65, 81}, {110, 81}, {168, 82}};
    T::HeldClick({gJukeboxPanelPos[0] + kTabs[tab].x, gJukeboxPanelPos[1] + kTabs[tab].y});
    ASSERT_EQ(gOwnMusicEngine ? gLocalJukeboxTab : gJukeboxTab, tab);
    T::MoveTo(kAway);
  };
}
// A MIDI song's sound font shows in the panel's title strip: the song the
// panel shows is held to be one.
void KeepMidi() { gSongType = 0; }
// The delete prompt, opened with the Delete key over the panel's body
// (between the seek slider and the buttons) with the game's own engine. The
// song it would delete is named outside the music folders, where "Yes"
// deletes nothing.
std::function<void()> DeletePrompt(void (*game)()) {
  return [game] {
    ASSERT_NO_FATAL_FAILURE(JukeboxPanel(game)());
    ASSERT_EQ(gOwnMusicEngine, 1u);
    std::snprintf(gJukeboxSongPath, sizeof gJukeboxSongPath, "%s", "not-a-song.mid");
    T::MoveTo({gJukeboxPanelPos[0] + 100, gJukeboxPanelPos[1] + 9});
    T::Tap({kDelete});
    ASSERT_EQ(gJukeboxDeletePrompt, 1);
    T::MoveTo(kAway);
  };
}

// Alt+M's song list beside the jukebox panel over the game.
std::function<void()> SongList(void (*game)()) {
  return [game] {
    ASSERT_NO_FATAL_FAILURE(JukeboxPanel(game)());
    gSongListPage = 0;
    T::Tap({kAlt, kM});
    ASSERT_EQ(gSongListOpen, 1);
    T::MoveTo(kAway);
  };
}

// A finished game's player card, grown in over the results, after a race's
// own menu was opened and closed (the menu frame was last laid out for the
// race's).
void FinishedGameCard() {
  ASSERT_NO_FATAL_FAILURE(T::Race());
  T::Tap({kEsc});
  ASSERT_EQ(gFrontEnd.inGameMenuOpen, 1);
  T::Tap({kEsc});
  T::MainMenu();
  ASSERT_EQ(StartQuickTumblix(1), 1);
  gArena.screenState = ScreenTumblixPlay;
  T::MoveTo({450, 300});
  // A stack up to the top of the arena: the next shape has no room.
  for (int r = 0; r < gArena.rows; ++r)
    for (int c = 0; c < gArena.columns; ++c) gArena.grid[r][c] = (r + c) % 2 ? 1 + (c % 7) * 16 : 0;
  gArena.settings->activeSpeed = 30.0f;
  // A result that is not ranked: the player card follows the game at once,
  // with no name to type.
  gResultsMayRank = 0;
  for (int k = 0; k < 2000 && gArena.screenState == ScreenTumblixPlay; ++k) T::MoveTo({450, 300});
  ASSERT_EQ(gArena.screenState, ScreenGameOver);
  gFrontEnd.bgStepInterval = 0;
  const BoxFrameItem* card = nullptr;
  for (int k = 0; k < 3000 && !(card && card->done); ++k) {
    T::MoveTo(kAway);
    card = gFrontEnd.statsCardFrame.items[20];
  }
  ASSERT_TRUE(card && card->done) << "the player card has grown";
  T::MoveTo(kAway);
}
// The arena games' menu over the finished game's results, as the player
// card's close button opens it.
void FinishedGameMenu() {
  ASSERT_NO_FATAL_FAILURE(FinishedGameCard());
  const SpriteInstance& close = gFrontEnd.tableButtons[10];
  T::HeldClick({close.x + 4, close.y + 4});
  ASSERT_EQ(gFrontEnd.inGameMenuOpen, 1);
  for (int k = 0; k < 300 && !(gFrontEnd.menuBoxFrame.items[3] && gFrontEnd.menuBoxFrame.items[3]->done); ++k)
    T::MoveTo(kAway);
  T::MoveTo(kAway);
}

// The main menu with nothing over it.
void MainMenu() {
  T::MainMenu();
  gFrontEnd.arenaDetailOpen = 0;
  gFrontEnd.jukeboxOverlay = 0;
  gMenuActivityTimer = 0.0f;
  T::MoveTo(kAway);
  ASSERT_EQ(gArena.screenState, ScreenMainMenu);
}
// The editors hub: the main menu's "draviks tools" with its editors'
// labels shown.
void ToolsMenu() {
  ASSERT_NO_FATAL_FAILURE(MainMenu());
  T::HeldClick(T::LabelOf(13));
  T::MoveTo(kAway);
  ASSERT_EQ(gArena.screenState, ScreenToolsMenu);
}

// A screen of the main menu, reached by its label (6 "options", 8
// "instructions").
std::function<void()> ByLabel(int slot, uint32_t state) {
  return [slot, state] {
    ASSERT_NO_FATAL_FAILURE(MainMenu());
    T::ByLabel(slot);
    ASSERT_EQ(gArena.screenState, state);
  };
}
// The high scores browser with its list moved down and an item chosen.
void HighScores() {
  ASSERT_NO_FATAL_FAILURE(MainMenu());
  T::HighScores();
  // Still, as the list stands once a page turned by an arrow has come.
  gBrowser.paging = 0;
  gBrowser.offset = 0.0f;
  T::MoveTo(kAway);
  ASSERT_EQ(gArena.screenState, ScreenHighScores);
}
// The browser's detailed view of its game type: the game mode's ranking
// table over the browser, as its "view detailed high scores and stats"
// shows it, no score flow under way and no overlay over it.
void RankingTable() {
  ASSERT_NO_FATAL_FAILURE(HighScores());
  gFrontEnd.scoreEntryState = 0;
  gModeRankingsShown = 0;
  gFrontEnd.scoringDetailsShown = 0;
  T::HeldClick({400, 55});
  ASSERT_EQ(gArena.screenState, ScreenRankingEntry);
  T::MoveTo(kAway);
  ASSERT_EQ(gArena.screenState, ScreenRankingEntry);
}
// The instructions' Tumblix topic, with its two buttons.
void InstructionsTumblix() {
  ASSERT_NO_FATAL_FAILURE(ByLabel(8, ScreenInstructions)());
  T::HeldClick({140, 90 + 55 * 2 + 10});
  T::MoveTo(kAway);
  ASSERT_EQ(gInstructionsTopic, 2);
}
// The manual over the main menu, grown, on its first page.
void Manual() {
  ASSERT_NO_FATAL_FAILURE(MainMenu());
  T::HeldClick(T::LabelOf(20));
  ASSERT_EQ(gFrontEnd.manualOpen, 1u);
  T::GrowManual();
  T::MoveTo(kAway);
}

// The post-game score screen, as the main menu's "tumblix" leads to it (and
// a game's end): its game types' list moved down from its top, as a page
// turned by its arrow leaves it, so that both ways it scrolls.
void PostGameScores() {
  ASSERT_NO_FATAL_FAILURE(MainMenu());
  gPostGameView = 0;
  gChooserShowsChallenges = 0;
  T::ByLabel(1);  // "tumblix"
  ASSERT_EQ(gArena.screenState, ScreenPostGameScores);
  gPostGameList.top = 9;
  gPostGameList.offset = 0.0f;
  gPostGameList.paging = 0;
  T::MoveTo(kAway);
  ASSERT_EQ(gArena.screenState, ScreenPostGameScores);
}
// Its "demo": the computers play the game type on, with the HUD.
void GameSummary() {
  ASSERT_NO_FATAL_FAILURE(PostGameScores());
  const Rect demo{460, 350, 460 + gFrontEnd.font.MeasureText("demo", 30), 380};
  T::HeldClick({(demo.left + demo.right) / 2, 365});
  ASSERT_EQ(gArena.screenState, ScreenGameSummary);
  gHudOptionsTimer = 90.0f;
  T::MoveTo({452, 300});
}
// Ctrl+N over the post-game score screen: the in-game options panel over
// the game that runs on behind it, in the view `view` gives it (the mode
// pressed as a player presses it, the settings it shows as a game type may
// hold them).
constexpr uint8_t kN = 0x31;
constexpr Point kArcadeMode{400, 400}, kAdvancedMode{400, 430}, kKidMode{400, 460}, kUltimateMode{400, 490},
    kTimeChallenge{400, 520}, kLinesChallenge{400, 550};
// F1 over Tumblix play: a new run of the game-mode entry, on the post-game
// screen.
void PostGameFromPlay() {
  ASSERT_NO_FATAL_FAILURE(TumblixPlay());
  T::Tap({kF1});
  T::MoveTo(kAway);
  ASSERT_EQ(gArena.screenState, ScreenPostGameScores);
}
std::function<void()> OptionsPanel(std::function<void()> view, void (*way)() = PostGameScores) {
  return [view, way] {
    ASSERT_NO_FATAL_FAILURE(way());
    if (!gOptionsPanelShown) T::Tap({kCtrl, kN});
    ASSERT_EQ(gOptionsPanelShown, 1u);
    T::MoveTo(kAway);
    gPanelSearchActive = 0;
    gPanelListPage = 0;
    gPanelShowDescription = 1;
    if (view) view();
    T::MoveTo(kAway);
    T::MoveTo(kAway);
    ASSERT_EQ(gArena.screenState, ScreenPostGameScores);
    ASSERT_EQ(gOptionsPanelShown, 1u);
  };
}
// The mode settings and rule column of a mode, its settings as given.
std::function<void()> PanelMode(Point mode, std::function<void(GameTypeSettings&)> settings) {
  return OptionsPanel([mode, settings] {
    T::HeldClick(mode);
    T::MoveTo(kAway);
    ASSERT_EQ(gPanelShowDescription, 0u);
    if (settings) settings(*gArena.settings);
  });
}
// A challenge list box with six lists in use, so that it pages.
std::function<void()> PanelList(Point mode) {
  return OptionsPanel([mode] {
    for (int i = 0; i < 6; ++i) {
      gGameTypeImage.ultimateSlots[i].used = 1;
      gGameTypeImage.linesUsed[i] = 1;
      gGameTypeImage.timeUsed[i] = 1;
    }
    gUltimateListPage = gLinesListPage = gTimeListPage = 0;
    T::HeldClick(mode);
    T::MoveTo(kAway);
    ASSERT_NE(gPanelModeList, 0);
  });
}
void CheatsOn(GameTypeSettings& s) {
  s.cheatsOn = 1;
  s.neverEndingMode = 1;
}
void CheatsOff(GameTypeSettings& s) {
  s.cheatsOn = 0;
  s.neverEndingMode = 0;
}
void AssistsOn(GameTypeSettings& s) {
  s.cheatsOn = 0;
  s.smartRotate = 1;
  s.autoLandingDistance = 6;
}
void AssistsOff(GameTypeSettings& s) {
  s.cheatsOn = 0;
  s.smartRotate = 0;
  s.autoLandingDistance = 0;
}
void ShapeWeights(GameTypeSettings&) {
  T::HeldClick({760, 364});  // "Line Up" in Arcade mode
  T::MoveTo(kAway);
  ASSERT_EQ(gPanelRuleSection, 1);
}

// The grid editor, as PEXMORA_GRID_EDITOR=1 opens it from the main menu's
// first frame.
void GridEditor() {
  ASSERT_NO_FATAL_FAILURE(MainMenu());
  ::setenv("PEXMORA_GRID_EDITOR", "1", 1);
  gQuickStartChecked = 0;
  T::MoveTo(kAway);
  ::unsetenv("PEXMORA_GRID_EDITOR");
  ASSERT_EQ(gArena.screenState, ScreenGridEditor);
  T::MoveTo(kAway);
  T::MoveTo(kAway);
}

// Esc over a race: the race's menu over the paused race.
void RaceMenu() {
  ASSERT_NO_FATAL_FAILURE(RaceUnderWay());
  T::Tap({kEsc});
  ASSERT_EQ(gFrontEnd.inGameMenuOpen, 1);
  ASSERT_EQ(gArena.screenState, ScreenVeloxa);
  T::MoveTo(kAway);
}
// Esc over Spindrel: its quick menu.
void SpindrelMenu() {
  ASSERT_NO_FATAL_FAILURE(Spindrel());
  T::Tap({kEsc});
  ASSERT_EQ(gFrontEnd.inGameMenuOpen, 1);
  ASSERT_EQ(gArena.screenState, ScreenSpindrel);
  T::MoveTo(kAway);
}

// Play with the HUD's "Game Options" panel shown, as a moving pointer shows it.
void KeepHudOptions() {
  if (gHudOptionsShown) gHudOptionsTimer = 90.0f;
}
void PlayHud() {
  ASSERT_NO_FATAL_FAILURE(TumblixPlay());
  gHudOptionsTimer = 90.0f;
  T::MoveTo({452, 300});
  ASSERT_EQ(gHudOptionsShown, 1u);
}
// The HUD over play with its editors shown, as a moving pointer shows them.
void KeepHudEditors() {
  if (gHudEditShown) gHudEditTimer = gHudOptionsTimer = 90.0f;
}
void HudEditors() {
  ASSERT_NO_FATAL_FAILURE(TumblixPlay());
  gArena.settings->hudLocked = 0;
  gHudEditTimer = gHudOptionsTimer = 90.0f;
  T::MoveTo({452, 300});
  ASSERT_EQ(gHudEditShown, 1u);
}
// Alt+F3 over play: the scoring details, their player's name not being typed.
void ScoringDetails() {
  ASSERT_NO_FATAL_FAILURE(TumblixPlay());
  gScoringNameEditing = 0;
  gFrontEnd.scoringDetailsShown = 0;
  T::Tap({kAlt, kF3});
  ASSERT_EQ(gFrontEnd.scoringDetailsShown, 1u);
  T::MoveTo(kAway);
}
// Ctrl+F3 over play: the game-mode rankings, drawn over the whole screen.
void ModeRankings() {
  ASSERT_NO_FATAL_FAILURE(TumblixPlay());
  gModeRankingsShown = 0;
  T::Tap({kCtrl, kF3});
  ASSERT_EQ(gModeRankingsShown, 1u);
  // The tables keep the mode they last showed: "Arcade" shows its own,
  // with their scrolling choices.
  T::HeldClick({20 + 55, 490 + 10});
  T::MoveTo(kAway);
}
// Ctrl+Q over the game: the exit popup, laid out at the pointer.
std::function<void()> ExitPopup(void (*game)()) {
  return [game] {
    ASSERT_NO_FATAL_FAILURE(game());
    gExitRequested = 0;
    T::MoveTo({300, 300});
    T::Tap({kCtrl, kQ});
    ASSERT_EQ(gExitRequested, 1);
    T::GrowExitPopup();
    T::MoveTo(kAway);
  };
}
// Esc over the card table: the card games' menu.
void CardTableMenu() {
  ASSERT_NO_FATAL_FAILURE(CardTable());
  T::Tap({kEsc});
  ASSERT_EQ(gFrontEnd.inGameMenuOpen, 1);
  ASSERT_EQ(gArena.screenState, ScreenBlackjack);
  for (int k = 0; k < 300 && !(gFrontEnd.menuBoxFrame.items[3] && gFrontEnd.menuBoxFrame.items[3]->done); ++k)
    T::MoveTo(kAway);
  T::MoveTo(kAway);
}

// P over play: the pause screen.
void Pause() {
  ASSERT_NO_FATAL_FAILURE(TumblixPlay());
  T::Tap({kP});
  ASSERT_EQ(gArena.screenState, ScreenLevelEditor);
}
// F9 over play: the level editor over the game.
void LevelEditorOverPlay() {
  ASSERT_NO_FATAL_FAILURE(TumblixPlay());
  gLevelEditorOpen = 0;
  T::Tap({kF9});
  ASSERT_EQ(gLevelEditorOpen, 1u);
  T::MoveTo(kAway);
}
// Ctrl+F9 over play: the editors hub's picture-level editor.
void LevelEditorFromPlay() {
  ASSERT_NO_FATAL_FAILURE(TumblixPlay());
  T::Tap({kCtrl, kF9});
  ASSERT_EQ(gArena.screenState, ScreenEditors);
  ASSERT_EQ(gEditorSelector, 1u);
  T::MoveTo(kAway);
}
// Shift+F9 in a race: the track-piece editor.
void TrackPieceEditor() {
  ASSERT_NO_FATAL_FAILURE(RaceUnderWay());
  T::Tap({kShift, kF9});
  ASSERT_EQ(gArena.screenState, ScreenEditors);
  ASSERT_EQ(gEditorSelector, 6u);
  T::MoveTo(kAway);
}
// The jukebox panel's controls, pressed where the screen's own are pressed
// in a scene of their own.
bool OfPanel(const PressNote& n) {
  return n.panel == "jukebox panel" || n.panel == "song list" || n.name == "float slider 26";
}

// The editors hub's picture-level editor on one of its pages, over a level
// of the test's own folder (what it saves stays there), whose list holds
// that level.
std::function<void()> PictureLevelEditor(int32_t page) {
  return [page] {
    ASSERT_NO_FATAL_FAILURE(MainMenu());
    ResetScreenSwitches();
    level_editor_test::WriteListedLevel(T::WriteBytes, "press levels", "press", "Press");
    gEditorSelector = 1;
    gArena.screenState = ScreenEditors;
    T::MoveTo(kAway);
    T::MoveTo(kAway);
    gEditorMode = page;
    T::MoveTo(kAway);
    T::MoveTo(kAway);
    ASSERT_EQ(gArena.screenState, ScreenEditors);
  };
}

// A Clonkit editor of the editors hub (selector 0 the levels', 6 the track
// pieces'), its help opened with Esc, on its page `page`.
std::function<void()> ClonkitEditorHelp(uint32_t selector, int32_t page) {
  return [selector, page] {
    ASSERT_NO_FATAL_FAILURE(MainMenu());
    ResetScreenSwitches();
    std::memset(gArena.grid, 0, sizeof gArena.grid);
    gEditorSelector = selector;
    gArena.screenState = ScreenEditors;
    T::MoveTo(kAway);
    T::MoveTo(kAway);
    T::Tap({kEsc});
    ASSERT_EQ(gEditorHelp, 1u);
    gEditorHelpPage = page;
    T::MoveTo(kAway);
  };
}
// The Clonkit level editor of the editors hub (selector 0), over an empty map.
void ClonkitEditorScreen() {
  ASSERT_NO_FATAL_FAILURE(MainMenu());
  ResetScreenSwitches();
  std::memset(gArena.grid, 0, sizeof gArena.grid);
  gEditorSelector = 0;
  gArena.screenState = ScreenEditors;
  T::MoveTo(kAway);
  T::MoveTo(kAway);
  ASSERT_EQ(gArena.screenState, ScreenEditors);
  ASSERT_EQ(gEditorHelp, 0u);
}
// The track-piece editor as Shift+F9 opens it in a race, its help opened
// with Esc.
void TrackPieceEditorHelp() {
  ASSERT_NO_FATAL_FAILURE(RaceUnderWay());
  T::Tap({kShift, kF9});
  ASSERT_EQ(gArena.screenState, ScreenEditors);
  ASSERT_EQ(gEditorSelector, 6u);
  T::MoveTo(kAway);
  T::Tap({kEsc});
  ASSERT_EQ(gEditorHelp, 1u);
  T::MoveTo(kAway);
}

// The Cardforge editor of the editors hub, a new game's table.
void CardforgeEditor() {
  ASSERT_NO_FATAL_FAILURE(MainMenu());
  ResetScreenSwitches();
  gEditorSelector = 3;
  gArena.screenState = ScreenEditors;
  T::MoveTo(kAway);
  T::MoveTo(kAway);
  ASSERT_EQ(gArena.screenState, ScreenEditors);
}
// Its placement panel, as "new stack" opens it.
void CardforgePlacement() {
  ASSERT_NO_FATAL_FAILURE(CardforgeEditor());
  T::HeldClick({60, 581});  // "new stack"
  T::MoveTo(kAway);
  ASSERT_EQ(gCardTable.editorMouseMode, 1);
}
// Its game attributes page, as "game attributes" opens it.
void CardforgeAttributes() {
  ASSERT_NO_FATAL_FAILURE(CardforgeEditor());
  T::HeldClick({380, 581});  // "game attributes"
  T::MoveTo(kAway);
  ASSERT_EQ(gCardforgeAttributesPage, 1);
}
// A stack placed ("new stack", "accept") and its panel on page `page` (1
// the layout, 2 the stack's attributes, 3 to 6 the rules).
std::function<void()> CardforgeStackPage(int32_t page) {
  return [page] {
    ASSERT_NO_FATAL_FAILURE(CardforgePlacement());
    T::HeldClick({60, 581});  // "accept"
    T::MoveTo(kAway);
    ASSERT_GE(gCardTable.definition.stackCount, 1);
    gCardforgeSelectedStack = 0;
    gCardforgeEditorPage = page;
    gCardforgeRepositionPanel = 1;
    T::MoveTo(kAway);
    T::MoveTo(kAway);
  };
}

// F3's picture settings over play.
void PictureSettings() {
  ASSERT_NO_FATAL_FAILURE(TumblixPlay());
  T::Tap({kF3});
  ASSERT_EQ(gArena.screenState, ScreenPictureSettings);
}
// Esc over play: the game's options screen, the game going on behind it.
void GameOptions() {
  ASSERT_NO_FATAL_FAILURE(TumblixPlay());
  T::Tap({kEsc});
  ASSERT_EQ(gArena.screenState, ScreenGameOptions);
}

// The jukebox panel's button row, seek slider and page tabs, which every
// page of the panel shows.
const std::vector<std::string> kPanelRow = {"Previous", "Next",   "More",    "Shuffle",  "float slider 26",
                                            "Volume",   "Radio", "Visuals", "Favorites"};
// The HUD's "Game Options" buttons, which play shows under the panels
// over it.
const std::vector<std::string> kHudButtons = {"Edit Hud", "Lock Hud", "Hud Off", "Hud On",      "Hud Reset",
                                              "Reload",   "Options",  "Restart", "Start Screen"};
std::vector<std::string> Join(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
constexpr const char* kPressedOnTheVolumePage = "pressed over play and over the Volume page";
constexpr const char* kPressedOverPlay = "pressed over play (TumblixPlayHud)";

constexpr const char* kWritesTheGame =
    "it writes the game's file into the card games' folder of the run folder the tests share";
constexpr const char* kPaletteOverTumblix =
    "pressed over Tumblix: the palette lies at the screen's left over every game";
// The palette's cells.
std::vector<std::string> PaletteCells() {
  std::vector<std::string> cells;
  for (int i = 0; i < 112; ++i) cells.push_back("colour " + std::to_string(i));
  return cells;
}

const Scene kScenes[] = {
    // The front end.
    {"MainMenu", MainMenu},
    {"EditorsHub", ToolsMenu},
    {"MusicAndDisplay", ByLabel(6, ScreenMusicOptions)},
    {"HighScores", HighScores},
    {"RankingTable", RankingTable},
    {"Instructions", ByLabel(8, ScreenInstructions)},
    {"InstructionsTumblixTopic", InstructionsTumblix},
    {"Manual", Manual},
    // Over Tumblix.
    {"TumblixPlayHud", PlayHud, {452, 300}, KeepHudOptions},
    {"TumblixArenaCameraOverlay", ArenaCamera(TumblixPlay)},
    {"TumblixArenaCameraTextureView", ArenaCameraTextures(TumblixPlay)},
    // A value row under the pointer is its slider.
    {"TumblixArenaCameraValueRowSlider", ArenaCamera(TumblixPlay), ValueRow(6), {}, {}, "",
     [](const PressNote& n) { return SliderOfRow(n, 6); }},
    {"TumblixSongList", SongList(TumblixPlay)},
    {"TumblixPause", Pause},
    {"TumblixJukeboxPanel", JukeboxPanel(TumblixPlay), kAway, KeepMidi, kHudButtons, kPressedOverPlay},
    {"TumblixJukeboxDeletePrompt", DeletePrompt(TumblixPlay), kAway, {}, Join(kPanelRow, kHudButtons),
     kPressedOverPlay},
    {"TumblixJukeboxVolumePage", JukeboxPage(TumblixPlay, 0), kAway, {}, kHudButtons, kPressedOverPlay},
    {"TumblixJukeboxRadioPage", JukeboxPage(TumblixPlay, 1), kAway, {}, Join(kPanelRow, kHudButtons),
     kPressedOnTheVolumePage},
    {"TumblixJukeboxVisualsPage", JukeboxPage(TumblixPlay, 2), kAway, {}, Join(kPanelRow, kHudButtons),
     kPressedOnTheVolumePage},
    {"TumblixJukeboxFavoritesPage", JukeboxPage(TumblixPlay, 3), kAway, {}, Join(kPanelRow, kHudButtons),
     kPressedOnTheVolumePage},
    {"TumblixHudEditors", HudEditors, {452, 300}, KeepHudEditors},
    {"TumblixPictureSettings", PictureSettings},
    {"TumblixGameOptions", GameOptions, {500, 596}},
    {"TumblixScoringDetails", ScoringDetails},
    {"TumblixModeRankings", ModeRankings},
    {"TumblixExitPopup", ExitPopup(TumblixPlay), kAway, {}, {"yes"}, "it ends the program"},
    {"TumblixFinishedGameCard", FinishedGameCard},
    {"TumblixFinishedGameMenu", FinishedGameMenu},
    {"TumblixLevelEditorOverPlay", LevelEditorOverPlay},
    // After a Tumblix game.
    {"PostGameScores", PostGameScores},
    {"GameSummary", GameSummary, {452, 300}, KeepHudOptions},
    // Ctrl+N's options panel over the post-game screen, in each of its views.
    {"OptionsPanel", OptionsPanel({})},
    {"TumblixF1OptionsPanel", OptionsPanel({}, PostGameFromPlay)},
    {"OptionsPanelArcadeRules", PanelMode(kArcadeMode, CheatsOn)},
    {"OptionsPanelArcadeRulesVeiled", PanelMode(kArcadeMode, CheatsOff)},
    {"OptionsPanelShapeWeights", PanelMode(kArcadeMode, ShapeWeights)},
    {"OptionsPanelLineUp", PanelMode(kAdvancedMode, {})},
    {"OptionsPanelKidAssists", PanelMode(kKidMode, AssistsOn)},
    {"OptionsPanelKidAssistsVeiled", PanelMode(kKidMode, AssistsOff)},
    {"OptionsPanelUltimateList", PanelList(kUltimateMode)},
    {"OptionsPanelTimeChallengeList", PanelList(kTimeChallenge)},
    {"OptionsPanelLinesChallengeList", PanelList(kLinesChallenge)},
    // The editors.
    {"GridEditor", GridEditor},
    {"GridEditorArenaCameraOverlay", ArenaCamera(GridEditor)},
    {"GridEditorJukeboxPanel", JukeboxPanel(GridEditor)},
    {"ClonkitEditorJukeboxPanel", JukeboxPanel(ClonkitEditorScreen)},
    // The panel where the player has moved it, clear of the page's controls,
    // which are pressed over the test's own level (here the editor has the
    // level in play, which its "Save / Exit" would write).
    {"LevelEditorJukeboxPanel", JukeboxPanel(LevelEditorFromPlay, {550, 290}), kAway, {}, {}, "", OfPanel},
    {"LevelEditorPicturePage", PictureLevelEditor(EditorPicturePage)},
    {"LevelEditorBlendOptions", PictureLevelEditor(EditorBlendPage)},
    {"LevelEditorHelp", PictureLevelEditor(EditorHelpPage)},
    {"LevelEditorList", PictureLevelEditor(EditorListPage)},
    {"ClonkitEditorHelp", ClonkitEditorHelp(0, 0)},
    {"ClonkitEditorHelpSecondPage", ClonkitEditorHelp(0, 1)},
    {"TrackPieceEditorHelp", TrackPieceEditorHelp},
    {"CardforgeEditor", CardforgeEditor, kAway, {}, {"save"}, kWritesTheGame},
    {"CardforgeEditorPlacement", CardforgePlacement, kAway, {}, {"save"}, kWritesTheGame},
    {"CardforgeEditorGameAttributes", CardforgeAttributes},
    {"CardforgeEditorStackLayout", CardforgeStackPage(1), kAway, {}, {"save"}, kWritesTheGame},
    {"CardforgeEditorStackAttributes", CardforgeStackPage(2), kAway, {}, {"save"}, kWritesTheGame},
    {"CardforgeEditorRules1", CardforgeStackPage(3), kAway, {}, {"save"}, kWritesTheGame},
    {"CardforgeEditorRules2", CardforgeStackPage(4), kAway, {}, {"save"}, kWritesTheGame},
    {"CardforgeEditorRules3", CardforgeStackPage(5), kAway, {}, {"save"}, kWritesTheGame},
    {"CardforgeEditorRules4", CardforgeStackPage(6), kAway, {}, {"save"}, kWritesTheGame},
    {"TrackPieceEditorJukeboxPanel", JukeboxPanel(TrackPieceEditor)},
    // Over a race, whose arena lies at x 0.
    {"RaceArenaCameraOverlay", ArenaCamera(RaceUnderWay)},
    {"RaceArenaCameraTextureView", ArenaCameraTextures(RaceUnderWay), kAway, {}, PaletteCells(), kPaletteOverTumblix},
    {"RaceJukeboxPanel", JukeboxPanel(RaceUnderWay)},
    {"RaceMenu", RaceMenu},
    {"RaceSongList", SongList(RaceUnderWay)},
    {"RaceExitPopup", ExitPopup(RaceUnderWay), kAway, {}, {"yes"}, "it ends the program"},
    // Over Clonkit, Spindrel and a card table.
    {"ClonkitArenaCameraOverlay", ArenaCamera(Clonkit)},
    {"ClonkitArenaCameraTextureView", ArenaCameraTextures(Clonkit), kAway, {}, PaletteCells(), kPaletteOverTumblix},
    {"ClonkitJukeboxPanel", JukeboxPanel(Clonkit)},
    {"SpindrelJukeboxPanel", JukeboxPanel(Spindrel)},
    {"SpindrelMenu", SpindrelMenu},
    {"SpindrelStartScreen", SpindrelStart},
    {"CardTableArenaCameraOverlay", ArenaCamera(CardTable)},
    {"CardTableArenaCameraTextureView", ArenaCameraTextures(CardTable), kAway, {}, PaletteCells(),
     kPaletteOverTumblix},
    // Below the table's "card counter", which the panel's first place covers.
    {"CardTableJukeboxPanel", JukeboxPanel(CardTable, {550, 150})},
    {"CardTableMenu", CardTableMenu},
};

INSTANTIATE_TEST_SUITE_P(Scenes, DrawnControlsPressTest, ::testing::ValuesIn(kScenes), drawn_controls::SceneName);

}  // namespace PEXMORA_UNITY_ID
}  // namespace
