// The main menu after a real start-up: what each label does on a left and a
// right click, the single/multi-player switch, the tools menu, the song
// search's click rule, and the Clonkit panel with its tournament slots, name
// entry and recorded runs.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "app/HintBubbles.h"
#include "app/RunFrame.h"
#include "app/ScreenDispatch.h"
#include "app/Shell.h"
#include "app/Startup.h"
#include "app/Statics.h"
#include "arcade/ClonkitRuns.h"
#include "arcade/Tournament.h"
#include "common/FrontEnd.h"
#include "common/ScreenStates.h"
#include "engine/BitmapFont.h"
#include "engine/Display.h"
#include "engine/FrameTiming.h"
#include "engine/Input.h"
#include "jukebox/JukeboxPanel.h"
#include "jukebox/Playback.h"
#include "options/MenuScreens.h"
#include "platform/Input.h"
#include "platform/Window.h"
#include "scores/ScoreTables.h"
#include "tests/NoFileOverride.h"
#include "tests/TempFolder.h"

namespace {
namespace PEXMORA_UNITY_ID {

class MainMenuTest : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    // The tournament record as the start-up finds it: what the run folder
    // holds, over nothing left from an earlier test.
    std::memset(&gTournamentSave, 0, sizeof gTournamentSave);
    PrepareRunFolder();
    ASSERT_EQ(InitGame(0), 1);
    // Solid glyphs, so that the label images exist without the glyph sheet.
    for (int k = 0; k < kGlyphCount; ++k) {
      BOB* bob = &gGlyphBobs[k];
      if (!bob->state) {
        ASSERT_EQ(CreateBob(bob, 0, 0, 40, 40, 1, BobAttrVisible | BobAttrSingleFrame,
                            kSystemMemory, 0, 16),
                  1);
      }
      FillSurface(bob->frames[0], 0, nullptr);
      FillRectangle(0, 4, 20, 36, 0xFFFF, bob->frames[0]);
    }
    gMenuScreens.bitmapFont.FreeTextImages();
    gMenuScreens.bitmapFont.InitMeasuredGlyphs();
    gMenuScreens.BuildGameTypeNames(-1);
    // The static objects keep their state from test to test.
    gArena.screenState = ScreenMainMenu;
    gArena.multiPlayer = 0;
    gFrontEnd.inGameMenuOpen = 0;
    gFrontEnd.manualOpen = 0;
    gMenuScreens.clonkitPanel = 0;
    gSpeedFactor = 1.0f;
    gSongListOpen = 0;
    gMenuActivityTimer = 0.0f;
    std::memset(gKeyState, 0, sizeof gKeyState);
    std::memset(&gMouseState, 0, sizeof gMouseState);
    std::memset(gBonusLevelImage, 0, sizeof gBonusLevelImage);
    gSplitTarget = 0;
    gKeyReleased = 1;
    gLetterKeyReady = 1;
    PointAt(790, 590);
  }
  // What a test lays into the run folder before the start-up.
  virtual void PrepareRunFolder() {}

  void TearDown() override {
    std::memset(gKeyState, 0, sizeof gKeyState);
    std::memset(&gMouseState, 0, sizeof gMouseState);
    gSongListOpen = 0;
    ShutdownGame();
    TempFolderTest::TearDown();
  }

