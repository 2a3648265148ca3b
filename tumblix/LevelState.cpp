// The one stored copy of the play state: the start of a game stores it as the
// level-start state, leaving play (pause, options, menus, picture settings)
// stores it, and entering play again brings it back, so the shapes that keep
// falling behind the option pages and under the pause screen never change the
// game the player resumes.
#include <algorithm>
#include <array>
#include <memory>

#include "engine/Bob.h"
#include "tumblix/Arena.h"
#include "tumblix/ArenaLook.h"
#include "tumblix/GameWorld.h"

namespace {

// The grid and, for the first 100 rows and columns, the animation and the
// attribute word of each cell sprite record.
struct SavedGrid {
  int32_t grid[kGridRows][kGridColumns];
  int32_t cellAnims[kCellSpriteSide][kCellSpriteSide];
  int32_t cellAttributes[kCellSpriteSide][kCellSpriteSide];
};
std::unique_ptr<SavedGrid> gSavedGrid;  // made at the first save

// Ghost shapes 0..3 of main shapes 0 and 1, made at the first save.
std::unique_ptr<std::array<std::array<Player, 4>, 2>> gLevelStartPlayers;

int32_t gSavedSideGameState[15] = {};
float gSavedCamStep = 0.0f;
uint32_t gSavedSideGameWords[10] = {};
int32_t gSavedTurnState[4] = {};
uint32_t gSavedNextShapePending = 0;

SavedGrid& Grid() {
  if (!gSavedGrid) gSavedGrid = std::make_unique<SavedGrid>();
  return *gSavedGrid;
}

}  // namespace

int GameWorld::SaveOrLoadLevelState(int mode, int keepGrid) {
  if ((mode != 1 && mode != 2) || !arena) return 1;
  Arena& a = *arena;
  const int rows = std::clamp(a.rows, 0, kGridRows);
  const int columns = std::clamp(a.columns, 0, kGridColumns);
  const int recordColumns = std::min(columns, kCellSpriteSide);
  if (!gLevelStartPlayers) gLevelStartPlayers = std::make_unique<std::array<std::array<Player, 4>, 2>>();
  auto& ghostCopies = *gLevelStartPlayers;

  if (mode == 2) {
    levelSaved = 0;
    if (!keepGrid) {
      SavedGrid& saved = Grid();
      for (int r = 0; r < rows; ++r) {
        std::copy_n(a.grid[r], columns, saved.grid[r]);
        if (r >= kCellSpriteSide) continue;
        const CellSprite* record = &gCellSprites[r * kCellSpriteSide];
        for (int c = 0; c < recordColumns; ++c) {
          saved.cellAnims[r][c] = record[c].sprite.currAnim;
          saved.cellAttributes[r][c] = record[c].attributes;
        }
      }
    }
    for (int k = 0; k < 4; ++k) {
      if (players[k]) levelCopies[k] = *players[k];
      if (seats[k]) inlineSeats[k] = *seats[k];
    }
    // Not part of the copy: for every game but the first preset the minimum
    // speed becomes the speed in force when play is left.
    if (gameTypeToStart != 0 && a.settings) a.settings->minimumSpeed = a.settings->activeSpeed;
    std::copy_n(sideGameWords, 10, gSavedSideGameWords);
    std::copy(std::begin(sideGameState), std::end(sideGameState), gSavedSideGameState);
    gSavedCamStep = camStepAccumulator;
    for (int g = 0; g < 2; ++g) {
      if (!players[g]) continue;
      for (int k = 0; k < 4; ++k) {
        if (players[g]->ghosts[k]) ghostCopies[g][k] = *players[g]->ghosts[k];
      }
    }
    std::copy(std::begin(turnState), std::end(turnState), gSavedTurnState);
    gSavedNextShapePending = nextShapePending;
    return 1;
  }

  if (!keepGrid && gSavedGrid) {
    const SavedGrid& saved = *gSavedGrid;
    for (int r = 0; r < rows; ++r) {
      for (int c = 0; c < columns; ++c) {
        const int32_t v = saved.grid[r][c];
        a.grid[r][c] = v;
        if (v <= 0 || r >= kCellSpriteSide || c >= kCellSpriteSide) continue;
        // A block's sprite record is set up again, settled, with the
        // animation it had (its sequence starts over) and its attribute.
        CellSprite& cell = gCellSprites[r * kCellSpriteSide + c];
        BOB* bob = v <= 112 ? a.blockBobs[v - 1] : nullptr;
        if (bob) {
          InitSpriteInstance(bob, &cell.sprite);
          SetSpriteInstanceAnimation(&cell.sprite, saved.cellAnims[r][c]);
        }
        cell.state = 6;
        cell.attributes = saved.cellAttributes[r][c];
      }
    }
  }
  for (int k = 0; k < 4; ++k) {
    if (players[k]) *players[k] = levelCopies[k];
    if (seats[k]) *seats[k] = inlineSeats[k];
  }
  for (int g = 0; g < 2; ++g) {
    if (!players[g]) continue;
    for (int k = 0; k < 4; ++k) {
      if (players[g]->ghosts[k]) *players[g]->ghosts[k] = ghostCopies[g][k];
    }
  }
  std::copy_n(gSavedSideGameWords, 10, sideGameWords);
  std::copy(std::begin(gSavedSideGameState), std::end(gSavedSideGameState), sideGameState);
  camStepAccumulator = gSavedCamStep;
  std::copy(std::begin(gSavedTurnState), std::end(gSavedTurnState), turnState);
  nextShapePending = gSavedNextShapePending;
  return 1;
}

void ForgetStoredPlayState() {
  gSavedGrid.reset();
  gLevelStartPlayers.reset();
  std::fill(std::begin(gSavedSideGameState), std::end(gSavedSideGameState), 0);
  gSavedCamStep = 0.0f;
  std::fill(std::begin(gSavedSideGameWords), std::end(gSavedSideGameWords), 0u);
  std::fill(std::begin(gSavedTurnState), std::end(gSavedTurnState), 0);
  gSavedNextShapePending = 0;
}
