// The entry of a libFuzzer build: the one target linked into this fuzzer.
#include "tests/fuzz/FuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Targets().front().run(data, size);
  return 0;
}
