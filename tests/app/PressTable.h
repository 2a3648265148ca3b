#pragma once
// The press check beside the layout check: on each screen, every control
// the screen draws for a click (buttons, tabs, bars, links, list rows,
// slider boxes, and the jukebox panel where it shows) gets one click through
// whole frames of the program, as a player's pointer gives it (moved there,
// a frame to settle, the button held for three frames, let go), and what
// the control is for happens: the screen, a page, a value or the song
// changes. A control drawn under another takes none of the click. One row a
// screen; each click starts from the screen as its row brings it up. What
// the rows of every file share: the effects a click is checked for, the
// places it is given at, and the ways to the screens.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/HelpPages.h"
#include "app/Statics.h"
#include "common/LevelTables.h"
#include "engine/Display.h"
#include "engine/FrameTiming.h"
#include "engine/Panels.h"
#include "engine/Slider.h"
#include "jukebox/Playback.h"
#include "jukebox/jukebox.h"
#include "options/OptionsBrowser.h"
#include "options/ParticleTuning.h"
#include "options/workshop/GameTypeWorkshop.h"
#include "platform/Clock.h"
#include "platform/Input.h"
#include "platform/Mixer.h"
#include "scores/Hud.h"
#include "scores/ScoreTables.h"
#include "tests/app/FrontEndFrames.h"
#include "tests/support/ClickEffects.h"
#include "tumblix/Arena.h"
#include "tumblix/GameTypeSettings.h"
#include "tumblix/QuickStart.h"

