#include "Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <set>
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

// Resolves parts[i..] below `out` (which ends in '/' or is empty) and returns
// how many of them exist along the route it chose. Every existing spelling of
// a part is tried, the exact one first, and the first spelling under which
// the whole rest exists wins, so that folders that exist twice in different
// case ("ZelArt" and "zelart") both serve. When the whole path exists under
// none of them (a file about to be written), the route on which most of it
// exists is kept, the exact spelling first among equals: a new file lands in
// the folder that already holds its neighbours, never in a fresh copy of the
// folder beside it, and an old copy in other case never draws it away from
// the exact one. The rest is written as asked.
size_t ResolveParts(const std::vector<std::string>& parts, size_t i, const std::string& out, std::string* result,
                    int depth) {
  if (i == parts.size()) {
    *result = out;
    return 0;
  }
  const std::string& part = parts[i];
  const bool last = i + 1 == parts.size();
  const size_t whole = parts.size() - i;
  auto join = [&](const std::string& name) { return out + name + (last ? "" : "/"); };
  if (part == "." || part == ".." || depth > 64) {
    return 1 + ResolveParts(parts, i + 1, join(part), result, depth + 1);
  }
  // The exact spelling first; the folder is listed only when it does not serve.
  std::string best;
  size_t bestFound = 0;
  bool haveBest = false;
  const auto tryName = [&](const std::string& name) {
    std::string candidate;
    const size_t found = 1 + ResolveParts(parts, i + 1, join(name), &candidate, depth + 1);
    if (!haveBest || found > bestFound) {
      best = candidate;
      bestFound = found;
      haveBest = true;
    }
    return found == whole;
  };
  std::error_code ec;
  if (fs::exists(out + part, ec) && tryName(part)) {
    *result = best;
    return whole;
  }
  for (const FolderEntry& e : ListFolder(out.empty() ? "." : out)) {
    if (e.name == part || CompareNoCase(e.name, part) != 0) continue;
    if (tryName(e.name)) {
      *result = best;
      return whole;
    }
  }
  if (haveBest) {
    *result = best;
    return bestFound;
  }
  // Missing from here on: the rest as written.
  std::string rest = out;
  for (size_t k = i; k < parts.size(); ++k) rest += parts[k] + (k + 1 == parts.size() ? "" : "/");
  *result = rest;
  return 0;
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

bool ListFolder(std::string_view path, std::vector<FolderEntry>* entries, std::error_code* error) {
  std::vector<FolderEntry> found;
  std::error_code ec;
  fs::directory_iterator it(fs::path(Normalise(path)), ec);
  if (error) *error = ec;
  if (ec) {
    if (entries) entries->clear();
    return false;
  }
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    if (ec) break;
    FolderEntry e;
    e.name = it->path().filename().string();
    std::error_code ec2;
    e.isFolder = it->is_directory(ec2);
    found.push_back(std::move(e));
  }
  std::sort(found.begin(), found.end(),
            [](const FolderEntry& a, const FolderEntry& b) { return SortedBefore(a.name, b.name); });
  if (entries) *entries = std::move(found);
  return true;
}

