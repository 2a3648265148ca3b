// The computer player's step view: each rated placement drawn over the
// arena on white, with the rating weights on live sliders, held until N is
// pressed afresh or passed at once while B is held. An arena that would run
// off the screen is drawn whole at a smaller cell. The key that leaves the
// view is the view's press: held on, it acts on nothing behind the view.
// The wait reads the mouse and the keyboard, shows the page and sleeps
// 20 ms a pass through the engine's wait; the window's messages are
// watched, and a request to quit ends the wait and is left for the
// program's own loop.
#include "tumblix/StepView.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "engine/Bob.h"
#include "engine/ControlWatch.h"
#include "engine/Display.h"
#include "engine/Input.h"
#include "engine/Slider.h"
#include "engine/TextButton.h"
#include "platform/Clock.h"
#include "platform/Window.h"
#include "tumblix/Arena.h"
#include "tumblix/Player.h"

StepViewState gStepView;

const StepViewWeight kStepViewWeights[10] = {
    {7, "down 4: %d"},         {8, "down 3: %d"},         {19, "side full : %d"}, {20, "side single : %d"},
    {23, "Height : %d"},       {28, "Width Penalty : %d"}, {27, "Over Penalty : %d"},
    {29, "Valley Penalty : %d"}, {33, "Overhang : %d"},      {32, "Slide : %d"},
};