  static void PointAt(int x, int y) {
    gPointerBob.x = x - 2;
    gPointerBob.y = y - 2;
    gPointerBob.width = gPointerBob.height = 5;
  }
  // The middle of a label image.
  static void PointAtLabel(int slot) {
    const TextImage* image = gMenuScreens.bitmapFont.images[slot];
    ASSERT_NE(image, nullptr) << slot;
    PointAt(image->x + image->width / 2, image->y + image->height / 2);
  }
  // One frame of the screen with a fresh press of a button (0 left, 1 right).
  static void Frame(int button = -1) {
    std::memset(gMouseState.buttons, 0, sizeof gMouseState.buttons);
    if (button >= 0) {
      gMouseState.buttons[button] = 0x80;
      gMouseReleased = 1;
      gClickReady = 1;
    }
    if (gArena.screenState == ScreenToolsMenu) gMenuScreens.RunToolsMenu();
    else gMenuScreens.RunMainMenu();
    std::memset(gMouseState.buttons, 0, sizeof gMouseState.buttons);
  }
  static void ClickLabel(int slot, int button = 0) {
    PointAtLabel(slot);
    Frame(button);
  }
  static void Key(int code) {
    gKeyState[code] = 0x80;
    Frame();
    gKeyState[code] = 0;
    Frame();  // released: the latches set again
    gKeyReleased = 1;
  }
  // The free slot 1 named "b" from the Clonkit panel: its Return saves the
  // record, read back as a whole record of 2,724 bytes.
  static void NameSlotOneAndReadBack(TournamentSave& saved) {
    gMenuScreens.clonkitPanel = 1;
    PointAt(320, 369);
    Frame(0);
    ASSERT_EQ(gMenuScreens.clonkitPanel, 3) << "slot 1 is free, so a click names it";
    ASSERT_EQ(gTournamentSlot, 1);
    Key(48);  // b
    Key(28);  // Return
    std::ifstream in("CKTournSave.ckt", std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    ASSERT_EQ(bytes.size(), 2724u);
    std::memcpy(&saved, bytes.data(), sizeof saved);
  }
  static void UseSlot(int i, const char* name) {
    TournamentSlot& s = gTournamentSave.slots[i];
    s.inUse = 1;
    std::snprintf(s.name, sizeof s.name, "%s", name);
  }
  static void PutFloat(size_t at, float v) { std::memcpy(gBonusLevelImage + at, &v, 4); }
};

TEST_F(MainMenuTest, EveryLabelLeadsToItsScreenOrAQuickGameOfItsCategory) {
  struct Case {
    int slot;
    int button;
    uint32_t state;
    int category;  // checked when the state is the quick game
    bool latchesKept;
  } cases[] = {
      {0, 0, ScreenRaceMenu, 0, false},      {0, 1, ScreenQuickGame, 6, false},
      {1, 0, 28, 0, false},                  {1, 1, ScreenQuickGame, 0, false},
      {3, 0, ScreenSpindrel, 0, false},      {3, 1, ScreenQuickGame, 4, false},
      {4, 0, ScreenCardGames, 0, false},     {4, 1, ScreenQuickGame, 9, false},
      {5, 0, ScreenQuickGame, -1, true},     {5, 1, ScreenQuickGame, -1, true},
      {6, 0, ScreenMusicOptions, 0, false},  {6, 1, ScreenMusicOptions, 0, false},
      {7, 0, ScreenHighScores, 0, false},    {7, 1, ScreenHighScores, 0, false},
      {8, 0, ScreenInstructions, 0, false},  {8, 1, ScreenInstructions, 0, false},
      {11, 0, ScreenCheckers, 0, false},     {11, 1, ScreenQuickGame, 2, false},
      {13, 0, ScreenToolsMenu, 0, false},    {13, 1, ScreenToolsMenu, 0, false},
      {19, 0, ScreenDominoesSetup, 0, false}, {19, 1, ScreenDominoesSetup, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "label " << c.slot << " button " << c.button);
    gArena.screenState = ScreenMainMenu;
    gQuickGameCategory = 99;
    ClickLabel(c.slot, c.button);
    EXPECT_EQ(gArena.screenState, c.state);
    if (c.state == ScreenQuickGame) {
      EXPECT_EQ(gQuickGameCategory, c.category);
    }
    EXPECT_EQ(gClickReady != 0, c.latchesKept);
    EXPECT_EQ(gMouseReleased != 0, c.latchesKept);
  }
  // Checkers selects its game; the high scores show the bank results go to.
  EXPECT_EQ(gFrontEnd.selectedGameType, 68u);
}

TEST_F(MainMenuTest, ALabelActsOnlyOnAFreshPressAndHiddenLabelsCannotBeHovered) {
  PointAtLabel(6);
  gMouseState.buttons[0] = 0x80;
  gMouseReleased = 0;  // the button was already down
  gClickReady = 1;
  gMenuScreens.RunMainMenu();
  EXPECT_EQ(gArena.screenState, ScreenMainMenu);

  // The tools labels exist but stay hidden on the main menu.
  const TextImage* levelEdit = gMenuScreens.bitmapFont.images[14];
  ASSERT_NE(levelEdit, nullptr);
  PointAt(levelEdit->x + 10, levelEdit->y + levelEdit->height / 2);
  Frame(0);
  EXPECT_EQ(gMenuScreens.hoveredItem, -1);
  EXPECT_EQ(gArena.screenState, ScreenMainMenu);
}

TEST_F(MainMenuTest, SingleAndMultiPlayerSwitchShowsTheCurrentMode) {
  auto visible = [](int slot) { return gMenuScreens.bitmapFont.images[slot]->visible != 0; };
  ASSERT_TRUE(visible(10));
  ASSERT_FALSE(visible(9));
  ClickLabel(10);
  EXPECT_EQ(gArena.multiPlayer, 1u);
  EXPECT_EQ(gMenuScreens.chooserSelection, 1);
  EXPECT_EQ(gGameWorld.secondRacer, 1u);
  EXPECT_EQ(gArena.secondHuman, 1u);
  EXPECT_TRUE(visible(9));
  EXPECT_FALSE(visible(10));
  ClickLabel(9);
  EXPECT_EQ(gArena.multiPlayer, 0u);
  EXPECT_EQ(gGameWorld.secondRacer, 0u);
  EXPECT_EQ(gArena.secondHuman, 0u);
  EXPECT_TRUE(visible(10));
  EXPECT_FALSE(visible(9));
}

TEST_F(MainMenuTest, ExitLabelOpensTheExitBox) {
  ClickLabel(12);
  EXPECT_EQ(gFrontEnd.inGameMenuOpen, 1);
  // While the box is open the labels do not act.
  ClickLabel(6);
  EXPECT_EQ(gArena.screenState, ScreenMainMenu);
}

TEST_F(MainMenuTest, SongSearchBoxIgnoresLeftClicksButNotALateRightClick) {
  gSongListOpen = 1;
  ClickLabel(6, 0);
  EXPECT_EQ(gArena.screenState, ScreenMainMenu);
  EXPECT_FLOAT_EQ(gMenuActivityTimer, 179.0f);  // the press restarted the timer
  ClickLabel(6, 1);  // too soon
  EXPECT_EQ(gArena.screenState, ScreenMainMenu);
  for (int i = 0; i < 200; ++i) Frame();  // no motion
  ClickLabel(6, 1);
  EXPECT_EQ(gArena.screenState, ScreenMusicOptions);
  EXPECT_EQ(gJukeboxOverlayOnce, 0u);
}

TEST_F(MainMenuTest, ToolsMenuShowsTheEditorsAndLeadsToThem) {
  gArena.screenState = ScreenToolsMenu;
  Frame();
  ASSERT_TRUE(gMenuScreens.bitmapFont.images[14]->visible);
  ASSERT_FALSE(gMenuScreens.bitmapFont.images[19]->visible);
  ClickLabel(16);
  EXPECT_EQ(gArena.screenState, ScreenEditors);
  EXPECT_EQ(gEditorSelector, 2u);
  EXPECT_FALSE(gMenuScreens.bitmapFont.images[14]->visible);
  EXPECT_TRUE(gMenuScreens.bitmapFont.images[19]->visible);

  // Empty space closes the tools; "quick game" keeps its latches and so
  // also ends on the main menu.
  for (int slot : {-1, 5}) {
    gArena.screenState = ScreenToolsMenu;
    Frame();
    if (slot < 0) PointAt(700, 200);
    else PointAtLabel(slot);
    Frame(0);
    EXPECT_EQ(gArena.screenState, ScreenMainMenu) << slot;
  }
}

TEST_F(MainMenuTest, FreeSlotAsksForANameThatIsSavedWholeOnReturn) {
  ClickLabel(2);
  ASSERT_EQ(gMenuScreens.clonkitPanel, 1);
  PointAt(320, 329);  // the name of slot 0: "new quorvel"
  Frame(0);
  ASSERT_EQ(gMenuScreens.clonkitPanel, 2);
  EXPECT_EQ(gTournamentSlot, 0);

  // A held letter counts once; 22 letters give 19 characters; backspace.
  gKeyState[30] = 0x80;  // a
  Frame();
  Frame();
  gKeyState[30] = 0;
  Frame();
  for (int i = 0; i < 21; ++i) Key(48);  // b
  EXPECT_EQ(std::strlen(gTournamentSave.slots[0].name), 19u);
  Key(14);
  Key(14);
  Key(2);   // 1
  Key(57);  // blank
  const std::string typed = "a" + std::string(16, 'b') + "1 ";
  EXPECT_EQ(gTournamentSave.slots[0].name, typed);
  Key(28);  // Return
  EXPECT_EQ(gMenuScreens.clonkitPanel, 0);
  EXPECT_EQ(gTournamentOn, 1u);
  EXPECT_EQ(gArena.screenState, ScreenClonkit);
  const auto size = std::filesystem::file_size("CKTournSave.ckt");
  EXPECT_EQ(size, 2724u);
  TournamentSave saved{};
  std::FILE* f = std::fopen("CKTournSave.ckt", "rb");
  ASSERT_NE(f, nullptr);
  ASSERT_EQ(std::fread(&saved, sizeof saved, 1, f), 1u);
  std::fclose(f);
  EXPECT_EQ(saved.slots[0].inUse, 1u);
  EXPECT_EQ(saved.slots[0].name, typed);
}

TEST_F(MainMenuTest, UsedSlotStartsAtOnceAndItsIconsDeleteAndPickATarget) {
  UseSlot(1, "Zed Ó");
  ClickLabel(2);
  // Icons only for a used slot: the free slot 0 shows no delete hint.
  PointAt(570, 329);
  Frame();
  EXPECT_EQ(gHintTimers[4], 500.0f);
  PointAt(570, 369);  // delete icon of slot 1
  Frame();
  EXPECT_EQ(gHintTimers[5], 0.0f);
  PointAt(500, 369);  // target icon of slot 1
  Frame();
  EXPECT_EQ(gHintTimers[8], 0.0f);
  EXPECT_EQ(gHintTimers[5], 500.0f);

  PointAt(320, 369);  // the name: the run starts at once
  Frame(0);
  EXPECT_EQ(gTournamentSlot, 1);
  EXPECT_EQ(gTournamentOn, 1u);
  EXPECT_EQ(gArena.screenState, ScreenClonkit);
  EXPECT_EQ(gMenuScreens.clonkitPanel, 0);

  gArena.screenState = ScreenMainMenu;
  gMenuScreens.clonkitPanel = 1;
  PointAt(570, 369);
  Frame(0);
  EXPECT_EQ(gTournamentSave.slots[1].inUse, 0u);
  EXPECT_EQ(std::filesystem::file_size("CKTournSave.ckt"), 2724u);
}

TEST_F(MainMenuTest, RecordedRunsSetTheTargetTimes) {
  UseSlot(0, "ada");
  gTournamentSave.slots[0].levelDone[0] = 1;
  gTournamentSave.slots[0].levelDone[41] = 1;
  gTournamentSave.slots[0].totalTime = 10.0f;
  // Run 3 is recorded: level 0 took 4.5 s, level 41 2.25 s; a split time
  // that is not a number counts as nothing.
  const size_t run3 = 801144 + 3 * 264;
  const uint32_t used = 1;
  std::memcpy(gBonusLevelImage + run3, &used, 4);
  std::memcpy(gBonusLevelImage + run3 + 4, "bo", 3);
  PutFloat(run3 + 260, 33.5f);
  PutFloat(906468 + 3 * 10004 + 0 * 200, 4.5f);
  PutFloat(906468 + 3 * 10004 + 1 * 200 + 4, 2.25f);
  PutFloat(906468 + 3 * 10004 + 2 * 200, NAN);
  gTournamentSave.slots[0].levelDone[2] = 1;
  std::vector<uint8_t> file(gBonusLevelImage, gBonusLevelImage + kBrickLevelSize);
  WriteBytes("bo_level81.bol", file);

  ClickLabel(2);
  PointAt(500, 329);  // target icon of slot 0
  Frame(0);
  ASSERT_EQ(gMenuScreens.clonkitPanel, 20);
  PointAt(400, 135 + 32 * 1 + 10);  // a run not in use: nothing happens
  Frame(0);
  EXPECT_EQ(gMenuScreens.clonkitPanel, 20);
  PointAt(400, 135 + 32 * 3 + 10);
  Frame(0);
  EXPECT_EQ(gMenuScreens.clonkitPanel, 1);
  EXPECT_EQ(gSplitTarget, 3);
  EXPECT_FLOAT_EQ(gMenuScreens.targetTotals[0], 6.75f);
  EXPECT_FLOAT_EQ(gMenuScreens.targetTotals[1], 0.0f);

  // Any key closes the list.
  gMenuScreens.clonkitPanel = 20;
  Key(30);
  EXPECT_EQ(gMenuScreens.clonkitPanel, 1);
  // A click outside the panel closes it.
  PointAt(100, 560);
  Frame(0);
  EXPECT_EQ(gMenuScreens.clonkitPanel, 0);
}

TEST_F(MainMenuTest, MissingOrShortRunFileLeavesThePanelWorking) {
  const size_t run0 = 801144;
  const uint32_t used = 1;
  std::memcpy(gBonusLevelImage + run0, &used, 4);
  EXPECT_EQ(ReadBonusLevel(), 0);  // missing: the image stays
  EXPECT_TRUE(ReadSplitRun(0).used);
  // A short or a long file is not the record level: refused, the image kept.
  for (size_t size : {size_t{100}, kBrickLevelSize - 1, kBrickLevelSize + 5000}) {
    WriteBytes("bo_level81.bol", std::vector<uint8_t>(size, 0xFF));
    EXPECT_EQ(ReadBonusLevel(), 0) << size;
    EXPECT_TRUE(ReadSplitRun(0).used) << size;
  }
  EXPECT_EQ(SplitTime(0, 200), 0.0f);
  EXPECT_EQ(SplitTime(-1, 0), 0.0f);
  // A whole level of garbage is read; its names end and its times are numbers.
  std::vector<uint8_t> junk(kBrickLevelSize, 0xFF);
  WriteBytes("bo_level81.bol", junk);
  EXPECT_EQ(ReadBonusLevel(), 1);
  const SplitRun r = ReadSplitRun(9);
  EXPECT_EQ(std::strlen(r.name), 255u);
  EXPECT_EQ(r.time, 0.0f);  // all ones is not a number
  ClickLabel(2);
  gMenuScreens.clonkitPanel = 20;
  Frame();
  EXPECT_EQ(gMenuScreens.clonkitPanel, 20);
}

// A tournament record cut short after its first slot, as the start-up finds
// it: the slot is read back (its name, levels done, split times, total and
// balls lost), the cut is said once, and the next save writes a whole record
// that keeps the slot.
class CutTournamentTest : public MainMenuTest {
 protected:
  void PrepareRunFolder() override {
    TournamentSlot& s = slot_;
    s.inUse = 1;
    std::snprintf(s.name, sizeof s.name, "%s", "ada");
    s.levelDone[0] = s.levelDone[41] = 1;
    s.splits[0] = 0.75f;
    s.splits[41] = 1.5f;
    s.totalTime = 2.25f;
    s.ballsLost = 3;
    const auto* p = reinterpret_cast<const uint8_t*>(&s);
    WriteBytes("CKTournSave.ckt", std::vector<uint8_t>(p, p + sizeof s));
    testing::internal::CaptureStderr();
  }
  TournamentSlot slot_{};
};

// A tournament record cut inside its second slot, as the start-up finds it:
// the first slot whole, then 300 bytes of a slot in use (its levels done,
// its name and totals cut off).
class CutInSlotTournamentTest : public MainMenuTest {
 protected:
  void PrepareRunFolder() override {
    TournamentSave file{};
    for (int i : {0, 1}) {
      TournamentSlot& s = file.slots[i];
      s.inUse = 1;
      std::snprintf(s.name, sizeof s.name, "%s", i == 0 ? "ada" : "bob");
      s.levelDone[0] = s.levelDone[1] = 1;
      s.splits[0] = s.splits[1] = 0.5f;
      s.totalTime = 1.0f;
      s.ballsLost = 1 + i;
    }
    first_ = file.slots[0];
    const auto* p = reinterpret_cast<const uint8_t*>(&file);
    cutFile_.assign(p, p + sizeof(TournamentSlot) + 300);
    WriteBytes("CKTournSave.ckt", cutFile_);
    testing::internal::CaptureStderr();
  }
  TournamentSlot first_{};
  std::vector<uint8_t> cutFile_;
};

// A tournament record that the game may read but not write, or may not read
// at all, with two slots in use and slot 0 free. Naming the free slot saves
// the record: the save is refused and said, and the record on disk keeps
// every slot it had.
class StoredTournamentTest : public MainMenuTest, public testing::WithParamInterface<mode_t> {
 protected:
  void PrepareRunFolder() override {
    TournamentSave stored{};
    for (int i : {1, 2}) {
      stored.slots[i].inUse = 1;
      std::snprintf(stored.slots[i].name, sizeof stored.slots[i].name, "%s", i == 1 ? "ann" : "bob");
      stored.slots[i].levelDone[i] = 1;
      stored.slots[i].totalTime = 60.0f * static_cast<float>(i);
    }
    const auto* p = reinterpret_cast<const uint8_t*>(&stored);
    stored_.assign(p, p + sizeof stored);
    WriteBytes("CKTournSave.ckt", stored_);
    chmod("CKTournSave.ckt", GetParam());
    noOverride_.emplace();
    ASSERT_TRUE(noOverride_->Holds());
    testing::internal::CaptureStderr();
  }
  void TearDown() override {
    noOverride_.reset();
    MainMenuTest::TearDown();
  }
  std::vector<uint8_t> OnDisk() {
    chmod("CKTournSave.ckt", 0644);
    std::ifstream in("CKTournSave.ckt", std::ios::binary);
    std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    chmod("CKTournSave.ckt", GetParam());
    return bytes;
  }

