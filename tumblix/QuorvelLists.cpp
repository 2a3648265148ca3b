// The Quorvel list operations: filling, reordering, copying into banks and
// applying entries, and the workshop's save with the list rebuilt after it.
#include "tumblix/QuorvelLists.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "common/FrameState.h"
#include "options/MenuScreens.h"
#include "platform/Dialog.h"
#include "platform/Files.h"
#include "tumblix/Arena.h"
#include "tumblix/GameWorld.h"

namespace {

bool IsBank(int bank) { return bank >= 0 && bank < kChallengeBanks; }
bool IsSlot(int index) { return index >= 0 && index < kQuorvelListRecords; }

QuorvelListRef Bank(QuorvelList* lists, int32_t* counts, int bank) {
  if (!IsBank(bank)) return {};
  return {&lists[bank], &counts[bank]};
}

void CopyCommonList(QuorvelList* banks, int bank, int clear) {
  if (!IsBank(bank)) return;
  if (clear) {
    std::memset(&banks[bank], 0, sizeof banks[bank]);
  } else {
    banks[bank] = gGameTypeBackupImage.commonList;
  }
}

}  // namespace

QuorvelListRef SelectedQuorvelList(GameTypeImage& image) {
  switch (gMenuScreens.workshopList) {
    case 0:
      return {&image.commonList, &image.commonCount};
    case 1:
      return Bank(image.ultimateLists, image.ultimateCounts, gMenuScreens.ultimateBank);
    case 2:
      return Bank(image.linesLists, image.linesCounts, gMenuScreens.linesBank);
    case 3:
      return Bank(image.timeLists, image.timeCounts, gMenuScreens.timeBank);
    default:
      return {};
  }
}

void AddGameTypeToQuorvel(int index) {
  GameTypeImage& image = gGameTypeBackupImage;
  if (image.commonCount < 0) image.commonCount = 0;
  const QuorvelListRef selected = SelectedQuorvelList(image);
  if (!selected.list) return;
  if (index == -1) {
    const int32_t count = *selected.count;
    if (count < 0 || count >= kQuorvelListRecords) return;
    gGameWorld.PackGameType(&selected.list->records[count]);
    *selected.count = count + 1;
  } else if (IsSlot(index)) {
    gGameWorld.PackGameType(&selected.list->records[index]);
  }
}

void CopyQuorvelToUltimateBank(int bank, int clear) {
  CopyCommonList(gGameTypeBackupImage.ultimateLists, bank, clear);
  std::snprintf(gTextBuffer, sizeof gTextBuffer,
                "Successfully copied quorvelGameTypes to quorvelGameTypesUltimate[%d].\n", bank + 1);
}

void CopyQuorvelToLinesBank(int bank, int clear) {
  CopyCommonList(gGameTypeBackupImage.linesLists, bank, clear);
}

void CopyQuorvelToTimeBank(int bank, int clear) {
  CopyCommonList(gGameTypeBackupImage.timeLists, bank, clear);
}

void RemoveQuorvelEntry(GameTypeImage* image, int index) {
  if (!image) return;
  const QuorvelListRef selected = SelectedQuorvelList(*image);
  if (!selected.list) return;
  // A count from a file may be anything: the list holds 0 to 50 records.
  const int32_t count = std::clamp(*selected.count, 0, kQuorvelListRecords);
  if (count == 0) {
    *selected.count = 0;
    return;
  }
  if (index >= 0 && index < count - 1) {
    GameTypeRecord* records = selected.list->records;
    std::memmove(&records[index], &records[index + 1],
                 sizeof(GameTypeRecord) * static_cast<size_t>(count - 1 - index));
  }
  *selected.count = count - 1;
}

void MoveQuorvelEntry(GameTypeImage* image, int a, int b) {
  if (!image || !IsSlot(a) || !IsSlot(b) || a == b) return;
  const QuorvelListRef selected = SelectedQuorvelList(*image);
  if (!selected.list) return;
  std::swap(selected.list->records[a], selected.list->records[b]);
}

void ApplyQuorvelEntry(int index, int source) {
  if (!IsSlot(index)) return;
  const QuorvelList* list = nullptr;
  if (source == 0) {
    const Arena* arena = gGameWorld.arena;
    if (!arena || !arena->settings) return;
    const GameTypeSettings& s = *arena->settings;
    // The bank words come from the last-run record like every live word: a
    // bank outside 0..9 names no list.
    switch (arena->gameMode) {
      case GameModeArcade:
      case GameModeAdvanced:
      case GameModeKid:
        list = &gGameTypeImage.commonList;
        break;
      case GameModeUltimate:
        if (IsBank(s.ultimateBank)) list = &gGameTypeImage.ultimateLists[s.ultimateBank];
        break;
      case GameModeTimeChallenge:
        if (IsBank(s.timeChallengeBank)) list = &gGameTypeImage.timeLists[s.timeChallengeBank];
        break;
      case GameModeLinesChallenge:
        if (IsBank(s.linesChallengeBank)) list = &gGameTypeImage.linesLists[s.linesChallengeBank];
        break;
      default:
        break;
    }
  } else if (source == 1) {
    list = &gGameTypeBackupImage.commonList;
  } else if (source == 2) {
    if (IsBank(gMenuScreens.ultimateBank)) list = &gGameTypeBackupImage.ultimateLists[gMenuScreens.ultimateBank];
  } else if (source == 3) {
    if (IsBank(gMenuScreens.linesBank)) list = &gGameTypeBackupImage.linesLists[gMenuScreens.linesBank];
  } else if (source == 4) {
    if (IsBank(gMenuScreens.timeBank)) list = &gGameTypeBackupImage.timeLists[gMenuScreens.timeBank];
  }
  if (list) gGameWorld.ApplyGameType(&list->records[index]);
}

int SaveQuorvelAndRelist(int type) {
  int result = 0;
  if (type == 1 || type == 2) {
    // The workshop never replaces a file: a name that is already saved (its
    // spelling aside, as the save would match it) or no name at all is
    // refused and nothing is written. The ranking save and the starter game
    // types go through the backup save itself, which replaces.
    GameTypeImage& image = gGameTypeBackupImage;
    image.name[sizeof image.name - 1] = '\0';
    SanitizeFileName(image.name);
    const std::string path = std::string(type == 1 ? "Quorvels/" : "GameTypes/") + image.name +
                             (type == 1 ? ".qvl" : ".gty");
    if (image.name[0] == '\0') {
      plat::ShowError("The game type has no name.");
      result = kSaveRefused;
    } else if (plat::FileExists(plat::ResolvePath(path))) {
      plat::ShowError("The game type already exists.");
      result = kSaveRefused;
    }
  }
  if (result == 0) result = SaveBackupImageFile(type);
  ListQuorvelFiles();
  return result;
}
