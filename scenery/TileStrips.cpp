// Strips of three copies and grids of 5 x 5 tiles: their frame tables,
// their scrolling and their drawing.
#include "scenery/TileStrips.h"

#include <algorithm>
#include <cmath>

#include "engine/AlphaBlit.h"
#include "engine/BlendModes.h"
#include "engine/BobDraw.h"

namespace {

// The result can still be null when there is no back buffer, which DrawStrip tests for.
Surface* Target(Surface* surface) { return surface ? surface : gBackBuffer; }

// The variant across a vertical seam (0 <-> 1, 2 <-> 3) and across a
// horizontal one (0 -> 3, 1 -> 2, 2 -> 1, 3 -> 0); other values stay.
int32_t MirrorAcrossColumns(int32_t v) {
  // Applying either mirror twice gives the first variant back, and the two can be applied in
  // either order: from 0, across a column and then a row goes 0, 1, 2, and the other way 0, 3, 2.
  // Tiles meeting at a corner therefore agree.
  switch (v) {
    case 0: return 1;
    case 1: return 0;
    case 2: return 3;
    case 3: return 2;
    default: return v;
  }
}
int32_t MirrorAcrossRows(int32_t v) { return v >= 0 && v <= 3 ? 3 - v : v; }

// One copy of a strip: the sprite (or, with a blend sprite, the copy's
// visible pixels blended into it) at (x, y) in the given frame.
void DrawCopy(BOB* sprite, int frame, int x, int y, const Rect& clip, Surface* surface, BOB* blend,
              uint16_t colour, int strength, int blendMode, int alpha, bool onlyWhenVisible) {
  sprite->currFrame = frame;
  sprite->x = x;
  sprite->y = y;
  // Starts as the whole sprite. ClipToBox cuts it to the part that shows, still counted from the
  // sprite's own corner.
  Rect source{0, 0, sprite->width, sprite->height}, destination{};
  const bool visible = ClipToBox(&source, &destination, x, y, &clip) != 0;
  if (!blend) {
    // Without a blend sprite a copy outside the box is skipped only on request; otherwise the
    // clipped draw receives it all the same.
    if (visible || !onlyWhenVisible) DrawBobClipped(sprite, surface, clip, 0, alpha);
    return;
  }
  if (!visible) return;
  Surface* from = BobCurrentFrame(sprite);
  Surface* into = blend->frames[0];
  // The cut rectangle is both source and destination, so the pixels sit at the same offsets in the
  // blend sprite, and drawing that at x, y lines up with the copy.
  if (from && into && BlendBlit(blendMode, from, into, source, source, 0, colour, strength)) {
    blend->x = x;
    blend->y = y;
    DrawBobClipped(blend, surface, clip, 0, alpha);
  } else {
    // A blend that fails or lacks a surface falls back to the plain sprite, so the copy still
    // shows.
    DrawBobClipped(sprite, surface, clip, 0, alpha);
  }
}

// Every copy of a strip; `frameOf(k)` gives copy k's frame and `place(k, i)`
// the place of copy k's i-th repetition. The sprite keeps its frame and
// place.
template <class FrameOf, class Place>
int DrawStrip(int count, BOB* sprite, const Rect& clip, Surface* surface, int repeat, BOB* blend,
              uint16_t colour, int strength, int blendMode, int alpha, bool onlyWhenVisible,
              FrameOf frameOf, Place place) {
  if (!sprite) return 0;
  Surface* target = Target(surface);
  if (!target) return 0;
  // DrawCopy overwrites these three for each copy. Callers rely on getting them back: DrawPicture
  // reads the sprite's y for its bursts afterwards.
  const int32_t keepFrame = sprite->currFrame, keepX = sprite->x, keepY = sprite->y;
  // A negative count draws nothing and one above 7 draws 7, while a repeat below 1 counts as 1.
  const int n = std::clamp(count, 0, kMaxStripCopies);
  for (int k = 0; k < n; ++k) {
    for (int i = 0; i < std::max(repeat, 1); ++i) {
      int x = 0, y = 0;
      place(k, i, &x, &y);
      DrawCopy(sprite, frameOf(k), x, y, clip, target, blend, colour, strength, blendMode, alpha,
               onlyWhenVisible);
    }
  }
  sprite->currFrame = keepFrame;
  sprite->x = keepX;
  sprite->y = keepY;
  return 1;
}

// The row's entry of copy k; copies past the row go on alternating.
int32_t CopyFrame(const TileRow* row, int k) { return row->frames[k < kStripCopies ? k : k % 2]; }

// Copy 0 stands one width to the left, so that a positive offset uncovers no gap. Width 800 and
// offset 12 give -788, 12 and 812. Repetitions add whole widths after the truncation.
int HorizontalX(int k, int i, int width, float offset) {
  return static_cast<int>(std::trunc(static_cast<float>((k - 1) * width) + offset)) + i * width;
}

// The clip box of a vertical strip: cut to the screen's rows.
Rect ScreenRows(const Rect& clip) {
  // A box from -40 to 700 becomes 0 to 600. Left and right stay, and the vertical drawers use the
  // left edge as the x of their copies.
  Rect c = clip;
  c.top = std::max(c.top, 0);
  c.bottom = std::min(c.bottom, 600);
  return c;
}

}  // namespace

