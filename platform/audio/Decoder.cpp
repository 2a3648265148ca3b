#include "platform/audio/Decoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/dict.h>
#include <libavutil/mem.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <mutex>

namespace plat::audio {

namespace {

void QuietFfmpeg() {
  static std::once_flag quiet;
  std::call_once(quiet, [] { av_log_set_level(AV_LOG_QUIET); });
}

// A file image read by FFmpeg through its custom I/O.
struct MemoryReader {
  const uint8_t* data = nullptr;
  size_t size = 0;
  size_t pos = 0;
};

int ReadMemory(void* opaque, uint8_t* buf, int bufSize) {
  auto* r = static_cast<MemoryReader*>(opaque);
  const size_t left = r->size - r->pos;
  if (left == 0) return AVERROR_EOF;
  const size_t n = std::min(left, static_cast<size_t>(std::max(bufSize, 0)));
  std::memcpy(buf, r->data + r->pos, n);
  r->pos += n;
  return static_cast<int>(n);
}

int64_t SeekMemory(void* opaque, int64_t offset, int whence) {
  auto* r = static_cast<MemoryReader*>(opaque);
  whence &= ~AVSEEK_FORCE;
  int64_t base = 0;
  switch (whence) {
    case AVSEEK_SIZE: return static_cast<int64_t>(r->size);
    case SEEK_SET: base = 0; break;
    case SEEK_CUR: base = static_cast<int64_t>(r->pos); break;
    case SEEK_END: base = static_cast<int64_t>(r->size); break;
    default: return -1;
  }
  const int64_t p = base + offset;
  if (p < 0 || p > static_cast<int64_t>(r->size)) return -1;
  r->pos = static_cast<size_t>(p);
  return p;
}

// A song file read as it plays.
struct FileReader {
  std::FILE* file = nullptr;
  int64_t size = 0;
};

int ReadFile(void* opaque, uint8_t* buf, int bufSize) {
  auto* r = static_cast<FileReader*>(opaque);
  if (bufSize <= 0) return 0;
  const size_t n = std::fread(buf, 1, static_cast<size_t>(bufSize), r->file);
  if (n == 0) return AVERROR_EOF;
  return static_cast<int>(n);
}

int64_t SeekFile(void* opaque, int64_t offset, int whence) {
  auto* r = static_cast<FileReader*>(opaque);
  whence &= ~AVSEEK_FORCE;
  if (whence == AVSEEK_SIZE) return r->size;
  if (whence != SEEK_SET && whence != SEEK_CUR && whence != SEEK_END) return -1;
  if (fseeko(r->file, offset, whence) != 0) return -1;
  return ftello(r->file);
}

// Gives up a network read when the caller cancels or the time-out passes.
struct Gate {
  const std::atomic<bool>* cancel = nullptr;  // the caller's
  const std::atomic<bool>* own = nullptr;     // the source's Cancel()
  std::chrono::steady_clock::time_point deadline{};
  int timeoutMs = 0;
  void Arm() {
    if (timeoutMs > 0) deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  }
};

int GateClosed(void* opaque) {
  const auto* g = static_cast<const Gate*>(opaque);
  if ((g->cancel && g->cancel->load()) || (g->own && g->own->load())) return 1;
  return g->timeoutMs > 0 && std::chrono::steady_clock::now() > g->deadline ? 1 : 0;
}

bool KnownContainer(const char* name) {
  if (!name) return false;
  static const char* const kNames[] = {"wav", "mp3", "flac", "ogg", "mp4", "m4a", "aiff", "aac"};
  for (const char* k : kNames) {
    if (std::strstr(name, k)) return true;
  }
  return false;
}

// Everything FFmpeg allocated for one sound, released in one place.
struct Session {
  AVIOContext* io = nullptr;
  AVFormatContext* format = nullptr;
  AVCodecContext* codec = nullptr;
  SwrContext* swr = nullptr;
  AVPacket* packet = nullptr;
  AVFrame* frame = nullptr;
  ~Session() {
    av_frame_free(&frame);
    av_packet_free(&packet);
    swr_free(&swr);
    avcodec_free_context(&codec);
    if (format) avformat_close_input(&format);
    if (io) {
      av_freep(&io->buffer);
      avio_context_free(&io);
    }
  }
};

// Converts decoded frames to float at the output rate and channel count. The
// converter is set up for the shape of the frames it is fed (channel layout,
// rate and sample format), and set up again, after giving out what it still
// holds, whenever a frame's shape differs from the last: a stream may change
// its shape midway (an MP3 whose frames turn mono after a stereo header, or
// change rate), and a converter fed frames of another shape reads planes that
// are not there or plays at the wrong speed.
class Collector {
 public:
  Collector(SwrContext** swr, int rate, int channels) : swr_(swr), rate_(rate), channels_(channels) {
    av_channel_layout_default(&outLayout_, channels);
  }
  ~Collector() {
    av_channel_layout_uninit(&outLayout_);
    av_channel_layout_uninit(&inLayout_);
  }
  Collector(const Collector&) = delete;
  Collector& operator=(const Collector&) = delete;

