// Game-type records: the live rules packed into a record, a record unpacked
// into the live rules, and a record applied, which also sets the game up to
// play it.
#include <algorithm>
#include <cstring>

#include "engine/Display.h"
#include "scenery/LevelScenery.h"
#include "tumblix/Arena.h"
#include "tumblix/GameTypeRecord.h"
#include "tumblix/GameWorld.h"
#include "tumblix/ScoreRules.h"

namespace {

// A run of settings words held at a record offset.
struct WordRun {
  int offset;
  int word;
  int count;
};

// The settings words that unpacking restores, in the order it copies them:
// where a word is stored twice the later copy wins.
constexpr WordRun kUnpackedWords[] = {
    {132, 5, 1},    {140, 130, 1},  {144, 91, 1},   {148, 90, 1},   {152, 133, 1},
    {156, 134, 1},  {160, 75, 1},   {208, 132, 1},  {212, 144, 1},  {216, 145, 1},
    {148, 90, 1},   {272, 372, 100}, {672, 472, 1}, {676, 515, 1},  {680, 516, 1},
    {268, 150, 1},  {684, 518, 1},  {1484, 135, 1}, {1488, 137, 6}, {1512, 146, 4},
    {1528, 473, 1}, {1532, 476, 25}, {1632, 511, 1}, {1192, 89, 1}, {1196, 85, 1},
    {1200, 87, 1},  {1204, 73, 1},  {1208, 86, 1},  {1212, 105, 1}, {1216, 107, 1},
    {1220, 106, 1}, {1308, 474, 1}, {1312, 475, 1}, {1316, 501, 8}, {1348, 510, 1},
    {1352, 91, 1},  {1360, 75, 1},
};

// The settings words that only packing writes.
constexpr WordRun kStoredOnlyWords[] = {
    {128, 6, 1}, {136, 8, 1}, {164, 13, 1}, {168, 15, 1},
    {172, 16, 1}, {176, 70, 1}, {180, 76, 1}, {188, 78, 1},
};

// The score-table entries a record carries, in the order unpacking copies them.
constexpr WordRun kScoreEntries[] = {
    {2104, 8, 1}, {2296, 56, 1}, {2288, 54, 1}, {2092, 5, 1},  {2112, 10, 1},
    {2292, 55, 1}, {2108, 9, 1}, {2120, 12, 1}, {2072, 0, 5}, {2124, 13, 40},
};

constexpr int kAiWordsOffset = 1756;
constexpr int kFirstAiWord = 3;
constexpr int kAiWordsStored = 49;  // words 3 to 51

uint8_t* Bytes(GameTypeRecord* r, int offset) { return reinterpret_cast<uint8_t*>(r) + offset; }
const uint8_t* Bytes(const GameTypeRecord* r, int offset) {
  return reinterpret_cast<const uint8_t*>(r) + offset;
}

void PackWords(const WordRun& run, GameTypeSettings& s, GameTypeRecord* r) {
  std::memcpy(Bytes(r, run.offset), s.WordAddress(run.word), 4 * static_cast<size_t>(run.count));
}

void UnpackWords(const WordRun& run, const GameTypeRecord* r, GameTypeSettings& s) {
  std::memcpy(s.WordAddress(run.word), Bytes(r, run.offset), 4 * static_cast<size_t>(run.count));
}

}  // namespace

void GameWorld::PackGameType(GameTypeRecord* record) const {
  if (!record || !arena || !arena->settings) return;
  GameTypeSettings& s = *arena->settings;
  for (const WordRun& run : kUnpackedWords) PackWords(run, s, record);
  for (const WordRun& run : kStoredOnlyWords) PackWords(run, s, record);
  for (int k = 0; k < 4; ++k) record->ghostModes[k] = arena->ghostMode[k];
  for (int k = 0; k < 4; ++k) {
    if (!seats[k]) continue;
    RecordSeatSpeed& seat = record->seats[k];
    seat.maxSpeed = seats[k]->maxSpeed;
    seat.minSpeed = seats[k]->minSpeed;
    seat.ghostAmount = seats[k]->ghostAmount;
    seat.speedBehaviour = seats[k]->speedBehaviour;
  }
  for (int k = 0; k < 7; ++k) {
    record->shapeWeights[k][0] = arena->shapeWeights[k].lo;
    record->shapeWeights[k][1] = arena->shapeWeights[k].hi;
    record->shapeWeights[k][2] = arena->shapeWeights[k].weight;
  }
  std::memcpy(record->aiWeights, arena->aiWeights + kFirstAiWord, sizeof record->aiWeights);
  for (const WordRun& run : kScoreEntries) {
    std::memcpy(Bytes(record, run.offset), gScoreTable.WordAddress(run.word), 4 * static_cast<size_t>(run.count));
  }
}

