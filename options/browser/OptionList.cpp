/*
 * Keeps the option table in name order and decides what the browser lists from it.
 * CountListedOptions applies OptionListed to the leading records, and LastBrowserPage turns that
 * count into a page number. Sorting moves records between slots, so a slot number held across a
 * sort may then mean another option.
 */
#include "options/browser/OptionList.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/Helpers.h"
#include "options/OptionsBrowser.h"
#include "options/browser/OptionGroups.h"

namespace {

int CompareNames(const OptionRecord& a, const OptionRecord& b) {
  return std::strncmp(a.name, b.name, sizeof a.name);
}

// Scratch for a reorder, kept between frames so that a sort allocates nothing.
int32_t gSortOrder[kOptionSlots];
// Room for the whole table, too large to put on the stack at every sort.
OptionRecord gSortScratch[kOptionSlots];

}  // namespace

void SortOptionTableByName(int32_t count) {
  count = std::clamp(count, 0, kOptionSlots);
  if (count < 2) return;
  int32_t j = 0;
  while (j < count - 1 && CompareNames(gOptionTable[j], gOptionTable[j + 1]) <= 0) ++j;
  if (j == count - 1) return;  // already in order
  // A stable insertion sort of the slot numbers, then every record moved once.
  for (int32_t i = 0; i < count; ++i) {
    const int32_t slot = i;
    int32_t k = i;
    // Strictly greater, so equal names never pass each other: B, A, A gives the slot order 1, 2,
    // 0.
    while (k > 0 && CompareNames(gOptionTable[gSortOrder[k - 1]], gOptionTable[slot]) > 0) {
      gSortOrder[k] = gSortOrder[k - 1];
      --k;
    }
    gSortOrder[k] = slot;
  }
  // Gathered in the scratch table first, as writing straight back would overwrite records still to
  // be moved.
  for (int32_t i = 0; i < count; ++i) gSortScratch[i] = gOptionTable[gSortOrder[i]];
  std::copy(gSortScratch, gSortScratch + count, gOptionTable);
}

bool OptionListed(const OptionRecord& record, const OptionListFilter& f) {
  if (f.category != -1 && record.category != f.category) return false;
  if (!ContainsNoCase(f.titleSearch, record.name)) return false;
  if (!ContainsNoCase(f.descriptionSearch, record.description)) return false;
  static const uint32_t kNone[kOptionGroups] = {};
  // A null selection counts as no group selected.
  return GroupFilterPasses(record, f.selectedGroups ? f.selectedGroups : kNone, f.groupEditMode,
                           f.hideSelectedGroups);
}

int32_t CountListedOptions(int32_t count, const OptionListFilter& filter) {
  count = std::clamp(count, 0, kOptionSlots);
  int32_t n = 0;
  for (int32_t i = 0; i < count; ++i) n += OptionListed(gOptionTable[i], filter) ? 1 : 0;
  return n;
}

int32_t LastBrowserPage(int32_t listed) {
  // 38 listed options give page 0, 39 give page 1; an exact multiple must not open an empty page.
  const int32_t last = listed / kBrowserPageItems;
  return listed % kBrowserPageItems == 0 ? last - 1 : last;
}

BrowserItemRect BrowserItemPlace(int32_t k) {
  // Item 5 is in column 1, row 2, so it stands at x 313, y 136.
  return {130 + 183 * (k % 2), 90 + 23 * (k / 2), 178, 20};
}

void BrowserItemName(const char* name, bool withSlider, char* out, size_t size) {
  if (!out || size == 0) return;
  if (!name) name = "";
  const size_t length = strnlen(name, 127);
  if (withSlider && length >= 16) {
    // Twelve characters and two dots leave room for the slider, which starts 110 pixels into the
    // item.
    std::snprintf(out, size, "%.12s..", name);
  } else {
    std::snprintf(out, size, "%.*s", static_cast<int>(length), name);
  }
}
