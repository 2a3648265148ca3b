#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>

#include "platform/Files.h"
#include "tests/NamedPipe.h"
#include "tests/NoFileOverride.h"
#include "tests/TempFolder.h"

namespace {
namespace PEXMORA_UNITY_ID {

using FilesTest = TempFolderTest;

TEST_F(FilesTest, ResolvePathFindsNamesWhateverTheirCase) {
  WriteText("ZelArt/Options/target4.BMP", "x");
  struct Case {
    const char* asked;
    const char* found;
  } cases[] = {
      {"ZelArt/Options/target4.BMP", "ZelArt/Options/target4.BMP"},
      {"zelart/options/TARGET4.bmp", "ZelArt/Options/target4.BMP"},
      {"zelart\\Options\\target4.bmp", "ZelArt/Options/target4.BMP"},
      {"ZELART/missing/file.bmp", "ZelArt/missing/file.bmp"},  // missing tail kept as written
      {"nothing.txt", "nothing.txt"},
  };
  for (const Case& c : cases) EXPECT_EQ(plat::ResolvePath(c.asked), c.found) << c.asked;
}

TEST_F(FilesTest, ResolvePathPrefersTheExactNameAndIsStableAmongCaseTwins) {
  WriteText("a/Song.mid", "1");
  WriteText("a/song.mid", "2");
  EXPECT_EQ(plat::ResolvePath("a/song.mid"), "a/song.mid");
  EXPECT_EQ(plat::ResolvePath("a/Song.mid"), "a/Song.mid");
  EXPECT_EQ(plat::ResolvePath("a/SONG.MID"), "a/Song.mid");  // first in sorted order
}

TEST_F(FilesTest, ListFolderIsSortedWithoutRegardToCase) {
  WriteText("d/banana", "");
  WriteText("d/Apple", "");
  WriteText("d/cherry", "");
  std::filesystem::create_directories("d/Basket");
  const auto entries = plat::ListFolder("d");
  std::vector<std::string> names;
  for (const auto& e : entries) names.push_back(e.name);
  EXPECT_EQ(names, (std::vector<std::string>{"Apple", "banana", "Basket", "cherry"}));
  EXPECT_TRUE(entries[2].isFolder);
  EXPECT_FALSE(entries[0].isFolder);
  EXPECT_TRUE(plat::ListFolder("no-such-folder").empty());
}

TEST_F(FilesTest, WriteFileAtomicReplacesTheWholeFileAndMakesFolders) {
  ASSERT_TRUE(plat::WriteFileAtomic("deep/er/file.bin", "first version, long"));
  ASSERT_TRUE(plat::WriteFileAtomic("deep/er/file.bin", "second"));
  EXPECT_EQ(ReadText("deep/er/file.bin"), "second");
  // Nothing but the file itself is left in the folder.
  EXPECT_EQ(plat::ListFolder("deep/er").size(), 1u);
}

TEST_F(FilesTest, AnUnflushedWriteReplacesTheFileWholeAndLeavesNothingBehind) {
  for (bool flush : {true, false}) {
    std::filesystem::remove_all("link");
    ASSERT_TRUE(plat::WriteFileAtomic("link/info.bin", "first", 5, flush));  // no old file yet
    // A reader that has the old file open keeps reading the old file whole.
    const int reader = ::open("link/info.bin", O_RDONLY);
    ASSERT_GE(reader, 0);
    ASSERT_TRUE(plat::WriteFileAtomic("link/info.bin", "second, longer", 14, flush));
    char old[16] = {};
    EXPECT_EQ(::read(reader, old, sizeof old), 5);
    ::close(reader);
    EXPECT_STREQ(old, "first");
    EXPECT_EQ(ReadText("link/info.bin"), "second, longer") << flush;
    ASSERT_TRUE(plat::WriteFileAtomic("link/info.bin", "", 0, flush));
    EXPECT_EQ(ReadText("link/info.bin"), "") << flush;
    EXPECT_EQ(plat::ListFolder("link").size(), 1u) << flush;
  }
}

TEST_F(FilesTest, FailedWriteLeavesTheOldFile) {
  WriteText("locked/keep.txt", "old");
  chmod("locked", 0555);  // the temporary file cannot be made
  const bool root = geteuid() == 0;
  const bool ok = plat::WriteFileAtomic("locked/keep.txt", "new");
  chmod("locked", 0755);
  if (!root) {
    EXPECT_FALSE(ok);
    EXPECT_EQ(ReadText("locked/keep.txt"), "old");
  }
  // A target that is a folder cannot be replaced: the write fails cleanly.
  std::filesystem::create_directories("afolder/inside");
  EXPECT_FALSE(plat::WriteFileAtomic("afolder", "data"));
  EXPECT_TRUE(std::filesystem::is_directory("afolder/inside"));
  EXPECT_EQ(plat::ListFolder(".").size(), 2u);  // no temporary file left behind
}

// A removed file is gone, and so is one that was never there; what cannot
// be removed (a folder in its place, a step the system refuses) stays and
// is said.
TEST_F(FilesTest, RemoveFileLeavesNoFileOrSaysWhy) {
  WriteText("gone.txt", "x");
  EXPECT_TRUE(plat::RemoveFile("gone.txt"));
  EXPECT_FALSE(std::filesystem::exists("gone.txt"));
  EXPECT_TRUE(plat::RemoveFile("never.txt"));
  std::filesystem::create_directories("afolder");
  WriteText("kept.txt", "x");
  testing::internal::CaptureStderr();
  EXPECT_FALSE(plat::RemoveFile("afolder"));
  plat::SetWriteStepHook([](const char* step) { return std::string_view(step) == "remove file" ? EIO : 0; });
  EXPECT_FALSE(plat::RemoveFile("kept.txt"));
  plat::SetWriteStepHook(nullptr);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(std::filesystem::is_directory("afolder"));
  EXPECT_EQ(ReadText("kept.txt"), "x");
  EXPECT_NE(said.find("afolder could not be removed"), std::string::npos) << said;
  EXPECT_NE(said.find("kept.txt could not be removed: Input/output error"), std::string::npos) << said;
}

TEST_F(FilesTest, ReadOrCreateFileCreatesMissingFilesAndReadsShortOnes) {
  uint8_t buf[8] = {9, 9, 9, 9, 9, 9, 9, 9};
  EXPECT_EQ(plat::ReadOrCreateFile("new.zel", buf, sizeof buf), 0u);
  EXPECT_TRUE(plat::FileExists("new.zel"));
  EXPECT_EQ(std::filesystem::file_size("new.zel"), 0u);
  EXPECT_EQ(buf[0], 9);

  WriteBytes("short.zel", {1, 2, 3});
  EXPECT_EQ(plat::ReadOrCreateFile("short.zel", buf, sizeof buf), 3u);
  EXPECT_EQ(buf[2], 3);
  EXPECT_EQ(buf[3], 9);  // the rest stays

  WriteBytes("long.zel", std::vector<uint8_t>(100, 7));
  EXPECT_EQ(plat::ReadOrCreateFile("long.zel", buf, sizeof buf), 8u);
}

TEST_F(FilesTest, ReadFileBytesIsBounded) {
  WriteBytes("big.bin", std::vector<uint8_t>(200000, 1));
  const auto data = plat::ReadFileBytes("big.bin", 70000);
  ASSERT_TRUE(data);
  EXPECT_EQ(data->size(), 70000u);
  EXPECT_FALSE(plat::ReadFileBytes("absent.bin", 10));
}

TEST_F(FilesTest, FoldersThatExistTwiceInDifferentCaseBothServe) {
  WriteText("ZelArt/shape0.shp", "a");
  WriteText("zelart/shapes/classic/shape1.bmp", "b");
  EXPECT_EQ(plat::ResolvePath("zelart/shapes/classic/shape1.bmp"), "zelart/shapes/classic/shape1.bmp");
  EXPECT_EQ(plat::ResolvePath("ZELART/SHAPES/Classic/SHAPE1.BMP"), "zelart/shapes/classic/shape1.bmp");
  EXPECT_EQ(plat::ResolvePath("zelart/shape0.shp"), "ZelArt/shape0.shp");
  EXPECT_EQ(plat::ResolvePath("ZelArt/shapes/classic/shape1.bmp"), "zelart/shapes/classic/shape1.bmp");
  // Found nowhere: the first spelling that exists, the rest as written.
  EXPECT_EQ(plat::ResolvePath("ZelArt/nothing/here.bmp"), "ZelArt/nothing/here.bmp");
  EXPECT_EQ(plat::ResolvePath("/"), "/");
}

// A file about to be written goes to the spelling under which most of its
// path exists already, so that it lands beside its neighbours; among equals
// the exact spelling wins, so an old tree in other case never draws it away.
TEST_F(FilesTest, ANewFileGoesWhereMostOfItsPathExists) {
  WriteText("ZelArt/Options/a.bmp", "a");
  WriteText("ZelArt/level edit/levelinfo.txl", "new");
  WriteText("zelart/level edit/old.txl", "old");
  WriteText("zelart/My Levels/Volcano/levelinfo.txl", "v");
  struct Case {
    const char* asked;
    const char* found;
  } cases[] = {
      {"ZelArt/My Levels/Volcano/v2.txl", "zelart/My Levels/Volcano/v2.txl"},
      {"ZelArt\\My Levels\\Volcano\\pic0.tmp", "zelart/My Levels/Volcano/pic0.tmp"},
      {"ZelArt/my levels/Other/x.txl", "zelart/My Levels/Other/x.txl"},
      {"ZelArt/level edit/sky2.txl", "ZelArt/level edit/sky2.txl"},
      {"zelart/level edit/sky2.txl", "zelart/level edit/sky2.txl"},
      {"ZELART/LEVEL EDIT/sky2.txl", "ZelArt/level edit/sky2.txl"},
      {"ZelArt/level edit/old.txl", "zelart/level edit/old.txl"},  // an existing file where it is
      {"ZelArt/level edit/levelinfo.txl", "ZelArt/level edit/levelinfo.txl"},
      {"zelart/level edit/levelinfo.txl", "ZelArt/level edit/levelinfo.txl"},
      {"ZelArt/new folder/x.bmp", "ZelArt/new folder/x.bmp"},
      {"Other/x.bmp", "Other/x.bmp"},
  };
  for (const Case& c : cases) EXPECT_EQ(plat::ResolvePath(c.asked), c.found) << c.asked;
}

std::vector<uint8_t> Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// Files the game reads that are there but may not be read or written: each is
// read as far as the game may read it, reported once, left exactly as it was,
// and never replaced by a later write.
TEST_F(FilesTest, ReadOnlyAndUnreadableRecordsAreReportedKeptAndNeverReplaced) {
  struct Case {
    const char* name;
    mode_t mode;
    size_t expectRead;       // bytes that reach the buffer
    plat::RecordState state;
    const char* report;      // what the one line on the error stream says
  } cases[] = {
      {"readonly.zel", 0444, 4, plat::RecordState::Read, "readonly.zel is read-only"},
      {"unreadable.zel", 0000, 0, plat::RecordState::Refused, "unreadable.zel cannot be read"},
      {"writeonly.zel", 0200, 0, plat::RecordState::Refused, "writeonly.zel cannot be read"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<uint8_t> stored = {12, 0, 0, 0, 7, 7};
    WriteBytes(c.name, stored);
    chmod(c.name, c.mode);
    NoFileOverride noOverride;
    ASSERT_TRUE(noOverride.Holds());
    uint8_t buf[4] = {9, 9, 9, 9};
    plat::RecordState state = plat::RecordState::Missing;
    testing::internal::CaptureStderr();
    EXPECT_EQ(plat::ReadOrCreateFile(c.name, buf, sizeof buf, &state), c.expectRead);
    plat::ReadOrCreateFile(c.name, buf, sizeof buf);  // a second read says nothing more
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(state, c.state);
    EXPECT_EQ(buf[0], c.expectRead ? 12 : 9);
    EXPECT_NE(said.find(c.report), std::string::npos) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;

    // A save over it fails and says why; the file keeps its bytes and mode.
    EXPECT_FALSE(plat::WriteFileAtomic(c.name, "new"));
    EXPECT_FALSE(plat::LastFileError().empty());
    struct stat st {};
    ASSERT_EQ(stat(c.name, &st), 0);
    EXPECT_EQ(st.st_mode & 0777, c.mode);
    chmod(c.name, 0644);
    EXPECT_EQ(Bytes(c.name), stored);
  }
  // Nothing but the fixtures is left in the folder.
  EXPECT_EQ(plat::ListFolder(".").size(), 3u);
}

// What stands in a record's place that is not a regular file is skipped: not
// read, not waited on, not replaced, and said once.
TEST_F(FilesTest, FoldersAndNamedPipesInAFilesPlaceAreSkipped) {
  std::filesystem::create_directories("folder.zel/inside");
  NamedPipe pipe("pipe.zel", 4);
  ASSERT_TRUE(pipe.Made());
  for (const char* name : {"folder.zel", "pipe.zel"}) {
    SCOPED_TRACE(name);
    uint8_t buf[4] = {9, 9, 9, 9};
    plat::RecordState state = plat::RecordState::Read;
    testing::internal::CaptureStderr();
    EXPECT_EQ(plat::ReadOrCreateFile(name, buf, sizeof buf, &state), 0u);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(state, plat::RecordState::Refused);
    EXPECT_EQ(buf[0], 9);
    EXPECT_NE(said.find(std::string(name) + " is not a regular file"), std::string::npos) << said;
    EXPECT_FALSE(plat::WriteFileAtomic(name, "new"));
  }
  EXPECT_EQ(pipe.Taken(), 0u);  // nothing was read from the pipe
  EXPECT_TRUE(std::filesystem::is_directory("folder.zel/inside"));
  EXPECT_TRUE(std::filesystem::is_fifo("pipe.zel"));

  // The whole-file reader skips them the same way.
  NamedPipe pipe2("pipe2.bin", 16);
  testing::internal::CaptureStderr();
  EXPECT_FALSE(plat::ReadFileBytes("pipe2.bin", 16));
  EXPECT_FALSE(plat::ReadFileBytes("folder.zel", 16));
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(pipe2.Taken(), 0u);
}

TEST_F(FilesTest, MissingRecordInAReadOnlyFolderIsSaidOnceAndReadsAsNothing) {
  std::filesystem::create_directories("ro");
  chmod("ro", 0555);
  {
    NoFileOverride noOverride;
    ASSERT_TRUE(noOverride.Holds());
    uint8_t buf[4] = {9, 9, 9, 9};
    plat::RecordState state = plat::RecordState::Read;
    testing::internal::CaptureStderr();
    EXPECT_EQ(plat::ReadOrCreateFile("ro/new.zel", buf, sizeof buf, &state), 0u);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(state, plat::RecordState::Missing);
    EXPECT_NE(said.find("ro/new.zel could not be created"), std::string::npos) << said;
    // A write there fails, says why, and leaves nothing behind.
    EXPECT_FALSE(plat::WriteFileAtomic("ro/new.zel", "x"));
    EXPECT_NE(plat::LastFileError().find("Permission denied"), std::string::npos);
    testing::internal::CaptureStderr();
    plat::ReportWriteFailure("ro/new.zel");
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "ro/new.zel could not be saved: Permission denied.\n");
  }
  chmod("ro", 0755);
  EXPECT_TRUE(plat::ListFolder("ro").empty());
}

TEST_F(FilesTest, ARecordReadAgainAfterItWasMendedMayBeSavedOnceMore) {
  WriteBytes("mend.zel", {1, 2, 3, 4});
  chmod("mend.zel", 0200);
  uint8_t buf[4] = {};
  {
    NoFileOverride noOverride;
    ASSERT_TRUE(noOverride.Holds());
    testing::internal::CaptureStderr();
    plat::ReadOrCreateFile("mend.zel", buf, sizeof buf);
    testing::internal::GetCapturedStderr();
    EXPECT_FALSE(plat::WriteFileAtomic("mend.zel", "new"));
  }
  chmod("mend.zel", 0644);
  EXPECT_EQ(plat::ReadOrCreateFile("mend.zel", buf, sizeof buf), 4u);
  EXPECT_TRUE(plat::WriteFileAtomic("mend.zel", "new"));
  EXPECT_EQ(ReadText("mend.zel"), "new");
}

// A kill between a temporary file's making and its rename leaves it behind;
// the sweep takes those a minute old and keeps younger ones and others.
TEST_F(FilesTest, StaleTemporariesOfAFileAreRemovedYoungOnesKept) {
  const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::minutes(2);
  struct Entry {
    const char* name;
    bool old;
    bool removed;
  } entries[] = {
      {".Keep.txt.Ab12Cd", true, true},   // a stale temporary of Keep.txt
      {".Keep.txt.Xy98Zw", false, false},  // younger than a minute: a write in progress
      {".Keep.txt.Ab12C", true, false},    // not six letters
      {".Other.txt.Ab12Cd", true, false},  // another file's
      {"Keep.txt", true, false},           // the file itself
  };
  for (const Entry& e : entries) {
    WriteText(e.name, "x");
    if (e.old) std::filesystem::last_write_time(e.name, old);
  }
  std::filesystem::create_directories(".Keep.txt.Folder");
  std::filesystem::last_write_time(".Keep.txt.Folder", old);
  EXPECT_EQ(plat::RemoveStaleTemporaries("Keep.txt", 60), 1);
  for (const Entry& e : entries) EXPECT_EQ(std::filesystem::exists(e.name), !e.removed) << e.name;
  EXPECT_TRUE(std::filesystem::is_directory(".Keep.txt.Folder"));
  // In a subfolder, beside the file.
  WriteText("hs/.Table.zel.Qw34Er", "x");
  std::filesystem::last_write_time("hs/.Table.zel.Qw34Er", old);
  EXPECT_EQ(plat::RemoveStaleTemporaries("hs/Table.zel", 60), 1);
  EXPECT_FALSE(std::filesystem::exists("hs/.Table.zel.Qw34Er"));
}

// Files whose names the user chooses (game types, levels, saves): the stale
// temporaries of every file of the folder with the extension go.
TEST_F(FilesTest, RemoveStaleTemporariesInAFolderGoesByTheExtension) {
  const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::minutes(5);
  struct Entry {
    const char* name;
    bool old;
    bool removed;
  } entries[] = {
      {"GameTypes/.Fast one.gty.Ab12Cd", true, true},  // a stale temporary of "Fast one.gty"
      {"GameTypes/.LOUD.GTY.x1y2z3", true, true},      // the extension without regard to case
      {"GameTypes/.slow.gty.Qq11Ww", false, false},    // a write in progress
      {"GameTypes/..gty.Ab12Cd", true, false},         // no file's name before the extension
      {"GameTypes/.notes.txt.Ab12Cd", true, false},    // another kind of file
      {"GameTypes/.a.gty.Ab12C", true, false},         // not six letters
      {"GameTypes/a.gty", true, false},                // a game type itself
      {"elsewhere/.a.gty.Ab12Cd", true, false},        // another folder
  };
  for (const Entry& e : entries) {
    WriteText(e.name, "x");
    if (e.old) std::filesystem::last_write_time(e.name, old);
  }
  EXPECT_EQ(plat::RemoveStaleTemporariesIn("GameTypes", ".gty", 60), 2);
  for (const Entry& e : entries) EXPECT_EQ(std::filesystem::exists(e.name), !e.removed) << e.name;
  EXPECT_EQ(plat::RemoveStaleTemporariesIn("no such folder", ".gty", 60), 0);
}

// A refused file goes aside under a name that says so at each save that
// replaces it, and a file kept before is never overwritten by a later one.
TEST_F(FilesTest, ARefusedFileGoesAsideUnderTheNextFreeNameAndNeverOverAnEarlierOne) {
  const char* expected[] = {"s/InternetStations.json.unreadable", "s/InternetStations.json.unreadable.2",
                            "s/InternetStations.json.unreadable.3"};
  for (int i = 0; i < 3; ++i) {
    WriteText("s/InternetStations.json", "[{,} " + std::to_string(i));
    EXPECT_EQ(plat::KeepAsideBeforeWriting("s/InternetStations.json"),
              "it will be kept as " + std::string(expected[i]) + " before anything is saved in its place");
    // The fresh file then takes the name.
    EXPECT_TRUE(plat::WriteFileAtomic("s/InternetStations.json", std::string_view("[]")));
    EXPECT_EQ(ReadText("s/InternetStations.json"), "[]");
  }
  for (int i = 0; i < 3; ++i) EXPECT_EQ(ReadText(expected[i]), "[{,} " + std::to_string(i)) << i;
  EXPECT_EQ(plat::ListFolder("s").size(), 4u);
}

// Where no second name can be made for it (a folder that takes no new
// names), it stays, and no save replaces it.
TEST_F(FilesTest, ARefusedFileThatCannotBeKeptAsideIsNotSavedOver) {
  WriteText("ro/config.json", "{broken");
  plat::KeepAsideBeforeWriting("ro/config.json");
  plat::SetWriteStepHook([](const char* step) { return std::string_view(step) == "link aside" ? EACCES : 0; });
  const bool written = plat::WriteFileAtomic("ro/config.json", std::string_view("{}"));
  plat::SetWriteStepHook(nullptr);
  EXPECT_FALSE(written);
  EXPECT_FALSE(plat::LastFileError().empty());
  EXPECT_FALSE(plat::WriteFileAtomic("ro/config.json", std::string_view("{}")));
  EXPECT_EQ(ReadText("ro/config.json"), "{broken");
  EXPECT_EQ(plat::ListFolder("ro").size(), 1u);
  plat::ForgetKeepAside("ro/config.json");
  EXPECT_TRUE(plat::ReadFileBytes("ro/config.json", 100));
}

// A file its reader refused stays where it is until a write replaces it:
// then, once the new file is whole, it goes aside byte for byte under the
// first free "<name>.unreadable" name (never over a file kept before), and
// that is said; later writes replace the fresh file as any other.
TEST_F(FilesTest, ARefusedFileGoesAsideWhenAWriteFirstReplacesIt) {
  const std::string refused("cut\0record", 10);
  WriteText("r/Game_Info.zif", refused);
  WriteText("r/Game_Info.zif.unreadable", "kept by an earlier run");
  EXPECT_EQ(plat::KeepAsideBeforeWriting("r/Game_Info.zif"),
            "it will be kept as r/Game_Info.zif.unreadable.2 before anything is saved in its place");
  EXPECT_EQ(ReadText("r/Game_Info.zif"), refused) << "nothing is moved while nothing is written";
  EXPECT_FALSE(std::filesystem::exists("r/Game_Info.zif.unreadable.2"));
  {
    // A write that fails before its file is whole leaves the refused file in place.
    NoFileOverride guard;
    if (guard.Holds()) {
      std::filesystem::permissions("r", std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
      EXPECT_FALSE(plat::WriteFileAtomic("r/Game_Info.zif", std::string_view("fresh")));
      std::filesystem::permissions("r", std::filesystem::perms::owner_all);
      EXPECT_EQ(ReadText("r/Game_Info.zif"), refused);
      EXPECT_FALSE(std::filesystem::exists("r/Game_Info.zif.unreadable.2"));
    }
  }
  testing::internal::CaptureStderr();
  ASSERT_TRUE(plat::WriteFileAtomic("r/Game_Info.zif", std::string_view("fresh")));
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "r/Game_Info.zif is kept as r/Game_Info.zif.unreadable.2, and a fresh one takes its place.\n");
  EXPECT_EQ(ReadText("r/Game_Info.zif.unreadable.2"), refused);
  EXPECT_EQ(ReadText("r/Game_Info.zif.unreadable"), "kept by an earlier run");
  EXPECT_EQ(ReadText("r/Game_Info.zif"), "fresh");
  testing::internal::CaptureStderr();
  ASSERT_TRUE(plat::WriteFileAtomic("r/Game_Info.zif", std::string_view("again")));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(ReadText("r/Game_Info.zif"), "again");
  EXPECT_FALSE(std::filesystem::exists("r/Game_Info.zif.unreadable.3"));

  // Read whole after all, or gone before the write: nothing is kept aside.
  WriteText("r/put right.txt", "old");
  plat::KeepAsideBeforeWriting("r/put right.txt");
  plat::ForgetKeepAside("r/put right.txt");
  WriteText("r/gone.txt", "old");
  plat::KeepAsideBeforeWriting("r/gone.txt");
  std::filesystem::remove("r/gone.txt");
  for (const char* name : {"r/put right.txt", "r/gone.txt"}) {
    ASSERT_TRUE(plat::WriteFileAtomic(name, std::string_view("new"))) << name;
    EXPECT_EQ(ReadText(name), "new") << name;
    EXPECT_FALSE(std::filesystem::exists(std::string(name) + ".unreadable")) << name;
  }
}

// Where no name is free to keep the refused file under, that is said, the
// write fails and says why, and the file stays as it was.
TEST_F(FilesTest, ARefusedFileWithNoNameToGoAsideUnderIsNotWrittenOver) {
  WriteText("full/CKTournSave.ckt", "cut");
  for (int n = 1; n <= 999; ++n) {
    const std::string kept = "full/CKTournSave.ckt.unreadable" + (n > 1 ? "." + std::to_string(n) : std::string());
    std::filesystem::create_directory(kept);
  }
  EXPECT_EQ(plat::KeepAsideBeforeWriting("full/CKTournSave.ckt"),
            "no name is free to keep it aside under, so nothing is saved over it");
  EXPECT_FALSE(plat::WriteFileAtomic("full/CKTournSave.ckt", std::string_view("whole")));
  EXPECT_NE(plat::LastFileError().find("could not be kept aside"), std::string::npos) << plat::LastFileError();
  EXPECT_EQ(ReadText("full/CKTournSave.ckt"), "cut");
  EXPECT_FALSE(plat::WriteFileAtomic("full/CKTournSave.ckt", std::string_view("whole"))) << "nor by a later save";
  EXPECT_EQ(ReadText("full/CKTournSave.ckt"), "cut");
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
