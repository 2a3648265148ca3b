// The computer player: every piece of the side to move tries its four
// diagonals (a jump chain followed greedily), each candidate is made on the
// grid, scored and taken back. The score looks one move ahead at the
// opponent's captures and one further at the side's captures back.
#include <algorithm>
#include <cstring>

#include "platform/Random.h"
#include "tablegames/CardTable.h"
#include "tablegames/checkers/CheckersBoard.h"
#include "tumblix/Arena.h"

using namespace checkers;

namespace {

// The list slots of a set: up-right, up-left, down-right, down-left.
constexpr int kUpRight = 0, kUpLeft = 1, kDownRight = 2, kDownLeft = 3;
// The order in which the best list is chosen.
constexpr int kPickOrder[4] = {kUpLeft, kUpRight, kDownRight, kDownLeft};

// A list whose four blocks were all had; any other list is never touched.
bool Usable(const CheckersMoveList* list) {
  return list && list->path && list->captures && list->steps && list->captureSteps;
}

// The path buffers of the level above, kept while a deeper level searches.
struct SavedPath {
  int32_t path[15], captures[15];
  CheckersStep pathSteps[15], captureSteps[15];
  SpriteInstance* selected;

  explicit SavedPath(const CheckersGame& g) : selected(g.selectedSprite) {
    std::memcpy(path, g.path, sizeof path);
    std::memcpy(captures, g.captures, sizeof captures);
    std::copy(std::begin(g.pathSteps), std::end(g.pathSteps), pathSteps);
    std::copy(std::begin(g.captureSteps), std::end(g.captureSteps), captureSteps);
  }
  void Restore(CheckersGame& g) const {
    std::memcpy(g.path, path, sizeof path);
    std::memcpy(g.captures, captures, sizeof captures);
    std::copy(std::begin(pathSteps), std::end(pathSteps), g.pathSteps);
    std::copy(std::begin(captureSteps), std::end(captureSteps), g.captureSteps);
    g.selectedSprite = selected;
  }
};

void CopyList(const CheckersMoveList& from, CheckersMoveList* to) {
  to->score = from.score;
  to->valid = from.valid;
  to->replyMeasure = from.replyMeasure;
  to->advanceTerm = from.advanceTerm;
  to->safetyTerm = from.safetyTerm;
  to->flankTerm = from.flankTerm;
  if (!Usable(&from) || !Usable(to)) return;
  std::copy(from.path, from.path + 15, to->path);
  std::copy(from.captures, from.captures + 15, to->captures);
  std::copy(from.steps, from.steps + 15, to->steps);
  std::copy(from.captureSteps, from.captureSteps + 15, to->captureSteps);
}

// Runs SearchMove at `level` for every piece of `side` (at most 20) into
// `sets`, then walks the sets as PlanMove does: the best list goes to
// `best`, and the result is the sum of the capture scores (above 1) when
// there is one, else the best score (-1 when there is no move at all).
int RateSide(CheckersGame& g, CheckersMoveSet* sets, int32_t level, CheckersMoveList* best, int* measureSum) {
  const SavedPath saved(g);
  const int32_t side = g.sideToMove;
  g.sideToMove = side == Black ? Red : Black;
  for (int i = 0; i < CheckersGame::kMoveSets; ++i) sets[i].used = 0;
  int used = 0;
  for (int r = 0; r < Rows() && used < CheckersGame::kMoveSets; ++r) {
    for (int c = 0; c < Columns() && used < CheckersGame::kMoveSets; ++c) {
      if (GridAt(r, c) == g.sideToMove) g.SearchMove(c, r, &sets[used++], level);
    }
  }
  saved.Restore(g);
  g.sideToMove = side;
  int bestScore = -1, captureSum = 0, measure = 0;
  for (int i = 0; i < CheckersGame::kMoveSets && sets[i].used == 1; ++i) {
    for (int slot : kPickOrder) {
      const CheckersMoveList* list = sets[i].lists[slot];
      if (!Usable(list) || list->valid != 1) continue;
      if (list->score > bestScore) {
        bestScore = list->score;
        CopyList(*list, best);
      }
      if (list->score > 0) {
        if (list->score > 1) captureSum += list->score;
        if (list->replyMeasure > 1) measure += list->replyMeasure;
      }
    }
  }
  if (measureSum) *measureSum = measure;
  return captureSum >= 1 ? captureSum : bestScore;
}

}  // namespace

int CheckersGame::PlanMove() {
  counterChanceOn = sideToMove == Red ? 1 : 0;
  SearchAllPieces();
  int best = 0;
  const CheckersMoveList* chosen = nullptr;
  for (int i = 0; i < kMoveSets && topSets[i].used == 1; ++i) {
    for (int slot : kPickOrder) {
      const CheckersMoveList* list = topSets[i].lists[slot];
      if (Usable(list) && list->valid == 1 && list->score > best) {
        best = list->score;
        chosen = list;
      }
    }
  }
  counterChanceOn = 1;
  if (!chosen) {
    std::fill(std::begin(path), std::end(path), -1);
    std::fill(std::begin(captures), std::end(captures), -1);
    return 0;
  }
  std::copy(chosen->path, chosen->path + 15, path);
  std::copy(chosen->captures, chosen->captures + 15, captures);
  std::copy(chosen->steps, chosen->steps + 15, pathSteps);
  std::copy(chosen->captureSteps, chosen->captureSteps + 15, captureSteps);
  selectedSprite = CellRecord(pathSteps[0].row, pathSteps[0].col);
  return 1;
}

