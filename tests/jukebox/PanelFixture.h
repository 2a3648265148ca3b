#pragma once
// A started game whose jukebox panel is driven the way the frame drives it:
// the injected keyboard and mouse are read, the pointer and the latches are
// updated as the frame does, and then the panel runs on the back buffer.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "app/RunFrame.h"
#include "app/Shell.h"
#include "app/Statics.h"
#include "common/FrameState.h"
#include "common/ScreenStates.h"
#include "engine/Display.h"
#include "engine/Input.h"
#include "jukebox/JukeboxPanel.h"
#include "jukebox/Playback.h"
#include "jukebox/SoundFonts.h"
#include "jukebox/Playback.h"
#include "jukebox/SongChoice.h"
#include "jukebox/SongList.h"
#include "jukebox/jukebox.h"
#include "options/OptionsBrowser.h"
#include "options/SearchText.h"
#include "platform/Input.h"
#include "tests/TempFolder.h"
#include "tests/support/FrameDriving.h"

class PanelFixture : public TempFolderTest {
 protected:
  static constexpr uint8_t kEsc = 0x01, kF = 0x21, kM = 0x32, kAlt = 0x38, kDelete = 0xD3;

  void SetUp() override {
    TempFolderTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(testsupport::StartGameForTest({.clearTransitions = false}));
    gWindowed = 0;
    gUseWindowMouse = 0;
    gArena.screenState = ScreenGameOptions;
    ASSERT_NE(gArena.settings, nullptr);
    gArena.settings->music = 1;
    gArena.settings->musicOptionsWord = 1;
    gArena.settings->jukeboxPanelState = 0;
    gOwnMusicEngine = 0;
    ResetPanel();
    Frame(400, 300);  // nothing held: the latches are armed
  }
  void TearDown() override {
    plat::EndInputInjection();
    ShutdownDirectInput();
    std::memset(gKeyState, 0, sizeof gKeyState);
    ResetPanel();
    gMusicLibrary = MusicLibrary{};
    gSongCountTotal = 0;
    gOwnMusicEngine = 1;
    ShutdownGame();
    TempFolderTest::TearDown();
  }
  static void ResetPanel() {
    gJukeboxPanelPos[0] = 550;
    gJukeboxPanelPos[1] = 125;
    ResetJukeboxPanels();
    gJukeboxTitleRefresh = 0;
    gJukeboxAllTypes = 1;
    gSongListOpen = 0;
    gSongListFavoritesOnly = 0;
    gSongListPage = 0;
    gSongListRows = 15;
    gSongListJumpRequest = 0;
    gSearchTyping = 0;
    gSearchText[0] = 0;
    gSongInfo = SongInfoRecord{};
    gSongFolder = gSongIndex = 0;
    gSongEndTime = gSongStartTime = 0.0;
    gFavoritesCycleGame = 0;
    gSongNoticeRequest = 0;
    gTextEntryActive = 0;
    gPadEscape = 0;
    gJukeboxSongPath[0] = 0;
    gCurrentChannelGame = 0;
  }

  // One frame of input and the panel: the pointer moved to (x, y), the
  // buttons and keys as given. The command line the call wrote ("" none).
  std::string Frame(int x, int y, bool left = false, bool right = false, int action = 0) {
    const uint8_t buttons[4] = {static_cast<uint8_t>(left ? 0x80 : 0), static_cast<uint8_t>(right ? 0x80 : 0), 0,
                                0};
    plat::InjectMouse(x - gPointerX, y - gPointerY, 0, buttons);
    ReadKeyboard();
    ReadMouse();
    UpdatePointer();
    UpdateMouseLatches();
    UpdateKeyLatches();
    EXPECT_EQ(gPointerX, x);
    EXPECT_EQ(gPointerY, y);
    // The screens place the pointer's sprite on the pointer.
    gPointerBob.x = gPointerX;
    gPointerBob.y = gPointerY;
    gPointerBob.width = gPointerBob.height = 1;
    std::filesystem::remove("commands.txt");
    RunJukeboxPanel(action);
    return Command();
  }
  // A click: pressed in one frame, released in the next; the line of the press.
  std::string Click(int x, int y, bool right = false) {
    const std::string line = Frame(x, y, !right, right);
    Frame(x, y);
    return line;
  }
  static std::string Command() {
    const std::string text = ReadText("commands.txt");
    if (text.size() >= 2 && text.compare(text.size() - 2, 2, "\r\n") == 0) return text.substr(0, text.size() - 2);
    return text;
  }
  static void Keys(std::initializer_list<uint8_t> keys) {
    uint8_t state[256] = {};
    for (uint8_t k : keys) state[k] = 0x80;
    plat::InjectKeys(state);
  }
  static int X() { return gJukeboxPanelPos[0]; }
  static int Y() { return gJukeboxPanelPos[1]; }

  // A library of `count` songs spread over folders of `perFolder`.
  static void MakeLibrary(int count, int perFolder = 1000) {
    gMusicLibrary = MusicLibrary{};
    gMusicLibrary.loaded = true;
    for (int i = 0; i < count; ++i) {
      if (i % perFolder == 0) {
        gMusicLibrary.folders.emplace_back();
        gMusicLibrary.folders.back().name = "Folder" + std::to_string(i / perFolder);
      }
      MusicFolder& f = gMusicLibrary.folders.back();
      JukeboxSong song;
      song.path = "music/MIDI Songs/" + f.name + "/song_" + std::to_string(i) + ".mid";
      song.musicType = 0;
      f.songs.push_back(song);
      f.songCount = static_cast<int32_t>(f.songs.size());
    }
    gSongCountTotal = count;
  }
  static uint16_t Pixel(int x, int y) {
    return gBackBuffer->Row(y)[x];
  }
  static void FillBackBuffer(uint16_t colour) { FillSurface(gBackBuffer, colour, nullptr); }
};
