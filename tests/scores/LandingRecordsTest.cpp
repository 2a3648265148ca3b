// The counts a landing adds to the two records, checked at the word and
// byte positions the stored formats give.
#include <gtest/gtest.h>

#include <cstring>

#include "scores/LandingRecords.h"

namespace {
namespace PEXMORA_UNITY_ID {

// Word w starts at byte 4 * w, so word 91 is read at byte 364. Reading by position and not by
// field name makes a moved field fail the test, and memcpy reads it without aliasing trouble.
int32_t Word(const PlayerStatsRecord& st, int w) {
  int32_t v;
  std::memcpy(&v, reinterpret_cast<const char*>(&st) + 4 * w, 4);
  return v;
}

// The index still counts 4-byte words though 8 bytes are read: word 52 covers words 52 and 53.
int64_t Word64(const PlayerStatsRecord& st, int w) {
  int64_t v;
  std::memcpy(&v, reinterpret_cast<const char*>(&st) + 4 * w, 8);
  return v;
}

// Takes a byte offset, not a word index as Word does.
int32_t Byte32(const ScoringDetails& d, int b) {
  int32_t v;
  std::memcpy(&v, reinterpret_cast<const char*>(&d) + b, 4);
  return v;
}

TEST(LandingRecords, RowsCountAsSinglesToFours) {
  // Only 1 to 4 rows have a counter of their own; 0 and 5 must leave all four alone yet still
  // reach the totals checked below.
  const struct {
    int rows;
    int word;  // statistics word counted, -1 none
    int byte;  // detailed byte counted, -1 none
  } cases[] = {{0, -1, -1}, {1, 91, 1492}, {2, 92, 1496}, {3, 93, 1500}, {4, 94, 1504}, {5, -1, -1}};
  for (const auto& c : cases) {
    PlayerStatsRecord st{};
    ScoringDetails d{};
    CountStatsLanding(st, 0, c.rows, 0);
    CountDetailedLines(d, 0, c.rows);
    for (int w = 91; w <= 94; ++w) EXPECT_EQ(Word(st, w), w == c.word ? 1 : 0) << c.rows << " rows, word " << w;
    for (int b = 1492; b <= 1504; b += 4) EXPECT_EQ(Byte32(d, b), b == c.byte ? 1 : 0) << c.rows << " rows, byte " << b;
    EXPECT_EQ(Word(st, 95), c.rows);
    EXPECT_EQ(Word(st, 96), 1);
    EXPECT_EQ(Byte32(d, 1508), c.rows);
  }
}

TEST(LandingRecords, EachKindCountsInItsOwnCounterGroup) {
  for (int k = 0; k < 7; ++k) {
    PlayerStatsRecord st{};
    CountStatsLanding(st, k, 2, 12345);
    // Kind 0 does not fit the formula of the others: its landings are at word 49, not 48. Kind 1
    // has 54, 55 and 58, kind 2 has 60, 61 and 64.
    const int landings = k == 0 ? 49 : 48 + 6 * k;
    const int lines = k == 0 ? 50 : 49 + 6 * k;
    const int ticks = 52 + 6 * k;
    EXPECT_EQ(Word(st, landings), 1) << k;
    EXPECT_EQ(Word(st, lines), 2) << k;
    EXPECT_EQ(Word64(st, ticks), 12345) << k;
    EXPECT_EQ(Word(st, 14 + k), 1) << k;
    EXPECT_EQ(Word(st, 21 + k), 2) << k;
  }
}

TEST(LandingRecords, CombosRunOverLandingsThatClearRows) {
  ScoringDetails d{};
  const int rows[] = {1, 2, 0, 1, 1, 1, 0};
  const int current[] = {1, 2, 0, 1, 2, 3, 0};
  // Each clearing landing after the first of a run adds a combo, so the run of three adds two. A
  // run of one leaves the longest at 0.
  const int combos[] = {0, 1, 1, 1, 2, 3, 3};
  const int longest[] = {0, 2, 2, 2, 2, 3, 3};
  for (int i = 0; i < 7; ++i) {
    CountDetailedLines(d, 3, rows[i]);
    EXPECT_EQ(d.currentCombo, current[i]) << i;
    EXPECT_EQ(d.combos, combos[i]) << i;
    EXPECT_EQ(d.longestCombo, longest[i]) << i;
  }
  EXPECT_EQ(Byte32(d, 120 + 192 * 3), 7);      // kind 3's landings
  EXPECT_EQ(Byte32(d, 120 + 192 * 3 + 4), 6);  // and lines
}

TEST(LandingRecords, KindsOutsideTheSevenShapesStayInsideTheRecord) {
  PlayerStatsRecord st{};
  ScoringDetails d{};
  // Kinds are clamped to 0..6: 9 and 42 count as 6, and -4 as 0.
  CountStatsLanding(st, 9, 1, 5);
  CountDetailedLines(d, -4, 1);
  CountBrokenCells(d, 42, 3, 1);
  EXPECT_EQ(st.shapeLandings[6], 1);
  EXPECT_EQ(d.shapes[0].landings, 1);
  EXPECT_EQ(d.shapes[6].brokenCells, 3);
  EXPECT_EQ(Byte32(d, 1520), 3);
  EXPECT_EQ(Byte32(d, 1516), 1);
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
