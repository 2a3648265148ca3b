// The game-type editor, its file lists and the Quorvel and challenge
// workshop through whole frames of the program: the browser opened over a
// running four-player game, its "Game Type" view turned on, and clicks and
// keys injected. What the view edits is read from the backup image at the
// byte offsets of the stored format.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/RunFrame.h"
#include "app/Shell.h"
#include "common/FrameState.h"
#include "common/FrontEnd.h"
#include "common/ScreenStates.h"
#include "engine/Input.h"
#include "engine/Transition.h"
#include "options/MenuScreens.h"
#include "options/OptionsBrowser.h"
#include "options/workshop/GameTypeWorkshop.h"
#include "platform/Input.h"
#include "tests/TempFolder.h"
#include "tests/support/FrameDriving.h"
#include "tumblix/Arena.h"
#include "tumblix/GameTypeImage.h"
#include "tumblix/GameTypeSettings.h"
#include "tumblix/QuickStart.h"

namespace {
namespace PEXMORA_UNITY_ID {

using testsupport::Frames;
using testsupport::PressKeys;
using testsupport::MoveTo;
using testsupport::ClickAt;
using testsupport::RightClickAt;

constexpr uint8_t kEsc = 0x01, kEnter = 0x1C, kQ = 0x10, kW = 0x11, kE = 0x12, kR = 0x13;

// Offsets of the stored image and record.
constexpr size_t kWorkingList = 7'688'320, kUltimateLists = 7'893'920, kTimeLists = 9'949'920,
                 kLinesLists = 12'005'920, kUltimateHeaders = 14'061'920, kLinesNames = 14'064'520,
                 kWorkingCount = 14'067'124, kUltimateCounts = 14'067'128, kTimeCounts = 14'067'168,
                 kLinesCounts = 14'067'208, kSaveKind = 14'067'248, kLineInterval = 14'067'252,
                 kShapeInterval = 14'067'256, kLinesOn = 14'067'348, kTimeOn = 14'067'388;
constexpr size_t kRecord = 4112, kList = 50 * kRecord;

uint8_t* Image() { return reinterpret_cast<uint8_t*>(&gGameTypeBackupImage); }
int32_t I32(size_t offset) {
  int32_t v;
  std::memcpy(&v, Image() + offset, 4);
  return v;
}
void SetI32(size_t offset, int32_t v) { std::memcpy(Image() + offset, &v, 4); }
float F32(size_t offset) {
  float v;
  std::memcpy(&v, Image() + offset, 4);
  return v;
}
std::string Str(size_t offset) { return std::string(reinterpret_cast<const char*>(Image() + offset)); }
void SetStr(size_t offset, const char* text) { std::strcpy(reinterpret_cast<char*>(Image() + offset), text); }
bool Zero(size_t offset, size_t length) {
  for (size_t i = 0; i < length; ++i) {
    if (Image()[offset + i] != 0) return false;
  }
  return true;
}

void ResetState() {
  ResetGameTypeView();
  gOptionsBrowserPage = 0;
  gOptionsTypingMode = 0;
  gOptionsSortByName = 1;
  gOptionGroupsReload = 1;
  gGameTypeViewOn = 0;
  gGameTypeViewReturn = 0;
  gTextEntryActive = 0;
  gChallengeSavedCount = 0;
  gFrontEnd.optionFilter = -1;
  gMenuScreens.workshopList = 0;
  gMenuScreens.ultimateBank = 0;
  gMenuScreens.linesBank = 0;
  gMenuScreens.timeBank = 0;
  std::memset(&gGameTypeBackupImage, 0, sizeof gGameTypeBackupImage);
}

class GameTypeWorkshopTest : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(testsupport::StartGameForTest());
    ResetState();
    gFrontEnd.inGameMenuOpen = 0;
    ASSERT_EQ(StartQuickTumblix(4), 1);
    Frames(3);
    ASSERT_EQ(gArena.screenState, ScreenTumblixPlay);
    // The browser, then its "Game Type" view: the editor.
    MoveTo(150, 250);
    PressKeys({kEsc});
    ASSERT_EQ(gArena.screenState, ScreenGameOptions);
    ClickAt(60, 281);
    ASSERT_EQ(gArena.screenState, ScreenOptionsBrowser);
    ClickAt(60, 305);
    ASSERT_EQ(gGameTypeViewOn, 1u);
    ASSERT_EQ(gWorkshopView, 1);
    std::memset(&gGameTypeBackupImage, 0, sizeof gGameTypeBackupImage);
  }
  void TearDown() override {
    testsupport::StopInputForTest();
    gPadEscape = 0;
    gQuickTumblixSeats = 0;
    gArena.screenState = ScreenMainMenu;
    gMenuScreens.optionsReturnScreen = ScreenMainMenu;
    ResetState();
    ShutdownGame();
    TempFolderTest::TearDown();
  }
  // The editor's four buttons, the workshop's controls.
  static void EditorButton(int i) { ClickAt(310, 440 + 25 * i); }
  static void OpenWorkshop() {
    EditorButton(0);
    ASSERT_EQ(gWorkshopView, 3);
    MoveTo(250, 560);  // over BACK's panel edge: no control of the view
    MoveTo(20, 40);
  }
  static void ClickKind() { ClickAt(217, 153); }
  static void ClickListButton() { ClickAt(217, 290); }
  static void ClickBankName(bool right = false) { ClickAt(217, 320, testsupport::LeftOrRight(right)); }
  static void ClickOnOff() { ClickAt(217, 345); }
  static void ClickClearBank() { ClickAt(217, 370); }
  static void ClickNew() { ClickAt(467, 125); }
  static void ClickAdd() { ClickAt(377, 125); }
  static void ClickRow(int row, bool right = false) { ClickAt(400, 115 + 28 * row + 10, testsupport::LeftOrRight(right)); }
  static void ClickRowButton(int row, int x) { ClickAt(x, 115 + 28 * row + 10); }
  static void ClickBack() { ClickAt(250, 568); }
  // Fills the working list with named entries.
  static void WorkingList(const std::vector<std::string>& names) {
    for (size_t i = 0; i < names.size(); ++i) SetStr(kWorkingList + i * kRecord, names[i].c_str());
    SetI32(kWorkingCount, static_cast<int32_t>(names.size()));
  }
  static std::string EntryName(int i) { return Str(kWorkingList + static_cast<size_t>(i) * kRecord); }
};

