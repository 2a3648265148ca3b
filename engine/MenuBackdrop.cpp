// The illustrations that the race menu, the instructions page and the manual
// draw beside their text: the power-up and gauge sprites of the game's guide
// art at fixed places.
#include "engine/BobDraw.h"
#include "engine/Display.h"
#include "engine/Panels.h"

// Read only by picture -10, where zero or nonzero chooses between its two sets of sprites.
int32_t gRaceOpponent = 0;
BOB* gGuideBobs = nullptr;
int32_t gGuideBobCount = 0;

namespace {

// Scales a layout coordinate and cuts the fraction: at a scale of 1.5, 45 becomes 67 and 13
// becomes 19.
int S(int v) { return static_cast<int>(v * gUiScale); }

// Gives null when the art is not loaded, the number is out of range or the sprite has no first
// frame, so each caller skips that sprite and draws the rest.
BOB* Guide(int n) {
  if (!gGuideBobs || n < 0 || n >= gGuideBobCount) return nullptr;
  BOB* bob = &gGuideBobs[n];
  return bob->frames[0] ? bob : nullptr;
}

// The arrow: guide sprite 2 stretched to 45 x 13.
void Arrow(int x, int y) {
  if (BOB* b = Guide(2)) {
    SetBobPosition(b, S(x), S(y));
    DrawBobScaled(b, S(45), S(13), gBackBuffer, 0);
  }
}

// Guide sprite n at (x, y), animated first when `animate`.
void Sprite(int n, int x, int y, bool animate) {
  BOB* b = Guide(n);
  if (!b) return;
  if (animate) AnimateBobTimed(b, 0);
  SetBobPosition(b, S(x), S(y));
  DrawBob(b, gBackBuffer);
}

void SelectSequence(int n, int sequence) {
  BOB* b = Guide(n);
  // Sets the sequence only when it differs, so a picture drawn every frame does not set it again
  // each time.
  if (b && b->currAnim != sequence) SetBobAnimation(b, sequence);
}

// The lower row shared by several illustrations.
void LowerRow(int first, int second) {
  Arrow(540, 360);
  Sprite(first, 580, 360, true);
  Arrow(600, 360);
  Sprite(second, 640, 360, false);
}

}  // namespace

int DrawMenuBackdrop(int number) {
  if (!gBackBuffer) return 1;
  // The arrow is stepped once here, because Arrow only places and draws it; otherwise a picture
  // with three arrows would step it three times per frame.
  if (BOB* arrow = Guide(2)) AnimateBobTimed(arrow, 0);
  switch (number) {
    case -10:
      if (gRaceOpponent == 0) {
        Arrow(375, 545);
        if (BOB* b = Guide(20)) {
          AnimateBobTimed(b, 0);
          SetBobPosition(b, S(420), S(545));
          DrawBobAlpha(b, gBackBuffer, 0, 0, 0);
        }
      } else {
        if (BOB* b = Guide(2)) {
          SetBobPosition(b, S(375), S(546));
          DrawBobScaled(b, S(45), S(13), gBackBuffer, 0);
        }
        if (BOB* b = Guide(0)) {
          SetBobPosition(b, S(410), S(545));
          DrawBobScaled(b, S(75), S(15), gBackBuffer, 0);
        }
      }
      break;
    case 11:
      // LowerRow places two sprites, at 580 and 640; the next two calls extend the row with a
      // third at 700.
      LowerRow(17, 13);
      Arrow(660, 360);
      Sprite(15, 700, 360, false);
      Sprite(13, 580, 330, true);
      Sprite(14, 640, 330, true);
      Sprite(17, 700, 330, true);
      break;
    case 4:
    case 6:
      LowerRow(17, 13);
      Arrow(660, 360);
      Sprite(15, 700, 360, false);
      Sprite(13, 560, 330, true);
      Sprite(15, 600, 330, true);
      Sprite(14, 640, 330, true);
      Sprite(16, 680, 330, true);
      Sprite(17, 720, 330, true);
      break;
    case 9:
      LowerRow(17, 13);
      Sprite(17, 605, 330, true);
      break;
    case 8:
      LowerRow(17, 13);
      Sprite(14, 575, 330, true);
      Sprite(17, 615, 330, true);
      Sprite(16, 655, 330, true);
      break;
    case 5:
    case 7:
      LowerRow(15, 13);
      Sprite(14, 580, 330, true);
      Sprite(17, 640, 330, true);
      break;
    case 1: {
      // In each of the first three rows the left sprite is stepped and the right one is the same
      // BOB moved and drawn again, so both show the same frame.
      Sprite(17, 440, 380, true);
      SelectSequence(2, 4);
      Arrow(610, 380);
      Sprite(17, 650, 380, false);
      Sprite(13, 440, 410, true);
      Arrow(610, 410);
      Sprite(13, 650, 410, false);
      Sprite(15, 440, 440, true);
      Arrow(610, 440);
      Sprite(15, 650, 440, false);
      Sprite(14, 440, 470, true);
      Sprite(16, 440, 500, true);
      // The gauge is built from back to front: the ground, a thin line, the bar, and then sprite 3
      // stretched over them.
      FillRectangle(S(500), S(500), S(600), S(515), 0, gBackBuffer);
      // The 1 is added after scaling to keep the line one pixel high: at a scale of 0.5, S(501)
      // would equal S(500).
      FillRectangle(S(500), S(500), S(580), S(500) + 1, 0xFFC0, gBackBuffer);
      FillRectangle(S(500), S(502), S(550), S(514), 0xF800, gBackBuffer);
      SelectSequence(3, 3);
      if (BOB* b = Guide(3)) {
        AnimateBobTimed(b, 0);
        SetBobPosition(b, S(500), S(500));
        DrawBobScaled(b, S(100), S(13), gBackBuffer, 0);
      }
      break;
    }
    // An unknown number draws nothing and still returns 1, as does a missing back buffer.
    default:
      break;
  }
  return 1;
}
