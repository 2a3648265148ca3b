#pragma once
// The user's burst settings: lifetimes, the level eruptions' density and the
// pixel sizes, kept in "partfx.pfx" (ten i32 times, then ten i32 sizes).
#include <cstdint>
#include <string_view>

// [0] Clonkit burst lifespan span, [1] Tumblix burst span, [2] level
// eruption density; [3] belongs to the option pages; the rest is kept.
extern int32_t gParticleTime[10];
// [0] Clonkit, [1] Tumblix, [2] level burst pixel size (1..4).
extern int32_t gParticleSize[10];

constexpr int kParticleFileBytes = 80;

// The values as the effects read them: the stored values are kept as the
// file held them (the settings screen shows them), but a span of 0 or less
// reads as 1 and a density below 10 (whose tenth would be 0) reads as 200,
// so that a missing or short file starts every burst within the screen's
// ranges. Sizes are read as stored (outside 1..3 all four pixels show).
int32_t ParticleSpanInUse(int index);
int32_t ParticleDensityInUse();
int32_t ParticleSizeInUse(int index);

// Writes the 80 bytes of the settings over the start of `path`, keeping any
// bytes a longer file holds past them, whole through a temporary file.
// False (and nothing replaced) when the write fails.
bool SaveParticleSettings(std::string_view path);
