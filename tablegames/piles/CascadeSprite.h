#pragma once
// A run of copies of one sprite drawn from a start point along a short path:
// the thickness of a deck, a stock or a stacked pile, with thin white lines
// along the copies' edges, or an alternating run of two sprites.
#include <cstdint>

#include "engine/Bob.h"

class CascadeSprite {
 public:
  // The run's own sprite: a clone of the started sprite, sharing its frames.
  BOB sprite;
  // The second sprite of StepTrail's alternating run; set by its owner.
  BOB* partner = nullptr;
  int32_t step = 0;      // copies in the run
  int32_t stepInc = 1;   // added to step at every update
  int32_t startX = 0, startY = 0;
  int32_t scaled = 0;    // 1: copies are stretched to a growing size
  int32_t movePeriod = 10;
  int32_t lastX = 0, lastY = 0;  // the last copy drawn: owners put their top card here
  int32_t edgeLines = 0;         // edge lines recorded by the latest Update

  // Clones the source sprite and starts the run at (column x 20, row x 20)
  // with velocity (0, 7), step 0, increment 1, period 10, unscaled.
  void Start(int row, int column, const BOB* source);
  // Draws the run from the start point, then its edge lines in one lock.
  void Update();
  // Draws the run alternating this sprite and the partner, this one last.
  void StepTrail();
  // Back to idle: no sprite, step 0, increment 1.
  void Stop();
};
