// The catalogue of options, in build order, and the builder that binds each
// record to its live variable.
#include <cstdio>
#include <cstring>

#include "common/FrontEnd.h"
#include "options/MenuScreens.h"
#include "options/OptionCatalogue.h"
#include "options/OptionTable.h"
#include "scenery/LevelScenery.h"
#include "tumblix/Arena.h"
#include "tumblix/GameWorld.h"
#include "tumblix/ScoreRules.h"

namespace {

// Turns a constant table of option descriptions into the live records of gOptionTable. A row names
// its variable indirectly, by a target kind and an index, because some of the variables sit in
// objects that may not exist yet. BuildOptionTable first saves the group flags, then goes through
// the rows and the lineup slots, has ResolveOptionTarget turn each target into an address and
// writes the record into its slot. A target without an address still gets a record, built with
// null pointers. For their options to be bound, the arena settings and the player seats must
// therefore exist before the build.
constexpr int32_t kInt = OptionKindInt;
// The kind decides how the address is cast: place passes on an int32_t pointer for kInt and a
// float pointer for kFloat. It has to match the variable's real type, because ResolveOptionTarget
// returns an untyped pointer and the compiler cannot check the pair.
constexpr int32_t kFloat = OptionKindFloat;

// The number is the index handed to the settings' WordAddress and has nothing to do with the
// option's slot: slot 0 uses word 135 and slot 83 uses word 0. Some words are read as ints and
// others as floats, so the row's kind must be chosen with the word. The music options screen uses
// the same numbers for its switches: word 4 also belongs to slot 87, word 88 to slot 66, and word
// 10 to slot 92.
constexpr OptionTarget Word(int n) { return {OptionTargetWord, n}; }
// Indexes 0 to 7 resolve to an entry of gSoundEffectOn; anything else resolves to null. The table
// uses one of them, index 3, for slot 2.
constexpr OptionTarget SoundEffect(int n) { return {OptionTargetSoundEffect, n}; }
// This target stands for a single variable, so the index is a filler 0 that ResolveOptionTarget
// does not read. The same holds for Columns, ArenaScreenX and NewShapeLoad below.
constexpr OptionTarget ErrorRow() { return {OptionTargetErrorRow, 0}; }
constexpr OptionTarget Columns() { return {OptionTargetColumns, 0}; }
// Resolves to a field of gLevelScenery, not to a word of the settings, so this option is bound
// even when the arena has no settings.
constexpr OptionTarget ArenaScreenX() { return {OptionTargetArenaScreenX, 0}; }
// The weight numbers do not follow the slots. Slots 107 to 110 take weights 7 to 10, slots 111 to
// 114 take weights 3 to 6, slot 115 takes 19 and slot 116 takes 15. When a row is added, take the
// number from the weight array and not from the neighbouring row.
constexpr OptionTarget AiWeight(int n) { return {OptionTargetAiWeight, n}; }
// The index counts words within particleParams[0], the entry that belongs to the rows marked "P1".
// The rows mix kinds here as well: words 14, 15 and 16 are bound as ints, the others the table
// uses as floats.
constexpr OptionTarget Particle(int n) { return {OptionTargetParticle, n}; }
// The index counts words of gScoreTable. Words 5, 55 and 56 are bound as floats and the others in
// the table as ints, so a copied row needs its kind checked along with its number.
constexpr OptionTarget Score(int n) { return {OptionTargetScore, n}; }
constexpr OptionTarget NewShapeLoad() { return {OptionTargetNewShapeLoad, 0}; }
// The argument is the seat index from 0, while the option names count players from 1. Each seat
// has four slots in a row, starting at 152 + 4 * s: seat 2 is "Player 3" and its maximum speed is
// in slot 160.
constexpr OptionTarget SeatMaxSpeed(int s) { return {OptionTargetSeatMaxSpeed, s}; }
constexpr OptionTarget SeatMinSpeed(int s) { return {OptionTargetSeatMinSpeed, s}; }
// An int, between two float speeds and the int behaviour flag of the same seat. The row for seat s
// is in slot 154 + 4 * s, so seat 1 has slot 158.
constexpr OptionTarget SeatGhostAmount(int s) { return {OptionTargetSeatGhostAmount, s}; }
// The last of a seat's four options, in slot 155 + 4 * s: seat 3 has slot 167.
constexpr OptionTarget SeatSpeedBehaviour(int s) { return {OptionTargetSeatSpeedBehaviour, s}; }

// Rows of every slot but the twenty lineup slots (18..37), which the builder
// makes in a loop.
const OptionRow kRows[] = {
    {0, "Acceleration",
     "Adjust how quickly your shape attains maximum speed by setting the acceleration\n"
         "rate, measured in seconds per speed level. For example, a value of 0.5 will take\n"
         "approximately 0.53 seconds to reach speed level 9 (maximum speed). Customize the\n"
         "pace of your shape's movement to match your playing style.",
     kFloat, Word(135), 0.01f, 10.0f, 1, 1},
    {1, "Maximum Speed",
     "Control the top speed your shape can reach during gameplay, without factoring in the\n"
         "drop speed.",
     kInt, Word(130), 1.0f, 15.0f, 1, 1},
    {2, "SFX Wrap Around Sound",
     "Toggle to enable or disable the wrap-around sound effect. 0 (off) or 1 (on) ",
     kInt, SoundEffect(3), 0.0f, 1.0f, 2, 0},
    {3, "Filter",
     "Toggle the screen filter to enhance your visual experience. Use Ctrl + F to turn the\n"
         "filter on and Alt + F to cycle through different filters. (Default: Off)",
     kInt, Word(124), 0.0f, 1.0f, 5, 0},
    {4, "Error Row",
     "Sets the maximum row where the CPU will intentionally make errors.",
     kInt, ErrorRow(), -1.0f, 20.0f, 3, 0},
    {5, "AI Lateral Sensitivity",
     "Sets how quickly computer-controlled shapes respond when moving sideways.\n"
         "Higher values make the AI slide its shapes into place faster.",
     kFloat, Word(136), 1.0f, 40.0f, 3, 0},
    {6, "AI Precision Speed",
     "Controls how much the AI slows its shape down as it nears the column where\n"
         "it plans to land. Lower values make the final approach more careful.",
     kFloat, Word(143), 0.5f, 10.0f, 3, 0},
    {7, "Number of Columns",
     "Adjust the number of columns in the game arena. Choose how wide the playing area\n"
         "should be. (Default: 14 columns, Max: 40 columns)",
     kInt, Columns(), 6.0f, 40.0f, 6, 2},
    {8, "Game Arena X-Position",
     "Customize the horizontal positioning of the game arena. Use this option to shift the\n"
         "arena left or right. (Default: Centered at 260 pixels)",
     kInt, ArenaScreenX(), 0.0f, 800.0f, 6, 2},
    {9, "Spawn Lock",
     "Set the starting position during Super Scrolling. Choose between closer start\n"
         "(Unlocked(0)) or top spawn (Locked(1))",
     kInt, Word(144), 0.0f, 1.0f, 6, 2},
    {10, "AI Decision Rate",
     "Adjust how often the AI evaluates moves during gameplay. Set it to (0) for continuous\n"
         "evaluation or choose (1-38) to determine how many rows the AI will traverse before\n"
         "reconsidering its next move.",
     kInt, Word(145), 0.0f, 38.0f, 6, 3},
    {11, "Active Speed Row",
     "Determine the row where active shapes reach their full level speed. Shapes below\n"
         "this row move at the active speed limit. Note: Scrolling levels contain 10 extra rows.",
     kInt, Word(137), -14.0f, 28.0f, 1, 11},
    {12, "Active Speed Limit",
     "Set the speed limit of an active shape before it reaches the Active Speed Row.",
     kFloat, Word(138), 0.01f, 20.0f, 1, 11},
    {13, "Inactive Start Row",
     "Determine the row from which inactive shapes move at the Inactive Speed.\n"
         "Above this row they keep to the Inactive Start Limit.",
     kInt, Word(141), -15.0f, 28.0f, 1, 13},
    {14, "Inactive Start Limit",
     "Set the maximum speed of inactive shapes before they reach the start row",
     kFloat, Word(142), 0.01f, 20.0f, 1, 13},
    {15, "Inactive End Row",
     "Determine the row at which inactive shapes switch to the Inactive End Speed.",
     kInt, Word(139), -10.0f, 28.0f, 1, 15},
    {16, "Inactive End Speed",
     "Set the speed limit of inactive shapes after they pass the Inactive End Row.",
     kFloat, Word(140), 0.0f, 40.0f, 1, 15},
    {17, "Inactive Speed",
     "Set the speed of inactive shapes between the Inactive Start Row and the\n"
         "Inactive End Row.",
     kFloat, Word(131), 0.01f, 40.0f, 1, 13},
    {38, "H-Row Offset Threshold",
     "Sets the distance in rows from the highest landed block at which the\n"
         "H-Row Offset Deviation starts to change a shape's speed.",
     kInt, Word(146), -10.0f, 28.0f, 1, 37},
    {39, "Linup Size",
     "How big of a lineup to use",
     kInt, Word(150), 1.0f, 20.0f, 0, 0},
    {40, "H-Row Offset Deviation",
     "Adjusts the speed deviation when your shape is near the high row within the game\n"
         "arena. By setting the offset value, you can manage how much the shape's speed\n"
         "alters when it's close to the highest row. A setting of 1.0 is no speed change\n"
         "0.5 is 50% slower, and 1.5 is 50% faster.",
     kFloat, Word(147), 0.01f, 2.0f, 1, 37},
    {41, "AI Speed Fluctuation",
     "Adds randomness to the fall speed of computer players' shapes.\n"
         "0 keeps their speed steady; higher values make it vary more.",
     kFloat, Word(473), 0.0f, 10.0f, 3, 0},
    {42, "Breakaway Lines",
     "Defines the number of lines required to activate a breakaway. Increase for\n"
         "more lines needed, decrease for fewer lines needed.",
     kInt, Word(474), 0.0f, 100.0f, 1, 42},
    {43, "Breakaway Wrap",
     "Sets the number of wrapped lines required to trigger a breakaway. Increase for\n"
         "more wraps needed, decrease for fewer wraps needed.",
     kInt, Word(475), 0.0f, 100.0f, 1, 42},
    {44, "Wrap Around",
     "Toggle wrap-around feature for shapes. Turning it off (0) is not recommended.",
     kInt, Word(6), 0.0f, 1.0f, 6, 20},
    {45, "Landing Speed Buffer",
     "Sets how many rows above its landing position a shape starts to slow down.\n"
         "0 turns the landing slow-down off.",
     kInt, Word(148), 0.0f, 48.0f, 1, 45},
    {46, "Landing Speed Control",
     "Sets the speed factor of a shape inside the landing buffer.\n"
         "1.0 is no change, 0.5 is half speed.",
     kFloat, Word(149), 0.01f, 2.0f, 1, 45},
    {47, "Shape Transformation",
     "Choose how shapes morph into their complementary forms.\n"
         "Options: (0) No morphing, (1) S and Z shapes morph, (2) L and J shapes morph,\n"
         "(3) Both sets morph.",
     kInt, Word(134), 0.0f, 3.0f, 1, 47},
    {48, "Line Transformations",
     "Sets how many times in a game a shape may morph into the line shape.",
     kInt, Word(132), 0.0f, 1000.0f, 1, 47},
    {49, "Mulligans",
     "Select the number of chances your shape has to erase or break away from a bad\n"
         "landing.",
     kInt, Word(133), 0.0f, 1000.0f, 1, 0},
    {50, "Auto Landing Distance",
     "Adjust the distance (in rows) for the auto landing mechanism. Set to 0 to disable auto\n"
         "landing or increase the value for the maximum ping distance. When enabled, the\n"
         "shape will automatically drop when a suitable landing position is found within the\n"
         "specified distance.",
     kInt, Word(476), 0.0f, 48.0f, 1, 50},
    {51, "Auto Landing Range",
     "Sets how many columns around the shape auto landing searches for a good\n"
         "landing position.",
     kInt, Word(477), 0.0f, 40.0f, 1, 50},
    {52, "Shape Slide Duration",
     "Set the time allowance for sliding your shape before it securely locks in place.",
     kFloat, Word(478), 0.0f, 200.0f, 1, 0},
    {53, "Auto Landing Error Check",
     "Enable auto landing only when a placement error is detected. Set to 0 to allow\n"
         "auto-landing even in successful placements, or 1 to restrict auto-landing to error\n"
         "instances only.",
     kInt, Word(479), 0.0f, 1.0f, 1, 50},
    {54, "Auto Landing L/ R Override",
     "When on (1), moving the shape left or right prevents auto landing.\n"
         "Options: (1) On, (0) Off.",
     kInt, Word(480), 0.0f, 1.0f, 1, 50},
    {55, "Auto Landing Down Ovrd",
     "When on (1), moving the shape down by hand prevents auto landing.\n"
         "Options: (1) On, (0) Off.",
     kInt, Word(481), 0.0f, 1.0f, 1, 50},
    {56, "Auto Landing Interruption",
     "When on (1), any key or stick input cancels a running auto landing.\n"
         "Options: (1) On, (0) Off.",
     kInt, Word(482), 0.0f, 1.0f, 1, 50},
    {57, "Smart Rotate",
     "Toggles Smart Rotate, in which the computer helps turn and place your shape.\n"
         "Options: (1) On, (0) Off.",
     kInt, Word(483), 0.0f, 1.0f, 1, 57},
    {58, "Smart Rotate Time",
     "This setting determines the duration for the Smart Rotate feature. The range is\n"
         "0-100, which correlates to the number of cycles the AI is allowed to control your\n"
         "shape. A higher value gives more time for the AI to rotate and move the shape to its\n"
         "landing spot, ideal for younger players.",
     kFloat, Word(484), 0.0f, 100.0f, 1, 57},
    {59, "Smart Rotate Hold Time",
     "Sets the number of cycles your shape stays still after a smart rotation.",
     kFloat, Word(485), 0.0f, 100.0f, 1, 57},
    {60, "Never Ending Mode",
     "Choose how the game behaves when you reach Game Over. Set to 0 to turn off never\n"
         "ending mode, 1 for easy (more rows deleted), 2 for medium, or 3 for hard (fewer rows\n"
         "deleted). In never ending mode, rows are deleted instead of reaching Game Over.",
     kInt, Word(105), 0.0f, 3.0f, 1, 60},
    {61, "NeverEnd Speed Decrease",
     "Sets how many speed units are lost each time Never Ending Mode saves you\n"
         "from a Game Over.",
     kInt, Word(106), 0.0f, 9.0f, 1, 60},
    {62, "Never Ending Duration",
     "Set the maximum number of lines that can be accumulated in Never Ending Mode. If\n"
         "set to 0, the game doesn't end until you physically stop it. Any other value determines\n"
         "how long the game lasts based on the lines obtained.",
     kInt, Word(107), 0.0f, 1000.0f, 1, 60},
    {63, "Landing Behavior",
     "Set the landing behavior mode.\n"
         "0 = normal landing,\n"
         "1 = disintegrate on error,\n"
         "2 = break away on error.",
     kInt, Word(85), 0.0f, 2.0f, 1, 0},
    {64, "Even Steven",
     "Set the Even Steven mode.\n"
         "0 = off,\n"
         "1 = Even Steven (equal distribution of shapes),\n"
         "2 = Even More Steven (fixed pattern of shapes).",
     kInt, Word(86), 0.0f, 2.0f, 1, 0},
    {65, "Mentor Mode",
     "Toggle the Mentor mode.\n"
         "0 = off,\n"
         "1 = on (Shows up to three optimal placements for each shape).",
     kInt, Word(87), 0.0f, 1.0f, 1, 0},
    {66, "Screen Swipe",
     "Toggle the screen swipe mode.\n"
         "0 = off (No transition animations between screens),\n"
         "1 = on (Screen swipe transitions between screens).",
     kInt, Word(88), 0.0f, 1.0f, 6, 0},
    {67, "Give 'N' Go",
     "Set the 'Give 'N' Go' mode.\n"
         "0 = Off (Standard play)\n"
         "1 = Give 'N' Go (All shapes need to land before new ones spawn)\n"
         "2 = Identical (Like 'Give 'N' Go', but all shapes are identical)",
     kInt, Word(89), 0.0f, 2.0f, 1, 67},
    {68, "Speed Increase",
     "Sets how many completed lines it takes to raise the speed by one level.",
     kInt, Word(90), 0.0f, 100.0f, 1, 0},
    {69, "Minimum Speed",
     "Set the minimum speed for the game.",
     kFloat, Word(91), 0.0f, 20.0f, 6, 0},
    {70, "H-Row Inactive Trigger",
     "Sets the H-Row trigger for inactive speed changes. When the highest row of a\n"
         "landed block reaches this number of rows from the top of the arena, the\n"
         "H-Row Inactive Speed Limit is activated. Range: 0 - 28.",
     kInt, Word(486), 0.0f, 28.0f, 1, 70},
    {71, "H-Row Inactive Speed",
     "Sets the speed limit of inactive shapes once the H-Row Inactive Trigger is hit.",
     kFloat, Word(487), 0.0f, 10.0f, 1, 70},
    {72, "H-Row Speed Trigger",
     "Sets the H-Row distance from the top of the arena at which the H-Row Speed\n"
         "Deviance applies to actively falling shapes. Range: 0 - 28.",
     kInt, Word(488), 0.0f, 28.0f, 1, 72},
    {73, "H-Row Speed Deviance",
     "Adjusts the speed of actively falling shapes once the H-Row Speed Trigger is reached.\n"
         "This is a multiplier to the current speed: (1.0) no change, (0.5) 50% slower,\n"
         "(1.5) 50% faster. It impacts how quickly shapes descend once the trigger row is met.\n"
         "Range: 0.05 - 2.0.",
     kFloat, Word(489), 0.05f, 2.0f, 1, 72},
    {74, "L-Row Inactive Trigger",
     "Sets the L-Row distance from the top of the arena that switches on the\n"
         "L-Row Inactive Speed limit. Range: 0 - 28.",
     kInt, Word(490), 0.0f, 28.0f, 1, 74},
    {75, "L-Row Inactive Speed",
     "Sets the speed limit of inactive shapes once the L-Row Inactive Trigger is hit.",
     kFloat, Word(491), 0.0f, 10.0f, 1, 74},
    {76, "L-Row Spawn Trigger",
     "Determines the L-Row at which the spawning position of new shapes starts to shift.\n"
         "When the lowest potential landing row reaches this number from the top, the\n"
         "spawn position is raised by 'L-Row Spawn Offset' rows. Range: 0 - 28.",
     kInt, Word(492), 0.0f, 28.0f, 1, 76},
    {77, "L-Row Spawn Offset",
     "Sets how many rows higher new shapes spawn once the L-Row Spawn Trigger is\n"
         "reached. Range: 0 - 20.",
     kInt, Word(493), 0.0f, 20.0f, 1, 76},
    {78, "L-Row Speed Trigger",
     "Sets the L-Row distance from the top of the arena at which the L-Row Speed\n"
         "Deviance applies to actively falling shapes. Range: 0 - 28.",
     kInt, Word(494), 0.0f, 28.0f, 1, 78},
    {79, "L-Row Speed Deviance",
     "Adjusts the speed of actively falling shapes once the L-Row Speed Trigger is reached.\n"
         "This is a multiplier to the current speed: (1.0) no change, (0.5) 50% slower,\n"
         "(1.5) 50% faster. It impacts how quickly shapes descend once the trigger row is met.\n"
         "Range: 0.05 - 2.0.",
     kFloat, Word(495), 0.05f, 2.0f, 1, 78},
    {80, "Spawn Row Variation",
     "Establishes the degree of random variation applied to the spawn row\n"
         "position. The spawn row will be randomly shifted upwards by a number\n"
         "of rows within this range. This aids in spacing between shapes, adding\n"
         "unpredictability and strategic variance to the game. Range: 0 - 10.",
     kInt, Word(496), 0.0f, 10.0f, 6, 0},
    {81, "Side Fall Deviance",
     "Multiplies the fall speed of a shape while it moves sideways.\n"
         "(1.0) no change, (0.5) 50% slower. Range: 0.05 - 2.0.",
     kFloat, Word(497), 0.05f, 2.0f, 1, 81},
    {82, "Spin Fall Deviance",
     "Multiplies the fall speed of a shape while it spins.\n"
         "(1.0) no change, (0.5) 50% slower. Range: 0.05 - 2.0.",
     kFloat, Word(498), 0.05f, 2.0f, 1, 81},
    {83, "Spin Sensitivity",
     "Sets the rotation speed of shapes. Lower values make shapes rotate faster.\n"
         "Higher values is to slow down the rotation.",
     kFloat, Word(0), 0.0f, 3.0f, 0, 0},
    {84, "Drop Sensitivity",
     "Sets the speed added to the level speed while you drop a shape by hand.",
     kInt, Word(1), 0.0f, 20.0f, 0, 0},
    {85, "X Sensitivity",
     "Sets how fast shapes move sideways. Range: 5.0 - 20.0.",
     kFloat, Word(2), 5.0f, 20.0f, 0, 0},
    {86, "Smart Shadow",
     "Controls the display of landing indicators for falling shapes. (0) Off: No shadow.\n"
         "(1) On: Blocks in direct contact with the predicted landing position blink, hinting\n"
         "at an ideal landing. (2) Standard: Displays a 'ghost' shadow similar to those in\n"
         "common block puzzle games. Choose based on your preferred visual aid.",
     kInt, Word(3), 0.0f, 2.0f, 2, 0},
    {87, "Animate Arena",
     "Toggles the animation of the arena.\n"
         "(1) On, (0) Off.",
     kInt, Word(4), 0.0f, 1.0f, 2, 87},
    {88, "Real Time Mode",
     "Toggles between classic and real-time gameplay. In Real-Time Mode, shapes\n"
         "move smoothly rather than snapping to rows or columns, and rotate continuously\n"
         "rather than in discrete 90-degree increments. (1) On: Real-time mode. (0) Off:\n"
         "Classic mode, similar to conventional block puzzle games.",
     kInt, Word(5), 0.0f, 1.0f, 0, 0},
    {89, "Auto Align",
     "When on (1), a shape snaps to the nearest column after it rotates in\n"
         "Real-Time Mode. Options: (1) On, (0) Off.",
     kInt, Word(7), 0.0f, 1.0f, 0, 0},
    {90, "Active Speed",
     "Sets the falling speed of active shapes.",
     kFloat, Word(8), 0.0f, 15.0f, 0, 0},
    {91, "Animation Speed",
     "Adjusts the speed of arena animations.",
     kFloat, Word(9), 0.0f, 10.0f, 2, 87},
    {92, "Music",
     "Toggle the in-game MIDI music.\n"
         "Enable (1) to enjoy background melodies during gameplay.\n"
         "Disable (0) for a quieter experience.",
     kInt, Word(10), 0.0f, 1.0f, 2, 0},
    {93, "Player Tag",
     "Toggles player tags on shapes.\n"
         "(0) Off\n"
         "(1) All shapes tagged\n"
         "(2) Only human players' shapes tagged.",
     kInt, Word(11), 0.0f, 1.0f, 2, 0},
    {94, "Slow-Poke Mode",
     "Toggles the Slow-Poke mode.\n"
         "When on (1), all non-player shapes move at a slow speed.\n"
         "Options: (1) On, (0) Off.",
     kInt, Word(76), 0.0f, 1.0f, 1, 0},
    {95, "Side Deviance Timer",
     "Sets for how many cycles the Side Fall Deviance lasts after a sideways move.",
     kInt, Word(499), 0.0f, 100.0f, 1, 81},
    {96, "Spin Deviance Timer",
     "Sets for how many cycles the Spin Fall Deviance lasts after a spin.",
     kInt, Word(500), 0.0f, 100.0f, 1, 81},
    {97, "R-Removal Requirement",
     "Determines the number of full rows required for a single shape to clear those rows.\n"
         "This allows you to adjust the challenge by needing multiple rows completed before\n"
         "they vanish.\n"
         "Range: 1 - 4 rows.",
     kInt, Word(501), 1.0f, 4.0f, 1, 97},
    {98, "Row Removal Total",
     "Sets how many full rows are needed before the game checks to clear them.\n"
         "Range: 1 - 38 rows.",
     kInt, Word(502), 1.0f, 38.0f, 1, 97},
    {99, "Shape Per Row Check",
     "Indicates how many shapes need to be placed before the game verifies if there are\n"
         "rows to clear. This option provides a unique twist by tying row clearing to shape\n"
         "placement count.\n"
         "Range: 1 - 385 shapes.",
     kInt, Word(503), 1.0f, 385.0f, 1, 97},
    {100, "R-Clear LRow Line Check",
     "Sets the depth the lowest landing row (LRow) must reach before the game\n"
         "checks to clear rows.\n"
         "Range: 0 - 38 rows.",
     kInt, Word(504), 0.0f, 38.0f, 1, 97},
    {101, "R-Clear HRow Line Check",
     "Sets the height the topmost block (HRow) needs to be before the game checks to\n"
         "clear rows. The HRow is the highest block present in the arena.\n"
         "Range: 0 - 38 rows.",
     kInt, Word(505), 0.0f, 38.0f, 1, 97},
    {102, "R-Clear Game Over Line",
     "Determines if the game checks for clearable lines only upon a game over scenario.\n"
         "If cleared lines prevent game over, the game will continue.\n"
         "Options: (0) No check, (1) Check on game over.",
     kInt, Word(506), 0.0f, 1.0f, 1, 97},
    {103, "Row Clearance Limit",
     "Sets the total number of times the game checks for clearable rows.\n"
         "Use this to limit row clearance checks throughout the game.\n"
         "Range: (0) Unlimited checks, (1)-1000 checks.",
     kInt, Word(507), 0.0f, 1000.0f, 1, 97},
    {104, "Game Over Row Offset",
     "Defines the row that triggers a game over upon block landing.\n"
         "Use this to adjust the challenge. In non-scrolling modes, this is always set to 0.\n"
         "Range: 0-10 rows.",
     kInt, Word(508), 0.0f, 10.0f, 1, 0},
    {105, "Give N Go Wait Mode",
     "When on (1), computer shapes wait until the player's shape has landed.\n"
         "Options: (1) On, (0) Off.",
     kInt, Word(510), 0.0f, 1.0f, 1, 67},
    {106, "Give n Go CPU Speed Dev.",
     "Adjusts the speed at which computer-controlled shapes fall in relation to the player's\n"
         "shape. A value of 0.75 means the computer's shapes fall 25% slower than the player's.\n"
         "Range: 0.0 (full speed) - 1.0 (stopped).",
     kFloat, Word(511), 0.0f, 1.0f, 1, 67},
    {107, "AI: Landing(4)",
     "Score weight for a shape's full landing, where all four blocks are supported from\n"
         "below. This represents an optimal placement.\n"
         "Range: -50 - 400 points.",
     kInt, AiWeight(7), -50.0f, 400.0f, 3, 107},
    {108, "AI: Landing(3)",
     "Score weight for a landing where three of the shape's blocks are supported\n"
         "from below.\n"
         "Range: -50 - 400 points.",
     kInt, AiWeight(8), -50.0f, 400.0f, 3, 107},
    {109, "AI: Landing(2)",
     "Score weight for a landing where two of the shape's blocks are supported\n"
         "from below.\n"
         "Range: -50 - 400 points.",
     kInt, AiWeight(9), -50.0f, 400.0f, 3, 107},
    {110, "AI: Landing(1)",
     "Score weight for a landing where one of the shape's blocks is supported\n"
         "from below.\n"
         "Range: -50 - 400 points.",
     kInt, AiWeight(10), -50.0f, 400.0f, 3, 107},
    {111, "AI: Rows(4)",
     "Score weight for a shape's placement that clears four rows simultaneously.\n"
         "This is the most optimal row clearing.\n"
         "Range: -50 - 400 points.",
     kInt, AiWeight(3), -50.0f, 400.0f, 3, 111},
    {112, "AI: Rows(3)",
     "Score weight for a shape's placement that clears three rows simultaneously.\n"
         "Range: -50 - 400 points.",
     kInt, AiWeight(4), -50.0f, 400.0f, 3, 111},
    {113, "AI: Rows(2)",
     "Score weight for a shape's placement that clears two rows simultaneously.\n"
         "Range: -50 - 400 points.",
     kInt, AiWeight(5), -50.0f, 400.0f, 3, 111},
    {114, "AI: Rows(1)",
     "Score weight for a shape's placement that clears a single row.\n"
         "Range: -50 - 400 points.",
     kInt, AiWeight(6), -50.0f, 400.0f, 3, 111},
    {115, "AI: Right Check",
     "Score weight for how many of the shape's blocks align with blocks to its right.\n"
         "The higher the number, the closer the shape is to other blocks on its right side.\n"
         "A value of 4 means all blocks align on the right.\n"
         "Range: -50 - 400 points.",
     kInt, AiWeight(19), -50.0f, 400.0f, 3, 115},
    {116, "AI: Left Check",
     "Score weight for how many of the shape's blocks align with blocks to its left.\n"
         "The higher the number, the closer the shape is to other blocks on its left side.\n"
         "A value of 4 means all blocks align on the left.\n"
         "Range: -50 - 400 points.",
     kInt, AiWeight(15), -50.0f, 400.0f, 3, 115},
    {117, "P1: Particle Min X Vel.",
     "Determine the minimum horizontal velocity for particles in Shape 1.\n"
         "Tweaking this influences the particle's initial left or right speed.\n"
         "Higher values mean quicker initial movement along the X-axis.\n"
         "Range: -20.0 to 20.0.",
     kFloat, Particle(0), -20.0f, 20.0f, 2, 117},
    {118, "P1: Particle Max X Vel.",
     "Determine the maximum horizontal velocity for particles in Shape 1.\n"
         "Together with the minimum it sets the range of the particle's initial left or\n"
         "right speed.\n"
         "Range: -20.0 to 20.0.",
     kFloat, Particle(1), -20.0f, 20.0f, 2, 117},
    {119, "P1: Particle Min Y Vel.",
     "Determine the minimum vertical velocity for particles in Shape 1.\n"
         "Tweaking this influences the particle's initial up or down speed.\n"
         "Range: -20.0 to 20.0.",
     kFloat, Particle(2), -20.0f, 20.0f, 2, 117},
    {120, "P1: Particle Max Y Vel.",
     "Determine the maximum vertical velocity for particles in Shape 1.\n"
         "Together with the minimum it sets the range of the particle's initial up or\n"
         "down speed.\n"
         "Range: -20.0 to 20.0.",
     kFloat, Particle(3), -20.0f, 20.0f, 2, 117},
    {121, "P1: Min Velocity Multiplier",
     "Set the 'gentle breeze' effect for Shape 1 particles. A lower value makes particles\n"
         " spin around the shape resembling leaves in a soft wind.\n"
         "At 1.0, the spin is more uniform, akin to a vinyl record rotation.\n"
         "Default: 0.8 Range: 0.0 to 1.0.",
     kFloat, Particle(4), 0.0f, 2.0f, 2, 121},
    {122, "P1: Max Velocity Multiplier",
     "Control the 'whirlwind' effect for Shape 1 particles. A higher value creates a\n"
         "dynamic spin as if particles are caught in a gusty wind. At 1.0, the rotation feels \n"
         "controlled and consistent.\n"
         "Default: 1.2 Range: 0.0 to 3.0.",
     kFloat, Particle(5), 0.0f, 3.0f, 2, 121},
    {123, "P1: Particle Speed Factor",
     "Adjust the spin speed of particles around Shape 1. A higher value intensifies\n"
         "the spin, creating an energetic motion, while lower values offer a tranquil, serene\n"
         "particle drift. It's like controlling a spinning top's speed.\n"
         "Default: 3.1",
     kFloat, Particle(6), 0.0f, 10.0f, 2, 121},
    {124, "P1: Particle Throw Chance",
     "Define the probability of particles being 'thrown' away from Shape 1. A value of 1\n"
         "means every particle will be thrown, while 0 means none will.\n"
         "Default: 0.4 Range: 0.0 to 1.0.",
     kFloat, Particle(7), 0.0f, 1.0f, 2, 121},
    {125, "P1: Particle Throw Intens",
     "Set the force behind the 'throwing' effect of particles for Shape 1. A higher value\n"
         "means a stronger, more pronounced throw, while lower values make it subtle.\n"
         "Default: 1.0 Range: 0.0 to 5.0.",
     kFloat, Particle(8), 0.0f, 5.0f, 2, 121},
    {126, "P1: Particle Throw Intens",
     "Set the force behind the 'throwing' effect of particles for Shape 1. A higher value\n"
         "means a stronger, more pronounced throw, while lower values make it subtle.\n"
         "Default: 1.0 Range: 0.0 to 5.0.",
     kFloat, Particle(8), 0.0f, 5.0f, 2, 121},
    {127, "P1: Particle Min Lifespan",
     "Determine the shortest duration a particle from Shape 1 can exist. This works in\n"
         "tandem with the max lifespan to randomize particle longevity.\n"
         "Default: 4.0",
     kFloat, Particle(9), 0.0f, 100.0f, 2, 127},
    {128, "P1: Particle Max Lifespan",
     "Set the maximum longevity for particles of Shape 1. The actual lifespan of a particle is\n"
         "randomized between the min and max values.\n"
         "Default: 80.0",
     kFloat, Particle(10), 0.0f, 100.0f, 2, 127},
    {129, "P1: End Color Chance",
     "Probability a particle transitions to its end color.",
     kFloat, Particle(13), 0.0f, 100.0f, 2, 129},
    {130, "P1: Trailer Density",
     "Density of particle trail behind Shape 1.",
     kInt, Particle(14), 0.0f, 12000.0f, 2, 121},
    {131, "P1: Particle Size",
     "Size of individual particles for Shape 1.",
     kInt, Particle(15), 1.0f, 25.0f, 2, 121},
    {132, "P1: Start Color Blocks",
     "Number of color blocks when particle begins.",
     kInt, Particle(16), 0.0f, 4.0f, 2, 129},
    {133, "P1: Color Start Fraction",
     "Fraction determining when particle begins changing color.",
     kFloat, Particle(17), 0.0f, 1.0f, 2, 129},
    {134, "Score: No Line Clear",
     "Score awarded when no lines are cleared.",
     kInt, Score(0), -2000.0f, 2000.0f, 4, 133},
    {135, "Score: Single Line Clear",
     "Score awarded for clearing a single line.",
     kInt, Score(1), -2000.0f, 2000.0f, 4, 133},
    {136, "Score: Double Line Clear",
     "Score awarded for clearing two lines simultaneously.",
     kInt, Score(2), -2000.0f, 2000.0f, 4, 133},
    {137, "Score: Triple Line Clear",
     "Score awarded for clearing three lines simultaneously.",
     kInt, Score(3), -2000.0f, 2000.0f, 4, 133},
    {138, "Score: 4 Lines Cleared",
     "Score awarded for clearing four lines simultaneously.",
     kInt, Score(4), -2000.0f, 2000.0f, 4, 133},
    {139, "Hustle Bonus Multiplier",
     "Multiplier reward for playing faster.",
     kFloat, Score(5), 0.0f, 10.0f, 4, 139},
    {140, "Wrap Around Land Bonus",
     "Bonus for landing a shape using wrap-around.",
     kInt, Score(6), -2000.0f, 2000.0f, 4, 139},
    {141, "Wrap Around Line Bonus",
     "Bonus for clearing a line using wrap-around.",
     kInt, Score(7), -2000.0f, 2000.0f, 4, 139},
    {142, "Break Away Bonus",
     "Bonus for cascade-style line clears.",
     kInt, Score(8), -2000.0f, 2000.0f, 4, 139},
    {143, "Mistake Penalty",
     "Penalty points deducted for making mistakes.",
     kInt, Score(9), -2000.0f, 2000.0f, 4, 143},
    {144, "Intentional Mistake Bonus",
     "Bonus points for making intentional mistakes.",
     kInt, Score(10), -2000.0f, 2000.0f, 4, 143},
    {145, "Mulligan Penalty",
     "Penalty points for using a mulligan.",
     kInt, Score(11), -2000.0f, 2000.0f, 4, 143},
    {146, "Morph Penalty",
     "Penalty for using a shape morph.",
     kInt, Score(12), -2000.0f, 2000.0f, 4, 143},
    {147, "Good Landing Bonus",
     "Bonus points awarded for good landing.",
     kInt, Score(54), -2000.0f, 2000.0f, 4, 139},
    {148, "Max Hustle Bonus",
     "Maximum bonus points for playing faster.",
     kFloat, Score(55), 0.0f, 2000.0f, 4, 139},
    {149, "Game Speed Multiplier",
     "Multiplier affecting game speed and related scoring.",
     kFloat, Score(56), 0.0f, 10.0f, 4, 139},
    {150, "New Shape Load",
     "Load a new set of shapes when the level reloads.",
     kInt, NewShapeLoad(), 0.0f, 1.0f, 6, 150},
    {151, "No Bad Landing",
     "if you can not land a shape you get one you can land.",
     kInt, Word(100), 0.0f, 1.0f, 1, 151},
    {152, "Player 1 Max Speed",
     "This is player 1's fastest speed.",
     kFloat, SeatMaxSpeed(0), 0.0f, 40.0f, 1, 152},
    {153, "Player 1 Min Speed",
     "This is player 1's slowest speed.",
     kFloat, SeatMinSpeed(0), 0.0f, 40.0f, 1, 152},
    {154, "Player 1 Ghost Amount",
     "This is how many ghost are allowed for player 1.",
     kInt, SeatGhostAmount(0), 0.0f, 8.0f, 1, 152},
    {155, "Player 1 Speed Behavior",
     "This determins if shapes can alter their speeds. (0) abide by the speed limits, (1) will pick a random speed",
     kInt, SeatSpeedBehaviour(0), 0.0f, 1.0f, 1, 152},
    {156, "Player 2 Max Speed",
     "This is player 2's fastest speed.",
     kFloat, SeatMaxSpeed(1), 0.0f, 40.0f, 1, 156},
    {157, "Player 2 Min Speed",
     "This is player 2's slowest speed.",
     kFloat, SeatMinSpeed(1), 0.0f, 40.0f, 1, 156},
    {158, "Player 2 Ghost Amount",
     "This is how many ghosts are allowed for player 2.",
     kInt, SeatGhostAmount(1), 0.0f, 8.0f, 1, 156},
    {159, "Player 2 Speed Behavior",
     "This determines if shapes can alter their speeds. (0) abide by the speed limits, (1) will pick a random speed",
     kInt, SeatSpeedBehaviour(1), 0.0f, 1.0f, 1, 156},
    {160, "Player 3 Max Speed",
     "This is player 3's fastest speed.",
     kFloat, SeatMaxSpeed(2), 0.0f, 40.0f, 1, 160},
    {161, "Player 3 Min Speed",
     "This is player 3's slowest speed.",
     kFloat, SeatMinSpeed(2), 0.0f, 40.0f, 1, 160},
    {162, "Player 3 Ghost Amount",
     "This is how many ghosts are allowed for player 3.",
     kInt, SeatGhostAmount(2), 0.0f, 8.0f, 1, 160},
    {163, "Player 3 Speed Behavior",
     "This determines if shapes can alter their speeds. (0) abide by the speed limits, (1) will pick a random speed",
     kInt, SeatSpeedBehaviour(2), 0.0f, 1.0f, 1, 160},
    {164, "Player 4 Max Speed",
     "This is player 4's fastest speed.",
     kFloat, SeatMaxSpeed(3), 0.0f, 40.0f, 1, 164},
    {165, "Player 4 Min Speed",
     "This is player 4's slowest speed.",
     kFloat, SeatMinSpeed(3), 0.0f, 40.0f, 1, 164},
    {166, "Player 4 Ghost Amount",
     "This is how many ghosts are allowed for player 4.",
     kInt, SeatGhostAmount(3), 0.0f, 8.0f, 1, 164},
    {167, "Player 4 Speed Behavior",
     "This determines if shapes can alter their speeds. (0) abide by the speed limits, (1) will pick a random speed",
     kInt, SeatSpeedBehaviour(3), 0.0f, 1.0f, 1, 164},
    {168, "Max Speed Override",
     "This sets your max speed for now.",
     kInt, Word(605), -1.0f, 40.0f, 6, 168},
};

// Slots 0 to 17 give 18 rows and slots 38 to 168 give 131, so the count is 149. It comes from the
// array itself and follows when a row is added or removed.
constexpr int kRowCount = static_cast<int>(sizeof kRows / sizeof kRows[0]);
// Stops the build when the rows and the lineup slots together do not fill the table: 149 rows and
// 20 lineup slots make 169. A new option therefore needs a larger kOptionCount too. Only the
// number of rows is compared, not their slot numbers, so a new row must be given a slot that no
// other row uses.
static_assert(kRowCount == kOptionCount - kLineupOptionCount);

// One text shared by the twenty lineup records. Only their names and words differ, which is why
// they are made in a loop and have no rows of their own.
constexpr const char* kLineupDescription =
    "Set order at which shapes are spawned. Slot 1 will be the first shape spawned.\n"
    "Slot 20 would be the last. The number of slots are determined by the\n"
    "Lineup Amount variable. 0 will be a random shape. 1-10 will the the same shapes.";

// The common lookup of the four seat targets. The range is tested before the array is read, so an
// index outside 0 to 3 gives null, the same answer as an empty seat. Callers need just one null
// test for both cases.
PlayerSeat* SeatOf(int s) { return s >= 0 && s < 4 ? gGameWorld.seats[s] : nullptr; }

}  // namespace

