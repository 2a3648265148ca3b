// Game-type and Quorvel files and Quorvel lists on a started game: the
// starter files that the build lays beside the program, loading a file and
// playing its first record, saving it back with a ranking, the workshop's
// list operations, and files made to hold values no reader can take.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/RunFrame.h"
#include "app/ScreenDispatch.h"
#include "app/Shell.h"
#include "app/Statics.h"
#include "common/FrameState.h"
#include "common/ScreenStates.h"
#include "engine/FrameTiming.h"
#include "engine/Input.h"
#include "engine/Transition.h"
#include "platform/Input.h"
#include "tests/TempFolder.h"
#include "tests/support/FrameDriving.h"
#include "tumblix/GameTypeImage.h"
#include "tumblix/QuorvelLists.h"

namespace {
namespace PEXMORA_UNITY_ID {

namespace fs = std::filesystem;

// The tests run the started game in a scratch folder and follow a game type from file to play and
// back. A load decodes the file into the live image gGameTypeImage and, depending on the file kind
// and the keep flag, copies it to the save image and the backup image; for a game type, record 0
// of the common list also becomes the current settings. SaveGameTypeFile writes the save image,
// while the workshop's saves and list operations work on the backup image. All three images are
// globals, so the fixtures clear them between tests, and many cases first plant a recognisable
// value to tell an untouched image from a filled one.
std::vector<uint8_t> Coded(const GameTypeImage& image) {
  return RleEncode(reinterpret_cast<const uint8_t*>(&image), kGameTypeImageSize);
}

// A record told apart by its lineup size (word 150, 1..100) and its name.
void Mark(GameTypeRecord& r, int32_t marker) {
  // Clearing the whole record first means that an unmarked slot reads as lineup size 0 and an
  // empty name, which is how the list tests recognise it.
  std::memset(&r, 0, sizeof r);
  r.lineupSize = marker;
  r.bagCopies = 1;
  r.shapeCount = 1;
  r.humanSeats = 1;
  std::snprintf(r.name, sizeof r.name, "r%d", marker);
}

// Reads n slots whatever the list's count says, so records left behind the count show up too. An
// empty name still adds its space: three empty slots give three spaces.
std::string Names(const QuorvelList& list, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += std::string(list.records[i].name) + " ";
  return out;
}

class GameTypeFilesPlayTest : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    // The starter files of the run folder, copied: saves stay in the scratch folder.
    for (const char* folder : {"GameTypes", "Quorvels"}) {
      // The target is a relative path, so the base SetUp must already have made the scratch folder
      // current. The copy also has to precede the start of the game, because start-up is when the
      // file lists are filled.
      fs::copy(fs::path(PEXMORA_RUN_DIR) / folder, folder, fs::copy_options::recursive);
    }
    ASSERT_NO_FATAL_FAILURE(testsupport::StartGameForTest());
    gFrontEnd.inGameMenuOpen = 0;
    // List 0 is the common list; the list operations go by these selectors, so a value left by
    // another test would send them elsewhere.
    gMenuScreens.workshopList = 0;
    gMenuScreens.ultimateBank = gMenuScreens.linesBank = gMenuScreens.timeBank = 0;
  }
  void TearDown() override {
    plat::EndInputInjection();
    ShutdownDirectInput();
    std::memset(gKeyState, 0, sizeof gKeyState);
    gArena.screenState = ScreenMainMenu;
    gArena.gameMode = GameModeArcade;
    ShutdownGame();
    // Cleared after the shutdown, so that nothing loaded or marked here is found by the next test.
    std::memset(&gGameTypeImage, 0, sizeof gGameTypeImage);
    std::memset(&gGameTypeSaveImage, 0, sizeof gGameTypeSaveImage);
    std::memset(&gGameTypeBackupImage, 0, sizeof gGameTypeBackupImage);
    TempFolderTest::TearDown();
  }
  // Valid only between the start and the shutdown of the game, as it dereferences the arena's
  // settings pointer.
  static GameTypeSettings& S() { return *gArena.settings; }
  // Returns what the load printed to stderr; the load's own result is dropped, so callers judge
  // success by the absence of "Error".
  static std::string LoadMessages(int (*load)(const char*, uint8_t), const char* path, uint8_t keep) {
    testing::internal::CaptureStderr();
    load(path, keep);
    return testing::internal::GetCapturedStderr();
  }
  // Plays the loaded game type for a few frames.
  static void Play(int frames) {
    gArena.screenState = ScreenTumblixPlay;
    // One whole frame comes first; the loop then runs the screen dispatch directly. The speed
    // factor is set again before each step, so that every step advances by one reference frame
    // however fast the test runs. Play ends early if the game leaves the play screen.
    RunFrame();
    for (int f = 0; f < frames && gArena.screenState == ScreenTumblixPlay; ++f) {
      gSpeedFactor = 1.0f;
      RunScreenDispatch();
    }
  }
};

