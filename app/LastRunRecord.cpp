// The last-run record: captured from the live settings and written whole at
// exit, read and applied over the defaults at start. A file is applied only
// when it holds exactly one record, and every field that the game would use
// as an index, a divisor or a string is checked before it replaces a setting.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>

#include "app/GameInfoRecord.h"
#include "app/Statics.h"
#include "common/FrontEnd.h"
#include "engine/GameControllers.h"
#include "jukebox/jukebox.h"
#include "options/ColorSampling.h"
#include "options/MenuScreens.h"
#include "platform/Files.h"
#include "scenery/LevelScenery.h"
#include "tumblix/Arena.h"
#include "tumblix/ArenaSounds.h"

GameInfoRecord gGameInfo = {};
int32_t gKeptWord = -7;
float gKeptFloat = 1.7f;

namespace {

constexpr uint32_t kMinusOneBits = 0xBF800000u;  // -1.0f: "X Sensitivity" not stored

// A stored float replaces the setting only when it is a number (and, for
// the volumes, within 0..1).
void TakeFinite(float stored, float& live) {
  if (std::isfinite(stored)) live = stored;
}
void TakeVolume(float stored, float& live) {
  if (std::isfinite(stored) && stored >= 0.0f && stored <= 1.0f) live = stored;
}
void TakeInRange(int32_t stored, int32_t& live, int32_t lo, int32_t hi) {
  if (stored >= lo && stored <= hi) live = stored;
}
// The stored value moved into the range its slider covers.
int32_t WithinSlider(int32_t stored, int32_t lo, int32_t hi) { return stored < lo ? lo : stored > hi ? hi : stored; }
// A NUL at the end of a fixed text field, whatever the file held.
template <size_t N>
void Terminate(char (&text)[N]) {
  text[N - 1] = 0;
}

// One stored filter record over the built one. A record whose parameter
// count or kinds make no sense keeps the built record whole; otherwise
// names are cut to their fields, and a limit, value or slider width that no
// slider could use keeps the built one. Values outside their range stay as
// stored: the filters guard themselves.
void ApplyFilterRecord(const FilterDefinition& stored, FilterDefinition& live) {
  if (stored.paramCount < 0 || stored.paramCount > 15) return;
  for (int k = 0; k < stored.paramCount; ++k) {
    if (stored.params[k].isFloat != 0 && stored.params[k].isFloat != 1) return;
  }
  FilterDefinition d = stored;
  Terminate(d.name);
  for (int k = 0; k < 15; ++k) {
    FilterParam& p = d.params[k];
    const FilterParam& built = live.params[k];
    Terminate(p.name);
    if (!std::isfinite(p.minValue)) p.minValue = built.minValue;
    if (!std::isfinite(p.maxValue)) p.maxValue = built.maxValue;
    if (!std::isfinite(p.floatValue)) p.floatValue = built.floatValue;
    if (k < d.paramCount && p.sliderWidth <= 0) p.sliderWidth = built.sliderWidth;
  }
  live = d;
}

// A stored float that becomes an integer by truncation, when it fits one.
void TakeTruncated(float stored, int32_t& live) {
  if (std::isfinite(stored) && stored > -2147483648.0f && stored < 2147483648.0f) {
    live = static_cast<int32_t>(stored);
  }
}

}  // namespace

