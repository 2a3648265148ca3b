#include "Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace plat {

namespace fs = std::filesystem;

namespace {

int CompareNoCase(std::string_view a, std::string_view b) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    const int ca = std::tolower(static_cast<unsigned char>(a[i]));
    const int cb = std::tolower(static_cast<unsigned char>(b[i]));
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  return 0;
}

bool SortedBefore(const std::string& a, const std::string& b) {
  const int c = CompareNoCase(a, b);
  return c != 0 ? c < 0 : a < b;
}

std::string Normalise(std::string_view path) {
  std::string p(path);
  std::replace(p.begin(), p.end(), '\\', '/');
  return p;
}

}  // namespace

namespace {

// Resolves parts[i..] below `out` (which ends in '/' or is empty). Every
// existing spelling of a part is tried, the exact one first, and the first
// spelling under which the whole rest exists wins, so that folders that exist
// twice in different case ("ZelArt" and "zelart") both serve. Nothing found:
// the first spelling that exists is kept and the rest is written as asked.
bool ResolveParts(const std::vector<std::string>& parts, size_t i, const std::string& out,
                  std::string* result, int depth) {
  if (i == parts.size()) {
    *result = out;
    return true;
  }
  const std::string& part = parts[i];
  const bool last = i + 1 == parts.size();
  auto join = [&](const std::string& name) { return out + name + (last ? "" : "/"); };
  if (part == "." || part == ".." || depth > 64) {
    return ResolveParts(parts, i + 1, join(part), result, depth + 1);
  }
  // The exact spelling first; the folder is listed only when it does not serve.
  std::string fallback;
  std::error_code ec;
  if (fs::exists(out + part, ec)) {
    std::string candidate;
    if (ResolveParts(parts, i + 1, join(part), &candidate, depth + 1)) {
      *result = candidate;
      return true;
    }
    fallback = candidate;
  }
  std::vector<std::string> spellings;
  for (const FolderEntry& e : ListFolder(out.empty() ? "." : out)) {
    if (e.name != part && CompareNoCase(e.name, part) == 0) spellings.push_back(e.name);
  }
  for (const std::string& name : spellings) {
    std::string candidate;
    if (ResolveParts(parts, i + 1, join(name), &candidate, depth + 1)) {
      *result = candidate;
      return true;
    }
    if (fallback.empty()) fallback = candidate;
  }
  if (!fallback.empty()) {
    *result = fallback;
  } else {
    // Missing from here on: the rest as written.
    std::string rest = out;
    for (size_t k = i; k < parts.size(); ++k) rest += parts[k] + (k + 1 == parts.size() ? "" : "/");
    *result = rest;
  }
  return false;
}

}  // namespace

std::string ResolvePath(std::string_view path) {
  const std::string p = Normalise(path);
  if (p.empty()) return p;
  std::vector<std::string> parts;
  size_t pos = 0;
  while (pos <= p.size()) {
    size_t next = p.find('/', pos);
    if (next == std::string::npos) next = p.size();
    if (next > pos) parts.push_back(p.substr(pos, next - pos));
    pos = next + 1;
  }
  std::string result;
  ResolveParts(parts, 0, p[0] == '/' ? "/" : "", &result, 0);
  if (p.back() == '/' && !result.empty() && result.back() != '/') result += '/';
  return result;
}

std::vector<FolderEntry> ListFolder(std::string_view path) {
  std::vector<FolderEntry> entries;
  std::error_code ec;
  fs::directory_iterator it(fs::path(Normalise(path)), ec);
  if (ec) return entries;
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    if (ec) break;
    FolderEntry e;
    e.name = it->path().filename().string();
    std::error_code ec2;
    e.isFolder = it->is_directory(ec2);
    entries.push_back(std::move(e));
  }
  std::sort(entries.begin(), entries.end(),
            [](const FolderEntry& a, const FolderEntry& b) { return SortedBefore(a.name, b.name); });
  return entries;
}

bool FileExists(std::string_view path) {
  std::error_code ec;
  return fs::is_regular_file(fs::path(Normalise(path)), ec);
}

bool FolderExists(std::string_view path) {
  std::error_code ec;
  return fs::is_directory(fs::path(Normalise(path)), ec);
}

bool CreateFolders(std::string_view path) {
  if (path.empty()) return true;
  std::error_code ec;
  const fs::path p(Normalise(path));
  fs::create_directories(p, ec);
  return fs::is_directory(p, ec);
}

std::optional<std::vector<uint8_t>> ReadFileBytes(std::string_view path, size_t maxBytes) {
  const std::string p = Normalise(path);
  FILE* f = std::fopen(p.c_str(), "rb");
  if (!f) return std::nullopt;
  std::vector<uint8_t> data;
  uint8_t chunk[65536];
  while (data.size() < maxBytes) {
    const size_t want = std::min(sizeof chunk, maxBytes - data.size());
    const size_t got = std::fread(chunk, 1, want, f);
    data.insert(data.end(), chunk, chunk + got);
    if (got < want) break;
  }
  std::fclose(f);
  return data;
}

size_t ReadOrCreateFile(std::string_view path, void* buffer, size_t size) {
  const std::string p = Normalise(path);
  const int fd = ::open(p.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return 0;
  size_t done = 0;
  auto* out = static_cast<uint8_t*>(buffer);
  while (done < size) {
    const ssize_t n = ::read(fd, out + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  ::close(fd);
  return done;
}

bool WriteFileAtomic(std::string_view path, const void* data, size_t size) {
  const fs::path target(Normalise(path));
  const fs::path folder = target.parent_path();
  if (!folder.empty() && !CreateFolders(folder.string())) return false;
  std::string tmpl = (folder.empty() ? std::string(".") : folder.string()) + "/." +
                     target.filename().string() + ".XXXXXX";
  const int fd = ::mkstemp(tmpl.data());
  if (fd < 0) return false;
  bool ok = true;
  const auto* in = static_cast<const uint8_t*>(data);
  size_t done = 0;
  while (ok && done < size) {
    const ssize_t n = ::write(fd, in + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) ok = false;
    else done += static_cast<size_t>(n);
  }
  ok = ok && ::fchmod(fd, 0644) == 0;
  ok = ok && ::fsync(fd) == 0;
  ok = (::close(fd) == 0) && ok;
  ok = ok && std::rename(tmpl.c_str(), target.c_str()) == 0;
  if (!ok) ::unlink(tmpl.c_str());
  return ok;
}

bool WriteFileAtomic(std::string_view path, std::string_view text) {
  return WriteFileAtomic(path, text.data(), text.size());
}

}  // namespace plat
