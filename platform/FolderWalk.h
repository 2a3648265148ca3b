#pragma once
// Where a walk of a folder tree may go, for the scans of the music folders of
// both programs: a user's folder list may name the root of the file system,
// a folder with a disk or a network share mounted below it, or a tree with
// links back up into itself or into the system's own folders.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <utility>

namespace plat {

class FolderWalkGuard {
 public:
  // A walk of the listed folder `root` (a '/' path, links followed): it
  // stays on root's own file system.
  explicit FolderWalkGuard(std::string_view root);

  // Whether the listed folder can be walked at all; when not, `why` says
  // why in words ("it is not a folder", "it is the system's proc folder").
  bool RootUsable(std::string* why = nullptr) const;

  // Whether the walk enters `folder` (links followed), and marks it entered
  // when it does. It does not enter a folder
  // - on another file system than the root's (a disk or share mounted below
  //   the listed folder is walked only when it is listed itself),
  // - of the system's pseudo file systems (proc, sys, dev and their kinds),
  //   however it is reached,
  // - that this walk entered before under any name (a link back up the tree
  //   or two links to one folder add nothing),
  // - that holds the root (the root's parent, "/" or any folder between):
  //   a link there is a loop by another name, the whole tree and much more.
  // What was entered is kept for the whole walk of the listed folder, across
  // all its top folders.
  bool Enter(std::string_view folder);

  // How many folders Enter let in since the guard was made.
  size_t EnteredCount() const { return enteredCount_; }

 private:
  using FolderId = std::pair<uint64_t, uint64_t>;  // device, inode
  bool usable_ = false;
  std::string why_;
  uint64_t device_ = 0;
  FolderId root_{};
  std::set<FolderId> entered_;
  std::set<FolderId> holders_;  // the folders that hold the root, up to "/"
  size_t enteredCount_ = 0;
};

// Whether the folder is one of the system's own: on one of its pseudo file
// systems (proc, sysfs, devpts, cgroup, debugfs and their kinds), on the
// file system of /proc, /sys or /dev, one of those three folders, below /proc
// or /sys, or reached by a link that leads through them ("/proc/self/root").
// A folder that cannot be examined counts as one.
bool IsSystemFolder(std::string_view folder);

}  // namespace plat
