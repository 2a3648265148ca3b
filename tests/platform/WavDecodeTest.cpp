// Sound effects in WAV files decode to exactly their samples, the short ones
// and the long ones whose stream search reads only the first packet; a plain
// WAV at the mixing rate decodes to the samples FFmpeg gives, without
// loading the decoder libraries, and every other one still goes to FFmpeg.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/Decoder.h"

extern char** environ;

namespace {
namespace PEXMORA_UNITY_ID {

// A 16-bit PCM WAV image of `frames` frames of `channels` channels at `rate`,
// sample k of the image being Sample(k).
int16_t Sample(int64_t k) { return static_cast<int16_t>((k * 7919) % 65536 - 32768); }

std::vector<uint8_t> MakeWav(int64_t frames, int channels, int rate) {
  const uint32_t data = static_cast<uint32_t>(frames * channels * 2);
  std::vector<uint8_t> w;
  auto put32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) w.push_back(static_cast<uint8_t>(v >> (8 * i))); };
  auto put16 = [&](uint16_t v) { w.push_back(static_cast<uint8_t>(v)), w.push_back(static_cast<uint8_t>(v >> 8)); };
  w.insert(w.end(), {'R', 'I', 'F', 'F'});
  put32(36 + data);
  w.insert(w.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  put32(16);
  put16(1);
  put16(static_cast<uint16_t>(channels));
  put32(static_cast<uint32_t>(rate));
  put32(static_cast<uint32_t>(rate * channels * 2));
  put16(static_cast<uint16_t>(channels * 2));
  put16(16);
  w.insert(w.end(), {'d', 'a', 't', 'a'});
  put32(data);
  for (int64_t k = 0; k < frames * channels; ++k) put16(static_cast<uint16_t>(Sample(k)));
  return w;
}

TEST(WavDecode, EffectsDecodeToExactlyTheirSamples) {
  const struct {
    int64_t frames;
    int channels;
  } cases[] = {{100, 2}, {1000, 1}, {60000, 2}, {250000, 1}};
  for (const auto& c : cases) {
    const std::vector<uint8_t> wav = MakeWav(c.frames, c.channels, 44100);
    plat::audio::DecodedSound out;
    ASSERT_EQ(plat::audio::DecodeSound(wav.data(), wav.size(), 44100, c.channels == 1, 10 * 44100, &out),
              plat::AudioError::None)
        << c.frames << " frames";
    ASSERT_EQ(out.channels, c.channels);
    ASSERT_EQ(out.frames, c.frames);
    ASSERT_EQ(out.pcm.size(), static_cast<size_t>(c.frames * c.channels));
    for (int64_t k = 0; k < c.frames * c.channels; ++k) {
      ASSERT_EQ(out.pcm[k], static_cast<float>(Sample(k)) / 32768.0f) << "sample " << k << " of " << c.frames;
    }
  }
}

// A WAV image laid out as asked: the format chunk's fields, the chunks
// before the samples, the data chunk's declared length (-1: the samples'
// own), each sample k of the image being Sample(k) at 16 bits or its high
// byte (unsigned) at 8.
struct WavLayout {
  int channels = 1;
  int rate = 44100;
  int bits = 16;
  int format = 1;
  int64_t frames = 500;
  bool listChunk = false;      // an even LIST chunk before the samples
  bool oddChunk = false;       // a chunk of odd length before the samples
  int64_t declaredData = -1;   // the data chunk's length as written
  int64_t extraDataBytes = 0;  // bytes past a whole number of frames
};

std::vector<uint8_t> MakeLaidOutWav(const WavLayout& l) {
  const int frameBytes = l.channels * l.bits / 8;
  const int64_t dataBytes = l.frames * frameBytes + l.extraDataBytes;
  std::vector<uint8_t> w;
  auto put32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) w.push_back(static_cast<uint8_t>(v >> (8 * i))); };
  auto put16 = [&](uint16_t v) { w.push_back(static_cast<uint8_t>(v)), w.push_back(static_cast<uint8_t>(v >> 8)); };
  w.insert(w.end(), {'R', 'I', 'F', 'F'});
  put32(0);  // written below
  w.insert(w.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  put32(16);
  put16(static_cast<uint16_t>(l.format));
  put16(static_cast<uint16_t>(l.channels));
  put32(static_cast<uint32_t>(l.rate));
  put32(static_cast<uint32_t>(l.rate * frameBytes));
  put16(static_cast<uint16_t>(frameBytes));
  put16(static_cast<uint16_t>(l.bits));
  if (l.listChunk) {
    w.insert(w.end(), {'L', 'I', 'S', 'T'});
    put32(10);
    w.insert(w.end(), {'I', 'N', 'F', 'O', 'I', 'S', 'F', 'T', 0, 0});
  }
  if (l.oddChunk) {
    w.insert(w.end(), {'j', 'u', 'n', 'k'});
    put32(3);
    w.insert(w.end(), {1, 2, 3, 0});
  }
  w.insert(w.end(), {'d', 'a', 't', 'a'});
  put32(static_cast<uint32_t>(l.declaredData >= 0 ? l.declaredData : dataBytes));
  for (int64_t k = 0; k < dataBytes / (l.bits / 8); ++k) {
    if (l.bits == 16) put16(static_cast<uint16_t>(Sample(k)));
    else w.push_back(static_cast<uint8_t>((static_cast<uint16_t>(Sample(k)) >> 8) ^ 0x80));
  }
  if (dataBytes % 2) w.push_back(0);
  const uint32_t riff = static_cast<uint32_t>(w.size() - 8);
  for (int i = 0; i < 4; ++i) w[4 + i] = static_cast<uint8_t>(riff >> (8 * i));
  return w;
}

