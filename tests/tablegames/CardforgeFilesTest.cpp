// The Cardforge files: the checked ".cgm" loader with its bad forms, and the
// saved table (".sav"): its layout, a round trip that keeps face-down cards,
// refused files that leave the table as it was, the named save's file name
// and a failed write that is reported.
#include <gtest/gtest.h>


#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "tablegames/CardTable.h"
#include "tablegames/cardforge/CardforgeSave.h"
#include "tests/TempFolder.h"

namespace {
namespace PEXMORA_UNITY_ID {

// Copies the definition's memory byte for byte. The loader accepts such an image as a ".cgm" file,
// so a test can set fields of the struct and write them out without a separate writer.
std::vector<uint8_t> Image(const CardGameDefinition& d) {
  std::vector<uint8_t> bytes(sizeof d);
  std::memcpy(bytes.data(), &d, sizeof d);
  return bytes;
}

// Gives each call its own definition, reset to the new-game values, so that a test changes one
// thing from a known start and two definitions in a test share nothing.
std::unique_ptr<CardGameDefinition> NewGame() {
  auto d = std::make_unique<CardGameDefinition>();
  ResetCardGameDefinition(d.get());
  return d;
}

using CardGameFileTest = TempFolderTest;

TEST_F(CardGameFileTest, ANewGameHasTheNewGameValues) {
  auto d = NewGame();
  EXPECT_EQ(d->stackCount, 0);
  EXPECT_EQ(d->deckCount, 1);
  EXPECT_EQ(d->title[0], 0);
  // Rule words are read by bare index here, so this loop pins both the defaults and the places of
  // the words: moving a word within the rule breaks it even if every default stays the same.
  for (const CardforgeRule& r : d->rules) {
    EXPECT_EQ(r.words[0], -4);
    EXPECT_EQ(r.words[2], 3);
    EXPECT_EQ(r.words[8], -4);
    EXPECT_EQ(r.words[11], -4);
    for (int w : {6, 7, 9, 10, 13}) EXPECT_EQ(r.words[w], -1) << w;
  }
  EXPECT_EQ(d->valueTable[0], 14);
  EXPECT_EQ(d->valueTable[19], 20);
}

TEST_F(CardGameFileTest, LoadsAGoodFileAndReadsALongerOneToTheBlock) {
  auto d = NewGame();
  d->stackCount = 2;
  d->deckCount = 0;  // an empty shoe is a game too
  std::strcpy(d->title, "Good");
  // 416 is the highest card count a stack may ask for; the test of bad files has 417 refused.
  d->stacks[1].numCards = 416;
  auto bytes = Image(*d);
  WriteBytes("good.cgm", bytes);
  // The 500 added bytes follow a complete block. The loader has to stop at the block's end and
  // give the same game as for the exact file.
  bytes.resize(bytes.size() + 500, 0xAB);
  WriteBytes("long.cgm", bytes);
  for (const char* name : {"good.cgm", "long.cgm"}) {
    auto out = NewGame();
    std::string message;
    ASSERT_TRUE(LoadCardGameDefinition(name, out.get(), &message)) << name << ": " << message;
    EXPECT_EQ(out->stackCount, 2);
    EXPECT_STREQ(out->title, "Good");
  }
}

// Each case starts from a good new game and spoils one field or the length, so a refusal can only
// come from that change. The cut happens after the image is made: a full-length case keeps its
// bytes, a short one loses its tail.
TEST_F(CardGameFileTest, RefusesBadFilesAndKeepsTheDefinition) {
  struct Case {
    const char* name;
    void (*spoil)(CardGameDefinition*);
    size_t length;
  };
  const Case cases[] = {
      {"short", [](CardGameDefinition*) {}, kCardGameDefinitionBytes - 1},
      {"hundred bytes", [](CardGameDefinition*) {}, 100},
      {"empty", [](CardGameDefinition*) {}, 0},
      {"stacks", [](CardGameDefinition* d) { d->stackCount = 161; }, kCardGameDefinitionBytes},
      {"negative stacks", [](CardGameDefinition* d) { d->stackCount = -1; }, kCardGameDefinitionBytes},
      {"decks", [](CardGameDefinition* d) { d->deckCount = 9; }, kCardGameDefinitionBytes},
      {"negative decks", [](CardGameDefinition* d) { d->deckCount = -1; }, kCardGameDefinitionBytes},
      {"cards", [](CardGameDefinition* d) {
         // The count has to reach the spoiled record. Stack 2 is in use only when there are at
         // least 3 stacks, and records beyond the count are not checked.
         d->stackCount = 3;
         d->stacks[2].numCards = 417;
       }, kCardGameDefinitionBytes},
      {"negative cards", [](CardGameDefinition* d) {
         d->stackCount = 1;
         d->stacks[0].numCards = -5;
       }, kCardGameDefinitionBytes},
  };
  for (const Case& c : cases) {
    auto d = NewGame();
    c.spoil(d.get());
    auto bytes = Image(*d);
    bytes.resize(c.length);
    WriteBytes("bad.cgm", bytes);
    // The title "Kept" marks the caller's definition. If the loader copied the file into it before
    // checking, the mark would be gone after the refused load.
    auto kept = NewGame();
    std::strcpy(kept->title, "Kept");
    std::string message;
    EXPECT_FALSE(LoadCardGameDefinition("bad.cgm", kept.get(), &message)) << c.name;
    EXPECT_FALSE(message.empty()) << c.name;
    EXPECT_STREQ(kept->title, "Kept") << c.name;
  }
  auto kept = NewGame();
  std::string message;
  EXPECT_FALSE(LoadCardGameDefinition("missing.cgm", kept.get(), &message));
  // A folder with the right name exists as a path but cannot be read as a file, so checking only
  // for existence would not be enough.
  std::filesystem::create_directory("folder.cgm");
  EXPECT_FALSE(LoadCardGameDefinition("folder.cgm", kept.get(), &message));
  // A stack beyond the count may hold anything.
  auto d = NewGame();
  d->stackCount = 1;
  d->stacks[5].numCards = 100000;
  WriteBytes("unused.cgm", Image(*d));
  EXPECT_TRUE(LoadCardGameDefinition("unused.cgm", kept.get(), &message));
}

TEST_F(CardGameFileTest, TextsComeBackTerminated) {
  // Filling the whole block with 'x' leaves no zero in any text. The first 20 bytes then come from
  // a new game with 0 stacks, so the absurd numbers in the stack records fall outside the checked
  // count.
  std::vector<uint8_t> bytes(kCardGameDefinitionBytes, 'x');
  auto d = NewGame();
  std::memcpy(bytes.data(), d.get(), 20);  // counts in range, every text unterminated
  WriteBytes("texts.cgm", bytes);
  auto out = NewGame();
  // The message pointer may be null, at least when the load succeeds.
  ASSERT_TRUE(LoadCardGameDefinition("texts.cgm", out.get(), nullptr));
  // A length of exactly size minus one means that the loader put the zero in the last byte and
  // kept the rest of the text. The loop below asks the same of every stack record, though the game
  // has none in use.
  EXPECT_EQ(std::strlen(out->title), sizeof out->title - 1);
  EXPECT_EQ(std::strlen(out->description), sizeof out->description - 1);
  for (const CardforgeStackRecord& r : out->stacks) EXPECT_EQ(std::strlen(r.stackText), sizeof r.stackText - 1);
}

// Plays on the global card table inside a temporary folder. The definition must be filled before
// the game starts, since the start builds the stacks from it; the teardown empties the definition
// and releases the stacks, because the next test gets the same table.
class CardforgeSaveTest : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    // A small game: a deck and two fanned stacks, dealt at once.
    ResetCardGameDefinition(&t.definition);
    CardGameDefinition& d = t.definition;
    d.stackCount = 3;
    d.deckCount = 1;
    d.stacks[0] = CardforgeStackRecord{};
    d.stacks[0].stackType = kStackDeck;
    d.stacks[0].faceUpOnDeal = -1;
    for (int i = 1; i < 3; ++i) {
      d.stacks[i].x = 100 * i;
      d.stacks[i].y = 200;
      d.stacks[i].fanStepY = 20;
      d.stacks[i].numCards = 4;
      // With 1 only the last card dealt to the stack lies face up: cards 0 to 2 are face down and
      // card 3 is face up. The round trip below depends on this mix.
      d.stacks[i].faceUpOnDeal = 1;
    }
    // Mode 2 deals without animation, so the table is complete on return: 4 cards on each of
    // stacks 1 and 2, and the other 44 of the 52 on the deck.
    t.StartCardforgeGame(2);
  }
  void TearDown() override {
    ResetCardGameDefinition(&t.definition);
    t.definition.stackCount = 0;
    t.ReleaseCardforgeStacks();
    TempFolderTest::TearDown();
  }
  CardTable& t = gCardTable;
};

