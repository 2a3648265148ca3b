#include "app/Hotkeys.h"

int32_t gInputAction = -1;
