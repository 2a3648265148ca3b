// The name tables of the front end (game types, challenges, Quorvels,
// tracks, card games, dominoes, help topics, Spindrel games), the race-list
// slot table, the chooser lists, and the main menu's label images.
#include "options/GameTypeNames.h"

#include <cstddef>
#include <cstdio>

#include "common/FrontEnd.h"
#include "engine/Display.h"
#include "engine/Input.h"
#include "options/MenuScreens.h"
#include "tumblix/Arena.h"
#include "tumblix/GameModes.h"

char gGameTypeNames[71][50] = {};

namespace {

// A bounded copy of a fixed text into a name field (never used as a format).
template <size_t N>
void PutText(char (&field)[N], const char* text) {
  std::snprintf(field, N, "%s", text);
}

struct ChooserLine {
  const char* name;
  int32_t entry;
  int32_t subIndex;
};

// The single-player list in screen order; positions 36..57 (challenges and
// Quorvels) serve both lists.
constexpr ChooserLine kSinglePlayerList[kChooserPositions] = {
    {"practice", 0, 0},
    {"twos company", 5, 0},
    {"threes a crowd", 6, 0},
    {"chaos", 7, 0},
    {"twins", 12, 0},
    {"double spinoff", 13, 0},
    {"double blitz", 14, 0},
    {"double dog pile", 15, 0},
    {"dog pile", 10, 0},
    {"blitz", 2, 0},
    {"super blitz", 3, 0},
    {"spinoff", 4, 0},
    {"assembly", 9, 0},
    {"assembly line", 16, 0},
    {"mentor", 11, 0},
    {"loner", 1, 0},
    {"give n go spinoff", 17, 0},
    {"give n go blitz", 18, 0},
    {"give n go dogpile", 19, 0},
    {"give n go", 20, 0},
    {"241", 21, 0},
    {"break away", 22, 0},
    {"ba assembly", 23, 0},
    {"slow poke", 24, 0},
    {"even steven", 25, 0},
    {"e steven spinoff", 26, 0},
    {"442", 27, 0},
    {"road block", 28, 0},
    {"give n go chaos", 29, 0},
    {"assembly blitz", 30, 0},
    {"assembly spinoff", 31, 0},
    {"ghost", 34, 100},
    {"quads", 33, 0},
    {"classic", 8, 0},
    {"avalanche", 56, 0},
    {"blizzard", 57, 0},
    {"normal challenge", 34, 0},
    {"scrolling chall", 34, 1},
    {"super challenge", 34, 2},
    {"ultimate chall", 34, 3},
    {"loner challenge", 34, 4},
    {"doubles challenge", 34, 5},
    {"quads challenge", 34, 6},
    {"ba challenge", 34, 7},
    {"mentor challenge", 34, 8},
    {"assembly chall", 34, 10},  // game mode 9 has no line of its own
    {"normal quorvel", 34, 11},
    {"ultimate quorvel", 34, 12},
    {"scrolling quorvel", 34, 13},
    {"super quorvel", 34, 14},
    {"ba quorvel", 34, 15},
    {"mentor quorvel", 34, 16},
    {"loner quorvel", 34, 17},
    {"doubles quorvel", 34, 18},
    {"quads quorvel", 34, 19},
    {"assembly quorvel", 34, 20},
    {"ghost challenge", 34, 21},
    {"ghost quorvel", 34, 22},
};

// The multi-player list's own game types, positions 0..15.
constexpr ChooserLine kMultiPlayerList[kMultiPlayerPositions] = {
    {"practice", 0, 0},
    {"twos company", 5, 0},
    {"threes a crowd", 6, 0},
    {"chaos", 7, 0},
    {"twins", 12, 0},
    {"double spinoff", 13, 0},
    {"double blitz", 14, 0},
    {"double dog pile", 15, 0},
    {"give n go spinoff", 17, 0},
    {"give n go dogpile", 19, 0},
    {"give n go blitz", 18, 0},
    {"give n go", 20, 0},
    {"442", 27, 0},
    {"road block", 28, 0},
    {"give n go chaos", 29, 0},
    {"quads", 33, 0},
};

// Race-list names by slot (category x 11 + index): races, sprints, special
// races, giant races.
constexpr const char* kRaceNames[44] = {
    "breakout race", "tunnel race", "mega space race", "space race", "pro tunnel",
    "mega tunnel race", "mixed tunnel race", "mega breakout race", "turbo race",
    "turbo tunnel race", "mixed race",
    "breakout sprint", "tunnel sprint", "mega space sprint", "space sprint", "pro tunnel sprint",
    "mega tunnel sprint", "mixed tunnel sprint", "mega breakout sprint", "turbo sprint",
    "turbo tunnel sprint", "mixed sprint",
    "special race", "double tunnel", "bonus race 1", "pro bonus race", "bonus race 2",
    "reverse tunnel", "reverse special", "reverse bonus", "reverse pro bonus", "reverse double",
    "half and half",
    "giant breakout", "giant tunnel", "giant space", "giant pro tunnel", "giant mixed tunnel",
    "giant mixed", "cpu generated sprint", "giant mega tunnel", "giant mega breakout",
    "giant mega pro", "giant bonus 1",
};
// Race items of the race page's slots 0..10; the sprint page (slots 11..21)
// has none of its own, the special and giant pages run on from item 13.
constexpr int32_t kRacePageItems[11] = {6, 2, 3, 7, 8, 4, 5, 9, 10, 11, 12};
constexpr int kSprintSlots = 11;
constexpr int kFirstNumberedSlot = 22;
constexpr int32_t kFirstNumberedItem = 13;

constexpr const char* kCardGameNames[10] = {"spades", "black jack", "gin rummy", "plexorn poker",
                                            "golf", "calculation", "black hole", "pyrimad",
                                            "solitary", "aces high"};

constexpr const char* kHelpTopics[8] = {"start screen", "options", "tumblix", "veloxa",
                                        "mouse pointer", "hot keys", "clonkit", "exit"};

constexpr const char* kSpindrelNames[6] = {"beginner", "clean up", "upto2", "spindrel",
                                           "the masters", "time bandits"};

constexpr const char* kDominoNames[7] = {"the block game", "tiddly-wink", "sebastopol",
                                         "the draw game", "bergen", "bergen for four", "matador"};

constexpr const char* kDominoRules[7] = {
    // the block game
    "two to four players play with a set of double-six bones. with two players each takes seven "
    "bones, with three or four players each takes five. the player holding the highest double "
    "sets it down to start. in turn each player adds one bone to the line so that it matches "
    "the number at one of the two open ends. a player who cannot play passes. the hand ends "
    "when a player has played every bone or nobody can play.",
    // tiddly-wink
    "the block game for six to nine players. each player takes three bones. the highest double "
    "starts the line, which has only one open end, and every bone played must match that end. "
    "a player who cannot play passes. the first player to play every bone wins the hand.",
    // sebastopol
    "a block game for four players without a boneyard. every bone is dealt, seven to each "
    "player. the player holding the 6-6 sets it down, and it is open four ways. the first four "
    "bones must be played on the 6-6, one on each of its sides, and only then may the four "
    "lines grow. every bone must match the end it is played on. a player who cannot play "
    "passes.",
    // the draw game
    "played like the block game, but a player who cannot play does not pass. instead the "
    "player draws from the boneyard, one bone at a time, until a bone can be played. when "
    "play ends, because a player has played every bone or nobody can play, the player with the "
    "lightest hand, the fewest pips left, wins.",
    // bergen
    "a draw game. the player holding the highest doublet sets it, and the line has two open "
    "ends. a play that leaves the same number at both ends of the line is a double-header and "
    "scores 2 points. a double-header with a doublet at one of the ends is a triple-header and "
    "scores 3 points. winning a deal scores 1 point.",
    // bergen for four
    "bergen for four players, played as a block game. each player takes seven bones and there "
    "is no drawing. the scoring is the same as in bergen, 2 points for a double-header, 3 "
    "points for a triple-header and 1 point for winning a deal.",
    // matador
    "a draw game in which the touching ends of two bones must add up to 7 instead of matching, "
    "so a 6 is played against a 1 and a 5 against a 2. an end showing a blank is closed to "
    "every bone except a matador. the matadors are 0-0, 6-1, 5-2 and 4-3, and a matador may be "
    "played anywhere, at any time.",
};

// Short names for the score screens: challenges and Quorvels by list entry
// 34..55, tracks by kind 0..9, the first five Spindrel games.
constexpr const char* kShortChallengeNames[22] = {
    "normal chall",   "scrolling chall", "super chall",     "ultimate chall",
    "loner chall",    "doubles chall",   "quads chall",     "ba chall",
    "mentor chall",   "assembly chall",  "normal quorvel",  "ultimate quorvel",
    "scrolling quorvel", "super quorvel", "ba quorvel",     "mentor quorvel",
    "loner quorvel",  "doubles quorvel", "quads quorvel",   "assembly quorvel",
    "ghost challenge", "ghost quorvel",
};
constexpr const char* kShortTrackNames[10] = {
    "tunnel race", "mega space", "mega tunnel ", "mixed tunnel", "breakout race",
    "space race",  "pro tunnel", "mega breakout", "turbo race",  "turbo tunnel",
};
constexpr int kFirstChallengeEntry = 34;
constexpr int kFirstTrackEntry = 56;
constexpr int kFirstSpindrelEntry = 66;
// Game types 0..33 of the list are named by the list entry they select.
constexpr int kGameTypeEntries = 34;

// The main menu's labels in the order they are built, at layout positions
// and glyph sizes.
struct MenuLabel {
  int slot;
  const char* text;
  int x, y, size;
};
constexpr MenuLabel kMenuLabels[] = {
    {0, "veloxa", 15, 10, 32},
    {1, "tumblix", 15, 45, 32},
    {2, "clonkit", 15, 80, 32},
    {3, "spindrel", 15, 115, 32},
    {4, "cards", 15, 150, 32},
    {11, "checkers", 15, 185, 32},
    {13, "draviks tools", 15, 220, 32},
    {14, "level edit", 100, 255, 18},
    {15, "clonkit edit", 100, 275, 18},
    {16, "particle settings", 100, 295, 18},
    {17, "cardforge editor", 100, 315, 18},
    {18, "cardforge play", 100, 335, 18},
    // The left column's lower labels stand a label's height (32) apart
    // where they follow one another, so that no label's image (a press
    // takes it wherever it is drawn) lies over the next one's.
    {19, "dominos", 15, 338, 32},
    {5, "quick game", 15, 370, 32},
    {6, "options", 15, 402, 32},
    {7, "high scores", 15, 434, 32},
    {8, "instructions", 15, 470, 32},
    {9, "multi player", 15, 502, 32},
    {10, "single player", 15, 502, 32},
    {12, "exit", 625, 525, 45},
    // The manual's entry, last in the left column.
    {20, "manual", 15, 535, 32},
};
// "multi player" and the tools sub-menu start hidden.
constexpr int kMultiPlayerLabel = 9;
constexpr int kFirstToolsLabel = 14, kLastToolsLabel = 18;

int Scaled(int layout) { return static_cast<int>(static_cast<float>(layout) * gUiScale); }

// The list entry a line selects: entry 34 names a challenge, Quorvel or the
// ghost mode through its sub-index.
int SelectedEntry(const ChooserLine& line) {
  return line.entry == 34 ? ModeListEntry(line.subIndex) : line.entry;
}

}  // namespace

