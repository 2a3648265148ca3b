#pragma once
// Small operations on plain arrays of card ids and on parallel arrays:
// sorting a hand, removing an entry.
#include <cstdint>

struct Card;

// Sorts ids[start .. start + count - 1] in place, highest first, by the
// cards' value (mode 0) or suit (mode 1); any other mode changes nothing.
void SortCardRange(const Card* cards, int start, int count, int32_t* ids, int mode);
// Moves element i to position n - 1, closing the gap; nothing when i >= n - 1.
void RemoveIntAt(int32_t* array, int n, int i);
// The same for f32; the travelling element is truncated at every step.
void RemoveFloatAt(float* array, int n, int i);
