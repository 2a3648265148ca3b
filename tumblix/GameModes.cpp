// Game modes: the challenges and built-in Quorvels play a fixed sequence of
// Tumblix game types, stage after stage, as one continuous game. A stage
// ends when its goal is met (ten lines of all players, or a number of
// landings of the first seat); the next stage restarts the game with the
// next game type while the players' records run on.
#include <algorithm>
#include <initializer_list>

#include "common/FrontEnd.h"
#include "common/ResultFlags.h"
#include "engine/Transition.h"
#include "options/MenuScreens.h"
#include "platform/Random.h"
#include "scores/ScoreTables.h"
#include "tablegames/CardTable.h"
#include "tumblix/Arena.h"
#include "tumblix/GameWorld.h"
#include "tumblix/Rules.h"

// Runs a mode as a chain of stages and turns menu choices into started games. The constant table
// is copied into modeRecords, which also hold the running stage and its starting count.
// StartGameMode makes one record current, and AdvanceGameMode compares the counters with it and
// starts the next stage. SelectGameType translates a list entry into a game type and restarts
// through RestartCurrentGame. Throughout, gameTypeToStart has to be set before StartGame is
// called. This counter is zeroed when a mode starts and runs on across its stages.
int32_t gModeLines = 0;

namespace {

// One row of the constant table. The stages of firstPass are played once, then those of loop
// repeat; with an empty loop the last stage simply goes on.
struct ModeDef {
  int mode;
  // 0 counts lines, ten to a stage; other values count landings of the first seat.
  int goalKind;
  int landingsGoal;
  // 1 draws a new landingsGoal of 1 to 3 at each stage change.
  int randomGoal;
  std::initializer_list<int> firstPass;
  std::initializer_list<int> loop;
  // These are stage indexes counted from 0, not game types: in mode 3, index 11 is the twelfth
  // stage, which plays type 34.
  std::initializer_list<int> transitions;
};

// Slot order is the record order. The ghost challenge and ghost Quorvel
// (modes 21 and 22) loop over the ghost-mode game types (Blitz, SpinOff,
// DogPile and Avalanche arenas), so their loop stages stay ghost games.
const ModeDef kModes[kModeRecordCount] = {
    {3, 0, 0, 0, {1, 9, 23, 24, 21, 16, 22, 28, 2, 33, 29, 34, 6, 26, 12, 18, 31, 30, 11, 5, 25, 10, 27, 19, 15, 14, 4, 20, 13, 7, 3}, {}, {11, 21}},
    {9, 1, 5, 0, {1, 9, 5, 6, 7, 23, 2, 4, 10, 29, 13, 11, 15, 19, 18, 20, 14, 24, 25, 26, 28, 27, 16, 21, 22, 3, 30, 31, 33, 34, 12}, {}, {11, 21}},
    {0, 0, 0, 0, {1, 9, 16, 24, 21, 22, 23, 28, 2, 33, 29}, {24, 36, 2, 33, 21}, {}},
    {1, 0, 0, 0, {6, 31, 36, 12, 30, 18, 34, 11, 5, 25, 26}, {5, 6, 18, 26}, {}},
    {2, 0, 0, 0, {15, 37, 27, 19, 14, 3, 4, 20, 13, 7, 10, 3}, {10, 4, 36, 3}, {}},
    {100, 1, 1, 1, {3, 4, 10, 36}, {4, 36, 10, 3}, {}},
    {7, 0, 0, 0, {21, 24, 16, 2, 9, 22, 36, 33, 1, 29, 2}, {23, 21, 1, 9}, {}},
    {4, 0, 0, 0, {21, 16, 26, 9, 2, 33, 34, 11, 4, 25}, {21, 16, 26, 2}, {}},
    {8, 0, 0, 0, {5, 27, 7, 10, 37, 12, 26, 6, 13, 21, 16, 22}, {21, 26, 5, 12}, {}},
    {5, 0, 0, 0, {37, 22, 23, 15, 19, 18, 12, 5, 14, 27, 13}, {18, 5, 27, 23}, {}},
    {6, 0, 0, 0, {9, 27, 34, 28, 22, 33, 31, 16, 7, 30, 22}, {33, 27, 7, 28}, {}},
    {10, 0, 0, 0, {22, 9, 34, 16, 21, 27, 28, 33}, {22, 33, 27, 28}, {}},
    {11, 1, 6, 0, {1, 9, 16, 24, 21, 22, 23, 28, 2, 33, 36}, {1, 9, 16, 24, 21, 22, 23, 28, 2, 37}, {}},
    {12, 1, 4, 0, {4, 9, 23, 24, 21, 16, 22, 28, 2, 33, 29, 34, 6, 26, 12, 18, 31, 30, 11, 5, 36, 25, 10, 27, 19, 15, 14, 1, 20, 13, 7, 3}, {11, 6, 37, 27, 31, 22, 20, 4, 12, 33}, {}},
    {13, 1, 6, 0, {6, 31, 26, 12, 30, 18, 34, 11, 5, 25}, {6, 31, 26, 12, 30, 18, 34, 11, 36, 25}, {}},
    {14, 1, 6, 0, {15, 36, 27, 19, 14, 3, 4, 20, 13, 7, 10, 3}, {15, 27, 19, 14, 3, 4, 20, 13, 7, 37}, {}},
    {15, 1, 6, 0, {21, 24, 16, 2, 9, 22, 23, 33, 36, 1, 2}, {21, 24, 16, 2, 9, 22, 37, 33, 1, 2}, {}},
    {16, 1, 6, 0, {5, 27, 7, 10, 12, 26, 6, 13, 21, 16, 22, 36}, {5, 27, 7, 10, 12, 26, 6, 13, 21, 37}, {}},
    {17, 1, 6, 0, {21, 16, 26, 9, 2, 33, 34, 36, 11, 4, 25}, {21, 16, 26, 9, 2, 33, 34, 11, 4, 25}, {}},
    {18, 1, 6, 0, {22, 23, 15, 19, 18, 12, 5, 14, 27, 13}, {37, 23, 15, 19, 18, 12, 5, 14, 27, 13}, {}},
    {19, 1, 6, 0, {9, 27, 34, 28, 22, 33, 31, 16, 7, 22, 36}, {9, 27, 34, 28, 22, 33, 31, 16, 7, 22}, {}},
    {20, 1, 6, 0, {22, 9, 34, 16, 21, 27, 28, 33}, {22, 9, 34, 37, 21, 27, 28, 33}, {}},
    {21, 0, 0, 0, {10, 3, 19, 15, 14, 4, 37, 13, 34, 18, 18, 36}, {10, 3, 19, 15, 14, 4, 37, 13, 34, 36}, {}},
    {22, 1, 6, 0, {10, 3, 19, 15, 14, 4, 20, 13, 36, 18, 37}, {10, 3, 19, 15, 14, 4, 20, 13, 36, 37}, {}},
};

// Only first-pass stages are looked up here, so a loop stage gets no transition from this list.
bool IsTransitionStage(const GameModeRecord& r, int stage) {
  const int n = std::clamp(r.transitionCount, 0, 40);
  for (int i = 0; i < n; ++i)
    if (r.transitions[i] == stage) return true;
  return false;
}

}  // namespace

