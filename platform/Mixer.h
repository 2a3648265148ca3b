#pragma once
// The mixer: every sound the game and the companion make goes through it.
// Sounds are known by integer handles (samples, and the channels that play
// them); a handle is never reused within a run, so a stale handle fails
// cleanly instead of touching another sound. Every operation may be called
// from any thread. The mixing itself runs on the audio device's thread and
// never waits on a caller: callers change a voice's control block under a
// short lock that the audio thread takes only to swap state at the edges of
// a block; samples are read and decoded on the caller's thread, never there.
//
// The device is the SDL audio device (stereo float at 44.1 or 48 kHz), or a
// null device when headless, when asked, or when no device opens: on the
// null device positions and lengths still advance in real time, or, for
// tests, only when Render() steps it.
//
// Streams (song files, internet stations, MIDI songs through sound fonts,
// tracker modules) are channels whose voices read frames that a feeder thread
// of their own decodes as they play; creating one opens and checks the sound
// and costs its caller a few milliseconds. Channel operations (play, pause,
// stop, volume, slides, position, length) apply to them unchanged. Where a
// voice catches up with its feeder it is silent and its position waits.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace plat {
namespace audio {
struct DecodedSound;
class Source;
}

using AudioHandle = uint32_t;  // 0 is never a valid handle

// What the last failed operation of the calling thread ran into.
enum class AudioError : int32_t {
  None = 0,
  NotOpen = 1,     // the mixer is not open
  Handle = 2,      // no such handle, or it was freed or taken over
  FileOpen = 3,    // the file is missing or cannot be read
  FileFormat = 4,  // not a sound this mixer decodes (or nothing in it)
  Codec = 5,       // no decoder for the sound, or the decoder failed
  TooLarge = 6,    // the file or its decoded sound is over the bound
  NoChannel = 7,   // all of a sample's channels are busy and none may be taken over
  Argument = 8,    // an argument out of its range
  NotPlaying = 9,  // pausing a channel that is not playing
  Unknown = -1,
};

// Flags of a loaded sample.
enum SampleFlags : uint32_t {
  kSampleMono = 1,     // mixed as one channel, centred
  kSampleLoop = 2,     // its channels start again from the beginning at the end
  kSampleNoSteal = 4,  // GetChannel fails instead of taking over a playing channel
};

enum class ChannelState { Stopped, Playing, Paused };

enum class AudioDevice { None, Sdl, NullClock, NullManual };

struct MixerOptions {
  int rate = 44100;          // 44100 or 48000
  bool forceNull = false;    // the null device even where a sound device exists
  bool manualStep = false;   // null device advanced only by Render() (tests)
  int urlTimeoutMs = 5000;   // how long a station may take to answer, or stall
};

// The tags of a station stream (ChannelGetTags).
enum StreamTagType : int {
  kTagHttp = 3,  // the HTTP answer's headers, "name:value"
  kTagIcy = 4,   // its ICY headers ("icy-name:...", "icy-genre:...")
  kTagMeta = 5,  // the last ICY metadata block ("StreamTitle='...';...")
};

class Mixer {
 public:
  // Bounds on what a sample may be: the file's size and the decoded length.
  static constexpr size_t kMaxSampleFileBytes = 64u << 20;
  static constexpr int kMaxSampleSeconds = 180;
  static constexpr int kMaxPlaybacksPerSample = 64;
  static constexpr int kMaxVoices = 512;

  Mixer();
  ~Mixer();
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;

  // Opens the device. Headless (PEXMORA_HEADLESS=1, SDL_VIDEODRIVER=dummy),
  // with forceNull, or when the sound device does not open, the null device
  // is used; false only for a bad rate or when already open.
  bool Open(const MixerOptions& options = {});
  // Stops the device and frees every sample and channel.
  void Close();
  bool IsOpen() const;
  AudioDevice Device() const;
  int Rate() const;  // frames per second, 0 while closed

  // Loads and decodes a whole sound file (WAV, MP3, FLAC, Ogg, M4A) to the
  // mixer's rate. The path is a game path ('/' separators, any letter case).
  // maxPlaybacks (1..64) bounds the channels of the sample. 0 on failure.
  AudioHandle LoadSample(std::string_view path, int maxPlaybacks, uint32_t flags);
  // The same from a file image in memory.
  AudioHandle LoadSampleFromMemory(const void* data, size_t size, int maxPlaybacks,
                                   uint32_t flags);
  // Stops and invalidates the sample's channels, then frees it.
  bool FreeSample(AudioHandle sample);

  // A channel to play the sample on. While the sample has fewer channels than
  // its maximum, a new one; at the maximum, the channel idle for longest is
  // taken over, else (unless kSampleNoSteal) the one playing for longest.
  // The channel taken over gets a new handle; its old handle stops working.
  // A new channel is stopped at position 0 with volume 1. 0 on failure.
  AudioHandle GetChannel(AudioHandle sample);

