// The front end's name tables, the chooser lists against what selecting a
// game really starts, and the main menu's label images.
#include "options/GameTypeNames.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/Statics.h"
#include "common/FrontEnd.h"
#include "engine/BitmapFont.h"
#include "engine/BobDraw.h"
#include "engine/Display.h"
#include "engine/Input.h"
#include "options/MenuScreens.h"
#include "tests/tumblix/WorldFixture.h"
#include "tumblix/GameModes.h"

namespace {
namespace PEXMORA_UNITY_ID {

// Checks the texts that MenuScreens::BuildGameTypeNames writes, into the object's own tables and
// into the global gGameTypeNames, and then what those texts lead to. The chooser tests take a list
// position through ChooserPickAt to an entry and sub-index, hand these to SelectGameType, and
// compare the outcome with the name shown at that position. The label tests draw their own glyphs
// first, because the same build call makes label images only when the font has glyphs. Positions,
// list entries, start values and game modes are four separate numberings, and the tables below tie
// them together.
class GameTypeNamesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The score names are global and outlive a test, so they are wiped to keep names from an
    // earlier build from passing here.
    std::memset(gGameTypeNames, 0, sizeof gGameTypeNames);
    screens = std::make_unique<MenuScreens>();
    // The argument -1 asks for the build. With 0 the call leaves the tables as they were, which a
    // later test checks.
    screens->BuildGameTypeNames(-1);
  }
  std::unique_ptr<MenuScreens> screens;
};

struct NameCase {
  int entry;
  const char* text;
};

// Whether every character is one the bitmap font can draw.
bool Drawable(const char* text) {
  for (const char* p = text; *p; ++p) {
    const char c = *p;
    // Capitals, colons and apostrophes are among the characters refused. An empty text passes,
    // which the unused table entries rely on. strchr would also match the closing zero, but the
    // loop ends before it gets that far.
    const bool ok = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || std::strchr(" .,-/()", c);
    if (!ok) return false;
  }
  return true;
}

// The rows sit on both sides of the block edges, so a block that runs one entry too long or starts
// one too late shows up: 103 is the last bonus race, 104 and 119 are empty, and 120 is the first
// card game.
TEST_F(GameTypeNamesTest, MenuNameTableHoldsEachBlockAndLeavesTheGapsEmpty) {
  const NameCase cases[] = {
      {58, ""},
      {59, ""},
      {60, "breakout race"},
      {65, "mega tunnel race"},
      {70, "mixed race"},
      {71, "breakout sprint"},
      {81, "mixed sprint"},
      {82, "special race"},
      {84, "bonus race 1"},
      {92, "half and half"},
      {93, "giant breakout"},
      {99, "cpu generated sprint"},
      {103, "giant bonus 1"},
      {104, ""},
      {119, ""},
      {120, "spades"},
      {123, "plexorn poker"},
      {127, "pyrimad"},
      {129, "aces high"},
      {130, "start screen"},
      {135, "hot keys"},
      {137, "exit"},
      {138, ""},
      {139, ""},
      {156, ""},
      {159, ""},
      {160, "beginner"},
      {162, "upto2"},
      {165, "time bandits"},
      {166, ""},
      {170, ""},  // the instructions page writes the hot-key rows
      {204, ""},
  };
  for (const NameCase& c : cases) EXPECT_STREQ(screens->nameTable[c.entry], c.text) << c.entry;
}

