// Scoring of one landing into the two records of the seat that drives the
// shape: the detailed scoring (line scores, good landings, mistakes and
// mulligans, hustle, combos, wrap bonuses) and the statistics record
// (landing quality, time bonus and speed bonus). The two scores run side by
// side and never feed each other.
#include <algorithm>

#include "engine/FrameTiming.h"
#include "engine/PlayerSeat.h"
#include "options/MenuScreens.h"
#include "platform/Random.h"
#include "scores/LandingRecords.h"
#include "tumblix/Arena.h"
#include "tumblix/GameWorld.h"
#include "tumblix/Player.h"
#include "tumblix/ScoreRules.h"

namespace {

// Divides in double, because a float would lose the low digits of a large tick count. A frequency
// that is not positive counts as 1, so there is no division by zero.
float CounterSeconds(int64_t ticks) {
  const int64_t f = gCounterFrequency > 0 ? gCounterFrequency : 1;
  return static_cast<float>(static_cast<double>(ticks) / static_cast<double>(f));
}

// Keeps a kind within 0..6, the range MorphShape accepts, before it indexes the per-kind records.
int KindOf(int k) { return std::clamp(k, 0, 6); }

}  // namespace

// Counts the cells that rest on the floor, on a grid block or on another cell of the shape, and
// wants at least four. An upright bar passes with three cells on its own cells and the lowest on a
// block; a flat bar with one cell over a gap reaches 3 and fails.
bool Player::IsFullySupported() const {
  if (!arena) return false;
  const int n = Columns();
  const int bottom = arena->PlayRows() - 1;
  int count = 0;
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) {
      if (cells[r * 4 + c] == 0) continue;
      if (r < 3 && cells[(r + 1) * 4 + c] != 0) {
        ++count;
        continue;
      }
      const int gr = row + r;
      // The remainder of a negative number is negative in C++, hence the second step: column -1 of
      // 10 becomes 9.
      const int gc = ((column + c) % n + n) % n;
      if (gr == bottom) ++count;
      else if (const int32_t* below = arena->Cell(gr + 1, gc); below && gr + 1 <= bottom && *below != 0) ++count;
    }
  }
  return count > 3;
}

// True when a block lies over an open top of the shape, or when blocks touch it on both sides. The
// shape's own matrix is tested first, so its own cells do not count as neighbours even if they are
// already in the grid. Side walls do not count either, as columns wrap.
bool Player::IsWedgedLanding() const {
  if (!arena) return false;
  const int n = Columns();
  bool covered = false;
  int left = 0, right = 0;
  auto filled = [&](int gr, int gc) {
    const int32_t* v = arena->Cell(gr, ((gc % n) + n) % n);
    return v && gr >= 0 && gr < arena->PlayRows() && *v != 0;
  };
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) {
      if (cells[r * 4 + c] == 0) continue;
      const int gr = row + r, gc = column + c;
      if ((r == 0 || cells[(r - 1) * 4 + c] == 0) && filled(gr - 1, gc)) covered = true;
      if ((c == 0 || cells[r * 4 + c - 1] == 0) && filled(gr, gc - 1)) ++left;
      if ((c == 3 || cells[r * 4 + c + 1] == 0) && filled(gr, gc + 1)) ++right;
    }
  }
  return covered || (left > 0 && right > 0);
}

bool Player::IsGoodLanding() const { return IsFullySupported() || IsWedgedLanding(); }

// Times the landing from lastLandingStamp, which ScoreSpeed renews at the end of each scoring, so
// this has to run before ScoreSpeed.
void Player::MeasureShapeTime() {
  ScoringDetails& d = seat->scoring;
  ReadPerformanceCounter(&d.landingStamp);
  d.landingTicks = d.landingStamp - d.lastLandingStamp;
  d.landingSeconds = ClampLandingSeconds(CounterSeconds(d.landingTicks));
  ShapeScoring& block = d.shapes[KindOf(shapeKind)];
  // The sum is cut to whole seconds at each landing: 10 plus 2.7 is stored as 12.
  block.seconds = static_cast<int64_t>(static_cast<float>(block.seconds) + d.landingSeconds);
  d.playSeconds = static_cast<int32_t>(static_cast<float>(d.playSeconds) + d.landingSeconds);
}

// Speed since the spawn stamp, not since the last landing: 15 rows of 20-pixel cells in one second
// give 300 / 30 = 10. Without elapsed time the earlier dropSpeed stays; a result of zero or less
// is raised to 1.
void Player::MeasureDropSpeed() {
  ScoringDetails& d = seat->scoring;
  int64_t now = 0;
  ReadPerformanceCounter(&now);
  const float t = CounterSeconds(now - d.spawnStamp);
  if (t <= 0.0f) return;
  float v = static_cast<float>((row - previousPos[1]) * CellSize()) / (t * 30.0f);
  if (v <= 0.0f) v = 1.0f;
  d.dropSpeed = v;
  d.shapes[KindOf(shapeKind)].dropSpeedSum += v;
  d.dropSpeedSum += v;
}

