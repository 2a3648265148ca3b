// The manual: thirteen pages of help in a growing box frame over the main
// menu or the race. A topic list jumps to the first page of each topic, two
// arrows turn the pages, and the close mark or Esc closes it.
#include <algorithm>
#include <cstddef>
#include <cstring>

#include "app/HelpPages.h"
#include "app/ScreenPress.h"
#include "app/Statics.h"
#include "common/FrameState.h"
#include "common/FrontEnd.h"
#include "engine/BobDraw.h"
#include "engine/Display.h"
#include "engine/Input.h"
#include "engine/Panels.h"
#include "engine/PressRecord.h"

namespace {

constexpr int kPages = 13;

int S(int v) { return static_cast<int>(v * gUiScale); }

struct Topic {
  const char* line1;
  const char* line2;  // null for a label of one word
  int labelX, labelY;
  int hoverH;
  int firstPage;
};

constexpr Topic kTopics[7] = {
    {"main menu", nullptr, 5, 30, 18, 1},   {"options", nullptr, 7, 70, 18, 4},
    {"veloxa", nullptr, 7, 110, 45, 6},     {"clonkit", nullptr, 7, 170, 45, 8},
    {"mouse", "pointer", 7, 230, 45, 9},    {"hot", "keys", 7, 290, 45, 10},
    {"controls", nullptr, 5, 350, 18, 12},
};

bool ItemsReady(const BoxFrames& f) {
  for (int i = 0; i < 6; ++i) {
    if (!f.items[i]) return false;
  }
  return true;
}

// Where a sprite of the manual stands, drawn and pressed (empty: none).
Rect SpriteBox(const SpriteInstance& s) {
  if (!s.bob) return Rect{};
  return Rect{s.x, s.y, s.x + s.bob->width, s.y + s.bob->height};
}

bool OverSprite(const SpriteInstance& s) {
  if (!s.bob) return false;
  return BobOverlapsRect(&gPointerBob, s.x, s.y, s.bob->width, s.bob->height) != 0;
}

// The manual's name in the press record.
constexpr const char* kPressPanel = "manual";

void Stretched(BOB& b, const BoxFrameItem& at, int w, int h) {
  SetBobPosition(&b, at.x, at.y);
  DrawBobScaled(&b, S(w), S(h), gBackBuffer, 0);
}

void Sprite(SpriteInstance& s) {
  if (!s.bob) return;
  AnimateSpriteInstance(&s, 0);
  DrawSpriteInstance(&s);
}

constexpr int kLineX = 165, kActionX = 165 + 150;

// A key and its action set apart by a run of blanks: the key, and the
// action (null for a line of one column).
const char* SplitKeyLine(const char* line, char (&key)[32]) {
  key[0] = '\0';
  const char* gap = std::strstr(line, "  ");
  if (!gap || gap == line) return nullptr;
  const size_t n = static_cast<size_t>(std::min<std::ptrdiff_t>(gap - line, 31));
  std::memcpy(key, line, n);
  key[n] = '\0';
  while (*gap == ' ') ++gap;
  return gap;
}

// A page line at x 165; a key line in two columns, so that the actions
// line up.
void PageLine(BitmapFont& font, const char* line, int y, int mode) {
  char key[32];
  const char* action = SplitKeyLine(line, key);
  if (!action) {
    font.DrawText(line, kLineX, y, 22, 1, mode, 0);
    return;
  }
  font.DrawText(key, kLineX, y, 22, 1, mode, 0);
  font.DrawText(action, kActionX, y, 22, 1, mode, 0);
}

}  // namespace

int ManualLineRight(const BitmapFont& font, const char* line) {
  char key[32];
  const char* action = SplitKeyLine(line, key);
  if (!action) return kLineX + font.MeasureText(line, 22);
  return std::max(kLineX + font.MeasureText(key, 22), kActionX + font.MeasureText(action, 22));
}

void OpenManual(int firstPage) {
  FrontEnd& fe = gFrontEnd;
  fe.manualOpen = 1;
  fe.manualClosing = 0;
  fe.manualShownPage = 0;
  fe.manualPage = firstPage;
  // The press on the entry that opened the manual is used up: the topic
  // labels, which act on a held button, do not take it as well.
  WatchScreenChange();
  fe.LayoutManualFrame(-1);
  fe.DrawManualTopic(-1);
}

int FrontEnd::RunManual(int) {
  BoxFrames& f = manualFrame;
  if (!ItemsReady(f)) return 1;
  if (f.items[3]->done && manualClosing == 0 && manualPage != manualShownPage) manualShownPage = manualPage;
  if (manualClosing == 0) DrawManualPageCounter(-1);
  else AnimateManualFrame(-1);
  TakeManualClose();
  return 1;
}

bool FrontEnd::TakeManualClose() {
  if (manualOpen != 1 || manualClosing != 0 || !ItemsReady(manualFrame)) return false;
  if (!FreshEsc() && !gPadEscape) return false;
  manualPage = 0;
  manualClosing = 1;
  UseUpPress();
  return true;
}

