/*
 * Checks what BuildOptionTable puts in the first 169 records of gOptionTable against a catalogue
 * written out by hand, and tests the small helpers that make, read and write one record. The
 * fixture swaps four seats of its own into gGameWorld and zeroes the table before each of its
 * tests, so a test begins with an unbuilt table and calls BuildOptionTable itself. The build is
 * then run again after values were written, records exchanged or seats replaced, to show what a
 * rebuild keeps and what it binds anew. The tests after the fixture's work on records and flags of
 * their own and need no table.
 */
#include "options/OptionTable.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "app/Statics.h"
#include "options/MenuScreens.h"
#include "scenery/LevelScenery.h"
#include "tumblix/ScoreRules.h"

namespace {
namespace PEXMORA_UNITY_ID {

// One expected record: slot, name, kind, the live variable, range, category
// and cluster.
struct Expected {
  // Index into gOptionTable. The rows need not stand in slot order, since the test looks each
  // record up by this number.
  int slot;
  const char* name;
  // 0 for an option held as an int, 1 for one held as a float; it decides which of the record's
  // two target pointers has to be set.
  int kind;
  // Untyped, so that one column can hold the addresses of ints and of floats alike; only the
  // address is compared, the value behind it is not read.
  const void* target;
  // Compared exactly with the record's floats, so a limit such as 0.05f has to be written as a
  // float literal here: the double 0.05 is another number.
  float minimum, maximum;
  // The cluster number cannot be worked out from the slot: slot 17 carries 13, while slots 38 and
  // 40 carry 37. A new row needs the number its record really has.
  int category, cluster;
};

// Stands between the tests and the shared globals: the seats are put back afterwards and the table
// is left zeroed. Values written through the records land in the live variables themselves, and of
// those only the seats' limits belong to the fixture.
class OptionTableTest : public ::testing::Test {
 protected:
  // The seats have to be in place before a test builds the table, because the build takes the
  // addresses of their fields for slots 152 to 167. Zeroing the table drops names, pointers and
  // group flags, so the next build finds no earlier option to carry flags over from.
  void SetUp() override {
    for (int i = 0; i < 4; ++i) {
      savedSeats_[i] = gGameWorld.seats[i];
      gGameWorld.seats[i] = &seats_[i];
    }
    std::memset(gOptionTable, 0, sizeof gOptionTable);
  }
  // The table is zeroed as well as the seats restored: its records still point into seats_, which
  // goes away with the fixture object, and a later reader would follow dangling pointers.
  void TearDown() override {
    for (int i = 0; i < 4; ++i) gGameWorld.seats[i] = savedSeats_[i];
    std::memset(gOptionTable, 0, sizeof gOptionTable);
  }

  // The live variables, found independently of the builder's own lookup.
  static const void* W(int n) { return reinterpret_cast<const char*>(gArena.settings) + 4 * n; }
  // Element 43 of the same array is the one errorRow() refers to, which the test of the named
  // fields confirms through slot 4.
  static const void* Ai(int n) { return &gArena.aiWeights[n]; }
  // Counts in steps of four bytes from the start of the first parameter set, ints and floats
  // alike: Pp(14) is byte 56, the int trailer_density, and Pp(17) is byte 68, the float
  // colorChangeStartFraction. A field put in ahead of these shifts the numbers after it.
  static const void* Pp(int n) { return reinterpret_cast<const char*>(&gArena.particleParams[0]) + 4 * n; }
  // The same four-byte counting over the score table: Sc(5) is byte 20, hustleBonusMultiplier, and
  // Sc(56) is byte 224, gameSpeedMultiplier.
  static const void* Sc(int n) { return reinterpret_cast<const char*>(&gScoreTable) + 4 * n; }

