// The built-in Tumblix game types: the common arena every type starts from,
// the presets, the values rows, and the frame of a Tumblix start (rule
// switches, arena height, ghost mode and scroll state of each type).
#include <algorithm>
#include <cstring>

#include "common/FrontEnd.h"
#include "engine/Display.h"
#include "scenery/LevelScenery.h"
#include "tumblix/Arena.h"
#include "tumblix/GameWorld.h"

namespace {

// One row of the set-up table: shapes, seats with one and with two human
// players, the speed words and the limits 62, 63, 64, 65, 67, 69.
struct SetupRow {
  int shapes;
  // ApplyRow picks one pair by arena->secondHuman. Preset 6 seats 1 human and 2 computers, or 2
  // humans and 1 computer.
  int humans1, computers1, humans2, computers2;
  float activeSpeed;  // below 0: left as the start set it
  int speedIncrease;  // word 90
  int maximumSpeed;   // word 130, below 0: kept
  int realTime, wrap;  // words 5 and 6
  // Both lists follow the order in which SetSeatsAndLimits stores them: maxShapes,
  // maxComputerSeats, maxHumanSeats, realTimeLock, minShapes, maxSeatedPlayers.
  int32_t limits1[6], limits2[6];
};

// Set-ups by name; index = preset number, 17.. the values rows 21..34.
const SetupRow kPresetRows[17] = {
    {},
    {1, 1, 0, 1, 0, -1, 15, 9, 1, 1, {1, 1, 1, 2, 1, 1}, {1, 1, 1, 2, 1, 1}},  // 1
    {1, 1, 0, 1, 0, 3.0f, 10, -1, 1, 1, {1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1}},  // 2
    {1, 1, 0, 1, 0, 3.0f, 10, -1, 1, 1, {1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1}},  // 3
    {1, 1, 0, 1, 0, 2.0f, 10, -1, 1, 1, {1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1}},  // 4
    {2, 1, 1, 2, 0, -1, 15, 9, 1, 1, {2, 2, 1, 2, 2, 2}, {2, 2, 2, 2, 2, 2}},  // 5
    {3, 1, 2, 2, 1, -1, 15, 9, 1, 1, {3, 3, 1, 2, 3, 3}, {3, 3, 3, 2, 3, 3}},  // 6
    {4, 1, 3, 2, 2, -1, 15, 9, 1, 2, {4, 4, 1, 2, 4, 4}, {4, 4, 4, 2, 4, 4}},  // 7
    {1, 1, 0, 1, 0, -1, 10, 9, 0, 1, {1, 1, 1, 0, 1, 1}, {1, 1, 1, 0, 1, 1}},  // 8
    {4, 1, 0, 1, 0, -1, 15, 9, 1, 2, {4, 1, 1, 2, 2, 1}, {4, 1, 1, 2, 2, 1}},  // 9
    {},                                                                         // 10: preset 4
    {1, 1, 0, 1, 0, 3.0f, 10, -1, 1, 1, {1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1}},  // 11
    {2, 1, 1, 2, 0, 0.5f, 15, 9, 1, 1, {2, 2, 1, 2, 2, 2}, {2, 2, 2, 2, 2, 2}},  // 12
    {},                                                                         // 13: preset 14
    {2, 1, 1, 2, 0, 1.0f, 10, -1, 1, 1, {2, 2, 1, 1, 2, 2}, {2, 2, 2, 1, 2, 2}},  // 14
    {},                                                                         // 15: preset 14
    {},                                                                         // 16: preset 9
};

// The values rows of types 21 to 34 (index type - 21).
const SetupRow kValueRows[14] = {
    {2, 1, 0, 1, 0, -1, 15, 9, 1, 1, {2, 1, 1, 2, 2, 1}, {2, 1, 1, 2, 2, 1}},    // 21
    {4, 1, 1, 2, 0, -1, 15, 9, 1, 1, {4, 2, 1, 2, 4, 2}, {4, 2, 2, 2, 4, 2}},    // 22
    {2, 1, 1, 2, 0, -1, 15, 9, 1, 1, {2, 2, 1, 2, 2, 2}, {2, 2, 2, 2, 2, 2}},    // 23
    {1, 1, 0, 1, 0, -1, 15, 9, 1, 1, {1, 1, 1, 2, 1, 1}, {1, 1, 1, 2, 1, 1}},    // 24
    {1, 1, 0, 1, 0, 2.0f, 15, 9, 1, 1, {1, 1, 1, 2, 1, 1}, {1, 1, 1, 2, 1, 1}},  // 25
    {1, 1, 0, 1, 0, -1, 15, 9, 1, 1, {1, 1, 1, 2, 1, 1}, {1, 1, 1, 2, 1, 1}},    // 26
    {4, 1, 1, 2, 0, -1, 15, 9, 1, 1, {4, 2, 1, 2, 4, 2}, {4, 2, 2, 2, 4, 2}},    // 27
    {4, 1, 0, 1, 0, -1, 15, 9, 1, 1, {4, 1, 1, 2, 4, 1}, {4, 1, 1, 2, 4, 1}},    // 28
    {2, 1, 1, 1, 1, -1, 15, 9, 1, 1, {2, 2, 1, 2, 2, 2}, {2, 2, 1, 2, 2, 2}},    // 29
    {4, 1, 3, 2, 1, -1, 15, 9, 1, 1, {4, 4, 1, 2, 4, 4}, {4, 4, 2, 2, 4, 4}},    // 30
    {4, 1, 3, 2, 2, -1, 15, 9, 1, 1, {4, 4, 4, 2, 4, 4}, {4, 4, 4, 2, 4, 4}},    // 31
    {4, 1, 0, 1, 0, -1, 15, 9, 1, 1, {4, 1, 1, 2, 4, 1}, {4, 1, 1, 2, 4, 1}},    // 32
    {4, 1, 0, 1, 0, -1, 15, 9, 1, 1, {4, 1, 1, 2, 4, 4}, {4, 1, 1, 2, 4, 4}},    // 33
    {4, 1, 0, 1, 0, -1, 15, 9, 1, 1, {4, 1, 1, 2, 4, 4}, {4, 1, 1, 2, 4, 4}},    // 34
};

// The frame of each type: arena height (word 70), the rule switch it sets
// when rules apply (word, value; 0 none), the rule it sets always, its ghost
// mode and its scroll state.
struct TypeFrame {
  int height;
  // Written only when StartTumblixType gets a nonzero applyRules, after the other rule switches
  // are zeroed.
  int ruleWord, ruleValue;
  int alwaysWord, alwaysValue;
  int ghostMode;
  // Used only if the arena is taller than 28 rows; otherwise scrollState stays 0.
  int scroll;
};

// Indexed directly by type, so the order of the entries matters. Type 34, for example, has height
// 1 (38 rows), ghostModeInUse 2, ghost mode 2 and scroll state 2.
constexpr TypeFrame kTypeFrames[38] = {
    {0, 0, 0, 0, 0, 0, 2},   {0, 0, 0, 0, 0, 0, 1},   {0, 0, 0, 0, 0, 1, 1},   {2, 0, 0, 0, 0, 1, 1},
    {2, 0, 0, 0, 0, 2, 1},   {1, 0, 0, 0, 0, 0, 2},   {1, 0, 0, 0, 0, 0, 2},   {2, 0, 0, 0, 0, 0, 2},
    {0, 0, 0, 0, 0, 0, 1},   {0, 0, 0, 0, 0, 0, 2},   {2, 0, 0, 0, 0, 3, 1},   {1, 0, 0, 0, 0, 0, 1},
    {1, 89, 2, 0, 0, 0, 2},  {2, 0, 0, 0, 0, 2, 1},   {2, 0, 0, 0, 0, 1, 1},   {2, 0, 0, 0, 0, 3, 1},
    {0, 89, 2, 0, 0, 0, 2},  {0, 0, 0, 0, 0, 0, 0},   {1, 89, 1, 0, 0, 1, 1},  {2, 89, 1, 0, 0, 2, 1},
    {2, 89, 1, 0, 0, 3, 1},  {0, 0, 0, 0, 0, 0, 1},   {0, 89, 1, 0, 0, 0, 2},  {0, 89, 1, 0, 0, 0, 2},
    {0, 86, 1, 0, 0, 0, 1},  {1, 86, 1, 0, 0, 2, 1},  {1, 73, 1, 0, 0, 0, 1},  {2, 89, 2, 0, 0, 0, 2},
    {0, 73, 1, 0, 0, 0, 2},  {0, 0, 0, 76, 1, 0, 2},  {1, 0, 0, 76, 1, 0, 2},  {1, 89, 1, 0, 0, 0, 2},
    {0, 0, 0, 78, 1, 0, 1},  {0, 0, 0, 77, 1, 1, 2},  {1, 0, 0, 77, 2, 2, 2},  {0, 0, 0, 0, 0, 0, 0},
    {2, 0, 0, 0, 0, 4, 1},   {2, 0, 0, 0, 0, 4, 1},
};

// Maps a word number from kTypeFrames to its field. Word 0 falls to the default and gives nullptr,
// which callers take as nothing to write; a new rule word in the table needs a case here or it is
// silently ignored.
int32_t* RuleWord(GameTypeSettings& s, int word) {
  switch (word) {
    case 73: return &s.breakAwayEveryClear;
    case 76: return &s.slowPokeMode;
    case 77: return &s.ghostModeInUse;
    case 78: return &s.spawnSwitch;
    case 86: return &s.evenSteven;
    case 87: return &s.mentorMode;
    case 89: return &s.giveNGo;
    default: return nullptr;
  }
}

}  // namespace

