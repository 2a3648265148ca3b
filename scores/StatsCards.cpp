// The statistics cards: one PlayerStatsRecord on a full-width card (the
// bonuses, the per-shape grid and the line clears), the card of a row of a
// game-type table, and the per-player view of the game types whose results
// keep each player's record in a statistics file.
#include <cstring>

#include "common/FrameState.h"
#include "common/FrontEnd.h"
#include "engine/BitmapFont.h"
#include "engine/Bob.h"
#include "engine/BobDraw.h"
#include "engine/Display.h"
#include "engine/FrameTiming.h"
#include "engine/Input.h"
#include "engine/PressRecord.h"
#include "scores/ScoreTables.h"
#include "scores/TitleShapeTimer.h"
#include "tumblix/Arena.h"

namespace {

// The pointer counts as a square with this side in pixels, starting at its sprite's position.
constexpr int kPointerSquare = 10;
// When this item is done the frame is complete, and only then do the card functions draw text and
// buttons.
constexpr int kLastCardItem = 20;

BoxFrameItem* Item(BoxFrames& set, int n) { return n >= 0 && n < BoxFrames::kItems ? set.items[n] : nullptr; }

uint32_t Done(BoxFrames& set, int n) {
  const BoxFrameItem* item = Item(set, n);
  // An item that does not exist reads as not done, so a stage that waits for it never starts.
  return item ? item->done : 0;
}

void Grow(BoxFrames& set, int first, int last) {
  for (int n = first; n <= last; ++n) set.DrawGrowingEdge(Item(set, n));
}

// The card frame grows from item 0 through the sides, the four rows and the
// dividers; the panels of a finished game start the dividers one frame after
// the rows' third edge (`shortcut`).
void GrowCardFrame(BoxFrames& f, bool shortcut) {
  // The stages run 0, then 1 to 2, 3, 4 to 7, 8 to 10, 11 to 18 and 19 to 20. The order of the
  // tests sets the pace: items 0, 7 and 17 are tested before they grow, so what follows them waits
  // for the next call, while the stages after 2, 3 and 10 can start in the same call.
  if (Done(f, 7) == 1) Grow(f, 8, 10);
  if (Done(f, 17) == 1) Grow(f, 19, 20);
  if (Done(f, 10) == 1) Grow(f, 11, 18);
  if (Done(f, 0) == 1) Grow(f, 1, 2);
  if (Done(f, 2) == 1) Grow(f, 3, 3);
  if (Done(f, 3) == 1) {
    Grow(f, 4, 7);
    if (shortcut) {
      if (BoxFrameItem* seventh = Item(f, 7)) seventh->done = 1;
    }
  }
  Grow(f, 0, 0);
}

bool PointerOn(const SpriteInstance& button) {
  return RectsOverlap(gPointerBob.x, gPointerBob.y, kPointerSquare, kPointerSquare, button.x, button.y,
                      button.drawWidth, button.drawHeight) != 0;
}

void ShowButton(SpriteInstance& button) {
  AnimateSpriteInstance(&button, 0);
  DrawSpriteInstance(&button);
}

// The card's buttons in the press record: where their sprites are drawn,
// which is where they take a press.
constexpr const char* kPressPanel = "player card";
Rect ButtonBox(const SpriteInstance& button) {
  // Covers the same area that PointerOn tests, given as left, top, right and bottom edges.
  return Rect{button.x, button.y, button.x + button.drawWidth, button.y + button.drawHeight};
}

void PlaceNextPlayerButton(FrontEnd& fe) {
  // The button is moved to its place on the card before it is shown; at a scale of 1.5 that is
  // 273, 57.
  fe.tableButtons[12].x = static_cast<int>(182 * fe.frontEndScale);
  fe.tableButtons[12].y = static_cast<int>(38 * fe.frontEndScale);
}

// Fractions are dropped: 235 at a scale of 1.25 is 293.75 and gives 293.
int Ui(int v) { return static_cast<int>(static_cast<float>(v) * gUiScale); }

const char* const kPlayerHeadings[4] = {"player one", "player two", "player three", "player four"};

void DrawTextHeading(FrontEnd& fe, const char* text) {
  fe.font.DrawText(text, 235, 38, 42, 3, static_cast<int>(fe.rawNumbers), 0);
}

// The entry's name over its card, smaller while it measures over 360 pixels.
void DrawNameHeading(FrontEnd& fe, const char* name) {
  // The size shrinks one step at a time until the name fits. The loop below stops at 1, so even a
  // name that never fits ends it.
  int size = static_cast<int>(45 * gUiScale);
  while (size > 1 && fe.font.MeasureText(name, size) > 360) --size;
  fe.font.DrawText(name, Ui(235), Ui(38), size, 1, 1, 0);
}

void DrawRank(FrontEnd& fe, int row) {
  // Rows count from 0 and ranks from 1.
  fe.font.DrawNumber(row + 1, 710, 35, 45, static_cast<int>(fe.rawNumbers));
}

// The title shapes over the card: each rests and turns on its timer and
// takes its next frame every `step` frame units.
float gCardShapeTimers[2][7] = {};

// `path` picks the set of timers, so the table card and the player panels do not disturb each
// other's pace. With gSpeedFactor at 2 a call adds 0.5, so a step of 4 changes the frame every
// eighth call.
void DrawCardShapes(FrontEnd& fe, int path, float step, int alpha) {
  for (int i = 0; i < 7; ++i) {
    BOB& shape = fe.titleShapes[i];
    RunTitleShapeTimer(fe.titleShapeTimers[i], &shape);
    if (fe.arena) fe.arena->UpdateBlockAnimation(&shape);
    if (step == 4.0f) shape.animPeriod = 400.0f;
    float& timer = gCardShapeTimers[path][i];
    timer += 1.0f / gSpeedFactor;
    if (timer >= step) {
      AnimateBob(&shape);
      timer = 0.0f;
    }
    // The unit is cut to a whole number before it is multiplied, which keeps the shape at exactly
    // 6 to 5: a scale of 1.5 gives 22 and a shape of 132 x 110.
    const int t = static_cast<int>(15 * fe.frontEndScale);
    DrawBobScaledAlpha(&shape, 6 * t, 5 * t, gBackBuffer, alpha);
  }
}

// The card row and take-row flag of a table card.
struct CardRow {
  int row = 0;
  uint32_t takeRow = 1;
  // Callers pass their row on every call, but only the first one after opening counts. Later ones
  // are ignored, or they would undo the steps made with StepRow. Closing the card sets takeRow
  // again, so the next opening takes a new row.
  void Take(int argument) {
    if (!takeRow) return;
    row = argument;
    takeRow = 0;
  }
};
CardRow gEntryCardRow;
CardRow gPlayerStatsRow;
// Which record the per-player card shows: 0 up to the number of players less one for a player, and
// the number of players itself for the total. Closing the card does not reset it.
int32_t gPlayerStatsView = 0;

// Buttons 14 and 15 step the card row round the ten rows.
void StepRow(FrontEnd& fe, CardRow& card) {
  // The click is used up by a step, so one press moves one row. Stepping on from row 9 gives 0,
  // and back from 0 gives 9.
  if (gClickReady == 0) return;
  if (PointerOn(fe.tableButtons[14])) {
    gClickReady = 0;
    card.row = card.row + 1 > 9 ? 0 : card.row + 1;
  } else if (PointerOn(fe.tableButtons[15])) {
    gClickReady = 0;
    card.row = card.row - 1 < 0 ? 9 : card.row - 1;
  }
}

}  // namespace

