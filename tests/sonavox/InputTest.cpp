// The main window's timers and menu commands without a window: the advance
// of timer 1 (which runs whether or not anything is drawn), the idle timer
// that hides the frame, the volume notice and the menu's playback commands.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sonavox/Devices.h"
#include "sonavox/Input.h"
#include "sonavox/Library.h"
#include "sonavox/Playback.h"
#include "sonavox/Settings.h"
#include "sonavox/Shell.h"
#include "sonavox/Hotkeys.h"
#include "sonavox/SoundFonts.h"
#include "sonavox/SongChoice.h"
#include "sonavox/View.h"
#include "tests/sonavox/SonavoxFixture.h"
#include "tools/SoundFontWriter.h"
#include "tools/WavWriter.h"

namespace {
namespace PEXMORA_UNITY_ID {

namespace sv = sonavox;

constexpr int kRate = 44100;

// Runs the player on a null device with a hand-driven clock. Sound moves on only through Render
// and fades only through AdvanceFadeClock, so a test sets each moment exactly.
class TimerTest : public SonavoxTest {
 protected:
  void SetUp() override {
    SonavoxTest::SetUp();
    // The options have to be in place before InitAudio, which opens the mixer by them.
    sv::gAudioOptions = {.rate = kRate, .forceNull = true, .manualStep = true};
    sv::UseManualFadeClock(true);
    ASSERT_TRUE(sv::InitAudio());
    sv::gPlaylistMode = 0;
    sv::gShuffle = 0;
    sv::gActivePlaylist = 0;
    sv::FADE_DURATION_MS = 1000;
    sv::gStartupDone = 1;
  }
  void TearDown() override {
    // The mixer goes first, while the manual clock and the options still hold; the shared fixture
    // is torn down last.
    sv::FreeAudio();
    sv::UseManualFadeClock(false);
    sv::gAudioOptions = {};
    SonavoxTest::TearDown();
  }
  // Writes two real mono files at 8000 Hz, since these songs are opened and mixed; 10 s make
  // 80,000 samples of the constant 3000.
  void Songs(double seconds) {
    sv::Playlist p;
    p.albumName = "album";
    for (const char* name : {"a.wav", "b.wav"}) {
      WriteBytes(At(name), wav::Encode16(8000, 1, std::vector<int16_t>(static_cast<size_t>(seconds * 8000), 3000)));
      sv::Song s;
      s.songPath = At(name);
      s.musicType = -1;
      p.songs.push_back(s);
    }
    p.songCount = 2;
    sv::gPlaylists = {p};
  }
  // Mixes and discards the output; 88.5 s are 3,902,850 frames at the mixer's rate.
  static void Render(double seconds) { sv::AudioMixer().Render(nullptr, static_cast<size_t>(seconds * kRate)); }
};

// Each row plays a song to one position, runs a single tick and looks whether a next stream was
// started.
TEST_F(TimerTest, TimerOneLeavesASongAtTheEndOfItsPlayWindowWithoutAnyPaint) {
  struct Case {
    const char* what;
    double playedTo;  // position when the tick comes
    int32_t historyStep;
    bool advances;
    double length = 100.4;  // 100 whole seconds long
  };
  // A song whose play window ends at 90 s: left in the first tick whose
  // position lies above 89 s and below 93 s (end - position in whole seconds
  // 0, -1 or -2).
  const Case cases[] = {
      {"88.5: remaining 1.5 s, not yet", 88.5, 0, false},
      {"89.0: remaining 1 s, not yet", 89.0, 0, false},
      {"89.2: remaining 0.8 s", 89.2, 0, true},
      {"89.3: remaining 0.7 s", 89.3, 0, true},
      {"89.9: remaining 0.1 s", 89.9, 0, true},
      {"remaining 0", 90.2, 0, true},
      {"remaining -1", 91.2, 0, true},
      {"remaining -2", 92.2, 0, true},
      {"remaining -2.9", 92.9, 0, true},
      {"remaining -3: the window was missed", 93.2, 0, false},
      {"before 6 s nothing ends", 3.0, 0, false},
      {"a history replay ignores the window", 91.2, 1, false},
      {"a history replay ends at the full length", 100.2, 1, true},
      {"a history replay of exactly 100 s, its sound not yet out", 99.9, 1, false, 100.0},
      {"a history replay of exactly 100 s, its sound run out", 100.2, 1, true, 100.0},
      {"a song not replayed whose window was missed is left when its sound runs out", 100.2, 0, true, 100.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Songs(c.length);
    sv::gHistoryStep = c.historyStep;
    sv::StartMusic();
    sv::WaitForFadeThreads();
    const sv::Handle first = sv::musicStream;
    ASSERT_NE(first, 0u);
    // Back to the start, wherever the song was begun, so that Render ends at exactly playedTo.
    sv::AudioMixer().SetPosition(first, 0);
    sv::gPlayEndTime = c.playedTo < 6 ? 4.0 : 90.0;
    sv::gStartPosition = 0;
    Render(c.playedTo);
    // Set again because the start and the mixing lie in between; the tick has to see the row's
    // value.
    sv::gHistoryStep = c.historyStep;
    sv::RedrawTick();
    // A replay goes by the song's length in whole seconds, not by the window. With 100 of them it
    // stays at 99.9 and is left at 100.2, even where 0.2 s of the 100.4 s file are still to come.
    EXPECT_EQ(sv::musicStreamNext.load() != 0, c.advances);
    // The fade is run to its end and the mixer opened anew, so that no stream of this row reaches
    // the next.
    sv::AdvanceFadeClock(sv::FadeMs());
    sv::WaitForFadeThreads();
    sv::FreeAudio();
    ASSERT_TRUE(sv::InitAudio());
  }
}

// Either request alone is enough for a repaint, and the tick clears both, so a request is served
// once.
TEST_F(TimerTest, TheRedrawTickServesAndClearsTheRequests) {
  sv::gStartupDone = 0;
  struct Case {
    uint8_t redraw;
    int32_t full;
    bool repaints;
  };
  for (const Case& c : {Case{0, 0, false}, Case{1, 0, true}, Case{0, 1, true}}) {
    sv::gRedrawRequest = c.redraw;
    sv::gFullRedrawRequest = c.full;
    EXPECT_EQ(sv::RedrawTick(), c.repaints);
    EXPECT_EQ(sv::gRedrawRequest, 0);
    EXPECT_EQ(sv::gFullRedrawRequest, 0);
  }
}

TEST(AutoBorderless, TheFrameHidesAfterRestAndReturnsOnMovement) {
  sv::ResetView();
  sv::borderlessAuto = 1;
  // The first movement starts the rest timer; nothing was hidden, so the result is false.
  EXPECT_FALSE(sv::AutoBorderlessMouseMove(10, 10));
  EXPECT_TRUE(sv::gAutoBorderlessState.timerRunning);
  EXPECT_TRUE(sv::AutoBorderlessTick()) << "10 s of rest hide the frame";
  EXPECT_FALSE(sv::gAutoBorderlessState.timerRunning);
  EXPECT_FALSE(sv::AutoBorderlessMouseMove(10, 10)) << "no movement: the same point";
  EXPECT_TRUE(sv::AutoBorderlessMouseMove(11, 10)) << "movement brings the frame back";
  // The movement that brought the frame back does not begin a new rest: ticks hide nothing until
  // the mouse moves once more, to 12.
  EXPECT_FALSE(sv::AutoBorderlessTick()) << "the first tick after a return hides nothing";
  EXPECT_FALSE(sv::AutoBorderlessTick());
  EXPECT_FALSE(sv::AutoBorderlessMouseMove(12, 10));
  EXPECT_TRUE(sv::AutoBorderlessTick()) << "a new movement, then rest, hides it again";
  sv::borderlessAuto = 0;
  EXPECT_FALSE(sv::AutoBorderlessMouseMove(40, 40));
  EXPECT_FALSE(sv::AutoBorderlessTick());
  // This test has no fixture, so it resets the shared settings and view itself.
  sv::ResetSettings();
  sv::ResetView();
}

TEST_F(TimerTest, MenuCommandsStepTheHistoryAndSayWhenNoFontExists) {
  Songs(10);
  std::vector<std::string> said;
  sv::gShowError = [&](const std::string& text) { said.push_back(text); };
  sv::gHistoryPosition = 0;
  sv::RunMenuCommand(sv::kMenuPreviousSong);
  EXPECT_EQ(sv::gHistoryStep, 0) << "at history position 0 nothing happens";
  sv::RunMenuCommand(sv::kMenuNextSoundFont);
  sv::RunMenuCommand(sv::kMenuPreviousSoundFont);
  sv::gShowError = nullptr;
  EXPECT_EQ(said.size(), 2u);
  // None of these may save: the count of 1 checked below belongs to the exit command alone.
  for (int32_t id : {17, 99, -1, int32_t{sv::kMenuRadio}, int32_t{sv::kMenuPlayGame}}) sv::RunMenuCommand(id);  // nothing
  int ended = -1;
  sv::gEndProgram = [&](int timers) { ended = timers; };
  sv::RunMenuCommand(sv::kMenuExit);
  sv::gEndProgram = nullptr;
  EXPECT_EQ(ended, 3);
  EXPECT_EQ(sv::SaveAllCount(), 1);
}

// The rows follow one another, each starting from the font the last one left: 0 back to 2, 2 on to
// 0, 0 on to 1, 1 back to 0.
TEST_F(TimerTest, SoundFontStepsWrapAroundTheFontList) {
  for (int i = 0; i < 3; ++i) {
    WriteBytes(At("fonts/f" + std::to_string(i) + ".sf2"), sf2::Font("f", i));
    sv::gSoundFontFiles.push_back(At("fonts/f" + std::to_string(i) + ".sf2"));
  }
  sv::gSoundFontIndex = 0;
  struct Step {
    const char* what;
    void (*run)();
    int32_t index;
  };
  const Step steps[] = {
      {"hotkey 6 at font 0: the last font", [] { sv::RunHotkeyAction(6); }, 2},
      {"menu next from the last: the first", [] { sv::RunMenuCommand(sv::kMenuNextSoundFont); }, 0},
      {"controller action 5", [] { sv::RunControllerAction(5); }, 1},
      {"menu previous", [] { sv::RunMenuCommand(sv::kMenuPreviousSoundFont); }, 0},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    // Cleared before each step, so every step has to raise it.
    sv::gSongChanged = 0;
    s.run();
    EXPECT_EQ(sv::gSoundFontIndex, s.index);
    EXPECT_EQ(sv::gSongChanged, 1);
  }
}

// A cell of the window's list clicked while "Previous" walks the history is
// the player's pick, as the game's PLAY_SONG is: a result of the search plays
// its song, a cell of the library list plays from its entry, not the entry
// after the one stepped back to, and the walk ends.
TEST_F(TimerTest, ACellClickedWhileTheHistoryIsWalkedPlaysItsPick) {
  struct Case {
    const char* what;
    uint8_t search;
    int32_t listPage;  // the first cell shows entry 0 on these pages
  };
  for (const Case& c : {Case{"a result of the search", 1, -1}, Case{"the library's \"all songs\" cell", 0, 0}}) {
    SCOPED_TRACE(c.what);
    Songs(10);
    sv::gHistory.clear();
    sv::gHistoryCount = sv::gHistoryPosition = sv::gHistoryStep = 0;
    sv::gPlaylistMode = 0;
    // Three songs are chosen, filling history entries 0 to 2; the step back then goes from entry 2
    // to entry 1.
    sv::StartMusic();
    sv::PlayNextSong();
    sv::PlayNextSong();
    ASSERT_EQ(sv::gHistoryCount, 3);
    sv::RunMenuCommand(sv::kMenuPreviousSong);
    ASSERT_EQ(sv::gHistoryStep, 1) << "walking the history";
    // With two songs, 1 - steppedFrom is the other one. The search result below points to it, so
    // simply walking on to entry 2 would play the wrong song and show here.
    const int32_t steppedFrom = sv::gHistory[2].songIndex;
    // The list's entries as the start-up makes them, and the first cell
    // where the paint leaves it.
    sv::gListEntries = sv::gRadioPlaylistNames;
    sv::gListEntries.push_back("album");
    // The box is left, top, width and height: the click at 100, 20 falls inside 13 to 245 and 15
    // to 29.
    sv::gCellBoxes[0] = {13, 15, 232, 14};
    sv::gListView = 0;
    sv::gListPage = c.listPage;
    sv::gSearchOpen = c.search;
    sv::gSearchResults = {{0, 1 - steppedFrom}};
    sv::HandleLeftClick(100, 20);
    EXPECT_EQ(sv::gHistoryStep, 0) << "the walk has ended";
    if (c.search) {
      EXPECT_EQ(sv::gCurrentSong, 1 - steppedFrom);
      EXPECT_EQ(sv::gHistoryCount, 3) << "the result is no new choice";
    } else {
      EXPECT_EQ(sv::gPlaylistMode, 1);
      EXPECT_EQ(sv::gHistoryCount, 4) << "chosen anew from the cell's entry";
      EXPECT_EQ(sv::gHistoryPosition, 3);
    }
    sv::gSearchOpen = 0;
    sv::gSearchResults.clear();
    sv::AdvanceFadeClock(sv::FadeMs());
    sv::WaitForFadeThreads();
    sv::FreeAudio();
    ASSERT_TRUE(sv::InitAudio());
  }
}

// Opening the search ends the walk by moving the position from 3 to the history's count, 7, one
// past the last entry. Closing it returns to page -1.
TEST_F(TimerTest, OpeningTheSearchLeavesTheHistoryWalk) {
  sv::gHistoryStep = 2;
  sv::gHistoryCount = 7;
  sv::gHistoryPosition = 3;
  std::snprintf(sv::gSearchText, sizeof sv::gSearchText, "old");
  sv::ToggleSearch();
  EXPECT_EQ(sv::gSearchOpen, 1);
  EXPECT_STREQ(sv::gSearchText, "");
  EXPECT_EQ(sv::gHistoryStep, 0);
  EXPECT_EQ(sv::gHistoryPosition, 7);
  sv::gListPage = 0;
  sv::ToggleSearch();
  EXPECT_EQ(sv::gSearchOpen, 0);
  EXPECT_EQ(sv::gListPage, -1);
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
