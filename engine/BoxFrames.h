#pragma once
// Box frames: outlines of menus and tables built from the two edge sprites,
// whose edges can grow when a screen opens and shrink when it closes.
#include <cstdint>

struct BOB;

constexpr int kBoxFrameItems = 30;

// One edge of a box frame.
struct BoxFrameItem {
  uint32_t vertical = 0;
  int32_t x = 0, y = 0;
  int32_t wCells = 0, hCells = 0;
  int32_t dir = 1;
  uint32_t done = 0;
  int32_t drawnW = 0, drawnH = 0;
  float progress = 0.0f;
  int32_t edgeLength = 0;
};

class BoxFrames {
 public:
  BoxFrames() = default;
  virtual ~BoxFrames();
  BoxFrames(const BoxFrames&) = delete;
  BoxFrames& operator=(const BoxFrames&) = delete;

  BOB* edgeH = nullptr;
  BOB* edgeV = nullptr;
  BoxFrameItem* items[kBoxFrameItems] = {};
  int32_t itemCount = 0;
  int32_t edgeLength = 20;
  float growSpeed = 1.0f;

  // Points the edges at the edge sprites of the glyph start-up.
  void SetEdgeBobs();
  // Makes the 30 items (once; a second call keeps the ones there are).
  void AllocItems();
  void FreeItems();
};

extern BoxFrames gBoxFrames;
