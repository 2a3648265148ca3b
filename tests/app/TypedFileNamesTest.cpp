// Every name a player types that becomes a file name, through whole frames
// of the program on the screen that takes it: the workshop's game types and
// Quorvels, the level editor's "New" and "Save As", the Cardforge editor's
// "save" and the Cardforge player's named save, the Clonkit editor's name.
// One table of names (tests/support/TypedNameCases.h) and one rule
// (plat::CleanFileName): a name that leaves nothing for a file name is
// refused with its text and the folder keeps every byte; a name is never
// saved over another file unless the screen saves its own file there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/RunFrame.h"
#include "app/ScreenDispatch.h"
#include "app/Shell.h"
#include "arcade/clonkit/editor/ClonkitEditor.h"
#include "common/AssetScans.h"
#include "common/FrameState.h"
#include "common/ScreenStates.h"
#include "engine/Input.h"
#include "options/MenuScreens.h"
#include "options/OptionsBrowser.h"
#include "options/workshop/GameTypeWorkshop.h"
#include "platform/Clipboard.h"
#include "platform/FileNames.h"
#include "platform/Files.h"
#include "scenery/editors/LevelEditor.h"
#include "scenery/editors/LevelList.h"
#include "tablegames/CardTable.h"
#include "tablegames/CardforgeSelect.h"
#include "tablegames/cardforge/CardforgeEditor.h"
#include "tablegames/cardforge/CardforgePlayer.h"
#include "tests/TempFolder.h"
#include "tests/support/FrameDriving.h"
#include "tests/support/TypedNameCases.h"
#include "tumblix/Arena.h"
#include "tumblix/GameTypeImage.h"

namespace {
namespace PEXMORA_UNITY_ID {

namespace fs = std::filesystem;
using testsupport::ClickAt;
using testsupport::PressKeys;

constexpr int kEsc = 0x01, kEnter = 0x1C, kCtrl = 0x1D, kV = 0x2F, kN = 0x31, kS = 0x1F,
              kQ = 0x10, kShift = 0x2A, kSpace = 0x39, kPeriod = 0x34;

// A level of the picture-level editor, as a file's bytes.
std::vector<uint8_t> Level(const char* title) {
  auto level = std::make_unique<PictureLevel>();
  ResetPictureLevel(*level);
  std::snprintf(level->frames[0].title, 256, "%s", title);
  const auto* b = reinterpret_cast<const uint8_t*>(level.get());
  return std::vector<uint8_t>(b, b + sizeof(PictureLevel));
}

// A Cardforge game of one stack, as a file's bytes.
std::vector<uint8_t> Game(const char* title) {
  auto d = std::make_unique<CardGameDefinition>();
  ResetCardGameDefinition(d.get());
  std::snprintf(d->title, sizeof d->title, "%s", title);
  d->stackCount = 1;
  d->stacks[0].x = 100;
  d->stacks[0].y = 100;
  const auto* b = reinterpret_cast<const uint8_t*>(d.get());
  return std::vector<uint8_t>(b, b + sizeof(CardGameDefinition));
}

// One screen that takes a typed name and writes a file by it.
struct Site {
  const char* what;
  std::string folder;     // where its files go
  std::string extension;  // of its files
  size_t capacity;        // characters its field holds
  // Whether a name that names a file of the folder saves over it (the
  // Cardforge player's save of the game's own table) or is refused; the
  // Clonkit editor never does either: it takes the next free number.
  enum Clash { kRefused, kReplaced, kNextNumber } clash;
  // Whether the screen's keys can type the name at all.
  std::function<bool(const std::string&)> typable;
  std::function<void()> open;                      // the screen, ready for a name
  std::function<void(const std::string&)> save;    // the name typed and saved
  std::function<void()> close;                     // after a refusal: back to a clean state
  std::string refusedEmpty;                        // what it says for a name that leaves nothing
  std::function<std::string(const std::string&)> refusedClash;  // what it says for a name of a saved file
};

class TypedFileNamesTest : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(testsupport::StartGameForTest({.unitSpeed = true}));
  }
  void TearDown() override {
    testsupport::StopInputForTest();
    gTitleEntryState = 0;
    gOptionsTypingMode = 0;
    gGameTypeViewOn = 0;
    gEditorNameEntry = 0;
    gCardforgeEditorReset = 1;
    gCardforgeTitleEntry = gCardforgeTextEntry = 0;
    gCardforgeRestart = 1;
    gCardforgePhase = 1;
    ResetCardGameDefinition(&gCardTable.definition);
    gCardTable.definition.stackCount = 0;
    gCardTable.ReleaseCardforgeStacks();
    gCardforgeFolderCount = 0;
    gEditorSelector = 0;
    gLevelListCount = 0;
    gEditorSelectedLevel = 0;
    gArena.screenState = ScreenMainMenu;
    ShutdownGame();
    TempFolderTest::TearDown();
  }
  // Text typed as a player pastes it: the clipboard, then Ctrl+V.
  static void Paste(const std::string& text) {
    plat::SetClipboardText(text);
    PressKeys({kCtrl, kV});
  }
  // The Clonkit editor's keys for a character it can type (0 for none).
  static int ClonkitKey(char c) {
    static const char* const kRows[] = {"qwertyuiop", "asdfghjkl", "zxcvbnm"};
    static const int kFirst[] = {0x10, 0x1E, 0x2C};
    for (int r = 0; r < 3; ++r)
      if (const char* at = std::strchr(kRows[r], c)) return kFirst[r] + static_cast<int>(at - kRows[r]);
    if (c >= '1' && c <= '9') return 0x02 + (c - '1');
    if (c == '0') return 0x0B;
    if (c == ' ') return kSpace;
    if (c == '.') return kPeriod;
    return 0;
  }
  static bool Typable(const std::string& text) {
    return text.size() <= kEditorNameMax &&
           std::all_of(text.begin(), text.end(), [](char c) { return c != 0 && ClonkitKey(c) != 0; });
  }

