// Sonavox's own files as it reads them: its JSON files (the station list,
// the song history, MusicSettings.json, config.json, the library cache,
// hotkeyConfig.json, colors.json and a music folder's favorite.json), the
// older favourites file "favoriteMusic.zif", and the game's "commands.txt"
// carried out through the link tick while a song plays. The first byte of
// the input chooses the file, the rest is its content. Each read is followed
// by the save-all step's writes; whatever the files hold, the lists stay
// whole, a file that could not be read stays where it is (never lost), and the
// volume and the song's position stay numbers within their ranges.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "platform/StopRequest.h"
#include "sonavox/Devices.h"
#include "sonavox/GameLink.h"
#include "sonavox/Hotkeys.h"
#include "sonavox/Library.h"
#include "sonavox/LibraryFiles.h"
#include "sonavox/Playback.h"
#include "sonavox/Settings.h"
#include "sonavox/Shell.h"
#include "tests/fuzz/FuzzTarget.h"
#include "tools/WavWriter.h"

namespace sv = sonavox;

namespace {

const char* const kFiles[] = {"InternetStations.json", "Song History.json", "MusicSettings.json",
                              "config.json",           "musicLibraryCache.json", "hotkeyConfig.json",
                              "colors.json",           "Music/Rock/favorite.json", "favoriteMusic.zif",
                              "commands.txt"};
constexpr int kFileCount = 10;

// A playlist of two short songs, playing.
void PlayTwoSongs() {
  sv::Playlist list;
  list.albumName = "Rock";
  for (const char* name : {"a.wav", "b.wav"}) {
    fuzz::WriteFile(name, wav::Encode16(8000, 1, std::vector<int16_t>(8000 * 3, 2000)));
    sv::Song song;
    song.songPath = sv::gBaseFolder + "/" + name;
    song.musicType = sv::kTypeMp3;
    list.songs.push_back(song);
  }
  list.songCount = 2;
  sv::gPlaylists = {list};
  sv::UpdateLibraryStats();
  sv::StartMusic();
}

void Run(const uint8_t* data, size_t size) {
  fuzz::FreshRunFolder();
  plat::ClearStopSignal();
  sv::ResetProgramState();
  sv::gBaseFolder = std::filesystem::current_path().string();
  sv::gGameFolder = sv::gBaseFolder;
  sv::gLibraryCacheName = sv::BaseFile("musicLibraryCache.json");
  const int which = size > 0 ? data[0] % kFileCount : 0;
  const std::string name = kFiles[which];
  fuzz::WriteFile(name, data + (size > 0 ? 1 : 0), size > 0 ? size - 1 : 0);
  const std::string path = sv::BaseFile(name);
  switch (which) {
    case 0: sv::ReadStationsJson(path); break;
    case 1: sv::ReadHistoryJson(path); break;
    case 2: sv::gSettingsLoaded = true; sv::ReadMusicSettingsJson(path); break;
    case 3: sv::ReadConfigJson(); break;
    case 4: sv::gPlaylists = sv::ReadLibraryCacheJson(); break;
    case 5: sv::ReadHotkeyConfig(path); break;
    case 6: {
      std::vector<sv::NamedColor> colours;
      sv::ReadColorsJson(colours, path);
      break;
    }
    case 7: sv::gPlaylists = sv::ScanMusicFolder(sv::BaseFile("Music")); break;
    case 8: sv::ImportFavoriteMusicCif(); break;
    case 9: {
      sv::gAudioOptions = {.rate = 44100, .forceNull = true, .manualStep = true};
      sv::UseManualFadeClock(true);
      if (!sv::InitAudio()) __builtin_trap();
      PlayTwoSongs();
      sv::GameLinkTick();
      const double length = sv::AudioMixer().Length(sv::gCurrentChannel);
      const double at = sv::AudioMixer().Position(sv::gCurrentChannel);
      if (!std::isfinite(sv::volumeLevel) || (length >= 0.0 && (at < 0.0 || at > length + 1e-6))) __builtin_trap();
      sv::FreeAudio();
      sv::WaitForFadeThreads();
      sv::UseManualFadeClock(false);
      sv::gAudioOptions = {};
      break;
    }
  }
  for (const sv::Playlist& p : sv::gPlaylists)
    if (p.songCount != static_cast<int32_t>(p.songs.size())) __builtin_trap();
  // What could not be read stays at its name until a successor is written
  // whole (then it is kept beside); the writes of the exit follow.
  if (which < 6 && !std::filesystem::exists(path)) __builtin_trap();
  sv::WriteStationsJson(sv::BaseFile("InternetStations.json"));
  sv::WriteHistoryJson(sv::BaseFile("Song History.json"));
  sv::WriteLibraryCacheJson();
  sv::BuildSongFavTable();
  sv::WriteFavoriteJson(sv::BaseFile("favorite.json"));
  sv::ResetProgramState();
}

fuzz::Bytes File(uint8_t which, const std::string& text) {
  fuzz::Bytes b(text.size() + 1, which);
  std::copy(text.begin(), text.end(), b.begin() + 1);
  return b;
}

std::vector<fuzz::Bytes> Seeds() {
  return {
      File(0, "[{\"favorite\": 1, \"favoriteCount\": 2, \"name\": \"Jazz\", \"url\": \"http://j\"}]"),
      File(1, "{\"songs\": [{\"plistIndex\": 0, \"songIndex\": 1, \"songType\": 2}]}"),
      File(2, "{\"directoryPaths\": [\"/m\"], \"volumeLevel\": 0.5, \"rumbleTime\": 400, \"historyDepth\": 9}"),
      File(3, "{\"pexmoraPath\": \"/g\", \"soundFontDirectoryPath\": \"/f\"}"),
      File(4, "{\"playlists\": [{\"albumName\": \"A\", \"favoriteCount\": 0, \"iRadioMode\": 0, \"isFavorite\": 0, "
              "\"songs\": [{\"favoriteCount\": 1, \"isFavorite\": 1, \"musicType\": 0, \"playCount\": 3, "
              "\"songPath\": \"/m/A/a.mid\"}]}]}"),
      File(5, "[{\"alt\": true, \"ctrl\": true, \"gameControllerButton\": -1, \"gameControllerTrigger\": -1, "
              "\"shift\": false, \"vkKey\": 81}]"),
      File(6, "[{\"b\": 1, \"g\": 2, \"name\": \"Mine\", \"r\": 3}]"),
      File(7, "{\"favorites\": [{\"favoriteCount\": 2, \"plistIndex\": 0, \"songIndex\": 0, \"songPath\": "
              "\"/m/a.mid\", \"songType\": 1}]}"),
      File(8, "1\r\n/m/a.mid\r\n2\r\n3\r\n1\r\n/m/b.mp3\r\n0\r\n1\r\n"),
      File(9, "POS 1e30\r\nPOS 2\r\nVOL 0.5\r\nPOS -1\r\nNEXT_SONG\r\nPLAY_SONG 0 1\r\nfavoriteCount 3\r\n"
              "songPlayDurationMin 99999\r\nFADE_DURATION_MS -5\r\nPOS nan\r\n"),
  };
}

}  // namespace

PEXMORA_FUZZ_TARGET(sonavox_files, Run, Seeds);
