#pragma once
// What the mixer's tests share: the output rate they open the mixer at and
// the compressed sound fixtures.
#include <filesystem>
#include <string>
#include <system_error>

namespace sound_fixtures {

inline constexpr int kRate = 44100;

// The compressed fixtures, made at build time beside the test program by
// tools/soundfixtures: half a second of 440 Hz at half of full scale.
inline std::string SoundFixture(const char* name) {
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return (exe.parent_path() / "fixtures" / "sound" / name).string();
}

}  // namespace sound_fixtures