// The Quorvel type's button steps 0 -> 1 -> 3 -> 0 and 2 -> 3, setting the
// intervals on reaching 0 and 1 and leaving them on reaching 3.
TEST_F(GameTypeWorkshopTest, QuorvelTypeStepsWithItsIntervals) {
  OpenWorkshop();
  struct Case {
    int32_t from, to;
    int32_t line;          // -1: left as it was (77)
    int32_t shapeLow, shapeHigh;  // shapeLow -1: left as it was (55)
  };
  const Case cases[] = {{0, 1, 10, 0, 0}, {1, 3, -1, -1, -1}, {3, 0, 0, 10, 14}, {2, 3, -1, -1, -1}};
  for (const Case& c : cases) {
    SetI32(kSaveKind, c.from);
    SetI32(kLineInterval, 77);
    SetI32(kShapeInterval, 55);
    ClickKind();
    EXPECT_EQ(I32(kSaveKind), c.to) << c.from;
    EXPECT_EQ(I32(kLineInterval), c.line < 0 ? 77 : c.line) << c.from;
    const int32_t shape = I32(kShapeInterval);
    if (c.shapeLow < 0) {
      EXPECT_EQ(shape, 55) << c.from;
    } else {
      EXPECT_GE(shape, c.shapeLow) << c.from;
      EXPECT_LE(shape, c.shapeHigh) << c.from;
    }
  }
}

