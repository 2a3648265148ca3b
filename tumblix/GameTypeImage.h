#pragma once
// The game-type image: the 14,068,152-byte block that a saved game type or
// Quorvel is, written to disk run-length coded as "GameTypes/<name>.gty" or
// "Quorvels/<name>.qvl". It carries the name and description, the game-mode
// ranking tables (so that rankings travel with the file), the Quorvel lists
// of game-type records that the game modes play, and the lists' names,
// counts and settings. Three images live for the whole run: the live image
// that play uses, the save image that the ranking name entry writes back,
// and the backup image that the Quorvel workshop edits and saves. Here too:
// the coding, loading and saving, and the two file lists the choosers show.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "scores/GameModeRankings.h"
#include "tumblix/GameTypeRecord.h"

constexpr size_t kGameTypeImageSize = 14'068'152;
constexpr int kChallengeBanks = 10;

// One Ultimate list's slot: its name (shown as "Ultimate %d" with the slot
// number 1..10 while empty) and whether it holds a list.
struct UltimateSlot {
  char name[136];
  int32_t used;
  uint8_t reserved[120];
};
static_assert(sizeof(UltimateSlot) == 260);

// What a saved image is (the workshop's labels); 3 saves as a ".gty" file,
// the others as a ".qvl" file.
enum SaveKind : int32_t {
  SaveKindQuorvel = 0,
  SaveKindChallenge = 1,
  SaveKindMixed = 2,
  SaveKindGameType = 3,
};

struct GameTypeImage {
  char name[128];                            // also the file name when saved
  char description[512];
  RankingEntry rankings[kRankingEntries];    // the game modes' ranking tables
  RankingEntry rankingsCopy[kRankingEntries];  // copied in before saving; read by nothing
  QuorvelList commonList;                    // Arcade, Advanced and Kid
  QuorvelList ultimateLists[kChallengeBanks];
  QuorvelList timeLists[kChallengeBanks];
  QuorvelList linesLists[kChallengeBanks];
  UltimateSlot ultimateSlots[kChallengeBanks];
  char linesNames[kChallengeBanks][128];
  char timeNames[kChallengeBanks][128];
  uint8_t reserved14067080[44];
  int32_t commonCount;                       // records in use of each list
  int32_t ultimateCounts[kChallengeBanks];
  int32_t timeCounts[kChallengeBanks];
  int32_t linesCounts[kChallengeBanks];
  int32_t saveKind;                          // a SaveKind
  int32_t lineInterval;                      // "Line: %d" in the workshop
  int32_t shapeInterval;                     // "Shape: %d" in the workshop
  int32_t startupWord;                       // 10 from the start-up in the live image; read by nothing
  uint8_t reserved14067264[84];
  int32_t linesUsed[kChallengeBanks];        // 1 = the Lines Challenge list is used
  int32_t timeUsed[kChallengeBanks];         // 1 = the Time Challenge list is used
  uint8_t reserved14067428[724];
};

