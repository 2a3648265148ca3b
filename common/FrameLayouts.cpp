// The box-frame layouts of the front end: the high-score and statistics
// tables, the card-game table outline and the manual's frame. Positions are
// layout pixels of the 800 x 600 picture times the UI scale.
#include "common/FrontEnd.h"

#include <string>

#include "engine/ControlWatch.h"
#include "engine/Display.h"

namespace {

constexpr uint32_t kAcross = 0, kDown = 1;

int S(int v) { return static_cast<int>(v * gUiScale); }

// An item in layout pixels; `done` items appear at once, the others grow.
void Put(BoxFrames& set, int n, uint32_t vertical, int x, int y, int cells, uint32_t done = 0) {
  set.SetItem(n, vertical, S(x), S(y), vertical ? 0 : cells, vertical ? cells : 0, 1, done);
}

}  // namespace

int FrontEnd::LayoutTableFrame() {
  BoxFrames& t = tableFrame;
  Put(t, 0, kDown, 20, 20, 28);
  Put(t, 1, kAcross, 20, 20, 26);
  Put(t, 2, kAcross, 20, 575, 26);
  Put(t, 3, kDown, 540, 20, 28);
  for (int i = 4; i <= 13; ++i) Put(t, i, kAcross, 20, 80 + 50 * (i - 4), 26);
  Put(t, 14, kDown, 60, 80, 25);
  Put(t, 15, kDown, 300, 80, 25);
  Put(t, 16, kDown, 440, 80, 25);
  t.itemCount = 17;

  BoxFrames& c = statsCardFrame;
  Put(c, 0, kDown, 20, 20, 28);
  Put(c, 1, kAcross, 20, 20, 37);
  Put(c, 2, kAcross, 20, 575, 37);
  Put(c, 3, kDown, 760, 20, 28);
  const int rows[4] = {80, 160, 250, 410};
  for (int i = 0; i < 4; ++i) Put(c, 4 + i, kAcross, 20, rows[i], 37);
  const int dividers[3] = {200, 360, 510};
  for (int i = 0; i < 3; ++i) Put(c, 8 + i, kDown, dividers[i], 80, 4);
  for (int i = 11; i <= 18; ++i) Put(c, i, kDown, 105 + 80 * (i - 11), 250, 8);
  const int lower[7] = {185, 265, 105, 345, 425, 505, 585};
  for (int i = 0; i < 7; ++i) Put(c, 19 + i, kDown, lower[i], 400, 9);
  // Items 21..25 are addressed by the statistics screens themselves.
  c.itemCount = 21;

  const int shapeX[7] = {110, 182, 260, 350, 425, 505, 590};
  for (int i = 0; i < 7; ++i) SetBobPosition(&titleShapes[i], S(shapeX[i]), S(175));
  return 1;
}

int FrontEnd::LayoutEscapeMenuFrame(int mode) {
  BoxFrames& f = cardTableFrame;
  f.itemCount = 18;
  if (mode != 1 && mode != 2 && mode != 3) return 1;  // 4 and 5 keep the layout
  const int x0 = 20, y0 = 20;
  const bool m3 = mode == 3;
  Put(f, 0, kDown, x0, y0, 28, 1);
  Put(f, 1, kAcross, x0, y0, 38, 1);
  Put(f, 2, kAcross, x0, y0 + 28 * 20 - 3, 38, 1);
  Put(f, 3, kDown, x0 + 38 * 20, y0, 28, 1);
  Put(f, 4, kAcross, x0, y0 + 80, 38, 1);
  Put(f, 5, kDown, x0 + 150, y0, 4, 1);
  Put(f, 6, kDown, x0 + 580, y0, 4, 1);
  const int y7 = y0 + 28 * 20 - (m3 ? 100 : 80);
  Put(f, 7, kAcross, x0, y7, 38, 1);
  const int x8 = m3 ? x0 + 145 : x0 + 150;
  Put(f, 8, kDown, x8, y7, m3 ? 5 : 4, 1);
  Put(f, 9, kDown, x8 + 150, y7, 4, 1);
  Put(f, 10, kDown, x8 + 300, y7, 4, 1);
  Put(f, 11, kDown, x8 + 450, y7, m3 ? 5 : 4, 1);
  Put(f, 12, kAcross, 160, 20, 1, 1);
  Put(f, 13, kDown, 350, 250, 6, 1);
  Put(f, 14, kAcross, 350, 250, 5, 1);
  Put(f, 15, kAcross, 350, 370, 5, 1);
  Put(f, 16, kDown, 450, 250, 6, 1);
  Put(f, 17, kAcross, 350, 310, 5, 1);
  return 1;
}

int FrontEnd::AnimateCardGameFrames(int mode) {
  static const int kMode2[] = {0, 1, 2, 3, 4, 7, 9, 10, 11};
  static const int kMode3[] = {0, 1, 2, 3, 4, 7, 8, 11};
  bool drawn[18] = {};
  switch (mode) {
    case 1: for (int i = 0; i <= 12; ++i) drawn[i] = true; break;
    case 2: for (int i : kMode2) drawn[i] = true; break;
    case 3: for (int i : kMode3) drawn[i] = true; break;
    case 4: for (int i = 0; i <= 4; ++i) drawn[i] = true; break;
    case 5: for (int i = 0; i <= 3; ++i) drawn[i] = true; break;
    default: return 1;
  }
  BoxFrames& f = cardTableFrame;
  auto done = [&](int i) { return f.items[i] && f.items[i]->done; };
  // Outline first, then the sides, then the rest, the dividers last.
  for (int i = 0; i < 18; ++i) {
    if (!drawn[i] || !f.items[i]) continue;
    bool ready = true;
    if (i == 1 || i == 2) ready = done(0);
    else if (i >= 5 && i != 7) ready = done(4);
    else if (i >= 3) ready = done(2);
    if (ready) f.DrawGrowingEdge(f.items[i]);
    // Each line where it lies grown: the bands and boxes of the table
    // that a screen's texts keep inside.
    if (ControlWatchOn()) {
      NoteLine(("card frame line " + std::to_string(i)).c_str(), "", BoxFrameItemExtent(*f.items[i]));
    }
  }
  return 1;
}

int FrontEnd::LayoutManualFrame(int) {
  BoxFrames& m = manualFrame;
  Put(m, 0, kAcross, 40, 40, 35);
  Put(m, 1, kDown, 40, 40, 26);
  Put(m, 2, kDown, 40 + 35 * 20, 40, 26);
  Put(m, 3, kAcross, 40, 40 + 26 * 20, 35);
  Put(m, 4, kDown, 40 + 120, 40 + 80, 22);
  Put(m, 5, kAcross, 40, 40 + 80, 35);
  m.itemCount = 6;
  return 1;
}

int FrontEnd::AnimateManualFrame(int) {
  manualFrame.DrawRetractingItems();
  if (!manualFrame.items[0] || !manualFrame.items[0]->done) {
    manualOpen = 0;
    manualClosing = 0;
    manualPage = 0;
  }
  return 1;
}

// No screen draws the pause frame set's items, so there is nothing to lay out.
void FrontEnd::LayoutPauseFrame() {}
