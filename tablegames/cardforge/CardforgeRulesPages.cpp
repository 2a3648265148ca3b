// The Cardforge editor's rules pages: page 3 (card value, plus or minus,
// suit, starting and ending value, ace), page 4 (how many cards of which
// suit a stack accepts and gives up), page 5 (starting card and suit, play
// off stack and direction, adding to the foundation, the rule operator) and
// page 6 (play-on direction and amounts, the two increments). Every page
// edits the selected stack's rule record in the definition in place.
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
#include "tablegames/cardforge/CardforgeRulesPages.h"

namespace {

int Sc(double v) { return static_cast<int>(v * gUiScale); }

bool ArrowAt(int which, int x, int y) { return RunCardforgeArrow(which, x, y, kCardforgeStackPanel); }

// The steps. A limit is applied after the step, so a value beyond it (read
// from a file) comes back to the limit on the first step.
int32_t Plus(int32_t v) { return v + 1; }
template <int32_t N>
int32_t PlusCap(int32_t v) {
  return std::min(v + 1, N);
}
template <int32_t N>
int32_t MinusFloor(int32_t v) {
  return std::max(v - 1, N);
}
// Five values 0..4 in a ring: a step that lands on 5 or more gives 0, one
// that lands on -1 or less gives 4.
int32_t PlusRing5(int32_t v) { return v + 1 >= 5 ? 0 : v + 1; }
int32_t MinusRing5(int32_t v) { return v - 1 <= -1 ? 4 : v - 1; }
// The remainder keeps the dividend's sign: -5 from a file steps up to -1.
int32_t PlusMod3(int32_t v) { return (v + 1) % 3; }
int32_t MinusMod3(int32_t v) { return v - 1 < 0 ? 2 : v - 1; }
int32_t PlusMod2(int32_t v) { return (v + 1) % 2; }
int32_t MinusMod2(int32_t v) { return v - 1 < 0 ? 1 : v - 1; }

}  // namespace

