#pragma once
// Files and folders as the game sees them: '/' paths, names matched without
// regard to case, listings in a stable order and whole-file writes that never
// leave half a file behind.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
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
// The same, with the reason when the folder cannot be opened (false then).
bool ListFolder(std::string_view path, std::vector<FolderEntry>* entries, std::error_code* error);

bool FileExists(std::string_view path);
bool FolderExists(std::string_view path);

// Creates the folder and every missing parent; true when it exists afterwards.
bool CreateFolders(std::string_view path);

// Every reader below opens regular files only, with read access only, and
// never waits: a folder, a named pipe or a device in a file's place is
// reported once on the error stream and skipped, and a read that fails or is
// interrupted (a signal asking the game to stop) ends the read at once. A
// file that is there but could not be read is left as it is for the rest of
// the run: WriteFileAtomic refuses to replace it, so that what the game could
// not read is never lost by a save.

// Reads at most maxBytes of a file; nullopt when it is missing, is not a
// regular file or cannot be read (all but a missing one reported once).
std::optional<std::vector<uint8_t>> ReadFileBytes(std::string_view path, size_t maxBytes);

// What ReadOrCreateFile found.
enum class RecordState {
  Read,     // the file was read (as far as it goes)
  Created,  // it was missing and is now there, empty
  Missing,  // it was missing and could not be made (reported once)
  Refused,  // it is there but could not be read: left untouched (reported once)
};

// Reads up to `size` bytes from the start of the file into `buffer`, creating
// the file empty when it is missing. Returns the number of bytes read; the
// rest of the buffer is left as it was, and all of it when the read fails. A
// file that can be read but not written is read and reported once as
// read-only (WriteFileAtomic will not replace it either).
size_t ReadOrCreateFile(std::string_view path, void* buffer, size_t size,
                        RecordState* state = nullptr);

// Writes the whole file to a temporary name in the same folder (".<name>.XXXXXX"),
// flushes it to disk and renames it over the old one, creating missing folders
// first. An old file that is not a regular file, is read-only, or could not be
// read in this run is not replaced: the write fails. On failure the old file is
// left untouched, the temporary one removed, and LastFileError() says why.
// flushToDisk false leaves out the flush: for a file rewritten many times a
// second, whose readers only need to see it whole.
bool WriteFileAtomic(std::string_view path, const void* data, size_t size, bool flushToDisk = true);
bool WriteFileAtomic(std::string_view path, std::string_view text);

// Why the calling thread's last failed write failed, in words ("Permission
// denied", "it is read-only", ...).
std::string LastFileError();

// Where the calling thread's last failed write stopped: Opening when no byte
// of the new file could be written (its folder, its temporary or the old file
// in the way), Writing when writing, flushing or renaming it failed.
enum class WriteFailure { None, Opening, Writing };
WriteFailure LastWriteFailure();

// One line on the error stream saying that the file could not be saved, and
// why (LastFileError): the report of a write that has no message box of its own.
void ReportWriteFailure(std::string_view path);

// Removes the file at the path; true when no file is there afterwards (it
// was removed, or was not there). A failure is said on the error stream.
bool RemoveFile(std::string_view path);

// Removes the temporary files that WriteFileAtomic leaves when the process is
// killed between making one and renaming it (".<name>.XXXXXX" beside `path`),
// when they were last changed at least minAgeSeconds ago; a younger one may be
// another program's write in progress. Returns how many were removed.
int RemoveStaleTemporaries(std::string_view path, int minAgeSeconds);
// The same for every file of the folder whose name ends in `extension`
// (".gty"; compared without regard to case): the temporaries of files whose
// names the user chooses.
int RemoveStaleTemporariesIn(std::string_view folder, std::string_view extension, int minAgeSeconds);

// A file that was read but whose content the program refused or could use
// only in part (a record of another length, garbage), which a later save
// will replace: the first WriteFileAtomic over it in this run, once the new
// file is written whole, keeps it beside its name under a name that says so,
// "<name>.unreadable" ("<name>.unreadable.2", ".3", ... when that is taken: a
// file kept before is never overwritten), and says so on the error stream,
// so that no byte of it is lost to the fresh file. It never leaves its name
// before the fresh file takes it: it gets the second name first (a hard
// link, or, where the file system has no hard links, a copy made under a
// temporary name, flushed, then renamed to the side name without replacing
// anything), then the fresh file is renamed over it, so a program stopped at
// any moment leaves the old file or the whole new one at the name, and a
// side name holds the whole old file or is not there. A side name that
// already holds the file (its second link, or a whole copy of its bytes,
// left by a save stopped before its rename) is the one it is kept under.
// Nothing is done while nothing is written over it; where no second name
// can be made, the write fails and no save replaces the file in this run.
// Returns the words for the message that says the file was refused: "it
// will be kept as <name>.unreadable before anything is saved in its place"
// (the name free, or holding the file, as the folder stands now), or, with
// no such name, that nothing is saved over it (the write will then fail and
// leave it as it is).
std::string KeepAsideBeforeWriting(std::string_view path);
// The file was read whole after all (read again, or put right): a write
// replaces it as any other.
void ForgetKeepAside(std::string_view path);
// Whether a file refused by its reader (KeepAsideBeforeWriting) still waits
// at its name for a whole successor.
bool KeepAsidePending(std::string_view path);

// Whether something stands at the path that could not be read as a file in
// this run (a folder, a named pipe, no read permission, a read that
// failed): said once by the reader, and WriteFileAtomic will not replace it.
// A missing file is not such a file.
bool ReadRefused(std::string_view path);

// For the tests of what a write stopped part way leaves on disk: the hook
// is called with the step's name before every system call that a write
// makes from its temporary file on ("make temporary", "write", "set mode",
// "flush", "close", "link aside", "create copy", "open old", "read old",
// "write copy", "set copy mode", "flush copy", "close copy", "name copy",
// "exchange", "remove replaced", "rename", and on failure "remove copy",
// "take back", "remove temporary"), and before RemoveFile's call ("remove
// file"). A hook that returns an error number makes that call fail
// with it, as the system would, without making it; 0 lets it through.
// nullptr removes the hook.
using WriteStepHook = int (*)(const char* step);
void SetWriteStepHook(WriteStepHook hook);

// Every write of a file in the folder (or below it) fails, as on a full
// disk ("No space left on device"), once its temporary file is begun: the
// old file stays as it was. An empty folder lets every write through again.
// For the tests of what a failed save leaves behind.
void RefuseWritesUnder(std::string_view folder);

}  // namespace plat
