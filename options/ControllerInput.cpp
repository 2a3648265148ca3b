// The front end's controller mapping and the controller pointer. No
// controller binding exists yet: no action is requested, and the pointer
// sprite, whose rectangle every hover test uses, sits on the mouse pointer.
#include "app/FrontEnd.h"
#include "engine/Input.h"

void FrontEnd::MapControllerInput() {}

int FrontEnd::RunControllerPointer(int) {
  gPointerBob.x = gPointerX;
  gPointerBob.y = gPointerY;
  return 0;
}
