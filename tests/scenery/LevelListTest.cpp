// The level list: which files the scan lists and in what order, the pages
// and card places of the list page, deletion and the editor's selection
// across refreshes.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "scenery/editors/LevelList.h"
#include "tests/TempFolder.h"

namespace {
namespace PEXMORA_UNITY_ID {

// Checks the level list against real files: a test writes levels under a temporary folder, calls
// RefreshLevelList, then reads the global list, its count and the editor's selection. Those
// globals outlive a test, so the fixture resets them around each one. The Name, Folder and
// Description helpers index the list unchecked, so the count has to be settled first. The page and
// card tests work on plain numbers and need no files.
class LevelListTest : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    gLevelListCount = 0;
    gEditorSelectedLevel = 0;
    gLevelListPage = 0;
  }
  void TearDown() override {
    gLevelListCount = 0;
    gEditorSelectedLevel = 0;
    TempFolderTest::TearDown();
  }
  // A level file whose first bytes are its title.
  static void Level(const std::string& path, const std::string& title) {
    std::string bytes = title;
    // Zero padding ends a short title inside the file. A title of 300 characters or more fills it
    // and leaves no terminator.
    bytes.resize(300, '\0');
    WriteText(path, bytes);
  }
  static std::string Name(int i) { return gLevelList[i].name; }
  static std::string Folder(int i) { return gLevelList[i].folder; }
  static std::string Description(int i) { return gLevelList[i].description; }
};

TEST_F(LevelListTest, WorkingFolderMainFileComesFirstThenTheRestInFolderOrder) {
  // "a" sorts before "levelinfo", so finding levelinfo at index 0 proves that it is placed first
  // and not merely sorted there.
  Level("ZelArt/level edit/a.txl", "Alpha");
  Level("ZelArt/level edit/levelinfo.txl", "Main");
  Level("ZelArt/My Levels/Sky/levelinfo.txl", "Sky high");
  Level("ZelArt/My Levels/b.txl", "");
  RefreshLevelList();
  ASSERT_EQ(gLevelListCount, 4);
  EXPECT_EQ(Name(0), "levelinfo");
  EXPECT_EQ(Folder(0), "ZelArt\\level edit");
  EXPECT_EQ(Description(0), "Main");
  EXPECT_EQ(Name(1), "a");
  EXPECT_EQ(Description(1), "Alpha");
  // My Levels: b.txl sorts before the folder Sky.
  EXPECT_EQ(Name(2), "b");
  EXPECT_EQ(Folder(2), "ZelArt\\My Levels");
  EXPECT_EQ(Description(2), "");
  EXPECT_EQ(Name(3), "levelinfo");
  EXPECT_EQ(Folder(3), "ZelArt\\My Levels\\Sky");
  // The path is joined with backslashes and gets the extension back, although the file was written
  // with forward slashes.
  EXPECT_EQ(LevelEntryPath(gLevelList[3]), "ZelArt\\My Levels\\Sky\\levelinfo.txl");
}

TEST_F(LevelListTest, ScanRulesForNamesAndDepth) {
  struct Case {
    const char* path;
    const char* listedAs;  // null: not listed
  };
  // The extension must be exactly ".txl" in lower case, only that last part is cut from the name,
  // and the scan goes one folder below My Levels, not two.
  const Case cases[] = {
      {"ZelArt/My Levels/x.TXL", nullptr},
      {"ZelArt/My Levels/x.txl.bak", nullptr},
      {"ZelArt/My Levels/noext", nullptr},
      {"ZelArt/My Levels/x.y.txl", "x.y"},
      {"ZelArt/My Levels/One/deep.txl", "deep"},
      {"ZelArt/My Levels/One/Two/deeper.txl", nullptr},
  };
  for (const Case& c : cases) Level(c.path, "t");
  RefreshLevelList();
  for (const Case& c : cases) {
    bool found = false;
    for (int i = 0; i < gLevelListCount; ++i) found |= c.listedAs && Name(i) == c.listedAs;
    EXPECT_EQ(found, c.listedAs != nullptr) << c.path;
  }
  // A null case can never set found above, so this count is what shows that the other four files
  // were left out.
  EXPECT_EQ(gLevelListCount, 2);
}

TEST_F(LevelListTest, WorkingFolderMainFileIsNotListedTwiceAndTitlesAreCut) {
  // The file holds 300 T's and no zero byte, so the reader itself must stop at 255 characters and
  // add the terminator.
  Level("ZelArt/level edit/levelinfo.txl", std::string(400, 'T'));
  RefreshLevelList();
  ASSERT_EQ(gLevelListCount, 1);
  EXPECT_EQ(std::strlen(gLevelList[0].description), 255u);
}

