#pragma once
// An arena that a test makes for itself. The game's own arenas keep their
// rule record to the end of the process (an Arena releases nothing when
// destroyed; the game's shutdown releases its drawing layers); a test that
// drops its arena gives the record back with it, and the drawing layers and
// scratch that its draws or row clears made.
#include <memory>

#include "tumblix/Arena.h"

struct ReleaseTestArena {
  void operator()(Arena* arena) const {
    if (!arena) return;
    ReleaseArenaLook(&arena->look);
    delete arena->settings;
    delete arena;
  }
};
using TestArena = std::unique_ptr<Arena, ReleaseTestArena>;

inline TestArena MakeTestArena() { return TestArena(new Arena); }
