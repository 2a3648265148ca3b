// The front end's controller mapping and the pointer. No controller binding
// drives the pointer yet: the mouse moves it, and the pointer places the
// hit box that every hover test uses and draws itself.
#include "common/FrameState.h"
#include "common/FrontEnd.h"
#include "engine/BobDraw.h"
#include "engine/Display.h"
#include "engine/Input.h"
#include "options/ControllerPointer.h"

void FrontEnd::MapControllerInput() {}

uint32_t gWheelResizesPointer = 0;

int FrontEnd::RunControllerPointer(int) {
  // The click point is a 5 x 5 box at the pointer; the laser dot marks it.
  constexpr int kBox = 5;
  const int x = gPointerX - kBox / 2, y = gPointerY - kBox / 2;
  if (laserDotBob.state && gBackBuffer) {
    SetBobPosition(&laserDotBob, x, y);
    AnimateBob(&laserDotBob);
    DrawBobClipped(&laserDotBob, gBackBuffer, Rect{0, 0, gBackBuffer->Width(), gBackBuffer->Height()},
                   0, 100);
  }
  if (gPointerSprite.bob && gPointerSprite.bob->state && gBackBuffer) {
    gPointerSprite.drawWidth = gPointerSprite.drawHeight = gPadPointerSize;
    gPointerSprite.x = gPointerX - gPadPointerSize / 2;
    gPointerSprite.y = gPointerY - gPadPointerSize / 2;
    AnimateSpriteInstance(&gPointerSprite, 0);
    DrawSpriteInstance(&gPointerSprite);
  }
  gPointerBob.x = x;
  gPointerBob.y = y;
  gPointerBob.width = gPointerBob.height = kBox;
  return 0;
}
