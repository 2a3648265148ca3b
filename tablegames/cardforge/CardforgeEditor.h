#pragma once
// The Cardforge editor's state, kept for the whole run (none of it is saved).
#include <cstdint>

extern int32_t gCardforgeEditorReset;   // 1: clear the definition on the next frame
extern int32_t gCardforgeNewCount;      // "how many" stacks the next placement makes, 1..13
extern int32_t gCardforgeNewX;          // "x-pos" of the first new stack, 0..740
extern int32_t gCardforgeNewY;          // "y-pos" of the new stacks, 0..500
extern int32_t gCardforgeNewSpacing;    // "x spacing" added to the card width
extern float gCardforgeStepTimer;       // hold-to-repeat of the position arrows
extern int32_t gCardforgeHoverStack;    // stack under the pointer, -1 none
extern int32_t gCardforgeHoverCard;
extern int32_t gCardforgeSelectedStack;  // the stack whose pages are shown
// Page of the stack panel: 0 closed, 1 layout, 2 and 20 stack attributes,
// 10 stack text, 3 to 6 rules.
extern int32_t gCardforgeEditorPage;
extern int32_t gCardforgeRepositionPanel;
extern int32_t gCardforgePanelX, gCardforgePanelY;
extern int32_t gCardforgeAttributesPage;  // 0 closed, 1 shown, 2 the description typed
extern int32_t gCardforgeTitleEntry;      // 1 while the title is typed
extern int32_t gCardforgeTextEntry;       // 1 while any text of the editor is typed
// The floating panel of the stack pages, as the editor names it to a layout
// watch (engine/ControlWatch.h).
inline constexpr const char* kCardforgeStackPanel = "stack panel";

class BitmapFont;
// A word of the font that is a button of the editor, at layout (x, y) and
// `size` layout pixels high: drawn there, lit while the pointer is over its
// cells and pressed there (a left press the click gate lets through), noted
// in the press record in `panel`. `live` false: drawn, taking no press.
bool RunCardforgeWord(BitmapFont& font, const char* text, int x, int y, int size, const char* panel, bool live = true);
// An arrow sprite (0 up, 1 down) at layout (x, y): drawn, and pressed where
// it is drawn.
bool RunCardforgeArrow(int which, int x, int y, const char* panel);

// What Ctrl+C copies of a stack and Ctrl+V (or, the text alone, Ctrl+D) pastes.
struct CardforgeStackClipboard {
  int32_t attributes[30];
  int32_t ruleWords[30];
  int32_t stackType, fanStepX, fanStepY, faceUpOnDeal, collision;
  char stackText[2000];
};
extern CardforgeStackClipboard gCardforgeClipboard;

// The file the game in the editor was read from, as the game opens it;
// empty for a new game. "save" may write over this file and no other.
extern char gCardforgeEditedFile[600];

// The save's file name for a title: the current library folder's (editing a
// library game) or "Cardforge/new games/", with the title made a file name
// by the one rule of typed names (plat::CleanFileName). False (and empty)
// when nothing of the title is left for a file name.
bool CardforgeEditorSavePath(const char* title, int32_t editExisting, char* out, int size);

// The stack panel of a page, from its anchor (gCardforgePanelX, Y) in layout
// units: the backdrop the page draws and every control's hit area.
struct CardforgePanelBox {
  int left, top, right, bottom;
};
CardforgePanelBox CardforgePanelBoxOf(int page);
// The top of the bottom button row ("new stack", "game attributes", "save").
constexpr int kCardforgeBottomRowY = 575;
// Moves the panel's anchor the least that puts the page's box inside the
// screen above the bottom button row (it shows there while a page is open,
// though it takes no click); a box that already lies there is left where it is.
void KeepCardforgePanelOnScreen(int page);

// Where a value row of the stack and rules pages puts its value and its two
// arrows, in layout units (X the panel's anchor; the value drawn at
// (valueX, valueY) at `size`, the arrows at y arrowY): the arrows at X + 100
// and X + 140, moved right the least that clears the widest value the row
// can show (`widest`), as far as the panel's room allows; a value that
// still runs under the up arrow (`shown`) is drawn smaller, to end before
// it. A value whose glyphs end above the arrows (the foot row of a glyph's
// cell shows nothing) leaves them where they are.
struct CardforgeValueRowPlace {
  int upX, downX;  // the arrows' left ends
  int valueSize;   // the value's glyph size (before the UI scale)
};
class BitmapFont;
CardforgeValueRowPlace PlaceCardforgeValueRow(const BitmapFont& font, int X, int valueX, int valueY, int size,
                                              int arrowY, const char* widest, const char* shown);