// Turns scrollingMode into rows, spawn row and scroll state. Mode 1 gives 28 + 10 = 38 rows, spawn
// row 0 and scrollState 1; mode 0 gives 28 rows, spawn row -3 and scrollState 0. StartTumblixType
// may replace a nonzero scrollState afterwards.
void GameWorld::SetArenaHeightFromSettings() {
  const int32_t mode = arena->settings->scrollingMode;
  // Out-of-range modes take the nearest height, so 5 gives 48 rows, but the backdrop test below
  // uses the unclamped mode and accepts only 1 and 2.
  const int h = std::clamp(mode, 0, 2);
  arena->rows = 28 + 10 * h;
  for (Player& c : levelCopies) c.spawnRow = h == 0 ? -3 : 0;
  scrollState = h == 0 ? 0 : 1;
  // A scrolling arena over the lava level outside a challenge.
  if ((mode == 1 || mode == 2) && gLevelScenery.levelKind == kBackdropLevelKind && arena->challengeActive == 0) {
    gLevelScenery.backdropValue = 100;
  }
}

void GameWorld::ResetGiveAndGoState() {
  std::fill(std::begin(turnState), std::end(turnState), 0);
  nextShapePending = 1;
}

// The member pointer lets one loop set any int32_t field. Only levelCopies are written, not the
// objects behind players.
void GameWorld::SetAllLevelCopies(int32_t Player::*field, int32_t value) {
  for (Player& c : levelCopies) c.*field = value;
}

