/*
 * Turns samples decoded whole in memory, and streams produced by feeder threads, into one stereo
 * output. A channel handle leads to a voice slot; callers write requests into that slot's
 * VoiceControl, and MixBlock takes them at the start of a pass, mixes from its private
 * VoiceRender, and reports back at the end. MixBlock is driven by SDL's callback, by a clock
 * thread, or by Render on the manual device. Open must come before any loading. Freed sample data
 * passes through a graveyard, so a running pass can finish reading it before it goes.
 */
#include "platform/Mixer.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/Files.h"
#include "platform/Window.h"
#include "platform/audio/Decoder.h"
#include "platform/audio/Midi.h"
#include "platform/audio/Source.h"
#include "platform/audio/Tracker.h"
#include "platform/audio/Voices.h"

namespace plat {

namespace {

using audio::Feed;
using audio::SampleData;
using audio::VoiceControl;
using audio::VoiceRender;

// Handles come from one counter for the whole process, so no handle is ever
// given twice in a run, whichever mixer gives it and whatever was freed.
std::atomic<uint32_t> gNextHandle{1};
// One per thread, so a failure on a loading thread does not overwrite what the game thread is
// about to read through LastError. It has to be read on the thread that made the failing call.
thread_local AudioError tLastError = AudioError::None;

constexpr int64_t kBlockFrames = 1024;  // the most one mixing pass handles

// Takes the counter's value and steps it on in one atomic exchange; when another thread gets in
// first, h is reloaded and the loop tries again. After 4294967295 is given out the counter becomes
// 0 and stays there, so each later call returns 0, which callers treat as a failure.
AudioHandle NewHandle() {
  uint32_t h = gNextHandle.load();
  // Stops at the last value instead of wrapping round to handles given before.
  while (h != 0 && !gNextHandle.compare_exchange_weak(h, h + 1)) {
  }
  return h;
}

// Records the error and gives false, so that a bool method can leave with a single return
// statement. Ok is its counterpart for success.
bool Fail(AudioError e) {
  tLastError = e;
  return false;
}

// The same for methods whose failure value is not false: 0 for a handle, -1 for a length, a count
// or a position.
template <class T>
T FailWith(AudioError e, T value) {
  tLastError = e;
  return value;
}

// Clears the error left by an earlier call, so LastError after a success reads None. A method that
// calls another one to clean up has to save its own error first, because the clean-up's Ok wipes
// it.
bool Ok() {
  tLastError = AudioError::None;
  return true;
}

}  // namespace

// Holds the mixer's whole state, grouped by the lock or the thread that may touch it. A new field
// belongs in the group whose lock guards every use of it.
struct Mixer::Impl {
  // The sounds and feeders let go that the lists have room for from the
  // open (a song change lets go of two of each).
  static constexpr size_t kRoomForLetGo = 32;
  // A loaded sound or a stream's data, with the handles of its live channels. Each handle in
  // `channels` has an entry in the mixer's channel map, and there are at most maxPlaybacks of
  // them; GetChannel relies on both.
  struct SampleEntry {
    std::shared_ptr<const SampleData> data;
    uint32_t flags = 0;
    int maxPlaybacks = 1;
    std::vector<AudioHandle> channels;
  };
  // Ties a channel handle to its sound and its voice slot. The slot outlives the handle: when a
  // channel is taken over, its slot goes to a new handle and the old handle is no longer found.
  struct ChannelEntry {
    AudioHandle sample = 0;
    int slot = -1;
    // Drawn from stampCounter, so a smaller stamp means longer ago; GetChannel compares stamps to
    // choose which channel to take.
    uint64_t stamp = 0;  // when it was last started (or obtained)
  };
  // Data let go while a pass was running, with that pass's number. It may be released once that
  // pass is over, even if a later pass is already running.
  struct Buried {
    uint64_t serial;
    std::shared_ptr<const SampleData> data;
  };

  // Lock order: api, then render, then swap. The thread that mixes takes only
  // swap (and render, for the manual null device), each for a short swap of
  // state; it never waits for a caller's file reads or decoding.
  std::mutex api;
  // Held for the whole mixing loop of Render, and by StopDevice while it sets the device to None,
  // so a manual step is not cut off halfway by Close.
  std::mutex renderLock;
  std::mutex swap;

  // Under api.
  bool open = false;
  // Goes up at each Open. Loaders note it before their slow unlocked work and compare it
  // afterwards: a load begun before a Close and finished after a new Open is refused, since its
  // frames were made for the earlier session and perhaps another rate.
  uint64_t openEpoch = 0;
  int rate = 0;
  std::unordered_map<AudioHandle, SampleEntry> samples;
  using ChannelMap = std::unordered_map<AudioHandle, ChannelEntry>;
  ChannelMap channels;
  // The entries of channels let go, kept for the next ones (made at the
  // open, one for each voice), and the free slots' list, with room for every
  // voice: a channel obtained and let go in play takes no memory.
  std::vector<ChannelMap::node_type> spareChannels;
  // Slots given back, to be used again before nextSlot grows. A slot is in this list or owned by a
  // channel, not both, or two channels would steer one voice.
  std::vector<int> freeSlots;
  int nextSlot = 0;
  uint64_t stampCounter = 0;
  std::vector<Buried> graveyard;
  std::vector<Buried> swept;  // Sweep's list of what goes, kept between sweeps
  // Sound fonts by handle (their paths), the default one, and what each MIDI
  // stream (by channel handle) was made from.
  std::unordered_map<AudioHandle, std::string> fonts;
  // The font for songs created from now on; 0 means none. Songs already created keep the font they
  // were made with.
  AudioHandle defaultFont = 0;
  // Keeps the song's image so that MidiStreamSetFont can build a new synthesizer source without
  // reading the file again.
  struct MidiEntry {
    std::shared_ptr<const std::vector<uint8_t>> bytes;
    AudioHandle font = 0;
  };
  std::unordered_map<AudioHandle, MidiEntry> midi;
  // The fonts loaded, by file (path, size and time), kept until Close.
  std::map<std::string, std::shared_ptr<audio::FontHold>> fontHolds;
  int urlTimeoutMs = 5000;

  // A stream's feeder: the thread that makes its frames. Ending one stops
  // the thread (a station's network wait gives up at once) and waits for it.
  struct Feeder {
    std::shared_ptr<SampleData> data;
    std::unique_ptr<audio::Source> source;
    std::atomic<bool> stop{false};
    std::atomic<bool> finished{false};
    std::thread thread;
    // The body runs before the members are destroyed, so the thread has been joined by the time
    // the source and the data it uses go. Cancel comes before the join because the thread may be
    // waiting inside the source.
    ~Feeder() {
      stop = true;
      if (source) source->Cancel();
      if (thread.joinable()) thread.join();
    }
  };
  std::unordered_map<AudioHandle, std::unique_ptr<Feeder>> feeders;  // by sample handle
  // Feeders told to stop whose threads may still be finishing a piece of
  // work (a synthesizer being made, a packet being read): the caller does not
  // wait for them; they are joined once finished, or at Close.
  std::vector<std::unique_ptr<Feeder>> retired;

  // Signals the feeder and parks it instead of destroying it, since destroying it here would join
  // the thread while the caller holds the api lock.
  void Retire(std::unique_ptr<Feeder> f) {
    if (!f) return;
    f->stop = true;
    f->source->Cancel();
    retired.push_back(std::move(f));
  }
  // Erasing an entry runs the feeder's destructor, which joins. As `finished` is the last thing
  // RunFeeder sets, that join waits just for the thread to return.
  void ReapRetired() {
    std::erase_if(retired, [](const std::unique_ptr<Feeder>& f) { return f->finished.load(); });
  }

