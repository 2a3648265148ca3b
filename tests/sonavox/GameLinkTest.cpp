// What the start-up and the save-all step use of the link with the game: the
// favourites merged into the library by file name, the favourites table built
// from the library, and MusicRunning.txt.
#include <gtest/gtest.h>

#include "sonavox/GameLink.h"
#include "sonavox/Library.h"
#include "sonavox/Shell.h"
#include "tests/sonavox/SonavoxFixture.h"

namespace {
namespace PEXMORA_UNITY_ID {

using namespace sonavox;

// These tests call the library and game-link functions directly on globals filled by hand, without
// the tick or any audio. Favourites go both ways: a table merged into the playlists, then a table
// built out of them. The last test writes the running marker into a game folder and reads it back
// after each write.
class GameLinkTest : public SonavoxTest {};

TEST_F(GameLinkTest, FavouritesAreMergedByFileNameOncePerPlaylist) {
  gPlaylists = {
      Playlist{"a", {{"/m/a/Song.MID"}, {"/m/a/x/song.mid"}, {"/m/a/other.mp3"}}, 3},
      Playlist{"b", {{"C:\\old\\SONG.mid"}}, 1},
  };
  // The 9s point at no song in these playlists, so a match can come only from the file name, with
  // folders, either kind of slash and letter case ignored.
  const std::vector<SongFav> table = {MakeSongFav(1, 9, 9, 4, "D:\\elsewhere\\song.mid"),
                                      MakeSongFav(3, 0, 0, 2, "/gone/missing.mp3")};
  testing::internal::CaptureStdout();
  MergeSongFavs(table.data(), static_cast<int32_t>(table.size()));
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Could not find song: missing.mp3\n");
  // One record marks the first match in each playlist: a/Song.MID and SONG.mid get count 4, while
  // the second song.mid in the first playlist stays unmarked.
  const std::pair<int32_t, int32_t> expected[] = {{1, 4}, {0, 0}, {0, 0}, {1, 4}};  // isFavorite, count
  const Song* songs[] = {&gPlaylists[0].songs[0], &gPlaylists[0].songs[1], &gPlaylists[0].songs[2],
                         &gPlaylists[1].songs[0]};
  for (size_t i = 0; i < std::size(songs); ++i) {
    EXPECT_EQ(songs[i]->isFavorite, expected[i].first) << i;
    EXPECT_EQ(songs[i]->favoriteCount, expected[i].second) << i;
  }
}

TEST_F(GameLinkTest, TheFavouritesTableIsBuiltFromTheLibrary) {
  gPlaylists = {Playlist{"a", {{"/a.mid", 1, 0, 2, 0}, {"/b.mp3", 0, 0, 5, 1}, {"/c.xm", 1, 0, 0, 2}}, 3},
                Playlist{"b", {{"/d.wav", 1, 0, 1, -1}}, 1}};
  // This old entry must disappear, since building replaces the table instead of adding to it.
  gSongFavTable = {MakeSongFav(0, 0, 0, 0, "/old")};
  BuildSongFavTable();
  ASSERT_EQ(gSongFavTable.size(), 3u);
  // Music types 0, 2 and -1 become song types 1, 4 and 0.
  const int32_t types[] = {1, 4, 0};
  // /c.xm keeps index 2, its place in the playlist, although /b.mp3 before it is left out: a count
  // of 5 without the favourite mark does not qualify.
  const int32_t songs[] = {0, 2, 0};
  const int32_t lists[] = {0, 0, 1};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(gSongFavTable[i].songType, types[i]) << i;
    EXPECT_EQ(gSongFavTable[i].songIndex, songs[i]) << i;
    EXPECT_EQ(gSongFavTable[i].plistIndex, lists[i]) << i;
  }
  EXPECT_EQ(gSongFavTable[0].favoriteCount, 2);
  EXPECT_STREQ(gSongFavTable[1].songPath, "/c.xm");
}

TEST_F(GameLinkTest, MusicRunningTxtHoldsTheWordAlone) {
  gGameFolder = At("game");
  testing::internal::CaptureStderr();
  WriteMusicRunningTxt("yes");
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "Trying to write to: " + At("game/MusicRunning.txt") + "\nFile written successfully.\n");
  EXPECT_EQ(ReadText(At("game/MusicRunning.txt")), "yes");
  // The shorter word must replace the whole file; overwriting in place would leave "nos".
  WriteMusicRunningTxt("no");
  EXPECT_EQ(ReadText(At("game/MusicRunning.txt")), "no");
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
