// The HUD's shapes: lineup icons in the Next Shape strips, each player's
// falling shape as its sprite or as a magnified live view of the screen
// around it, the shapes give and go hands the first seat next, and the
// per-frame refresh of the give-and-go queue.
#include <algorithm>
#include <cstring>

#include "common/FrontEnd.h"
#include "engine/Bob.h"
#include "engine/BobDraw.h"
#include "engine/Display.h"
#include "engine/FrameTiming.h"
#include "engine/Input.h"
#include "engine/PlayerSeat.h"
#include "scores/Hud.h"
#include "scores/HudLiveView.h"
#include "scores/TitleShapeTimer.h"
#include "tumblix/Arena.h"
#include "tumblix/GameWorld.h"
#include "tumblix/Player.h"

// One timer serves the icons of all kinds, so each animated icon drawn in a frame moves it
// forward.
float gHudIconTimer = 0.0f;

namespace {

constexpr int kDikC = 0x2E;

// The live view's work sprite: one 800 x 600 frame keyed on black, made at
// the first capture and kept for the run.
struct LiveView {
  BOB bob;
  ~LiveView() { DestroyBob(&bob); }
  // Creates the sprite on demand and gives null when that fails, so callers must test the result.
  BOB* Get() {
    if (!bob.state && !CreateBob(&bob, 0, 0, kLiveViewWidth, kLiveViewHeight, 1,
                                 BobAttrSingleFrame | BobAttrVisible, kSystemMemory, 0, 16)) {
      return nullptr;
    }
    return &bob;
  }
};
LiveView gLiveView;

// The whole-shape sprite of main shape `index` (the one the shape is drawn
// with in the arena), its frame set to the shape's own; null when it has none.
BOB* ShapeSpriteOf(GameWorld& world, int index) {
  if (index < 0 || index > 3) return nullptr;
  Player* p = world.players[index];
  if (!p) return nullptr;
  BOB* bob = p->shapeBob;
  // A player without its own sprite falls back on the arena's sprite for its kind, which several
  // players can share.
  if (!bob && p->shapeKind >= 0 && p->shapeKind <= 6 && p->arena) bob = p->arena->shapeBobs[p->shapeKind];
  if (!bob || !bob->state) return nullptr;
  // The frame is copied only when the player's sprite state refers to this very bob; a frame
  // number from another sprite would not fit it.
  if (p->shapeSprite.bob == bob) bob->currFrame = p->shapeSprite.currFrame;
  // Keeps the frame inside the sprite: with 4 frames, 6 becomes 3. The inner max keeps the upper
  // bound at 0 or more, as std::clamp requires.
  bob->currFrame = std::clamp(bob->currFrame, 0, std::max(bob->numFrames - 1, 0));
  return bob;
}

}  // namespace

BOB* LiveViewSprite() { return gLiveView.Get(); }

int GameWorld::DrawLineupIcon(int x, int y, int size, int kind, int animate, int alpha) {
  RefreshTitleShapeSkin(arena);
  if (kind < 0 || kind > 6) return 1;
  BOB& sprite = gFrontEnd.titleShapes[kind];
  // The position is scaled here but `size` is used as given, so size 10 draws 60 x 50 pixels at
  // any scale. DrawShapeIcon does the reverse.
  SetBobPosition(&sprite, static_cast<int>(x * gUiScale), static_cast<int>(y * gUiScale));
  if (animate != 0) {
    RunTitleShapeTimer(gFrontEnd.titleShapeTimers[kind], &sprite);
    if (arena) arena->UpdateBlockAnimation(&sprite);
    // With gSpeedFactor at 1, every second animated call reaches 2 and steps the frame; at 2 it
    // takes four calls.
    gHudIconTimer += 1.0f / gSpeedFactor;
    if (gHudIconTimer >= 2.0f) {
      AnimateBob(&sprite);
      gHudIconTimer = 0.0f;
    }
  }
  DrawBobScaledAlpha(&sprite, 6 * size, 5 * size, gBackBuffer, alpha);
  // The sprite is shared with the front end, so this must wait until the draw has used the icon's
  // position.
  PutTitleShapesHome();
  return 1;
}

