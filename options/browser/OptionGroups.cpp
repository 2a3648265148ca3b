/*
 * Converts the group flags in gOptionTable and the names in gOptionGroupNames to and from one
 * fixed-size byte image. Reading runs from ReadOptionGroups to ApplyOptionGroupBytes, writing from
 * EncodeOptionGroups to the file. Both directions take their block order from GroupFileBlockSlots,
 * and a change there would attach saved memberships to other options. The label and filter
 * functions work on the same names and flags in memory.
 */
#include "options/browser/OptionGroups.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/Files.h"

char gOptionGroupNames[kOptionGroups][kGroupNameSize] = {};

void GroupFileBlockSlots(int32_t slots[kOptionSlots]) {
  // The built options by name, bytes compared unsigned; equal names in the
  // order the catalogue builds them, so the order does not depend on how the
  // table happens to be sorted.
  for (int s = 0; s < kOptionSlots; ++s) slots[s] = s;
  // Only the first kOptionCount entries are sorted; later blocks keep their own slot number. The
  // last comparison, by slot, leaves no ties, so the unstable std::sort has just one possible
  // result.
  std::sort(slots, slots + kOptionCount, [](int32_t x, int32_t y) {
    const OptionRecord& a = gOptionTable[x];
    const OptionRecord& b = gOptionTable[y];
    const int byName = std::strncmp(a.name, b.name, sizeof a.name);
    if (byName != 0) return byName < 0;
    if (a.optionId != b.optionId) return a.optionId < b.optionId;
    return x < y;
  });
}

void EncodeOptionGroups(uint8_t out[kGroupFileSize]) {
  int32_t slots[kOptionSlots];
  GroupFileBlockSlots(slots);
  for (int block = 0; block < kOptionSlots; ++block) {
    const uint32_t* flags = gOptionTable[slots[block]].groupFlags;
    uint8_t* p = out + block * kGroupBlockSize;
    for (int j = 0; j < kOptionGroups; ++j) {
      // Lowest byte first whatever the machine's byte order: a flag of 1 is stored as 1, 0, 0, 0.
      for (int b = 0; b < 4; ++b) p[4 * j + b] = static_cast<uint8_t>(flags[j] >> (8 * b));
    }
  }
  uint8_t* names = out + kGroupFlagBytes;
  for (int g = 0; g < kOptionGroups; ++g) {
    // Up to 31 characters and zeros after them.
    uint8_t* name = names + g * kGroupNameSize;
    // Clearing first keeps bytes after the name's end out of the file, and the copy stops one
    // short, so the last byte stays zero.
    std::memset(name, 0, kGroupNameSize);
    for (int i = 0; i < kGroupNameSize - 1 && gOptionGroupNames[g][i]; ++i) {
      name[i] = static_cast<uint8_t>(gOptionGroupNames[g][i]);
    }
  }
}

void ApplyOptionGroupBytes(const uint8_t* bytes, size_t size) {
  if (!bytes) return;
  size = std::min(size, kGroupFileSize);
  int32_t slots[kOptionSlots];
  GroupFileBlockSlots(slots);
  // Every byte that arrived replaces its byte of the flag it falls in.
  const size_t flagBytes = std::min(size, kGroupFlagBytes);
  for (size_t i = 0; i < flagBytes; ++i) {
    // Byte 165, for example, falls in block 2 at offset 5: flag 1 of that option, shifted by 8
    // bits.
    const size_t block = i / kGroupBlockSize;
    const size_t within = i % kGroupBlockSize;
    uint32_t& flag = gOptionTable[slots[block]].groupFlags[within / 4];
    const unsigned shift = 8 * static_cast<unsigned>(within % 4);
    flag = (flag & ~(0xFFu << shift)) | (static_cast<uint32_t>(bytes[i]) << shift);
  }
  if (size > kGroupFlagBytes) {
    char* names = &gOptionGroupNames[0][0];
    std::memcpy(names, bytes + kGroupFlagBytes, size - kGroupFlagBytes);
    // The bytes may stop inside a name or fill all 32 places, so the last place is forced to zero.
    for (auto& name : gOptionGroupNames) name[kGroupNameSize - 1] = 0;
  }
}

void ReadOptionGroups(const char* path) {
  const auto bytes = plat::ReadFileBytes(path, kGroupFileSize);
  if (!bytes) return;
  ApplyOptionGroupBytes(bytes->data(), bytes->size());
}

bool WriteOptionGroups(const char* path) {
  // Static, so the image takes no stack space; calls share it and must not overlap.
  static uint8_t buffer[kGroupFileSize];
  EncodeOptionGroups(buffer);
  if (plat::WriteFileAtomic(path, buffer, sizeof buffer)) return true;
  plat::ReportWriteFailure(path);
  return false;
}

void GroupButtonLabel(int k, int32_t typingMode, char* out, size_t size) {
  if (!out || size == 0) return;
  const char* name = k >= 0 && k < kOptionGroups ? gOptionGroupNames[k] : "";
  const bool typed = typingMode == 10 + k;
  if (name[0] == ' ' || (name[0] == '\0' && !typed)) {
    std::snprintf(out, size, "Category %d", k);
  } else {
    std::snprintf(out, size, "%.*s", kGroupNameSize - 1, name);
  }
}

bool GroupFilterPasses(const OptionRecord& record, const uint32_t selected[kOptionGroups],
                       uint32_t editMode, uint32_t hideSelected) {
  // Tested before edit mode, so a hidden record stays hidden while groups are being edited.
  if (hideSelected == 1) {
    for (int j = 0; j < kOptionGroups; ++j) {
      if (selected[j] == 1 && record.groupFlags[j] == 1) return false;
    }
  }
  if (editMode == 1) return true;
  if (AnyFlagSet(selected, kOptionGroups) == 0) return true;
  for (int j = 0; j < kOptionGroups; ++j) {
    if (selected[j] == 1 && record.groupFlags[j] == 1) return true;
  }
  return false;
}