  std::vector<uint8_t> stored_;
  std::optional<NoFileOverride> noOverride_;
};

TEST_P(StoredTournamentTest, NamingAFreeSlotNeverDestroysTheOtherSlots) {
  const std::string atStart = testing::internal::GetCapturedStderr();
  const bool readable = (GetParam() & 0400) != 0;
  // Read as far as the game may read it; said once either way.
  EXPECT_EQ(gTournamentSave.slots[1].inUse, readable ? 1u : 0u);
  EXPECT_STREQ(gTournamentSave.slots[2].name, readable ? "bob" : "");
  EXPECT_NE(atStart.find(readable ? "CKTournSave.ckt is read-only" : "CKTournSave.ckt cannot be read"),
            std::string::npos)
      << atStart;

  gMenuScreens.clonkitPanel = 1;
  PointAt(320, 329);  // the name of the free slot 0
  Frame(0);
  ASSERT_EQ(gMenuScreens.clonkitPanel, 2);
  testing::internal::CaptureStderr();
  Key(30);  // a
  Key(28);  // Return: the slot is named and the record saved
  const std::string atSave = testing::internal::GetCapturedStderr();
  EXPECT_EQ(gTournamentSave.slots[0].inUse, 1u);
  EXPECT_EQ(atSave, readable ? "CKTournSave.ckt could not be saved: it is read-only.\n"
                             : "CKTournSave.ckt could not be saved: it could not be read in this "
                               "run, so it is kept as it is.\n");
  EXPECT_EQ(OnDisk(), stored_);
  struct stat st {};
  ASSERT_EQ(stat("CKTournSave.ckt", &st), 0);
  EXPECT_EQ(st.st_mode & 0777, GetParam());
}

TEST_F(CutTournamentTest, TheFirstSlotIsReadBackAndASaveKeepsIt) {
  const std::string atStart = testing::internal::GetCapturedStderr();
  EXPECT_NE(atStart.find("CKTournSave.ckt is shorter than a tournament record (2724 bytes): the slots it holds "
                         "whole are read, the others are free; it will be kept as CKTournSave.ckt.unreadable "
                         "before anything is saved in its place.\n"),
            std::string::npos)
      << atStart;
  EXPECT_EQ(atStart.find("CKTournSave.ckt is", atStart.find("CKTournSave.ckt is") + 1), std::string::npos)
      << "said once";
  const TournamentSlot& read = gTournamentSave.slots[0];
  EXPECT_EQ(read.inUse, 1u);
  EXPECT_STREQ(read.name, "ada");
  EXPECT_EQ(read.levelDone[0], 1u);
  EXPECT_EQ(read.levelDone[41], 1u);
  EXPECT_EQ(read.levelDone[1], 0u);
  EXPECT_EQ(read.splits[0], 0.75f);
  EXPECT_EQ(read.splits[41], 1.5f);
  EXPECT_EQ(read.totalTime, 2.25f);
  EXPECT_EQ(read.ballsLost, 3u);
  EXPECT_EQ(gTournamentSave.slots[1].inUse, 0u);

  // Until a save, the file stays as it was and nothing is kept aside.
  const auto* cut = reinterpret_cast<const uint8_t*>(&slot_);
  EXPECT_EQ(ReadText("CKTournSave.ckt"), std::string(cut, cut + sizeof slot_));
  EXPECT_FALSE(std::filesystem::exists("CKTournSave.ckt.unreadable"));

  // Naming the free slot 1 saves the record whole, the cut file kept beside it.
  TournamentSave saved{};
  testing::internal::CaptureStderr();
  ASSERT_NO_FATAL_FAILURE(NameSlotOneAndReadBack(saved));
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "CKTournSave.ckt is kept as CKTournSave.ckt.unreadable, and a fresh one takes its place.\n");
  EXPECT_EQ(std::memcmp(&saved.slots[0], &slot_, sizeof slot_), 0) << "the first slot as the file held it";
  EXPECT_EQ(saved.slots[1].inUse, 1u);
  EXPECT_STREQ(saved.slots[1].name, "b");
  EXPECT_EQ(ReadText("CKTournSave.ckt.unreadable"), std::string(cut, cut + sizeof slot_)) << "byte for byte";
}

