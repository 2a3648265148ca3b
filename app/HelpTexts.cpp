// The words of the help screens: the tutorial, the in-game-menu tour, the
// how-to-play panels, the manual and the instructions page. Lower case, in
// the letters and marks the bitmap fonts carry.
#include <cstring>

#include "app/HelpPages.h"
#include "engine/BitmapFont.h"

// Walks the fixed array up to the first null pointer. A blank line is written as "", which is a
// real pointer and counts, so trailing "" entries add to the result: the "super blitz" panel has
// three lines of words and one "", giving 4.
int HelpLineCount(const HelpPage& page) {
  // The bound is tested before the entry is read, so a page that fills all 27 entries and has no
  // null still stops inside the array. The tables rely on aggregate initialization to null the
  // entries they leave out, and the first of those ends the count; the first tutorial page stops
  // at 26.
  int n = 0;
  while (n < 27 && page.lines[n]) ++n;
  return n;
}

// The header's extern declaration gives this const array external linkage; without that include a
// namespace-scope const would be private to this file. Lines are broken by hand, one entry per
// drawn line, so a longer sentence has to be split again here. The three pages hold 26, 25 and 24
// lines, close to the 27 that a page can take.
const HelpPage kTutorialPages[3] = {
    {120, "getting started  pg 1", 29, 17,
     {"welcome to tumblix.", "", "p pauses the game, and p", "again resumes it.", "", "esc opens the in game", "options, with more help.", "", "f1 goes to the game", "types and f2 to the main", "menu. either one quits", "the game.", "", "hold left or right to", "move the shape", "sideways.", "", "the spin button turns", "the shape. by default it", "is the up arrow.", "", "the drop button drops", "the shape. by default it", "is the down arrow.", "", "press next for more."}},
    {120, "getting started  pg 2", 29, 17,
     {"the switch button", "(space bar by default)", "cycles the inactive", "shapes.", "", "controls are set in the", "game options under set", "controls.", "", "spin, drop, left and right", "sensitivity and the speed", "are set in the game", "options or in the in game", "options.", "", "the smart shadow is on", "by default. the arena", "blocks that the shape", "would touch when it", "lands blink faster.", "", "turn it off in the game", "options if you like.", "", "press next for more."}},
    {120, "getting started  pg 3", 29, 17,
     {"hold left or right as", "the shape lands to slide", "it along until a block", "stops it or you let go.", "", "f5 and f6 cycle the", "shape sets, f7 and f8 the", "levels.", "", "f10 turns the music on", "and off.", "", "ctrl r restarts the", "game and keeps the", "cheats.", "", "esc shows more", "instructions about the", "in game options.", "", "this game never ends, so", "take your time.", "", "press exit to leave."}},
};

// These pages have an empty title and a smaller glyph size than the tutorial, so their lines run
// to about twice the length. Their order matters: the third page breaks off in "..." and the
// fourth picks the sentence up again, so the two must stay neighbours.
const HelpPage kGameMenuTourPages[4] = {
    {120, "", 7, 14,
     {"the in game options change options and lead to other parts", "of tumblix. the first two buttons lead to the main menu", "and the game options. spin sens sets how fast a shape turns,", "x sens how fast it moves sideways, speed how fast it falls", "and drop sens how fast it drops. stats opens the statistics", "of the game."}},
    {120, "", 7, 14,
     {"the next button says give up when the never ending", "cheat is on. give up ends the game and checks for a high", "score. otherwise it says restart, and restart keeps all", "the cheats.", "", "to restart with the starting settings and rules, restart", "the game from the main menu instead."}},
    {120, "", 7, 14,
     {"the in game reset keeps a changed scrolling level or", "mentor. for the starting settings use the main menu and", "the tumblix game.", "", "f1 opens the game options. in practice every option is", "unlocked, while other game types ..."}},
    {120, "", 7, 14,
     {"... and challenges lock some of them. the scrolling level,", "maximum speed, lower speed, shape frequencies and the", "other cheats need the cheats on. a changed scrolling", "level resets the game. a game in which shape 1 was ever", "computer controlled is disqualified from the high scores."}},
};

