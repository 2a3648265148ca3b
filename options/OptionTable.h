#pragma once
// The option table: one record for every adjustable rule and setting. A
// record names its setting, explains it, and points at the live variable the
// rest of the game reads; it holds no value of its own.
#include <cstdint>

enum OptionKind : int32_t {
  OptionKindInt = 0,    // uses intTarget
  OptionKindFloat = 1,  // uses floatTarget
};

enum OptionCategory : int32_t {
  OptionCategoryAll = -1,  // a filter only, never stored in a record
  OptionCategoryGameplay = 0,
  OptionCategoryCheats = 1,
  OptionCategoryExtras = 2,
  OptionCategoryAI = 3,
  OptionCategoryScore = 4,
  OptionCategoryVisual = 5,
  OptionCategoryGameType = 6,
};

constexpr int kOptionSlots = 400;
constexpr int kOptionCount = 169;  // records the build writes, slots 0..168
constexpr int kOptionGroups = 20;

struct OptionRecord {
  char name[128];
  char description[512];
  int32_t kind;
  int32_t* intTarget;    // null in a float option
  float* floatTarget;    // null in an integer option
  float minimum;         // also for integer options (truncated toward zero)
  float maximum;
  int32_t category;
  int32_t clusterHead;   // 0 = in no cluster
  uint32_t groupFlags[kOptionGroups];  // 1 = member of group g
  // Which option of the catalogue this is (its build position + 1; 0 = no
  // option). Group memberships travel with it when the table is rebuilt.
  int32_t optionId;
};

extern OptionRecord gOptionTable[kOptionSlots];

// A record with the texts cut to their fields (127 and 511 characters), no
// cluster and no group.
OptionRecord MakeOptionRecord(const char* name, const char* description, int32_t kind,
                              int32_t* intTarget, float* floatTarget, float minimum,
                              float maximum, int32_t category);
// Writes the 169 records into slots 0..168 in build order, each bound to its
// live variable, and sets FrontEnd::optionCount to 169. Every option keeps its
// group memberships, wherever a sort had moved it; slots 169..399 are never
// touched.
void BuildOptionTable();
const char* OptionCategoryDescription(int32_t category);
// 1 when one of the first count words is exactly 1.
int32_t AnyFlagSet(const uint32_t* flags, int32_t count);

// Float to int by truncation toward zero, clamped to the int range (NaN is 0),
// so that no range of any size overflows the conversion.
int32_t TruncateToInt(double value);
// An integer option's range: the truncated minimum and maximum.
int32_t OptionIntMinimum(const OptionRecord& record);
int32_t OptionIntMaximum(const OptionRecord& record);
// maximum - minimum, computed wide enough for any pair of floats.
double OptionSpan(const OptionRecord& record);
// The bound value through the pointer the kind names; 0 without a target.
double ReadOptionValue(const OptionRecord& record);
// Stores a value through the record's pointer, kept within its range
// (truncated for an integer option). False without a target.
bool WriteOptionValue(const OptionRecord& record, double value);