// "New" packs an entry after the last one with a new entry's fields, and
// the next frame types its name; Enter ends the naming.
TEST_F(GameTypeWorkshopTest, NewEntryTakesItsFieldsAndIsNamed) {
  OpenWorkshop();
  WorkingList({"first"});
  SetI32(kSaveKind, 2);
  SetI32(kLineInterval, 12);
  SetI32(kShapeInterval, 13);
  gArena.settings->speedIncrease = 31;
  const size_t r = kWorkingList + kRecord;
  SetI32(r + 3160, 1);  // left over in the slot: the new entry clears it
  ClickNew();
  EXPECT_EQ(I32(kWorkingCount), 2);
  EXPECT_EQ(I32(r + 3148), 31) << "speed increase";
  EXPECT_EQ(I32(r + 3152), 13) << "shape frequency";
  EXPECT_EQ(I32(r + 3156), 12) << "line frequency";
  for (size_t at : {3160u, 3164u, 3168u, 3180u, 3188u}) EXPECT_EQ(I32(r + at), 0) << at;
  EXPECT_EQ(F32(r + 3172), 0.0f);
  EXPECT_EQ(I32(r + 3176), 2) << "the save kind as the switch type";
  EXPECT_EQ(I32(r + 3184), 1) << "used";
  EXPECT_EQ(gWorkshopNamingNew, 1);
  EXPECT_EQ(gOptionsTypingMode, 1) << "the new entry's name is typed";
  EXPECT_EQ(gWorkshopRenameEntry, 1);
  PressKeys({kQ});
  PressKeys({kW});
  PressKeys({kEnter});
  EXPECT_EQ(EntryName(1), "qw");
  EXPECT_EQ(gOptionsTypingMode, 0);
  EXPECT_EQ(gWorkshopNamingNew, 0);
  EXPECT_EQ(EntryName(0), "first");
}

// A list of 50 takes nothing more: "New" and "Add Game Type" leave the
// list, the records after it and the typing alone.
TEST_F(GameTypeWorkshopTest, FullListRefusesNewAndAdd) {
  struct Case {
    int32_t list, bank;
    size_t count;
    size_t after;  // the bytes that follow the list's last record
  };
  const Case cases[] = {{0, 0, kWorkingCount, kUltimateLists}, {2, 9, kLinesCounts + 36, kUltimateHeaders}};
  OpenWorkshop();
  for (const Case& c : cases) {
    gMenuScreens.workshopList = c.list;
    gMenuScreens.linesBank = c.bank;
    SetI32(c.count, 50);
    SetStr(c.after, "kept");
    SetStr(c.after == kUltimateHeaders ? kLinesNames : kUltimateLists + 200, "also kept");
    ClickNew();
    EXPECT_EQ(I32(c.count), 50) << c.list;
    EXPECT_EQ(Str(c.after), "kept") << c.list;
    EXPECT_EQ(gWorkshopNamingNew, 0) << c.list;
    EXPECT_EQ(gOptionsTypingMode, 0) << c.list;
    ClickAdd();
    EXPECT_EQ(gWorkshopFileList, 0) << c.list;
    EXPECT_EQ(I32(c.count), 50) << c.list;
  }
}

