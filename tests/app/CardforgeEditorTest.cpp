// The Cardforge editor driven through whole frames on the editors hub: new
// stacks placed with "new stack" and "accept" (both directions, the borders,
// never past 160 stacks), the layout page's rows, the game attributes page,
// the clipboard and stack keys, and "save" with its checked title and its
// reported failures.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/ScreenDispatch.h"
#include "common/AssetScans.h"
#include "tablegames/CardforgeSelect.h"
#include "options/MenuScreens.h"
#include "platform/Dialog.h"
#include "platform/FileNames.h"
#include "platform/Files.h"
#include "tablegames/cardforge/CardforgeEditor.h"
#include "tablegames/cardforge/CardforgeRulesPages.h"
#include "tablegames/cardforge/CardforgeStackPages.h"
#include "tests/app/ClassicGameFixture.h"
#include "tests/app/PlacedLayout.h"

namespace {
namespace PEXMORA_UNITY_ID {

using classic_test::ClassicGameTest;

constexpr uint8_t kEsc = 0x01, kCtrl = 0x1D, kC = 0x2E, kD = 0x20, kV = 0x2F, kDelete = 0xD3, kShift = 0x2A;

class CardforgeEditorTest : public ClassicGameTest {
 protected:
  void SetUp() override {
    gCardforgeEditorReset = 1;
    gCardforgeEditorPage = 0;
    gCardforgeAttributesPage = 0;
    gCardforgeTitleEntry = gCardforgeTextEntry = 0;
    gCardforgeNewCount = 1;
    gCardforgeNewX = 20;
    gCardforgeNewY = 30;
    gCardforgeNewSpacing = 20;
    gCardforgeSelectedStack = 0;
    Start(ScreenEditors, &CardTable::RunCardforgeEditor);
    gEditorSelector = 3;
    gArena.screenState = ScreenEditors;
    gCardforgeEditorReset = 1;
    RunFrame();
  }
  void TearDown() override {
    gCardforgeTitleEntry = gCardforgeTextEntry = 0;
    gCardforgeEditorReset = 1;
    ClassicGameTest::TearDown();
    gEditorSelector = 0;
    ResetCardGameDefinition(&t.definition);
    t.definition.stackCount = 0;
    t.ReleaseCardforgeStacks();
    gCardforgeFolderCount = 0;
  }
  // Places `count` stacks with "new stack" and "accept" (button 0 left to
  // right, 1 right to left).
  void Place(int count, int button = 0) {
    Click(60, 580);
    ASSERT_EQ(t.editorMouseMode, 1);
    gCardforgeNewCount = count;
    MoveTo(60, 580);
    uint8_t b[4] = {};
    b[button] = 0x80;
    plat::InjectMouseButtonEvent(button, true);
    plat::InjectMouse(0, 0, 0, b);
    RunFrame();
    const uint8_t up[4] = {};
    plat::InjectMouseButtonEvent(button, false);
    plat::InjectMouse(0, 0, 0, up);
    RunFrame();
    RunFrame();
  }
  // The arrows of stack page row r (its `row`) or rules page row r, as the
  // page places them for the value it shows now.
  static CardforgeValueRowPlace StackRowPlace(const CardforgeValueRow& row, int r, int32_t value) {
    char shown[16];
    const int X = gCardforgePanelX, Y = gCardforgePanelY;
    return PlaceCardforgeValueRow(gFrontEnd.font, X, X + row.valueX, Y + row.valueY, row.valueSize,
                                  Y + 150 + 67 * r, row.Widest(gFrontEnd.font, row.valueSize),
                                  row.Shown(value, shown, sizeof shown));
  }
  static CardforgeValueRowPlace RuleRowPlace(const CardforgeRuleRow& row, int r, int32_t value) {
    char shown[16];
    const int X = gCardforgePanelX, Y = gCardforgePanelY;
    return PlaceCardforgeValueRow(gFrontEnd.font, X, X - 20, Y + 67 * r + 145, 16, Y + 67 * r + 150,
                                  row.Widest(gFrontEnd.font, 16), row.Shown(value, shown, sizeof shown));
  }
  // Clicks the middle of an arrow sprite placed at (x, y).
  static void ClickArrow(int which, int x, int y) {
    Click(x + std::max(1, gArrowBobs[which].width / 2), y + std::max(1, gArrowBobs[which].height / 2));
  }
  // A right press on a stack opens its layout page.
  void Select(int stack) {
    const CardforgeStack& s = t.stacks[stack];
    MoveTo(static_cast<int>(s.x) + 30, static_cast<int>(s.y) + 50);
    const uint8_t right[4] = {0, 0x80, 0, 0};
    const uint8_t up[4] = {};
    plat::InjectMouseButtonEvent(1, true);
    plat::InjectMouse(0, 0, 0, right);
    RunFrame();
    plat::InjectMouseButtonEvent(1, false);
    plat::InjectMouse(0, 0, 0, up);
    RunFrame();
    RunFrame();
  }
  static void Keys(std::vector<uint8_t> held, uint8_t tap) {
    uint8_t keys[256] = {};
    for (uint8_t k : held) keys[k] = 0x80;
    plat::InjectKeys(keys);
    RunFrame();
    Tap(tap);
    std::memset(keys, 0, sizeof keys);
    plat::InjectKeys(keys);
    RunFrame();
  }
  CardTable& t = gCardTable;
};

TEST_F(CardforgeEditorTest, AcceptPlacesARowEitherWay) {
  Place(3);
  ASSERT_EQ(t.definition.stackCount, 3);
  EXPECT_EQ(t.stacks[0].x, 20.0f);
  EXPECT_EQ(t.stacks[1].x, 100.0f);
  EXPECT_EQ(t.stacks[2].x, 180.0f);
  EXPECT_EQ(t.stacks[2].y, 30.0f);
  EXPECT_EQ(t.editorMouseMode, 0);
  EXPECT_EQ(gCardforgeNewCount, 1);
  gCardforgeNewX = 300;
  Place(3, 1);
  ASSERT_EQ(t.definition.stackCount, 6);
  EXPECT_EQ(t.stacks[3].x, 460.0f);
  EXPECT_EQ(t.stacks[4].x, 380.0f);
  EXPECT_EQ(t.stacks[5].x, 300.0f);
}

TEST_F(CardforgeEditorTest, NewStacksTakeTheirBordersFromTheSpacing) {
  const std::pair<int, int> cases[] = {{22, 10}, {40, 10}, {21, 9}, {20, 9}, {1, -1}, {-10, -6}};
  for (const auto& [spacing, border] : cases) {
    gCardforgeNewSpacing = spacing;
    Place(1);
    const CardforgeStack& s = t.stacks[t.definition.stackCount - 1];
    EXPECT_EQ(s.attributes[kAttrTopBorder], border) << spacing;
    EXPECT_EQ(s.attributes[kAttrSideBorder], border) << spacing;
    EXPECT_EQ(s.attributes[kAttrWaterfall], -1);
    EXPECT_EQ(s.faceUpOnDeal, -1);
  }
}

TEST_F(CardforgeEditorTest, AcceptNeverMakesMoreThan160Stacks) {
  for (int i = 0; i < 12; ++i) Place(13);
  ASSERT_EQ(t.definition.stackCount, 156);
  Place(13);
  EXPECT_EQ(t.definition.stackCount, 160);
  Place(5);
  EXPECT_EQ(t.definition.stackCount, 160);
  // Delete drops the last stack, down to none.
  Tap(kDelete);
  EXPECT_EQ(t.definition.stackCount, 159);
}

TEST_F(CardforgeEditorTest, LayoutPageRowsStepWithinTheirRules) {
  Place(3);
  t.stacks[1].y = 150;
  Select(0);
  ASSERT_EQ(gCardforgeEditorPage, 1);
  ASSERT_EQ(gCardforgeSelectedStack, 0);
  const int X = gCardforgePanelX, Y = gCardforgePanelY;
  EXPECT_EQ(X, 115);  // beside the stack at x 20
  EXPECT_EQ(Y, -75);
  const auto up = [&](int row) { ClickArrow(0, X - 25, Y + 60 * row + 145); };
  const auto down = [&](int row) { ClickArrow(1, X + 60, Y + 60 * row + 145); };
  CardforgeStack& s = t.stacks[0];
  // "num cards": deals face-up cards; down drops them, not below 0.
  up(0);
  up(0);
  EXPECT_EQ(s.count, 2);
  EXPECT_TRUE(s.FaceUp(1));
  down(0);
  down(0);
  down(0);
  EXPECT_EQ(s.count, 0);
  // The fan steps stop at 0.
  const int32_t fanY = s.fanDy;
  up(1);
  EXPECT_EQ(s.fanDy, fanY + 1);
  s.fanDx = 0;
  down(2);
  EXPECT_EQ(s.fanDx, 0);
  // The type cycles both ways.
  std::vector<int> types;
  for (int i = 0; i < 5; ++i) {
    up(3);
    types.push_back(s.type);
  }
  EXPECT_EQ(types, (std::vector<int>{1, 2, 3, 0, 1}));
  down(3);
  down(3);
  EXPECT_EQ(s.type, 3);
  // Positions: 1, or 10 with Shift.
  up(4);
  EXPECT_EQ(s.x, 21.0f);
  // "y for row" moves the row (stacks 0 and 2 at y 30) and leaves stack 1.
  up(6);
  EXPECT_EQ(s.y, 40.0f);
  EXPECT_EQ(t.stacks[2].y, 40.0f);
  EXPECT_EQ(t.stacks[1].y, 150.0f);
  // "close" closes the panel.
  Click(X + 10, Y + 590);
  EXPECT_EQ(gCardforgeEditorPage, 0);
}

TEST_F(CardforgeEditorTest, GameAttributesRowsKeepTheirRanges) {
  Click(330, 580);
  ASSERT_EQ(gCardforgeAttributesPage, 1);
  const auto up = [](int row) { ClickArrow(0, 40, 56 + 36 * row); };
  const auto down = [](int row) { ClickArrow(1, 100, 56 + 36 * row); };
  for (int i = 0; i < 10; ++i) up(0);
  EXPECT_EQ(t.definition.deckCount, 8);  // the shoe holds eight decks
  for (int i = 0; i < 10; ++i) down(0);
  EXPECT_EQ(t.definition.deckCount, 0);
  up(1);
  up(1);
  EXPECT_EQ(t.definition.useRules, 1);
  t.definition.clearCardsFromTable = 13;
  up(2);
  EXPECT_EQ(t.definition.clearCardsFromTable, 0);
  down(2);
  EXPECT_EQ(t.definition.clearCardsFromTable, 13);
  t.definition.reshuffleCount = 99;
  up(3);
  EXPECT_EQ(t.definition.reshuffleCount, 0);
  down(3);
  EXPECT_EQ(t.definition.reshuffleCount, 0);
  t.definition.deleteEmptyStacks = 0;
  down(4);
  EXPECT_EQ(t.definition.deleteEmptyStacks, 1);
  up(4);
  EXPECT_EQ(t.definition.deleteEmptyStacks, 0);
  // The title typed after a click on it; Escape does not leave meanwhile.
  Click(320, 30);
  ASSERT_EQ(gCardforgeTitleEntry, 1);
  Tap(0x1E);  // a
  Tap(0x30);  // b
  Tap(kEsc);
  EXPECT_EQ(gArena.screenState, ScreenEditors);
  Tap(0x1C);  // Return
  EXPECT_EQ(gCardforgeTitleEntry, 0);
  EXPECT_STREQ(t.definition.title, "ab");
  Click(310, 320);  // "close"
  EXPECT_EQ(gCardforgeAttributesPage, 0);
}

TEST_F(CardforgeEditorTest, ClipboardCarriesRuleWordsAndText) {
  Place(2);
  Select(0);
  for (int w = 0; w < 30; ++w) t.definition.rules[0].words[w] = 100 + w;
  t.definition.rules[0].words[30] = 77;
  std::strcpy(t.definition.stacks[0].stackText, "first");
  t.stacks[0].attributes[kAttrGrabAll] = 1;
  Keys({kCtrl}, kC);
  Keys({}, 0xCD);  // the right arrow selects stack 1
  ASSERT_EQ(gCardforgeSelectedStack, 1);
  // Ctrl+D in a whole frame: on the editor the key is the editor's, not the
  // global options decoration toggle.
  const auto decor = gArena.optionsDecorOff;
  Keys({kCtrl}, kD);
  EXPECT_STREQ(t.definition.stacks[1].stackText, "first");
  EXPECT_EQ(gArena.optionsDecorOff, decor);
  EXPECT_EQ(t.definition.rules[1].words[0], -4);
  Keys({kCtrl}, kV);
  for (int w = 0; w < 30; ++w) EXPECT_EQ(t.definition.rules[1].words[w], 100 + w) << w;
  EXPECT_EQ(t.definition.rules[1].words[30], 0);
  EXPECT_EQ(t.stacks[1].attributes[kAttrGrabAll], 1);
}

TEST_F(CardforgeEditorTest, SaveWritesTheWholeGameAndTheLibraryListsIt) {
  Place(2);
  std::strcpy(t.definition.title, "My Game");
  t.DealMatchingFromShoe(&t.stacks[1], 0, -1, -1);
  Click(660, 580);
  EXPECT_EQ(gArena.screenState, ScreenMainMenu);
  const std::string path = plat::ResolvePath("Cardforge/new games/My Game.cgm");
  ASSERT_TRUE(std::filesystem::exists(path));
  EXPECT_EQ(std::filesystem::file_size(path), 527'096u);
  CardGameDefinition* d = new CardGameDefinition;
  std::string message;
  ASSERT_TRUE(LoadCardGameDefinition(path.c_str(), d, &message)) << message;
  EXPECT_EQ(d->stackCount, 2);
  EXPECT_EQ(d->stacks[1].numCards, 1);
  EXPECT_EQ(d->stacks[1].x, 100);
  delete d;
  RunFrame();
  bool listed = false;
  for (int g = 0; g < gCardforgeGameCount; ++g) listed = listed || std::string(gCardforgeGameNames[g]) == "My Game";
  EXPECT_TRUE(listed);
}

// A new game saved at once has no title: "save" refuses it (no ".cgm" with
// no name) and stays in the editor; given a title, the same game saves as
// the cleared block.
TEST_F(CardforgeEditorTest, ANewGameSavedAtOnceIsRefusedUntitledAndIsTheClearedBlockTitled) {
  const auto before = FolderFiles(".");
  testing::internal::CaptureStderr();
  Click(660, 580);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(said, "Error: The game's title leaves nothing for a file name: give it a title with a letter or a "
                  "digit on the \"game attributes\" page.\n");
  EXPECT_EQ(gArena.screenState, ScreenEditors);
  EXPECT_EQ(FolderChanges(before, FolderFiles(".")), "") << "nothing written";
  EXPECT_FALSE(std::filesystem::exists(plat::ResolvePath("Cardforge/new games/.cgm")));
  std::strcpy(t.definition.title, "Fresh");
  Click(660, 580);
  EXPECT_EQ(gArena.screenState, ScreenMainMenu);
  const std::string path = plat::ResolvePath("Cardforge/new games/Fresh.cgm");
  ASSERT_TRUE(std::filesystem::exists(path));
  CardGameDefinition* d = new CardGameDefinition;
  ASSERT_TRUE(LoadCardGameDefinition(path.c_str(), d, nullptr));
  EXPECT_EQ(d->stackCount, 0);
  EXPECT_EQ(d->deckCount, 1);
  EXPECT_STREQ(d->title, "Fresh");
  for (const CardforgeRule& r : d->rules) {
    EXPECT_EQ(r.words[0], -4);
    EXPECT_EQ(r.words[2], 3);
    EXPECT_EQ(r.words[9], -1);
  }
  delete d;
}

TEST_F(CardforgeEditorTest, TitlesThatLeaveTheFolderSaveInsideItAndFailedWritesStayInTheEditor) {
  std::strcpy(t.definition.title, "../outside");
  Click(660, 580);
  EXPECT_EQ(gArena.screenState, ScreenMainMenu);
  EXPECT_FALSE(std::filesystem::exists("outside.cgm"));
  EXPECT_TRUE(std::filesystem::exists(plat::ResolvePath("Cardforge/new games/outside.cgm")));
  // A file where the folder should be.
  std::filesystem::remove_all(plat::ResolvePath("Cardforge"));
  gArena.screenState = ScreenEditors;
  RunFrame();
  std::strcpy(t.definition.title, "fine");
  WriteText("Cardforge", "in the way");
  Click(660, 580);
  EXPECT_EQ(gArena.screenState, ScreenEditors);
  EXPECT_EQ(ReadText("Cardforge"), "in the way");
  struct Case {
    const char* title;
    bool named;
    const char* path;
  } cases[] = {
      {"a\\b", true, "Cardforge/new games/ab.cgm"}, {"", false, ""}, {"  ..", false, ""}, {"Gold. ", true, "Cardforge/new games/Gold.cgm"},
  };
  for (const Case& c : cases) {
    char out[64];
    EXPECT_EQ(CardforgeEditorSavePath(c.title, 0, out, sizeof out), c.named) << c.title;
    EXPECT_STREQ(out, c.path) << c.title;
  }
}

// The message boxes of "save" at their widest fit an 800-pixel screen with
// the whole text shown: the refusal of a title that leaves no file name, the
// refusal of another game's file under the longest name a title makes, and
// a failed write under that name (a file where the folder should be).
TEST_F(CardforgeEditorTest, SavesMessageBoxesFitAnEightHundredPixelScreen) {
  const std::string longest(plat::kMaxCleanNameLength, 'W');
  const std::string other = "Cardforge/new games/" + longest + ".cgm";
  struct Case {
    const char* what;
    std::string title;
    const char* said;  // part of the message
    std::function<void()> prepare;
  } cases[] = {
      {"a title that leaves no file name", "..", "leaves nothing for a file name", [] {}},
      {"another game's file", longest, " holds another game",
       [&] { WriteBytes(other, std::vector<uint8_t>(16, 1)); }},
      {"a failed write", longest + "M", "could not be saved to",
       [] {
         std::filesystem::remove_all(plat::ResolvePath("Cardforge/new games"));
         WriteText("Cardforge/new games", "in the way");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.prepare();
    gArena.screenState = ScreenEditors;
    gEditorSelector = 3;
    gCardforgeEditorReset = 1;
    RunFrame();
    Place(1);
    std::snprintf(t.definition.title, sizeof t.definition.title, "%s", c.title.c_str());
    testing::internal::CaptureStderr();
    Click(660, 580);
    std::string said = testing::internal::GetCapturedStderr();
    ASSERT_EQ(said.rfind("Error: ", 0), 0u) << said;
    said = said.substr(7, said.find('\n') - 7);
    EXPECT_NE(said.find(c.said), std::string::npos) << said;
    EXPECT_EQ(gArena.screenState, ScreenEditors);
    EXPECT_LE(plat::MessageBoxWidth(said), 800) << said;
  }
}

// "save" never replaces a different game: a title that names another
// game's file (in any letter case, or once made a file name) is refused with
// the file named, the editor stays and every file keeps every byte. The
// game loaded from a file may be saved back over it.
TEST_F(CardforgeEditorTest, SaveNeverReplacesAnotherGameButSavesTheLoadedOneBack) {
  auto* d = new CardGameDefinition;
  ResetCardGameDefinition(d);
  std::strcpy(d->title, "Klondike");
  d->stackCount = 1;
  std::vector<uint8_t> other(sizeof *d);
  std::memcpy(other.data(), d, sizeof *d);
  WriteBytes("Cardforge/new games/Klondike.cgm", other);
  std::strcpy(d->title, "Lib");
  d->stackCount = 2;
  d->stacks[1].x = 300;
  std::vector<uint8_t> lib(sizeof *d);
  std::memcpy(lib.data(), d, sizeof *d);
  std::strcpy(d->title, "Other");
  std::vector<uint8_t> otherLib(sizeof *d);
  std::memcpy(otherLib.data(), d, sizeof *d);
  delete d;
  WriteBytes("cardforge/lib/lib.cgm", lib);
  WriteBytes("cardforge/lib/other.cgm", otherLib);

  // A new game under another game's title, in the spellings that name its file.
  for (const char* title : {"Klondike", "kLONDIKE", "Klondike. ", " klondike"}) {
    SCOPED_TRACE(title);
    gArena.screenState = ScreenEditors;
    gEditorSelector = 3;
    gCardforgeEditorReset = 1;
    RunFrame();
    Place(2);
    std::strcpy(t.definition.title, title);
    const auto before = FolderFiles(".");
    testing::internal::CaptureStderr();
    Click(660, 580);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said, "Error: Cardforge/new games/Klondike.cgm holds another game: \"save\" does not replace it, so "
                    "give this game another title on the \"game attributes\" page.\n");
    EXPECT_EQ(gArena.screenState, ScreenEditors);
    EXPECT_EQ(FolderChanges(before, FolderFiles(".")), "") << "every file byte for byte";
    EXPECT_EQ(t.definition.stackCount, 2) << "the game stays in the editor";
  }

  // A library game opened with "edit card game": saved back over its own
  // file (whose name differs from its title in case), but never over the
  // library's other game.
  ScanCardforgeGames();
  int libGame = -1;
  for (int g = 0; g < gCardforgeGameCount; ++g)
    if (std::string(gCardforgeGameNames[g]) == "Lib") libGame = g;
  ASSERT_GE(libGame, 0);
  ASSERT_EQ(SelectCardforgeGame(libGame), 1);
  gArena.screenState = ScreenEditors;
  gEditorSelector = 5;
  t.loadRequest = 1;
  gCardforgeEditorReset = 1;
  RunFrame();
  ASSERT_STREQ(t.definition.title, "Lib");
  std::strcpy(t.definition.title, "other");
  const auto before = FolderFiles(".");
  testing::internal::CaptureStderr();
  Click(660, 580);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("cardforge/lib/other.cgm holds another game"), std::string::npos) << said;
  EXPECT_EQ(gArena.screenState, ScreenEditors);
  EXPECT_EQ(FolderChanges(before, FolderFiles(".")), "") << "every file byte for byte";
  std::strcpy(t.definition.title, "Lib");
  t.stacks[1].x = 420;
  Click(660, 580);
  EXPECT_EQ(gArena.screenState, ScreenMainMenu);
  const std::string saved = ReadText("cardforge/lib/lib.cgm");
  ASSERT_EQ(saved.size(), sizeof(CardGameDefinition));
  int32_t x = 0;
  std::memcpy(&x, saved.data() + offsetof(CardGameDefinition, stacks) + sizeof(CardforgeStackRecord), 4);
  EXPECT_EQ(x, 420) << "the loaded game saved back over its own file";
  EXPECT_EQ(ReadText("cardforge/lib/other.cgm"), std::string(otherLib.begin(), otherLib.end()));
  EXPECT_FALSE(std::filesystem::exists("cardforge/lib/Lib.cgm"));
}

TEST_F(CardforgeEditorTest, ALibraryGameLoadsAndSavesUnderANewTitleBesideTheOld) {
  auto* d = new CardGameDefinition;
  ResetCardGameDefinition(d);
  std::strcpy(d->title, "Lib");
  d->stackCount = 2;
  d->stacks[0].x = 40;
  d->stacks[1].x = 300;
  d->stacks[1].numCards = 3;
  std::vector<uint8_t> bytes(sizeof *d);
  std::memcpy(bytes.data(), d, sizeof *d);
  delete d;
  WriteBytes("cardforge/lib/lib.cgm", bytes);
  ScanCardforgeGames();
  ASSERT_EQ(SelectCardforgeGame(0), 1);
  gEditorSelector = 5;
  t.loadRequest = 1;
  gCardforgeEditorReset = 1;
  RunFrame();
  ASSERT_EQ(t.definition.stackCount, 2);
  EXPECT_STREQ(t.definition.title, "Lib");
  EXPECT_EQ(t.stacks[1].x, 300.0f);
  EXPECT_EQ(t.stacks[1].count, 3);  // the editor's view is dealt
  std::strcpy(t.definition.title, "Lib Two");
  Click(660, 580);
  EXPECT_EQ(gArena.screenState, ScreenMainMenu);
  EXPECT_TRUE(std::filesystem::exists("cardforge/lib/Lib Two.cgm"));
  EXPECT_TRUE(std::filesystem::exists("cardforge/lib/lib.cgm"));
  // A refused file keeps the definition it found.
  WriteText("cardforge/lib/lib.cgm", "short");
  gArena.screenState = ScreenEditors;
  ScanCardforgeGames();
  SelectCardforgeGame(0);
  t.loadRequest = 1;
  RunFrame();
  EXPECT_EQ(gArena.screenState, ScreenEditors);
  EXPECT_EQ(t.definition.stackCount, 0);
}

TEST_F(CardforgeEditorTest, TheDescriptionIsTypedOnItsOwnPage) {
  Click(330, 580);
  ASSERT_EQ(gCardforgeAttributesPage, 1);
  Click(320, 282);  // "enter description"
  ASSERT_EQ(gCardforgeAttributesPage, 2);
  EXPECT_EQ(gCardforgeTextEntry, 1);
  for (uint8_t k : {0x20, 0x12, 0x1F, 0x0E, 0x1F, 0x39, 0x02}) Tap(k);  // d e s Backspace s blank 1
  Tap(kDelete);  // ignored while typing
  Tap(0x1C);
  EXPECT_EQ(gCardforgeAttributesPage, 1);
  EXPECT_EQ(gCardforgeTextEntry, 0);
  EXPECT_STREQ(t.definition.description, "des 1");
}

TEST_F(CardforgeEditorTest, EscapeLeavesWithoutSaving) {
  Place(1);
  Tap(kEsc);
  EXPECT_EQ(gArena.screenState, ScreenMainMenu);
  EXPECT_EQ(gCardforgeEditorReset, 1);
  EXPECT_FALSE(std::filesystem::exists(plat::ResolvePath("Cardforge")));
  (void)kShift;
}

class CardforgeStackPagesTest : public CardforgeEditorTest {
 protected:
  // Stack 0 placed and its layout page open, then the "stack attr" tab.
  void OpenAttributes() {
    Place(2);
    Select(0);
    ASSERT_EQ(gCardforgeEditorPage, 1);
    X = gCardforgePanelX;
    Y = gCardforgePanelY;
    Click(X + 10, Y + 533);
    ASSERT_EQ(gCardforgeEditorPage, 2);
  }
  int X = 0, Y = 0;
};

TEST_F(CardforgeStackPagesTest, EveryRowStepsByItsOwnRule) {
  OpenAttributes();
  struct Case {
    int page, row;
    int32_t start;
    int arrow;  // 0 up, 1 down
    int32_t expected;
  };
  const Case cases[] = {
      {2, 0, -1, 1, -1},  {2, 0, -1, 0, 0},   {2, 0, 0, 1, -1},   {2, 0, 7, 1, 6},   {2, 1, 0, 1, 0},
      {2, 1, 0, 0, 1},    {2, 2, -1, 1, -1},  {2, 2, -1, 0, 0},   {2, 3, 1, 0, 1},   {2, 3, 1, 1, 0},
      {2, 3, 0, 1, 0},    {2, 4, -1, 1, -1},  {2, 4, -1, 0, 0},   {2, 5, 1, 0, 0},   {2, 5, 0, 1, 1},
      {2, 6, 0, 1, 0},    {2, 6, 9, 0, 10},   {20, 0, 0, 1, 0},   {20, 0, 10, 0, 11}, {20, 1, 0, 1, 0},
      {20, 2, 3, 0, 4},   {20, 2, 0, 1, 0},   {20, 3, 1, 0, 0},   {20, 3, 0, 1, 1},  {20, 4, 1, 0, 0},
      {20, 4, 0, 1, 1},   {20, 5, 0, 1, 100}, {20, 5, 100, 0, 0}, {20, 5, 99, 0, 0}, {20, 5, 150, 1, 149},
      {20, 5, 150, 0, 0},
  };
  CardforgeStack& s = t.stacks[0];
  for (const Case& c : cases) {
    gCardforgeEditorPage = c.page;
    int k = -1, seen = -1;
    for (const CardforgeValueRow& row : kStackAttributeRows) {
      ++k;
      if (row.page == c.page && ++seen == c.row) break;
    }
    const CardforgeValueRow& row = kStackAttributeRows[k];
    *row.Field(s) = c.start;
    const CardforgeValueRowPlace place = StackRowPlace(row, c.row, c.start);
    ClickArrow(c.arrow, c.arrow == 0 ? place.upX : place.downX, Y + 150 + 67 * c.row);
    EXPECT_EQ(*row.Field(s), c.expected) << row.label << " from " << c.start << (c.arrow ? " down" : " up");
  }
}

TEST_F(CardforgeStackPagesTest, LabelsAndValueLabels) {
  struct Case {
    int k;
    const char* label;
    int32_t value;
    const char* shown;
  };
  const Case cases[] = {
      {0, "number of waterfall cards to show", -1, "all"},
      {0, "number of waterfall cards to show", 3, "3"},
      {1, "cards from deal", 0, "do not use"},
      {1, "cards from deal", -4, "do not use"},
      {1, "cards from deal", 2, "2"},
      {2, "cards face up on initial deal", -1, "show all cards"},
      {3, "stack collision", 0, "none"},
      {3, "stack collision", 1, "stack must be clear"},
      {4, "deck recycle", -1, "all"},
      {5, "draw stack box", 0, "yes"},
      {5, "draw stack box", 1, "no"},
      {6, "stack top border", 4, "4"},
      {7, "stack side border", 4, "4"},
      {8, "max cards allowed", 0, "all"},
      {9, "stack play", 2, "discard dest"},
      {9, "stack play", 5, "5"},
      {10, "duplicates allowed", 0, "yes"},
      {11, "grab all cards", 1, "yes"},
      {11, "grab all cards", 0, "no"},
      {12, "stack id ", 100, "100"},
  };
  for (const Case& c : cases) {
    const CardforgeValueRow& row = kStackAttributeRows[c.k];
    EXPECT_STREQ(row.label, c.label);
    char buffer[16];
    EXPECT_STREQ(row.Shown(c.value, buffer, sizeof buffer), c.shown) << c.label << " " << c.value;
  }
}

TEST_F(CardforgeStackPagesTest, ButtonsMoveBetweenThePagesAndTheTextIsTyped) {
  OpenAttributes();
  Click(X + 30, Y + 612);  // "more"
  EXPECT_EQ(gCardforgeEditorPage, 20);
  Click(X + 30, Y + 515);  // "more" again: no further page
  EXPECT_EQ(gCardforgeEditorPage, 20);
  Click(X + 50, Y + 547);  // "back"
  EXPECT_EQ(gCardforgeEditorPage, 2);
  // Another stack keeps the page.
  Select(1);
  EXPECT_EQ(gCardforgeSelectedStack, 1);
  EXPECT_EQ(gCardforgeEditorPage, 2);
  X = gCardforgePanelX;
  Y = gCardforgePanelY;
  Click(X + 30, Y + 582);  // "stack text"
  ASSERT_EQ(gCardforgeEditorPage, 10);
  EXPECT_EQ(gCardforgeTextEntry, 1);
  Tap(0x1E);  // a
  Tap(0x30);  // b
  Tap(0x0E);  // Backspace
  Tap(0x2E);  // c
  Tap(kEsc);  // ignored while typing
  EXPECT_EQ(gArena.screenState, ScreenEditors);
  Tap(0x1C);  // Return
  EXPECT_EQ(gCardforgeEditorPage, 2);
  EXPECT_EQ(gCardforgeTextEntry, 0);
  EXPECT_STREQ(t.definition.stacks[1].stackText, "ac");
}

// The four rules pages, driven through whole frames: every row's label, the
// rule word it edits, its steps and value labels, and the page buttons.
class CardforgeRulesPagesTest : public CardforgeEditorTest {
 protected:
  // Two stacks placed, stack 0's layout page open, then the "rules" tab.
  void OpenRules() {
    Place(2);
    Select(0);
    ASSERT_EQ(gCardforgeEditorPage, 1);
    Click(gCardforgePanelX + 10, gCardforgePanelY + 563);
    ASSERT_EQ(gCardforgeEditorPage, 3);
    X = gCardforgePanelX;
    Y = gCardforgePanelY;
  }
  struct Step {
    int32_t start;
    int arrow;  // 0 up, 1 down
    int32_t expected;
  };
  struct Shown {
    int32_t value;
    const char* text;
  };
  struct RowCase {
    const char* label;
    int word;
    std::vector<Step> steps;
    std::vector<Shown> shown;
  };
  // Each row of `page`, top to bottom: its label and value labels from the
  // page's table, and every step clicked on its arrows in the editor.
  void CheckPage(int page, const std::vector<RowCase>& rows) {
    std::vector<const CardforgeRuleRow*> onPage;
    for (const CardforgeRuleRow& row : kRuleRows) {
      if (row.page == page) onPage.push_back(&row);
    }
    ASSERT_EQ(onPage.size(), rows.size()) << "page " << page;
    gCardforgeEditorPage = page;
    for (size_t r = 0; r < rows.size(); ++r) {
      const RowCase& c = rows[r];
      EXPECT_STREQ(onPage[r]->label, c.label) << "page " << page << " row " << r;
      for (const Shown& v : c.shown) {
        char buffer[16];
        EXPECT_STREQ(onPage[r]->Shown(v.value, buffer, sizeof buffer), v.text) << c.label << " at " << v.value;
      }
      for (const Step& step : c.steps) {
        CardforgeRule before = t.definition.rules[0];
        t.definition.rules[0].words[c.word] = step.start;
        before.words[c.word] = step.expected;
        const CardforgeValueRowPlace place = RuleRowPlace(*onPage[r], static_cast<int>(r), step.start);
        ClickArrow(step.arrow, step.arrow == 0 ? place.upX : place.downX, Y + 150 + 67 * static_cast<int>(r));
        ASSERT_EQ(gCardforgeEditorPage, page);
        EXPECT_EQ(t.definition.rules[0].words[c.word], step.expected)
            << c.label << " from " << step.start << (step.arrow ? " down" : " up");
        // Nothing else of the rule moved.
        EXPECT_EQ(std::memcmp(&before, &t.definition.rules[0], sizeof before), 0) << c.label;
      }
    }
  }
  // One frame with a left click at (x, y) and a letter typed: the letter
  // reaches the description only when the frame runs on to the game
  // attributes page after the panel.
  void ClickWhileTyping(int x, int y) {
    gCardforgeAttributesPage = 2;
    gCardforgeTextEntry = 1;
    MoveTo(x, y);
    plat::InjectKeyEvent(0x1E, true);  // a
    plat::InjectKeyEvent(0x1E, false);
    plat::InjectMouseButtonEvent(0, true);
    plat::InjectMouseButtonEvent(0, false);
    RunFrame();
  }
  int X = 0, Y = 0;
};

TEST_F(CardforgeRulesPagesTest, FirstRulesPageRows) {
  OpenRules();
  CheckPage(3, {
                   {"card value", 0, {{-4, 1, -4}, {-1, 0, 0}, {0, 1, -1}, {500, 0, 501}, {-9, 1, -4}},
                    {{-1, "less than"}, {-2, "greater than"}, {-3, "none"}, {-4, "all cards"}, {0, "0"}, {7, "7"}}},
                   {"plus /minus value", 1,
                    {{0, 0, 1}, {3, 0, 4}, {4, 0, 0}, {0, 1, 4}, {1, 1, 0}, {7, 0, 0}, {-3, 1, 4}},
                    {{0, "plus"}, {1, "minus"}, {2, "plus or minus"}, {3, "equals"}, {4, "do not use"},
                     {-2, "do not use"}, {9, "do not use"}}},
                   {"suit", 2, {{4, 0, 4}, {0, 1, 0}, {7, 0, 4}, {7, 1, 6}, {2, 0, 3}},
                    {{0, "same suit"}, {1, "same color"}, {2, "opposite color"}, {3, "any suit"},
                     {4, "opposite suit"}, {7, "7"}}},
                   {"starting value", 3, {{14, 0, 14}, {13, 0, 14}, {0, 1, 0}, {20, 0, 14}},
                    {{0, "any"}, {1, "ace"}, {2, "2"}, {10, "10"}, {11, "jack"}, {12, "queen"}, {13, "king"},
                     {14, "set on deal"}, {20, "20"}}},
                   {"ending value", 4, {{13, 0, 13}, {12, 0, 13}, {0, 1, 0}, {-5, 1, 0}},
                    {{0, "none"}, {1, "ace"}, {5, "5"}, {11, "jack"}, {12, "queen"}, {13, "king"}, {14, "14"}}},
                   {"ace compatiable with", 5, {{2, 0, 2}, {0, 1, 0}, {0, 0, 1}, {2, 1, 1}},
                    {{0, "king"}, {1, "two"}, {2, "both"}, {3, "3"}}},
               });
}

TEST_F(CardforgeRulesPagesTest, SecondRulesPageRows) {
  OpenRules();
  CheckPage(4, {
                   {"accept - max cards", 6, {{-1, 0, 0}, {-1, 1, -1}, {999, 0, 1000}, {-7, 1, -1}},
                    {{-1, "all"}, {0, "0"}, {3, "3"}}},
                   {"accept -  min cards", 7, {{-1, 0, 0}, {-1, 1, -1}, {40, 0, 41}}, {{-1, "all"}, {2, "2"}}},
                   {"accept - suit", 8, {{3, 0, 3}, {-4, 1, -4}, {-1, 0, 0}, {9, 1, 8}},
                    {{-4, "any"}, {-3, "same"}, {-2, "same color"}, {-1, "opposite color"}, {0, "diamond"},
                     {1, "heart"}, {2, "club"}, {3, "spade"}, {9, "9"}}},
                   {"take - max cards", 9, {{1, 1, 0}, {0, 1, -1}, {-1, 1, -2}, {-2, 1, -2}, {60, 0, 61}},
                    {{-1, "all"}, {-2, "freecell power move"}, {0, "0"}}},
                   {"take -  min cards", 10, {{-1, 1, -1}, {-1, 0, 0}, {8, 0, 9}}, {{-1, "all"}, {8, "8"}}},
                   {"take - suit", 11,
                    {{3, 1, 2}, {0, 1, -1}, {-1, 1, -2}, {-2, 1, -3}, {-3, 1, -4}, {-4, 1, -5}, {-5, 1, -5},
                     {3, 0, 3}, {-8, 0, -7}, {-8, 1, -5}},
                    {{-5, "take anything"}, {-4, "any"}, {-3, "same"}, {-2, "same color"}, {-1, "opposite color"},
                     {0, "diamond"}, {1, "heart"}, {2, "club"}, {3, "spade"}, {-6, "-6"}}},
               });
}

TEST_F(CardforgeRulesPagesTest, ThirdRulesPageRows) {
  OpenRules();
  CheckPage(5, {
                   {"starting value", 12, {{0, 1, -1}, {-1, 1, -1}, {13, 0, 14}, {14, 0, 15}},
                    {{0, "none"}, {1, "ace"}, {11, "jack"}, {12, "queen"}, {13, "king"}, {-1, "-1"}, {14, "14"},
                     {5, "5"}}},
                   {"starting suit", 13, {{3, 0, 4}, {4, 0, 5}, {-1, 1, -1}, {0, 1, -1}},
                    {{-1, "any"}, {0, "diamond"}, {1, "heart"}, {2, "club"}, {3, "spade"}, {4, "4"}}},
                   {"play off stack", 14, {{0, 1, 0}, {0, 0, 1}, {159, 0, 160}}, {{0, "off"}, {1, "1"}}},
                   {"play off direction", 15,
                    {{0, 0, 1}, {1, 0, 2}, {2, 0, 0}, {0, 1, 2}, {2, 1, 1}, {1, 1, 0}, {-5, 0, -1}, {7, 0, 2}},
                    {{0, "left"}, {1, "right"}, {2, "both"}, {-1, "-1"}}},
                   {"add to foundation", 16, {{0, 0, 1}, {1, 0, 0}, {0, 1, 1}, {1, 1, 0}, {-5, 0, 0}, {4, 0, 1}},
                    {{0, "no"}, {1, "yes"}, {-5, "-5"}}},
                   {"rule operator", 17, {{1, 0, 1}, {0, 1, 0}, {0, 0, 1}, {5, 0, 1}}, {{0, "and"}, {1, "or"}}},
               });
}

TEST_F(CardforgeRulesPagesTest, LastRulesPageRows) {
  OpenRules();
  CheckPage(6, {
                   {"play on stack dir.", 18,
                    {{0, 0, 1}, {3, 0, 4}, {4, 0, 0}, {0, 1, 4}, {1, 1, 0}, {7, 0, 0}, {7, 1, 6}},
                    {{0, "do not use"}, {1, "left"}, {2, "right"}, {3, "both"}, {4, "stack id"}, {6, "6"}}},
                   {"play on amount 1.", 19, {{50, 0, 50}, {0, 1, 0}, {49, 0, 50}, {80, 0, 50}},
                    {{0, "do not use"}, {1, "1"}, {50, "50"}}},
                   {"play on amount 2.", 20, {{50, 0, 50}, {0, 1, 0}, {3, 1, 2}}, {{0, "do not use"}, {9, "9"}}},
                   {"card increment", 21, {{50, 0, 50}, {0, 1, 0}, {0, 0, 1}}, {{0, "do not use"}, {50, "50"}}},
                   {"start increment", 22, {{13, 0, 13}, {12, 0, 13}, {0, 1, 0}, {30, 0, 13}},
                    {{0, "do not use"}, {1, "ace"}, {10, "10"}, {11, "jack"}, {12, "queen"}, {13, "king"}}},
               });
}

TEST_F(CardforgeRulesPagesTest, PageButtonsAndTheStackShown) {
  OpenRules();
  const int B = Y + 402;
  // "more rules" on pages 3 to 5 ends the frame at once: the description
  // typed on the game attributes page after the panel does not see the key.
  for (int page : {3, 4, 5}) {
    ASSERT_EQ(gCardforgeEditorPage, page);
    ClickWhileTyping(X + 25, B + 115 - (page == 3 ? 0 : 3));  // on its word, from X + 15
    EXPECT_EQ(gCardforgeEditorPage, page + 1);
    EXPECT_STREQ(t.definition.description, "") << "page " << page;
    gCardforgeAttributesPage = 0;
    gCardforgeTextEntry = 0;
    RunFrame();
  }
  // Page 6: "more rules" opens page 5 without ending the frame.
  ClickWhileTyping(X + 10, Y + 508);
  EXPECT_EQ(gCardforgeEditorPage, 5);
  EXPECT_STREQ(t.definition.description, "a");
  gCardforgeAttributesPage = 0;
  gCardforgeTextEntry = 0;
  RunFrame();
  Click(X + 25, B + 113);  // page 5's "more rules", on its word from X + 15
  ASSERT_EQ(gCardforgeEditorPage, 6);
  // Page 6's "back" skips the rest of the panel and goes on with the game
  // attributes page; page 4 shows from the next frame.
  ClickWhileTyping(X + 50, Y + 538);
  EXPECT_EQ(gCardforgeEditorPage, 4);
  EXPECT_STREQ(t.definition.description, "aa");
  gCardforgeAttributesPage = 0;
  gCardforgeTextEntry = 0;
  RunFrame();
  // "back" on pages 4 and 3.
  Click(X + 50, B + 143);
  EXPECT_EQ(gCardforgeEditorPage, 3);
  // Another stack keeps the page, and its own rule is edited from then on.
  Select(1);
  EXPECT_EQ(gCardforgeSelectedStack, 1);
  ASSERT_EQ(gCardforgeEditorPage, 3);
  X = gCardforgePanelX;
  Y = gCardforgePanelY;
  const int32_t other = t.definition.rules[0].words[kRuleSuit];
  t.definition.rules[1].words[kRuleSuit] = 1;
  ClickArrow(0, RuleRowPlace(kRuleRows[2], 2, 1).upX, Y + 150 + 67 * 2);
  EXPECT_EQ(t.definition.rules[1].words[kRuleSuit], 2);
  EXPECT_EQ(t.definition.rules[0].words[kRuleSuit], other);
  // The right arrow key keeps the page too.
  Keys({}, 0xCB);  // left: stack 0
  EXPECT_EQ(gCardforgeSelectedStack, 0);
  EXPECT_EQ(gCardforgeEditorPage, 3);
  Click(gCardforgePanelX + 50, gCardforgePanelY + 402 + 145);
  EXPECT_EQ(gCardforgeEditorPage, 1);
}

TEST_F(CardforgeRulesPagesTest, TheSelectedStackStaysSelectedAfterDelete) {
  OpenRules();
  Select(1);
  ASSERT_EQ(gCardforgeSelectedStack, 1);
  X = gCardforgePanelX;
  Y = gCardforgePanelY;
  Keys({}, 0xD3);  // Delete drops the last stack, twice: none is left
  Keys({}, 0xD3);
  EXPECT_EQ(t.definition.stackCount, 0);
  EXPECT_EQ(gCardforgeEditorPage, 3);
  t.definition.rules[1].words[kRuleSuit] = 0;
  ClickArrow(0, RuleRowPlace(kRuleRows[2], 2, 0).upX, Y + 150 + 67 * 2);
  EXPECT_EQ(t.definition.rules[1].words[kRuleSuit], 1);
  // The last record is edited like any other.
  gCardforgeSelectedStack = 159;
  t.definition.rules[159].words[kRuleSuit] = 0;
  ClickArrow(0, RuleRowPlace(kRuleRows[2], 2, 0).upX, Y + 150 + 67 * 2);
  EXPECT_EQ(t.definition.rules[159].words[kRuleSuit], 1);
}

// The stack panel never locks the editor: wherever the stack lies, every
// control of every stack and rules page lies inside the 800 x 600 screen and
// acts where it is drawn, and every page leads back to "close".
class CardforgePanelReachTest : public CardforgeEditorTest {
 protected:
  struct Control {
    const char* name;
    int x, y, w, h;
    int leadsTo;  // the page a button opens; -1 for an arrow, which steps a value
  };
  // The page's controls at the panel's anchor, as the pages lay them out.
  static std::vector<Control> Controls(int page) {
    const int X = gCardforgePanelX, Y = gCardforgePanelY;
    std::vector<Control> c;
    const auto arrowPair = [&](int upX, int downX, int y) {
      c.push_back({"up arrow", upX, y, gArrowBobs[0].width, gArrowBobs[0].height, -1});
      c.push_back({"down arrow", downX, y, gArrowBobs[1].width, gArrowBobs[1].height, -1});
    };
    const auto arrows = [&](int rows, int upX, int downX, int top, int step) {
      for (int r = 0; r < rows; ++r) arrowPair(upX, downX, top + step * r);
    };
    // A button that is its word, at size 18: where its letters' cells are
    // drawn, it is pressed.
    const auto word = [&](const char* name, int x, int y, int leadsTo) {
      c.push_back({name, x, y, gFrontEnd.font.MeasureText(name, 18), 18, leadsTo});
    };
    // The value rows' arrows, where the page places them for the values the
    // selected stack shows.
    const auto valueArrows = [&](int onPage) {
      int r = 0;
      const int i = gCardforgeSelectedStack;
      if (onPage == 2 || onPage == 20) {
        for (const CardforgeValueRow& row : kStackAttributeRows) {
          if (row.page != onPage) continue;
          const CardforgeValueRowPlace p = StackRowPlace(row, r, *row.Field(gCardTable.stacks[i]));
          arrowPair(p.upX, p.downX, Y + 150 + 67 * r++);
        }
        return;
      }
      for (const CardforgeRuleRow& row : kRuleRows) {
        if (row.page != onPage) continue;
        const CardforgeValueRowPlace p = RuleRowPlace(row, r, gCardTable.definition.rules[i].words[row.word]);
        arrowPair(p.upX, p.downX, Y + 150 + 67 * r++);
      }
    };
    switch (page) {
      case 1:
        arrows(7, X - 25, X + 60, Y + 145, 60);
        word("stack attr", X - 22, Y + 530, 2);
        word("rules", X, Y + 560, 3);
        word("close", X, Y + 590, 0);
        break;
      case 2:
        valueArrows(2);
        word("stack text", X + 20, Y + kStackButtonsTop, 10);
        word("more", X + 20, Y + kStackButtonsTop + kStackButtonsApart, 20);
        word("back", X + 40, Y + kStackButtonsTop + 2 * kStackButtonsApart, 1);
        break;
      case 20:
        valueArrows(20);
        word("more", X + 20, Y + 512, 20);
        word("back", X + 40, Y + 542, 2);
        break;
      case 6:
        valueArrows(6);
        word("more rules", X, Y + 505, 5);
        word("back", X + 40, Y + 535, 4);
        break;
      default:
        valueArrows(page);
        word("more rules", X + 15, Y + 512, page + 1);
        word("back", X + 40, Y + 542, page == 3 ? 1 : page - 1);
        break;
    }
    return c;
  }
  // What the arrows of the pages step: the selected stack's values and rule.
  std::vector<int32_t> Values() const {
    const int i = gCardforgeSelectedStack;
    const CardforgeStack& s = t.stacks[i];
    std::vector<int32_t> v = {s.count,
                              s.fanDx,
                              s.fanDy,
                              s.type,
                              static_cast<int32_t>(s.x),
                              static_cast<int32_t>(s.y),
                              s.faceUpOnDeal,
                              s.collision};
    for (int k = 0; k < 11; ++k) v.push_back(s.attributes[k]);
    for (int w = 0; w < 30; ++w) v.push_back(t.definition.rules[i].words[w]);
    return v;
  }
  static bool OnScreen(int x, int y, int w, int h) { return x >= 0 && y >= 0 && x + w <= 800 && y + h <= 600; }
  // Page `page` shown, its panel and every control on the screen, and each
  // control clicked where it lies: an arrow steps a value, a button opens
  // its page.
  void CheckPage(int page) {
    gCardforgeEditorPage = page;
    RunFrame();
    const CardforgePanelBox b = CardforgePanelBoxOf(page);
    EXPECT_TRUE(OnScreen(gCardforgePanelX + b.left, gCardforgePanelY + b.top, b.right - b.left, b.bottom - b.top))
        << "page " << page << " panel at " << gCardforgePanelX << ", " << gCardforgePanelY;
    if (page == 10) {
      Tap(0x1C);  // the stack text's only way out: Enter
      EXPECT_EQ(gCardforgeEditorPage, 2);
      EXPECT_EQ(gCardforgeTextEntry, 0);
      return;
    }
    // Each where it lies now: a page that kept its panel on the screen has
    // moved the panel for the pages shown after it.
    const size_t count = Controls(page).size();
    for (size_t k = 0; k < count; ++k) {
      gCardforgeEditorPage = page;
      const std::vector<Control> now = Controls(page);
      ASSERT_EQ(now.size(), count);
      const Control& c = now[k];
      EXPECT_TRUE(OnScreen(c.x, c.y, c.w, c.h)) << "page " << page << " \"" << c.name << "\" at " << c.x << ", "
                                                 << c.y;
      const std::vector<int32_t> before = Values();
      Click(c.x + c.w / 2, c.y + c.h / 2);
      if (c.leadsTo < 0) {
        EXPECT_NE(Values(), before) << "page " << page << " " << c.name << " at " << c.x << ", " << c.y;
      } else {
        EXPECT_EQ(gCardforgeEditorPage, c.leadsTo) << "page " << page << " \"" << c.name << "\"";
      }
      if (gCardforgeEditorPage == 10) Tap(0x1C);
    }
  }
};

TEST_F(CardforgePanelReachTest, EveryControlOfEveryPageLiesOnTheScreen) {
  Place(2);  // stack 0 at (20, 30), stack 1 placed by each case
  struct Case {
    int x;
    bool pageOpen;  // selected while a rules page is open, else with the panel closed
  } cases[] = {
      {0, false},    // beside the stack, as placed
      {486, true},   // left of the stack: a rules page would pass x 780 on its right
      {565, false},  // the layout page fits beside it, the wider pages do not
      {740, false},  {740, true},
      {-250, false}, {1100, true},  // moved off the table, reached with the arrow keys
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "stack at x " << c.x << (c.pageOpen ? ", a rules page open" : ""));
    t.stacks[1].x = static_cast<float>(c.x);
    t.stacks[1].y = 150;
    gCardforgeEditorPage = 0;
    const bool onTable = c.x >= 0 && c.x <= 740;
    if (c.pageOpen || !onTable) {
      Select(0);
      if (c.pageOpen) gCardforgeEditorPage = 3;
    }
    if (onTable) Select(1);
    else Keys({}, 0xCD);  // the right arrow key selects the stack off the table
    ASSERT_EQ(gCardforgeSelectedStack, 1);
    const std::vector<int> order =
        c.pageOpen ? std::vector<int>{3, 4, 5, 6, 2, 20, 10, 1} : std::vector<int>{1, 2, 20, 10, 3, 4, 5, 6};
    for (int page : order) CheckPage(page);
  }
}

// Tools, "cardforge editor", "new stack", "accept", a right click on the
// stack, "stack attr": page 2's "back" leads to the layout page, whose
// "close" closes the panel, and "save" then writes the game.
TEST_F(CardforgePanelReachTest, TheStackAttributesPathEndsOnCloseAndSave) {
  Place(1);
  Select(0);
  ASSERT_EQ(gCardforgeEditorPage, 1);
  const int X = gCardforgePanelX, Y = gCardforgePanelY;
  Click(X + 10, Y + 533);  // "stack attr"
  ASSERT_EQ(gCardforgeEditorPage, 2);
  const int back = Y + kStackButtonsTop + 2 * kStackButtonsApart;
  EXPECT_LE(back + 18, kCardforgeBottomRowY);  // "back" ends above the bottom row
  Click(X + 50, back + 9);                     // "back"
  ASSERT_EQ(gCardforgeEditorPage, 1);
  Click(X + 10, Y + 590);  // "close"
  ASSERT_EQ(gCardforgeEditorPage, 0);
  std::strcpy(t.definition.title, "Reached");
  Click(660, 580);  // "save"
  EXPECT_EQ(gArena.screenState, ScreenMainMenu);
  const std::string path = plat::ResolvePath("Cardforge/new games/Reached.cgm");
  ASSERT_TRUE(std::filesystem::exists(path));
  EXPECT_EQ(std::filesystem::file_size(path), 527'096u);
}

// Leaving the editor closes the panel: the next game opens with "new stack"
// at hand, whatever page was open.
TEST_F(CardforgePanelReachTest, LeavingTheEditorClosesThePanel) {
  Place(2);
  Select(1);
  Click(gCardforgePanelX + 10, gCardforgePanelY + 563);  // "rules"
  ASSERT_EQ(gCardforgeEditorPage, 3);
  Tap(kEsc);
  EXPECT_EQ(gArena.screenState, ScreenMainMenu);
  EXPECT_EQ(gCardforgeEditorPage, 0);
  gArena.screenState = ScreenEditors;
  gEditorSelector = 3;
  RunFrame();
  EXPECT_EQ(t.definition.stackCount, 0);
  Place(3);
  EXPECT_EQ(t.definition.stackCount, 3);
}

// The editor as a player sees it: with the art the build made.
class CardforgeEditorLayoutTest : public CardforgeEditorTest {
 protected:
  CardforgeEditorLayoutTest() { generatedArt_ = true; }
};

// Every page of the editor, beside stacks at the left, in the middle and at
// the right of the table, with every value label its rows can show: no
// control covers another or leaves its panel or the picture. Each row is one
// screen as the player reaches it.
TEST_F(CardforgeEditorLayoutTest, NoControlCoversAnotherOrLeavesItsPanelOrThePicture) {
  // Three stacks: at the left, the middle and the right of the table.
  Place(1);
  gCardforgeNewX = 340;
  Place(1);
  gCardforgeNewX = 700;
  Place(1);
  ASSERT_EQ(t.StackCount(), 3);
  // One frame with a layout watch on (kept as a picture when named); the
  // bottom row is always there.
  const auto check = [](const std::string& row, const char* shot = nullptr) {
    placed_layout::CheckFrame(row, [] { RunFrame(); }, "save", shot);
  };
  // The bottom row alone, then the placement panel.
  check("the table and its bottom row");
  Click(60, 580);
  ASSERT_EQ(t.editorMouseMode, 1);
  check("the placement panel");
  // Its values as wide as they go.
  gCardforgeNewCount = 13;
  gCardforgeNewX = 740;
  gCardforgeNewY = 500;
  gCardforgeNewSpacing = -100;
  check("the placement panel at its widest values");
  gCardforgeNewCount = 1;
  gCardforgeNewX = 20;
  gCardforgeNewY = 30;
  gCardforgeNewSpacing = 20;
  t.editorMouseMode = 0;
  for (int stack = 0; stack < 3; ++stack) {
    Select(stack);
    ASSERT_EQ(gCardforgeEditorPage, 1);
    const std::string beside = " beside stack " + std::to_string(stack) + " at x " +
                               std::to_string(static_cast<int>(t.stacks[stack].x));
    check("the layout page" + beside, stack == 1 ? "cardforge-editor-layout" : nullptr);
    CardforgeStack& s = t.stacks[stack];
    // The layout page's values as wide as they go: counts of a whole shoe,
    // steps and places of three digits, every stack type.
    {
      const int32_t fanDx = s.fanDx, fanDy = s.fanDy, type = s.type;
      s.fanDx = s.fanDy = 100;
      for (int shown = 0; shown < 4; ++shown) {
        s.type = shown;
        check("the layout page" + beside + ", steps 100, stack type " + std::to_string(shown));
      }
      s.fanDx = fanDx;
      s.fanDy = fanDy;
      s.type = type;
    }
    // The stack attribute pages with each value label of their rows.
    for (int page : {2, 20}) {
      gCardforgeEditorPage = page;
      const char* shot = nullptr;
      if (stack == 1) shot = page == 2 ? "cardforge-editor-stack-attributes" : "cardforge-editor-more-attributes";
      if (stack == 2 && page == 2) shot = "cardforge-editor-stack-attributes-right-edge";
      check("stack page " + std::to_string(page) + beside, shot);
      for (const CardforgeValueRow& row : kStackAttributeRows) {
        if (row.page != page) continue;
        int32_t& v = *row.Field(s);
        const int32_t kept = v;
        for (const auto& label : row.labels) {
          if (!label.text) break;
          v = label.value == -999 ? 0 : label.value;
          check("stack page " + std::to_string(page) + beside + ", \"" + row.label + "\" showing \"" + label.text +
                "\"");
        }
        v = 100;
        check("stack page " + std::to_string(page) + beside + ", \"" + row.label + "\" at 100");
        v = kept;
      }
    }
    gCardforgeEditorPage = 10;
    check("the stack text" + beside);
    // A text as long as a stack holds.
    {
      char* text = t.definition.stacks[stack].stackText;
      const size_t room = sizeof t.definition.stacks[stack].stackText;
      for (size_t i = 0; i + 1 < room; ++i) text[i] = "the longest stack text "[i % 23];
      text[room - 1] = 0;
      check("the longest stack text" + beside, stack == 1 ? "cardforge-editor-longest-stack-text" : nullptr);
      text[0] = 0;
    }
    gCardforgeTextEntry = 0;
    // The rules pages with each value label of their rows.
    int32_t* words = t.definition.rules[stack].words;
    for (int page : {3, 4, 5, 6}) {
      gCardforgeEditorPage = page;
      check("rules page " + std::to_string(page) + beside,
            stack == 1 && page == 3 ? "cardforge-editor-rules" : nullptr);
      for (const CardforgeRuleRow& row : kRuleRows) {
        if (row.page != page) continue;
        int32_t& v = words[row.word];
        const int32_t kept = v;
        for (const auto& label : row.labels) {
          if (!label.text) break;
          v = label.value;
          check("rules page " + std::to_string(page) + beside + ", \"" + row.label + "\" showing \"" +
                label.text + "\"");
        }
        if (stack == 2 && row.word == kRuleTakeMax) {
          v = -2;  // "freecell power move", the widest value of the rules pages
          check("rules page 4 beside the right edge, \"freecell power move\"",
                "cardforge-editor-rules-right-edge");
        }
        v = 99;  // a value without a label of its own
        check("rules page " + std::to_string(page) + beside + ", \"" + row.label + "\" at 99");
        v = kept;
      }
    }
    gCardforgeEditorPage = 0;
    RunFrame();
  }
  // The game attributes page with each value label of its rows.
  gCardforgeAttributesPage = 1;
  check("the game attributes page");
  for (int32_t cards : {0, 1, 11, 12, 13}) {
    t.definition.clearCardsFromTable = cards;
    check("the game attributes page, clearing cards " + std::to_string(cards));
  }
  t.definition.clearCardsFromTable = 0;
  // A title as long as a player can type it.
  for (size_t i = 0; i + 1 < sizeof t.definition.title; ++i) t.definition.title[i] = "the longest title "[i % 18];
  t.definition.title[sizeof t.definition.title - 1] = 0;
  check("the game attributes page, the longest title", "cardforge-editor-longest-title");
  t.definition.title[0] = 0;
  // The description page, empty and with the longest description.
  gCardforgeAttributesPage = 2;
  gCardforgeTextEntry = 1;
  check("the description page");
  for (size_t i = 0; i + 1 < sizeof t.definition.description; ++i) {
    t.definition.description[i] = "the longest description "[i % 24];
  }
  t.definition.description[sizeof t.definition.description - 1] = 0;
  check("the description page, the longest description", "cardforge-editor-longest-description");
  t.definition.description[0] = 0;
  gCardforgeTextEntry = 0;
  gCardforgeAttributesPage = 0;
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
