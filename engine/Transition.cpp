#include "engine/Transition.h"

#include "platform/Random.h"

uint8_t gTransitionActive = 0;
int32_t gTransitionCounter = 0;
uint32_t gTransitionRequest = 0;

// No effect is drawn yet: a started transition has nothing to uncover, so it
// ends at its first step.
int StartTransition(int) {
  gTransitionCounter = 0;
  return 1;
}

int PlayTransition() {
  gTransitionCounter = 0;
  return 1;
}

int StartRandomTransition() {
  gTransitionActive = 1;
  return StartTransition(static_cast<int>(plat::Random() % 13));
}