// A bank's On copies the working list's 50 records and count; Off and
// "Clear Game Types" empty it, only Off changes the flag. Each kind uses its
// own bank index and flags.
TEST_F(GameTypeWorkshopTest, BankOnOffAndClear) {
  struct Case {
    int clicks;  // of the list button: 1 Ultimate, 2 Lines, 3 Time
    size_t lists, counts, flag0;
    size_t flagStep;
  };
  const Case cases[] = {{1, kUltimateLists, kUltimateCounts, kUltimateHeaders + 136, 260},
                        {2, kLinesLists, kLinesCounts, kLinesOn, 4},
                        {3, kTimeLists, kTimeCounts, kTimeOn, 4}};
  OpenWorkshop();
  WorkingList({"a", "b", "c"});
  SetStr(kWorkingList + 49 * kRecord, "past the count");
  for (const Case& c : cases) {
    gMenuScreens.workshopList = 0;
    gMenuScreens.ultimateBank = gMenuScreens.linesBank = gMenuScreens.timeBank = 0;
    for (int i = 0; i < c.clicks; ++i) ClickListButton();
    ASSERT_EQ(gMenuScreens.workshopList, c.clicks);
    ClickBankName();
    ClickBankName();  // bank 2
    const int32_t* indices[3] = {&gMenuScreens.ultimateBank, &gMenuScreens.linesBank, &gMenuScreens.timeBank};
    for (int k = 0; k < 3; ++k) EXPECT_EQ(*indices[k], k == c.clicks - 1 ? 2 : 0) << c.clicks;
    const size_t list = c.lists + 2 * kList, count = c.counts + 8, flag = c.flag0 + 2 * c.flagStep;

    ClickOnOff();
    EXPECT_EQ(I32(flag), 1) << c.clicks;
    EXPECT_EQ(I32(count), 3) << c.clicks;
    EXPECT_EQ(std::memcmp(Image() + list, Image() + kWorkingList, kList), 0) << "all 50 records";
    ClickOnOff();
    EXPECT_EQ(I32(flag), 0) << c.clicks;
    EXPECT_EQ(I32(count), 0) << c.clicks;
    EXPECT_TRUE(Zero(list, kList)) << c.clicks;

    ClickOnOff();
    ClickClearBank();
    EXPECT_EQ(I32(flag), 1) << "Clear Game Types leaves the flag";
    EXPECT_EQ(I32(count), 0) << c.clicks;
    EXPECT_TRUE(Zero(list, kList)) << c.clicks;
  }
}

// Swap exchanges two entries, "-" removes one (its record stays past the
// count), "Load" makes the entry current and clears the selection, and a
// right click renames.
TEST_F(GameTypeWorkshopTest, SwapRemoveLoadAndRename) {
  OpenWorkshop();
  WorkingList({"a", "b", "c"});
  ClickRow(1);
  EXPECT_EQ(gWorkshopSelectedEntry, 0);
  ClickRowButton(1, 379);  // "Swap"
  EXPECT_EQ(gWorkshopSwapSource, 0);
  ClickRow(3);
  EXPECT_EQ(EntryName(0), "c");
  EXPECT_EQ(EntryName(2), "a");
  EXPECT_EQ(gWorkshopSelectedEntry, -1);
  EXPECT_EQ(gWorkshopSwapSource, -1);

  ClickRow(1);
  ClickRowButton(1, 474);  // "-"
  EXPECT_EQ(I32(kWorkingCount), 2);
  EXPECT_EQ(EntryName(0), "b");
  EXPECT_EQ(EntryName(1), "a");
  EXPECT_EQ(EntryName(2), "a") << "the last record stays past the count";
  EXPECT_EQ(gWorkshopSelectedEntry, -1);

  ClickRow(2);
  EXPECT_EQ(gWorkshopSelectedEntry, 1);
  ClickRowButton(2, 336);  // "Load"
  EXPECT_EQ(gWorkshopSelectedEntry, -1);
  EXPECT_EQ(gWorkshopCurrentEntry, 1);

  ClickRow(1, true);
  EXPECT_EQ(gOptionsTypingMode, 1);
  EXPECT_EQ(gWorkshopRenameEntry, 0);
  PressKeys({kE});
  PressKeys({kEnter});
  EXPECT_EQ(EntryName(0), "be");
  EXPECT_EQ(gWorkshopRenameEntry, -1);

  // An empty slot opens the game-type file list.
  ClickRow(5);
  EXPECT_EQ(gWorkshopFileList, 1);
}

// BACK steps back one level at a time: the file list, the selection, the
// workshop, the editor, the browser.
TEST_F(GameTypeWorkshopTest, BackStepsOutOneLevelAtATime) {
  OpenWorkshop();
  WorkingList({"a"});
  ClickRow(1);
  ClickAdd();
  ASSERT_EQ(gWorkshopFileList, 1);
  ASSERT_EQ(gWorkshopSelectedEntry, 0);
  ClickBack();
  EXPECT_EQ(gWorkshopFileList, 0);
  EXPECT_EQ(gWorkshopSelectedEntry, 0);
  ClickBack();
  EXPECT_EQ(gWorkshopSelectedEntry, -1);
  EXPECT_EQ(gWorkshopView, 3);
  ClickBack();
  EXPECT_EQ(gWorkshopView, 1);
  EXPECT_EQ(gArena.screenState, ScreenOptionsBrowser);
  ClickBack();
  EXPECT_EQ(gArena.screenState, ScreenGameOptions);
}