  // Under swap.
  std::vector<VoiceControl> control = std::vector<VoiceControl>(kMaxVoices);
  // One past the highest slot handed out since the open. A pass looks at slots below it, so its
  // cost follows the voices that were needed at once, not kMaxVoices.
  int highWater = 0;
  // With mixSerial, tells Bury and Sweep whether a pass is running and which one. Both change
  // under swap at the moment a pass takes its requests.
  bool inMix = false;
  uint64_t mixSerial = 0;

  // Only the thread that mixes.
  std::vector<VoiceRender> voices = std::vector<VoiceRender>(kMaxVoices);
  // Interleaved left and right, so 1024 frames need 2048 floats. A pass longer than kBlockFrames
  // would run past the end of this buffer.
  std::vector<float> acc = std::vector<float>(2 * kBlockFrames);
  std::vector<float> scratch = std::vector<float>(2 * kBlockFrames);

  // Atomic so that Device and Render can read it without the api lock; it is changed by Open and
  // StopDevice.
  std::atomic<AudioDevice> device{AudioDevice::None};
  SDL_AudioDeviceID sdlDevice = 0;
  // True when this mixer started SDL's audio subsystem itself. It is shut down again just in that
  // case, so audio started elsewhere in the program keeps running.
  bool sdlAudioStarted = false;
  bool sdlS16 = false;
  std::thread clockThread;
  std::mutex clockMutex;
  std::condition_variable clockWake;
  bool clockStop = false;

  // One pass of the mixer: take the requests, sum the voices, report back.
  void MixBlock(float* out, int64_t frames) {
    // Copied under the lock and used for the whole pass. A slot handed out in the middle of the
    // pass lies outside this count or has not had its requests taken, and is heard from the next
    // pass on.
    int hw;
    {
      std::lock_guard<std::mutex> lock(swap);
      inMix = true;
      ++mixSerial;
      hw = highWater;
      for (int i = 0; i < hw; ++i) audio::TakeRequests(control[i], voices[i]);
    }
    // The summing runs without a lock, on the render copies, so callers can change volumes or
    // start channels meanwhile. Clipping comes after the sum, as several voices together may go
    // beyond full scale although each is within it.
    std::fill(acc.begin(), acc.begin() + 2 * frames, 0.0f);
    for (int i = 0; i < hw; ++i) audio::MixVoice(voices[i], acc.data(), frames);
    if (out) audio::ClipInto(acc.data(), out, static_cast<size_t>(2 * frames));
    {
      std::lock_guard<std::mutex> lock(swap);
      // The results go back under the lock, and inMix falls in the same step, so whoever then
      // finds inMix false also finds the voices' reports in place.
      for (int i = 0; i < hw; ++i) audio::ReportBack(voices[i], control[i]);
      inMix = false;
    }
  }

  // Fills SDL's buffer in pieces of at most kBlockFrames. A stereo frame is 4 bytes as 16-bit
  // samples and 8 as floats: 16384 bytes of floats are 2048 frames, mixed in two passes. Floats
  // are mixed straight into the buffer, while 16-bit output goes through `scratch` first.
  static void SdlCallback(void* user, Uint8* stream, int len) {
    auto* self = static_cast<Impl*>(user);
    const int frameBytes = self->sdlS16 ? 4 : 8;
    int64_t frames = len / frameBytes;
    int64_t done = 0;
    while (done < frames) {
      const int64_t n = std::min(frames - done, kBlockFrames);
      if (self->sdlS16) {
        self->MixBlock(self->scratch.data(), n);
        Mixer::ConvertToS16(self->scratch.data(), reinterpret_cast<int16_t*>(stream) + 2 * done,
                            static_cast<size_t>(2 * n));
      } else {
        self->MixBlock(reinterpret_cast<float*>(stream) + 2 * done, n);
      }
      done += n;
    }
  }

  // The null device: mixes in step with the clock and throws the sound away.
  void ClockLoop() {
    const auto start = std::chrono::steady_clock::now();
    int64_t done = 0;
    std::unique_lock<std::mutex> lock(clockMutex);
    while (!clockStop) {
      clockWake.wait_for(lock, std::chrono::milliseconds(5));
      if (clockStop) break;
      // Released while mixing, so StopDevice can set clockStop without waiting for a long
      // catch-up. The flag is looked at again once the lock is back.
      lock.unlock();
      const int64_t us = std::chrono::duration_cast<std::chrono::microseconds>(
                             std::chrono::steady_clock::now() - start).count();
      const int64_t due = us * rate / 1'000'000;
      // Limits the catch-up to two seconds of sound. Five seconds behind at 48000 means 240000
      // frames due; `done` jumps ahead by 144000 and the last 96000 are mixed. The skipped frames
      // do not move the voices on.
      if (due - done > 2 * static_cast<int64_t>(rate)) done = due - 2 * rate;  // after a stall
      while (done < due) {
        const int64_t n = std::min(due - done, kBlockFrames);
        MixBlock(nullptr, n);
        done += n;
      }
      lock.lock();
    }
  }