namespace {

// Rows are found by their value and not by their position, because the values have gaps: 8, 17 and
// 32 have no panel. The array takes its size from its rows, so a new panel needs just a row with
// an unused value. The box height is set by hand and does not follow from the line count: "twins"
// with 3 lines and "slow poke" with 5 both use 8 cells.
const HelpPage kPanels[] = {
    {1, "loner", 12, 17,
     {"one active shape.", "", "hold right or left to", "move it, up to spin it", "and down to drop it.", "",
      "clear lines to score."}},
    {2, "blitz ", 11, 18,
     {"one active shape.", "", "each new shape also", "releases up to four", "random ghost shapes", "that fall at the",
      "maximum speed."}},
    {3, "super blitz", 8, 18, {"blitz with the", "scrolling level set", "to super scrolling.", ""}},
    {4, "spin off", 10, 18,
     {"one active shape.", "", "each new shape releases", "up to four shapes just", "like it.", ""}},
    {5, "twos company ", 10, 18,
     {"two active shapes.", "", "each one is human or", "computer controlled.", ""}},
    {6, "threes a crowd ", 10, 18,
     {"three active shapes.", "", "each one is human or", "computer controlled.", ""}},
    {7, "chaos ", 8, 18, {"four active shapes, each", "human or computer", "controlled.", ""}},
    {9, "assembly ", 12, 18,
     {"one active shape and", "three inactive ones.", "", "the switch key (space", "by default) cycles the",
      "inactive shapes.", ""}},
    {10, "dog pile", 10, 18,
     {"one active shape.", "", "when a shape lands, up", "to four shapes just like", "it are released right",
      "above the landing.", ""}},
    {11, "mentor", 16, 18,
     {"one active shape with", "the mentor cheat on.", "", "up to two ghost shapes", "show a good place to",
      "land the shape.", "", "scrolling is on. with", "the cheats on it can be", "changed, which resets",
      "the game.", "", "watch the mentor and", "learn."}},
    {12, "twins", 8, 18, {"twos company with give", "n go set to identical.", ""}},
    {13, "double spin off", 12, 18,
     {"two active shapes.", "", "each new shape releases", "up to two shapes just", "like it.", "",
      "keep both busy."}},
    {14, "double blitz", 10, 18,
     {"two active shapes.", "", "each new shape releases", "up to two random", "shapes.", "", ""}},
    {15, "double dog pile", 12, 18,
     {"two active shapes.", "", "a landing releases up", "to two shapes just like", "it right above the",
      "landing.", "", ""}},
    {16, "assembly line", 8, 18, {"assembly with give n", "go set to identical.", "", ""}},
    {18, "give n go blitz ", 8, 18, {"double blitz with the", "give n go cheat on.", "", ""}},
    {19, "give n go spin off", 8, 18, {"double spin off with", "the give n go cheat on.", "", ""}},
    {20, "give n go dog pile ", 8, 18, {"double dog pile with", "the give n go cheat on.", "", ""}},
    {21, "241", 8, 18, {"one active and one", "inactive shape. two", "shapes for one player.", ""}},
    {22, "442 ", 8, 18, {"two active and two", "inactive shapes. four", "shapes for two players.", ""}},
    {23, "give n go", 18, 18,
     {"two active shapes with", "the give n go cheat.", "", "with the cheat flag on", "give n go can be off,",
      "on or identical.", "", "on. all the shapes must", "land before new ones", "are released.", "",
      "identical. as on, and", "all the shapes are the", "same too.", "", ""}},
    {24, "even steven", 17, 17,
     {"one active shape with", "the even steven cheat.", "", "it can be off, on or", "even more steven.", "",
      "on. all seven shapes", "come before any one of", "them repeats.", "", "even more steven. the",
      "same pattern of shapes", "repeats again and again.", "", ""}},
    {25, "even steven spin off", 6, 18, {"spin off with the even", "steven cheat on.", ""}},
    {26, "break away", 15, 18,
     {"one active shape with", "the break away cheat.", "", "after a cleared line, a", "block above it falls",
      "when no block is right", "above or below it.", "", "blocks break away and", "tumble down into the",
      "gaps below.", "", ""}},
    {27, "quads ", 8, 18,
     {"442 with give n go set", "to identical.", "super scrolling is on.", "", ""}},
    {28, "break away assembly", 8, 18, {"assembly with the", "break away cheat on.", "", ""}},
    {29, "slow poke", 8, 18,
     {"two active shapes.", "", "the computer shape has", "a very low maximum", "speed."}},
    {30, "road block", 8, 18,
     {"four active shapes.", "", "every computer shape", "has a very low", "maximum speed."}},
    {31, "give n go chaos", 6, 18, {"chaos with the give n", "go cheat on.", ""}},
    {33, "assembly blitz", 8, 18,
     {"assembly. activating a", "shape releases up to", "two random shapes.", "", ""}},
    {34, "assembly spinoff", 8, 17,
     {"assembly. activating a", "shape releases up to", "two shapes just like it.", "", ""}},
};

// Here position decides: page n must be entry n - 1, and the value in each row merely repeats that
// number, so moving a row means renumbering it. Pages 2 and 4 end in "..." and run on into the
// next page. In the key lists of pages 10 to 12 the key is padded with spaces to 12 characters, so
// that every action starts at the same character. No page has more than 14 lines.
const HelpPage kManualPages[13] = {
    {1, "main menu", 0, 22,
     {"the main menu leads to everything the", "collection offers.", "",
      "a left click on start game starts the", "current game. a right click starts it with",
      "a random level and random shapes.", "", "a left click on a game type or challenge",
      "makes it the current game, and start game", "then starts it.", "",
      "a right click on a game type or challenge", "launches it at once.", ""}},
    {2, "main menu", 0, 22,
     {"after a game the game types button of the", "main menu becomes restart game. it restarts",
      "the game type or challenge with its first", "rules and settings.", "",
      "options opens the game options of the", "current game type.", "",
      "the bottom of the menu says single player", "or multi player. in single player the",
      "other players of a game type, challenge or", "race with more than one player are",
      "computer controlled ...", ""}},
    {3, "main menu", 0, 22,
     {"... in multi player they can be human", "controlled.", "",
      "by default the second player is human and", "the others are computer controlled, and",
      "any player can be changed.", "", "to watch the computer play, select a game",
      "type or challenge and click demo.", "", "", "", "", ""}},
    {4, "options", 0, 22,
     {"the options explain themselves when they", "are clicked.", "",
      "in practice every option is unlocked. other", "game types and challenges restrict some.", "",
      "a raised speed cannot be lowered again", "after leaving the game options unless the",
      "cheats are on.", "", "with the cheats on the player can lower the", "speed, change ...", "", ""}},
    {5, "options", 0, 22,
     {"... the scrolling level, set the maximum", "speed, change the shape frequencies and any",
      "other cheat. changing the scrolling level", "resets the game.", "",
      "shape frequencies are weights, not", "percentages (0 means never).", "",
      "the arrow keys move the pointer and the", "space bar is the left click.", "",
      "tip. shift f12 when the options are hard", "to see.", ""}},
    {6, "veloxa", 0, 22,
     {"the racing game. the racer is a ball or a", "ship. speed comes from bouncing off and",
      "destroying blocks, from turbo and from", "power ups, and it slowly decays.", "",
      "hitting a block is the only way to reverse.", "", "the race is against the computer or a",
      "person, one lap from the start to the wall", "and back.", "",
      "breakout races make the racer a ball, space", "races a ship. both kinds of track have",
      "objects."}},
    {7, "veloxa", 0, 22,
     {"super races have power ups, turbo races run", "at top speed.", "",
      "clicking a high score in the in game options", "steals it. the target time (only with a",
      "high score) makes the computer finish within", "a couple of seconds of it.", "",
      "     turbo", "     speed boost", "     super steering", "     ghost mode", "     clonkit mode",
      " "}},
    {8, "clonkit", 0, 22,
     {"clear all the bricks.", "", "the switch button swaps control between",
      "the ball and the paddle.", "", "the ball gains power by destroying bricks",
      "and hitting the paddle, and a paddle hit", "gives more.", "",
      "a lost ball is replaced but half the power"}},
    {9, "mouse pointer", 0, 22,
     {"the mouse wheel or plus and minus resize", "the scope.", "",
      "the right button with the wheel, shift with", "the wheel, or shift with plus and minus",
      "zoom.", "", "f12 turns the cross hairs on and off and", "shift f12 changes the lens.", "",
      "f9 switches the wheel control of the scope", "off and on, for mice whose wheel", "misbehaves.",
      ""}},
    {10, "hot keys", 0, 22,
     {"f1          go to game options.", "f2          go to main menu.", "f3          go to the stats.",
      "f4          go to level detail.", "f5          load previous shape.", "f6          load next shape.",
      "f7          load previous level.", "f8          load the next level.",
      "f9          disable enable mouse wheel.", "f12         turn cross hairs on and off.",
      "shift f12   changes lens on scope.", "esc         open in game options.",
      "f10         turn  music on and off", "f11         turn  frame rate on and off."}},
    {11, "hot keys", 0, 22,
     {"p           pause a game.", "q           quit pexmora.", "ctrl r      reset a game.",
      "shift f11   turn game time on and off.", "", "some of these hot keys will not work in ",
      "some of the mini games. "}},
    {12, "controls", 0, 22,
     {"player 1 plays with the keyboard by", "default, player 2 with the joystick.", "",
      "right       right arrow", "left        left arrow", "spin        up arrow", "drop        down arrow",
      "switch      space bar", "", "in races spin moves up, drop moves down", "and switch fires the turbo.", "",
      "", ""}},
    {13, "controls", 0, 22,
     {"to change the controls, select the practice", "game type, open the game options and click",
      "set controls.", "", "there is one set of controls per shape", "1 to 4, and shape n is player n.", "",
      "", ""}},
};

}  // namespace

