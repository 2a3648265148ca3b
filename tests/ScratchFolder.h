#pragma once
// Scratch folders of the tests, the fuzz targets and the benchmarks: made
// under the system's temporary folder as TMPDIR gives it (/tmp without it),
// never at a fixed place.
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace scratch {

// The system's temporary folder: TMPDIR when it names a folder, else /tmp.
inline std::filesystem::path TemporaryFolder() {
  std::error_code ec;
  std::filesystem::path base = std::filesystem::temp_directory_path(ec);
  if (ec || base.empty()) base = "/tmp";
  return base;
}

// A new empty folder "<temporary folder>/<prefix>-XXXXXX"; empty when none
// could be made.
inline std::string MakeFolder(const std::string& prefix) {
  std::string path = (TemporaryFolder() / (prefix + "-XXXXXX")).string();
  if (!mkdtemp(path.data())) return {};
  return path;
}

}  // namespace scratch