void Player::CountLineKinds(int rows) { CountDetailedLines(seat->scoring, shapeKind, rows); }

// Returns the landing's base points, negative for a mistake. Cleared rows or a good landing give
// goodLandingBonus plus 0 to 29, and a computer's intended mistake gives its own bonus without
// counting as an error. The grid is judged before any cells are shattered or dropped.
int Player::ScoreMistakes(int rows) {
  if (rows > 0 || IsGoodLanding()) return plat::Random() % 30 + gScoreTable.goodLandingBonus;
  if (seat->computer && intentionalMistake) return gScoreTable.intentionalMistakeBonus;
  ScoringDetails& d = seat->scoring;
  ShapeScoring& block = d.shapes[KindOf(shapeKind)];
  block.errors += 1;
  d.errors += 1;
  block.penalties += gScoreTable.mistakePenalty;
  int result = gScoreTable.mistakePenalty;
  GameTypeSettings& s = *arena->settings;
  if (s.landingBehavior == 1) {
    ShatterShapeCells();
    return result;
  }
  if (s.landingBehavior == 2) {
    DropCellsUnderShape();
    return result;
  }
  // Reached only when landingBehavior is neither 1 nor 2. One time in four the shape shatters;
  // otherwise its cells drop, with shattering as the fallback when the drop returns 0. A mulligan
  // is used up either way, and with the default rules the result is -120 - 200 = -320.
  if (s.mulligans > 0) {
    if (plat::Random() % 4 == 0) {
      ShatterShapeCells();
    } else if (DropCellsUnderShape() == 0) {
      ShatterShapeCells();
    }
    s.mulligans -= 1;
    block.mulligans += 1;
    block.penalties += gScoreTable.mulliganPenalty;
    result += gScoreTable.mulliganPenalty;
  }
  return result;
}

// Rewards only the speed above activeSpeed. With the default rules, 5 over it on 50 points gives 5
// * 0.1 * 50 = 25, and on 100 points the 50 is cut to 30.
float Player::ScoreHustle(float points) {
  const float d = seat->scoring.dropSpeed - arena->settings->activeSpeed;
  if (d <= 0.0f) return 0.0f;
  const float h = d * gScoreTable.gameSpeedMultiplier * points;
  return h > gScoreTable.maxHustleBonus ? gScoreTable.maxHustleBonus : h;
}

// Needs landingLines from the current landing. The closing stamp starts the clock for the next
// MeasureShapeTime.
void Player::ScoreSpeed() {
  GameTypeSettings& s = *arena->settings;
  gSpeedLines += landingLines;
  s.activeSpeed = StepActiveSpeed(s.activeSpeed, s.speedIncrease, gSpeedLines, s.maximumSpeed);
  seat->scoring.speedLevel = s.activeSpeed;
  ReadPerformanceCounter(&seat->scoring.lastLandingStamp);
}

// The order matters: MeasureDropSpeed supplies the dropSpeed that the hustle and wrap bonuses
// read, and ScoreSpeed comes last so that this landing is scored at the speed before its step.
void Player::ScoreLanding(int rows) {
  ScoringDetails& d = seat->scoring;
  ShapeScoring& block = d.shapes[KindOf(shapeKind)];
  const GameTypeSettings& s = *arena->settings;
  landingLines = rows;
  d.landings += 1;
  MeasureShapeTime();
  MeasureDropSpeed();
  CountLineKinds(rows);
  const int m = ScoreMistakes(rows);

  const float base = static_cast<float>(m + LineClearScore(gScoreTable, rows));
  // With the default multiplier, a base of 210 at active speed 5 becomes 210 * 1.5 = 315.
  const float p = (gScoreTable.gameSpeedMultiplier * s.activeSpeed + 1.0f) * base;
  const float h = ScoreHustle(p);
  block.score = static_cast<int32_t>(static_cast<float>(block.score) + p);
  d.totalScore = static_cast<int32_t>(static_cast<float>(d.totalScore) + h + p);
  d.baseScore += p;
  block.hustle = static_cast<int32_t>(static_cast<float>(block.hustle) + h);
  d.hustleScore += h;

  const float mult = ComboMultiplier(gScoreTable, d.currentCombo);
  // The plain points are already in the total, so only the part above 1 is added: combo 4, at 1.5
  // by default, adds half again. The floor keeps combo 2, at 0.5, from taking points off a
  // positive score.
  const float p2 = std::max(p * (mult - 1.0f), 0.0f);
  const float h2 = std::max(h * (mult - 1.0f), 0.0f);
  d.bonusScore += h2 + p2;
  block.bonus = static_cast<int32_t>(static_cast<float>(block.bonus) + h2 + p2);
  d.totalScore = static_cast<int32_t>(static_cast<float>(d.totalScore) + h2 + p2);

  float w = 0.0f;
  if (IsShapeWrapped()) {
    // Scaled by the drop speed, unlike the row part below: at drop speed 10 the default 100
    // becomes 200, and two rows add a flat 500.
    w = static_cast<float>(gScoreTable.wrapLandBonus) * (gScoreTable.gameSpeedMultiplier * d.dropSpeed + 1.0f);
    block.wrappedLandings += 1;
    if (rows > 0) {
      block.wrapLines += rows;
      w += static_cast<float>(gScoreTable.wrapLineBonus * rows);
    }
  }
  d.bonusScore += w;
  block.bonus = static_cast<int32_t>(static_cast<float>(block.bonus) + w);
  d.totalScore = static_cast<int32_t>(static_cast<float>(d.totalScore) + w);

  ScoreSpeed();
}

