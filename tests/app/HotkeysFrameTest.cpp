// The global hotkeys and quick keys through whole frames of the program:
// keys and controller action codes are injected, RunFrame answers them, and
// each case checks what the key did and the notice that names it. One table
// holds the edge cases of the hotkeys, the controller codes and Ctrl+A's
// overlay, which hides the HUD until its strip (Esc, both buttons) closes it.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/Hotkeys.h"
#include "arcade/clonkit/ClonkitState.h"
#include "app/RacePick.h"
#include "arcade/VeloxaRace.h"
#include "app/RunFrame.h"
#include "app/ScreenDispatch.h"
#include "app/Shell.h"
#include "app/Statics.h"
#include "common/AssetScans.h"
#include "common/FrontEnd.h"
#include "common/LevelTables.h"
#include "common/ScreenStates.h"
#include "engine/Display.h"
#include "engine/FrameTiming.h"
#include "engine/Input.h"
#include "engine/Panels.h"
#include "engine/TextButton.h"
#include "engine/Transition.h"
#include "engine/filters/FilterCatalogue.h"
#include "jukebox/Playback.h"
#include "jukebox/jukebox.h"
#include "options/ControllerPointer.h"
#include "options/MenuScreens.h"
#include "platform/Clock.h"
#include "platform/Input.h"
#include "platform/Mixer.h"
#include "scenery/LevelScenery.h"
#include "scores/ScoreOverlays.h"
#include "tablegames/CardforgeLibrary.h"
#include "tablegames/cardforge/CardforgePlayer.h"
#include "tests/TempFolder.h"
#include "tests/support/FrameDriving.h"
#include "tools/SoundFontWriter.h"
#include "tools/WavWriter.h"
#include "tumblix/QuickStart.h"