// The slot cut inside is free (no nameless slot "in use" with levels of
// 0.00 s), the slot before it is kept, and naming the free slot writes the
// whole record of 2,724 bytes.
TEST_F(CutInSlotTournamentTest, TheCutSlotIsFreeTheOneBeforeItKeptAndTheNextSaveIsWhole) {
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(std::memcmp(&gTournamentSave.slots[0], &first_, sizeof first_), 0);
  const TournamentSlot free{};
  EXPECT_EQ(std::memcmp(&gTournamentSave.slots[1], &free, sizeof free), 0) << "slot 1 reads as free";
  EXPECT_EQ(std::memcmp(&gTournamentSave.slots[2], &free, sizeof free), 0);
  TournamentSave saved{};
  ASSERT_NO_FATAL_FAILURE(NameSlotOneAndReadBack(saved));
  EXPECT_EQ(std::memcmp(&saved.slots[0], &first_, sizeof first_), 0) << "the first slot as the file held it";
  EXPECT_EQ(saved.slots[1].inUse, 1u);
  EXPECT_STREQ(saved.slots[1].name, "b");
  EXPECT_EQ(saved.slots[1].levelDone[0], 0u) << "a fresh slot";
  EXPECT_EQ(saved.slots[1].totalTime, 0.0f);
  EXPECT_EQ(saved.slots[2].inUse, 0u);
  // The part of slot 1 that the game could not use is not lost: the cut
  // file is kept beside the new one as it was.
  EXPECT_EQ(ReadText("CKTournSave.ckt.unreadable"), std::string(cutFile_.begin(), cutFile_.end()));
}