TEST_F(CardforgeSaveTest, StacksPlacedFarAwayAreHeldToABound) {
  t.definition.stacks[1].x = INT32_MAX;
  t.definition.stacks[2].y = INT32_MIN;
  t.definition.stacks[2].fanStepY = INT32_MAX;
  // The game is started again because the setup's start used the old places. The bounds are
  // applied on the way from the definition to the live stacks.
  t.StartCardforgeGame(2);
  EXPECT_EQ(t.stacks[1].x, 100000.0f);
  EXPECT_EQ(t.stacks[2].y, -100000.0f);
  EXPECT_EQ(t.stacks[2].fanDy, kMaxFanStep);
  // Laying the stacks out does the arithmetic with the bounded places and steps; the card count
  // afterwards shows that no card was lost.
  for (int i = 0; i < 3; ++i) t.LayoutStack(&t.stacks[i], -1, 0, 0, 0);
  EXPECT_EQ(t.stacks[2].count, 4);
}

TEST_F(CardforgeSaveTest, SaveThenLoadRestoresTheTableWithFaceDownCards) {
  ASSERT_EQ(t.stacks[1].count, 4);
  ASSERT_FALSE(t.stacks[1].FaceUp(0));
  ASSERT_TRUE(t.stacks[1].FaceUp(3));
  ASSERT_TRUE(t.SaveCardforgeTable("Cardforge/save1.sav"));
  EXPECT_EQ(std::filesystem::file_size("Cardforge/save1.sav"), 981'728u);
  // The ids are copied out, since the moves below change the stack's own array.
  std::vector<int32_t> ids(t.stacks[1].cardIds, t.stacks[1].cardIds + 4);
  const int deckCount = t.stacks[0].count;
  // Play on: move cards about and turn one over.
  t.stacks[1].MoveCardRange(&t.stacks[2], 0, kFaceUp);
  // Stack 1 now holds one former deck card, turned up, instead of its four. Count, ids and faces
  // all differ from the file, so a load that restored only some of them would fail below.
  t.stacks[0].MoveOneCard(&t.stacks[1], t.stacks[0].count - 1, kFaceUp);
  // Cards held while loading go: they are not in the file.
  t.stacks[2].MoveOneCard(&t.Moving(), 0, kFaceUp);
  ASSERT_TRUE(t.LoadCardforgeTable("Cardforge/save1.sav"));
  EXPECT_EQ(t.Moving().count, 0);
  EXPECT_EQ(t.stacks[0].count, deckCount);
  ASSERT_EQ(t.stacks[1].count, 4);
  EXPECT_EQ(t.stacks[2].count, 4);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(t.stacks[1].cardIds[i], ids[i]);
  EXPECT_FALSE(t.stacks[1].FaceUp(0));
  EXPECT_FALSE(t.stacks[1].FaceUp(2));
  EXPECT_TRUE(t.stacks[1].FaceUp(3));
  // The sum leaves out the moving stack. It reaches 52 only if the card held before the load is
  // back in its stack, neither lost nor doubled.
  int cards = 0;
  for (int i = 0; i < 3; ++i) cards += t.stacks[i].count;
  EXPECT_EQ(cards, 52);
}

TEST_F(CardforgeSaveTest, TheFileHoldsFieldsAndZerosInTheReservedRanges) {
  // A value set by hand, so that the field can be told from the zeros around it.
  t.stacks[1].vx = 2.5f;
  ASSERT_TRUE(t.SaveCardforgeTable("x.sav"));
  const std::string bytes = ReadText("x.sav");
  ASSERT_EQ(bytes.size(), sizeof(CardforgeSave));
  // The offsets below count from the start of a saved stack. Stack 1 is the second record, so one
  // record size leads to it.
  const size_t base = sizeof(CardforgeSavedStack);  // stack 1
  int32_t count = 0, y = 0;
  float x = 0, vx = 0, yf = 0;
  std::memcpy(&x, bytes.data() + base + 0, 4);
  std::memcpy(&yf, bytes.data() + base + 4, 4);
  std::memcpy(&count, bytes.data() + base + 3'344, 4);
  std::memcpy(&vx, bytes.data() + base + 7'348, 4);
  std::memcpy(&y, bytes.data() + base + 7'312, 4);  // fanDy
  EXPECT_EQ(x, 100.0f);
  EXPECT_EQ(yf, 200.0f);
  EXPECT_EQ(count, 4);
  EXPECT_EQ(vx, 2.5f);
  EXPECT_EQ(y, 20);
  // One byte is read at the start of each reserved range. A raw copy of the live stack could leave
  // other values there.
  for (size_t r : {3'348u, 3'388u, 5'308u, 7'360u, 7'768u, 7'772u, 7'784u}) {
    EXPECT_EQ(bytes[base + r], 0) << r;
  }
  int32_t shoeCard = -1;
  // The shoe begins at 980,064 in a file of 981,728 bytes. The 1,664 bytes left are room for 416
  // four-byte card ids.
  std::memcpy(&shoeCard, bytes.data() + 980'064, 4);
  EXPECT_EQ(shoeCard, t.shoeCards[0]);
}

TEST_F(CardforgeSaveTest, RefusedSavesLeaveTheTableAsItWas) {
  ASSERT_TRUE(t.SaveCardforgeTable("good.sav"));
  const std::string good = ReadText("good.sav");
  // Overwrites four bytes in a copy of the good file, so each case differs from a loadable save in
  // a single value.
  auto spoilInt = [&](size_t offset, int32_t value) {
    std::string b = good;
    std::memcpy(b.data() + offset, &value, 4);
    return b;
  };
  auto spoilFloat = [&](size_t offset, float value) {
    std::string b = good;
    std::memcpy(b.data() + offset, &value, 4);
    return b;
  };
  const size_t s1 = sizeof(CardforgeSavedStack);
  // The length must match exactly, so one byte less or more is refused, unlike a ".cgm" file,
  // which may be longer. The other cases put a count, a place or a table entry out of range, or a
  // float that is not finite.
  const std::string cases[] = {
      good.substr(0, good.size() - 1),
      good + "x",
      std::string(),
      spoilInt(s1 + 3'344, 417),
      spoilInt(s1 + 3'344, -1),
      spoilInt(s1 + 1'680, 52),
      spoilInt(s1 + 16, 416),
      spoilFloat(s1 + 0, std::numeric_limits<float>::quiet_NaN()),
      spoilFloat(s1 + 4, std::numeric_limits<float>::infinity()),
      spoilInt(980'064 + 8, 60),
      spoilInt(s1 + 7'308, 1 << 30),
      spoilInt(s1 + 7'316, INT32_MAX),  // originX
      spoilInt(s1 + 8, INT32_MIN),      // drawX
  };
  const int before = t.stacks[1].count;
  const int32_t top = t.stacks[1].cardIds[0];
  // Makes the table differ from the good file. Stack 1 now has 3 cards where the file says 4, so a
  // refused load that had already written its stacks would show in the count.
  t.stacks[1].MoveOneCard(&t.stacks[2], 0, kFaceUp);
  for (size_t k = 0; k < std::size(cases); ++k) {
    WriteText("bad.sav", cases[k]);
    EXPECT_FALSE(t.LoadCardforgeTable("bad.sav")) << k;
    EXPECT_EQ(t.stacks[1].count, before - 1) << k;
  }
  EXPECT_FALSE(t.LoadCardforgeTable("missing.sav"));
  // The unspoiled file still loads, which shows that the refusals came from the spoiled values and
  // not from the file as such.
  ASSERT_TRUE(t.LoadCardforgeTable("good.sav"));
  EXPECT_EQ(t.stacks[1].cardIds[0], top);
}

TEST_F(CardforgeSaveTest, NamedSavesStayInTheirFolder) {
  struct Case {
    const char* title;
    const char* path;
  };
  // The title made a file name by the one rule of typed names; a title that
  // leaves nothing for one has no named save.
  const Case cases[] = {
      {"Seven Columns", "Cardforge/Seven Columns.sav"},
      {"../../etc/x", "Cardforge/etcx.sav"},
      {"a\\b", "Cardforge/ab.sav"},
      {"tab\there", "Cardforge/tabhere.sav"},
      {"Gold. ", "Cardforge/Gold.sav"},
      {"", ""},
      {" . ", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(CardforgeNamedSavePath(c.title), c.path) << c.title;
  EXPECT_EQ(CardforgeSlotPath(2), "Cardforge/save2.sav");
  ASSERT_TRUE(t.SaveCardforgeTable(CardforgeNamedSavePath("../escape").c_str()));
  EXPECT_TRUE(std::filesystem::exists("Cardforge/escape.sav"));
  EXPECT_FALSE(std::filesystem::exists("escape.sav"));
}

TEST_F(CardforgeSaveTest, AFailedWriteIsReportedAndLeavesTheOldFile) {
  // A file where the save's folder should be: no folder can be made there.
  WriteText("Blocked", "not a folder");
  EXPECT_FALSE(t.SaveCardforgeTable("Blocked/save1.sav"));
  EXPECT_EQ(ReadText("Blocked"), "not a folder");
  // A folder in the file's place is not replaced either.
  std::filesystem::create_directories("Cardforge/save2.sav");
  // The parent folder exists this time, so the failure comes from the target itself.
  EXPECT_FALSE(t.SaveCardforgeTable("Cardforge/save2.sav"));
  EXPECT_TRUE(std::filesystem::is_directory("Cardforge/save2.sav"));
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
