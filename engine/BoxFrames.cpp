#include "engine/BoxFrames.h"

#include "engine/BitmapFont.h"

BoxFrames::~BoxFrames() { FreeItems(); }

void BoxFrames::SetEdgeBobs() {
  edgeH = &gEdgeBobH;
  edgeV = &gEdgeBobV;
}

void BoxFrames::AllocItems() {
  for (BoxFrameItem*& item : items) {
    if (!item) item = new BoxFrameItem{};
  }
}

void BoxFrames::FreeItems() {
  for (BoxFrameItem*& item : items) {
    delete item;
    item = nullptr;
  }
}
