// The heap set up for the pictures: large blocks come from the heap and stay
// there once freed.
#include <gtest/gtest.h>
#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/Memory.h"
#include "platform/Sanitizers.h"

namespace {
namespace PEXMORA_UNITY_ID {

// What the child finds, as its exit code: 0 when all holds.
int CheckPreparedHeap() {
  plat::PrepareHeap();
  plat::PrepareHeap();  // a second call changes nothing
  const struct mallinfo2 before = mallinfo2();
  void* picture = std::malloc(std::size_t{1} << 20);  // a 1 MB picture
  if (!picture) return 2;
  const struct mallinfo2 holding = mallinfo2();
  if (holding.hblkhd != before.hblkhd) return 3;  // not a mapping of its own
  std::free(picture);
  if (mallinfo2().arena != holding.arena) return 4;  // the heap kept it
  return 0;
}

TEST(PreparedHeap, LargeBlocksComeFromTheHeapAndStayThere) {
#if PEXMORA_ADDRESS_SANITIZER
  GTEST_SKIP() << "the address sanitizer's allocator is its own";
#else
  // In a child process, so that this program's heap stays as it was.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) _exit(CheckPreparedHeap());
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "2: no memory; 3: the block was mapped on its own; "
                                       "4: the freed block left the heap";
#endif
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
