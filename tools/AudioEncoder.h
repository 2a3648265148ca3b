/*
 * Samples a signal frame by frame, passes the frames through the encoder and muxes the packets
 * that come out. Rate and sample format are settled first, because the frame buffers and
 * timestamps are built from them. Each frame sent is followed by a drain, and a final flush
 * empties the encoder before the trailer. A failure clears one flag, which skips the later stages
 * but still reaches the shared cleanup.
 */
#pragma once
// Encodes a mono signal (a function of time in seconds, values within -1..1)
// through one of FFmpeg's audio encoders into a file whose container the
// file name picks: 44.1 kHz where the encoder takes it, 16-bit samples where
// it takes them, 96 kbit/s. A file that fails is removed. For the tools that
// make sound files (the mixer's fixtures, Sonavox's songs).
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
}

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

namespace tools {

// Writes the signal's samples [first, first + n) into the frame's one channel.
inline void FillMonoFrame(AVFrame* f, int rate, int64_t first, const std::function<double(double)>& signal) {
  for (int i = 0; i < f->nb_samples; ++i) {
    const double t = static_cast<double>(first + i) / rate;
    const double v = signal(t);
    // Planar and packed formats share a case because one channel has a single plane, data[0], laid
    // out the same either way.
    switch (static_cast<AVSampleFormat>(f->format)) {
      case AV_SAMPLE_FMT_S16:
      case AV_SAMPLE_FMT_S16P:
        reinterpret_cast<int16_t*>(f->data[0])[i] = static_cast<int16_t>(std::lrint(v * 32767));
        break;
      case AV_SAMPLE_FMT_S32:
      case AV_SAMPLE_FMT_S32P:
        reinterpret_cast<int32_t*>(f->data[0])[i] = static_cast<int32_t>(std::lrint(v * 2147483647.0));
        break;
      case AV_SAMPLE_FMT_FLT:
      case AV_SAMPLE_FMT_FLTP:
        reinterpret_cast<float*>(f->data[0])[i] = static_cast<float>(v);
        break;
      case AV_SAMPLE_FMT_DBL:
      case AV_SAMPLE_FMT_DBLP:
        reinterpret_cast<double*>(f->data[0])[i] = v;
        break;
      default:
        break;
    }
  }
}

inline bool EncoderTakes(const AVCodec* codec, AVSampleFormat fmt) {
  // A codec without a format list gives false, which leaves the caller's default standing.
  for (const AVSampleFormat* p = codec->sample_fmts; p && *p != AV_SAMPLE_FMT_NONE; ++p) {
    if (*p == fmt) return true;
  }
  return false;
}

inline bool EncodeMono(const std::string& path, const AVCodec* codec, double seconds,
                       const std::function<double(double)>& signal) {
  AVFormatContext* oc = nullptr;
  if (avformat_alloc_output_context2(&oc, nullptr, nullptr, path.c_str()) < 0 || !oc) return false;
  AVCodecContext* c = avcodec_alloc_context3(codec);
  AVStream* st = avformat_new_stream(oc, nullptr);
  AVFrame* frame = av_frame_alloc();
  AVPacket* pkt = av_packet_alloc();
  bool ok = c && st && frame && pkt;
  int rate = 44100;
  if (ok && codec->supported_samplerates) {
    rate = codec->supported_samplerates[0];
    for (const int* r = codec->supported_samplerates; *r; ++r) {
      if (*r == 44100) rate = 44100;
    }
  }
  if (ok) {
    c->sample_rate = rate;
    av_channel_layout_default(&c->ch_layout, 1);
    c->sample_fmt = codec->sample_fmts ? codec->sample_fmts[0] : AV_SAMPLE_FMT_S16;
    if (EncoderTakes(codec, AV_SAMPLE_FMT_S16)) c->sample_fmt = AV_SAMPLE_FMT_S16;
    c->bit_rate = 96000;
    // One tick is one sample, so a frame's pts is simply the index of its first sample.
    c->time_base = AVRational{1, rate};
    c->strict_std_compliance = FF_COMPLIANCE_EXPERIMENTAL;
    // Must be set before the open, so that codec headers land in the extradata copied to the
    // stream.
    if (oc->oformat->flags & AVFMT_GLOBALHEADER) c->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    ok = avcodec_open2(c, codec, nullptr) >= 0 && avcodec_parameters_from_context(st->codecpar, c) >= 0;
  }
  if (ok) {
    st->time_base = c->time_base;
    ok = avio_open(&oc->pb, path.c_str(), AVIO_FLAG_WRITE) >= 0 && avformat_write_header(oc, nullptr) >= 0;
  }
  auto drain = [&]() {
    while (avcodec_receive_packet(c, pkt) >= 0) {
      // Writing the header may have changed the stream's time base, so timestamps can't be passed
      // through as sample counts.
      av_packet_rescale_ts(pkt, c->time_base, st->time_base);
      pkt->stream_index = st->index;
      if (av_interleaved_write_frame(oc, pkt) < 0) ok = false;
    }
  };
  const int64_t total = static_cast<int64_t>(seconds * rate);
  for (int64_t done = 0; ok && done < total;) {
    // A frame_size of 0 means any length will do. The last frame is filled whole, so one second at
    // 44100 with 1152-sample frames takes 39 frames, 44928 samples, and the signal is called past
    // its end.
    const int n = c->frame_size > 0 ? c->frame_size : 1024;
    // The encoder may still hold the previous buffer, so each frame gets a new one.
    av_frame_unref(frame);
    frame->nb_samples = n;
    frame->format = c->sample_fmt;
    frame->sample_rate = rate;
    av_channel_layout_copy(&frame->ch_layout, &c->ch_layout);
    if (av_frame_get_buffer(frame, 0) < 0) {
      ok = false;
      break;
    }
    FillMonoFrame(frame, rate, done, signal);
    frame->pts = done;
    done += n;
    if (avcodec_send_frame(c, frame) < 0) ok = false;
    drain();
  }
  if (ok) {
    // A null frame starts the flush, releasing packets the encoder has held back.
    avcodec_send_frame(c, nullptr);
    drain();
    ok = av_write_trailer(oc) >= 0 && ok;
  }
  if (oc->pb) avio_closep(&oc->pb);
  av_packet_free(&pkt);
  av_frame_free(&frame);
  avcodec_free_context(&c);
  avformat_free_context(oc);
  if (!ok) std::remove(path.c_str());
  return ok;
}

}  // namespace tools