// The name and the description: Enter on an empty text keeps typing, Enter
// on a text ends it; a right click empties the description; typing stays
// within the fields.
TEST_F(GameTypeWorkshopTest, EditorTyping) {
  ClickAt(310, 140);
  EXPECT_EQ(gOptionsTypingMode, 1);
  PressKeys({kEnter});
  EXPECT_EQ(gOptionsTypingMode, 1) << "an empty name keeps typing";
  PressKeys({kR});
  PressKeys({kEnter});
  EXPECT_EQ(gOptionsTypingMode, 0);
  EXPECT_EQ(Str(0), "r");

  ClickAt(310, 280);
  EXPECT_EQ(gOptionsTypingMode, 2);
  PressKeys({kEnter});
  EXPECT_EQ(gOptionsTypingMode, 2);
  PressKeys({kQ});
  PressKeys({kEnter});
  EXPECT_EQ(Str(128), "q");
  RightClickAt(310, 280);
  EXPECT_TRUE(Zero(128, 512));

  // A full field takes no more.
  std::memset(Image() + 128, 'x', 511);
  ClickAt(310, 280);
  PressKeys({kQ});
  EXPECT_EQ(Image()[128 + 511], 0);
  EXPECT_EQ(Str(128), std::string(511, 'x'));
}

// "%d/512" counts the wrapped description up to its end or its first "_".
TEST(GameTypeDescriptionCount, CountsToTheFirstUnderscore) {
  struct Case {
    std::string text;
    int count;
  };
  // A long text counts its wrapped form (line breaks included), at most 512.
  const Case cases[] = {{"", 0},  {"abc", 3}, {"ab_cd", 2}, {"ab cd_ef", 5}, {"_", 0},
                        {std::string(600, 'y'), 512}};
  for (const Case& c : cases) EXPECT_EQ(DescriptionCount(c.text.c_str()), c.count) << c.text;
}

// The save goes to GameTypes for kind 3, else to Quorvels, with the typed
// name made a file name inside the folder; the notice follows a written
// file only.
TEST_F(GameTypeWorkshopTest, SaveGoesToItsFolderAndReportsOnlySuccess) {
  struct Case {
    int32_t kind;
    const char* name;
    const char* path;
  };
  const Case cases[] = {{0, "plain", "Quorvels/plain.qvl"},
                        {1, "../x", "Quorvels/x.qvl"},  // no hidden "..x.qvl"
                        {2, "a\\b", "Quorvels/ab.qvl"},
                        {3, "kind3", "GameTypes/kind3.gty"},
                        {3, "../up", "GameTypes/up.gty"}};
  for (const Case& c : cases) {
    std::memset(Image(), 0, 640);
    SetStr(0, c.name);
    SetI32(kSaveKind, c.kind);
    gNoticeText[0] = 0;
    EditorButton(3);
    EXPECT_TRUE(std::filesystem::is_regular_file(c.path)) << c.path;
    EXPECT_STREQ(gNoticeText, "Quorvel Challenge Saved") << c.path;
  }
  EXPECT_FALSE(std::filesystem::exists("x.qvl"));
  EXPECT_FALSE(std::filesystem::exists("up.gty"));

  // A folder that cannot be made: the save fails and says nothing was saved.
  std::filesystem::remove_all("Quorvels");
  WriteText("Quorvels", "a file where the folder goes");
  SetStr(0, "fails");
  SetI32(kSaveKind, 0);
  gNoticeText[0] = 0;
  testing::internal::CaptureStderr();
  EditorButton(3);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_STREQ(gNoticeText, "") << "no notice after a failed save";
  EXPECT_NE(said.find("Error"), std::string::npos) << said;
}

