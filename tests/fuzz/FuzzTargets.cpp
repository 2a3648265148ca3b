#include "tests/fuzz/FuzzTarget.h"

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fuzz {

namespace fs = std::filesystem;

namespace {

fs::path gRunFolder;

void RemoveRunFolder() {
  std::error_code ec;
  fs::current_path("/", ec);
  fs::remove_all(gRunFolder, ec);
}

}  // namespace

std::vector<Target>& Targets() {
  static std::vector<Target> targets;
  return targets;
}

void FreshRunFolder() {
  static const fs::path folder = [] {
    char tmpl[] = "/tmp/pexmora-fuzz-XXXXXX";
    const char* made = mkdtemp(tmpl);
    // Removed again when the process ends.
    if (made) std::atexit(RemoveRunFolder);
    return fs::path(made ? made : "/tmp");
  }();
  gRunFolder = folder;
  std::error_code ec;
  fs::current_path(folder, ec);
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    fs::remove_all(entry.path(), ec);
  }
}

void WriteFile(const std::string& path, const uint8_t* data, size_t size) {
  const fs::path p(path);
  std::error_code ec;
  if (p.has_parent_path()) fs::create_directories(p.parent_path(), ec);
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

}  // namespace fuzz
