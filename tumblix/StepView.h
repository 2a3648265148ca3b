#pragma once
// The computer player's step view: after each placement it rates, the
// rating shows the arena on white with its cells, the shapes and the trial
// placement (the whole arena on the screen, at a smaller cell where it
// would run off it), ten live sliders over the rating weights and the
// placement's counts and terms, and waits until N is pressed afresh (the
// next placement) or while B is held (every further placement passes at
// once); the key that leaves it acts on nothing behind it.
// The wait holds the frame; a request to quit (the close button, Ctrl+C,
// SIGTERM) ends it at once and is left for the program's own loop.
#include <cstdint>

class Player;

// One rated placement as the view shows it.
struct StepViewPlacement {
  const uint32_t* cells = nullptr;  // the trial rotation's 4 x 4 cells
  int32_t row = 0, column = 0;      // where it came to rest
  // Counts: the top cell's row, cells supported, tucked under a block, with
  // a block higher above them, at or above the danger row, the matrix
  // columns used and the cells touching something sideways.
  int32_t top = 0, supported = 0, slide = 0, overhang = 0, over = 0, width = 0, edge = 0;
  // Terms of the rating: landing, contacts, rows, the high-placement and
  // danger penalties (negative), width (no term uses it), valleys
  // (negative), tucked cells, overhang and height.
  int32_t downScore = 0, sideScore = 0, lineScore = 0, overScore = 0, widthScore = 0, valleyScore = 0,
          slideScore = 0, overhangScore = 0, heightScore = 0;
  int32_t rating = 0;
};

// What the view keeps between its passes and placements.
struct StepViewState {
  uint32_t nHeld = 0;      // N was down at the last read: a new press must come after a release
  uint32_t waiting = 0;    // 1 while a placement waits
  int32_t shown = 0;       // placements shown since the start of the run
  int32_t passes = 0;      // passes of the wait since the start of the run
  int32_t advanced = 0;    // placements left by a fresh N
  int32_t passedByB = 0;   // placements passed while B was held
  int32_t quitEnded = 0;   // waits ended by a request to quit
  // How far the last placement shown lies from the shape's own column
  // (wrapping; -1 for the column off the left edge that a shape without
  // wrap-around is also tried in).
  int32_t columnOffset = 0;
  // Where the last picture drew the arena: its top-left corner and its cell.
  int32_t arenaLeft = 0, arenaTop = 0, arenaCell = 0;
};
extern StepViewState gStepView;

// Whether a rating opens the view: asked by its caller, or by J held with
// Ctrl. An open view takes N as pressed afresh only after a release from
// what the frame read.
bool StepViewAsked(int stepView);
void BeginStepView();

// The view of one rated placement of the shape: 1 to go on rating, 0 when a
// request to quit ended it (the rating then goes on without the view).
int ShowStepView(Player& shape, const StepViewPlacement& placement);

// The ten weights the view's sliders edit, in their order, with the
// sliders' labels.
struct StepViewWeight {
  int word;
  const char* label;
};
extern const StepViewWeight kStepViewWeights[10];
