#pragma once
// Screen transitions between two screens. The frame starts one on request
// and plays one step a frame while it runs.
#include <cstdint>

extern uint8_t gTransitionActive;
extern int32_t gTransitionCounter;
extern uint32_t gTransitionRequest;

int StartTransition(int effect);
int PlayTransition();
// Starts one of the transition effects at random.
int StartRandomTransition();
