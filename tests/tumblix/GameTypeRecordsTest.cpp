// Game-type records: the live rules packed into a record and back, where
// each value lands, which of two copies wins, what applying a record sets
// up, and records from a file that hold values no reader can take.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <memory>
#include <vector>

#include "tests/tumblix/WorldFixture.h"
#include "scenery/LevelScenery.h"
#include "tumblix/GameTypeRecord.h"

namespace {
namespace PEXMORA_UNITY_ID {

// The settings words that unpacking restores.
std::vector<int> UnpackedWords() {
  // The list is written out by hand, 172 words in all, so a word that UnpackGameType stops
  // restoring makes a test fail. Words such as 6, 13 and 70 are packed but missing here, because
  // unpacking leaves them alone.
  std::vector<int> words = {5,   130, 91,  90,  133, 134, 75,  132, 144, 145, 472, 515, 516, 150, 518, 135,
                            89,  85,  87,  73,  86,  105, 107, 106, 474, 475, 510, 473, 511};
  for (int w = 372; w <= 471; ++w) words.push_back(w);
  for (int w = 137; w <= 142; ++w) words.push_back(w);
  for (int w = 146; w <= 149; ++w) words.push_back(w);
  for (int w = 476; w <= 500; ++w) words.push_back(w);
  for (int w = 501; w <= 508; ++w) words.push_back(w);
  return words;
}

// The score-table entries a record carries.
std::vector<int> StoredScoreEntries() {
  // Entries 6, 7, 11 and 53 are absent. The other 53 entries from 0 to 56 are expected to come
  // back from a record.
  std::vector<int> entries = {0, 1, 2, 3, 4, 5, 8, 9, 10, 12, 54, 55, 56};
  for (int e = 13; e <= 52; ++e) entries.push_back(e);
  return entries;
}

// The offset counts bytes from the start of the record and is not checked, so it must leave room
// for 4 bytes. Copying the bytes reads a float field as its raw bits without breaking the aliasing
// rules.
int32_t RecordWord(const GameTypeRecord& r, int offset) {
  int32_t v;
  std::memcpy(&v, reinterpret_cast<const uint8_t*>(&r) + offset, 4);
  return v;
}

// Writing by offset puts a raw value into a record as a file could, without passing through
// PackGameType.
void SetRecordWord(GameTypeRecord& r, int offset, int32_t v) {
  std::memcpy(reinterpret_cast<uint8_t*>(&r) + offset, &v, 4);
}

// Here n is an entry number, not a byte offset. The raw bits are compared, so the type of the
// entry does not matter.
int32_t ScoreWord(int n) {
  int32_t v;
  std::memcpy(&v, gScoreTable.WordAddress(n), 4);
  return v;
}

void SetScoreWord(int n, int32_t v) { std::memcpy(gScoreTable.WordAddress(n), &v, 4); }

class GameTypeRecordsTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    record = std::make_unique<GameTypeRecord>();
    // Zeroing gives the parts that PackGameType does not write a known value; the checks for the
    // entries that are not stored rely on reading 0 there.
    std::memset(record.get(), 0, sizeof *record);
  }
  void TearDown() override {
    // The score table is a global that FillLive overwrites, so its defaults are put back before
    // the next test.
    SetScoreRuleDefaults(gScoreTable);
    WorldTest::TearDown();
  }

  // Every live value a record holds set to a value of its own, each within
  // the range its readers take (so nothing is brought into range).
  void FillLive(int seed) {
    GameTypeSettings& s = settings();
    // The values run from 1 to 13: word 5 gets 7 with seed 1 and 8 with seed 2. Neighbouring seeds
    // give every word a different value, so a word that was not restored is noticed.
    for (int w = 0; w < GameTypeSettings::kWordCount; ++w) s.WriteWord(w, (w + seed) % 13 + 1);
    for (int i = 0; i < kAiWeightCount; ++i) arena->aiWeights[i] = 1000 * seed + i + 1;
    for (int k = 0; k < 7; ++k) arena->shapeWeights[k].weight = k + seed;
    // The ranges are drawn up from the weights, so this has to follow the loop above, or the
    // packed ranges would belong to older weights.
    arena->BuildShapeWeightRanges();
    for (int n = 0; n < ScoreTable::kWordCount; ++n) SetScoreWord(n, 500 * seed + n);
    for (int k = 0; k < 4; ++k) arena->ghostMode[k] = (k + seed) % 6;
    for (int k = 0; k < 4; ++k) {
      seats[k].maxSpeed = 10.0f * seed + k;
      seats[k].minSpeed = 0.5f * k + seed;
      seats[k].ghostAmount = k + 2 * seed;
      seats[k].speedBehaviour = (k + seed) % 3;
    }
  }

