/*
 * Writes whole files and reports failures on the error stream without repeating them.
 * WriteFileSaying gets the failed step and reason from the platform layer, checks them against
 * gSaid, and has FailureLine word the message in the caller's chosen style. A successful write
 * clears that file's entries, so a later failure is reported again.
 */
#include "sonavox/FileWrites.h"

#include <iostream>
#include <map>
#include <set>

#include "platform/Files.h"

namespace sonavox {
namespace {

// The failures said for each file (its path as written) since its last
// successful write: the step and the reason.
std::map<std::string, std::set<std::string>> gSaid;

std::string FailureLine(const std::string& path, WriteWords words, bool opening, const std::string& why) {
  switch (words) {
    case WriteWords::UnableTo:
      return (opening ? "Unable to open file for writing: " : "Unable to write file: ") + path + " (" + why + ")";
    case WriteWords::FailedToFile:
      return (opening ? "Failed to open file for writing: " : "Failed to write file: ") + path + " (" + why + ")";
    case WriteWords::FailedTo:
      return (opening ? "Failed to open " + path + " for writing." : "Failed to write " + path + ".") + " (" + why +
             ")";
    case WriteWords::NotSaved:
      break;
  }
  return path + " could not be saved: it could not be " + (opening ? "opened for writing" : "written") + " (" +
         why + ").";
}

}  // namespace

bool WriteFileSaying(const std::string& path, std::string_view bytes, WriteWords words, bool flushToDisk) {
  if (plat::WriteFileAtomic(path, bytes.data(), bytes.size(), flushToDisk)) {
    if (!gSaid.empty()) gSaid.erase(path);
    return true;
  }
  const bool opening = plat::LastWriteFailure() != plat::WriteFailure::Writing;
  const std::string why = plat::LastFileError();
  // insert tells whether the entry is new, and only then is a line printed. The step is part of
  // the entry, so the same reason at opening and at writing counts as two failures.
  if (gSaid[path].insert((opening ? "open:" : "write:") + why).second)
    std::cerr << FailureLine(path, words, opening, why) << "\n";
  return false;
}

void ForgetSaidWriteFailures() { gSaid.clear(); }

}  // namespace sonavox
