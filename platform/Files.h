#pragma once
// Files and folders as the game sees them: '/' paths, names matched without
// regard to case, listings in a stable order and whole-file writes that never
// leave half a file behind.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

// Turns '\' into '/' and finds every existing component of the path without
// regard to case (the first match in sorted order when several differ only in
// case). Components that do not exist are kept as written.
std::string ResolvePath(std::string_view path);

struct FolderEntry {
  std::string name;
  bool isFolder = false;
};

// The entries of a folder ("." and ".." left out), sorted by name without
// regard to case (ties by byte order). A missing folder lists as empty.
std::vector<FolderEntry> ListFolder(std::string_view path);

bool FileExists(std::string_view path);
bool FolderExists(std::string_view path);

// Creates the folder and every missing parent; true when it exists afterwards.
bool CreateFolders(std::string_view path);

// Reads at most maxBytes of a file; nullopt when it cannot be opened.
std::optional<std::vector<uint8_t>> ReadFileBytes(std::string_view path, size_t maxBytes);

// Reads up to `size` bytes from the start of the file into `buffer`, creating
// the file empty when it is missing. Returns the number of bytes read; the
// rest of the buffer is left as it was.
size_t ReadOrCreateFile(std::string_view path, void* buffer, size_t size);

// Writes the whole file to a temporary name in the same folder, flushes it to
// disk and renames it over the old one, creating missing folders first. On
// failure the old file is left untouched and the temporary one removed.
bool WriteFileAtomic(std::string_view path, const void* data, size_t size);
bool WriteFileAtomic(std::string_view path, std::string_view text);

}  // namespace plat