  // Converts one decoded frame onto the end of `out`. A frame that is not a
  // whole, sensible piece of sound (no samples, a rate or channel count out
  // of range, a sample format that is none, a missing plane) is damaged and
  // skipped.
  AudioError Add(const AVFrame* frame, std::vector<float>* out) {
    if (!Sensible(frame)) return AudioError::None;
    AVChannelLayout layout{};
    if (frame->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC) {
      av_channel_layout_default(&layout, frame->ch_layout.nb_channels);
    } else if (av_channel_layout_copy(&layout, &frame->ch_layout) < 0) {
      return AudioError::Unknown;
    }
    const auto format = static_cast<AVSampleFormat>(frame->format);
    if (!*swr_ || format != inFormat_ || frame->sample_rate != inRate_ ||
        av_channel_layout_compare(&layout, &inLayout_) != 0) {
      if (const AudioError e = Flush(out); e != AudioError::None) {
        av_channel_layout_uninit(&layout);
        return e;
      }
      swr_free(swr_);
      av_channel_layout_uninit(&inLayout_);
      inLayout_ = layout;  // owned from here
      inFormat_ = format;
      inRate_ = frame->sample_rate;
      if (swr_alloc_set_opts2(swr_, &outLayout_, AV_SAMPLE_FMT_FLT, rate_, &inLayout_, inFormat_,
                              inRate_, 0, nullptr) < 0 ||
          swr_init(*swr_) < 0) {
        swr_free(swr_);
        return AudioError::Codec;
      }
    } else {
      av_channel_layout_uninit(&layout);
    }
    return Convert(const_cast<const uint8_t**>(frame->extended_data), frame->nb_samples, out);
  }

  // Gives out what the converter still holds (its resampling delay).
  AudioError Flush(std::vector<float>* out) {
    return *swr_ ? Convert(nullptr, 0, out) : AudioError::None;
  }

 private:
  static bool Sensible(const AVFrame* frame) {
    if (!frame || frame->nb_samples <= 0 || !frame->extended_data) return false;
    const int channels = frame->ch_layout.nb_channels;
    if (channels < 1 || channels > 16) return false;
    if (frame->sample_rate < 1000 || frame->sample_rate > 384000) return false;
    const auto format = static_cast<AVSampleFormat>(frame->format);
    if (format <= AV_SAMPLE_FMT_NONE || format >= AV_SAMPLE_FMT_NB) return false;
    const int planes = av_sample_fmt_is_planar(format) ? channels : 1;
    for (int p = 0; p < planes; ++p) {
      if (!frame->extended_data[p]) return false;
    }
    return true;
  }

  AudioError Convert(const uint8_t** in, int inCount, std::vector<float>* out) {
    const int room = swr_get_out_samples(*swr_, inCount);
    if (room < 0) return AudioError::Codec;
    if (room == 0) return AudioError::None;
    const size_t start = out->size();
    out->resize(start + static_cast<size_t>(room) * channels_);
    uint8_t* dst = reinterpret_cast<uint8_t*>(out->data() + start);
    const int got = swr_convert(*swr_, &dst, room, in, inCount);
    if (got < 0) {
      out->resize(start);
      return AudioError::Codec;
    }
    out->resize(start + static_cast<size_t>(got) * channels_);
    return AudioError::None;
  }