// These names are indexed by list entry, not by chooser position. "classic" is entry 8 here but
// stands at position 33 of the single-player chooser. Challenges start at 34, tracks at 56 and the
// levels at 66.
TEST_F(GameTypeNamesTest, ScoreScreenNamesFollowTheListEntries) {
  const NameCase cases[] = {
      {0, "practice"},
      {1, "loner"},
      {8, "classic"},
      {17, "give n go spinoff"},
      {20, "give n go"},
      {21, "241"},
      {22, "break away"},
      {26, "e steven spinoff"},
      {27, "442"},
      {31, "assembly spinoff"},
      {32, "ghost"},
      {33, "quads"},
      {34, "normal chall"},
      {35, "scrolling chall"},
      {42, "mentor chall"},
      {43, "assembly chall"},
      {44, "normal quorvel"},
      {53, "assembly quorvel"},
      {54, "ghost challenge"},
      {55, "ghost quorvel"},
      {56, "tunnel race"},
      {58, "mega tunnel "},  // the trailing blank belongs to the name
      {60, "breakout race"},
      {65, "turbo tunnel"},
      {66, "beginner"},
      {70, "the masters"},
  };
  for (const NameCase& c : cases) EXPECT_STREQ(gGameTypeNames[c.entry], c.text) << c.entry;
  // Every entry has a name: list entries 0..33 all come from the chooser lines.
  for (int e = 0; e <= 70; ++e) EXPECT_NE(gGameTypeNames[e][0], '\0') << e;
}

TEST_F(GameTypeNamesTest, RaceSlotsCarryTheirItemsAndShortNamesMatchTheTracks) {
  // Slot s belongs to the name at entry 60 + s. Slots 11 to 21 are the sprints, entries 71 to 81,
  // and carry item 0; the numbering goes on with 13 at slot 22, "special race".
  const int32_t expected[44] = {6,  2,  3,  7,  8,  4,  5,  9,  10, 11, 12, 0,  0,  0,  0,
                                0,  0,  0,  0,  0,  0,  0,  13, 14, 15, 16, 17, 18, 19, 20,
                                21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34};
  for (int s = 0; s < 44; ++s) EXPECT_EQ(screens->raceItems[s], expected[s]) << s;
  // The race page's slot and the score screens' short name of its track kind
  // (item - 2) name the same track.
  for (int s = 0; s < 10; ++s) {
    // Slot 0 holds item 6, so kind 4 and the short name at entry 60, "breakout race". The loop
    // ends before slot 10, whose item 12 would give kind 10 and so entry 66, "beginner", which is
    // no track.
    const int kind = screens->raceItems[s] - 2;
    ASSERT_GE(kind, 0);
    ASSERT_LE(kind, 9);
    const std::string shortName = gGameTypeNames[56 + kind];
    // rfind with a start of 0 can match only at the very beginning, so this asks whether the long
    // name starts with the short one: "mega tunnel race" starts with "mega tunnel ", blank
    // included.
    EXPECT_EQ(std::string(screens->nameTable[60 + s]).rfind(shortName, 0), 0u)
        << "slot " << s << " " << screens->nameTable[60 + s] << " / " << shortName;
  }
}

TEST_F(GameTypeNamesTest, DominoesNamesAndRuleTextsFitAndDescribeTheirVariant) {
  struct DominoCase {
    const char* name;
    std::vector<const char*> mentions;
  } cases[] = {
      {"the block game", {"seven", "five", "highest double"}},
      {"tiddly-wink", {"six to nine", "three", "passes"}},
      {"sebastopol", {"6-6", "four ways", "seven"}},
      {"the draw game", {"boneyard", "lightest"}},
      {"bergen", {"double-header", "triple-header", "1 point"}},
      {"bergen for four", {"four players", "seven", "double-header"}},
      {"matador", {"7", "0-0", "6-1", "5-2", "4-3", "blank"}},
  };
  for (int v = 0; v < 7; ++v) {
    EXPECT_STREQ(screens->dominoNames[v], cases[v].name) << v;
    // A result of 1000 would mean that no closing zero was found in the first 1000 characters,
    // which is why the check below asks for less.
    const size_t length = strnlen(screens->dominoDescriptions[v], 1000);
    EXPECT_LT(length, 1000u) << v;  // terminated inside its field
    EXPECT_GT(length, 100u) << v;
    // The words are the numbers and terms that set one variant apart, so a description stored
    // under the wrong variant fails even when its length fits.
    for (const char* word : cases[v].mentions) {
      EXPECT_NE(std::strstr(screens->dominoDescriptions[v], word), nullptr) << v << " " << word;
    }
  }
}

