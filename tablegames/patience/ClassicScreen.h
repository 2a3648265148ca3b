#pragma once
// The screen that golf, calculation, solitary, pyramid and black hole share:
// the table texture in the card frame's panels, the title, the F1 and F2
// keys, the escape menu, the rules page and the game's own click latch.
#include <cstdint>

#include "platform/Rect.h"

class BitmapFont;
class CardTable;
struct Card;
struct Pile;

// What every classic game keeps beside its piles and counters.
struct ClassicState {
  int32_t phase = 1;       // 1 deal, 2 play
  int32_t rulesFlag = 1;   // 1 playing, 0 the rules page is shown
  int32_t clickLatch = 0;  // set while the left button is up
};

// How one game wears the screen.
struct ClassicLook {
  int32_t titleImage;      // the front end's cached title image
  int32_t frameMode;       // the card frame's animation mode
  int32_t tableStyles;     // "change table" cycles 0 .. tableStyles - 1
  bool middlePanelAt80;    // the frame's middle panel is placed at y = 80
  bool keysOnlyWithLogic;  // F1, F2 and Esc only in frames that run the game
  bool escOnRulesPage;     // Esc opens the menu over the rules page too
  int32_t backY;           // the rules page's "back " button
  bool backBoxUnscaled;    // its pointer box is tested in unscaled units
  const char* const* rules;
  int32_t ruleCount;
};

enum class ClassicAnswer {
  Stay,     // go on with the frame
  Leave,    // F1, F2 or "quit  game": the game resets and returns 0
  NewGame,  // "new game": the game does what its own new game does
};

// Arms the game's latch while the left button is up.
void ArmClassicLatch(ClassicState& s);
// A click the game may take: the button down, its latch and gClickReady set.
bool ClassicClick(const ClassicState& s);
// Takes the click: the game's latch and gClickReady clear.
void TakeClassicClick(ClassicState& s);

// The table in the frame's panels (once the first panel is ready) and the
// title; 1 when the frame's first panel is ready.
bool DrawClassicScreen(CardTable& t, const ClassicLook& look);
// The frame's appear animation step.
void AnimateClassicFrame(CardTable& t, const ClassicLook& look);
// The game's logic runs: the panel ready, the escape menu closed, no rules
// page (under Ctrl+A's overlay it runs on).
bool ClassicLogicRuns(const CardTable& t, const ClassicState& s, bool ready);
// The keys, the escape menu and the rules page. `logicRan` tells whether the
// game's logic ran this frame.
ClassicAnswer RunClassicControls(CardTable& t, ClassicState& s, const ClassicLook& look, bool logicRan);
// The top of the card frame's bottom panel, in pixels.
int ClassicPanelTop(const CardTable& t);
// A layout unit in pixels (times the UI scale, truncated).
int ClassicUnits(double v);

// A classic table's panel, written in the table's units below the panel's
// top: each text and number is drawn in the front end's font and noted for
// the layout watch.
struct ClassicPanelWriter {
  BitmapFont& font;
  int top;
  void Text(const char* s, int x, int y, int size) const;
  void Number(int v, int x, int y, int size) const;
};

// The pointer lies over the rectangle (layout units), and not on Ctrl+A's
// overlay over the table (TableOverlay.h).
bool PointerOver(int x, int y, int w, int h);
// A table's box in pixels from layout units, as PointerOver tests it (its
// corner and its size each scaled): one box for a control's drawing, its
// hit test and its notes in the press record.
plat::Rect ClassicRect(int x, int y, int w, int h);
// The pointer's hit box lies on the box (in pixels), and not on Ctrl+A's
// overlay over the table.
bool PointerOn(const plat::Rect& box);
// The pile's card under the pointer's hit box (Pile::HitTest), where the
// pointer is not on Ctrl+A's overlay over the table.
bool PileUnderPointer(Pile& pile, int32_t* index, const Card* cards, int allowFaceDown);
// A card of a pile that a press takes, for the press record: each card the
// hit test tries (allowFaceDown as it is given), under the pile's name;
// none that Ctrl+A's overlay lies over.
void NotePileCards(const char* name, const Pile& pile, const Card* cards, int allowFaceDown);
// The card of a pile (index as the hit test answered it) took the press.
void NotePileCardTaken(const char* name, const Pile& pile, const Card* cards, int index, int allowFaceDown);

// A game's own parts for RunClassicGame.
struct ClassicHooks {
  void (*reset)(CardTable&);    // counters and piles cleared, phase deal
  void (*newGame)(CardTable&);  // the escape menu's "new game"
  void (*deal)(CardTable&);     // the deal frame
  void (*play)(CardTable&);     // a play frame
  void (*panel)(CardTable&);    // the counters panel
  int32_t resetResult;          // what a mode reset returns
};

// One frame of a classic game (mode 0), or its reset (any other mode):
// 1 stay, 0 leave.
int RunClassicGame(CardTable& t, ClassicState& s, const ClassicLook& look, const ClassicHooks& hooks, int32_t mode);
// The highlight card drawn over a card's place.
void DrawHighlight(CardTable& t, int x, int y);