  // Plays the channel. With restart it starts again from the beginning even
  // while playing; without, a paused channel resumes, a stopped one starts
  // from the beginning and a playing one goes on.
  bool Play(AudioHandle channel, bool restart);
  bool Stop(AudioHandle channel);   // stops and rewinds to the beginning
  bool Pause(AudioHandle channel);  // keeps the position; NotPlaying when stopped
  // Volume 0..1 (clamped). Setting it ends any slide.
  bool SetVolume(AudioHandle channel, float volume);
  // Slides the volume linearly from where it is now to the target over ms
  // milliseconds of playing time (0 ms sets it at once).
  bool SlideVolume(AudioHandle channel, float target, uint32_t ms);
  // The channel's volume now (during a slide, where the slide has got to).
  float Volume(AudioHandle channel);  // -1 for a bad handle
  bool IsSliding(AudioHandle channel);
  ChannelState State(AudioHandle channel);  // Stopped for a bad handle
  bool IsPlaying(AudioHandle channel) { return State(channel) == ChannelState::Playing; }
  // Position and length in seconds; a sample handle gives its length. -1 when
  // unknown (a bad handle).
  double Position(AudioHandle channel);
  double Length(AudioHandle handle);
  // Whether the channel's sound has run to its end since it was last started
  // from the beginning, stopped or positioned: at the end a plain channel
  // stops and a looping one goes on from the beginning, so that its position
  // never reads as the length. False for a bad handle.
  bool Ended(AudioHandle channel);
  bool SetPosition(AudioHandle channel, double seconds);

  // Streams: a song file or a tracker module as one channel of its own. The
  // handle is the channel (Play, Stop, Pause, volumes, slides, positions and
  // lengths apply unchanged); it is silent until played, and freeing it frees
  // the sound with it.
  static constexpr size_t kMaxStreamFileBytes = 256u << 20;
  static constexpr int kMaxStreamSeconds = 30 * 60;
  // A song file that FFmpeg decodes (MP3, M4A, FLAC, Ogg, WAV; the type is
  // probed from the content, not the name). kSampleLoop makes it loop. Its
  // length is the container's until the feeder reaches the end, then exact.
  AudioHandle StreamCreateFile(std::string_view path, uint32_t flags);
  // An internet station (http:// or https://) asking for ICY metadata. The
  // call blocks until the station has answered and its first sound has
  // decoded, at most the options' urlTimeoutMs; a refused, silent or
  // non-audio station gives 0. A station has no length and cannot be seeked;
  // it never loops (flags are taken and ignored).
  AudioHandle StreamCreateURL(std::string_view url, uint32_t flags);
  // The tags of a station stream of the given type (StreamTagType): the
  // lines, or for kTagMeta the one block (none before the first). False,
  // with no lines, for a handle that is not a station.
  bool ChannelGetTags(AudioHandle stream, int type, std::vector<std::string>* lines);
  // A tracker module (.mod .xm .s3m .it .mtm) through libopenmpt, played
  // once to its exact length.
  AudioHandle MusicLoad(std::string_view path);
  // Stops and frees a stream or module; false for a stale handle.
  bool StreamFree(AudioHandle stream);

  // MIDI songs (a file starting "MThd", or RMID) are streams too, sounded by
  // FluidSynth through a sound font, their length taken from the tempo map.
  // A font handle names a checked .sf2 file; one font may be set on several
  // streams. A stream created while a default font is set gets it.
  // A font is loaded once: every handle on the same unchanged file, and every
  // stream sounded with it, shares one copy, kept until Close.
  AudioHandle MidiFontInit(std::string_view path);  // 0 when not a font
  // Loads the font into that store without a handle, so that later handles
  // on it cost nothing; false when it is not a font.
  bool MidiFontPreload(std::string_view path);
  bool MidiFontFree(AudioHandle font);
  // Sets the font on a MIDI stream (its position kept), or with stream 0 the
  // default font of MIDI streams created from now on (font 0: none).
  bool MidiStreamSetFont(AudioHandle stream, AudioHandle font);
  // The fonts set on a MIDI stream that are still loaded (0 or 1); -1 for a
  // handle that is not a MIDI stream.
  int MidiStreamFontCount(AudioHandle stream);
  AudioHandle MidiStreamFont(AudioHandle stream);  // 0 when none

  // Positions in bytes of 16-bit stereo at 44.1 kHz, whatever the mixer's
  // own rate: a second is 176,400 bytes. A failed query gives kBadBytes, and
  // so does a number of seconds that is negative, not a number or too large
  // for a byte position.
  static constexpr uint64_t kBytesPerSecond = 176400;
  static constexpr uint64_t kBadBytes = ~uint64_t{0};
  static uint64_t SecondsToBytes(double seconds);
  static double BytesToSeconds(uint64_t bytes);
  uint64_t PositionBytes(AudioHandle channel);
  uint64_t LengthBytes(AudioHandle channel);
  bool SetPositionBytes(AudioHandle channel, uint64_t bytes);

  // The error of the calling thread's last mixer operation (None after a
  // success), as the dispatchers report it in their diagnostics.
  static AudioError LastError();

  // The manual null device: mixes `frames` frames, writes them (stereo float,
  // clipped to -1..1) to `out` when it is not null, and advances every voice.
  // Returns the frames mixed (0 when the device is not the manual one).
  size_t Render(float* out, size_t frames);

  // Float samples to signed 16-bit, clipped, as a 16-bit device takes them.
  static void ConvertToS16(const float* in, int16_t* out, size_t count);

  struct Impl;

 private:
  AudioHandle AddFeedStream(std::unique_ptr<audio::Source> source, bool loop, uint64_t epoch);
  AudioHandle CreateMidiStream(std::vector<uint8_t>&& bytes, bool loop, int rate, uint64_t epoch);
  std::unique_ptr<Impl> impl_;
};

// The process-wide mixer of the program: the audio start-up opens it, every
// sound of the game plays on it, the shutdown closes it.
Mixer& GameMixer();

}  // namespace plat
