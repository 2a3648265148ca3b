#pragma once
// The live rule record of the current game type: 606 32-bit words, each an
// i32 or an f32 fixed per word. The stored formats and the option bindings
// name words by number, so every named field sits at its word.
#include <cstddef>
#include <cstdint>

struct GameTypeSettings {
  // Input feel and display.
  float spinSensitivity;        // 0 "Spin Sensitivity"
  int32_t dropSensitivity;      // 1 "Drop Sensitivity"
  float xSensitivity;           // 2 "X Sensitivity"
  int32_t smartShadow;          // 3 "Smart Shadow"
  int32_t animateArena;         // 4 "Animate Arena"
  int32_t realTimeMode;         // 5 "Real Time Mode"
  int32_t wrapAround;           // 6 "Wrap Around" (nonzero = on)
  int32_t autoAlign;            // 7 "Auto Align"
  float activeSpeed;            // 8 "Active Speed"
  float animationSpeed;         // 9 "Animation Speed"
  int32_t music;                // 10 "Music"
  int32_t playerTag;            // 11 "Player Tag"
  int32_t reserved12;
  int32_t shapeCount;           // 13 main shapes in play (1..4)
  int32_t arenaLayout;          // 14
  int32_t humanSeats;           // 15
  int32_t computerSeats;        // 16
  int32_t reserved17[14];       // 17-30
  // Sound requests: 1 start, 2 stop; consumed once per frame.
  int32_t landingSound;         // 31
  int32_t lineSound;            // 32
  int32_t slideSound;           // 33
  int32_t wrapSound[4];         // 34-37
  int32_t reserved38;
  int32_t spinSound[4];         // 39-42
  int32_t reserved43;
  int32_t gameOverSound;        // 44
  int32_t reserved45;
  int32_t laughSound;           // 46
  int32_t reserved47[14];       // 47-60
  float referenceFrameRate;     // 61
  int32_t maxShapes;            // 62
  int32_t maxComputerSeats;     // 63
  int32_t maxHumanSeats;        // 64
  int32_t realTimeLock;         // 65
  int32_t reserved66;
  int32_t minShapes;            // 67
  int32_t reserved68;
  int32_t maxSeatedPlayers;     // 69
  int32_t scrollingMode;        // 70: 0 = 28 rows, 1 = 38, 2 = 48
  int32_t landingShatter;       // 71
  int32_t rowClearShatter;      // 72
  int32_t breakAwayEveryClear;  // 73
  int32_t cheatsOn;             // 74
  int32_t shapeCollisionsOff;   // 75 ("Shape Collision" on the cheats page)
  int32_t slowPokeMode;         // 76 "Slow-Poke Mode"
  int32_t ghostModeInUse;       // 77
  int32_t spawnSwitch;          // 78
  int32_t musicOptionsWord;     // 79
  int32_t displayOptionsWord;   // 80
  int32_t reserved81[4];        // 81-84
  int32_t landingBehavior;      // 85 "Landing Behavior"
  int32_t evenSteven;           // 86 "Even Steven"
  int32_t mentorMode;           // 87 "Mentor Mode"
  int32_t screenSwipe;          // 88 "Screen Swipe"
  int32_t giveNGo;              // 89 "Give 'N' Go"
  int32_t speedIncrease;        // 90 "Speed Increase"
  float minimumSpeed;           // 91 "Minimum Speed"
  int32_t blinkSideContacts;    // 92
  int32_t sideShadowWidth;      // 93
  int32_t cellAnimationSpeed;   // 94
  int32_t reserved95[5];        // 95-99
  int32_t noBadLanding;         // 100 "No Bad Landing"
  int32_t idleSpinPeriod;       // 101
  float slowPokeSpeed;          // 102
  int32_t deepMarks;            // 103
  int32_t deepMarkDepth;        // 104
  int32_t neverEndingMode;      // 105 "Never Ending Mode"
  int32_t neverEndSpeedDecrease;  // 106 "NeverEnd Speed Decrease"
  int32_t neverEndingDuration;  // 107 "Never Ending Duration"
  int32_t reserved108[3];       // 108-110
  int32_t blendModes[6];        // 111-116: seats 1..4, computer, inactive
  int32_t blendAlphas[6];       // 117-122
  int32_t pictureBlends;        // 123
  int32_t filter;               // 124 "Filter"
  int32_t filterOverlay;        // 125
  int32_t screenFilter;         // 126
  int32_t reserved127;
  int32_t hudLocked;            // 128
  int32_t fullHud;              // 129
  int32_t maximumSpeed;         // 130 "Maximum Speed"
  float inactiveSpeed;          // 131 "Inactive Speed"
  int32_t lineTransformations;  // 132 "Line Transformations"
  int32_t mulligans;            // 133 "Mulligans"
  int32_t shapeTransformation;  // 134 "Shape Transformation"
  float acceleration;           // 135 "Acceleration"
  float aiLateralSensitivity;   // 136 "AI Lateral Sensitivity"
  int32_t activeSpeedRow;       // 137 "Active Speed Row"
  float activeSpeedLimit;       // 138 "Active Speed Limit"
  int32_t inactiveEndRow;       // 139 "Inactive End Row"
  float inactiveEndSpeed;       // 140 "Inactive End Speed"
  int32_t inactiveStartRow;     // 141 "Inactive Start Row"
  float inactiveStartLimit;     // 142 "Inactive Start Limit"
  float aiPrecisionSpeed;       // 143 "AI Precision Speed"
  int32_t spawnLock;            // 144 "Spawn Lock"
  int32_t aiDecisionRate;       // 145 "AI Decision Rate"
  int32_t hRowOffsetThreshold;  // 146 "H-Row Offset Threshold"
  float hRowOffsetDeviation;    // 147 "H-Row Offset Deviation"
  int32_t landingSpeedBuffer;   // 148 "Landing Speed Buffer"
  float landingSpeedControl;    // 149 "Landing Speed Control"
  // The lineup.
  int32_t lineupSize;           // 150 "Linup Size" (N)
  int32_t lineupQueue[200];     // 151-350: current half, then look-ahead half
  int32_t lineupIndex;          // 351 next queue position
  int32_t lineupSpecials[20];   // 352-371: a preset v >= 7 takes word 345 + v
  int32_t lineupSlots[100];     // 372-471: preset per position (-1, 0..6, >= 7)
  int32_t lineupWord;           // 472
  float aiSpeedFluctuation;     // 473 "AI Speed Fluctuation"
  int32_t breakawayLines;       // 474 "Breakaway Lines"
  int32_t breakawayWrap;        // 475 "Breakaway Wrap"
  int32_t autoLandingDistance;  // 476 "Auto Landing Distance"
  int32_t autoLandingRange;     // 477 "Auto Landing Range"
  float shapeSlideDuration;     // 478 "Shape Slide Duration"
  int32_t autoLandingErrorCheck;  // 479 "Auto Landing Error Check"
  int32_t autoLandingSideOverride;  // 480 "Auto Landing L/ R Override"
  int32_t autoLandingDownOverride;  // 481 "Auto Landing Down Ovrd"
  int32_t autoLandingInterruption;  // 482 "Auto Landing Interruption"
  int32_t smartRotate;          // 483 "Smart Rotate"
  float smartRotateTime;        // 484 "Smart Rotate Time"
  float smartRotateHoldTime;    // 485 "Smart Rotate Hold Time"
  int32_t hRowInactiveTrigger;  // 486 "H-Row Inactive Trigger"
  float hRowInactiveSpeed;      // 487 "H-Row Inactive Speed"
  int32_t hRowSpeedTrigger;     // 488 "H-Row Speed Trigger"
  float hRowSpeedDeviance;      // 489 "H-Row Speed Deviance"
  int32_t lRowInactiveTrigger;  // 490 "L-Row Inactive Trigger"
  float lRowInactiveSpeed;      // 491 "L-Row Inactive Speed"
  int32_t lRowSpawnTrigger;     // 492 "L-Row Spawn Trigger"
  int32_t lRowSpawnOffset;      // 493 "L-Row Spawn Offset"
  int32_t lRowSpeedTrigger;     // 494 "L-Row Speed Trigger"
  float lRowSpeedDeviance;      // 495 "L-Row Speed Deviance"
  int32_t spawnRowVariation;    // 496 "Spawn Row Variation"
  float sideFallDeviance;       // 497 "Side Fall Deviance"
  float spinFallDeviance;       // 498 "Spin Fall Deviance"
  int32_t sideDevianceTimer;    // 499 "Side Deviance Timer"
  int32_t spinDevianceTimer;    // 500 "Spin Deviance Timer"
  int32_t rowRemovalRequirement;  // 501 "R-Removal Requirement"
  int32_t rowRemovalTotal;      // 502 "Row Removal Total"
  int32_t shapePerRowCheck;     // 503 "Shape Per Row Check"
  int32_t rowClearLowRowCheck;  // 504 "R-Clear LRow Line Check"
  int32_t rowClearHighRowCheck; // 505 "R-Clear HRow Line Check"
  int32_t rowClearGameOverLine; // 506 "R-Clear Game Over Line"
  int32_t rowClearanceLimit;    // 507 "Row Clearance Limit"
  int32_t gameOverRowOffset;    // 508 "Game Over Row Offset"
  int32_t jukeboxPanelState;    // 509
  int32_t giveNGoWait;          // 510 "Give N Go Wait Mode"
  float giveNGoCpuSpeed;        // 511 "Give n Go CPU Speed Dev."
  int32_t rumbleOn;             // 512
  int32_t reserved513;
  int32_t shadowWhileWrapped;   // 514
  int32_t bagCopies;            // 515
  int32_t refillPeriod;         // 516
  int32_t neverEndReductions;   // 517
  int32_t neverEndReductionLimit;  // 518
  int32_t arenaFilterOn;        // 519
  int32_t arenaFilter;          // 520
  int32_t rankingSubTable;      // 521
  int32_t ultimateBank;         // 522
  int32_t timeChallengeBank;    // 523
  int32_t linesChallengeBank;   // 524
  int32_t reserved525[80];      // 525-604
  int32_t maxSpeedOverride;     // 605 "Max Speed Override"