TEST_F(GameTypeFilesPlayTest, TheStartUpListsHoldTheStarterFiles) {
  // The counts are asserted because the next lines read entry 0.
  ASSERT_EQ(gGameTypeFiles.count, 1);
  EXPECT_STREQ(gGameTypeFiles.entries[0].path, "GameTypes/Pexmora Classic.gty");
  EXPECT_STREQ(gGameTypeFiles.entries[0].displayName, "Pexmora Classic");
  ASSERT_EQ(gQuorvelFiles.count, 1);
  EXPECT_STREQ(gQuorvelFiles.entries[0].path, "Quorvels/Pexmora Starter.qvl");
  EXPECT_STREQ(gQuorvelFiles.entries[0].displayName, "Pexmora Starter");
  EXPECT_EQ(gGameTypeImage.startupWord, 10);
}

TEST_F(GameTypeFilesPlayTest, AStarterFileLoadsPlaysSavesAndReloadsWithItsRanking) {
  // Rules other than the start-up's, so that loading visibly plays record 0.
  S().lineupSize = 33;
  S().slowPokeMode = 1;
  const std::string said = LoadMessages(LoadGameTypeFile, gGameTypeFiles.entries[0].path, 0);
  EXPECT_EQ(said.find("Error"), std::string::npos) << said;
  EXPECT_STREQ(gGameTypeImage.name, "Pexmora Classic");
  EXPECT_EQ(gGameTypeImage.saveKind, SaveKindGameType);
  EXPECT_EQ(gGameTypeImage.commonCount, 1);
  EXPECT_EQ(S().lineupSize, 7) << "the start-up lineup size of record 0";
  EXPECT_EQ(S().slowPokeMode, 0);
  EXPECT_EQ(gGameWorld.currentImage, &gGameTypeImage);
  // The save below writes the save image, so the load must have made it a full copy of the live
  // one.
  EXPECT_EQ(std::memcmp(&gGameTypeSaveImage, &gGameTypeImage, kGameTypeImageSize), 0);
  Play(60);

  // A team result ranks first in the Arcade table of the scrolling mode.
  ScoringDetails team{};
  // Each player's result is staged separately before the team's entry is inserted. The scores
  // 1000, 2000, 3000 and 4000 add up to the 10000 that the reloaded ranking must show.
  for (int p = 0; p < 4; ++p) {
    ScoringDetails one{};
    one.totalScore = 1000 * (p + 1);
    team.totalScore += one.totalScore;
    EXPECT_EQ(gFrontEnd.StageRankingRecord(one, p), 1);
  }
  // The game mode and the scrolling mode choose the ranking table, so both are set before the
  // position is looked up.
  gArena.gameMode = GameModeArcade;
  S().scrollingMode = 0;
  const int rank = gFrontEnd.FindRankingPosition(team, 0);
  // Asserted, since the position is passed on to the insertion.
  ASSERT_EQ(rank, 0);
  gFrontEnd.InsertRankingEntry(rank);
  std::strcpy(gArcadeRankings[0].name, "Night Owls");
  SaveGameTypeFile();
  EXPECT_TRUE(fs::is_regular_file("GameTypes/Pexmora Classic.gty"));
  int files = 0;
  for (const auto& e : fs::directory_iterator("GameTypes")) files += e.is_regular_file() ? 1 : 0;
  EXPECT_EQ(files, 1) << "no temporary left beside the file";

  // The ranking travels with the file.
  std::memset(gGameTypeImage.rankings, 0, sizeof gGameTypeImage.rankings);
  LoadGameTypeFile("GameTypes/Pexmora Classic.gty", 0);
  EXPECT_STREQ(gArcadeRankings[0].name, "Night Owls");
  EXPECT_EQ(RankingKey(gArcadeRankings[0]), 10'000);
  EXPECT_EQ(gArcadeRankings[0].players[3].totalScore, 4000);
  // The same total now stands in first place, so the search gives position 1.
  EXPECT_EQ(gFrontEnd.FindRankingPosition(team, 0), 1) << "an equal total does not beat it";
}

TEST_F(GameTypeFilesPlayTest, KeepAndTheFileKindDecideWhichImagesALoadFills) {
  struct Case {
    int (*load)(const char*, uint8_t);
    const char* path;
    uint8_t keep;
    bool backupFilled, saveFilled;
  };
  // The keep flag alone decides the backup image, for both kinds of file. The save image is filled
  // by a game-type load and left alone by a Quorvel load, with either flag.
  const Case cases[] = {
      {LoadGameTypeFile, "GameTypes/Pexmora Classic.gty", 0, false, true},
      {LoadGameTypeFile, "GameTypes/Pexmora Classic.gty", 1, true, true},
      {LoadQuorvelFile, "Quorvels/Pexmora Starter.qvl", 0, false, false},
      {LoadQuorvelFile, "Quorvels/Pexmora Starter.qvl", 1, true, false},
  };
  for (const Case& c : cases) {
    // An image that the load leaves alone still carries its planted name afterwards.
    std::strcpy(gGameTypeSaveImage.name, "save before");
    std::strcpy(gGameTypeBackupImage.name, "backup before");
    c.load(c.path, c.keep);
    const std::string loaded = gGameTypeImage.name;
    // An empty loaded name would make the comparisons below say little.
    EXPECT_NE(loaded, "") << c.path;
    EXPECT_EQ(std::string(gGameTypeBackupImage.name), c.backupFilled ? loaded : "backup before") << c.path;
    EXPECT_EQ(std::string(gGameTypeSaveImage.name), c.saveFilled ? loaded : "save before") << c.path;
  }
}

TEST_F(GameTypeFilesPlayTest, SavesGoByTheSaveKindAndTheSanitizedName) {
  struct Case {
    int32_t saveKind;
    const char* name;
    const char* file;
  };
  // Only the game-type kind goes to GameTypes with .gty; the other three kinds go to Quorvels with
  // .qvl. The names show what is dropped: the colon, question mark and final dot of "my:type?."
  // leave "mytype", and "mix " loses its trailing space.
  const Case cases[] = {{SaveKindGameType, "my:type?.", "GameTypes/mytype.gty"},
                        {SaveKindQuorvel, "Q*one", "Quorvels/Qone.qvl"},
                        {SaveKindChallenge, "chal", "Quorvels/chal.qvl"},
                        {SaveKindMixed, "mix ", "Quorvels/mix.qvl"}};
  for (const Case& c : cases) {
    // The names differ in length, so the whole field is cleared to leave no tail of the previous
    // one.
    std::memset(gGameTypeSaveImage.name, 0, sizeof gGameTypeSaveImage.name);
    std::strcpy(gGameTypeSaveImage.name, c.name);
    gGameTypeSaveImage.saveKind = c.saveKind;
    // Planted in the live image, not in the save image, so only the save itself can carry it
    // across.
    gGameTypeImage.rankings[5].players[0].totalScore = 77;
    SaveGameTypeFile();
    ASSERT_TRUE(fs::is_regular_file(c.file)) << c.file;
    EXPECT_EQ(gGameTypeSaveImage.rankings[5].players[0].totalScore, 77) << "rankings refreshed from the live image";
  }
  // The workshop's saves: a Quorvel, a game type, and no other type.
  std::strcpy(gGameTypeBackupImage.name, "Bench");
  // Type 1 writes a Quorvel and type 2 a game type, both under the backup image's name; another
  // type returns -1 and prints an error.
  EXPECT_EQ(SaveBackupImageFile(1), 0);
  EXPECT_EQ(SaveBackupImageFile(2), 0);
  EXPECT_TRUE(fs::is_regular_file("Quorvels/Bench.qvl"));
  EXPECT_TRUE(fs::is_regular_file("GameTypes/Bench.gty"));
  testing::internal::CaptureStderr();
  EXPECT_EQ(SaveBackupImageFile(3), -1);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("Error: Invalid save type"), std::string::npos);
  // Saving and relisting shows the new Quorvel.
  std::strcpy(gGameTypeBackupImage.name, "Another");
  SaveQuorvelAndRelist(1);
  std::vector<std::string> listed;
  for (int i = 0; i < gQuorvelFiles.count; ++i) listed.emplace_back(gQuorvelFiles.entries[i].displayName);
  // The relisting reads the folder again, so it also finds the files saved earlier in this test.
  // The order ignores case: "chal" and "mix" stand between "Bench" and "Pexmora Starter".
  EXPECT_EQ(listed, (std::vector<std::string>{"Another", "Bench", "chal", "mix", "Pexmora Starter", "Qone"}));
}

