#pragma once
// The particle tuning panel of the colour page: every field of the six
// particle records of the arena in rows, with sliders that change the live
// records at once.
#include <cstdint>

#include "scenery/ParticleParams.h"

// The record the rows show: 0-3 the shapes of players 1-4, 4 an inactive
// shape, 5 a computer shape.
extern int32_t gParticleTab;
// The x of the rows' sliders: at the panel's right edge, so that the labels
// left of them have room.
constexpr int kParticleSliderX = 420;

enum class ParticleRowKind { Float, Int, Byte };

struct ParticleRow {
  int y;
  const char* format;  // the label, formatted with the value
  int word;            // the field's word in the record
  ParticleRowKind kind;
  int slot;            // the float or int slider slot; -1: shown only
  double lo, hi;       // the slider's range
};

constexpr int kParticleRowCount = 31;
extern const ParticleRow kParticleRows[kParticleRowCount];
extern const char* const kParticleTabLabels[6];

// The label of a row for a record, as the panel draws it.
void FormatParticleRow(const ParticleRow& row, const ParticleParams& record, char* out, int size);
