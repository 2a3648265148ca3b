#pragma once
// The running Clonkit game: the level order, the current level's image and
// tables, the ball's speed and power budgets, when each brick fell, and the
// tournament's references. One object for the one game.
#include <bitset>
#include <cstdint>

#include "arcade/boards/BrickLevel.h"
#include "platform/Surface.h"
#include "scenery/Bursts.h"

constexpr int kClonkitOrderSize = 200;
constexpr int kClonkitRows = 30;
constexpr int kClonkitColumns = 40;

struct ClonkitState {
  int32_t clonkitLevelState = 0;  // 1 play, 2 results, 0 over without results
  int32_t clonkitOrder[kClonkitOrderSize] = {};
  int32_t clonkitOrderPos = 0;
  int32_t clonkitCurrentPos = 0;
  int32_t clonkitLevel = 0;
  int32_t tournamentLevelCount = 0;
  BrickLevel brickLevel{};
  BrickLevel endScreenLevel{};
  LevelScoreEntry menuTopTen[2][kTopTen] = {};
  int32_t ballsLost = 0;
  float ballSpeedLevel = 0.0f;
  float ballLastSpeedX = -5.0f;
  float steerWindow = 5.0f;
  float steerAccel = 0.0f;
  float ballSpeedY = 4.0f;
  float crushPower = 0.0f;
  float crushGain = 0.0f;
  float crushLimit = 5.0f;
  float splashPower = 0.0f;
  float brickFallTimes[kBrickTimeSide][kBrickTimeSide] = {};
  PixelBurst ballTrail;
  PixelBurst cellBursts[kBrickTimeSide][kBrickTimeSide];
  uint32_t clonkitTilesOn = 0;
  int32_t levelCompleteState = 0;
  float lastLevelTime = 0.0f;
  float splitReferenceSum = 0.0f;
  float splitReference = 0.0f;
  float slotTotalAtStart = 0.0f;
  uint32_t levelTimeInTotal = 0;
  int32_t clonkitResultRank = -1;
  uint32_t playbackOn = 0;     // 1 while a top-ten game plays back
  int32_t playbackEntry = 0;   // its rank, 0..9
  int32_t topTenTable = 0;     // the table the menu shows: 0 perfect, 1 ball-down
  LevelScoreEntry resultEntry{};  // the entry being typed; time = the finished level's
  int32_t ballBob = 0;  // which of the seven ball pictures the ball wears
  uint32_t noLevel = 0;  // 1 when no level could be loaded: the game ends
  // The level's backdrop as the split transition captured it; lives from the
  // shrink until play resumes (or the menu is left).
  plat::Surface* clonkitBackdrop = nullptr;
};

extern ClonkitState gClonkit;

// Which Clonkit sub-screen runs: 0 the level select, 1 play, 2 the menu.
extern uint32_t gClonkitScreen;
// 1 once the last level of a tournament order has been loaded.
extern uint32_t gTournamentRoundDone;
// Levels found not loadable in this run, and those already reported.
extern std::bitset<kClonkitOrderSize + 100> gClonkitLevelsFailed, gClonkitLevelsReported;
