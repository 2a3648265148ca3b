// The picture-level editor's files through its own frame, as a player works
// it: "New" never writes over a level (the new file is selected, so "Save /
// Exit" writes there; a refused or abandoned "New" changes nothing), and the
// files the editor writes ("Save As", the thumbnails) stay in the one asset
// tree that holds the level, whatever the case of its folder on disk.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/Shell.h"
#include "common/AssetScans.h"
#include "common/LevelTables.h"
#include "common/ScreenStates.h"
#include "engine/Input.h"
#include "platform/Dialog.h"
#include "platform/FileNames.h"
#include "platform/Files.h"
#include "platform/Input.h"
#include "scenery/editors/LevelEditor.h"
#include "scenery/editors/LevelList.h"
#include "tests/TempFolder.h"
#include "tests/support/FrameDriving.h"
#include "tools/BmpWriter.h"
#include "tumblix/Arena.h"
#include "tumblix/GameWorld.h"

namespace {
namespace PEXMORA_UNITY_ID {

using testsupport::PlacePointer;
using testsupport::EditorClick;

namespace fs = std::filesystem;

constexpr int kScreenEditors = 26;
constexpr int kSaveAsY = 463, kSaveExitY = 481, kNewY = 535;  // the command column
constexpr uint8_t kEnter = 0x1C, kEsc = 0x01, kSlash = 0x35;

class LevelEditorFilesTest : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(testsupport::StartEditorForTest());
    keptPointer_[0] = gPointerBob.width;
    keptPointer_[1] = gPointerBob.height;
    testsupport::OpenEditorPageForTest(EditorPicturePage);
    gTextEntryBuffer[0] = 0;
    gLevelListPage = 0;
    gEditorSelectedLevel = 0;
    gArena.screenState = kScreenEditors;
    PlacePointer(5, 5);
  }
  void TearDown() override {
    ReleaseEditorThumbnails();
    plat::EndInputInjection();
    std::memset(gKeyState, 0, sizeof gKeyState);
    gMouseButtons[0] = gMouseButtons[1] = 0;
    gPointerBob.width = keptPointer_[0];
    gPointerBob.height = keptPointer_[1];
    gTitleEntryState = 0;
    gTextEntryBuffer[0] = 0;
    gLevelListCount = 0;
    gEditorSelectedLevel = 0;
    gArena.screenState = ScreenMainMenu;
    ShutdownGame();
    TempFolderTest::TearDown();
  }
  static void Frame() { gGameWorld.RunLevelEditor(0); }
  static void Click(int x, int y) {
    EditorClick(x, y);
    PlacePointer(5, 5);
  }
  // One key pressed for a frame of the editor and let go.
  static void Key(uint8_t code) {
    uint8_t keys[256] = {};
    keys[code] = 0x80;
    plat::InjectKeys(keys);
    gKeyReleased = 1;
    Frame();
    keys[code] = 0;
    plat::InjectKeys(keys);
    gKeyReleased = 1;
  }
  // A name typed key by key: letters, digits and '/'.
  static void Type(const std::string& text) {
    static const char* const kRows[] = {"qwertyuiop", "asdfghjkl", "zxcvbnm"};
    static const uint8_t kFirst[] = {0x10, 0x1E, 0x2C};
    for (char c : text) {
      uint8_t code = 0;
      if (c == '/') code = kSlash;
      if (c >= '1' && c <= '9') code = static_cast<uint8_t>(0x02 + (c - '1'));
      if (c == '0') code = 0x0B;
      for (int r = 0; r < 3; ++r) {
        if (const char* at = std::strchr(kRows[r], c)) code = static_cast<uint8_t>(kFirst[r] + (at - kRows[r]));
      }
      ASSERT_NE(code, 0) << c;
      Key(code);
    }
  }
  // "New" (or "Save As"), the name typed, Enter: what the error stream said.
  static std::string Name(int commandY, const std::string& name) {
    Click(345, commandY);
    EXPECT_EQ(gTitleEntryState, commandY == kNewY ? 3 : 2);
    testing::internal::CaptureStderr();
    Type(name);
    Key(kEnter);
    return testing::internal::GetCapturedStderr();
  }
  // A level of `pictures` sized pictures in frame 0, counted as "Save / Exit"
  // counts them, so that writing it back unchanged gives the same bytes.
  static std::vector<uint8_t> LevelBytes(const char* title, int pictures) {
    auto level = std::make_unique<PictureLevel>();
    ResetPictureLevel(*level);
    std::snprintf(level->frames[0].title, 256, "%s", title);
    for (int p = 0; p < pictures; ++p) level->frames[0].width[p] = level->frames[0].height[p] = 10 + p;
    CountEditorPictures(*level);
    const auto* b = reinterpret_cast<const uint8_t*>(level.get());
    return std::vector<uint8_t>(b, b + sizeof(PictureLevel));
  }
  static std::vector<uint8_t> Bytes(const std::string& path) {
    const std::string text = ReadText(path);
    return std::vector<uint8_t>(text.begin(), text.end());
  }
  static std::unique_ptr<PictureLevel> ReadLevel(const std::string& path) {
    auto level = std::make_unique<PictureLevel>();
    const std::string text = ReadText(path);
    EXPECT_EQ(text.size(), sizeof(PictureLevel)) << path;
    std::memcpy(level.get(), text.data(), std::min(text.size(), sizeof(PictureLevel)));
    return level;
  }
  static std::string SelectedName() {
    if (gEditorSelectedLevel < 0 || gEditorSelectedLevel >= gLevelListCount) return "(none)";
    return gLevelList[gEditorSelectedLevel].name;
  }
  // Every name in the folder that is spelled some case of `name`.
  static std::vector<std::string> Spellings(const std::string& folder, const std::string& name) {
    std::vector<std::string> found;
    for (const auto& e : fs::directory_iterator(folder)) {
      std::string n = e.path().filename().string(), a = n, b = name;
      for (std::string* s : {&a, &b}) {
        std::transform(s->begin(), s->end(), s->begin(), [](unsigned char c) { return std::tolower(c); });
      }
      if (a == b) found.push_back(n);
    }
    std::sort(found.begin(), found.end());
    return found;
  }
  int keptPointer_[2] = {};
};