  // Starts SDL's audio when nobody has yet and opens the default device. On failure it undoes its
  // own start and returns false, and Open then falls back to the clock device.
  bool OpenSdl() {
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
      if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
      sdlAudioStarted = true;
    }
    SDL_AudioSpec want{};
    SDL_AudioSpec have{};
    want.freq = rate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &Impl::SdlCallback;
    want.userdata = this;
    // The sample format is the one thing SDL may change here; rate and channel count stay as
    // asked, which the callback's frame sizes and the voices' positions depend on.
    sdlDevice = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FORMAT_CHANGE);
    if (sdlDevice != 0 && have.format != AUDIO_F32SYS && have.format != AUDIO_S16SYS) {
      SDL_CloseAudioDevice(sdlDevice);
      sdlDevice = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);  // SDL converts
    }
    if (sdlDevice == 0) {
      if (sdlAudioStarted) SDL_QuitSubSystem(SDL_INIT_AUDIO);
      sdlAudioStarted = false;
      return false;
    }
    // Set before the device is unpaused. SDL opens devices paused, so the callback does not run
    // until the format it has to write is known.
    sdlS16 = have.format == AUDIO_S16SYS;
    SDL_PauseAudioDevice(sdlDevice, 0);
    return true;
  }

  // Stops whichever thread drives the passes and waits for it. After it returns no pass is
  // running, which is what lets Close take the voices and their data apart.
  void StopDevice() {
    const AudioDevice d = device.load();
    if (d == AudioDevice::Sdl) {
      SDL_CloseAudioDevice(sdlDevice);  // waits for a running callback
      sdlDevice = 0;
      if (sdlAudioStarted) SDL_QuitSubSystem(SDL_INIT_AUDIO);
      sdlAudioStarted = false;
    } else if (d == AudioDevice::NullClock) {
      {
        std::lock_guard<std::mutex> lock(clockMutex);
        clockStop = true;
      }
      clockWake.notify_all();
      if (clockThread.joinable()) clockThread.join();
    }
    // Render checks the device again under this same lock, so a step that arrives later finds None
    // and mixes nothing.
    std::lock_guard<std::mutex> lock(renderLock);  // a manual Render has finished
    device = AudioDevice::None;
  }

  // Frees what the mixing thread may have been reading once it has finished
  // the pass that was running when it was freed.
  void Bury(std::shared_ptr<const SampleData> data) {
    std::lock_guard<std::mutex> lock(swap);
    if (!inMix) return;  // nothing reads it now; the next pass sees it gone
    graveyard.push_back({mixSerial, std::move(data)});
  }
  // Releases the buried data whose pass has ended. An item stays while that very pass is still
  // running: buried in pass 7, it goes when pass 7 is over or pass 8 has begun. It runs when
  // samples are loaded or freed, so nothing is released on the mixing thread.
  void Sweep() {
    if (graveyard.empty()) return;
    {
      std::lock_guard<std::mutex> lock(swap);
      // Partition puts what must stay in front, so the tail can be moved to `swept` and cut off.
      // Freeing large sample blocks under swap would hold up the mixing thread.
      auto it = std::partition(graveyard.begin(), graveyard.end(), [&](const Buried& b) {
        return inMix && mixSerial == b.serial;
      });
      swept.assign(std::make_move_iterator(it), std::make_move_iterator(graveyard.end()));
      graveyard.erase(it, graveyard.end());
    }
    swept.clear();  // released here, outside the swap lock (the list keeps its room)
  }

  // Needs the api lock. Prefers the slot freed last, then an unused one, and returns -1 when all
  // kMaxVoices are taken. The swap lock is needed just for highWater, which a pass reads.
  int AllocSlot() {
    if (!freeSlots.empty()) {
      const int s = freeSlots.back();
      freeSlots.pop_back();
      return s;
    }
    if (nextSlot >= kMaxVoices) return -1;
    const int s = nextSlot++;
    std::lock_guard<std::mutex> lock(swap);
    highWater = std::max(highWater, s + 1);
    return s;
  }

  // Gives the voice a new owner: stopped, at the start, volume 1.
  void AssignSlot(int slot, const SampleEntry& sample) {
    std::lock_guard<std::mutex> lock(swap);
    VoiceControl& c = control[slot];
    const uint32_t gen = c.assignGen + 1;
    c = VoiceControl{};
    c.used = true;
    c.assignGen = gen;
    c.data = sample.data.get();
    c.loop = (sample.flags & kSampleLoop) != 0;
  }

  // Clears the data pointer under swap before the slot joins the free list. FreeSample counts on
  // this: once it returns, no later pass reaches the sample through this slot.
  void ReleaseSlot(int slot) {
    {
      std::lock_guard<std::mutex> lock(swap);
      VoiceControl& c = control[slot];
      c.used = false;
      c.data = nullptr;
    }
    freeSlots.push_back(slot);
  }

  // The feeder's loop: frames from the source into the feed's chunks, up to
  // the exact length or the bound, then done.
  static void RunFeeder(Feeder* f, int64_t maxFrames) {
    Feed& feed = *f->data->feed;
    audio::Source& src = *f->source;
    const int ch = f->data->channels;
    // An exact source is cut at its stated length even if it produces more; one that is not exact
    // runs until it ends or reaches the bound.
    const int64_t limit = src.Exact() ? std::min(src.Frames(), maxFrames) : maxFrames;
    const int64_t k = Feed::kChunkFrames;
    const int64_t slots = static_cast<int64_t>(feed.chunks.size());
    std::vector<float> buf;
    int64_t written = 0;
    bool more = true;
    while (more && !f->stop.load()) {
      buf.clear();
      more = src.Produce(&buf);
      const int64_t got = static_cast<int64_t>(buf.size()) / ch;
      for (int64_t off = 0; off < got && !f->stop.load();) {
        if (written >= limit) {
          more = false;
          break;
        }
        if (feed.ring) {
          // A full ring waits for the voice to read on.
          if (written - feed.readAt.load(std::memory_order_acquire) > (slots - 2) * k) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            continue;
          }
        } else if (written / k >= slots) {
          more = false;
          break;
        }
        auto& chunk = feed.chunks[static_cast<size_t>((written / k) % slots)];
        if (!chunk) chunk = std::make_unique<float[]>(static_cast<size_t>(k * ch));
        // Copies up to the nearest of three ends: the produced block, the current chunk, the
        // limit. With 100 frames left in a chunk and 1000 produced, 100 go into this chunk and the
        // other 900 are placed on the next turns.
        const int64_t n = std::min({got - off, k - written % k, limit - written});
        std::copy_n(buf.data() + off * ch, n * ch, chunk.get() + (written % k) * ch);
        off += n;
        written += n;
        // Published with release order after the copy and after the chunk was allocated, so a
        // reader that acquires this count also sees the chunk pointer and the frames below it.
        feed.ready.store(written, std::memory_order_release);
      }
    }
    // Also reached when the feeder was told to stop, so a thread waiting for `done`, as Render
    // does, is let go in that case too.
    feed.done.store(true, std::memory_order_release);
    f->finished = true;
  }

  // The pointer stays good while the api lock is held and the channel is not dropped; adding other
  // channels does not move map entries.
  ChannelEntry* FindChannel(AudioHandle h) {
    auto it = channels.find(h);
    return it == channels.end() ? nullptr : &it->second;
  }
  // Room made for every voice's channel and slot, and for the sounds and
  // feeders let go while a pass may still read them.
  void MakeRoomForVoices() {
    graveyard.reserve(kRoomForLetGo);
    swept.reserve(kRoomForLetGo);
    retired.reserve(kRoomForLetGo);
    channels.reserve(kMaxVoices);
    freeSlots.reserve(kMaxVoices);
    spareChannels.reserve(kMaxVoices);
    while (spareChannels.size() < static_cast<size_t>(kMaxVoices)) {
      spareChannels.push_back(channels.extract(channels.emplace(0, ChannelEntry{}).first));
    }
  }
  // Puts a spare node back under a new key. With the buckets reserved at the open, inserting a
  // node needs no memory; the plain insertion is for when no spare is left.
  void AddChannel(AudioHandle h, const ChannelEntry& entry) {
    if (spareChannels.empty()) {
      channels[h] = entry;
      return;
    }
    ChannelMap::node_type node = std::move(spareChannels.back());
    spareChannels.pop_back();
    node.key() = h;
    node.mapped() = entry;
    channels.insert(std::move(node));
  }
  // Takes the entry out and keeps its node, as long as the list has room without growing. An
  // unknown handle gives an empty node and nothing happens.
  void DropChannel(AudioHandle h) {
    ChannelMap::node_type node = channels.extract(h);
    if (node && spareChannels.size() < spareChannels.capacity()) spareChannels.push_back(std::move(node));
  }
  const SampleData* ChannelData(const ChannelEntry& ch) {
    auto it = samples.find(ch.sample);
    return it == samples.end() ? nullptr : it->second.data.get();
  }
};

Mixer::Mixer() : impl_(std::make_unique<Impl>()) {}

Mixer::~Mixer() { Close(); }

// The rate is stored before a device starts, because both the SDL request and the clock thread
// read it. Opening an open mixer, or asking for a rate other than 44100 or 48000, fails and
// changes nothing.
bool Mixer::Open(const MixerOptions& options) {
  Impl& m = *impl_;
  std::lock_guard<std::mutex> lock(m.api);
  if (m.open) return Fail(AudioError::Argument);
  if (options.rate != 44100 && options.rate != 48000) return Fail(AudioError::Argument);
  m.rate = options.rate;
  m.urlTimeoutMs = std::max(options.urlTimeoutMs, 1);
  ++m.openEpoch;
  if (options.manualStep) {
    m.device = AudioDevice::NullManual;
  } else if (!options.forceNull && !IsHeadless() && m.OpenSdl()) {
    m.device = AudioDevice::Sdl;
  } else {
    // Says so just when a real device was wanted and failed; a forced null device or a headless
    // run is silent by choice.
    if (!options.forceNull && !IsHeadless()) {
      std::printf("The sound device could not start (%s); playing silently.\n", SDL_GetError());
    }
    m.clockStop = false;
    m.device = AudioDevice::NullClock;
    m.clockThread = std::thread([&m] { m.ClockLoop(); });
  }
  m.MakeRoomForVoices();
  m.open = true;
  return Ok();
}

