/*
 * Plays a tracker module held in memory as a stream of stereo float frames. OpenModuleSource
 * parses the image, checks its duration and hands the module to a ModuleSource. Each Produce call
 * then renders on from the module's own play position.
 */
#include "platform/audio/Tracker.h"

#include <libopenmpt/libopenmpt.h>

#include <cmath>
#include <vector>

namespace plat::audio {

namespace {

class ModuleSource final : public Source {
 public:
  // Takes ownership of `mod`; the opener destroys it itself only where no source is made.
  ModuleSource(openmpt_module* mod, int rate, int64_t frames) : mod_(mod), rate_(rate), frames_(frames) {}
  ~ModuleSource() override { openmpt_module_destroy(mod_); }
  int Channels() const override { return 2; }
  int64_t Frames() const override { return frames_; }
  // The renderer lets the last notes ring past the song's end; the module's
  // length is the one its order list gives, and the feeder cuts it there.
  bool Exact() const override { return true; }
  bool Produce(std::vector<float>* out) override {
    const size_t at = out->size();
    // Grows by a whole block, then trims to what was rendered: 1000 frames keep 2000 floats. Zero
    // frames mean the end.
    out->resize(at + 2 * kBlock);
    const size_t n = openmpt_module_read_interleaved_float_stereo(mod_, rate_, kBlock, out->data() + at);
    out->resize(at + 2 * n);
    return n > 0;
  }

 private:
  static constexpr size_t kBlock = 4096;
  openmpt_module* mod_;
  int rate_;
  int64_t frames_;
};

}  // namespace

AudioError OpenModuleSource(const uint8_t* data, size_t size, int rate, int64_t maxFrames,
                            std::unique_ptr<Source>* out) {
  out->reset();
  if (!data || size == 0) return AudioError::FileFormat;
  int error = 0;
  openmpt_module* mod = openmpt_module_create_from_memory2(
      data, size, openmpt_log_func_silent, nullptr, openmpt_error_func_ignore, nullptr, &error,
      nullptr, nullptr);
  if (!mod) return AudioError::FileFormat;
  openmpt_module_set_repeat_count(mod, 0);
  const double seconds = openmpt_module_get_duration_seconds(mod);
  // The negated test also refuses NaN, and the limit is checked in double, before rounding to an
  // integer could overflow.
  if (!(seconds >= 0.0) || seconds * rate > static_cast<double>(maxFrames)) {
    openmpt_module_destroy(mod);
    return AudioError::TooLarge;
  }
  const int64_t frames = std::llround(seconds * rate);
  // Under half a frame rounds to 0: 0.00001 s at 44100 is 0.441.
  if (frames <= 0) {
    openmpt_module_destroy(mod);
    return AudioError::FileFormat;
  }
  *out = std::make_unique<ModuleSource>(mod, rate, frames);
  return AudioError::None;
}

}  // namespace plat::audio
