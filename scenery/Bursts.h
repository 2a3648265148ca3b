#pragma once
// Pixel bursts as the arcade games start them: kind 1 (a brick or block
// breaking apart from its sprite) and kind 5 (a trail behind a moving
// sprite). This is the smallest form of the effect: it keeps its kind,
// origin, direction and lifetime and draws a fading square of the sprite's
// size; the particles themselves come with the pixel effects.
#include <cstdint>

#include "engine/Display.h"

struct BOB;

struct PixelBurst {
  int32_t active = 0;
  int32_t burstKind = 0;
  int32_t originX = 0, originY = 0;
  int32_t size = 0;
  float dirX = 0.0f, dirY = 0.0f;
  float life = 0.0f;  // frames left

  void Reset();
  // Starts an n x n burst from the sprite's current place; returns 1.
  int Start(BOB* sprite, int kind, int density, int n, int skipEmpty, int mode, int dirX, int dirY);
  // Moves the burst on one frame; 1 while it lives, else 0 (and it stops).
  int Update(int n);
  // Draws it (null: the back buffer); 0 when it is not active.
  int Draw(Surface* surface, int n);
};

// Read by the burst drawing: the ball's trail shows in its powered look.
extern uint32_t gBurstPowered;