// The order matters: first the device, so no pass reads the voices; then the feeders, so no thread
// writes frames; then the records and the samples. Closing a closed mixer does nothing.
void Mixer::Close() {
  Impl& m = *impl_;
  std::lock_guard<std::mutex> lock(m.api);
  if (!m.open) return;
  m.StopDevice();
  m.feeders.clear();  // each feeder thread ends before its frames go
  m.retired.clear();
  {
    std::lock_guard<std::mutex> swapLock(m.swap);
    // The generation survives while the rest of the record is reset, so the numbering of a slot's
    // owners goes on in the next session.
    for (VoiceControl& c : m.control) c = VoiceControl{.assignGen = c.assignGen};
    for (VoiceRender& r : m.voices) r = VoiceRender{};
    m.highWater = 0;
    m.inMix = false;
  }
  m.channels.clear();
  m.samples.clear();
  m.graveyard.clear();
  m.fonts.clear();
  m.defaultFont = 0;
  m.midi.clear();
  m.fontHolds.clear();
  m.freeSlots.clear();
  m.nextSlot = 0;
  m.rate = 0;
  m.open = false;
}

bool Mixer::IsOpen() const {
  std::lock_guard<std::mutex> lock(impl_->api);
  return impl_->open;
}

AudioDevice Mixer::Device() const { return impl_->device.load(); }

int Mixer::Rate() const {
  std::lock_guard<std::mutex> lock(impl_->api);
  return impl_->rate;
}

// Reads the file with no lock held and leaves the rest to LoadSampleFromMemory, which checks again
// that the mixer is open.
AudioHandle Mixer::LoadSample(std::string_view path, int maxPlaybacks, uint32_t flags) {
  if (!IsOpen()) return FailWith(AudioError::NotOpen, 0);
  const std::string resolved = ResolvePath(path);
  std::error_code ec;
  if (!std::filesystem::is_regular_file(resolved, ec)) return FailWith(AudioError::FileOpen, 0);
  const uintmax_t size = std::filesystem::file_size(resolved, ec);
  if (ec) return FailWith(AudioError::FileOpen, 0);
  if (size > kMaxSampleFileBytes) return FailWith(AudioError::TooLarge, 0);
  // The limit is one byte above the maximum, so a file that grew after its size was asked still
  // shows as too large instead of being cut short without notice.
  const auto bytes = ReadFileBytes(resolved, kMaxSampleFileBytes + 1);
  if (!bytes) return FailWith(AudioError::FileOpen, 0);
  if (bytes->size() > kMaxSampleFileBytes) return FailWith(AudioError::TooLarge, 0);
  return LoadSampleFromMemory(bytes->data(), bytes->size(), maxPlaybacks, flags);
}

// Takes the rate and the epoch under the lock, decodes to that rate without it, then locks again
// to store the result. Play and the other calls are not held up by a long decode.
AudioHandle Mixer::LoadSampleFromMemory(const void* data, size_t size, int maxPlaybacks,
                                        uint32_t flags) {
  Impl& m = *impl_;
  int rate;
  uint64_t epoch;
  {
    std::lock_guard<std::mutex> lock(m.api);
    if (!m.open) return FailWith(AudioError::NotOpen, 0);
    rate = m.rate;
    epoch = m.openEpoch;
  }
  if (maxPlaybacks < 1 || maxPlaybacks > kMaxPlaybacksPerSample) return FailWith(AudioError::Argument, 0);
  if (!data && size) return FailWith(AudioError::Argument, 0);
  if (size > kMaxSampleFileBytes) return FailWith(AudioError::TooLarge, 0);

  // Decoding runs on the caller's thread, outside every lock.
  audio::DecodedSound decoded;
  const AudioError e = audio::DecodeSound(static_cast<const uint8_t*>(data), size, rate,
                                          (flags & kSampleMono) != 0,
                                          static_cast<int64_t>(kMaxSampleSeconds) * rate, &decoded);
  if (e != AudioError::None) return FailWith(e, 0);
  auto sample = std::make_shared<SampleData>();
  sample->pcm = std::move(decoded.pcm);
  sample->channels = decoded.channels;
  sample->frames = decoded.frames;

  std::lock_guard<std::mutex> lock(m.api);
  if (!m.open || m.openEpoch != epoch) return FailWith(AudioError::NotOpen, 0);
  m.Sweep();
  const AudioHandle h = NewHandle();
  if (h == 0) return FailWith(AudioError::Unknown, 0);
  Impl::SampleEntry& entry = m.samples[h];
  entry.data = std::move(sample);
  entry.flags = flags;
  entry.maxPlaybacks = maxPlaybacks;
  // Room for every channel the sample may have, so GetChannel's push_back does not allocate during
  // play.
  entry.channels.reserve(static_cast<size_t>(maxPlaybacks));
  Ok();
  return h;
}

// Ends the sample's channels, then its feeder, then its data. The slots must be released before
// Bury, which assumes that later passes cannot find the data any more. All channel handles of the
// sample become unknown.
bool Mixer::FreeSample(AudioHandle sample) {
  Impl& m = *impl_;
  std::lock_guard<std::mutex> lock(m.api);
  if (!m.open) return Fail(AudioError::NotOpen);
  auto it = m.samples.find(sample);
  if (it == m.samples.end()) return Fail(AudioError::Handle);
  for (AudioHandle ch : it->second.channels) {
    if (Impl::ChannelEntry* c = m.FindChannel(ch)) m.ReleaseSlot(c->slot);
    m.DropChannel(ch);
  }
  if (auto f = m.feeders.find(sample); f != m.feeders.end()) {
    m.Retire(std::move(f->second));
    m.feeders.erase(f);
  }
  m.ReapRetired();
  // Moved out before the entry is erased, so erasing it does not drop the map's reference while a
  // pass may still be reading the frames.
  std::shared_ptr<const SampleData> data = std::move(it->second.data);
  m.samples.erase(it);
  m.Bury(std::move(data));
  m.Sweep();
  return Ok();
}

