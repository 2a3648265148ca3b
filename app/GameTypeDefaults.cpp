// The game-type defaults that the start-up writes into the live settings,
// word by word.
#include "app/Startup.h"

#include <cstring>

namespace {

// Copies the four bytes instead of converting the number, since a settings word is written as an
// int32_t even where it holds a float: 2.0f becomes 0x40000000, while a cast would store 2.
int32_t Bits(float f) {
  int32_t v;
  std::memcpy(&v, &f, 4);
  return v;
}

struct WordValue {
  int word;
  int32_t value;
};

}  // namespace

// Writes only the words named here; others, such as 8, 27 to 30 and 123, keep what they held. No
// word appears in two of the lists or ranges, so their order doesn't matter, but a word added
// twice would keep the later write.
void SetGameTypeDefaults(GameTypeSettings& s) {
  static const int kOnes[] = {3,   5,   6,   10,  11,  13,  14,  15,  79,  80,  125, 126, 128,
                              129, 145, 472, 475, 479, 481, 501, 508, 509, 513, 515, 516};
  static const int kZeros[] = {4,   7,   9,   12,  16,  70,  88,  124, 127, 134, 144, 146, 476, 480,
                               482, 483, 486, 488, 494, 502, 503, 506, 507, 510, 512, 517, 518};
  // Float words must go through Bits; a bare 2.0f would not compile inside these braces, but a
  // bare 2 would, and would store the wrong bits.
  const WordValue kValues[] = {
      {0, Bits(2.0f)},    {1, 9},             {2, Bits(6.5f)},    {61, Bits(30.0f)},
      {130, 12},          {132, 3},           {133, 6},           {135, Bits(0.5f)},
      {136, Bits(10.0f)}, {137, -2},          {138, Bits(7.0f)},  {139, 2},
      {140, Bits(0.15f)}, {141, -2},          {142, Bits(6.0f)},  {143, Bits(4.0f)},
      {147, Bits(0.5f)},  {148, 4},           {149, Bits(0.5f)},  {150, 7},
      {351, 100},         {473, Bits(1.0f)},  {474, 4},           {477, 5},
      {478, Bits(20.0f)}, {484, Bits(6.0f)},  {485, Bits(6.0f)},  {487, Bits(0.15f)},
      {489, Bits(1.0f)},  {490, 10},          {491, Bits(0.15f)}, {492, 10},
      {493, 4},           {495, Bits(1.0f)},  {496, 4},           {497, Bits(1.0f)},
      {498, Bits(1.0f)},  {499, 20},          {500, 20},          {504, -1},
      {505, -1},          {511, Bits(0.75f)},
  };
  for (int w : kOnes) s.WriteWord(w, 1);
  for (int w : kZeros) s.WriteWord(w, 0);
  for (const WordValue& v : kValues) s.WriteWord(v.word, v.value);
  // Both ends count: 100 words, 372 to 471.
  for (int w = 372; w <= 471; ++w) s.WriteWord(w, -1);
  for (int w = 17; w <= 26; ++w) s.WriteWord(w, 0);
  for (int w = 31; w <= 50; ++w) s.WriteWord(w, 0);
}