// Longer scores get smaller digits and start 2 pixels further left to stay in their 80 pixel
// column. For shape 2, 999999 is drawn at x 275 in size 19 and 12500000 at x 273 in size 15.
ShapeScoreCell ShapeScoreCellOf(int32_t score, int shape) {
  if (score < 1000000) return {115 + 80 * shape, 19};
  return {113 + 80 * shape, score < 10000000 ? 17 : 15};
}

// Draws at fixed positions and changes only the digit size, so long numbers keep to their cells.
// When `timeTotal` is given it replaces the sum of the per-shape times in the last column.
void DrawStatsCardBody(BitmapFont& font, const PlayerStatsRecord& r, int raw, const float* timeTotal) {
  auto label = [&](const char* text, int x, int y, int size) { font.DrawText(text, x, y, size, 1, raw, 0); };
  auto number = [&](int value, int x, int y, int size) { font.DrawNumber(value, x, y, size, raw); };
  label("time bonus", 25, 88, 21);
  label("speed bonus", 210, 88, 21);
  label("shape score", 370, 88, 21);
  label(" total", 520, 88, 25);
  label("total", 670, 225, 19);
  label("amount", 25, 265, 18);
  label("lines", 25, 295, 20);
  label("score", 25, 325, 20);
  label("errors", 25, 355, 19);
  label("time", 25, 385, 20);
  label("singles", 27, 420, 24);
  label("doubles", 27, 450, 24);
  label("triples", 27, 480, 24);
  label("plexorns", 25, 510, 22);
  label("total ", 27, 540, 26);

  const int timeBonus = static_cast<int>(r.timeBonusSum);
  const int speedBonus = static_cast<int>(r.speedBonusSum);
  number(timeBonus, 40, 120, timeBonus >= 10000000 ? 27 : 30);
  number(speedBonus, 220, 120, speedBonus >= 10000000 ? 27 : 30);
  number(static_cast<int>(r.shapeScoreSum), 380, 120, 30);
  number(r.totalScore, 535, 120, 32);

  auto count = [](int v) { return v >= 100000 ? 19 : 22; };
  float allSeconds = 0.0f;
  for (int s = 0; s < 7; ++s) {
    // The columns are 80 pixels apart, so shape 3 stands at x 360.
    const int x = 120 + 80 * s;
    number(r.shapeLandings[s], x, 265, count(r.shapeLandings[s]));
    number(r.shapeLines[s], x, 295, count(r.shapeLines[s]));
    const ShapeScoreCell cell = ShapeScoreCellOf(r.shapeScore[s], s);
    number(r.shapeScore[s], cell.x, 325, cell.size);
    number(r.shapeErrors[s], x, 355, count(r.shapeErrors[s]));
    // Times are kept in seconds and shown in minutes: 5400 seconds appear as 90 in size 20, and
    // 7200 as 120 in size 17.
    const float minutes = r.shapeSeconds[s] / 60.0f;
    font.DrawDecimal(minutes, x, 385, minutes < 100.0f ? 20 : minutes < 1000.0f ? 17 : 14, raw, 0, 0, 0);
    allSeconds += r.shapeSeconds[s];
  }
  auto total = [](int v) { return v >= 1000000 ? 19 : 23; };
  number(r.landings, 680, 265, total(r.landings));
  number(r.totalLines, 680, 295, total(r.totalLines));
  number(r.totalScore, 680, 325, r.totalScore < 10000000 ? 19 : r.totalScore < 100000000 ? 18 : 13);
  number(r.errors, 680, 355, total(r.errors));
  // The sum gathered in the loop is dropped here when the caller has its own figure.
  if (timeTotal) allSeconds = *timeTotal;
  const float allMinutes = allSeconds / 60.0f;
  font.DrawDecimal(allMinutes, 680, 385, allMinutes < 1000.0f ? 20 : allMinutes < 10000.0f ? 18 : 15, raw, 0,
                   0, 0);
  auto clears = [](int v) { return v < 10000 ? 25 : v < 100000 ? 20 : 16; };
  // The order must match the labels from "singles" to "total ", which stand at the same heights,
  // 420 to 540 in steps of 30.
  const int32_t rows[5] = {r.singles, r.doubles, r.triples, r.plexorns, r.totalLines};
  for (int i = 0; i < 5; ++i) number(rows[i], 200, 420 + 30 * i, clears(rows[i]));
}