// The workshop never replaces a saved file: a name that is saved already
// (in a spelling the save would match) is refused with "The game type
// already exists." and the file stays byte for byte; no name at all (none
// left once made a file name) is refused too. No notice follows a refusal.
// The ranking save and the starter game types' save still replace.
TEST_F(GameTypeWorkshopTest, SaveRefusesAnExistingNameAndNoName) {
  struct Case {
    int32_t kind;
    const char* name;
    const char* existing;  // null: none
    const char* said;
  };
  const Case cases[] = {{3, "Mine", "GameTypes/Mine.gty", "The game type already exists."},
                        {3, "mINE", "GameTypes/Mine.gty", "The game type already exists."},
                        {1, "my:quest", "Quorvels/myquest.qvl", "The game type already exists."},
                        {0, "Quest", "Quorvels/Quest.qvl", "The game type already exists."},
                        {3, "", nullptr, "The game type has no name."},
                        {1, "", nullptr, "The game type has no name."},
                        {1, "<>?", nullptr, "The game type has no name."},
                        {3, "  ", nullptr, "The game type has no name."},   // once the hidden ".gty"
                        {3, "   ", nullptr, "The game type has no name."},  // once " .gty"
                        {1, ". .", nullptr, "The game type has no name."}};
  const std::string saved = "a saved file, not to be lost";
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " kind " + std::to_string(c.kind));
    if (c.existing) WriteText(c.existing, saved);
    std::memset(Image(), 0, 640);
    SetStr(0, c.name);
    SetI32(kSaveKind, c.kind);
    gNoticeText[0] = 0;
    testing::internal::CaptureStderr();
    EditorButton(3);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find(c.said), std::string::npos) << said;
    if (c.existing) {
      EXPECT_TRUE(ReadText(c.existing) == saved) << "the saved file is kept byte for byte";
    }
    EXPECT_STREQ(gNoticeText, "") << "no notice after a refused save";
  }
  EXPECT_FALSE(std::filesystem::exists("GameTypes/.gty"));
  EXPECT_FALSE(std::filesystem::exists("GameTypes/ .gty"));
  EXPECT_FALSE(std::filesystem::exists("Quorvels/.qvl"));
  size_t files = 0;
  for (const auto& folder : {"GameTypes", "Quorvels"}) {
    if (std::filesystem::is_directory(folder)) {
      for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(folder)) ++files;
    }
  }
  EXPECT_EQ(files, 3u) << "only the files the test wrote";

  // A new name saves.
  SetStr(0, "Fresh");
  SetI32(kSaveKind, 3);
  EditorButton(3);
  EXPECT_TRUE(std::filesystem::is_regular_file("GameTypes/Fresh.gty"));
  EXPECT_STREQ(gNoticeText, "Quorvel Challenge Saved");

  // The ranking save and the starter game types' save replace the file.
  std::memset(gGameTypeSaveImage.name, 0, sizeof gGameTypeSaveImage.name);
  std::strcpy(gGameTypeSaveImage.name, "Mine");
  gGameTypeSaveImage.saveKind = SaveKindGameType;
  SaveGameTypeFile();
  EXPECT_TRUE(ReadText("GameTypes/Mine.gty") != saved) << "replaced";
  WriteText("GameTypes/Mine.gty", saved);
  SetStr(0, "Mine");
  EXPECT_EQ(SaveBackupImageFile(2), 0);
  EXPECT_TRUE(ReadText("GameTypes/Mine.gty") != saved) << "replaced";
}

// Space while the name takes typing types a space and presses nothing,
// not even the save button under the pointer.
TEST_F(GameTypeWorkshopTest, SpaceInTheNameTypesASpaceAndPressesNothing) {
  constexpr uint8_t kM = 0x32, kY = 0x15, kT = 0x14, kSpace = 0x39;
  SetI32(kSaveKind, 3);
  ClickAt(310, 140);
  ASSERT_EQ(gOptionsTypingMode, 1);
  MoveTo(310, 440 + 25 * 3 + 5);  // over "Save Quorvel\Game Type"
  for (uint8_t key : {kM, kY, kSpace, kT}) PressKeys({key});
  EXPECT_EQ(Str(0), "my t");
  EXPECT_EQ(gOptionsTypingMode, 1);
  EXPECT_FALSE(std::filesystem::exists("GameTypes"));
  PressKeys({kEnter});
  EXPECT_EQ(gOptionsTypingMode, 0);
  EXPECT_EQ(Str(0), "my t");
}

