// The picture-level editor on a started game, through its own frame: the
// selected level read into the editor's image, "Save / Exit" with its
// picture recount, "Save As" and "New" names, "Copy", "Paste" and "Reset
// Frame", the thumbnail box's picture source, and the level list page over
// the editor and over level-test play.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "app/Shell.h"
#include "common/ScreenStates.h"
#include "engine/Input.h"
#include "engine/TextEntry.h"
#include "platform/Input.h"
#include "scenery/LevelScenery.h"
#include "scenery/editors/LevelEditor.h"
#include "scenery/editors/LevelList.h"
#include "tests/TempFolder.h"
#include "tests/support/FrameDriving.h"
#include "tumblix/Arena.h"
#include "tumblix/GameWorld.h"

namespace {
namespace PEXMORA_UNITY_ID {

using testsupport::PlacePointer;
using testsupport::EditorClick;

namespace fs = std::filesystem;

constexpr int kScreenEditors = 26;

class LevelEditorTest : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(testsupport::StartEditorForTest());
    keptPointer_[0] = gPointerBob.width;
    keptPointer_[1] = gPointerBob.height;
    testsupport::OpenEditorPageForTest(EditorPicturePage);
    gPictureClipboard.full = 0;
    gLevelListPage = 0;
    gEditorSelectedLevel = 0;
    gArena.screenState = kScreenEditors;
    PlacePointer(5, 5);
  }
  void TearDown() override {
    ReleaseEditorThumbnails();
    plat::EndInputInjection();
    gMouseButtons[0] = gMouseButtons[1] = 0;
    gPointerBob.width = keptPointer_[0];
    gPointerBob.height = keptPointer_[1];
    gLevelListCount = 0;
    gEditorSelectedLevel = 0;
    gArena.screenState = ScreenMainMenu;
    ShutdownGame();
    TempFolderTest::TearDown();
  }
  static void Frame(int inPlay = 0) { gGameWorld.RunLevelEditor(inPlay); }
  // A level whose frame 0 holds `pictures` pictures with a size.
  static void WriteLevel(const std::string& path, const char* title, int pictures) {
    auto level = std::make_unique<PictureLevel>();
    ResetPictureLevel(*level);
    std::snprintf(level->frames[0].title, 256, "%s", title);
    for (int p = 0; p < pictures; ++p) level->frames[0].width[p] = level->frames[0].height[p] = 10 + p;
    std::vector<uint8_t> bytes(reinterpret_cast<uint8_t*>(level.get()),
                               reinterpret_cast<uint8_t*>(level.get()) + sizeof(PictureLevel));
    WriteBytes(path, bytes);
  }
  static std::unique_ptr<PictureLevel> ReadLevel(const std::string& path) {
    auto level = std::make_unique<PictureLevel>();
    const std::string text = ReadText(path);
    EXPECT_EQ(text.size(), sizeof(PictureLevel)) << path;
    std::memcpy(level.get(), text.data(), std::min(text.size(), sizeof(PictureLevel)));
    return level;
  }
  int keptPointer_[2] = {};
};

// The command column's places.
constexpr int kCopyY = 409, kPasteY = 427, kResetY = 445, kSaveAsY = 463, kSaveExitY = 481, kLoadY = 517,
              kNewY = 535, kExitY = 553;

TEST_F(LevelEditorTest, FirstFrameReadsTheSelectedLevel) {
  WriteLevel("ZelArt/level edit/levelinfo.txl", "Main level", 3);
  RefreshLevelList();
  Frame();
  EXPECT_STREQ(gEditorLevelImage.frames[0].title, "Main level");
  EXPECT_EQ(gEditorLevelImage.frames[0].width[2], 12);
}

// A missing or short selected file must not leave the previous level's
// pictures in the image, where "Save / Exit" would write them into it.
TEST_F(LevelEditorTest, MissingOrShortFileStartsFromAResetImage) {
  WriteLevel("ZelArt/My Levels/a.txl", "A", 5);
  WriteBytes("ZelArt/My Levels/b.txl", {'B', 0});
  RefreshLevelList();
  Frame();
  ASSERT_EQ(gEditorLevelImage.frames[0].width[4], 14);
  gEditorSelectedLevel = 1;
  gEditorReloadPending = 1;
  Frame();
  EXPECT_STREQ(gEditorLevelImage.frames[0].title, "B");
  EXPECT_EQ(gEditorLevelImage.frames[0].width[4], 0);
  fs::remove("ZelArt/My Levels/b.txl");
  gEditorLevelImage.frames[0].width[4] = 99;
  gEditorReloadPending = 1;
  Frame();
  EXPECT_EQ(gEditorLevelImage.frames[0].width[4], 0);
}

