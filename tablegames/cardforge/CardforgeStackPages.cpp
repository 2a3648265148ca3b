// The Cardforge editor's stack attribute pages: page 2 (waterfall cards,
// cards from the deal, cards face up, collision, deck recycle, stack box and
// top border), page 20 (side border, maximum cards, stack play, duplicates,
// grab all, stack id) and page 10 (the stack text typed into the record).
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "common/FrontEnd.h"
#include "engine/BobDraw.h"
#include "engine/BoxFrames.h"
#include "engine/ControlWatch.h"
#include "engine/Display.h"
#include "engine/Input.h"
#include "options/MenuScreens.h"
#include "tablegames/CardTable.h"
#include "tablegames/cardforge/CardforgeEditor.h"
#include "tablegames/cardforge/CardforgeStackPages.h"
#include "tablegames/cardforge/TextEntry.h"

namespace {

// Turns panel units into screen pixels, cutting off the fraction. Offsets are added before the
// call, so the cut happens once for the sum and not for each term.
int Sc(double v) { return static_cast<int>(v * gUiScale); }

bool ArrowAt(int which, int x, int y) { return RunCardforgeArrow(which, x, y, kCardforgeStackPanel); }

// Steps: "no upper bound", floors, wraps and the stack id's own rule.
int32_t Plus(int32_t v) { return v + 1; }
int32_t MinusFloor0(int32_t v) { return std::max(v - 1, 0); }
int32_t MinusFloorMinus1(int32_t v) { return std::max(v - 1, -1); }
// Down from 0 gives -1 and stays there; the two rows that use this step label -1 as "all" and
// "show all cards".
int32_t MinusNegativeToMinus1(int32_t v) { return v - 1 < 0 ? -1 : v - 1; }
// Stops at 1, where PlusWrap01 would go back to 0.
int32_t PlusCap1(int32_t v) { return std::min(v + 1, 1); }
// With only 0 and 1 in use, both wrapping steps switch between the two, so either arrow toggles
// the value.
int32_t PlusWrap01(int32_t v) { return v + 1 > 1 ? 0 : v + 1; }
int32_t MinusWrap01(int32_t v) { return v - 1 < 0 ? 1 : v - 1; }
int32_t PlusStackId(int32_t v) { return v + 1 > 99 ? 0 : v + 1; }
int32_t MinusStackId(int32_t v) { return v - 1 < 0 ? 100 : v - 1; }

}  // namespace

// The rows of a page must stand in drawing order: RunStackAttributePage counts them to place
// label, arrows and divider 67 units apart, while the value has its own valueX and valueY, which
// must be changed along with a moved row. Page 2 has to keep seven rows, since its buttons start
// at 110 + 67 * 7. A value without a label shows as its number, such as 4 for "stack play".
const CardforgeValueRow kStackAttributeRows[kStackAttributeRowCount] = {
    {2, "number of waterfall cards to show", CardforgeValueRow::kAttribute, 0, Plus, MinusNegativeToMinus1,
     {{-1, "all"}}, -20, 145, 20},
    {2, "cards from deal", CardforgeValueRow::kAttribute, 1, Plus, MinusFloor0, {{-999, "do not use"}}, -20, 212, 16},
    {2, "cards face up on initial deal", CardforgeValueRow::kFaceUpOnDeal, 0, Plus, MinusNegativeToMinus1,
     {{-1, "show all cards"}}, -25, 279, 16},
    {2, "stack collision", CardforgeValueRow::kCollision, 0, PlusCap1, MinusFloor0,
     {{0, "none"}, {1, "stack must be clear"}}, -20, 336, 16},
    {2, "deck recycle", CardforgeValueRow::kAttribute, 2, Plus, MinusFloorMinus1, {{-1, "all"}}, -20, 403, 16},
    {2, "draw stack box", CardforgeValueRow::kAttribute, 3, PlusWrap01, MinusWrap01, {{0, "yes"}, {1, "no"}}, -20,
     470, 16},
    {2, "stack top border", CardforgeValueRow::kAttribute, 4, Plus, MinusFloor0, {}, -20, 537, 16},
    {20, "stack side border", CardforgeValueRow::kAttribute, 5, Plus, MinusFloor0, {}, -20, 135, 16},
    {20, "max cards allowed", CardforgeValueRow::kAttribute, 6, Plus, MinusFloor0, {{0, "all"}}, -20, 202, 16},
    {20, "stack play", CardforgeValueRow::kAttribute, 7, Plus, MinusFloor0,
     {{0, "combine"}, {1, "discard source"}, {2, "discard dest"}, {3, "discard both"}}, -20, 269, 16},
    {20, "duplicates allowed", CardforgeValueRow::kAttribute, 8, PlusWrap01, MinusWrap01, {{0, "yes"}, {1, "no"}},
     -20, 336, 16},
    {20, "grab all cards", CardforgeValueRow::kAttribute, 9, PlusWrap01, MinusWrap01, {{0, "no"}, {1, "yes"}}, -20,
     403, 16},
    {20, "stack id ", CardforgeValueRow::kAttribute, 10, PlusStackId, MinusStackId, {}, -20, 470, 16},
};

