#pragma once
// What the arena drawing keeps: its colour cycles, the tile colours of the
// three blend layers, the layers themselves and the blend options, and the
// per-cell sprite records of the grid's blocks.
#include <cstdint>

#include "engine/Panels.h"

#include "engine/Bob.h"
#include "engine/ColorMath.h"

// The arena's colour cycles: top blend, bottom blend, back frame, shadow,
// then the glow cycle animated after the first four.
enum ArenaCycle : int { kCycleTopBlend = 0, kCycleBottomBlend, kCycleBackFrame, kCycleShadow, kCycleGlow, kArenaCycleCount };

// Stretched size of the blend layers and the arena box width.
constexpr int kLayerWidth = 800;  // wide enough for the widest arena
constexpr int kLayerHeight = 600;
constexpr int kRowCaptureSide = 20;  // the square of each cleared cell that breaks up

struct ArenaLook {
  Emitter cycles[kArenaCycleCount];
  // The level pictures' blend colours, one per picture, animated with the arena.
  Emitter pictureBlends[100];
  // Tiles: the colours painted into the layers this frame.
  uint16_t bottomBlendTile = 0, topBlendTile = 0, glowTile = 0, shadowTile = 0;
  uint16_t backFrameColor = 0;
  // Layers (280 x 600, 0 = nothing) and the back frames of 28, 38, 48 rows.
  Surface* bottomBlendLayer = nullptr;
  Surface* topBlendLayer = nullptr;
  Surface* shadowLayer = nullptr;
  Surface* backFrame[3] = {};
  int32_t layerX = 0;  // where the layers sit on the screen
  // What was painted into each layer since it was last cleared (bottom,
  // top, shadow): clearing and compositing touch only these.
  Rect painted[3] = {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}};
  int32_t frameX = 0, frameY = 0;
  // Blend options ("Top Blend is On", "Top Blend Alpha Is %d", ...); the
  // alphas are strengths out of 255.
  int32_t topBlendOn = 1, topBlendAlpha = 60;
  int32_t bottomBlendOn = 1, bottomBlendAlpha = 50;
  int32_t backBlendOn = 1, backBlendAlpha = 30;
  int32_t shadowBlendOn = 0, shadowBlendAlpha = 55;
  int32_t topDepth = 2, bottomDepth = 38;
  // Where the glow tile was placed this frame: the arena's top-left corner.
  int32_t glowX = 0, glowY = 0;
  // The colour sampling's scratch: the areas measured under the arena are
  // copied here (made with the layers).
  Surface* sampleScratch = nullptr;
  // The arena filter's scratch: the screen under the arena box is filtered
  // here (as wide as the box, as high as the part of it on the screen).
  Surface* filterScratch = nullptr;
  // The row-clear shatter's scratch: the screen-sized effect surface the
  // cleared row is drawn into, and the 20 x 20 sprite each cell's square
  // is copied into before it breaks up (both made with the layers).
  Surface* effectSurface = nullptr;
  BOB captureBob;
};

// One block of the grid as it is drawn: a sprite instance of its block
// sprite, the landing code's state (6 settled; 1, 2, 3 moving or sliced)
// and the attribute word that board stamping gives a cell.
struct CellSprite {
  SpriteInstance sprite;
  int32_t state = 6;
  int32_t savedFrame = 0;
  float animSpeed = 0.0f;
  int32_t attributes = 0;
  uint32_t flags = 0;  // bit 0: stamped from a board that marks its cells
};
// Records exist for the first 100 rows (every row) and 100 columns.
constexpr int kCellSpriteSide = 100;
extern CellSprite gCellSprites[kCellSpriteSide * kCellSpriteSide];

// Cells, the arena box, the frame and the falling shapes are drawn only
// while this is set; a screen that runs the play step hidden behind it clears
// it around that step.
extern uint32_t gDrawArenaCells;
// The sampled colour under the arena and its complement.
extern uint16_t gArenaSampleColor, gArenaSampleComplement;
extern uint16_t gArenaRandomColor;
// The colour sampling's results: the deviation of the picture under the
// arena (the reference the block colours' deviations are compared with),
// and how many block colours it left out and kept ("Bad: %d | Good: %d").
extern float gColorDeviationReference;
extern int32_t gClashBad, gClashGood;
// The panel colour gPanelColor of the engine's panels tints the arena box too.

// Tints of the shapes: seats 0..3, computer seats (4), inactive seats (5).
extern Emitter gArenaEmitters[6];
// Shapes are drawn only while this is set; the frame clears it for screens
// on which shapes must not show.
extern uint32_t gShapesVisible;
// Set by the frame while a play step draws the arena through the screen
// filter: the playfield and the falling shapes that the filter's word 125
// asks to see unfiltered are left to the frame, which draws them after the
// filter.
extern uint32_t gArenaFilterPass;

// 0xFFFF - colour.
uint16_t ComplementColor565(uint16_t colour);

// Releases the drawing's layers and scratches (made at their first use); the
// game's shutdown releases them, never the Arena's destructor.
void ReleaseArenaLook(ArenaLook* look);