int CaptureGameInfo(GameInfoRecord* r) {
  if (!r) return 0;
  gMenuScreens.StoreKeysets(reinterpret_cast<uint8_t*>(r), sizeof *r);
  if (const GameTypeSettings* s = gArena.settings) {
    r->spinSensitivity = s->spinSensitivity;
    r->dropSensitivity = s->dropSensitivity;
    r->xSensitivity = s->xSensitivity;
    r->smartShadow = s->smartShadow;
    r->autoAlign = s->autoAlign;
    r->animationSpeed = s->animationSpeed;
    r->animateArena = s->animateArena;
    r->playerTag = s->playerTag;
    r->spawnLock = s->spawnLock;
    r->pictureBlends = s->pictureBlends;
    r->arenaFilterOn = s->arenaFilterOn;
    r->arenaFilter = s->arenaFilter;
  }
  std::memcpy(r->padBindingBlocks, gPadBindingBlocks, sizeof r->padBindingBlocks);
  std::memcpy(r->padPointerSpeed, gFrontEnd.padPointerSpeed, sizeof r->padPointerSpeed);
  r->mouseThreshold = gMouseThreshold;
  std::memcpy(r->padDeadZone, gPadDeadZone, sizeof r->padDeadZone);
  r->musicVolume = gMusicVolume;
  r->songPlayMin = gSongPlayMin;
  r->songPlayMax = gSongPlayMax;
  r->songTypeWeight1 = gSongTypeWeights[1];
  r->songTypeWeight2 = gSongTypeWeights[2];
  r->songTypeWeight3 = gSongTypeWeights[3];
  r->songTypeWeight0 = gSongTypeWeights[0];
  // The volumes before the master volume: stored scaled, they would come
  // back smaller at every start while the master volume is below 1.
  std::memcpy(r->effectVolumes, gSavedEffectVolume, sizeof r->effectVolumes);
  r->masterVolume = gMasterVolume;
  r->songsPerSoundFont = gSongsPerSoundFontGame;
  r->jukeboxPanelAlpha = gJukeboxPanelAlpha;
  r->jukeboxAnimationSpeed = gJukeboxAnimationSpeed;
  r->jukeboxTextScheme = gJukeboxTextScheme;
  r->jukeboxBackdrop = gJukeboxBackdrop;
  r->jukeboxPanelAlpha2 = gJukeboxPanelAlpha2;
  // The HUD's look, panels and strip modes, by the HUD's own rule.
  CaptureHudLayout(reinterpret_cast<uint8_t*>(r), sizeof *r);
  std::memcpy(r->spawnSpread, gArena.spawnSpread(), sizeof r->spawnSpread);
  r->cameraDelay = gArena.cameraDelay();
  r->cameraFollowsLowest = gArena.cameraFollowsLowest();
  r->cameraLock = gArena.cameraLock();
  r->cameraSpeed = gArena.cameraSpeed();
  r->cameraCutoffMargin = gArena.cameraCutoffMargin();
  r->cameraLead = gArena.cameraLead();
  r->cameraCutoffSpeed = gArena.cameraCutoffSpeed();
  r->sceneryLoadOn = static_cast<int32_t>(gSceneryLoadOn);
  r->colorDeviation = gColorDeviation;
  r->arenaClash = static_cast<float>(gArenaClash);
  std::memcpy(r->colorThreshold, gColorThreshold, sizeof r->colorThreshold);
  r->frameBlendType = gArena.frameBlendType;
  r->frameBlendMode = gArena.frameBlendMode;
  r->keptWord = gKeptWord;
  r->keptFloat = gKeptFloat;
  std::memcpy(r->screenFilterCatalogue, gScreenFilterCatalogue, sizeof r->screenFilterCatalogue);
  r->newShapeLoad = gNewShapeLoad;
  r->fadeDurationMs = gFadeDurationMs;
  return 1;
}

