// The menus that float over a running screen in the top-left corner (the
// arena games' menu, the card games' menu and the main menu's exit box) and
// the exit popup at the pointer. Each draws itself at once, grows its outline
// edge by edge, reads the latched mouse input and answers a code that its
// caller acts on. A menu takes no click until its outline has reached its
// first row; such a click stays latched for whoever comes next.
#include "common/FrontEnd.h"

#include <string>

#include "engine/BobDraw.h"
#include "engine/ControlWatch.h"
#include "engine/FrameTiming.h"
#include "engine/Input.h"
#include "engine/PressRecord.h"

namespace {

// Layout pixels at the UI scale, truncated.
int S(float v) { return static_cast<int>(v * gUiScale); }

bool Over(int x, int y, int w, int h) { return BobOverlapsRect(&gPointerBob, x, y, w, h) != 0; }

// An item that was never laid out (no items yet) counts as not grown.
bool Grown(const BoxFrames& frames, int n) {
  return n >= 0 && n < BoxFrames::kItems && frames.items[n] && frames.items[n]->done;
}

void Grow(BoxFrames& frames, int n) {
  if (n >= 0 && n < BoxFrames::kItems) frames.DrawGrowingEdge(frames.items[n]);
}

// Grows items [from, to] of the frame.
void GrowRange(BoxFrames& frames, int from, int to) {
  for (int n = from; n <= to; ++n) Grow(frames, n);
}

struct Point {
  int x = 0, y = 0;
};

Point At(const BoxFrames& frames, int n) {
  if (n < 0 || n >= BoxFrames::kItems || !frames.items[n]) return {};
  return {frames.items[n]->x, frames.items[n]->y};
}

// The panel texture stretched behind a row.
void Backdrop(BOB& backdrop, int x, int y, int w, int h) {
  SetBobPosition(&backdrop, x, y);
  DrawBobScaled(&backdrop, w, h, gBackBuffer, 0);
}

// Item layouts: orientation, position, length in cells; every item runs in
// direction 1 and starts uncompleted.
constexpr uint32_t kH = 0, kV = 1;

void Edge(BoxFrames& frames, int n, uint32_t vertical, int x, int y, int cells) {
  frames.SetItem(n, vertical, x, y, vertical ? 0 : cells, vertical ? cells : 0, 1, 0);
}

// The yes/no box: four outer edges, the divider under the title and the one
// between the two answers. (x, y) is its top-left corner in screen pixels.
// The answers' divider starts below the title's divider (whose line shows
// from y + 30 to y + 35), so that it never runs through the title, and
// meets the foot of the box.
void LayoutYesNoBox(BoxFrames& frames, int x, int y) {
  frames.itemCount = 6;
  Edge(frames, 0, kH, x, y, 10);
  Edge(frames, 1, kV, x, y, 4);
  Edge(frames, 2, kV, x + S(10 * 20 - 3), y, 4);
  Edge(frames, 3, kH, x, y + S(4 * 20), 10);
  Edge(frames, 4, kH, x, y + S(30), 10);
  Edge(frames, 5, kV, x + S(10 * 20 / 2), y + S(40), 2);
}

// The yes/no box for a layout watch: the box its edges enclose, its lines
// and its texts.
constexpr const char* kYesNoBox = "yes/no box";

void NoteYesNoBox(const BoxFrames& frames) {
  if (!ControlWatchOn()) return;
  Rect box{};
  for (int n = 0; n < 6; ++n)
    if (frames.items[n]) box = UnionOf(box, BoxFrameItemExtent(*frames.items[n]));
  NotePanel(kYesNoBox, box, box);
  for (int n = 0; n < 6; ++n)
    if (frames.items[n]) NoteLine(("box line " + std::to_string(n)).c_str(), kYesNoBox, BoxFrameItemExtent(*frames.items[n]));
}

// The yes/no box of the exit box and the exit popup: 0 "yes" clicked, 2 a
// click anywhere else, 1 nothing yet.
int RunYesNoBox(FrontEnd& fe, BoxFrames& frames) {
  const Point title = At(frames, 0), answers = At(frames, 4), divider = At(frames, 5);
  if (Grown(frames, 5)) {
    NoteYesNoBox(frames);
    Backdrop(fe.textBackdrop, answers.x, answers.y, S(100), S(50));
    Backdrop(fe.textBackdrop, divider.x, answers.y, S(100), S(50));
    NotePressable("yes", kYesNoBox, Rect{answers.x, answers.y, answers.x + S(100), answers.y + S(50)});
    NotePressable("no", kYesNoBox, Rect{divider.x, answers.y, divider.x + S(100), answers.y + S(50)});
    const bool overYes = Over(answers.x, answers.y, S(100), S(40));
    const bool overNo = Over(answers.x + S(120), answers.y, S(100), S(40));
    fe.font.DrawText("yes", answers.x + S(20), answers.y + S(10), S(30), 1, overYes ? 3 : 1, 0);
    NoteFontText(fe.font, "yes", answers.x + S(20), answers.y + S(10), S(30), kYesNoBox);
    fe.font.DrawText("no", answers.x + S(130), answers.y + S(10), S(30), 1, overNo ? 3 : 1, 0);
    NoteFontText(fe.font, "no", answers.x + S(130), answers.y + S(10), S(30), kYesNoBox);
    // The title at size 24: it ends inside the strip, above its divider and
    // left of the box's right edge.
    Backdrop(fe.textBackdrop, title.x, title.y, S(200), S(30));
    fe.font.DrawText("exit quorvel", title.x + S(6), title.y + S(5), S(24), 1, 1, 0);
    NoteFontText(fe.font, "exit quorvel", title.x + S(6), title.y + S(5), S(24), kYesNoBox);
  }
  // The cascade: 0; 1 and 2; 3 and 4; 5.
  Grow(frames, 0);
  if (Grown(frames, 0)) GrowRange(frames, 1, 2);
  if (Grown(frames, 2)) GrowRange(frames, 3, 4);
  if (Grown(frames, 4)) Grow(frames, 5);

  if (Grown(frames, 5)) NotePressModal(kYesNoBox);
  if (Grown(frames, 5) && gMouseButtons[0] && gClickReady) {
    gClickReady = 0;
    const bool yes = Over(answers.x, answers.y, S(100), S(50));
    if (PressRecordOn()) {
      // Any press but on "yes" answers "no".
      if (yes) NotePressTaken("yes", kYesNoBox, Rect{answers.x, answers.y, answers.x + S(100), answers.y + S(50)});
      else NotePressTaken("no", kYesNoBox);
    }
    return yes ? 0 : 2;
  }
  return 1;
}

// One row of a column menu: the item it sits on, its label and its code.
struct MenuRow {
  int item;
  const char* label;
  int code;
  int textSize = 25;
  int textX = 10;
};

// The key hint drawn beside a row of the arena games' menu.
enum class Hint { None, F, Space, CtrlR };
struct ArenaRow {
  MenuRow row;
  Hint hint;
  int number;  // the function key's number
};

const ArenaRow kArenaRows[] = {
    {{0, "main menu", 2}, Hint::F, 2},
    {{3, "stats", 3}, Hint::F, 3},
    {{4, "next level", 4}, Hint::F, 8},
    {{5, "previous level ", 5, 24, 7}, Hint::F, 7},
    {{6, "next shape", 6}, Hint::F, 6},
    {{7, "previous shape", 7, 24}, Hint::F, 5},
    {{8, "new brick", 8}, Hint::Space, 0},
    {{9, "restart game", 9}, Hint::CtrlR, 0},
    {{10, "resume game", 0}, Hint::None, 0},
};

void DrawKeyHint(BitmapFont& font, const ArenaRow& r, int x, int rowY) {
  switch (r.hint) {
    case Hint::F:
      font.DrawText("f", x + S(5), rowY + S(15), S(20), 1, 1, 0);
      font.DrawNumber(r.number, x + S(20), rowY + S(15), S(18), 1);
      break;
    case Hint::Space:
      font.DrawText("spc", x + S(5), rowY + S(15), S(16), 1, 1, 0);
      break;
    case Hint::CtrlR:
      font.DrawText("ctr", x + S(5), rowY + S(5), S(14), 0, 1, 0);
      font.DrawText("r", x + S(20), rowY + S(15), S(16), 1, 1, 0);
      break;
    case Hint::None:
      break;
  }
}

// A row a press takes: its box as drawn, where it lights up under the
// pointer and where a press is tested.
Rect RowBox(Point at) { return Rect{at.x, at.y, at.x + S(240), at.y + S(40)}; }
bool OverBox(const Rect& r) { return Over(r.left, r.top, r.Width(), r.Height()); }

void DrawRow(FrontEnd& fe, const MenuRow& row, Point at, bool hover, const char* panel, const char* menu) {
  NotePressable(row.label, menu, RowBox(at));
  Backdrop(fe.textBackdrop, at.x, at.y, S(240), S(40));
  fe.font.DrawText(row.label, at.x + S(row.textX), at.y + S(10), S(row.textSize), 1, hover ? 3 : 1, 0);
  NoteFontText(fe.font, row.label, at.x + S(row.textX), at.y + S(10), S(row.textSize), panel);
}

// A menu's panel for a layout watch: its rows' backdrops and the lines of its
// frame that it grows (items [first, last]), the lines inside it.
void NoteMenuPanel(const char* name, const BoxFrames& frames, const MenuRow* rows, int rowCount, int first,
                   int last) {
  if (!ControlWatchOn()) return;
  Rect box{};
  for (int r = 0; r < rowCount; ++r) {
    const Point at = At(frames, rows[r].item);
    box = UnionOf(box, Rect{at.x, at.y, at.x + S(240), at.y + S(40)});
  }
  for (int n = first; n <= last; ++n)
    if (frames.items[n]) box = UnionOf(box, BoxFrameItemExtent(*frames.items[n]));
  NotePanel(name, box, box);
  for (int n = first; n <= last; ++n)
    if (frames.items[n]) {
      NoteLine(("menu line " + std::to_string(n)).c_str(), name, BoxFrameItemExtent(*frames.items[n]));
    }
}

// The arena games' menu: nine rows with their key hints beside them.
constexpr const char* kArenaMenu = "arena menu";

int RunArenaMenu(FrontEnd& fe) {
  BoxFrames& frames = fe.menuBoxFrame;
  if (Grown(frames, 3)) {
    const int hintX = At(frames, 11).x;
    for (const ArenaRow& r : kArenaRows) {
      const Point at = At(frames, r.row.item);
      DrawRow(fe, r.row, at, OverBox(RowBox(at)), "", kArenaMenu);
      DrawKeyHint(fe.font, r, hintX, at.y);
    }
  }
  Grow(frames, 0);
  if (Grown(frames, 0)) GrowRange(frames, 1, 2);
  if (Grown(frames, 2)) GrowRange(frames, 3, 12);

  if (Grown(frames, 3) && gMouseButtons[0] && gClickReady == 1) {
    gClickReady = 0;
    for (const ArenaRow& r : kArenaRows) {
      const Rect box = RowBox(At(frames, r.row.item));
      if (OverBox(box)) {
        NotePressTaken(r.row.label, kArenaMenu, box);
        return r.row.code;
      }
    }
  }
  return 1;
}

// The card games' menu; Plexorn poker (kind 6) offers its statistics in
// place of the change of table.
int RunCardMenu(FrontEnd& fe, int kind) {
  BoxFrames& frames = fe.menuBoxFrame;
  const MenuRow rows[] = {
      {0, "quit  game", 2},
      {3, "new game", 3},
      {4, kind == 6 ? "stats" : "change table", 4},
      {5, "instructions", 5},
      {6, "resume game", 0},
  };
  constexpr const char* kPanel = "card menu";
  NoteMenuPanel(kPanel, frames, rows, 5, 0, 7);
  if (Grown(frames, 3)) {
    for (const MenuRow& row : rows) {
      const Point at = At(frames, row.item);
      DrawRow(fe, row, at, OverBox(RowBox(at)), kPanel, kPanel);
    }
  }
  Grow(frames, 0);
  if (Grown(frames, 0)) GrowRange(frames, 1, 2);
  if (Grown(frames, 2)) GrowRange(frames, 3, 7);

  if (Grown(frames, 3) && gMouseButtons[0] && gClickReady == 1) {
    gClickReady = 0;
    for (const MenuRow& row : rows) {
      const Rect box = RowBox(At(frames, row.item));
      if (OverBox(box)) {
        NotePressTaken(row.label, kPanel, box);
        return row.code;
      }
    }
  }
  return 1;
}

}  // namespace

