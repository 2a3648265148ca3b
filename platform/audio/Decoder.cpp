#include "platform/audio/Decoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

#include <algorithm>
#include <cstring>
#include <mutex>

namespace plat::audio {

namespace {

// A file image read by FFmpeg through its custom I/O.
struct MemoryReader {
  const uint8_t* data;
  size_t size;
  size_t pos;
};

int ReadPacket(void* opaque, uint8_t* buf, int bufSize) {
  auto* r = static_cast<MemoryReader*>(opaque);
  const size_t left = r->size - r->pos;
  if (left == 0) return AVERROR_EOF;
  const size_t n = std::min(left, static_cast<size_t>(std::max(bufSize, 0)));
  std::memcpy(buf, r->data + r->pos, n);
  r->pos += n;
  return static_cast<int>(n);
}

int64_t Seek(void* opaque, int64_t offset, int whence) {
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

bool KnownContainer(const char* name) {
  if (!name) return false;
  static const char* const kNames[] = {"wav", "mp3", "flac", "ogg", "mp4", "m4a", "aiff"};
  for (const char* k : kNames) {
    if (std::strstr(name, k)) return true;
  }
  return false;
}

// Everything FFmpeg allocated for one decode, released in one place.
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
  Collector(SwrContext** swr, int rate, int channels, int64_t maxFrames, DecodedSound* out)
      : swr_(swr), rate_(rate), channels_(channels), maxFrames_(maxFrames), out_(out) {
    av_channel_layout_default(&outLayout_, channels);
  }
  ~Collector() {
    av_channel_layout_uninit(&outLayout_);
    av_channel_layout_uninit(&inLayout_);
  }
  Collector(const Collector&) = delete;
  Collector& operator=(const Collector&) = delete;

  // Converts one decoded frame. A frame that is not a whole, sensible piece of
  // sound (no samples, a rate or channel count out of range, a sample format
  // that is none, a missing plane) is damaged and skipped.
  AudioError Add(const AVFrame* frame) {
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
      if (const AudioError e = Flush(); e != AudioError::None) {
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
    return Convert(const_cast<const uint8_t**>(frame->extended_data), frame->nb_samples);
  }

  // Gives out what the converter still holds (its resampling delay).
  AudioError Flush() { return *swr_ ? Convert(nullptr, 0) : AudioError::None; }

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

  AudioError Convert(const uint8_t** in, int inCount) {
    const int room = swr_get_out_samples(*swr_, inCount);
    if (room < 0) return AudioError::Codec;
    if (room == 0) return AudioError::None;
    if (out_->frames > maxFrames_) return AudioError::TooLarge;
    const size_t start = static_cast<size_t>(out_->frames) * channels_;
    out_->pcm.resize(start + static_cast<size_t>(room) * channels_);
    uint8_t* dst = reinterpret_cast<uint8_t*>(out_->pcm.data() + start);
    const int got = swr_convert(*swr_, &dst, room, in, inCount);
    if (got < 0) return AudioError::Codec;
    out_->frames += got;
    out_->pcm.resize(static_cast<size_t>(out_->frames) * channels_);
    if (out_->frames > maxFrames_) return AudioError::TooLarge;
    return AudioError::None;
  }

  SwrContext** swr_;
  int rate_;
  int channels_;
  int64_t maxFrames_;
  DecodedSound* out_;
  AVChannelLayout outLayout_{};
  AVChannelLayout inLayout_{};
  AVSampleFormat inFormat_ = AV_SAMPLE_FMT_NONE;
  int inRate_ = 0;
};

}  // namespace

AudioError DecodeSound(const uint8_t* data, size_t size, int rate, bool mono, int64_t maxFrames,
                       DecodedSound* out) {
  static std::once_flag quiet;
  std::call_once(quiet, [] { av_log_set_level(AV_LOG_QUIET); });
  *out = DecodedSound{};
  if (!data || size == 0) return AudioError::FileFormat;

  MemoryReader reader{data, size, 0};
  Session s;
  constexpr int kIoBuffer = 32 * 1024;
  auto* ioBuffer = static_cast<uint8_t*>(av_malloc(kIoBuffer));
  if (!ioBuffer) return AudioError::Unknown;
  s.io = avio_alloc_context(ioBuffer, kIoBuffer, 0, &reader, ReadPacket, nullptr, Seek);
  if (!s.io) {
    av_free(ioBuffer);
    return AudioError::Unknown;
  }
  s.format = avformat_alloc_context();
  if (!s.format) return AudioError::Unknown;
  s.format->pb = s.io;
  s.format->flags |= AVFMT_FLAG_CUSTOM_IO;
  s.format->probesize = std::min<int64_t>(static_cast<int64_t>(size), 1 << 20);
  if (avformat_open_input(&s.format, nullptr, nullptr, nullptr) < 0) {
    s.format = nullptr;  // freed by FFmpeg on failure
    return AudioError::FileFormat;
  }
  if (!KnownContainer(s.format->iformat ? s.format->iformat->name : nullptr)) return AudioError::FileFormat;
  if (avformat_find_stream_info(s.format, nullptr) < 0) return AudioError::FileFormat;
  const int stream = av_find_best_stream(s.format, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
  if (stream < 0) return AudioError::FileFormat;
  const AVCodecParameters* par = s.format->streams[stream]->codecpar;
  const AVCodec* decoder = avcodec_find_decoder(par->codec_id);
  if (!decoder) return AudioError::Codec;
  s.codec = avcodec_alloc_context3(decoder);
  if (!s.codec || avcodec_parameters_to_context(s.codec, par) < 0) return AudioError::Codec;
  if (avcodec_open2(s.codec, decoder, nullptr) < 0) return AudioError::Codec;
  const int srcRate = s.codec->sample_rate;
  const int srcChannels = s.codec->ch_layout.nb_channels;
  if (srcRate < 1000 || srcRate > 384000 || srcChannels < 1 || srcChannels > 16) return AudioError::FileFormat;

  // Two channels come out of every source of two or more; mono is made here
  // from them as an even mix, so a full-scale stereo sound stays in range.
  // The converter is made for the first decoded frame, whatever the header says.
  const int decodedChannels = srcChannels == 1 ? 1 : 2;

  s.packet = av_packet_alloc();
  s.frame = av_frame_alloc();
  if (!s.packet || !s.frame) return AudioError::Unknown;

  DecodedSound decoded;
  decoded.channels = decodedChannels;
  Collector collector(&s.swr, rate, decodedChannels, maxFrames, &decoded);
  auto drain = [&]() -> AudioError {
    for (;;) {
      const int r = avcodec_receive_frame(s.codec, s.frame);
      if (r == AVERROR(EAGAIN) || r == AVERROR_EOF) return AudioError::None;
      if (r < 0) return AudioError::None;  // a damaged frame is skipped
      const AudioError e = collector.Add(s.frame);
      av_frame_unref(s.frame);
      if (e != AudioError::None) return e;
    }
  };
  // Every packet is read once; the image is finite, so the loop ends at its end.
  while (av_read_frame(s.format, s.packet) >= 0) {
    if (s.packet->stream_index == stream) {
      const int r = avcodec_send_packet(s.codec, s.packet);
      av_packet_unref(s.packet);
      if (r < 0 && r != AVERROR(EAGAIN)) continue;  // damaged data: skip the packet
      const AudioError e = drain();
      if (e != AudioError::None) return e;
    } else {
      av_packet_unref(s.packet);
    }
  }
  avcodec_send_packet(s.codec, nullptr);
  if (const AudioError e = drain(); e != AudioError::None) return e;
  if (const AudioError e = collector.Flush(); e != AudioError::None) return e;
  if (decoded.frames <= 0) return AudioError::FileFormat;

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

}  // namespace plat::audio
