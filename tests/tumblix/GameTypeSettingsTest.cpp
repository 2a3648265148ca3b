/*
 * Checks a settings record whose values can be reached both as named fields and as numbered 32-bit
 * words. One test compares the words left by the start-up call with tables of expected integers
 * and floats. Another redraws the random looks under 200 seeds and checks their ranges, and the
 * last checks that word numbers and fields lead to the same storage.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "platform/Random.h"
#include "tumblix/GameTypeSettings.h"

namespace {
namespace PEXMORA_UNITY_ID {

// Copies the bits rather than converting the number: 0x40400000 gives 3.0f, where a cast would
// give 1077936128.0f.
float AsFloat(int32_t bits) {
  float f;
  std::memcpy(&f, &bits, 4);
  return f;
}

TEST(GameTypeSettings, StartUpValues) {
  GameTypeSettings s;
  s.SetStartupValues();
  struct IntWord {
    int word, value;
  } ints[] = {
      {1, 9}, {3, 1}, {4, 0}, {5, 1}, {6, 1}, {7, 0}, {10, 1}, {11, 1}, {13, 1}, {14, 1}, {15, 1},
      {16, 0}, {62, 4}, {63, 4}, {64, 4}, {65, 1}, {67, 0}, {69, 4}, {70, 0}, {71, 1}, {72, 1},
      {73, 1}, {74, 0}, {75, 0}, {78, 0}, {79, 1}, {80, 1}, {85, 0}, {88, 0}, {89, 0}, {90, 15},
      {92, 1}, {94, 3}, {101, 6}, {103, 1}, {105, 0}, {106, 2}, {107, 0}, {115, 19}, {116, 20},
      {118, 100}, {122, 100}, {123, 1}, {124, 0}, {125, 1}, {126, 1}, {128, 1}, {129, 1},
      {130, 12}, {132, 3}, {133, 6}, {134, 0}, {137, -2}, {139, 2}, {141, -2}, {144, 0},
      {145, 1}, {146, 0}, {148, 4}, {150, 7}, {351, 100}, {372, -1}, {391, -1}, {392, -1},
      {471, -1}, {472, 1}, {474, 4}, {475, 1}, {476, 0}, {477, 5}, {479, 1}, {480, 0}, {481, 1},
      {482, 0}, {483, 0}, {486, 0}, {488, 0}, {490, 10}, {492, 10}, {493, 4}, {494, 0},
      {496, 4}, {499, 20}, {500, 20}, {501, 1}, {502, 0}, {503, 0}, {504, -1}, {505, -1},
      {506, 0}, {507, 0}, {508, 1}, {509, 1}, {510, 0}, {512, 0}, {514, 1}, {515, 1}, {516, 1},
      {517, 0}, {518, 0}, {519, 1}, {520, 0}, {521, 0}, {524, 0}, {605, 15},
      {12, 0}, {31, 0}, {44, 0}, {151, 0}, {350, 0}, {352, 0}, {604, 0},
  };
  // EXPECT lets the loop go on after a mismatch, so one run reports every wrong word by number.
  for (const IntWord& w : ints) EXPECT_EQ(s.ReadWord(w.word), w.value) << "word " << w.word;
  struct FloatWord {
    int word;
    float value;
  } floats[] = {
      {0, 2.0f}, {2, 6.5f}, {8, 1.0f}, {9, 0.0f}, {61, 30.0f}, {91, 1.0f}, {102, 0.9f},
      {131, 0.25f}, {135, 0.5f}, {136, 10.0f}, {138, 7.0f}, {140, 0.15f}, {142, 6.0f},
      {143, 4.0f}, {147, 0.5f}, {149, 0.5f}, {473, 1.0f}, {478, 20.0f}, {484, 6.0f},
      {485, 6.0f}, {487, 0.15f}, {489, 1.0f}, {491, 0.15f}, {495, 1.0f}, {497, 1.0f},
      {498, 1.0f}, {511, 0.75f},
  };
  // Float words come back as raw bits, so they must pass through AsFloat before they are compared.
  for (const FloatWord& w : floats) EXPECT_FLOAT_EQ(AsFloat(s.ReadWord(w.word)), w.value) << "word " << w.word;
}

TEST(GameTypeSettings, RandomLooksStayInTheirRanges) {
  GameTypeSettings s;
  s.SetStartupValues();
  // The range checks alone would pass if the depth never varied; these flags require both a 2 and
  // some other depth among the 200 draws.
  bool depthTwo = false, depthOther = false;
  for (uint32_t seed = 1; seed <= 200; ++seed) {
    // Fixed seeds make a failing draw repeatable.
    plat::SeedRandom(seed);
    s.DrawStartupLooks();
    EXPECT_GE(s.sideShadowWidth, 5);
    EXPECT_LE(s.sideShadowWidth, 14);
    EXPECT_GE(s.deepMarkDepth, 1);
    EXPECT_LE(s.deepMarkDepth, 9);
    (s.deepMarkDepth == 2 ? depthTwo : depthOther) = true;
    for (int i = 0; i < 4; ++i) {
      EXPECT_GE(s.blendModes[i], 1);
      EXPECT_LE(s.blendModes[i], 18);
    }
    EXPECT_GE(s.blendAlphas[0], 1);
    EXPECT_LE(s.blendAlphas[0], 14);
    // The fifth mode is not drawn from 1 to 18 like the first four: it must be 19 after each draw.
    EXPECT_EQ(s.blendModes[4], 19);
  }
  EXPECT_TRUE(depthTwo && depthOther);
}

TEST(GameTypeSettings, WordsByNumber) {
  GameTypeSettings s;
  s.Clear();
  s.WriteWord(8, 0x40400000);  // 3.0f
  EXPECT_FLOAT_EQ(s.activeSpeed, 3.0f);
  s.WriteWord(352, 5);
  EXPECT_EQ(s.lineupSpecials[0], 5);
  // Comparing addresses shows shared storage, not just equal values. Word 605 is the last valid
  // number, as 606 gives null below.
  EXPECT_EQ(s.WordAddress(605), &s.maxSpeedOverride);
  EXPECT_EQ(s.WordAddress(151), &s.lineupQueue[0]);
  // Numbers outside the record read as 0 and write nothing.
  s.WriteWord(606, 77);
  s.WriteWord(-1, 77);
  EXPECT_EQ(s.ReadWord(606), 0);
  EXPECT_EQ(s.ReadWord(-1), 0);
  EXPECT_EQ(s.WordAddress(606), nullptr);
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