// Gives a new handle while the sample is below its maximum, else takes over one of its own
// channels. With a maximum of 2 and stamps 5 (playing) and 7 (stopped), 7 is taken; if both play,
// 5 is, unless kSampleNoSteal is set; if both are paused, the call fails with NoChannel.
AudioHandle Mixer::GetChannel(AudioHandle sample) {
  Impl& m = *impl_;
  std::lock_guard<std::mutex> lock(m.api);
  if (!m.open) return FailWith(AudioError::NotOpen, 0);
  auto it = m.samples.find(sample);
  if (it == m.samples.end()) return FailWith(AudioError::Handle, 0);
  Impl::SampleEntry& s = it->second;

  int slot = -1;
  if (static_cast<int>(s.channels.size()) < s.maxPlaybacks) {
    slot = m.AllocSlot();
    if (slot < 0) return FailWith(AudioError::NoChannel, 0);
  } else {
    // At the maximum: the channel idle for longest, else the one playing for
    // longest (a paused channel is kept).
    AudioHandle idle = 0, playing = 0;
    uint64_t idleStamp = UINT64_MAX, playStamp = UINT64_MAX;
    {
      std::lock_guard<std::mutex> swapLock(m.swap);
      for (AudioHandle ch : s.channels) {
        const Impl::ChannelEntry& c = m.channels.at(ch);
        const ChannelState st = m.control[c.slot].state;
        if (st == ChannelState::Stopped && c.stamp < idleStamp) {
          idle = ch;
          idleStamp = c.stamp;
        } else if (st == ChannelState::Playing && c.stamp < playStamp) {
          playing = ch;
          playStamp = c.stamp;
        }
      }
    }
    AudioHandle victim = idle;
    if (!victim && !(s.flags & kSampleNoSteal)) victim = playing;
    if (!victim) return FailWith(AudioError::NoChannel, 0);
    // The slot passes straight to the new handle without a stop at the free list, so this path
    // cannot run out of voices. AssignSlot below wipes the old owner's state.
    slot = m.channels.at(victim).slot;
    m.DropChannel(victim);
    s.channels.erase(std::find(s.channels.begin(), s.channels.end(), victim));
  }
  const AudioHandle h = NewHandle();
  if (h == 0) {
    m.ReleaseSlot(slot);
    return FailWith(AudioError::Unknown, 0);
  }
  m.AssignSlot(slot, s);
  m.AddChannel(h, Impl::ChannelEntry{sample, slot, ++m.stampCounter});
  s.channels.push_back(h);
  Ok();
  return h;
}

// Runs `change` on the channel's control block under both locks.
#define PEXMORA_WITH_CHANNEL(handle)                              \
  Impl& m = *impl_;                                               \
  std::lock_guard<std::mutex> apiLock(m.api);                     \
  if (!m.open) return Fail(AudioError::NotOpen);                  \
  Impl::ChannelEntry* entry = m.FindChannel(handle);              \
  if (!entry) return Fail(AudioError::Handle);                    \
  std::lock_guard<std::mutex> swapLock(m.swap);                   \
  VoiceControl& c = m.control[entry->slot];

// A playing channel is left alone unless `restart` is set, a paused one goes on where it was, and
// a stopped one starts at the beginning.
bool Mixer::Play(AudioHandle channel, bool restart) {
  PEXMORA_WITH_CHANNEL(channel)
  if (!restart && c.state == ChannelState::Playing) return Ok();
  if (restart || c.state == ChannelState::Stopped) {
    c.posRequest = 0;
    // The counter marks a new request even when the value is the same, as when the start is asked
    // for twice. `pos` is set as well, so Position answers 0 before the next pass has run.
    ++c.posGen;
    c.pos = 0;
    c.ended = false;
  }
  c.state = ChannelState::Playing;
  ++c.stateGen;
  // A resume from pause counts as a start too, and makes this channel the youngest when GetChannel
  // looks for one to take.
  entry->stamp = ++m.stampCounter;
  return Ok();
}

// Works in any state and rewinds, so a later Play starts from frame 0. Volume and slide are left
// as they are.
bool Mixer::Stop(AudioHandle channel) {
  PEXMORA_WITH_CHANNEL(channel)
  c.state = ChannelState::Stopped;
  ++c.stateGen;
  c.posRequest = 0;
  ++c.posGen;
  c.pos = 0;
  c.ended = false;
  return Ok();
}

// Keeps the position. Pausing twice succeeds, while a stopped channel gives NotPlaying.
bool Mixer::Pause(AudioHandle channel) {
  PEXMORA_WITH_CHANNEL(channel)
  if (c.state == ChannelState::Paused) return Ok();
  if (c.state != ChannelState::Playing) return Fail(AudioError::NotPlaying);
  c.state = ChannelState::Paused;
  ++c.stateGen;
  return Ok();
}

// Not-a-number is refused first, because clamp would let it through and it would spoil the whole
// sum. A slide under way is ended, and the new volume can be read back at once.
bool Mixer::SetVolume(AudioHandle channel, float volume) {
  if (std::isnan(volume)) return Fail(AudioError::Argument);
  PEXMORA_WITH_CHANNEL(channel)
  volume = std::clamp(volume, 0.0f, 1.0f);
  c.volSlide = false;
  c.volTo = volume;
  ++c.volGen;
  c.volume = volume;
  c.sliding = false;
  return Ok();
}

// Turns the time into frames: 250 ms at 44100 are 11025. With 0 ms the volume is set at once and
// no slide begins. A slide asked for during another starts from the volume last recorded, so it
// does not jump back.
bool Mixer::SlideVolume(AudioHandle channel, float target, uint32_t ms) {
  if (std::isnan(target)) return Fail(AudioError::Argument);
  target = std::clamp(target, 0.0f, 1.0f);
  PEXMORA_WITH_CHANNEL(channel)
  const int64_t frames = static_cast<int64_t>(ms) * m.rate / 1000;
  c.volSlide = frames > 0;
  c.volFrom = c.volume;
  c.volTo = target;
  c.volFrames = frames;
  ++c.volGen;
  c.sliding = frames > 0;
  if (frames == 0) c.volume = target;
  return Ok();
}

// Rounds down to a frame: 1.5 s at 44100 is frame 66150. The test is written as !(frame >= 0) so
// that not-a-number fails along with negative times. The very end is allowed, and a ring feed has
// no position to set.
bool Mixer::SetPosition(AudioHandle channel, double seconds) {
  PEXMORA_WITH_CHANNEL(channel)
  const SampleData* d = c.data;
  const double frame = std::floor(seconds * m.rate);
  if (!d || (d->feed && d->feed->ring) || !(frame >= 0) || frame > static_cast<double>(d->Extent())) {
    return Fail(AudioError::Argument);
  }
  c.posRequest = static_cast<int64_t>(frame);
  ++c.posGen;
  c.pos = c.posRequest;
  c.ended = false;
  return Ok();
}

#undef PEXMORA_WITH_CHANNEL

namespace {

// One value of a channel's control record, read under the locks; `fallback`
// (with the error) when the mixer is closed or the handle names no channel.
template <typename T, typename Read>
T ReadChannel(Mixer::Impl& m, AudioHandle channel, T fallback, Read read) {
  std::lock_guard<std::mutex> apiLock(m.api);
  Mixer::Impl::ChannelEntry* entry = m.open ? m.FindChannel(channel) : nullptr;
  if (!entry) return FailWith(m.open ? AudioError::Handle : AudioError::NotOpen, fallback);
  std::lock_guard<std::mutex> swapLock(m.swap);
  Ok();
  return read(m.control[entry->slot]);
}

}  // namespace

float Mixer::Volume(AudioHandle channel) {
  return ReadChannel(*impl_, channel, -1.0f, [](const VoiceControl& c) { return c.volume; });
}

bool Mixer::IsSliding(AudioHandle channel) {
  return ReadChannel(*impl_, channel, false, [](const VoiceControl& c) { return c.sliding; });
}

ChannelState Mixer::State(AudioHandle channel) {
  return ReadChannel(*impl_, channel, ChannelState::Stopped,
                     [](const VoiceControl& c) { return c.state; });
}

double Mixer::Position(AudioHandle channel) {
  Impl& m = *impl_;
  return ReadChannel(m, channel, -1.0,
                     [&m](const VoiceControl& c) { return static_cast<double>(c.pos) / m.rate; });
}

bool Mixer::Ended(AudioHandle channel) {
  return ReadChannel(*impl_, channel, false, [](const VoiceControl& c) { return c.ended; });
}