void GameWorld::DrawShapeIcon(int shape, int x, int y, int size) {
  BOB* bob = ShapeSpriteOf(*this, shape);
  if (!bob) return;
  SetBobPosition(bob, x, y);
  // The scaled size stays a float until the last step. Size 5 at scale 1.25 is 6.25 and draws 37 x
  // 31 pixels; cutting it to 6 first would give 36 x 30.
  const float scaled = static_cast<float>(size) * gUiScale;
  DrawBobScaled(bob, static_cast<int>(scaled * 6.0f), static_cast<int>(scaled * 5.0f), gBackBuffer, 0);
}

void GameWorld::DrawPlayerPreview(int seat, int x, int y, int size, int mode, int32_t viewRows,
                                  int32_t viewColumns, uint8_t* viewInArena) {
  if (seat < 0 || seat > 3 || !seats[seat] || !arena) return;
  const int shape = seats[seat]->shapeIndex;
  // This test also covers a bad shape index and a missing player, so `p` can be used below without
  // a check. A shape without a sprite gets no live view either.
  if (!ShapeSpriteOf(*this, shape)) return;
  Player* p = players[shape];
  if (mode == 0) {
    DrawShapeIcon(shape, x, y, size);
    return;
  }
  if (mode != 1 && mode != 2) return;
  BOB* view = LiveViewSprite();
  if (!view) return;
  const int32_t* anchor = mode == 1 ? p->particleAnchor : p->previewAnchor;
  // The capture copies what is already in the back buffer, so anything drawn later in the frame is
  // absent from the view.
  CaptureLiveView(anchor, gBackBuffer, BobCurrentFrame(view), p->shapeKind, viewRows, viewColumns,
                  viewInArena);
  const LiveViewSize v = LiveViewExtent(arena->cellSize, viewRows, viewColumns);
  // Each arena cell becomes `size` pixels wide and high: 6 rows by 8 columns at size 10 fill 80 x
  // 60 pixels, whatever the arena's own cell size.
  const Rect dst{x, y, x + viewColumns * size, y + viewRows * size};
  BlitBobAlpha(view, gBackBuffer, dst, Rect{0, 0, v.width, v.height}, 0, 0);
}

void GameWorld::CaptureLiveView(const int32_t* anchor, Surface* source, Surface* target, int kind,
                                int32_t viewRows, int32_t viewColumns, uint8_t* viewInArena) {
  // Ctrl+C switches between keeping the view inside the arena and inside the frame. Clearing
  // gKeyReleased stops the held key from switching again on the next call. This runs before the
  // null checks, so it works even when nothing can be captured.
  if (viewInArena && IsCtrlDown() && gKeyState[kDikC] && gKeyReleased) {
    *viewInArena = *viewInArena == 1 ? 0 : 1;
    gKeyReleased = 0;
  }
  if (!anchor || !source || !target || !arena) return;
  const int c = arena->cellSize;
  const LiveViewSize v = LiveViewExtent(c, viewRows, viewColumns);
  const int W = v.width, H = v.height;
  // Only the area that is copied and drawn is cleared.
  const Rect cleared{0, 0, W, H};
  if (!cleared.Empty()) FillSurface(target, 0, &cleared);

  const int half = c / 2;
  // The view is centred sideways on the anchor and starts one cell below it, or one and a half for
  // kind 0. With c = 20, W = 160, anchor[27] = 300 and anchor[28] = 100, x is 310 - 80 = 230 and
  // y0 is 120, or 130 for kind 0.
  const int cx = anchor[27] + half;
  const int y0 = anchor[28] + c + (kind == 0 ? half : 0);
  int x = cx - W / 2;
  if (viewInArena && *viewInArena == 1) {
    const int64_t right = static_cast<int64_t>(arena->originX) + static_cast<int64_t>(arena->columns) * c - W;
    // The left limit is applied last, so a view wider than the arena lines up with the arena's
    // left edge. With originX 100, 20 columns of 20 and W = 160, the largest x is 340.
    x = static_cast<int>(std::max<int64_t>(std::min<int64_t>(x, right), arena->originX));
  } else {
    x = std::max(std::min(x, kLiveViewWidth - W), 0);
  }
  int y = std::max(y0, 0);
  // A view that would pass the bottom is moved up whole, not cut: H = 120 at y = 520 starts at
  // 480.
  if (y + H > kLiveViewHeight) y = kLiveViewHeight - H;
  KeyedAlphaBlit(source, target, Rect{x, y, x + W, y + H}, Rect{0, 0, W, H}, 0, 0, 0, 0, 1);
}