// Returns 0 when the card is closed, -2 when the next player is asked for and -1 otherwise;
// choosing the next record is left to the caller. With `interactive` at 0 it draws no heading and
// neither notes nor takes presses, for a caller that does this itself.
int FrontEnd::DrawPlayerStatsPanels(PlayerStatsRecord stats, int player, uint32_t interactive) {
  RefreshTitleShapeSkin(arena);
  BoxFrames& f = statsCardFrame;
  if (Done(f, kLastCardItem) == 1) DrawHighScoreRows(1);
  GrowCardFrame(f, true);
  // Read again after the frame has grown, so the contents can appear in the very call that
  // completes it.
  const bool shown = Done(f, kLastCardItem) == 1;
  if (shown) {
    if (interactive != 0) {
      // Players 0 to 3 get their own heading and -1 the total; other values leave the space free.
      if (player >= 0 && player < 4) DrawTextHeading(*this, kPlayerHeadings[player]);
      if (player == -1) DrawTextHeading(*this, "total");
    }
    DrawStatsCardBody(font, stats, static_cast<int>(rawNumbers));
    DrawCardShapes(*this, 0, 4.0f, 170);
  }
  PlaceNextPlayerButton(*this);
  if (shown) {
    ShowButton(tableButtons[10]);
    ShowButton(tableButtons[12]);
    if (interactive != 0) {
      NotePressable("close", kPressPanel, ButtonBox(tableButtons[10]));
      NotePressable("next player", kPressPanel, ButtonBox(tableButtons[12]));
    }
  }
  if (gClickReady != 0 && (gMouseButtons[0] || gMouseButtons[1]) && interactive != 0) {
    if (PointerOn(tableButtons[10])) {
      NotePressTaken("close", kPressPanel, ButtonBox(tableButtons[10]));
      scoreEntryState = 4;
      OpenArenaGamesMenu();
      // Using up the click keeps the same press from being taken again by code that runs later.
      gClickReady = 0;
      gMouseReleased = 0;
      return 0;
    }
    if (PointerOn(tableButtons[12])) {
      NotePressTaken("next player", kPressPanel, ButtonBox(tableButtons[12]));
      gClickReady = 0;
      return -2;
    }
  }
  return -1;
}