// Takes a sample or a channel handle. Both come from the one counter, so a number cannot mean one
// of each.
double Mixer::Length(AudioHandle handle) {
  Impl& m = *impl_;
  std::lock_guard<std::mutex> apiLock(m.api);
  if (!m.open) return FailWith(AudioError::NotOpen, -1.0);
  const SampleData* d = nullptr;
  if (auto it = m.samples.find(handle); it != m.samples.end()) {
    d = it->second.data.get();
  } else if (Impl::ChannelEntry* entry = m.FindChannel(handle)) {
    d = m.ChannelData(*entry);
  }
  if (!d) return FailWith(AudioError::Handle, -1.0);
  if (d->feed && d->feed->ring) return FailWith(AudioError::Argument, -1.0);  // a station
  Ok();
  return static_cast<double>(d->Extent()) / m.rate;
}

namespace {

// The file's bytes for a stream, with its size bounded; nullopt (and the
// error) when it cannot be read or is too large.
std::optional<std::vector<uint8_t>> StreamBytes(std::string_view path) {
  const std::string resolved = ResolvePath(path);
  std::error_code ec;
  if (!std::filesystem::is_regular_file(resolved, ec)) {
    tLastError = AudioError::FileOpen;
    return std::nullopt;
  }
  const uintmax_t size = std::filesystem::file_size(resolved, ec);
  if (ec) {
    tLastError = AudioError::FileOpen;
    return std::nullopt;
  }
  if (size > Mixer::kMaxStreamFileBytes) {
    tLastError = AudioError::TooLarge;
    return std::nullopt;
  }
  auto bytes = ReadFileBytes(resolved, Mixer::kMaxStreamFileBytes + 1);
  if (!bytes) {
    tLastError = AudioError::FileOpen;
    return std::nullopt;
  }
  if (bytes->size() > Mixer::kMaxStreamFileBytes) {
    tLastError = AudioError::TooLarge;
    return std::nullopt;
  }
  return bytes;
}

}  // namespace

// The common end of the stream makers: wraps the source in a sample with a feed, starts its
// feeder, and returns the sample's one channel. `epoch` is the one noted before the source was
// opened. If the mixer was closed since, the feeder is destroyed here without its thread ever
// starting.
AudioHandle Mixer::AddFeedStream(std::unique_ptr<audio::Source> source, bool loop, uint64_t epoch) {
  Impl& m = *impl_;
  auto feeder = std::make_unique<Impl::Feeder>();
  auto data = std::make_shared<SampleData>();
  data->channels = source->Channels();
  data->feed = std::make_unique<Feed>();
  Feed& feed = *data->feed;
  const int64_t frames = source->Frames();
  // A negative length marks an endless source. It gets a ring of fixed size; the others get a
  // table long enough for the longest stream allowed.
  const bool station = frames < 0;
  int64_t maxFrames;
  {
    std::lock_guard<std::mutex> lock(m.api);
    maxFrames = static_cast<int64_t>(kMaxStreamSeconds) * m.rate;
  }
  feed.ring = station;
  feed.estimate.store(station ? -1 : std::min(frames, maxFrames));
  if (station) {
    // About six seconds of sound between the network and the voice.
    feed.chunks.resize(16);
    for (auto& c : feed.chunks) c = std::make_unique<float[]>(static_cast<size_t>(Feed::kChunkFrames * data->channels));
  } else {
    // These are pointers, still empty; the feeder allocates each chunk as it gets there, so a
    // short song does not cost the longest one's memory. The table is sized before the thread
    // starts and keeps its size, so it can be read while the feeder fills it.
    feed.chunks.resize(static_cast<size_t>(maxFrames / Feed::kChunkFrames + 1));
  }
  feeder->data = data;
  feeder->source = std::move(source);
  AudioHandle sample = 0;
  {
    std::lock_guard<std::mutex> lock(m.api);
    if (!m.open || m.openEpoch != epoch) return FailWith(AudioError::NotOpen, 0);
    m.Sweep();
    m.ReapRetired();
    sample = NewHandle();
    if (sample == 0) return FailWith(AudioError::Unknown, 0);
    Impl::SampleEntry& entry = m.samples[sample];
    entry.data = data;
    // A station has no end to loop from. NoSteal keeps GetChannel from taking the stream's single
    // channel while it plays.
    entry.flags = (loop && !station ? uint32_t{kSampleLoop} : 0u) | kSampleNoSteal;
    entry.maxPlaybacks = 1;
    Impl::Feeder* f = feeder.get();
    f->thread = std::thread([f, maxFrames] { Impl::RunFeeder(f, maxFrames); });
    m.feeders[sample] = std::move(feeder);
  }
  // Called with the api lock released, since GetChannel takes it itself and the mutex is not
  // recursive. The same holds for FreeSample below.
  const AudioHandle channel = GetChannel(sample);
  if (channel == 0) {
    // Saved first: FreeSample ends in Ok, which would leave the caller with a failure and no
    // error.
    const AudioError e = LastError();
    FreeSample(sample);
    return FailWith(e, 0);
  }
  Ok();
  return channel;
}

namespace {

// Whether the file starts like a MIDI song (its first bytes only).
bool FileLooksLikeMidi(const std::string& resolved) {
  const auto head = ReadFileBytes(resolved, 64);
  if (!head || head->size() < 4) return false;
  if (std::memcmp(head->data(), "MThd", 4) == 0) return true;
  return head->size() >= 12 && std::memcmp(head->data(), "RIFF", 4) == 0 &&
         std::memcmp(head->data() + 8, "RMID", 4) == 0;
}

}  // namespace

// MIDI songs are read whole, because their image is kept for font changes; other files are opened
// by path and read by their source. Opening happens outside the lock, with the epoch checked when
// the stream is added.
AudioHandle Mixer::StreamCreateFile(std::string_view path, uint32_t flags) {
  Impl& m = *impl_;
  int rate;
  uint64_t epoch;
  {
    std::lock_guard<std::mutex> lock(m.api);
    if (!m.open) return FailWith(AudioError::NotOpen, 0);
    rate = m.rate;
    epoch = m.openEpoch;
  }
  const std::string resolved = ResolvePath(path);
  std::error_code ec;
  if (!std::filesystem::is_regular_file(resolved, ec)) return FailWith(AudioError::FileOpen, 0);
  const uintmax_t size = std::filesystem::file_size(resolved, ec);
  if (ec) return FailWith(AudioError::FileOpen, 0);
  if (size > kMaxStreamFileBytes) return FailWith(AudioError::TooLarge, 0);
  if (FileLooksLikeMidi(resolved)) {
    auto bytes = StreamBytes(resolved);
    if (!bytes) return 0;
    if (!audio::LooksLikeMidi(bytes->data(), bytes->size())) return FailWith(AudioError::FileFormat, 0);
    return CreateMidiStream(std::move(*bytes), (flags & kSampleLoop) != 0, rate, epoch);
  }
  std::unique_ptr<audio::Source> source;
  if (const AudioError e = audio::OpenFileSource(resolved, rate, &source); e != AudioError::None) {
    return FailWith(e, 0);
  }
  return AddFeedStream(std::move(source), (flags & kSampleLoop) != 0, epoch);
}

// Connecting may take as long as the timeout, so it is done with no lock held and other threads
// can go on using the mixer meanwhile.
AudioHandle Mixer::StreamCreateURL(std::string_view url, uint32_t) {
  Impl& m = *impl_;
  int rate, timeoutMs;
  uint64_t epoch;
  {
    std::lock_guard<std::mutex> lock(m.api);
    if (!m.open) return FailWith(AudioError::NotOpen, 0);
    rate = m.rate;
    timeoutMs = m.urlTimeoutMs;
    epoch = m.openEpoch;
  }
  std::unique_ptr<audio::Source> source;
  if (const AudioError e = audio::OpenUrlSource(std::string(url), rate, timeoutMs, nullptr, &source);
      e != AudioError::None) {
    return FailWith(e, 0);
  }
  return AddFeedStream(std::move(source), false, epoch);
}