constexpr const char* kMain = "ZelArt/level edit/levelinfo.txl";

// "New", the picture edited, "Save / Exit": the edits go to the new file and
// the level that was selected keeps every byte.
TEST_F(LevelEditorFilesTest, NewSelectsTheNewFileSoSaveExitLeavesTheOldLevelAlone) {
  const std::vector<uint8_t> main = LevelBytes("Main", 3);
  WriteBytes(kMain, main);
  WriteBytes("ZelArt/level edit/a.txl", LevelBytes("A", 1));
  RefreshLevelList();
  Frame();
  ASSERT_EQ(SelectedName(), "levelinfo");
  ASSERT_STREQ(gEditorLevelImage.frames[0].title, "Main");
  EXPECT_EQ(Name(kNewY, "fresh"), "");
  EXPECT_EQ(gTitleEntryState, 0);
  ASSERT_TRUE(fs::exists("ZelArt/level edit/fresh.txl"));
  // The list is read again and the editor is on the new file.
  EXPECT_EQ(gLevelListCount, 3);
  EXPECT_EQ(SelectedName(), "fresh");
  EXPECT_STREQ(gLevelList[gEditorSelectedLevel].folder, "ZelArt\\level edit");
  EXPECT_EQ(gEditorLevelImage.frames[0].title[0], 0);
  EXPECT_EQ(ReadLevel("ZelArt/level edit/fresh.txl")->frames[0].pictureCount, 0);
  // Edited, then "Save / Exit".
  gEditorLevelImage.frames[0].width[4] = gEditorLevelImage.frames[0].height[4] = 33;
  Click(345, kSaveExitY);
  EXPECT_EQ(gArena.screenState, ScreenMainMenu);
  EXPECT_EQ(Bytes(kMain), main);
  const auto saved = ReadLevel("ZelArt/level edit/fresh.txl");
  EXPECT_EQ(saved->frames[0].width[4], 33);
  EXPECT_EQ(saved->frames[0].pictureCount, 1);
  // Coming back, the editor reads the level it saved.
  gArena.screenState = kScreenEditors;
  Frame();
  EXPECT_EQ(gEditorLevelImage.frames[0].width[4], 33);
}

