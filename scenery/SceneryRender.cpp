// Drawing the level in force once a frame, behind the arena and the shapes:
// the pictures of a picture level in their draw order, each with its
// animation, strip or tiling, clip box, alpha, colour blend, filter and
// bursts; the scroll placement; the arena backdrop; the preview that draws
// the scenery scaled into a rectangle of the screen.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/AlphaBlit.h"
#include "engine/BlendModes.h"
#include "engine/BobDraw.h"
#include "engine/FrameTiming.h"
#include "engine/Input.h"
#include "engine/filters/SlotFilters.h"
#include "platform/Random.h"
#include "scenery/LevelScenery.h"
#include "scenery/editors/PictureSettings.h"
#include "tumblix/Arena.h"
#include "tumblix/GameWorld.h"
#include "tumblix/Player.h"

// With 0 here DrawPicture passes alpha 0 for a picture, leaves the sign of its stored alpha alone
// and selects no alpha work surface.
uint32_t gAlphaOn = 1;
// A latch that makes one press count once: DrawPicture clears it when a click lands on an eruption
// picture, and Render sets it again once the button is up. The pictures share it, so where two of
// them overlap the one drawn first takes the click.
uint32_t gBurstClickArmed = 1;

namespace {

// A divisor for per-frame steps. Zero, negative, infinite and NaN factors give 1, so the divisions
// by it stay defined.
float Factor() { return gSpeedFactor > 0.0f && std::isfinite(gSpeedFactor) ? gSpeedFactor : 1.0f; }

// The back buffer stands in for the given surface until the scope ends.
class BackBufferSwap {
 public:
  // A null surface leaves gBackBuffer as it is, and the destructor then puts back the same
  // pointer.
  explicit BackBufferSwap(Surface* surface) : kept_(gBackBuffer) {
    if (surface) gBackBuffer = surface;
  }
  ~BackBufferSwap() { gBackBuffer = kept_; }
  // A copy would write the kept pointer back a second time, when its own scope ends.
  BackBufferSwap(const BackBufferSwap&) = delete;
  BackBufferSwap& operator=(const BackBufferSwap&) = delete;

 private:
  Surface* kept_;
};

bool IsEffect(float e, float value) { return e == value; }

}  // namespace

int LevelScenery::Render(int advance, Surface* surface) {
  // The swap comes before the first return, so each way out of Render restores the back buffer
  // through the destructor.
  BackBufferSwap swap(surface);
  if (!arena || !arena->settings || arena->settings->ReadWord(14) != 1) return 1;
  // The backdrop alone draws nothing here.
  if (levelKind <= kLevelBuiltInLast) {
    RenderBuiltInLevel(advance);
    return 1;
  }
  if (levelKind != kLevelPicture) return 1;
  if (!gMouseButtons[0]) gBurstClickArmed = 1;
  const int scrolling = arena->settings->ReadWord(70);
  // This has to run before the pictures are drawn, since it sets arenaRect, which serves as a clip
  // box, and the y of the scrolling pictures.
  if (scrolling == 1 || scrolling == 2) ApplyScrollOffsets();
  const int count = PictureCount();
  // Pictures in draw order; equal orders in picture order, an order of the
  // picture count or more never.
  int order[kLevelPictures];
  int n = 0;
  // Each picture matches at most one k, so order cannot overflow. Three pictures with draw orders
  // 1, 0, 1 give the sequence 1, 0, 2. A negative order matches no k either.
  for (int k = 0; k < count; ++k) {
    for (int p = 0; p < count; ++p) {
      if (activeFrame.pictureRecord[p].drawOrder == k) order[n++] = p;
    }
  }
  for (int i = 0; i < n; ++i) DrawPicture(order[i], advance, scrolling, gBackBuffer);
  RunTimedReload();
  return 1;
}