// The tags are fetched before the type is checked: a channel without a feeder or without tags
// gives Handle even for an unknown type. `lines` is emptied first, so after a failure it holds
// nothing old. An empty meta tag gives success and no line.
bool Mixer::ChannelGetTags(AudioHandle stream, int type, std::vector<std::string>* lines) {
  Impl& m = *impl_;
  if (lines) lines->clear();
  std::lock_guard<std::mutex> lock(m.api);
  if (!m.open) return Fail(AudioError::NotOpen);
  Impl::ChannelEntry* entry = m.FindChannel(stream);
  auto f = entry ? m.feeders.find(entry->sample) : m.feeders.end();
  audio::StreamTags tags;
  if (f == m.feeders.end() || !f->second->source->Tags(&tags)) return Fail(AudioError::Handle);
  if (type != kTagHttp && type != kTagIcy && type != kTagMeta) return Fail(AudioError::Argument);
  if (lines) {
    if (type == kTagHttp) *lines = std::move(tags.http);
    if (type == kTagIcy) *lines = std::move(tags.icy);
    if (type == kTagMeta && !tags.meta.empty()) lines->push_back(std::move(tags.meta));
  }
  return Ok();
}

// The image goes when this returns, while the source lives on in its feeder, so the source has to
// hold for itself whatever it needs from it.
AudioHandle Mixer::MusicLoad(std::string_view path) {
  Impl& m = *impl_;
  int rate;
  uint64_t epoch;
  {
    std::lock_guard<std::mutex> lock(m.api);
    if (!m.open) return FailWith(AudioError::NotOpen, 0);
    rate = m.rate;
    epoch = m.openEpoch;
  }
  const auto bytes = StreamBytes(path);
  if (!bytes) return 0;
  std::unique_ptr<audio::Source> source;
  if (const AudioError e = audio::OpenModuleSource(bytes->data(), bytes->size(), rate,
                                                   static_cast<int64_t>(kMaxStreamSeconds) * rate, &source);
      e != AudioError::None) {
    return FailWith(e, 0);
  }
  return AddFeedStream(std::move(source), false, epoch);
}

// Frees the sample behind the channel, and with it the feeder and the frames. The lock is dropped
// before FreeSample, which takes it again.
bool Mixer::StreamFree(AudioHandle stream) {
  AudioHandle sample = 0;
  {
    Impl& m = *impl_;
    std::lock_guard<std::mutex> lock(m.api);
    if (!m.open) return Fail(AudioError::NotOpen);
    Impl::ChannelEntry* entry = m.FindChannel(stream);
    if (!entry) return Fail(AudioError::Handle);
    sample = entry->sample;
    m.midi.erase(stream);
  }
  return FreeSample(sample);
}

// Uses the default font of this moment; with none set, or after it was freed, the path stays empty
// and the song is silent.
AudioHandle Mixer::CreateMidiStream(std::vector<uint8_t>&& bytes, bool loop, int rate,
                                    uint64_t epoch) {
  Impl& m = *impl_;
  AudioHandle font = 0;
  std::string fontPath;
  {
    std::lock_guard<std::mutex> lock(m.api);
    if (auto it = m.fonts.find(m.defaultFont); it != m.fonts.end()) {
      font = it->first;
      fontPath = it->second;
    }
  }
  auto shared = std::make_shared<const std::vector<uint8_t>>(std::move(bytes));
  std::unique_ptr<audio::Source> source;
  // The source gets a copy of its own, because the shared image must stay whole for
  // MidiStreamSetFont.
  if (const AudioError e = audio::OpenMidiSource(std::vector<uint8_t>(*shared), fontPath, rate,
                                                 static_cast<int64_t>(kMaxStreamSeconds) * rate, &source);
      e != AudioError::None) {
    return FailWith(e, 0);
  }
  const AudioHandle h = AddFeedStream(std::move(source), loop, epoch);
  if (h == 0) return 0;
  std::lock_guard<std::mutex> lock(m.api);
  m.midi[h] = {std::move(shared), font};
  return h;
}

namespace {

// A font file's key in the store: its path, size and time, so that a
// changed file loads again.
std::string FontKey(const std::string& resolved) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(resolved, ec);
  const auto time = std::filesystem::last_write_time(resolved, ec);
  return resolved + '\n' + std::to_string(size) + '\n' +
         std::to_string(time.time_since_epoch().count());
}

}  // namespace

// Loads a font ahead of time and keeps it until Close, so that songs made later share its samples.
// A file already held, unchanged in size and time, succeeds at once.
bool Mixer::MidiFontPreload(std::string_view path) {
  Impl& m = *impl_;
  if (!IsOpen()) return Fail(AudioError::NotOpen);
  const std::string resolved = ResolvePath(path);
  std::error_code ec;
  if (!std::filesystem::is_regular_file(resolved, ec)) return Fail(AudioError::FileOpen);
  const std::string key = FontKey(resolved);
  {
    std::lock_guard<std::mutex> lock(m.api);
    if (!m.open) return Fail(AudioError::NotOpen);
    if (m.fontHolds.count(key)) return Ok();
  }
  // Loaded outside every lock; a font loaded twice at once keeps the first.
  std::shared_ptr<audio::FontHold> hold = audio::FontHold::Load(resolved);
  if (!hold) return Fail(AudioError::FileFormat);
  std::lock_guard<std::mutex> lock(m.api);
  if (!m.open) return Fail(AudioError::NotOpen);
  m.fontHolds.emplace(key, std::move(hold));
  return Ok();
}

// Each call gives a new handle, even for a font already loaded; the handle stands for the path,
// and the loaded samples are shared through fontHolds.
AudioHandle Mixer::MidiFontInit(std::string_view path) {
  Impl& m = *impl_;
  if (!MidiFontPreload(path)) return 0;
  const std::string resolved = ResolvePath(path);
  std::lock_guard<std::mutex> lock(m.api);
  if (!m.open) return FailWith(AudioError::NotOpen, 0);
  const AudioHandle h = NewHandle();
  if (h == 0) return FailWith(AudioError::Unknown, 0);
  m.fonts[h] = resolved;
  Ok();
  return h;
}

// Drops the handle but not the loaded font, which stays in fontHolds until Close. A song made with
// it keeps its source, while the font queries below no longer report it.
bool Mixer::MidiFontFree(AudioHandle font) {
  Impl& m = *impl_;
  std::lock_guard<std::mutex> lock(m.api);
  if (!m.open) return Fail(AudioError::NotOpen);
  if (m.fonts.erase(font) == 0) return Fail(AudioError::Handle);
  if (m.defaultFont == font) m.defaultFont = 0;
  return Ok();
}

