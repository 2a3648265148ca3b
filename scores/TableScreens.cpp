// The high-score table screens: the Tumblix game-type tables (a browser of
// both banks with the rows' statistics behind them), the Spindrel tables and
// the Veloxa track tables, each inside the animated table frame, with the
// row backdrop, the cached headings and the closing of the frames.
#include <cstring>
#include <iterator>

#include "common/FrameState.h"
#include "common/FrontEnd.h"
#include "engine/BitmapFont.h"
#include "engine/Bob.h"
#include "engine/BobDraw.h"
#include "engine/BoxFrames.h"
#include "engine/ControlWatch.h"
#include "engine/Display.h"
#include "engine/Input.h"
#include "scores/NameEntry.h"
#include "scores/ScoreTables.h"
#include "scores/TitleShapeTimer.h"
#include "tumblix/Arena.h"

namespace {

// The cast drops the fraction, so 75 at a scale of 1.5 gives 112, not 113.
int Ui(int v) { return static_cast<int>(static_cast<float>(v) * gUiScale); }

constexpr int kLastItem = 16;
// The table frame's panel, as a layout watch names it.
constexpr const char* kTableFramePanel = "table frame";
constexpr int kPointerSquare = 10;

BoxFrameItem* Item(BoxFrames& set, int n) { return n >= 0 && n < BoxFrames::kItems ? set.items[n] : nullptr; }

// A missing item reads as 0, the same as one that has not grown, so GrowTableFrame holds back what
// depends on it and AnimateTableFrames takes it as fully retracted.
uint32_t Done(BoxFrames& set, int n) {
  const BoxFrameItem* item = Item(set, n);
  return item ? item->done : 0;
}

void Grow(BoxFrames& set, int first, int last) {
  for (int n = first; n <= last; ++n) set.DrawGrowingEdge(Item(set, n));
}

// The table frame grows from item 0 through the sides and the ten rows to
// the three column edges.
void GrowTableFrame(BoxFrames& f) {
  // The stages are tested last to first. An edge that finishes growing in this call therefore
  // releases the next stage at the next call, and the edges appear group by group: 0, then 1 to 2,
  // then 3, then 4 to 13, then 14 to 16.
  if (Done(f, 13) == 1) Grow(f, 14, 16);
  if (Done(f, 0) == 1) Grow(f, 1, 2);
  if (Done(f, 2) == 1) Grow(f, 3, 3);
  if (Done(f, 3) == 1) Grow(f, 4, 13);
  Grow(f, 0, 0);
}

// Whether the 10 x 10 square at the click point touches a button.
bool PointerOn(const SpriteInstance& button) {
  return RectsOverlap(gPointerBob.x, gPointerBob.y, kPointerSquare, kPointerSquare, button.x, button.y,
                      button.drawWidth, button.drawHeight) != 0;
}

void ShowButton(SpriteInstance& button) {
  AnimateSpriteInstance(&button, 0);
  DrawSpriteInstance(&button);
}

// A name at its row, smaller while it measures 180 pixels or more.
void DrawRowName(BitmapFont& font, const char* name, int row) {
  // Steps down one size at a time. The floor of 1 ends the loop even for a name that stays too
  // wide at every size.
  int size = static_cast<int>(25 * gUiScale);
  while (size > 1 && font.MeasureText(name, size) >= 180) --size;
  font.DrawText(name, Ui(75), Ui(100 + 50 * row), size, 1, 1, 0);
  NoteFontText(font, name, Ui(75), Ui(100 + 50 * row), size, kTableFramePanel);
}

void DrawRanks(FrontEnd& fe) {
  for (int k = 0; k < kTableRows; ++k) {
    fe.font.DrawNumber(k + 1, k == 9 ? 25 : 35, 100 + 50 * k, 30, static_cast<int>(fe.rawNumbers));
    NoteFontNumber("rank", fe.font, k + 1, k == 9 ? 25 : 35, 100 + 50 * k, 30, static_cast<int>(fe.rawNumbers),
                   kTableFramePanel);
  }
}

// The table frame as a layout watch sees it once it has grown: the panel its
// edges enclose, its edges, its headings and its buttons.
void NoteTableFrame(FrontEnd& fe, const int* buttons, int count) {
  if (!ControlWatchOn()) return;
  Rect box{};
  for (int n = 0; n <= kLastItem; ++n)
    if (const BoxFrameItem* item = Item(fe.tableFrame, n)) box = UnionOf(box, BoxFrameItemExtent(*item));
  NotePanel(kTableFramePanel, box, box);
  for (int n = 0; n <= kLastItem; ++n)
    if (const BoxFrameItem* item = Item(fe.tableFrame, n)) NoteLine("table line", kTableFramePanel, BoxFrameItemExtent(*item));
  for (int slot = 10; slot <= 13; ++slot) NoteTextImage(slot == 13 ? "title" : "heading", fe.font, slot, kTableFramePanel);
  // The buttons: on the frame, or beside it.
  for (int i = 0; i < count; ++i) {
    const SpriteInstance& b = fe.tableButtons[buttons[i]];
    const Rect r{b.x, b.y, b.x + b.drawWidth, b.y + b.drawHeight};
    // The intersection equals the button's own rectangle just when the button lies wholly inside
    // the frame. One that sticks out even partly is noted without a panel.
    const bool on = plat::Intersect(r, box) == r;
    NoteControlRect("table button", on ? kTableFramePanel : "", b.x, b.y, b.drawWidth, b.drawHeight);
  }
}

// The score and lines columns of a game-type or Spindrel table.
void DrawScoreColumns(FrontEnd& fe, const HighScoreEntry* table) {
  const int raw = static_cast<int>(fe.rawNumbers);
  for (int k = 0; k < kTableRows; ++k) fe.font.DrawNumber(table[k].stats.totalScore, 310, 100 + 50 * k,
                                                          ScoreColumnSize(table[k].stats.totalScore), raw);
  for (int k = 0; k < kTableRows; ++k) fe.font.DrawNumber(table[k].stats.totalLines, 450, 100 + 50 * k,
                                                          LinesColumnSize(table[k].stats.totalLines), raw);
}

// The first half of a table frame's frame: the backdrop and the buttons once
// the last edge has grown, then the frame's growth. True when the contents
// are to be drawn.
bool BeginContents(FrontEnd& fe, const int* buttons, int count) {
  BoxFrameItem* last = Item(fe.tableFrame, kLastItem);
  // The last edge's done value links the two halves: nonzero means the frame has grown, and 2 is
  // set once the backdrop is drawn. If the growth below completes the edge in this call, there is
  // no backdrop yet, so the contents wait for the next one.
  if (last && last->done != 0) {
    fe.DrawHighScoreRows(0);
    last->done = 2;
    for (int i = 0; i < count; ++i) ShowButton(fe.tableButtons[buttons[i]]);
  }
  GrowTableFrame(fe.tableFrame);
  return last && last->done == 2;
}

void RebuildHeadings(FrontEnd& fe, int mode) {
  // The old images go first, so a table without a title text shows none instead of keeping the
  // previous table's title in slot 13.
  fe.font.FreeTextImages();
  fe.DrawTableHeadings(mode);
}

}  // namespace