  std::unique_ptr<GameTypeRecord> record;
};

TEST_F(GameTypeRecordsTest, PackThenUnpackRestoresEveryUnpackedValueBitForBit) {
  FillLive(1);
  const int32_t packedWrapBonuses[2] = {ScoreWord(6), ScoreWord(7)};
  world->PackGameType(record.get());
  // The expected values are copied now because the second FillLive overwrites the live ones.
  // Weights 3 to 51 are compared, 49 in all; the ones outside that span are not in the record.
  std::vector<int32_t> expectedAi(arena->aiWeights + 3, arena->aiWeights + 52);
  ShapeWeight expectedWeights[7];
  std::memcpy(expectedWeights, arena->shapeWeights, sizeof expectedWeights);

  // A fresh live state, then the record.
  FillLive(2);
  const int32_t freshWrapLand = ScoreWord(6), freshWrapLine = ScoreWord(7), freshMulligan = ScoreWord(11);
  // The packed entry is 506 and the fresh one 1006. If they were equal, the later check that
  // unpacking leaves entry 6 alone would prove nothing.
  ASSERT_NE(freshWrapLand, packedWrapBonuses[0]);
  world->UnpackGameType(record.get());

  // The expected value uses seed 1, the state that was packed. Word 5 must be 7 again although the
  // second fill had set it to 8.
  for (int w : UnpackedWords()) EXPECT_EQ(settings().ReadWord(w), (w + 1) % 13 + 1) << "word " << w;
  for (int e : StoredScoreEntries()) EXPECT_EQ(ScoreWord(e), 500 + e) << "score entry " << e;
  // Entry 8 follows two entries that are not restored, so a shift by one or two places would show
  // here first.
  EXPECT_EQ(ScoreWord(8), 508) << "Break Away Bonus";
  EXPECT_EQ(ScoreWord(6), freshWrapLand) << "Wrap Around Land Bonus";
  EXPECT_EQ(ScoreWord(7), freshWrapLine) << "Wrap Around Line Bonus";
  EXPECT_EQ(ScoreWord(11), freshMulligan) << "Mulligan Penalty";
  EXPECT_EQ(std::vector<int32_t>(arena->aiWeights + 3, arena->aiWeights + 52), expectedAi);
  EXPECT_EQ(std::memcmp(expectedWeights, arena->shapeWeights, sizeof expectedWeights), 0);
  // Stored-only words stay as the fresh state had them.
  for (int w : {6, 8, 13, 15, 16, 70, 76, 78}) EXPECT_EQ(settings().ReadWord(w), (w + 2) % 13 + 1) << "word " << w;
}

TEST_F(GameTypeRecordsTest, PackingChangesNothingLive) {
  FillLive(3);
  // These have to be copies: a reference to the live settings would compare the object with itself
  // and pass whatever packing did.
  const GameTypeSettings settingsBefore = settings();
  std::vector<int32_t> aiBefore(arena->aiWeights, arena->aiWeights + kAiWeightCount);
  ShapeWeight weightsBefore[7];
  std::memcpy(weightsBefore, arena->shapeWeights, sizeof weightsBefore);
  const ScoreTable scoresBefore = gScoreTable;
  int32_t ghostsBefore[4];
  std::memcpy(ghostsBefore, arena->ghostMode, sizeof ghostsBefore);
  const float seat2Max = seats[2].maxSpeed;

  world->PackGameType(record.get());

  EXPECT_EQ(std::memcmp(&settingsBefore, &settings(), sizeof settingsBefore), 0);
  EXPECT_EQ(std::vector<int32_t>(arena->aiWeights, arena->aiWeights + kAiWeightCount), aiBefore);
  EXPECT_EQ(std::memcmp(weightsBefore, arena->shapeWeights, sizeof weightsBefore), 0);
  EXPECT_EQ(std::memcmp(&scoresBefore, &gScoreTable, sizeof scoresBefore), 0);
  EXPECT_EQ(std::memcmp(ghostsBefore, arena->ghostMode, sizeof ghostsBefore), 0);
  EXPECT_EQ(seats[2].maxSpeed, seat2Max);
}