// Mode numbers are not slots: mode 0 sits in slot 2 and mode 100 in slot 5. Callers must check for
// -1 before indexing modeRecords.
int ModeRecordSlot(int mode) {
  for (int i = 0; i < kModeRecordCount; ++i)
    if (kModes[i].mode == mode) return i;
  return -1;
}

// Each record is rebuilt from zero, with its lengths serving as write positions, so a second call
// does not append. It does wipe a running mode's stage and any drawn goal. The lists are copied
// without a bounds check and must fit the record's arrays.
void GameWorld::FillModeRecords() {
  for (int i = 0; i < kModeRecordCount; ++i) {
    const ModeDef& d = kModes[i];
    GameModeRecord r{};
    r.goalKind = d.goalKind;
    r.landingsGoal = d.landingsGoal;
    r.randomGoal = d.randomGoal;
    for (int v : d.firstPass) r.firstPass[r.firstPassLength++] = v;
    for (int v : d.loop) r.loop[r.loopLength++] = v;
    for (int v : d.transitions) r.transitions[r.transitionCount++] = v;
    modeRecords[i] = r;
  }
}

// Starts a mode at its first stage. RestartCurrentGame passes keep as 1, and then the rule changes
// for modes 7, 8, 15 and 16 are not applied again, while mode 9 sets its rule on every start.
int GameWorld::StartGameMode(int mode, int keep) {
  if (!arena) return 1;
  arena->challengeActive = 1;
  const int slot = ModeRecordSlot(mode);
  if (slot < 0) return 1;
  if (modeRecords[slot].firstPassLength <= 0) FillModeRecords();
  GameModeRecord& r = modeRecords[slot];
  GameTypeSettings& s = *arena->settings;
  r.stage = 0;
  r.stageStart = 0;
  gameTypeToStart = r.firstPass[0];
  bool reload = false;
  if (mode == 3 && s.scrollingMode != 0) {
    s.scrollingMode = 0;
    reload = true;
  }
  StartGame(1, 1, keep);
  if (reload) ReloadLevel();
  gPlayPaused = 0;
  // Matches the stageStart of 0 above, so the first line goal is exactly ten lines.
  gModeLines = 0;
  currentMode = &r;
  if (mode == 9) {
    s.neverEndingMode = 1;
    arena->modeRuleOverrides[5] = 1;
  }
  if ((mode == 7 || mode == 15) && keep == 0) {
    s.breakAwayEveryClear = 1;
    arena->modeRuleOverrides[1] = 1;
  }
  if ((mode == 8 || mode == 16) && keep == 0) {
    s.mentorMode = 1;
    arena->modeRuleOverrides[3] = 1;
  }
  return 1;
}