void GameWorld::SetSeatsAndLimits(int shapes, int humans, int computers, const int32_t limits[6]) {
  GameTypeSettings& s = *arena->settings;
  // The slot calls take no arguments, so the shape count is stored before AssignPlayerSlots and
  // the seat counts before the human and computer slots are set. The limits come last, so while
  // those calls run the record still holds the earlier limits.
  s.shapeCount = shapes;
  AssignPlayerSlots();
  s.humanSeats = humans;
  s.computerSeats = computers;
  SetHumanSlots();
  SetComputerSlots();
  s.maxShapes = limits[0];
  s.maxComputerSeats = limits[1];
  s.maxHumanSeats = limits[2];
  s.realTimeLock = limits[3];
  s.minShapes = limits[4];
  s.maxSeatedPlayers = limits[5];
}

// Base set-up for most presets and values rows. It leaves the column count, the shape count and
// the seats as they stand, so type 0 can keep them and other callers set what they need
// afterwards. It clears aiFlag on all copies, so a caller that wants the flag must set it after
// this call.
int GameWorld::SetupStandardArena() {
  GameTypeSettings& s = *arena->settings;
  SetAllLevelCopies(&Player::aiFlag, 0);
  // The cast drops the fraction: a scale of 1.28 gives 25.6 and so 25.
  arena->cellSize = static_cast<int>(gUiScale * 20.0f);
  arena->view[1] = 0;
  arena->view[3] = 0;
  // Has to come before the lowRow lines below, which use the new row count.
  SetArenaHeightFromSettings();
  s.speedIncrease = 15;
  s.wrapAround = 1;
  s.realTimeMode = 1;
  s.maxComputerSeats = 4;
  s.maxHumanSeats = 4;
  s.realTimeLock = 2;
  s.maxShapes = 4;
  s.minShapes = 0;
  s.minimumSpeed = 1.0f;
  s.maxSeatedPlayers = 4;
  arena->SetView(0, 0, 0, 0);
  // Covers only a giveNGo that is already on. Presets 12 and 16 switch it on later and so reset
  // the state themselves.
  if (s.giveNGo != 0) ResetGiveAndGoState();
  // Every column across the arena is free for the first shape's ghosts:
  // each byte of its marks becomes 1.
  const size_t markBytes = sizeof(uint32_t) * static_cast<size_t>(std::clamp(arena->columns, 0, kGridColumnMarks));
  // The clamp on the byte count keeps a large column count from writing past the marks. With 14
  // columns 56 bytes are set, and each 32-bit mark becomes 0x01010101 rather than 1.
  std::memset(levelCopies[0].columnMarks, 1, markBytes);
  if (players[0]) std::memset(players[0]->columnMarks, 1, markBytes);
  // The last 28 rows begin here: 0, 10 or 20 for 28, 38 or 48 rows. The live player is updated
  // too, if there is one.
  levelCopies[0].lowRow = arena->rows - 28;
  if (players[0]) players[0]->lowRow = arena->rows - 28;
  return 1;
}

