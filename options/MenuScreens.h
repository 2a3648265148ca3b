#pragma once
// The screens object: option pages, controller pages, choosers and the main menu.
#include <cstdint>

class MenuScreens {
 public:
  virtual ~MenuScreens() = default;
  uint32_t enteredFromPlay = 0;  // 1 when play was left for the options screen
  // Frees the options art loaded at start-up.
  void ReleaseArt();
};

// The effect switches of the sound options (1 = on): 0 background, 1 laugh,
// 2 slide, 4 landing, 5 spinning, 6 line, 7 game over.
extern uint32_t gSoundEffectOn[8];