TEST_F(GameTypeRecordsTest, EachSettingsWordLandsAtItsOffset) {
  struct Case {
    int word, offset;
  };
  // Words 91 and 75 appear twice, since the record holds two copies of each. Runs are checked near
  // their ends: word 372 is at 272, so 376 is at 272 + 4 * 4 = 288 and 471 at 272 + 4 * 99 = 668.
  const Case cases[] = {
      {6, 128},    {5, 132},    {8, 136},    {130, 140},  {91, 144},   {90, 148},   {133, 152},  {134, 156},
      {75, 160},   {13, 164},   {15, 168},   {16, 172},   {70, 176},   {76, 180},   {78, 188},   {132, 208},
      {144, 212},  {145, 216},  {150, 268},  {372, 272},  {376, 288},  {471, 668},  {472, 672},  {515, 676},
      {516, 680},  {518, 684},  {89, 1192},  {85, 1196},  {87, 1200},  {73, 1204},  {86, 1208},  {105, 1212},
      {107, 1216}, {106, 1220}, {474, 1308}, {475, 1312}, {501, 1316}, {508, 1344}, {510, 1348}, {91, 1352},
      {75, 1360},  {135, 1484}, {137, 1488}, {142, 1508}, {146, 1512}, {149, 1524}, {473, 1528}, {476, 1532},
      {500, 1628}, {511, 1632},
  };
  for (const Case& c : cases) {
    // The value is made from the word number, so reading another case's word by mistake cannot
    // give a match.
    settings().WriteWord(c.word, 7000 + c.word);
    world->PackGameType(record.get());
    EXPECT_EQ(RecordWord(*record, c.offset), 7000 + c.word) << "word " << c.word << " at " << c.offset;
  }
}

TEST_F(GameTypeRecordsTest, EachOtherLiveValueLandsAtItsOffset) {
  FillLive(4);
  world->PackGameType(record.get());
  // The stored AI weights begin with index 3 at 1756, so index 51 is at 1756 + 4 * 48 = 1948.
  EXPECT_EQ(RecordWord(*record, 1756), arena->aiWeights[3]);
  EXPECT_EQ(RecordWord(*record, 1948), arena->aiWeights[51]);
  // Each shape weight takes 12 bytes with the weight in the last 4, so the seventh is at 1224 + 72
  // + 8 = 1304.
  EXPECT_EQ(RecordWord(*record, 1224 + 12 * 6 + 8), arena->shapeWeights[6].weight);
  EXPECT_EQ(RecordWord(*record, 192 + 4 * 3), arena->ghostMode[3]);
  EXPECT_FLOAT_EQ(record->seats[3].minSpeed, seats[3].minSpeed);
  // Each seat takes 16 bytes from 688 on, with the ghost amount 8 bytes in: seat 2 has it at 728.
  EXPECT_EQ(RecordWord(*record, 688 + 16 * 2 + 8), seats[2].ghostAmount);
  struct Case {
    int entry, offset;
  };
  // Entry n lies at 2072 + 4 * n, and the entries that are not stored keep their places: entry 8
  // is at 2104, not moved down to 2096.
  const Case scores[] = {{0, 2072}, {4, 2088}, {5, 2092}, {8, 2104}, {9, 2108}, {10, 2112},
                         {12, 2120}, {13, 2124}, {52, 2280}, {54, 2288}, {55, 2292}, {56, 2296}};
  for (const Case& c : scores) EXPECT_EQ(RecordWord(*record, c.offset), ScoreWord(c.entry)) << c.entry;
  // Entries 6, 7 and 11 are not stored.
  EXPECT_EQ(RecordWord(*record, 2096), 0);
  EXPECT_EQ(RecordWord(*record, 2100), 0);
  EXPECT_EQ(RecordWord(*record, 2116), 0);
}