namespace {

// Applies one set-up row to the live rules and seats.
void ApplyRow(GameWorld& w, const SetupRow& r) {
  GameTypeSettings& s = *w.arena->settings;
  // Only the exact value 1 selects the two-human columns of the row.
  const bool two = w.arena->secondHuman == 1;
  w.SetSeatsAndLimits(r.shapes, two ? r.humans2 : r.humans1, two ? r.computers2 : r.computers1,
                      two ? r.limits2 : r.limits1);
  // A negative speed in the row keeps the current one, so -1 in the tables is a marker and not a
  // speed. The values after it replace those of SetupStandardArena, so the row has to be applied
  // after the arena.
  if (r.activeSpeed >= 0.0f) s.activeSpeed = r.activeSpeed;
  s.speedIncrease = r.speedIncrease;
  if (r.maximumSpeed >= 0) s.maximumSpeed = r.maximumSpeed;
  s.realTimeMode = r.realTime;
  s.wrapAround = r.wrap;
}

// The arena of the presets that do not start from the standard set-up.
void OwnArena(GameWorld& w, bool noShapes) {
  // Unlike SetupStandardArena this fixes the width at 14 and leaves aiFlag, the column marks,
  // lowRow and minimumSpeed alone.
  w.arena->columns = 14;
  w.arena->cellSize = static_cast<int>(gUiScale * 20.0f);
  w.SetArenaHeightFromSettings();
  w.arena->SetView(0, 0, 0, 0);
  if (noShapes)
    for (Player& c : w.levelCopies) c.hasShape = 0;
}

// The shared part of presets 2, 3, 4 and 11: one human shape of its own.
void SoloPreset(GameWorld& w, int preset, int aiFlag) {
  // Shapes are cleared before the row assigns slots. Seat 0 is marked active and human after the
  // row, so whatever the slot calls left there is replaced.
  OwnArena(w, true);
  ApplyRow(w, kPresetRows[preset]);
  w.SetAllLevelCopies(&Player::aiFlag, aiFlag);
  w.inlineSeats[0].active = 1;
  w.inlineSeats[0].computer = 0;
  w.levelCopies[0].ghostsShown = 1;
}

}  // namespace

