/*
 * Pins the shared generator to a fixed sequence and checks reseeding, a separate state and bulk
 * filling against it; each test seeds the shared state first, so the order they run in doesn't
 * matter.
 */
#include <gtest/gtest.h>

#include "platform/Random.h"

namespace {
namespace PEXMORA_UNITY_ID {

TEST(Random, SeedOneGivesTheKnownSequence) {
  // state = state * 214013 + 2531011, result = bits 16..30.
  plat::SeedRandom(1);
  // From seed 1 the state becomes 214013 + 2531011 = 2745024, and 2745024 >> 16 gives 41.
  const int expected[] = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358};
  for (int e : expected) EXPECT_EQ(plat::Random(), e);
}

TEST(Random, SameSeedSameSequenceAndStaysInRange) {
  plat::SeedRandom(123456789);
  std::vector<int> first;
  for (int i = 0; i < 1000; ++i) {
    const int v = plat::Random();
    ASSERT_GE(v, 0);
    ASSERT_LE(v, plat::kRandMax);
    first.push_back(v);
  }
  plat::SeedRandom(123456789);
  for (int i = 0; i < 1000; ++i) ASSERT_EQ(plat::Random(), first[i]);
}

TEST(Random, OwnStateDoesNotDisturbTheShared) {
  plat::SeedRandom(7);
  const int a = plat::Random();
  plat::SeedRandom(7);
  plat::RandomState own{99};
  own.Next();
  EXPECT_EQ(plat::Random(), a);
}

TEST(Random, FillGivesWhatSuccessiveCallsGive) {
  plat::SeedRandom(77);
  int calls[40];
  for (int& v : calls) v = plat::Random();
  // The 41st draw shows later whether filling 40 values moved the state on by exactly 40 steps.
  const int after = plat::Random();
  plat::SeedRandom(77);
  int filled[40];
  // Split unevenly so that the second fill must carry on where the first stopped.
  plat::RandomFill(filled, 25);
  plat::RandomFill(filled + 25, 15);
  for (int i = 0; i < 40; ++i) EXPECT_EQ(filled[i], calls[i]) << i;
  EXPECT_EQ(plat::Random(), after);
  plat::RandomFill(filled, 0);  // nothing drawn
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