TEST_F(GameTypeNamesTest, EveryTextIsDrawableByTheBitmapFont) {
  // Goes through the whole table, gaps included, so a text added later to an entry that is empty
  // today is checked as well.
  for (int e = 0; e < MenuScreens::kNameEntries; ++e) {
    EXPECT_TRUE(Drawable(screens->nameTable[e])) << e << " " << screens->nameTable[e];
  }
  for (int e = 0; e < 71; ++e) EXPECT_TRUE(Drawable(gGameTypeNames[e])) << e;
  for (int v = 0; v < 7; ++v) {
    EXPECT_TRUE(Drawable(screens->dominoNames[v])) << v;
    EXPECT_TRUE(Drawable(screens->dominoDescriptions[v])) << v;
  }
}

TEST_F(GameTypeNamesTest, AFontWithoutGlyphsBuildsNamesButNoImagesAndOtherModesDoNothing) {
  // This fixture never gives the font any glyphs, so the build in SetUp must have left the image
  // slots unused while still writing the names.
  for (int s = 0; s < kTextImageSlots; ++s) EXPECT_EQ(screens->bitmapFont.imageUsed[s], 0u) << s;
  auto other = std::make_unique<MenuScreens>();
  other->BuildGameTypeNames(0);
  EXPECT_STREQ(other->nameTable[0], "");
  // A real build would put item 6 into this slot, so 0 shows that the call did nothing.
  EXPECT_EQ(other->raceItems[0], 0);
}

// The single-player list runs from 0 to 57 without a break. The multi-player list has 0 to 15 and
// then 36 to 57, so 16 and 35 are the edges of its hole.
TEST(ChooserPickTest, PositionsOutsideTheListGiveNoPick) {
  struct Case {
    int position;
    bool multiPlayer;
    bool found;
  } cases[] = {{-1, false, false}, {0, false, true},  {57, false, true},  {58, false, false},
               {15, true, true},   {16, true, false}, {35, true, false},  {36, true, true},
               {57, true, true},   {58, true, false}, {1000, true, false}};
  for (const Case& c : cases) {
    ChooserPick pick;
    // No line has entry -7, so finding it again after a failed lookup shows that the caller's pick
    // was left alone.
    pick.entry = -7;
    EXPECT_EQ(ChooserPickAt(c.position, c.multiPlayer, &pick), c.found) << c.position;
    if (!c.found) {
      EXPECT_EQ(pick.entry, -7) << c.position;
    }
  }
  EXPECT_FALSE(ChooserPickAt(0, false, nullptr));
}

// One chooser line as the player sees it and what picking it does.
struct Line {
  int position;
  const char* name;
  // Entry 34 is shared by the challenges and "ghost", and subIndex then carries the game mode. In
  // the other lines subIndex is 0 and the entry alone decides.
  int entry, subIndex;
  int starts;    // start value, or the game mode when entry is 34
  int selected;  // the list entry that becomes the selected game
};

