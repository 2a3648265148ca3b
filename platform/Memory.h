#pragma once
// How the program's heap is set up for its pictures.
#include <cstddef>

namespace plat {

// How far the heap grows at once after PrepareHeap.
inline constexpr std::size_t kPreparedHeapBytes = std::size_t{96} << 20;

// Sets the heap up for a program that makes many large pictures as it starts:
//  - blocks up to 32 MB come from the heap, where a freed one is used again,
//    rather than each from a mapping of its own, which the kernel fills page
//    by page on first touch and gives back on free;
//  - freed memory stays in the heap for the next pictures;
//  - the heap grows by kPreparedHeapBytes at once, and grows once at the
//    start, so that the pictures are carved from one stretch. (It is not
//    asked for in huge pages: a fresh huge page is cleared whole on first
//    touch, and on a virtual machine that sometimes took the first start
//    three times as long.)
// Once per process; later calls do nothing. Nothing under the address
// sanitizer, whose allocator is its own.
void PrepareHeap();

}  // namespace plat
