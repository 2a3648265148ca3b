#pragma once
// Inside the platform only: the window's event pump hands the events that
// belong to the input side (wheel, game controllers) over to it.
#include <SDL.h>

namespace plat::detail {

// True when the event was taken by the input side.
bool TakeInputEvent(const SDL_Event& e);

}  // namespace plat::detail

namespace plat::detail {

// True when the event is a game-controller event the game wants; it is queued.
bool QueueControllerEvent(const SDL_Event& e);

}  // namespace plat::detail
