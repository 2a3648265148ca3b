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
}  // namespace

int GameWorld::StepTumblix() {
  if (!arena || !arena->settings) return 1;
  arena->sideGameFrame = 0;  // a Tumblix frame, not a side game's
  GameTypeSettings& gts = *arena->settings;
  const int n = std::clamp(gts.shapeCount, 0, 4);
  auto inPlay = [&](int i) { return i < n && players[i] != nullptr; };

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

  // Give 'N' Go mode 2 holds the action phase while a turn has begun but
  // its shape has not come yet.
  const int giveAndGo = gts.ReadWord(89);
  if (giveAndGo != 0) {
    bool allOver = true;
    for (int i = 0; i < n; ++i) {
      Player* p = players[i];
      if (!p) continue;
      if (turnState[i] == 1 && p->hasShape) turnState[i] = 2;
      else if (turnState[i] == 2 && !p->hasShape) turnState[i] = 3;
      else if (turnState[i] == 0) turnState[i] = 1;
      if (turnState[i] != 3) allOver = false;
    }
    if (allOver) std::fill(std::begin(turnState), std::end(turnState), 0);
  }
  bool holdActions = false;
  if (giveAndGo == 2) {
    for (int i = 0; i < n; ++i)
      if (players[i] && !players[i]->hasShape && turnState[i] == 1) holdActions = true;
    if (holdActions) nextShapePending = 1;
    else if (nextShapePending) {
      arena->NextShape();
      nextShapePending = 0;
    }
  }

  if (!holdActions) {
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
  }

  UpdateScrollCamera();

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