void GameWorld::UnpackGameType(const GameTypeRecord* record) {
  if (!record || !arena || !arena->settings) return;
  GameTypeSettings& s = *arena->settings;
  for (const WordRun& run : kUnpackedWords) UnpackWords(run, record, s);
  for (int k = 0; k < 7; ++k) {
    arena->shapeWeights[k].lo = record->shapeWeights[k][0];
    arena->shapeWeights[k].hi = record->shapeWeights[k][1];
    arena->shapeWeights[k].weight = record->shapeWeights[k][2];
  }
  std::memcpy(arena->aiWeights + kFirstAiWord, Bytes(record, kAiWordsOffset), 4 * kAiWordsStored);
  for (const WordRun& run : kScoreEntries) {
    std::memcpy(gScoreTable.WordAddress(run.word), Bytes(record, run.offset), 4 * static_cast<size_t>(run.count));
  }

  // Records travel between users: every field comes into the range of the
  // code that reads it. The lineup's half length and its bag stay inside
  // one half of the queue, the slots inside the options' range; the
  // computer player's drop ranges draw from at least 1; a weight below 0
  // gives no chance, and the ranges are drawn up again from the weights so
  // that they agree with them.
  s.lineupSize = std::clamp(s.lineupSize, 1, kRecordLineupSizeMax);
  s.bagCopies = std::clamp(s.bagCopies, 1, kRecordBagCopiesMax);
  for (int32_t& slot : s.lineupSlots) slot = std::clamp(slot, kRecordLineupSlotMin, kRecordLineupSlotMax);
  arena->aiWeights[34] = std::max(arena->aiWeights[34], 1);
  arena->aiWeights[36] = std::max(arena->aiWeights[36], 1);
  for (ShapeWeight& w : arena->shapeWeights) w.weight = std::max(w.weight, 0);
  arena->BuildShapeWeightRanges();
}

int GameWorld::ApplyGameType(const GameTypeRecord* record) {
  if (!record || !arena || !arena->settings) return 0;
  GameTypeSettings& s = *arena->settings;
  // 1. The rules.
  UnpackGameType(record);

  // 2. Cell size and the view's first row.
  arena->cellSize = static_cast<int>(gUiScale * 20.0f);
  arena->view[1] = 0;
  arena->view[3] = 0;

  // 3. The arena's height by the scrolling mode in force (not the record's).
  const int32_t scrolling = s.scrollingMode;
  if (scrolling >= 0 && scrolling <= 2) {
    arena->rows = 28 + 10 * scrolling;
    for (Player& copy : levelCopies) copy.spawnRow = scrolling == 0 ? -3 : 0;
    scrollState = scrolling == 0 ? 0 : 1;
    if (scrolling != 0 && gLevelScenery.levelKind == kBackdropLevelKind && arena->challengeActive == 0) {
      gLevelScenery.backdropValue = 100;
    }
  }

  // 4. Fourteen columns with wrap-around, and the limits of the speed page.
  arena->columns = 14;
  s.wrapAround = 1;
  s.maxComputerSeats = 4;
  s.maxHumanSeats = 4;
  s.realTimeLock = 2;
  s.maxShapes = 4;
  s.minShapes = 0;
  s.maxSeatedPlayers = 4;

  // 5, 6. The view at the top left; the first shape's lowest row.
  arena->SetView(0, 0, 0, 0);
  if (players[0]) players[0]->lowRow = arena->rows - 28;

  // 7. The record's ghost modes, planned again at the next frame.
  arena->ghostModesChanged = 1;
  for (int k = 0; k < 4; ++k) arena->ghostMode[k] = std::clamp(record->ghostModes[k], 0, kRecordGhostModeMax);
  for (Player& copy : levelCopies) copy.aiFlag = 1;

  // 8. Shapes and seats, each within what the seats can hold.
  s.shapeCount = std::clamp(record->shapeCount, 1, 4);
  AssignPlayerSlots();
  s.humanSeats = std::clamp(record->humanSeats, 0, 4);
  s.computerSeats = std::clamp(record->computerSeats, 0, 4);
  SetHumanSlots();
  SetComputerSlots();

  // 9, 10. No Slow-Poke; the seats' speed settings.
  s.slowPokeMode = 0;
  for (int k = 0; k < 4; ++k) {
    if (!seats[k]) continue;
    const RecordSeatSpeed& seat = record->seats[k];
    seats[k]->maxSpeed = seat.maxSpeed;
    seats[k]->minSpeed = seat.minSpeed;
    seats[k]->ghostAmount = seat.ghostAmount;
    seats[k]->speedBehaviour = seat.speedBehaviour;
  }

  // 11-13. The scrolling camera starts; give and go starts its turns; a new lineup.
  if (scrollState != 0) scrollState = 2;
  if (s.giveNGo != 0) ResetGiveAndGoState();
  arena->RefillLineup(1);
  return 1;
}