// Gives read access to the constant rows without building anything. The lineup options are not
// among them, so the count returned is smaller than kOptionCount. A row's position is not its slot
// either: the row at position 18 describes slot 38, because the lineup slots are left out between
// them. Use the row's slot field to find its record.
int OptionCatalogueRows(const OptionRow** rows) {
  // A caller that wants only the count may pass null. The pointer handed out leads to a constant
  // array that lives as long as the program, so the caller has nothing to free.
  if (rows) *rows = kRows;
  return kRowCount;
}

// Turns a target into the address of the variable it stands for at this moment. The result is
// untyped; the caller casts it by the row's kind. Null means that there is nothing to bind: the
// settings are missing, the seat is empty, an index that is checked here is out of range, or the
// kind is unknown. The address points into the owning object, so it holds only as long as that
// object does, and a new settings object or seat needs a new lookup.
void* ResolveOptionTarget(OptionTarget target) {
  switch (target.kind) {
    case OptionTargetWord:
      // The settings are reached through a pointer that may be null, for example when the table is
      // built before an arena has them. The test must come before the call, as WordAddress is a
      // member of that object.
      return gArena.settings ? gArena.settings->WordAddress(target.index) : nullptr;
    case OptionTargetSoundEffect:
      // The bounds are the first and last entry of an array of eight. Index 7 is the last one
      // accepted; 8 and -1 both give null instead of an address outside it.
      return target.index >= 0 && target.index < 8 ? &gSoundEffectOn[target.index] : nullptr;
    // errorRow() is a call that returns a reference, and the address taken is that of the variable
    // behind it, not of a temporary copy. Writing through the pointer thus changes the arena's own
    // value.
    case OptionTargetErrorRow: return &gArena.errorRow();
    // The live column count of the arena itself, so an edit through the record reaches this
    // variable at once. The limits of 6 to 40 are in the row and are not applied here.
    case OptionTargetColumns: return &gArena.columns;
    case OptionTargetArenaScreenX: return &gLevelScenery.arenaScreenX;
    case OptionTargetAiWeight:
      // The upper bound is the array's own constant, so the check follows when the number of
      // weights changes. The highest index the table uses is 19.
      return target.index >= 0 && target.index < kAiWeightCount ? &gArena.aiWeights[target.index]
                                                                 : nullptr;
    // Entry 0 is fixed here, so the target's index selects a word inside that entry and not
    // another entry. Options for a further entry would need a target kind of their own or a wider
    // index.
    case OptionTargetParticle: return gArena.particleParams[0].WordAddress(target.index);
    // gScoreTable is a global object and not a pointer, so no null test is needed before the call.
    // The index goes to WordAddress as it stands in the row.
    case OptionTargetScore: return gScoreTable.WordAddress(target.index);
    // A plain global that exists for the whole run, so this target resolves whatever state the
    // arena is in.
    case OptionTargetNewShapeLoad: return &gNewShapeLoad;
    case OptionTargetSeatMaxSpeed: {
      // target.index means a seat here, not a word. The seat has to be tested before its field is
      // addressed, because seats may be empty; the option then gets a record without a variable.
      // The three cases below work the same way with another field.
      PlayerSeat* seat = SeatOf(target.index);
      return seat ? &seat->maxSpeed : nullptr;
    }
    case OptionTargetSeatMinSpeed: {
      PlayerSeat* seat = SeatOf(target.index);
      return seat ? &seat->minSpeed : nullptr;
    }
    case OptionTargetSeatGhostAmount: {
      PlayerSeat* seat = SeatOf(target.index);
      // Returned as an untyped pointer like the two speeds before it, but the rows declare it
      // kInt. If the field's type changes, the kind in slots 154, 158, 162 and 166 has to change
      // with it.
      return seat ? &seat->ghostAmount : nullptr;
    }
    case OptionTargetSeatSpeedBehaviour: {
      PlayerSeat* seat = SeatOf(target.index);
      return seat ? &seat->speedBehaviour : nullptr;
    }
  }
  // Reached only for a kind that has no case above. A new kind that is added to the enum but not
  // here ends up with null, and its option is built without a variable.
  return nullptr;
}

