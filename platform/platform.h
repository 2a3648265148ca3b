#pragma once
// The platform seam: the only door from the game to the system's libraries.
#include "Clock.h"
#include "Dialog.h"
#include "Encoding.h"
#include "Files.h"
#include "Mixer.h"
#include "Random.h"
#include "Rect.h"
#include "Surface.h"
#include "Text.h"
#include "Window.h"
