#pragma once
// A keyset: the stored control bindings of one player, up to three alternate
// bindings for each of nine actions. Keysets are the editable, saved form of
// the bindings; the player seats hold the live form the play code polls.
#include <cstddef>
#include <cstdint>

#include "engine/Binding.h"

constexpr int kKeysetEntries = 9;
constexpr int kKeysetAlternates = 3;
constexpr int kKeysetCount = 13;
constexpr int kRaceKeysetPlayer0 = 11;
constexpr int kRaceKeysetPlayer1 = 12;

// Style tags: which kind of default a keyset started from.
enum KeysetStyle : uint32_t {
  KeysetStyleArrows = 0,
  KeysetStyleMouse = 1,
  KeysetStyleController = 2,
  KeysetStyleLetters = 3,
};

// Entries in page order: "Spin", "Drop", "Move Left", "Move Rigt", "Swap",
// "Morph", "Instant Drop", then two reserved entries.
enum KeysetEntry : int {
  KeysetSpin = 0,
  KeysetDrop = 1,
  KeysetMoveLeft = 2,
  KeysetMoveRight = 3,
  KeysetSwap = 4,
  KeysetMorph = 5,
  KeysetInstantDrop = 6,
};

struct Keyset {
  uint32_t style;
  Binding entries[kKeysetEntries][kKeysetAlternates];
};
static_assert(sizeof(Keyset) == 436);
static_assert(offsetof(Keyset, style) == 0);
static_assert(offsetof(Keyset, entries) == 4);
static_assert(offsetof(Keyset, entries[1][0]) == 4 + 48);
static_assert(offsetof(Keyset, entries[0][1]) == 4 + 16);
static_assert(offsetof(Keyset, entries[8][2]) == 4 + 48 * 8 + 16 * 2);

// The seat action (row of PlayerSeat::bindings) that keyset entry e feeds:
// 0->2, 1->3, 2->1, 3->0, 4..8 unchanged. -1 outside 0..8.
int KeysetEntryToSeatAction(int entry);

// Whether a binding restored from a file names an input that exists: an
// unused binding (all zero), a key 0..255, a mouse button 0..2 or motion
// +-15/+-16, or a controller code of the capture with a slot 0..3.
bool IsValidStoredBinding(const Binding& binding);
// Clears (to all zero) every binding of the keyset that is not valid; the
// style tag outside 0..3 becomes 0. The number of bindings cleared.
int SanitizeKeyset(Keyset* keyset);

// The keysets kept in the last-run record: keysets 0..3, 11 and 12, whole,
// at these byte offsets of the record.
constexpr int kStoredKeysetCount = 6;
constexpr int kStoredKeysets[kStoredKeysetCount] = {0, 1, 2, 3, 11, 12};
constexpr size_t kStoredKeysetOffsets[kStoredKeysetCount] = {4, 440, 876, 1312, 1748, 2184};
