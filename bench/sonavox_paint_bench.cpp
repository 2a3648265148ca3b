// Sonavox's whole paint pass into a cairo image surface, with both textures
// loaded, at the start size 500 x 155 and at 1920 x 600, in the now-playing
// view and in a full library page. Limits: 10 ms and 25 ms a paint.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <string>

#include "sonavox/Devices.h"
#include "sonavox/Library.h"
#include "sonavox/Playback.h"
#include "sonavox/Settings.h"
#include "sonavox/Shell.h"
#include "sonavox/Skin.h"
#include "sonavox/View.h"
#include "sonavox/ui/Paint.h"
#include "sonavox/ui/SkinDraw.h"

using namespace sonavox;

namespace {

// Sets by hand the state that painting reads, so no start-up or playback is needed. The reset
// comes first, since it would otherwise undo the values set after it.
void MakeWindowState() {
  ResetProgramState();
  ApplyColorScheme(13);
  const std::string textures = std::string(PEXMORA_RUN_DIR) + "/Sonavox/textures/";
  ui::LoadTextureBitmap(textures + "Leather.bmp", false);
  ui::LoadTextureBitmap(textures + "LCD.bmp", true);
  textureAlpha = 60;
  bkTextureAlpha = 200;
  for (int p = 0; p < 30; ++p) {
    Playlist list;
    list.albumName = "Album " + std::to_string(p);
    Song song;
    song.songPath = "/home/user/Music/Album_" + std::to_string(p) + "/A_Rather_Long_Song_Title_Number_" +
                    std::to_string(p) + ".mid";
    song.musicType = 0;
    song.favoriteCount = 3;
    list.songs.push_back(song);
    gPlaylists.push_back(list);
  }
  // The list begins with a copy of the radio names, and the titles of the 30 playlists are
  // appended to it.
  gListEntries = gRadioPlaylistNames;
  for (const Playlist& p : gPlaylists) gListEntries.push_back(BuildTitleLines(p.songs[0].songPath, 0));
  gCurrentPlaylist = gCurrentSong = 0;
  gCurrentSongPath = gPlaylists[0].songs[0].songPath;
  gSongTitle = SongNameFromPath(gCurrentSongPath);
  // The position of 75 lies between the start of 30 and the end of 150, within a length of 200, so
  // the paint meets a song that is partly played.
  gPositionSeconds = 75;
  gLengthSeconds = 200;
  gStartPosition = 30;
  gPlayEndTime = 150;
}

// The surface is made once and reused, while each paint gets a new cairo context, so no clip or
// transform carries over. The flush completes any pending drawing inside the measured time.
void Paint(benchmark::State& state, int page) {
  MakeWindowState();
  // Page -1 is the now-playing view; 0 is a library page.
  gListPage = page;
  const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
  SetClientSize(width, height);
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  for (auto _ : state) {
    cairo_t* cr = cairo_create(surface);
    ui::PaintMainWindow(cr);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
  }
  cairo_surface_destroy(surface);
  // Both textures are released here because MakeWindowState loads them again for the next size or
  // view.
  ui::FreeTextureBitmap(false);
  ui::FreeTextureBitmap(true);
  state.counters["limit_ms"] = width <= 500 ? 10 : 25;
}

void BM_PaintNowPlaying(benchmark::State& state) { Paint(state, -1); }
void BM_PaintLibraryPage(benchmark::State& state) { Paint(state, 0); }
BENCHMARK(BM_PaintNowPlaying)->Args({500, 155})->Args({1920, 600})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintLibraryPage)->Args({500, 155})->Args({1920, 600})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
