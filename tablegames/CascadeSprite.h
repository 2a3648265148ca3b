#pragma once
// A card sprite with a trail of copies behind it: the table's shoe is one,
// a stack of card backs whose height follows the cards left.
#include <cstdint>

#include "engine/Bob.h"

class CascadeSprite {
 public:
  CascadeSprite() = default;
  virtual ~CascadeSprite();
  CascadeSprite(const CascadeSprite&) = delete;
  CascadeSprite& operator=(const CascadeSprite&) = delete;

  int32_t trailLength = 0;
  int32_t growth = 1;
  int32_t startX = 0, startY = 0;
  int32_t drawEvery = 1;
  int32_t velocityX = 0, velocityY = 0;
  uint32_t active = 0;
  BOB sprite;  // a clone of the started sprite: it shares the frames

  // Clones the sprite and starts the motion; -1 for a start value picks one
  // at random (columns 0..39, rows 0..29). Returns 1, 0 without a sprite.
  int Start(int a, int b, const BOB* source);
  // Draws the trail (the farthest copy first) and the sprite at its place.
  // Returns 1, 0 while idle.
  int Update();
  // Back to idle.
  void Stop();
};