// Longer numbers get smaller digits to stay within their column: 12,500,000 has eight digits and
// is drawn at 28, 100,000,000 has nine and is drawn at 23.
int ScoreColumnSize(int32_t score) { return score >= 100000000 ? 23 : score >= 10000000 ? 28 : 30; }

int LinesColumnSize(int32_t lines) { return lines >= 1000000 ? 22 : lines >= 100000 ? 25 : 30; }

// Besides drawing, mode 0 places the row buttons and button 10 from the frame's current position,
// so it has to run before they are drawn or tested for a click; BeginContents keeps that order.
// Mode 1 draws the wide 740 layout and places button 10 alone.
void FrontEnd::DrawHighScoreRows(int mode) {
  if (mode != 0 && mode != 1) return;
  const float s = frontEndScale;
  const BoxFrameItem* top = Item(tableFrame, 0);
  const int x0 = top ? top->x : 0, y0 = top ? top->y : 0;
  SetBobPosition(&tableTitleBob, x0, y0);
  tableButtons[10].x = x0 + static_cast<int>(8 * s);
  tableButtons[10].y = y0 + static_cast<int>(8 * s);
  if (mode == 1) {
    DrawBobScaledAlpha(&tableTitleBob, static_cast<int>(740 * s), static_cast<int>(60 * s), gBackBuffer, 180);
    for (int n = 4; n <= 13; ++n) {
      const BoxFrameItem* item = Item(tableFrame, n);
      if (!item) continue;
      SetBobPosition(&tableRowBob, item->x, item->y);
      DrawBobScaledAlpha(&tableRowBob, static_cast<int>(740 * s), static_cast<int>(50 * s), gBackBuffer, 180);
    }
    return;
  }
  DrawBobScaled(&tableTitleBob, static_cast<int>(520 * s), static_cast<int>(60 * s), gBackBuffer, 0);
  for (int k = 0; k < kTableRows; ++k) {
    const BoxFrameItem* item = Item(tableFrame, 4 + k);
    if (!item) continue;
    SetBobPosition(&tableRowBob, item->x, item->y);
    SetBobPosition(&tableRowPlainBob, item->x, item->y);
    tableButtons[k].x = static_cast<int>(static_cast<float>(item->x + tableRowBob.width - 23) * s);
    tableButtons[k].y = item->y + static_cast<int>(24 * s);
    const bool lit = highlightRow == k;
    // A highlightRow of -1 marks no row. With a marked row and a scale of exactly 1 the plain row
    // picture is drawn unscaled, blended for the marked row; otherwise the scaled picture is used,
    // with 1 as its last argument for the marked row.
    if (highlightRow != -1 && s == 1.0f) {
      if (lit) {
        DrawBobAlpha(&tableRowPlainBob, gBackBuffer, 1, 1, 0);
      } else {
        DrawBob(&tableRowPlainBob, gBackBuffer);
      }
    } else {
      DrawBobScaled(&tableRowBob, static_cast<int>(520 * s), static_cast<int>(50 * s), gBackBuffer,
                    highlightRow != -1 && lit ? 1 : 0);
    }
  }
}

