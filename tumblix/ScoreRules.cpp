/*
 * Holds the global rule table and the formulas that turn a landing's rows, time, contacts and
 * speed into points. The table gets its values during static initialisation, from a function that
 * can reset any table passed to it. The formulas keep no state: those that need rule values take
 * the table as a parameter, the others work on plain numbers.
 */
#include "tumblix/ScoreRules.h"

#include <algorithm>
#include <cmath>

namespace {
ScoreTable DefaultScoreTable();
}  // namespace

// The rules hold their defaults from the start; the start-up settings
// defaults write them again.
ScoreTable gScoreTable = DefaultScoreTable();

void SetScoreRuleDefaults(ScoreTable& t) {
  t = ScoreTable{};
  const int32_t lines[5] = {0, 150, 450, 750, 1200};
  std::copy(lines, lines + 5, t.lineScores);
  t.hustleBonusMultiplier = 0.1f;
  t.wrapLandBonus = 100;
  t.wrapLineBonus = 250;
  t.breakAwayBonus = 240;
  t.mistakePenalty = -120;
  t.intentionalMistakeBonus = 60;
  t.mulliganPenalty = -200;
  t.morphPenalty = 0;
  // Entry i belongs to combo i + 2: combo 2 reads 0.5, combo 3 reads 1.0 and combo 40 reads entry
  // 38, which is 19.5.
  for (int i = 0; i < 40; ++i) t.comboMultipliers[i] = 0.5f * static_cast<float>(i) + 0.5f;
  t.word53 = 100;
  t.goodLandingBonus = 50;
  t.maxHustleBonus = 30.0f;
  t.gameSpeedMultiplier = 0.1f;
  t.word57 = 30;
}

namespace {
ScoreTable DefaultScoreTable() {
  ScoreTable t;
  SetScoreRuleDefaults(t);
  return t;
}
}  // namespace

int32_t LineClearScore(const ScoreTable& t, int rows) {
  if (rows <= 0) return 0;
  return t.lineScores[std::min(rows, 4)];
}

float ComboMultiplier(const ScoreTable& t, int combo) {
  if (combo < 2) return 1.0f;
  if (combo <= 40) return t.comboMultipliers[combo - 2];
  return t.comboMultipliers[38];
}

float ClampLandingSeconds(float seconds) {
  if (!(seconds >= 0.0f)) return 0.0f;  // negative or not a number
  if (seconds >= 45.0f) return 20.0f;
  if (seconds >= 25.0f) return 12.0f;
  return seconds;
}

float TimeBonus(float seconds) {
  // Keeps zero out of the division; the cap takes over below about 0.75 s, while 2 s give 88.
  if (seconds <= 0.0f) return 236.0f;
  return std::min(176.0f / seconds, 236.0f);
}

int LandingQuality(int below, int left, int right, int rows, bool wrapped, int randomBonus) {
  // Four supported cells, both sides fully touched and one row give 92 + 36 + 28 + 103 = 259, plus
  // the random part.
  int q = below == 4 ? randomBonus + 92 : below == 3 ? 30 : 20;
  if (rows == 4) q += 512;
  else if (rows >= 2) q += rows * 100 + 10;
  else q += rows * 103;
  q += right == 4 ? 36 : right;
  q += left == 4 ? 28 : left;
  if (wrapped) q += 42;
  return q;
}

float LandingSpeed(int rowsFallen, int cellSize, float seconds) {
  if (seconds <= 0.0f) return rowsFallen > 0 ? 20.0f : 0.0f;
  const float s = static_cast<float>(rowsFallen) * static_cast<float>(cellSize) / (seconds * 30.0f);
  return s >= 20.0f ? 20.0f : s;
}

float StepActiveSpeed(float speed, int speedIncrease, int speedLines, int maximumSpeed) {
  if (speedIncrease > 0) {
    const float f = 1.0f / static_cast<float>(speedIncrease);
    // With a speedIncrease of 4, speed 2 rises to 2.25 once speedLines reaches 8; a call adds one
    // step at most.
    if (speed / f <= static_cast<float>(speedLines)) speed += f;
  }
  const float cap = static_cast<float>(maximumSpeed);
  return speed >= cap ? cap : speed;
}