namespace {

constexpr int kKeyN = 0x31, kKeyB = 0x30, kKeyJ = 0x24;
constexpr int kFirstSliderWidget = 40;  // the int sliders 40..49 of the runners' pool
constexpr uint32_t kPassMs = 20;
constexpr uint16_t kWhite = 0xFFFF, kGridBlue = 0x001F, kBlack = 0x0000;
// The view as a layout watch names it: a page over the whole screen.
constexpr const char* kPage = "step view";
const uint32_t kTextBlack = MakeColorRef(0, 0, 0);

// The window's messages since the last look: true when one asks to quit.
// Every message goes back to the queue in its order for the program's loop;
// of the pointer's moves only the last is kept (the loop takes one message
// a frame, and a long wait would otherwise leave it thousands behind), and
// it gives the pointer's place in the window.
bool TakeMessages(bool* moved, int64_t* lastMove) {
  std::vector<plat::Message> seen;
  bool quit = false;
  plat::Message m;
  while (plat::PeekMessage(&m)) {
    quit |= m.type == plat::MsgType::Quit || m.type == plat::MsgType::Close || m.type == plat::MsgType::Destroy;
    if (m.type == plat::MsgType::MouseMove) {
      *moved = true;
      *lastMove = m.lParam;
      continue;
    }
    seen.push_back(m);
  }
  for (const plat::Message& msg : seen) plat::PostMessage(msg.type, msg.wParam, msg.lParam);
  if (*moved) plat::PostMessage(plat::MsgType::MouseMove, 0, *lastMove);
  return quit;
}

bool QuitRequested() {
  bool moved = false;
  int64_t move = 0;
  return TakeMessages(&moved, &move);
}

// Mouse and keyboard read afresh; the pointer follows the mouse (in a
// window, the system cursor's place; full screen, the mouse's motion); the
// click latches come back while no button is down. True on a request to
// quit.
bool ReadInput() {
  ReadKeyboard();
  ReadMouse();
  bool moved = false;
  int64_t move = 0;
  const bool quit = TakeMessages(&moved, &move);
  if (gDisplayWindowed && moved) {
    gPointerX = static_cast<int32_t>(static_cast<float>(move & 0xFFFF) * gWindowScaleX);
    gPointerY = static_cast<int32_t>(static_cast<float>((move >> 16) & 0xFFFF) * gWindowScaleY);
  } else if (!gDisplayWindowed) {
    gPointerX = std::clamp(gPointerX + gMouseState.x, 0, 800);
    gPointerY = std::clamp(gPointerY + gMouseState.y, 0, 600);
  }
  gPointerBob.x = gPointerX;
  gPointerBob.y = gPointerY;
  if (!gMouseButtons[0] && !gMouseButtons[1]) {
    gClickReady = 1;
    gMouseReleased = 1;
  }
  return quit;
}

void Line(Surface* s, int x0, int y0, int x1, int y1, uint16_t colour) {
  const Rect r{std::max(x0, 0), std::max(y0, 0), std::min(x1, s->Width()), std::min(y1, s->Height())};
  if (!r.Empty()) s->Fill(colour, &r);
}

// A block of the arena's skins drawn into a cell of the given size.
void Block(Surface* s, const Arena& a, int32_t value, int x, int y, int cs) {
  const BOB* bob = value >= 1 && value <= 112 ? a.blockBobs[value - 1] : nullptr;
  Surface* frame = bob && bob->state ? bob->frames[std::clamp(bob->currFrame, 0, kBobMaxFrames - 1)] : nullptr;
  if (!frame) frame = bob && bob->state ? bob->frames[0] : nullptr;
  const Rect dst{x, y, x + cs, y + cs};
  if (frame) {
    const Rect src{0, 0, bob->width, bob->height};
    s->Blit(&dst, *frame, &src, plat::kBlitKeySource);
  } else {
    s->Fill(0x8410, &dst);
  }
}

// Where the view draws the arena: as the game places it, or, where that
// puts rows off the screen (an arena taller than the screen, or one that
// the level and the camera place low or high), the whole arena fitted
// between y 20 and 580 at a smaller cell, centred on its columns.
struct ArenaLayout {
  int left = 0, top = 0, cell = 1;
};

ArenaLayout LayOut(const Arena& a) {
  constexpr int kScreenHeight = 600, kMargin = 20;
  const int cs = std::max(a.cellSize, 1);
  const int n = a.PlayColumns(), rows = std::max(a.PlayRows(), 1);
  ArenaLayout l;
  a.CellToScreen(&l.left, &l.top, 0, 0);
  l.cell = cs;
  if (l.top >= 0 && l.top + rows * cs <= kScreenHeight) return l;
  l.cell = std::clamp((kScreenHeight - 2 * kMargin) / rows, 1, cs);
  l.left += n * (cs - l.cell) / 2;
  l.top = kMargin;
  return l;
}

// One cell of the grid in the view: (row, column) wrapped into the arena's
// columns, with a shape's pixel offsets scaled to the view's cell.
void CellAt(const ArenaLayout& l, const Arena& a, int row, int column, int* x, int* y) {
  const int n = std::max(a.PlayColumns(), 1);
  *x = l.left + ((column % n + n) % n) * l.cell;
  *y = l.top + row * l.cell;
}

// The arena on white: its cells, the grid of its cells in blue, the shapes
// in play and the trial placement's cells as black squares.
void DrawArena(Surface* s, const Player& shape, const StepViewPlacement& v) {
  const Arena& a = *shape.arena;
  const int cs = std::max(a.cellSize, 1);
  const int n = a.PlayColumns(), rows = a.PlayRows();
  const ArenaLayout l = LayOut(a);
  const int cell = l.cell;
  gStepView.arenaLeft = l.left;
  gStepView.arenaTop = l.top;
  gStepView.arenaCell = cell;
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < n; ++c) {
      int x = 0, y = 0;
      CellAt(l, a, r, c, &x, &y);
      if (y + cell < 0 || y > 600 || x + cell < 0 || x > 800) continue;
      if (a.grid[r][c] >= 1) Block(s, a, a.grid[r][c], x, y, cell);
    }
  }
  const int left = l.left, top = l.top;
  const int right = std::min(left + n * cell, 800), bottom = std::min(top + rows * cell, 600);
  for (int c = 0; c <= n; ++c) Line(s, left + c * cell, std::max(top, 0), left + c * cell + 1, bottom, kGridBlue);
  for (int r = 0; r <= rows; ++r) Line(s, std::max(left, 0), top + r * cell, right, top + r * cell + 1, kGridBlue);
  if (ControlWatchOn()) {
    NoteControl("arena grid", kPage,
                plat::Intersect(Rect{left, top, left + n * cell + 1, top + rows * cell + 1}, Rect{0, 0, 800, 600}));
  }
  for (const Player* p : shape.partners) {
    if (!p || !p->hasShape) continue;
    for (int i = 0; i < 16; ++i) {
      if (p->cells[i] == 0) continue;
      int x = 0, y = 0;
      CellAt(l, a, p->row + i / 4, p->column + i % 4, &x, &y);
      Block(s, a, static_cast<int32_t>(p->cells[i]), x + p->subX * cell / cs, y + p->subY * cell / cs, cell);
    }
  }
  if (!v.cells) return;
  const int inset = std::max(cell / 10, 1);
  for (int i = 0; i < 16; ++i) {
    if (v.cells[i] == 0) continue;
    int x = 0, y = 0;
    CellAt(l, a, v.row + i / 4, v.column + i % 4, &x, &y);
    const Rect r{x + inset, y + inset, x + cell - inset, y + cell - inset};
    s->Fill(kBlack, &r);
  }
}

// The placement's lines stand at x 4, at height 14, or smaller (down to 8)
// where the widest would run into the arena's grid: they end at least 4
// pixels left of its left line.
constexpr int kLinesX = 4, kLinesHeight = 14, kSmallestLinesHeight = 8, kLinesGap = 4;

int LineWidth(const char* text, int height) {
  int width = 0;
  MeasureButtonText(text, -height, "Arial", 1, 1, &width, nullptr);
  return width;
}