namespace {
namespace PEXMORA_UNITY_ID {

// These are positions in the 256-byte key state that Inject fills, not characters.
constexpr uint8_t kEsc = 0x01, kCtrl = 0x1D, kAlt = 0x38, kShift = 0x2A;
constexpr uint8_t kA = 0x1E, kB = 0x30, kD = 0x20, kO = 0x18, kR = 0x13;
constexpr uint8_t kF3 = 0x3D, kF4 = 0x3E, kF5 = 0x3F, kF6 = 0x40, kF7 = 0x41, kF8 = 0x42,
                  kF9 = 0x43, kF10 = 0x44, kF11 = 0x57, kF12 = 0x58;

// One frame: the keys held through it, a controller action code and the
// controller's modifier requests (Alt, Ctrl, Shift), where the pointer
// moves, and a check after the frame.
struct Frame {
  // An empty list means that no key is held, which is how a case releases what it pressed before.
  std::vector<uint8_t> keys;
  // -1 stands for no code: Play then leaves gInputAction as the last frame left it.
  int32_t code = -1;
  // A zero here does not clear a request, it only adds none, so a request that the game failed to
  // use up would still be seen by the check.
  std::array<int32_t, 3> requests{};
  // A place on the screen, not a movement; Play turns it into the relative step that the mouse
  // delivers. Left empty, the pointer stays where it is.
  std::optional<std::pair<int, int>> pointer;
  bool bothButtons = false;
  // Runs straight after the frame and before the next one, so it can check a state in between or
  // change it for the frames that follow.
  std::function<void()> after;
};

Frame Keys(std::vector<uint8_t> keys, std::function<void()> after = {}) {
  Frame f;
  f.keys = std::move(keys);
  f.after = std::move(after);
  return f;
}
// A frame with nothing held. It stands between two presses of the same key because the latch needs
// to see the key up before it answers again.
Frame Up(std::function<void()> after = {}) { return Keys({}, std::move(after)); }
Frame Code(int32_t code, std::array<int32_t, 3> requests = {}, std::function<void()> after = {}) {
  Frame f;
  f.code = code;
  f.requests = requests;
  f.after = std::move(after);
  return f;
}
Frame PointerAt(int x, int y, bool bothButtons = false) {
  Frame f;
  f.pointer = std::make_pair(x, y);
  f.bothButtons = bothButtons;
  return f;
}
// The same frame several times over.
std::vector<Frame> Times(int n, const Frame& f) { return std::vector<Frame>(static_cast<size_t>(n), f); }

// One row of the table: arrange sets globals after the fixture has started the game, the frames
// run in order, and expect checks the end state. The name becomes part of the test's name, so it
// has to be unique and made of letters and digits.
struct HotkeyCase {
  const char* name;
  std::function<void()> arrange;
  std::vector<Frame> frames;
  std::function<void()> expect;
};

// The pointer is followed at each call, so the lambdas of the table, built before the game starts,
// reach the settings of the running game.
GameTypeSettings& Settings() { return *gArena.settings; }

// The music handle a release case leaves faded.
uint32_t gFadedHandle = 0;

// A file of the game's folders, made in the test's folder.
void WriteGameFile(const std::string& path, const std::string& text) {
  // An output stream does not create folders, so the parents have to exist before the file is
  // opened.
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

void ExpectNotice(const char* text) {
  EXPECT_GT(gNoticeDuration, 0.0f);
  EXPECT_STREQ(gNoticeText, text);
}
// The box, font height and duration shared by the notices of the plain hotkeys. The song notices
// have a size and duration of their own and are checked with ExpectNotice or field by field.
void ExpectStandardNotice(const char* text) {
  ExpectNotice(text);
  EXPECT_EQ(gNoticeX, 590);
  EXPECT_EQ(gNoticeY, 3);
  EXPECT_EQ(gNoticeWidth, 200);
  EXPECT_EQ(gNoticeHeight, 20);
  EXPECT_EQ(gNoticeFontHeight, -16);
  EXPECT_FLOAT_EQ(gNoticeDuration, 100.0f);
}

// The level list of a run with the editor's level (5) and `extra` levels
// of the user's after it; the current level is `current`.
void Levels(int32_t count, int32_t current) {
  // Indexed by level number. Levels 1 to 4 have kinds 0, 1, 3 and 4, and from 5 on the kind is 10,
  // whose notice takes its name from the last part of the level's folder: "zelart/my
  // levels/Harbour/" reads "Harbour".
  const uint32_t kinds[8] = {0, 0, 1, 3, 4, 10, 10, 10};
  for (int n = 0; n < 8; ++n) gLevelKinds[n] = kinds[n];
  std::snprintf(gLevelFolders[5], sizeof gLevelFolders[5], "zelart/level edit/");
  std::snprintf(gLevelFolders[6], sizeof gLevelFolders[6], "zelart/my levels/Harbour/");
  // The last level that the F8 keys step to is count - 1: with 6 it is level 5, with 8 a step from
  // 5 still finds 6.
  gLevelCount = count;
  gLevelNumber = current;
  // The kind is set before the load so that the scenery agrees with the level number when the
  // first hotkey arrives.
  gLevelScenery.levelKind = gLevelKinds[current];
  gLevelScenery.LoadLevel(-1, 0, -1, 0);
}

// The slide sound is a probe for a restart of the audio engine, which stops it. It lasts five
// seconds, so it does not run out by itself within the few frames of a case.
bool SlidePlaying() { return plat::GameMixer().IsPlaying(gArena.slideChannel); }
void PlaySlide() {
  // An ASSERT leaves only this helper; the test body looks for the fatal failure after arrange and
  // stops there.
  ASSERT_NE(gArena.slideChannel, 0u);
  plat::GameMixer().Play(gArena.slideChannel, true);
  ASSERT_TRUE(SlidePlaying());
}

void ExpectOverlayOpen(bool open) {
  EXPECT_EQ(gFrontEnd.arenaDetailOpen, open ? 1u : 0u);
  // One flag under its three names: the HUD is hidden while it is set.
  EXPECT_EQ(&gFrontEnd.hudHidden, &gFrontEnd.arenaDetailOpen);
  EXPECT_EQ(&gFrontEnd.arenaOptionsOpen, &gFrontEnd.arenaDetailOpen);
  // RunHud returns 0 while the overlay hides the HUD and 1 when it ran, so the flag is checked by
  // its effect as well as by its value.
  EXPECT_EQ(gGameWorld.RunHud(), open ? 0 : 1);
}

// The colours a spot inside the notice panel showed, without (0) and with
// (1) a notice. The frames run on a counter that the test steps by one
// frame at the reference rate (30 a second), so every frame has a speed
// factor of 1; the notice is shown again after every frame, for far longer
// than the run of frames.
std::set<uint16_t> gSpotColours[2];
int64_t gSteppedNow = 0;
int64_t SteppedCounter() { return gSteppedNow; }
// The counter runs at ten million a second, so one step is 333,333 ticks, a thirtieth of a second.
void StepTheCounter() { gSteppedNow += 10'000'000 / 30; }
void ShowLongNotice() {
  StepTheCounter();
  // The text is empty so that no letter can cover the sampled spot and only the panel's own colour
  // is seen there.
  ShowNotice("", 590, 3, 200, 20, -16, 1.0e9f);
}
void NoticeSpot(bool shown) {
  // Row 13, column 690 is the middle of the panel, which starts at 590, 3 and is 200 by 20. The
  // pixel is read before the counter steps on, so it belongs to the frame that has just run.
  gSpotColours[shown ? 1 : 0].insert(gBackBuffer->Row(13)[690]);
  if (shown) ShowLongNotice();
  else StepTheCounter();
}

std::vector<Frame> Concat(std::initializer_list<std::vector<Frame>> parts) {
  std::vector<Frame> all;
  for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// Rows are built before any test runs, and their lambdas only act once the fixture has started the
// game. The counts of held frames are chosen so that a missing latch shows: six frames of F10 from
// music 1 would flip it back to 1, while one answer to the press leaves 0.
const HotkeyCase kCases[] = {
    // The latch: a held key acts once per press.
    {"F10HeldTogglesMusicOnce", [] { Settings().music = 1; },
     Concat({Times(6, Keys({kF10})), {Up(), Keys({kF10})}}),
     [] { EXPECT_EQ(Settings().music, 1); }},
    {"F10HeldForManyFramesActsOnce", [] { Settings().music = 1; }, Times(6, Keys({kF10})),
     [] { EXPECT_EQ(Settings().music, 0); }},
    {"AltBTogglesTheTextHeightOncePerPress", [] { gTextHeightMode = 0; },
     Concat({Times(4, Keys({kAlt, kB}, [] { EXPECT_EQ(gTextHeightMode, 1u); })), {Up(), Keys({kAlt, kB})}}),
     [] { EXPECT_EQ(gTextHeightMode, 0u); }},
    {"CtrlDTogglesOncePerPress", [] { gArena.optionsDecorOff = 0; },
     Concat({Times(4, Keys({kCtrl, kD}, [] { EXPECT_EQ(gArena.hideColorPresets, 1u); })),
             {Up(), Keys({kCtrl, kD})}}),
     [] { EXPECT_EQ(gArena.optionsDecorOff, 0u); }},
    {"AltOSwitchesTheLaterRowsOffUntilPressedAgain", [] { gFrontEnd.fpsPanelShown = 0; },
     Concat({Times(3, Keys({kAlt, kO})),
             {Up([] { ExpectStandardNotice("No Alt Key"); }),
              Keys({kF11}, [] { EXPECT_EQ(gFrontEnd.fpsPanelShown, 0u); }), Up(), Keys({kAlt, kO}), Up(),
              Keys({kF11})}}),
     [] {
       // Three held frames of Alt+O switch the rows off once. F11 is pressed twice, once while
       // they are off and once after the second Alt+O; if the first press had counted too, the
       // panel would be hidden again and read 0.
       EXPECT_EQ(gHotkeysOff, 0u);
       EXPECT_EQ(gFrontEnd.fpsPanelShown, 1u);
     }},

    // Music and the jukebox.
    {"CtrlF4FromOnRestartsTheJukeboxAndLeavesMusicOff", [] { Settings().music = 1; PlaySlide(); },
     {Keys({kCtrl, kF4})},
     [] {
       EXPECT_EQ(Settings().music, 0);
       EXPECT_FALSE(SlidePlaying()) << "the restarted engine stopped every sound";
       ExpectStandardNotice("Music On/Off");
     }},
    {"CtrlF4FromOffOnlySwitchesMusicOn", [] { Settings().music = 0; PlaySlide(); }, {Keys({kCtrl, kF4})},
     [] {
       // Switching on goes without a restart: the slide sound, which the opposite direction stops,
       // is still playing.
       EXPECT_EQ(Settings().music, 1);
       EXPECT_TRUE(SlidePlaying());
     }},
    {"ShiftRRestartsTheJukebox", [] { PlaySlide(); }, {Keys({kShift, kR})},
     [] { EXPECT_FALSE(SlidePlaying()); }},
    // The frame's release step: a faded pair whose time is up goes in the
    // next frame; one just faded stays.
    {"TheFrameReleasesTheFadedMusicPairWhenItsTimeIsUp",
     [] {
       // Any stream will do as the faded song, so the fixture's effect file is opened. It becomes
       // the next stream of side 0 with its cleanup pending and the timer at zero.
       gFadedHandle = plat::GameMixer().StreamCreateFile("ZelSound/effects/slide.wav", 0);
       ASSERT_NE(gFadedHandle, 0u);
       gMusicStreamNext = gFadedHandle;
       gJukeboxSide = 0;
       gFadeCleanupPending = 1;
       gFadeCleanupTimer = 0.0f;
     },
     {Up([] {
        EXPECT_EQ(gFadeCleanupPending, 1u) << "one frame is no 132 units";
        EXPECT_GT(gFadeCleanupTimer, 0.0f);
        // Sets the timer to its limit instead of running the frames up to it; the frame after this
        // one has to do the release.
        gFadeCleanupTimer = 132.0f;
      }),
      Up()},
     [] {
       EXPECT_EQ(gFadeCleanupPending, 0u);
       EXPECT_EQ(gMusicStreamNext, 0u);
       // The mixer answers a handle it no longer knows with a negative volume, which shows that
       // the stream itself is gone and not just the variable.
       EXPECT_LT(plat::GameMixer().Volume(gFadedHandle), 0.0f) << "freed";
     }},
    {"F4ShowsTheJukeboxPanelAtItsPlace",
     [] {
       gFrontEnd.jukeboxOverlay = 0;
       // Any place other than the expected one, so that 550, 125 can only come from the key.
       gJukeboxPanelPos[0] = gJukeboxPanelPos[1] = 10;
     },
     {Keys({kF4})},
     [] {
       EXPECT_EQ(gFrontEnd.jukeboxOverlay, 1u);
       EXPECT_EQ(gJukeboxPanelPos[0], 550);
       EXPECT_EQ(gJukeboxPanelPos[1], 125);
       ExpectStandardNotice("Sonavox On/Off");
     }},
    // F4 on the picture settings takes the player back to the game and does
    // nothing else: held on into the game it neither shows the panel nor
    // names an action in the notice.
    {"F4ThatLeavesThePictureSettingsNamesNothing",
     [] {
       // The case needs a running game to go back to. F3 then opens the picture settings, and of
       // the four held frames of F4 the first leaves them while the other three fall into the
       // game.
       ASSERT_EQ(StartQuickTumblix(1), 1);
       gArena.screenState = ScreenTumblixPlay;
       gFrontEnd.jukeboxOverlay = 0;
     },
     Concat({{Keys({kF3}, [] { ASSERT_EQ(gArena.screenState, ScreenPictureSettings); }), Up()},
             Times(4, Keys({kF4}))}),
     [] {
       EXPECT_EQ(gArena.screenState, ScreenTumblixPlay);
       EXPECT_EQ(gFrontEnd.jukeboxOverlay, 0u);
       EXPECT_FALSE(gNoticeDuration > 0.0f && std::strcmp(gNoticeText, "Sonavox On/Off") == 0)
           << "the notice names what F4 did not do";
     }},
    {"AltF4IsTheWindowManagersAndLeavesThePanelAndTheSong",
     [] {
       gFrontEnd.jukeboxOverlay = 0;
       // With a song set, the song notice would have something to show, so the zero duration below
       // means that no notice was raised at all.
       std::snprintf(gJukeboxSongPath, sizeof gJukeboxSongPath, "Music/night_drive.mp3");
     },
     {Keys({kAlt, kF4})},
     [] {
       EXPECT_EQ(gFrontEnd.jukeboxOverlay, 0u);
       EXPECT_EQ(gNoticeDuration, 0.0f);
     }},
    {"ALongSongNameIsAtMost235WideAndCentredOn662",
     [] {
       std::snprintf(gJukeboxSongPath, sizeof gJukeboxSongPath, "%s",
                     "Music/the_longest_song_title_anybody_ever_put_on_a_mixtape_for_the_road.mp3");
     },
     {Keys({kShift, kF4})},
     [] {
       EXPECT_EQ(gFrontEnd.jukeboxOverlay, 0u) << "the F4 row stays still";
       EXPECT_GT(gNoticeDuration, 0.0f);
       EXPECT_LE(gNoticeWidth, 235);
       // The panel is the text's width plus 20, cut at 235: a text 180 wide gives 200, one 230
       // wide gives 235.
       EXPECT_EQ(gNoticeWidth,
                 std::min(MeasureTextWidth(gNoticeText, -15, "Arial", 1) + 20, 235));
       // The half is an integer division: at the full width of 235 it is 117, which puts the left
       // edge at 545.
       EXPECT_EQ(gNoticeX + gNoticeWidth / 2, 662);
       EXPECT_EQ(gNoticeY, 3);
       EXPECT_EQ(gNoticeHeight, 18);
       EXPECT_EQ(gNoticeFontHeight, -15);
       EXPECT_LE(std::strlen(gNoticeText), 29u);
       // The folder is dropped, underscores become spaces and each word gets a capital, so the
       // file name reads as a title.
       EXPECT_EQ(std::string(gNoticeText).substr(0, 12), "The Longest ");
     }},

    // The scenery level.
    {"F8OnTheLastSteppedLevelGoesToLevel1", [] { Levels(6, 5); }, {Keys({kF8})},
     [] {
       EXPECT_EQ(gLevelNumber, 1);
       EXPECT_EQ(gLevelScenery.levelKind, 0u);
       EXPECT_EQ(gFpsWindowReset, 1u);
     }},
    {"F8FromTheEditorLevelAtTheEndOfTheListGoesToLevel1", [] { Levels(5, 5); }, {Keys({kF8})},
     [] {
       EXPECT_EQ(gLevelNumber, 1);
       ExpectStandardNotice("level edit");  // the level left; level 1's kind names nothing
     }},
    {"CtrlF8OnLevel1GoesToTheLastSteppedLevel", [] { Levels(6, 1); }, {Keys({kCtrl, kF8})},
     [] {
       // Going back from level 1 wraps to the end of the list, with a count of 6 to level 5. Level
       // 0 is not a stop.
       EXPECT_EQ(gLevelNumber, 5);
       EXPECT_EQ(gLevelScenery.levelKind, 10u);
       ExpectStandardNotice("level edit");
     }},
    {"ShiftF8LoadsTheSameLevelAgain",
     [] {
       Levels(6, 3);
       // The level number does not change here, so the flags are cleared first: finding them all
       // at 1 afterwards proves that the level was loaded again.
       for (uint32_t& f : gLevelScenery.ambientSoundPending) f = 0;
     },
     {Keys({kShift, kF8})},
     [] {
       EXPECT_EQ(gLevelNumber, 3);
       for (uint32_t f : gLevelScenery.ambientSoundPending) EXPECT_EQ(f, 1u);
       ExpectStandardNotice("Cave");
     }},
    {"F8NamesTheNewPictureLevel", [] { Levels(8, 5); }, {Keys({kF8})},
     [] {
       EXPECT_EQ(gLevelNumber, 6);
       ExpectStandardNotice("Harbour");
     }},

    // Block skins.
    {"F5OnTheLastStyleGoesToStyle0",
     [] {
       // Three styles are numbered 0 to 2, so the step from 2 wraps to 0; the Ctrl case below
       // wraps the other way.
       gBlockStyleCount = 3;
       gArena.blockStyle = 2;
     },
     {Keys({kF5})},
     [] {
       EXPECT_EQ(gArena.blockStyle, 0);
       ExpectStandardNotice("Next Shape");
     }},
    {"CtrlF5OnStyle0GoesToTheLastStyle",
     [] {
       gBlockStyleCount = 3;
       gArena.blockStyle = 0;
     },
     {Keys({kCtrl, kF5})},
     [] {
       EXPECT_EQ(gArena.blockStyle, 2);
       ExpectStandardNotice("Previous Shape");
     }},
    {"ShiftF5LoadsTheSkinsInRandomColours",
     [] {
       gBlockStyleCount = 3;
       gArena.blockStyle = 1;
     },
     {Keys({kShift, kF5})},
     [] {
       // Shift+F5 moves on by one style as plain F5 does, here from 1 to 2, and differs in the
       // notice.
       EXPECT_EQ(gArena.blockStyle, 2);
       ExpectStandardNotice("Random Shapes");
     }},

    // Screen filter.
    {"F7SwitchesTheFilterAndNamesIt",
     [] {
       Settings().screenFilter = 1;
       Settings().filter = 0;
     },
     {Keys({kF7})},
     [] {
       // Plain F7 turns the filter on and keeps the chosen one, and the notice names that choice.
       EXPECT_EQ(Settings().filter, 1);
       EXPECT_EQ(Settings().screenFilter, 1);
       ExpectStandardNotice("Grayscale");
     }},
    {"CtrlF7OnTheLastFilterGoesToFilter0AndSwitches",
     [] {
       Settings().screenFilter = gScreenFilterCount;
       Settings().filter = 0;
     },
     {Keys({kCtrl, kF7})},
     [] {
       // The choice runs from 0 to gScreenFilterCount inclusive, so the count itself is a valid
       // filter and the step after it is 0. Ctrl+F7 flips the on switch as well, while Alt+F7
       // steps back and leaves the switch alone.
       EXPECT_EQ(Settings().screenFilter, 0);
       EXPECT_EQ(Settings().filter, 1);
       ExpectStandardNotice("Nothing");
     }},
    {"AltF7OnFilter0GoesToTheLastWithoutSwitching",
     [] {
       Settings().screenFilter = 0;
       Settings().filter = 1;
     },
     {Keys({kAlt, kF7})},
     [] {
       EXPECT_EQ(Settings().screenFilter, gScreenFilterCount);
       EXPECT_EQ(Settings().filter, 1);
     }},

    // HUD and notices.
    {"F6TwiceShowsFullThenMinimalHud", [] { Settings().fullHud = 0; },
     {Keys({kF6}, [] {
        EXPECT_EQ(Settings().fullHud, 1);
        ExpectStandardNotice("Full HUD");
      }),
      Up(), Keys({kF6})},
     [] {
       EXPECT_EQ(Settings().fullHud, 0);
       ExpectStandardNotice("Minimal HUD");
     }},
    {"CtrlF6TwiceLocksThenUnlocksTheHud", [] { Settings().hudLocked = 0; },
     {Keys({kCtrl, kF6}, [] { ExpectStandardNotice("Lock HUD"); }), Up(), Keys({kCtrl, kF6})},
     [] {
       EXPECT_EQ(Settings().hudLocked, 0);
       ExpectStandardNotice("Unlock HUD");
     }},
    {"F7AndF6TogetherShowTheHudNotice",
     [] {
       Settings().fullHud = 0;
       Settings().filter = 0;
     },
     {Keys({kF7, kF6})},
     [] {
       // Both keys are answered in the same frame. There is one notice, and the text of F6 is the
       // one left standing.
       EXPECT_EQ(Settings().filter, 1);
       EXPECT_EQ(Settings().fullHud, 1);
       ExpectStandardNotice("Full HUD");
     }},
    {"AltF3AndCtrlF3DoNothingOffThePlayScreens", {},
     {Keys({kAlt, kF3}), Up(), Keys({kCtrl, kF3})},
     [] {
       EXPECT_EQ(gFrontEnd.scoringDetailsShown, 0u);
       EXPECT_EQ(gModeRankingsShown, 0u);
     }},
    {"AltF3ShowsTheScoringDetailsOverPlay",
     [] {
       ASSERT_EQ(StartQuickTumblix(1), 1);
       // Starts at 1 so that the value can be followed: opening the details saves it, the check in
       // between sets the live setting to 0, and closing has to bring the saved 1 back.
       Settings().pictureBlends = 1;
       gSceneryRedraw = 0;
     },
     {Keys({kAlt, kF3}, [] {
        EXPECT_EQ(gFrontEnd.scoringDetailsShown, 1u);
        EXPECT_EQ(gFrontEnd.optionsPanelOpen, 1u);
        EXPECT_EQ(gSavedPictureBlends, 1u);
        EXPECT_EQ(gGameWorld.RunHud(), 0);
        Settings().pictureBlends = 0;
      }),
      Up(), Keys({kAlt, kF3})},
     [] {
       EXPECT_EQ(gFrontEnd.scoringDetailsShown, 0u);
       EXPECT_EQ(Settings().pictureBlends, 1);
       // The scenery is asked to redraw on closing; the flag was cleared in arrange, so the 1
       // comes from these frames.
       EXPECT_EQ(gSceneryRedraw, 1u);
     }},
    {"CtrlF3ShowsTheRankingsOverPlay", [] { ASSERT_EQ(StartQuickTumblix(1), 1); }, {Keys({kCtrl, kF3})},
     [] { EXPECT_EQ(gModeRankingsShown, 1u); }},

    // The notice's panel cycles its colour from frame to frame, over a spot
    // of a still screen that keeps one colour without it.
    {"TheNoticePanelCyclesItsColour",
     [] {
       gArena.screenState = ScreenEditors;
       for (auto& colours : gSpotColours) colours.clear();
       // The stepped counter takes over from the real one's present value, so time does not jump
       // backwards when the source changes.
       gSteppedNow = plat::PerformanceCounter();
       gCounterSource = &SteppedCounter;
     },
     Concat({Times(5, Up([] { NoticeSpot(false); })), {Up(ShowLongNotice)},
             Times(40, Up([] { NoticeSpot(true); }))}),
     [] {
       // Five frames are sampled without a notice. The next frame only raises it afterwards and is
       // not sampled, since its picture was drawn before; then 40 frames are sampled with the
       // notice shown.
       EXPECT_EQ(gSpotColours[0].size(), 1u) << "the screen under the notice stands still";
       EXPECT_GT(gSpotColours[1].size(), 3u) << "the notice's colour cycles";
       EXPECT_EQ(gSpotColours[1].count(*gSpotColours[0].begin()), 0u) << "the notice is drawn";
     }},

    // Panels, pointer and editors.
    {"F11TogglesTheFrameRatePanel", [] { gFrontEnd.fpsPanelShown = 0; },
     {Keys({kF11}, [] { EXPECT_EQ(gFrontEnd.fpsPanelShown, 1u); }), Up(), Keys({kF11})},
     [] { EXPECT_EQ(gFrontEnd.fpsPanelShown, 0u); }},
    {"ShiftF11ChoosesTheLargePanel", [] { gFpsPanelMode = 0; }, {Keys({kShift, kF11})},
     [] {
       // Shift sends the key to a row of its own: the mode changes, but the panel is not switched
       // on by it.
       EXPECT_EQ(gFpsPanelMode, 1u);
       EXPECT_EQ(gFrontEnd.fpsPanelShown, 0u) << "the F11 row stays still";
     }},
    {"AltF11DrawsPanelsWithoutTheTexture", [] { gPanelNoTexture = 0; }, {Keys({kAlt, kF11})},
     [] {
       EXPECT_EQ(gPanelNoTexture, 1u);
       EXPECT_EQ(gFrontEnd.fpsPanelShown, 0u);
     }},
    {"F12StepsThePointerStyle", [] { gFrontEnd.pointerStyle = 1; },
     {Keys({kF12}, [] { EXPECT_EQ(gFrontEnd.pointerStyle, 2); }), Up(), Keys({kF12})},
     [] { EXPECT_EQ(gFrontEnd.pointerStyle, 0); }},
    {"F9OpensTheLevelEditorAndTogglesTheWheel", [] { gWheelResizesPointer = 0; }, {Keys({kF9})},
     [] {
       // One press does two things, and the editor opens over the main menu without a change of
       // screen.
       EXPECT_EQ(gLevelEditorOpen, 1u);
       EXPECT_EQ(gWheelResizesPointer, 1u);
       EXPECT_EQ(gArena.screenState, ScreenMainMenu);
     }},
    {"CtrlF9OpensTheEditorsHub", [] { gArena.view[2] = 7; }, {Keys({kCtrl, kF9})},
     [] {
       // The view value was set to 7 beforehand, so the 0 below shows that opening the hub resets
       // it.
       EXPECT_EQ(gArena.screenState, ScreenEditors);
       EXPECT_EQ(gEditorSelector, 1u);
       EXPECT_EQ(gArena.view[2], 0);
     }},

    // Ctrl+A: one flag opens the arena-and-camera overlay and hides the HUD.
    {"CtrlAOpensTheOverlayAndItsStripClosesIt", {},
     Concat({{Keys({kCtrl, kA}, [] { ExpectOverlayOpen(true); }), Up([] { ExpectOverlayOpen(true); })},
             Times(2, PointerAt(400, 595))}),
     [] { ExpectOverlayOpen(false); }},
    {"EscClosesTheOverlay", {}, {Keys({kCtrl, kA}), Up(), Keys({kEsc})}, [] { ExpectOverlayOpen(false); }},
    {"BothButtonsCloseTheOverlay", {},
     {Keys({kCtrl, kA}), Up(), PointerAt(600, 300), PointerAt(600, 300, true)},
     [] { ExpectOverlayOpen(false); }},
    {"CtrlAAgainClosesTheOverlay", {}, {Keys({kCtrl, kA}), Up(), Keys({kCtrl, kA})},
     [] { ExpectOverlayOpen(false); }},

    // Controller action codes act as their keys, without the latch, and are
    // used up.
    {"Code4ShowsTheJukeboxPanel", [] { gFrontEnd.jukeboxOverlay = 0; }, {Code(4)},
     [] {
       EXPECT_EQ(gFrontEnd.jukeboxOverlay, 1u);
       // Back at -1 the code is used up; left at 4 it would be answered again in the next frame,
       // since codes have no latch.
       EXPECT_EQ(gInputAction, -1);
     }},
    {"Code4WithTheCtrlRequestSwitchesMusic", [] { Settings().music = 0; }, {Code(4, {0, 1, 0})},
     [] {
       EXPECT_EQ(Settings().music, 1);
       // A request counts for one code only. If it stayed set, the next code would be taken as if
       // Ctrl were still asked for.
       EXPECT_EQ(gPadHotkeyRequest[1], 0);
       EXPECT_EQ(gFrontEnd.jukeboxOverlay, 0u);
     }},
    {"Code5StepsTheStyleAndUsesTheRequests",
     [] {
       gBlockStyleCount = 4;
       gArena.blockStyle = 1;
     },
     {Code(5, {0, 1, 1})},
     [] {
       // With Ctrl and Shift both requested the style goes back, from 1 to 0, and both requests
       // are used up although one direction is taken.
       EXPECT_EQ(gArena.blockStyle, 0);
       EXPECT_EQ(gPadHotkeyRequest[1], 0);
       EXPECT_EQ(gPadHotkeyRequest[2], 0);
       EXPECT_EQ(gInputAction, -1);
     }},
    {"Code8StepsToTheNextLevel", [] { Levels(6, 2); }, {Code(8)},
     [] {
       EXPECT_EQ(gLevelNumber, 3);
       EXPECT_EQ(gInputAction, -1);
     }},
    {"Code7StepsToThePreviousLevel", [] { Levels(6, 2); }, {Code(7)}, [] { EXPECT_EQ(gLevelNumber, 1); }},
    {"Code20LoadsTheSameLevel", [] { Levels(6, 2); }, {Code(20)}, [] { EXPECT_EQ(gLevelNumber, 2); }},
    {"Code9WithTheCtrlRequestOpensTheEditorsHub", {}, {Code(9, {0, 1, 0})},
     [] {
       EXPECT_EQ(gArena.screenState, ScreenEditors);
       EXPECT_EQ(gInputAction, -1);
     }},
    {"Code11TogglesTheFrameRatePanel", [] { gFrontEnd.fpsPanelShown = 0; }, {Code(11)},
     [] { EXPECT_EQ(gFrontEnd.fpsPanelShown, 1u); }},
    {"Code200ScansTheCardforgeFolders",
     [] {
       WriteGameFile("cardforge/solo/solo.cgm", std::string(40, 'g'));
       // Starting from no folders makes the count of 1 below the work of the code's own scan.
       ASSERT_EQ(gCardforgeFolderCount, 0);
     },
     {Code(200)},
     [] {
       EXPECT_EQ(gCardforgeFolderCount, 1);
       EXPECT_EQ(gInputAction, -1);
     }},
    {"Code300NamesTheSong",
     [] { std::snprintf(gJukeboxSongPath, sizeof gJukeboxSongPath, "Music/slow_boat.ogg"); }, {Code(300)},
     [] {
       ExpectNotice("Slow Boat");
       EXPECT_EQ(gInputAction, -1);
     }},
    {"Code301NamesTheSongAndLeavesThePanel",
     [] {
       std::snprintf(gJukeboxSongPath, sizeof gJukeboxSongPath, "Music/slow_boat.ogg");
       gFrontEnd.jukeboxOverlay = 0;
     },
     {Code(301)},
     [] {
       ExpectNotice("Slow Boat");
       // The song stays for 240 units, longer than the 100 of the plain hotkeys, and the jukebox
       // panel is not opened by this code.
       EXPECT_FLOAT_EQ(gNoticeDuration, 240.0f);
       EXPECT_EQ(gFrontEnd.jukeboxOverlay, 0u);
       EXPECT_EQ(gInputAction, -1);
     }},
    {"Code340SwitchesTheFilter",
     [] {
       Settings().filter = 0;
       Settings().screenFilter = 2;
     },
     {Code(340)},
     [] {
       EXPECT_EQ(Settings().filter, 1);
       ExpectStandardNotice("Sepia");
       // After this code the action reads 0, where the other codes checked in this table leave -1.
       EXPECT_EQ(gInputAction, 0);
     }},
    {"Code340WithTheAltRequestStepsBack", [] { Settings().screenFilter = 2; }, {Code(340, {1, 0, 0})},
     [] {
       EXPECT_EQ(Settings().screenFilter, 1);
       EXPECT_EQ(gPadHotkeyRequest[0], 0);
     }},
    {"Code3WithTheAltRequestShowsTheScoringDetailsInPlay", [] { ASSERT_EQ(StartQuickTumblix(1), 1); },
     {Code(3, {1, 0, 0})},
     [] {
       EXPECT_EQ(gFrontEnd.scoringDetailsShown, 1u);
       EXPECT_EQ(gInputAction, -1);
     }},
    {"Code6TogglesTheFullHud", [] { Settings().fullHud = 1; }, {Code(6)},
     [] {
       EXPECT_EQ(Settings().fullHud, 0);
       EXPECT_EQ(gInputAction, -1);
     }},
    {"Code6WithTheCtrlRequestLocksTheHud", [] { Settings().hudLocked = 0; }, {Code(6, {0, 1, 0})},
     [] {
       EXPECT_EQ(Settings().hudLocked, 1);
       EXPECT_EQ(gPadHotkeyRequest[1], 0);
     }},

    // The F8 rows of the screens with a list of their own.
    {"Code8OnTheRaceStepsToTheNextRace",
     [] {
       gArena.screenState = ScreenVeloxa;
       // Race 9 is the last one, so the step wraps to 0. The other values are set to what a
       // restart has to change, so none of the checks holds before the frame.
       gMenuScreens.chooserSelection = 9;
       gRaceFreshTrack = gRaceFirstFrame = 0;
       gRaceRun.pausedTicks = 77;
       gFrontEnd.raceVersusRecord = 1;
     },
     {Code(8)},
     [] {
       EXPECT_EQ(gMenuScreens.chooserSelection, 0);
       EXPECT_EQ(gRaceFreshTrack, 1u);
       // The restarted race's first frame has run: its stopwatch starts
       // again with nothing paused.
       EXPECT_EQ(gRaceFirstFrame, 0u);
       EXPECT_EQ(gRaceRun.pausedTicks, 0);
       EXPECT_EQ(gFrontEnd.raceVersusRecord, 0u);
       EXPECT_EQ(gInputAction, -1);
     }},
    {"CtrlF8InClonkitLoadsThePreviousLevel",
     [] {
       gArena.screenState = ScreenClonkit;
       // The position is one ahead of the level being played. Stepping back from 3 therefore plays
       // position 1, and the check compares the loaded level with the entry there.
       gClonkit.clonkitOrderPos = 3;  // the level at position 2 plays
     },
     {Keys({kCtrl, kF8})}, [] {
       EXPECT_EQ(gClonkit.clonkitCurrentPos, 1);  // the one before it
       EXPECT_EQ(gClonkit.clonkitLevel, gClonkit.clonkitOrder[1]);
     }},
    {"ClonkitLevelKeysRestDuringATournament",
     [] {
       gArena.screenState = ScreenClonkit;
       gClonkit.clonkitOrderPos = 3;
       // The same key and position as in the case above, with only the tournament added, so the
       // unmoved 3 is due to it.
       gTournamentOn = 1;
     },
     {Keys({kCtrl, kF8})}, [] { EXPECT_EQ(gClonkit.clonkitOrderPos, 3); }},
    {"Code8InTheCardforgePlayerStepsToTheNextGame",
     [] {
       WriteGameFile("cardforge/solo/solo.cgm", std::string(40, 'g'));
       WriteGameFile("cardforge/solo/duel.cgm", std::string(40, 'g'));
       // The player works from the scanned library, so the scan has to follow the writing of both
       // files and come before the screen is entered.
       ScanCardforgeGames();
       gCardforgeFolder = 0;
       gArena.screenState = ScreenCardforgePlay;
     },
     {Code(8)},
     [] {
       // The index in the folder's list and the path to play are checked together, since a step
       // has to change both.
       EXPECT_EQ(gCardforgeLibrary[0].current, 1);
       EXPECT_STREQ(gCardforgeGamePath, "cardforge/solo/duel.cgm");
       // The player took the restart that the step asked for in the same frame.
       EXPECT_EQ(gInputAction, -1);
       EXPECT_EQ(gCardforgeRestart, 0);
     }},
};

class HotkeysFrameTest : public TempFolderTest, public testing::WithParamInterface<HotkeyCase> {
 protected:
  void SetUp() override {
    // The base comes first because it makes the folder that the sound files are written into;
    // InitGame follows only when they are there.
    TempFolderTest::SetUp();
    // Effect sounds long enough to be playing when a restart stops them.
    std::vector<float> tone(8000 * 5);
    // A square wave of 40 samples a period, 200 Hz at this rate, with 40,000 samples for the five
    // seconds.
    for (size_t i = 0; i < tone.size(); ++i) tone[i] = (i % 40 < 20) ? 0.2f : -0.2f;
    WriteBytes("ZelSound/effects/slide.wav", wav::Encode16(8000, 1, tone));
    // The audio start needs a sound font: without one it ends before the
    // effect sounds.
    WriteBytes("ZelSound/SoundFonts/a.sf2", sf2::Font("a", 0));
    ASSERT_EQ(InitGame(0), 1);
    // The devices are given an idle state before they are started, so no key or button of the
    // machine running the tests is seen.
    Inject({});
    const uint8_t up[4] = {};
    plat::InjectMouse(0, 0, 0, up);
    ASSERT_EQ(InitKeyboard(), 1);
    ASSERT_EQ(InitMouse(), 1);
    gTransitionActive = 0;
    gTransitionRequest = 0;
    gInputAction = -1;
    // A hotkey answers only after it has been seen up. This idle frame lets the first frame of a
    // case count as a fresh press.
    RunFrame();  // nothing held: the latches are armed
  }
  void TearDown() override {
    // The notice case leaves its stepped counter installed; the real one has to be back before the
    // next test measures a frame.
    gCounterSource = &plat::PerformanceCounter;
    testsupport::StopInputForTest();
    // What the hotkeys change that the next start does not set again.
    gHotkeysOff = 0;
    gTextHeightMode = 0;
    gPanelNoTexture = 0;
    gFpsPanelMode = 0;
    gFrontEnd.fpsPanelShown = 0;
    gFrontEnd.jukeboxOverlay = 0;
    gFrontEnd.pointerStyle = 0;
    gFrontEnd.arenaDetailOpen = 0;
    gFrontEnd.scoringDetailsShown = 0;
    gFrontEnd.raceVersusRecord = 0;
    gModeRankingsShown = 0;
    gArena.hideColorPresets = 0;
    gLevelEditorOpen = 0;
    gWheelResizesPointer = 0;
    gTournamentOn = 0;
    gEditorSelector = 0;
    gMenuScreens.chooserSelection = 0;
    gClonkit.clonkitOrderPos = 0;
    gCardforgeFolder = 0;
    gJukeboxSongPath[0] = 0;
    for (int32_t& r : gPadHotkeyRequest) r = 0;
    gInputAction = -1;
    gNoticeDuration = gNoticeElapsed = 0.0f;
    gQuickTumblixSeats = 0;
    gArena.screenState = ScreenMainMenu;
    // The reverse of SetUp: the game is shut down before the base removes the folder with the
    // files it opened.
    ShutdownGame();
    TempFolderTest::TearDown();
  }
  static void Inject(const std::vector<uint8_t>& keys) {
    uint8_t state[256] = {};
    // The state starts at zero, so a key that is not listed is up in this frame even if the last
    // one held it.
    for (uint8_t k : keys) state[k] = 0x80;
    plat::InjectKeys(state);
  }
  static void Play(const Frame& f) {
    Inject(f.keys);
    const uint8_t button = f.bothButtons ? 0x80 : 0;
    const uint8_t buttons[4] = {button, button, 0, 0};
    // The mouse reports movement, so the target is turned into the distance from the present
    // pointer: at x 400, a target of 600 gives 200. Without a target both distances are 0.
    const int dx = f.pointer ? f.pointer->first - gPointerX : 0;
    const int dy = f.pointer ? f.pointer->second - gPointerY : 0;
    plat::InjectMouse(dx, dy, 0, buttons);
    // The code and the requests go in just before the frame, as the controller's would, so
    // RunFrame finds them with the injected keys.
    if (f.code != -1) gInputAction = f.code;
    for (int k = 0; k < 3; ++k) {
      if (f.requests[k]) gPadHotkeyRequest[k] = f.requests[k];
    }
    RunFrame();
    if (f.after) f.after();
  }
};

TEST_P(HotkeysFrameTest, AnswersThroughTheFrame) {
  const HotkeyCase& c = GetParam();
  if (c.arrange) c.arrange();
  // A failed ASSERT inside arrange does not end this body by itself. Stopping here keeps the
  // frames from running on a half-built state.
  ASSERT_FALSE(HasFatalFailure());
  for (const Frame& f : c.frames) Play(f);
  c.expect();
}

// Each row becomes a test of its own, with its own start and shutdown of the game, and carries the
// row's name instead of a number.
INSTANTIATE_TEST_SUITE_P(Table, HotkeysFrameTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<HotkeyCase>& info) { return std::string(info.param.name); });

}  // namespace PEXMORA_UNITY_ID
}  // namespace
