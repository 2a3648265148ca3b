// Ctrl+A's arena-and-camera overlay over the card and board tables and the
// grid editor, through whole frames as a player works them: the screen
// under it keeps running, and only what the overlay's boxes lie over waits.
// For gin rummy, the Cardforge player (play, its menu and its help),
// checkers (its menu, its rules panel and a game), dominoes and the grid
// editor, with the overlay open: a press on a control or a pick that the
// overlay's boxes lie over, where the overlay has no control of its own (a
// header row, the backdrop below its sliders, the palette box below its
// cells, the closing strip above its closing rows), is taken by nothing and
// changes nothing of the screen, while the same press with the overlay
// closed is the screen's; a control or pick clear of the overlay acts on
// one click (the grid on one drag) as it does without the overlay. Over the
// editors hub, which paints over the overlay's place, the overlay is not
// drawn and the Cardforge player takes every press.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "common/ScreenStates.h"
#include "engine/PressRecord.h"
#include "options/ArenaCameraOptions.h"
#include "options/ArenaCameraParts.h"
#include "platform/Random.h"
#include "scenery/editors/GridEditor.h"
#include "tablegames/CardTable.h"
#include "tablegames/cardforge/CardforgePlayer.h"
#include "tablegames/checkers/CheckersBoard.h"
#include "tablegames/dominoes/DominoesGame.h"
#include "tablegames/ginrummy/GinRummy.h"
#include "tests/app/OverlayScan.h"
#include "tests/app/PressTable.h"
#include "tests/app/TableWays.h"

