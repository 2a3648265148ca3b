#include "PixelLoops.h"

#include <atomic>

namespace plat {

namespace {

PixelLoops Detect() {
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
  __builtin_cpu_init();
  // The processor tells what it runs; the library's answer also asks the
  // system whether it keeps the wide registers across task switches.
  if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw")) return PixelLoops::kAvx512;
  if (__builtin_cpu_supports("avx2")) return PixelLoops::kAvx2;
#endif
  return PixelLoops::kPlain;
}

// -1 until the first question: the widest form, found then.
std::atomic<int> gCurrent{-1};

}  // namespace

PixelLoops WidestPixelLoops() {
  static const PixelLoops widest = Detect();
  return widest;
}

PixelLoops CurrentPixelLoops() {
  const int now = gCurrent.load(std::memory_order_relaxed);
  if (now >= 0) return static_cast<PixelLoops>(now);
  const PixelLoops widest = WidestPixelLoops();
  gCurrent.store(static_cast<int>(widest), std::memory_order_relaxed);
  return widest;
}

PixelLoops UsePixelLoops(PixelLoops form) {
  const int widest = static_cast<int>(WidestPixelLoops());
  const int asked = static_cast<int>(form) < 0 ? 0 : static_cast<int>(form);
  const int use = asked < widest ? asked : widest;
  gCurrent.store(use, std::memory_order_relaxed);
  return static_cast<PixelLoops>(use);
}

}  // namespace plat