// Draws one picture into target. With advance 0 it draws the present state without moving
// animation, strip offsets or bursts.
void LevelScenery::DrawPicture(int p, int advance, int scrolling, Surface* target) {
  PictureLevelFrame& f = activeFrame;
  PictureRecord& r = f.pictureRecord[p];
  BOB& bob = pictureBobs[p];
  // 1. The alpha of this draw: none while alpha is off; in the scrolling
  // modes a negative alpha turns positive for good.
  if (gAlphaOn && (scrolling == 1 || scrolling == 2) && r.alphaBlending < 0) {
    r.alphaBlending = AbsInt(r.alphaBlending);
  }
  const int alpha = gAlphaOn ? r.alphaBlending : 0;
  // A negative alpha gets this far only outside scrolling modes 1 and 2, because the step above
  // has made it positive there.
  if (alpha < 0) gAlphaWorkSurface = alphaWorkBobs[p].frames[0];
  if (r.usePicture != 1) return;
  // 3. The clip box.
  const Rect clip = r.clipToArena == 1 ? arenaRect : clipRects[p];
  // 4. The colour blend.
  currentBob = &bob;
  // Stays null for flip mode 0, where the blend is done here and currentBob points at the result.
  // The strip modes hand it to their drawers, which blend copy by copy.
  BOB* blend = nullptr;
  uint16_t colour = 0;
  const int flip = f.flipMode[p];
  const int blendMode = gPictureBlendMode[p];
  const int strength = gPictureBlendStrength[p];
  BOB& work = blendBobs[p];
  if (arena->settings->ReadWord(123) == 1 && blendMode > 0 && work.frames[0]) {
    colour = PackEmitterColor(arena->look.pictureBlends[p].colour);
    work.x = bob.x;
    work.y = bob.y;
    currentBob = &work;
    // The part of the picture that shows, in screen coordinates. When it is empty the blend is
    // skipped and the plain sprite goes on to the clipped draw.
    const Rect area = plat::Intersect(Rect{work.x, work.y, work.x + work.width, work.y + work.height}, clip);
    if (area.Empty()) {
      currentBob = &bob;
    } else if (flip == 0) {
      // The same part relative to the sprite: at x 700 with a clip edge at 800, a sprite 200 wide
      // gives columns 0 to 100. One rectangle serves as source and destination, so the pixels keep
      // their place. The blend takes the frame from before this call's animation step.
      const Rect inside{area.left - work.x, area.top - work.y, area.right - work.x, area.bottom - work.y};
      Surface* from = BobCurrentFrame(&bob);
      if (from && BlendBlit(blendMode, from, work.frames[0], inside, inside, 0, colour, strength)) {
        blendDirty_[p] = 1;
        if (gPictureFilterOn[p] == 1) ApplyFilterSlot(p, work.frames[0], 0);
      } else {
        currentBob = &bob;
      }
    } else {
      blend = &work;
      // Marked before the strip is drawn, because the strip drawer reports nothing back about
      // whether it wrote to the blend sprite.
      blendDirty_[p] = 1;
    }
  }
  // 5. Animation.
  const int mode = f.animationMode[p];
  if (advance) {
    if (mode == 1 || mode == 2) {
      SetBobAnimSpeed(&bob, f.animationSpeed[p]);
      AnimateBobTimed(&bob, 0);
    } else if (mode == 3) {
      // Mode 3 waits, then runs its animation once. With a factor of 2 the timer gains 0.5 a call,
      // so from 0 a pause of 100 is passed on call 201.
      runTimer[p] += 1.0f / Factor();
      if (runTimer[p] > runPause[p]) {
        SetBobAnimSpeed(&bob, f.animationSpeed[p]);
        const int32_t before = bob.animIndex;
        AnimateBobTimed(&bob, 0);
        // The index coming back to 0 from another value marks the end of a run. The timer then
        // restarts, and the picture waits for a new pause at a new x.
        if (bob.animIndex == 0 && before != 0) {
          runTimer[p] = 0.0f;
          runPause[p] = static_cast<float>(plat::Random() % 2000 + 70);
          bob.x = plat::Random() % 800;
        }
      }
    }
  }
  // 6. The drawing by flip mode.
  const bool animated = mode >= 1 && mode <= 3;
  // Flip modes 1 and 2 are held to half the frame limit, which leaves room for a second, mirrored
  // set of frames behind the first.
  const int frames = std::clamp(f.frameCount[p], 1, flip == 1 || flip == 2 ? kBobMaxFrames / 2 : kBobMaxFrames);
  // The distance from a frame to its mirror image. With 6 frames, frame 2 has its mirror at 8, or
  // at 12 when blendingEffect is 1.
  const int mirrorOffset = f.effectBlock[p].blendingEffect == 1.0f ? 10 : frames;
  switch (flip) {
    case 0:
      if (mode == 3) {
        // Shown only during a run. When the run ended in this very call the timer is already 0, so
        // the picture is hidden at once.
        if (runTimer[p] > runPause[p]) DrawBobClipped(currentBob, target, clip, 0, 0);
      } else {
        DrawBobClipped(currentBob, target, clip, 0, AbsInt(alpha) >= 1 ? alpha : 0);
      }
      break;
    case 1:
    case 3: {
      // A reference, so that the scrolling below is kept for the next frame.
      float& offset = stripStates[p].offset();
      if (advance) {
        // A leftward velocity scrolls the strip left, wrapping the same way.
        const float v = std::isfinite(f.xVelocity[p]) ? f.xVelocity[p] / Factor() : 0.0f;
        // The sign goes into the direction and the size into the step: velocity -3 with factor 1.5
        // becomes direction 3, step 2.
        ScrollStripF(&stripRows[p], v < 0.0f ? 3 : 4, std::fabs(v), &offset, kStripCopies, f.scaledWidth[p]);
      }
      if (animated) {
        DrawAnimatedMirroredStrip(&stripRows[p], kStripCopies, &offset, &bob, &clip, target, 1, mirrorOffset,
                                  blend, colour, strength, blendMode, alpha);
      } else {
        DrawMirroredStrip(&stripRows[p], kStripCopies, &offset, &bob, &clip, target, 1, blend, colour, strength,
                          blendMode, alpha);
      }
      break;
    }
    case 2:
    case 4: {
      // Pictures in flip modes 2 and 4 share verticalStripRow, while the horizontal strips have a
      // row for each picture.
      LayerOffset& v = verticalStrip();
      if (advance) {
        // Clamped before the cast, since converting a float outside the range of int is undefined.
        // The fraction is cut toward zero, so -2.7 gives -2.
        const float speed = std::isfinite(f.yVelocity[p]) ? std::trunc(std::clamp(f.yVelocity[p], -1.0e6f, 1.0e6f)) : 0.0f;
        const int steps = TakeFrameSteps(static_cast<int>(speed), &v.yFraction);
        ScrollTileRow(&verticalStripRow, steps < 0 ? 1 : 2, std::abs(steps), &v.y, kStripCopies,
                      f.scaledHeight[p]);
      }
      if (animated) {
        DrawAnimatedTileStrip(&verticalStripRow, kStripCopies, &v.y, &bob, &clip, target, 1, mirrorOffset, blend,
                              colour, strength, blendMode);
      } else {
        DrawTileStrip(&verticalStripRow, kStripCopies, &v.y, &bob, &clip, target, 1, blend, colour, strength,
                      blendMode, alpha);
      }
      break;
    }
    default: break;  // an unknown flip mode draws nothing
  }
  // 7. The bursts: a click on an eruption picture makes it erupt, once per press.
  const float effect = f.effectBlock[p].particleEffect;
  if (effect > 0.0f && burstGroups[p].started) {
    BurstGroup& g = burstGroups[p];
    // The overlap test uses the sprite's own place, which the strip drawers put back after moving
    // it from copy to copy.
    if ((IsEffect(effect, 1.0f) || IsEffect(effect, 3.0f) || IsEffect(effect, 5.0f)) &&
        BobsOverlap(&gPointerBob, &bob) && gMouseButtons[0] && gBurstClickArmed == 1) {
      g.phaseLength = 0.0f;
      gBurstClickArmed = 0;
    }
    // Set on every draw, so the burst follows a picture that scrolls vertically.
    g.originY = bob.y;
    if (advance) g.Update();
    g.Draw(target);
  }
  // 8. The blend sprite is left black for the next frame.
  if (blendDirty_[p]) {
    // This waits until the drawing is over, because the blend sprite is what was drawn. The flag
    // spares the fill when nothing may have been written.
    FillSurface(work.frames[0], 0, nullptr);
    blendDirty_[p] = 0;
  }
}

