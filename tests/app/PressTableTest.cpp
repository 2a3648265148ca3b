// The press check beside the layout check: on each screen, every control
// the screen draws for a click (buttons, tabs, bars, links, list rows,
// slider boxes, and the jukebox panel where it shows) gets one click through
// whole frames of the program, as a player's pointer gives it (moved there,
// a frame to settle, the button held for three frames, let go), and what
// the control is for happens: the screen, a page, a value or the song
// changes. A control drawn under another takes none of the click. One row a
// screen; each click starts from the screen as its row brings it up.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "arcade/VeloxaRace.h"
#include "arcade/veloxa/Veloxa.h"
#include "engine/ColorMath.h"
#include "engine/PlayerSeat.h"
#include "options/OptionTable.h"
#include "options/OptionTiles.h"
#include "options/RaceChooser.h"
#include "scenery/effects/ParticleSettings.h"
#include "scenery/effects/ParticleSettingsScreen.h"
#include "scores/ScoreTables.h"
#include "app/ScreenDispatch.h"
#include "tests/app/OverlayScan.h"
#include "tests/app/PressTable.h"
#include "tumblix/Arena.h"
#include "tumblix/ArenaLook.h"

namespace {
namespace PEXMORA_UNITY_ID {

using namespace press_table;

class PressTableTest : public PressFrames, public ::testing::WithParamInterface<ScreenRow> {};

std::function<Point()> MenuLabel(int slot) {
  return [slot] { return PressFrames::LabelOf(slot); };
}

// Ctrl+A's overlay and the jukebox panel over the screen hide only what lies
// under their boxes: what the screen showed before either opened shows on
// (a screen that waits inside its frame for a click is left out).
TEST_P(PressTableTest, WhatTheScreenShowsStaysInSightUnderTheOverlays) {
  const ScreenRow& row = GetParam();
  if (row.click) {
    RecordProperty("left out", "the screen waits inside its frame for a click");
    return;
  }
  struct PutBack {
    std::function<void()> step;
    ~PutBack() {
      if (step) step();
    }
  } putBack{row.keep ? row.keep() : std::function<void()>{}};
  overlay_scan::ExpectNothingVanishesUnderTheOverlays(row.enter);
}

TEST_P(PressTableTest, EveryControlActsOnOneClick) {
  const ScreenRow& row = GetParam();
  for (const ControlPress& press : row.presses) {
    SCOPED_TRACE(press.control);
    struct PutBack {
      std::function<void()> step;
      ~PutBack() {
        if (step) step();
      }
    } putBack{row.keep ? row.keep() : std::function<void()>{}};
    ASSERT_NO_FATAL_FAILURE(row.enter());
    const Point at = press.at();
    const Check happened = press.effect();
    if (row.click) {
      row.click(at, press.held);
      EXPECT_TRUE(happened()) << "a click at (" << at.x << ", " << at.y << ") on the screen now "
                              << gArena.screenState;
    } else if (press.to) {
      const Point to = press.to();
      Carry(at, to);
      EXPECT_TRUE(happened()) << "carried from (" << at.x << ", " << at.y << ") to (" << to.x << ", " << to.y
                              << ") on the screen now " << gArena.screenState;
    } else {
      HeldClick(at, press.held);
      EXPECT_TRUE(happened()) << "a click at (" << at.x << ", " << at.y << ") on the screen now "
                              << gArena.screenState;
    }
  }
}

// The main menu's labels.
enum Slot {
  kVeloxa = 0, kTumblix = 1, kClonkit = 2, kSpindrel = 3, kCards = 4, kQuickGame = 5, kOptions = 6,
  kHighScores = 7, kInstructions = 8, kMultiPlayer = 9, kSinglePlayer = 10, kCheckers = 11, kExit = 12,
  kTools = 13, kLevelEdit = 14, kClonkitEdit = 15, kParticles = 16, kCardforgeEditor = 17, kCardforgePlay = 18,
  kDominos = 19, kManual = 20,
};

// The jukebox panel's controls where it shows: "More" opens its page, "Next"
// and "Previous" change the song (after "Next", "Previous" goes back), the
// seek slider's track moves the song.
std::vector<ControlPress> PanelPresses() {
  return {
      {"jukebox panel: More", OnPanel(140, 62), Becomes(ShownPageState(), 1)},
      {"jukebox panel: Next", OnPanel(90, 62), SongChanges()},
      {"jukebox panel: seek slider", SeekFarFromNow(), SongMoves()},
  };
}

// The option pages' tabs (their page buttons) that a page runs, each
// leading to its page.
std::vector<ControlPress> Tabs(std::initializer_list<int> buttons) {
  struct Tab {
    int button;
    const char* name;
    uint32_t page;
  };
  static constexpr Tab kTabs[] = {{35, "Cheats", ScreenCheatOptions},
                                  {36, "Colours", ScreenShapeColorOptions},
                                  {9, "All Options", ScreenOptionsBrowser},
                                  {38, "Camera", ScreenCameraOptions},
                                  {39, "Computer", ScreenComputerPlayerOptions}};
  std::vector<ControlPress> presses;
  for (int b : buttons) {
    for (const Tab& t : kTabs) {
      if (t.button == b) presses.push_back({t.name, PageButton(b), ToScreen(t.page)});
    }
  }
  return presses;
}

// A colour as it changes: its mode, speed, end colours and the entries of
// its list in use, and, where it does not change by itself (not active, or
// no speed), the colour it shows.
bool SameColouring(const Emitter& a, const Emitter& b) {
  const int n = a.colourCount < 0 ? 0 : a.colourCount > 20 ? 20 : a.colourCount;
  const bool still = !a.active || a.speed <= 0.0f;
  return a.mode == b.mode && a.active == b.active && a.speed == b.speed && a.colourCount == b.colourCount &&
         std::memcmp(a.startColour, b.startColour, sizeof a.startColour) == 0 &&
         std::memcmp(a.endColour, b.endColour, sizeof a.endColour) == 0 &&
         std::memcmp(a.colourList, b.colourList, sizeof a.colourList[0] * n) == 0 &&
         (!still || std::memcmp(a.colour, b.colour, sizeof a.colour) == 0);
}
// The target takes the colour of a swatch (clicked, or carried from it),
// as the swatch was before the click, which it did not have before.
Effect TakesColouring(const Emitter& to, const Emitter& from) {
  return [&to, &from] {
    const Emitter taken = from;
    const bool before = SameColouring(to, taken);
    return Check([&to, taken, before] { return !before && SameColouring(to, taken); });
  };
}

// A field of a player's seat, as the game options page sets it, is `to`.
// A point on a slider's track far from its knob: near the low end for a
// value in the upper half of its range, else toward the high end (short
// of the track's last five pixels, which take no press).
std::function<Point()> AwayFromKnob(const Slider& slider) {
  return [&slider] {
    const float value = slider.floatValue ? *slider.floatValue : slider.intValue ? *slider.intValue : 0.0f;
    const float range = slider.max - slider.min;
    const double share = range > 0.0f && (value - slider.min) / range > 0.5f ? 0.1 : 0.7;
    return OnTrack(slider, share)();
  };
}

// What the race menu's clicks change that outlives the test: the arena
// animation's speed, the race's target and the top tens; kept before a
// click and put back after it.
std::function<void()> KeepRaceChoices() {
  struct Kept {
    float animation = gArena.settings ? gArena.settings->animationSpeed : 0.0f;
    RaceRun run = gRaceRun;
    int32_t sliderX = gRaceSliderX, tableLast = gVeloxa.tableLast;
    std::vector<HighScoreEntry> tables{std::begin(gFrontEnd.racingScoreTables), std::end(gFrontEnd.racingScoreTables)};
  };
  auto kept = std::make_shared<Kept>();
  return [kept] {
    if (gArena.settings) gArena.settings->animationSpeed = kept->animation;
    gRaceRun = kept->run;
    gRaceSliderX = kept->sliderX;
    gVeloxa.tableLast = kept->tableLast;
    std::copy(kept->tables.begin(), kept->tables.end(), gFrontEnd.racingScoreTables);
  };
}
// The race menu over a race under way, as Esc opens it.
void RaceMenu() {
  ResetScreenSwitches();
  PressFrames::ByLabel(kVeloxa);
  PressFrames::HeldClick({380, 240});  // "play"
  PressFrames::MoveTo(kAway);
  PressFrames::Tap({kEsc});
  ASSERT_EQ(gFrontEnd.inGameMenuOpen, 1);
}
// The arena animation slider's knob, where it stands now, and a place on
// its bar far from it.
Point RaceSliderKnob() { return {gRaceSliderX + 2, 355}; }
Point RaceSliderFarEnd() { return {gRaceSliderX > 177 ? 90 : 260, 355}; }

// The values of every option the browser lists, kept before a click and
// put back after it (a slider's press sets one).
std::function<void()> KeepOptionValues() {
  struct Value {
    int32_t* i;
    float* f;
    int32_t iv;
    float fv;
  };
  std::vector<Value> values;
  for (const OptionRecord& r : gOptionTable) {
    if (r.intTarget || r.floatTarget)
      values.push_back({r.intTarget, r.floatTarget, r.intTarget ? *r.intTarget : 0, r.floatTarget ? *r.floatTarget : 0.0f});
  }
  return [values] {
    for (const Value& v : values) {
      if (v.i) *v.i = v.iv;
      if (v.f) *v.f = v.fv;
    }
  };
}

Effect SeatBecomes(int seat, uint32_t PlayerSeat::*field, uint32_t to) {
  return [seat, field, to] {
    return Check([seat, field, to] {
      const PlayerSeat* s = gMenuScreens.playerControls[seat];
      return s && s->*field == to;
    });
  };
}

std::vector<ControlPress> Join(std::vector<ControlPress> a, const std::vector<ControlPress>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

const std::vector<ScreenRow>& Rows() {
  static const std::vector<ScreenRow> rows = [] {
    std::vector<ScreenRow> r;
    using T = PressFrames;
    r.push_back({"MainMenu", T::MainMenu,
                 Join({
                          {"veloxa", MenuLabel(kVeloxa), ToScreen(ScreenRaceMenu)},
                          {"tumblix", MenuLabel(kTumblix), ToScreen(ScreenPostGameScores)},
                          {"clonkit", MenuLabel(kClonkit), Becomes(gMenuScreens.clonkitPanel, 1)},
                          {"spindrel", MenuLabel(kSpindrel), ToScreen(ScreenSpindrel)},
                          {"cards", MenuLabel(kCards), ToScreen(ScreenCardGames)},
                          {"checkers", MenuLabel(kCheckers), ToScreen(ScreenCheckers)},
                          {"draviks tools", MenuLabel(kTools), ToScreen(ScreenToolsMenu)},
                          {"dominos", MenuLabel(kDominos), ToScreen(ScreenDominoesSetup)},
                          {"quick game", MenuLabel(kQuickGame), None({ToScreen(ScreenMainMenu)})},
                          {"options", MenuLabel(kOptions), ToScreen(ScreenMusicOptions)},
                          {"high scores", MenuLabel(kHighScores), ToScreen(ScreenHighScores)},
                          {"instructions", MenuLabel(kInstructions), ToScreen(ScreenInstructions)},
                          {"single player", MenuLabel(kSinglePlayer), Becomes(gArena.multiPlayer, 1u)},
                          {"manual", MenuLabel(kManual), Becomes(gFrontEnd.manualOpen, 1u)},
                          {"exit", MenuLabel(kExit), Becomes(gFrontEnd.inGameMenuOpen, 1)},
                      },
                      PanelPresses())});
    // The right button on a game's label starts a quick game of that game.
    {
      auto quick = [](int category) {
        return All({Becomes(gQuickGameCategory, int32_t{category}), None({ToScreen(ScreenMainMenu)})});
      };
      r.push_back({"MainMenuRightClick",
                   [] {
                     T::MainMenu();
                     gQuickGameCategory = -1;
                   },
                   {
                       {"tumblix", MenuLabel(kTumblix), quick(0)},
                       {"checkers", MenuLabel(kCheckers), quick(2)},
                       {"spindrel", MenuLabel(kSpindrel), quick(4)},
                       {"veloxa", MenuLabel(kVeloxa), quick(6)},
                       {"clonkit", MenuLabel(kClonkit), quick(8)},
                       {"cards", MenuLabel(kCards), quick(9)},
                   },
                   [](Point at, int held) { T::HeldRightClick(at, held); }});
    }
    // The song list that Alt+M opens beside the panel on the main menu: a
    // row plays its song.
    r.push_back({"MainMenuSongList",
                 [] {
                   T::MainMenu();
                   T::MoveTo({700, 300});
                   T::Tap({kAlt, kM});
                   ASSERT_EQ(gSongListOpen, 1);
                 },
                 {
                     {"the first song's row", [] { return Point{gJukeboxPanelPos[0] - 240 + 100, 35 + 12}; },
                      SongChanges()},
                     {"the second song's row", [] { return Point{gJukeboxPanelPos[0] - 240 + 100, 35 + 30 + 12}; },
                      SongChanges()},
                 }});
    // The delete prompt that Delete opens at the pointer: "No" closes it.
    r.push_back({"MainMenuDeletePrompt",
                 [] {
                   T::MainMenu();
                   T::MoveTo({420, 300});
                   T::Tap({kDelete});
                   ASSERT_EQ(gJukeboxDeletePrompt, 1);
                 },
                 {{"No", At(420 + 45, 300 + 30), Becomes(gJukeboxDeletePrompt, uint8_t{0})}}});
    // Ctrl+A's arena-and-camera overlay, its option column over the main
    // menu's labels: a row takes the click, the label beneath none.
    r.push_back({"ArenaCameraOverlayOverTheMainMenu",
                 [] {
                   T::MainMenu();
                   gFrontEnd.arenaDetailOpen = 0;
                   T::Tap({kCtrl, kA});
                   ASSERT_EQ(gFrontEnd.arenaDetailOpen, 1u);
                   T::MoveTo(kAway);
                 },
                 {
                     {"Texturize Arena", At(110, 43), All({Changes(gArena.texturizeArena), Stays()})},
                     {"Instant Texture", At(110, 60), All({Changes(gArena.instantTexture), Stays()})},
                     {"Top Blend", At(110, 94), All({Changes(gArena.topBlendOn), Stays()})},
                 }});
    r.push_back({"ToolsMenu", T::ToolsMenu,
                 Join({
                          {"level edit", MenuLabel(kLevelEdit),
                           All({ToScreen(ScreenEditors), Becomes(gEditorSelector, 1u)})},
                          {"clonkit edit", MenuLabel(kClonkitEdit),
                           All({ToScreen(ScreenEditors), Becomes(gEditorSelector, 0u)})},
                          {"particle settings", MenuLabel(kParticles),
                           All({ToScreen(ScreenEditors), Becomes(gEditorSelector, 2u)})},
                          {"cardforge editor", MenuLabel(kCardforgeEditor),
                           All({ToScreen(ScreenEditors), Becomes(gEditorSelector, 3u)})},
                          {"cardforge play", MenuLabel(kCardforgePlay),
                           All({ToScreen(ScreenEditors), Becomes(gEditorSelector, 4u)})},
                          {"any other place", At(400, 100), ToScreen(ScreenMainMenu)},
                      },
                      PanelPresses())});
    const auto page = [](uint32_t state, int colourMode = 0) {
      return [state, colourMode] { T::OptionPage(state, colourMode); };
    };
    const auto pageWithPanel = [](uint32_t state) { return [state] { T::OptionPageWithPanel(state); }; };
    // The jukebox panel over a screen that the frame runs after the panel's
    // place (F4): it shows on top, its "Next" plays the next song and the
    // screen stays (the exit strip over the live game beneath the option
    // pages takes none of it).
    const ControlPress panelNext{"jukebox panel: Next", OnPanel(90, 62), All({PanelOnTop(), SongChanges(), Stays()})};
    r.push_back({"GameOptions", page(ScreenGameOptions),
                 Join({
                          {"Particles", At(30, 222),
                           All({ToScreen(ScreenShapeColorOptions), Becomes(gMenuScreens.colorPageMode, 2)})},
                          {"Auto Align", PageButton(0), WordChanges(7)},
                          {"Real Time", PageButton(1), WordChanges(5)},
                          {"Player Tag", PageButton(4), WordChanges(11)},
                          {"Smart Shadow", PageButton(2), WordChanges(3)},
                          {"Level Editor", At(435, 501), ToScreen(ScreenLevelEditor)},
                          {"Joystick Keys", At(435, 521), ToScreen(ScreenJoystickHotkeys)},
                          {"Main Menu", At(447, 544), ToScreen(ScreenMainMenu)},
                          {"Back to Game", At(442, 584), ToScreen(ScreenTumblixPlay)},
                          {"the speed's slider", OnTrack(gOptionTiles[48], 0.75), WordChanges(8)},
                          {"Block Skin", At(305, 586), Changes(gArena.blockStyle)},
                          {"the colour swatches", At(320, 245),
                           All({ToScreen(ScreenShapeColorOptions), Becomes(gMenuScreens.colorPageMode, 1)})},
                          {"the next level's arrow", [] { return MiddleOf(gMenuScreens.arrows[1]); },
                           Changes(gLevelNumber)},
                          {"Picture", PageButton(8), ToScreen(ScreenPictureSettings)},
                          {"Arena: 28 rows", PageButton(7), WordChanges(70)},
                          {"the drop speed's slider", OnTrack(gOptionTiles[51], 0.75), WordChanges(1)},
                          {"the mulligans' slider", OnTrack(gOptionTiles[43], 0.75), WordChanges(133)},
                          {"the spin sensitivity's slider", OnTrack(gOptionTiles[52], 0.75), WordChanges(0)},
                          {"the shape morphs' slider", OnTrack(gIntSliders[0], 0.75), WordChanges(132)},
                          {"the human blend's slider", OnTrack(gIntSliders[31], 0.8), WordChanges(111)},
                          {"the inactive blend's slider", OnTrack(gIntSliders[30], 0.8), WordChanges(116)},
                          {"the computer blend's slider", OnTrack(gIntSliders[32], 0.8), WordChanges(115)},
                          {"Player 2 into play", PageButton(15), WordChanges(13)},
                          {"Player 1's keys", PageButton(14),
                           All({ToScreen(ScreenControlOptions), Becomes(gMenuScreens.controlsPlayer, 0)})},
                          // Last: a computer player has no keys.
                          {"Player 1: CPU", PageButton(12), SeatBecomes(0, &PlayerSeat::computer, 1)},
                      },
                      Tabs({36, 9, 38, 39, 35}))});
    // Four players in play: each column's Human, CPU and Off, its keys, the
    // last column out of play, and the ghost row over each column.
    const auto column = [](int p, int k) { return PageButton(10 + 5 * p + k); };
    const auto ghost = [](int k) {
      return [k] { return Point{gMenuScreens.ghostSprites[k].x + gMenuScreens.ghostSprites[k].width / 2,
                                gMenuScreens.ghostSprites[k].y + 5}; };
    };
    // Two players in play: the second one off and back in as the computer,
    // the third column into play, the second out of it.
    r.push_back({"GameOptionsTwoPlayers", [] { T::OptionPage(ScreenGameOptions, 0, 2); },
                 {
                     {"Player 2: Off", column(1, 3), SeatBecomes(1, &PlayerSeat::active, 0)},
                     {"Player 2: CPU", column(1, 2), SeatBecomes(1, &PlayerSeat::computer, 1)},
                     {"Player 3 into play", column(2, 0), WordChanges(13)},
                     {"Player 2 out of play", column(1, 0), WordChanges(13)},
                 }});
    r.push_back({"GameOptionsFourPlayers", [] { T::OptionPage(ScreenGameOptions, 0, 4); },
                 {
                     {"Player 2: CPU", column(1, 2), SeatBecomes(1, &PlayerSeat::computer, 1)},
                     {"Player 4 out of play", column(3, 0), WordChanges(13)},
                     {"Player 2's keys", column(1, 4),
                      All({ToScreen(ScreenControlOptions), Becomes(gMenuScreens.controlsPlayer, 1)})},
                     {"Player 1's ghost", ghost(0), Changes(gArena.ghostMode[0])},
                     {"Player 4's ghost", ghost(3), Changes(gArena.ghostMode[3])},
                 }});
    r.push_back({"GameOptionsUnderTheJukeboxPanel", pageWithPanel(ScreenGameOptions), {panelNext}});
    // The arena-and-camera overlay open over an option page is not run
    // there (it does not fit, and the page would paint over it): the page's
    // "Real Time" where the overlay's rows would lie takes the click.
    r.push_back({"GameOptionsWithTheArenaCameraOverlayOpen",
                 [] {
                   T::OptionPage(ScreenGameOptions);
                   gFrontEnd.arenaDetailOpen = 0;
                   T::Tap({kCtrl, kA});
                   ASSERT_EQ(gFrontEnd.arenaDetailOpen, 1u);
                   T::MoveTo({500, 596});
                 },
                 {{"Real Time", PageButton(1), All({WordChanges(5), Stays()})}}});
    r.push_back({"Cheats",
                 [] {
                   T::OptionPage(ScreenCheatOptions);
                   gArena.settings->cheatsOn = 0;
                 },
                 Join({
                          {"Cheats Are Off", At(350, 12), WordChanges(74)},
                          {"Back", PageButton(32), ToScreen(ScreenGameOptions)},
                          {"Extras", At(450, 540), ToScreen(ScreenSoundOptions)},
                          {"Shape Morph", At(300, 39), WordChanges(134)},
                          {"Give 'N' Go", At(300, 76), WordChanges(89)},
                          {"Landings", At(300, 113), WordChanges(85)},
                          {"Mentor", At(300, 150), WordChanges(87)},
                          {"Break Away", At(300, 187), WordChanges(73)},
                          {"Shape Collision", At(300, 224), WordChanges(75)},
                          {"Never Ending", At(300, 261), WordChanges(105)},
                          {"Even Steven", At(300, 349), WordChanges(86)},
                          {"the never-ending lines slider", OnTrack(gIntSliders[0], 0.8), WordChanges(107)},
                      },
                      Tabs({36, 9, 39, 38}))});
    r.push_back({"ComputerPlayer", page(ScreenComputerPlayerOptions),
                 Join({
                          {"Back", PageButton(32), ToScreen(ScreenGameOptions)},
                          {"the valley penalty slider", OnTrack(gIntSliders[30], 0.8),
                           Changes(gArena.valleyPenalty())},
                      },
                      Tabs({35, 38, 36, 9}))});
    r.push_back({"Camera", page(ScreenCameraOptions),
                 Join({
                          {"Back", PageButton(32), ToScreen(ScreenGameOptions)},
                          {"camera follows the lowest", [] { return MiddleOf(gMenuScreens.cameraToggles[0]); },
                           Changes(gArena.cameraFollowsLowest())},
                          {"camera lock", [] { return MiddleOf(gMenuScreens.cameraToggles[1]); },
                           Changes(gArena.cameraLock())},
                      },
                      Tabs({35, 39, 36, 9}))});
    r.push_back({"Sound", page(ScreenSoundOptions),
                 Join({
                          {"Back", PageButton(32), ToScreen(ScreenCheatOptions)},
                          {"extras switch", [] { return MiddleOf(gMenuScreens.extrasSwitches[0]); }, WordChanges(92)},
                          {"the laugh's switch", At(470, 391), Changes(gSoundEffectOn[1])},
                          {"the music's volume slider", OnTrack(gFloatSliders[7], 0.8), Changes(gMusicVolume)},
                      },
                      Tabs({35, 38, 9, 39}))});
    // The colour page: its swatches give their colour to the edited one (a
    // click) or carry it (a preset onto the edited colour, onto a player's
    // swatch); its switches, buttons, sliders and tabs.
    Arena& a = gArena;
    const auto emitter = [](const Emitter& e) { return [&e] { return Point{e.x + e.w / 2, e.y + e.h / 2}; }; };
    const auto tile = [](int slot) { return ControlPress{"a slider", OnTrack(gOptionTiles[slot], 0.8),
                                                         SliderMoves(gOptionTiles[slot])}; };
    std::vector<ControlPress> colourPage = {
        {"Back", PageButton(32), ToScreen(ScreenGameOptions)},
        {"a shape colour", emitter(a.shapeColorEmitters[2]), TakesColouring(a.editEmitter, a.shapeColorEmitters[2])},
        {"a preset carried onto the edited colour", emitter(a.emitterPresets[9]),
         TakesColouring(a.editEmitter, a.emitterPresets[9]), emitter(a.editEmitter)},
        {"the edited colour's switch", At(435, 317), Changes(a.editEmitter.active)},
        {"the edited colour's mode", At(435, 366), Changes(a.editEmitter.mode)},
        {"Texturize Arena", At(268, 476), Changes(a.texturizeArena)},
        {"Instant Texture", At(402, 476), Changes(a.instantTexture)},
        tile(34), tile(35), tile(36), tile(81), tile(82), tile(44), tile(46), tile(47), tile(38),
    };
    for (const ControlPress& t : Tabs({35, 38, 9, 39})) colourPage.push_back(t);
    std::vector<ControlPress> blends = colourPage;
    for (const ControlPress& p : std::vector<ControlPress>{
             {"a blend colour", emitter(a.blendEmitters[1]), TakesColouring(a.editEmitter, a.blendEmitters[1])},
             {"Top Blend", At(260, 39), Changes(a.topBlendOn)},
             {"Bottom Blend", At(260, 84), Changes(a.bottomBlendOn)},
             {"Back Blend", At(260, 129), Changes(a.backBlendOn)},
             {"Shadow Blend", At(260, 174), Changes(a.shadowBlendOn)},
             tile(37), tile(41), tile(45), tile(40),
             {"player colours", At(440, 433), Becomes(gMenuScreens.colorPageMode, 1)},
         })
      blends.push_back(p);
    r.push_back({"ColourArenaBlends", page(ScreenShapeColorOptions, 0), blends});
    std::vector<ControlPress> players = colourPage;
    for (const ControlPress& p : std::vector<ControlPress>{
             {"a preset carried onto player 2's swatch", emitter(a.emitterPresets[20]),
              TakesColouring(gArenaEmitters[1], a.emitterPresets[20]), At(303 + 20, 44 + 10)},
             {"arena blends", At(440, 433), Becomes(gMenuScreens.colorPageMode, 0)},
         })
      players.push_back(p);
    r.push_back({"ColourPlayerColours", page(ScreenShapeColorOptions, 1), players});
    // The particle tuning panel: its tabs and the sliders of its rows.
    std::vector<ControlPress> particles = {
        {"Back", PageButton(32), ToScreen(ScreenGameOptions)},
        {"the second tab", At(220 + 45 + 22, 14), Becomes(gParticleTab, 1)},
        {"the sixth tab", At(220 + 45 * 5 + 22, 14), Becomes(gParticleTab, 5)},
    };
    for (const ParticleRow& row : kParticleRows) {
      if (row.kind == ParticleRowKind::Byte || row.slot < 0) continue;
      const Slider& s = row.kind == ParticleRowKind::Float ? gFloatSliders[row.slot] : gIntSliders[row.slot];
      particles.push_back({row.format, OnTrack(s, 0.8), SliderMoves(s)});
    }
    r.push_back({"ParticleTuning", page(ScreenShapeColorOptions, 2), particles});
    r.push_back({"PlayUnderTheJukeboxPanel",
                 [] {
                   T::OptionPage(ScreenTumblixPlay);
                   gFrontEnd.jukeboxOverlay = 1;
                   T::MoveTo({450, 300});
                 },
                 Join({panelNext}, PanelPresses())});
    r.push_back({"OptionsBrowser",
                 [] {
                   T::OptionPage(ScreenOptionsBrowser);
                   gOptionsBrowserPage = 0;
                   gOptionsTypingMode = 0;
                   gMenuScreens.gOptionGroupSelected[0] = 0;
                 },
                 {
                     {"Shapes", At(65, 105 + 25), Becomes(gFrontEnd.optionFilter, 0)},
                     {"Game Type", At(65, 105 + 25 * 8), Becomes(gGameTypeViewOn, 1u)},
                     {"the first group", At(65, 326), Becomes(gMenuScreens.gOptionGroupSelected[0], 1u)},
                     {"Next Page", At(400, 537), Becomes(gOptionsBrowserPage, 1)},
                     {"Search Title", At(80, 72), Becomes(gOptionsTypingMode, 5)},
                     {"Sliders On", At(460, 72), Changes(gOptionsSlidersOn)},
                     {"BACK", At(250, 568), ToScreen(ScreenGameOptions)},
                 }});
    r.push_back({"OptionsBrowserSecondPage",
                 [] {
                   T::OptionPage(ScreenOptionsBrowser);
                   gOptionsBrowserPage = 1;
                   gOptionsTypingMode = 0;
                 },
                 {{"Previous Page", At(220, 537), Becomes(gOptionsBrowserPage, 0)}}});
    // A right click on a group button names the group anew.
    r.push_back({"OptionsBrowserRightClick",
                 [] {
                   T::OptionPage(ScreenOptionsBrowser);
                   gOptionsBrowserPage = 0;
                   gOptionsTypingMode = 0;
                 },
                 {{"the first group", At(65, 326), Becomes(gOptionsTypingMode, 10)}},
                 [](Point at, int held) { T::HeldRightClick(at, held); }});
    // Sliders on: every listed option shows its slider, and a press on a
    // slider's track sets that option.
    r.push_back({"OptionsBrowserWithSliders",
                 [] {
                   T::OptionPage(ScreenOptionsBrowser);
                   gOptionsBrowserPage = 0;
                   gOptionsTypingMode = 0;
                   gOptionsSlidersOn = 1;
                   T::MoveTo({500, 596});
                 },
                 {
                     {"the first integer option's slider", AwayFromKnob(gIntSliders[0]), SliderMoves(gIntSliders[0])},
                     {"the second integer option's slider", AwayFromKnob(gIntSliders[1]), SliderMoves(gIntSliders[1])},
                     {"the first decimal option's slider", AwayFromKnob(gFloatSliders[0]), SliderMoves(gFloatSliders[0])},
                     {"Sliders Off", At(460, 72), Becomes(gOptionsSlidersOn, 0u)},
                 },
                 {},
                 KeepOptionValues});
    r.push_back({"OptionsBrowserUnderTheJukeboxPanel", pageWithPanel(ScreenOptionsBrowser), {panelNext}});
    r.push_back({"ControllerUnderTheJukeboxPanel",
                 [] {
                   gMenuScreens.controlsPlayer = 0;
                   T::OptionPageWithPanel(ScreenControlOptions);
                 },
                 {panelNext}});
    r.push_back({"JoystickHotkeysUnderTheJukeboxPanel",
                 [] {
                   gMenuScreens.controlsPlayer = 0;
                   gMenuScreens.hotkeyAssignMode = 1;
                   T::OptionPageWithPanel(ScreenJoystickHotkeys);
                 },
                 {panelNext}});
    r.push_back({"WorkshopUnderTheJukeboxPanel",
                 [] {
                   T::OptionPageWithPanel(ScreenOptionsBrowser);
                   gGameTypeViewOn = 1;
                   gFrontEnd.optionFilter = kGameTypeViewFilter;
                   gWorkshopView = 3;
                   gWorkshopFileList = 0;
                   T::MoveTo({500, 596});
                 },
                 {panelNext}});
    r.push_back({"HighScores", T::HighScores,
                 {
                     {"--tumblix game types", At(350, 450), Becomes(gBrowser.selected, 0)},
                     {"--tumblix challenges", At(350, 475), Becomes(gBrowser.selected, 34)},
                     {"--veloxa", At(350, 500), Becomes(gBrowser.selected, kBrowserFirstTrack)},
                     {"--spindrel", At(350, 525), Becomes(gBrowser.selected, kBrowserFirstMini)},
                     {"the third box of the list", At(60, 140), Becomes(gBrowser.selected, 22)},
                     {"view detailed high scores and stats", At(400, 55), ToScreen(ScreenRankingEntry)},
                     {"the lower down arrow", At(285, 575), Changes(gBrowser.paging)},
                     {"exit", At(740, 575), ToScreen(ScreenMainMenu)},
                 }});
    r.push_back({"HighScoresUnderTheJukeboxPanel",
                 [] {
                   T::HighScores();
                   gFrontEnd.jukeboxOverlay = 1;
                   T::MoveTo(kAway);
                 },
                 {panelNext}});
    r.push_back({"PostGameChooser", [] { T::ByLabel(kTumblix); },
                 {
                     {"play", At(360, 364), ToScreen(ScreenTumblixPlay)},
                     {"demo", At(470, 360), ToScreen(ScreenGameSummary)},
                     {"chalenges", At(600, 360), Becomes(gChooserShowsChallenges, 1u)},
                     {"exit", At(735, 575), ToScreen(ScreenMainMenu)},
                 }});
    r.push_back({"CardChooser", [] { T::ByLabel(kCards); },
                 {
                     {"blackjack", At(60, 30 + 55), Becomes(gMenuScreens.cardGameChoice, int32_t{ScreenBlackjack})},
                     {"golf", At(60, 30 + 55 * 4), Becomes(gMenuScreens.cardGameChoice, int32_t{ScreenGolf})},
                     {"play", At(425, 415),
                      [] {
                        const uint32_t chosen = static_cast<uint32_t>(gMenuScreens.cardGameChoice);
                        return Check([chosen] { return gArena.screenState == chosen; });
                      }},
                     {"exit", At(610, 415), ToScreen(ScreenMainMenu)},
                 }});
    // From the first variant, whose number of players and bones step.
    r.push_back({"DominoesSetUp",
                 [] {
                   T::ByLabel(kDominos);
                   T::HeldClick({60, 30});
                   T::MoveTo(kAway);
                 },
                 {
                     {"the third variant", At(60, 20 + 55 * 2 + 10), Becomes(gDominoVariant, 2)},
                     {"number of players", At(400, 470), Changes(gMenuScreens.dominoPlayers)},
                     {"number of starting bones", At(400, 500), Changes(gMenuScreens.dominoStartingBones)},
                     {"play", At(430, 415), ToScreen(ScreenDominoes)},
                     {"exit", At(610, 415), ToScreen(ScreenMainMenu)},
                 }});
    r.push_back({"Instructions", [] { T::ByLabel(kInstructions); },
                 {
                     {"the second topic", At(140, 90 + 55 + 10), Becomes(gInstructionsTopic, 1)},
                     {"exit", At(210, 575), ToScreen(ScreenMainMenu)},
                 }});
    // The music switch steps "off", "midi" and "cd player" (word 79 at 0, 1
    // or 2; the jukebox's own types 3 and 4 it leaves as they are).
    r.push_back({"MusicAndDisplay",
                 [] {
                   T::ByLabel(kOptions);
                   gArena.settings->WriteWord(79, 1);
                 },
                 {
                     {"music", At(140, 60), WordChanges(79)},
                     {"texture and animation", At(140, 170), WordChanges(4)},
                     {"mini levels", At(140, 280), WordChanges(80)},
                     {"screen swipes", At(140, 390), WordChanges(88)},
                     {"frame rate", At(140, 500), Changes(gFrontEnd.fpsPanelShown)},
                     {"exit", At(690, 567), ToScreen(ScreenMainMenu)},
                 }});
    r.push_back({"RaceChooser", [] { T::ByLabel(kVeloxa); },
                 {
                     {"the fourth track", At(100, 20 + 50 * 3 + 10), Changes(gMenuScreens.chooserSelection)},
                     {"previous", At(60, 580), Changes(gRaceCategory)},
                     {"next", At(225, 580), Changes(gRaceCategory)},
                     {"play", At(385, 242), ToScreen(ScreenVeloxa)},
                     {"exit", At(715, 242), ToScreen(ScreenMainMenu)},
                     {"opponent", At(357, 547), Changes(gRaceOpponent)},
                     {"class up", At(677, 547), Changes(gRaceSpeedClass)},
                     {"class down", At(677, 567), Changes(gRaceSpeedClass)},
                 }});
    // A race under way with Esc's menu open over it.
    r.push_back({"RaceMenu",
                 [] {
                   ASSERT_NO_FATAL_FAILURE(RaceMenu());
                 },
                 {
                     {"manual", At(430, 310), Becomes(gFrontEnd.manualOpen, 1u)},
                     {"exit", At(420, 355), ToScreen(ScreenMainMenu)},
                     {"resume game", At(60, 22), Becomes(gFrontEnd.inGameMenuOpen, 0)},
                     {"restart game", At(60, 62), Becomes(gFrontEnd.inGameMenuOpen, 0)},
                     {"new game", At(60, 102), Becomes(gFrontEnd.inGameMenuOpen, 0)},
                     {"the difficulty", At(40, 142), Changes(gRaceOption)},
                     {"high scores", At(60, 182), Becomes(gRaceTablesView, 1u)},
                     {"player 1's up key", At(315, 62), Becomes(gRaceKeyPick, 1)},
                     {"display p2", At(230, 195), Changes(gVeloxa.showP2)},
                     {"pro mode", At(60, 280), Changes(gVeloxa.proMode)},
                 }});
    // The arena animation slider's knob, carried along its bar, sets the
    // animation's speed.
    r.push_back({"RaceMenuArenaAnimation", RaceMenu,
                 {{"the arena animation slider", RaceSliderKnob,
                   [] { return Changes(gArena.settings->animationSpeed)(); }, RaceSliderFarEnd}},
                 {},
                 KeepRaceChoices});
    // The track's top ten with three times in it, no target set: a row's
    // cell makes that row the race's target.
    r.push_back({"RaceMenuTopTenRows",
                 [] {
                   RaceMenu();
                   const int t = gFrontEnd.racingTableIndex;
                   ASSERT_GE(t, 0);
                   HighScoreEntry* table = gFrontEnd.racingScoreTables + t * 10;
                   for (int k = 0; k < 10; ++k) table[k] = HighScoreEntry{};
                   for (int k = 0; k < 3; ++k) {
                     table[k].stats.landingSeconds = 40.0f + 5.0f * k;
                     table[k].stats.playSeconds = 90 - 10 * k;
                   }
                   gRaceGhostMode = 0;
                   gRaceRun.targetPick = -1;
                   gVeloxa.rowsRefresh = 1;
                   T::MoveTo(kAway);
                   ASSERT_EQ(gVeloxa.tableLast, 2);
                 },
                 {
                     {"the first row", At(560, 17 + 15), Becomes(gRaceRun.targetPick, 0)},
                     {"the third row", At(560, 17 + 33 * 2 + 15), Becomes(gRaceRun.targetPick, 2)},
                     {"an empty row", At(560, 17 + 33 * 5 + 15), None({Changes(gRaceRun.targetPick)})},
                 },
                 {},
                 KeepRaceChoices});
    // The same with the target time at "challenge" (with no time in the
    // track's top ten, "on" finds no target and turns off at once): its
    // click steps it on.
    r.push_back({"RaceMenuTargetTimeChallenge",
                 [] {
                   ASSERT_NO_FATAL_FAILURE(RaceMenu());
                   gRaceGhostMode = 2;
                   T::MoveTo(kAway);
                 },
                 {{"target time", At(60, 222), Becomes(gRaceGhostMode, 0)}}});
    // The track's top ten opened from that menu ("high scores"), its frame
    // grown: the close button shuts it.
    r.push_back({"RaceTopTen",
                 [] {
                   ASSERT_NO_FATAL_FAILURE(RaceMenu());
                   T::HeldClick({60, 182});  // "high scores"
                   ASSERT_EQ(gRaceTablesView, 1u);
                   for (int i = 0; i < 400 && !(gFrontEnd.tableFrame.items[16] && gFrontEnd.tableFrame.items[16]->done == 2);
                        ++i)
                     T::MoveTo(kAway);
                 },
                 {{"close",
                   [] {
                     const SpriteInstance& b = gFrontEnd.tableButtons[10];
                     return Point{b.x + b.drawWidth / 2, b.y + b.drawHeight / 2};
                   },
                   Becomes(gRaceTablesView, 0u)}}});
    // What a race under way leads to, the race turning the pointer off in
    // every frame: each screen or panel over it takes the pointer's clicks.
    // F4's jukebox panel over the race.
    r.push_back({"JukeboxPanelOverARace",
                 [] {
                   ASSERT_NO_FATAL_FAILURE(T::Race());
                   T::Tap({kF4});
                   ASSERT_EQ(gFrontEnd.jukeboxOverlay, 1u);
                   ResetJukeboxPanels();
                   T::MoveTo(kAway);
                 },
                 Join({{"jukebox panel: Next, the race going on under it", OnPanel(90, 62),
                        All({PanelOnTop(), SongChanges(), Stays(), None({Becomes(gFrontEnd.inGameMenuOpen, 1)})})}},
                      PanelPresses())});
    // Ctrl+A's arena-and-camera overlay over the race.
    r.push_back({"ArenaCameraOverlayOverARace",
                 [] {
                   ASSERT_NO_FATAL_FAILURE(T::Race());
                   T::Tap({kCtrl, kA});
                   ASSERT_EQ(gFrontEnd.arenaDetailOpen, 1u);
                   T::MoveTo(kAway);
                 },
                 {
                     {"Texturize Arena", At(110, 43), All({Changes(gArena.texturizeArena), Stays()})},
                     {"Top Blend", At(110, 94), All({Changes(gArena.topBlendOn), Stays()})},
                 }});
    // Ctrl+Q's exit popup over the race, laid out at the pointer.
    r.push_back({"ExitPopupOverARace",
                 [] {
                   ASSERT_NO_FATAL_FAILURE(T::Race());
                   T::MoveTo({300, 300});
                   T::Tap({kCtrl, kQ});
                   ASSERT_EQ(gExitRequested, 1);
                   T::GrowExitPopup();
                 },
                 {{"no",
                   [] {
                     const BoxFrameItem& answers = *gFrontEnd.exitPopupFrame.items[4];
                     return Point{answers.x + 170, answers.y + 20};
                   },
                   All({None({Becomes(gExitRequested, 1)}), Stays()})}}});
    // F1: the race chooser again.
    r.push_back({"RaceChooserFromARace",
                 [] {
                   ASSERT_NO_FATAL_FAILURE(T::Race());
                   T::Tap({kF1});
                   ASSERT_EQ(gArena.screenState, ScreenRaceMenu);
                   T::MoveTo(kAway);
                 },
                 {
                     {"the fourth track", At(100, 20 + 50 * 3 + 10), Changes(gMenuScreens.chooserSelection)},
                     {"play", At(385, 242), ToScreen(ScreenVeloxa)},
                     {"exit", At(715, 242), ToScreen(ScreenMainMenu)},
                 }});
    // F2: the main menu (the in-race menu's "exit" leads there too).
    r.push_back({"MainMenuFromARace",
                 [] {
                   ASSERT_NO_FATAL_FAILURE(T::Race());
                   T::Tap({kF2});
                   ASSERT_EQ(gArena.screenState, ScreenMainMenu);
                   T::MoveTo(kAway);
                 },
                 {
                     {"high scores", MenuLabel(kHighScores), ToScreen(ScreenHighScores)},
                     {"veloxa", MenuLabel(kVeloxa), ToScreen(ScreenRaceMenu)},
                 }});
    // The in-race menu's "manual", grown over the race: a topic turns the
    // page.
    r.push_back({"ManualOverTheRaceMenu",
                 [] {
                   ASSERT_NO_FATAL_FAILURE(RaceMenu());
                   T::HeldClick({430, 310});  // "manual"
                   ASSERT_EQ(gFrontEnd.manualOpen, 1u);
                   T::MoveTo(kAway);
                   T::GrowManual();
                 },
                 {{"the hot keys topic", At(70, 420), Becomes(gFrontEnd.manualPage, 10)}}});
    // A Spindrel game under way turns the pointer off as the race does:
    // F4's jukebox panel over it takes the pointer too.
    r.push_back({"JukeboxPanelOverASpindrelGame",
                 [] {
                   gFrontEnd.jukeboxOverlay = 0;
                   T::ByLabel(kSpindrel);
                   gGameWorld.demoMode = 0;
                   gGameWorld.NewSpindrelGame(1, 0);
                   gSpindrelPhase = 1;
                   gGameWorld.playLeft = 0;
                   T::MoveTo(kAway);
                   ASSERT_EQ(gPadPointerActive, 0u);
                   T::Tap({kF4});
                   ASSERT_EQ(gFrontEnd.jukeboxOverlay, 1u);
                   ResetJukeboxPanels();
                   T::MoveTo(kAway);
                 },
                 {{"jukebox panel: Next", OnPanel(90, 62), All({PanelOnTop(), SongChanges(), Stays()})}}});
    // A Spindrel game under way with Esc's quick menu open over it.
    r.push_back({"SpindrelQuickMenu",
                 [] {
                   T::ByLabel(kSpindrel);
                   gGameWorld.demoMode = 0;
                   gGameWorld.NewSpindrelGame(1, 0);
                   gSpindrelPhase = 1;
                   gGameWorld.playLeft = 0;
                   T::MoveTo(kAway);
                   T::Tap({kEsc});
                 },
                 {{"main  menu", At(100, 36), ToScreen(ScreenMainMenu)}}});
    r.push_back({"ClonkitPanel",
                 [] {
                   T::MainMenu();
                   T::HeldClick(T::LabelOf(kClonkit));
                   T::MoveTo({700, 100});
                 },
                 {
                     {"the first free slot", At(310, 328), Becomes(gMenuScreens.clonkitPanel, 2)},
                     {"the second free slot", At(310, 368), Becomes(gMenuScreens.clonkitPanel, 3)},
                     {"the third free slot", At(310, 408), Becomes(gMenuScreens.clonkitPanel, 4)},
                     {"outside the panel", At(700, 100), Becomes(gMenuScreens.clonkitPanel, 0)},
                 }});
    r.push_back({"ExitBox",
                 [] {
                   T::MainMenu();
                   T::HeldClick(T::LabelOf(kExit));
                   T::MoveTo(kAway);
                   T::GrowExitBox();
                 },
                 {{"no",
                   [] {
                     const BoxFrameItem& yes = *gFrontEnd.menuBoxFrame.items[4];
                     return Point{yes.x + 170, yes.y + 20};
                   },
                   None({Becomes(gFrontEnd.inGameMenuOpen, 1)})}}});
    // Ctrl+Q's popup, laid out at the pointer over the "high scores" label:
    // its "no" closes it, and the label beneath takes none of the click.
    r.push_back({"ExitPopupOverTheMainMenu",
                 [] {
                   T::MainMenu();
                   const Point label = T::LabelOf(kHighScores);
                   T::MoveTo({label.x - 60, label.y});
                   T::Tap({0x1D, 0x10});  // Ctrl+Q
                   ASSERT_EQ(gExitRequested, 1);
                   T::GrowExitPopup();
                 },
                 {{"no",
                   [] {
                     const BoxFrameItem& answers = *gFrontEnd.exitPopupFrame.items[4];
                     return Point{answers.x + 170, answers.y + 20};
                   },
                   All({None({Becomes(gExitRequested, 1)}), Stays()})}}});
    // The game-mode rankings over the pause screen, drawn over all of it:
    // a click where the "continue" button lies under the table is the
    // table's.
    r.push_back({"RankingsOverThePauseScreen",
                 [] {
                   T::OptionPage(ScreenTumblixPlay);
                   T::Tap({0x19});  // P
                   ASSERT_EQ(gArena.screenState, ScreenLevelEditor);
                   T::Tap({0x1D, 0x3D});  // Ctrl+F3
                   ASSERT_EQ(gModeRankingsShown, 1u);
                 },
                 {{"the table over the left continue button", At(100, 578),
                   All({Stays(), Becomes(gModeRankingsShown, 1u)})}}});
    r.push_back({"PauseScreen",
                 [] {
                   T::OptionPage(ScreenTumblixPlay);
                   T::Tap({0x19});  // P
                   ASSERT_EQ(gArena.screenState, ScreenLevelEditor);
                 },
                 {
                     {"the left continue button", At(100, 578), ToScreen(ScreenTumblixPlay)},
                     {"the right continue button", At(700, 578), ToScreen(ScreenTumblixPlay)},
                 }});
    // The tutorial's panel lies over the left of the game and of the pause
    // screen: its buttons take their clicks, and the HUD's Game Options
    // buttons and the pause screen's left "continue" button under it none.
    r.push_back({"Tutorial", T::Tutorial,
                 {
                     {"next", At(27, 570), All({Becomes(gGettingStartedPage, 1), Stays()})},
                     {"exit", At(112, 570), ToScreen(ScreenMainMenu)},
                     {"its text over the HUD's Game Options",
                      [] {
                        const HudPanel& o = gHudPanels[kHudOptions];
                        return Point{o.x + 20, o.y + 35 + 6};
                      },
                      None({Changes(gHudAllHidden), ToScreen(ScreenGameOptions)})},
                 }});
    r.push_back({"TutorialOverThePauseScreen",
                 [] {
                   T::Tutorial();
                   T::Tap({0x19});  // P
                   ASSERT_EQ(gArena.screenState, ScreenLevelEditor);
                 },
                 {{"next", At(27, 572), All({Becomes(gGettingStartedPage, 1), Stays()})}}});
    r.push_back({"ParticleSettings",
                 [] {
                   T::MainMenu();
                   gEditorSelector = 2;
                   gArena.screenState = ScreenEditors;
                   gParticleSection = 1;
                   gParticleSize[0] = 3;  // as "more" leaves it, two clicks on
                   T::MoveTo({700, 300});
                   T::MoveTo({700, 300});
                 },
                 {
                     {"Tumblix", At(120, 240), Becomes(gParticleSection, 2)},
                     {"level erruptions", At(120, 400), Becomes(gParticleSection, 3)},
                     {"the Clonkit size's more", At(250, 148), Changes(gParticleSize[0])},
                     {"the Clonkit size's less", At(335, 148), Changes(gParticleSize[0])},
                     {"save and exit", At(620, 556), ToScreen(ScreenMainMenu)},
                 }});
    return r;
  }();
  return rows;
}

// The rows of every file: the front end's here, the tables'.
std::vector<ScreenRow> AllRows() {
  std::vector<ScreenRow> all = Rows();
  for (ScreenRow& row : TableRows()) all.push_back(std::move(row));
  for (ScreenRow& row : EditorRows()) all.push_back(std::move(row));
  return all;
}

INSTANTIATE_TEST_SUITE_P(Screens, PressTableTest, ::testing::ValuesIn(AllRows()),
                         [](const ::testing::TestParamInfo<ScreenRow>& info) {
                           return std::string(info.param.screen);
                         });

}  // namespace PEXMORA_UNITY_ID
}  // namespace
