#pragma once
// The score rules of a landing: the 58-word rule table with its defaults,
// and the formulas that both statistics records use.
#include <cstddef>
#include <cstdint>

struct ScoreTable {
  int32_t lineScores[5];          // 0-4: "Score: No Line Clear" .. "Score: 4 Lines Cleared"
  float hustleBonusMultiplier;    // 5 "Hustle Bonus Multiplier"
  int32_t wrapLandBonus;          // 6 "Wrap Around Land Bonus"
  int32_t wrapLineBonus;          // 7 "Wrap Around Line Bonus"
  int32_t breakAwayBonus;         // 8 "Break Away Bonus"
  int32_t mistakePenalty;         // 9 "Mistake Penalty"
  int32_t intentionalMistakeBonus;  // 10 "Intentional Mistake Bonus"
  int32_t mulliganPenalty;        // 11 "Mulligan Penalty"
  int32_t morphPenalty;           // 12 "Morph Penalty"
  float comboMultipliers[40];     // 13-52
  int32_t word53;                 // 53
  int32_t goodLandingBonus;       // 54 "Good Landing Bonus"
  float maxHustleBonus;           // 55 "Max Hustle Bonus"
  float gameSpeedMultiplier;      // 56 "Game Speed Multiplier"
  int32_t word57;                 // 57

  static constexpr int kWordCount = 58;
  // The address of entry n (the options point straight at them); nullptr outside 0..57.
  void* WordAddress(int n) {
    if (n < 0 || n >= kWordCount) return nullptr;
    return reinterpret_cast<unsigned char*>(this) + n * 4;
  }
};
static_assert(sizeof(ScoreTable) == 58 * 4);
static_assert(offsetof(ScoreTable, hustleBonusMultiplier) == 5 * 4);
static_assert(offsetof(ScoreTable, morphPenalty) == 12 * 4);
static_assert(offsetof(ScoreTable, comboMultipliers) == 13 * 4);
static_assert(offsetof(ScoreTable, goodLandingBonus) == 54 * 4);
static_assert(offsetof(ScoreTable, gameSpeedMultiplier) == 56 * 4);
static_assert(offsetof(ScoreTable, word57) == 57 * 4);

extern ScoreTable gScoreTable;

// Writes the default rule values.
void SetScoreRuleDefaults(ScoreTable& table);

// The line score of a landing that cleared `rows` rows: one row scores
// "Score: Single Line Clear", two "Double", three "Triple", four or more
// "Score: 4 Lines Cleared"; a landing without rows adds nothing.
int32_t LineClearScore(const ScoreTable& table, int rows);

// The combo multiplier of a current combo c (1.0 below 2; combos of 41 and
// more use the multiplier of 40).
float ComboMultiplier(const ScoreTable& table, int combo);

// Landing times: 45 s or more count 20 s, 25 s to under 45 s count 12 s; a
// time below 0 (stamps of another run) counts 0.
float ClampLandingSeconds(float seconds);

// The time bonus of the statistics record: 176 / seconds, at most 236.
float TimeBonus(float seconds);

// The landing quality before the random part: the counts of cells resting
// below, touching left and touching right (each 0..4), the rows cleared and
// whether the shape straddles the wrap seam; `randomBonus` is rand() % 30,
// added only for a full landing.
int LandingQuality(int below, int left, int right, int rows, bool wrapped, int randomBonus);

// The seat's landing speed of the statistics record: cells fallen x cell
// size / (seconds x 30), at most 20; 0 when no time passed.
float LandingSpeed(int rowsFallen, int cellSize, float seconds);

// One speed step of "Speed Increase" rows: Active Speed rises by
// 1 / speedIncrease when Active Speed x speedIncrease <= speedLines, then
// is capped at "Maximum Speed". A speedIncrease of 0 or less means no
// increase (the cap still holds).
float StepActiveSpeed(float activeSpeed, int speedIncrease, int speedLines, int maximumSpeed);
