#pragma once
// Hint bubbles: small panels a screen shows for a few seconds by setting the
// timer of its slot to 0.
constexpr int kHintSlots = 20;
extern float gHintTimers[kHintSlots];  // frame units; 500.0 = not shown

int RunHintBubbles();