  // Not static, unlike the address helpers, because the rows for slots 152 to 167 take addresses
  // inside this fixture's seats_. The rows hold plain pointers, so they are good only while the
  // fixture, gArena.settings and the other globals stay where they are.
  std::vector<Expected> Catalogue() {
    // Leaves out slots 18 to 37, which the loop below adds. Names are compared letter by letter,
    // spacing included, so they are to be copied from the table as they stand and not tidied.
    std::vector<Expected> rows = {
      {0, "Acceleration", 1, W(135), 0.01f, 10.0f, 1, 1},
      {1, "Maximum Speed", 0, W(130), 1.0f, 15.0f, 1, 1},
      {2, "SFX Wrap Around Sound", 0, &gSoundEffectOn[3], 0.0f, 1.0f, 2, 0},
      {3, "Filter", 0, W(124), 0.0f, 1.0f, 5, 0},
      {4, "Error Row", 0, &gArena.aiWeights[43], -1.0f, 20.0f, 3, 0},
      {5, "AI Lateral Sensitivity", 1, W(136), 1.0f, 40.0f, 3, 0},
      {6, "AI Precision Speed", 1, W(143), 0.5f, 10.0f, 3, 0},
      {7, "Number of Columns", 0, &gArena.columns, 6.0f, 40.0f, 6, 2},
      {8, "Game Arena X-Position", 0, &gLevelScenery.arenaScreenX, 0.0f, 800.0f, 6, 2},
      {9, "Spawn Lock", 0, W(144), 0.0f, 1.0f, 6, 2},
      {10, "AI Decision Rate", 0, W(145), 0.0f, 38.0f, 6, 3},
      {11, "Active Speed Row", 0, W(137), -14.0f, 28.0f, 1, 11},
      {12, "Active Speed Limit", 1, W(138), 0.01f, 20.0f, 1, 11},
      {13, "Inactive Start Row", 0, W(141), -15.0f, 28.0f, 1, 13},
      {14, "Inactive Start Limit", 1, W(142), 0.01f, 20.0f, 1, 13},
      {15, "Inactive End Row", 0, W(139), -10.0f, 28.0f, 1, 15},
      {16, "Inactive End Speed", 1, W(140), 0.0f, 40.0f, 1, 15},
      {17, "Inactive Speed", 1, W(131), 0.01f, 40.0f, 1, 13},
      {38, "H-Row Offset Threshold", 0, W(146), -10.0f, 28.0f, 1, 37},
      {39, "Linup Size", 0, W(150), 1.0f, 20.0f, 0, 0},
      {40, "H-Row Offset Deviation", 1, W(147), 0.01f, 2.0f, 1, 37},
      {41, "AI Speed Fluctuation", 1, W(473), 0.0f, 10.0f, 3, 0},
      {42, "Breakaway Lines", 0, W(474), 0.0f, 100.0f, 1, 42},
      {43, "Breakaway Wrap", 0, W(475), 0.0f, 100.0f, 1, 42},
      {44, "Wrap Around", 0, W(6), 0.0f, 1.0f, 6, 20},
      {45, "Landing Speed Buffer", 0, W(148), 0.0f, 48.0f, 1, 45},
      {46, "Landing Speed Control", 1, W(149), 0.01f, 2.0f, 1, 45},
      {47, "Shape Transformation", 0, W(134), 0.0f, 3.0f, 1, 47},
      {48, "Line Transformations", 0, W(132), 0.0f, 1000.0f, 1, 47},
      {49, "Mulligans", 0, W(133), 0.0f, 1000.0f, 1, 0},
      {50, "Auto Landing Distance", 0, W(476), 0.0f, 48.0f, 1, 50},
      {51, "Auto Landing Range", 0, W(477), 0.0f, 40.0f, 1, 50},
      {52, "Shape Slide Duration", 1, W(478), 0.0f, 200.0f, 1, 0},
      {53, "Auto Landing Error Check", 0, W(479), 0.0f, 1.0f, 1, 50},
      {54, "Auto Landing L/ R Override", 0, W(480), 0.0f, 1.0f, 1, 50},
      {55, "Auto Landing Down Ovrd", 0, W(481), 0.0f, 1.0f, 1, 50},
      {56, "Auto Landing Interruption", 0, W(482), 0.0f, 1.0f, 1, 50},
      {57, "Smart Rotate", 0, W(483), 0.0f, 1.0f, 1, 57},
      {58, "Smart Rotate Time", 1, W(484), 0.0f, 100.0f, 1, 57},
      {59, "Smart Rotate Hold Time", 1, W(485), 0.0f, 100.0f, 1, 57},
      {60, "Never Ending Mode", 0, W(105), 0.0f, 3.0f, 1, 60},
      {61, "NeverEnd Speed Decrease", 0, W(106), 0.0f, 9.0f, 1, 60},
      {62, "Never Ending Duration", 0, W(107), 0.0f, 1000.0f, 1, 60},
      {63, "Landing Behavior", 0, W(85), 0.0f, 2.0f, 1, 0},
      {64, "Even Steven", 0, W(86), 0.0f, 2.0f, 1, 0},
      {65, "Mentor Mode", 0, W(87), 0.0f, 1.0f, 1, 0},
      {66, "Screen Swipe", 0, W(88), 0.0f, 1.0f, 6, 0},
      {67, "Give 'N' Go", 0, W(89), 0.0f, 2.0f, 1, 67},
      {68, "Speed Increase", 0, W(90), 0.0f, 100.0f, 1, 0},
      {69, "Minimum Speed", 1, W(91), 0.0f, 20.0f, 6, 0},
      {70, "H-Row Inactive Trigger", 0, W(486), 0.0f, 28.0f, 1, 70},
      {71, "H-Row Inactive Speed", 1, W(487), 0.0f, 10.0f, 1, 70},
      {72, "H-Row Speed Trigger", 0, W(488), 0.0f, 28.0f, 1, 72},
      {73, "H-Row Speed Deviance", 1, W(489), 0.05f, 2.0f, 1, 72},
      {74, "L-Row Inactive Trigger", 0, W(490), 0.0f, 28.0f, 1, 74},
      {75, "L-Row Inactive Speed", 1, W(491), 0.0f, 10.0f, 1, 74},
      {76, "L-Row Spawn Trigger", 0, W(492), 0.0f, 28.0f, 1, 76},
      {77, "L-Row Spawn Offset", 0, W(493), 0.0f, 20.0f, 1, 76},
      {78, "L-Row Speed Trigger", 0, W(494), 0.0f, 28.0f, 1, 78},
      {79, "L-Row Speed Deviance", 1, W(495), 0.05f, 2.0f, 1, 78},
      {80, "Spawn Row Variation", 0, W(496), 0.0f, 10.0f, 6, 0},
      {81, "Side Fall Deviance", 1, W(497), 0.05f, 2.0f, 1, 81},
      {82, "Spin Fall Deviance", 1, W(498), 0.05f, 2.0f, 1, 81},
      {83, "Spin Sensitivity", 1, W(0), 0.0f, 3.0f, 0, 0},
      {84, "Drop Sensitivity", 0, W(1), 0.0f, 20.0f, 0, 0},
      {85, "X Sensitivity", 1, W(2), 5.0f, 20.0f, 0, 0},
      {86, "Smart Shadow", 0, W(3), 0.0f, 2.0f, 2, 0},
      {87, "Animate Arena", 0, W(4), 0.0f, 1.0f, 2, 87},
      {88, "Real Time Mode", 0, W(5), 0.0f, 1.0f, 0, 0},
      {89, "Auto Align", 0, W(7), 0.0f, 1.0f, 0, 0},
      {90, "Active Speed", 1, W(8), 0.0f, 15.0f, 0, 0},
      {91, "Animation Speed", 1, W(9), 0.0f, 10.0f, 2, 87},
      {92, "Music", 0, W(10), 0.0f, 1.0f, 2, 0},
      {93, "Player Tag", 0, W(11), 0.0f, 1.0f, 2, 0},
      {94, "Slow-Poke Mode", 0, W(76), 0.0f, 1.0f, 1, 0},
      {95, "Side Deviance Timer", 0, W(499), 0.0f, 100.0f, 1, 81},
      {96, "Spin Deviance Timer", 0, W(500), 0.0f, 100.0f, 1, 81},
      {97, "R-Removal Requirement", 0, W(501), 1.0f, 4.0f, 1, 97},
      {98, "Row Removal Total", 0, W(502), 1.0f, 38.0f, 1, 97},
      {99, "Shape Per Row Check", 0, W(503), 1.0f, 385.0f, 1, 97},
      {100, "R-Clear LRow Line Check", 0, W(504), 0.0f, 38.0f, 1, 97},
      {101, "R-Clear HRow Line Check", 0, W(505), 0.0f, 38.0f, 1, 97},
      {102, "R-Clear Game Over Line", 0, W(506), 0.0f, 1.0f, 1, 97},
      {103, "Row Clearance Limit", 0, W(507), 0.0f, 1000.0f, 1, 97},
      {104, "Game Over Row Offset", 0, W(508), 0.0f, 10.0f, 1, 0},
      {105, "Give N Go Wait Mode", 0, W(510), 0.0f, 1.0f, 1, 67},
      {106, "Give n Go CPU Speed Dev.", 1, W(511), 0.0f, 1.0f, 1, 67},
      {107, "AI: Landing(4)", 0, Ai(7), -50.0f, 400.0f, 3, 107},
      {108, "AI: Landing(3)", 0, Ai(8), -50.0f, 400.0f, 3, 107},
      {109, "AI: Landing(2)", 0, Ai(9), -50.0f, 400.0f, 3, 107},
      {110, "AI: Landing(1)", 0, Ai(10), -50.0f, 400.0f, 3, 107},
      {111, "AI: Rows(4)", 0, Ai(3), -50.0f, 400.0f, 3, 111},
      {112, "AI: Rows(3)", 0, Ai(4), -50.0f, 400.0f, 3, 111},
      {113, "AI: Rows(2)", 0, Ai(5), -50.0f, 400.0f, 3, 111},
      {114, "AI: Rows(1)", 0, Ai(6), -50.0f, 400.0f, 3, 111},
      {115, "AI: Right Check", 0, Ai(19), -50.0f, 400.0f, 3, 115},
      {116, "AI: Left Check", 0, Ai(15), -50.0f, 400.0f, 3, 115},
      {117, "P1: Particle Min X Vel.", 1, Pp(0), -20.0f, 20.0f, 2, 117},
      {118, "P1: Particle Max X Vel.", 1, Pp(1), -20.0f, 20.0f, 2, 117},
      {119, "P1: Particle Min Y Vel.", 1, Pp(2), -20.0f, 20.0f, 2, 117},
      {120, "P1: Particle Max Y Vel.", 1, Pp(3), -20.0f, 20.0f, 2, 117},
      {121, "P1: Min Velocity Multiplier", 1, Pp(4), 0.0f, 2.0f, 2, 121},
      {122, "P1: Max Velocity Multiplier", 1, Pp(5), 0.0f, 3.0f, 2, 121},
      {123, "P1: Particle Speed Factor", 1, Pp(6), 0.0f, 10.0f, 2, 121},
      {124, "P1: Particle Throw Chance", 1, Pp(7), 0.0f, 1.0f, 2, 121},
      {125, "P1: Particle Throw Intens", 1, Pp(8), 0.0f, 5.0f, 2, 121},
      {126, "P1: Particle Throw Intens", 1, Pp(8), 0.0f, 5.0f, 2, 121},
      {127, "P1: Particle Min Lifespan", 1, Pp(9), 0.0f, 100.0f, 2, 127},
      {128, "P1: Particle Max Lifespan", 1, Pp(10), 0.0f, 100.0f, 2, 127},
      {129, "P1: End Color Chance", 1, Pp(13), 0.0f, 100.0f, 2, 129},
      {130, "P1: Trailer Density", 0, Pp(14), 0.0f, 12000.0f, 2, 121},
      {131, "P1: Particle Size", 0, Pp(15), 1.0f, 25.0f, 2, 121},
      {132, "P1: Start Color Blocks", 0, Pp(16), 0.0f, 4.0f, 2, 129},
      {133, "P1: Color Start Fraction", 1, Pp(17), 0.0f, 1.0f, 2, 129},
      {134, "Score: No Line Clear", 0, Sc(0), -2000.0f, 2000.0f, 4, 133},
      {135, "Score: Single Line Clear", 0, Sc(1), -2000.0f, 2000.0f, 4, 133},
      {136, "Score: Double Line Clear", 0, Sc(2), -2000.0f, 2000.0f, 4, 133},
      {137, "Score: Triple Line Clear", 0, Sc(3), -2000.0f, 2000.0f, 4, 133},
      {138, "Score: 4 Lines Cleared", 0, Sc(4), -2000.0f, 2000.0f, 4, 133},
      {139, "Hustle Bonus Multiplier", 1, Sc(5), 0.0f, 10.0f, 4, 139},
      {140, "Wrap Around Land Bonus", 0, Sc(6), -2000.0f, 2000.0f, 4, 139},
      {141, "Wrap Around Line Bonus", 0, Sc(7), -2000.0f, 2000.0f, 4, 139},
      {142, "Break Away Bonus", 0, Sc(8), -2000.0f, 2000.0f, 4, 139},
      {143, "Mistake Penalty", 0, Sc(9), -2000.0f, 2000.0f, 4, 143},
      {144, "Intentional Mistake Bonus", 0, Sc(10), -2000.0f, 2000.0f, 4, 143},
      {145, "Mulligan Penalty", 0, Sc(11), -2000.0f, 2000.0f, 4, 143},
      {146, "Morph Penalty", 0, Sc(12), -2000.0f, 2000.0f, 4, 143},
      {147, "Good Landing Bonus", 0, Sc(54), -2000.0f, 2000.0f, 4, 139},
      {148, "Max Hustle Bonus", 1, Sc(55), 0.0f, 2000.0f, 4, 139},
      {149, "Game Speed Multiplier", 1, Sc(56), 0.0f, 10.0f, 4, 139},
      {150, "New Shape Load", 0, &gNewShapeLoad, 0.0f, 1.0f, 6, 150},
      {151, "No Bad Landing", 0, W(100), 0.0f, 1.0f, 1, 151},
      {152, "Player 1 Max Speed", 1, &seats_[0].maxSpeed, 0.0f, 40.0f, 1, 152},
      {153, "Player 1 Min Speed", 1, &seats_[0].minSpeed, 0.0f, 40.0f, 1, 152},
      {154, "Player 1 Ghost Amount", 0, &seats_[0].ghostAmount, 0.0f, 8.0f, 1, 152},
      {155, "Player 1 Speed Behavior", 0, &seats_[0].speedBehaviour, 0.0f, 1.0f, 1, 152},
      {156, "Player 2 Max Speed", 1, &seats_[1].maxSpeed, 0.0f, 40.0f, 1, 156},
      {157, "Player 2 Min Speed", 1, &seats_[1].minSpeed, 0.0f, 40.0f, 1, 156},
      {158, "Player 2 Ghost Amount", 0, &seats_[1].ghostAmount, 0.0f, 8.0f, 1, 156},
      {159, "Player 2 Speed Behavior", 0, &seats_[1].speedBehaviour, 0.0f, 1.0f, 1, 156},
      {160, "Player 3 Max Speed", 1, &seats_[2].maxSpeed, 0.0f, 40.0f, 1, 160},
      {161, "Player 3 Min Speed", 1, &seats_[2].minSpeed, 0.0f, 40.0f, 1, 160},
      {162, "Player 3 Ghost Amount", 0, &seats_[2].ghostAmount, 0.0f, 8.0f, 1, 160},
      {163, "Player 3 Speed Behavior", 0, &seats_[2].speedBehaviour, 0.0f, 1.0f, 1, 160},
      {164, "Player 4 Max Speed", 1, &seats_[3].maxSpeed, 0.0f, 40.0f, 1, 164},
      {165, "Player 4 Min Speed", 1, &seats_[3].minSpeed, 0.0f, 40.0f, 1, 164},
      {166, "Player 4 Ghost Amount", 0, &seats_[3].ghostAmount, 0.0f, 8.0f, 1, 164},
      {167, "Player 4 Speed Behavior", 0, &seats_[3].speedBehaviour, 0.0f, 1.0f, 1, 164},
      {168, "Max Speed Override", 0, W(605), -1.0f, 40.0f, 6, 168},
    };
    // The twenty lineup options follow one pattern: n = 1 gives slot 18, "Lineup Slot 01" and
    // settings word 372; n = 20 gives slot 37, "Lineup Slot 20" and word 391.
    for (int n = 1; n <= 20; ++n) {
      // Static because the rows keep pointers to these names after the function has returned.
      // Index 0 stays unused so that n can index directly, and a further call writes the same
      // texts again.
      static char names[21][32];
      std::snprintf(names[n], sizeof names[n], "Lineup Slot %02d", n);
      rows.push_back({17 + n, names[n], 0, W(371 + n), -1.0f, 20.0f, 0, 10});
    }
    return rows;
  }

