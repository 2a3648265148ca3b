#pragma once
// One human or computer player: control bindings, action flags and the
// player's records. The seat grows with the input layer.
#include <cstdint>

class PlayerSeat {
 public:
  virtual ~PlayerSeat() = default;
  int32_t index = 0;
};
