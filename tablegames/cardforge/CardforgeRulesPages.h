#pragma once
// The value rows of the Cardforge editor's four rules pages (panel pages 3
// to 6): the page, the exact label, the rule word, the up and down steps and
// the value labels.
#include <cstddef>
#include <cstdint>

class BitmapFont;

struct CardforgeRuleRow {
  struct Label {
    int32_t value = 0;
    const char* text = nullptr;
  };
  int page;
  const char* label;
  int word;  // the word of the stack's rule record
  int32_t (*up)(int32_t);
  int32_t (*down)(int32_t);
  Label labels[9];
  const char* otherwise;  // shown for every value without a label; nullptr: the number

  // The value's label, or the number.
  const char* Shown(int32_t v, char* buffer, size_t size) const;
  // The widest of its labels and its text for the other values at a glyph
  // size ("" without any).
  const char* Widest(const BitmapFont& font, int size) const;
};

constexpr int kRuleRowCount = 23;
extern const CardforgeRuleRow kRuleRows[kRuleRowCount];