void FrontEnd::DrawEntryStatsCard(int row) {
  CardRow& card = gEntryCardRow;
  // Must come before the click handling, so that a step starts from the row the card was opened
  // with.
  card.Take(row);
  if (gClickReady != 0 && gMouseButtons[0]) {
    if (PointerOn(tableButtons[10])) {
      scoreEntryState = 4;
      card.takeRow = 1;
    }
    StepRow(*this, card);
  }
  BoxFrames& f = statsCardFrame;
  if (Done(f, kLastCardItem) == 1) DrawHighScoreRows(1);
  GrowCardFrame(f, false);
  const int t = static_cast<int>(selectedGameType);
  // The bank is one flat array with kTableRows entries for each game type, so the card's row is
  // counted from the start of its table. A game type outside the bank gives null: the frame and
  // buttons still appear, but no entry is drawn.
  const HighScoreEntry* entry =
      t >= 0 && t < kBankTables ? GameTypeBank(*this, officialRules) + t * kTableRows + card.row : nullptr;
  const bool shown = Done(f, kLastCardItem) == 1;
  if (shown && entry) {
    DrawRank(*this, card.row);
    DrawNameHeading(*this, entry->name);
    DrawStatsCardBody(font, entry->stats, static_cast<int>(rawNumbers));
    DrawCardShapes(*this, 1, 2.0f, 0);
  }
  PlaceNextPlayerButton(*this);
  if (shown) {
    for (int b : {10, 12, 14, 15}) ShowButton(tableButtons[b]);
  }
}

int FrontEnd::ShowPlayerStats(int row) {
  const int t = static_cast<int>(selectedGameType);
  const StatsFileKind kind = StatsFileLetters(t);
  PlayerStatsRecord* buffer = StatsFileBuffer(*this, kind.players);
  // Game types without a statistics buffer end here, before anything is loaded or drawn.
  if (!buffer) return 1;
  const int players = kind.players;
  // The file is read once per opening, not on every frame; closing the card sets the flag again.
  // The buffer is cleared first so that records of the previous game type cannot remain where the
  // file supplies none.
  if (statsReloadPending != 0) {
    const int count = kTableRows * players;
    std::memset(static_cast<void*>(buffer), 0, sizeof(PlayerStatsRecord) * static_cast<size_t>(count));
    dataFiles.LoadStats(StatsFilePath(t, officialRules).c_str(), buffer, count);
    statsReloadPending = 0;
  }
  CardRow& card = gPlayerStatsRow;
  card.Take(row);
  int32_t& v = gPlayerStatsView;
  if (gClickReady != 0 && gMouseButtons[0]) {
    // The next-player button is tested first, and a press on it leaves the close and row buttons
    // untested.
    if (PointerOn(tableButtons[12])) {
      gClickReady = 0;
      // The views go round through the players and then the total: with 2 players they run 0, 1, 2
      // and back to 0.
      v = v + 1 >= players + 1 ? 0 : v + 1;
    } else {
      if (PointerOn(tableButtons[10])) {
        scoreEntryState = 4;
        card.takeRow = 1;
        statsReloadPending = 1;
      }
      StepRow(*this, card);
    }
  }
  const HighScoreEntry& entry = GameTypeBank(*this, officialRules)[t * kTableRows + card.row];
  // The view outlives the card, so it can be too high after a change to a game type with fewer
  // players. It is then set to the total, and the panels are drawn again from the next call on.
  if (v > players) {
    v = players;
  } else {
    // Records lie row by row, one per player: with 4 players, row 2 and view 1 is record 9. The
    // total comes from the table entry instead. The -3 and 0 keep the panels from drawing a
    // heading or taking presses, as both are done here.
    DrawPlayerStatsPanels(v < players ? buffer[card.row * players + v] : entry.stats, -3, 0);
  }
  if (t == 6) font.DrawNumber(v, 20, 20, 20, 1);
  PlaceNextPlayerButton(*this);
  if (Done(statsCardFrame, kLastCardItem) == 1) {
    for (int b : {10, 12, 14, 15}) ShowButton(tableButtons[b]);
    DrawRank(*this, card.row);
    // The first view carries the entry's name where the others show a player number or the total.
    if (v == 0) {
      DrawNameHeading(*this, entry.name);
    } else if (v < players) {
      DrawTextHeading(*this, kPlayerHeadings[v]);
    } else {
      DrawTextHeading(*this, "total");
    }
  }
  return 1;
}

int32_t StatsCardView() { return gPlayerStatsView; }

// Card 0 is the table entry's card; any other value gives the row of the per-player card.
int32_t StatsCardRow(int card) { return card == 0 ? gEntryCardRow.row : gPlayerStatsRow.row; }
