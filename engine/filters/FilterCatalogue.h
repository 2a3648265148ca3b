#pragma once
// The screen-filter catalogue: one record per full-screen filter with its
// display name and up to fifteen named, tunable parameters (kind, range,
// value, slider width, colour flag). Built once at start; the quick keys step
// through it and show a record's name, and the last-run record stores all
// fifty record slots as they lie in memory.
//
// The filters themselves and their parameter tables come with the screen
// filters; until then the catalogue holds the 47 records' names, each with
// no parameters.
#include <bit>
#include <cstddef>
#include <cstdint>

// One parameter of a filter. Stored as raw bytes in the last-run record.
struct FilterParam {
  int32_t isFloat;    // 0 integer (intValue), 1 float (floatValue)
  float minValue;     // range, also of an integer parameter
  float maxValue;
  int32_t intValue;   // 0 in a float parameter
  float floatValue;   // 0.0 in an integer parameter
  char name[256];     // shown beside the slider
  int32_t sliderWidth;
  int32_t isColor;    // 1 where the value stands for a colour
};

// One filter: its name, fifteen parameter slots (those at and beyond
// paramCount all zero) and the count in use.
struct FilterDefinition {
  char name[256];
  FilterParam params[15];
  int32_t paramCount;
};

static_assert(std::endian::native == std::endian::little, "the stored records are little-endian");
static_assert(sizeof(FilterParam) == 284);
static_assert(offsetof(FilterParam, isFloat) == 0);
static_assert(offsetof(FilterParam, minValue) == 4);
static_assert(offsetof(FilterParam, maxValue) == 8);
static_assert(offsetof(FilterParam, intValue) == 12);
static_assert(offsetof(FilterParam, floatValue) == 16);
static_assert(offsetof(FilterParam, name) == 20);
static_assert(offsetof(FilterParam, sliderWidth) == 276);
static_assert(offsetof(FilterParam, isColor) == 280);
static_assert(sizeof(FilterDefinition) == 4520);
static_assert(offsetof(FilterDefinition, name) == 0);
static_assert(offsetof(FilterDefinition, params) == 256);
static_assert(offsetof(FilterDefinition, paramCount) == 4516);

constexpr int kScreenFilterSlots = 50;  // records 47..49 stay zero
extern FilterDefinition gScreenFilterCatalogue[kScreenFilterSlots];
static_assert(sizeof(gScreenFilterCatalogue) == 226'000);
// 47: the records built (0..46); the filter choosers bound their choice by it.
extern int32_t gScreenFilterCount;

// Writes records 0..46 (the rest stay zero).
void InitFilterCatalogue();
