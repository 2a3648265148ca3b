#pragma once
// The graphics and input engine.
#include "engine/Bitmap.h"
#include "engine/Display.h"
#include "engine/Input.h"
#include "engine/PlayerSeat.h"