void FrontEnd::DrawTableHeadings(int mode) {
  // The column headings end above the first row's edge (y 80).
  auto heading = [this](const char* text, int slot, int x) {
    font.BuildTextImage(text, Ui(x), Ui(56), nullptr, 0, 0, 0, 0, 1, slot, -1);
  };
  auto title = [this](const char* text) {
    if (!text) return;
    font.glyphSize = static_cast<int>(28 * gUiScale);
    font.BuildTextImagePlain(text, static_cast<int>(200 * frontEndScale), static_cast<int>(26 * frontEndScale),
                             1, 13);
  };
  if (mode < 0 || mode > 2) return;
  const char* columns[3] = {"name", mode == 1 ? "time" : "score",
                            mode == 0 ? "lines" : mode == 1 ? "speed" : "cleared"};
  // Every table builds its column headings; the Spindrel tables show them
  // after a game under modified rules as well.
  font.glyphSize = static_cast<int>(22 * gUiScale);
  // The headings come before the title because title() raises the font's glyphSize from 22 to 28
  // and leaves it there; built afterwards, they would come out at the title's size.
  heading(columns[0], 10, 75);
  heading(columns[1], 11, 310);
  heading(columns[2], 12, 440);
  if (mode == 0) title(GameTypeTableTitle(static_cast<int>(selectedGameType)));
  if (mode == 1) title(RacingTableTitle(racingTableIndex));
  if (mode == 2) title(MiniTableTitle(static_cast<int>(miniTableIndex)));
}

// Called once per frame while something closes: mode 0 retracts the table, any other mode the
// statistics card. Until item 0 reads 0 again nothing else happens; then the table frame is laid
// out anew and the next state is chosen, 0 unless a branch below replaces it.
void FrontEnd::AnimateTableFrames(int mode) {
  BoxFrames& set = mode == 0 ? tableFrame : statsCardFrame;
  set.DrawRetractingItems();
  if (Done(set, 0) != 0) return;
  scoreEntryState = 0;
  LayoutTableFrame();
  if (mode == 0) {
    // A row click does not set tableMayClose, so at 0 the closed table gives way to the statistics
    // in state 3. The close button sets it to 1, which ends the flow and gives the arena its
    // return screen.
    if (tableMayClose == 0) {
      scoreEntryState = 3;
      return;
    }
    tableMayClose = 0;
    scoreFlowDone = 1;
    if (arena) arena->screenState = tableReturnScreen;
    return;
  }
  if (tableViewSwitchPending != 1) return;
  tableViewSwitchPending = 0;
  if (selectedGameType != tableViewTarget) {
    selectedGameType = tableViewTarget;
    RebuildHeadings(*this, 0);
  }
  // A pending switch goes on to close the table too: state 1 with tableMayClose set makes the
  // following calls retract it and finish through the mode 0 branch.
  scoreEntryState = 1;
  tableMayClose = 1;
}

