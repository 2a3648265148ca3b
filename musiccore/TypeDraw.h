#pragma once
// The type draw of both engines: the weights of the kinds become shares of
// 100, and a draw r (0..99) falls into the bands MIDI, MP3, favourites,
// radio, the rest tracker.
#include <cstdint>

namespace musiccore {

enum DrawnType : int32_t { kDrawMidi = 0, kDrawMp3 = 1, kDrawTracker = 2, kDrawFavourite = 3, kDrawRadio = 4 };

struct TypeWeights {
  int32_t favourite = 0, midi = 0, mp3 = 0, tracker = 0, radio = 0;
  int64_t Sum() const { return int64_t{favourite} + tracker + midi + mp3 + radio; }
};

// The band of r, the shares taken of `sum` (the caller's sum, which may have
// been taken before a weight changed); a sum of 0 gives zeroSum.
int32_t TypeBand(const TypeWeights& w, int64_t sum, int32_t r, int32_t zeroSum);

}  // namespace musiccore
