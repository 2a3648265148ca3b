/*
 * Lays out two fixed-size records and makes the compiler check where their fields fall.
 * PlayerStatsRecord is numbered in 32-bit words and ScoringDetails in bytes, so offsets of the two
 * can't be compared directly. Gaps and unused space are named members, which leaves no hidden
 * padding in the stored images. The Counter methods hide that kind 0 is stored apart from kinds
 * 1..6. The asserts at the end stop the build when a checked field moves.
 */
#pragma once
// The two records of one player's game: the statistics (448 bytes) and the
// detailed scoring (2,400 bytes). Both are raw little-endian memory images
// stored whole in the score tables, statistics files and game-type files, so
// every offset below belongs to a file format.
#include <cstddef>
#include <cstdint>

// Counters of shape kinds 1..6 inside PlayerStatsRecord (kind 0 has no
// padding word and is laid out field by field).
struct ShapeCounterGroup {
  // The order and widths here repeat six times in the stored image, so a change to one member
  // shifts the groups after it and the totals behind them.
  int32_t landings;
  int32_t lines;
  int32_t spare;
  // Three int32_t end at byte 12, and this word brings ticks to byte 16, a multiple of 8. As a
  // named member it is copied and zeroed like the others, while the bytes of compiler padding are
  // unspecified.
  uint32_t padding;
  int64_t ticks;
};
// This size is also the stride of kindCounters: six words, so kind k starts at word 54 + 6 * (k -
// 1), kind 3 at word 66.
static_assert(sizeof(ShapeCounterGroup) == 24);

// The explicit alignment holds also on targets that align int64_t to 4 bytes. The size must then
// be a multiple of 8: 112 words of 4 bytes make 448.
struct alignas(8) PlayerStatsRecord {
  int64_t spare0;                // words 0-1
  int64_t spawnStamp;            // 2-3
  int64_t previousLandingStamp;  // 4-5
  int64_t landingStamp;          // 6-7
  int64_t spare8;                // 8-9
  int64_t landingTicks;          // 10-11
  int32_t playSeconds;           // 12
  float dropSpeed;               // 13
  int32_t shapeLandings[7];      // 14-20
  int32_t shapeLines[7];         // 21-27
  int32_t shapeScore[7];         // 28-34
  float shapeSeconds[7];         // 35-41
  int32_t shapeErrors[7];        // 42-48
  // Words 49-89: one counter group per shape kind.
  int32_t kind0Landings;  // 49
  int32_t kind0Lines;     // 50
  int32_t kind0Spare;     // 51
  // Word 52 is byte 208, a multiple of 8, so no filler is needed before it. A ShapeCounterGroup
  // starting at word 49 would put its ticks at word 53, byte 212, which is not.
  int64_t kind0Ticks;     // 52-53
  ShapeCounterGroup kindCounters[6];  // kinds 1..6, words 54-89
  int32_t totalScore;     // 90
  int32_t singles;        // 91
  int32_t doubles;        // 92
  int32_t triples;        // 93
  int32_t plexorns;       // 94
  int32_t totalLines;     // 95
  int32_t landings;       // 96
  // A float holds whole numbers exactly only up to 16,777,216; above that, adding 1 to a sum can
  // leave it unchanged.
  float scoreSum;         // 97
  float shapeScoreSum;    // 98
  float timeBonusSum;     // 99
  float speedBonusSum;    // 100
  int32_t errors;         // 101
  int32_t dropSpeedSum;   // 102
  // Six entries, not seven: kind 0 has none, and kind k is at index k - 1.
  int32_t shapeErrorTally[6];  // 103-108, kinds 1..6
  float landingSeconds;   // 109
  int32_t landingQuality; // 110
  // The fields before end at 111 words, 444 bytes; this word fills the record to 448.
  uint32_t padding;       // 111

  // The landings, lines and tick words of kind k's counter group; nullptr
  // for a kind outside 0..6.
  int32_t* CounterLandings(int k);
  // The pointers lead into this record, so they last only as long as it does, and a write through
  // one changes the image that gets stored. Test for nullptr before use when the kind is not known
  // to be in range.
  int32_t* CounterLines(int k);
  int64_t* CounterTicks(int k);
};

// One element of ScoringDetails::shapes. Its offsets count from the element's own start, so a
// place in the whole record is 120 + 192 * index + offset: score of shapes[2] is at 120 + 384 + 8
// = 512.
struct alignas(8) ShapeScoring {
  int32_t landings;         // 0
  int32_t lines;            // 4
  int32_t score;            // 8
  uint32_t padding;         // 12
  // A 64-bit integer here, while shapeSeconds in PlayerStatsRecord is a float: moving a value
  // between the two needs a conversion, not a byte copy.
  int64_t seconds;          // 16
  int32_t errors;           // 24
  int32_t spare28;          // 28
  int32_t brokenCells;      // 32
  int32_t wrappedLandings;  // 36
  int32_t wrapLines;        // 40
  int32_t mulligans;        // 44
  int32_t morphs;           // 48
  int32_t hustle;           // 52
  int32_t bonus;            // 56
  int32_t penalties;        // 60
  float dropSpeedSum;       // 64
  // Fills the element from byte 68 to 192. A field added before it must be taken out of this
  // length, or the later elements of shapes move.
  uint8_t unused[124];      // 68-191
};