// The editor's reader brings a file into range as the scenery's reader
// does, a short file too: a NaN picture source reads as -1 (no bitmap), and
// the help line that names the picture says so without an undefined cast.
TEST_F(LevelEditorTest, TheEditorReadsAFileIntoRangeAsTheSceneryDoes) {
  auto level = std::make_unique<PictureLevel>();
  ResetPictureLevel(*level);
  std::memset(level->frames[0].title, 'T', sizeof level->frames[0].title);
  level->frames[0].pictureCount = 5000;
  level->frames[0].effectBlock[0].pictureSource = std::numeric_limits<float>::quiet_NaN();
  level->frames[0].effectBlock[1].pictureSource = 3.0e30f;
  level->frames[0].xVelocity[0] = std::numeric_limits<float>::infinity();
  const auto* bytes = reinterpret_cast<const uint8_t*>(level.get());
  struct Case {
    const char* what;
    size_t size;
  } cases[] = {{"whole", sizeof(PictureLevel)}, {"only frame 0 and a little", kPictureLevelFrameBytes + 100}};
  for (const Case& c : cases) {
    WriteBytes("ZelArt/level edit/levelinfo.txl", std::vector<uint8_t>(bytes, bytes + c.size));
    RefreshLevelList();
    gEditorPicture = 0;
    gEditorReloadPending = 1;
    Frame();
    const PictureLevelFrame& f = gEditorLevelImage.frames[0];
    EXPECT_EQ(f.effectBlock[0].pictureSource, -1.0f) << c.what;
    EXPECT_EQ(f.effectBlock[1].pictureSource, 1.0e6f) << c.what;
    EXPECT_EQ(f.xVelocity[0], 0.0f) << c.what;
    EXPECT_EQ(std::strlen(f.title), 255u) << c.what;
    EXPECT_EQ(f.pictureCount, 100) << c.what;
    EXPECT_NE(std::string(gEditorHelpText).find("Pic-1 ----- Frame 0"), std::string::npos) << gEditorHelpText;
    gEditorPicture = 1;
    Frame();
    EXPECT_NE(std::string(gEditorHelpText).find("Pic1000000 ----- Frame 0"), std::string::npos) << gEditorHelpText;
  }
}

TEST_F(LevelEditorTest, SaveExitRecountsEveryFrameAndWritesTheSelectedFile) {
  WriteLevel("ZelArt/level edit/levelinfo.txl", "L", 0);
  RefreshLevelList();
  Frame();
  for (int p = 0; p < 5; ++p) gEditorLevelImage.frames[0].width[p] = gEditorLevelImage.frames[0].height[p] = 8;
  gEditorLevelImage.frames[0].width[7] = 8;  // no height: not counted
  gEditorLevelImage.frames[3].width[0] = gEditorLevelImage.frames[3].height[0] = 8;
  gEditorLevelImage.frames[3].width[1] = -4;
  gEditorLevelImage.frames[3].height[1] = -4;
  EditorClick(345, kSaveExitY);
  EXPECT_EQ(gArena.screenState, ScreenMainMenu);
  auto saved = ReadLevel("ZelArt/level edit/levelinfo.txl");
  EXPECT_EQ(saved->frames[0].pictureCount, 5);
  EXPECT_EQ(saved->frames[3].pictureCount, 1);
  EXPECT_EQ(saved->frames[1].pictureCount, 0);
}

TEST_F(LevelEditorTest, SaveExitWithoutASelectionWritesNothingAndStays) {
  RefreshLevelList();  // nothing listed
  ASSERT_EQ(gEditorSelectedLevel, -1);
  Frame();
  testing::internal::CaptureStderr();
  EditorClick(345, kSaveExitY);
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(gArena.screenState, static_cast<uint32_t>(kScreenEditors));
  EXPECT_FALSE(fs::exists("\\.txl"));
  EXPECT_FALSE(fs::exists(".txl"));
  EXPECT_NE(std::string(gEditorHelpText).find("No level is selected"), std::string::npos);
}

