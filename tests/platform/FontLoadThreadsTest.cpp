// Loading a sound font leaves no helper thread behind that could spin while
// it waits: FluidSynth's sample loading makes no team of threads.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/audio/Midi.h"

namespace {
namespace PEXMORA_UNITY_ID {

int ThreadsOfThisProcess() {
  int n = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/task")) ++n;
  return n;
}

TEST(FontLoadThreads, LoadingAFontStartsNoHelperThreads) {
  const std::string folder = std::string(PEXMORA_RUN_DIR) + "/ZelSound/SoundFonts/";
  const std::string font = folder + "Pexmora Sine.sf2";
  if (!std::filesystem::exists(font)) GTEST_SKIP() << "the build has not made " << font;
  const int before = ThreadsOfThisProcess();
  for (const char* name : {"Pexmora Sine.sf2", "Pexmora Saw.sf2", "Pexmora Square.sf2"}) {
    auto hold = plat::audio::FontHold::Load(folder + name);
    ASSERT_NE(hold, nullptr) << name;
  }
  EXPECT_EQ(ThreadsOfThisProcess(), before);
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