// Runs on scoreEntryState: 0 browses the table, 1 retracts it, 2 enters a name in row
// newEntryRank, 3 shows that row's statistics, 4 retracts the statistics card. The tests are not
// exclusive, so a click that sets state 1 starts the retraction in the same call.
void FrontEnd::ShowGameTypeTable(int32_t) {
  RefreshTitleShapeSkin(arena);
  const int t = static_cast<int>(selectedGameType);
  const bool inBank = t >= 0 && t < kBankTables;
  // For a type outside the bank the table stays null; the frame, ranks and buttons still appear,
  // without names or scores.
  const HighScoreEntry* table = inBank ? GameTypeBank(*this, officialRules) + t * kTableRows : nullptr;

  if (scoreEntryState == 0 || scoreEntryState == 2) {
    static constexpr int kButtons[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 13, 14, 15};
    if (BeginContents(*this, kButtons, static_cast<int>(std::size(kButtons)))) {
      const int raw = static_cast<int>(rawNumbers);
      if (officialRules == 0) {
        font.DrawText("modified", 55, 25, 16, 1, raw, 0);
        font.DrawText("rules", 65, 40, 16, 1, raw, 0);
      }
      font.DrawTextImage(-1);
      DrawRanks(*this);
      if (table) {
        for (int k = 0; k < kTableRows; ++k) DrawRowName(font, table[k].name, k);
        DrawScoreColumns(*this, table);
      }

      const bool buttonDown = gMouseButtons[0] || gMouseButtons[1];
      if (scoreEntryState == 0 && gClickReady != 0 && buttonDown) {
        // A click square that touches two buttons is handled for both in rising order, so a later
        // row replaces an earlier one and button 10 comes last. Leaving state 0 here also keeps
        // the bank and step buttons below from taking the same click.
        for (int k = 0; k <= 10; ++k) {
          if (!PointerOn(tableButtons[k])) continue;
          if (k < 10) {
            newEntryRank = k;
            scoreEntryState = 1;
            continue;
          }
          // Browsing changes both the game type and the bank, so closing puts back tableViewTarget
          // here and savedOfficialRules below.
          if (selectedGameType != tableViewTarget) {
            selectedGameType = tableViewTarget;
            RebuildHeadings(*this, 0);
          }
          scoreEntryState = 1;
          tableMayClose = 1;
          officialRules = savedOfficialRules;
        }
      }
      if (scoreEntryState == 0 && gClickReady != 0 && gMouseButtons[0] && PointerOn(tableButtons[13])) {
        gClickReady = 0;
        officialRules = officialRules + 1 > 1 ? 0 : officialRules + 1;
        RebuildHeadings(*this, 0);
      }
      if (scoreEntryState == 0 && gClickReady != 0 && gMouseButtons[0]) {
        bool stepped = false;
        if (PointerOn(tableButtons[14])) {
          // The type wraps at both ends: 55 steps on to 0, and 0 steps back to 55.
          selectedGameType = selectedGameType + 1 > 55 ? 0 : selectedGameType + 1;
          stepped = true;
        } else if (PointerOn(tableButtons[15])) {
          selectedGameType = selectedGameType == 0 ? 55 : selectedGameType - 1;
          stepped = true;
        }
        if (stepped) {
          RebuildHeadings(*this, 0);
          gClickReady = 0;
        }
      }
    }
  }
  if (scoreEntryState == 1) AnimateTableFrames(0);
  if (Done(tableFrame, kLastItem) != 0 && scoreEntryState == 2) EnterGameTypeName(newEntryRank);
  if (scoreEntryState == 3) {
    if (StatsFileLetters(static_cast<int>(selectedGameType)).letters) {
      ShowPlayerStats(newEntryRank);
    } else {
      DrawEntryStatsCard(newEntryRank);
    }
  }
  if (scoreEntryState == 4) AnimateTableFrames(1);
}

