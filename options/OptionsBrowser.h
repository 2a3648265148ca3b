#pragma once
// What the options browser tells the rest of the game: that the user is
// typing into an option, and that it saved a challenge.
#include <cstdint>

// 1 while text is typed into an option (the quick keys' notice asks for Enter).
extern uint32_t gTextEntryActive;
// Raised when a challenge was saved; the quick keys say so and set it to 0.
extern int32_t gChallengeSavedCount;
