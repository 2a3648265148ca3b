#pragma once
// The global hotkeys and quick keys. The notice they write and the
// controller's action codes are the frame's shared state.
#include <cstdint>

#include "common/FrameState.h"

int HandleGlobalHotkeys();
