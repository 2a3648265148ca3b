// Sonavox's playback costs: the mix of a crossfade (two MIDI and two song
// streams sliding their volumes) for one callback period of 1024 frames, the
// load of a shipped sound font, and what a song change costs its caller
// (PlayNextSong on the manual null device, the shipped fonts loaded once at
// the start). Each is reported beside its bound.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/Mixer.h"
#include "sonavox/Library.h"
#include "sonavox/Playback.h"
#include "sonavox/Settings.h"
#include "sonavox/Shell.h"
#include "sonavox/SongChoice.h"
#include "sonavox/SoundFonts.h"

namespace {

constexpr int kRate = 44100;
const std::string kZel = std::string(PEXMORA_RUN_DIR) + "/ZelSound";

std::string MidiSong(const char* name) { return kZel + "/MIDI Songs/Evening Tunes/" + name; }
std::string FileSong(const char* name) { return kZel + "/Mp3 Songs/Open Road/" + name; }
std::string Font(const char* name) { return kZel + "/SoundFonts/" + name; }

// Bound: 25 % of the callback period (1024 frames at 44.1 kHz, 23.2 ms).
void BM_CrossfadeMixOfFourStreams(benchmark::State& st) {
  plat::Mixer mixer;
  mixer.Open({.rate = kRate, .manualStep = true});
  const plat::AudioHandle font = mixer.MidiFontInit(Font("Pexmora Sine.sf2"));
  mixer.MidiStreamSetFont(0, font);
  const plat::AudioHandle streams[] = {
      mixer.StreamCreateFile(MidiSong("my_best_songAgain.mid"), plat::kSampleLoop),
      mixer.StreamCreateFile(MidiSong("walk_in_the_Park.mid"), plat::kSampleLoop),
      mixer.StreamCreateFile(FileSong("my_best_songAgain.mp3"), plat::kSampleLoop),
      mixer.StreamCreateFile(FileSong("river_Song.flac"), plat::kSampleLoop)};
  for (plat::AudioHandle h : streams) {
    if (h == 0) {
      st.SkipWithError("the shipped songs are missing: build the songs target");
      return;
    }
    mixer.Play(h, false);
  }
  std::vector<float> out(2 * 1024);
  int round = 0;
  for (auto _ : st) {
    if (round++ % 40 == 0) {
      for (int i = 0; i < 4; ++i) mixer.SlideVolume(streams[i], (round / 40 + i) % 2 ? 0.0f : 0.8f, 8000);
    }
    mixer.Render(out.data(), 1024);
    benchmark::DoNotOptimize(out.data());
  }
  st.counters["period_ms"] = 1024.0 * 1000.0 / kRate;
  st.counters["bound_ms"] = 0.25 * 1024.0 * 1000.0 / kRate;
}
BENCHMARK(BM_CrossfadeMixOfFourStreams)->Unit(benchmark::kMillisecond);

// Bound: 50 ms, for the first load of the font in a freshly opened mixer.
void BM_ShippedFontLoad(benchmark::State& st) {
  for (auto _ : st) {
    st.PauseTiming();
    plat::Mixer mixer;
    mixer.Open({.rate = kRate, .manualStep = true});
    st.ResumeTiming();
    const plat::AudioHandle f = mixer.MidiFontInit(Font("Pexmora Square.sf2"));
    st.PauseTiming();
    if (f == 0) {
      st.SkipWithError("the shipped fonts are missing");
      return;
    }
    mixer.Close();
    st.ResumeTiming();
  }
  st.counters["bound_ms"] = 50;
}
BENCHMARK(BM_ShippedFontLoad)->Unit(benchmark::kMillisecond);

// A font the mixer already holds: another handle on it, as a rotation takes.
void BM_HeldFontHandle(benchmark::State& st) {
  plat::Mixer mixer;
  mixer.Open({.rate = kRate, .manualStep = true});
  mixer.MidiFontPreload(Font("Pexmora Square.sf2"));
  for (auto _ : st) {
    const plat::AudioHandle f = mixer.MidiFontInit(Font("Pexmora Square.sf2"));
    if (f == 0) {
      st.SkipWithError("the shipped fonts are missing");
      return;
    }
    mixer.MidiFontFree(f);
  }
}
BENCHMARK(BM_HeldFontHandle)->Unit(benchmark::kMicrosecond);

// Bound: 5 ms for the caller of PlayNextSong.
void BM_SongChange(benchmark::State& st) {
  namespace sv = sonavox;
  sv::ResetProgramState();
  sv::gAudioOptions = {.rate = kRate, .forceNull = true, .manualStep = true};
  sv::UseManualFadeClock(true);
  sv::gSoundFontFolder = kZel + "/SoundFonts";
  sv::gMusicDirs = {kZel};
  sv::StartAudioEngine();
  sv::Playlist p;
  for (const std::string& path : {MidiSong("short_Hop.mid"), FileSong("quick_Note.m4a"),
                                  MidiSong("my_best_songAgain.mid"), FileSong("river_Song.flac")}) {
    sv::Song s;
    s.songPath = path;
    s.musicType = path.ends_with(".mid") ? 0 : 1;
    p.songs.push_back(s);
  }
  p.songCount = static_cast<int32_t>(p.songs.size());
  sv::gPlaylists = {p};
  sv::gPlaylistMode = 0;
  sv::gShuffle = 0;
  sv::StartMusic();
  for (auto _ : st) {
    sv::PlayNextSong();
    st.PauseTiming();
    sv::AdvanceFadeClock(sv::FadeMs());
    sv::WaitForFadeThreads();
    st.ResumeTiming();
  }
  st.counters["bound_ms"] = 5;
  sv::FreeAudio();
  sv::UseManualFadeClock(false);
  sv::ResetProgramState();
}
BENCHMARK(BM_SongChange)->Unit(benchmark::kMillisecond)->Iterations(8);

}  // namespace

BENCHMARK_MAIN();
