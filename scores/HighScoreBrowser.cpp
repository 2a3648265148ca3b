// The high scores and statistics browser of the main menu: every table in a
// scrolling list on the left (the 56 game types and challenges of the
// official bank, ten Veloxa tracks, the Spindrel tables), the top ten of the
// chosen one on the right, bookmarks into the list and a link to the
// detailed view of a game-type table.
#include <algorithm>
#include <cstdio>

#include "common/FrameState.h"
#include "common/FrontEnd.h"
#include "common/ScreenStates.h"
#include "engine/BitmapFont.h"
#include "engine/Bob.h"
#include "engine/BobDraw.h"
#include "engine/BoxFrames.h"
#include "engine/ControlWatch.h"
#include "engine/Display.h"
#include "engine/FrameTiming.h"
#include "engine/Input.h"
#include "engine/PressRecord.h"
#include "options/MenuScreens.h"
#include "scores/ListTileStrip.h"
#include "scores/ScoreTables.h"
#include "tumblix/Arena.h"

BrowserState gBrowser;

namespace {

int Ui(float v) { return static_cast<int>(v * gUiScale); }

bool Over(int x, int y, int w, int h) {
  return gPointerX >= Ui(static_cast<float>(x)) && gPointerX < Ui(static_cast<float>(x + w)) &&
         gPointerY >= Ui(static_cast<float>(y)) && gPointerY < Ui(static_cast<float>(y + h));
}

bool OverBox(const Rect& r) {
  return gPointerX >= r.left && gPointerX < r.right && gPointerY >= r.top && gPointerY < r.bottom;
}

bool ButtonDown() { return gMouseButtons[0] || gMouseButtons[1]; }

// The screen's name in the press record.
constexpr const char* kPressPanel = "high scores";

// The screen's panels that hold texts, as a layout watch names them.
constexpr const char* kTablePanel = "table";
constexpr const char* kCradlePanel = "cradle statistics";
constexpr const char* kListBoxes[10] = {"list box 1", "list box 2", "list box 3", "list box 4", "list box 5",
                                        "list box 6", "list box 7", "list box 8", "list box 9", "list box 10"};

// A text of the font at screen pixels, told to a layout watch.
void Text(BitmapFont& font, const char* text, int x, int y, int size, int mode, const char* panel) {
  font.DrawText(text, x, y, size, 1, mode, 0);
  NoteFontText(font, text, x, y, size, panel);
}

// A text link: its text at `size`, or smaller where that would be wider
// than the room `w` it has, so that it ends inside it; lit while the
// pointer is over the text's cells as drawn, where a button down takes it
// (`acting`: the screen takes presses; under the detailed view it does not,
// and its links are drawn unlit).
bool Link(BitmapFont& font, const char* text, int x, int y, int size, int w, bool acting) {
  const int shown = font.FitText(text, Ui(static_cast<float>(size)), 1, Ui(static_cast<float>(w)), nullptr);
  const int left = Ui(static_cast<float>(x)), top = Ui(static_cast<float>(y));
  const Rect box{left, top, left + font.MeasureText(text, shown), top + shown};
  if (acting) NotePressable(text, kPressPanel, box);
  const bool over = acting && OverBox(box);
  Text(font, text, left, top, shown, over ? 3 : 1, "");
  if (!over || !ButtonDown() || !acting) return false;
  NotePressTaken(text, kPressPanel, box);
  // The press is the link's alone: the screen it leads to takes none of it.
  gMouseReleased = 0;
  return true;
}

// A framed box (`wCells` x `hCells` of the frame's cells at layout (x, y))
// that holds texts, for a layout watch.
void NoteBox(const char* name, int x, int y, int wCells, int hCells) {
  const int left = Ui(static_cast<float>(x)), top = Ui(static_cast<float>(y));
  NotePanel(name, BoxFrameExtent(left, top, wCells, hCells), BoxFrameInterior(left, top, wCells, hCells));
}

void Panel(FrontEnd& fe, int x, int y, int w, int h) {
  SetBobPosition(&fe.textBackdrop, Ui(static_cast<float>(x)), Ui(static_cast<float>(y)));
  DrawBobScaled(&fe.textBackdrop, Ui(static_cast<float>(w)), Ui(static_cast<float>(h)), gBackBuffer, 0);
}

const char* ItemName(int item) {
  if (item >= 0 && item < 71) return gGameTypeNames[item];
  return MiniTableTitle(item - kBrowserFirstMini);
}

void DrawArrow(int which, int x, int y) {
  BOB& arrow = gArrowBobs[which];
  SetBobPosition(&arrow, Ui(static_cast<float>(x)), Ui(static_cast<float>(y)));
  DrawBob(&arrow, gBackBuffer);
  NoteBob(which == 0 ? "up arrow" : "down arrow", arrow, "");
}

// The cradle statistics of a Spindrel entry, under its row.
void DrawCradlePanel(FrontEnd& fe, const PlayerStatsRecord& s, int rowY) {
  const int top = rowY + 25;
  Panel(fe, 375, top, 240, 220);
  fe.menuFrame.DrawBox(Ui(375.0f), Ui(static_cast<float>(top)), 12, 11);
  NoteBox(kCradlePanel, 375, top, 12, 11);
  char average[32];
  const float quotient = s.kind0Landings != 0 ? static_cast<float>(s.totalLines) / static_cast<float>(s.kind0Landings) : 0.0f;
  std::snprintf(average, sizeof average, "%.2f", static_cast<double>(quotient > 0.0f ? quotient : 0.0f));
  const struct {
    const char* label;
    int value;
  } lines[8] = {{"num cradles", s.landings}, {"0 matches", s.errors},         {"1 matches", s.singles},
                {"2 matches", s.doubles},    {"3 matches", s.triples},        {"total matches", s.plexorns},
                {"times cleared", s.kind0Landings}, {"cradles cleared", s.totalLines}};
  int y = top + 8;
  // The values at x 565, written smaller where one would run past the
  // panel's frame.
  const int room = Ui(40.0f);
  for (const auto& line : lines) {
    Text(fe.font, line.label, Ui(385.0f), Ui(static_cast<float>(y)), Ui(16.0f), 1, kCradlePanel);
    const int size = fe.font.FitNumber(line.value, Ui(18.0f), 1, room, 1);
    fe.font.DrawNumber(line.value, Ui(565.0f), Ui(static_cast<float>(y)), size, 1);
    NoteFontNumber(line.label, fe.font, line.value, Ui(565.0f), Ui(static_cast<float>(y)), size, 1, kCradlePanel);
    y += 25;
  }
  y -= 5;
  Text(fe.font, "avg. cleared", Ui(385.0f), Ui(static_cast<float>(y)), Ui(16.0f), 1, kCradlePanel);
  Text(fe.font, average, Ui(565.0f), Ui(static_cast<float>(y)), fe.font.FitText(average, Ui(18.0f), 1, room, nullptr), 1,
       kCradlePanel);
}

}  // namespace