void FrontEnd::ShowMiniTable(int32_t hidden) {
  const int t = static_cast<int>(miniTableIndex);
  if ((scoreEntryState == 0 || scoreEntryState == 2) && hidden == 0) {
    // BeginContents stands first in the condition, so the frame grows and gets its backdrop even
    // when miniTableIndex is out of range; just the contents are left out.
    if (BeginContents(*this, nullptr, 0) && t >= 0 && t < kMiniTables) {
      const HighScoreEntry* table = miniScoreTables + t * kTableRows;
      font.DrawTextImage(-1);
      DrawRanks(*this);
      for (int k = 0; k < kTableRows; ++k) DrawRowName(font, table[k].name, k);
      DrawScoreColumns(*this, table);
    }
  }
  if (scoreEntryState == 1) AnimateTableFrames(0);
  if (Done(tableFrame, kLastItem) != 0 && scoreEntryState == 2) EnterMiniName(newEntryRank);
}

// Returns 20 while the screen stays open and -1 once button 10 closes it.
int FrontEnd::ShowRacingTable() {
  const int t = racingTableIndex;
  static constexpr int kButtons[] = {10, 13, 14, 15};
  if (BeginContents(*this, kButtons, static_cast<int>(std::size(kButtons)))) {
    NoteTableFrame(*this, kButtons, static_cast<int>(std::size(kButtons)));
    font.DrawTextImage(-1);
    DrawRanks(*this);
    if (t >= 0 && t < kRacingTables) {
      const HighScoreEntry* table = racingScoreTables + t * kTableRows;
      // The row whose name is being entered is skipped, so its stored name is not drawn here. With
      // racingKeepEntry at 0 that is racingNewRank, otherwise racingKeptRank while an entry is
      // active; -1 skips none.
      const int typed = racingKeepEntry == 0 ? racingNewRank : (racingEntryState != 0 ? racingKeptRank : -1);
      for (int k = 0; k < kTableRows; ++k) {
        if (k != typed) DrawRowName(font, table[k].name, k);
      }
      const int raw = static_cast<int>(rawNumbers);
      for (int k = 0; k < kTableRows; ++k) {
        // A track table keeps its time in landingSeconds and its speed in playSeconds, as the mode
        // 1 headings name them.
        font.DrawDecimal(table[k].stats.landingSeconds, Ui(310), Ui(100 + 50 * k), Ui(30), raw, 1, 0, 0);
        NoteFontDecimal("time", font, table[k].stats.landingSeconds, Ui(310), Ui(100 + 50 * k), Ui(30), raw, 1,
                        kTableFramePanel);
      }
      // The speed at size 30, smaller where it would run into the frame's
      // right edge (x 540).
      for (int k = 0; k < kTableRows; ++k) {
        const int32_t speed = table[k].stats.playSeconds;
        // A width limit of 84 from x 450 ends the number at 534, short of the edge at 540.
        const int size = font.FitNumber(speed, 30, 1, 84, raw);
        font.DrawNumber(speed, 450, 100 + 50 * k, size, raw);
        NoteFontNumber("speed", font, speed, 450, 100 + 50 * k, size, raw, kTableFramePanel);
      }
    }
    if (gMouseButtons[0]) {
      for (int k = 0; k <= 10; ++k) {
        const SpriteInstance& b = tableButtons[k];
        if (!BobOverlapsRect(&gPointerBob, b.x, b.y, b.drawWidth, b.drawHeight) || k != 10) continue;
        RebuildHeadings(*this, 0);
        gClickReady = -2;
        racingNewRank = -1;
        return -1;
      }
    }
  }
  if (Done(tableFrame, kLastItem) != 0 && racingEntryState == 2) {
    if (racingKeepEntry == 0) {
      EnterRacingNameShifted();
    } else {
      EnterRacingName(racingKeptRank);
    }
  }
  return 20;
}