  // Stand in for the game's seats, so the tests can write player limits without touching a real
  // player's, and so the expected addresses are known.
  PlayerSeat seats_[4];
  // The pointers found in gGameWorld before the test, which may be null; they are put back as they
  // were and not followed.
  PlayerSeat* savedSeats_[4] = {};
};

// Compares each catalogue row with the record in its slot. This is the test that has to change,
// together with Catalogue, when an option is added, moved or bound to another variable.
TEST_F(OptionTableTest, EveryRecordNamesItsLiveVariableRangeCategoryAndCluster) {
  BuildOptionTable();
  const std::vector<Expected> rows = Catalogue();
  // 18 rows for slots 0 to 17, 131 for slots 38 to 168 and the 20 lineup rows. With the count
  // fixed, finding each slot seen at the end also proves that no slot is listed twice.
  ASSERT_EQ(rows.size(), 169u);
  std::vector<bool> seen(169, false);
  for (const Expected& e : rows) {
    SCOPED_TRACE(e.slot);
    // The bounds are asserted and not just expected, because the slot indexes seen and the table
    // right after; a wrong row must end the test before that.
    ASSERT_GE(e.slot, 0);
    ASSERT_LT(e.slot, 169);
    seen[e.slot] = true;
    const OptionRecord& r = gOptionTable[e.slot];
    EXPECT_STREQ(r.name, e.name);
    EXPECT_EQ(r.kind, e.kind);
    // Exactly one of the two pointers may be set. The other is checked for null, so that a record
    // cannot offer the same option both as an int and as a float.
    if (e.kind == OptionKindInt) {
      EXPECT_EQ(static_cast<const void*>(r.intTarget), e.target);
      EXPECT_EQ(r.floatTarget, nullptr);
    } else {
      EXPECT_EQ(static_cast<const void*>(r.floatTarget), e.target);
      EXPECT_EQ(r.intTarget, nullptr);
    }
    EXPECT_EQ(r.minimum, e.minimum);
    EXPECT_EQ(r.maximum, e.maximum);
    EXPECT_EQ(r.category, e.category);
    EXPECT_EQ(r.clusterHead, e.cluster);
    EXPECT_GT(std::strlen(r.description), 0u);
    // 511 characters is the longest text that MakeOptionRecord lets into the field; a length below
    // 512 shows that the text ends inside it.
    EXPECT_LT(std::strlen(r.description), 512u);
  }
  for (int s = 0; s < 169; ++s) EXPECT_TRUE(seen[s]) << s;
  EXPECT_EQ(gFrontEnd.optionCount, 169u);
}

// Ties the word numbers of the catalogue to real field names: slot 0 is settings word 135 there
// and s.acceleration here. If a structure's layout changes, this test tells whether the record or
// only the word number has gone wrong.
TEST_F(OptionTableTest, NamedFieldsAndQuotedTexts) {
  BuildOptionTable();
  GameTypeSettings& s = *gArena.settings;
  EXPECT_EQ(gOptionTable[0].floatTarget, &s.acceleration);
  EXPECT_EQ(gOptionTable[1].intTarget, &s.maximumSpeed);
  EXPECT_EQ(gOptionTable[168].intTarget, &s.maxSpeedOverride);
  EXPECT_EQ(gOptionTable[117].floatTarget, &gArena.particleParams[0].MIN_XV);
  EXPECT_EQ(gOptionTable[130].intTarget, &gArena.particleParams[0].trailer_density);
  EXPECT_EQ(gOptionTable[133].floatTarget, &gArena.particleParams[0].colorChangeStartFraction);
  EXPECT_EQ(gOptionTable[139].floatTarget, &gScoreTable.hustleBonusMultiplier);
  EXPECT_EQ(gOptionTable[149].floatTarget, &gScoreTable.gameSpeedMultiplier);
  EXPECT_EQ(gOptionTable[4].intTarget, &gArena.errorRow());
  EXPECT_STREQ(gOptionTable[168].name, "Max Speed Override");
  EXPECT_STREQ(gOptionTable[2].description,
               "Toggle to enable or disable the wrap-around sound effect. 0 (off) or 1 (on) ");
  EXPECT_STREQ(gOptionTable[151].description,
               "if you can not land a shape you get one you can land.");
  // Records 125 and 126 are one option twice.
  EXPECT_EQ(0, std::memcmp(&gOptionTable[125], &gOptionTable[126],
                           offsetof(OptionRecord, clusterHead)));
  // Every lineup record shares one text.
  for (int slot = 19; slot <= 37; ++slot) {
    EXPECT_STREQ(gOptionTable[slot].description, gOptionTable[18].description);
  }
}

// Guards the totals by category, so moving an option between categories means changing two numbers
// here as well as its catalogue row.
TEST_F(OptionTableTest, CategoryCounts) {
  BuildOptionTable();
  int counts[7] = {};
  for (int s = 0; s < 169; ++s) {
    // Checked before the category is used as an index, since counts has room for 0 to 6 only.
    ASSERT_GE(gOptionTable[s].category, 0);
    ASSERT_LE(gOptionTable[s].category, 6);
    ++counts[gOptionTable[s].category];
  }
  // The seven numbers add up to 169. Category 0, for example, is the 20 lineup slots plus slots
  // 39, 83, 84, 85, 88, 89 and 90, which makes 27; category 5 is slot 3 alone.
  const int expected[7] = {27, 78, 23, 14, 16, 1, 10};
  for (int c = 0; c < 7; ++c) EXPECT_EQ(counts[c], expected[c]) << c;
}

// Fills the 231 records from slot 169 to the end of a table of 400 with known bytes and expects
// them unchanged. The build runs twice because the second run meets a table already filled and has
// flags to carry over.
TEST_F(OptionTableTest, SlotsBeyondTheCatalogueAreNeverTouched) {
  std::vector<unsigned char> pattern(sizeof(OptionRecord) * (400 - 169));
  // Runs 3, 10, 17 and so on, and as 7 is odd it passes through all 256 byte values before
  // repeating, so a stray run of zeros or of one repeated value would show.
  for (size_t i = 0; i < pattern.size(); ++i) pattern[i] = static_cast<unsigned char>(i * 7 + 3);
  std::memcpy(&gOptionTable[169], pattern.data(), pattern.size());
  BuildOptionTable();
  BuildOptionTable();
  EXPECT_EQ(0, std::memcmp(&gOptionTable[169], pattern.data(), pattern.size()));
}

// Rebuilding must refresh the records without resetting the variables they point to, since the
// player's settings live in those variables and not in the table.
TEST_F(OptionTableTest, RebuildKeepsTheBoundValuesAndTheBindings) {
  BuildOptionTable();
  // Give every option a value inside its range through its record.
  std::vector<double> values(169);
  for (int s = 0; s < 169; ++s) {
    const OptionRecord& r = gOptionTable[s];
    // An int option takes its maximum through OptionIntMaximum, so that the value noted is one an
    // int can hold and can be compared exactly afterwards. Slots 125 and 126 share one variable;
    // this works for them because both have the maximum 5.
    values[s] = r.kind == OptionKindInt ? OptionIntMaximum(r) : r.maximum;
    ASSERT_TRUE(WriteOptionValue(r, values[s])) << s;
  }
  for (int frame = 0; frame < 3; ++frame) BuildOptionTable();  // B held for three frames
  for (int s = 0; s < 169; ++s) {
    // Read through the rebuilt record, so a binding that moved to another variable is likely to
    // show here as well as a value that was lost.
    EXPECT_EQ(ReadOptionValue(gOptionTable[s]), values[s]) << s;
  }
  EXPECT_EQ(gFrontEnd.optionCount, 169u);
}

// A build puts each option back in its own slot, so the group flags have to be matched to the
// option a record holds at that moment, not to the slot it lies in.
TEST_F(OptionTableTest, GroupMembershipsFollowTheirOptionThroughASortAndARebuild) {
  BuildOptionTable();
  gOptionTable[3].groupFlags[0] = 1;    // among the records made whole
  gOptionTable[50].groupFlags[4] = 1;
  gOptionTable[60].groupFlags[19] = 1;
  // The browser sorts by exchanging whole records.
  std::swap(gOptionTable[50], gOptionTable[60]);
  // After this the flag set in slot 3 lies in slot 168, and the build must bring it back to 3 and
  // leave 168 clear. In the same way flag 4 of slot 50 has gone to slot 60, and flag 19 the other
  // way.
  std::swap(gOptionTable[3], gOptionTable[168]);
  BuildOptionTable();
  EXPECT_STREQ(gOptionTable[50].name, "Auto Landing Distance");
  EXPECT_EQ(gOptionTable[50].groupFlags[4], 1u);
  // The clear flags matter as much as the set ones: a build that kept flags by slot would leave
  // flag 19 here, where the exchange had put it.
  EXPECT_EQ(gOptionTable[50].groupFlags[19], 0u);
  EXPECT_EQ(gOptionTable[60].groupFlags[19], 1u);
  EXPECT_EQ(gOptionTable[60].groupFlags[4], 0u);
  EXPECT_EQ(gOptionTable[3].groupFlags[0], 1u);
  EXPECT_EQ(gOptionTable[168].groupFlags[0], 0u);
}

// Before the first build a record has no name to tell which option it holds, so its flags belong
// to the slot: here slot 20, which becomes the third lineup option.
TEST_F(OptionTableTest, FlagsReadBySlotBeforeTheFirstBuildStay) {
  gOptionTable[20].groupFlags[2] = 1;  // as the groups file fills slots
  BuildOptionTable();
  EXPECT_EQ(gOptionTable[20].groupFlags[2], 1u);
}

// Each build reads the seat pointers afresh. Code that replaces a seat has to rebuild the table
// before using slots 152 to 167, or the records go on pointing at the old seat.
TEST_F(OptionTableTest, PlayerLimitsBindToTheSeatsOfTheLastBuild) {
  PlayerSeat other;
  gGameWorld.seats[2] = &other;
  BuildOptionTable();
  // Seat 2 owns the four slots from 152 + 4 * 2 = 160 to 163: maximum speed, minimum speed, ghost
  // amount and speed behaviour.
  EXPECT_EQ(gOptionTable[160].floatTarget, &other.maxSpeed);
  EXPECT_EQ(gOptionTable[163].intTarget, &other.speedBehaviour);
  gGameWorld.seats[2] = nullptr;  // a seat that does not exist binds nothing
  // This build also clears the pointers into other, which is a local and ends with the test body,
  // before TearDown runs.
  BuildOptionTable();
  EXPECT_EQ(gOptionTable[160].floatTarget, nullptr);
  // A record without a target can still be used: reading gives 0 and writing reports false, so a
  // caller need not look for the null itself.
  EXPECT_EQ(ReadOptionValue(gOptionTable[160]), 0.0);
  EXPECT_FALSE(WriteOptionValue(gOptionTable[160], 3.0));
}

// Texts that are too long are shortened and still terminated: 200 characters become 127 in the
// name and 700 become 511 in the description. The cluster is no argument of the call and starts at
// 0, as the group flags do.
TEST(MakeOptionRecord, CutsTextsToTheirFields) {
  const std::string longName(200, 'n');
  const std::string longText(700, 'd');
  int32_t v = 0;
  OptionRecord r = MakeOptionRecord(longName.c_str(), "", 0, &v, nullptr, 1.0f, 2.0f, 3);
  EXPECT_EQ(std::string(r.name), longName.substr(0, 127));
  EXPECT_STREQ(r.description, "");
  EXPECT_EQ(r.clusterHead, 0);
  for (uint32_t f : r.groupFlags) EXPECT_EQ(f, 0u);
  r = MakeOptionRecord("x", longText.c_str(), 1, nullptr, nullptr, 0, 0, 0);
  EXPECT_EQ(std::strlen(r.description), 511u);
}

// -1 is a valid category here and stands for all options together, though no record in the table
// carries it. Numbers outside the known ones, on either side, get a fixed text and not a null
// pointer.
TEST(OptionCategoryDescription, KnownAndUnknownCategories) {
  EXPECT_STREQ(OptionCategoryDescription(-1),
               "All Options: Access all available settings and customization features.");
  EXPECT_STREQ(OptionCategoryDescription(4),
               "Score Options: Configure settings related to the game's scoringsystem.");
  EXPECT_STREQ(OptionCategoryDescription(6),
               "Gametype: Select and adjust different game modes and types.");
  EXPECT_STREQ(OptionCategoryDescription(15), "Unknown Category");
  EXPECT_STREQ(OptionCategoryDescription(-2), "Unknown Category");
}

// Flags are whole words, and a word set to 2 does not count as set. Code that marks a membership
// therefore has to store exactly 1.
TEST(AnyFlagSet, OnlyAWordOfExactlyOneCounts) {
  uint32_t flags[20] = {};
  EXPECT_EQ(AnyFlagSet(flags, 20), 0);
  for (uint32_t& f : flags) f = 2;
  EXPECT_EQ(AnyFlagSet(flags, 20), 0);
  flags[19] = 1;
  EXPECT_EQ(AnyFlagSet(flags, 20), 1);
  // The count limits the search: with 19 the set word at index 19 is not reached. A count of zero
  // or below finds nothing.
  EXPECT_EQ(AnyFlagSet(flags, 19), 0);
  EXPECT_EQ(AnyFlagSet(flags, 0), 0);
  EXPECT_EQ(AnyFlagSet(flags, -5), 0);
}

TEST(OptionRanges, HugeRangesNeverOverflowTheIntConversion) {
  struct Case {
    float minimum, maximum;
    double write;
    int32_t expected;
  } cases[] = {
      {-FLT_MAX, FLT_MAX, 1e30, INT_MAX},
      {-FLT_MAX, FLT_MAX, -1e30, INT_MIN},
      {-FLT_MAX, FLT_MAX, 12.9, 12},
      {-14.0f, 28.0f, -20.0, -14},
      {-14.0f, 28.0f, -3.7, -3},
      {0.0f, 1.0f, NAN, 5},  // NaN is refused, the value stays
      {3e9f, 4e9f, 0.0, INT_MAX},
  };
  for (const Case& c : cases) {
    // Starts at 5, a value that no write in the table produces, so the NaN row can show that the
    // variable was left alone.
    int32_t v = 5;
    OptionRecord r = MakeOptionRecord("r", "", OptionKindInt, &v, nullptr, c.minimum, c.maximum, 0);
    WriteOptionValue(r, c.write);
    EXPECT_EQ(v, c.expected) << c.minimum << " " << c.maximum << " " << c.write;
  }
  OptionRecord wide = MakeOptionRecord("w", "", 0, nullptr, nullptr, -FLT_MAX, FLT_MAX, 0);
  EXPECT_EQ(OptionIntMinimum(wide), INT_MIN);
  EXPECT_EQ(OptionIntMaximum(wide), INT_MAX);
  // FLT_MAX minus -FLT_MAX is infinite when worked out in float. The span has to stay finite and
  // above zero for a range like this one too, or arithmetic that divides by it or scales with it
  // would break down.
  EXPECT_TRUE(std::isfinite(OptionSpan(wide)));
  EXPECT_GT(OptionSpan(wide), 0.0);
  // Rounds towards zero, where rounding down would give -1.
  EXPECT_EQ(TruncateToInt(-0.9), 0);
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