INSTANTIATE_TEST_SUITE_P(ReadOnlyOrUnreadable, StoredTournamentTest, testing::Values(0444, 0000, 0200),
                         [](const testing::TestParamInfo<mode_t>& info) {
                           char name[16];
                           std::snprintf(name, sizeof name, "Mode%03o", info.param);
                           return std::string(name);
                         });

// Whole frames of the program over the main menu, fed through the input
// devices the way a player's keyboard and mouse feed them.
class MainMenuFrameTest : public MainMenuTest {
 protected:
  void SetUp() override {
    MainMenuTest::SetUp();
    const uint8_t noKeys[256] = {};
    const uint8_t up[4] = {};
    plat::InjectKeys(noKeys);
    plat::InjectMouse(0, 0, 0, up);
    ASSERT_EQ(InitKeyboard(), 1);
    ASSERT_EQ(InitMouse(), 1);
    gExitRequested = 0;
    RunFrame();  // nothing held: the latches are armed
  }
  void TearDown() override {
    plat::EndInputInjection();
    ShutdownDirectInput();
    gExitRequested = 0;
    DrainMessages();
    MainMenuTest::TearDown();
  }
  // True when a Destroy message (the confirmed exit) was posted.
  static bool DrainMessages() {
    bool destroyed = false;
    plat::Message m;
    while (plat::PeekMessage(&m)) destroyed |= m.type == plat::MsgType::Destroy;
    return destroyed;
  }
  // The mouse moved onto the middle of a label image, over one frame.
  static void MoveToLabel(int slot) {
    const TextImage* image = gMenuScreens.bitmapFont.images[slot];
    ASSERT_NE(image, nullptr) << slot;
    const uint8_t up[4] = {};
    plat::InjectMouse(image->x + image->width / 2 - gPointerX, image->y + image->height / 2 - gPointerY, 0,
                      up);
    RunFrame();
  }
  // Keys pressed in order and released in reverse order, all between two
  // frames; then one frame.
  static void Tap(std::initializer_list<uint8_t> keys) {
    for (uint8_t k : keys) plat::InjectKeyEvent(k, true);
    for (auto it = std::rbegin(keys); it != std::rend(keys); ++it) plat::InjectKeyEvent(*it, false);
    RunFrame();
  }
  // A left click pressed and released between two frames; then one frame.
  static void QuickClick() {
    plat::InjectMouseButtonEvent(0, true);
    plat::InjectMouseButtonEvent(0, false);
    RunFrame();
  }
};