// Rebuilds the whole table in place and may be called again, for example after the settings or
// seats were replaced, to bind the records to the new addresses. The steps depend on their order:
// the flags are copied out first, because placing a record overwrites it, and only then are the
// 149 rows and the 20 lineup slots written. Afterwards slot s holds the option with id s + 1
// again, whatever order a sort had left. The values of the options are not touched, only the
// records that point to them.
void BuildOptionTable() {
  // The count stays 0 while records are being replaced, so it does not cover a half-built table.
  // It gets its full value in the last line.
  gFrontEnd.optionCount = 0;

  // Group memberships follow their option: a sort may have moved records, and
  // the build puts every option back into its own slot. A slot that never
  // held a built option keeps its own flags (read by slot from the groups file).
  uint32_t flags[kOptionCount][kOptionGroups];
  // First pass: each slot starts with the flags found at its own position. This is the fallback
  // for slots whose option id turns up nowhere in the table, as before the first build. It has to
  // run before the second pass, or it would overwrite the flags that were matched by id.
  for (int s = 0; s < kOptionCount; ++s) {
    // The size is that of one whole row of flags, kOptionGroups entries of uint32_t, so groupFlags
    // must have the same length and element type.
    std::memcpy(flags[s], gOptionTable[s].groupFlags, sizeof flags[s]);
  }
  // Second pass: flags move to the slot of the option they belong to. If a sort put the option
  // with id 5 at position 0, its flags are read from position 0 and stored in flags[4]. Reading
  // from gOptionTable and writing to the separate array means that no flags are lost, however the
  // records have changed places.
  for (int s = 0; s < kOptionCount; ++s) {
    const int32_t id = gOptionTable[s].optionId;
    // Ids count from 1, so that 0 can mean a record that was not built. The test also keeps id - 1
    // within 0 to kOptionCount - 1, the valid rows of flags. If two records carried the same id,
    // the later position would win.
    if (id >= 1 && id <= kOptionCount) {
      std::memcpy(flags[id - 1], gOptionTable[s].groupFlags, sizeof flags[id - 1]);
    }
  }

  // Writes one finished record, for table rows and lineup slots alike, so both get their id,
  // cluster and flags in the same way. It captures by reference and uses the flags array, which
  // must be complete before the first call. The slot is used as an index without a check, so
  // callers must keep it within 0 to kOptionCount - 1.
  auto place = [&](int slot, const char* name, const char* description, int32_t kind,
                   OptionTarget target, float minimum, float maximum, int32_t category,
                   int32_t cluster) {
    // Looked up anew for each record at build time. The result may be null, and the casts below
    // keep it null.
    void* p = ResolveOptionTarget(target);
    OptionRecord& r = gOptionTable[slot];
    // The assignment replaces the whole record, including its old id and flags. That is why the
    // cluster, the id and the saved flags are set after it; set before, they would be lost.
    r = MakeOptionRecord(name, description, kind,
                         kind == kInt ? static_cast<int32_t*>(p) : nullptr,
                         kind == kFloat ? static_cast<float*>(p) : nullptr, minimum, maximum,
                         category);
    r.clusterHead = cluster;
    // The id is the slot plus 1 and stays with the record when a sort moves it. The next build
    // relies on this to find the flags' owner: slot 4 gets id 5, and id 5 leads back to flags[4].
    r.optionId = slot + 1;
    // Puts the saved memberships back, so that a rebuild changes the bindings but not the groups
    // the player's options are in.
    std::memcpy(r.groupFlags, flags[slot], sizeof r.groupFlags);
  };

  // Each row carries its own slot, so the order of the rows in the table does not matter for the
  // result. The gap from 18 to 37 is left for the loop that follows.
  for (const OptionRow& row : kRows) {
    place(row.slot, row.name, row.description, row.kind, row.target, row.minimum, row.maximum,
          row.category, row.cluster);
  }
  // n counts from 1 because the same number serves the name, the slot and the word. With 20 lineup
  // options it ends at slot 37, right before the row of slot 38.
  for (int n = 1; n <= kLineupOptionCount; ++n) {
    char name[32];
    // Numbers below 10 get a leading zero, so "Lineup Slot 02" comes before "Lineup Slot 10" when
    // names are compared as text. The longest name has 14 characters and fits the buffer with its
    // terminator.
    std::snprintf(name, sizeof name, n < 10 ? "Lineup Slot 0%d" : "Lineup Slot %d", n);
    // Both offsets come from n starting at 1: n = 1 fills slot 18 from word 372, and n = 20 fills
    // slot 37 from word 391. The words must stay in one unbroken run for this to work. The range
    // of -1 to 20 and the cluster 10 are the same for each of them.
    place(17 + n, name, kLineupDescription, kInt, Word(371 + n), -1.0f, 20.0f,
          OptionCategoryGameplay, 10);
  }

  // Set last, when each slot from 0 to kOptionCount - 1 has been filled. It is the full size of
  // the table and also counts options that found no variable, so a reader of the records still has
  // to allow for null pointers.
  gFrontEnd.optionCount = kOptionCount;
}