// A Quorvel saved and loaded back through the file list is the same image
// byte for byte; a file that does not decode changes nothing.
TEST_F(GameTypeWorkshopTest, SaveAndLoadBackIsByteIdentical) {
  SetStr(0, "Round Trip");
  SetStr(128, "a description");
  WorkingList({"one", "two"});
  SetI32(kSaveKind, 1);
  SetI32(kLineInterval, 10);
  SetStr(kLinesNames + 128, "bank two");
  SetI32(kLinesOn + 4, 1);
  std::vector<uint8_t> saved(Image(), Image() + sizeof gGameTypeBackupImage);
  EditorButton(3);
  ASSERT_TRUE(std::filesystem::is_regular_file("Quorvels/Round Trip.qvl"));
  WriteText("Quorvels/broken.qvl", "not a coded image");
  ListQuorvelFiles();
  ASSERT_EQ(gQuorvelFiles.count, 2);

  std::memset(Image(), 0, sizeof gGameTypeBackupImage);
  SetStr(0, "untouched");
  EditorButton(1);
  ASSERT_EQ(gWorkshopFileList, 2);
  testing::internal::CaptureStderr();
  ClickAt(219, 100);  // "broken" sorts first
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(gWorkshopFileList, 0);
  EXPECT_NE(said.find("Decompression failed or wrong size"), std::string::npos) << said;
  EXPECT_EQ(Str(0), "untouched") << "a file that does not decode changes nothing";

  EditorButton(1);
  ClickAt(402, 100);
  EXPECT_EQ(gWorkshopFileList, 0);
  EXPECT_EQ(std::memcmp(Image(), saved.data(), saved.size()), 0);
}

// A game type chosen in the editor replaces the workshop image; one chosen
// in the workshop joins the list as a new entry named after the file.
TEST_F(GameTypeWorkshopTest, LoadFromEditorReplacesFromWorkshopAdds) {
  SetStr(0, "Source");
  SetStr(128, "its description");
  SetI32(kSaveKind, 3);
  EditorButton(3);
  ListGameTypeFiles();
  ASSERT_EQ(gGameTypeFiles.count, 1);

  std::memset(Image(), 0, sizeof gGameTypeBackupImage);
  EditorButton(2);
  ASSERT_EQ(gWorkshopFileList, 1);
  ClickAt(219, 100);
  EXPECT_EQ(Str(0), "Source");
  EXPECT_EQ(Str(128), "its description");

  std::memset(Image(), 0, sizeof gGameTypeBackupImage);
  SetStr(0, "Workshop");
  WorkingList({"kept"});
  SetI32(kShapeInterval, 12);
  OpenWorkshop();
  ClickAdd();
  ASSERT_EQ(gWorkshopFileList, 1);
  ClickAt(219, 100);
  EXPECT_EQ(Str(0), "Workshop") << "the workshop image stays";
  EXPECT_EQ(I32(kWorkingCount), 2);
  EXPECT_EQ(EntryName(0), "kept");
  EXPECT_EQ(EntryName(1), "Source");
  EXPECT_EQ(I32(kWorkingList + kRecord + 3152), 12) << "a new entry's fields";
  EXPECT_EQ(I32(kWorkingList + kRecord + 3184), 1);
  EXPECT_EQ(gWorkshopCurrentEntry, 1);

  // A file that does not decode adds nothing.
  WriteText("GameTypes/aaa.gty", "garbage");
  ListGameTypeFiles();
  ASSERT_EQ(gGameTypeFiles.count, 2);
  ClickAdd();
  testing::internal::CaptureStderr();
  ClickAt(219, 100);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("Decompression failed or wrong size"), std::string::npos) << said;
  EXPECT_EQ(I32(kWorkingCount), 2);
  EXPECT_EQ(gWorkshopCurrentEntry, 1);
}

