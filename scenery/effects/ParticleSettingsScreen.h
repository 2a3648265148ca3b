#pragma once
// The particle settings screen: "more" / "less" buttons for the Clonkit,
// Tumblix and level-eruption burst settings, and "save and exit".

#include <cstdint>

// One step of the front end's animated menu background for a section (the
// screen's caller supplies it: the background belongs to the front end).
using MenuBackgroundStep = void (*)(int section);

// The selected section (1 Clonkit, 2 Tumblix, 3 level eruptions) and the
// clock that paces the time and density buttons; both persist between
// visits.
extern int32_t gParticleSection;
extern float gParticleStepClock;

// Runs one frame of the screen on the back buffer: 0 when it is to be left
// (Esc held, or "save and exit" pressed), else 1. `fileName` is written by
// "save and exit"; a failed write is reported.
int RunParticleSettingsScreen(MenuBackgroundStep background, const char* fileName = "partfx.pfx");
