#pragma once
// The timed reload of a picture level: every so many seconds the renderer
// reloads the whole level, one random picture or one random group of
// pictures, each reload drawing new alternates and colour blends.
#include <cstdint>

extern uint32_t gSceneryLoadOn;         // 1 = on (kept in the last-run record)
extern uint32_t gSceneryLoadMode;       // 0 full level, 1 random picture, 2 random group
extern int32_t gSceneryLoadSeconds;     // the interval, 0..1000
extern float gSceneryLoadCountdown;     // frame units to the next reload (30 a second)
extern int32_t gSceneryLoadShown;       // whole seconds left, for the load box
extern uint32_t gSceneryLoadHold;       // while not 0 the countdown stands still

// The input action that asks the global hotkeys to reload the level in force.
constexpr int32_t kActionReloadLevel = 20;
