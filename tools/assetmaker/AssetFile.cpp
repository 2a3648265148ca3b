/*
 * Writes bytes beside the target and renames them into place; a folder that can't be made shows up
 * as a failed open.
 */
#include "tools/assetmaker/AssetFile.h"

#include <fstream>

namespace fs = std::filesystem;

bool WriteAssetFile(const fs::path& path, const std::vector<uint8_t>& bytes) {
  std::error_code ec;
  fs::create_directories(path.parent_path(), ec);
  const fs::path tmp = path.string() + ".tmp";
  {
    // This scope closes the stream before the rename.
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) return false;
  }
  fs::rename(tmp, path, ec);
  return !ec;
}
