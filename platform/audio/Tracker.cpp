#include "platform/audio/Tracker.h"

#include <libopenmpt/libopenmpt.h>

#include <cmath>
#include <vector>

namespace plat::audio {

AudioError RenderModule(const uint8_t* data, size_t size, int rate, int64_t maxFrames,
                        DecodedSound* out) {
  if (!data || size == 0) return AudioError::FileFormat;
  int error = 0;
  openmpt_module* mod = openmpt_module_create_from_memory2(
      data, size, openmpt_log_func_silent, nullptr, openmpt_error_func_ignore, nullptr, &error,
      nullptr, nullptr);
  if (!mod) return AudioError::FileFormat;
  openmpt_module_set_repeat_count(mod, 0);
  const double seconds = openmpt_module_get_duration_seconds(mod);
  if (!(seconds >= 0.0) || seconds * rate > static_cast<double>(maxFrames)) {
    openmpt_module_destroy(mod);
    return AudioError::TooLarge;
  }
  DecodedSound sound;
  sound.channels = 2;
  sound.pcm.reserve(static_cast<size_t>(seconds * rate + 1) * 2);
  std::vector<float> block(2 * 4096);
  for (;;) {
    const size_t n = openmpt_module_read_interleaved_float_stereo(mod, rate, 4096, block.data());
    if (n == 0) break;
    if (sound.frames + static_cast<int64_t>(n) > maxFrames) {
      openmpt_module_destroy(mod);
      return AudioError::TooLarge;
    }
    sound.pcm.insert(sound.pcm.end(), block.begin(), block.begin() + 2 * static_cast<long>(n));
    sound.frames += static_cast<int64_t>(n);
  }
  openmpt_module_destroy(mod);
  // The renderer lets the last notes ring past the song's end; the module's
  // length is the one its order list gives.
  const int64_t exact = std::llround(seconds * rate);
  if (sound.frames > exact) {
    sound.frames = exact;
    sound.pcm.resize(static_cast<size_t>(exact) * 2);
  }
  if (sound.frames == 0) return AudioError::FileFormat;
  *out = std::move(sound);
  return AudioError::None;
}

}  // namespace plat::audio