struct alignas(8) ScoringDetails {
  int64_t spareMin;          // 0
  int64_t spareMax;          // 8
  int64_t spareSum;          // 16
  int64_t spawnStamp;        // 24
  // The order is that of the C struct tm. A plain array keeps it at 36 bytes on every platform,
  // whereas some libraries add members to struct tm.
  int32_t startTime[9];      // 32: sec, min, hour, mday, mon, year, wday, yday, isdst
  // startTime ends at 32 + 36 = 68, so four bytes are needed to bring the next int64_t to 72.
  uint32_t padding68;        // 68
  int64_t lastLandingStamp;  // 72
  int64_t landingStamp;      // 80
  int64_t landingTicks;      // 88
  int32_t playSeconds;       // 96
  int32_t landings;          // 100
  float dropSpeed;           // 104
  float landingSeconds;      // 108
  float dropSpeedSum;        // 112
  // ShapeScoring is aligned to 8, so shapes can't start at 116.
  uint32_t padding116;       // 116
  // Seven elements of 192 bytes take 1,344, which puts the next field at 1464.
  ShapeScoring shapes[7];    // 120
  int32_t totalScore;        // 1464
  float baseScore;           // 1468
  float bonusScore;          // 1472
  float spare1476;           // 1476
  int32_t spare1480;         // 1480
  float spare1484;           // 1484
  float hustleScore;         // 1488
  int32_t singleLines;       // 1492
  int32_t doubleLines;       // 1496
  int32_t tripleLines;       // 1500
  int32_t quadrupleLines;    // 1504
  int32_t lines;             // 1508
  float speedLevel;          // 1512
  int32_t breakAways;        // 1516
  int32_t brokenCells;       // 1520
  int32_t wrapAroundLines;   // 1524
  int32_t ghostShapesLanded; // 1528
  int32_t ghostShapeLines;   // 1532
  int32_t longestCombo;      // 1536
  int32_t currentCombo;      // 1540
  int32_t combos;            // 1544
  int32_t neverEndings;      // 1548
  float spare1552;           // 1552
  int32_t errors;            // 1556
  // Brings the record to 2,400 bytes: 1560 + 840.
  uint8_t unused1560[840];   // 1560-2399
};