TEST_F(LevelListTest, UnreadableAndShortFilesStillGetAnEntry) {
  WriteText("ZelArt/My Levels/empty.txl", "");
  std::filesystem::create_directories("ZelArt/My Levels/dir.txl");
  RefreshLevelList();
  ASSERT_EQ(gLevelListCount, 1);  // the folder named dir.txl is scanned, not listed
  EXPECT_EQ(Name(0), "empty");
  EXPECT_EQ(Description(0), "");
}

TEST_F(LevelListTest, AtMostTwoHundredEntries) {
  // Starting at 1000 keeps all numbers four digits long, so name order equals number order: index
  // 199 is l1199, and l1200 to l1204 are dropped.
  for (int i = 0; i < 205; ++i) WriteText("ZelArt/My Levels/l" + std::to_string(1000 + i) + ".txl", "x");
  RefreshLevelList();
  EXPECT_EQ(gLevelListCount, 200);
  EXPECT_EQ(Name(199), "l1199");
}

TEST_F(LevelListTest, MissingFoldersGiveAnEmptyList) {
  // A stale count, to show that a scan finding nothing still overwrites it.
  gLevelListCount = 7;
  RefreshLevelList();
  EXPECT_EQ(gLevelListCount, 0);
  EXPECT_EQ(gEditorSelectedLevel, -1);
}

TEST(LevelListPages, ThirtyNineCardsAPage) {
  const struct {
    // The count divided by 39, rounded up: 200 levels fill five pages (195) and leave 5 for a
    // sixth.
    int count, pages;
  } cases[] = {{0, 0}, {1, 1}, {39, 1}, {40, 2}, {78, 2}, {79, 3}, {200, 6}};
  for (const auto& c : cases) EXPECT_EQ(LevelListPages(c.count), c.pages) << c.count;
}

TEST(LevelListPages, CardsFillThreeColumnsOfThirteen) {
  const struct {
    int index, page, x, y;
  } cases[] = {{0, 0, 15, 60},    {12, 0, 15, 516},  {13, 0, 272, 60},
               {26, 0, 529, 60},  {38, 0, 529, 516}, {39, 1, 15, 60},
               {53, 1, 272, 98}};
  for (const auto& c : cases) {
    const LevelCardPlace p = LevelCardAt(c.index, c.page);
    EXPECT_EQ(p.x, c.x) << c.index;
    EXPECT_EQ(p.y, c.y) << c.index;
  }
}

TEST_F(LevelListTest, DeleteRemovesTheFileAndSaysSo) {
  Level("ZelArt/My Levels/a.txl", "A");
  Level("ZelArt/My Levels/b.txl", "B");
  RefreshLevelList();
  ASSERT_EQ(gLevelListCount, 2);
  testing::internal::CaptureStdout();
  EXPECT_TRUE(DeleteLevelFile(LevelEntryPath(gLevelList[0]).c_str()));
  EXPECT_FALSE(DeleteLevelFile("ZelArt\\My Levels\\gone.txl"));
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "Deleted successfully\nUnable to delete the file\n");
  EXPECT_FALSE(std::filesystem::exists("ZelArt/My Levels/a.txl"));
  RefreshLevelList();
  ASSERT_EQ(gLevelListCount, 1);
  EXPECT_EQ(Name(0), "b");
}

// The selection follows its file: deleting an earlier level must not make
// the same index name another level, and deleting the selected one leaves
// no selection.
TEST_F(LevelListTest, SelectionStaysOnItsFileAcrossRefreshes) {
  Level("ZelArt/My Levels/a.txl", "A");
  Level("ZelArt/My Levels/b.txl", "B");
  Level("ZelArt/My Levels/c.txl", "C");
  RefreshLevelList();
  gEditorSelectedLevel = 1;
  testing::internal::CaptureStdout();
  DeleteLevelFile(LevelEntryPath(gLevelList[0]).c_str());
  RefreshLevelList();
  // Fatal on a mismatch, because the next line uses the selection as an index and -1 would read
  // before the list.
  ASSERT_EQ(gEditorSelectedLevel, 0);
  EXPECT_EQ(Name(gEditorSelectedLevel), "b");
  DeleteLevelFile(LevelEntryPath(gLevelList[0]).c_str());
  testing::internal::GetCapturedStdout();
  RefreshLevelList();
  // Level c now sits at index 0, yet the selection must not slide onto it.
  EXPECT_EQ(gEditorSelectedLevel, -1);
  EXPECT_EQ(gLevelListCount, 1);
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
