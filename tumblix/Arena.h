#pragma once
// The one playfield shared by all arena games.
#include <cstdint>

class Arena {
 public:
  virtual ~Arena() = default;
  uint32_t screenState = 0;  // the screen the frame dispatches on
  uint32_t multiPlayer = 0;
};
