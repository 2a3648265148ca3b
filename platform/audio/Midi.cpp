/*
 * Measures standard MIDI songs and plays them through FluidSynth as stereo float blocks.
 * OpenMidiSource first has MidiLength walk the tracks, which checks the structure and turns ticks
 * into seconds, and that length fixes how many frames the source will give. The synthesizer is
 * built only at the first Produce call; if that fails, the song runs its full length as silence. A
 * FontHold keeps a font loaded in a synthesizer that renders nothing, so later songs can load the
 * same font from FluidSynth's cache. FluidSynth's log and the OpenMP thread count are set before
 * fonts are loaded.
 */
#include "platform/audio/Midi.h"

#include <fluidsynth.h>

#include "platform/audio/SharedLibrary.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <mutex>
#include <vector>

namespace plat::audio {

namespace {

constexpr size_t kMaxTracks = 1024;

// MIDI numbers are big-endian: 00 00 00 06 gives 6. The caller must have checked that four bytes
// are there.
uint32_t Be32(const uint8_t* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}
uint16_t Be16(const uint8_t* p) { return static_cast<uint16_t>((p[0] << 8) | p[1]); }

// The standard MIDI file inside the image (a RIFF RMID wraps one).
bool Unwrap(const uint8_t*& data, size_t& size) {
  // The wrapper's head is 20 bytes: RIFF, a size, RMID, data, and the size of the song inside. On
  // success data and size are moved to the inner file.
  if (size >= 20 && std::memcmp(data, "RIFF", 4) == 0 && std::memcmp(data + 8, "RMID", 4) == 0 &&
      std::memcmp(data + 12, "data", 4) == 0) {
    // RIFF sizes are little-endian, unlike the numbers Be32 reads.
    const uint32_t n = data[16] | (data[17] << 8) | (data[18] << 16) | (uint32_t{data[19]} << 24);
    if (n > size - 20) return false;
    data += 20;
    size = n;
  }
  // 14 bytes are the chunk's 8-byte head and its 6 bytes of fields, so MidiLength can read up to
  // offset 13 without another check.
  return size >= 14 && std::memcmp(data, "MThd", 4) == 0;
}

// Seven bits per byte, high bit set while more follow: 81 48 gives 1 * 128 + 72 = 200. A fourth
// byte that still asks for more fails.
bool ReadVar(const uint8_t* p, size_t end, size_t& i, uint32_t& out) {
  out = 0;
  for (int k = 0; k < 4; ++k) {
    if (i >= end) return false;
    const uint8_t b = p[i++];
    out = (out << 7) | (b & 0x7F);
    if (!(b & 0x80)) return true;
  }
  return false;
}

void Quiet(int, const char*, void*) {}

// FluidSynth loads a sound font's samples on a team of OpenMP threads, and
// the team's threads stay and spin for some milliseconds after every load,
// waiting for work that does not come. The fonts are loaded by the calling
// thread alone: no team is made, so no thread is left spinning. (The
// OpenMP runtime is FluidSynth's own: it is looked up through FluidSynth,
// not linked; a FluidSynth built without OpenMP has none and needs nothing.)
void LoadFontsOnThisThreadAlone() {
  using SetThreads = void (*)(int);
  // The lookup is done once, but the setting is made before every load, since OpenMP keeps it per
  // thread and loads run on different threads.
  static const auto setThreads = reinterpret_cast<SetThreads>(FluidSynthDependencySymbol("omp_set_num_threads"));
  if (setThreads) setThreads(1);  // the calling thread's setting, for its own loads
}

int LoadFont(fluid_synth_t* synth, const char* path, int resetPresets) {
  LoadFontsOnThisThreadAlone();
  return fluid_synth_sfload(synth, path, resetPresets);
}

std::once_flag gQuietOnce;

// The log functions are global to FluidSynth, so they are set once per process; a second thread
// waits until all levels are set.
void SilenceFluidLog() {
  std::call_once(gQuietOnce, [] {
    for (int level = FLUID_PANIC; level < LAST_LOG_LEVEL; ++level) {
      fluid_set_log_function(level, Quiet, nullptr);
    }
  });
}

}  // namespace

bool LooksLikeMidi(const uint8_t* data, size_t size) { return data && Unwrap(data, size); }

// Two passes: the tracks give the tempo changes and the last tick, then the ticks between changes
// are summed as time. *seconds is written only on success.
AudioError MidiLength(const uint8_t* data, size_t size, double* seconds) {
  if (!data || !Unwrap(data, size)) return AudioError::FileFormat;
  const uint32_t headerLen = Be32(data + 4);
  if (headerLen < 6 || headerLen > size - 8) return AudioError::FileFormat;
  const uint16_t tracks = Be16(data + 10);
  const uint16_t division = Be16(data + 12);
  if (tracks == 0 || tracks > kMaxTracks || division == 0) return AudioError::FileFormat;
  if (division & 0x8000) {
    // SMPTE time: frames per second and ticks per frame give fixed seconds.
    // Not used by the library's songs; refused rather than guessed.
    return AudioError::FileFormat;
  }
  // Shared by all tracks and sorted by tick, so changes found in different tracks merge; at the
  // same tick the one read last wins.
  std::map<uint64_t, uint32_t> tempos;  // tick -> microseconds per quarter
  uint64_t lastTick = 0;
  size_t pos = 8 + headerLen;
  for (uint16_t t = 0; t < tracks; ++t) {
    if (size - pos < 8 || pos > size) return AudioError::FileFormat;
    if (std::memcmp(data + pos, "MTrk", 4) != 0) return AudioError::FileFormat;
    const uint32_t len = Be32(data + pos + 4);
    if (len > size - pos - 8) return AudioError::FileFormat;
    const size_t end = pos + 8 + len;
    size_t i = pos + 8;
    uint64_t tick = 0;
    uint8_t status = 0;
    bool ended = false;
    while (i < end && !ended) {
      uint32_t delta;
      if (!ReadVar(data, end, i, delta)) return AudioError::FileFormat;
      tick += delta;
      if (i >= end) return AudioError::FileFormat;
      uint8_t b = data[i];
      // A byte below 0x80 here is already data, and the previous status still applies. After 90 3C
      // 40, the bytes 10 3C 00 are a delta of 16 and another 90 event with data 3C 00.
      if (b & 0x80) {
        status = b;
        ++i;
      } else if (status == 0) {
        return AudioError::FileFormat;
      }
      if (status == 0xFF) {
        if (i >= end) return AudioError::FileFormat;
        const uint8_t type = data[i++];
        uint32_t n;
        if (!ReadVar(data, end, i, n) || n > end - i) return AudioError::FileFormat;
        if (type == 0x51 && n == 3) {
          // Microseconds per quarter note in three bytes: 07 A1 20 is 500000, or 120 beats per
          // minute.
          const uint32_t us = (uint32_t{data[i]} << 16) | (data[i + 1] << 8) | data[i + 2];
          if (us > 0) tempos[tick] = us;
        }
        if (type == 0x2F) ended = true;
        i += n;
        // Meta events end running status, so the next event must bring its own status byte.
        status = 0;
      } else if (status == 0xF0 || status == 0xF7) {
        uint32_t n;
        if (!ReadVar(data, end, i, n) || n > end - i) return AudioError::FileFormat;
        i += n;
        status = 0;
      } else {
        const int kind = status & 0xF0;
        // Program change and channel pressure carry one data byte, the other channel messages two.
        const size_t n = (kind == 0xC0 || kind == 0xD0) ? 1 : 2;
        if (status < 0x80 || status >= 0xF0 || n > end - i) return AudioError::FileFormat;
        i += n;
      }
    }
    lastTick = std::max(lastTick, tick);
    pos = end;
  }
  double s = 0;
  uint64_t at = 0;
  // The MIDI default of 120 beats per minute holds until the first change.
  uint32_t us = 500000;
  for (const auto& [tick, tempo] : tempos) {
    if (tick >= lastTick) break;
    // With 480 ticks per quarter, 960 ticks at 500000 take 1 second; 960 more at 250000 add 0.5.
    s += static_cast<double>(tick - at) * us / 1e6 / division;
    at = tick;
    us = tempo;
  }
  s += static_cast<double>(lastTick - at) * us / 1e6 / division;
  *seconds = s;
  return AudioError::None;
}

namespace {

fluid_settings_t* NewSettings(int rate) {
  fluid_settings_t* settings = new_fluid_settings();
  if (!settings) return nullptr;
  if (rate > 0) fluid_settings_setnum(settings, "synth.sample-rate", rate);
  fluid_settings_setint(settings, "synth.lock-memory", 0);
  fluid_settings_setint(settings, "synth.dynamic-sample-loading", 0);
  // The player's clock follows the samples rendered, not real time, so blocks can be made ahead of
  // playback.
  fluid_settings_setstr(settings, "player.timing-source", "sample");
  fluid_settings_setint(settings, "synth.reverb.active", 0);
  fluid_settings_setint(settings, "synth.chorus.active", 0);
  return settings;
}

// A song sounded block by block through a synthesizer of its own.
class MidiSource final : public Source {
 public:
  MidiSource(std::vector<uint8_t>&& bytes, std::string fontPath, int rate, int64_t frames)
      : bytes_(std::move(bytes)), fontPath_(std::move(fontPath)), rate_(rate), frames_(frames) {}
  // Taken down in reverse order of creation, as the player uses the synthesizer and that uses the
  // settings.
  ~MidiSource() override {
    if (player_) {
      fluid_player_stop(player_);
      delete_fluid_player(player_);
    }
    if (synth_) delete_fluid_synth(synth_);
    if (settings_) delete_fluid_settings(settings_);
  }
  int Channels() const override { return 2; }
  int64_t Frames() const override { return frames_; }
  bool Exact() const override { return true; }