int FrontEnd::LayoutCardGameFrame(int mode) {
  BoxFrames& f = menuBoxFrame;
  switch (mode) {
    case 1:  // the exit box
      LayoutYesNoBox(f, S(570), S(490));
      break;
    case 2: {  // the card games' menu; its values stand unscaled
      f.itemCount = 20;
      Edge(f, 0, kH, 10, 10, 12);
      Edge(f, 1, kV, 10, 10, 16);
      Edge(f, 2, kV, 10 + 12 * 20, 10, 16);
      for (int n = 3; n <= 10; ++n) Edge(f, n, kH, 10, At(f, n == 3 ? 0 : n - 1).y + 40, 12);
      Edge(f, 11, kV, 10 + 12 * 20 - 30, 10, 16);
      // Eight one-cell marks on rows 4 and 7.
      const Point i2 = At(f, 2), i4 = At(f, 4), i5 = At(f, 5), i7 = At(f, 7), i8 = At(f, 8),
                  i11 = At(f, 11);
      Edge(f, 12, kV, i7.x + 5, i7.y - 12, 1);
      Edge(f, 13, kV, i8.x + 5, i8.y - 5, 1);
      Edge(f, 14, kH, i11.x - 10, i7.y + 5, 1);
      Edge(f, 15, kH, i2.x - 10, i7.y + 5, 1);
      Edge(f, 16, kV, i4.x + 50, i4.y - 12, 1);
      Edge(f, 17, kV, i5.x + 5, i5.y - 5, 1);
      Edge(f, 18, kH, i11.x - 10, i4.y + 5, 1);
      Edge(f, 19, kH, i2.x - 10, i4.y + 5, 1);
      break;
    }
    case 3:
      f.itemCount = 10;
      Edge(f, 0, kH, S(20), S(20), 12);
      Edge(f, 1, kV, S(20), S(20), 10);
      Edge(f, 2, kV, S(20 + 12 * 20 - 5), S(20), 10);
      for (int n = 3; n <= 9; ++n) Edge(f, n, kH, S(20), S(20 + 40 * (n - 2)), 12);
      break;
    case 4:  // the arena games' menu
      f.itemCount = 13;
      Edge(f, 0, kH, S(10), S(10), 12);
      Edge(f, 1, kV, S(10), S(10), 18);
      Edge(f, 2, kV, S(10 + 12 * 20), S(10), 18);
      for (int n = 3; n <= 10; ++n) Edge(f, n, kH, S(10), S(10 + 40 * (n - 2)), 12);
      Edge(f, 11, kV, S(10 + 12 * 20 - 30), S(10), 16);
      Edge(f, 12, kH, S(10), At(f, 10).y + S(40), 12);
      break;
    default:
      break;  // no other layout is asked for: the frame keeps its items
  }
  return 1;
}

void FrontEnd::OpenArenaGamesMenu() {
  inGameMenuOpen = 1;
  LayoutCardGameFrame(4);
}

int FrontEnd::RunEscapeMenu(int kind) {
  switch (kind) {
    case 1: return RunYesNoBox(*this, menuBoxFrame);
    case 3: case 6: return RunCardMenu(*this, kind);
    case 4: return RunArenaMenu(*this);
    default: return 1;
  }
}

int FrontEnd::AnimateSubmenuFrame(int) {
  menuBoxFrame.DrawRetractingItems();
  return 1;
}

int FrontEnd::LayoutExitPopupFrame() {
  int x = gPointerBob.x - 40, y = gPointerBob.y - 60;
  if (x <= S(10)) x = S(10);
  if (y <= S(10)) y = S(10);
  if (x >= S(590)) x = S(590);
  if (y >= S(510)) y = S(510);
  LayoutYesNoBox(exitPopupFrame, x, y);
  return 1;
}

int FrontEnd::DrawExitQuorvelButton() { return RunYesNoBox(*this, exitPopupFrame); }

int FrontEnd::AnimateExitPopupFrame() {
  exitPopupFrame.DrawRetractingItems();
  return 1;
}