namespace {
namespace PEXMORA_UNITY_ID {

using namespace press_table;
using T = PressFrames;

constexpr int kCardforgePlayLabel = 18;

// Gin rummy dealt, the player to draw.
using table_ways::GinRummy;
std::vector<int> GinNow() {
  return {gGinPlayerStep, gGinTurn, gGinDragging, gCardTable.Moving().count, gCardTable.stacks[1].count,
          gCardTable.stacks[2].count, gCardTable.stacks[3].count};
}

// The Cardforge player on the library's first game (a patience: the deck at
// the top left, seven columns below), dealt; no cards taken yet (the deck,
// stack 0, is no drag's source).
void CardforgePlay() {
  ASSERT_NO_FATAL_FAILURE(table_ways::CardforgePlayer());
  gCardforgeDragSource = 0;
}
std::vector<int> CardforgeNow() {
  std::vector<int> s{gCardforgePhase, gCardforgeHelpStack, gCardforgeDragSource, gCardTable.Moving().count};
  for (int i = 0; i < gCardTable.StackCount(); ++i) s.push_back(gCardTable.stacks[i].count);
  return s;
}
// Its menu (Esc), and the help its "help" shows.
void CardforgeMenu() {
  ASSERT_NO_FATAL_FAILURE(CardforgePlay());
  T::Tap({kEsc});
  T::MoveTo(kAway);
  ASSERT_EQ(gCardforgePhase, 10);
}
void CardforgeHelp() {
  ASSERT_NO_FATAL_FAILURE(CardforgeMenu());
  T::HeldClick({kCardforgeMenu[8].x + 20, kCardforgeMenu[8].y + 9});
  T::MoveTo(kAway);
  ASSERT_EQ(gCardforgePhase, 15);
  ASSERT_EQ(gCardforgeHelpStack, -1);
}
// The Cardforge player as the tools menu's label opens it in the editors
// hub, dealt.
void CardforgeInTheHub() {
  T::ToolsMenu();
  T::HeldClick(T::LabelOf(kCardforgePlayLabel));
  T::MoveTo(kAway);
  ASSERT_EQ(gArena.screenState, ScreenEditors);
  for (int i = 0; i < 3000 && !(gCardforgePhase == 2 && !gCardforgeBanner); ++i) T::MoveTo(kAway);
  ASSERT_EQ(gCardforgePhase, 2);
}

// Checkers from the main menu's label: its menu over the demonstration, the
// rules panel its "rules" opens, and a game its "play" starts (the player
// on black, to move, the pieces ready to be picked up).
using table_ways::CheckersMenu;
using table_ways::CheckersPlay;
using table_ways::CheckersRules;
std::vector<int> CheckersNow() {
  const CheckersGame& g = gCheckersGame;
  return {static_cast<int>(gCheckersPhase), static_cast<int>(g.rulesOpen), static_cast<int>(g.currentVariants[0]),
          static_cast<int>(g.currentVariants[1]), g.moveState, g.sideToMove};
}

// The dominoes table of the set-up's first variant, the person to play, no
// bone taken up.
void DominoesTable() {
  ASSERT_NO_FATAL_FAILURE(table_ways::DominoesTable());
  const DominoesGame& g = gCardTable.dominoes;
  ASSERT_GE(g.HandCount(0), 5);
  ASSERT_EQ(g.screen.draggedBone, -1);
}
std::vector<int> DominoesNow() {
  const DominoesGame& g = gCardTable.dominoes;
  return {g.phase, g.currentPlayer, g.screen.draggedBone, g.screen.action, g.HandCount(0), g.playCount};
}

// The grid editor, as PEXMORA_GRID_EDITOR=1 opens it from the main menu's
// first frame, its grid empty.
void GridEditor() {
  T::MainMenu();
  ::setenv("PEXMORA_GRID_EDITOR", "1", 1);
  gQuickStartChecked = 0;
  T::MoveTo(kAway);
  ::unsetenv("PEXMORA_GRID_EDITOR");
  ASSERT_EQ(gArena.screenState, ScreenGridEditor);
  T::MoveTo(kAway);
  T::MoveTo(kAway);
  // A row of blocks painted already ("CLEAR" would take them away).
  for (int r = 0; r < kGridRows; ++r)
    for (int c = 0; c < kGridColumns; ++c) gArena.grid[r][c] = r == 25 && c >= 5 && c < 12 ? 1 : 0;
}
std::vector<int> GridNow() {
  int painted = 0;
  for (int r = 0; r < kGridRows; ++r)
    for (int c = 0; c < kGridColumns; ++c) painted += gArena.grid[r][c] != 0;
  return {gGridEditorBlock, painted};
}

// What took a press the record saw: with `overlayToo`, the overlay's own
// controls as well as the screen's.
std::string Takers(const PressRecord& record, bool overlayToo) {
  std::string names;
  for (const PressNote& n : record.Taken())
    if (overlayToo || n.panel != arena_options::kOverlayPanel) names += (names.empty() ? "" : ", ") + n.name;
  return names;
}

// The pointer's hit box at p (as HeldClick places it) meets a box of the
// overlay.
bool HitBoxUnderOverlay(Point p) {
  return overlay_scan::MeetsAny(Rect{p.x, p.y, p.x + gPointerBob.width, p.y + gPointerBob.height},
                                overlay_scan::ArenaCameraBoxes());
}

constexpr Point kNone{-1, -1};

struct Screen {
  const char* name;
  std::function<void()> enter;
  std::function<std::vector<int>()> state;
  uint32_t view;  // the overlay's view: 0 its option column, 1 its palette
  // A point on a control or pick of the screen that the overlay's boxes
  // lie over, where a press changes nothing of the overlay (none: the
  // overlay is not drawn over the screen).
  Point under;
  // A point on a control or pick clear of the overlay, whose click changes
  // the state; with `to`, the press is carried there and let go.
  Point clear;
  Point to = kNone;
};
void PrintTo(const Screen& s, std::ostream* out) { *out << s.name; }

class TableControlsUnderArenaCameraTest : public PressFrames, public ::testing::WithParamInterface<Screen> {
 protected:
  void TearDown() override {
    gTextureView = 0;
    PressFrames::TearDown();
  }
  static void OpenOverlay(uint32_t view) {
    ASSERT_EQ(gFrontEnd.arenaDetailOpen, 0u);
    gTextureView = view;
    T::Tap({kCtrl, kA});
    ASSERT_EQ(gFrontEnd.arenaDetailOpen, 1u);
    T::MoveTo(kAway);
    T::MoveTo(kAway);
  }
};

TEST_P(TableControlsUnderArenaCameraTest, WhatTheOverlayLiesOverWaitsAndTheRestActs) {
  const Screen& screen = GetParam();
  ASSERT_NO_FATAL_FAILURE(screen.enter());
  const uint32_t state = gArena.screenState;
  ASSERT_NO_FATAL_FAILURE(OpenOverlay(screen.view));
  ASSERT_EQ(gArena.screenState, state);

  if (screen.under.x >= 0) {
    ASSERT_TRUE(ArenaCameraOverlayOverScreen());
    ASSERT_TRUE(HitBoxUnderOverlay(screen.under))
        << "(" << screen.under.x << ", " << screen.under.y << ") lies clear of the overlay";
    // A press under the overlay, where it has no control: nothing takes
    // it, nothing of the screen changes, and the overlay stays as it was.
    const std::vector<int> before = screen.state();
    {
      PressRecord record;
      T::HeldClick(screen.under);
      EXPECT_EQ(Takers(record, true), "") << "a press at (" << screen.under.x << ", " << screen.under.y
                                          << ") under the overlay";
    }
    T::MoveTo(kAway);
    EXPECT_EQ(screen.state(), before) << "a press at (" << screen.under.x << ", " << screen.under.y
                                      << ") under the overlay";
    EXPECT_EQ(gFrontEnd.arenaDetailOpen, 1u);
    EXPECT_EQ(gTextureView, screen.view);
    EXPECT_EQ(gArena.screenState, state);
  } else {
    // The screen paints over the overlay's place: it is not drawn there.
    EXPECT_FALSE(ArenaCameraOverlayOverScreen());
  }

  // A control or pick clear of the overlay acts on one click, the overlay
  // open.
  ASSERT_FALSE(screen.under.x >= 0 && HitBoxUnderOverlay(screen.clear))
      << "(" << screen.clear.x << ", " << screen.clear.y << ") lies under the overlay";
  const std::vector<int> before = screen.state();
  if (screen.to.x >= 0) {
    T::Carry(screen.clear, screen.to);
  } else {
    T::HeldClick(screen.clear);
  }
  EXPECT_NE(screen.state(), before) << "a click at (" << screen.clear.x << ", " << screen.clear.y
                                    << ") clear of the overlay";
  EXPECT_EQ(gFrontEnd.arenaDetailOpen, 1u);
  T::Tap({kCtrl, kA});
  ASSERT_EQ(gFrontEnd.arenaDetailOpen, 0u);

  // With the overlay closed, the same press under it is the screen's: the
  // overlay alone held it back.
  if (screen.under.x >= 0) {
    ASSERT_NO_FATAL_FAILURE(screen.enter());
    PressRecord record;
    T::HeldClick(screen.under);
    EXPECT_NE(Takers(record, false), "") << "a press at (" << screen.under.x << ", " << screen.under.y
                                        << ") with the overlay closed";
    T::MoveTo(kAway);
  }
}

// The overlay's places without a control: the option column's header rows
// (10, 1)-(210, 18) and "Camera Options" (10, 256)-(210, 273), its
// backdrop below the three sliders (260, 25)-(540, 46), the texture view's
// palette box below its last row of cells (y 505 to 545), and the closing
// strip above its closing rows (260, 580)-(535, 590).
const Screen kScreens[] = {
    // The computer's hand (which takes a press only to refuse it) under the
    // backdrop; the stock, clear of the overlay, deals the player a card.
    {"GinRummy", GinRummy, GinNow, 0, {300, 40}, {280, 285}},
    // The second column's top card under "Camera Options"; the fourth
    // column's, clear of the overlay, is picked up.
    {"CardforgePlay", CardforgePlay, CardforgeNow, 0, {150, 258}, {375, 290}},
    // "load game" under "Camera Options"; "help", below the column, opens
    // the help.
    {"CardforgeMenu", CardforgeMenu, CardforgeNow, 0, {60, 260}, {kCardforgeMenu[8].x + 20, kCardforgeMenu[8].y + 9}},
    // The second column under "Camera Options"; the fourth, clear of the
    // overlay, shows its help.
    {"CardforgeHelp", CardforgeHelp, CardforgeNow, 0, {150, 258}, {375, 290}},
    // The overlay is not drawn over the editors hub: the deck, where the
    // column would lie, deals.
    {"CardforgeInTheEditorsHub", CardforgeInTheHub, CardforgeNow, 0, kNone, {40, 80}},
    // "2 on 2" under "Camera Options"; "rules", clear of the overlay, opens
    // the rules.
    {"CheckersMenu", CheckersMenu, CheckersNow, 0, {60, 258}, {720, 364}},
    // The rules panel under the backdrop, between its second and third
    // sliders; a press on the panel clear of the overlay closes it.
    {"CheckersRules", CheckersRules, CheckersNow, 0, {350, 35}, {400, 300}},
    // A piece of the player's on the board's first column, last row, under
    // the palette box below its cells; one clear of the overlay is picked
    // up.
    {"CheckersPlay", CheckersPlay, CheckersNow, 1, {180, 512}, {430, 420}},
    // The fifth bone of the person's hand under the closing strip (above
    // its closing rows); the first, clear of it, is taken up.
    {"DominoesTable", DominoesTable, DominoesNow, 0, {290, 582}, {40, 577}},
    // "CLEAR" under the column's header row; a drag over the grid clear of
    // the overlay paints its cells.
    {"GridEditor", GridEditor, GridNow, 0, {40, 8}, {400, 300}, {470, 370}},
};

INSTANTIATE_TEST_SUITE_P(Screens, TableControlsUnderArenaCameraTest, ::testing::ValuesIn(kScreens),
                         [](const ::testing::TestParamInfo<Screen>& info) { return std::string(info.param.name); });

}  // namespace PEXMORA_UNITY_ID
}  // namespace
