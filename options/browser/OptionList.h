#pragma once
// The options browser's list: the name order the table is kept in, which
// options a frame lists, how they fall onto pages and where an item stands.
#include <cstddef>
#include <cstdint>

#include "options/OptionTable.h"

// Sorts the first `count` records of the table by name, bytes compared
// unsigned, equal names keeping their order; the records move whole, group
// flags included. A sorted table costs count - 1 comparisons and moves
// nothing; nothing is allocated.
void SortOptionTableByName(int32_t count);

// What the list shows this frame.
struct OptionListFilter {
  int32_t category = -1;  // -1 all, else the category an option must have
  const char* titleSearch = "";
  const char* descriptionSearch = "";
  const uint32_t* selectedGroups = nullptr;  // 20 flags
  uint32_t groupEditMode = 0;
  uint32_t hideSelectedGroups = 0;
};
bool OptionListed(const OptionRecord& record, const OptionListFilter& filter);
// The listed options among the first `count` records.
int32_t CountListedOptions(int32_t count, const OptionListFilter& filter);

// The last page of n listed options, 38 a page: -1 when n is 0.
int32_t LastBrowserPage(int32_t listed);

// Item k of a page (k = 0..37): two columns, 19 rows.
struct BrowserItemRect {
  int32_t x, y, width, height;
};
BrowserItemRect BrowserItemPlace(int32_t k);

// The name as the list shows it: with a slider beside it, a name of 16 or
// more characters becomes its first 12 and "..".
void BrowserItemName(const char* name, bool withSlider, char* out, size_t size);
