/*
 * Fills the live rule record and opens it to access by word number. SetStartupValues clears the
 * record and then writes the fixed defaults, while DrawStartupLooks overwrites only some of the
 * words, so it has to run second for its draws to last. The word accessors work on the same memory
 * as the named fields, at byte offset n * 4, and share one bounds test against kWordCount.
 */
#include "tumblix/GameTypeSettings.h"

#include <cstring>

#include "platform/Random.h"

// Zero bits also read as 0.0f, so one memset serves the i32 and the f32 words. The struct has to
// stay plain data for this, without virtual functions or owning members.
void GameTypeSettings::Clear() { std::memset(this, 0, sizeof *this); }

void GameTypeSettings::SetStartupValues() {
  // Fields not set below, such as computerSeats and cheatsOn, get their 0 from this call.
  Clear();
  // Input feel and display.
  spinSensitivity = 2.0f;
  dropSensitivity = 9;
  xSensitivity = 6.5f;
  smartShadow = 1;
  realTimeMode = 1;
  wrapAround = 1;
  activeSpeed = 1.0f;
  music = 1;
  playerTag = 1;
  // Players, seats and limits.
  shapeCount = 1;
  arenaLayout = 1;
  humanSeats = 1;
  maxShapes = 4;
  maxComputerSeats = 4;
  maxHumanSeats = 4;
  realTimeLock = 1;
  maxSeatedPlayers = 4;
  // Falling speed, rows and computer-player tuning.
  speedIncrease = 15;
  minimumSpeed = 1.0f;
  maximumSpeed = 12;
  inactiveSpeed = 0.25f;
  acceleration = 0.5f;
  aiLateralSensitivity = 10.0f;
  activeSpeedRow = -2;
  activeSpeedLimit = 7.0f;
  inactiveEndRow = 2;
  inactiveEndSpeed = 0.15f;
  inactiveStartRow = -2;
  inactiveStartLimit = 6.0f;
  aiPrecisionSpeed = 4.0f;
  aiDecisionRate = 1;
  hRowOffsetDeviation = 0.5f;
  landingSpeedBuffer = 4;
  landingSpeedControl = 0.5f;
  aiSpeedFluctuation = 1.0f;
  hRowInactiveSpeed = 0.15f;
  hRowSpeedDeviance = 1.0f;
  lRowInactiveTrigger = 10;
  lRowInactiveSpeed = 0.15f;
  lRowSpawnTrigger = 10;
  lRowSpawnOffset = 4;
  lRowSpeedDeviance = 1.0f;
  spawnRowVariation = 4;
  sideFallDeviance = 1.0f;
  spinFallDeviance = 1.0f;
  sideDevianceTimer = 20;
  spinDevianceTimer = 20;
  maxSpeedOverride = 15;
  // Landing, lines and assists.
  neverEndSpeedDecrease = 2;
  lineTransformations = 3;
  mulligans = 6;
  breakawayLines = 4;
  breakawayWrap = 1;
  autoLandingRange = 5;
  shapeSlideDuration = 20.0f;
  autoLandingErrorCheck = 1;
  autoLandingDownOverride = 1;
  smartRotateTime = 6.0f;
  smartRotateHoldTime = 6.0f;
  rowRemovalRequirement = 1;
  rowClearLowRowCheck = -1;
  rowClearHighRowCheck = -1;
  gameOverRowOffset = 1;
  giveNGoCpuSpeed = 0.75f;
  // Lineup.
  lineupSize = 7;
  // Position 100 is the first one after the current half (0 to 99) of the 200-entry queue.
  lineupIndex = 100;
  // 0 is a real preset in these slots, so the cleared value would not do as "none".
  for (int32_t& slot : lineupSlots) slot = -1;
  lineupWord = 1;
  bagCopies = 1;
  refillPeriod = 1;
  // State words.
  breakAwayEveryClear = 1;
  // The other words.
  referenceFrameRate = 30.0f;
  landingShatter = 1;
  rowClearShatter = 1;
  musicOptionsWord = 1;
  displayOptionsWord = 1;
  blinkSideContacts = 1;
  sideShadowWidth = 5;
  cellAnimationSpeed = 3;
  idleSpinPeriod = 6;
  slowPokeSpeed = 0.9f;
  deepMarks = 1;
  deepMarkDepth = 2;
  blendModes[4] = 19;
  blendModes[5] = 20;
  for (int i = 0; i < 4; ++i) blendModes[i] = 1;
  blendAlphas[0] = 1;
  for (int i = 1; i < 6; ++i) blendAlphas[i] = 100;
  pictureBlends = 1;
  filterOverlay = 1;
  screenFilter = 1;
  hudLocked = 1;
  fullHud = 1;
  jukeboxPanelState = 1;
  shadowWhileWrapped = 1;
  arenaFilterOn = 1;
}

void GameTypeSettings::DrawStartupLooks() {
  // The blend modes of the seats and their alphas.
  for (int i = 0; i < 6; ++i) {
    // Gives 1 to 18. The results for entries 4 and 5 are replaced below, but their draws still
    // advance the random sequence, so skipping them would shift every later look.
    blendModes[i] = plat::Random() % 18 + 1;
    blendAlphas[i] = 100;
  }
  blendModes[4] = 19;
  blendModes[5] = 20;
  blendAlphas[0] = plat::Random() % 14 + 1;
  blendAlphas[0] = plat::Random() % 14 + 1;  // drawn twice: the second counts
  pictureBlends = 1;
  // The arena's look.
  for (int w = 81; w <= 83; ++w) WriteWord(w, plat::Random() % 31);
  maxSpeedOverride = 15;
  // The arena's animation.
  sideShadowWidth = plat::Random() % 10 + 5;
  cellAnimationSpeed = 3;
  blinkSideContacts = 1;
  idleSpinPeriod = 6;
  inactiveSpeed = 0.25f;
  slowPokeSpeed = 0.9f;
  neverEndSpeedDecrease = 2;
  neverEndingDuration = 0;
  deepMarks = 1;
  // One draw in four gives 2 at once; otherwise a second draw gives 1 to 9. Draws of 5 and then 13
  // give 13 % 9 + 1 = 5.
  deepMarkDepth = (plat::Random() % 4 == 0) ? 2 : plat::Random() % 9 + 1;
  noBadLanding = 0;
}

int32_t GameTypeSettings::ReadWord(int n) const {
  if (n < 0 || n >= kWordCount) return 0;
  int32_t value;
  // Copying bytes keeps an f32 word's bit pattern: activeSpeed at 1.0f reads as 1065353216, not 1.
  std::memcpy(&value, reinterpret_cast<const unsigned char*>(this) + n * 4, 4);
  return value;
}

// For an f32 word the caller passes the float's bits; a plain 1 would not store 1.0f.
void GameTypeSettings::WriteWord(int n, int32_t value) {
  if (n < 0 || n >= kWordCount) return;
  std::memcpy(reinterpret_cast<unsigned char*>(this) + n * 4, &value, 4);
}

// The pointer goes into this record, so it must not outlive it, and the caller has to know whether
// the word is an i32 or an f32.
void* GameTypeSettings::WordAddress(int n) {
  if (n < 0 || n >= kWordCount) return nullptr;
  return reinterpret_cast<unsigned char*>(this) + n * 4;
}