TEST_F(GameTypeFilesPlayTest, AFailedSaveKeepsWhatWasThereAndSaysSo) {
  // A folder where the file would go: nothing can replace it.
  fs::create_directories("GameTypes/Blocked.gty/inside");
  std::strcpy(gGameTypeBackupImage.name, "Blocked");
  testing::internal::CaptureStderr();
  EXPECT_EQ(SaveBackupImageFile(2), -3);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("Error: Error opening file for writing"), std::string::npos);
  EXPECT_TRUE(fs::is_directory("GameTypes/Blocked.gty/inside"));

  std::strcpy(gGameTypeSaveImage.name, "Blocked");
  gGameTypeSaveImage.saveKind = SaveKindGameType;
  testing::internal::CaptureStderr();
  // This way of saving is judged by its message alone, whereas the backup save above also returned
  // -3.
  SaveGameTypeFile();
  EXPECT_NE(testing::internal::GetCapturedStderr().find("Error: Error opening file for writing"), std::string::npos);
  EXPECT_TRUE(fs::is_directory("GameTypes/Blocked.gty/inside"));
}

// A save is made whole beside the old file and renamed over it: the old
// file is never opened for writing, so another name for it (a hard link, or
// a reader holding it open) still sees the old bytes, and a save that fails
// midway cannot leave half a file.
TEST_F(GameTypeFilesPlayTest, ASaveReplacesTheOldFileInsteadOfWritingIntoIt) {
  struct Case {
    const char* file;
    int32_t saveKind;
    bool backupSave;
  };
  // Both ways of saving are tried with both kinds of file.
  const Case cases[] = {{"GameTypes/Linked.gty", SaveKindGameType, false},
                        {"Quorvels/Linked.qvl", SaveKindQuorvel, false},
                        {"GameTypes/Linked.gty", SaveKindGameType, true},
                        {"Quorvels/Linked.qvl", SaveKindQuorvel, true}};
  for (const Case& c : cases) {
    // Creating a hard link fails if the name exists, and the previous case left one.
    fs::remove("old-name");
    TempFolderTest::WriteText(c.file, "the old file");
    // Both names now share the same bytes on disk. Writing into the file would change what
    // "old-name" reads; renaming a new file over it leaves "old-name" on the old bytes.
    fs::create_hard_link(c.file, "old-name");
    GameTypeImage& image = c.backupSave ? gGameTypeBackupImage : gGameTypeSaveImage;
    std::memset(image.name, 0, sizeof image.name);
    std::strcpy(image.name, "Linked");
    image.saveKind = c.saveKind;
    if (c.backupSave) {
      EXPECT_EQ(SaveBackupImageFile(c.saveKind == SaveKindGameType ? 2 : 1), 0);
    } else {
      SaveGameTypeFile();
    }
    EXPECT_EQ(TempFolderTest::ReadText("old-name"), "the old file") << c.file;
    // The image is encoded after the save because SaveGameTypeFile first refreshes its rankings,
    // which can change the encoded length.
    EXPECT_EQ(fs::file_size(c.file), Coded(image).size()) << c.file;
  }
}

