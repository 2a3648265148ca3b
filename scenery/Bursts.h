#pragma once
// Pixel bursts: a small picture (at most 50 x 50) turned into a grid of
// moving pixels that explode, rain, trail behind a moving sprite, or erupt
// from a level picture and re-form. The arcade games start and draw single
// bursts; the arena keeps pools of them; a level picture's burst group
// (scenery/effects/BurstGroup.h) drives 75 of them.
#include <cstdint>
#include <vector>

#include "engine/Display.h"

struct BOB;

constexpr int kBurstSide = 50;  // a burst is at most 50 x 50 particles

struct BurstParticle {
  int32_t active = 0;
  int32_t kind = 0;  // decides how the particle is drawn
  float vx = 0.0f, vy = 0.0f;
  float x = 0.0f, y = 0.0f;  // offset from the burst's origin (kind 5: from its anchor)
  float lifespan = 0.0f;
  float age = 0.0f;
  int32_t anchorX = 0, anchorY = 0;  // home pixel (group bursts) or emit point (trails)
};

class PixelBurst {
 public:
  // Idle, owning nothing.
  void Reset();
  // Starts an n x n burst (n at most 50) from the sprite's current frame:
  // kinds 1, 2, 3, 4 and 6 explode (mode 1 flies along dirX / dirY), 0
  // rains (the higher the density the more drops), 5 trails behind the
  // sprite. Returns 1.
  int Start(BOB* sprite, int kind, int density, int n, int skipEmpty, int mode, int dirX, int dirY);
  // Moves the n x n particles one frame; 1 while any particle lived, else
  // 0 (the burst stops and, unless it is a trail, releases its rows).
  int Update(int n);
  // Draws the particles (null: the back buffer); 0 when not active.
  int Draw(Surface* surface, int n);

  // What the burst groups use.
  // 50 x 50 particles drawn from `count` points (colour and place), all
  // waiting to respawn at their point (mode 1: around (cx, cy)). An empty
  // list starts a burst with nothing to show.
  int StartFromPoints(const uint16_t* colours, const uint16_t* xs, const uint16_t* ys, int count, int mode,
                      int cx, int cy);
  // 50 x 50 particles whose colours and homes are drawn at random from the
  // non-zero pixels of the sprite's photograph in `picture800` (rows of
  // 800); a sprite with no such pixel starts a burst with nothing to show.
  int StartFromPictureSample(const BOB* sprite, const uint16_t* picture800, int mode, int cx, int cy);
  // One frame of a level burst (kinds 10 to 14): update, then respawn.
  int UpdateLevelBurst(int arg1, int arg2, int arg3);
  // One frame of a cluster: this lead burst (kinds 20 to 30) and its three
  // clones, which throw sparks from the lead's live particles.
  int UpdateCluster(PixelBurst* clone1, PixelBurst* clone2, PixelBurst* clone3, int limit, int strong);
  // Moves and ages the live particles of all 50 x 50 slots.
  int AdvanceParticles();
  // Releases the rows (and the picture kept with them).
  void FreeRows();

  // Slot (r, c), or null when the burst owns no row r. A slot handed out
  // for writing may be made live or dead by its caller: the burst finds its
  // live slots again at its next walk.
  BurstParticle* Particle(int r, int c) {
    if (r < 0 || r >= rowCount_ || c < 0 || c >= kBurstSide) return nullptr;
    liveKnown_ = false;
    return &particles_[static_cast<size_t>(r) * kBurstSide + c];
  }
  const BurstParticle* Particle(int r, int c) const {
    if (r < 0 || r >= rowCount_ || c < 0 || c >= kBurstSide) return nullptr;
    return &particles_[static_cast<size_t>(r) * kBurstSide + c];
  }
  // The picture's colour at (r, c); 0 while the burst owns no rows.
  uint16_t PictureAt(int r, int c) const;
  bool OwnsRows() const { return rowCount_ > 0; }
  int RowCount() const { return rowCount_; }

  int32_t active = 0;
  int32_t originX = 0, originY = 0;  // set by the owner
  int32_t enabled = 0;               // lets a group's eruption bursts respawn
  int32_t burstKind = 0;
  float dirX = 0.0f, dirY = 0.0f;    // a trail's direction

 private:
  friend void CloneBurst(const PixelBurst* src, PixelBurst* dst, int variant);
  // Rows 0..n-1 of 50 slots each, all inactive; the picture (50 x 50, kept
  // beside the rows) is kept when it is already there.
  void AllocateRows(int n);

  // The live set: one bit a slot, in slot order, set while the slot's
  // particle is active, so that a walk passes over the dead slots without
  // reading them. Kept up to date wherever the burst's own code makes a
  // particle live or dead; after a slot was handed out for writing it is
  // worked out again from the slots (KnowLive) before the next walk.
  bool IsLive(size_t i) const { return live_[i / 64] >> (i % 64) & 1u; }
  void MarkLive(size_t i) { live_[i / 64] |= uint64_t{1} << (i % 64); }
  void MarkDead(size_t i) { live_[i / 64] &= ~(uint64_t{1} << (i % 64)); }
  void KnowLive();

  int32_t rowCount_ = 0;
  std::vector<BurstParticle> particles_;  // row r, column c at r * 50 + c
  std::vector<uint16_t> picture_;         // 50 x 50 RGB565, row-major
  std::vector<uint64_t> live_;            // bit i % 64 of word i / 64: slot i
  bool liveKnown_ = true;
};

// The clone takes the source's picture, kinds and homes, moved one pixel
// right (variant 1), down (2) or both (3), all waiting: a lead burst and its
// three clones draw the picture two pixels thick.
void CloneBurst(const PixelBurst* src, PixelBurst* dst, int variant);

// The Clonkit sparkle flag: while set, trail particles are drawn two pixels
// wide (the ball's powered look).
extern uint32_t gBurstPowered;