// Can be called again and again: it does nothing until the goal is met, and while shapes are still
// falling it returns early with the stage unchanged, so the next call takes up the same change.
int GameWorld::AdvanceGameMode() {
  if (!arena || !currentMode) return 1;
  GameModeRecord& r = *currentMode;
  PlayerSeat* first = seats[0];
  if (!first) return 1;

  // 1. The stage's goal.
  bool met;
  // In this screen state the score sum replaces the mode's own goal; it is cleared after the
  // change so that the next stage starts afresh.
  if (arena->screenState == 28) met = first->stats.scoreSum > 2.0f;
  else if (r.goalKind == 0) met = gModeLines >= r.stageStart + 10;
  else met = first->scoring.landings >= r.stageStart + r.landingsGoal;
  if (!met) return 1;

  const int firstPass = std::clamp(r.firstPassLength, 1, 35);
  const int loopLength = std::clamp(r.loopLength, 0, 10);
  // True while another first-pass stage follows. With 11 stages, indexes 0 to 9 qualify, and index
  // 10 moves on to the loop.
  const bool firstPassStage = r.stage < firstPass - 1;
  if (firstPassStage || loopLength >= 1) {
    // The change waits, holding spawns, until every falling shape has landed.
    gPlayPaused = 1;
    const int shapes = std::clamp(arena->settings->shapeCount, 0, 4);
    for (int k = 0; k < shapes; ++k) {
      if (players[k] && players[k]->hasShape) {
        if (scrollState > 0) scrollState = 2;
        return 1;
      }
    }
    if (r.randomGoal == 1) r.landingsGoal = 1 + plat::Random() % 3;
    r.stage += 1;
    // Mode 0 has 11 first-pass and 5 loop stages: after stage 15 the index becomes 16 and wraps to
    // 11, which is loop entry 0, type 24.
    if (!firstPassStage && r.stage >= firstPass + loopLength) r.stage = firstPass;
    // The new base is the actual count, so surplus lines are not credited: a stage due at 20 but
    // ended at 21 makes the next one due at 31.
    if (r.goalKind == 0) r.stageStart = gModeLines;
    else if (r.goalKind == 1) r.stageStart = first->stats.landings;
    if (firstPassStage) {
      gameTypeToStart = r.firstPass[r.stage];
      if (IsTransitionStage(r, r.stage)) {
        for (Player* p : players)
          if (p) p->lowRow = -1;
        StartGame(1, 2, 0);
        StartRandomTransition();
      } else {
        StartGame(1, 0, 0);
        // Challenge 9 shows a transition at first-pass stages outside its list too.
        if (arena->challengeIndex == 9) StartRandomTransition();
      }
    } else {
      gameTypeToStart = r.loop[std::clamp(r.stage - firstPass, 0, loopLength - 1)];
      StartGame(1, 0, 0);
    }
    gPlayPaused = 0;
    if (arena->screenState == 28) first->stats.scoreSum = 0.0f;
  }
  if (scrollState > 0) scrollState = 2;
  return 1;
}

// Challenge 9 has no list entry, so later ones move down by one: 8 gives 42 and 10 gives 43.
int ModeListEntry(int subIndex) {
  if (subIndex == 100) return 32;
  if (subIndex >= 0 && subIndex <= 8) return 34 + subIndex;
  if (subIndex >= 10 && subIndex <= 22) return 33 + subIndex;
  return -1;
}

// Entries 0 to 16 are their own type and the rest go through the table. Entry 32 and the challenge
// entries 34 to 55 have no type and give -1.
int GameListType(int entry) {
  if (entry >= 0 && entry <= 16) return entry;
  static const int kMapped[][2] = {{17, 19}, {18, 18}, {19, 20}, {20, 23}, {21, 21}, {22, 26}, {23, 28},
                                   {24, 29}, {25, 24}, {26, 25}, {27, 22}, {28, 30}, {29, 31}, {30, 33},
                                   {31, 34}, {33, 27}, {56, 36}, {57, 37}};
  for (const auto& m : kMapped)
    if (m[0] == entry) return m[1];
  return -1;
}