const CardforgeRuleRow kRuleRows[kRuleRowCount] = {
    {3, "card value", kRuleCardValue, Plus, MinusFloor<-4>,
     {{-1, "less than"}, {-2, "greater than"}, {-3, "none"}, {-4, "all cards"}}, nullptr},
    {3, "plus /minus value", kRuleValueRelation, PlusRing5, MinusRing5,
     {{0, "plus"}, {1, "minus"}, {2, "plus or minus"}, {3, "equals"}}, "do not use"},
    {3, "suit", kRuleSuit, PlusCap<4>, MinusFloor<0>,
     {{0, "same suit"}, {1, "same color"}, {2, "opposite color"}, {3, "any suit"}, {4, "opposite suit"}}, nullptr},
    {3, "starting value", kRuleStartValue, PlusCap<14>, MinusFloor<0>,
     {{0, "any"}, {1, "ace"}, {11, "jack"}, {12, "queen"}, {13, "king"}, {14, "set on deal"}}, nullptr},
    {3, "ending value", kRuleEndValue, PlusCap<13>, MinusFloor<0>,
     {{0, "none"}, {1, "ace"}, {11, "jack"}, {12, "queen"}, {13, "king"}}, nullptr},
    {3, "ace compatiable with", kRuleAceWith, PlusCap<2>, MinusFloor<0>, {{0, "king"}, {1, "two"}, {2, "both"}},
     nullptr},
    {4, "accept - max cards", kRuleAcceptMax, Plus, MinusFloor<-1>, {{-1, "all"}}, nullptr},
    {4, "accept -  min cards", kRuleAcceptMin, Plus, MinusFloor<-1>, {{-1, "all"}}, nullptr},
    {4, "accept - suit", kRuleAcceptSuit, PlusCap<3>, MinusFloor<-4>,
     {{-4, "any"},
      {-3, "same"},
      {-2, "same color"},
      {-1, "opposite color"},
      {0, "diamond"},
      {1, "heart"},
      {2, "club"},
      {3, "spade"}},
     nullptr},
    {4, "take - max cards", kRuleTakeMax, Plus, MinusFloor<-2>, {{-1, "all"}, {-2, "freecell power move"}}, nullptr},
    {4, "take -  min cards", kRuleTakeMin, Plus, MinusFloor<-1>, {{-1, "all"}}, nullptr},
    {4, "take - suit", kRuleTakeSuit, PlusCap<3>, MinusFloor<-5>,
     {{-5, "take anything"},
      {-4, "any"},
      {-3, "same"},
      {-2, "same color"},
      {-1, "opposite color"},
      {0, "diamond"},
      {1, "heart"},
      {2, "club"},
      {3, "spade"}},
     nullptr},
    {5, "starting value", kRuleStartCardValue, Plus, MinusFloor<-1>,
     {{0, "none"}, {1, "ace"}, {11, "jack"}, {12, "queen"}, {13, "king"}}, nullptr},
    {5, "starting suit", kRuleStartCardSuit, Plus, MinusFloor<-1>,
     {{-1, "any"}, {0, "diamond"}, {1, "heart"}, {2, "club"}, {3, "spade"}}, nullptr},
    {5, "play off stack", kRulePlayOffStack, Plus, MinusFloor<0>, {{0, "off"}}, nullptr},
    {5, "play off direction", kRulePlayOffDirection, PlusMod3, MinusMod3, {{0, "left"}, {1, "right"}, {2, "both"}},
     nullptr},
    {5, "add to foundation", kRuleAddToFoundation, PlusMod2, MinusMod2, {{0, "no"}, {1, "yes"}}, nullptr},
    {5, "rule operator", kRuleOperator, PlusCap<1>, MinusFloor<0>, {{0, "and"}, {1, "or"}}, nullptr},
    {6, "play on stack dir.", kRulePlayOnDirection, PlusRing5, MinusRing5,
     {{0, "do not use"}, {1, "left"}, {2, "right"}, {3, "both"}, {4, "stack id"}}, nullptr},
    {6, "play on amount 1.", kRulePlayOnAmount1, PlusCap<50>, MinusFloor<0>, {{0, "do not use"}}, nullptr},
    {6, "play on amount 2.", kRulePlayOnAmount2, PlusCap<50>, MinusFloor<0>, {{0, "do not use"}}, nullptr},
    {6, "card increment", kRuleCardIncrement, PlusCap<50>, MinusFloor<0>, {{0, "do not use"}}, nullptr},
    {6, "start increment", kRuleStartIncrement, PlusCap<13>, MinusFloor<0>,
     {{0, "do not use"}, {1, "ace"}, {11, "jack"}, {12, "queen"}, {13, "king"}}, nullptr},
};

const char* CardforgeRuleRow::Widest(const BitmapFont& font, int size) const {
  const char* widest = otherwise ? otherwise : "";
  for (const auto& l : labels) {
    if (!l.text) break;
    if (font.MeasureText(l.text, size) > font.MeasureText(widest, size)) widest = l.text;
  }
  return widest;
}

const char* CardforgeRuleRow::Shown(int32_t v, char* buffer, size_t size) const {
  for (const auto& l : labels) {
    if (!l.text) break;
    if (l.value == v) return l.text;
  }
  if (otherwise) return otherwise;
  std::snprintf(buffer, size, "%d", v);
  return buffer;
}

