// The workshop's operations on the backup image.
#include "options/workshop/WorkshopLists.h"

#include <algorithm>
#include <cstring>

#include "options/MenuScreens.h"
#include "platform/Random.h"
#include "tumblix/GameTypeSettings.h"
#include "tumblix/QuorvelLists.h"

namespace {

// Guards the bank arrays, as the bank indexes come from the menu state and are used as subscripts.
bool IsBank(int32_t bank) { return bank >= 0 && bank < kChallengeBanks; }

}  // namespace

int32_t WorkshopEntryCount(const GameTypeImage& image) {
  // The lookup takes a changeable image, but here its count is only read.
  const QuorvelListRef list = SelectedQuorvelList(const_cast<GameTypeImage&>(image));
  if (!list.count) return 0;
  return std::clamp(*list.count, 0, kQuorvelListRecords);
}

// The limit is the list's capacity and not its count, so unused slots are returned too.
// RunEntryList needs them for its "Empty Slot" rows and compares with the count itself.
GameTypeRecord* WorkshopEntry(GameTypeImage& image, int32_t index) {
  if (index < 0 || index >= kQuorvelListRecords) return nullptr;
  const QuorvelListRef list = SelectedQuorvelList(image);
  return list.list ? &list.list->records[index] : nullptr;
}

// The default case takes in 3 and unknown values, so a stray kind becomes a Quorvel at the first
// click.
void StepQuorvelKind(GameTypeImage& image) {
  switch (image.saveKind) {
    case SaveKindQuorvel:
      image.saveKind = SaveKindChallenge;
      image.lineInterval = 10;
      image.shapeInterval = 0;
      break;
    case SaveKindChallenge:
    case SaveKindMixed:
      image.saveKind = SaveKindGameType;
      break;
    default:
      image.saveKind = SaveKindQuorvel;
      image.lineInterval = 0;
      // A random 13 gives 10 + 13 % 5 = 13 shapes.
      image.shapeInterval = 10 + plat::Random() % 5;
      break;
  }
}

const char* QuorvelKindLabel(int32_t kind) {
  switch (kind) {
    case 0:
      return "Quorvel";
    case 1:
      return "Challenge";
    case 2:
      return "Mixed";
    default:
      return "Game Type";
  }
}

// Sets just the switching fields, leaving the name and the packed game type alone. Null settings
// give a speed increase of 0.
void GiveNewEntryFields(GameTypeRecord& record, const GameTypeImage& image, const GameTypeSettings* settings) {
  record.entrySpeedIncrease = settings ? settings->speedIncrease : 0;
  record.entryShapeFrequency = image.shapeInterval;
  record.entryLineFrequency = image.lineInterval;
  record.entryScrollOverride = 0;
  record.entryClearArena = 0;
  record.entrySpeedReset = 0;
  record.entrySpeedDecrease = 0.0f;
  record.entryKind = image.saveKind;
  record.entryGroup = 0;
  record.entryDoNotUse = 1;  // the record's "use" flag: 1 = the entry is played
  record.entryEndingQuorvel = 0;
}

bool AddNewWorkshopEntry(const GameTypeSettings* settings) {
  GameTypeImage& image = gGameTypeBackupImage;
  const QuorvelListRef list = SelectedQuorvelList(image);
  if (!list.list) return false;
  const int32_t n = std::clamp(*list.count, 0, kQuorvelListRecords);
  // A full list has no record past its end: packing would write nowhere,
  // and the count and the new entry's fields would pass the list.
  if (n >= kQuorvelListRecords) return false;
  *list.count = n;
  // With 12 entries this packs into record 12, the count becomes 13, and the switching fields are
  // written last so that packing can't replace them.
  AddGameTypeToQuorvel(n);
  *list.count = n + 1;
  GiveNewEntryFields(list.list->records[n], image, settings);
  return true;
}

// The result points into the image and the menu state, so writes through it change them directly.
// It stays on the bank chosen now even if the index changes later, so ask again after a step. A
// bank index out of range gives the empty result.
WorkshopBank SelectedWorkshopBank(GameTypeImage& image) {
  WorkshopBank bank;
  MenuScreens& m = gMenuScreens;
  switch (m.workshopList) {
    case 1:
      if (!IsBank(m.ultimateBank)) return {};
      bank = {image.ultimateSlots[m.ultimateBank].name, &image.ultimateSlots[m.ultimateBank].used,
              &image.ultimateCounts[m.ultimateBank], &m.ultimateBank, "Ultimate %d", 1};
      break;
    case 2:
      if (!IsBank(m.linesBank)) return {};
      bank = {image.linesNames[m.linesBank], &image.linesUsed[m.linesBank], &image.linesCounts[m.linesBank],
              &m.linesBank, "Lines %d", 2};
      break;
    case 3:
      if (!IsBank(m.timeBank)) return {};
      bank = {image.timeNames[m.timeBank], &image.timeUsed[m.timeBank], &image.timeCounts[m.timeBank],
              &m.timeBank, "Time %d", 3};
      break;
    default:
      break;
  }
  return bank;
}

namespace {

// Sends the call to the copier of the bank's kind. A clear of 1 empties the bank, and 0 copies the
// working list in.
void CopyIntoBank(const WorkshopBank& bank, int clear) {
  const int index = *bank.index;
  if (bank.kind == 1) CopyQuorvelToUltimateBank(index, clear);
  if (bank.kind == 2) CopyQuorvelToLinesBank(index, clear);
  if (bank.kind == 3) CopyQuorvelToTimeBank(index, clear);
}

}  // namespace

// The count is taken from the working list, clamped to its capacity, and must match the records
// just copied. The empty bank of the working list is ignored.
void SetWorkshopBankOn(const WorkshopBank& bank, bool on) {
  if (!bank.name) return;
  *bank.on = on ? 1 : 0;
  CopyIntoBank(bank, on ? 0 : 1);
  *bank.count = on ? std::clamp(gGameTypeBackupImage.commonCount, 0, kQuorvelListRecords) : 0;
}

// Unlike switching off, this can leave a bank that is on with no entries.
void ClearWorkshopBank(const WorkshopBank& bank) {
  if (!bank.name) return;
  CopyIntoBank(bank, 1);
  *bank.count = 0;
}