// A name "New" refuses (one that leaves nothing for a file name, or a level
// of the folder that is there already), then Esc, then "Save / Exit":
// nothing but the old level's own bytes, written back unchanged. Typing and
// Esc without Enter likewise.
TEST_F(LevelEditorFilesTest, ARefusedOrAbandonedNewChangesNothing) {
  const std::vector<uint8_t> main = LevelBytes("Main", 3);
  const std::vector<uint8_t> other = LevelBytes("A", 1);
  WriteBytes(kMain, main);
  WriteBytes("ZelArt/level edit/a.txl", other);
  struct Case {
    const char* name;
    bool enter;
    const char* said;  // part of the reason shown, empty for none
  } cases[] = {
      {"/", true, "leaves nothing for a file name"},
      {"a", true, "is there already"},
      {"levelinfo", true, "is there already"},
      {"sky", false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gArena.screenState = kScreenEditors;
    RefreshLevelList();
    gEditorSelectedLevel = 0;
    gEditorReloadPending = 1;
    Frame();
    ASSERT_EQ(SelectedName(), "levelinfo");
    Click(345, kNewY);
    ASSERT_EQ(gTitleEntryState, 3);
    testing::internal::CaptureStderr();
    Type(c.name);
    if (c.enter) Key(kEnter);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find(c.said), std::string::npos) << said;
    EXPECT_EQ(gTitleEntryState, 3);  // the entry stays open to be mended
    Key(kEsc);
    EXPECT_EQ(gTitleEntryState, 0);
    EXPECT_EQ(SelectedName(), "levelinfo");
    EXPECT_STREQ(gEditorLevelImage.frames[0].title, "Main");
    Click(345, kSaveExitY);
    EXPECT_EQ(gArena.screenState, ScreenMainMenu);
    EXPECT_EQ(Bytes(kMain), main);
    EXPECT_EQ(Bytes("ZelArt/level edit/a.txl"), other);
    EXPECT_FALSE(fs::exists("ZelArt/level edit/sky.txl"));
    size_t levels = 0;
    for (const auto& e : fs::directory_iterator("ZelArt/level edit")) levels += e.path().extension() == ".txl";
    EXPECT_EQ(levels, 2u) << "no level file but the two there before";
  }
}

