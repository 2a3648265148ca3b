// Ctrl+A's arena-and-camera overlay over the card tables, through whole
// frames as a player opens it: the table keeps running and drawing under it
// (golf, pyramid, spades and blackjack with its hands dealt). Every card
// picture the frame before it opened showed clear of the overlay's boxes
// shows again in a frame while it is open, in number and place, in both of
// its views. A press on a card that the texture view's palette lies over
// (on one of its colour cells, which takes it: the pointer's 5-pixel hit box
// finds no gap between the cells) is taken by no control of the table and
// changes nothing of it, while the same press with the overlay closed is
// the card's; a control clear of the overlay takes its press as ever; F2
// over golf leaves the table with the overlay open.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "common/ScreenStates.h"
#include "engine/DrawRecord.h"
#include "engine/PressRecord.h"
#include "options/ArenaCameraOptions.h"
#include "platform/Random.h"
#include "tablegames/Blackjack.h"
#include "tablegames/CardTable.h"
#include "tablegames/patience/Golf.h"
#include "tablegames/patience/Pyramid.h"
#include "tablegames/spades/Spades.h"
#include "tests/app/OverlayScan.h"
#include "tests/app/PressTable.h"
#include "tests/app/TableWays.h"

namespace {
namespace PEXMORA_UNITY_ID {

using namespace press_table;
using table_ways::kGolfSlot;
using table_ways::kPyramidSlot;
using T = PressFrames;

// The patience tables dealt, the player to play.
std::function<void()> Dealt(int slot, uint32_t screen, ClassicState* state) {
  return [slot, screen, state] {
    state->rulesFlag = 1;
    ASSERT_NO_FATAL_FAILURE(table_ways::PlayFromChooser(slot, screen));
    for (int i = 0; i < 50 && state->phase != 2; ++i) T::MoveTo(kAway);
    ASSERT_EQ(state->phase, 2);
    T::MoveTo(kAway);
  };
}
// Spades once the hands are built, the player to play a trick.
void SpadesTricks() {
  ASSERT_NO_FATAL_FAILURE(table_ways::SpadesTricks());
  T::MoveTo(kAway);
}
// Blackjack with its hands dealt (Enter on the wager), the player to act.
void BlackjackDealt() {
  ASSERT_NO_FATAL_FAILURE(table_ways::BlackjackWager());
  T::Tap({0x1C});
  T::MoveTo(kAway);
  ASSERT_EQ(gBlackjack.step, 2);
  ASSERT_EQ(gBlackjack.result, 0);
  ASSERT_EQ(gBlackjack.playerPile.count, 2);
}

// The card pictures a frame put down: the card sprites' frames (a cascade's
// copies share them).
bool IsCardPicture(const Surface* s) {
  for (const BOB& b : gCardTable.cardSprites)
    for (const Surface* f : b.frames)
      if (f && f == s) return true;
  return false;
}
std::vector<overlay_scan::Shown> CardPictures() {
  std::vector<overlay_scan::Shown> cards;
  KeepDrawRecord(true);
  T::MoveTo(kAway);
  for (const DrawnPicture& p : DrawnPictures())
    if (IsCardPicture(p.source)) cards.push_back({overlay_scan::PictureName(p.source), p.box});
  KeepDrawRecord(false);
  return cards;
}
std::vector<overlay_scan::Shown> ClearOf(std::vector<overlay_scan::Shown> shown, const std::vector<Rect>& boxes) {
  std::erase_if(shown, [&](const overlay_scan::Shown& s) { return overlay_scan::MeetsAny(s.box, boxes); });
  std::sort(shown.begin(), shown.end(), [](const overlay_scan::Shown& a, const overlay_scan::Shown& b) {
    if (a.box.top != b.box.top) return a.box.top < b.box.top;
    if (a.box.left != b.box.left) return a.box.left < b.box.left;
    return a.what < b.what;
  });
  return shown;
}

// The table's controls (no panel's) that took a press the record saw.
std::string TableTakers(const PressRecord& record) {
  std::string names;
  for (const PressNote& n : record.Taken())
    if (n.panel.empty()) names += (names.empty() ? "" : ", ") + n.name;
  return names;
}

struct Table {
  const char* name;
  std::function<void()> enter;
  // What of the table a press on a card changes.
  std::function<std::vector<int>()> state;
  // A point on a card of the table that takes a press there, where the
  // texture view's palette lies over it (on a colour cell).
  Point underPalette;
  // A point on a control of the table clear of the overlay, whose press
  // changes the state (none: the case has none it presses).
  Point clear = {-1, -1};
  // The card at `underPalette` takes a press with the overlay closed.
  bool cardTakesPress = true;
};
void PrintTo(const Table& t, std::ostream* out) { *out << t.name; }

std::vector<int> GolfNow() {
  std::vector<int> s(std::begin(gGolf.columnCounts), std::end(gGolf.columnCounts));
  s.push_back(gGolf.bottomCard);
  s.push_back(gCardTable.dealIndex);
  return s;
}
std::vector<int> PyramidNow() {
  std::vector<int> s;
  for (const Pile& p : gPyramid.pyramid) s.push_back(p.count);
  s.push_back(gPyramid.playing.count);
  s.push_back(gPyramid.slots[0] != nullptr);
  s.push_back(gPyramid.slots[1] != nullptr);
  s.push_back(gCardTable.dealIndex);
  return s;
}
std::vector<int> SpadesNow() {
  return {gSpades.playerCount, gSpades.leadCard, gSpades.replyCard, gSpades.trickStep, gSpades.turn};
}
std::vector<int> BlackjackNow() {
  const BlackjackState& b = gBlackjack;
  return {b.step, b.result, b.wager, b.playerPile.count, b.housePile.count, b.splitState, gCardTable.dealIndex};
}

class CardTablesUnderArenaCameraTest : public PressFrames, public ::testing::WithParamInterface<Table> {
 protected:
  void TearDown() override {
    gTextureView = 0;
    PressFrames::TearDown();
  }
  // Ctrl+A over the table in the view asked for, the pointer away.
  static void OpenOverlay(uint32_t view) {
    ASSERT_EQ(gFrontEnd.arenaDetailOpen, 0u);
    gTextureView = view;
    T::Tap({kCtrl, kA});
    ASSERT_EQ(gFrontEnd.arenaDetailOpen, 1u);
    T::MoveTo(kAway);
  }
};

TEST_P(CardTablesUnderArenaCameraTest, CardsClearOfTheOverlayStayDrawnAndACardUnderItTakesNoPress) {
  const Table& table = GetParam();
  for (const uint32_t view : {0u, 1u}) {
    SCOPED_TRACE(view == 0 ? "the option column" : "the texture view");
    ASSERT_NO_FATAL_FAILURE(table.enter());
    const uint32_t screen = gArena.screenState;
    const std::vector<overlay_scan::Shown> before = CardPictures();
    ASSERT_NO_FATAL_FAILURE(OpenOverlay(view));
    const std::vector<overlay_scan::Shown> during = CardPictures();
    const std::vector<Rect> boxes = overlay_scan::ArenaCameraBoxes();
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(gArena.screenState, screen);
    const std::vector<overlay_scan::Shown> clearBefore = ClearOf(before, boxes), clearDuring = ClearOf(during, boxes);
    EXPECT_FALSE(clearBefore.empty()) << "the table shows no card clear of the overlay";
    EXPECT_EQ(clearDuring.size(), clearBefore.size()) << "card pictures clear of the overlay: before it opened "
                                                      << overlay_scan::Describe(clearBefore) << "; while it is open "
                                                      << overlay_scan::Describe(clearDuring);
    EXPECT_TRUE(clearDuring == clearBefore) << "before it opened " << overlay_scan::Describe(clearBefore)
                                            << "; while it is open " << overlay_scan::Describe(clearDuring);
    if (view == 0) {
      T::Tap({kCtrl, kA});
      ASSERT_EQ(gFrontEnd.arenaDetailOpen, 0u);
      continue;
    }
    // A press on a card under the palette, on a colour cell: the overlay's
    // alone, and the table's state and cards stay as they were.
    const Point at = table.underPalette;
    ASSERT_TRUE(std::any_of(during.begin(), during.end(),
                            [&](const overlay_scan::Shown& s) {
                              return at.x >= s.box.left && at.x < s.box.right && at.y >= s.box.top &&
                                     at.y < s.box.bottom;
                            }))
        << "no card is drawn at (" << at.x << ", " << at.y << ")";
    ASSERT_TRUE(overlay_scan::MeetsAny(Rect{at.x, at.y, at.x + 1, at.y + 1}, boxes));
    const std::vector<int> state = table.state();
    const std::vector<overlay_scan::Shown> cards = CardPictures();
    {
      PressRecord record;
      T::HeldClick(at);
      EXPECT_EQ(TableTakers(record), "") << "a press at (" << at.x << ", " << at.y << ") under the overlay";
    }
    T::MoveTo(kAway);
    EXPECT_EQ(gFrontEnd.arenaDetailOpen, 1u);
    EXPECT_EQ(gArena.screenState, screen);
    EXPECT_EQ(table.state(), state) << "a press at (" << at.x << ", " << at.y << ") under the overlay";
    EXPECT_TRUE(CardPictures() == cards) << "a press at (" << at.x << ", " << at.y << ") under the overlay";
    // A control clear of it takes its press as it does without the overlay.
    if (table.clear.x >= 0) {
      ASSERT_FALSE(
          overlay_scan::MeetsAny(Rect{table.clear.x, table.clear.y, table.clear.x + 1, table.clear.y + 1}, boxes));
      T::HeldClick(table.clear);
      T::MoveTo(kAway);
      EXPECT_NE(table.state(), state) << "a press at (" << table.clear.x << ", " << table.clear.y
                                      << ") clear of the overlay";
    }
    T::Tap({kCtrl, kA});
    ASSERT_EQ(gFrontEnd.arenaDetailOpen, 0u);
    // With the overlay closed, the card there takes the press: the overlay
    // alone held it back.
    if (table.cardTakesPress) {
      PressRecord record;
      T::HeldClick(at);
      EXPECT_NE(TableTakers(record), "") << "a press at (" << at.x << ", " << at.y << ") with the overlay closed";
      T::MoveTo(kAway);
    }
  }
}

const Table kTables[] = {
    // The first column's bottom card under the palette; the bottom card,
    // clear of the overlay, deals the next card onto itself.
    {"Golf", Dealt(kGolfSlot, ScreenGolf, &gGolf.screen), GolfNow, {100, 287}, {510, 530}},
    // A free card of the pyramid's foot under the palette, and one clear of
    // the overlay, which a press selects.
    {"Pyramid", Dealt(kPyramidSlot, ScreenPyramid, &gPyramid.screen), PyramidNow, {180, 497}, {610, 520}},
    // The second card of the player's hand under the palette.
    {"Spades", SpadesTricks, SpadesNow, {74, 407}},
    // The house's hole card under the palette; "double down", clear of the
    // overlay, doubles the wager.
    {"BlackjackDealt", BlackjackDealt, BlackjackNow, {200, 137}, {385, 540}, false},
};

INSTANTIATE_TEST_SUITE_P(CardTables, CardTablesUnderArenaCameraTest, ::testing::ValuesIn(kTables),
                         [](const ::testing::TestParamInfo<Table>& info) { return std::string(info.param.name); });

// F2 over golf with the overlay open leaves the table: its keys lie under
// no box of the overlay, and its logic, in whose frames golf reads them,
// runs on.
class GolfUnderArenaCameraTest : public PressFrames {};

TEST_F(GolfUnderArenaCameraTest, F2LeavesTheTableWithTheOverlayOpen) {
  ASSERT_NO_FATAL_FAILURE(Dealt(kGolfSlot, ScreenGolf, &gGolf.screen)());
  Tap({kCtrl, kA});
  ASSERT_EQ(gFrontEnd.arenaDetailOpen, 1u);
  MoveTo(kAway);
  ASSERT_EQ(gArena.screenState, ScreenGolf);
  Tap({kF2});
  EXPECT_NE(gArena.screenState, ScreenGolf);
  EXPECT_EQ(gFrontEnd.arenaDetailOpen, 1u) << "F2 leaves the overlay as it was";
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