// Entries run parallel to the lines of manual page 7, counted from 0: index 8 puts "full turbo"
// beside "turbo", 9 "max speed boost" beside "speed boost", and 10 "plus speed boost" beside
// "super steering". Adding or removing a line above the legend on that page means shifting these
// entries as well. The last three entries are not written out and are therefore null.
const char* const kManualLegendRight[14] = {nullptr, nullptr, nullptr, nullptr, nullptr,
                                            nullptr, nullptr, nullptr, "full turbo",
                                            "max speed boost", "plus speed boost"};

// Searches the panel table from the top and hands out a pointer into it. The table has static
// storage, so the pointer stays valid for the whole run and the caller must not free it. Value 9,
// for example, finds the "assembly " row, although that is the eighth one.
const HelpPage* HowToPlayPanel(int value) {
  // The loop variable has to be a reference: with a copy, the address returned below would point
  // at a local that is gone once the function returns.
  for (const HelpPage& p : kPanels) {
    // The first match wins, so a second row with the same value would never be shown. The values
    // in the table are all different.
    if (p.value == value) return &p;
  }
  // Reached for the gaps 8, 17 and 32 as well as for 0, negative values and anything above 34, so
  // a caller has to test the result before using it.
  return nullptr;
}

// Turns a page number that counts from 1 into a pointer into the static page table, which the
// caller does not own.
const HelpPage* ManualPage(int page) {
  // Rejects both ends before the subtraction below: page 0 would give index -1 and page 14 would
  // give 13, one past the last entry. The 13 has to change together with the table's size.
  if (page < 1 || page > 13) return nullptr;
  // Page 1 is entry 0, and page 7, the one with the legend, is entry 6.
  return &kManualPages[page - 1];
}