  std::vector<Site> Sites();
};

std::vector<Site> TypedFileNamesTest::Sites() {
  std::vector<Site> sites;
  const auto any = [](const std::string&) { return true; };

  // The workshop: the name box clicked, the name pasted, Enter, "Save
  // Quorvel\Game Type".
  for (int kind : {3, 1}) {
    Site s;
    s.what = kind == 3 ? "the workshop's game type" : "the workshop's Quorvel";
    s.folder = kind == 3 ? "GameTypes" : "Quorvels";
    s.extension = kind == 3 ? ".gty" : ".qvl";
    s.capacity = kWorkshopNameSize - 1;
    s.clash = Site::kRefused;
    s.typable = any;
    s.open = [kind] {
      std::memset(&gGameTypeBackupImage, 0, sizeof gGameTypeBackupImage);
      gGameTypeBackupImage.saveKind = kind;
      gArena.screenState = ScreenOptionsBrowser;
      gGameTypeViewOn = 1;
      gWorkshopView = 1;
      gOptionsTypingMode = 0;
      gTextEntryActive = 0;
      testsupport::Frames(2);
    };
    s.save = [](const std::string& name) {
      ClickAt(310, 140);
      ASSERT_EQ(gOptionsTypingMode, 1);
      Paste(name);
      PressKeys({kEnter});
      ASSERT_EQ(gOptionsTypingMode, 0);
      ClickAt(310, 440 + 25 * 3);
    };
    s.close = [] {};
    s.refusedEmpty = "Error: The game type has no name.\n";
    s.refusedClash = [](const std::string&) { return std::string("Error: The game type already exists.\n"); };
    sites.push_back(s);
  }

  // The level editor's "New" and "Save As", over the working folder's main level.
  for (bool isNew : {true, false}) {
    Site s;
    s.what = isNew ? "the level editor's \"New\"" : "the level editor's \"Save As\"";
    s.folder = "ZelArt/level edit";
    s.extension = ".txl";
    s.capacity = sizeof gTextEntryBuffer - 1;
    s.clash = Site::kRefused;
    s.typable = any;
    s.open = [] {
      WriteBytes("ZelArt/level edit/levelinfo.txl", Level("Main"));
      RefreshLevelList();
      gEditorSelectedLevel = 0;
      gEditorReloadPending = 1;
      gEditorMode = EditorPicturePage;
      gTitleEntryState = 0;
      gArena.screenState = ScreenEditors;
      gEditorSelector = 1;
      testsupport::Frames(2);
    };
    s.save = [isNew](const std::string& name) {
      ClickAt(345, isNew ? 543 : 471);  // the middle of "New" or "Save As"
      ASSERT_EQ(gTitleEntryState, isNew ? 3 : 2);
      Paste(name);
      PressKeys({kEnter});
    };
    s.close = [] {
      if (gTitleEntryState != 0) PressKeys({kEsc});
    };
    s.refusedEmpty = "";  // names the typed text: checked below
    s.refusedClash = [isNew](const std::string& file) {
      return "Error: The level ZelArt/level edit/" + file + ".txl is there already: " +
             (isNew ? "\"New\" makes a new level, so give it another name.\n"
                    : "\"Save As\" does not replace another level, so give it another name.\n");
    };
    sites.push_back(s);
  }

  // The Cardforge editor: a new game of one stack, its title as the game
  // attributes page or a loaded file left it, "save".
  {
    Site s;
    s.what = "the Cardforge editor's \"save\"";
    s.folder = "Cardforge/new games";
    s.extension = ".cgm";
    s.capacity = sizeof(CardGameDefinition::title) - 1;
    s.clash = Site::kRefused;
    s.typable = any;
    s.open = [] {
      gArena.screenState = ScreenEditors;
      gEditorSelector = 3;
      gCardforgeEditorReset = 1;
      testsupport::Frames(2);
    };
    s.save = [](const std::string& name) {
      std::snprintf(gCardTable.definition.title, sizeof gCardTable.definition.title, "%s", name.c_str());
      testsupport::ClickEventAt(660, 580);
    };
    s.close = [] {};
    s.refusedEmpty =
        "Error: The game's title leaves nothing for a file name: give it a title with a letter or a digit on the "
        "\"game attributes\" page.\n";
    s.refusedClash = [](const std::string& file) {
      return "Error: Cardforge/new games/" + file +
             ".cgm holds another game: \"save\" does not replace it, so give this game another title on the "
             "\"game attributes\" page.\n";
    };
    sites.push_back(s);
  }

  // The Cardforge player: a library game in play, its title, the in-game
  // menu's "save game". The game's own save of its table is saved over.
  {
    Site s;
    s.what = "the Cardforge player's \"save game\"";
    s.folder = "Cardforge";
    s.extension = ".sav";
    s.capacity = sizeof(CardGameDefinition::title) - 1;
    s.clash = Site::kReplaced;
    s.typable = any;
    s.open = [] {
      if (!fs::exists("cardforge/test/test.cgm")) {
        WriteBytes("cardforge/test/test.cgm", Game("Test Game"));
        ScanCardforgeGames();
      }
      ASSERT_EQ(SelectCardforgeGame(0), 1);
      gArena.screenState = ScreenCardforgePlay;
      gCardforgeRestart = 1;
      RunFrame();
      for (int i = 0; i < 600 && gCardforgePhase != 2; ++i) RunFrame();
      ASSERT_EQ(gCardforgePhase, 2);
    };
    s.save = [](const std::string& name) {
      std::snprintf(gCardTable.definition.title, sizeof gCardTable.definition.title, "%s", name.c_str());
      testsupport::TapKeys({kEsc});
      ASSERT_EQ(gCardforgePhase, 10);
      testsupport::ClickEventAt(kCardforgeMenu[3].x + 10, kCardforgeMenu[3].y + 8);
    };
    s.close = [] {};
    s.refusedEmpty = "Error: This game's title leaves nothing for a file name: it has no save of its own.\n";
    sites.push_back(s);
  }

  // The Clonkit editor: N, the name typed with its keys, Return, an object
  // captured and Shift+S.
  {
    Site s;
    s.what = "the Clonkit editor's name";
    s.folder = "userbo";
    s.extension = ".bol";
    s.capacity = kEditorNameMax;
    s.clash = Site::kNextNumber;
    s.typable = Typable;
    s.open = [] {
      gEditorNamed = 0;
      std::memset(gEditorName, 0, sizeof gEditorName);
      gEditorNameLength = 0;
      gEditorLevelNumberChosen = 0;
      std::memset(gEditorNotices, 0, sizeof gEditorNotices);
      std::memset(&gEditorLevel, 0, sizeof gEditorLevel);
      gArena.screenState = ScreenEditors;
      gEditorSelector = 0;
      RunFrame();
    };
    s.save = [](const std::string& name) {
      testsupport::TapKeys({kN});
      for (char c : name) testsupport::TapKeys({ClonkitKey(c)});
      testsupport::TapKeys({kEnter});
      if (!gEditorNamed) return;  // refused: the name in use before stays, and nothing is saved
      // One object: as the capture stores it.
      gEditorLevel.objectCount = 1;
      gEditorLevel.objects[0].rows = gEditorLevel.objects[0].columns = 1;
      gEditorLevel.objects[0].cells[0][0] = 3;
      testsupport::TapKeys({kShift, kS});
    };
    s.close = [] {
      if (gArena.screenState == ScreenEditors) PressKeys({kQ});
    };
    sites.push_back(s);
  }
  return sites;
}

