/*
 * Checks the scans that fill the game's global tables of user levels, space art, card games and
 * level sets from folders on disk. Each test writes a small tree of files under relative paths,
 * calls one scan without arguments, then reads the counts and path tables it left in globals. User
 * levels, art and level sets are numbered from 1, while the Cardforge tables start at 0. The trees
 * are written in lower case, and the expected art and level paths carry the game's own spelling.
 */
#include <cstring>

#include "common/AssetScans.h"
#include "common/LevelTables.h"
#include "platform/Files.h"
#include "tests/TempFolder.h"

namespace {
namespace PEXMORA_UNITY_ID {

class AssetScansTest : public TempFolderTest {
 protected:
  // A Cardforge game file whose name starts at byte 20.
  static std::vector<uint8_t> GameFile(const std::string& name, bool terminated = true) {
    // The buffer starts zeroed, so the 20 bytes before the name and the optional terminator need
    // no writing: "Duel" gives 25 bytes, or 24 unterminated, where the file ends on the last
    // letter.
    std::vector<uint8_t> bytes(20 + name.size() + (terminated ? 1 : 0), 0);
    for (size_t i = 0; i < name.size(); ++i) bytes[20 + i] = static_cast<uint8_t>(name[i]);
    return bytes;
  }
};

TEST_F(AssetScansTest, UserLevelsAndSpaceArtAreListedFromSlotOne) {
  // Written out of order and with mixed-case extensions: the list must come back sorted, and .BOL
  // must count as a level.
  WriteText("userbo/b.bol", "");
  WriteText("userbo/a.BOL", "");
  WriteText("userbo/notes.txt", "");
  // Four-digit numbers make text order equal number order, so slot 256 holds 1000 + 255, and s1256
  // to s1299 are dropped.
  for (int i = 0; i < 300; ++i) WriteText("zelart/space scene/stars/s" + std::to_string(1000 + i) + ".bmp", "");
  WriteText("zelart/space scene/nebulas/n.bmp", "");
  ScanUserLevelsAndSpaceArt();
  EXPECT_EQ(gUserLevelCount, 2);
  EXPECT_STREQ(gUserLevelNames[1], "userbo/a.BOL");
  EXPECT_STREQ(gUserLevelNames[2], "userbo/b.bol");
  EXPECT_EQ(gStarPictureCount, 256);  // the first 256 in listing order
  EXPECT_STREQ(gStarPicturePaths[1], "ZelArt/space scene/stars/s1000.bmp");
  EXPECT_STREQ(gStarPicturePaths[256], "ZelArt/space scene/stars/s1255.bmp");
  EXPECT_EQ(gNebulaCount, 1);
  EXPECT_EQ(gFullStarfieldCount, 0);
}

TEST_F(AssetScansTest, NoUserFolderStillListsTheArt) {
  WriteText("zelart/space scene/fullsf/f.bmp", "");
  ScanUserLevelsAndSpaceArt();
  EXPECT_EQ(gUserLevelCount, 0);
  EXPECT_EQ(gFullStarfieldCount, 1);
}

TEST_F(AssetScansTest, CardforgeFoldersPutTheirOwnGameFirst) {
  WriteBytes("cardforge/solo/duel.cgm", GameFile("Duel"));
  WriteBytes("cardforge/solo/solo.cgm", GameFile("Solo Game"));
  // No file here is named after its folder, so plain listing order stands; in "solo", solo.cgm
  // must move ahead of duel.cgm, which sorts first.
  WriteBytes("cardforge/other/duel.cgm", GameFile("Other Duel"));
  WriteText("cardforge/loose.cgm", "");  // not a folder: not listed
  ASSERT_EQ(ScanCardforgeGames(), 1);
  ASSERT_EQ(gCardforgeFolderCount, 2);
  const CardforgeFolder& other = gCardforgeLibrary[0];
  const CardforgeFolder& solo = gCardforgeLibrary[1];
  EXPECT_STREQ(gCardforgeFolderPaths[1], "cardforge/solo/");
  ASSERT_EQ(solo.count, 2);
  EXPECT_STREQ(solo.gamePaths[0], "cardforge/solo/solo.cgm");
  EXPECT_STREQ(solo.gameNames[0], "Solo Game");
  EXPECT_STREQ(solo.gamePaths[1], "cardforge/solo/duel.cgm");
  ASSERT_EQ(other.count, 1);
  EXPECT_STREQ(other.gamePaths[0], "cardforge/other/duel.cgm");
  // The flat list runs across the folders in order, 1 game from "other" and 2 from "solo", so it
  // opens with Other Duel.
  EXPECT_EQ(gCardforgeGameCount, 3);
  EXPECT_STREQ(gCardforgeGameNames[0], "Other Duel");
  EXPECT_STREQ(gCardforgeGamePath, "cardforge/other/duel.cgm");
}

TEST_F(AssetScansTest, CardforgeNamesFromHostileFilesAreBounded) {
  char name[64];
  WriteBytes("long.cgm", GameFile(std::string(500, 'x'), false));  // no terminator at all
  ReadCardforgeGameName("long.cgm", name, sizeof name);
  // 63 letters plus the terminator fill the 64-byte buffer.
  EXPECT_EQ(std::strlen(name), 63u);
  // The file ends before byte 20, where the name would start. The buffer still holds the long
  // name, so the empty result must be written by the call.
  WriteBytes("short.cgm", std::vector<uint8_t>(10, 'y'));
  ReadCardforgeGameName("short.cgm", name, sizeof name);
  EXPECT_STREQ(name, "");
  ReadCardforgeGameName("missing.cgm", name, sizeof name);
  EXPECT_STREQ(name, "");
  EXPECT_EQ(ScanCardforgeGames(), 0);  // no library folder
}

TEST_F(AssetScansTest, CardforgeListsStopAtTheirCapacity) {
  for (int i = 0; i < 70; ++i) WriteBytes("cardforge/big/g" + std::to_string(100 + i) + ".cgm", GameFile("g"));
  ASSERT_EQ(ScanCardforgeGames(), 1);
  EXPECT_EQ(gCardforgeLibrary[0].count, kMaxCardforgeGamesPerFolder);
}

// The levels of a user's copy spelled "zelart/..." are found; the tables
// hold the game's own spelling, which reads them case-blind.
TEST_F(AssetScansTest, LevelSets) {
  WriteText("zelart/level edit/levelinfo.txl", "");
  WriteText("zelart/level edit/level.wav", "");
  WriteText("zelart/my levels/trio/a.txl", "");
  WriteText("zelart/my levels/trio/b.txl", "");
  WriteText("zelart/my levels/trio/c.TXL", "");
  WriteText("zelart/my levels/trio/level.wav", "");
  // Made directly, since WriteText would leave a file in it.
  std::filesystem::create_directories("zelart/my levels/empty");
  ScanLevelSets();
  // Slots 1 to 4 are filled without any file from this test, and slot 5 is the editor's level.
  EXPECT_EQ(gLevelNumber, 5);
  EXPECT_EQ(gCurrentLevelKind, 10u);
  EXPECT_EQ(gLevelKinds[1], 0u);
  EXPECT_EQ(gLevelKinds[4], 4u);
  // "empty" comes before "trio": level 6 without a file, then three levels sharing trio's folder.
  ASSERT_EQ(gLevelCount, 9);
  EXPECT_STREQ(gLevelFolders[6], "ZelArt/My Levels/empty/");
  EXPECT_STREQ(gLevelFiles[6], "");
  EXPECT_STREQ(gLevelFiles[7], "ZelArt/My Levels/trio/a.txl");
  EXPECT_STREQ(gLevelFiles[9], "ZelArt/My Levels/trio/c.TXL");
  EXPECT_STREQ(gLevelFolders[9], "ZelArt/My Levels/trio/");
  EXPECT_EQ(gLevelHasSound[5], 1u);
  EXPECT_EQ(gLevelHasSound[6], 0u);
  EXPECT_EQ(gLevelHasSound[8], 1u);
  EXPECT_STREQ(gLevelFiles[5], "ZelArt/level edit/levelinfo.txl");
  EXPECT_EQ(plat::ResolvePath(gLevelFiles[7]), "zelart/my levels/trio/a.txl");
}

TEST_F(AssetScansTest, WithoutMyLevelsTheEditorLevelStillFindsItsSound) {
  WriteText("zelart/level edit/levelinfo.txl", "");
  WriteText("zelart/level edit/level.wav", "");
  ScanLevelSets();
  EXPECT_EQ(gLevelCount, 5);
  EXPECT_EQ(gLevelHasSound[5], 1u);
}

TEST_F(AssetScansTest, LevelTablesNeverOverflow) {
  // Uncapped, this would reach 5 + 40 x 3 = 125 levels. Numbering starts at 1, so the count is
  // also the highest slot used and must stay strictly below kMaxLevels.
  for (int i = 0; i < 40; ++i)
    for (int j = 0; j < 3; ++j)
      WriteText("zelart/my levels/l" + std::to_string(10 + i) + "/x" + std::to_string(j) + ".txl", "");
  ScanLevelSets();
  EXPECT_LT(gLevelCount, kMaxLevels);
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
