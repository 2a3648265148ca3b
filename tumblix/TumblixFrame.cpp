// The Tumblix frame: the seats' input, the computer's steering and
// re-planning, every shape's fall and actions, the settling of the shapes
// against each other, the camera, and the drawing of the arena and the
// shapes.
#include <algorithm>

#include "engine/FrameTiming.h"
#include "engine/PlayerSeat.h"
#include "options/MenuScreens.h"
#include "tumblix/Arena.h"
#include "tumblix/GameWorld.h"
#include "tumblix/Rules.h"

float gTurnStepAccumulator = 0;
int32_t gTurnStepCounter = 0;
float gNeverEndTimer = 0;
int32_t gCamLatch = 0, gCamDown = 0, gCamFast = 0;
float gCamDelay = 0;

namespace {

constexpr int kDropTimer = 15;

// The ghost mode of main shape i; a value outside 0..5 (from a stored game
// type) counts as no ghost.
int GhostModeOf(const Arena& a, int i) {
  const int mode = a.ghostMode[i];
  return mode >= 0 && mode <= 5 ? mode : 0;
}

}  // namespace

// Every shape in play that still has a shape is driven by an active
// computer seat whose player index is not 0.
bool GameWorld::OnlyLaterComputersDrive(int n) const {
  for (int k = 0; k < n; ++k) {
    const Player* p = players[k];
    if (!p || !p->hasShape) continue;
    if (!p->seat || !p->seat->active || !p->seat->computer || p->seat->index == 0) return false;
  }
  return true;
}

