// The game's own music through the program's path: InitGame in a folder with
// a sound font and one song starts the music, and Ctrl+F4 through the frame
// switches it off and on again.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "app/RunFrame.h"
#include "app/Shell.h"
#include "app/Statics.h"
#include "engine/Display.h"
#include "engine/Input.h"
#include "engine/Transition.h"
#include "jukebox/Playback.h"
#include "jukebox/SoundFonts.h"
#include "jukebox/jukebox.h"
#include "platform/Input.h"
#include "platform/Mixer.h"
#include "tests/TempFolder.h"
#include "tools/SoundFontWriter.h"
#include "tools/WavWriter.h"

namespace {
namespace PEXMORA_UNITY_ID {

constexpr uint8_t kCtrl = 0x1D, kF4 = 0x3E;

class OwnMusicFrameTest : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    WriteBytes("ZelSound/SoundFonts/a.sf2", sf2::Font("a", 0));
    // A 40-second song in a playlist folder of the MP3 songs (the mixer
    // reads what the file holds, whatever its name says).
    std::vector<int16_t> tone(4000 * 40);
    for (size_t i = 0; i < tone.size(); ++i) tone[i] = (i % 20 < 10) ? 2000 : -2000;
    WriteBytes("ZelSound/Mp3 Songs/Road/a.mp3", wav::Encode16(4000, 1, tone));
    gOwnMusicEngine = 1;
    gShuffleGame = 0;
    ASSERT_EQ(InitGame(0), 1);
    Hold({});
    const uint8_t up[4] = {};
    plat::InjectMouse(0, 0, 0, up);
    ASSERT_EQ(InitKeyboard(), 1);
    ASSERT_EQ(InitMouse(), 1);
    gTransitionActive = 0;
    gTransitionRequest = 0;
    RunFrame();  // nothing held: the latches are armed
  }
  void TearDown() override {
    plat::EndInputInjection();
    ShutdownDirectInput();
    std::memset(gKeyState, 0, sizeof gKeyState);
    ShutdownGame();
    TempFolderTest::TearDown();
  }
  static void Hold(const std::vector<uint8_t>& keys) {
    uint8_t state[256] = {};
    for (uint8_t k : keys) state[k] = 0x80;
    plat::InjectKeys(state);
  }
  static void Frame(const std::vector<uint8_t>& keys) {
    Hold(keys);
    RunFrame();
  }
  static uint32_t Heard() { return gJukeboxSide == 0 ? gMusicStream : gMusicStreamNext; }
};

TEST_F(OwnMusicFrameTest, TheGamePlaysItsOwnMusicAndCtrlF4SwitchesItOffAndOn) {
  plat::Mixer& mixer = plat::GameMixer();
  ASSERT_EQ(gSoundFontCountGame, 1);
  const uint32_t first = Heard();
  ASSERT_NE(first, 0u) << "the first song starts at start-up";
  EXPECT_EQ(mixer.State(first), plat::ChannelState::Playing);
  EXPECT_EQ(gArena.settings->music, 1);

  // Ctrl+F4 with the music on: the engine restarts and "Music" goes off, and
  // the same frame stops every handle.
  Frame({kCtrl, kF4});
  EXPECT_EQ(gArena.settings->music, 0);
  for (uint32_t h : {gMusicStream, gMusicStreamNext, gTrackerStream, gTrackerStreamNext}) EXPECT_EQ(h, 0u);
  EXPECT_LT(mixer.Volume(first), 0.0f) << "the first song is gone";
  const int32_t picks = gHistoryCountGame;
  for (int i = 0; i < 3; ++i) Frame({});
  EXPECT_EQ(Heard(), 0u) << "it stays off";
  EXPECT_EQ(gHistoryCountGame, picks);

  // Ctrl+F4 again: "Music" on, and the frame starts a new first song.
  Frame({kCtrl, kF4});
  Frame({});
  EXPECT_EQ(gArena.settings->music, 1);
  ASSERT_NE(Heard(), 0u);
  EXPECT_EQ(mixer.State(Heard()), plat::ChannelState::Playing);
  EXPECT_EQ(gHistoryCountGame, picks + 1);
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