// A list longer than one page: the browser's page buttons page it.
TEST_F(GameTypeWorkshopTest, LongFileListPages) {
  SetStr(0, "zz");
  EditorButton(3);
  std::filesystem::create_directories("Quorvels");
  for (int i = 0; i < 40; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "Quorvels/f%02d.qvl", i);
    std::filesystem::copy_file("Quorvels/zz.qvl", name);
  }
  ListQuorvelFiles();
  ASSERT_EQ(gQuorvelFiles.count, 41);
  std::memset(Image(), 0, sizeof gGameTypeBackupImage);
  EditorButton(1);
  ClickAt(400, 537);  // "Next Page"
  EXPECT_EQ(gOptionsBrowserPage, 1);
  EXPECT_EQ(gWorkshopFileList, 2);
  ClickAt(219, 100);  // the first file of page 1: f38
  EXPECT_EQ(gWorkshopFileList, 0);
  EXPECT_EQ(Str(0), "zz");
}

// The override editor edits the selected entry, or the current one with
// none selected: its switch type steps 0 -> 1 -> 2 -> 0 whatever the save
// kind, and its toggles flip between 0 and 1.
TEST_F(GameTypeWorkshopTest, OverrideEditorEditsTheEntry) {
  OpenWorkshop();
  WorkingList({"a", "b"});
  SetI32(kSaveKind, 3);
  const size_t e = kWorkingList + kRecord;
  SetI32(e + 3176, 1);
  ClickRow(2);
  ASSERT_EQ(gWorkshopSelectedEntry, 1);
  ClickAt(217, 265);  // "Game Mode:"
  ASSERT_EQ(gWorkshopOverrideOpen, 1);
  struct Step {
    int x, y;
    size_t field;
    int32_t expected;
  };
  const Step steps[] = {{217, 404, 3176, 2}, {217, 404, 3176, 0}, {217, 429, 3160, 1},
                        {217, 454, 3164, 1}, {217, 479, 3168, 1}, {217, 504, 3184, 1},
                        {217, 504, 3184, 0}};
  for (const Step& s : steps) {
    ClickAt(s.x, s.y);
    EXPECT_EQ(I32(e + s.field), s.expected) << s.field;
  }
  EXPECT_EQ(I32(kWorkingList + 3176), 0) << "the other entry is untouched";
  EXPECT_EQ(I32(kSaveKind), 3) << "the image's kind is untouched";
  ClickAt(217, 265);
  EXPECT_EQ(gWorkshopOverrideOpen, 0);
}

// The rule switches of the game type in force step their words; Give 'n' Go
// also sets the arena's copy and the wait word (1 only in mode 3).
TEST_F(GameTypeWorkshopTest, RuleSwitchesStepTheSettings) {
  OpenWorkshop();
  GameTypeSettings& s = *gArena.settings;
  s.shapeTransformation = 0;
  s.giveNGo = 0;
  s.landingBehavior = 0;
  s.mentorMode = 0;
  s.breakAwayEveryClear = 0;
  struct Case {
    int y;
    int32_t* word;
    std::vector<int32_t> steps;
  };
  const Case cases[] = {{467, &s.shapeTransformation, {1, 2, 3, 0}},
                        {484, &s.giveNGo, {1, 2, 3, 0}},
                        {501, &s.landingBehavior, {1, 2, 0}},
                        {518, &s.mentorMode, {1, 0}},
                        {535, &s.breakAwayEveryClear, {1, 0}}};
  for (const Case& c : cases) {
    for (int32_t expected : c.steps) {
      ClickAt(392, c.y);
      EXPECT_EQ(*c.word, expected) << c.y;
      if (c.word == &s.giveNGo) {
        EXPECT_EQ(gArena.giveNGoMode, expected);
        EXPECT_EQ(s.giveNGoWait, expected == 3 ? 1 : 0) << expected;
      }
    }
  }
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