int GameWorld::RefreshHudPanels() {
  if (!arena) return 1;
  PlayerSeat* first = seats[0];
  HudPanel* panels = gHudPanels;

  // 1. Seat 0's average and current drop speed.
  if (first && first->stats.landings > 0) {
    panels[8].value = static_cast<float>(first->stats.dropSpeedSum) / static_cast<float>(first->stats.landings);
    panels[10].value = first->stats.dropSpeed;
  } else {
    panels[8].value = 0.0f;
    panels[10].value = 0.0f;
  }

  // 2 to 5. The shapes that seat 0 would take over next.
  arena->hudQueueCount = 0;
  const int s = first ? first->shapeIndex : 0;
  // Each pick starts from the one before it. If the first pick returns the starting shape, there
  // is no other shape to hand over and the queue is left empty.
  const int a = PickNextPlayer(s, 0);
  const int b = PickNextPlayer(a, 0);
  const int c = PickNextPlayer(b, 0);
  HudPanel& inactive = panels[kHudInactive];
  inactive.shownKind = arena->currentShape;
  auto sprite = [this](int k) -> ShapeSprite* {
    // The queue holds pointers into the players, not copies, so it must be rebuilt before a player
    // is replaced or freed. A missing player gives null.
    return k >= 0 && k <= 3 && players[k] ? &players[k]->shapeSprite : nullptr;
  };
  if (a == s) {
    arena->nextShapeKind = -1;
    arena->hudQueueCount = 0;
    inactive.listCount = 0;
  } else {
    inactive.listCount = 1;
    inactive.listed[0] = a;
    ++arena->hudQueueCount;
    arena->nextShapeKind = a >= 0 && a <= 3 && players[a] ? players[a]->shapeKind : -1;
    arena->hudQueueSprites[0] = sprite(a);
    // Later picks are listed only when they differ from the first. From shape 0, picks 1, 2, 3
    // list all three, while picks 1, 0, 1 list just 1 and 0.
    if (b != a) {
      inactive.listCount = 2;
      inactive.listed[1] = b;
      ++arena->hudQueueCount;
      arena->hudQueueSprites[1] = sprite(b);
    }
    if (c != a) {
      inactive.listCount = 3;
      inactive.listed[2] = c;
      ++arena->hudQueueCount;
      arena->hudQueueSprites[2] = sprite(c);
    }
  }

  // 6. The seats' shape kinds.
  auto kindOf = [this](int seat) -> int32_t {
    const PlayerSeat* st = seats[seat];
    if (!st || st->shapeIndex < 0 || st->shapeIndex > 3 || !players[st->shapeIndex]) return -1;
    return players[st->shapeIndex]->shapeKind;
  };
  panels[3].seatShapeKind = kindOf(0);
  // Seats 1 to 3 must also be active to show a kind, while seat 0 is shown without that test; -1
  // means no kind.
  for (int k = 1; k <= 3; ++k) panels[3 + k].seatShapeKind = seats[k] && seats[k]->active ? kindOf(k) : -1;

  // 7.
  arena->hudQueueWord = 4;
  return 1;
}
