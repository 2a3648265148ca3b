// The sound libraries' functions that the mixer calls, each a forwarder to
// the library's own, which is looked up (and its library opened) on the first
// call. The programs are not linked against these libraries, so none of them
// is loaded until a song needs one. The run-time names come from the build
// (PEXMORA_SONAME_*), read off the libraries the build found.
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/dict.h>
#include <libavutil/mem.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}
#include <fluidsynth.h>
#include <libopenmpt/libopenmpt.h>

#include "platform/audio/SharedLibrary.h"

using plat::audio::LibrarySymbol;
using plat::audio::LibrarySymbolIfAny;

// Defines `name` with the declared parameters; its body calls the library's
// function of that name with `args`. A definition that does not match the
// library header's declaration does not compile.
#define PEXMORA_FORWARD(lib, ret, name, params, args)                                         \
  extern "C" ret name params {                                                                \
    static const auto real = reinterpret_cast<ret(*) params>(LibrarySymbol(lib, #name)); \
    return real args;                                                                         \
  }

namespace {
// Each constant is the first argument of the forwarders in its group below, and the compiler
// cannot check that pairing: a function listed under the wrong constant still compiles, but is
// looked up in the wrong library. The result is kept in a static local of the forwarder, so it is
// found once per function, even when two threads make the first call together. The lookup has to
// name a library, since a search through the whole program could find the forwarder of the same
// name, which would then call itself without end.
constexpr const char* kAvformat = PEXMORA_SONAME_AVFORMAT;
// Only function calls pass through the forwarders. Structures such as AVCodecContext and AVPacket
// are laid out by the headers this program is compiled with, so the library opened at run time
// must have the same major version as those headers; another one could load and still keep its
// fields at other offsets. Packets belong to this library but frames to libavutil, which is why
// av_packet_alloc is listed here and av_frame_alloc under kAvutil.
constexpr const char* kAvcodec = PEXMORA_SONAME_AVCODEC;
// Memory from av_malloc goes back through av_free or av_freep, not through free or delete. av_free
// takes the pointer itself, while av_freep takes the address of the pointer and also sets it to
// null; both parameters are void*, so the compiler does not notice when one is used for the other.
// The buffer handed to avio_alloc_context must come from av_malloc too, because libavformat may
// free it and put another in its place.
constexpr const char* kAvutil = PEXMORA_SONAME_AVUTIL;
// The resampler takes channel layouts and sample formats defined by libavutil, so this name and
// kAvutil have to come from matching FFmpeg libraries. A context is made by swr_alloc_set_opts2
// and must pass swr_init before swr_convert; swr_get_out_samples gives an upper bound for sizing
// the output, not the exact count.
constexpr const char* kSwresample = PEXMORA_SONAME_SWRESAMPLE;
constexpr const char* kFluidsynth = PEXMORA_SONAME_FLUIDSYNTH;
// Two functions in this group, openmpt_log_func_silent and openmpt_error_func_ignore, have the
// shape of the callbacks that openmpt_module_create_from_memory2 takes. Passing one by name passes
// the forwarder's address, so the library calls back into this program and the forwarder then
// calls the library's own function. Their signatures must therefore stay exactly those of the
// callback types.
constexpr const char* kOpenmpt = PEXMORA_SONAME_OPENMPT;
}  // namespace

// Finds a function that FluidSynth brings with it rather than one of its own, such as the OpenMP
// runtime's omp_set_num_threads in Midi.cpp. The result is a bare address: no header checks its
// type here, so the caller must cast it to the right signature and test it for null before
// calling. The qualified name compiles only if the function is already declared in plat::audio,
// which keeps this definition in step with its declaration.
void* plat::audio::FluidSynthDependencySymbol(const char* symbol) {
  // Uses the lookup that may find nothing, because absence is an ordinary answer here. The
  // forwarders use LibrarySymbol instead and call its result without a test, so they cannot stand
  // in for an optional function.
  return LibrarySymbolIfAny(kFluidsynth, symbol);
}

// libavformat
PEXMORA_FORWARD(kAvformat, int, av_find_best_stream,
                (AVFormatContext * ic, enum AVMediaType type, int wanted, int related, const AVCodec** decoder,
                 int flags),
                (ic, type, wanted, related, decoder, flags))
PEXMORA_FORWARD(kAvformat, int, av_read_frame, (AVFormatContext * s, AVPacket* pkt), (s, pkt))
PEXMORA_FORWARD(kAvformat, AVFormatContext*, avformat_alloc_context, (void), ())
PEXMORA_FORWARD(kAvformat, void, avformat_close_input, (AVFormatContext * *s), (s))
PEXMORA_FORWARD(kAvformat, int, avformat_find_stream_info, (AVFormatContext * ic, AVDictionary** options),
                (ic, options))
PEXMORA_FORWARD(kAvformat, int, avformat_open_input,
                (AVFormatContext * *ps, const char* url, const AVInputFormat* fmt, AVDictionary** options),
                (ps, url, fmt, options))
PEXMORA_FORWARD(kAvformat, AVIOContext*, avio_alloc_context,
                (unsigned char* buffer, int size, int writeFlag, void* opaque,
                 int (*read)(void* opaque, uint8_t* buf, int size),
                 int (*write)(void* opaque, uint8_t* buf, int size),
                 int64_t (*seek)(void* opaque, int64_t offset, int whence)),
                (buffer, size, writeFlag, opaque, read, write, seek))
PEXMORA_FORWARD(kAvformat, void, avio_context_free, (AVIOContext * *s), (s))

// libavcodec
PEXMORA_FORWARD(kAvcodec, AVCodecContext*, avcodec_alloc_context3, (const AVCodec* codec), (codec))
PEXMORA_FORWARD(kAvcodec, const AVCodec*, avcodec_find_decoder, (enum AVCodecID id), (id))
PEXMORA_FORWARD(kAvcodec, void, avcodec_free_context, (AVCodecContext * *context), (context))
PEXMORA_FORWARD(kAvcodec, int, avcodec_open2, (AVCodecContext * context, const AVCodec* codec, AVDictionary** options),
                (context, codec, options))
PEXMORA_FORWARD(kAvcodec, int, avcodec_parameters_to_context,
                (AVCodecContext * codec, const AVCodecParameters* par), (codec, par))
PEXMORA_FORWARD(kAvcodec, int, avcodec_receive_frame, (AVCodecContext * context, AVFrame* frame), (context, frame))
PEXMORA_FORWARD(kAvcodec, int, avcodec_send_packet, (AVCodecContext * context, const AVPacket* packet),
                (context, packet))
PEXMORA_FORWARD(kAvcodec, AVPacket*, av_packet_alloc, (void), ())
PEXMORA_FORWARD(kAvcodec, void, av_packet_free, (AVPacket * *packet), (packet))
PEXMORA_FORWARD(kAvcodec, void, av_packet_unref, (AVPacket * packet), (packet))

// libavutil
PEXMORA_FORWARD(kAvutil, int, av_channel_layout_compare, (const AVChannelLayout* a, const AVChannelLayout* b), (a, b))
PEXMORA_FORWARD(kAvutil, int, av_channel_layout_copy, (AVChannelLayout * dst, const AVChannelLayout* src), (dst, src))
PEXMORA_FORWARD(kAvutil, void, av_channel_layout_default, (AVChannelLayout * layout, int channels),
                (layout, channels))
PEXMORA_FORWARD(kAvutil, void, av_channel_layout_uninit, (AVChannelLayout * layout), (layout))
PEXMORA_FORWARD(kAvutil, void, av_dict_free, (AVDictionary * *m), (m))
PEXMORA_FORWARD(kAvutil, int, av_dict_set, (AVDictionary * *pm, const char* key, const char* value, int flags),
                (pm, key, value, flags))
PEXMORA_FORWARD(kAvutil, int, av_dict_set_int, (AVDictionary * *pm, const char* key, int64_t value, int flags),
                (pm, key, value, flags))
PEXMORA_FORWARD(kAvutil, AVFrame*, av_frame_alloc, (void), ())
PEXMORA_FORWARD(kAvutil, void, av_frame_free, (AVFrame * *frame), (frame))
PEXMORA_FORWARD(kAvutil, void, av_frame_unref, (AVFrame * frame), (frame))
PEXMORA_FORWARD(kAvutil, void, av_free, (void* ptr), (ptr))
PEXMORA_FORWARD(kAvutil, void, av_freep, (void* ptr), (ptr))
PEXMORA_FORWARD(kAvutil, void, av_log_set_level, (int level), (level))
PEXMORA_FORWARD(kAvutil, void*, av_malloc, (size_t size), (size))
PEXMORA_FORWARD(kAvutil, int, av_opt_get, (void* obj, const char* name, int flags, uint8_t** out), (obj, name, flags, out))
PEXMORA_FORWARD(kAvutil, int64_t, av_rescale, (int64_t a, int64_t b, int64_t c), (a, b, c))
PEXMORA_FORWARD(kAvutil, int, av_sample_fmt_is_planar, (enum AVSampleFormat format), (format))

// libswresample
PEXMORA_FORWARD(kSwresample, int, swr_alloc_set_opts2,
                (struct SwrContext * *ps, AVChannelLayout* outLayout, enum AVSampleFormat outFormat, int outRate,
                 AVChannelLayout* inLayout, enum AVSampleFormat inFormat, int inRate, int logOffset, void* logContext),
                (ps, outLayout, outFormat, outRate, inLayout, inFormat, inRate, logOffset, logContext))
PEXMORA_FORWARD(kSwresample, int, swr_convert,
                (struct SwrContext * s, uint8_t** out, int outCount, const uint8_t** in, int inCount),
                (s, out, outCount, in, inCount))
PEXMORA_FORWARD(kSwresample, void, swr_free, (struct SwrContext * *s), (s))
PEXMORA_FORWARD(kSwresample, int, swr_get_out_samples, (struct SwrContext * s, int inSamples), (s, inSamples))
PEXMORA_FORWARD(kSwresample, int, swr_init, (struct SwrContext * s), (s))

// FluidSynth
PEXMORA_FORWARD(kFluidsynth, int, fluid_is_soundfont, (const char* filename), (filename))
PEXMORA_FORWARD(kFluidsynth, int, fluid_player_add_mem, (fluid_player_t * player, const void* buffer, size_t len),
                (player, buffer, len))
PEXMORA_FORWARD(kFluidsynth, int, fluid_player_play, (fluid_player_t * player), (player))
PEXMORA_FORWARD(kFluidsynth, int, fluid_player_stop, (fluid_player_t * player), (player))
PEXMORA_FORWARD(kFluidsynth, fluid_log_function_t, fluid_set_log_function,
                (int level, fluid_log_function_t fun, void* data), (level, fun, data))
PEXMORA_FORWARD(kFluidsynth, int, fluid_settings_setint, (fluid_settings_t * settings, const char* name, int val),
                (settings, name, val))
PEXMORA_FORWARD(kFluidsynth, int, fluid_settings_setnum, (fluid_settings_t * settings, const char* name, double val),
                (settings, name, val))
PEXMORA_FORWARD(kFluidsynth, int, fluid_settings_setstr,
                (fluid_settings_t * settings, const char* name, const char* str), (settings, name, str))
PEXMORA_FORWARD(kFluidsynth, int, fluid_synth_sfload, (fluid_synth_t * synth, const char* filename, int reset),
                (synth, filename, reset))
PEXMORA_FORWARD(kFluidsynth, int, fluid_synth_write_float,
                (fluid_synth_t * synth, int len, void* lout, int loff, int lincr, void* rout, int roff, int rincr),
                (synth, len, lout, loff, lincr, rout, roff, rincr))
PEXMORA_FORWARD(kFluidsynth, fluid_player_t*, new_fluid_player, (fluid_synth_t * synth), (synth))
PEXMORA_FORWARD(kFluidsynth, fluid_settings_t*, new_fluid_settings, (void), ())
PEXMORA_FORWARD(kFluidsynth, fluid_synth_t*, new_fluid_synth, (fluid_settings_t * settings), (settings))
PEXMORA_FORWARD(kFluidsynth, void, delete_fluid_player, (fluid_player_t * player), (player))
PEXMORA_FORWARD(kFluidsynth, void, delete_fluid_synth, (fluid_synth_t * synth), (synth))
PEXMORA_FORWARD(kFluidsynth, void, delete_fluid_settings, (fluid_settings_t * settings), (settings))

// libopenmpt
PEXMORA_FORWARD(kOpenmpt, int, openmpt_error_func_ignore, (int error, void* user), (error, user))
PEXMORA_FORWARD(kOpenmpt, void, openmpt_log_func_silent, (const char* message, void* user), (message, user))
PEXMORA_FORWARD(kOpenmpt, openmpt_module*, openmpt_module_create_from_memory2,
                (const void* data, size_t size, openmpt_log_func log, void* logUser, openmpt_error_func error,
                 void* errorUser, int* errorCode, const char** errorMessage, const openmpt_module_initial_ctl* ctls),
                (data, size, log, logUser, error, errorUser, errorCode, errorMessage, ctls))
PEXMORA_FORWARD(kOpenmpt, void, openmpt_module_destroy, (openmpt_module * module), (module))
PEXMORA_FORWARD(kOpenmpt, double, openmpt_module_get_duration_seconds, (openmpt_module * module), (module))
PEXMORA_FORWARD(kOpenmpt, size_t, openmpt_module_read_interleaved_float_stereo,
                (openmpt_module * module, int32_t rate, size_t count, float* samples), (module, rate, count, samples))
PEXMORA_FORWARD(kOpenmpt, int, openmpt_module_set_repeat_count, (openmpt_module * module, int32_t count),
                (module, count))
