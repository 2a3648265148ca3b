/*
 * Compares r with a running total of percentage shares; the first total above r decides the kind.
 */
#include "musiccore/TypeDraw.h"

namespace musiccore {

int32_t TypeBand(const TypeWeights& w, int64_t sum, int32_t r, int32_t zeroSum) {
  if (sum == 0) return zeroSum;
  const float total = static_cast<float>(sum);
  const float midi = w.midi / total * 100.0f;
  const float mp3 = w.mp3 / total * 100.0f;
  const float fav = w.favourite / total * 100.0f;
  const float radio = w.radio / total * 100.0f;
  const float fr = static_cast<float>(r);
  // Strict, so zero midi gets no draw; midi 1 of sum 4 takes r 0 to 24.
  if (midi > fr) return kDrawMidi;
  if (midi + mp3 > fr) return kDrawMp3;
  if (midi + mp3 + fav > fr) return kDrawFavourite;
  if (midi + mp3 + fav + radio > fr) return kDrawRadio;
  return kDrawTracker;
}

}  // namespace musiccore
