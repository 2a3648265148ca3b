#pragma once
// Box outlines built from two edge sprites (horizontal and vertical edges),
// drawn at once or grown edge by edge when a screen opens and shrunk again
// when it closes, at a pace that does not depend on the frame rate.
#include <cstdint>

#include "engine/Bob.h"

// The edge sprites gEdgeBobH and gEdgeBobV are cut from "line.BMP" by the
// glyph start-up.
#include "engine/BitmapFont.h"

struct BoxFrameItem {
  uint32_t vertical = 0;  // 0 horizontal, 1 vertical
  int32_t x = 0, y = 0;   // start point
  int32_t wCells = 0, hCells = 0;
  int32_t dir = 1;        // 1 right or down from the start, -1 left or up
  uint32_t done = 0;      // 1 when fully grown
  int32_t drawnW = 0, drawnH = 0;
  float progress = 0.0f;
  int32_t edgeLength = 0;  // segment length in pixels
};

// The edge art's line and glow lie in the first pixels of its cell: a box's
// frame shows this far past the end of its cells, right and below.
constexpr int kBoxFrameRim = 5;
// What DrawBox (or DrawBoxWithPicture) at (x, y) with that many cells covers,
// and the room inside its frame.
Rect BoxFrameExtent(int x, int y, int wCells, int hCells);
Rect BoxFrameInterior(int x, int y, int wCells, int hCells);

class BoxFrames {
 public:
  static constexpr int kItems = 30;

  BoxFrames() = default;
  virtual ~BoxFrames();

  BOB* edgeH = nullptr;
  BOB* edgeV = nullptr;
  BoxFrameItem* items[kItems] = {};
  int32_t itemCount = 0;
  int32_t edgeLength = 20;
  float growSpeed = 1.0f;

  constexpr void SetEdgeBobs() {
    edgeH = &gEdgeBobH;
    edgeV = &gEdgeBobV;
  }
  void AllocItems();
  void FreeItems();
  void SetItem(int n, uint32_t vertical, int x, int y, int wCells, int hCells, int dir, uint32_t done);
  void DrawGrowingEdge(BoxFrameItem* item);
  void DrawRetractingItems();
  void DrawEdge(int x, int y, int wCells, int hCells, int dir, uint32_t vertical);
  void DrawBox(int x, int y, int wCells, int hCells);
  void DrawBoxWithPicture(int x, int y, int wCells, int hCells, BOB* picture, int mode);

 private:
  void DrawSegments(const BoxFrameItem& item, int count, int length);
};

extern BoxFrames gBoxFrames;
