#pragma once
// Clonkit levels: one fixed-size image in a ".bol" file holding up to ten
// placed object boards with their brick power, and the level's two top-ten
// tables with the moment each brick fell in every recorded run. The loader,
// writer, recolouring and preview paging are Arena members (tumblix/Arena.h).
#include <cstddef>
#include <cstdint>
#include <string>

#include "arcade/boards/ObjectBoard.h"

constexpr size_t kBrickLevelBytes = 1006508;
constexpr int kLevelObjects = 20;
constexpr int kLevelPlacements = 10;
constexpr int kTopTen = 10;
constexpr int kBrickTimeSide = 50;
constexpr float kNeverFell = 999999.0f;
constexpr int kRecordLevel = 81;

struct LevelScoreEntry {
  uint32_t used;   // 1 filled, 0 an empty slot
  char name[256];  // terminated, at most 19 typed characters
  float time;      // minutes on the level clock
};
static_assert(sizeof(LevelScoreEntry) == 264);
static_assert(offsetof(LevelScoreEntry, name) == 4);
static_assert(offsetof(LevelScoreEntry, time) == 260);

struct BrickTimes {
  uint32_t filled;
  float fallTime[kBrickTimeSide][kBrickTimeSide];  // [row][column]; kNeverFell = never
};
static_assert(sizeof(BrickTimes) == 10004);
static_assert(offsetof(BrickTimes, fallTime) == 4);

struct LevelPlacement {
  uint32_t word0;
  int32_t column;
  int32_t row;
  uint32_t reserved[7];
};
static_assert(sizeof(LevelPlacement) == 40);
static_assert(offsetof(LevelPlacement, column) == 4);
static_assert(offsetof(LevelPlacement, row) == 8);

struct BrickLevel {
  char fileLabel[256];
  int32_t objectCount;  // 0..10
  ObjectBoard objects[kLevelObjects];
  int32_t objectPower[kLevelObjects];
  LevelPlacement placements[kLevelPlacements];
  uint32_t reserved;
  LevelScoreEntry perfectTable[kTopTen];
  LevelScoreEntry ballDownTable[kTopTen];
  BrickTimes perfectTimes[kTopTen];
  BrickTimes ballDownTimes[kTopTen];
  int32_t levelNumber;  // 81 marks the tournament record level
};
static_assert(sizeof(BrickLevel) == kBrickLevelBytes);
static_assert(offsetof(BrickLevel, fileLabel) == 0);
static_assert(offsetof(BrickLevel, objectCount) == 256);
static_assert(offsetof(BrickLevel, objects) == 260);
static_assert(offsetof(BrickLevel, objects) + sizeof(ObjectBoard) * 3 == 260 + 40020 * 3);
static_assert(offsetof(BrickLevel, objectPower) == 800660);
static_assert(offsetof(BrickLevel, placements) == 800740);
static_assert(offsetof(BrickLevel, reserved) == 801140);
static_assert(offsetof(BrickLevel, perfectTable) == 801144);
static_assert(offsetof(BrickLevel, ballDownTable) == 803784);
static_assert(offsetof(BrickLevel, perfectTimes) == 806424);
static_assert(offsetof(BrickLevel, ballDownTimes) == 906464);
static_assert(offsetof(BrickLevel, levelNumber) == 1006504);

// The arena's one level image, into which the loader reads.
extern BrickLevel gArenaBrickLevel;

// Reads a level file into `out`, never trusting it: a missing file or one of
// the wrong length gives false and leaves `out`; otherwise the names are
// terminated, times that are not finite read as empty entries (a fall time
// as never), and the count is bounded to 0..10.
bool ReadBrickLevel(const char* path, BrickLevel* out);

// The file that holds level `number`: "bo_level%d.bol" for the built-in
// levels (and for any number during a tournament), else the user level's path.
std::string BrickLevelFile(int number, bool tournament);

// The levels a preview page shows: the first level number returned, and the
// up to three level numbers shown (-1 where a preview keeps its picture).
int PreviewPage(int direction, int first, int total, int shown[3]);
