#pragma once
// The global hotkeys and the controller's injected actions.
#include <cstdint>

extern int32_t gInputAction;  // controller action code, -1 none
