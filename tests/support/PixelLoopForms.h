#pragma once
// The tests that compare drawn pixels with a reference draw through every
// form of the pixel loops that this machine runs (plain, AVX2, AVX-512), and
// put the widest back when they end.
#include <string>
#include <vector>

#include "platform/PixelLoops.h"

namespace testsupport {

// The forms this machine runs, plainest first.
inline std::vector<plat::PixelLoops> PixelLoopForms() {
  std::vector<plat::PixelLoops> forms;
  for (int f = 0; f <= static_cast<int>(plat::WidestPixelLoops()); ++f) forms.push_back(static_cast<plat::PixelLoops>(f));
  return forms;
}

inline std::string PixelLoopName(plat::PixelLoops form) {
  switch (form) {
    case plat::PixelLoops::kAvx512: return "AVX-512 loops";
    case plat::PixelLoops::kAvx2: return "AVX2 loops";
    default: return "plain loops";
  }
}

// Uses a form while it lives; the widest again after.
class UsingPixelLoops {
 public:
  explicit UsingPixelLoops(plat::PixelLoops form) { plat::UsePixelLoops(form); }
  ~UsingPixelLoops() { plat::UsePixelLoops(plat::WidestPixelLoops()); }
  UsingPixelLoops(const UsingPixelLoops&) = delete;
  UsingPixelLoops& operator=(const UsingPixelLoops&) = delete;
};

}  // namespace testsupport
