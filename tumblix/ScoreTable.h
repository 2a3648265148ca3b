#pragma once
// The scoring rules of Tumblix: 58 words of rule values in one global table.
// Options point straight at its entries and game types store copies.
#include <cstddef>
#include <cstdint>

struct ScoreTable {
  int32_t lineClear[5];             // 0-4 "Score: No Line Clear" .. "Score: 4 Lines Cleared"
  float hustleMultiplier;           // 5 "Hustle Bonus Multiplier"
  int32_t wrapLandBonus;            // 6 "Wrap Around Land Bonus"
  int32_t wrapLineBonus;            // 7 "Wrap Around Line Bonus"
  int32_t breakAwayBonus;           // 8 "Break Away Bonus"
  int32_t mistakePenalty;           // 9 "Mistake Penalty"
  int32_t intentionalMistakeBonus;  // 10 "Intentional Mistake Bonus"
  int32_t mulliganPenalty;          // 11 "Mulligan Penalty"
  int32_t morphPenalty;             // 12 "Morph Penalty"
  float comboMultipliers[40];       // 13-52
  int32_t word53;                   // 53
  int32_t goodLandingBonus;         // 54 "Good Landing Bonus"
  float maxHustleBonus;             // 55 "Max Hustle Bonus"
  float gameSpeedMultiplier;        // 56 "Game Speed Multiplier"
  int32_t word57;                   // 57

  static constexpr int kWordCount = 58;
  // The address of entry n; nullptr outside 0..57.
  void* WordAddress(int n) {
    if (n < 0 || n >= kWordCount) return nullptr;
    return reinterpret_cast<unsigned char*>(this) + n * 4;
  }
};

static_assert(sizeof(ScoreTable) == 58 * 4);
static_assert(offsetof(ScoreTable, hustleMultiplier) == 5 * 4);
static_assert(offsetof(ScoreTable, morphPenalty) == 12 * 4);
static_assert(offsetof(ScoreTable, comboMultipliers) == 13 * 4);
static_assert(offsetof(ScoreTable, goodLandingBonus) == 54 * 4);
static_assert(offsetof(ScoreTable, gameSpeedMultiplier) == 56 * 4);
static_assert(offsetof(ScoreTable, word57) == 57 * 4);

extern ScoreTable gScoreTable;