  // Appends at most kBlock frames: a song of 10000 comes as 4096, 4096 and 1808, then false. The
  // new space starts as zeros, which remain as silence without a synthesizer.
  bool Produce(std::vector<float>* out) override {
    if (done_ >= frames_) return false;
    const int n = static_cast<int>(std::min<int64_t>(kBlock, frames_ - done_));
    const size_t at = out->size();
    out->resize(at + 2 * static_cast<size_t>(n), 0.0f);
    if (!started_) Begin();
    if (synth_) {
      left_.resize(kBlock);
      right_.resize(kBlock);
      fluid_synth_write_float(synth_, n, left_.data(), 0, 1, right_.data(), 0, 1);
      float* dst = out->data() + at;
      for (int k = 0; k < n; ++k) {
        dst[2 * k] = left_[k];
        dst[2 * k + 1] = right_[k];
      }
    }
    done_ += n;
    return true;
  }

 private:
  static constexpr int kBlock = 4096;

  // The synthesizer is made on the feeder's thread, not the caller's. A font
  // already held by the mixer loads from FluidSynth's sample cache.
  void Begin() {
    // Set before anything can fail, so a failed start is not tried again at each block.
    started_ = true;
    if (fontPath_.empty()) return;  // no font: the song's length of silence
    SilenceFluidLog();
    settings_ = NewSettings(rate_);
    synth_ = settings_ ? new_fluid_synth(settings_) : nullptr;
    player_ = synth_ ? new_fluid_player(synth_) : nullptr;
    if (!player_ || LoadFont(synth_, fontPath_.c_str(), 1) == FLUID_FAILED ||
        fluid_player_add_mem(player_, bytes_.data(), bytes_.size()) != FLUID_OK ||
        fluid_player_play(player_) != FLUID_OK) {
      // Both pointers are cleared so the destructor does not delete them twice; settings_ is left
      // for it to free.
      if (player_) delete_fluid_player(player_);
      if (synth_) delete_fluid_synth(synth_);
      player_ = nullptr;
      synth_ = nullptr;
    }
  }

