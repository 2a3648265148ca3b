#pragma once
// The value rows of the Cardforge editor's stack attribute pages: the page,
// the exact label, the stack field, the up and down rules and the labels.
#include <cstddef>
#include <cstdint>

class BitmapFont;

#include "tablegames/CardforgeStack.h"

struct CardforgeValueRow {
  enum Kind { kAttribute, kFaceUpOnDeal, kCollision };
  struct Label {
    int32_t value = 0;  // -999: every value below 1
    const char* text = nullptr;
  };
  int page;
  const char* label;
  Kind kind;
  int index;  // the attribute word, for kAttribute
  int32_t (*up)(int32_t);
  int32_t (*down)(int32_t);
  Label labels[4];
  int valueX, valueY, valueSize;  // where the value is drawn, from the panel's anchor

  int32_t* Field(CardforgeStack& s) const;
  // The value's label, or the number.
  const char* Shown(int32_t v, char* buffer, size_t size) const;
  // The widest of its labels at a glyph size ("" without any).
  const char* Widest(const BitmapFont& font, int size) const;
};

constexpr int kStackAttributeRowCount = 13;
// Page 2's buttons ("stack text", "more", "back") begin this far below the
// panel's anchor, right under its seventh row, and lie this far apart, so
// that the page (as tall as page 20) ends above the editor's bottom row.
constexpr int kStackButtonsTop = 110 + 67 * 7;
constexpr int kStackButtonsApart = 25;
extern const CardforgeValueRow kStackAttributeRows[kStackAttributeRowCount];