int FrontEnd::DrawManualPageCounter(int) {
  BoxFrames& f = manualFrame;
  if (!ItemsReady(f)) return 1;
  if (f.items[3]->done) {
    // The panel texture under the whole frame first, so that the screen
    // behind does not show through the bars' keyed edges.
    Stretched(textBackdrop, *f.items[0], 700, 520);
    Stretched(textureStrip, *f.items[0], 700, 80);
    Stretched(textureRow, *f.items[5], 120, 440);
    Stretched(textureStrip, *f.items[4], 580, 440);
    DrawManualTopic(-1);
    font.DrawText("of 13", S(100), S(60), S(16), 1, 1, 0);
    font.DrawNumber(manualPage, manualPage >= 10 ? S(75) : S(85), S(60), S(16), 1);
    Sprite(nextArrow);
    Sprite(previousArrow);
    Sprite(closeMark);
    if (manualClosing == 0) {
      NotePressable("next page", kPressPanel, SpriteBox(nextArrow));
      NotePressable("previous page", kPressPanel, SpriteBox(previousArrow));
      NotePressable("close", kPressPanel, SpriteBox(closeMark));
    }
  }

  // The frame grows: the top edge, then the sides, then the rest.
  f.DrawGrowingEdge(f.items[0]);
  if (f.items[0]->done) {
    f.DrawGrowingEdge(f.items[1]);
    f.DrawGrowingEdge(f.items[2]);
  }
  if (f.items[2]->done) {
    f.DrawGrowingEdge(f.items[4]);
    f.DrawGrowingEdge(f.items[5]);
    f.DrawGrowingEdge(f.items[3]);
  }

  // The sprites, for the next frame, beside the top edge.
  const int x = f.items[0]->x, y = f.items[0]->y;
  closeMark.x = x + S(10);
  closeMark.y = y + S(5);
  nextArrow.x = x + S(80);
  nextArrow.y = y + S(40);
  previousArrow.x = x + S(20);
  previousArrow.y = y + S(40);

  if (gMouseButtons[0] && gClickReady) {
    if (OverSprite(nextArrow) && manualPage <= kPages - 1) {
      NotePressTaken("next page", kPressPanel, SpriteBox(nextArrow));
      ++manualPage;
      gClickReady = 0;
    } else if (OverSprite(previousArrow)) {
      NotePressTaken("previous page", kPressPanel, SpriteBox(previousArrow));
      manualPage = manualPage - 1 < 1 ? 1 : manualPage - 1;
      gClickReady = 0;
    } else if (OverSprite(closeMark)) {
      NotePressTaken("close", kPressPanel, SpriteBox(closeMark));
      manualPage = 0;
      manualClosing = 1;
      gClickReady = 0;
    }
  }
  return 1;
}

int FrontEnd::DrawManualTopic(int) {
  BoxFrames& f = manualFrame;
  if (ItemsReady(f)) {
    const int x = f.items[5]->x, y = f.items[5]->y;
    for (const Topic& t : kTopics) {
      // A topic is its label, one line or two: lit and pressed where the
      // label's cells are drawn.
      const int left = x + S(t.labelX), top = y + S(t.labelY);
      int width = topicFont.MeasureText(t.line1, S(19));
      if (t.line2) width = std::max(width, topicFont.MeasureText(t.line2, S(19)));
      const Rect box{left, top, left + width, top + (t.line2 ? S(20) : 0) + S(19)};
      if (manualClosing == 0) NotePressable(t.line1, kPressPanel, box);
      const bool over = BobOverlapsRect(&gPointerBob, box.left, box.top, box.Width(), box.Height()) != 0;
      const int style = over ? 3 : 1;
      topicFont.DrawText(t.line1, left, top, S(19), 1, style, 0);
      if (t.line2) topicFont.DrawText(t.line2, left, y + S(t.labelY + 20), S(19), 1, style, 0);
      if (over && gMouseButtons[0]) {
        NotePressTaken(t.line1, kPressPanel, box);
        manualPage = t.firstPage;
      }
    }
  }
  const HelpPage* page = ManualPage(manualShownPage);
  if (!page) return 1;
  pageFont.glyphSize = 50;
  pageFont.DrawText(page->title, 280, 60, 50, 1, pageTextMode, 0);
  pageFont.glyphSize = 22;
  const int n = HelpLineCount(*page);
  for (int k = 0; k < n && k < 14; ++k) PageLine(pageFont, page->lines[k], 140 + 30 * k, pageTextMode);
  if (manualShownPage == 7) {
    for (int k = 0; k < 14; ++k) {
      if (kManualLegendRight[k]) pageFont.DrawText(kManualLegendRight[k], 495, 140 + 30 * k, 22, 1, pageTextMode, 0);
    }
    DrawMenuBackdrop(1);
    manualFrame.DrawEdge(S(570), S(480), 1, 1, 1, 1);
    manualFrame.DrawEdge(S(530), S(513), 1, 2, 1, 1);
    manualFrame.DrawEdge(S(560), S(508), 1, 1, 1, 1);
    pageFont.DrawText("turbo", S(515), S(475), S(16), 1, 1, 0);
    pageFont.DrawText("speed reserve", S(400), S(540), S(16), 1, 1, 0);
    pageFont.DrawText("speed", S(565), S(520), S(16), 1, 1, 0);
  }
  return 1;
}
