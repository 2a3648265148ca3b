#pragma once
// Which processors the program's threads may run on.
#include <cstdint>

namespace plat {

// Keeps every thread of the process to the processors of `mask` (bit n for
// processor n) among those it was given: each thread's set becomes its own
// set within the mask. A processor the process was not given is never
// added, and a thread none of whose processors is in the mask keeps its set
// as it is. Threads made later take the set of the thread that makes them.
// 1 when every thread now runs within the mask, 0 otherwise.
int RestrictProcessAffinity(uint64_t mask);

}  // namespace plat