// Moves the offset without wrapping, so it uses neither the row nor the last two arguments.
// Directions other than 1 and 2 leave it alone.
int ShiftOffset(TileRow*, int dir, int step, int32_t* offset, int, int) {
  if (!offset) return 1;
  if (dir == 2) *offset += step;
  else if (dir == 1) *offset -= step;
  return 1;
}

int ScrollTileRow(TileRow* row, int dir, int step, int32_t* offset, int count, int tileSize) {
  if (!offset) return 1;
  if (dir == 2) {
    *offset += step;
    // An offset equal to the tile size stays. With size 600, 595 + 10 = 605 wraps to 5 and the row
    // shifts. The row shifts by one place even if the step spans several tiles.
    if (tileSize > 0 && *offset > tileSize) {
      *offset %= tileSize;
      ShiftTileRow(row, count, 2);
    }
  } else if (dir == 1) {
    *offset -= step;
    // The remainder keeps the sign in C++, so -605 with size 600 becomes -5, not 595.
    if (tileSize > 0 && *offset < -tileSize) {
      *offset %= tileSize;
      ShiftTileRow(row, count, 1);
    }
  }
  return 1;
}

int ShiftTileRow(TileRow* row, int count, int dir) {
  if (!row) return 1;
  // Capped at the row's three entries, though a strip may draw more copies than that.
  const int n = std::min(count, kStripCopies);
  if (n < 3) return 1;  // the new end entry copies the entry two places in
  int32_t* r = row->frames;
  if (dir == 2 || dir == 4) {
    for (int k = 0; k < n - 1; ++k) r[k] = r[k + 1];
    // Read after the move, so this is the entry that was second before: [0, 1, 0] moves to [1, 0,
    // 0] and ends as [1, 0, 1]. A tiled row of zeros stays as it is.
    r[n - 1] = r[n - 3];
  } else if (dir == 1 || dir == 3) {
    // Goes from the end down, so each entry is copied before it is overwritten. The first entry
    // then takes the old middle one, which r[2] now holds.
    for (int k = n - 1; k > 0; --k) r[k] = r[k - 1];
    r[0] = r[2];
  }
  return 1;
}

int ScrollStripF(TileRow* row, int dir, float step, float* offset, int count, int tileSize) {
  if (!offset) return 1;
  // A NaN would survive every later addition and keep the strip from ever scrolling again.
  if (!std::isfinite(*offset)) *offset = 0.0f;
  const float size = static_cast<float>(tileSize);
  // The floor brings the result to 0 or more in both directions: with size 800, 805 becomes 5 and
  // -805 becomes -805 + 1600 = 795. The integer version would leave -5. The callers below test the
  // tile size first, so there is no division by zero.
  const auto wrap = [&] { *offset -= std::floor(*offset / size) * size; };
  if (dir == 4) {
    *offset += step;
    if (tileSize > 0 && *offset >= size) {
      wrap();
      ShiftStripRow(row, count, 4);
    }
  } else if (dir == 3) {
    *offset -= step;
    if (tileSize > 0 && *offset < -size) {
      wrap();
      ShiftStripRow(row, count, 3);
    }
  }
  // Catches a step that was itself infinite or NaN.
  if (!std::isfinite(*offset)) *offset = 0.0f;
  return 1;
}

// Directions 4 and 3 do in ShiftTileRow what 2 and 1 do.
int ShiftStripRow(TileRow* row, int count, int dir) { return ShiftTileRow(row, count, dir); }