TEST_F(GameTypeRecordsTest, TheSecondCopyWinsWhenUnpacking) {
  FillLive(1);
  world->PackGameType(record.get());
  // Packing fills both copies from the same live word, so they are made to differ afterwards;
  // otherwise either copy could win unnoticed.
  record->minimumSpeedFirst = 1.25f;
  record->minimumSpeedSecond = 3.5f;
  record->shapeCollisionsOffFirst = 0;
  record->shapeCollisionsOffSecond = 1;
  world->UnpackGameType(record.get());
  // Word 91 holds the bits of a float, so they are turned back into one for the comparison.
  EXPECT_FLOAT_EQ(std::bit_cast<float>(settings().ReadWord(91)), 3.5f);
  EXPECT_EQ(settings().ReadWord(75), 1);
}

TEST_F(GameTypeRecordsTest, ApplyTakesTheHeightFromTheLiveScrollingModeAndEndsSlowPoke) {
  struct Case {
    int32_t liveScrolling, recordScrolling, rows, spawnRow, scrollState;
  };
  const Case cases[] = {{0, 2, 28, -3, 0}, {1, 0, 38, 0, 2}, {2, 0, 48, 0, 2}, {2, 1, 48, 0, 2}};
  for (const Case& c : cases) {
    FillLive(1);
    settings().shapeCount = 1;
    world->PackGameType(record.get());
    // The record's mode differs from the live one in each case. With live mode 0 and 2 in the
    // record the arena must still get 28 rows, not 48.
    record->scrollingMode = c.recordScrolling;
    record->slowPokeMode = 1;
    // The live mode is set after packing and just before applying, since the height is taken from
    // it. Slow poke is on both live and in the record, so a 0 afterwards can only come from
    // applying.
    settings().scrollingMode = c.liveScrolling;
    settings().slowPokeMode = 1;
    EXPECT_EQ(world->ApplyGameType(record.get()), 1);
    EXPECT_EQ(arena->rows, c.rows) << c.liveScrolling;
    EXPECT_EQ(settings().slowPokeMode, 0) << c.liveScrolling;
    EXPECT_EQ(world->levelCopies[0].spawnRow, c.spawnRow) << c.liveScrolling;
    EXPECT_EQ(world->scrollState, c.scrollState) << c.liveScrolling;
    EXPECT_EQ(arena->columns, 14);
    EXPECT_EQ(settings().wrapAround, 1);
  }
}

TEST_F(GameTypeRecordsTest, ApplySeatsTheRecordsShapesAndPlayers) {
  FillLive(1);
  world->PackGameType(record.get());
  // The fields are changed after packing, so the results below come from the record and not from
  // live values that happened to match.
  record->shapeCount = 2;
  record->humanSeats = 1;
  record->computerSeats = 1;
  record->ghostModes[1] = 3;
  record->seats[1].maxSpeed = 42.0f;
  world->ApplyGameType(record.get());
  EXPECT_EQ(settings().shapeCount, 2);
  // Humans are seated first and computers after them: one of each fills seats 0 and 1 and leaves
  // the last two inactive.
  EXPECT_TRUE(world->seats[0]->active && !world->seats[0]->computer);
  EXPECT_TRUE(world->seats[1]->active && world->seats[1]->computer);
  EXPECT_EQ(world->seats[2]->active, 0u);
  EXPECT_EQ(world->seats[3]->active, 0u);
  EXPECT_EQ(arena->ghostMode[1], 3);
  EXPECT_EQ(arena->ghostModesChanged, 1);
  EXPECT_FLOAT_EQ(world->seats[1]->maxSpeed, 42.0f);
}