int LevelScenery::ApplyScrollOffsets() {
  if (!arena) return 1;
  if (levelKind <= kLevelBuiltInLast) return PlaceBuiltInLevel();
  const int scrolling = arena->settings ? arena->settings->ReadWord(70) : 0;
  const bool shortArena = arena->rows <= 28;
  // Short arenas are placed as if view[1] were 10. The value holds for this calculation only and
  // is set to 0 at the end, whatever it was on entry.
  if (shortArena) arena->view[1] = 10;
  const float s = Scale();
  const int shift = arena->cellSize * arena->view[1] + arena->view[3];
  // With originY 50, scale 1 and a shift of 260 the top is 50 + 200 - 260 = -10. The bottom
  // follows at the height the rectangle had at load.
  arenaRect.top = static_cast<int>(static_cast<float>(arena->originY) + 200.0f * s - static_cast<float>(shift));
  arenaRect.bottom = arenaRect.top + (arenaRectAtLoad.bottom - arenaRectAtLoad.top);
  const int count = PictureCount();
  for (int p = 0; p < count; ++p) {
    const PictureRecord& r = activeFrame.pictureRecord[p];
    // Other pictures keep the y they have.
    if (r.scrollPicture != 1) continue;
    // The sum is made in 64 bits so that large stored offsets cannot overflow it. Mode 1 takes
    // scrollY, any other mode superY.
    const int64_t base = static_cast<int64_t>(arena->originY) - shift + (scrolling == 1 ? r.scrollY : r.superY);
    const float y = static_cast<float>(base) + static_cast<float>(activeFrame.yPosition[p]) * s;
    pictureBobs[p].y = static_cast<int>(std::clamp(y, -1.0e9f, 1.0e9f));
  }
  if (shortArena) arena->view[1] = 0;
  return 1;
}