int GameWorld::SetupPreset1() {
  SetupStandardArena();
  arena->columns = 14;
  ApplyRow(*this, kPresetRows[1]);
  // Rows count from 0, so this is the last one: 27 in a 28-row arena.
  levelCopies[0].topRow = arena->rows - 1;
  return 1;
}
int GameWorld::SetupPreset2() {
  SoloPreset(*this, 2, 1);
  return 1;
}
int GameWorld::SetupPreset3() {
  SoloPreset(*this, 3, 1);
  // A fixed row here, not one taken from arena->rows; the spawn row is likewise 0 at any height,
  // replacing the -3 of a 28-row arena.
  levelCopies[0].topRow = 37;
  levelCopies[0].spawnRow = 0;
  return 1;
}
int GameWorld::SetupPreset4() {
  SoloPreset(*this, 4, 1);
  levelCopies[0].topRow = arena->rows - 1;
  return 1;
}
int GameWorld::SetupPreset5() {
  SetupStandardArena();
  // The column count is not set here or in preset 6, so both keep the width the arena already has.
  ApplyRow(*this, kPresetRows[5]);
  levelCopies[0].topRow = arena->rows - 1;
  return 1;
}
int GameWorld::SetupPreset6() {
  SetupStandardArena();
  ApplyRow(*this, kPresetRows[6]);
  return 1;
}
int GameWorld::SetupPreset7() {
  SetupStandardArena();
  arena->columns = 14;
  ApplyRow(*this, kPresetRows[7]);
  return 1;
}
int GameWorld::SetupPreset8() {
  SetupStandardArena();
  arena->columns = 14;
  ApplyRow(*this, kPresetRows[8]);
  return 1;
}
int GameWorld::SetupPreset9() {
  SetupStandardArena();
  // Repeats the cell size, height and view of the standard arena and adds the 14 columns. Passing
  // false leaves hasShape as it was.
  OwnArena(*this, false);
  ApplyRow(*this, kPresetRows[9]);
  levelCopies[0].topRow = arena->rows - 1;
  return 1;
}
int GameWorld::SetupPreset10() {
  // Has to come first, because SoloPreset inside it switches ghostsShown on.
  SetupPreset4();
  levelCopies[0].ghostsShown = 0;
  levelCopies[0].ghostCount = 0;
  return 1;
}
int GameWorld::SetupPreset11() {
  SoloPreset(*this, 11, 0);
  // StartTumblixType clears mentorMode before it calls the preset, so this value stays, and it is
  // set even when applyRules is 0.
  arena->settings->mentorMode = 1;
  return 1;
}
int GameWorld::SetupPreset12() {
  SetupStandardArena();
  arena->columns = 14;
  ApplyRow(*this, kPresetRows[12]);
  arena->settings->giveNGo = 2;
  ResetGiveAndGoState();
  return 1;
}
// Two-shape set-up shared by types 13 to 15 and 18 to 20; their frames tell them apart by ghost
// mode and giveNGo.
int GameWorld::SetupPreset14() {
  OwnArena(*this, true);
  ApplyRow(*this, kPresetRows[14]);
  levelCopies[0].topRow = arena->rows - 1;
  // The row puts two shapes in play, so the second copy needs its top row as well.
  levelCopies[1].topRow = arena->rows - 1;
  SetAllLevelCopies(&Player::aiFlag, 1);
  // Types 18 to 20 arrive here with giveNGo already at 1 from their frame when rules apply, and
  // need a fresh turn state.
  if (arena->settings->giveNGo != 0) ResetGiveAndGoState();
  return 1;
}
int GameWorld::SetupPreset13() { return SetupPreset14(); }
int GameWorld::SetupPreset15() { return SetupPreset14(); }
int GameWorld::SetupPreset16() {
  // giveNGo is switched on only after preset 9, whose standard arena may have skipped the reset,
  // so the reset follows here.
  SetupPreset9();
  arena->settings->giveNGo = 2;
  ResetGiveAndGoState();
  return 1;
}

void GameWorld::ApplyTypeValues(int type) {
  // Types without a values row, such as 17 and 35, leave here with no set-up at all.
  if (type < 21 || type > 34) return;
  // Type 25 builds on the solo arena of preset 4; its own row then raises speedIncrease from 10 to
  // 15 and sets maximumSpeed to 9.
  if (type == 25) SetupPreset4();
  else SetupStandardArena();
  ApplyRow(*this, kValueRows[type - 21]);
  // Must follow the set-up, which has just cleared aiFlag on every copy.
  if (type == 27 || type == 32) SetAllLevelCopies(&Player::aiFlag, 1);
  if (type == 32) SetAllLevelCopies(&Player::spawnColumn, 5);
}