int GameWorld::StepTumblix() {
  if (!arena || !arena->settings) return 1;
  arena->sideGameFrame = 0;  // a Tumblix frame, not a side game's
  GameTypeSettings& gts = *arena->settings;
  const int n = std::clamp(gts.shapeCount, 0, 4);
  auto inPlay = [&](int i) { return i < n && players[i] != nullptr; };

  auto seatActive = [](const Player* p) { return p->seat && p->seat->active; };
  auto seatHuman = [](const Player* p) { return p->seat && p->seat->active && !p->seat->computer; };

  // Mentor hints: a person's shape shows where it could land; a shape that
  // has none or is not a person's loses its hints.
  if (gts.mentorMode == 1) {
    for (int i = 0; i < n; ++i) {
      Player* p = players[i];
      if (!p) continue;
      if (!p->hasShape || !seatHuman(p)) {
        p->ClearGhostShapes();
        p->mentorState = 0;
      }
      if (p->hasShape && seatHuman(p) && p->mentorState == 0 && p->ghostState != 1) p->StartMentorHints();
    }
  }

  // Ghost modes: Blitz and SpinOff ghosts start with a new shape, DogPile
  // and Avalanche ghosts after a landing.
  if (arena->ghostModesChanged > 0) {
    for (int i = 0; i < n; ++i) {
      Player* p = players[i];
      if (!p) continue;
      const int mode = GhostModeOf(*arena, i);
      if (mode == 1 || mode == 2) {
        if (!p->hasShape || !seatActive(p)) {
          p->ghostState = 0;
        } else if (p->ghostState == 0) {
          const int32_t kept = gts.ghostModeInUse;
          gts.ghostModeInUse = mode;
          p->mentorState = 0;
          p->StartGhostShapes();
          gts.ghostModeInUse = kept;
        }
      } else if (mode == 3 || mode == 4) {
        if ((!p->hasShape || !seatActive(p)) && p->justLanded == 1) {
          p->ghostState = 0;
          p->justLanded = 2;
          gts.ghostModeInUse = mode;
          p->mentorState = 0;
          p->StartGhostShapes();
        }
      }
    }
  }

  // Seat input; while play is left a person's seat gets none, and a shape
  // that lands by itself or is being turned for its player takes none.
  for (int i = 0; i < 4; ++i) {
    PlayerSeat* seat = seats[i];
    if (!seat) continue;
    seat->PollActions();
    if (playLeft && seat->active && !seat->computer) seat->ClearActionFlags();
    Player* p = players[i];
    if (p && p->seat && (p->autoLanding != 0.0f || p->smartRotateTimer > 0.0f)) p->seat->ClearActionFlags();
  }

  // Give and go on request: the seat takes the next shape nobody drives.
  for (int k = 0; k < n; ++k) {
    PlayerSeat* seat = seats[k];
    if (!seat || !seat->active || !seat->swap) continue;
    const int from = seat->shapeIndex;
    if (from < 0 || from > 3) continue;
    HandOverControl(PickNextPlayer(from, 0), from);
  }

  // The computer steers the shapes of computer seats, and a person's shape
  // while play is left, while its automatic landing is armed or while smart
  // rotate turns it.
  for (int i = 0; i < n; ++i) {
    Player* p = players[i];
    if (!p || !p->hasShape || !p->seat) continue;
    const PlayerSeat& seat = *p->seat;
    const bool steered = seat.computer != 0 ||
                         (seat.active && (playLeft != 0 || p->autoLanding != 0.0f || p->smartRotateTimer > 0.0f));
    if (steered) p->DriveComputerSeat(0);
  }

  // Re-planning: every main shape is rated again, as often as the decision
  // rate lets it.
  for (Player* p : players)
    if (p) p->RunComputerPlayer(0, -1);

  // Give-and-go turns: every shape lands before new ones spawn. Once a
  // turn is over and only computer seats past the first still drive shapes,
  // they drop without delay.
  const int giveAndGo = gts.ReadWord(89);
  if (giveAndGo != 0) {
    bool allOver = true;
    for (int i = 0; i < n; ++i) {
      Player* p = players[i];
      if (!p) continue;
      if (turnState[i] == 1 && p->hasShape) {
        turnState[i] = 2;
      } else if (turnState[i] == 2 && !p->hasShape) {
        turnState[i] = 3;
        if (OnlyLaterComputersDrive(n)) {
          for (int k = 0; k < n; ++k)
            if (players[k]) players[k]->dropDelayRows = 0;
        }
      } else if (turnState[i] == 0) {
        turnState[i] = 1;
      }
      if (turnState[i] != 3) allOver = false;
    }
    if (allOver) std::fill(std::begin(turnState), std::end(turnState), 0);
  }
  // Mode 2 (every shape of a turn the same): the lineup moves on once no
  // shape waits for its turn's shape; the waiting shapes spawn through their
  // actions below.
  if (giveAndGo == 2) {
    bool waiting = false;
    for (int i = 0; i < n; ++i)
      if (players[i] && !players[i]->hasShape && turnState[i] == 1) waiting = true;
    if (waiting) {
      nextShapePending = 1;
    } else if (nextShapePending) {
      arena->NextShape();
      nextShapePending = 0;
    }
  }

  auto maySpin = [&](int i) { return giveAndGo == 0 || turnState[i] == 1 || turnState[i] == 2; };
  if (gts.realTimeMode == 0) {
    for (int i = 0; i < n; ++i) {
      Player* p = players[i];
      if (!p) continue;
      float& dropTimer = p->frameTimers[kDropTimer];
      if (dropTimer < 0.0f || dropTimer > 12000.0f) dropTimer = 0.0f;
      if (p->seat && p->seat->drop) dropTimer += gSpeedFactor * 0.25f;
      if (dropTimer > 1000.0f) dropTimer -= 1000.0f;
      if (maySpin(i)) p->HandleAction(kActionSpin);
      if (p->hasShape && p->seat) {
        if (p->seat->moveRight) p->HandleAction(kActionRight);
        if (p->seat->moveLeft) p->HandleAction(kActionLeft);
      }
    }
    for (int i = 0; i < n; ++i)
      if (players[i]) players[i]->fallStep = 0;
    if (TakeFrameSteps(1, &gTurnStepAccumulator) > 0) {
      gTurnStepCounter = (gTurnStepCounter + 2) % 1000;
      // Speeds of 11 and more beat on every step (no division by zero).
      const int divisor = TurnBasedFallPeriod(gts.activeSpeed);
      for (int i = 0; i < n; ++i) {
        if (!players[i]) continue;
        players[i]->fallStep = 2;
        if (gTurnStepCounter % divisor == 0) players[i]->fallStep = 1;
      }
    }
    SettleCollisions();
    for (int i = 0; i < n; ++i)
      if (players[i] && players[i]->hasShape) players[i]->HandleAction(kActionFall);
  } else {
    for (int i = 0; i < n; ++i)
      if (players[i]) players[i]->StepFall();
    for (int i = 0; i < n; ++i) {
      Player* p = players[i];
      if (!p) continue;
      if (maySpin(i)) p->HandleAction(kActionSpin);
      if (p->hasShape && p->seat) {
        if (p->seat->moveRight) p->HandleAction(kActionRight);
        else if (p->seat->moveLeft) p->HandleAction(kActionLeft);
      }
    }
    SettleShapes(3);
    SettleCollisions();
    for (int i = 0; i < n; ++i)
      if (players[i] && players[i]->hasShape) players[i]->HandleAction(kActionFall);
    SettleShapes(1);
  }

  UpdateScrollCamera();

  // The ghosts fall: hints of a person's shape, and the ghosts of a ghost
  // mode, which land as blocks once all have stopped.
  if (gts.mentorMode != 0) {
    for (int i = 0; i < n; ++i) {
      Player* p = players[i];
      if (p && p->hasShape && p->mentorState != 0) p->StepGhostShapes();
    }
  }
  for (int i = 0; i < n; ++i)
    if (players[i] && players[i]->ghostState == 1) players[i]->StepMentorShapes(0, 0);

  // Give and go after a landing: the seat takes the shape that has fallen
  // furthest among those nobody drives.
  for (int k = 0; k < n; ++k) {
    PlayerSeat* seat = seats[k];
    if (!seat || !seat->active) continue;
    const int from = seat->shapeIndex;
    if (from < 0 || from > 3 || !players[from] || players[from]->hasShape) continue;
    HandOverControl(PickNextPlayer(from, 1), from);
    Player* now = players[std::clamp(seat->shapeIndex, 0, 3)];
    if (gts.smartRotate == 1 && now && now->seat && !now->seat->computer) now->smartRotateTimer = gts.smartRotateTime;
  }

  // Drawing: the arena's back frame, the shapes with their markers and
  // tags, then the blocks and the blend layers over them.
  arena->DrawFrame(nullptr);
  for (int i = 0; i < n; ++i) {
    Player* p = players[i];
    if (!inPlay(i)) continue;
    p->DrawShape(nullptr, 0, 0, 1);
    if (p->hasShape && p->seat && p->seat->active) p->DrawOffscreenMarker(nullptr);
  }
  for (int i = 0; i < n; ++i)
    if (inPlay(i) && players[i]->seat && players[i]->seat->active) players[i]->DrawNameTag(255);

  // Wrap sound: a shape straddling the seam starts it once per crossing.
  for (int i = 0; i < n; ++i) {
    Player* p = players[i];
    if (!p) continue;
    const bool straddles = p->hasShape && p->IsShapeWrapped() != 0;
    if (!straddles) {
      wrapSoundArmed[i] = 1;
      if (gSoundEffectOn[3]) gts.wrapSound[i] = 2;
    } else if (wrapSoundArmed[i]) {
      if (gSoundEffectOn[3]) gts.wrapSound[i] = 1;
      wrapSoundArmed[i] = 0;
    }
  }

  // Plans of computer shapes above a shape that would land in its columns
  // are made again.
  for (Player* p : players)
    if (p && p->hasShape && p->seat && p->seat->active) p->CancelConflictingPlans();

  arena->Draw(nullptr, 1, 0, 0, 0);
  return 1;
}
