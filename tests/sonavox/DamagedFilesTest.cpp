// Every file Sonavox reads, cut short at every length and with bytes changed
// at random (a fixed seed): the readers never stop the program, and what they
// give stays whole (counts match the lists, texts stay within their records).
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <random>

#include "sonavox/Library.h"
#include "sonavox/LibraryFiles.h"
#include "sonavox/Settings.h"
#include "tests/sonavox/SonavoxFixture.h"

namespace {
namespace PEXMORA_UNITY_ID {

using namespace sonavox;

class DamagedFilesTest : public SonavoxTest {
 protected:
  // Reads every damaged form of the text with the reader; check runs after each.
  void Damage(const std::string& name, const std::string& text, const std::function<void()>& read,
              const std::function<void()>& check) {
    std::mt19937 rng(2024);
    std::vector<std::string> forms;
    for (size_t cut = 0; cut < text.size(); ++cut) forms.push_back(text.substr(0, cut));
    const char bytes[] = {'\0', '"', '{', '}', '[', ']', ',', ':', '\\', '\xFF', '\xC3', '9', '-', 'e', '.'};
    for (int i = 0; i < 400; ++i) {
      std::string damaged = text;
      const int changes = 1 + static_cast<int>(rng() % 3);
      for (int k = 0; k < changes; ++k)
        damaged[rng() % damaged.size()] = bytes[rng() % sizeof bytes];
      forms.push_back(damaged);
    }
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    for (const std::string& form : forms) {
      WriteText(At(name), form);
      read();
      check();
      // A form that could not be read stays where it is and nothing is kept
      // beside (no successor is written here); the next one starts clean.
      for (const auto& e : std::filesystem::directory_iterator(folder_))
        if (e.path().filename().string().rfind(name + ".unreadable", 0) == 0) std::filesystem::remove(e.path());
    }
    testing::internal::GetCapturedStdout();
    testing::internal::GetCapturedStderr();
  }
};

TEST_F(DamagedFilesTest, TheLibraryCache) {
  gPlaylists = {Playlist{"Rock", {{"/m/Rock/a.mp3", 1, 4, 2, 1}, {"/m/Rock/\xC3\xA9.mid", 0, 1, 0, 0}}, 2, 1, 2, 0},
                Playlist{"Jazz", {{"/m/Jazz/b.xm", 0, 0, 0, 2}}, 1}};
  WriteLibraryCacheJson();
  const std::string text = ReadText(At("musicLibraryCache.json"));
  Damage("musicLibraryCache.json", text, [] { gPlaylists = ReadLibraryCacheJson(); }, [] {
    for (const Playlist& p : gPlaylists) ASSERT_EQ(p.songCount, static_cast<int32_t>(p.songs.size()));
  });
}

TEST_F(DamagedFilesTest, TheSettings) {
  gSettingsLoaded = true;
  gMusicDirs = {"/music/a", "/music/\xC3\xA9"};
  SaveSettings();
  const std::string text = ReadText(At("MusicSettings.json"));
  Damage("MusicSettings.json", text, [&] { ReadMusicSettingsJson(At("MusicSettings.json")); }, [] {
    ASSERT_LE(gMusicDirs.size(), 2u);
  });
}

TEST_F(DamagedFilesTest, TheFavouritesHistoryStationsColoursAndConfig) {
  gSongFavTable = {MakeSongFav(1, 2, 3, 4, "/m/a.mid"), MakeSongFav(3, 0, 1, 1, "/m/b.mp3")};
  gHistory = {{0, 1, 2}, {3, 0, 0}};
  gStations = {{"Jazz", "http://j", 1, 2}};
  WriteFavoriteJson(At("favorite.json"));
  WriteHistoryJson(At("Song History.json"));
  WriteStationsJson(At("InternetStations.json"));
  WriteColorsJson(gNamedColors, At("colors.json"));
  gGameFolder = "/game";
  gSoundFontFolder = "/fonts";
  WriteConfigJson();

  Damage("favorite.json", ReadText(At("favorite.json")),
         [&] { gSongFavTable.clear(); ReadFavoriteJson(At("favorite.json")); },
         [] {
           for (const SongFav& f : gSongFavTable) ASSERT_LT(strnlen(f.songPath, sizeof f.songPath), sizeof f.songPath);
           ASSERT_LE(gSongFavTable.size(), 2u);
         });
  // Read at start for the favourites whose songs the library lacks (it is
  // empty here: every record read is kept).
  Damage("favorite.json", ReadText(At("favorite.json")),
         [&] { gKeptSongFavs.clear(); ReadKeptFavorites(At("favorite.json")); },
         [] {
           for (const SongFav& f : gKeptSongFavs) ASSERT_LT(strnlen(f.songPath, sizeof f.songPath), sizeof f.songPath);
           ASSERT_LE(gKeptSongFavs.size(), 2u);
         });
  Damage("Song History.json", ReadText(At("Song History.json")), [&] { ReadHistoryJson(At("Song History.json")); },
         [] { ASSERT_LE(gHistory.size(), 2u); });
  Damage("InternetStations.json", ReadText(At("InternetStations.json")),
         [&] { ReadStationsJson(At("InternetStations.json")); }, [] { ASSERT_LE(gStations.size(), 1u); });
  std::vector<NamedColor> colors;
  Damage("colors.json", ReadText(At("colors.json")).substr(0, 400), [&] { ReadColorsJson(colors, At("colors.json")); },
         [&] { ASSERT_LE(colors.size(), 29u); });
  Damage("config.json", ReadText(At("config.json")), [] { ReadConfigJson(); }, [] {});
}

TEST_F(DamagedFilesTest, FavoriteMusicZif) {
  const std::string text = "1\n0\n0\n2\n/m/a.mid\n3\n1\n0\n0\n/m/b.mp3\n";
  Damage("favoriteMusic.zif", text, [] { ImportFavoriteMusicCif(); }, [] {
    ASSERT_LE(gSongFavTable.size(), 2u);
    for (const SongFav& f : gSongFavTable) ASSERT_GT(std::strlen(f.songPath), 0u);
  });
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
