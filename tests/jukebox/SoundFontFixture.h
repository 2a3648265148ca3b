#pragma once
// A small sound font written where the test asks (made by the font writer of
// the tools, in EngineTest.cpp).
#include <string>

void WriteTestSoundFont(const std::string& path, int shape);
