#pragma once
// One player at the shared screen, a person or the computer: the control
// bindings, the action flags one poll per frame makes of them, the player's
// records of the running game, and the rumble of the player's controller.
#include <cstdint>

#include "engine/Binding.h"
#include "engine/PlayerStats.h"

struct BOB;

// Binding rows: the seven polled actions, then two rows that are only stored.
enum SeatAction : int {
  SeatMoveRight = 0,
  SeatMoveLeft = 1,
  SeatSpin = 2,
  SeatDrop = 3,
  SeatSwap = 4,
  SeatMorph = 5,
  SeatInstantDrop = 6,
};
constexpr int kBindingRows = 9;
constexpr int kPolledRows = 7;
constexpr int kAlternates = 3;

class PlayerSeat {
 public:
  // A seat on the default keys (first column of the seven polled rows):
  // right, left, up and down arrow, right arrow again for swap, W and S.
  // Built at compile time, so a seat in static storage costs nothing at start.
  constexpr PlayerSeat() {
    constexpr uint8_t kDefaultKeys[kPolledRows] = {0xCD, 0xCB, 0xC8, 0xD0, 0xCD, 0x11, 0x1F};
    for (int row = 0; row < kPolledRows; ++row) {
      bindings[row][0] = Binding{kDefaultKeys[row], BindingDeviceKeyboard, 0, 0};
    }
  }
  virtual ~PlayerSeat();

  int ClearActionFlags();
  int PollActions();
  int IsControllerBindingActive(Binding binding);
  void RumbleController(int32_t strength, uint32_t durationMs);
  // The rumble gate: open for a person whose bindings name a controller
  // (whether the game wants rumble at all is its own setting, asked by the
  // callers). Refreshed by every poll.
  void UpdateRumbleGate();
  // Clears every binding that is out of range for its device (bindings that
  // came from a file). The number of bindings cleared.
  int SanitizeBindings();

  uint32_t index = 0;
  uint32_t active = 0;
  int32_t shapeIndex = 0;  // the main shape the seat drives (give and go rewrites it)
  uint32_t moveLeft = 0, moveRight = 0, spin = 0, drop = 0, swap = 0;
  uint32_t morph = 0, instantDrop = 0;  // 0 up, 1 pressed, 2+ handled
  Binding bindings[kBindingRows][kAlternates] = {};
  uint32_t computer = 0;
  BOB* tagBob = nullptr;
  PlayerStatsRecord stats = {};
  ScoringDetails scoring = {};
  uint32_t instantDropNow = 0, morphNow = 0;
  uint32_t swapEdge = 0;
  uint32_t dropArmed = 1;
  uint8_t swapWasHeld = 0;
  uint8_t rumbleEnabled = 0;
  uint16_t lowMotor = 0, highMotor = 0;
  uint32_t durationMs = 0;
  uint32_t startTicks = 0;
  uint8_t rumbling = 0;
  int32_t controllerSlot = 0;
  float maxSpeed = 100.0f, minSpeed = 0;  // the seat's speed limits
  int32_t ghostAmount = 4, speedBehaviour = 0;
};

// The motor value of a rumble strength 1..5; 0 for any other strength.
uint16_t RumbleMotorValue(int32_t strength);