// Picking each chooser line through SelectGameType: the start value of a
// game type, or the game mode of a challenge, and the selected list entry.
class ChooserListTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    screens = std::make_unique<MenuScreens>();
    screens->BuildGameTypeNames(-1);
  }
  void TearDown() override {
    gFrontEnd.selectedGameType = 0;
    gMenuScreens.lastGameType = 0;
    // The global points at this fixture's arena, so it is cleared before the base class takes its
    // world down.
    gMenuScreens.arena = nullptr;
    gMenuScreens.chooserSelection = 0;
    WorldTest::TearDown();
  }

  void CheckLine(const Line& c, bool multiPlayer) {
    SCOPED_TRACE(std::string(multiPlayer ? "multi " : "single ") + std::to_string(c.position));
    // The two lists name their lower positions from different blocks of the table: position 8 is
    // "dog pile" for one player and "give n go spinoff" for several. From the first challenge on,
    // both read the same entries.
    const int nameEntry = multiPlayer && c.position < kFirstChallengePosition
                              ? kMultiPlayerNameBase + c.position
                              : c.position;
    EXPECT_STREQ(screens->nameTable[nameEntry], c.name);
    ChooserPick pick;
    ASSERT_TRUE(ChooserPickAt(c.position, multiPlayer, &pick));
    EXPECT_EQ(pick.entry, c.entry);
    EXPECT_EQ(pick.subIndex, c.subIndex);
    // The values 999, -5 and -9 appear in no line, so a field that SelectGameType fails to write
    // cannot match by chance.
    gFrontEnd.selectedGameType = 999;
    world->gameTypeToStart = -5;
    // A pick is made with the click latch set: the chooser stays on the line.
    gMenuScreens.arena = arena.get();
    arena->multiPlayer = multiPlayer ? 1 : 0;
    gClickReady = 1;
    gMenuScreens.chooserSelection = -9;
    world->SelectGameType(pick.entry, pick.subIndex);
    // For the challenges the selected entry is 34 plus the mode up to mode 8, and 33 plus the mode
    // from 10 on, because mode 9 has no entry. Mode 10 thus selects entry 43.
    EXPECT_EQ(static_cast<int>(gFrontEnd.selectedGameType), c.selected);
    EXPECT_EQ(gMenuScreens.lastGameType, c.selected);
    EXPECT_EQ(gMenuScreens.chooserSelection, c.position);
    if (c.entry == 34) {
      EXPECT_EQ(arena->challengeActive, 1u);
      EXPECT_EQ(static_cast<int>(arena->challengeIndex), c.starts);
      // Modes are no direct index into modeRecords: "ghost" is mode 100. The slot is checked for a
      // negative value before it is used as an index below.
      ASSERT_GE(ModeRecordSlot(c.starts), 0);
      EXPECT_EQ(world->currentMode, &world->modeRecords[ModeRecordSlot(c.starts)]);
    } else {
      EXPECT_EQ(arena->challengeActive, 0u);
      EXPECT_EQ(world->gameTypeToStart, c.starts);
    }
  }

  // Used for the names only. The chooser's selection and last game type are read from the global
  // gMenuScreens, which SelectGameType updates.
  std::unique_ptr<MenuScreens> screens;
};

// Positions 36..57 are the same in both lists.
const Line kChallengeLines[] = {
    {36, "normal challenge", 34, 0, 0, 34},   {37, "scrolling chall", 34, 1, 1, 35},
    {38, "super challenge", 34, 2, 2, 36},    {39, "ultimate chall", 34, 3, 3, 37},
    {40, "loner challenge", 34, 4, 4, 38},    {41, "doubles challenge", 34, 5, 5, 39},
    {42, "quads challenge", 34, 6, 6, 40},    {43, "ba challenge", 34, 7, 7, 41},
    {44, "mentor challenge", 34, 8, 8, 42},   {45, "assembly chall", 34, 10, 10, 43},
    {46, "normal quorvel", 34, 11, 11, 44},   {47, "ultimate quorvel", 34, 12, 12, 45},
    {48, "scrolling quorvel", 34, 13, 13, 46}, {49, "super quorvel", 34, 14, 14, 47},
    {50, "ba quorvel", 34, 15, 15, 48},       {51, "mentor quorvel", 34, 16, 16, 49},
    {52, "loner quorvel", 34, 17, 17, 50},    {53, "doubles quorvel", 34, 18, 18, 51},
    {54, "quads quorvel", 34, 19, 19, 52},    {55, "assembly quorvel", 34, 20, 20, 53},
    {56, "ghost challenge", 34, 21, 21, 54},  {57, "ghost quorvel", 34, 22, 22, 55},
};

