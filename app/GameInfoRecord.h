#pragma once
// The last-run record, "Game_Info.zif": the user's settings from one run to
// the next, one fixed 243,408-byte little-endian record with every field at
// its byte offset and nothing before or after it. CaptureGameInfo fills it
// from the live settings before the shutdown writes it; the start-up reads
// it and ApplyGameInfo puts it back over the defaults.
#include <bit>
#include <cstddef>
#include <cstdint>

#include "engine/Binding.h"
#include "engine/filters/FilterCatalogue.h"
#include "options/controls/Keyset.h"
#include "options/controls/PadBindings.h"
#include "scores/Hud.h"

struct GameInfoRecord {
  uint8_t reserved0[4];
  Keyset keysets[kStoredKeysetCount];  // keysets 0, 1, 2, 3, 11, 12 as in memory
  float spinSensitivity;               // setting word 0
  int32_t dropSensitivity;             // word 1
  float xSensitivity;                  // word 2; -1.0 is not applied
  int32_t smartShadow;                 // word 3
  int32_t autoAlign;                   // word 7
  float animationSpeed;                // word 9
  int32_t animateArena;                // word 4
  int32_t playerTag;                   // word 11
  uint8_t reserved1[4];
  Binding padBindingBlocks[4][kPadBindingEntries];
  float padPointerSpeed[4];
  int32_t mouseThreshold;
  int32_t padDeadZone[4];
  float musicVolume;
  int32_t songPlayMin;
  int32_t songPlayMax;
  int32_t songTypeWeight1;  // the weights in the order 1, 2, 3, 0
  int32_t songTypeWeight2;
  int32_t songTypeWeight3;
  int32_t songTypeWeight0;
  float effectVolumes[8];
  float masterVolume;
  int32_t hudLook[kHudLookWords];
  int32_t songsPerSoundFont;
  int32_t jukeboxPanelAlpha;
  float jukeboxAnimationSpeed;
  int32_t jukeboxTextScheme;
  int32_t jukeboxBackdrop;
  int32_t jukeboxPanelAlpha2;
  uint8_t reserved2[12];
  HudPanel hudPanels[kHudPanelCount];
  int32_t spawnSpread[4];
  float cameraDelay;
  int32_t cameraFollowsLowest;
  int32_t cameraLock;
  int32_t cameraSpeed;
  int32_t cameraCutoffMargin;
  int32_t cameraLead;
  int32_t cameraCutoffSpeed;
  int32_t spawnLock;       // setting word 144
  int32_t sceneryLoadOn;   // the picture settings' "Load" switch
  int32_t pictureBlends;   // setting word 123
  float colorDeviation;
  float arenaClash;        // 0.0 off, 1.0 on
  uint32_t colorThreshold[3];
  int32_t frameBlendType;
  int32_t frameBlendMode;
  int32_t arenaFilterOn;   // setting word 519
  int32_t arenaFilter;     // setting word 520
  int32_t keptWord;        // a program word kept as it is (-7 from the start)
  float keptFloat;         // a program value kept as it is (1.7 from the start)
  FilterDefinition screenFilterCatalogue[kScreenFilterSlots];
  uint32_t newShapeLoad;
  int32_t fadeDurationMs;
  uint8_t reserved3[72];
  int32_t sonavoxStripMode;
  int32_t arenaStripMode;
  uint8_t reserved4[392];
};

