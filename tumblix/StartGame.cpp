// The start-game switch: every start and restart of a game type passes
// through GameWorld::StartGame, which prepares the main shapes and seats,
// clears the arena and (for a new game) the statistics, runs the type's
// set-up, and stores the level-start state. The seat operations that the
// set-ups use are here too.
#include <algorithm>
#include <cstring>
#include <ctime>

#include "engine/FrameTiming.h"
#include "scenery/LevelScenery.h"
#include "tumblix/Arena.h"
#include "tumblix/GameWorld.h"
#include "tumblix/Rules.h"

namespace {

void StampLocalTime(int32_t out[9], const std::tm& t) {
  out[0] = t.tm_sec;
  out[1] = t.tm_min;
  out[2] = t.tm_hour;
  out[3] = t.tm_mday;
  out[4] = t.tm_mon;
  out[5] = t.tm_year;
  out[6] = t.tm_wday;
  out[7] = t.tm_yday;
  out[8] = t.tm_isdst;
}

bool IsTumblixType(int type) { return type >= 0 && type <= 37 && type != 17 && type != 35; }

// A start on a cleared arena puts the lava level's backdrop value back.
void ResetLavaBackdrop(int startKind) {
  if (startKind > 0 && gLevelScenery.levelKind == kBackdropLevelKind) gLevelScenery.backdropValue = 100;
}

}  // namespace

void GameWorld::ReloadLevel() {
  if (!arena || gLevelScenery.arena != arena) return;
  gLevelScenery.FreeLevel(0, -1);
  gLevelScenery.LoadLevel(-1, 0, -1, nullptr);
}

int GameWorld::AssignPlayerSlots() {
  // A seat (or its copy) left on a shape past the shape count hands that
  // shape over by give and go first.
  if (arena) {
    const int n = std::clamp(arena->settings->shapeCount, 0, 4);
    auto handOver = [&](int shape) {
      if (shape >= n && shape <= 3) HandOverControl(PickNextPlayer(shape, 1), shape);
    };
    for (int k = 0; k < n; ++k) {
      handOver(inlineSeats[k].shapeIndex);
      if (seats[k]) handOver(seats[k]->shapeIndex);
    }
  }
  if (arena) {
    const int shapes = arena->settings->shapeCount;
    const int n = std::min(arena->PlayColumns(), 1500);
    for (int c = 0; c < n; ++c)
      if (columnOwner[c] > shapes) columnOwner[c] = 0;
  }
  for (int k = 0; k < 4; ++k) {
    levelCopies[k].seat = seats[k];
    levelCopies[k].hasShape = 0;
    inlineSeats[k].shapeIndex = k;
    if (players[k]) {
      players[k]->seat = seats[k];
      players[k]->hasShape = 0;
    }
    if (seats[k]) seats[k]->shapeIndex = k;
  }
  return 1;
}

void GameWorld::SetHumanSlots() {
  if (!arena) return;
  const int humans = std::clamp(arena->settings->humanSeats, 0, 4);
  for (int k = 0; k < humans; ++k) {
    inlineSeats[k].active = 1;
    inlineSeats[k].computer = 0;
    if (seats[k]) {
      seats[k]->active = 1;
      seats[k]->computer = 0;
    }
  }
}

void GameWorld::SetComputerSlots() {
  if (!arena) return;
  const int humans = std::clamp(arena->settings->humanSeats, 0, 4);
  const int last = std::min(4, humans + std::max(arena->settings->computerSeats, 0));
  for (int k = humans; k < 4; ++k) {
    inlineSeats[k].active = inlineSeats[k].computer = 0;
    if (seats[k]) seats[k]->active = seats[k]->computer = 0;
  }
  for (int k = humans; k < last; ++k) {
    inlineSeats[k].active = inlineSeats[k].computer = 1;
    if (seats[k]) seats[k]->active = seats[k]->computer = 1;
  }
}

