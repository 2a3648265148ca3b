#include <sys/stat.h>

#include "platform/Files.h"
#include "tests/TempFolder.h"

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