TEST_F(LevelEditorTest, FailedSaveSaysSoAndStays) {
  WriteLevel("ZelArt/My Levels/a.txl", "A", 1);
  RefreshLevelList();
  Frame();
  fs::remove("ZelArt/My Levels/a.txl");
  fs::create_directories("ZelArt/My Levels/a.txl");  // a folder in the file's place
  testing::internal::CaptureStderr();
  EditorClick(345, kSaveExitY);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(gArena.screenState, static_cast<uint32_t>(kScreenEditors));
  EXPECT_NE(std::string(gEditorHelpText).find("Unable to save"), std::string::npos);
  EXPECT_TRUE(fs::is_directory("ZelArt/My Levels/a.txl"));
}

// After an earlier level is deleted the editor still saves to its own file.
TEST_F(LevelEditorTest, DeletionKeepsTheSelectionOnItsFile) {
  WriteLevel("ZelArt/level edit/levelinfo.txl", "main", 0);
  WriteLevel("ZelArt/My Levels/a.txl", "A", 1);
  WriteLevel("ZelArt/My Levels/b.txl", "B", 2);
  RefreshLevelList();
  gEditorSelectedLevel = 2;  // b
  gEditorReloadPending = 1;
  Frame();
  ASSERT_STREQ(gEditorLevelImage.frames[0].title, "B");
  EditorClick(345, kLoadY);  // the list page
  ASSERT_EQ(gEditorMode, EditorListPage);
  // Ctrl + right click on card 1 (a): deleted, the list rebuilt.
  uint8_t ctrl[256] = {};
  ctrl[0x1D] = 0x80;
  plat::InjectKeys(ctrl);
  ReadKeyboard();
  testing::internal::CaptureStdout();
  EditorClick(15 + 20, 60 + 38 + 10, 1);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Deleted successfully\n");
  uint8_t none[256] = {};
  plat::InjectKeys(none);
  ReadKeyboard();
  EXPECT_FALSE(fs::exists("ZelArt/My Levels/a.txl"));
  ASSERT_EQ(gLevelListCount, 2);
  EXPECT_EQ(gEditorSelectedLevel, 1);
  // Ctrl + right click on entry 0 deletes nothing.
  plat::InjectKeys(ctrl);
  ReadKeyboard();
  EditorClick(15 + 20, 60 + 10, 1);
  plat::InjectKeys(none);
  ReadKeyboard();
  EXPECT_TRUE(fs::exists("ZelArt/level edit/levelinfo.txl"));
  EditorClick(375, 565);  // "Exit"
  ASSERT_EQ(gEditorMode, EditorPicturePage);
  EditorClick(345, kSaveExitY);
  EXPECT_EQ(ReadLevel("ZelArt/My Levels/b.txl")->frames[0].pictureCount, 2);
  EXPECT_EQ(ReadLevel("ZelArt/level edit/levelinfo.txl")->frames[0].title, std::string("main"));
}

TEST_F(LevelEditorTest, ListPageClickPicksALevel) {
  for (int i = 0; i < 40; ++i) {
    std::string name = "l";
    name += std::to_string(10 + i);
    WriteLevel("ZelArt/My Levels/" + name + ".txl", name.c_str(), 1);
  }
  RefreshLevelList();
  Frame();
  EditorClick(345, kLoadY);
  EditorClick(705, 565);  // "Next >"
  EXPECT_EQ(gLevelListPage, 1);
  EditorClick(705, 565);  // no third page
  EXPECT_EQ(gLevelListPage, 1);
  EditorClick(30, 70);  // the only card of page 2: entry 39
  EXPECT_EQ(gEditorMode, EditorPicturePage);
  EXPECT_EQ(gEditorSelectedLevel, 39);
  Frame();
  EXPECT_STREQ(gEditorLevelImage.frames[0].title, "l49");
  gLevelListPage = 0;
}

TEST_F(LevelEditorTest, CopyPasteAndResetFrame) {
  WriteLevel("ZelArt/level edit/levelinfo.txl", "L", 0);
  RefreshLevelList();
  Frame();
  PictureLevelFrame& f0 = gEditorLevelImage.frames[0];
  PictureLevelFrame& f1 = gEditorLevelImage.frames[1];
  EditorClick(345, kPasteY);  // nothing copied yet: nothing happens
  EXPECT_EQ(f0.xPosition[0], 0);
  gEditorPicture = 4;
  f0.xPosition[4] = 123;
  f0.width[4] = 50;
  f0.spareArray[4] = 9;
  EditorClick(345, kCopyY);
  gEditorFrame = 1;
  EditorClick(345, kPasteY);
  EXPECT_EQ(f1.xPosition[4], 123);
  EXPECT_EQ(f1.width[4], 50);
  EXPECT_EQ(f1.spareArray[4], 0);  // not carried by the clipboard
  gEditorPicture = 6;
  EditorClick(345, kPasteY);  // into another picture
  EXPECT_EQ(f1.xPosition[6], 123);
  EditorClick(345, kResetY);
  EXPECT_EQ(f1.xPosition[6], 0);
  EXPECT_EQ(f1.xPosition[4], 123);
  // "Exit / No Save" empties the clipboard.
  EditorClick(345, kExitY);
  EXPECT_EQ(gArena.screenState, ScreenMainMenu);
  EXPECT_EQ(gPictureClipboard.full, 0u);
}