// A record from a file may hold anything: each field comes into the range
// of the code that reads it, and the lineup refill that applying runs
// stays inside its queue.
TEST_F(GameTypeRecordsTest, ApplyBringsASharedRecordsFieldsIntoRange) {
  struct Case {
    const char* what;
    int offset;
    int32_t stored;
    int word;  // settings word read back, or -1
    int32_t taken;
  };
  // The cases show each limit: lineup size 1 to 100, bag copies 1 to 14, lineup slots -1 to 20,
  // shapes 1 to 4, at most 4 humans and no negative number of computers.
  const Case cases[] = {
      {"lineup size too long", 268, 1000, 150, 100},  {"lineup size zero", 268, 0, 150, 1},
      {"bag copies too many", 676, 1000, 515, 14},    {"bag copies negative", 676, -5, 515, 1},
      {"lineup slot too high", 288, 99, 376, 20},      {"lineup slot too low", 272, -40, 372, -1},
      {"shape count 9", 164, 9, 13, 4},               {"shape count 0", 164, 0, 13, 1},
      {"human seats 7", 168, 7, 15, 4},               {"computer seats -2", 172, -2, 16, 0},
  };
  for (const Case& c : cases) {
    // Live state and record are made again for each case, so just one field is out of range at a
    // time.
    FillLive(1);
    settings().shapeCount = 1;
    world->PackGameType(record.get());
    SetRecordWord(*record, c.offset, c.stored);
    world->ApplyGameType(record.get());
    EXPECT_EQ(settings().ReadWord(c.word), c.taken) << c.what;
  }

  FillLive(1);
  world->PackGameType(record.get());
  record->ghostModes[0] = 77;
  record->ghostModes[2] = -3;
  // The stored weights start at index 3, so weight 34 is at 1756 + 4 * 31 = 1880. Both 0 and -9
  // must come out as 1.
  SetRecordWord(*record, 1756 + 4 * (34 - 3), 0);
  SetRecordWord(*record, 1756 + 4 * (36 - 3), -9);
  record->shapeWeights[2][2] = -50;
  record->shapeWeights[4][0] = 9999;  // a range that does not agree with the weights
  world->ApplyGameType(record.get());
  EXPECT_EQ(arena->ghostMode[0], 5);
  EXPECT_EQ(arena->ghostMode[2], 0);
  EXPECT_EQ(arena->aiWeights[34], 1);
  EXPECT_EQ(arena->aiWeights[36], 1);
  EXPECT_EQ(arena->shapeWeights[2].weight, 0);
  // The applied weights are copied before the ranges are built again. Had the stored 9999 been
  // taken over, the rebuild would replace it and the two would differ.
  const ShapeWeight kept[7] = {arena->shapeWeights[0], arena->shapeWeights[1], arena->shapeWeights[2],
                               arena->shapeWeights[3], arena->shapeWeights[4], arena->shapeWeights[5],
                               arena->shapeWeights[6]};
  arena->BuildShapeWeightRanges();
  EXPECT_EQ(std::memcmp(kept, arena->shapeWeights, sizeof kept), 0) << "ranges drawn up from the weights";
}

TEST_F(GameTypeRecordsTest, ApplyRaisesTheBuiltInLevelsBackdropForAScrollingArena) {
  struct Case {
    uint32_t levelKind, challenge;
    int32_t scrolling, backdrop;
  };
  // The backdrop rises to 100 only for level kind 4 with no challenge and a live scrolling mode
  // other than 0; each of the last three cases breaks one of these conditions and keeps the 7.
  const Case cases[] = {{4, 0, 1, 100}, {4, 0, 2, 100}, {4, 0, 0, 7}, {4, 1, 2, 7}, {3, 0, 2, 7}};
  const uint32_t savedKind = gLevelScenery.levelKind;
  const int32_t savedBackdrop = gLevelScenery.backdropValue;
  for (const Case& c : cases) {
    FillLive(1);
    settings().shapeCount = 1;
    world->PackGameType(record.get());
    settings().scrollingMode = c.scrolling;
    arena->challengeActive = c.challenge;
    gLevelScenery.levelKind = c.levelKind;
    gLevelScenery.backdropValue = 7;
    world->ApplyGameType(record.get());
    EXPECT_EQ(gLevelScenery.backdropValue, c.backdrop) << c.levelKind << " " << c.challenge << " " << c.scrolling;
  }
  // The loop uses only EXPECT checks, which do not leave the test, so the saved globals are put
  // back even after a failure.
  gLevelScenery.levelKind = savedKind;
  gLevelScenery.backdropValue = savedBackdrop;
}

TEST_F(GameTypeRecordsTest, ApplyStartsGiveAndGoTurnsOnlyWhenTheRecordPlaysIt) {
  for (int32_t giveNGo : {0, 1, 2}) {
    FillLive(1);
    settings().shapeCount = 1;
    world->PackGameType(record.get());
    record->giveNGo = giveNGo;
    // The 5 is a marker: it stays when the record's value is 0 and becomes 0 for 1 and for 2, so
    // any value other than 0 counts as on.
    std::fill(std::begin(world->turnState), std::end(world->turnState), 5);
    world->nextShapePending = 0;
    world->ApplyGameType(record.get());
    EXPECT_EQ(world->turnState[0], giveNGo ? 0 : 5) << giveNGo;
    EXPECT_EQ(world->nextShapePending, giveNGo ? 1u : 0u) << giveNGo;
  }
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