constexpr size_t kGameInfoSize = 243'408;
static_assert(std::endian::native == std::endian::little, "the record is stored little-endian");
static_assert(sizeof(GameInfoRecord) == kGameInfoSize);
static_assert(offsetof(GameInfoRecord, reserved0) == 0x0000);
static_assert(offsetof(GameInfoRecord, keysets[0]) == 0x0004);
static_assert(offsetof(GameInfoRecord, keysets[1]) == 0x01B8);
static_assert(offsetof(GameInfoRecord, keysets[2]) == 0x036C);
static_assert(offsetof(GameInfoRecord, keysets[3]) == 0x0520);
static_assert(offsetof(GameInfoRecord, keysets[4]) == 0x06D4);
static_assert(offsetof(GameInfoRecord, keysets[5]) == 0x0888);
static_assert(offsetof(GameInfoRecord, spinSensitivity) == 0x0A3C);
static_assert(offsetof(GameInfoRecord, dropSensitivity) == 0x0A40);
static_assert(offsetof(GameInfoRecord, xSensitivity) == 0x0A44);
static_assert(offsetof(GameInfoRecord, smartShadow) == 0x0A48);
static_assert(offsetof(GameInfoRecord, autoAlign) == 0x0A4C);
static_assert(offsetof(GameInfoRecord, animationSpeed) == 0x0A50);
static_assert(offsetof(GameInfoRecord, animateArena) == 0x0A54);
static_assert(offsetof(GameInfoRecord, playerTag) == 0x0A58);
static_assert(offsetof(GameInfoRecord, reserved1) == 0x0A5C);
static_assert(offsetof(GameInfoRecord, padBindingBlocks) == 0x0A60);
static_assert(offsetof(GameInfoRecord, padPointerSpeed) == 0x2360);
static_assert(offsetof(GameInfoRecord, mouseThreshold) == 0x2370);
static_assert(offsetof(GameInfoRecord, padDeadZone) == 0x2374);
static_assert(offsetof(GameInfoRecord, musicVolume) == 0x2384);
static_assert(offsetof(GameInfoRecord, songPlayMin) == 0x2388);
static_assert(offsetof(GameInfoRecord, songPlayMax) == 0x238C);
static_assert(offsetof(GameInfoRecord, songTypeWeight1) == 0x2390);
static_assert(offsetof(GameInfoRecord, songTypeWeight2) == 0x2394);
static_assert(offsetof(GameInfoRecord, songTypeWeight3) == 0x2398);
static_assert(offsetof(GameInfoRecord, songTypeWeight0) == 0x239C);
static_assert(offsetof(GameInfoRecord, effectVolumes) == 0x23A0);
static_assert(offsetof(GameInfoRecord, masterVolume) == 0x23C0);
static_assert(offsetof(GameInfoRecord, hudLook) == 0x23C4);
static_assert(offsetof(GameInfoRecord, songsPerSoundFont) == 0x23E8);
static_assert(offsetof(GameInfoRecord, jukeboxPanelAlpha) == 0x23EC);
static_assert(offsetof(GameInfoRecord, jukeboxAnimationSpeed) == 0x23F0);
static_assert(offsetof(GameInfoRecord, jukeboxTextScheme) == 0x23F4);
static_assert(offsetof(GameInfoRecord, jukeboxBackdrop) == 0x23F8);
static_assert(offsetof(GameInfoRecord, jukeboxPanelAlpha2) == 0x23FC);
static_assert(offsetof(GameInfoRecord, reserved2) == 0x2400);
static_assert(offsetof(GameInfoRecord, hudPanels) == 0x240C);
static_assert(offsetof(GameInfoRecord, spawnSpread) == 0x41BC);
static_assert(offsetof(GameInfoRecord, cameraDelay) == 0x41CC);
static_assert(offsetof(GameInfoRecord, cameraFollowsLowest) == 0x41D0);
static_assert(offsetof(GameInfoRecord, cameraLock) == 0x41D4);
static_assert(offsetof(GameInfoRecord, cameraSpeed) == 0x41D8);
static_assert(offsetof(GameInfoRecord, cameraCutoffMargin) == 0x41DC);
static_assert(offsetof(GameInfoRecord, cameraLead) == 0x41E0);
static_assert(offsetof(GameInfoRecord, cameraCutoffSpeed) == 0x41E4);
static_assert(offsetof(GameInfoRecord, spawnLock) == 0x41E8);
static_assert(offsetof(GameInfoRecord, sceneryLoadOn) == 0x41EC);
static_assert(offsetof(GameInfoRecord, pictureBlends) == 0x41F0);
static_assert(offsetof(GameInfoRecord, colorDeviation) == 0x41F4);
static_assert(offsetof(GameInfoRecord, arenaClash) == 0x41F8);
static_assert(offsetof(GameInfoRecord, colorThreshold) == 0x41FC);
static_assert(offsetof(GameInfoRecord, frameBlendType) == 0x4208);
static_assert(offsetof(GameInfoRecord, frameBlendMode) == 0x420C);
static_assert(offsetof(GameInfoRecord, arenaFilterOn) == 0x4210);
static_assert(offsetof(GameInfoRecord, arenaFilter) == 0x4214);
static_assert(offsetof(GameInfoRecord, keptWord) == 0x4218);
static_assert(offsetof(GameInfoRecord, keptFloat) == 0x421C);
static_assert(offsetof(GameInfoRecord, screenFilterCatalogue) == 0x4220);
static_assert(offsetof(GameInfoRecord, newShapeLoad) == 0x3B4F0);
static_assert(offsetof(GameInfoRecord, fadeDurationMs) == 0x3B4F4);
static_assert(offsetof(GameInfoRecord, reserved3) == 0x3B4F8);
static_assert(offsetof(GameInfoRecord, sonavoxStripMode) == 0x3B540);
static_assert(offsetof(GameInfoRecord, arenaStripMode) == 0x3B544);
// The HUD reads and writes its share of the record by these offsets.
static_assert(sizeof(GameInfoRecord) == kLastRunRecordSize);
static_assert(offsetof(GameInfoRecord, hudLook) == kHudLookOffset);
static_assert(offsetof(GameInfoRecord, hudPanels) == kHudPanelsOffset);
static_assert(offsetof(GameInfoRecord, sonavoxStripMode) == kSonavoxStripOffset);
static_assert(offsetof(GameInfoRecord, arenaStripMode) == kArenaStripOffset);
static_assert(offsetof(GameInfoRecord, reserved4) == 0x3B548);

// The record as the start-up read it and the shutdown writes it; zero until
// then. Reserved bytes keep what the file held.
extern GameInfoRecord gGameInfo;
// The two program values that the record keeps at 0x4218 and 0x421C.
extern int32_t gKeptWord;
extern float gKeptFloat;

// Fills every field from its live setting (reserved bytes stay); returns 1.
int CaptureGameInfo(GameInfoRecord* record);
// Puts every field back into its live setting. A field that would index,
// divide or read past its end is checked first: one that fails keeps the
// setting's current value. Returns the number of fields (or bindings,
// catalogue records) that were refused.
int ApplyGameInfo(const GameInfoRecord* record);

// The start-up's read: when the file exists and holds exactly one record, it
// is read into gGameInfo and applied. A file of any other length is said
// once on the error stream and not applied. Returns the bytes applied (0 for
// none).
size_t ReadGameInfoAtStart(const char* path);
// The shutdown's write: captures the live settings into gGameInfo and
// writes the whole record through a temporary file; a failed write is said
// on the error stream and the old file stays. True when the file was written.
bool WriteGameInfoAtExit(const char* path);