  std::vector<uint8_t> bytes_;
  std::string fontPath_;
  int rate_;
  int64_t frames_;
  int64_t done_ = 0;
  bool started_ = false;
  fluid_settings_t* settings_ = nullptr;
  fluid_synth_t* synth_ = nullptr;
  fluid_player_t* player_ = nullptr;
  std::vector<float> left_, right_;
};

}  // namespace

struct FontHold::Impl {
  fluid_settings_t* settings = nullptr;
  fluid_synth_t* synth = nullptr;
  ~Impl() {
    if (synth) delete_fluid_synth(synth);
    if (settings) delete_fluid_settings(settings);
  }
};

FontHold::FontHold() : impl_(std::make_unique<Impl>()) {}
// Defined here because unique_ptr needs the complete Impl to delete it.
FontHold::~FontHold() = default;

std::shared_ptr<FontHold> FontHold::Load(const std::string& fontPath) {
  SilenceFluidLog();
  LoadFontsOnThisThreadAlone();
  if (!fluid_is_soundfont(fontPath.c_str())) return nullptr;
  auto hold = std::shared_ptr<FontHold>(new FontHold());
  hold->impl_->settings = NewSettings(0);
  if (!hold->impl_->settings) return nullptr;
  hold->impl_->synth = new_fluid_synth(hold->impl_->settings);
  // Returning early drops the hold, whose Impl frees whatever was already made.
  if (!hold->impl_->synth || LoadFont(hold->impl_->synth, fontPath.c_str(), 0) == FLUID_FAILED) {
    return nullptr;
  }
  return hold;
}

AudioError OpenMidiSource(std::vector<uint8_t>&& bytes, const std::string& fontPath, int rate,
                          int64_t maxFrames, std::unique_ptr<Source>* out) {
  out->reset();
  double seconds = 0;
  if (AudioError e = MidiLength(bytes.data(), bytes.size(), &seconds); e != AudioError::None) return e;
  // Rounded to the nearest frame: 1.5 seconds at 44100 is 66150. The bytes are moved only after
  // the limit check.
  const int64_t frames = std::llround(seconds * rate);
  if (frames > maxFrames) return AudioError::TooLarge;
  *out = std::make_unique<MidiSource>(std::move(bytes), fontPath, rate, frames);
  return AudioError::None;
}

}  // namespace plat::audio
