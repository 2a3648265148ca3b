#pragma once
// The graphics and input engine.
#include "engine/Binding.h"
#include "engine/AlphaBlit.h"
#include "engine/Bitmap.h"
#include "engine/Bob.h"
#include "engine/BobDraw.h"
#include "engine/Display.h"
#include "engine/GameControllers.h"
#include "engine/FrameTiming.h"
#include "engine/Input.h"
#include "engine/PlayerSeat.h"
#include "engine/TextEntry.h"