// Turns a word number into a byte offset, so word 13 is checked as byte 52. The field's name
// becomes the message of a failed check.
#define PEX_STATS_WORD(field, word) \
  static_assert(offsetof(PlayerStatsRecord, field) == (word) * 4, #field)
static_assert(sizeof(PlayerStatsRecord) == 448);
PEX_STATS_WORD(spare0, 0);
PEX_STATS_WORD(spawnStamp, 2);
PEX_STATS_WORD(previousLandingStamp, 4);
PEX_STATS_WORD(landingStamp, 6);
PEX_STATS_WORD(spare8, 8);
PEX_STATS_WORD(landingTicks, 10);
PEX_STATS_WORD(playSeconds, 12);
PEX_STATS_WORD(dropSpeed, 13);
PEX_STATS_WORD(shapeLandings, 14);
PEX_STATS_WORD(shapeLines, 21);
PEX_STATS_WORD(shapeScore, 28);
PEX_STATS_WORD(shapeSeconds, 35);
PEX_STATS_WORD(shapeErrors, 42);
PEX_STATS_WORD(kind0Landings, 49);
PEX_STATS_WORD(kind0Lines, 50);
PEX_STATS_WORD(kind0Spare, 51);
PEX_STATS_WORD(kind0Ticks, 52);
PEX_STATS_WORD(kindCounters, 54);
// One group after word 54, this checks the stride as well as the start; the next line does the
// same for the last group, 54 + 5 * 6 + 4 = 88.
PEX_STATS_WORD(kindCounters[1], 60);
PEX_STATS_WORD(kindCounters[5].ticks, 88);
PEX_STATS_WORD(totalScore, 90);
PEX_STATS_WORD(singles, 91);
PEX_STATS_WORD(doubles, 92);
PEX_STATS_WORD(triples, 93);
PEX_STATS_WORD(plexorns, 94);
PEX_STATS_WORD(totalLines, 95);
PEX_STATS_WORD(landings, 96);
PEX_STATS_WORD(scoreSum, 97);
PEX_STATS_WORD(shapeScoreSum, 98);
PEX_STATS_WORD(timeBonusSum, 99);
PEX_STATS_WORD(speedBonusSum, 100);
PEX_STATS_WORD(errors, 101);
PEX_STATS_WORD(dropSpeedSum, 102);
PEX_STATS_WORD(shapeErrorTally, 103);
PEX_STATS_WORD(landingSeconds, 109);
PEX_STATS_WORD(landingQuality, 110);
PEX_STATS_WORD(padding, 111);
#undef PEX_STATS_WORD

// padding has no check of its own: score at 8 and seconds at 16 leave it only byte 12.
static_assert(sizeof(ShapeScoring) == 192);
static_assert(offsetof(ShapeScoring, lines) == 4);
static_assert(offsetof(ShapeScoring, score) == 8);
static_assert(offsetof(ShapeScoring, seconds) == 16);
static_assert(offsetof(ShapeScoring, errors) == 24);
static_assert(offsetof(ShapeScoring, spare28) == 28);
static_assert(offsetof(ShapeScoring, brokenCells) == 32);
static_assert(offsetof(ShapeScoring, wrappedLandings) == 36);
static_assert(offsetof(ShapeScoring, wrapLines) == 40);
static_assert(offsetof(ShapeScoring, mulligans) == 44);
static_assert(offsetof(ShapeScoring, morphs) == 48);
static_assert(offsetof(ShapeScoring, hustle) == 52);
static_assert(offsetof(ShapeScoring, bonus) == 56);
static_assert(offsetof(ShapeScoring, penalties) == 60);
static_assert(offsetof(ShapeScoring, dropSpeedSum) == 64);
static_assert(offsetof(ShapeScoring, unused) == 68);

// These checks cover size and place, not type or meaning. Changing an int32_t to a float, or
// swapping the names of two neighbours together with their asserts, still builds but reads stored
// records differently.
static_assert(sizeof(ScoringDetails) == 2400);
static_assert(offsetof(ScoringDetails, spareMax) == 8);
static_assert(offsetof(ScoringDetails, spareSum) == 16);
static_assert(offsetof(ScoringDetails, spawnStamp) == 24);
static_assert(offsetof(ScoringDetails, startTime) == 32);
static_assert(offsetof(ScoringDetails, padding68) == 68);
static_assert(offsetof(ScoringDetails, lastLandingStamp) == 72);
static_assert(offsetof(ScoringDetails, landingStamp) == 80);
static_assert(offsetof(ScoringDetails, landingTicks) == 88);
static_assert(offsetof(ScoringDetails, playSeconds) == 96);
static_assert(offsetof(ScoringDetails, landings) == 100);
static_assert(offsetof(ScoringDetails, dropSpeed) == 104);
static_assert(offsetof(ScoringDetails, landingSeconds) == 108);
static_assert(offsetof(ScoringDetails, dropSpeedSum) == 112);
static_assert(offsetof(ScoringDetails, shapes) == 120);
// The last element starts at 1272 and ends at 1464, where totalScore must follow.
static_assert(offsetof(ScoringDetails, shapes[6]) == 120 + 192 * 6);
static_assert(offsetof(ScoringDetails, totalScore) == 1464);
static_assert(offsetof(ScoringDetails, baseScore) == 1468);
static_assert(offsetof(ScoringDetails, bonusScore) == 1472);
static_assert(offsetof(ScoringDetails, spare1476) == 1476);
static_assert(offsetof(ScoringDetails, spare1480) == 1480);
static_assert(offsetof(ScoringDetails, spare1484) == 1484);
static_assert(offsetof(ScoringDetails, hustleScore) == 1488);
static_assert(offsetof(ScoringDetails, singleLines) == 1492);
static_assert(offsetof(ScoringDetails, doubleLines) == 1496);
static_assert(offsetof(ScoringDetails, tripleLines) == 1500);
static_assert(offsetof(ScoringDetails, quadrupleLines) == 1504);
static_assert(offsetof(ScoringDetails, lines) == 1508);
static_assert(offsetof(ScoringDetails, speedLevel) == 1512);
static_assert(offsetof(ScoringDetails, breakAways) == 1516);
static_assert(offsetof(ScoringDetails, brokenCells) == 1520);
static_assert(offsetof(ScoringDetails, wrapAroundLines) == 1524);
static_assert(offsetof(ScoringDetails, ghostShapesLanded) == 1528);
static_assert(offsetof(ScoringDetails, ghostShapeLines) == 1532);
static_assert(offsetof(ScoringDetails, longestCombo) == 1536);
static_assert(offsetof(ScoringDetails, currentCombo) == 1540);
static_assert(offsetof(ScoringDetails, combos) == 1544);
static_assert(offsetof(ScoringDetails, neverEndings) == 1548);
static_assert(offsetof(ScoringDetails, spare1552) == 1552);
static_assert(offsetof(ScoringDetails, errors) == 1556);
static_assert(offsetof(ScoringDetails, unused1560) == 1560);