// Files made to hold what no reader can take: loading brings them into
// range, and the game plays them.
TEST_F(GameTypeFilesPlayTest, ACraftedFileIsTakenIntoRangeAndPlays) {
  auto image = std::make_unique<GameTypeImage>();
  // The record starts from the running game's own values, so only the fields spoiled below are out
  // of range.
  gGameWorld.PackGameType(&image->commonList.records[0]);
  GameTypeRecord& r = image->commonList.records[0];
  r.lineupSize = 1000;  // word 150
  r.bagCopies = 1000;   // word 515
  r.shapeCount = 9;     // word 13
  r.humanSeats = 1;
  r.computerSeats = 12;
  r.lineupSlots[3] = 5000;
  r.ghostModes[0] = 99;
  // The record's weights begin at weight 3, so this is weight 34 of the arena, which must come out
  // as 1 and not 0.
  r.aiWeights[34 - 3] = 0;
  r.shapeWeights[0][2] = -4;
  image->commonCount = 500;
  image->ultimateCounts[4] = -3;
  // Fills the field to its last byte with no terminator. The load must end it, which leaves 127
  // characters.
  std::memset(image->name, 'x', sizeof image->name);
  std::memset(image->commonList.records[7].name, 'y', sizeof image->commonList.records[7].name);
  fs::create_directories("GameTypes");
  TempFolderTest::WriteBytes("GameTypes/crafted.gty", Coded(*image));

  gArena.gameMode = GameModeArcade;
  // Keep is 1 so that the backup image is filled as well: the removal at the end works on that
  // image.
  const std::string said = LoadMessages(LoadGameTypeFile, "GameTypes/crafted.gty", 1);
  EXPECT_EQ(said.find("Error"), std::string::npos) << said;
  // Values that are too large come down to the top of their range (1000 to 100, 5000 to 20, 99 to
  // 5), and negative ones come up to 0. None of this is reported as an error.
  EXPECT_EQ(S().lineupSize, 100);
  EXPECT_EQ(S().bagCopies, 14);
  EXPECT_EQ(S().shapeCount, 4);
  EXPECT_EQ(S().computerSeats, 4);
  EXPECT_EQ(S().lineupSlots[3], 20);
  EXPECT_EQ(gArena.ghostMode[0], 5);
  EXPECT_EQ(gArena.aiWeights[34], 1);
  EXPECT_EQ(gArena.shapeWeights[0].weight, 0);
  EXPECT_EQ(gGameTypeImage.commonCount, 50);
  EXPECT_EQ(gGameTypeImage.ultimateCounts[4], 0);
  EXPECT_EQ(std::strlen(gGameTypeImage.name), 127u);
  EXPECT_EQ(std::strlen(gGameTypeImage.commonList.records[7].name), 127u);
  Play(120);
  // The workshop's list operations stay inside the list whatever the count said.
  RemoveQuorvelEntry(&gGameTypeBackupImage, 0);
  // The file claimed 500 records; the load made that 50, and the removal takes one off.
  EXPECT_EQ(gGameTypeBackupImage.commonCount, 49);
}