int LinesHeight(const char (*lines)[160], int n, int room) {
  int height = kLinesHeight;
  const auto widest = [&](int h) {
    int w = 0;
    for (int i = 0; i < n; ++i) w = std::max(w, LineWidth(lines[i], h));
    return w;
  };
  while (height > kSmallestLinesHeight && widest(height) > room) --height;
  return height;
}

void Text(Surface* s, const char* text, int x, int y, int height) {
  DrawTextFont(text, x, y, kTextBlack, s, -height, "Arial", 1, 1);
  if (ControlWatchOn()) NoteControl(text, kPage, FaceTextBox(text, x, y, -height, "Arial", 1, 1));
}

// One picture of the view: the arena, the placement's lines, the sliders
// (which take the pointer's presses) with their labels and the keys.
void DrawView(Player& shape, const StepViewPlacement& v) {
  Surface* s = gBackBuffer;
  if (!s) return;
  s->Fill(kWhite, nullptr);
  NotePanel(kPage, Rect{0, 0, s->Width(), s->Height()}, Rect{0, 0, s->Width(), s->Height()});
  DrawArena(s, shape, v);
  char text[7][160];
  char line[160];
  const struct {
    const char* format;
    int a, b, c, d;
  } lines[7] = {
      {"score=%d up=%d, slide=%d, overhang=%d", v.rating, v.top, v.slide, v.overhang},
      {"down=%d, width=%d, over=%d, edge=%d", v.supported, v.width, v.over, v.edge},
      {"Down Score=%d, Side Score=%d,", v.downScore, v.sideScore, 0, 0},
      {"Line Score=%d, Over Score=%d,", v.lineScore, v.overScore, 0, 0},
      {"AI Width Score=%d, Valley Score=%d,", v.widthScore, v.valleyScore, 0, 0},
      {"Slide Score=%d, Overhang Score=%d,", v.slideScore, v.overhangScore, 0, 0},
      {"Height Score=%d;", v.heightScore, 0, 0, 0},
  };
  for (int i = 0; i < 7; ++i) {
    std::snprintf(text[i], sizeof text[i], lines[i].format, lines[i].a, lines[i].b, lines[i].c, lines[i].d);
  }
  const int height = LinesHeight(text, 7, gStepView.arenaLeft - kLinesGap - kLinesX);
  for (int i = 0; i < 7; ++i) Text(s, text[i], kLinesX, 10 + 20 * i, height);
  Text(s, "(N) Next Cycle, (B) Quit", 550, 10, 14);
  int32_t* w = shape.arena->aiWeights;
  for (int k = 0; k < 10; ++k) {
    int32_t& weight = w[kStepViewWeights[k].word];
    RunIntSlider(kFirstSliderWidget + k, 690, 60 + 20 * k, 60, -50, 200, &weight, 4);
    NoteSlider(kStepViewWeights[k].label, gIntSliders[kFirstSliderWidget + k], kPage);
    std::snprintf(line, sizeof line, kStepViewWeights[k].label, weight);
    Text(s, line, 570, 50 + 20 * k, 12);
  }
}

}  // namespace

bool StepViewAsked(int stepView) { return stepView == 1 || (gKeyState[kKeyJ] && IsCtrlDown()); }

void BeginStepView() { gStepView.nHeld = gKeyState[kKeyN] ? 1 : 0; }

int ShowStepView(Player& shape, const StepViewPlacement& placement) {
  if (!shape.arena || !gBackBuffer) return 1;
  // A request to quit already waiting: nothing is shown or waited for.
  if (QuitRequested()) {
    ++gStepView.quitEnded;
    return 0;
  }
  StepViewState& v = gStepView;
  ++v.shown;
  const int n = std::max(shape.Columns(), 1);
  const int d = ((placement.column - shape.column) % n + n) % n;
  v.columnOffset = placement.column < 0 ? -1 : std::min(d, n - d);
  plat::ShowSystemCursor(true);
  int result = 1;
  v.waiting = 1;
  for (;;) {
    DrawView(shape, placement);
    FlipScreen();
    if (ReadInput()) {
      ++v.quitEnded;
      result = 0;
      break;
    }
    const bool n = gKeyState[kKeyN] != 0;
    const bool fresh = n && !v.nHeld;
    v.nHeld = n ? 1 : 0;
    if (gKeyState[kKeyB]) {
      ++v.passedByB;
      gKeyReleased = 0;  // the press is the view's: held on, it acts on nothing behind it
      break;
    }
    if (fresh) {
      ++v.advanced;
      gKeyReleased = 0;  // the press is the view's
      break;
    }
    ++v.passes;
    gWaitSource(plat::TickCount(), kPassMs);
  }
  v.waiting = 0;
  plat::ShowSystemCursor(false);
  return result;
}