bool ChooserPickAt(int position, bool multiPlayer, ChooserPick* out) {
  if (!out || position < 0 || position >= kChooserPositions) return false;
  const bool ownLine = multiPlayer && position < kFirstChallengePosition;
  if (ownLine && position >= kMultiPlayerPositions) return false;
  const ChooserLine& line = ownLine ? kMultiPlayerList[position] : kSinglePlayerList[position];
  out->entry = line.entry;
  out->subIndex = line.subIndex;
  return true;
}

int ChooserPositionOf(int entry, bool multiPlayer, bool clickReady) {
  if (entry >= 34 && entry <= 55) return entry + 2;
  ChooserPick pick;
  if (!multiPlayer) {
    if (entry < 0 || (entry > 33 && entry != 56 && entry != 57)) return -1;
    for (int p = 0; p < kFirstChallengePosition; ++p) {
      if (!ChooserPickAt(p, false, &pick)) continue;
      const int selected = pick.entry == 34 ? (pick.subIndex == 100 ? 32 : -1) : pick.entry;
      if (selected == entry) return p;
    }
    return -1;
  }
  if (entry == 0) return 0;
  if (!clickReady) return -1;
  for (int p = 1; p < kMultiPlayerPositions; ++p)
    if (ChooserPickAt(p, true, &pick) && pick.entry == entry) return p;
  return -1;
}