int GameWorld::SelectGameType(int entry, int subIndex) {
  if (!arena) return 1;
  arena->challengeActive = 0;
  gTableGameType = entry;
  // The selected entry names the game in the score tables and the chooser.
  const int selected = entry == 34 ? ModeListEntry(subIndex) : entry;
  // A challenge without a list entry, such as 9, leaves the previous selection standing.
  if (selected >= 0) gFrontEnd.selectedGameType = static_cast<uint32_t>(selected);
  if (entry != 66 && entry != 67) gMenuScreens.SyncChooserToGameType();
  const uint32_t chosen = gFrontEnd.selectedGameType;
  if (entry != 66) gMenuScreens.lastGameType = static_cast<int32_t>(chosen);
  gTableGameType = static_cast<int32_t>(chosen);
  gFrontEnd.selectedGameTypeCopies[0] = gFrontEnd.selectedGameTypeCopies[1] = chosen;

  switch (entry) {
    case 34:
      // A challenge index with no record starts nothing (and leaves no
      // challenge marked as running).
      if (ModeRecordSlot(subIndex) < 0) return 1;
      arena->challengeActive = 1;
      StartGameMode(subIndex, 0);
      // Must be stored before the restart, which reads it to choose the mode. The mode is thus
      // started twice, first with keep 0 to set its rules, then with keep 1.
      arena->challengeIndex = static_cast<uint32_t>(subIndex);
      RestartCurrentGame(0);
      return 1;
    case 65:
      gameTypeToStart = 10001;
      spindrelStartWord = 1;
      RestartCurrentGame(1);
      return 1;
    case 66:
      raceTrackBest = 150.0f;
      gameTypeToStart = 17;
      raceTrack = subIndex;
      gFrontEnd.trackSet = subIndex;
      // Specials and giants have their own tables, eleven tracks on.
      if (gFrontEnd.raceCategory >= 1 && gFrontEnd.raceCategory <= 3) {
        // Track 3 becomes set 14. Categories 2 and 3 fold into 1, which still passes this test
        // next time.
        gFrontEnd.trackSet = subIndex + 11;
        gFrontEnd.raceCategory = 1;
      }
      RestartCurrentGame(1);
      return 1;
    case 67:
      gameTypeToStart = 35;
      clonkitStartFlag = 1;
      RestartCurrentGame(1);
      return 1;
    case 68:
      gCheckersGame.savedRows = arena->rows;
      gCheckersGame.savedColumns = arena->columns;
      gCheckersGame.currentVariants[0] = gCheckersGame.variantIds[5];
      gCheckersGame.currentVariants[1] = gCheckersGame.variantIds[4];
      gCheckersGame.startMode = 2;
      gCheckersGame.rulesPause = gCheckersGame.rulesOpen = 0;
      // This path bypasses RestartCurrentGame, so gameTypeToStart and the result screen state keep
      // their values.
      gCheckersGame.StartGame(0);
      return 1;
    default:
      break;
  }
  const int type = GameListType(entry);
  // An entry without a type starts nothing, though the selection above has already changed.
  if (type < 0) return 1;
  gameTypeToStart = type;
  RestartCurrentGame(1);
  return 1;
}

// While a challenge is active, applyRules is ignored and the mode begins again at stage 0. The
// result screen state is reset in either case.
void GameWorld::RestartCurrentGame(int applyRules) {
  if (!arena) return;
  if (arena->challengeActive) StartGameMode(static_cast<int>(arena->challengeIndex), 1);
  else StartGame(applyRules, 1, 0);
  gSpeedLines = 0;
  // The result screens of the new game start from the beginning.
  gFrontEnd.resultsFinished = 0;
  gFrontEnd.scoreEntryState = 0;
  gFrontEnd.newEntryRank = 0;
  gFrontEnd.highlightRow = -1;
  gFrontEnd.racingEntryState = 0;
  gResultsPending = 1;
  gResultsMayRank = 1;
}

void RestartCurrentGame(int applyRules) { gGameWorld.RestartCurrentGame(applyRules); }

int DrawQuickTumblixGame(int* entry, int* subIndex) {
  // Entries 34 + n name the challenges 0..22: the draw stays below 57 so
  // that it never asks for challenge 23, which no record defines.
  int n = 0;
  // Starting from 0 forces a first draw. Entry 32 is refused because GameListType has no type for
  // it; after 1000 refused draws the next line settles on 1.
  for (int tries = 0; tries < 1000 && (n == 0 || n == 8 || n == 32); ++tries) n = plat::Random() % 57;
  if (n == 0 || n == 8 || n == 32) n = 1;
  // Above 33 the number is 34 plus the challenge, with no gap at 9: here 43 means challenge 9,
  // whereas ModeListEntry gives 43 to challenge 10.
  if (n <= 33) {
    *entry = n;
    *subIndex = 0;
  } else {
    *entry = 34;
    *subIndex = n - 34;
  }
  return 1;
}
