#pragma once
// The heap allocations one thread makes while it counts them: every call of
// the malloc family (malloc, calloc, realloc, aligned_alloc, memalign,
// posix_memalign), which is also where operator new takes its memory, by
// the game's code, the standard library and the libraries under them alike.
// The program that links this replaces the C library's allocator entry
// points with its own, which count and then hand the call on to the C
// library's own allocator; under the address sanitizer, which owns those
// entry points, the sanitizer's allocation hook counts them instead.
#include <cstddef>
#include <cstdint>
#include <string>

namespace alloc_count {

// The count of the calling thread back to 0, its first allocation forgotten.
void Reset();
// Counting on and off for the calling thread (the count goes on from where
// it stood); the places the allocations counted come from are kept.
void On();
void Off();
// The allocations counted since Reset.
int64_t Count();
// Where the count stands, and the count put back there: what was counted
// after the mark is forgotten.
struct Mark {
  int64_t count = 0;
  int sites = 0;
  int64_t siteCounts[16] = {};
};
Mark Checkpoint();
void Rollback(const Mark& mark);
// Where the allocations counted since Reset came from: for each place (the
// first sixteen met), how many, the size of the first, and the calls that
// led to it, innermost first, one a line, up to the frame function.
std::string Sites();

}  // namespace alloc_count
