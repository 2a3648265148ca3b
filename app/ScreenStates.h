#pragma once
// The screen numbers the frame dispatches on.
#include <cstdint>

constexpr uint32_t ScreenMainMenu = 2;
constexpr uint32_t ScreenGameOptions = 3;