  SwrContext** swr_;
  int rate_;
  int channels_;
  AVChannelLayout outLayout_{};
  AVChannelLayout inLayout_{};
  AVSampleFormat inFormat_ = AV_SAMPLE_FMT_NONE;
  int inRate_ = 0;
};

constexpr size_t kMaxTagLines = 200;
constexpr size_t kMaxTagChars = 4096;

// A sound FFmpeg decodes packet by packet: from memory, a file or a URL.
class FfmpegSource final : public Source {
 public:
  FfmpegSource() = default;
  ~FfmpegSource() override {
    session_.reset();  // before the readers it reads through
    if (file_.file) std::fclose(file_.file);
  }

  int Channels() const override { return channels_; }
  int64_t Frames() const override { return frames_; }

  bool Produce(std::vector<float>* out) override {
    if (!pending_.empty()) {
      out->insert(out->end(), pending_.begin(), pending_.end());
      pending_.clear();
      pending_.shrink_to_fit();
      return true;
    }
    return Decode(out);
  }

  void Cancel() override { cancelled_ = true; }

  bool Tags(StreamTags* tags) const override {
    if (!url_) return false;
    std::lock_guard<std::mutex> lock(tagLock_);
    *tags = tags_;
    return true;
  }

  // Sets up the session on a format context whose input is open; reads the
  // first frames, so that a sound with nothing decodable fails here.
  AudioError Start(int rate) {
    Session& s = *session_;
    if (!KnownContainer(s.format->iformat ? s.format->iformat->name : nullptr)) return AudioError::FileFormat;
    // A WAV file's header tells all the stream search needs; left with the
    // probe size of the whole file, FFmpeg would probe the samples, at every
    // doubling of what it has read, for every other format they might hide,
    // which took most of the game's start-up. The first packet is enough.
    if (std::strcmp(s.format->iformat->name, "wav") == 0) s.format->probesize = 4096;
    if (avformat_find_stream_info(s.format, nullptr) < 0) return AudioError::FileFormat;
    stream_ = av_find_best_stream(s.format, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    if (stream_ < 0) return AudioError::FileFormat;
    const AVCodecParameters* par = s.format->streams[stream_]->codecpar;
    const AVCodec* decoder = avcodec_find_decoder(par->codec_id);
    if (!decoder) return AudioError::Codec;
    s.codec = avcodec_alloc_context3(decoder);
    if (!s.codec || avcodec_parameters_to_context(s.codec, par) < 0) return AudioError::Codec;
    if (avcodec_open2(s.codec, decoder, nullptr) < 0) return AudioError::Codec;
    const int srcRate = s.codec->sample_rate;
    const int srcChannels = s.codec->ch_layout.nb_channels;
    if (srcRate < 1000 || srcRate > 384000 || srcChannels < 1 || srcChannels > 16) return AudioError::FileFormat;
    // Two channels come out of every source of two or more. The converter is
    // made for the first decoded frame, whatever the header says.
    channels_ = srcChannels == 1 ? 1 : 2;
    s.packet = av_packet_alloc();
    s.frame = av_frame_alloc();
    if (!s.packet || !s.frame) return AudioError::Unknown;
    collector_ = std::make_unique<Collector>(&s.swr, rate, channels_);
    if (!url_ && s.format->duration != AV_NOPTS_VALUE && s.format->duration > 0) {
      frames_ = av_rescale(s.format->duration, rate, AV_TIME_BASE);
    }
    if (url_) ReadTags();
    // The first frames, kept for the first Produce.
    while (pending_.empty() && Decode(&pending_)) {
    }
    return pending_.empty() ? AudioError::FileFormat : AudioError::None;
  }

  std::unique_ptr<Session> session_ = std::make_unique<Session>();
  MemoryReader memory_;
  std::vector<uint8_t> owned_;
  FileReader file_;
  Gate gate_;
  bool url_ = false;
  std::atomic<bool> cancelled_{false};

 private:
  // Decodes packets until some frames came out; false at the end.
  bool Decode(std::vector<float>* out) {
    if (ended_) return false;
    Session& s = *session_;
    const size_t before = out->size();
    gate_.Arm();
    while (out->size() == before) {
      const int r = av_read_frame(s.format, s.packet);
      if (r < 0) {
        avcodec_send_packet(s.codec, nullptr);
        Drain(out);
        collector_->Flush(out);
        ended_ = true;
        return out->size() > before;
      }
      if (s.packet->stream_index == stream_) {
        const int sent = avcodec_send_packet(s.codec, s.packet);
        av_packet_unref(s.packet);
        if (sent < 0 && sent != AVERROR(EAGAIN)) continue;  // damaged data: skip the packet
        if (Drain(out) != AudioError::None) {
          ended_ = true;
          return out->size() > before;
        }
      } else {
        av_packet_unref(s.packet);
      }
      if (url_) ReadMeta();
    }
    return true;
  }

  AudioError Drain(std::vector<float>* out) {
    Session& s = *session_;
    for (;;) {
      const int r = avcodec_receive_frame(s.codec, s.frame);
      if (r < 0) return AudioError::None;  // wants more, at the end, or a damaged frame skipped
      const AudioError e = collector_->Add(s.frame, out);
      av_frame_unref(s.frame);
      if (e != AudioError::None) return e;
    }
  }

  std::string Option(const char* name) const {
    uint8_t* value = nullptr;
    std::string text;
    if (session_->format && session_->format->pb &&
        av_opt_get(session_->format->pb, name, AV_OPT_SEARCH_CHILDREN, &value) >= 0 && value) {
      text = reinterpret_cast<const char*>(value);
    }
    av_free(value);
    if (text.size() > kMaxTagLines * kMaxTagChars) text.resize(kMaxTagLines * kMaxTagChars);
    return text;
  }

  // The answer's icy- lines as the station sent them ("name:value").
  void ReadTags() {
    StreamTags tags;
    const std::string headers = Option("icy_metadata_headers");
    size_t at = 0;
    while (at < headers.size() && tags.icy.size() < kMaxTagLines) {
      size_t end = headers.find('\n', at);
      if (end == std::string::npos) end = headers.size();
      std::string line = headers.substr(at, std::min(end - at, kMaxTagChars));
      at = end + 1;
      if (!line.empty() && line.back() == '\r') line.pop_back();
      const size_t colon = line.find(':');
      if (colon == std::string::npos) continue;
      // FFmpeg writes "name: value"; the station sent "name:value".
      if (colon + 1 < line.size() && line[colon + 1] == ' ') line.erase(colon + 1, 1);
      tags.icy.push_back(line);
    }
    tags.http = tags.icy;
    const std::string mime = Option("mime_type");
    if (!mime.empty()) tags.http.push_back("Content-Type:" + mime.substr(0, kMaxTagChars));
    tags.meta = Option("icy_metadata_packet").substr(0, kMaxTagChars);
    std::lock_guard<std::mutex> lock(tagLock_);
    tags_ = std::move(tags);
  }

  void ReadMeta() {
    if (++metaTick_ % 8 != 0) return;
    std::string meta = Option("icy_metadata_packet").substr(0, kMaxTagChars);
    std::lock_guard<std::mutex> lock(tagLock_);
    if (meta != tags_.meta) tags_.meta = std::move(meta);
  }

  int stream_ = -1;
  int channels_ = 2;
  int64_t frames_ = -1;
  bool ended_ = false;
  std::unique_ptr<Collector> collector_;
  std::vector<float> pending_;
  mutable std::mutex tagLock_;
  StreamTags tags_;
  unsigned metaTick_ = 0;
};

constexpr int kIoBuffer = 32 * 1024;

// Opens the source's format context on custom I/O over `opaque`.
AudioError OpenCustom(FfmpegSource& src, void* opaque, int (*read)(void*, uint8_t*, int),
                      int64_t (*seek)(void*, int64_t, int), int64_t size) {
  QuietFfmpeg();
  Session& s = *src.session_;
  auto* ioBuffer = static_cast<uint8_t*>(av_malloc(kIoBuffer));
  if (!ioBuffer) return AudioError::Unknown;
  s.io = avio_alloc_context(ioBuffer, kIoBuffer, 0, opaque, read, nullptr, seek);
  if (!s.io) {
    av_free(ioBuffer);
    return AudioError::Unknown;
  }
  s.format = avformat_alloc_context();
  if (!s.format) return AudioError::Unknown;
  s.format->pb = s.io;
  s.format->flags |= AVFMT_FLAG_CUSTOM_IO;
  s.format->probesize = std::clamp<int64_t>(size, 32, 1 << 20);
  if (avformat_open_input(&s.format, nullptr, nullptr, nullptr) < 0) {
    s.format = nullptr;  // freed by FFmpeg on failure
    return AudioError::FileFormat;
  }
  return AudioError::None;
}

uint32_t Le32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}
uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

// The samples of a plain WAV image, read directly: integer PCM of 8 or 16
// bits, one or two channels, already at `rate`, its chunks laid out in
// order (even sizes before the samples) and its samples whole inside the
// image. They come out as FFmpeg's converter gives them (a 16-bit sample s
// as s / 32768, an 8-bit one u as (u - 128) / 128, both exact in a float),
// so the sound effects decode without loading the decoder libraries.
// Anything else (another rate, another format, a header out of the
// ordinary, samples cut short) is left to FFmpeg: false, `out` untouched.
bool ReadPlainWav(const uint8_t* data, size_t size, int rate, int64_t maxFrames, DecodedSound* out,
                  AudioError* error) {
  if (size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0) return false;
  size_t at = 12;
  int channels = 0, bits = 0;
  while (size - at >= 8) {
    const uint8_t* chunk = data + at;
    const uint32_t length = Le32(chunk + 4);
    at += 8;
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (channels || (length != 16 && length != 18) || length > size - at) return false;
      const uint8_t* f = data + at;
      if (length == 18 && Le16(f + 16) != 0) return false;
      channels = Le16(f + 2);
      bits = Le16(f + 14);
      const uint32_t frameBytes = static_cast<uint32_t>(channels) * (static_cast<uint32_t>(bits) / 8);
      if (Le16(f) != 1 || (channels != 1 && channels != 2) || (bits != 8 && bits != 16) ||
          Le32(f + 4) != static_cast<uint32_t>(rate) || Le16(f + 12) != frameBytes ||
          Le32(f + 8) != static_cast<uint32_t>(rate) * frameBytes) {
        return false;
      }
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      const size_t frameBytes = static_cast<size_t>(channels) * static_cast<size_t>(bits / 8);
      if (!channels || length == 0 || length > size - at || length % frameBytes != 0) return false;
      const int64_t frames = static_cast<int64_t>(length / frameBytes);
      if (frames > maxFrames) {
        *error = AudioError::TooLarge;
        return true;
      }
      DecodedSound decoded;
      decoded.channels = channels;
      decoded.frames = frames;
      decoded.pcm.resize(static_cast<size_t>(frames) * static_cast<size_t>(channels));
      const uint8_t* in = data + at;
      if (bits == 16) {
        for (size_t k = 0; k < decoded.pcm.size(); ++k) {
          decoded.pcm[k] = static_cast<float>(static_cast<int16_t>(Le16(in + 2 * k))) * (1.0f / 32768.0f);
        }
      } else {
        for (size_t k = 0; k < decoded.pcm.size(); ++k) {
          decoded.pcm[k] = static_cast<float>(static_cast<int>(in[k]) - 128) * (1.0f / 128.0f);
        }
      }
      *out = std::move(decoded);
      *error = AudioError::None;
      return true;
    } else if (length % 2 != 0 || length > size - at) {
      return false;
    }
    at += length;
  }
  return false;
}

AudioError DecodeWithFfmpeg(const uint8_t* data, size_t size, int rate, int64_t maxFrames, DecodedSound* out) {
  FfmpegSource src;
  src.memory_ = MemoryReader{data, size, 0};
  if (const AudioError e = OpenCustom(src, &src.memory_, ReadMemory, SeekMemory, static_cast<int64_t>(size));
      e != AudioError::None) {
    return e;
  }
  if (const AudioError e = src.Start(rate); e != AudioError::None) return e;
  DecodedSound decoded;
  decoded.channels = src.Channels();
  const size_t limit = static_cast<size_t>(maxFrames) * decoded.channels;
  // Every packet is read once; the image is finite, so the loop ends at its end.
  while (src.Produce(&decoded.pcm)) {
    if (decoded.pcm.size() > limit) return AudioError::TooLarge;
  }
  decoded.frames = static_cast<int64_t>(decoded.pcm.size()) / decoded.channels;
  if (decoded.frames <= 0) return AudioError::FileFormat;
  *out = std::move(decoded);
  return AudioError::None;
}

}  // namespace