TEST_F(TypedFileNamesTest, EveryScreenMakesATypedNameAFileNameByTheOneRule) {
  for (const Site& site : Sites()) {
    for (const typednames::Case& c : typednames::Cases()) {
      SCOPED_TRACE(std::string(site.what) + ", " + c.what);
      if (!site.typable(c.typed)) continue;  // no key of the screen types it
      // The folder as the case finds it: empty, or holding the saved file.
      fs::remove_all(site.folder);
      fs::create_directories(site.folder);
      if (!c.existing.empty()) {
        const std::string number = site.clash == Site::kNextNumber ? "0" : "";
        WriteBytes(site.folder + "/" + c.existing + number + site.extension, std::vector<uint8_t>(64, 0x5A));
      }
      ASSERT_NO_FATAL_FAILURE(site.open());
      const std::string field = c.typed.substr(0, site.capacity);
      const std::string file = plat::CleanFileName(field);
      if (site.capacity >= c.typed.size()) {
        ASSERT_EQ(file, c.file) << "the rule of the table";
      }
      const auto before = FolderFiles(site.folder);
      testing::internal::CaptureStderr();
      ASSERT_NO_FATAL_FAILURE(site.save(c.typed));
      const std::string said = testing::internal::GetCapturedStderr();
      auto after = FolderFiles(site.folder);
      // The saved file of the same name, in any letter case.
      std::string clash;
      for (const auto& [name, bytes] : before) {
        const std::string wanted = file + (site.clash == Site::kNextNumber ? "0" : "") + site.extension;
        if (name.size() == wanted.size() &&
            std::equal(name.begin(), name.end(), wanted.begin(),
                       [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) ==
                                                   std::tolower(static_cast<unsigned char>(b)); }))
          clash = name;
      }
      if (file.empty()) {
        EXPECT_EQ(FolderChanges(before, after), "") << "a refused name changes no byte of the folder";
        if (site.clash == Site::kNextNumber) {
          EXPECT_EQ(std::string(EditorNotice()), "The name \"" + field + "\" leaves nothing for a file name");
        } else {
          const std::string text = !site.refusedEmpty.empty()
                                       ? site.refusedEmpty
                                       : "Error: The name \"" + field +
                                             "\" leaves nothing for a file name: give the level a name with a "
                                             "letter or a digit.\n";
          EXPECT_NE(said.find(text), std::string::npos) << said;
        }
      } else if (!clash.empty() && site.clash == Site::kRefused) {
        EXPECT_EQ(FolderChanges(before, after), "") << "another file is never saved over";
        const std::string text = site.refusedClash(clash.substr(0, clash.size() - site.extension.size()));
        EXPECT_NE(said.find(text), std::string::npos) << said;
      } else {
        std::string made = file + site.extension;
        if (site.clash == Site::kNextNumber) made = file + (clash.empty() ? "0" : "1") + site.extension;
        if (site.clash == Site::kReplaced && !clash.empty()) made = clash;
        // The one file it names, made or (the player's own save) saved over,
        // and no other file touched.
        EXPECT_EQ(FolderChanges(before, after), (before.count(made) ? "changed " : "added ") + made + "; ")
            << "said: " << said;
        for (const auto& [name, bytes] : after) EXPECT_NE(name.front(), '.') << "no hidden file";
      }
      ASSERT_NO_FATAL_FAILURE(site.close());
    }
  }
}