// The editor's message boxes at their widest fit an 800-pixel screen with
// the whole text shown: a typed name that leaves no file name, a level of
// the longest name a typed name makes that is there already ("New" and
// "Save As"), and a failed write under that name (a folder where the level's
// file would go).
TEST_F(LevelEditorFilesTest, ItsMessageBoxesFitAnEightHundredPixelScreen) {
  const std::string longest(plat::kMaxCleanNameLength, 'w');
  const std::string blocked(plat::kMaxCleanNameLength, 'm');
  WriteBytes(kMain, LevelBytes("Main", 3));
  WriteBytes("ZelArt/level edit/" + longest + ".txl", LevelBytes("Long", 1));
  fs::create_directories("ZelArt/level edit/" + blocked + ".txl");
  struct Case {
    const char* what;
    int commandY;
    std::string name;
    const char* said;  // part of the message
  } cases[] = {
      {"a name that leaves no file name", kNewY, std::string(250, '/'), "leaves nothing for a file name"},
      {"\"New\" over a level there already", kNewY, longest, "is there already"},
      {"\"Save As\" over a level there already", kSaveAsY, longest, "is there already"},
      {"a failed write", kSaveAsY, blocked, "Unable to save the level"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gArena.screenState = kScreenEditors;
    RefreshLevelList();
    gEditorSelectedLevel = 0;
    gEditorReloadPending = 1;
    Frame();
    Click(345, c.commandY);
    ASSERT_EQ(gTitleEntryState, c.commandY == kNewY ? 3 : 2);
    // The first letter typed, the rest as the entry holds it.
    testing::internal::CaptureStderr();
    Type(c.name.substr(0, 1));
    std::snprintf(gTextEntryBuffer, sizeof gTextEntryBuffer, "%s", c.name.c_str());
    Key(kEnter);
    std::string said = testing::internal::GetCapturedStderr();
    ASSERT_EQ(said.rfind("Error: ", 0), 0u) << said;
    said = said.substr(7, said.find('\n') - 7);
    EXPECT_NE(said.find(c.said), std::string::npos) << said;
    EXPECT_LE(plat::MessageBoxWidth(said), 800) << said;
    Key(kEsc);
    EXPECT_EQ(gTitleEntryState, 0);
  }
}

// The asset tree as a player's copy may have it: the asset maker's "ZelArt"
// beside a "zelart" that holds the player's own level and its pictures. The
// level is listed and read, and "Save As" and the thumbnails go beside its
// pictures, never into a second copy of its folder under "ZelArt".
TEST_F(LevelEditorFilesTest, SaveAsAndThumbnailsLandBesideTheLevelsPictures) {
  WriteText("ZelArt/Options/sg_text.BMP", "art of the game");
  const std::string volcano = "zelart/My Levels/Volcano/";
  std::vector<uint8_t> rows;
  for (int i = 0; i < 16 * 8; ++i) bmp::Put16(rows, 0x07E0);
  WriteBytes(volcano + "pic0.bmp", bmp::Encode(16, 8, 16, rows));
  auto level = LevelBytes("Volcano", 1);
  WriteBytes(volcano + "levelinfo.txl", level);
  RefreshLevelList();
  ASSERT_EQ(gLevelListCount, 1);
  EXPECT_STREQ(gLevelList[0].folder, "ZelArt\\My Levels\\Volcano");
  EXPECT_STREQ(gLevelList[0].description, "Volcano");
  gEditorSelectedLevel = 0;
  gThumbnailReload = 2;  // "Click To ReCache Pictures"
  Frame();
  EXPECT_STREQ(gEditorLevelImage.frames[0].title, "Volcano");
  EXPECT_TRUE(fs::exists(volcano + "pic0.tmp"));
  EXPECT_EQ(gEditorThumbnailLoaded[0], 1u);
  EXPECT_EQ(Name(kSaveAsY, "v2"), "");
  EXPECT_TRUE(fs::exists(volcano + "v2.txl"));
  EXPECT_FALSE(fs::exists("ZelArt/My Levels"));
  RefreshLevelList();
  EXPECT_EQ(gLevelListCount, 2);
}

// A run folder as the asset maker lays it now, with an old "zelart" tree of an
// earlier build left in it: the game's own requests find the new tree, and
// what the editor writes goes there too.
TEST_F(LevelEditorFilesTest, AnOldLowerCaseTreeDoesNotShadowTheNewOne) {
  WriteBytes(kMain, LevelBytes("New", 2));
  WriteBytes("zelart/level edit/levelinfo.txl", LevelBytes("Old", 1));
  WriteBytes("zelart/level edit/left.txl", LevelBytes("Left", 1));
  {
    // The start-up's scan of the level sets, its tables put back afterwards.
    struct Tables {
      char folders[kMaxLevels][64], files[kMaxLevels][64];
      uint32_t kinds[kMaxLevels], sound[kMaxLevels];
      int32_t count, number;
      uint32_t kind;
    };
    auto kept = std::make_unique<Tables>();
    std::memcpy(kept->folders, gLevelFolders, sizeof gLevelFolders);
    std::memcpy(kept->files, gLevelFiles, sizeof gLevelFiles);
    std::memcpy(kept->kinds, gLevelKinds, sizeof gLevelKinds);
    std::memcpy(kept->sound, gLevelHasSound, sizeof gLevelHasSound);
    kept->count = gLevelCount, kept->number = gLevelNumber, kept->kind = gCurrentLevelKind;
    ScanLevelSets();
    EXPECT_EQ(gLevelNumber, 5);
    EXPECT_EQ(plat::ResolvePath(gLevelFiles[5]), kMain);
    EXPECT_EQ(plat::ResolvePath(gLevelFolders[5]), "ZelArt/level edit/");
    std::memcpy(gLevelFolders, kept->folders, sizeof gLevelFolders);
    std::memcpy(gLevelFiles, kept->files, sizeof gLevelFiles);
    std::memcpy(gLevelKinds, kept->kinds, sizeof gLevelKinds);
    std::memcpy(gLevelHasSound, kept->sound, sizeof gLevelHasSound);
    gLevelCount = kept->count, gLevelNumber = kept->number, gCurrentLevelKind = kept->kind;
  }
  RefreshLevelList();
  ASSERT_EQ(gLevelListCount, 1);  // the new tree's level alone
  EXPECT_STREQ(gLevelList[0].description, "New");
  gEditorSelectedLevel = 0;
  Frame();
  EXPECT_STREQ(gEditorLevelImage.frames[0].title, "New");
  EXPECT_EQ(Name(kSaveAsY, "n2"), "");
  EXPECT_TRUE(fs::exists("ZelArt/level edit/n2.txl"));
  EXPECT_FALSE(fs::exists("zelart/level edit/n2.txl"));
  EXPECT_EQ(Name(kNewY, "n3"), "");
  EXPECT_TRUE(fs::exists("ZelArt/level edit/n3.txl"));
  EXPECT_EQ(SelectedName(), "n3");
  EXPECT_EQ(Spellings(".", "zelart"), (std::vector<std::string>{"ZelArt", "zelart"}));
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
