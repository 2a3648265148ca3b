// The computer player in the least form that spawning, falling and landing
// ask of it: every placement of the shape (each column, each distinct
// rotation) is dropped on the real grid and rated by how well it rests and
// how deep it lies; the plan is the best-rated column. The values a computer
// seat draws at spawn (drop speed, drop delay) and the intentional mistake
// follow the computer player's own rules.
#include <algorithm>

#include "engine/PlayerSeat.h"
#include "platform/Random.h"
#include "tumblix/Arena.h"
#include "tumblix/Player.h"
#include "tumblix/Rules.h"

namespace {

constexpr int kMaxPlanColumns = 60;
constexpr int kNoRating = -10000;

int RotationsTried(int kind) {
  if (kind == 1) return 1;
  if (kind == 0 || kind == 2 || kind == 3) return 2;
  return 4;
}

}  // namespace

int Player::RunComputerPlayer(int /*stepView*/, int /*columnRange*/) {
  if (!hasShape || !arena) return 0;
  const GameTypeSettings& s = *arena->settings;
  if (s.aiDecisionRate > 0 && row < lastPlanRow + s.aiDecisionRate) return 0;
  lastPlanRow = row;
  const int32_t* w = arena->aiWeights;
  const int n = std::min(Columns(), kMaxPlanColumns);
  const int bottom = arena->PlayRows() - 1;
  std::fill(bestRating, bestRating + kMaxPlanColumns, kNoRating);
  std::fill(bestSupport, bestSupport + kMaxPlanColumns, 0);
  for (auto& r : support) std::fill(r, r + kMaxPlanColumns, -1000);
  int runningBest = 0;
  planColumn = column >= 0 && column < n ? column : 0;
  planRotation = rotation;

  const int danger = arena->rows > 28 ? 10 - s.gameOverRowOffset : 0;
  Player trial = *this;
  trial.solidMarks = 1;
  for (int c = 0; c < n; ++c) {
    for (int r = 0; r < RotationsTried(shapeKind); ++r) {
      trial.SetShapeCell(row, c, 0, 0);
      trial.rotation = r;
      trial.SetRotationFrame(r, trial.cells, false);
      if (trial.CanMove(FitInPlace, 0, 0) == kMoveBlocked) continue;
      for (int steps = 0; steps <= bottom + 4 && trial.CanMove(MoveDown, CellSize(), 0) == kMoveFree; ++steps)
        trial.MoveShape(MoveDown, CellSize(), 0);
      int supported = 0, top = -1;
      bool inDanger = false;
      for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
          if (trial.cells[i * 4 + j] == 0) continue;
          const int gr = trial.row + i;
          const int gc = ((trial.column + j) % n + n) % n;
          if (top < 0) top = gr;
          if (gr <= danger) inDanger = true;
          const bool ownBelow = i < 3 && trial.cells[(i + 1) * 4 + j] != 0;
          if (ownBelow || gr >= bottom || (gr + 1 >= 0 && arena->grid[gr + 1][gc] >= 1)) ++supported;
        }
      }
      int landing;
      if (supported >= 4) {
        landing = w[7];
        supported = 4;
      } else {
        landing = supported == 3 ? w[8] : supported == 2 ? w[9] : w[10];
      }
      int rating = landing + w[23] * std::max(top, 0);
      if (top < danger + w[38]) rating -= w[39];
      if (inDanger) rating -= 3000;
      support[r][c] = supported;
      if (rating > bestRating[c]) {
        bestRating[c] = rating;
        bestSupport[c] = supported;
      }
      if (rating > runningBest) {
        runningBest = rating;
        planColumn = c;
        planRotation = r;
      }
    }
  }
  return 1;
}

void Player::DrawComputerSpeeds() {
  if (!arena) return;
  const int32_t* w = arena->aiWeights;
  const GameTypeSettings& s = *arena->settings;
  planDirection = 6;
  if (s.slowPokeMode && shapeIndex != 0) {
    aiDropSpeed = 0.0f;
  } else {
    aiDropSpeed = static_cast<float>(arena->RandomBelow(w[34]) + w[35]);
    fallBoost = 0.0f;
  }
  aiDropSpeed += static_cast<float>(plat::Random() % 100) * 0.01f;
  if (!arena->sideGameFrame) {
    dropDelayRows = arena->RandomBelow(w[36]) + w[37];
    const int m = RowMargin(*arena);
    const int rows = arena->rows;
    const int t = std::clamp(arena->stackTopRow, m, rows);
    if (rows > m) {
      const float share = (1.0f - static_cast<float>(t - m) / static_cast<float>(rows - m)) * 0.9f + 0.1f;
      dropDelayRows -= static_cast<int>(share * static_cast<float>(dropDelayRows));
    }
  }
}

void Player::DecideIntentionalMistake() {
  intentionalMistake = 0;
  if (!arena || !seat || freeMove != 0) return;
  const int32_t* w = arena->aiWeights;
  if (plat::Random() % 100 >= w[40] || shapeKind == 0) return;
  const int landings = seat->stats.landings;
  if (landings > w[41] + lastMistakeLandings && topRow > w[0]) lastMistakeLandings = landings;
  intentionalMistake = topRow > w[0] ? 1 : 0;
  if (w[30] == 0 && seat->index > 0) intentionalMistake = 0;
}
