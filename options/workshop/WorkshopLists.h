#pragma once
// What the workshop's buttons do to the backup image, apart from drawing:
// the list it edits, the Quorvel type's steps, a new entry's fields and the
// challenge banks' names, on flags and counts.
#include <cstdint>

#include "tumblix/GameTypeImage.h"

struct GameTypeSettings;

// The list the workshop edits (MenuScreens::workshopList and the bank of its
// kind) and its count, clamped to 0..50; a list that names nothing has 0.
int32_t WorkshopEntryCount(const GameTypeImage& image);
// Entry `index` of that list, or null outside 0..49 or with no list.
GameTypeRecord* WorkshopEntry(GameTypeImage& image, int32_t index);

// The Quorvel type's click: 0 -> 1 -> 3 -> 0, 2 -> 3. Reaching 0 sets the
// line interval 0 and the shape interval 10..14; reaching 1 the line
// interval 10 and the shape interval 0; reaching 3 leaves them.
void StepQuorvelKind(GameTypeImage& image);
// The label of a save kind: "Quorvel", "Challenge", "Mixed", else "Game Type".
const char* QuorvelKindLabel(int32_t kind);

// The switching fields of a new entry: the speed increase of the settings,
// the image's intervals, its save kind as the switch type, used, the rest 0.
void GiveNewEntryFields(GameTypeRecord& record, const GameTypeImage& image, const GameTypeSettings* settings);

// "New": packs the game type in force after the last entry, counts it and
// gives it a new entry's fields. False (nothing changed) while the list holds
// 50 entries or names no list.
bool AddNewWorkshopEntry(const GameTypeSettings* settings);

// A challenge bank of the kind that MenuScreens::workshopList selects (1
// Ultimate, 2 Lines Challenge, 3 Time Challenge), at its own bank index.
struct WorkshopBank {
  char* name = nullptr;      // 128 bytes
  int32_t* on = nullptr;
  int32_t* count = nullptr;
  int32_t* index = nullptr;  // the MenuScreens bank index of the kind
  const char* label = "";    // "Ultimate %d", "Lines %d" or "Time %d"
  int kind = 0;              // 1..3
};
// The selected bank; name null for the working list.
WorkshopBank SelectedWorkshopBank(GameTypeImage& image);
// "On": the whole working list is copied in and the working count taken;
// "Off": the bank is emptied (every record zero, count 0). The flag follows.
void SetWorkshopBankOn(const WorkshopBank& bank, bool on);
// "Clear Game Types": empties the bank; the flag stays.
void ClearWorkshopBank(const WorkshopBank& bank);