TEST_F(LevelEditorTest, SaveAsAndNewKeepTheFileInTheSelectedFolder) {
  WriteLevel("ZelArt/My Levels/Sky/levelinfo.txl", "Sky", 2);
  RefreshLevelList();
  Frame();
  // The typed name as a file name: folder separators and dots at its ends
  // never lead out of the folder.
  const struct {
    const char* name;
    const char* file;
  } cases[] = {{"", ""},        {"a/b", "ab"},   {"..\\up", "up"}, {"..", ""},
               {"x\\y", "xy"},  {"sky2", "sky2"}, {"sky 3.v2", "sky 3.v2"}};
  for (const auto& c : cases) EXPECT_EQ(LevelFileName(c.name), c.file) << c.name;
  EXPECT_TRUE(SaveEditorLevelAs("../../escape"));
  EXPECT_FALSE(fs::exists("escape.txl"));
  EXPECT_TRUE(fs::exists("ZelArt/My Levels/Sky/escape.txl"));
  // "New", then sky2 and Enter: a reset level beside the selected one.
  EditorClick(345, kNewY);
  ASSERT_EQ(gTitleEntryState, 3);
  std::snprintf(gTextEntryBuffer, sizeof gTextEntryBuffer, "sky2");
  uint8_t enter[256] = {};
  enter[0x1C] = 0x80;
  plat::InjectKeys(enter);
  gKeyReleased = 1;
  PlacePointer(5, 5);
  Frame();
  uint8_t none[256] = {};
  plat::InjectKeys(none);
  EXPECT_EQ(gTitleEntryState, 0);
  ASSERT_TRUE(fs::exists("ZelArt/My Levels/Sky/sky2.txl"));
  EXPECT_EQ(ReadLevel("ZelArt/My Levels/Sky/sky2.txl")->frames[0].pictureCount, 0);
  EXPECT_EQ(gEditorLevelImage.frames[0].width[0], 0);
  // "Save As" of the image as it is.
  gEditorLevelImage.frames[0].width[0] = gEditorLevelImage.frames[0].height[0] = 5;
  EditorClick(345, kSaveAsY);
  ASSERT_EQ(gTitleEntryState, 2);
  EXPECT_TRUE(SaveEditorLevelAs("sky3"));
  EXPECT_EQ(ReadLevel("ZelArt/My Levels/Sky/sky3.txl")->frames[0].pictureCount, 1);
}

// A picture source of 100 or more (or below 0) must not reach the
// thumbnails: the box is simply not drawn.
TEST_F(LevelEditorTest, ThumbnailBoxChecksThePictureSourceFirst) {
  RefreshLevelList();
  Frame();
  const float sources[] = {100.0f, 250.5f, -1.0f, 1e9f};
  for (float s : sources) {
    gEditorLevelImage.frames[0].effectBlock[0].pictureSource = s;
    gMouseButtons[1] = 0x80;
    gMouseReleased = 1;
    PlacePointer(640, 430);
    Frame();
    gMouseButtons[1] = 0;
    EXPECT_EQ(gThumbnailsPaused, 0) << s;
  }
}

// Over level-test play only the list page shows, and a pick loads the level
// into the running scenery.
TEST_F(LevelEditorTest, InPlayShowsOnlyTheListAndLoadsThePick) {
  WriteLevel("ZelArt/My Levels/a.txl", "A", 0);
  RefreshLevelList();
  gLevelEditorOpen = 1;
  gEditorMode = EditorPicturePage;
  Frame(1);
  EXPECT_EQ(gEditorMode, EditorListPage);
  EditorClick(30, 70, 0, 1);
  EXPECT_EQ(gEditorSelectedLevel, 0);
  Frame(1);
  EXPECT_EQ(gEditorMode, EditorListPage);
  EditorClick(375, 565, 0, 1);  // "Exit"
  EXPECT_EQ(gLevelEditorOpen, 0u);
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
