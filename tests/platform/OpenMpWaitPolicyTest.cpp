// The sound-font synthesizer's helper threads sleep while they wait: the
// program's own start-up (its pre-initialisation list, which runs before
// libgomp reads its settings) asks for the passive wait policy, and leaves a
// policy that the user set alone. CTest starts this program without one.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/Mixer.h"

TEST(OpenMpWaitPolicy, TheProgramStartsWithThePassivePolicy) {
  const char* policy = std::getenv("OMP_WAIT_POLICY");
  ASSERT_NE(policy, nullptr);
  EXPECT_EQ(std::string(policy), "PASSIVE");
}