namespace press_table {

using namespace front_end_test;

constexpr uint8_t kF4 = 0x3E, kAlt = 0x38, kM = 0x32, kDelete = 0xD3, kCtrl = 0x1D, kA = 0x1E, kF1 = 0x3B,
                  kF9 = 0x43, kShift = 0x2A, kQ = 0x10;

// What a click is for (a value changes or becomes one, the song changes),
// asked before the click: the check that it happened, asked after it.
using namespace click_effects;

// The screen the click leads to.
inline Effect ToScreen(uint32_t state) {
  return [state] { return Check([state] { return gArena.screenState == state; }); };
}
// A word of the live game-type settings the click changes.
inline Effect WordChanges(int word) {
  return [word] {
    const int32_t before = gArena.settings->ReadWord(word);
    return Check([word, before] { return gArena.settings->ReadWord(word) != before; });
  };
}
// The playing song's position moves (by more than the few frames of the click).
inline Effect SongMoves() {
  return [] {
    const uint64_t at = plat::GameMixer().PositionBytes(gCurrentChannelGame);
    return Check([at] {
      const uint64_t now = plat::GameMixer().PositionBytes(gCurrentChannelGame);
      return now > at + plat::Mixer::SecondsToBytes(2.0) || now + plat::Mixer::SecondsToBytes(2.0) < at;
    });
  };
}
// The value a slider is bound to (as it last ran) changes.
inline Effect SliderMoves(const Slider& slider) {
  return [&slider] {
    const bool isFloat = slider.floatValue != nullptr;
    const float f = isFloat ? *slider.floatValue : 0.0f;
    const int32_t i = slider.intValue ? *slider.intValue : 0;
    return Check([&slider, isFloat, f, i] {
      if (isFloat) return *slider.floatValue != f;
      return slider.intValue && *slider.intValue != i;
    });
  };
}
// Each of the effects happens (`happens` true) or none does (false): each
// asked before the click, checked after it.
inline Effect EachIs(std::vector<Effect> effects, bool happens) {
  return [effects, happens] {
    std::vector<Check> checks;
    for (const Effect& e : effects) checks.push_back(e());
    return Check([checks, happens] {
      for (const Check& c : checks)
        if (c() != happens) return false;
      return true;
    });
  };
}
// All of these happen.
inline Effect All(std::vector<Effect> effects) { return EachIs(std::move(effects), true); }
// None of these happens: a click on a control drawn under another.
inline Effect None(std::vector<Effect> effects) { return EachIs(std::move(effects), false); }
// The jukebox panel shows on top of the screen where it lies.
inline Effect PanelOnTop() {
  return [] { return Check(JukeboxPanelOnTop); };
}
// The screen stays as it was.
inline Effect Stays() {
  return [] {
    const uint32_t state = gArena.screenState;
    return Check([state] { return gArena.screenState == state; });
  };
}

// The middle of a sprite the screen runs as a control, where it is now.
inline Point MiddleOf(const BOB& b) { return {b.x + b.width / 2, b.y + b.height / 2}; }
inline std::function<Point()> PageButton(int k) {
  return [k] { return MiddleOf(gMenuScreens.pageButtons[k]); };
}
inline std::function<Point()> At(int x, int y) {
  return [x, y] { return Point{x, y}; };
}
// A point on a slider's track, a share of the way along it, where the
// slider last ran (a press there puts the knob there).
inline std::function<Point()> OnTrack(const Slider& slider, double share) {
  return [&slider, share] {
    return Point{slider.x + static_cast<int>(slider.width * share),
                 slider.y - slider.arrowHeight + 2 + slider.arrowHeight / 2};
  };
}
// A slider's increase (right) or decrease (left) arrow, where it last ran.
inline std::function<Point()> SliderArrow(const Slider& slider, bool increase) {
  return [&slider, increase] {
    const int y = slider.y - slider.arrowHeight + 2 + slider.arrowHeight / 2;
    return increase ? Point{slider.x + slider.width + slider.arrowWidth / 2, y}
                    : Point{slider.x - slider.arrowWidth / 2, y};
  };
}
// On the jukebox panel's seek slider, within the song's play window (past
// its end the next song starts at once), a fifth of the window from the end
// of it that lies farther from where the song plays.
inline std::function<Point()> SeekFarFromNow() {
  return [] {
    plat::Mixer& mixer = plat::GameMixer();
    const double at = plat::Mixer::BytesToSeconds(mixer.PositionBytes(gCurrentChannelGame));
    const double length = plat::Mixer::BytesToSeconds(mixer.LengthBytes(gCurrentChannelGame));
    const double from = gSongStartTime, to = gSongEndTime > from ? gSongEndTime : length;
    const double target = at > (from + to) / 2 ? from + (to - from) * 0.2 : from + (to - from) * 0.8;
    return OnTrack(gFloatSliders[26], length > 0.0 ? target / length : 0.5)();
  };
}
// A button of the jukebox panel, from its corner as the panel places it.
inline std::function<Point()> OnPanel(int dx, int dy) {
  return [dx, dy] { return Point{gJukeboxPanelPos[0] + dx, gJukeboxPanelPos[1] + dy}; };
}

inline int32_t& ShownPageState() { return gOwnMusicEngine ? gLocalJukeboxPageState : gJukeboxPageState; }

struct ControlPress {
  const char* control;
  std::function<Point()> at;
  Effect effect;
  // For a control that is carried (a colour swatch): where the held button
  // takes it before it is let go.
  std::function<Point()> to = {};
  // The frames the button is held: a slider's arrow steps its value as it
  // is held, a step at the fifth frame at the slowest.
  int held = 3;
};

struct ScreenRow {
  const char* screen;  // the test's name: letters, digits and '_'
  std::function<void()> enter;
  std::vector<ControlPress> presses;
  // How the screen takes a click at a point, held so many frames, where it
  // is not given through whole frames of the program (a screen that waits
  // inside a frame); empty: as the pointer gives it over frames.
  std::function<void(Point, int)> click = {};
  // Data of the game that outlives the test and that the screen's clicks
  // change (the workshop's game types): kept before each click's entry to
  // the screen, and the returned step puts it back after the click.
  std::function<std::function<void()>()> keep = {};
};

// The own switches of the editors, the settings screens and the race menu,
// as the program starts.
void ResetScreenSwitches();

// The frames run as fast as they are made: a press check waits on no clock,
// and the frame clock reads a counter that moves a millisecond at every
// read, so that every frame measures a few milliseconds, below the pinned
// reference rate: the speed factor is 1 in every frame, however fast or
// slow the machine runs them.
inline uint32_t NoWait(uint32_t, uint32_t) { return plat::TickCount(); }
inline int64_t gSteppedCounter = 0;
inline int64_t SteppedCounter() { return gSteppedCounter += plat::kPerformanceFrequency / 1000; }

class PressFrames : public FrontEndFrames {
 protected:
  void SetUp() override {
    savedWait_ = gWaitSource;
    gWaitSource = &NoWait;
    savedCounter_ = gCounterSource;
    gSteppedCounter = gCounterSource();
    gCounterSource = &SteppedCounter;
    FrontEndFrames::SetUp();
    std::memcpy(savedWeights_, gArena.aiWeights, sizeof savedWeights_);
    // The Clonkit levels beside the program too, where a quick game finds them.
    for (const auto& entry : std::filesystem::directory_iterator(PEXMORA_RUN_DIR)) {
      if (entry.path().extension() == ".bol") std::filesystem::create_symlink(entry.path(), entry.path().filename());
    }
  }
  void TearDown() override {
    gFrontEnd.jukeboxOverlay = 0;
    gSongListOpen = 0;
    gJukeboxDeletePrompt = 0;
    ResetJukeboxPanels();
    gGameTypeViewOn = 0;
    ResetGameTypeView();
    gFrontEnd.optionFilter = -1;
    gMenuScreens.colorPageMode = 0;
    gParticleTab = 0;
    gQuickTumblixSeats = 0;
    gEditorSelector = 0;
    gMenuScreens.clonkitPanel = 0;
    gFrontEnd.gettingStartedOn = 0;
    gGettingStartedPage = 0;
    gModeRankingsShown = 0;
    gExitRequested = 0;
    gFrontEnd.arenaDetailOpen = 0;
    ResetScreenSwitches();
    std::memcpy(gArena.aiWeights, savedWeights_, sizeof savedWeights_);
    FrontEndFrames::TearDown();
    gWaitSource = savedWait_;
    gCounterSource = savedCounter_;
  }