int ClipToBox(Rect* source, Rect* destination, int x, int y, const Rect* clip) {
  if (!source || !destination || !clip) return 0;
  const int w = source->Width(), h = source->Height();
  *destination = Rect{x, y, x + w, y + h};
  const Rect cut = plat::Intersect(*destination, *clip);
  // On this return source is unchanged and destination holds the uncut rectangle.
  if (cut.Empty()) return 0;
  // A sprite 100 wide at x -30 in a box starting at 0 has its source cut to 30 to 100. These four
  // lines need the uncut destination, so it is replaced only after them.
  source->left += cut.left - destination->left;
  source->top += cut.top - destination->top;
  source->right -= destination->right - cut.right;
  source->bottom -= destination->bottom - cut.bottom;
  *destination = cut;
  return 1;
}

int DrawMirroredStrip(const TileRow* row, int count, const float* offset, BOB* sprite, const Rect* clip,
                      Surface* surface, int repeat, BOB* blend, uint16_t colour, int strength,
                      int blendMode, int alpha) {
  if (!row || !offset || !clip || !sprite) return 0;
  // These globals steer the alpha drawing and hold for this strip. Afterwards they are set to
  // fixed values, not to those found on entry.
  gAlphaBlitMethod = kAlphaBlendGuarded;
  gAlphaBlitOption = 1;
  const int w = sprite->width;
  const float off = std::isfinite(*offset) ? *offset : 0.0f;
  const int y = sprite->y;
  const int r = DrawStrip(
      count, sprite, *clip, surface, repeat, blend, colour, strength, blendMode, alpha, true,
      [&](int k) { return CopyFrame(row, k); },
      [&](int k, int i, int* px, int* py) {
        *px = HorizontalX(k, i, w, off);
        *py = y;
      });
  gAlphaBlitMethod = kAlphaBlend;
  gAlphaBlitOption = 0;
  return r;
}

int DrawAnimatedMirroredStrip(const TileRow* row, int count, const float* offset, BOB* sprite,
                              const Rect* clip, Surface* surface, int repeat, int mirrorOffset, BOB* blend,
                              uint16_t colour, int strength, int blendMode, int alpha) {
  if (!row || !offset || !clip || !sprite) return 0;
  gAlphaBlitMethod = kAlphaBlendGuarded;
  gAlphaBlitOption = 1;
  // The frame is taken before the loop because DrawCopy changes currFrame. With frame 2 and a
  // mirror offset of 6, the row [0, 1, 0] shows frames 2, 8 and 2.
  const int w = sprite->width, c = sprite->currFrame;
  const float off = std::isfinite(*offset) ? *offset : 0.0f;
  const int y = sprite->y;
  const int r = DrawStrip(
      count, sprite, *clip, surface, repeat, blend, colour, strength, blendMode, alpha, false,
      [&](int k) { return CopyFrame(row, k) == 1 ? c + mirrorOffset : c; },
      [&](int k, int i, int* px, int* py) {
        *px = HorizontalX(k, i, w, off);
        *py = y;
      });
  gAlphaBlitOption = 0;
  return r;
}

int DrawTileStrip(const TileRow* row, int count, const int32_t* offset, BOB* sprite, const Rect* clip,
                  Surface* surface, int repeat, BOB* blend, uint16_t colour, int strength, int blendMode,
                  int alpha) {
  if (!row || !offset || !clip || !sprite) return 0;
  // The copies stack from one height above the offset: height 600 and offset 50 give y -550, 50
  // and 650. Repetitions go sideways from the box's left edge, and the sprite's own place is not
  // used.
  const Rect box = ScreenRows(*clip);
  const int h = sprite->height, w = sprite->width;
  return DrawStrip(
      count, sprite, box, surface, repeat, blend, colour, strength, blendMode, alpha, false,
      [&](int k) { return CopyFrame(row, k); },
      [&](int k, int i, int* px, int* py) {
        *px = box.left + i * w;
        *py = *offset + (k - 1) * h;
      });
}

