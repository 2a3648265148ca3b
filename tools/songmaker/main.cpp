// Makes Sonavox's own library into the run folder: original tunes as MIDI
// songs, as MP3, FLAC and M4A songs (through FFmpeg's encoders) and as
// tracker modules, in sub-folders of "ZelSound/MIDI Songs", "ZelSound/Mp3
// Songs" and "ZelSound/Tracker Songs", and three small General MIDI sound
// fonts into "ZelSound/SoundFonts". Deterministic: the same files every run.
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
}

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tools/AudioEncoder.h"
#include "tools/SoundFontWriter.h"

namespace {

double gSeconds = 30.0;
uint32_t gTune = 1;
constexpr double kLevel = 0.4;

struct Target {
  const char* file;
  std::vector<const char*> encoders;  // tried in order
};

// The tune: a note every quarter second from a pentatonic scale, chosen by
// a small generator seeded by the song; each note dies away before the next.
int NoteAt(uint32_t tune, int64_t index) {
  static const int kScale[] = {0, 2, 4, 7, 9, 12, 14, 16};
  uint32_t x = tune * 2654435761u + static_cast<uint32_t>(index) * 40503u;
  x ^= x >> 13;
  x *= 0x5bd1e995u;
  x ^= x >> 15;
  return 57 + kScale[x % 8];
}
double Melody(double t) {
  const double noteLen = 0.25;
  const int64_t index = static_cast<int64_t>(t / noteLen);
  const double local = t - index * noteLen;
  const double freq = 440.0 * std::pow(2.0, (NoteAt(gTune, index) - 69) / 12.0);
  const double env = std::exp(-local * 9.0) * std::min(1.0, local * 200.0);
  return env * std::sin(2.0 * M_PI * freq * local);
}

void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The tune as a format-0 MIDI file at 120 BPM: a quarter second is an
// eighth note (240 ticks of 480), with a program change to `program`.
std::vector<uint8_t> MidiTune(uint32_t tune, double seconds, uint8_t program) {
  std::vector<midi::Event> events{midi::Tempo(0, 500000), {0, {0xC0, program}}};
  const int64_t notes = static_cast<int64_t>(seconds / 0.25);
  for (int64_t i = 0; i < notes; ++i) {
    const uint8_t key = static_cast<uint8_t>(NoteAt(tune, i));
    events.push_back(midi::NoteOn(0, key));
    events.push_back(midi::NoteOff(220, key));
    events.push_back({20, {0xB0, 123, 0}});  // all notes off, then the next
  }
  return midi::File(events);
}

// The tune as a 4-channel ProTracker module: one note every 2 rows at speed
// 3 (0.12 s a note), over as many 64-row patterns as `seconds` needs.
std::vector<uint8_t> ModuleTune(uint32_t tune, double seconds, int shape) {
  static const uint16_t kPeriods[] = {428, 381, 339, 285, 254, 214, 190, 170};  // C-2 D-2 E-2 G-2 A-2 C-3 D-3 E-3
  const int notes = static_cast<int>(seconds / 0.12);
  const int patterns = std::clamp((notes * 2 + 63) / 64, 1, 64);
  std::vector<uint8_t> m(1084, 0);
  std::memcpy(m.data(), "pexmora tune", 12);
  const int words = 32;
  uint8_t* s = m.data() + 20;
  std::memcpy(s, "wave", 4);
  s[23] = words;
  s[25] = 48;
  s[29] = words;
  m[950] = static_cast<uint8_t>(patterns);
  m[951] = 127;
  for (int p = 0; p < patterns; ++p) m[952 + p] = static_cast<uint8_t>(p);
  std::memcpy(m.data() + 1080, "M.K.", 4);
  for (int p = 0; p < patterns; ++p) {
    std::vector<uint8_t> pat(64 * 16, 0);
    for (int row = 0; row < 64; ++row) {
      uint8_t* cell = pat.data() + row * 16;
      const int n = (p * 64 + row) / 2;
      if (p == 0 && row == 0) {
        cell[2] = 0x0F;  // speed 3
        cell[3] = 3;
      }
      if (row % 2 == 0 && n < notes) {
        const uint16_t period = kPeriods[(NoteAt(tune, n) - 57) % 8];
        cell[0] = static_cast<uint8_t>(0x00 | ((period >> 8) & 0x0F));
        cell[1] = static_cast<uint8_t>(period & 0xFF);
        cell[2] = static_cast<uint8_t>(0x10 | cell[2]);
      }
    }
    m.insert(m.end(), pat.begin(), pat.end());
  }
  for (int i = 0; i < 2 * words; ++i) {
    const double t = static_cast<double>(i) / (2 * words);
    double v = shape == 0 ? (t < 0.5 ? 1 : -1) : 2 * t - 1;
    m.push_back(static_cast<uint8_t>(static_cast<int8_t>(v * 90)));
  }
  return m;
}

bool EncodeSong(const std::string& path, const std::vector<const char*>& encoders, uint32_t tune,
                double seconds) {
  gTune = tune;
  gSeconds = seconds;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  for (const char* name : encoders) {
    const AVCodec* codec = avcodec_find_encoder_by_name(name);
    if (codec && tools::EncodeMono(path, codec, gSeconds, [](double t) { return kLevel * Melody(t); })) return true;
  }
  std::printf("songmaker: no encoder for %s; left out\n", path.c_str());
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: songmaker RUN_FOLDER\n");
    return 2;
  }
  av_log_set_level(AV_LOG_ERROR);
  const std::string zel = std::string(argv[1]) + "/ZelSound";
  const std::string midiDir = zel + "/MIDI Songs/Evening Tunes/";
  WriteFile(midiDir + "my_best_songAgain.mid", MidiTune(11, 45, 0));
  WriteFile(midiDir + "walk_in_the_Park.mid", MidiTune(12, 60, 24));
  WriteFile(midiDir + "short_Hop.mid", MidiTune(13, 12, 73));
  const std::string mp3Dir = zel + "/Mp3 Songs/Open Road/";
  EncodeSong(mp3Dir + "my_best_songAgain.mp3", {"libmp3lame"}, 21, 40);
  EncodeSong(mp3Dir + "river_Song.flac", {"flac"}, 22, 35);
  EncodeSong(mp3Dir + "quick_Note.m4a", {"aac"}, 23, 20);
  const std::string modDir = zel + "/Tracker Songs/Chip Corner/";
  WriteFile(modDir + "square_Dance.mod", ModuleTune(31, 40, 0));
  WriteFile(modDir + "little_Loop.mod", ModuleTune(32, 15, 1));
  const std::string fontDir = zel + "/SoundFonts/";
  WriteFile(fontDir + "Pexmora Sine.sf2", sf2::Font("Pexmora Sine", 0));
  WriteFile(fontDir + "Pexmora Square.sf2", sf2::Font("Pexmora Square", 1));
  WriteFile(fontDir + "Pexmora Saw.sf2", sf2::Font("Pexmora Saw", 2));
  return 0;
}