// The level editor's "Save As" while the player edits a level of "My
// Levels": the name of another level of its folder ("levelinfo", the
// folder's main level; "Hills" over "hills.txl") is refused with the file
// named, and the folder keeps every byte; the edited level's own name, in
// any letter case, saves over it; a new name saves beside it.
TEST_F(TypedFileNamesTest, SaveAsNeverReplacesAnotherLevelButSavesTheEditedOne) {
  const std::string folder = "ZelArt/My Levels/Valley";
  WriteBytes(folder + "/levelinfo.txl", Level("Valley"));
  WriteBytes(folder + "/hills.txl", Level("Hills"));
  WriteBytes(folder + "/river.txl", Level("River"));
  RefreshLevelList();
  gEditorSelectedLevel = -1;
  for (int i = 0; i < gLevelListCount; ++i)
    if (std::string(gLevelList[i].name) == "river") gEditorSelectedLevel = i;
  ASSERT_GE(gEditorSelectedLevel, 0);
  gEditorReloadPending = 1;
  gEditorMode = EditorPicturePage;
  gArena.screenState = ScreenEditors;
  gEditorSelector = 1;
  testsupport::Frames(2);
  ASSERT_STREQ(gEditorLevelImage.frames[0].title, "River");
  gEditorLevelImage.frames[0].width[7] = gEditorLevelImage.frames[0].height[7] = 44;  // an edit
  const auto saveAs = [](const std::string& name) {
    ClickAt(345, 471);  // the middle of "Save As"
    EXPECT_EQ(gTitleEntryState, 2);
    Paste(name);
    testing::internal::CaptureStderr();
    PressKeys({kEnter});
    return testing::internal::GetCapturedStderr();
  };
  const struct {
    const char* typed;
    const char* file;  // the other level's file it names
  } others[] = {{"levelinfo", "levelinfo"}, {"Hills", "hills"}, {"HILLS.", "hills"}, {" levelInfo ", "levelinfo"}};
  for (const auto& [other, file] : others) {
    SCOPED_TRACE(other);
    const auto before = FolderFiles("ZelArt");
    const std::string said = saveAs(other);
    EXPECT_EQ(said, "Error: The level " + folder + "/" + std::string(file) +
                        ".txl is there already: \"Save As\" does not replace another level, so give it another "
                        "name.\n");
    EXPECT_EQ(FolderChanges(before, FolderFiles("ZelArt")), "") << "every file byte for byte";
    EXPECT_EQ(gTitleEntryState, 2) << "the entry stays open to be mended";
    PressKeys({kEsc});
    EXPECT_EQ(gTitleEntryState, 0);
  }
  // Its own name, in another letter case: saved over the edited level.
  auto before = FolderFiles("ZelArt");
  EXPECT_EQ(saveAs("RIVER"), "");
  EXPECT_EQ(gTitleEntryState, 0);
  EXPECT_EQ(FolderChanges(before, FolderFiles("ZelArt")), "changed My Levels/Valley/river.txl; ");
  // A new name: a new file beside it.
  before = FolderFiles("ZelArt");
  EXPECT_EQ(saveAs("river 2"), "");
  EXPECT_EQ(FolderChanges(before, FolderFiles("ZelArt")), "added My Levels/Valley/river 2.txl; ");
  const std::string saved = ReadText(folder + "/river 2.txl");
  ASSERT_EQ(saved.size(), sizeof(PictureLevel));
  auto level = std::make_unique<PictureLevel>();
  std::memcpy(level.get(), saved.data(), sizeof(PictureLevel));
  EXPECT_EQ(level->frames[0].width[7], 44);
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
