#pragma once
// Option groups: twenty named sets of options the user makes in the options
// browser, and their file, GameOptions.zel (32,640 bytes, no header):
//   0       400 blocks of 80 bytes, the twenty u32 group flags of one option
//   32,000  the twenty group names, 32 bytes each, NUL-terminated
// The first 169 blocks belong to the built options in the order of their
// names (the order the browser opens in), whatever order the table is in when
// the file is read or written, so a membership always stays with its option;
// blocks 169..399 belong to the table slots of the same number.
#include <cstddef>
#include <cstdint>

#include "options/OptionTable.h"

constexpr int kGroupNameSize = 32;
constexpr int kGroupButtons = 16;  // groups 16..19 have no button and are never selected
constexpr size_t kGroupBlockSize = kOptionGroups * 4;
constexpr size_t kGroupFlagBytes = kOptionSlots * kGroupBlockSize;
constexpr size_t kGroupNameBytes = kOptionGroups * kGroupNameSize;
constexpr size_t kGroupFileSize = kGroupFlagBytes + kGroupNameBytes;
static_assert(kGroupBlockSize == 80 && kGroupFlagBytes == 32000 && kGroupFileSize == 32640);

constexpr const char* kGroupFileName = "GameOptions.zel";

extern char gOptionGroupNames[kOptionGroups][kGroupNameSize];

// The table slot whose flags each block of the file holds (blocks 0..399).
void GroupFileBlockSlots(int32_t slots[kOptionSlots]);

// The file's bytes from the table and the names, and back. Applying bytes
// fills the blocks that arrived (a block cut short keeps the flags it got
// whole and the rest of that block as it was), the names only as far as the
// bytes reach; every name stays terminated. Bytes beyond the file's size are
// ignored.
void EncodeOptionGroups(uint8_t out[kGroupFileSize]);
void ApplyOptionGroupBytes(const uint8_t* bytes, size_t size);

// Reads the file from `path`: a missing or unreadable file changes nothing.
void ReadOptionGroups(const char* path = kGroupFileName);
// Writes the whole file; false (reported on the error stream, the old file
// kept) when it could not be written.
bool WriteOptionGroups(const char* path = kGroupFileName);

// The label of group button k: its name, or "Category k" when the name starts
// with a blank, or when it is empty and not the one being typed.
void GroupButtonLabel(int k, int32_t typingMode, char* out, size_t size);

// Whether the browser's group filter lets a record through, with the
// selection flags and the two switches.
bool GroupFilterPasses(const OptionRecord& record, const uint32_t selected[kOptionGroups],
                       uint32_t editMode, uint32_t hideSelected);