// Starts a type in a fixed order: height and rule switches first, because the set-ups read them,
// then the preset or values row, the ghost mode, the level reload and last the scroll state. Type
// 0 takes a short path that keeps the seats and ignores applyRules.
void GameWorld::StartTumblixType(int type, int applyRules, int startKind, int keepSetup) {
  GameTypeSettings& s = *arena->settings;
  if (type == 0) {
    // The standard arena with the seats as they stand: the shape count and
    // the seats that the option pages or the last game left are kept.
    SetupStandardArena();
    s.slowPokeMode = 0;
    s.spawnSwitch = 0;
    // A new game of its own set-up goes to the official tables.
    if (startKind == 1 && keepSetup != 1) gFrontEnd.officialRules = 1;
    s.ghostModeInUse = 0;
    s.cheatsOn = 0;
    arena->ghostMode[1] = arena->ghostMode[2] = 0;
    arena->ghostModesChanged = 0;
    // Only a taller arena has a nonzero state here; a 28-row one stays at 0.
    if (scrollState != 0) scrollState = 2;
    return;
  }
  // No range check is made, so type must be 0 to 37.
  const TypeFrame& f = kTypeFrames[type];
  bool reload = false;
  if (applyRules != 0) {
    // The height is kept when the caller keeps its set-up or startKind is 0. The reload is only
    // noted here, since it has to wait until the arena is set up.
    if (keepSetup != 1 && startKind != 0 && s.scrollingMode != f.height) {
      s.scrollingMode = f.height;
      reload = true;
    }
    // All switches go to 0 before the frame sets its one, so no rule carries over from the last
    // type. Type 24 ends with only evenSteven at 1.
    s.mentorMode = s.breakAwayEveryClear = s.cheatsOn = s.giveNGo = s.evenSteven = 0;
    s.shapeCollisionsOff = s.neverEndingMode = 0;
    if (int32_t* w = RuleWord(s, f.ruleWord)) *w = f.ruleValue;
    if (startKind == 1 && keepSetup != 1) {
      gFrontEnd.officialRules = 1;
      arena->SetShapeWeights(nullptr);
    }
  }
  s.ghostModeInUse = s.slowPokeMode = s.spawnSwitch = 0;
  // Applies even when applyRules is 0: types 29 and 30 get slowPokeMode 1 in either case.
  if (int32_t* w = RuleWord(s, f.alwaysWord)) *w = f.alwaysValue;

  // A frame with ghost mode 0 changes nothing, so the arena's earlier ghost modes stay.
  auto setGhostMode = [&] {
    if (f.ghostMode == 0) return;
    arena->ghostModesChanged = 1;
    std::fill(arena->ghostMode, arena->ghostMode + 4, f.ghostMode);
    SetAllLevelCopies(&Player::aiFlag, 1);
  };
  // These two types have their ghost modes in place before the set-up runs. The set-up clears
  // aiFlag again, so the call after the switch is still needed to bring it back.
  if (type == 33 || type == 34) setGhostMode();
  switch (type) {
    case 1: SetupPreset1(); break;
    case 2: SetupPreset2(); break;
    case 3: SetupPreset3(); break;
    case 4: SetupPreset4(); break;
    case 5: SetupPreset5(); break;
    case 6: SetupPreset6(); break;
    case 7: SetupPreset7(); break;
    case 8: SetupPreset8(); break;
    case 9: SetupPreset9(); break;
    // Types 36 and 37 reuse the set-ups of 10 and 15 and differ from them by ghost mode 4 in place
    // of 3.
    case 10: case 36: SetupPreset10(); break;
    case 11: SetupPreset11(); break;
    case 12: SetupPreset12(); break;
    case 13: case 19: SetupPreset13(); break;
    case 14: case 18: SetupPreset14(); break;
    case 15: case 20: case 37: SetupPreset15(); break;
    case 16: SetupPreset16(); break;
    default: ApplyTypeValues(type); break;
  }
  setGhostMode();
  if (reload) ReloadLevel();
  // Replaces the plain 1 from the height step: type 5 at 38 rows ends with 2, type 1 at 28 rows
  // keeps 0.
  if (scrollState != 0) scrollState = f.scroll;
}
