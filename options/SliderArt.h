#pragma once
// The sliders' art: each slot's knob and label sprites, the shared arrow,
// frame and track sprites, sizes, colours and the track's colour cycle.

// Prepares every int and float slider slot; run by the options art's
// start-up before any slider runs. Made once; a second call remakes them.
void PrepareSliders();
// Releases the slots' sprites and the shared ones.
void ReleaseSliders();
