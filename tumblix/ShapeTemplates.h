#pragma once
// The seven Tumblix shapes: four 4 x 4 rotation frames each, stored row by
// row across the frames (row r, frame f, column c at r x 16 + f x 4 + c).
// Every cell of every frame carries its own block id 1..112.
#include <cstdint>

extern const uint32_t gShapeTemplates[7][64];
