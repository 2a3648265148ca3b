#pragma once
// The Clonkit tournament record: "CKTournSave.ckt", three slots of 227 words.
#include <cstddef>
#include <cstdint>

struct TournamentSlot {
  uint32_t inUse;
  uint32_t levelDone[80];
  float splits[80];  // split time of each built-in level, minutes
  char name[256];  // zero-terminated, at most 19 characters typed
  float totalTime;
  uint32_t ballsLost;
};
static_assert(sizeof(TournamentSlot) == 227 * 4);
static_assert(offsetof(TournamentSlot, splits) == 81 * 4);
static_assert(offsetof(TournamentSlot, name) == 644);
static_assert(offsetof(TournamentSlot, totalTime) == 900);
static_assert(offsetof(TournamentSlot, ballsLost) == 904);

struct TournamentSave {
  TournamentSlot slots[3];
};
static_assert(sizeof(TournamentSave) == 2724);

extern TournamentSave gTournamentSave;
extern uint32_t gTournamentOn;   // 1 while a tournament runs
extern int32_t gTournamentSlot;  // its slot, 0..2

// Reads "CKTournSave.ckt" into gTournamentSave (created empty when missing).
// The slots the file holds whole are read; a slot whose bytes are not all in
// the file (a short or empty file) reads as free; a long file is read by its
// first 2,724 bytes; a short or long file is said on the error stream. Every
// name is made a terminated string; splits that are not finite read as
// levels not done, a total that is not finite as 0. A record that is there
// but cannot be read leaves gTournamentSave as it was, and the file is
// kept: no save replaces it in this run.
void LoadTournamentSave(const char* path);