void LevelScenery::SetArenaBackdropBounds() {
  if (!arena) return;
  // The same shift as in ApplyScrollOffsets, but with view[1] as it stands. A shift of 100 gives
  // rows -100 to 150.
  const int shift = arena->cellSize * arena->view[1] + arena->view[3];
  arenaBackdropRects[1].top = -shift;
  arenaBackdropRects[1].bottom = -shift + 250;
}

int LevelScenery::DrawArenaBackdrop() {
  if (!arena) return 1;
  const int scrolling = arena->settings ? arena->settings->ReadWord(70) : 0;
  const int shift = arena->cellSize * arena->view[1] + arena->view[3];
  SetArenaBackdropBounds();
  if (scrolling == 1 || scrolling == 2) {
    // At scale 1 a shift of 200 gives y 18. Outside scrolling modes 1 and 2 the sprite keeps its
    // y.
    arenaBackdropBob.y = static_cast<int>(200.0f * Scale() + 18.0f - static_cast<float>(shift));
  }
  DrawBobClipped(&arenaBackdropBob, gBackBuffer, gScreenRect, 0, 0);
  return 1;
}

int LevelScenery::DrawPreview(int x, int y, int width, int height, int mode, int a, int b) {
  if (!arena) return 1;
  const int32_t keptX = arena->originX;
  // Moved for the length of the preview and put back at the end, so a return added in between must
  // restore it and sideGameFrame too.
  arena->originX = arenaScreenX;
  arena->sideGameFrame = 1;
  if (arena->settings && arena->settings->ReadWord(80) == 1) {
    // The work sprite is kept from one preview to the next.
    const int w = static_cast<int>(800.0f * gUiScale), h = static_cast<int>(600.0f * gUiScale);
    // A change of gUiScale changes the wanted size, and the sprite is then made anew, in video
    // memory first and in system memory if that fails.
    if (!previewBob_.frames[0] || previewBob_.width != w || previewBob_.height != h) {
      DestroyBob(&previewBob_);
      if (!CreateBob(&previewBob_, 0, 0, w, h, 1, BobAttrMultiAnim | BobAttrVisible, kVideoMemory, 0xF81F, 16) &&
          !CreateBob(&previewBob_, 0, 0, w, h, 1, BobAttrMultiAnim | BobAttrVisible, kSystemMemory, 0xF81F, 16)) {
        std::fprintf(stderr, "The level preview's work sprite could not be made\n");
      }
    }
    if (Surface* work = previewBob_.frames[0]) {
      FillSurface(work, 0, nullptr);
      // The scenery goes first and the arena or game on top of it. The swap inside Render has
      // ended by the time the result is scaled, so gBackBuffer is the real target again.
      Render(1, work);
      if (mode == 1) DrawArenaPreview(work, a, b);
      else if (mode == 2) DrawSpindrelPreview(work, 1);
      else if (mode == 3) DrawSpindrelPreview(work, 0);
      previewBob_.x = x;
      previewBob_.y = y;
      DrawBobScaled(&previewBob_, width, height, gBackBuffer, 0);
    }
  } else {
    FillRectangle(x, y, x + width, y + height, 0, gBackBuffer);
  }
  arena->originX = keptX;
  arena->sideGameFrame = 0;
  return 1;
}