int CheckersGame::SearchAllPieces() {
  for (CheckersMoveSet& set : topSets) set.used = 0;
  int used = 0;
  for (int r = 0; r < Rows() && used < kMoveSets; ++r) {
    for (int c = 0; c < Columns() && used < kMoveSets; ++c) {
      if (GridAt(r, c) == sideToMove) SearchMove(c, r, &topSets[used++], 0);
    }
  }
  return used;
}

int CheckersGame::SearchMove(int32_t col, int32_t row, CheckersMoveSet* set, int32_t level) {
  if (!set || !OnBoard(row, col)) return 0;
  struct Direction {
    int32_t vertical, horizontal, slot;
  };
  static constexpr Direction kDirections[4] = {
      {2, 4, kUpRight}, {2, 3, kUpLeft}, {1, 3, kDownLeft}, {1, 4, kDownRight}};
  set->used = 1;
  const int32_t v = GridAt(row, col);
  const int R = Rows();
  for (const Direction& d : kDirections) {
    CheckersMoveList* list = set->lists[d.slot];
    if (!Usable(list)) continue;
    std::fill(std::begin(path), std::end(path), -1);
    std::fill(std::begin(captures), std::end(captures), -1);
    path[0] = 1;
    pathSteps[0] = Square(*this, col, row);
    selectedSprite = CellRecord(row, col);
    const int step = ExtendPath(d.vertical, d.horizontal, 1);
    if (step == 0) {
      list->score = 0;
      continue;
    }
    int score = step == 1 ? 1 : 2;
    if (step == 2) {
      for (int k = 0; k < 15 && ExtendJump() == 1; ++k) ++score;
    }
    list->score = score;
    list->valid = 1;
    std::copy(std::begin(path), std::end(path), list->path);
    std::copy(std::begin(captures), std::end(captures), list->captures);
    std::copy(std::begin(pathSteps), std::end(pathSteps), list->steps);
    std::copy(std::begin(captureSteps), std::end(captureSteps), list->captureSteps);
    if (level == 2) continue;

    // Make the move on the grid.
    const int n = UsedEntries(path), m = UsedEntries(captures);
    const CheckersStep dest = pathSteps[n - 1];
    int32_t taken[15] = {};
    for (int i = 0; i < m; ++i) {
      taken[i] = gArena.grid[captureSteps[i].row][captureSteps[i].col];
      gArena.grid[captureSteps[i].row][captureSteps[i].col] = Empty;
    }
    gArena.grid[dest.row][dest.col] = gArena.grid[row][col];
    gArena.grid[row][col] = Empty;

    if (level == 1) list->replyMeasure = RateCounterChances();
    if (level == 0) {
      const int base = score == 1 ? 100 + plat::Random() % 3 : score * 100 + 50 + plat::Random() % 20;
      list->replyMeasure = base;
      // Advancement: the rows still to go for a man, or for a king facing
      // back; rear men are brought up first.
      const SpriteInstance* piece = CellRecord(row, col);
      const int k = piece ? piece->workInts[0] : 0, f = piece ? piece->workInts[1] : 0;
      int a = 0;
      if ((v == Black && k == 0) || (k == 1 && f == 2)) a = R - 1 - dest.row;
      else if (v == Red && k == 0) a = dest.row;
      int advance = 0;
      if (a > 0) {
        advance = R - a + 4;
        if (advance < R / 2) advance = R / 2 - (R - a + 4) + 5;
      }
      const int k2 = RateReplies();
      const int safety = k2 <= 1 ? 20 + plat::Random() % 20 : (-5 - k2) * 10;
      const int counter = counterChanceOn == 1 ? std::min(3 * bestReply.replyMeasure, 40) : 0;
      const int flank = (CountOpponents(2, col, row) > 0 ? 10 : 0) + (CountOpponents(4, col, row) > 0 ? 10 : 0);
      int total = base + advance + safety + counter + flank;
      if (total < 1) total = 2 + plat::Random() % 10;
      list->score = total;
      list->advanceTerm = advance;
      list->safetyTerm = safety;
      list->flankTerm = flank;
    }

    // Take it back.
    for (int i = 0; i < m; ++i) gArena.grid[captureSteps[i].row][captureSteps[i].col] = taken[i];
    gArena.grid[row][col] = gArena.grid[dest.row][dest.col];
    gArena.grid[dest.row][dest.col] = Empty;
  }
  return 1;
}

int CheckersGame::RateReplies() {
  bestReply.score = 0;
  int measure = 0;
  const int threat = RateSide(*this, replySets, 1, &bestReply, &measure);
  bestReply.replyMeasure = measure;
  return threat;
}

int CheckersGame::RateCounterChances() {
  bestCounter.score = 0;
  return RateSide(*this, counterSets, 2, &bestCounter, nullptr);
}

int CheckersGame::ExtendJump() {
  static constexpr int32_t kOrder[4][2] = {{2, 4}, {2, 3}, {1, 4}, {1, 3}};
  for (const auto& d : kOrder) {
    if (ExtendPath(d[0], d[1], 1) == 2) return 1;
  }
  return 0;
}

int CheckersGame::CountOpponents(int32_t direction, int32_t col, int32_t row) {
  int rowFrom = 0, rowTo = Rows(), colFrom = 0, colTo = Columns(), extra = 0;
  switch (direction) {
    case 4: colFrom = col + 1; break;
    case 3: colTo = col; break;
    case 2: rowTo = row; extra = sideToMove == Black ? 1 : 0; break;
    case 1: rowFrom = row + 1; extra = sideToMove == Red ? 1 : 0; break;
    default: return 0;
  }
  int count = 0;
  for (int r = std::max(rowFrom, 0); r < rowTo; ++r) {
    for (int c = std::max(colFrom, 0); c < colTo; ++c) {
      const int32_t v = GridAt(r, c);
      if (v > 0 && v != sideToMove) ++count;
    }
  }
  return count + extra;
}