// Entry and start value often agree but need not: "give n go spinoff" is entry 17 and starts 19,
// while "give n go blitz" is 18 in both. With the challenges the lines cover all positions from 0
// to 57.
TEST_F(ChooserListTest, EverySinglePlayerLineStartsWhatItNames) {
  const Line lines[] = {
      {0, "practice", 0, 0, 0, 0},
      {1, "twos company", 5, 0, 5, 5},
      {2, "threes a crowd", 6, 0, 6, 6},
      {3, "chaos", 7, 0, 7, 7},
      {4, "twins", 12, 0, 12, 12},
      {5, "double spinoff", 13, 0, 13, 13},
      {6, "double blitz", 14, 0, 14, 14},
      {7, "double dog pile", 15, 0, 15, 15},
      {8, "dog pile", 10, 0, 10, 10},
      {9, "blitz", 2, 0, 2, 2},
      {10, "super blitz", 3, 0, 3, 3},
      {11, "spinoff", 4, 0, 4, 4},
      {12, "assembly", 9, 0, 9, 9},
      {13, "assembly line", 16, 0, 16, 16},
      {14, "mentor", 11, 0, 11, 11},
      {15, "loner", 1, 0, 1, 1},
      {16, "give n go spinoff", 17, 0, 19, 17},
      {17, "give n go blitz", 18, 0, 18, 18},
      {18, "give n go dogpile", 19, 0, 20, 19},
      {19, "give n go", 20, 0, 23, 20},
      {20, "241", 21, 0, 21, 21},
      {21, "break away", 22, 0, 26, 22},
      {22, "ba assembly", 23, 0, 28, 23},
      {23, "slow poke", 24, 0, 29, 24},
      {24, "even steven", 25, 0, 24, 25},
      {25, "e steven spinoff", 26, 0, 25, 26},
      {26, "442", 27, 0, 22, 27},
      {27, "road block", 28, 0, 30, 28},
      {28, "give n go chaos", 29, 0, 31, 29},
      {29, "assembly blitz", 30, 0, 33, 30},
      {30, "assembly spinoff", 31, 0, 34, 31},
      {31, "ghost", 34, 100, 100, 32},
      {32, "quads", 33, 0, 27, 33},
      {33, "classic", 8, 0, 8, 8},
      {34, "avalanche", 56, 0, 36, 56},
      {35, "blizzard", 57, 0, 37, 57},
  };
  for (const Line& c : lines) CheckLine(c, false);
  for (const Line& c : kChallengeLines) CheckLine(c, false);
}

// The same game must give the same entry and start value as in the single-player list, wherever it
// stands: "442" is at position 12 here and at 26 there, and both start 22.
TEST_F(ChooserListTest, EveryMultiPlayerLineStartsWhatItNames) {
  const Line lines[] = {
      {0, "practice", 0, 0, 0, 0},
      {1, "twos company", 5, 0, 5, 5},
      {2, "threes a crowd", 6, 0, 6, 6},
      {3, "chaos", 7, 0, 7, 7},
      {4, "twins", 12, 0, 12, 12},
      {5, "double spinoff", 13, 0, 13, 13},
      {6, "double blitz", 14, 0, 14, 14},
      {7, "double dog pile", 15, 0, 15, 15},
      {8, "give n go spinoff", 17, 0, 19, 17},
      {9, "give n go dogpile", 19, 0, 20, 19},
      {10, "give n go blitz", 18, 0, 18, 18},
      {11, "give n go", 20, 0, 23, 20},
      {12, "442", 27, 0, 22, 27},
      {13, "road block", 28, 0, 30, 28},
      {14, "give n go chaos", 29, 0, 31, 29},
      {15, "quads", 33, 0, 27, 33},
  };
  for (const Line& c : lines) CheckLine(c, true);
  for (const Line& c : kChallengeLines) CheckLine(c, true);
}