int DrawArenaPreview(Surface* surface, int a, int b) {
  Arena* arena = gLevelScenery.arena;
  if (!arena || !surface) return 1;
  // DrawGhostShapes is given no surface, so the back buffer itself is pointed at the preview while
  // the arena is drawn.
  BackBufferSwap swap(surface);
  arena->DrawFrame(surface);
  const int shapes = arena->settings ? arena->settings->ReadWord(13) : 0;
  // At most four players are drawn, even if the setting asks for more.
  for (int i = 0; i < std::min(shapes, 4); ++i) {
    Player* player = gGameWorld.players[i];
    if (!player || !player->hasShape) continue;
    player->DrawShape(surface, a, 0, 0);
    player->DrawGhostShapes(0);
  }
  arena->Draw(surface, 1, 0, 0, b);
  return 1;
}

// Modes other than 0 and 1 draw nothing. DrawPreview's mode 2 arrives here as 1 and its mode 3 as
// 0.
int DrawSpindrelPreview(Surface* surface, int mode) {
  if (!surface) return 1;
  GameWorld& w = gGameWorld;
  if (mode == 1) {
    // One frame of the game, played on the surface.
    w.PlaySpindrel(surface);
  } else if (mode == 0) {
    // The still board with the falling cradle.
    w.CycleSpindrelColors();
    w.DrawSpindrelBoard(surface, 1);
    Player* p = w.players[0];
    if (p && p->hasShape && w.arena) {
      const int cell = w.arena->cellSize;
      // Cell position plus the offset inside the cell: origin 100, column 3, cell size 20 and subX
      // 5 give x 165.
      w.DrawCradle(w.arena->originX + p->column * cell + p->subX, w.arena->originY + p->row * cell + p->subY,
                   &p->cradle, surface, 1, 1);
    }
  }
  return 1;
}

// Each call advances the scenery by one step, so a second call in a frame would make it move
// faster.
int DrawSceneryBackdrop() {
  gLevelScenery.Render(1, nullptr);
  return 1;
}
