#pragma once
// The saved copy of one game type: a fixed 4,112-byte record of the rule
// values that belong to a game type (settings words, ghost modes, the seats'
// speed settings, the shape weights, the computer player's weights and the
// score values), stored fifty to a Quorvel list inside the game-type image
// and so written to disk with it. Little-endian, no header; every field sits
// at the byte the stored format gives it. A word number in a comment is that
// GameTypeSettings word.
#include <cstddef>
#include <cstdint>

// One seat's speed settings as the options "Player 1 Max Speed", "Player 1
// Min Speed", "Player 1 Ghost Amount" and "Player 1 Speed Behavior" (and
// their counterparts for players 2 to 4) show them.
struct RecordSeatSpeed {
  float maxSpeed;
  float minSpeed;
  int32_t ghostAmount;
  int32_t speedBehaviour;
};
static_assert(sizeof(RecordSeatSpeed) == 16);

struct GameTypeRecord {
  char name[128];                    // entry name typed in the Quorvel workshop
  int32_t wrapAround;                // 128: word 6 (stored only)
  int32_t realTimeMode;              // 132: word 5
  float activeSpeed;                 // 136: word 8 (stored only)
  int32_t maximumSpeed;              // 140: word 130
  float minimumSpeedFirst;           // 144: word 91, first copy
  int32_t speedIncrease;             // 148: word 90
  int32_t mulligans;                 // 152: word 133
  int32_t shapeTransformation;       // 156: word 134
  int32_t shapeCollisionsOffFirst;   // 160: word 75, first copy
  int32_t shapeCount;                // 164: word 13 (applied)
  int32_t humanSeats;                // 168: word 15 (applied)
  int32_t computerSeats;             // 172: word 16 (applied)
  int32_t scrollingMode;             // 176: word 70 (stored only)
  int32_t slowPokeMode;              // 180: word 76 (stored only)
  int32_t reserved184;               // 184
  int32_t spawnSwitch;               // 188: word 78 (stored only)
  int32_t ghostModes[4];             // 192: ghost mode of shapes 1 to 4 (applied)
  int32_t lineTransformations;       // 208: word 132
  int32_t spawnLock;                 // 212: word 144
  int32_t aiDecisionRate;            // 216: word 145
  uint8_t reserved220[48];           // 220
  int32_t lineupSize;                // 268: word 150
  int32_t lineupSlots[100];          // 272: words 372 to 471
  int32_t lineupWord;                // 672: word 472
  int32_t bagCopies;                 // 676: word 515
  int32_t refillPeriod;              // 680: word 516
  int32_t neverEndReductionLimit;    // 684: word 518
  RecordSeatSpeed seats[4];          // 688: seats 1 to 4 (applied)
  uint8_t reserved752[440];          // 752
  int32_t giveNGo;                   // 1192: word 89
  int32_t landingBehavior;           // 1196: word 85
  int32_t mentorMode;                // 1200: word 87
  int32_t breakAwayEveryClear;       // 1204: word 73
  int32_t evenSteven;                // 1208: word 86
  int32_t neverEndingMode;           // 1212: word 105
  int32_t neverEndingDuration;       // 1216: word 107
  int32_t neverEndSpeedDecrease;     // 1220: word 106
  int32_t shapeWeights[7][3];        // 1224: per shape low bound, high bound, weight
  int32_t breakawayLines;            // 1308: word 474
  int32_t breakawayWrap;             // 1312: word 475
  int32_t rowRemovalRules[8];        // 1316: words 501 to 508
  int32_t giveNGoWait;               // 1348: word 510
  float minimumSpeedSecond;          // 1352: word 91, second copy (wins)
  int32_t reserved1356;              // 1356
  int32_t shapeCollisionsOffSecond;  // 1360: word 75, second copy (wins)
  uint8_t reserved1364[120];         // 1364
  float acceleration;                // 1484: word 135
  int32_t speedRows[6];              // 1488: words 137 to 142 (i32 and f32 as they stand)
  int32_t landingSpeedWords[4];      // 1512: words 146 to 149
  float aiSpeedFluctuation;          // 1528: word 473
  int32_t fallRules[25];             // 1532: words 476 to 500
  float giveNGoCpuSpeed;             // 1632: word 511
  uint8_t reserved1636[120];         // 1636
  int32_t aiWeights[49];             // 1756: computer-player words 3 to 51
  uint8_t reserved1952[120];         // 1952
  int32_t lineScores[5];             // 2072: score entries 0 to 4
  float hustleBonusMultiplier;       // 2092: score entry 5
  int32_t reserved2096[2];           // 2096: entries 6 and 7 are not stored
  int32_t breakAwayBonus;            // 2104: score entry 8
  int32_t mistakePenalty;            // 2108: score entry 9
  int32_t intentionalMistakeBonus;   // 2112: score entry 10
  int32_t reserved2116;              // 2116: entry 11 is not stored
  int32_t morphPenalty;              // 2120: score entry 12
  float comboMultipliers[40];        // 2124: score entries 13 to 52
  int32_t reserved2284;              // 2284
  int32_t goodLandingBonus;          // 2288: score entry 54
  float maxHustleBonus;              // 2292: score entry 55
  float gameSpeedMultiplier;         // 2296: score entry 56
  uint8_t reserved2300[848];         // 2300
  // The workshop's fields of a Quorvel entry; no play code reads them.
  int32_t entrySpeedIncrease;        // 3148: "Speed Inc: %d" (0..200)
  int32_t entryShapeFrequency;       // 3152: "Shape Freq: %d" (0..200)
  int32_t entryLineFrequency;        // 3156: "Line Freq: %d" (0..200)
  int32_t entryScrollOverride;       // 3160: "Scroll Overide On" / "Off"
  int32_t entryClearArena;           // 3164: "Clear Arena On" / "Off"
  int32_t entrySpeedReset;           // 3168: "Speed Reset On" / "Off"
  float entrySpeedDecrease;          // 3172: "Speed Dec: %.2f" (0..10.0)
  int32_t entryKind;                 // 3176: 0 "Game Type", 1 "Challenge", 2 "Mixed"
  int32_t entryGroup;                // 3180: "Group: %d" (0..200)
  int32_t entryDoNotUse;             // 3184: "Do Not Use Game Type"
  int32_t entryEndingQuorvel;        // 3188: "Ending Quorvel: %d" (0..200)
  uint8_t reserved3192[920];         // 3192
};

