#pragma once
// Sound fonts: the .sf2 files of the font folder, one font handle for each
// of the two MIDI streams, rotation every songsBeforeSoundfontChange MIDI
// songs and the choice by hand.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Mixer.h"

namespace sonavox {

extern int32_t gSoundFontIndex;
extern plat::AudioHandle gMidiFont, gMidiFontNext;
extern int32_t gMidiFontIndex, gMidiFontNextIndex;
extern int32_t gMidiSinceFontChange;

// The initial font choice of the audio start: lists the fonts and makes a
// randomly drawn one the default font of new MIDI streams.
void ChooseInitialSoundFont();
void RotateSoundFont();
int SelectSoundFont(int32_t index);
// The font `delta` places on in the folder's list, round the ends.
void StepSoundFont(int delta);
bool StreamHasSoundFont(plat::AudioHandle stream);
void ReloadSoundFonts();
// Frees both font handles (restart and release of the audio library).
void FreeSoundFontHandles();
// The rotation's generator, seeded once from the random device, or here.
void SeedFontRotation(uint32_t seed);

void ResetSoundFonts();

}  // namespace sonavox
