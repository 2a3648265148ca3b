// The score lists' tile strip: the panel texture cut into a tile the width
// of the left panel, drawn as a vertical strip of seven copies that scrolls
// with the list.
#include "scores/ListTileStrip.h"

#include "common/FrontEnd.h"
#include "engine/Bob.h"
#include "engine/BobDraw.h"
#include "engine/Display.h"
#include "engine/PressRecord.h"
#include "options/MenuScreens.h"

ListTileStrip gListTiles;

namespace {

BOB gTile;  // frame 0 as the texture, frame 1 mirrored top to bottom

int Scaled(int v) { return static_cast<int>(static_cast<float>(v) * gUiScale); }

// The tile: the whole texture stretched to the tile's size, its light top
// and dark foot making the strip's bands (black without a texture).
bool MakeTile(FrontEnd& fe) {
  if (gTile.frames[0] && gTile.frames[1]) return true;
  const int w = Scaled(kListTileWidth), h = Scaled(kListTileHeight);
  if (w <= 0 || h <= 0) return false;
  if (!CreateBob(&gTile, 0, 0, w, h, 2, BobAttrMultiFrame | BobAttrVisible, kSystemMemory, 0, 16)) return false;
  for (int f = 0; f < 2; ++f) gTile.frames[f]->Fill(0, nullptr);
  const BOB& texture = fe.textBackdrop;
  Surface* picture = texture.state ? texture.frames[0] : nullptr;
  if (picture && texture.width > 0 && texture.height > 0) {
    const Rect all{0, 0, texture.width, texture.height};
    const Rect whole{0, 0, w, h};
    BlitMirrored(picture, gTile.frames[0], all, whole, 0);
    BlitMirrored(picture, gTile.frames[1], all, whole, 2);
  }
  return true;
}

}  // namespace

void DrawListTileStrip(FrontEnd& fe) {
  if (!gBackBuffer || !MakeTile(fe)) return;
  const Rect panel{0, 0, Scaled(kListTileWidth), Scaled(600)};
  DrawTileStrip(&gListTiles.row, kListTileCount, &gListTiles.offset, &gTile, &panel, gBackBuffer, 1, nullptr, 0, 0,
                0, 0);
}

void ScrollListTileStrip(int dir, int step) {
  ScrollTileRow(&gListTiles.row, dir, step, &gListTiles.offset, kListTileCount, Scaled(kListTileHeight));
}

void ResetListTileStrip() { gListTiles = ListTileStrip{}; }

void ReleaseListTileStrip() {
  DestroyBob(&gTile);
  gTile = BOB{};
}

ScoreListArrows PlaceScoreListArrows(const char* panel, bool acting) {
  const auto at = [](int x, int y) {
    return plat::Rect{Scaled(x), Scaled(y), Scaled(x) + kArrowWidth, Scaled(y) + kArrowHeight};
  };
  const ScoreListArrows arrows{at(278, 25), at(278, 45), at(278, 550), at(278, 570)};
  if (acting) {
    NotePressable("scroll up", panel, arrows.scrollUp);
    NotePressable("scroll down", panel, arrows.scrollDown);
    NotePressable("page up", panel, arrows.pageUp);
    NotePressable("page down", panel, arrows.pageDown);
  }
  return arrows;
}
