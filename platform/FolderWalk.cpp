#include "platform/FolderWalk.h"

#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace plat {

namespace {

// The kinds of file system that the system makes up as it goes (statfs's
// f_type): proc, sysfs, devpts, debugfs, securityfs, cgroup, cgroup2,
// tracefs, pstore, bpf, configfs, fusectl, mqueue, binfmt_misc, selinuxfs,
// efivarfs, nsfs.
constexpr unsigned long kPseudoKinds[] = {0x9fa0,     0x62656572, 0x1cd1,     0x64626720, 0x73636673, 0x27e0eb,
                                          0x63677270, 0x74726163, 0x6165676c, 0xcafe4a11, 0x62656570, 0x65735543,
                                          0x19800202, 0x42494e4d, 0xf97cff8c, 0xde5e81e4, 0x6e736673};

// The system's own folders, which no walk enters.
constexpr const char* kSystemFolders[] = {"/proc", "/sys", "/dev"};

bool IsPseudoKind(const std::string& path) {
  struct statfs fs {};
  if (::statfs(path.c_str(), &fs) != 0) return false;
  for (unsigned long kind : kPseudoKinds)
    if (static_cast<unsigned long>(fs.f_type) == kind) return true;
  return false;
}

// The devices of /proc, /sys and /dev where each is a file system of its
// own, and the folders themselves.
struct SystemPlaces {
  std::vector<uint64_t> devices;
  std::vector<std::pair<uint64_t, uint64_t>> folders;
};

const SystemPlaces& System() {
  static const SystemPlaces places = [] {
    SystemPlaces p;
    struct stat top {};
    const bool haveTop = ::stat("/", &top) == 0;
    for (const char* f : kSystemFolders) {
      struct stat st {};
      if (::stat(f, &st) != 0) continue;
      p.folders.emplace_back(static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino));
      if (!haveTop || st.st_dev != top.st_dev) p.devices.push_back(static_cast<uint64_t>(st.st_dev));
    }
    return p;
  }();
  return places;
}

bool OnSystemDevice(uint64_t device) {
  for (uint64_t d : System().devices)
    if (d == device) return true;
  return false;
}

std::string FolderOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// Whether a link (or a chain of links) at `path` leads through the system's
// folders: "/proc/self/root" is a link of the proc file system to "/", and a
// link to it would otherwise take the walk over the whole disk. Every link
// of the chain is looked at where it lies.
bool LinkLeadsThroughSystem(std::string path) {
  for (int hop = 0; hop < 40; ++hop) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return false;
    if (!S_ISLNK(st.st_mode)) return false;
    // Where the link lies (a link of the proc file system lies there even
    // when it names a folder elsewhere).
    struct stat where {};
    if (::lstat(FolderOf(path).c_str(), &where) == 0 && OnSystemDevice(static_cast<uint64_t>(where.st_dev)))
      return true;
    std::vector<char> target(4096);
    const ssize_t n = ::readlink(path.c_str(), target.data(), target.size() - 1);
    if (n < 0) return true;
    std::string next(target.data(), static_cast<size_t>(n));
    if (!next.empty() && next[0] == '/') {
      // A link written as a path into the system's folders.
      for (const char* top : kSystemFolders) {
        const size_t len = std::strlen(top);
        if (next.compare(0, len, top) == 0 && (next.size() == len || next[len] == '/')) return true;
      }
    } else {
      next = FolderOf(path) + "/" + next;
    }
    path = next;
  }
  return true;  // a chain too long to follow is not followed
}

}  // namespace

FolderWalkGuard::FolderWalkGuard(std::string_view root) {
  const std::string path(root.empty() ? std::string_view(".") : root);
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    why_ = std::string("it cannot be read (") + std::strerror(errno) + ")";
    return;
  }
  if (!S_ISDIR(st.st_mode)) {
    why_ = "it is not a folder";
    return;
  }
  if (IsSystemFolder(path)) {
    why_ = "it is one of the system's own folders (proc, sys, dev)";
    return;
  }
  usable_ = true;
  device_ = static_cast<uint64_t>(st.st_dev);
  root_ = {device_, static_cast<uint64_t>(st.st_ino)};
  entered_.insert(root_);
  // Every folder that holds the root, by where the root really is.
  if (char* real = ::realpath(path.c_str(), nullptr)) {
    std::string up(real);
    std::free(real);
    while (up != "/") {
      up = FolderOf(up);
      struct stat holder {};
      if (::stat(up.c_str(), &holder) == 0)
        holders_.insert({static_cast<uint64_t>(holder.st_dev), static_cast<uint64_t>(holder.st_ino)});
    }
  }
}

bool FolderWalkGuard::RootUsable(std::string* why) const {
  if (why) *why = why_;
  return usable_;
}

bool FolderWalkGuard::Enter(std::string_view folder) {
  if (!usable_) return false;
  const std::string path(folder);
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
  if (static_cast<uint64_t>(st.st_dev) != device_) return false;
  const FolderId id{static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)};
  for (const auto& system : System().folders)
    if (system == id) return false;
  if (entered_.count(id) != 0 || holders_.count(id) != 0) return false;
  if (LinkLeadsThroughSystem(path)) return false;
  entered_.insert(id);
  ++enteredCount_;
  return true;
}

bool IsSystemFolder(std::string_view folder) {
  const std::string path(folder.empty() ? std::string_view(".") : folder);
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return true;
  if (OnSystemDevice(static_cast<uint64_t>(st.st_dev)) || IsPseudoKind(path)) return true;
  const std::pair<uint64_t, uint64_t> id{static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)};
  for (const auto& system : System().folders)
    if (system == id) return true;
  if (LinkLeadsThroughSystem(path)) return true;
  // Below /proc and /sys, whatever file system is mounted there.
  char* real = ::realpath(path.c_str(), nullptr);
  if (!real) return true;
  const std::string at(real);
  std::free(real);
  for (const char* top : {"/proc", "/sys"}) {
    const size_t n = std::strlen(top);
    if (at.compare(0, n, top) == 0 && (at.size() == n || at[n] == '/')) return true;
  }
  return false;
}

}  // namespace plat