// Labels fill the array from the front, so the first one without text ends the walk; "stack play"
// uses all four and ends with the array. The number a row may show is not measured here.
const char* CardforgeValueRow::Widest(const BitmapFont& font, int size) const {
  const char* widest = "";
  for (const auto& l : labels) {
    if (!l.text) break;
    if (font.MeasureText(l.text, size) > font.MeasureText(widest, size)) widest = l.text;
  }
  return widest;
}

// The pointer leads into the stack itself, so a write through it takes effect at once. The index
// counts only for attribute rows and is clamped to the array.
int32_t* CardforgeValueRow::Field(CardforgeStack& s) const {
  switch (kind) {
    case kFaceUpOnDeal: return &s.faceUpOnDeal;
    case kCollision: return &s.collision;
    default: return &s.attributes[std::clamp(index, 0, kStackAttributes - 1)];
  }
}

// Returns either a label of the table or the caller's buffer, so the buffer must live as long as
// the result is used.
const char* CardforgeValueRow::Shown(int32_t v, char* buffer, size_t size) const {
  for (const auto& l : labels) {
    if (!l.text) break;
    // "do not use" stands for every value below 1.
    if (l.value == -999 ? v < 1 : l.value == v) return l.text;
  }
  std::snprintf(buffer, size, "%d", v);
  return buffer;
}

