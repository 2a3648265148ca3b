// The hotkey table: its rows as the joystick hotkey page shows them, the
// two column orders, and the pad-binding entry of every assignable id.
#include "options/controls/HotkeyTable.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "options/controls/PadBindings.h"

namespace {
namespace PEXMORA_UNITY_ID {

// EXPECT_STREQ compares character by character, so the leading blanks belong to the expected text
// just as the dashes do.
const std::string kDashes = "               ---";

// One expected row in display order, which is not how the table stores its labels. A null label
// stands for the dashes, while an empty string means a truly empty label, as in the Shift column
// of F7.
struct Shown {
  const char* key;
  const char* label[4];  // Key, Ctrl, Alt, Shift as displayed; nullptr for the dashes
  int32_t id[4];
};

TEST(HotkeyTableTest, RowsInDisplayOrder) {
  // The fill makes a skipped cell visible: an id that InitHotkeyTable left alone would read
  // 0x5A5A5A5A instead of -1.
  std::memset(gHotkeyTable, 0x5A, sizeof gHotkeyTable);  // every field is written
  InitHotkeyTable();
  const Shown rows[kHotkeyRows] = {
      {"F1", {"New Game Mode", nullptr, nullptr, nullptr}, {19, -1, -1, -1}},
      {"F2", {"Start Screen", nullptr, nullptr, nullptr}, {20, -1, -1, -1}},
      {"F3", {"Level Detail", "Stats Screen", nullptr, nullptr}, {21, 22, -1, -1}},
      {"F4", {"Sonavox", "Music On/Off", "Previous Song", "Next Song"}, {23, 24, 25, 26}},
      {"F5", {"Next Shape", "Previous Shapes", nullptr, "7 random shapes"}, {27, 28, -1, 29}},
      {"F6", {"HUD Cycle", "Lock/Unlock HUD", nullptr, nullptr}, {30, 31, -1, -1}},
      {"F7", {"Filter On/Off", "Next Filter", "Previous Filter", ""}, {42, 43, 44, -1}},
      {"F8", {"Next Level", "Previous Level", nullptr, "Reload Level"}, {32, 33, -1, 34}},
      {"F9", {"Level Load", "Level Edit", nullptr, nullptr}, {35, 36, -1, -1}},
      {"F10", {"??", nullptr, nullptr, nullptr}, {-1, -1, -1, -1}},
      {"F11", {"Frame Rate", nullptr, nullptr, nullptr}, {37, -1, -1, -1}},
      {"F12", {"??", nullptr, nullptr, nullptr}, {-1, -1, -1, -1}},
      {"1- 0", {"New picture", nullptr, "Load Level State", "Save Level State"}, {-1, -1, -1, -1}},
      {"Esc", {"Close/Back", nullptr, nullptr, nullptr}, {38, -1, -1, -1}},
      {"R", {nullptr, "Restart Game", nullptr, "Reset Music"}, {-1, 40, -1, -1}},
      {"P", {nullptr, "Pause Game", nullptr, nullptr}, {-1, 39, -1, -1}},
      {"Q", {nullptr, "Quit Game", nullptr, nullptr}, {-1, 41, -1, -1}},
      {"--", {nullptr, nullptr, nullptr, nullptr}, {-1, -1, -1, -1}},
      {"+/-", {"Scope Size", nullptr, nullptr, "Zoom Scop In/Out"}, {-1, -1, -1, -1}},
  };
  for (int r = 0; r < kHotkeyRows; ++r) {
    SCOPED_TRACE(rows[r].key);
    EXPECT_STREQ(gHotkeyTable[r].keyName, rows[r].key);
    for (int c = 0; c < 4; ++c) {
      const char* want = rows[r].label[c] ? rows[r].label[c] : kDashes.c_str();
      // Labels and ids go through separate column maps because their storage orders differ. For
      // F4, display column 3 (Shift) finds "Next Song" in label slot 1.
      EXPECT_STREQ(gHotkeyTable[r].actionName[kHotkeyColumnLabel[c]], want) << "column " << c;
      EXPECT_EQ(gHotkeyTable[r].actionId[kHotkeyColumnId[c]], rows[r].id[c]) << "column " << c;
      // A cell with the dashes never takes a controller binding.
      if (!rows[r].label[c]) {
        EXPECT_EQ(gHotkeyTable[r].actionId[kHotkeyColumnId[c]], -1);
      }
    }
  }
  // Storage order, as the page reads it: labels key, Shift, Ctrl, Alt.
  EXPECT_STREQ(gHotkeyTable[3].actionName[1], "Next Song");
  EXPECT_STREQ(gHotkeyTable[3].actionName[2], "Music On/Off");
  // F7 has ids 42, 43 and 44 and a single -1, for Shift, so this pins Shift to the last id slot
  // although its label sits in slot 1.
  EXPECT_EQ(gHotkeyTable[6].actionId[3], -1);
}

TEST(HotkeyTableTest, EveryAssignableIdOnceAndItsPadEntry) {
  InitHotkeyTable();
  // A multiset keeps duplicates, so an id given to two cells shows up as a count of 2.
  std::multiset<int> ids;
  for (const HotkeyRow& row : gHotkeyTable) {
    for (int32_t id : row.actionId) {
      if (id != -1) ids.insert(id);
    }
  }
  // 19 to 44 is 26 ids. With this total and a count of one for each of them, no id outside the
  // range can be in the table.
  ASSERT_EQ(ids.size(), 26u);
  for (int id = 19; id <= 44; ++id) EXPECT_EQ(ids.count(id), 1u) << id;

  // Ids 19 and 20 map to the id less 8; from 21 on it is the id less 7, which skips entry 13. Ids
  // 25 and 26 are crossed: 25 gives 19 and 26 gives 18. Ids just outside the range give -1.
  const struct {
    int id, entry;
  } cases[] = {{19, 11}, {20, 12}, {21, 14}, {22, 15}, {23, 16}, {24, 17}, {25, 19}, {26, 18},
               {27, 20}, {37, 30}, {38, 31}, {44, 37}, {18, -1}, {45, -1}, {-1, -1}};
  for (const auto& c : cases) EXPECT_EQ(PadEntryOfHotkeyId(c.id), c.entry) << c.id;
  // The 26 hotkey entries: 11, 12 and 14..37, never 13 (the keyset toggle).
  std::set<int> entries;
  for (int k = 0; k < kPadHotkeyCount; ++k) entries.insert(PadHotkeyEntry(k));
  EXPECT_EQ(entries.size(), 26u);
  EXPECT_EQ(entries.count(13), 0u);
  EXPECT_EQ(*entries.begin(), 11);
  // 11 to 37 holds 27 numbers; without 13 that leaves 26, so the size and the two ends fix the set
  // completely.
  EXPECT_EQ(*entries.rbegin(), 37);
  std::set<int> fromIds;
  for (int id = 19; id <= 44; ++id) fromIds.insert(PadEntryOfHotkeyId(id));
  // Two ids sharing an entry would leave this set smaller than the other, so equality also shows
  // that the mapping is one to one.
  EXPECT_EQ(fromIds, entries);
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