constexpr uint8_t kKeyCtrl = 0x1D, kKeyQ = 0x10, kKeyY = 0x15;

// A tap or a click whose press and release both fall between two frames
// still counts: Ctrl+Q opens the exit popup, Y answers it, a click picks a
// label.
TEST_F(MainMenuFrameTest, ShortPressesBetweenTwoFramesAreNotLost) {
  Tap({kKeyCtrl, kKeyQ});
  EXPECT_EQ(gExitRequested, 1);
  DrainMessages();
  Tap({kKeyY});
  EXPECT_TRUE(DrainMessages());
  gExitRequested = 0;
  RunFrame();  // the keys read as up again

  MoveToLabel(1);  // "tumblix"
  ASSERT_EQ(gArena.screenState, ScreenMainMenu);
  QuickClick();
  EXPECT_EQ(gArena.screenState, 28u);
}

// "veloxa" hands players 0 and 1 the race keysets; F2 from the race menu
// gives each its own keyset back.
TEST_F(MainMenuFrameTest, LeavingTheRaceMenuGivesThePlayersTheirKeysetsBack) {
  constexpr uint8_t kKeyF2 = 0x3C;
  PlayerSeat& seat0 = *gGameWorld.seats[0];
  PlayerSeat& seat1 = *gGameWorld.seats[1];
  Binding before0[kBindingRows][kAlternates], before1[kBindingRows][kAlternates];
  std::memcpy(before0, seat0.bindings, sizeof before0);
  std::memcpy(before1, seat1.bindings, sizeof before1);

  MoveToLabel(0);  // "veloxa"
  QuickClick();
  ASSERT_EQ(gArena.screenState, ScreenRaceMenu);
  EXPECT_NE(std::memcmp(before1, seat1.bindings, sizeof before1), 0) << "player 2 has the race keys";

  Tap({kKeyF2});
  EXPECT_EQ(gArena.screenState, ScreenMainMenu);
  EXPECT_EQ(std::memcmp(before0, seat0.bindings, sizeof before0), 0);
  EXPECT_EQ(std::memcmp(before1, seat1.bindings, sizeof before1), 0);
}

// "high scores" opens the browser of every table, at the top of its list,
// and the browser's "exit" comes back to the menu.
TEST_F(MainMenuFrameTest, HighScoresOpensTheBrowser) {
  gBrowser = BrowserState{};
  gBrowser.selected = 40;
  MoveToLabel(7);  // "high scores"
  QuickClick();
  ASSERT_EQ(gArena.screenState, ScreenHighScores);
  RunFrame();
  EXPECT_EQ(gBrowser.firstVisit, 0u);
  EXPECT_EQ(gBrowser.selected, 0);
  const uint8_t up[4] = {};
  plat::InjectMouse(740 - gPointerX, 575 - gPointerY, 0, up);
  RunFrame();
  QuickClick();
  EXPECT_EQ(gArena.screenState, ScreenMainMenu);
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