 public:
  using FrontEndFrames::Label;
  using FrontEndFrames::MoveTo;
  using FrontEndFrames::WriteBytes;
  using FrontEndFrames::Buttons;
  using FrontEndFrames::Frame;
  using FrontEndFrames::GrowManual;
  using FrontEndFrames::Click;
  using FrontEndFrames::Press;
  using FrontEndFrames::Release;
  static Point LabelOf(int slot) { return Label(slot); }
  // A click as a player gives it: the pointer brought over the control,
  // the button held for three frames, let go.
  static void HeldClick(Point p, int held = 3) {
    HitBoxAt(p);
    Press(held);
    Release();
  }
  // The same with the right button, as the screens that take one give it.
  static void HeldRightClick(Point p, int held = 3) {
    HitBoxAt(p);
    const uint8_t down[4] = {0, 0x80, 0, 0}, up[4] = {0, 0, 0, 0};
    plat::InjectMouse(0, 0, 0, down);
    for (int i = 0; i < held; ++i) Frame();
    plat::InjectMouse(0, 0, 0, up);
    Frame();
  }
  // A control carried from p to q: pressed at p, held for two frames, taken
  // to q over two frames, let go there.
  static void Carry(Point p, Point q) {
    HitBoxAt(p);
    Press(2);
    const Point hit{q.x - (gPointerBob.x - gPointerX), q.y - (gPointerBob.y - gPointerY)};
    DragTo(hit);
    DragTo(hit);
    Release();
  }
  // The pointer brought to where its hit box's corner lies on p (the
  // screens test the box, at the pointer's click point), with a frame to
  // settle.
  static Point HitBoxAt(Point p) {
    MoveTo(p);
    MoveTo(p);
    const Point hit{p.x - (gPointerBob.x - gPointerX), p.y - (gPointerBob.y - gPointerY)};
    MoveTo(hit);
    MoveTo(hit);
    return hit;
  }
  // The main menu with nothing over it, the tools menu's labels hidden.
  static void MainMenu() {
    ResetJukeboxPanels();
    gSongListOpen = 0;
    gJukeboxDeletePrompt = 0;
    BackOnTheMainMenu();
  }
  // A screen of the main menu, reached by its label.
  static void ByLabel(int slot) {
    MainMenu();
    Click(Label(slot));
    MoveTo(kAway);
    MoveTo(kAway);
  }
  // The high-score browser with the list moved down and an item chosen, as
  // a player leaves it after a while.
  static void HighScores() {
    ByLabel(7);
    gBrowser.listTop = 20;
    gBrowser.selected = 20;
    MoveTo(kAway);
  }
  // The getting-started tutorial over a never-ending game, as the
  // instructions' Tumblix topic starts it.
  static void Tutorial() {
    // As the tutorial's "exit" leaves it.
    gFrontEnd.gettingStartedOn = 0;
    gGettingStartedPage = 0;
    ByLabel(8);
    HeldClick({140, 90 + 55 * 2 + 10});  // the Tumblix topic
    MoveTo(kAway);
    HeldClick({610, 510});  // "getting started"
    MoveTo({400, 300});
    MoveTo({400, 300});
    ASSERT_EQ(gFrontEnd.gettingStartedOn, 1u);
    ASSERT_EQ(gGettingStartedPage, 0);
  }
  // Frames until the exit box's frame has grown.
  static void GrowExitBox() {
    for (int i = 0; i < 300 && !(gFrontEnd.menuBoxFrame.items[5] && gFrontEnd.menuBoxFrame.items[5]->done); ++i)
      Frame();
  }
  using FrontEndFrames::Tap;
  // Frames until the exit popup's frame has grown.
  static void GrowExitPopup() {
    for (int i = 0; i < 300 && !(gFrontEnd.exitPopupFrame.items[5] && gFrontEnd.exitPopupFrame.items[5]->done); ++i)
      Frame();
  }
  // A race under way, as the race chooser's "play" starts it from the main
  // menu's "veloxa" label: the race turns the pointer off in every frame,
  // and the screens and panels a player opens from it must turn it on.
  // Nothing is over the screens on the way (no jukebox panel, no
  // arena-and-camera overlay).
  static void Race() {
    ResetScreenSwitches();
    gFrontEnd.jukeboxOverlay = 0;
    gFrontEnd.arenaDetailOpen = 0;
    ByLabel(0);                // "veloxa"
    HeldClick({380, 240});     // "play"
    MoveTo(kAway);
    MoveTo(kAway);
    ASSERT_EQ(gArena.screenState, ScreenVeloxa);
    ASSERT_EQ(gFrontEnd.inGameMenuOpen, 0);
    ASSERT_EQ(gPadPointerActive, 0u) << "the race turns the pointer off";
  }
  static void ToolsMenu() {
    MainMenu();
    Click(Label(13));
    MoveTo(kAway);
    MoveTo({700, 300});  // the pointer's motion shows the jukebox panel
  }
  // A one-player game under way, its options screen opened with Esc, and
  // the page of `state` shown as the pages switch to it.
  // With `seats` the game is started anew for that many players.
  static void OptionPage(uint32_t state, int colourMode = 0, int seats = 0) {
    Release();
    if (seats > 0 || gQuickTumblixSeats == 0 || gArena.screenState == ScreenMainMenu) {
      ASSERT_EQ(StartQuickTumblix(seats > 0 ? seats : 1), 1);
      gArena.screenState = ScreenTumblixPlay;
      MoveTo({450, 300});
    }
    gGameTypeViewOn = 0;
    gFrontEnd.optionFilter = -1;
    gMenuScreens.optionsReturnScreen = ScreenTumblixPlay;
    gMenuScreens.colorPageMode = colourMode;
    gArena.screenState = state;
    MoveTo({500, 596});
    MoveTo({500, 596});
  }
  // The same with the jukebox panel shown by F4 over it.
  static void OptionPageWithPanel(uint32_t state) {
    OptionPage(state);
    gFrontEnd.jukeboxOverlay = 1;
    gJukeboxPanelPos[0] = 550;
    gJukeboxPanelPos[1] = 125;
    ResetJukeboxPanels();
    MoveTo({500, 596});
  }

 private:
  uint32_t (*savedWait_)(uint32_t, uint32_t) = nullptr;
  int64_t (*savedCounter_)() = nullptr;
  // The computer players' rating weights, which the step view's sliders set.
  int32_t savedWeights_[sizeof(Arena::aiWeights) / sizeof(int32_t)] = {};
};


// The rows of the table that other files hold: the card and board tables,
// the editors and settings screens.
std::vector<ScreenRow> TableRows();
std::vector<ScreenRow> EditorRows();

}  // namespace press_table