int CardTable::RunRulesPage() {
  BitmapFont& font = frontEnd ? frontEnd->font : this->font;
  const int X = gCardforgePanelX, Y = gCardforgePanelY;
  const int page = gCardforgeEditorPage;
  const int stack = std::clamp(gCardforgeSelectedStack, 0, kDefinitionStacks - 1);
  int32_t* words = definition.rules[stack].words;
  // The panel frame.
  if (frontEnd && frontEnd->textBackdrop.state) {
    SetBobPosition(&frontEnd->textBackdrop, Sc(X - 30), Sc(Y + 85));
    DrawBobScaled(&frontEnd->textBackdrop, Sc(200), Sc(480), gBackBuffer, 0);
  }
  if (frontEnd) {
    frontEnd->menuFrame.DrawBox(Sc(X - 30), Sc(Y + 105), 10, 23);
    frontEnd->menuFrame.DrawBox(Sc(X - 30), Sc(Y + 85), 10, 1);
  }
  NotePanel(kCardforgeStackPanel,
            UnionOf(Rect{Sc(X - 30), Sc(Y + 85), Sc(X + 170), Sc(Y + 565)},
                    BoxFrameExtent(Sc(X - 30), Sc(Y + 105), 10, 23)),
            UnionOf(BoxFrameInterior(Sc(X - 30), Sc(Y + 85), 10, 1),
                    BoxFrameInterior(Sc(X - 30), Sc(Y + 105), 10, 23)));
  char text[32];
  std::snprintf(text, sizeof text, "stack %d", gCardforgeSelectedStack);
  font.DrawText(text, Sc(X - 20), Sc(Y + 90), Sc(16), 1, 1, 0);
  NoteFontText(font, text, Sc(X - 20), Sc(Y + 90), Sc(16), kCardforgeStackPanel);
  // The rows: each draws its value before it takes a click, so a change
  // shows from the next frame.
  int r = 0;
  for (const CardforgeRuleRow& row : kRuleRows) {
    if (row.page != page) continue;
    const int R = Y + 67 * r;
    int32_t& v = words[std::clamp(row.word, 0, 99)];
    font.DrawWrapped(row.label, Sc(X - 25), Sc(R + 110), Sc(16), Sc(190), 1);
    NoteFontWrapped(font, row.label, Sc(X - 25), Sc(R + 110), Sc(16), Sc(190), kCardforgeStackPanel);
    char number[16];
    const char* shown = row.Shown(v, number, sizeof number);
    const CardforgeValueRowPlace place =
        PlaceCardforgeValueRow(font, X, X - 20, R + 145, 16, R + 150, row.Widest(font, 16), shown);
    font.DrawText(shown, Sc(X - 20), Sc(R + 145), Sc(place.valueSize), 1, 1, 0);
    NoteFontText(font, shown, Sc(X - 20), Sc(R + 145), Sc(place.valueSize), kCardforgeStackPanel);
    const bool up = ArrowAt(0, place.upX, R + 150);
    const bool down = ArrowAt(1, place.downX, R + 150);
    if (frontEnd) frontEnd->menuFrame.DrawEdge(Sc(X - 30), Sc(R + 170), 10, 0, 0, 0);
    if (up) v = row.up(v);
    if (down) v = row.down(v);
    ++r;
  }
  // A button is its word, lit and pressed where it is drawn.
  const auto button = [&](const char* label, int tx, int ty) {
    return RunCardforgeWord(font, label, tx, ty, 18, kCardforgeStackPanel);
  };
  if (page == 6) {
    // The last page's buttons lie higher; neither ends the frame.
    if (button("more rules", X, Y + 505)) gCardforgeEditorPage = 5;
    if (frontEnd) frontEnd->menuFrame.DrawEdge(Sc(X - 30), Sc(Y + 530), 10, 0, 0, 0);
    if (button("back", X + 40, Y + 535)) {
      gCardforgeEditorPage = 4;
      return 2;
    }
    return 0;
  }
  const int B = Y + 67 * 6;
  if (button("more rules", X + 15, B + 110)) {
    gCardforgeEditorPage = page + 1;
    return 1;
  }
  if (frontEnd) frontEnd->menuFrame.DrawEdge(Sc(X - 30), Sc(B + 135), 10, 0, 0, 0);
  if (button("back", X + 40, B + 140)) gCardforgeEditorPage = page == 3 ? 1 : page - 1;
  return 0;
}