// Stream 0 sets the default for later songs and touches none that exist; font 0 means no font. For
// a real stream a new source is built outside the lock, and everything looked up before is looked
// up again afterwards, as the stream may have been freed meanwhile.
bool Mixer::MidiStreamSetFont(AudioHandle stream, AudioHandle font) {
  Impl& m = *impl_;
  std::shared_ptr<const std::vector<uint8_t>> bytes;
  std::string fontPath;
  int rate;
  {
    std::lock_guard<std::mutex> lock(m.api);
    if (!m.open) return Fail(AudioError::NotOpen);
    auto f = m.fonts.find(font);
    if (font != 0 && f == m.fonts.end()) return Fail(AudioError::Handle);
    if (stream == 0) {
      m.defaultFont = font;
      return Ok();
    }
    auto it = m.midi.find(stream);
    if (it == m.midi.end()) return Fail(AudioError::Handle);
    bytes = it->second.bytes;
    if (font != 0) fontPath = f->second;
    rate = m.rate;
  }
  // The song is sounded again with the new font by a feeder of its own; it
  // takes the old sound's place at the same position.
  std::unique_ptr<audio::Source> source;
  if (const AudioError e = audio::OpenMidiSource(std::vector<uint8_t>(*bytes), fontPath, rate,
                                                 static_cast<int64_t>(kMaxStreamSeconds) * rate, &source);
      e != AudioError::None) {
    return Fail(e);
  }
  auto data = std::make_shared<SampleData>();
  data->channels = source->Channels();
  data->feed = std::make_unique<Feed>();
  const int64_t maxFrames = static_cast<int64_t>(kMaxStreamSeconds) * rate;
  data->feed->estimate.store(std::min(source->Frames(), maxFrames));
  data->feed->chunks.resize(static_cast<size_t>(maxFrames / Feed::kChunkFrames + 1));
  auto feeder = std::make_unique<Impl::Feeder>();
  feeder->data = data;
  feeder->source = std::move(source);
  {
    std::lock_guard<std::mutex> lock(m.api);
    if (!m.open) return Fail(AudioError::NotOpen);
    auto it = m.midi.find(stream);
    Impl::ChannelEntry* entry = m.FindChannel(stream);
    if (it == m.midi.end() || !entry) return Fail(AudioError::Handle);
    auto s = m.samples.find(entry->sample);
    if (s == m.samples.end()) return Fail(AudioError::Handle);
    Impl::Feeder* f = feeder.get();
    f->thread = std::thread([f, maxFrames] { Impl::RunFeeder(f, maxFrames); });
    auto old = m.feeders.find(entry->sample);
    if (old != m.feeders.end()) m.Retire(std::move(old->second));
    m.ReapRetired();
    m.feeders[entry->sample] = std::move(feeder);
    // The old data is held here until the voice's pointer has been switched under swap, and is
    // buried after that. Burying it first could free frames that the next pass would still read.
    std::shared_ptr<const SampleData> oldData = std::move(s->second.data);
    s->second.data = data;
    {
      std::lock_guard<std::mutex> swapLock(m.swap);
      // Just the pointer changes. Position, state, volume and loop stay in the record, which is
      // how the song goes on from where it was.
      m.control[entry->slot].data = data.get();
    }
    m.Bury(std::move(oldData));
    m.Sweep();
    it->second.font = font;
  }
  return Ok();
}

// 1 or 0: a font freed since the song was made counts as none, although the song's entry still
// names it.
int Mixer::MidiStreamFontCount(AudioHandle stream) {
  Impl& m = *impl_;
  std::lock_guard<std::mutex> lock(m.api);
  if (!m.open) return FailWith(AudioError::NotOpen, -1);
  auto it = m.midi.find(stream);
  if (it == m.midi.end()) return FailWith(AudioError::Handle, -1);
  Ok();
  return it->second.font != 0 && m.fonts.count(it->second.font) ? 1 : 0;
}

AudioHandle Mixer::MidiStreamFont(AudioHandle stream) {
  Impl& m = *impl_;
  std::lock_guard<std::mutex> lock(m.api);
  auto it = m.open ? m.midi.find(stream) : m.midi.end();
  if (it == m.midi.end()) return FailWith(AudioError::Handle, 0);
  Ok();
  return m.fonts.count(it->second.font) ? it->second.font : 0;
}

// Counts in 4-byte frames at 44100 whatever the mixer's own rate, so byte positions mean the same
// on a 48000 device. 1.5 s give 66150 frames and 264600 bytes. Rounding down to a frame first
// keeps the result a multiple of 4.
uint64_t Mixer::SecondsToBytes(double seconds) {
  // Negative, not a number, or beyond what a byte position can hold (some
  // 3.3 million years): no position.
  constexpr double kMostFrames = static_cast<double>(uint64_t{1} << 61);
  const double frames = seconds * 44100.0;
  if (!(frames >= 0.0) || !(frames < kMostFrames)) return kBadBytes;
  return static_cast<uint64_t>(frames) * 4;
}

double Mixer::BytesToSeconds(uint64_t bytes) {
  return static_cast<double>(bytes) / static_cast<double>(kBytesPerSecond);
}

// Position gives -1 when it fails, which becomes kBadBytes here; the error stays in LastError.
// LengthBytes works the same way.
uint64_t Mixer::PositionBytes(AudioHandle channel) {
  const double s = Position(channel);
  return s < 0.0 ? kBadBytes : SecondsToBytes(s);
}

uint64_t Mixer::LengthBytes(AudioHandle channel) {
  const double s = Length(channel);
  return s < 0.0 ? kBadBytes : SecondsToBytes(s);
}

// Refuses the failure value, so a result of PositionBytes handed back unchecked does not turn into
// a seek.
bool Mixer::SetPositionBytes(AudioHandle channel, uint64_t bytes) {
  if (bytes == kBadBytes) return Fail(AudioError::Argument);
  return SetPosition(channel, BytesToSeconds(bytes));
}

AudioError Mixer::LastError() { return tLastError; }

// Steps the manual device by `frames` and returns how many were mixed, 0 on any other device. A
// null `out` still moves the voices on and drops the sound.
size_t Mixer::Render(float* out, size_t frames) {
  Impl& m = *impl_;
  // On the manual device a step is exact: every stream read from a file is
  // first made to its end (a station goes on at its own pace).
  std::vector<std::shared_ptr<SampleData>> feeds;
  {
    std::lock_guard<std::mutex> lock(m.api);
    if (m.device.load() == AudioDevice::NullManual) {
      for (const auto& [sample, f] : m.feeders) {
        if (!f->data->feed->ring) feeds.push_back(f->data);
      }
    }
  }
  for (const auto& d : feeds) {
    // Gives up on a feed after 60000 sleeps of 1 ms, about a minute or more, so a source that
    // hangs does not block the step for good.
    for (int i = 0; i < 60000 && !d->feed->done.load(std::memory_order_acquire); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  feeds.clear();
  std::lock_guard<std::mutex> lock(m.renderLock);
  // Checked under renderLock, as Close may have run during the wait. The lock also keeps two
  // callers from mixing into the same buffers at once.
  if (m.device.load() != AudioDevice::NullManual) return 0;
  size_t done = 0;
  while (done < frames) {
    const int64_t n = std::min<int64_t>(static_cast<int64_t>(frames - done), kBlockFrames);
    m.MixBlock(out ? out + 2 * done : nullptr, n);
    done += static_cast<size_t>(n);
  }
  return done;
}

// Scales both sides by 32767, so 1.0 gives 32767 and -1.0 gives -32767, and -32768 does not occur.
// Clamping comes before the conversion because a larger value would not fit into 16 bits.
void Mixer::ConvertToS16(const float* in, int16_t* out, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    const float v = std::clamp(in[i], -1.0f, 1.0f);
    out[i] = static_cast<int16_t>(std::lrint(v * 32767.0f));
  }
}

// Made at the first call, which the language keeps to one thread, and closed by its destructor at
// the program's exit. It starts out closed; someone has to call Open.
Mixer& GameMixer() {
  static Mixer mixer;
  return mixer;
}

}  // namespace plat