AudioError DecodeSound(const uint8_t* data, size_t size, int rate, bool mono, int64_t maxFrames,
                       DecodedSound* out) {
  *out = DecodedSound{};
  if (!data || size == 0) return AudioError::FileFormat;
  DecodedSound decoded;
  AudioError plain = AudioError::None;
  if (ReadPlainWav(data, size, rate, maxFrames, &decoded, &plain)) {
    if (plain != AudioError::None) return plain;
  } else if (const AudioError e = DecodeWithFfmpeg(data, size, rate, maxFrames, &decoded); e != AudioError::None) {
    return e;
  }
  if (mono && decoded.channels == 2) {
    for (int64_t i = 0; i < decoded.frames; ++i) {
      decoded.pcm[i] = 0.5f * (decoded.pcm[2 * i] + decoded.pcm[2 * i + 1]);
    }
    decoded.channels = 1;
    decoded.pcm.resize(static_cast<size_t>(decoded.frames));
    decoded.pcm.shrink_to_fit();
  }
  *out = std::move(decoded);
  return AudioError::None;
}

AudioError OpenFileSource(const std::string& path, int rate, std::unique_ptr<Source>* out) {
  out->reset();
  auto src = std::make_unique<FfmpegSource>();
  src->file_.file = std::fopen(path.c_str(), "rb");
  if (!src->file_.file) return AudioError::FileOpen;
  struct stat st {};
  if (fstat(fileno(src->file_.file), &st) != 0 || !S_ISREG(st.st_mode)) return AudioError::FileOpen;
  src->file_.size = st.st_size;
  if (st.st_size == 0) return AudioError::FileFormat;
  if (const AudioError e = OpenCustom(*src, &src->file_, ReadFile, SeekFile, st.st_size); e != AudioError::None) {
    return e;
  }
  if (const AudioError e = src->Start(rate); e != AudioError::None) return e;
  *out = std::move(src);
  return AudioError::None;
}

