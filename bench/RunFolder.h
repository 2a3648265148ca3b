#pragma once
// A fresh folder holding copies of the generated assets and nothing else, as
// on a first run; removed again by RemoveRunFolder.
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace bench {

inline std::filesystem::path FreshRunFolder() {
  namespace fs = std::filesystem;
  char tmpl[] = "/tmp/pexmora-bench-XXXXXX";
  if (!mkdtemp(tmpl)) std::abort();
  const fs::path folder = tmpl;
  const fs::path assets = PEXMORA_RUN_DIR;
  for (const auto& entry : fs::directory_iterator(assets)) {
    const std::string name = entry.path().filename().string();
    if (!entry.is_regular_file() && !entry.is_directory()) continue;
    const std::string ext = entry.path().extension().string();
    const bool asset = entry.is_directory() || ext == ".bmp" || ext == ".BMP" || ext == ".wav" ||
                       ext == ".WAV";
    if (!asset || name == "hs") continue;
    fs::copy(entry.path(), folder / name, fs::copy_options::recursive);
  }
  return folder;
}

inline void RemoveRunFolder(const std::filesystem::path& folder) {
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
}

}  // namespace bench
