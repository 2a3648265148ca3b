/*
 * Holds the option table and the helpers that build one record and move values through it. Reads
 * and writes follow the record's kind to a live variable outside the table, so a record can be
 * passed as const and its setting still change. Integer options share the float range fields, and
 * TruncateToInt turns both the limits and the incoming value into integers before they are
 * compared.
 */
#include "options/OptionTable.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

OptionRecord gOptionTable[kOptionSlots];

OptionRecord MakeOptionRecord(const char* name, const char* description, int32_t kind,
                              int32_t* intTarget, float* floatTarget, float minimum,
                              float maximum, int32_t category) {
  OptionRecord r;
  // Clears the cluster, group flags and option id, which have no parameter here and would
  // otherwise hold stack garbage.
  std::memset(&r, 0, sizeof r);
  if (name) std::strncpy(r.name, name, sizeof r.name - 1);
  if (description) std::strncpy(r.description, description, sizeof r.description - 1);
  r.name[sizeof r.name - 1] = 0;
  r.description[sizeof r.description - 1] = 0;
  r.kind = kind;
  r.intTarget = intTarget;
  r.floatTarget = floatTarget;
  r.minimum = minimum;
  r.maximum = maximum;
  r.category = category;
  return r;
}

const char* OptionCategoryDescription(int32_t category) {
  switch (category) {
    case OptionCategoryAll:
      return "All Options: Access all available settings and customization features.";
    case OptionCategoryGameplay: return "Gameplay Options: Adjust gameplay mechanics and dynamics.";
    case OptionCategoryCheats:
      return "Cheats: options may provide advantages or cheats in the game. Using a cheat will save "
             "your high score in the modified rules.";
    case OptionCategoryExtras:
      return "Extras: Enhance the gaming experience with additional features and customizations.";
    case OptionCategoryAI:
      return "AI Settings: Control the behavior and difficulty of computer-controlled opponents.";
    case OptionCategoryScore:
      return "Score Options: Configure settings related to the game's scoringsystem.";
    case OptionCategoryVisual:
      return "Visual Options: Customize the game's visual presentation and effects.";
    case OptionCategoryGameType:
      return "Gametype: Select and adjust different game modes and types.";
    default: return "Unknown Category";
  }
}

int32_t AnyFlagSet(const uint32_t* flags, int32_t count) {
  if (!flags) return 0;
  // A zero or negative count skips the loop and gives 0.
  for (int32_t i = 0; i < count; ++i) {
    if (flags[i] == 1) return 1;
  }
  return 0;
}

int32_t TruncateToInt(double value) {
  if (std::isnan(value)) return 0;
  // The limits are tested before the cast because converting an out-of-range double to int is
  // undefined; infinities end here too.
  if (value >= static_cast<double>(std::numeric_limits<int32_t>::max())) {
    return std::numeric_limits<int32_t>::max();
  }
  if (value <= static_cast<double>(std::numeric_limits<int32_t>::min())) {
    return std::numeric_limits<int32_t>::min();
  }
  return static_cast<int32_t>(std::trunc(value));
}

// A limit of 0.5 becomes 0 and -2.9 becomes -2.
int32_t OptionIntMinimum(const OptionRecord& r) { return TruncateToInt(r.minimum); }
int32_t OptionIntMaximum(const OptionRecord& r) { return TruncateToInt(r.maximum); }

double OptionSpan(const OptionRecord& r) {
  return static_cast<double>(r.maximum) - static_cast<double>(r.minimum);
}

double ReadOptionValue(const OptionRecord& r) {
  // A result of 0 may be a stored 0 or a missing target; the caller cannot tell which.
  if (r.kind == OptionKindInt) return r.intTarget ? *r.intTarget : 0.0;
  if (r.kind == OptionKindFloat) return r.floatTarget ? *r.floatTarget : 0.0;
  return 0.0;
}

bool WriteOptionValue(const OptionRecord& r, double value) {
  // NaN is refused first, so the target keeps its old value instead of becoming 0 or NaN.
  if (std::isnan(value)) return false;
  if (r.kind == OptionKindInt) {
    if (!r.intTarget) return false;
    const int32_t lo = OptionIntMinimum(r);
    // std::clamp needs lo <= hi. With a minimum of 5 and a maximum of 3, hi becomes 5 and any
    // value stores 5.
    const int32_t hi = std::max(lo, OptionIntMaximum(r));
    *r.intTarget = std::clamp(TruncateToInt(value), lo, hi);
    return true;
  }
  if (r.kind == OptionKindFloat) {
    if (!r.floatTarget) return false;
    // Clamping happens in double before narrowing: 1e300 against a maximum of 15 stores 15.
    const double lo = r.minimum;
    const double hi = std::max<double>(lo, r.maximum);
    *r.floatTarget = static_cast<float>(std::clamp(value, lo, hi));
    return true;
  }
  return false;
}
