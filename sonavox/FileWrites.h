#pragma once
// How Sonavox writes each of its files: whole to a temporary name and renamed
// over the old one (plat::WriteFileAtomic), and a write that fails said on
// the error stream in its writer's words, naming the step that failed and
// why. A failure is said once: the same failure of the same file is not said
// again until a write of that file succeeds (songInfo.txt, rewritten every
// 30 ms, would otherwise say a full disk some thirty times a second).
#include <string>
#include <string_view>

namespace sonavox {

// The words a writer says its failure in. The first names the step of
// opening (the temporary file could not be made, nor its folder, or the old
// file may not be replaced); the second that of writing (the bytes could not
// be written whole, flushed to disk or put in the old file's place). The
// reason follows in brackets.
enum class WriteWords {
  UnableTo,      // "Unable to open file for writing: <path>", "Unable to write file: <path>"
  FailedToFile,  // "Failed to open file for writing: <path>", "Failed to write file: <path>"
  FailedTo,      // "Failed to open <path> for writing.", "Failed to write <path>."
  NotSaved,      // "<path> could not be saved: it could not be opened for writing",
                 // "<path> could not be saved: it could not be written"
};

// Writes the bytes as the file's whole content; false when they could not
// be, which is said as above. flushToDisk as plat::WriteFileAtomic's.
bool WriteFileSaying(const std::string& path, std::string_view bytes, WriteWords words, bool flushToDisk = true);

// Every failure said is forgotten (a fresh process).
void ForgetSaidWriteFailures();

}  // namespace sonavox