class QuorvelListsTest : public GameTypeFilesPlayTest {
 protected:
  void SetUp() override {
    GameTypeFilesPlayTest::SetUp();
    // Has to follow the base SetUp, since the start-up it runs may fill the images.
    std::memset(&gGameTypeBackupImage, 0, sizeof gGameTypeBackupImage);
  }
  // The backup image's common list holding records marked 1..n.
  static void CommonList(int n) {
    // Slots from n on keep what they held, so callers clear the image first. n must not exceed the
    // list's size.
    for (int i = 0; i < n; ++i) Mark(gGameTypeBackupImage.commonList.records[i], i + 1);
    gGameTypeBackupImage.commonCount = n;
  }
};

TEST_F(QuorvelListsTest, AddingPacksTheLiveGameTypeIntoTheChosenList) {
  struct Case {
    const char* what;
    int list, bank, count, index;
    int filledSlot, countAfter;
  };
  // An index of -1 appends at the count and raises it by one, unless the list is full. Any other
  // index within the list overwrites that slot and leaves the count alone, even past it: index 3
  // with a count of 1 fills slot 3 and the count stays 1. A filledSlot of -1 means that no slot
  // may change.
  const Case cases[] = {
      {"append to an empty common list", 0, 0, 0, -1, 0, 1},
      {"append after three", 0, 0, 3, -1, 3, 4},
      {"append to a full list", 0, 0, 50, -1, -1, 50},
      {"replace a slot past the count", 0, 0, 1, 3, 3, 1},
      {"replace slot 49", 0, 0, 50, 49, 49, 50},
      {"an index of 50 changes nothing", 0, 0, 2, 50, -1, 2},
      {"append to Ultimate bank 9", 1, 9, 0, -1, 0, 1},
      {"append to Lines Challenge bank 2", 2, 2, 5, -1, 5, 6},
      {"append to Time Challenge bank 4", 3, 4, 0, -1, 0, 1},
  };
  // The live lineup size is the mark: it turns up in whichever slot the settings are packed into.
  S().lineupSize = 42;
  for (const Case& c : cases) {
    std::memset(&gGameTypeBackupImage, 0, sizeof gGameTypeBackupImage);
    gMenuScreens.workshopList = c.list;
    // All three bank selectors get the same number, so the list selector alone decides which of
    // them counts.
    gMenuScreens.ultimateBank = gMenuScreens.linesBank = gMenuScreens.timeBank = c.bank;
    const QuorvelListRef ref = SelectedQuorvelList(gGameTypeBackupImage);
    ASSERT_NE(ref.list, nullptr) << c.what;
    *ref.count = c.count;
    AddGameTypeToQuorvel(c.index);
    EXPECT_EQ(*ref.count, c.countAfter) << c.what;
    // Every slot is looked at, so a record written to the wrong place fails as well as a missing
    // one.
    for (int slot = 0; slot < kQuorvelListRecords; ++slot) {
      EXPECT_EQ(ref.list->records[slot].lineupSize, slot == c.filledSlot ? 42 : 0) << c.what << " slot " << slot;
    }
  }
  // The selectors still hold the last case's values, list 3 and bank 4.
  EXPECT_EQ(SelectedQuorvelList(gGameTypeBackupImage).list, &gGameTypeBackupImage.timeLists[4]);
  // A negative common count becomes 0 first.
  std::memset(&gGameTypeBackupImage, 0, sizeof gGameTypeBackupImage);
  gMenuScreens.workshopList = 0;
  // From -4 the count is first raised to 0 and then by the appended record to 1.
  gGameTypeBackupImage.commonCount = -4;
  AddGameTypeToQuorvel(-1);
  EXPECT_EQ(gGameTypeBackupImage.commonCount, 1);
}