int MenuScreens::SyncChooserToGameType() {
  const bool multi = arena && arena->multiPlayer == 1;
  chooserSelection = ChooserPositionOf(static_cast<int32_t>(gFrontEnd.selectedGameType), multi, gClickReady != 0);
  return 1;
}

void MenuScreens::BuildGameTypeNames(int mode) {
  if (mode != -1) return;

  // The label images; a font without glyphs yet builds none of them.
  for (const MenuLabel& label : kMenuLabels) {
    bitmapFont.glyphSize = Scaled(label.size);
    bitmapFont.BuildTextImagePlain(label.text, Scaled(label.x), Scaled(label.y), 1, label.slot);
  }
  bitmapFont.SetTextImageVisible(0, kMultiPlayerLabel, kMultiPlayerLabel);
  bitmapFont.SetTextImageVisible(0, kFirstToolsLabel, kLastToolsLabel);

  for (int p = 0; p < kChooserPositions; ++p) PutText(nameTable[p], kSinglePlayerList[p].name);
  for (int p = 0; p < kMultiPlayerPositions; ++p) {
    PutText(nameTable[kMultiPlayerNameBase + p], kMultiPlayerList[p].name);
  }

  for (int slot = 0; slot < 44; ++slot) {
    PutText(nameTable[60 + slot], kRaceNames[slot]);
    if (slot < kSprintSlots) {
      raceItems[slot] = kRacePageItems[slot];
    } else if (slot >= kFirstNumberedSlot) {
      raceItems[slot] = kFirstNumberedItem + (slot - kFirstNumberedSlot);
    }
  }

  for (int i = 0; i < 10; ++i) PutText(nameTable[120 + i], kCardGameNames[i]);
  for (int i = 0; i < 7; ++i) {
    PutText(dominoNames[i], kDominoNames[i]);
    PutText(dominoDescriptions[i], kDominoRules[i]);
  }
  for (int i = 0; i < 8; ++i) PutText(nameTable[130 + i], kHelpTopics[i]);
  for (int i = 0; i < 6; ++i) PutText(nameTable[160 + i], kSpindrelNames[i]);

  for (const ChooserLine& line : kSinglePlayerList) {
    const int entry = SelectedEntry(line);
    if (entry >= 0 && entry < kGameTypeEntries) PutText(gGameTypeNames[entry], line.name);
  }
  for (int i = 0; i < 22; ++i) {
    PutText(gGameTypeNames[kFirstChallengeEntry + i], kShortChallengeNames[i]);
  }
  for (int k = 0; k < 10; ++k) PutText(gGameTypeNames[kFirstTrackEntry + k], kShortTrackNames[k]);
  for (int i = 0; i < 5; ++i) PutText(gGameTypeNames[kFirstSpindrelEntry + i], kSpindrelNames[i]);
}