// Counts contacts from the grid alone, so a cell above another cell of the same shape is supported
// only if the shape is already stamped. Unlike in IsWedgedLanding, the outer columns count as
// touching a wall.
int Player::MeasureLandingQuality(int rows) {
  const int n = Columns();
  const int bottom = arena->PlayRows() - 1;
  auto filled = [&](int gr, int gc) {
    const int32_t* v = arena->Cell(gr, ((gc % n) + n) % n);
    return v && gr >= 0 && gr <= bottom && *v != 0;
  };
  int below = 0, left = 0, right = 0;
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) {
      if (cells[r * 4 + c] == 0) continue;
      const int gr = row + r;
      const int gc = ((column + c) % n + n) % n;
      if (gr == bottom || filled(gr + 1, gc)) ++below;
      if (gc == 0 || filled(gr, gc - 1)) ++left;
      if (gc == n - 1 || filled(gr, gc + 1)) ++right;
    }
  }
  const int randomBonus = below == 4 ? plat::Random() % 30 : 0;
  return LandingQuality(below, left, right, rows, IsShapeWrapped() != 0, randomBonus);
}

// Entry point for scoring a landing. The helpers use arena and seat without testing them, so the
// test here must come first.
void Player::ScoreShape(int rows) {
  if (!arena || !seat) return;
  ScoreLanding(rows);

  PlayerStatsRecord& st = seat->stats;
  GameTypeSettings& s = *arena->settings;
  const int k = KindOf(shapeKind);
  st.landingQuality = 0;
  st.scoreSum = 0.0f;
  ReadPerformanceCounter(&st.landingStamp);
  // This record has its own stamp, renewed at the end of this method, so its times are separate
  // from those of ScoreLanding.
  st.landingTicks = st.landingStamp - st.previousLandingStamp;
  const float seconds = ClampLandingSeconds(CounterSeconds(st.landingTicks));
  st.landingSeconds = seconds;
  st.shapeSeconds[k] += seconds;
  st.playSeconds = static_cast<int32_t>(static_cast<float>(st.playSeconds) + seconds);

  const float t = TimeBonus(seconds);
  st.timeBonusSum += t;

  CountStatsLanding(st, k, rows, st.landingTicks);

  const int q = MeasureLandingQuality(rows);
  st.landingQuality = q;
  // Four supported cells give at least 92 and a cleared row at least 123, so only a landing with
  // neither can fall below 90.
  if (q < 90) {
    st.errors += 1;
    if (gSoundEffectOn[1] && !(seat->computer && intentionalMistake)) {
      s.laughSound = 1;
      if (k >= 1) st.shapeErrorTally[k - 1] += 1;
      st.shapeErrors[k] += 1;
    }
  }

  // Each row adds 80 percent of the quality: 200 with one row gives 360.
  const float b = static_cast<float>(q) + static_cast<float>(q) * static_cast<float>(rows) * 0.8f;
  st.shapeScoreSum += b;
  const float s0 = LandingSpeed(row - spawnRow, CellSize(), seconds);
  st.dropSpeed = s0;
  // Speed 1 is neutral; a speed of 0 takes 40 percent of b away, and the top speed of 20 adds 7.6
  // times b.
  const float sp = s0 * 0.4f - 0.4f;
  st.speedBonusSum += sp * b;
  // Rebuilt from the three running sums, so totalScore is replaced at each landing, not added to.
  st.scoreSum = st.speedBonusSum + st.timeBonusSum + st.shapeScoreSum;
  st.shapeScore[k] = static_cast<int32_t>(static_cast<float>(st.shapeScore[k]) + b + b * sp + t);
  st.totalScore = static_cast<int32_t>(st.scoreSum);

  // The speed step of this side runs only in a challenge, where it adds the
  // rows of the landing; outside challenges the step above already ran
  // once for this landing.
  if (arena->challengeActive == 1 && s.speedIncrease > 0) {
    // Two rows at a speedIncrease of 4 add 0.5; the test above keeps zero out of the division.
    s.activeSpeed += static_cast<float>(rows) / static_cast<float>(s.speedIncrease);
    const float cap = static_cast<float>(s.maximumSpeed);
    if (s.activeSpeed >= cap) s.activeSpeed = cap;
  }

  st.dropSpeedSum = static_cast<int32_t>(static_cast<float>(st.dropSpeedSum) + s0);
  ReadPerformanceCounter(&st.previousLandingStamp);
  st.scoreSum = 0.0f;
}