int DrawAnimatedTileStrip(const TileRow* row, int count, const int32_t* offset, BOB* sprite,
                          const Rect* clip, Surface* surface, int repeat, int mirrorOffset, BOB* blend,
                          uint16_t colour, int strength, int blendMode) {
  if (!row || !offset || !clip || !sprite) return 0;
  const Rect box = ScreenRows(*clip);
  const int h = sprite->height, w = sprite->width, c = sprite->currFrame;
  // Takes no alpha from the caller and draws with 0. Row entries other than 1 show the sprite's
  // present frame.
  return DrawStrip(
      count, sprite, box, surface, repeat, blend, colour, strength, blendMode, 0, false,
      [&](int k) { return CopyFrame(row, k) == 1 ? c + mirrorOffset : c; },
      [&](int k, int i, int* px, int* py) {
        *px = box.left + i * w;
        *py = *offset + (k - 1) * h;
      });
}

int ScrollTileGrid(TileGrid* grid, int dir, int step, int32_t* xOffset, int32_t* yOffset, int tileWidth,
                   int tileHeight) {
  if (!xOffset || !yOffset) return 1;
  // ShiftTileGrid numbers its directions differently: 4 here calls 3 there, 3 calls 4, 2 calls 1
  // and 1 calls 2. A change to one switch must keep these pairs.
  switch (dir) {
    case 4:
      *xOffset -= step;
      // With tiles 320 wide, -315 - 10 = -325 wraps to -5 and the columns move one place left. An
      // offset of exactly -320 does not wrap yet.
      if (tileWidth > 0 && *xOffset < -tileWidth) {
        *xOffset %= tileWidth;
        ShiftTileGrid(grid, 3);
      }
      break;
    case 3:
      *xOffset += step;
      if (tileWidth > 0 && *xOffset > tileWidth) {
        *xOffset %= tileWidth;
        ShiftTileGrid(grid, 4);
      }
      break;
    case 2:
      *yOffset += step;
      if (tileHeight > 0 && *yOffset > tileHeight) {
        *yOffset %= tileHeight;
        ShiftTileGrid(grid, 1);
      }
      break;
    case 1:
      *yOffset -= step;
      if (tileHeight > 0 && *yOffset < -tileHeight) {
        *yOffset %= tileHeight;
        ShiftTileGrid(grid, 2);
      }
      break;
    default: break;
  }
  return 1;
}

int ShiftTileGrid(TileGrid* grid, int dir) {
  if (!grid) return 1;
  // Views the 25 cells as five rows of five, so g[r][c] is cells[r * 5 + c].
  int32_t (*g)[5] = reinterpret_cast<int32_t (*)[5]>(grid->cells);
  switch (dir) {
    case 4:
      for (int r = 0; r < 5; ++r) {
        // Copied from the right end, so no cell is lost before it is read. A row 0 1 0 1 0 becomes
        // 0 0 1 0 1, and the new edge then turns into the mirror of its neighbour, giving 1 0 1 0
        // 1.
        for (int c = 4; c > 0; --c) g[r][c] = g[r][c - 1];
        g[r][0] = MirrorAcrossColumns(g[r][1]);
      }
      break;
    case 3:
      for (int r = 0; r < 5; ++r) {
        // The opposite move, copied from the left end for the same reason, with the new column at
        // the right.
        for (int c = 0; c < 4; ++c) g[r][c] = g[r][c + 1];
        g[r][4] = MirrorAcrossColumns(g[r][3]);
      }
      break;
    case 1:
      // Rows move down, starting with the lowest. A second row of 0 1 0 1 0 then gets a new top
      // row of 3 2 3 2 3.
      for (int r = 4; r > 0; --r)
        for (int c = 0; c < 5; ++c) g[r][c] = g[r - 1][c];
      for (int c = 0; c < 5; ++c) g[0][c] = MirrorAcrossRows(g[1][c]);
      break;
    case 2:
      // Rows move up, starting with the highest, and the new bottom row mirrors the one above it.
      for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 5; ++c) g[r][c] = g[r + 1][c];
      for (int c = 0; c < 5; ++c) g[4][c] = MirrorAcrossRows(g[3][c]);
      break;
    default: break;
  }
  return 1;
}