// Indexed by topic like the paragraph table below, so a topic that moves must move in both. Topic
// 5 has no paragraphs there but still needs its height here.
const int kInstructionPageCells[7] = {24, 22, 25, 27, 16, 27, 26};

// The y values are fixed, so a text that grows can run into the one below it. In topic 0 the first
// paragraph starts at 50 and the next at 182, which leaves 132, or six lines of size 22. Adjacent
// literals are joined into one string, so each piece that ends between two words needs its
// trailing space. Rows with a null text are fillers, and their y and size of 0 carry no position.
const InstructionParagraph kInstructionParagraphs[7][3] = {
    {{50, 22,
      "the start screen leads to all the games, the game options, the quick game, the high "
      "scores and the single or multi player setting. click a game to play it."},
     {182, 22,
      "the quick game picks one of the over 100 games for you. the high scores button shows the "
      "over 1300 high scores."},
     {336, 22,
      "the last button switches between single player (one human player) and multi player (up "
      "to four human players)."}},
    {{50, 22,
      "these are the overall options. each game has options of its own, reached from that game. "
      "choose music from midi, cd player or off. turn mini levels, screen swipes, texture "
      "animation and the frame rate on or off, set the controls and pick the textures used."},
     {0, 0, nullptr},
     {0, 0, nullptr}},
    {{50, 20,
      "tumblix has game types and challenges, reached from its button on the start screen. it "
      "shows the challenges first, and its game types button shows the game types."},
     {290, 20,
      "how to play and getting started below tell you more. controls are set on the tumblix "
      "option screen, one set of controls per shape and player."},
     {0, 0, nullptr}},
    {{50, 20,
      "race to the end of the track and back. the ship keeps losing speed and gains it by "
      "bouncing off or destroying blocks, from turbo and from power ups. only a block reverses "
      "it. click a top time in the high score list to challenge it, and beat it to take the "
      "high score."},
     {0, 0, nullptr},
     {0, 0, nullptr}},
    {{50, 20,
      "plus and minus or the mouse wheel resize the pointer. shift with plus or minus, or the "
      "right button with the wheel, zoom the scope. the arrow keys move the pointer and the "
      "space bar is the left click."},
     {0, 0, nullptr},
     {0, 0, nullptr}},
    {{0, 0, nullptr}, {0, 0, nullptr}, {0, 0, nullptr}},
    {{50, 20,
      "clear the arena as fast as you can. left and right steer the ball, which gains speed and "
      "crushing power from paddle hits and destroyed blocks, and loses them when it drops "
      "through the bottom. esc opens the clonkit options, where a top time shows its replay and "
      "the perfect game scores switch between the two high score lists. a perfect game loses "
      "no ball, otherwise only the one ball down list is reached."},
     {0, 0, nullptr},
     {0, 0, nullptr}},
};

