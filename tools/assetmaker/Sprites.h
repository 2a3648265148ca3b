#pragma once
// Sprite sheets of the test screen, drawn by formulas.
#include <cstdint>
#include <vector>

// "ZelArt/TestSprites.BMP": 24-bit, cells of kTestCell x kTestCell pixels
// in the one-pixel-lined grid the sprite loader reads, magenta (the key)
// around each sprite. Row 0: a ruby gem turning in 8 frames; row 1: a blue
// orb rolling in 8 frames.
constexpr int kTestCell = 48;
constexpr int kTestFrames = 8;
std::vector<uint8_t> MakeTestSprites();
