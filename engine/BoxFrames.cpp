/*
 * Draws box outlines as rows of short sprite segments, either complete at once or animated.
 * DrawBox goes through DrawEdge, which hands a finished temporary item to DrawGrowingEdge;
 * animated edges live in items, which AllocItems must create before SetItem can fill them. Growing
 * and retracting share an item's drawn count and progress, and both end in DrawSegments, which
 * moves and stretches the edge sprites onto gBackBuffer.
 */
#include "engine/BoxFrames.h"

#include <algorithm>

#include "engine/BobDraw.h"
#include "engine/FrameTiming.h"

namespace {
// Cells are 20 pixels at UI scale 1.0.
int CellSize() { return static_cast<int>(20 * gUiScale); }
constexpr int kGrowStep = 4;  // segments a frame at the reference rate

// A fresh item: nothing drawn yet.
BoxFrameItem MakeItem(uint32_t vertical, int x, int y, int wCells, int hCells, int dir,
                      uint32_t done) {
  BoxFrameItem item;
  item.vertical = vertical;
  item.x = x;
  item.y = y;
  item.wCells = wCells;
  item.hCells = hCells;
  item.dir = dir;
  item.done = done;
  return item;
}
}  // namespace

BoxFrames::~BoxFrames() { FreeItems(); }

void BoxFrames::AllocItems() {
  for (BoxFrameItem*& item : items) {
    if (!item) item = new BoxFrameItem;
    item->progress = 0.0f;
  }
}

void BoxFrames::FreeItems() {
  for (BoxFrameItem*& item : items) {
    delete item;
    item = nullptr;
  }
}

// Does nothing when n is out of range or the item is not allocated; otherwise the drawn counts and
// progress restart from zero.
void BoxFrames::SetItem(int n, uint32_t vertical, int x, int y, int wCells, int hCells, int dir,
                        uint32_t done) {
  if (n < 0 || n >= kItems || !items[n]) return;
  BoxFrameItem& item = *items[n];
  item = MakeItem(vertical, x, y, wCells, hCells, dir, done);
  item.edgeLength = static_cast<int32_t>(20 * gUiScale);
}

void BoxFrames::DrawSegments(const BoxFrameItem& item, int count, int length) {
  BOB* bob = item.vertical ? edgeV : edgeH;
  if (!bob || !bob->state || length <= 0) return;
  const int start = item.vertical ? item.y : item.x;
  // Going left or up, the first segment ends 3 pixels past the start: from 100 with length 10,
  // segments are placed at 93, 83, 73.
  const int first = item.dir < 0 ? start - length + 3 : start;
  const int step = item.dir < 0 ? -length : length;
  for (int i = 0; i < count; ++i) {
    const int at = first + i * step;
    if (item.vertical) {
      SetBobPosition(bob, item.x, at);
      DrawBobScaled(bob, 20, length, gBackBuffer, 0);
    } else {
      SetBobPosition(bob, at, item.y);
      DrawBobScaled(bob, length, 20, gBackBuffer, 0);
    }
  }
}

void BoxFrames::DrawGrowingEdge(BoxFrameItem* item) {
  if (!item) return;
  item->edgeLength = 10;
  const int n = 2 * std::max(0, item->vertical ? item->hCells : item->wCells);
  int32_t& drawn = item->vertical ? item->drawnH : item->drawnW;
  if (item->done) {
    // The retraction uses progress as its timer; a leftover growth count such as 12 would make it
    // shrink on every call.
    item->progress = 0.0f;
    DrawSegments(*item, n, 10);
    return;
  }
  // Drawing comes before advancing, so a fresh edge shows nothing on its first call: at speed
  // factor 1, 5 cells show 0, 4, 8 and then all 10 segments.
  DrawSegments(*item, std::min(drawn, n), 10);
  const float step = kGrowStep / gSpeedFactor;
  if (step > 0.0f) item->progress += step;
  drawn = static_cast<int32_t>(item->progress);
  if (drawn >= n) {
    drawn = n;
    item->done = 1;
  }
}

void BoxFrames::DrawRetractingItems() {
  const int count = std::clamp(itemCount, 0, kItems);
  for (int i = 0; i < count; ++i) {
    BoxFrameItem* item = items[i];
    if (!item) continue;
    const int length = item->edgeLength - 2;
    edgeLength = length;
    int32_t& drawn = item->vertical ? item->drawnH : item->drawnW;
    DrawSegments(*item, drawn, length);
    if (drawn == 0) item->done = 0;
    if (item->progress <= 1.0f) item->progress += growSpeed / gSpeedFactor;
    // Ten segments go each time progress reaches 1: with growSpeed 1, on every call at speed
    // factor 1 and every second call at 2.
    if (item->progress >= 1.0f) {
      drawn = std::max(0, drawn - 10);
      item->progress -= 1.0f;
    }
  }
}

void BoxFrames::DrawEdge(int x, int y, int wCells, int hCells, int dir, uint32_t vertical) {
  BoxFrameItem item = MakeItem(vertical, x, y, wCells, hCells, dir, 1);
  DrawGrowingEdge(&item);
}

Rect BoxFrameExtent(int x, int y, int wCells, int hCells) {
  const int c = CellSize();
  return Rect{x, y, x + wCells * c + kBoxFrameRim, y + hCells * c + kBoxFrameRim};
}

// At UI scale 1.0, a box of 3 by 2 cells at (10, 10) has its interior from (15, 15) to (70, 50).
Rect BoxFrameInterior(int x, int y, int wCells, int hCells) {
  const int c = CellSize();
  return Rect{x + kBoxFrameRim, y + kBoxFrameRim, x + wCells * c, y + hCells * c};
}

void BoxFrames::DrawBox(int x, int y, int wCells, int hCells) {
  const int c = CellSize();
  DrawEdge(x, y + hCells * c, wCells, hCells, 1, 0);
  DrawEdge(x + 4, y, wCells, hCells, 1, 0);
  DrawEdge(x, y, wCells, hCells, 1, 1);
  DrawEdge(x + wCells * c, y + 4, wCells, hCells, 1, 1);
}

void BoxFrames::DrawBoxWithPicture(int x, int y, int wCells, int hCells, BOB* picture, int mode) {
  const int c = CellSize();
  if (picture && mode == 0) {
    SetBobPosition(picture, x, y);
    DrawBobScaled(picture, wCells * c, hCells * c, gBackBuffer, 0);
  } else if (picture && mode == 1) {
    FillWithTilesAt(picture, gBackBuffer, wCells * c, hCells * c, 0, x, y);
  }
  // Drawn last so that the outline lies over the picture.
  DrawBox(x, y, wCells, hCells);
}
