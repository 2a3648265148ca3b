#pragma once
// The settings of the arena's colour sampling ("Arena Clash"), kept by the
// last-run record and edited in the arena-and-camera overlay's texture
// view; and the controller page's stick threshold, kept beside them in the
// same record.
#include <cstdint>

// Channel thresholds: red 0..31, green 0..63, blue 0..31.
extern uint32_t gColorThreshold[3];
// How near a block colour's deviation may come to the picture's (0.0..5.0).
extern float gColorDeviation;
// 1: sample the picture and leave clashing block colours out. The last-run
// record keeps this switch as gArenaClash: the same variable.
extern uint32_t gColorSamplingOn;
extern int32_t& gArenaClash;

// The stick dead zone of the controller-driven pointer's analog motion
// ("Mouse Threshold: %d", 0..1000 on the controller page).
extern int32_t gMouseThreshold;
