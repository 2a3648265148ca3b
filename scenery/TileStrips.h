#pragma once
// Scenery wider or taller than the screen, or scenery that moves without
// end, drawn as repeated copies of one sprite: a strip of three copies side
// by side or one above the other, or a grid of 5 x 5 tiles. Each copy shows
// a frame chosen from a small table, so that neighbouring copies can mirror
// each other and no seam shows. Moving a strip or grid shifts an offset;
// when the offset passes a whole tile it wraps and the table shifts one place.
#include <cstdint>

#include "engine/Bob.h"

// The frames of copies 0, 1 and 2 of a strip: [0, 1, 0] for a mirrored
// strip (frame 1 is the mirror image), [0, 0, 0] for a tiled one.
struct TileRow {
  int32_t frames[3] = {0, 0, 0};
};
constexpr int kStripCopies = 3;
// A strip may draw more copies than its row holds (the score lists' strip
// draws seven): copy k from 3 on continues the row's alternation with the
// frame of copy k mod 2.
constexpr int kMaxStripCopies = 7;

// 5 x 5 tile variants, row-major: 0 as drawn, 1 mirrored left-right, 2 both
// ways, 3 top-bottom. A variant is the tile sprite's frame (picture grids)
// or the star bank's row (star grids).
struct TileGrid {
  int32_t cells[25] = {};
};

// Directions: strips 2 down / 1 up (integer offsets), 4 right / 3 left (float
// offsets); grids 4 left, 3 right, 2 down, 1 up as ScrollTileGrid says.
int ShiftOffset(TileRow* row, int dir, int step, int32_t* offset, int, int);
// Moves an integer strip offset; past a whole tile (either way) it wraps to
// the remainder and the row shifts. A tile size of 0 or less never wraps.
int ScrollTileRow(TileRow* row, int dir, int step, int32_t* offset, int count, int tileSize);
int ShiftTileRow(TileRow* row, int count, int dir);
// The float twin: dir 4 adds and wraps at the size or more, dir 3 subtracts
// and wraps below -size; the wrapped offset is offset - floor(offset / size)
// x size.
int ScrollStripF(TileRow* row, int dir, float step, float* offset, int count, int tileSize);
int ShiftStripRow(TileRow* row, int count, int dir);

// Clips a sprite rectangle placed at (x, y) against the clip box: 0 when
// nothing is left, else 1 with the source (frame-relative) and destination
// rectangles cut alike. `source` holds the sprite's size on entry.
int ClipToBox(Rect* source, Rect* destination, int x, int y, const Rect* clip);

// Strip drawing: copy k at x = trunc((k - 1) x width + offset) and the
// sprite's own y (horizontal), or at the clip box's left and y = offset +
// (k - 1) x height (vertical, the clip box first cut to the screen's rows).
// With a blend sprite what shows of each copy is blended with the colour
// into it and the blend sprite drawn instead. A null surface is the back
// buffer. The animated drawers show the sprite's current frame c, or c +
// mirrorOffset where the row says 1, and leave the sprite at frame c.
int DrawMirroredStrip(const TileRow* row, int count, const float* offset, BOB* sprite, const Rect* clip,
                      Surface* surface, int repeat, BOB* blend, uint16_t colour, int strength,
                      int blendMode, int alpha);
int DrawAnimatedMirroredStrip(const TileRow* row, int count, const float* offset, BOB* sprite,
                              const Rect* clip, Surface* surface, int repeat, int mirrorOffset, BOB* blend,
                              uint16_t colour, int strength, int blendMode, int alpha);
int DrawTileStrip(const TileRow* row, int count, const int32_t* offset, BOB* sprite, const Rect* clip,
                  Surface* surface, int repeat, BOB* blend, uint16_t colour, int strength, int blendMode,
                  int alpha);
int DrawAnimatedTileStrip(const TileRow* row, int count, const int32_t* offset, BOB* sprite,
                          const Rect* clip, Surface* surface, int repeat, int mirrorOffset, BOB* blend,
                          uint16_t colour, int strength, int blendMode);

// Grids: dir 4 moves left (x offset falls), 3 right, 2 down, 1 up; past a
// whole tile the offset wraps and the grid shifts by one row or column,
// whose new edge mirrors its neighbour. A tile size of 0 or less never wraps.
int ScrollTileGrid(TileGrid* grid, int dir, int step, int32_t* xOffset, int32_t* yOffset, int tileWidth,
                   int tileHeight);
int ShiftTileGrid(TileGrid* grid, int dir);
// The 25 tiles of a picture grid: frame = variant, 320 x 240 tiles scaled by
// gUiScale, clipped to the screen, no alpha.
int DrawTileGridLayer(const TileGrid* grid, const int32_t* xOffset, const int32_t* yOffset, BOB* sprite,
                      Surface* surface);
// The stars of the 25 tiles of a star grid: the first `stars` of bank row v
// (the tile's variant), each at the tile's origin plus its base (its xv, yv).
int DrawTileGrid(const TileGrid* grid, const int32_t* xOffset, const int32_t* yOffset, BOB (*bank)[25],
                 int tileWidth, int tileHeight, Surface* surface, int stars);
// Covers the destination with mirrored copies of the source (or of its
// centre or bottom-right tile), alternating mirror modes so no seam shows.
int TilePicture(Surface* source, Surface* destination, int sourceWidth, int sourceHeight,
                int destinationWidth, int destinationHeight, int columns, int rows, int whole, int align);
