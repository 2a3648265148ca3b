// The test programs' own entry: GoogleTest as usual, with the game's shared
// state put back before every test, so that the tests of one program pass
// together, in one process and in any order, as they pass one by one.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "platform/Sanitizers.h"
#include "tests/support/SharedState.h"

namespace {

class ResetBeforeEachTest : public testing::EmptyTestEventListener {
 public:
  void OnTestStart(const testing::TestInfo&) override {
    // The start state is taken down when the first test starts, so that a
    // process that runs no test pays nothing for it.
    if (!recorded_) {
      testsupport::RecordStartState();
      recorded_ = true;
    }
    testsupport::ResetSharedState();
  }

 private:
  bool recorded_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  testing::UnitTest::GetInstance()->listeners().Append(new ResetBeforeEachTest);
  const int result = RUN_ALL_TESTS();
#if PEXMORA_ADDRESS_SANITIZER
  // Under the sanitizers the program ends as usual: they check the static
  // objects' teardown and look for leaks at exit.
  return result;
#else
  // The game's large static objects are not torn down: the process ends here.
  // Their destructors would write into every page of objects a run may never
  // have used (each element's virtual table), which costs a process that runs
  // few tests more than its tests.
  std::fflush(nullptr);
  std::_Exit(result);
#endif
}