AudioError OpenUrlSource(const std::string& url, int rate, int timeoutMs,
                         const std::atomic<bool>* cancel, std::unique_ptr<Source>* out) {
  out->reset();
  QuietFfmpeg();
  if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) return AudioError::FileOpen;
  auto src = std::make_unique<FfmpegSource>();
  src->url_ = true;
  src->gate_.cancel = cancel;
  src->gate_.own = &src->cancelled_;
  src->gate_.timeoutMs = std::max(timeoutMs, 1);
  src->gate_.Arm();
  Session& s = *src->session_;
  s.format = avformat_alloc_context();
  if (!s.format) return AudioError::Unknown;
  s.format->interrupt_callback.callback = GateClosed;
  s.format->interrupt_callback.opaque = &src->gate_;
  s.format->probesize = 256 * 1024;
  s.format->max_analyze_duration = AV_TIME_BASE;
  AVDictionary* options = nullptr;
  av_dict_set(&options, "icy", "1", 0);
  av_dict_set(&options, "user_agent", "Sonavox", 0);
  av_dict_set(&options, "protocol_whitelist", "http,https,tcp,tls", 0);
  av_dict_set_int(&options, "rw_timeout", int64_t{src->gate_.timeoutMs} * 1000, 0);
  av_dict_set(&options, "reconnect", "0", 0);
  const int r = avformat_open_input(&s.format, url.c_str(), nullptr, &options);
  av_dict_free(&options);
  if (r < 0) {
    s.format = nullptr;  // freed by FFmpeg on failure
    return AudioError::FileOpen;
  }
  if (const AudioError e = src->Start(rate); e != AudioError::None) return e;
  *out = std::move(src);
  return AudioError::None;
}

}  // namespace plat::audio
