#pragma once
// The graphics and input engine.
#include "engine/Binding.h"
#include "engine/Bitmap.h"
#include "engine/Display.h"
#include "engine/GameControllers.h"
#include "engine/Input.h"
#include "engine/PlayerSeat.h"
#include "engine/TextEntry.h"