  static constexpr int kWordCount = 606;

  // Every word 0 (what the arena's constructor starts from).
  void Clear();
  // The start-up values of every word, without the random looks.
  void SetStartupValues();
  // The looks the start-up draws with rand(), with the fixed words drawn
  // among them: the seats' blend modes and alphas (111 to 122), the arena's
  // colour words 81 to 83, its animation words 92 to 107 and 131, and the
  // speed override 605.
  void DrawStartupLooks();

  // Word n read or written as an i32 (bit for bit for f32 words); words
  // outside 0..605 read as 0 and are not written.
  int32_t ReadWord(int n) const;
  void WriteWord(int n, int32_t value);
  // The address of word n for an option that binds it; nullptr outside 0..605.
  void* WordAddress(int n);
};

static_assert(sizeof(GameTypeSettings) == 606 * 4);
static_assert(alignof(GameTypeSettings) == 4);

#define PEX_SETTINGS_WORD(field, word) \
  static_assert(offsetof(GameTypeSettings, field) == (word) * 4, #field)
PEX_SETTINGS_WORD(spinSensitivity, 0);
PEX_SETTINGS_WORD(dropSensitivity, 1);
PEX_SETTINGS_WORD(xSensitivity, 2);
PEX_SETTINGS_WORD(smartShadow, 3);
PEX_SETTINGS_WORD(animateArena, 4);
PEX_SETTINGS_WORD(realTimeMode, 5);
PEX_SETTINGS_WORD(wrapAround, 6);
PEX_SETTINGS_WORD(autoAlign, 7);
PEX_SETTINGS_WORD(activeSpeed, 8);
PEX_SETTINGS_WORD(animationSpeed, 9);
PEX_SETTINGS_WORD(music, 10);
PEX_SETTINGS_WORD(playerTag, 11);
PEX_SETTINGS_WORD(shapeCount, 13);
PEX_SETTINGS_WORD(arenaLayout, 14);
PEX_SETTINGS_WORD(humanSeats, 15);
PEX_SETTINGS_WORD(computerSeats, 16);
PEX_SETTINGS_WORD(landingSound, 31);
PEX_SETTINGS_WORD(lineSound, 32);
PEX_SETTINGS_WORD(slideSound, 33);
PEX_SETTINGS_WORD(wrapSound, 34);
PEX_SETTINGS_WORD(spinSound, 39);
PEX_SETTINGS_WORD(gameOverSound, 44);
PEX_SETTINGS_WORD(laughSound, 46);
PEX_SETTINGS_WORD(referenceFrameRate, 61);
PEX_SETTINGS_WORD(maxShapes, 62);
PEX_SETTINGS_WORD(maxComputerSeats, 63);
PEX_SETTINGS_WORD(maxHumanSeats, 64);
PEX_SETTINGS_WORD(realTimeLock, 65);
PEX_SETTINGS_WORD(minShapes, 67);
PEX_SETTINGS_WORD(maxSeatedPlayers, 69);
PEX_SETTINGS_WORD(scrollingMode, 70);
PEX_SETTINGS_WORD(landingShatter, 71);
PEX_SETTINGS_WORD(rowClearShatter, 72);
PEX_SETTINGS_WORD(breakAwayEveryClear, 73);
PEX_SETTINGS_WORD(cheatsOn, 74);
PEX_SETTINGS_WORD(shapeCollisionsOff, 75);
PEX_SETTINGS_WORD(slowPokeMode, 76);
PEX_SETTINGS_WORD(ghostModeInUse, 77);
PEX_SETTINGS_WORD(spawnSwitch, 78);
PEX_SETTINGS_WORD(musicOptionsWord, 79);
PEX_SETTINGS_WORD(displayOptionsWord, 80);
PEX_SETTINGS_WORD(landingBehavior, 85);
PEX_SETTINGS_WORD(evenSteven, 86);
PEX_SETTINGS_WORD(mentorMode, 87);
PEX_SETTINGS_WORD(screenSwipe, 88);
PEX_SETTINGS_WORD(giveNGo, 89);
PEX_SETTINGS_WORD(speedIncrease, 90);
PEX_SETTINGS_WORD(minimumSpeed, 91);
PEX_SETTINGS_WORD(blinkSideContacts, 92);
PEX_SETTINGS_WORD(sideShadowWidth, 93);
PEX_SETTINGS_WORD(cellAnimationSpeed, 94);
PEX_SETTINGS_WORD(noBadLanding, 100);
PEX_SETTINGS_WORD(idleSpinPeriod, 101);
PEX_SETTINGS_WORD(slowPokeSpeed, 102);
PEX_SETTINGS_WORD(deepMarks, 103);
PEX_SETTINGS_WORD(deepMarkDepth, 104);
PEX_SETTINGS_WORD(neverEndingMode, 105);
PEX_SETTINGS_WORD(neverEndSpeedDecrease, 106);
PEX_SETTINGS_WORD(neverEndingDuration, 107);
PEX_SETTINGS_WORD(blendModes, 111);
PEX_SETTINGS_WORD(blendAlphas, 117);
PEX_SETTINGS_WORD(pictureBlends, 123);
PEX_SETTINGS_WORD(filter, 124);
PEX_SETTINGS_WORD(filterOverlay, 125);
PEX_SETTINGS_WORD(screenFilter, 126);
PEX_SETTINGS_WORD(hudLocked, 128);
PEX_SETTINGS_WORD(fullHud, 129);
PEX_SETTINGS_WORD(maximumSpeed, 130);
PEX_SETTINGS_WORD(inactiveSpeed, 131);
PEX_SETTINGS_WORD(lineTransformations, 132);
PEX_SETTINGS_WORD(mulligans, 133);
PEX_SETTINGS_WORD(shapeTransformation, 134);
PEX_SETTINGS_WORD(acceleration, 135);
PEX_SETTINGS_WORD(aiLateralSensitivity, 136);
PEX_SETTINGS_WORD(activeSpeedRow, 137);
PEX_SETTINGS_WORD(activeSpeedLimit, 138);
PEX_SETTINGS_WORD(inactiveEndRow, 139);
PEX_SETTINGS_WORD(inactiveEndSpeed, 140);
PEX_SETTINGS_WORD(inactiveStartRow, 141);
PEX_SETTINGS_WORD(inactiveStartLimit, 142);
PEX_SETTINGS_WORD(aiPrecisionSpeed, 143);
PEX_SETTINGS_WORD(spawnLock, 144);
PEX_SETTINGS_WORD(aiDecisionRate, 145);
PEX_SETTINGS_WORD(hRowOffsetThreshold, 146);
PEX_SETTINGS_WORD(hRowOffsetDeviation, 147);
PEX_SETTINGS_WORD(landingSpeedBuffer, 148);
PEX_SETTINGS_WORD(landingSpeedControl, 149);
PEX_SETTINGS_WORD(lineupSize, 150);
PEX_SETTINGS_WORD(lineupQueue, 151);
PEX_SETTINGS_WORD(lineupIndex, 351);
PEX_SETTINGS_WORD(lineupSpecials, 352);
PEX_SETTINGS_WORD(lineupSlots, 372);
PEX_SETTINGS_WORD(lineupWord, 472);
PEX_SETTINGS_WORD(aiSpeedFluctuation, 473);
PEX_SETTINGS_WORD(breakawayLines, 474);
PEX_SETTINGS_WORD(breakawayWrap, 475);
PEX_SETTINGS_WORD(autoLandingDistance, 476);
PEX_SETTINGS_WORD(autoLandingRange, 477);
PEX_SETTINGS_WORD(shapeSlideDuration, 478);
PEX_SETTINGS_WORD(autoLandingErrorCheck, 479);
PEX_SETTINGS_WORD(autoLandingSideOverride, 480);
PEX_SETTINGS_WORD(autoLandingDownOverride, 481);
PEX_SETTINGS_WORD(autoLandingInterruption, 482);
PEX_SETTINGS_WORD(smartRotate, 483);
PEX_SETTINGS_WORD(smartRotateTime, 484);
PEX_SETTINGS_WORD(smartRotateHoldTime, 485);
PEX_SETTINGS_WORD(hRowInactiveTrigger, 486);
PEX_SETTINGS_WORD(hRowInactiveSpeed, 487);
PEX_SETTINGS_WORD(hRowSpeedTrigger, 488);
PEX_SETTINGS_WORD(hRowSpeedDeviance, 489);
PEX_SETTINGS_WORD(lRowInactiveTrigger, 490);
PEX_SETTINGS_WORD(lRowInactiveSpeed, 491);
PEX_SETTINGS_WORD(lRowSpawnTrigger, 492);
PEX_SETTINGS_WORD(lRowSpawnOffset, 493);
PEX_SETTINGS_WORD(lRowSpeedTrigger, 494);
PEX_SETTINGS_WORD(lRowSpeedDeviance, 495);
PEX_SETTINGS_WORD(spawnRowVariation, 496);
PEX_SETTINGS_WORD(sideFallDeviance, 497);
PEX_SETTINGS_WORD(spinFallDeviance, 498);
PEX_SETTINGS_WORD(sideDevianceTimer, 499);
PEX_SETTINGS_WORD(spinDevianceTimer, 500);
PEX_SETTINGS_WORD(rowRemovalRequirement, 501);
PEX_SETTINGS_WORD(rowRemovalTotal, 502);
PEX_SETTINGS_WORD(shapePerRowCheck, 503);
PEX_SETTINGS_WORD(rowClearLowRowCheck, 504);
PEX_SETTINGS_WORD(rowClearHighRowCheck, 505);
PEX_SETTINGS_WORD(rowClearGameOverLine, 506);
PEX_SETTINGS_WORD(rowClearanceLimit, 507);
PEX_SETTINGS_WORD(gameOverRowOffset, 508);
PEX_SETTINGS_WORD(jukeboxPanelState, 509);
PEX_SETTINGS_WORD(giveNGoWait, 510);
PEX_SETTINGS_WORD(giveNGoCpuSpeed, 511);
PEX_SETTINGS_WORD(rumbleOn, 512);
PEX_SETTINGS_WORD(shadowWhileWrapped, 514);
PEX_SETTINGS_WORD(bagCopies, 515);
PEX_SETTINGS_WORD(refillPeriod, 516);
PEX_SETTINGS_WORD(neverEndReductions, 517);
PEX_SETTINGS_WORD(neverEndReductionLimit, 518);
PEX_SETTINGS_WORD(arenaFilterOn, 519);
PEX_SETTINGS_WORD(arenaFilter, 520);
PEX_SETTINGS_WORD(rankingSubTable, 521);
PEX_SETTINGS_WORD(ultimateBank, 522);
PEX_SETTINGS_WORD(timeChallengeBank, 523);
PEX_SETTINGS_WORD(linesChallengeBank, 524);
PEX_SETTINGS_WORD(maxSpeedOverride, 605);
#undef PEX_SETTINGS_WORD