std::vector<FolderEntry> ListFolder(std::string_view path) {
  std::vector<FolderEntry> entries;
  ListFolder(path, &entries, nullptr);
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

namespace {

std::mutex gFileStateLock;
std::set<std::string> gReported;  // "<kind>:<absolute path>" of every line said
std::set<std::string> gHeld;      // absolute paths of files that could not be read
std::set<std::string> gKeepAside; // absolute paths of files refused by their readers
std::string gRefusedFolder;       // absolute: writes below it fail as on a full disk
thread_local std::string gLastFileError;
thread_local WriteFailure gLastWriteFailure = WriteFailure::None;

std::string AbsoluteKey(const std::string& path) {
  std::error_code ec;
  const fs::path abs = fs::absolute(fs::path(path), ec);
  return ec ? path : abs.lexically_normal().string();
}

// Says the line on the error stream, once per run for each file and kind.
void ReportOnce(const char* kind, const std::string& path, const std::string& line) {
  {
    std::lock_guard<std::mutex> lock(gFileStateLock);
    if (!gReported.insert(std::string(kind) + ":" + AbsoluteKey(path)).second) return;
  }
  std::fprintf(stderr, "%s\n", line.c_str());
}

void Hold(const std::string& path) {
  std::lock_guard<std::mutex> lock(gFileStateLock);
  gHeld.insert(AbsoluteKey(path));
}

void Release(const std::string& path) {
  std::lock_guard<std::mutex> lock(gFileStateLock);
  gHeld.erase(AbsoluteKey(path));
}

bool IsHeld(const std::string& path) {
  std::lock_guard<std::mutex> lock(gFileStateLock);
  return gHeld.count(AbsoluteKey(path)) != 0;
}

bool MarkedKeepAside(const std::string& path) {
  std::lock_guard<std::mutex> lock(gFileStateLock);
  return gKeepAside.count(AbsoluteKey(path)) != 0;
}

// "<path>.unreadable", then ".2", ".3", ...: the n-th name a file that could
// not be used is kept under.
std::string UnreadableName(const std::string& path, int n) {
  std::string kept = path + ".unreadable";
  if (n > 1) kept += "." + std::to_string(n);
  return kept;
}

constexpr int kUnreadableNames = 999;

// The file opened for reading when it is a regular file; -1 otherwise, with
// errno set (ENOENT for a missing file) and everything but a missing file
// reported. Opening never waits, not even for a named pipe without a writer.
int OpenRegularForReading(const std::string& p) {
  const int fd = ::open(p.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    const int err = errno;
    if (err != ENOENT && err != ENOTDIR) {
      Hold(p);
      ReportOnce("read", p, p + " cannot be read (" + std::strerror(err) +
                                "): it is left as it is and nothing is saved over it.");
    }
    errno = err;
    return -1;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    Hold(p);
    ReportOnce("kind", p, p + " is not a regular file: it is skipped and left as it is.");
    errno = EINVAL;
    return -1;
  }
  // Regular files never block; the flag only served the open.
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

// Reads up to `size` bytes. A failed or interrupted read ends the read at
// once (an interruption is the signal asking the game to stop, and a retry
// could wait for ever); the file then counts as unread.
bool ReadAll(int fd, const std::string& p, uint8_t* out, size_t size, size_t* done) {
  *done = 0;
  while (*done < size) {
    const ssize_t n = ::read(fd, out + *done, size - *done);
    if (n == 0) break;
    if (n < 0) {
      const int err = errno;
      Hold(p);
      ReportOnce("read", p, p + " could not be read (" + std::strerror(err) +
                                "): it is left as it is and nothing is saved over it.");
      return false;
    }
    *done += static_cast<size_t>(n);
  }
  return true;
}

bool CannotWrite(int err) { return err == EACCES || err == EPERM || err == EROFS; }

// Whether a write of the file meets a disk made full by RefuseWritesUnder.
bool DiskFullFor(const std::string& path) {
  std::lock_guard<std::mutex> lock(gFileStateLock);
  if (gRefusedFolder.empty()) return false;
  const std::string key = AbsoluteKey(path);
  return key.size() > gRefusedFolder.size() && key.compare(0, gRefusedFolder.size(), gRefusedFolder) == 0 &&
         key[gRefusedFolder.size()] == '/';
}

bool FailWrite(std::string why, WriteFailure stage = WriteFailure::Opening) {
  gLastFileError = std::move(why);
  gLastWriteFailure = stage;
  return false;
}

std::atomic<WriteStepHook> gWriteStepHook{nullptr};

// Asks the tests' hook, when one is set, before a system call of a write:
// false, with errno set, when the hook fails the call.
bool Step(const char* step) {
  const WriteStepHook hook = gWriteStepHook.load(std::memory_order_relaxed);
  if (!hook) return true;
  const int err = hook(step);
  if (err == 0) return true;
  errno = err;
  return false;
}

// Whether the name is a second name of the file whose status is `st`.
bool SameFile(const std::string& name, const struct stat& st) {
  struct stat other {};
  return ::lstat(name.c_str(), &other) == 0 && other.st_dev == st.st_dev && other.st_ino == st.st_ino;
}

// The errors of a file system that makes no hard links (or no more of them
// for this file): a copy serves instead.
bool NoHardLinks(int err) { return err == EPERM || err == EOPNOTSUPP || err == ENOSYS || err == EMLINK; }

// The name a write of `target` makes its temporary under: ".<name>.XXXXXX"
// beside it, mkstemp's letters still to come. RemoveStaleTemporaries sweeps
// the ones a stopped program left.
std::string TemporaryTemplate(const fs::path& target) {
  const fs::path folder = target.parent_path();
  return (folder.empty() ? std::string(".") : folder.string()) + "/." + target.filename().string() + ".XXXXXX";
}

// Reads up to `size` bytes of the open file, quietly: how many came (fewer
// at its end or on a failed read).
size_t ReadQuietly(int fd, uint8_t* out, size_t size) {
  size_t done = 0;
  while (done < size) {
    const ssize_t n = ::read(fd, out + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  return done;
}

// Whether the file at `name` is a regular file that holds the same bytes as
// the file at `p` (its status `st`): a whole copy of it. Read only; nothing
// is said of a file that cannot be read (it is then no copy).
bool SameBytes(const std::string& name, const std::string& p, const struct stat& st) {
  struct stat other {};
  if (::lstat(name.c_str(), &other) != 0 || !S_ISREG(other.st_mode) || other.st_size != st.st_size) return false;
  const int a = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  const int b = a < 0 ? -1 : ::open(p.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  bool same = a >= 0 && b >= 0;
  uint8_t chunkA[16384], chunkB[16384];
  // One byte more than the size, read from both: neither may have grown.
  for (off_t left = st.st_size + 1; same && left > 0;) {
    const size_t want = static_cast<size_t>(std::min<off_t>(sizeof chunkA, left));
    const size_t gotA = ReadQuietly(a, chunkA, want);
    same = ReadQuietly(b, chunkB, want) == gotA && std::memcmp(chunkA, chunkB, gotA) == 0;
    if (gotA < want) break;
    left -= static_cast<off_t>(want);
  }
  if (a >= 0) ::close(a);
  if (b >= 0) ::close(b);
  return same;
}

// Copies the file at `p` (its status `st`) to a temporary beside it, with
// the file's mode, and flushes the copy to disk: 0 and the temporary's name
// in `copy`, or the error (a part copy then goes; one a stop leaves is
// swept as a write's temporary is).
int CopyToTemporary(const std::string& p, const struct stat& st, std::string* copy) {
  std::string tmpl = TemporaryTemplate(fs::path(p));
  const int out = Step("create copy") ? ::mkstemp(tmpl.data()) : -1;
  if (out < 0) return errno;
  int err = 0;
  const int in = Step("open old") ? ::open(p.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC) : -1;
  if (in < 0) err = errno;
  uint8_t chunk[65536];
  while (err == 0) {
    const ssize_t n = Step("read old") ? ::read(in, chunk, sizeof chunk) : -1;
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) err = errno;
    if (n <= 0) break;
    for (ssize_t at = 0; err == 0 && at < n;) {
      const ssize_t w = Step("write copy") ? ::write(out, chunk + at, static_cast<size_t>(n - at)) : -1;
      if (w < 0 && errno == EINTR) continue;
      if (w <= 0) err = w < 0 ? errno : ENOSPC;
      else at += w;
    }
  }
  if (in >= 0) ::close(in);
  if (err == 0 && !(Step("set copy mode") && ::fchmod(out, st.st_mode & 0777) == 0)) err = errno;
  if (err == 0 && !(Step("flush copy") && ::fsync(out) == 0)) err = errno;
  if (!Step("close copy") && err == 0) err = errno;
  if (::close(out) != 0 && err == 0) err = errno;
  if (err != 0) {
    if (Step("remove copy")) ::unlink(tmpl.c_str());
    return err;
  }
  *copy = std::move(tmpl);
  return 0;
}

// Gives the flushed copy the side name `kept`, only where no file has that
// name: 0, or the error (EEXIST when the name is taken). A file system that
// cannot rename without replacing gives the copy no name: the write then
// fails and the file is kept as it is.
int NameCopy(const std::string& copy, const std::string& kept) {
  if (!Step("name copy")) return errno;
  return ::renameat2(AT_FDCWD, copy.c_str(), AT_FDCWD, kept.c_str(), RENAME_NOREPLACE) == 0 ? 0 : errno;
}

// Gives the file at `p` (its status `st`) a second name beside it, the first
// free "<name>.unreadable" name (a file kept before is never overwritten),
// and returns that name; the file stays at its own name. A hard link, or,
// where the file system makes no hard links, a flushed copy made under a
// temporary name and then renamed to the side name, so that a side name
// never holds a part copy. A name that already holds the file (a second
// link of it, or a whole copy of its bytes, made by a write stopped before
// its rename) serves again; `made` says whether the name is new. Empty when
// no name could be made (LastFileError says why): the file is then kept as
// it is for the rest of the run.
std::string KeepBeside(const std::string& p, const struct stat& st, bool* made) {
  *made = false;
  int err = 0;
  bool copying = false;
  std::string copy;  // the flushed copy's temporary name, once made
  for (int n = 1; n <= kUnreadableNames; ++n) {
    const std::string kept = UnreadableName(p, n);
    if (!copying) {
      err = Step("link aside") && ::link(p.c_str(), kept.c_str()) == 0 ? 0 : errno;
      copying = err != 0 && NoHardLinks(err);
    }
    if (copying) {
      struct stat there {};
      if (::lstat(kept.c_str(), &there) == 0) {
        err = EEXIST;
      } else {
        // The copy is made once, for the first free name, and is given the
        // next one should another program take that name meanwhile.
        if (copy.empty()) err = CopyToTemporary(p, st, &copy);
        if (copy.empty()) break;
        err = NameCopy(copy, kept);
      }
    }
    if (err == 0) {
      *made = true;
      return kept;
    }
    if (err != EEXIST) break;
    if (SameFile(kept, st) || SameBytes(kept, p, st)) {
      if (!copy.empty() && Step("remove copy")) ::unlink(copy.c_str());
      return kept;
    }
  }
  if (!copy.empty() && Step("remove copy")) ::unlink(copy.c_str());
  gLastFileError = std::strerror(err);
  Hold(p);
  return {};
}

}  // namespace

std::optional<std::vector<uint8_t>> ReadFileBytes(std::string_view path, size_t maxBytes) {
  const std::string p = Normalise(path);
  const int fd = OpenRegularForReading(p);
  if (fd < 0) return std::nullopt;
  std::vector<uint8_t> data;
  bool ok = true;
  // The size the file says it has is read straight into place (one more
  // byte, to see a file that has grown); what lies beyond it comes in chunks.
  struct stat st {};
  if (::fstat(fd, &st) == 0 && st.st_size > 0) {
    const size_t want = std::min(static_cast<size_t>(st.st_size) + 1, maxBytes);
    data.resize(want);
    size_t got = 0;
    ok = ReadAll(fd, p, data.data(), want, &got);
    data.resize(got);
    if (!ok || got < want) {
      ::close(fd);
      if (!ok) return std::nullopt;
      Release(p);
      return data;
    }
  }
  uint8_t chunk[65536];
  while (data.size() < maxBytes) {
    const size_t want = std::min(sizeof chunk, maxBytes - data.size());
    size_t got = 0;
    if (!ReadAll(fd, p, chunk, want, &got)) {
      ok = false;
      break;
    }
    data.insert(data.end(), chunk, chunk + got);
    if (got < want) break;
  }
  ::close(fd);
  if (!ok) return std::nullopt;
  Release(p);
  return data;
}

size_t ReadOrCreateFile(std::string_view path, void* buffer, size_t size, RecordState* state) {
  const std::string p = Normalise(path);
  RecordState dummy;
  RecordState& result = state ? *state : dummy;
  const int fd = OpenRegularForReading(p);
  if (fd < 0) {
    if (errno != ENOENT && errno != ENOTDIR) {
      result = RecordState::Refused;
      return 0;
    }
    // Missing: made empty, and only when it is still missing.
    const int made = ::open(p.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0644);
    if (made < 0) {
      const int err = errno;
      if (err != EEXIST) {
        ReportOnce("create", p, p + " could not be created (" + std::strerror(err) + ").");
      }
      result = RecordState::Missing;
      return 0;
    }
    ::close(made);
    result = RecordState::Created;
    return 0;
  }
  // Read whole before anything is copied, so that a failed read changes nothing.
  std::vector<uint8_t> bytes(size);
  size_t done = 0;
  const bool ok = ReadAll(fd, p, bytes.data(), size, &done);
  ::close(fd);
  if (!ok) {
    result = RecordState::Refused;
    return 0;
  }
  if (done > 0) std::memcpy(buffer, bytes.data(), done);
  Release(p);
  // Opening for writing, without truncating, tells whether a save may replace it.
  const int w = ::open(p.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (w >= 0) {
    ::close(w);
  } else if (CannotWrite(errno)) {
    ReportOnce("readonly", p, p + " is read-only: it is read, and nothing is saved over it.");
  }
  result = RecordState::Read;
  return done;
}

bool WriteFileAtomic(std::string_view path, const void* data, size_t size, bool flushToDisk) {
  const fs::path target(Normalise(path));
  const std::string name = target.string();
  // The old file is replaced only when it is a regular file that the game
  // may write and has read in this run (or not at all).
  struct stat st {};
  if (::stat(name.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return FailWrite("a folder of that name is in its place");
    if (!S_ISREG(st.st_mode)) return FailWrite("it is not a regular file");
    if (IsHeld(name)) return FailWrite("it could not be read in this run, so it is kept as it is");
    const int w = ::open(name.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (w < 0) {
      const int err = errno;
      if (CannotWrite(err)) return FailWrite("it is read-only");
      return FailWrite(std::strerror(err));
    }
    ::close(w);
  }
  const fs::path folder = target.parent_path();
  if (!folder.empty() && !CreateFolders(folder.string())) {
    return FailWrite("its folder could not be made (" + std::string(std::strerror(errno)) + ")");
  }
  std::string tmpl = TemporaryTemplate(target);
  const int fd = Step("make temporary") ? ::mkstemp(tmpl.data()) : -1;
  if (fd < 0) return FailWrite(std::strerror(errno));
  bool ok = true;
  int err = 0;
  const auto* in = static_cast<const uint8_t*>(data);
  size_t done = 0;
  if (DiskFullFor(name)) ok = false, err = ENOSPC;
  while (ok && done < size) {
    const ssize_t n = Step("write") ? ::write(fd, in + done, size - done) : -1;
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = false;
      err = n < 0 ? errno : ENOSPC;
    } else {
      done += static_cast<size_t>(n);
    }
  }
  if (ok && !(Step("set mode") && ::fchmod(fd, 0644) == 0)) ok = false, err = errno;
  if (ok && flushToDisk && !(Step("flush") && ::fsync(fd) == 0)) ok = false, err = errno;
  if (!Step("close") && ok) ok = false, err = errno;
  if (::close(fd) != 0 && ok) ok = false, err = errno;
  // A file its reader refused is kept aside only now that its successor is
  // whole, and it never leaves its name for a moment: it first gets a second
  // name beside it, then the successor takes its name in one rename. A write
  // stopped at any step leaves the old file or the whole new one at the name.
  std::string kept;
  bool madeKept = false;
  if (ok && MarkedKeepAside(name)) {
    struct stat old {};
    if (::lstat(name.c_str(), &old) == 0) {
      kept = KeepBeside(name, old, &madeKept);
      if (kept.empty()) {
        if (Step("remove temporary")) ::unlink(tmpl.c_str());
        return FailWrite("it could not be used and could not be kept aside (" + gLastFileError +
                         "), so it is kept as it is");
      }
    } else {
      ForgetKeepAside(name);  // gone before the write: nothing to keep
    }
  }
  bool exchanged = false;
  if (ok && !flushToDisk) {
    // Without the flush, the new file takes the old one's place by an
    // exchange: a plain rename over an existing file makes the file system
    // write the new data out at once, which costs a frame's time on a busy
    // disk. The old file, now under the temporary name, goes.
    exchanged = Step("exchange") &&
                ::renameat2(AT_FDCWD, tmpl.c_str(), AT_FDCWD, target.c_str(), RENAME_EXCHANGE) == 0;
    if (exchanged && Step("remove replaced")) ::unlink(tmpl.c_str());
  }
  if (ok && !exchanged && !(Step("rename") && std::rename(tmpl.c_str(), target.c_str()) == 0)) {
    ok = false, err = errno;
  }
  if (!ok) {
    // The old file is still at its name: the second name made for it goes.
    if (madeKept && Step("take back")) ::unlink(kept.c_str());
    if (Step("remove temporary")) ::unlink(tmpl.c_str());
    return FailWrite(std::strerror(err), WriteFailure::Writing);
  }
  if (!kept.empty()) {
    std::fprintf(stderr, "%s is kept as %s, and a fresh one takes its place.\n", name.c_str(), kept.c_str());
    ForgetKeepAside(name);
  }
  Release(name);
  return true;
}

bool WriteFileAtomic(std::string_view path, std::string_view text) {
  return WriteFileAtomic(path, text.data(), text.size());
}

bool RemoveFile(std::string_view path) {
  const std::string p = Normalise(path);
  if (Step("remove file") && ::unlink(p.c_str()) == 0) return true;
  const int err = errno;
  if (err == ENOENT) return true;
  std::fprintf(stderr, "%s could not be removed: %s.\n", p.c_str(), std::strerror(err));
  return false;
}

std::string LastFileError() { return gLastFileError; }

WriteFailure LastWriteFailure() { return gLastWriteFailure; }

void ReportWriteFailure(std::string_view path) {
  const std::string why = gLastFileError.empty() ? std::string("unknown reason") : gLastFileError;
  std::fprintf(stderr, "%s could not be saved: %s.\n", Normalise(path).c_str(), why.c_str());
}

namespace {

// Removes the entry `name` of the folder when it is a temporary of
// WriteFileAtomic (".<file>.XXXXXX", mkstemp's six letters and digits after
// the file's name) of a file that `owned` accepts, and was last changed at
// least minAgeSeconds ago. True when it was removed.
template <typename Owned>
bool RemoveWhenStale(const fs::path& folder, const std::string& name, Owned owned, std::time_t now,
                     int minAgeSeconds) {
  if (name.size() < 1 + 1 + 1 + 6 || name[0] != '.' || name[name.size() - 7] != '.') return false;
  const bool sixLetters = std::all_of(name.end() - 6, name.end(),
                                      [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
  if (!sixLetters || !owned(std::string_view(name).substr(1, name.size() - 8))) return false;
  const std::string p = (folder / name).string();
  struct stat st {};
  if (::lstat(p.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  if (now - st.st_mtime < minAgeSeconds) return false;
  return ::unlink(p.c_str()) == 0;
}

}  // namespace

int RemoveStaleTemporaries(std::string_view path, int minAgeSeconds) {
  const fs::path target(Normalise(path));
  const std::string file = target.filename().string();
  const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
  const std::time_t now = std::time(nullptr);
  int removed = 0;
  for (const FolderEntry& e : ListFolder(folder.string())) {
    if (RemoveWhenStale(folder, e.name, [&](std::string_view of) { return of == file; }, now, minAgeSeconds))
      ++removed;
  }
  return removed;
}

int RemoveStaleTemporariesIn(std::string_view folder, std::string_view extension, int minAgeSeconds) {
  const fs::path where(Normalise(folder).empty() ? std::string(".") : Normalise(folder));
  const std::time_t now = std::time(nullptr);
  const auto owned = [&](std::string_view of) {
    return of.size() > extension.size() && CompareNoCase(of.substr(of.size() - extension.size()), extension) == 0;
  };
  int removed = 0;
  for (const FolderEntry& e : ListFolder(where.string())) {
    if (RemoveWhenStale(where, e.name, owned, now, minAgeSeconds)) ++removed;
  }
  return removed;
}

std::string KeepAsideBeforeWriting(std::string_view path) {
  const std::string p = Normalise(path);
  {
    std::lock_guard<std::mutex> lock(gFileStateLock);
    gKeepAside.insert(AbsoluteKey(p));
  }
  struct stat own {};
  const bool there = ::lstat(p.c_str(), &own) == 0 && S_ISREG(own.st_mode);
  for (int n = 1; n <= kUnreadableNames; ++n) {
    const std::string kept = UnreadableName(p, n);
    struct stat st {};
    // A name that already holds the file (its second link, or a whole copy
    // of its bytes, made by a save stopped before it replaced the file) is
    // the one it is kept under.
    if ((::lstat(kept.c_str(), &st) != 0 && errno == ENOENT) ||
        (there && ((own.st_nlink > 1 && SameFile(kept, own)) || SameBytes(kept, p, own)))) {
      return "it will be kept as " + kept + " before anything is saved in its place";
    }
  }
  return "no name is free to keep it aside under, so nothing is saved over it";
}

void ForgetKeepAside(std::string_view path) {
  const std::string p = Normalise(path);
  std::lock_guard<std::mutex> lock(gFileStateLock);
  gKeepAside.erase(AbsoluteKey(p));
}

bool KeepAsidePending(std::string_view path) { return MarkedKeepAside(Normalise(path)); }

bool ReadRefused(std::string_view path) {
  const std::string p = Normalise(path);
  struct stat st {};
  return ::lstat(p.c_str(), &st) == 0 && IsHeld(p);
}

void SetWriteStepHook(WriteStepHook hook) { gWriteStepHook.store(hook, std::memory_order_relaxed); }

void RefuseWritesUnder(std::string_view folder) {
  const std::string p = Normalise(folder);
  std::string key = p.empty() ? std::string() : AbsoluteKey(p);
  while (key.size() > 1 && key.back() == '/') key.pop_back();
  std::lock_guard<std::mutex> lock(gFileStateLock);
  gRefusedFolder = std::move(key);
}

}  // namespace plat
