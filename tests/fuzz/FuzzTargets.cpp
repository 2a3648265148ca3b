/*
 * Gives the fuzz targets their registry, a scratch folder to work in and the edited files they
 * feed to loaders. FreshRunFolder has to run before ReadFile and WriteFile, since relative paths
 * resolve against the working folder it sets. Edit writes the byte layout that EditedFile takes
 * apart, so the two must change together.
 */
#include "tests/fuzz/FuzzTarget.h"

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "tests/ScratchFolder.h"

namespace fuzz {

namespace fs = std::filesystem;

namespace {

fs::path gRunFolder;

// Steps out of the folder before deleting it, as it is normally the working folder.
void RemoveRunFolder() {
  std::error_code ec;
  fs::current_path("/", ec);
  fs::remove_all(gRunFolder, ec);
}

}  // namespace

std::vector<Target>& Targets() {
  // Built on the first call, so a Register in another file can add to it during static
  // initialization, whatever the order.
  static std::vector<Target> targets;
  return targets;
}

void FreshRunFolder() {
  static const fs::path folder = [] {
    const std::string made = scratch::MakeFolder("pexmora-fuzz");
    // Removed again when the process ends.
    if (!made.empty()) std::atexit(RemoveRunFolder);
    return made.empty() ? scratch::TemporaryFolder() : fs::path(made);
  }();
  gRunFolder = folder;
  std::error_code ec;
  fs::current_path(folder, ec);
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    fs::remove_all(entry.path(), ec);
  }
}

Bytes ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

Bytes EditedFile(const void* good, size_t size, const uint8_t* edits, size_t editSize) {
  const auto word = [](const uint8_t* p) {
    return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24;
  };
  const auto* start = static_cast<const uint8_t*>(good);
  Bytes file(start, start + size);
  if (editSize < 4 || size < 4) return file;
  for (size_t at = 4; at + 8 <= editSize; at += 8) {
    // The remainder by size - 3 keeps all four bytes inside the file: with 10 bytes it is 0..6,
    // rounded down to 0 or 4.
    const size_t offset = (word(edits + at) % (size - 3)) & ~size_t{3};
    const uint32_t value = word(edits + at + 4);
    for (int i = 0; i < 4; ++i) file[offset + i] = static_cast<uint8_t>(value >> (8 * i));
  }
  const uint32_t length = word(edits);
  // Growth stops at 63 bytes: for a 100-byte file, 120 adds twenty and 164 wraps to an empty file.
  if (length != 0) file.resize(length % (size + 64), 0xEE);
  return file;
}

Bytes Edit(uint32_t length, std::initializer_list<std::pair<uint32_t, uint32_t>> words) {
  Bytes b;
  const auto put = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
  };
  put(length);
  for (const auto& [offset, value] : words) {
    put(offset);
    put(value);
  }
  return b;
}

void WriteFile(const std::string& path, const uint8_t* data, size_t size) {
  const fs::path p(path);
  std::error_code ec;
  if (p.has_parent_path()) fs::create_directories(p.parent_path(), ec);
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

}  // namespace fuzz