static_assert(sizeof(GameTypeImage) == kGameTypeImageSize);
#define PEX_IMAGE_FIELD(field, offset) \
  static_assert(offsetof(GameTypeImage, field) == (offset), #field)
PEX_IMAGE_FIELD(name, 0);
PEX_IMAGE_FIELD(description, 128);
PEX_IMAGE_FIELD(rankings, 640);
PEX_IMAGE_FIELD(rankingsCopy, 3'844'480);
PEX_IMAGE_FIELD(commonList, 7'688'320);
PEX_IMAGE_FIELD(ultimateLists, 7'893'920);
PEX_IMAGE_FIELD(timeLists, 9'949'920);
PEX_IMAGE_FIELD(linesLists, 12'005'920);
PEX_IMAGE_FIELD(ultimateSlots, 14'061'920);
PEX_IMAGE_FIELD(linesNames, 14'064'520);
PEX_IMAGE_FIELD(timeNames, 14'065'800);
PEX_IMAGE_FIELD(reserved14067080, 14'067'080);
PEX_IMAGE_FIELD(commonCount, 14'067'124);
PEX_IMAGE_FIELD(ultimateCounts, 14'067'128);
PEX_IMAGE_FIELD(timeCounts, 14'067'168);
PEX_IMAGE_FIELD(linesCounts, 14'067'208);
PEX_IMAGE_FIELD(saveKind, 14'067'248);
PEX_IMAGE_FIELD(lineInterval, 14'067'252);
PEX_IMAGE_FIELD(shapeInterval, 14'067'256);
PEX_IMAGE_FIELD(startupWord, 14'067'260);
PEX_IMAGE_FIELD(reserved14067264, 14'067'264);
PEX_IMAGE_FIELD(linesUsed, 14'067'348);
PEX_IMAGE_FIELD(timeUsed, 14'067'388);
PEX_IMAGE_FIELD(reserved14067428, 14'067'428);
#undef PEX_IMAGE_FIELD
static_assert(offsetof(UltimateSlot, used) == 136);

// The three images, each allocated once for the whole run (zero at start).
extern GameTypeImage gGameTypeImage;        // the live image play uses
extern GameTypeImage gGameTypeSaveImage;    // written back by the ranking name entry
extern GameTypeImage gGameTypeBackupImage;  // edited and saved by the Quorvel workshop

// Takes a decoded image as the game may use it: every text field ends
// within its field and every list count lies in 0..50. Loading runs it on
// what a file gave.
void SanitizeGameTypeImage(GameTypeImage& image);

// The file coding: the bytes as pairs (count 1..255, value), runs longer
// than 255 split into several pairs.
std::vector<uint8_t> RleEncode(const uint8_t* source, size_t length);
// Expands the pairs; a count of 0 gives nothing, an odd final byte is
// ignored. Decoding stops when the output would pass `limit` bytes, and then
// gives nothing at all: a coded file never makes more than an image.
std::vector<uint8_t> RleDecode(const uint8_t* coded, size_t length, size_t limit = kGameTypeImageSize);

// A folder's files as a chooser shows them.
struct FileListEntry {
  char path[128];         // "<folder>/<file name>", at most 127 characters
  char displayName[128];  // the file name without its extension
};
static_assert(sizeof(FileListEntry) == 256);
constexpr int kFileListCapacity = 5000;
struct FileList {
  std::unique_ptr<FileListEntry[]> entries;  // room for kFileListCapacity
  int32_t count = 0;
};
extern FileList gGameTypeFiles;  // GameTypes/*.gty
extern FileList gQuorvelFiles;   // Quorvels/*.qvl

// Loads a game-type or Quorvel file (a FileList entry's path) into the live
// image, and into the backup image when keep is nonzero, and applies record
// 0 of the list the game mode plays; a game-type file also refreshes the
// save image. A file that cannot be opened or read, or does not decode to
// exactly one image, shows its "Error" box and changes no image. 1 when the
// file was taken, 0 when it was not.
int LoadGameTypeFile(const char* path, uint8_t keep);
int LoadQuorvelFile(const char* path, uint8_t keep);
// Writes the save image, its rankings first refreshed from the live image.
// A name that leaves nothing for a file name writes nothing ("The game type
// has no name.").
void SaveGameTypeFile();
// Writes the backup image as a Quorvel (type 1) or a game type (2): 0, or -1
// for another type or a name that leaves nothing for a file name ("The game
// type has no name."), -3 when the file could not be made, -4 when writing
// failed.
int SaveBackupImageFile(int type);
// Rebuild the two file lists (the old list is freed).
void ListGameTypeFiles();
void ListQuorvelFiles();
// The start-up's lists: both built once; the live image's start-up word set.
void ListGameTypeFilesAtStart();
void ListQuorvelFilesAtStart();
// Fills a list with the folder's files that match the pattern ("*.gty":
// the extension in any letter case), sorted by name without regard to case.
void ScanFolder(const char* folder, const char* pattern, FileList* list);
// Cuts the last extension in place (a dot at the first character stays).
void StripExtension(char* text);
// Makes the text, in place, the file name it gives by the one rule of typed
// names (plat::CleanFileName): < > : " / \ | ? *, every byte below 32 or
// from 128 on and every blank and dot at either end removed, at most 200
// bytes. An empty result names no file.
void SanitizeFileName(char* text);
