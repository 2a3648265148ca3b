// Makes the compressed sound fixtures of the mixer's tests: half a second of
// a 440 Hz tone at half of full scale, encoded as FLAC, Ogg, M4A (AAC) and
// MP3 through FFmpeg's encoders, into the folder given as the only argument.
// A format whose encoder this FFmpeg lacks is left out (its test skips).
extern "C" {
#include <libavcodec/avcodec.h>
}

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/AudioEncoder.h"

namespace {

constexpr double kSeconds = 0.5;
constexpr double kFreq = 440.0;
constexpr double kLevel = 0.5;

struct Target {
  const char* file;
  std::vector<const char*> encoders;  // tried in order
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: soundfixtures FOLDER\n");
    return 2;
  }
  av_log_set_level(AV_LOG_ERROR);
  const std::string folder = argv[1];
  const Target targets[] = {
      {"tone.flac", {"flac"}},
      {"tone.ogg", {"libvorbis", "vorbis", "libopus", "opus"}},
      {"tone.m4a", {"aac"}},
      {"tone.mp3", {"libmp3lame"}},
  };
  for (const Target& t : targets) {
    bool made = false;
    for (const char* name : t.encoders) {
      const AVCodec* codec = avcodec_find_encoder_by_name(name);
      if (codec && tools::EncodeMono(folder + "/" + t.file, codec, kSeconds,
                                      [](double t) { return kLevel * std::sin(2.0 * M_PI * kFreq * t); })) {
        made = true;
        break;
      }
    }
    if (!made) std::printf("soundfixtures: no encoder for %s; its test will skip\n", t.file);
  }
  return 0;
}