TEST_F(QuorvelListsTest, RemovingAndSwappingReorderTheList) {
  struct Case {
    const char* what;
    int count;
    void (*op)();
    std::string after;
    int countAfter;
  };
  // A removal moves the later records down one slot and leaves the last one where it was: r1 r2 r3
  // becomes r2 r3 r3 with a count of 2. An index past the last record moves nothing but still
  // lowers the count, which stops at 0. A swap ignores the count, so r1 can change places with the
  // empty slot 2.
  const Case cases[] = {
      {"remove the first of three", 3, [] { RemoveQuorvelEntry(&gGameTypeBackupImage, 0); }, "r2 r3 r3 ", 2},
      {"remove the middle of three", 3, [] { RemoveQuorvelEntry(&gGameTypeBackupImage, 1); }, "r1 r3 r3 ", 2},
      {"remove past the last", 3, [] { RemoveQuorvelEntry(&gGameTypeBackupImage, 9); }, "r1 r2 r3 ", 2},
      {"remove from an empty list", 0, [] { RemoveQuorvelEntry(&gGameTypeBackupImage, 0); }, "   ", 0},
      {"swap first and last", 3, [] { MoveQuorvelEntry(&gGameTypeBackupImage, 0, 2); }, "r3 r2 r1 ", 3},
      {"swap with itself", 3, [] { MoveQuorvelEntry(&gGameTypeBackupImage, 1, 1); }, "r1 r2 r3 ", 3},
      {"swap past the count", 1, [] { MoveQuorvelEntry(&gGameTypeBackupImage, 0, 2); }, "  r1 ", 1},
  };
  for (const Case& c : cases) {
    std::memset(&gGameTypeBackupImage, 0, sizeof gGameTypeBackupImage);
    CommonList(c.count);
    c.op();
    EXPECT_EQ(Names(gGameTypeBackupImage.commonList, 3), c.after) << c.what;
    EXPECT_EQ(gGameTypeBackupImage.commonCount, c.countAfter) << c.what;
  }
}

