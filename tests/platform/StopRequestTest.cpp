// The stop request that long work looks at: a signal noted on its way to the
// handler that was there before, and the game window's close request.
#include <gtest/gtest.h>

#include <csignal>

#include "platform/StopRequest.h"
#include "platform/Window.h"

namespace {
namespace PEXMORA_UNITY_ID {

volatile std::sig_atomic_t gBeforeCalls = 0;
void Before(int) { gBeforeCalls = gBeforeCalls + 1; }

// The handlers of SIGINT and SIGTERM as they were, put back afterwards.
class StopRequestTest : public ::testing::Test {
 protected:
  void SetUp() override {
    sigaction(SIGINT, nullptr, &kept_[0]);
    sigaction(SIGTERM, nullptr, &kept_[1]);
    plat::ClearStopSignal();
    gBeforeCalls = 0;
  }
  void TearDown() override {
    sigaction(SIGINT, &kept_[0], nullptr);
    sigaction(SIGTERM, &kept_[1], nullptr);
    plat::ClearStopSignal();
    plat::Message m;
    while (plat::PeekMessage(&m)) {
    }
  }
  struct sigaction kept_[2];
};

// A main loop's own handler still gets the signal, and the signal is noted;
// chaining twice does not call the handler twice.
TEST_F(StopRequestTest, ASignalIsNotedAndStillReachesTheHandlerBefore) {
  struct sigaction before {};
  before.sa_handler = Before;
  sigemptyset(&before.sa_mask);
  sigaction(SIGTERM, &before, nullptr);
  sigaction(SIGINT, &before, nullptr);
  plat::WatchStopSignals();
  plat::WatchStopSignals();
  EXPECT_FALSE(plat::StopSignalled());
  std::raise(SIGTERM);
  EXPECT_TRUE(plat::StopSignalled());
  EXPECT_EQ(gBeforeCalls, 1);
  plat::ClearStopSignal();
  std::raise(SIGINT);
  EXPECT_TRUE(plat::StopSignalled());
  EXPECT_EQ(gBeforeCalls, 2);
}

// The game's request: its quit signals, or a close request in the queue
// (the close button), which stays there for the message loop.
TEST_F(StopRequestTest, TheGameIsAskedToStopBySignalOrByAWaitingCloseRequest) {
  EXPECT_FALSE(plat::StopRequested());
  plat::PostMessage(plat::MsgType::Close);
  EXPECT_TRUE(plat::StopRequested());
  plat::Message m;
  ASSERT_TRUE(plat::PeekMessage(&m));
  EXPECT_EQ(m.type, plat::MsgType::Close);
  EXPECT_FALSE(plat::StopRequested());

  plat::InstallQuitSignals();
  std::raise(SIGTERM);
  EXPECT_TRUE(plat::StopRequested());
  // The message loop still gets its Close.
  ASSERT_TRUE(plat::PeekMessage(&m));
  EXPECT_EQ(m.type, plat::MsgType::Close);
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
