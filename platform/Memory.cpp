#include "platform/Memory.h"

#include <cstdlib>

#include "platform/Sanitizers.h"

#if defined(__GLIBC__) && !PEXMORA_ADDRESS_SANITIZER
#include <malloc.h>
#define PEXMORA_TUNE_HEAP 1
#else
#define PEXMORA_TUNE_HEAP 0
#endif

namespace plat {

void PrepareHeap() {
#if PEXMORA_TUNE_HEAP
  static bool prepared = false;
  if (prepared) return;
  prepared = true;
  constexpr int kLargestFromHeap = 32 << 20;  // the most every glibc accepts
  mallopt(M_MMAP_THRESHOLD, kLargestFromHeap);
  mallopt(M_TRIM_THRESHOLD, static_cast<int>(kPreparedHeapBytes) * 4);
  mallopt(M_TOP_PAD, static_cast<int>(kPreparedHeapBytes));
  // The largest block the heap gives makes it grow by that and the pad
  // (unless its top has that much room already); once it is freed, the
  // stretch from it to the break is the heap's free top, at least 30 MB,
  // which the pictures are carved from next. Nothing of it is touched here.
  // (Held in a volatile so that the pair is not optimised away.)
  void* volatile probe = std::malloc(static_cast<std::size_t>(kLargestFromHeap) - 4096);
  std::free(probe);
#endif
}

}  // namespace plat
