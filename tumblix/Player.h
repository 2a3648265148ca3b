#pragma once
// One falling shape or movable game token, driven by its PlayerSeat.
#include <cstdint>

class PlayerSeat;

class Player {
 public:
  virtual ~Player() = default;
  PlayerSeat* seat = nullptr;
};