// This is the way back from entry to position, with -1 for no line. Entry 2, "blitz", has no line
// for several players. Entry 27 gives 12 there with the click latch set, but -1 without it.
TEST(ChooserPositionTest, TheChooserFollowsTheSelectedGameWhereItsListHasALine) {
  struct Case {
    int entry;
    bool multiPlayer, clickReady;
    int position;
  } cases[] = {
      {0, false, false, 0},   {17, false, false, 16}, {32, false, false, 31}, {56, false, false, 34},
      {8, false, false, 33},  {34, false, false, 36}, {55, true, false, 57},  {0, true, false, 0},
      {27, true, true, 12},   {27, true, false, -1},  {2, true, true, -1},    {65, false, true, -1},
      {66, true, true, -1},   {58, false, false, -1}, {-1, false, false, -1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ChooserPositionOf(c.entry, c.multiPlayer, c.clickReady), c.position)
        << c.entry << (c.multiPlayer ? " multi" : " single") << (c.clickReady ? " click" : "");
}

TEST_F(ChooserListTest, SelectionsThatStartNothingOrKeepTheSelectedGame) {
  struct Case {
    int entry, subIndex;
    int selected;  // -1: the selection stays as it was
  } cases[] = {
      {34, 9, -1},    // game mode 9 plays every type in turn: no list entry
      {34, 23, -1},   // no such game mode
      {32, 0, 32},    // "ghost" directly: selected, nothing starts
  };
  for (const Case& c : cases) {
    gFrontEnd.selectedGameType = 7;
    // Set to a valid type, 7, so that the direct choice of entry 32 can be seen to change the
    // selection and still leave the start value alone.
    world->gameTypeToStart = 7;
    world->SelectGameType(c.entry, c.subIndex);
    EXPECT_EQ(static_cast<int>(gFrontEnd.selectedGameType), c.selected < 0 ? 7 : c.selected)
        << c.entry << "/" << c.subIndex;
    if (c.entry != 34) {
      EXPECT_EQ(world->gameTypeToStart, 7) << c.entry;
    }
  }
}

// The labels of the main menu (the manual's entry last), built with glyph
// sprites made in the test (solid blocks) at UI scales 1 and 1.5.
class MenuLabelsTest : public ::testing::TestWithParam<float> {
 protected:
  void SetUp() override {
    ASSERT_EQ(InitDirectDraw(800, 600, 16, 0), 1);
    savedScale = gUiScale;
    gUiScale = GetParam();
    for (int k = 0; k < kGlyphCount; ++k) {
      BOB* bob = &gGlyphBobs[k];
      ASSERT_EQ(CreateBob(bob, 0, 0, 40, 40, 1, BobAttrVisible | BobAttrSingleFrame, kSystemMemory,
                          0, 16),
                1);
      FillSurface(bob->frames[0], 0, nullptr);
      // The right edge runs from 12 to 21 with k % 10, so the glyphs differ in width, and the
      // block stays inside the 40 by 40 cell that was cleared just before.
      FillRectangle(0, 4, 12 + k % 10, 36, 0xFFFF, bob->frames[0]);
    }
    screens = std::make_unique<MenuScreens>();
    // Comes after the glyph blocks are drawn and before a test builds the names, since labels get
    // images only from a font that has its glyphs.
    screens->bitmapFont.InitMeasuredGlyphs();
  }
  // Takes things down in reverse order: text images while the object that holds them still exists,
  // then the glyph bobs, and DirectDraw last, after the surfaces made under it.
  void TearDown() override {
    screens->bitmapFont.FreeTextImages();
    screens.reset();
    FreeGlyphBobs();
    gUiScale = savedScale;
    ShutdownDirectDraw();
  }
  std::unique_ptr<MenuScreens> screens;
  float savedScale = 1.0f;
};

TEST_P(MenuLabelsTest, LabelsSitInTheirSlotsAtScaledPlacesAndSizes) {
  screens->BuildGameTypeNames(-1);
  const float s = GetParam();
  struct Label {
    int slot;
    const char* text;
    int x, y, size;
    bool visible;
  } labels[] = {
      {0, "veloxa", 15, 10, 32, true},
      {1, "tumblix", 15, 45, 32, true},
      {2, "clonkit", 15, 80, 32, true},
      {3, "spindrel", 15, 115, 32, true},
      {4, "cards", 15, 150, 32, true},
      {5, "quick game", 15, 370, 32, true},
      {6, "options", 15, 402, 32, true},
      {7, "high scores", 15, 434, 32, true},
      {8, "instructions", 15, 470, 32, true},
      {9, "multi player", 15, 502, 32, false},
      {10, "single player", 15, 502, 32, true},
      {11, "checkers", 15, 185, 32, true},
      {12, "exit", 625, 525, 45, true},
      {13, "draviks tools", 15, 220, 32, true},
      {14, "level edit", 100, 255, 18, false},
      {15, "clonkit edit", 100, 275, 18, false},
      {16, "particle settings", 100, 295, 18, false},
      {17, "cardforge editor", 100, 315, 18, false},
      {18, "cardforge play", 100, 335, 18, false},
      {19, "dominos", 15, 338, 32, true},
      {20, "manual", 15, 535, 32, true},
  };
  for (const Label& l : labels) {
    SCOPED_TRACE(l.text);
    ASSERT_EQ(screens->bitmapFont.imageUsed[l.slot], 1u);
    const TextImage* image = screens->bitmapFont.images[l.slot];
    ASSERT_NE(image, nullptr);
    // Products are cut down, not rounded: at a scale of 1.5 an x of 15 becomes 22 and a size of 45
    // becomes 67. The build has to reach the same whole numbers.
    EXPECT_EQ(image->x, static_cast<int>(l.x * s));
    EXPECT_EQ(image->y, static_cast<int>(l.y * s));
    EXPECT_EQ(image->height, static_cast<int>(l.size * s));
    EXPECT_EQ(image->visible, l.visible ? 1u : 0u);
    // Blanks take up room but get no glyph, so "quick game" counts nine.
    int letters = 0;
    for (const char* p = l.text; *p; ++p) letters += *p != ' ';
    EXPECT_EQ(image->glyphCount, letters);
    EXPECT_GT(image->width, 0);
  }
  for (int slot = 21; slot < kTextImageSlots; ++slot) {
    EXPECT_EQ(screens->bitmapFont.imageUsed[slot], 0u) << slot;
  }
  // A press takes a label wherever its image is drawn: no two labels of the
  // main menu (nor of the tools menu, whose labels hide "dominos") lie over
  // one another.
  for (const bool tools : {false, true}) {
    std::vector<const TextImage*> shown;
    for (const Label& l : labels) {
      const bool isTools = l.slot >= 14 && l.slot <= 18;
      // The tools menu adds slots 14 to 18 and drops "dominos", whose rows from 338 would run into
      // "cardforge play" at 335. "multi player" and "single player" share one place, so only the
      // visible one of the two is compared.
      const bool visible = tools ? (isTools || (l.visible && l.slot != 19)) : l.visible;
      if (visible) shown.push_back(screens->bitmapFont.images[l.slot]);
    }
    for (size_t i = 0; i < shown.size(); ++i) {
      for (size_t j = i + 1; j < shown.size(); ++j) {
        const TextImage& a = *shown[i];
        const TextImage& b = *shown[j];
        // The comparisons are strict, so labels may touch. "dominos" ends at 338 + 32 = 370,
        // exactly where "quick game" begins, and that does not count as an overlap.
        EXPECT_FALSE(a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height)
            << (tools ? "tools menu: " : "main menu: ") << "labels at (" << a.x << ", " << a.y << ") and (" << b.x
            << ", " << b.y << ") overlap";
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(UiScales, MenuLabelsTest, ::testing::Values(1.0f, 1.5f));

}  // namespace PEXMORA_UNITY_ID
}  // namespace