BrowserTable BrowserTableOf(FrontEnd& fe, int item) {
  if (item >= 0 && item < kBrowserFirstTrack) return {BrowserKind::GameType, fe.scoreTables + item * kTableRows};
  if (item >= kBrowserFirstTrack && item < kBrowserFirstMini) {
    return {BrowserKind::Track, fe.racingScoreTables + (item - kBrowserFirstTrack) * kTableRows};
  }
  if (item >= kBrowserFirstMini && item < kBrowserItems) {
    return {BrowserKind::Mini, fe.miniScoreTables + (item - kBrowserFirstMini) * kTableRows};
  }
  return {};
}

int BrowserFilledRows(const BrowserTable& table) {
  if (!table.entries) return 0;
  for (int k = 0; k < kTableRows; ++k) {
    const PlayerStatsRecord& s = table.entries[k].stats;
    const bool empty = table.kind == BrowserKind::Track ? s.landingSeconds < 0.15f : s.totalScore < 10;
    if (empty) return k;
  }
  return kTableRows;
}

void MenuScreens::ShowHighScoresAndStats() {
  if (!frontEnd || !arena) return;
  FrontEnd& fe = *frontEnd;
  BitmapFont& font = fe.font;
  BrowserState& b = gBrowser;
  const bool acting = arena->screenState == ScreenHighScores;

  // 1. The frames' steps of scrolling.
  const int steps = TakeFrameSteps(b.paging ? 30 : 6, &b.carried);
  // 2. A first visit starts at the top.
  if (b.firstVisit) {
    b.listTop = 0;
    b.selected = 0;
    b.firstVisit = 0;
  }

  // 3. The right panel: the selected table's title, its backdrop and its
  // column headings.
  Panel(fe, 290, 0, 510, 300);
  Panel(fe, 290, 300, 510, 300);
  const char* title = ItemName(b.selected);
  if (title) {
    Text(font, title, Ui(320.0f) + (Ui(470.0f) - font.MeasureText(title, Ui(40.0f))) / 2, Ui(3.0f), Ui(40.0f), 1, "");
  }
  Panel(fe, 330, 95, 460, 300);
  fe.menuFrame.DrawBox(Ui(330.0f), Ui(95.0f), 23, 15);
  NoteBox(kTablePanel, 330, 95, 23, 15);
  for (int k = 0; k < 9; ++k) {
    char rank[16];
    std::snprintf(rank, sizeof rank, "%d.", k + 1);
    Text(font, rank, Ui(340.0f), Ui(static_cast<float>(100 + 30 * k)), Ui(26.0f), 1, kTablePanel);
  }
  Text(font, "10.", Ui(335.0f), Ui(370.0f), Ui(24.0f), 1, kTablePanel);
  const BrowserTable table = BrowserTableOf(fe, b.selected);
  Text(font, "name", Ui(360.0f), Ui(75.0f), Ui(20.0f), 1, "");
  if (table.kind == BrowserKind::GameType) {
    Text(font, "lines", Ui(580.0f), Ui(75.0f), Ui(20.0f), 1, "");
    Text(font, "score", Ui(670.0f), Ui(75.0f), Ui(20.0f), 1, "");
  } else if (table.kind == BrowserKind::Track) {
    Text(font, "time", Ui(670.0f), Ui(75.0f), Ui(20.0f), 1, "");
  } else {
    Text(font, "score", Ui(670.0f), Ui(75.0f), Ui(20.0f), 1, "");
  }

  // 4. The ten rows; the first empty one ends the table.
  const int filled = BrowserFilledRows(table);
  int hoveredMini = -1;
  for (int k = 0; k < kTableRows && table.entries; ++k) {
    const int y = 100 + 30 * k;
    const PlayerStatsRecord& s = table.entries[k].stats;
    const bool shown = k < filled;
    if (shown) {
      const char* name = table.entries[k].name;
      int size = 25;
      while (size > 1 && font.MeasureText(name, Ui(static_cast<float>(size))) > Ui(150.0f)) --size;
      Text(font, name, Ui(375.0f), Ui(static_cast<float>(y + (25 - size) / 2)), Ui(static_cast<float>(size)), 1,
           kTablePanel);
      if (table.kind == BrowserKind::Mini && Over(375, y, 100, 20)) hoveredMini = k;
    } else {
      Text(font, "none", Ui(375.0f), Ui(static_cast<float>(y)), Ui(26.0f), 1, kTablePanel);
    }
    // The numbers at size 26, smaller where one would run into the next
    // column (lines) or past the table's frame (score).
    const int number = Ui(26.0f);
    const int lines = shown ? s.totalLines : 0, score = shown ? s.totalScore : 0;
    const int scoreSize = font.FitNumber(score, number, 1, Ui(110.0f), 1);
    if (table.kind == BrowserKind::GameType) {
      const int linesSize = font.FitNumber(lines, number, 1, Ui(72.0f), 1);
      font.DrawNumber(lines, Ui(590.0f), Ui(static_cast<float>(y)), linesSize, 1);
      font.DrawNumber(score, Ui(670.0f), Ui(static_cast<float>(y)), scoreSize, 1);
      NoteFontNumber("lines", font, lines, Ui(590.0f), Ui(static_cast<float>(y)), linesSize, 1, kTablePanel);
      NoteFontNumber("score", font, score, Ui(670.0f), Ui(static_cast<float>(y)), scoreSize, 1, kTablePanel);
    } else if (table.kind == BrowserKind::Track) {
      font.DrawDecimal(shown ? s.landingSeconds : 0.0f, Ui(670.0f), Ui(static_cast<float>(y)), number, 1, 2, 0, 0);
      NoteFontDecimal("time", font, shown ? s.landingSeconds : 0.0f, Ui(670.0f), Ui(static_cast<float>(y)), number,
                      1, 2, kTablePanel);
    } else {
      font.DrawNumber(score, Ui(670.0f), Ui(static_cast<float>(y)), scoreSize, 1);
      NoteFontNumber("score", font, score, Ui(670.0f), Ui(static_cast<float>(y)), scoreSize, 1, kTablePanel);
    }
  }

  // 5. The detailed view of a game-type table.
  if (table.kind == BrowserKind::GameType &&
      Link(font, "view detailed high scores and stats", 325, 45, 23, 450, acting)) {
    gClickReady = 0;
    arena->screenState = ScreenRankingEntry;
    fe.tableReturnScreen = ScreenHighScores;
    fe.selectedGameType = static_cast<uint32_t>(b.selected);
    font.FreeTextImages();
    fe.DrawTableHeadings(0);
  }

  // 6. Bookmarks into the list.
  Text(font, "bookmarks", Ui(325.0f), Ui(410.0f), Ui(26.0f), 1, "");
  const struct {
    const char* text;
    int item;
  } marks[4] = {{"--tumblix game types", 0},
                {"--tumblix challenges", 34},
                {"--veloxa", kBrowserFirstTrack},
                {"--spindrel", kBrowserFirstMini}};
  // Each at size 22, with its room to the picture's edge (nothing lies
  // right of the bookmarks).
  constexpr int kMarkX = 330;
  for (int i = 0; i < 4; ++i) {
    if (Link(font, marks[i].text, kMarkX, 440 + 25 * i, 22, 800 - kMarkX, acting)) {
      b.listTop = std::min(marks[i].item, kBrowserLastTop);
      b.selected = marks[i].item;
      b.offset = 0.0f;
      b.paging = 0;
      gClickReady = 0;
    }
  }

  // 7. Back to the main menu.
  if (Link(font, "exit", 705, 560, 30, 80, acting)) {
    gClickReady = 0;
    arena->screenState = ScreenMainMenu;
    b.firstVisit = 1;
  }

  // 8. The arrows: the upper pair scrolls while held, the lower pair pages.
  b.scrollUp = b.scrollDown = 0;
  const ScoreListArrows listArrows = PlaceScoreListArrows(kPressPanel, acting);
  const Rect &scrollUp = listArrows.scrollUp, &scrollDown = listArrows.scrollDown, &pageUp = listArrows.pageUp,
             &pageDown = listArrows.pageDown;
  if (acting && ButtonDown()) {
    if (OverBox(scrollUp) && b.listTop > 0) {
      b.scrollUp = 1;
      NotePressTaken("scroll up", kPressPanel, scrollUp);
    } else if (OverBox(scrollDown) && b.listTop < kBrowserLastTop) {
      b.scrollDown = 1;
      NotePressTaken("scroll down", kPressPanel, scrollDown);
    } else if (OverBox(pageDown) && b.listTop <= kBrowserLastTop && gClickReady) {
      b.paging = 1;
      b.pageTarget = std::min(b.listTop + 9, kBrowserLastTop);
      gClickReady = 0;
      NotePressTaken("page down", kPressPanel, pageDown);
    } else if (OverBox(pageUp) && b.listTop > 0 && gClickReady) {
      b.paging = 1;
      b.pageTarget = std::max(b.listTop - 9, 0);
      gClickReady = 0;
      NotePressTaken("page up", kPressPanel, pageUp);
    }
  }

  // 9. The list moves a row height at a time.
  const float rowHeight = 60.0f * gUiScale;
  const bool up = b.scrollUp || (b.paging && b.pageTarget < b.listTop);
  const bool down = b.scrollDown || (b.paging && b.pageTarget > b.listTop);
  if (up && b.listTop > 0) {
    b.offset += static_cast<float>(steps);
    ScrollListTileStrip(2, steps);
    if (b.offset >= rowHeight) {
      --b.listTop;
      b.offset -= rowHeight;
      if (b.listTop == 0) b.offset = 0.0f;
    }
  } else if (down && b.listTop < kBrowserLastTop) {
    b.offset -= static_cast<float>(steps);
    ScrollListTileStrip(1, steps);
    if (b.offset <= -rowHeight) {
      ++b.listTop;
      b.offset += rowHeight;
      if (b.listTop > kBrowserFirstTrack) b.offset = 0.0f;
    }
  }
  if (b.paging && b.listTop == b.pageTarget) {
    b.paging = 0;
    b.offset = 0.0f;
  }
  if (!b.paging && !ButtonDown()) b.offset = 0.0f;
  b.listTop = std::clamp(b.listTop, 0, kBrowserLastTop);

  // 10. The list: the tile strip moving with it, the divider, and ten boxes
  // of names on the panel texture, the one under the pointer lit and taken
  // by a click.
  DrawListTileStrip(fe);
  Panel(fe, 270, 0, 40, 600);
  fe.menuFrame.DrawEdge(Ui(270.0f), 0, 0, 30, 1, 1);
  fe.menuFrame.DrawEdge(Ui(310.0f), 0, 0, 30, 1, 1);
  NoteEdgeLine("divider's left edge", Ui(270.0f), 0, 0, 30, 1, 1, "");
  NoteEdgeLine("divider's right edge", Ui(310.0f), 0, 0, 30, 1, 1, "");
  const int shift = static_cast<int>(b.offset);
  const int first = b.offset > 0.0f ? b.listTop - 1 : b.listTop;
  for (int i = 0; i < 10; ++i) {
    const int item = first + i;
    if (item < 0 || item >= kBrowserItems) continue;
    const int y = 20 + 60 * i + (b.offset > 0.0f ? shift - 60 : shift);
    fe.menuFrame.DrawBoxWithPicture(Ui(12.0f), Ui(static_cast<float>(y - 10)), 12, 2, &fe.textBackdrop, 0);
    NoteBox(kListBoxes[i], 12, y - 10, 12, 2);
    const char* name = ItemName(item);
    if (!name) continue;
    const Rect box{Ui(12.0f), Ui(static_cast<float>(y - 10)), Ui(252.0f), Ui(static_cast<float>(y + 30))};
    if (acting) NotePressable(kListBoxes[i], kPressPanel, box);
    const bool over = acting && gClickReady && OverBox(box);
    // At size 24, smaller where the name would run past its box.
    int cut = 0;
    const int size = font.FitText(name, Ui(24.0f), Ui(14.0f), Ui(226.0f), &cut);
    font.DrawText(name, Ui(22.0f), Ui(static_cast<float>(y)), size, 1, over ? 3 : 1, cut);
    NoteFontTextCut(font, name, Ui(22.0f), Ui(static_cast<float>(y)), size, cut, kListBoxes[i]);
    if (over && ButtonDown()) {
      NotePressTaken(kListBoxes[i], kPressPanel, box);
      b.selected = item;
      gClickReady = 0;
    }
  }

  // 11. The arrows, where they scroll the list: under the detailed view
  // the list does not move, and no arrow is drawn that would not act.
  if (acting) {
    DrawArrow(0, 278, 25);
    DrawArrow(0, 278, 550);
    DrawArrow(1, 278, 45);
    DrawArrow(1, 278, 570);
  }

  // 12. A Spindrel entry's cradle statistics under the pointer.
  if (hoveredMini >= 0) DrawCradlePanel(fe, table.entries[hoveredMini].stats, 100 + 30 * hoveredMini);
}
