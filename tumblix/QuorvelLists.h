#pragma once
// Quorvel lists: fifty game-type records of an image played one after
// another, with a count of those in use. Each image has a common list
// (Arcade, Advanced and Kid) and ten lists each for Ultimate, Time Challenge
// and Lines Challenge. The Quorvel workshop builds lists in the backup image
// (the list it has chosen: MenuScreens::workshopList 0 common, 1 Ultimate,
// 2 Lines Challenge, 3 Time Challenge, with the bank of each kind); the
// in-game options panel and the workshop apply a record.
#include <cstdint>

#include "tumblix/GameTypeImage.h"

// A list of an image and its count word.
struct QuorvelListRef {
  QuorvelList* list = nullptr;
  int32_t* count = nullptr;
};

// The list of `image` that the workshop has chosen; empty when the choice
// names no list.
QuorvelListRef SelectedQuorvelList(GameTypeImage& image);

// Packs the live game type into the chosen list of the backup image: at its
// end with the count raised (-1; a full list stays as it is), or over slot
// index 0..49 with the count unchanged.
void AddGameTypeToQuorvel(int index);
// Copies all fifty records of the backup image's common list over a bank
// 0..9 (or fills it with zero bytes when clear is nonzero); no count changes.
void CopyQuorvelToUltimateBank(int bank, int clear);
void CopyQuorvelToLinesBank(int bank, int clear);
void CopyQuorvelToTimeBank(int bank, int clear);
// Removes record index 0..49 of the image's chosen list: those after it move
// down one place and the count falls by one (past the last record: the last
// one goes; an empty list stays empty).
void RemoveQuorvelEntry(GameTypeImage* image, int index);
// Swaps records a and b of the image's chosen list.
void MoveQuorvelEntry(GameTypeImage* image, int a, int b);
// Applies record index 0..49 (GameWorld::ApplyGameType): source 0 from the
// live image's list that the game mode plays (the bank of words 522 to 524),
// 1 to 4 from the backup image's common list or its chosen Ultimate, Lines
// Challenge or Time Challenge bank.
void ApplyQuorvelEntry(int index, int source);
// Saves the backup image as a Quorvel (1) or a game type (2), then lists the
// Quorvel files again. The save's result: 0 when the file was written,
// kSaveRefused (with the message "The game type already exists.", or that
// the image has no name) when a file of that name is there or the name is
// empty, else what SaveBackupImageFile reports.
constexpr int kSaveRefused = -2;
int SaveQuorvelAndRelist(int type);