static_assert(sizeof(GameTypeRecord) == 4112);
static_assert(alignof(GameTypeRecord) == 4);

#define PEX_RECORD_FIELD(field, offset) \
  static_assert(offsetof(GameTypeRecord, field) == (offset), #field)
PEX_RECORD_FIELD(name, 0);
PEX_RECORD_FIELD(wrapAround, 128);
PEX_RECORD_FIELD(realTimeMode, 132);
PEX_RECORD_FIELD(activeSpeed, 136);
PEX_RECORD_FIELD(maximumSpeed, 140);
PEX_RECORD_FIELD(minimumSpeedFirst, 144);
PEX_RECORD_FIELD(speedIncrease, 148);
PEX_RECORD_FIELD(mulligans, 152);
PEX_RECORD_FIELD(shapeTransformation, 156);
PEX_RECORD_FIELD(shapeCollisionsOffFirst, 160);
PEX_RECORD_FIELD(shapeCount, 164);
PEX_RECORD_FIELD(humanSeats, 168);
PEX_RECORD_FIELD(computerSeats, 172);
PEX_RECORD_FIELD(scrollingMode, 176);
PEX_RECORD_FIELD(slowPokeMode, 180);
PEX_RECORD_FIELD(reserved184, 184);
PEX_RECORD_FIELD(spawnSwitch, 188);
PEX_RECORD_FIELD(ghostModes, 192);
PEX_RECORD_FIELD(lineTransformations, 208);
PEX_RECORD_FIELD(spawnLock, 212);
PEX_RECORD_FIELD(aiDecisionRate, 216);
PEX_RECORD_FIELD(reserved220, 220);
PEX_RECORD_FIELD(lineupSize, 268);
PEX_RECORD_FIELD(lineupSlots, 272);
PEX_RECORD_FIELD(lineupWord, 672);
PEX_RECORD_FIELD(bagCopies, 676);
PEX_RECORD_FIELD(refillPeriod, 680);
PEX_RECORD_FIELD(neverEndReductionLimit, 684);
PEX_RECORD_FIELD(seats, 688);
PEX_RECORD_FIELD(reserved752, 752);
PEX_RECORD_FIELD(giveNGo, 1192);
PEX_RECORD_FIELD(landingBehavior, 1196);
PEX_RECORD_FIELD(mentorMode, 1200);
PEX_RECORD_FIELD(breakAwayEveryClear, 1204);
PEX_RECORD_FIELD(evenSteven, 1208);
PEX_RECORD_FIELD(neverEndingMode, 1212);
PEX_RECORD_FIELD(neverEndingDuration, 1216);
PEX_RECORD_FIELD(neverEndSpeedDecrease, 1220);
PEX_RECORD_FIELD(shapeWeights, 1224);
PEX_RECORD_FIELD(breakawayLines, 1308);
PEX_RECORD_FIELD(breakawayWrap, 1312);
PEX_RECORD_FIELD(rowRemovalRules, 1316);
PEX_RECORD_FIELD(giveNGoWait, 1348);
PEX_RECORD_FIELD(minimumSpeedSecond, 1352);
PEX_RECORD_FIELD(reserved1356, 1356);
PEX_RECORD_FIELD(shapeCollisionsOffSecond, 1360);
PEX_RECORD_FIELD(reserved1364, 1364);
PEX_RECORD_FIELD(acceleration, 1484);
PEX_RECORD_FIELD(speedRows, 1488);
PEX_RECORD_FIELD(landingSpeedWords, 1512);
PEX_RECORD_FIELD(aiSpeedFluctuation, 1528);
PEX_RECORD_FIELD(fallRules, 1532);
PEX_RECORD_FIELD(giveNGoCpuSpeed, 1632);
PEX_RECORD_FIELD(reserved1636, 1636);
PEX_RECORD_FIELD(aiWeights, 1756);
PEX_RECORD_FIELD(reserved1952, 1952);
PEX_RECORD_FIELD(lineScores, 2072);
PEX_RECORD_FIELD(hustleBonusMultiplier, 2092);
PEX_RECORD_FIELD(reserved2096, 2096);
PEX_RECORD_FIELD(breakAwayBonus, 2104);
PEX_RECORD_FIELD(mistakePenalty, 2108);
PEX_RECORD_FIELD(intentionalMistakeBonus, 2112);
PEX_RECORD_FIELD(reserved2116, 2116);
PEX_RECORD_FIELD(morphPenalty, 2120);
PEX_RECORD_FIELD(comboMultipliers, 2124);
PEX_RECORD_FIELD(reserved2284, 2284);
PEX_RECORD_FIELD(goodLandingBonus, 2288);
PEX_RECORD_FIELD(maxHustleBonus, 2292);
PEX_RECORD_FIELD(gameSpeedMultiplier, 2296);
PEX_RECORD_FIELD(reserved2300, 2300);
PEX_RECORD_FIELD(entrySpeedIncrease, 3148);
PEX_RECORD_FIELD(entryShapeFrequency, 3152);
PEX_RECORD_FIELD(entryLineFrequency, 3156);
PEX_RECORD_FIELD(entryScrollOverride, 3160);
PEX_RECORD_FIELD(entryClearArena, 3164);
PEX_RECORD_FIELD(entrySpeedReset, 3168);
PEX_RECORD_FIELD(entrySpeedDecrease, 3172);
PEX_RECORD_FIELD(entryKind, 3176);
PEX_RECORD_FIELD(entryGroup, 3180);
PEX_RECORD_FIELD(entryDoNotUse, 3184);
PEX_RECORD_FIELD(entryEndingQuorvel, 3188);
PEX_RECORD_FIELD(reserved3192, 3192);
#undef PEX_RECORD_FIELD

// Fifty records played one after another, slot 0 first; the count of those
// in use lives in the image's count words.
constexpr int kQuorvelListRecords = 50;
struct QuorvelList {
  GameTypeRecord records[kQuorvelListRecords];
};
static_assert(sizeof(QuorvelList) == 205'600);

// What a record field may hold for the code that reads it once it is live:
// records come from files shared between users, so unpacking and applying
// take every field into these ranges.
constexpr int32_t kRecordLineupSizeMax = 100;   // word 150: one half of the 200-word queue
constexpr int32_t kRecordBagCopiesMax = 14;     // word 515: 7 x 14 = 98 fits in a half
constexpr int32_t kRecordLineupSlotMin = -1;    // words 372..471: the lineup slot options' range
constexpr int32_t kRecordLineupSlotMax = 20;
constexpr int32_t kRecordGhostModeMax = 5;      // "No Ghost" .. "All Ghost"