TEST_F(QuorvelListsTest, CopyingIntoABankLeavesTheCountsAlone) {
  struct Case {
    void (*copy)(int, int);
    QuorvelList* banks;
    int32_t* counts;
  };
  // The pointers lead into the global backup image, whose address is fixed, so they stay good when
  // the loop clears its contents.
  const Case cases[] = {
      {CopyQuorvelToUltimateBank, gGameTypeBackupImage.ultimateLists, gGameTypeBackupImage.ultimateCounts},
      {CopyQuorvelToLinesBank, gGameTypeBackupImage.linesLists, gGameTypeBackupImage.linesCounts},
      {CopyQuorvelToTimeBank, gGameTypeBackupImage.timeLists, gGameTypeBackupImage.timeCounts},
  };
  for (const Case& c : cases) {
    std::memset(&gGameTypeBackupImage, 0, sizeof gGameTypeBackupImage);
    CommonList(2);
    Mark(gGameTypeBackupImage.commonList.records[49], 50);  // past the count: copied too
    // A count that matches neither the two records copied nor an empty list, so any update of it
    // would show.
    c.counts[9] = 7;
    // With 0 as second argument the whole common list is copied into the bank; with 1, below, the
    // bank is emptied.
    c.copy(9, 0);
    EXPECT_EQ(c.counts[9], 7);
    EXPECT_EQ(std::memcmp(&c.banks[9], &gGameTypeBackupImage.commonList, sizeof(QuorvelList)), 0);
    // The neighbouring bank must stay untouched.
    EXPECT_EQ(c.banks[8].records[0].lineupSize, 0);
    c.copy(9, 1);
    EXPECT_EQ(c.counts[9], 7);
    EXPECT_EQ(c.banks[9].records[0].lineupSize, 0);
    EXPECT_EQ(c.banks[9].records[49].lineupSize, 0);
  }
  // The message counts banks from 1, so bank 9 is reported as 10.
  CopyQuorvelToUltimateBank(9, 0);
  EXPECT_STREQ(gTextBuffer, "Successfully copied quorvelGameTypes to quorvelGameTypesUltimate[10].\n");
}

TEST_F(QuorvelListsTest, ApplyingTakesTheRecordOfTheListTheSourceNames) {
  // Live lists marked by kind and bank, and the backup's likewise.
  auto markLists = [](GameTypeImage& image, int base) {
    // Each list gets its own number in slot 2: base + 1 for the common list, then base + 10, 20 or
    // 30 plus the bank. With bases 0 and 50, the lineup size after applying tells which image,
    // kind and bank it came from.
    Mark(image.commonList.records[2], base + 1);
    for (int b = 0; b < kChallengeBanks; ++b) {
      Mark(image.ultimateLists[b].records[2], base + 10 + b);
      Mark(image.timeLists[b].records[2], base + 20 + b);
      Mark(image.linesLists[b].records[2], base + 30 + b);
    }
  };
  markLists(gGameTypeImage, 0);
  markLists(gGameTypeBackupImage, 50);
  gMenuScreens.ultimateBank = 1;
  gMenuScreens.linesBank = 2;
  gMenuScreens.timeBank = 3;
  // The six bank numbers all differ, so taking a bank from the wrong selector gives a wrong mark.
  // They are set once, before the loop, so the later cases also need applying a record to leave
  // them alone.
  S().ultimateBank = 4;
  S().timeChallengeBank = 5;
  S().linesChallengeBank = 6;
  struct Case {
    const char* what;
    int32_t gameMode;
    int source;
    int32_t lineupSize;
  };
  // Source 0 reads the live image and lets the game mode choose the list: Ultimate with bank 4
  // gives 10 + 4 = 14. Sources 1 to 4 read the backup image whatever the mode: the workshop's
  // Lines Challenge bank 2 gives 50 + 30 + 2 = 82.
  const Case cases[] = {
      {"Arcade plays the common list", GameModeArcade, 0, 1},
      {"Advanced plays the common list", GameModeAdvanced, 0, 1},
      {"Kid plays the common list", GameModeKid, 0, 1},
      {"Ultimate plays the list of word 522", GameModeUltimate, 0, 14},
      {"Time Challenge plays the list of word 523", GameModeTimeChallenge, 0, 25},
      {"Lines Challenge plays the list of word 524", GameModeLinesChallenge, 0, 36},
      {"the workshop's common list", GameModeTimeChallenge, 1, 51},
      {"the workshop's Ultimate bank", GameModeArcade, 2, 61},
      {"the workshop's Lines Challenge bank", GameModeArcade, 3, 82},
      {"the workshop's Time Challenge bank", GameModeArcade, 4, 73},
  };
  for (const Case& c : cases) {
    // No list carries the mark 99, so if it is still there, nothing was applied.
    S().lineupSize = 99;
    gArena.gameMode = c.gameMode;
    ApplyQuorvelEntry(2, c.source);
    EXPECT_EQ(S().lineupSize, c.lineupSize) << c.what;
  }
  // A mode outside 1..6 applies nothing.
  S().lineupSize = 99;
  gArena.gameMode = 9;
  ApplyQuorvelEntry(2, 0);
  EXPECT_EQ(S().lineupSize, 99);
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