int GameWorld::StartGame(int applyRules, int startKind, int keepSetup) {
  if (!arena) return 1;
  GameTypeSettings& s = *arena->settings;
  const int type = gameTypeToStart;

  // 1-4. Process-wide state, the arena and the rules every start resets.
  gPlayPaused = 0;
  arena->stackTopRow = 1000;
  s.neverEndReductions = 0;
  for (Player* p : players)
    if (p) p->lastMistakeLandings = 0;
  if (startKind > 0) {
    const int rows = arena->PlayRows(), cols = arena->PlayColumns();
    for (int r = 0; r < rows; ++r) std::fill(arena->grid[r], arena->grid[r] + cols, 0);
    arena->rowClearances = 0;
    s.lineupIndex = 100;
  }
  ResetLavaBackdrop(startKind);
  if (applyRules == 1 && startKind != 0) s.mulligans = 6;
  arena->neverEndShatter = 0;

  // 5-7. What a stage change keeps.
  bool noHumans = false, cheatsKept = false;
  float savedSpeed = s.activeSpeed;
  int32_t savedView[10];
  std::memcpy(savedView, arena->view, sizeof savedView);
  if (startKind != 1) {
    noHumans = s.humanSeats == 0;
    cheatsKept = s.cheatsOn == 1;
  }
  if (keepSetup != 0 && s.cheatsOn == 1) cheatsKept = true;
  if (applyRules == 1 && startKind == 1 && keepSetup == 0) {
    cheatsKept = false;
    std::fill(arena->modeRuleOverrides, arena->modeRuleOverrides + 6, 0);
  }

  // 8-9. The shapes lose their falling shape and drive from their own seat.
  for (int k = 0; k < 4; ++k) {
    if (!players[k]) continue;
    players[k]->hasShape = 0;
    players[k]->seat = seats[k];
    players[k]->ghostsShown = 0;
    if (seats[k]) seats[k]->shapeIndex = k;
  }
  s.activeSpeed = 1.0f;
  std::fill(columnOwner, columnOwner + 1500, 0);

  // 10. A new game clears every seat's records and stamps its start.
  if (startKind == 1) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    for (PlayerSeat* seat : seats) {
      if (!seat) continue;
      StampGameStart(*seat);
      StampLocalTime(seat->scoring.startTime, local);
    }
  }

  // 11-12. The set-up works on copies of the shapes and seats.
  for (int k = 0; k < 4; ++k) {
    if (players[k]) levelCopies[k] = *players[k];
    if (seats[k]) inlineSeats[k] = *seats[k];
  }
  playResumed = 1;
  arena->ghostModesChanged = 0;
  s.landingBehavior = 0;

  // 13. The game type's own start, or the side game's.
  if (IsTumblixType(type)) {
    StartTumblixType(type, applyRules, startKind, keepSetup);
  } else if (type == 17) {
    BuildVeloxaTrack();
  } else if (type == 35 || type == 100) {
    // Type 35 plays with the first seat human.
    if (type == 35) inlineSeats[0].computer = 0;
    LoadClonkitLevel(0);
  } else if (type == 10001) {
    NewSpindrelGame(0, 0);
  }

  // 14. A start with no human seat still has one seated player.
  if (noHumans) {
    inlineSeats[0].active = inlineSeats[0].computer = 1;
    if (seats[0]) seats[0]->active = seats[0]->computer = 1;
    int humans = 0, computers = 0;
    const int shapes = std::clamp(s.shapeCount, 0, 4);
    for (int k = 0; k < shapes; ++k) {
      if (!inlineSeats[k].active) continue;
      (inlineSeats[k].computer ? computers : humans) += 1;
    }
    s.humanSeats = humans;
    s.computerSeats = computers;
    AssignPlayerSlots();
  }

  // 15. Game-mode overrides outlast every set-up.
  const int32_t* o = arena->modeRuleOverrides;
  if (o[0]) s.giveNGo = o[0];
  if (o[1]) s.breakAwayEveryClear = o[1];
  if (o[3]) s.mentorMode = o[3];
  if (o[5]) s.neverEndingMode = o[5];

  // 16. The lava level's backdrop value again, whatever the set-up did.
  ResetLavaBackdrop(startKind);

  // 17. What a new game or a stage change keeps of the running game.
  if (startKind == 1) {
    if (keepSetup != 0 && cheatsKept) s.cheatsOn = 1;
  } else {
    if (startKind != 2) s.activeSpeed = savedSpeed;
    std::memcpy(arena->view, savedView, sizeof savedView);
    if (cheatsKept) s.cheatsOn = 1;
    s.speedIncrease = 20;
  }

  // 18. The set-up's choices go to the live shapes and seats.
  for (int k = 0; k < 4; ++k) {
    if (players[k]) *players[k] = levelCopies[k];
    if (seats[k]) *seats[k] = inlineSeats[k];
  }

  // 19. The level-start state; for every type but 0 the save also makes the
  // Active Speed the set-up leaves the minimum speed in force.
  if (type != 17) {
    SaveOrLoadLevelState(2, 0);
    playResumed = 0;
    levelSaved = type == 35 || type == 10001 ? 0 : 1;
  }
  return 1;
}