int ApplyGameInfo(const GameInfoRecord* r) {
  if (!r) return 0;
  // Bindings that name no input the game has are cleared.
  gMenuScreens.RestoreKeysets(reinterpret_cast<const uint8_t*>(r), sizeof *r);
  if (GameTypeSettings* s = gArena.settings) {
    TakeFinite(r->spinSensitivity, s->spinSensitivity);
    s->dropSensitivity = r->dropSensitivity;
    if (std::bit_cast<uint32_t>(r->xSensitivity) != kMinusOneBits) TakeFinite(r->xSensitivity, s->xSensitivity);
    s->smartShadow = r->smartShadow;
    s->autoAlign = r->autoAlign;
    TakeFinite(r->animationSpeed, s->animationSpeed);
    s->animateArena = r->animateArena;
    s->playerTag = r->playerTag;
    s->spawnLock = r->spawnLock;
    s->pictureBlends = r->pictureBlends;
    s->arenaFilterOn = r->arenaFilterOn;
    TakeInRange(r->arenaFilter, s->arenaFilter, 0, 46);
  }
  // Pad bindings, pointer speeds and thresholds within the controller
  // page's ranges; anything else keeps the default in place.
  for (int p = 0; p < 4; ++p) {
    for (int e = 0; e < kPadBindingEntries; ++e) {
      const Binding& b = r->padBindingBlocks[p][e];
      if (IsValidPadBinding(b)) gPadBindingBlocks[p][e] = b;
    }
    const float speed = r->padPointerSpeed[p];
    if (std::isfinite(speed) && speed >= 0.5f && speed <= 15.0f) gFrontEnd.padPointerSpeed[p] = speed;
    TakeInRange(r->padDeadZone[p], gPadDeadZone[p], 0, 1000);
  }
  TakeInRange(r->mouseThreshold, gMouseThreshold, 0, 1000);
  TakeVolume(r->musicVolume, gMusicVolume);
  // The jukebox values as the local panel's sliders can set them.
  gSongPlayMin = WithinSlider(r->songPlayMin, 0, 500);
  gSongPlayMax = WithinSlider(r->songPlayMax, 0, 500);
  const int32_t weights[4] = {r->songTypeWeight0, r->songTypeWeight1, r->songTypeWeight2,
                              r->songTypeWeight3};
  for (int k = 0; k < 4; ++k) gSongTypeWeights[k] = WithinSlider(weights[k], 0, 100);
  // The stored volumes become both the volumes in use and the set that the
  // master volume scales.
  for (int k = 0; k < 8; ++k) {
    TakeVolume(r->effectVolumes[k], gSavedEffectVolume[k]);
    gArena.effectVolume[k] = gSavedEffectVolume[k];
  }
  TakeVolume(r->masterVolume, gMasterVolume);
  // The HUD's look, panels and strip modes, checked by the HUD.
  ApplyHudLayout(reinterpret_cast<const uint8_t*>(r), sizeof *r);
  gSongsPerSoundFontGame = WithinSlider(r->songsPerSoundFont, 0, 99);
  gJukeboxPanelAlpha = r->jukeboxPanelAlpha;
  TakeFinite(r->jukeboxAnimationSpeed, gJukeboxAnimationSpeed);
  TakeInRange(r->jukeboxTextScheme, gJukeboxTextScheme, 0, 5);
  TakeInRange(r->jukeboxBackdrop, gJukeboxBackdrop, 0, 14);
  gJukeboxPanelAlpha2 = r->jukeboxPanelAlpha2;
  // The spawn's two spans divide: one that is not positive keeps its range.
  int32_t* spread = gArena.spawnSpread();
  for (int k = 0; k < 4; k += 2) {
    if (r->spawnSpread[k] > 0) {
      spread[k] = r->spawnSpread[k];
      spread[k + 1] = r->spawnSpread[k + 1];
    }
  }
  if (std::isfinite(r->cameraDelay)) gArena.SetCameraDelay(r->cameraDelay);
  gArena.cameraFollowsLowest() = r->cameraFollowsLowest;
  gArena.cameraLock() = r->cameraLock;
  // The camera adds its speeds and row offsets to rows and pixel offsets:
  // a value far past any arena would overflow those sums and keeps its own.
  constexpr int32_t kCameraReach = 10'000;
  TakeInRange(r->cameraSpeed, gArena.cameraSpeed(), -kCameraReach, kCameraReach);
  TakeInRange(r->cameraCutoffMargin, gArena.cameraCutoffMargin(), -kCameraReach, kCameraReach);
  TakeInRange(r->cameraLead, gArena.cameraLead(), -kCameraReach, kCameraReach);
  TakeInRange(r->cameraCutoffSpeed, gArena.cameraCutoffSpeed(), -kCameraReach, kCameraReach);
  gSceneryLoadOn = static_cast<uint32_t>(r->sceneryLoadOn);
  TakeFinite(r->colorDeviation, gColorDeviation);
  TakeTruncated(r->arenaClash, gArenaClash);
  // The thresholds keep to their sliders: red and blue 0..31, green 0..63.
  for (int k = 0; k < 3; ++k) {
    const uint32_t top = k == 1 ? 63u : 31u;
    if (r->colorThreshold[k] <= top) gColorThreshold[k] = r->colorThreshold[k];
  }
  gArena.frameBlendType = r->frameBlendType;
  TakeInRange(r->frameBlendMode, gArena.frameBlendMode, 0, 25);
  gKeptWord = r->keptWord;
  TakeFinite(r->keptFloat, gKeptFloat);
  for (int n = 0; n < kScreenFilterSlots; ++n) {
    ApplyFilterRecord(r->screenFilterCatalogue[n], gScreenFilterCatalogue[n]);
  }
  gNewShapeLoad = r->newShapeLoad;
  gFadeDurationMs = WithinSlider(r->fadeDurationMs, 0, 20000);
  return 1;
}

size_t ReadGameInfoAtStart(const char* path) {
  const std::string resolved = plat::ResolvePath(path);
  // One byte more than a record, so that a long file shows itself. A
  // missing file is no fault; anything else in its place that cannot be
  // read (a folder, a named pipe) is said by the file layer and left as it is.
  const auto bytes = plat::ReadFileBytes(resolved, kGameInfoSize + 1);
  if (!bytes) return 0;
  if (bytes->size() != kGameInfoSize) {
    // The exit writes this run's record over it: the refused file is kept
    // aside first, byte for byte, so that what it holds is not lost.
    const std::string fate = plat::KeepAsideBeforeWriting(resolved);
    if (bytes->size() > kGameInfoSize) {
      std::fprintf(stderr,
                   "%s is longer than a last-run record (%zu bytes): the settings start from "
                   "their defaults; %s.\n",
                   path, kGameInfoSize, fate.c_str());
    } else {
      std::fprintf(stderr,
                   "%s is shorter than a last-run record (%zu of %zu bytes): the settings start "
                   "from their defaults; %s.\n",
                   path, bytes->size(), kGameInfoSize, fate.c_str());
    }
    return 0;
  }
  plat::ForgetKeepAside(resolved);
  std::memcpy(&gGameInfo, bytes->data(), kGameInfoSize);
  ApplyGameInfo(&gGameInfo);
  return kGameInfoSize;
}

bool WriteGameInfoAtExit(const char* path) {
  CaptureGameInfo(&gGameInfo);
  if (plat::WriteFileAtomic(plat::ResolvePath(path), &gGameInfo, sizeof gGameInfo)) return true;
  plat::ReportWriteFailure(path);
  return false;
}