// The image decoded by FFmpeg as a song file is: written out, opened and
// read to its end.
plat::AudioError DecodeAsSongFile(const std::vector<uint8_t>& image, int rate, std::vector<float>* pcm,
                                  int* channels) {
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("pexmora-wav-" + std::to_string(getpid()) + ".wav");
  {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
  }
  std::unique_ptr<plat::audio::Source> source;
  const plat::AudioError e = plat::audio::OpenFileSource(path.string(), rate, &source);
  if (e == plat::AudioError::None) {
    *channels = source->Channels();
    while (source->Produce(pcm)) {
    }
  }
  std::filesystem::remove(path);
  return e;
}

TEST(WavDecode, EveryWavDecodesToTheSamplesFfmpegGives) {
  const struct {
    const char* name;
    WavLayout layout;
    bool mono;
  } cases[] = {
      {"16-bit mono", {}, true},
      {"16-bit stereo", {.channels = 2}, false},
      {"16-bit stereo made mono", {.channels = 2}, true},
      {"8-bit mono", {.bits = 8}, true},
      {"8-bit stereo, odd length", {.channels = 2, .bits = 8, .frames = 501}, false},
      {"a LIST chunk before the samples", {.listChunk = true}, true},
      {"another rate", {.channels = 2, .rate = 22050}, false},
      {"a chunk of odd length", {.oddChunk = true}, true},
      {"a half frame past the samples", {.channels = 2, .extraDataBytes = 2}, false},
      {"samples cut short", {.declaredData = 4000}, true},
      {"24-bit", {.bits = 24, .frames = 300}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<uint8_t> wav = MakeLaidOutWav(c.layout);
    std::vector<float> expected;
    int channels = 0;
    ASSERT_EQ(DecodeAsSongFile(wav, 44100, &expected, &channels), plat::AudioError::None);
    if (c.mono && channels == 2) {
      for (size_t i = 0; i < expected.size() / 2; ++i) expected[i] = 0.5f * (expected[2 * i] + expected[2 * i + 1]);
      expected.resize(expected.size() / 2);
      channels = 1;
    }
    plat::audio::DecodedSound out;
    ASSERT_EQ(plat::audio::DecodeSound(wav.data(), wav.size(), 44100, c.mono, 10 * 44100, &out),
              plat::AudioError::None);
    EXPECT_EQ(out.channels, channels);
    EXPECT_EQ(out.frames * out.channels, static_cast<int64_t>(out.pcm.size()));
    ASSERT_EQ(out.pcm.size(), expected.size());
    for (size_t k = 0; k < expected.size(); ++k) ASSERT_EQ(out.pcm[k], expected[k]) << "sample " << k;
  }
}

TEST(WavDecode, LimitsAndRefusalsHoldForPlainWavs) {
  const std::vector<uint8_t> wav = MakeLaidOutWav({.channels = 2, .frames = 1000});
  plat::audio::DecodedSound out;
  EXPECT_EQ(plat::audio::DecodeSound(wav.data(), wav.size(), 44100, false, 999, &out), plat::AudioError::TooLarge);
  EXPECT_TRUE(out.pcm.empty());
  EXPECT_EQ(plat::audio::DecodeSound(wav.data(), wav.size(), 44100, false, 1000, &out), plat::AudioError::None);
  EXPECT_EQ(out.frames, 1000);
  // A header alone, and one whose samples are missing, are refused.
  const std::vector<uint8_t> empty = MakeLaidOutWav({.frames = 0});
  EXPECT_NE(plat::audio::DecodeSound(empty.data(), empty.size(), 44100, true, 44100, &out), plat::AudioError::None);
  for (size_t cut : {size_t{4}, size_t{11}, size_t{12}, size_t{30}, size_t{43}}) {
    EXPECT_NE(plat::audio::DecodeSound(wav.data(), cut, 44100, false, 44100, &out), plat::AudioError::None) << cut;
  }
}

// Run in a fresh copy of this program (the library, once loaded, stays):
// the game's sound effects, plain WAVs at the mixing rate, decode without
// loading FFmpeg.
bool FfmpegLoaded() {
  std::ifstream maps("/proc/self/maps");
  const std::string all((std::istreambuf_iterator<char>(maps)), std::istreambuf_iterator<char>());
  return all.find("libavformat") != std::string::npos || all.find("libavcodec") != std::string::npos;
}

TEST(WavDecode, PlainEffectsLoadNoDecoderLibraryChild) {
  if (!std::getenv("PEXMORA_WAV_CHILD")) GTEST_SKIP() << "run by PlainEffectsLoadNoDecoderLibrary";
  ASSERT_FALSE(FfmpegLoaded());
  for (const WavLayout& l : {WavLayout{}, WavLayout{.channels = 2}, WavLayout{.bits = 8}}) {
    const std::vector<uint8_t> wav = MakeLaidOutWav(l);
    plat::audio::DecodedSound out;
    ASSERT_EQ(plat::audio::DecodeSound(wav.data(), wav.size(), 44100, true, 44100, &out), plat::AudioError::None);
  }
  EXPECT_FALSE(FfmpegLoaded());
}

TEST(WavDecode, PlainEffectsLoadNoDecoderLibrary) {
  if (std::getenv("PEXMORA_WAV_CHILD")) GTEST_SKIP();
  std::string filter = "--gtest_filter=WavDecode.PlainEffectsLoadNoDecoderLibraryChild";
  std::string self = "/proc/self/exe";
  char* argv[] = {self.data(), filter.data(), nullptr};
  std::vector<std::string> env = {"PEXMORA_WAV_CHILD=1"};
  for (char** e = environ; *e; ++e) env.emplace_back(*e);
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  pid_t child = 0;
  ASSERT_EQ(posix_spawn(&child, "/proc/self/exe", nullptr, nullptr, argv, envp.data()), 0);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