// Draws the current page and handles its input in one pass. The value rows write to the runtime
// stack, while page 10 types into the definition's record; both use the same clamped selection, so
// they belong to the same stack.
void CardTable::RunStackAttributePage() {
  BitmapFont& font = frontEnd ? frontEnd->font : this->font;
  const int X = gCardforgePanelX, Y = gCardforgePanelY;
  // The page is read once. A button or a finished text entry changes gCardforgeEditorPage, but
  // this pass goes on with the old page and the new one appears on the next.
  const int page = gCardforgeEditorPage;
  CardforgeStack& s = stacks[std::clamp(gCardforgeSelectedStack, 0, kCardforgeStacks - 1)];
  CardforgeStackRecord& record = definition.stacks[std::clamp(gCardforgeSelectedStack, 0, kCardforgeStacks - 1)];
  // Pages 2 and 20 are alike, 200 x 560 with a box of 10 x 27 cells: from
  // the panel's place at y -75 they end above the bottom button row.
  const int height = page == 10 ? 420 : 560;
  const int cells = page == 10 ? 20 : 27;
  if (frontEnd && frontEnd->textBackdrop.state) {
    SetBobPosition(&frontEnd->textBackdrop, Sc(X - 30), Sc(Y + 85));
    DrawBobScaled(&frontEnd->textBackdrop, Sc(200), Sc(height), gBackBuffer, 0);
  }
  if (frontEnd) {
    frontEnd->menuFrame.DrawBox(Sc(X - 30), Sc(Y + 105), 10, cells);
    frontEnd->menuFrame.DrawBox(Sc(X - 30), Sc(Y + 85), 10, 1);
  }
  NotePanel(kCardforgeStackPanel,
            UnionOf(Rect{Sc(X - 30), Sc(Y + 85), Sc(X + 170), Sc(Y + 85 + height)},
                    BoxFrameExtent(Sc(X - 30), Sc(Y + 105), 10, cells)),
            UnionOf(BoxFrameInterior(Sc(X - 30), Sc(Y + 85), 10, 1),
                    BoxFrameInterior(Sc(X - 30), Sc(Y + 105), 10, cells)));
  char text[32];
  std::snprintf(text, sizeof text, "stack %d", gCardforgeSelectedStack);
  const auto header = [&] {
    font.DrawText(text, Sc(X - 20), Sc(Y + 90), Sc(18), 1, 1, 0);
    NoteFontText(font, text, Sc(X - 20), Sc(Y + 90), Sc(18), kCardforgeStackPanel);
  };
  // A button is its word, lit and pressed where it is drawn.
  const auto button = [&](const char* label, int x, int y, int) {
    return RunCardforgeWord(font, label, x, y, 18, kCardforgeStackPanel);
  };
  if (page == 10) {
    // A result of 0 ends the entry. Page and entry flag are reset together here, just as the
    // "stack text" button sets them together.
    if (EnterText(record.stackText, sizeof record.stackText) == 0) {
      gCardforgeEditorPage = 2;
      gCardforgeTextEntry = 0;
    }
    header();
    font.DrawWrapped("enter text .hit enter when done.", Sc(X - 25), Sc(Y + 110), Sc(14), Sc(200), 1);
    NoteFontWrapped(font, "enter text .hit enter when done.", Sc(X - 25), Sc(Y + 110), Sc(14), Sc(200),
                    kCardforgeStackPanel);
    if (frontEnd) frontEnd->menuFrame.DrawEdge(Sc(X - 30), Sc(Y + 150), 10, 0, 0, 0);
    // A text too long for the box in size 14 is drawn smaller.
    const int room = BoxFrameInterior(Sc(X - 30), Sc(Y + 105), 10, cells).bottom - Sc(Y + 160);
    const int size = font.FitWrapped(record.stackText, Sc(14), Sc(200), room);
    font.DrawWrapped(record.stackText, Sc(X - 25), Sc(Y + 160), size, Sc(200), 1);
    NoteFontWrapped(font, record.stackText, Sc(X - 25), Sc(Y + 160), size, Sc(200), kCardforgeStackPanel);
    return;
  }
  header();
  int r = 0;
  for (const CardforgeValueRow& row : kStackAttributeRows) {
    if (row.page != page) continue;
    int32_t& v = *row.Field(s);
    // Row r has its label at 110 + 67r, its arrows at 150 + 67r and its divider at 170 + 67r below
    // Y: for r = 2 that is 244, 284 and 304.
    font.DrawWrapped(row.label, Sc(X - 25), Sc(Y + 110 + 67 * r), Sc(14), Sc(190), 1);
    NoteFontWrapped(font, row.label, Sc(X - 25), Sc(Y + 110 + 67 * r), Sc(14), Sc(190), kCardforgeStackPanel);
    // Sixteen characters hold any int32_t: the longest, -2147483648, takes 11 and the terminator.
    char number[16];
    const char* shown = row.Shown(v, number, sizeof number);
    // Takes both the widest label and the text shown now, since that text may be a number that
    // Widest does not measure.
    const CardforgeValueRowPlace place = PlaceCardforgeValueRow(
        font, X, X + row.valueX, Y + row.valueY, row.valueSize, Y + 150 + 67 * r, row.Widest(font, row.valueSize),
        shown);
    font.DrawText(shown, Sc(X + row.valueX), Sc(Y + row.valueY), Sc(place.valueSize), 1, 1, 0);
    NoteFontText(font, shown, Sc(X + row.valueX), Sc(Y + row.valueY), Sc(place.valueSize), kCardforgeStackPanel);
    // The arrows run after the value has been drawn, so a step is seen on the next pass.
    if (ArrowAt(0, place.upX, Y + 150 + 67 * r)) v = row.up(v);
    if (ArrowAt(1, place.downX, Y + 150 + 67 * r)) v = row.down(v);
    if (frontEnd) frontEnd->menuFrame.DrawEdge(Sc(X - 30), Sc(Y + 170 + 67 * r), 10, 0, 0, 0);
    ++r;
  }
  const auto edge = [&](int y) {
    if (frontEnd) frontEnd->menuFrame.DrawEdge(Sc(X - 30), Sc(y), 10, 0, 0, 0);
  };
  if (page == 2) {
    // The three buttons start right under the last row, 30 apart, so that
    // "back" (and the way to "close") stays inside the panel and the screen.
    const int B = Y + kStackButtonsTop, D = kStackButtonsApart;
    if (button("stack text", X + 20, B, 10)) {
      gCardforgeEditorPage = 10;
      gCardforgeTextEntry = 1;
    }
    edge(B + D - 3);
    if (button("more", X + 20, B + D, 10)) gCardforgeEditorPage = 20;
    edge(B + 2 * D - 3);
    if (button("back", X + 40, B + 2 * D, 18)) gCardforgeEditorPage = 1;
  } else {
    button("more", X + 20, Y + 512, 10);  // no further page
    edge(Y + 537);
    // Pages 10 and 20 both return to page 2; page 2 is the one that leads back to page 1.
    if (button("back", X + 40, Y + 542, 18)) gCardforgeEditorPage = 2;
  }
}
