#pragma once
// The one playfield shared by all arena games.
#include <cstdint>

#include "tumblix/GameTypeSettings.h"

class Arena {
 public:
  virtual ~Arena() = default;
  uint32_t screenState = 0;  // the screen the frame dispatches on
  uint32_t multiPlayer = 0;
  int32_t screenWidth = 800;   // the view size the pointer is clamped to
  int32_t screenHeight = 600;
  GameTypeSettings* settings = nullptr;  // the live game-type settings

  // Plays or stops the requested sound effects; scales the effect volumes.
  void ProcessSoundRequests();
  void ApplyMasterVolume();
};