int DrawTileGridLayer(const TileGrid* grid, const int32_t* xOffset, const int32_t* yOffset, BOB* sprite,
                      Surface* surface) {
  if (!grid || !xOffset || !yOffset || !sprite) return 0;
  Surface* target = Target(surface);
  const int32_t keep = sprite->currFrame;
  for (int r = 0; r < 5; ++r) {
    for (int c = 0; c < 5; ++c) {
      sprite->currFrame = grid->cells[r * 5 + c];
      // Column 1 stands at the offset and column 0 one tile before it, so there is cover on the
      // left when the offset is positive. At scale 1 and offset 0 the columns start at -320, 0,
      // 320, 640 and 960.
      sprite->x = static_cast<int>(gUiScale * 320.0f * static_cast<float>(c - 1) +
                                   static_cast<float>(*xOffset + gScreenRect.left));
      sprite->y = static_cast<int>(gUiScale * 240.0f * static_cast<float>(r - 1) +
                                   static_cast<float>(*yOffset + gScreenRect.top));
      DrawBobClipped(sprite, target, gScreenRect, 0, 0);
    }
  }
  // Only the frame is put back; the sprite's x and y stay at the last tile.
  sprite->currFrame = keep;
  return 1;
}

int DrawTileGrid(const TileGrid* grid, const int32_t* xOffset, const int32_t* yOffset, BOB (*bank)[25],
                 int tileWidth, int tileHeight, Surface* surface, int stars) {
  if (!grid || !xOffset || !yOffset || !bank) return 0;
  Surface* target = Target(surface);
  // A bank row holds 25 stars, so a larger count would read past it.
  const int n = std::clamp(stars, 0, 25);
  for (int r = 0; r < 5; ++r) {
    for (int c = 0; c < 5; ++c) {
      const int v = grid->cells[r * 5 + c];
      // The variant indexes the bank, so a value outside 0 to 3 is skipped before it is used.
      if (v < 0 || v > 3) continue;
      const int ox = *xOffset + (c - 1) * tileWidth + gScreenRect.left;
      const int oy = *yOffset + (r - 1) * tileHeight + gScreenRect.top;
      for (int k = 0; k < n; ++k) {
        BOB& star = bank[v][k];
        const int x = ox + star.xv, y = oy + star.yv;
        // A margin of 16 pixels at the left and top and 30 at the bottom lets stars partly off the
        // screen be drawn; those farther out are skipped. The base in xv and yv is not changed, so
        // the place can be worked out afresh each time.
        if (x > -16 && x <= gScreenWidth && y > -16 && y <= gScreenHeight + 30) {
          star.x = x;
          star.y = y;
          DrawBobClipped(&star, target, gScreenRect, 0, 1);
        }
      }
    }
  }
  return 1;
}

int TilePicture(Surface* source, Surface* destination, int sourceWidth, int sourceHeight,
                int destinationWidth, int destinationHeight, int columns, int rows, int whole, int align) {
  if (!source || !destination || columns < 1 || rows < 1) return 0;
  const int tw = sourceWidth / columns, th = sourceHeight / rows;
  // A source with fewer pixels than columns or rows gives a tile size of 0, which would be divided
  // by next.
  if (tw < 1 || th < 1) return 0;
  // The extra tile covers the remainder: 800 across with tiles of 300 gives 2 + 1 = 3. On an exact
  // fit the last copy lies wholly past the edge.
  const int across = destinationWidth / tw + 1, down = destinationHeight / th + 1;
  Rect from{0, 0, sourceWidth, sourceHeight};
  if (!whole && align == 1) {
    // With a source 600 wide in 3 columns the centre tile runs from 200 to 400. If whole is set,
    // or align is neither 1 nor 2, the full source goes into each tile.
    from = Rect{(sourceWidth - tw) / 2, (sourceHeight - th) / 2, 0, 0};
  } else if (!whole && align == 2) {
    from = Rect{sourceWidth - tw, sourceHeight - th, 0, 0};
  }
  if (!whole && (align == 1 || align == 2)) {
    from.right = from.left + tw;
    from.bottom = from.top + th;
  }
  FillSurface(destination, 0, nullptr);
  int mode = 0, last = 0;
  for (int r = 0; r < down; ++r) {
    for (int c = 0; c < across; ++c) {
      BlitMirrored(source, destination, from, Rect{c * tw, r * th, (c + 1) * tw, (r + 1) * th}, mode);
      last = mode;
      // Along a row the mode swaps within its pair, 0 with 1 or 2 with 3.
      mode = mode == 0 ? 1 : mode == 1 ? 0 : mode == 2 ? 3 : 2;
    }
    // The next row starts with the other pair. Three tiles across give 0 1 0, then 2 3 2, then 0 1
    // 0 again.
    mode = (last == 0 || last == 1) ? 2 : 0;
  }
  return 1;
}
