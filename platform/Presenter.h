#pragma once
// Inside the platform only: how the finished picture reaches the game's
// window, chosen once for the machine when the window opens.
//  - A graphics card: a streaming texture in a format the renderer takes as
//    it is, filled by our own conversion, drawn one to one in an 800 x 600
//    window and scaled by the card otherwise; no vertical-sync wait, since
//    the game paces itself.
//  - A renderer that draws in software (SDL's own, or OpenGL on llvmpipe and
//    its kind), or none at all: the window's surface, filled by our own
//    conversion (and bilinear scaling when the window is not 800 x 600),
//    updated over the picture's rectangle only.
// PEXMORA_PRESENT=surface or PEXMORA_PRESENT=renderer takes one path whatever
// the machine.
#include <SDL.h>

namespace plat::detail {

bool OpenPresenter(SDL_Window* window);
void ClosePresenter();
// The window was uncovered: the next present repaints the whole of it.
void RepaintWholeWindow();

}  // namespace plat::detail