// Each inner pair is one row, key first and action second, although the source sets two rows side
// by side: "f1" is row 1, not part of the "esc" row. These are display texts; changing one does
// not change what a key does.
const char* const kInstructionKeys[15][2] = {
    {"esc", "opens in game options"},  {"f1", "go to game start screen"},
    {"f2", "goes to start screen"},    {"f3", "open stats screen"},
    {"f4", "next cd track"},           {"f5", "loads previous texture"},
    {"f6", "loads next texture"},      {"f7", "loads previous level"},
    {"f8", "loads next level"},        {"f9", "disables mouse wheel"},
    {"f10", "music on/off"},           {"f11", "frame rate on/off"},
    {"f12", "changes scope lense"},    {"ctrl r", "restart game"},
    {"ctrl q", "quit to windows"},
};

// Repeats the word wrap without drawing: it measures word by word, moves a pen to the right and
// lowers y by one size at every wrap. With y 50, size 20 and a text that fills three lines, y goes
// 50, 70, 90 and the result is 110. It has to break lines exactly as the drawing does, or whatever
// is placed by the result will be off by whole lines.
int WrappedBottom(const BitmapFont& font, const char* text, int x, int y, int size, int maxWidth) {
  // A null text takes up no height at all, whereas an empty string skips the loop and still counts
  // as one line, returning y + size.
  if (!text) return y;
  // The limit is an absolute x position, like the pen, and not a width: x 40 with maxWidth 500
  // gives 540.
  const int limit = x + maxWidth;
  int pen = x;
  // The extra character holds the terminator when a piece uses the full kWrapWordChars.
  char word[kWrapWordChars + 1];
  const char* p = text;
  while (*p) {
    // A word longer than kWrapWordChars is cut into pieces of that length, each measured and
    // wrapped by itself, so such a word can break in the middle.
    int n = 0;
    while (p[n] && p[n] != ' ' && n < kWrapWordChars) ++n;
    // One following space belongs to the word and counts in its width. It also keeps the loop
    // moving: at a second space in a row the scan above finds no letters, and taking the space
    // makes n 1 instead of 0. After a full-length piece the space is left for the next round.
    if (p[n] == ' ' && n < kWrapWordChars) ++n;
    // The piece is copied out so that it can be terminated; the text itself runs on past this
    // word.
    std::memcpy(word, p, static_cast<size_t>(n));
    word[n] = '\0';
    p += n;
    const int width = font.MeasureText(word, size);
    // The comparison is strict, so a piece that ends exactly on the limit wraps: with limit 540
    // and the pen at 480, a width of 59 stays and 60 moves down. The trailing space is part of
    // that width. The test also applies to the first piece of a line, so one as wide as the box
    // lowers y even with the pen at x.
    if (!(pen + width < limit)) {
      pen = x;
      y += size;
    }
    // Runs after a wrap too, so the piece that did not fit becomes the start of the new line.
    pen += width;
  }
  // Up to here y is the top of the last line; adding one size gives its bottom.
  return y + size;
}
