#pragma once
// A fixture for the classic card games driven through whole frames of the
// program: the game started as the card-games menu starts it, the pointer
// moved and clicked, keys tapped, the escape menu opened and its rows found.
#include <gtest/gtest.h>

#include <cstring>
#include <utility>
#include <vector>

#include "app/RunFrame.h"
#include "app/Shell.h"
#include "app/Statics.h"
#include "common/FrameState.h"
#include "common/FrontEnd.h"
#include "common/ScreenStates.h"
#include "engine/Display.h"
#include "engine/FrameTiming.h"
#include "engine/Input.h"
#include "engine/Transition.h"
#include "platform/Input.h"
#include "tablegames/CardTable.h"
#include "tablegames/aceshigh/AcesHigh.h"
#include "tablegames/patience/BlackHole.h"
#include "tablegames/patience/Calculation.h"
#include "tablegames/patience/ClassicScreen.h"
#include "tablegames/patience/Golf.h"
#include "tablegames/patience/Pyramid.h"
#include "tablegames/patience/Solitary.h"
#include "tablegames/spades/Spades.h"
#include "tests/TempFolder.h"
#include "tests/support/FrameDriving.h"

namespace classic_test {

constexpr uint8_t kEsc = 0x01, kF1 = 0x3B, kF2 = 0x3C;

// A card id from its value (2..14) and suit (0 diamond, 1 heart, 2 club, 3 spade).
inline int Id(int value, int suit) {
  static const int kBlock[4] = {13, 26, 0, 39};
  return kBlock[suit] + (value == 14 ? 0 : value - 1);
}

class ClassicGameTest : public TempFolderTest {
 protected:
  // Starts the game on its screen, reset first, with the card chooser's frame,
  // in the test's scratch folder (made here where the test's own SetUp
  // starts the game, once: a second one would be left behind with the
  // working folder in it).
  void Start(uint32_t screen, int (CardTable::*game)(int32_t)) {
    if (folder_.empty()) TempFolderTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(testsupport::StartGameForTest({.generatedArt = generatedArt_}));
    game_ = game;
    gFrontEnd.inGameMenuOpen = 0;
    ResetGame();
    gCardTable.tableStyle = 0;
    gFromCardMenu = 0;
    gFrontEnd.LayoutEscapeMenuFrame(1);
    gArena.screenState = screen;
    MoveTo(790, 590);
    RunFrame();
    RunFrame();
  }
  void TearDown() override {
    testsupport::StopInputForTest();
    gArena.screenState = ScreenMainMenu;
    gFrontEnd.inGameMenuOpen = 0;
    if (game_) ResetGame();
    ShutdownGame();
    TempFolderTest::TearDown();
  }
  static void MoveTo(int x, int y) { testsupport::MoveTo(x, y); }
  static void Click(int x, int y) { testsupport::ClickEventAt(x, y); }
  // The button pressed at the pointer and held for `frames` frames.
  static void Press(int frames) { testsupport::PressButtonFor(frames); }
  // The pointer moved by (dx, dy) with the button held, over one frame.
  static void DragBy(int dx, int dy) { testsupport::DragBy(dx, dy); }
  static void Release() { testsupport::ReleaseButton(); }
  static void Tap(uint8_t key) { testsupport::TapKeys({key}); }
  static std::pair<int, int> MenuRow(int item) {
    const BoxFrameItem* it = gFrontEnd.menuBoxFrame.items[item];
    return {it->x + 100, it->y + 15};
  }
  static void OpenMenu() {
    Tap(kEsc);
    ASSERT_EQ(gFrontEnd.inGameMenuOpen, 1);
    for (int i = 0; i < 300; ++i) {
      const BoxFrameItem* item = gFrontEnd.menuBoxFrame.items[3];
      if (item && item->done) break;
      RunFrame();
    }
  }
  // Clicks "change table" n times and returns the styles seen.
  static std::vector<int> ChangeTable(int n) {
    std::vector<int> seen;
    OpenMenu();
    auto [cx, cy] = MenuRow(4);
    for (int i = 0; i < n; ++i) {
      Click(cx, cy);
      seen.push_back(gCardTable.tableStyle);
    }
    auto [rx, ry] = MenuRow(6);
    Click(rx, ry);
    return seen;
  }
  // Whether the game starts with the art the build made (the fonts' glyphs,
  // the arrows, the backdrops), as a player sees it.
  bool generatedArt_ = false;
  // The game's own reset, as a new game or leaving it runs it.
  void ResetGame() { (gCardTable.*game_)(1); }
  int (CardTable::*game_)(int32_t) = nullptr;
};

// A classic card table as the card chooser enters it: its screen, its game,
// the table frame's layout the chooser gives it, its state and where its
// rules page puts "back ".
struct ClassicTable {
  const char* name;  // letters only: a test's name is made of it
  uint32_t screen;
  int (CardTable::*game)(int32_t);
  int frameMode;
  ClassicState* state;
  int backY;
};

inline const ClassicTable kSpadesTable{"Spades", ScreenSpades, &CardTable::PlaySpades, 1, &gSpades.screen, 450};
inline const ClassicTable kAcesHighTable{"AcesHigh", ScreenAcesHigh, &CardTable::PlayAcesHigh, 2, &gAcesHigh.screen,
                                         450};
inline const ClassicTable kGolfTable{"Golf", ScreenGolf, &CardTable::PlayGolf, 3, &gGolf.screen, 450};
inline const ClassicTable kCalculationTable{"Calculation", ScreenCalculation, &CardTable::PlayCalculation, 1,
                                            &gCalculation.screen, 480};
inline const ClassicTable kSolitaryTable{"Solitary", ScreenSolitary, &CardTable::PlaySolitary, 1,
                                         &gSolitary.screen, 480};
inline const ClassicTable kPyramidTable{"Pyramid", ScreenPyramid, &CardTable::PlayPyramid, 1, &gPyramid.screen, 480};
inline const ClassicTable kBlackHoleTable{"BlackHole", ScreenBlackHole, &CardTable::PlayBlackHole, 1,
                                          &gBlackHole.screen, 480};
inline const ClassicTable* const kClassicTables[] = {&kSpadesTable,      &kAcesHighTable, &kGolfTable,
                                                     &kCalculationTable, &kSolitaryTable, &kPyramidTable,
                                                     &kBlackHoleTable};

}  // namespace classic_test
