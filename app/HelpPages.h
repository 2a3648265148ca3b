#pragma once
// The help screens: the getting-started tutorial and the how-to-play panels
// over a Tumblix game, the instructions page (screen 31) and the manual that
// opens over the main menu or the race. Their state and their texts.
#include <cstdint>

class BitmapFont;

extern int32_t gGettingStartedPage;  // tutorial page 0..2
extern int32_t gGameMenuTourPage;    // in-game-menu page 0..3
extern uint32_t gGameMenuTourArmed;  // mouse button 0 was up since a page button last acted
extern uint32_t gInstructionsReset;  // the next instructions frame starts at the first topic
extern int32_t gInstructionsTopic;   // shown instructions topic 0..6
extern int32_t gMainMenuButton;      // last main-menu button value; 4 opens the Tumblix topic

// A page of help text: the title, the glyph size of its lines, for a
// how-to-play panel its box height in cells and its start-game value, and
// the lines (a null entry ends them).
struct HelpPage {
  int value;
  const char* title;
  int cells;
  int size;
  const char* lines[27];
};

int HelpLineCount(const HelpPage& page);

// Whether the pointer lies on the getting-started tutorial's panel where the
// frame draws it over the screen (its pages at the left edge, or those about
// the in-game menu along the bottom while that menu is open).
bool PointerOnTutorial();

// The three tutorial pages and the four pages about the in-game menu.
extern const HelpPage kTutorialPages[3];
extern const HelpPage kGameMenuTourPages[4];
// The how-to-play panel of a start-game value, or nullptr.
const HelpPage* HowToPlayPanel(int value);
// Manual page 1..13, or nullptr.
const HelpPage* ManualPage(int page);
// The second column of manual page 7's power-up legend (lines 9..11; null
// where a line has none).
extern const char* const kManualLegendRight[14];

// The instructions page: the paragraphs of a topic (null ends them) with
// their y and glyph size, the page box heights in cells, and the fifteen hot
// keys with their actions.
struct InstructionParagraph {
  int y;
  int size;
  const char* text;
};
extern const InstructionParagraph kInstructionParagraphs[7][3];
extern const int kInstructionPageCells[7];
extern const char* const kInstructionKeys[15][2];

// The bottom of a paragraph as BitmapFont::DrawWrapped lays it out (the y
// below its last line).
int WrappedBottom(const BitmapFont& font, const char* text, int x, int y, int size, int maxWidth);

// The right end of a manual page line as the page draws it (a key line in
// two columns, the action at x 315).
int ManualLineRight(const BitmapFont& font, const char* line);

// Opens the manual at a page (1 from the main menu, 6 from the race).
void OpenManual(int firstPage);
// The game type of the running game mode's current stage, or -1 when no
// mode runs or its stage lies outside the record.
int CurrentStageGameType();
