// The arena games' menu on the screen of a finished game, through whole
// frames of the program, on each way it opens there: Esc, the statistics
// card's close button and the scoring details' "Exit". Whatever menu the
// frame of the menus held before (a race's menu, laid out as the card games'
// menu), its nine rows stand one under another from "main menu" to "resume
// game".
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "app/EndOfGameMenu.h"
#include "app/ScreenDispatch.h"
#include "common/ResultFlags.h"
#include "engine/ControlWatch.h"
#include "scores/ScoreOverlays.h"
#include "tests/app/PressTable.h"
#include "tumblix/QuickStart.h"

namespace {
namespace PEXMORA_UNITY_ID {

using namespace press_table;

constexpr uint8_t kF3 = 0x3D;
// The menu's rows, top to bottom.
const char* const kRows[] = {"main menu",      "stats",     "next level",   "previous level ", "next shape",
                             "previous shape", "new brick", "restart game", "resume game"};

class GameOverMenuFrameTest : public PressFrames {
 protected:
  void SetUp() override {
    PressFrames::SetUp();
    ResetResults();
  }
  void TearDown() override {
    gFrontEnd.scoringDetailsShown = 0;
    gScoringDetailsEntry = 1;
    gPictureEffectsOn = 1;
    gQuickTumblixSeats = 0;
    ResetResults();
    gFrontEnd.resultsFinished = 0;
    PressFrames::TearDown();
  }
  static void ResetResults() {
    gPostGameView = 0;
    gResultsPending = gResultsMayRank = 1;
    gResultsLayoutPending[0] = gResultsLayoutPending[1] = 1;
    gResultsStage[0] = gResultsStage[1] = -1;
    gStatsPlayer[0] = gStatsPlayer[1] = 0;
  }

 public:
  // A race's menu opened with Esc and grown; closed with Esc and the race
  // left with F2, or left with F2 from the open menu (its "exit" key).
  static void ARaceMenuOpenedAndClosed(bool leftFromTheMenu) {
    ASSERT_NO_FATAL_FAILURE(Race());
    Tap({kEsc});
    ASSERT_EQ(gFrontEnd.inGameMenuOpen, 1);
    for (int i = 0; i < 60; ++i) MoveTo(kAway);
    if (!leftFromTheMenu) {
      Tap({kEsc});
      ASSERT_NE(gFrontEnd.inGameMenuOpen, 1);
    }
    Tap({kF2});
    ASSERT_EQ(gArena.screenState, ScreenMainMenu);
    ASSERT_EQ(gFrontEnd.inGameMenuOpen, 0);
  }
  // A one-player game played to its end (a stack up to the arena's top: the
  // next shape has no room), with the scoring details over it if asked
  // (Alt+F3); a result that does not rank.
  static void AGameToItsEnd(bool details) {
    ASSERT_EQ(StartQuickTumblix(1), 1);
    gArena.screenState = ScreenTumblixPlay;
    MoveTo(kAway);
    if (details) {
      Tap({kAlt, kF3});
      ASSERT_EQ(gFrontEnd.scoringDetailsShown, 1u);
    }
    gResultsMayRank = 0;
    for (int r = 0; r < gArena.rows; ++r)
      for (int c = 0; c < gArena.columns; ++c) gArena.grid[r][c] = (r + c) % 2 ? 1 + (c % 7) * 16 : 0;
    gArena.settings->activeSpeed = 30.0f;
    for (int i = 0; i < 2000 && gArena.screenState == ScreenTumblixPlay; ++i) Frame();
    ASSERT_EQ(gArena.screenState, ScreenGameOver);
  }
  // Frames until the statistics card has grown.
  static void GrowCard() {
    const BoxFrameItem* card = nullptr;
    for (int k = 0; k < 3000 && !(card && card->done); ++k) {
      MoveTo(kAway);
      card = gFrontEnd.statsCardFrame.items[20];
    }
    ASSERT_TRUE(card && card->done);
    MoveTo(kAway);
  }
  // Frames until the menu has grown; the texts of its rows as the next frame
  // draws them, by label.
  static std::vector<PlacedControl> GrownMenuRows() {
    for (int k = 0; k < 200 && !(gFrontEnd.menuBoxFrame.items[12] && gFrontEnd.menuBoxFrame.items[12]->done); ++k)
      MoveTo(kAway);
    ControlWatch watch;
    MoveTo(kAway);
    std::vector<PlacedControl> rows;
    for (const char* label : kRows) {
      const PlacedControl* found = nullptr;
      for (const PlacedControl& c : watch.Controls())
        if (c.name == label) found = &c;
      EXPECT_NE(found, nullptr) << "\"" << label << "\" is drawn";
      rows.push_back(found ? *found : PlacedControl{label, "", Rect{}, Rect{}});
    }
    return rows;
  }
};

// Row r of the menu (r = 0 "main menu" .. 8 "resume game") stands in its
// band, 40 pixels a row from (10, 10), 240 wide; no two rows' texts meet.
void ExpectRowsInTheirPlaces(const std::vector<PlacedControl>& rows) {
  ASSERT_EQ(rows.size(), std::size(kRows));
  for (size_t r = 0; r < rows.size(); ++r) {
    const Rect band{10, 10 + 40 * static_cast<int>(r), 250, 50 + 40 * static_cast<int>(r)};
    const Rect b = rows[r].box;
    EXPECT_TRUE(!b.Empty() && b.left >= band.left && b.right <= band.right && b.top >= band.top &&
                b.bottom <= band.bottom)
        << "\"" << rows[r].name << "\" at (" << b.left << ", " << b.top << ")-(" << b.right << ", " << b.bottom
        << "), its row (" << band.left << ", " << band.top << ")-(" << band.right << ", " << band.bottom << ")";
    for (size_t s = r + 1; s < rows.size(); ++s)
      EXPECT_TRUE(plat::Intersect(b, rows[s].box).Empty()) << "\"" << rows[r].name << "\" meets \"" << rows[s].name << "\"";
  }
}

struct Opening {
  const char* name;  // the test's name
  const char* way;
  bool details;  // the scoring details over the game as it ends
  std::function<void()> open;
};

class GameOverMenuOpeningTest : public GameOverMenuFrameTest,
                                public ::testing::WithParamInterface<std::tuple<Opening, bool>> {};

TEST_P(GameOverMenuOpeningTest, TheRowsStandInTheirPlacesAfterARaceMenu) {
  const auto& [o, leftFromTheMenu] = GetParam();
  ASSERT_NO_FATAL_FAILURE(ARaceMenuOpenedAndClosed(leftFromTheMenu));
  ASSERT_NO_FATAL_FAILURE(AGameToItsEnd(o.details));
  ASSERT_NO_FATAL_FAILURE(o.open());
  ASSERT_EQ(gFrontEnd.inGameMenuOpen, 1) << o.way << " opens the menu";
  ASSERT_EQ(gArena.screenState, ScreenGameOver);
  const std::vector<PlacedControl> rows = GrownMenuRows();
  ExpectRowsInTheirPlaces(rows);
  // "resume game" takes one click there: the menu closes over the results.
  const Rect resume = rows.back().box;
  HeldClick({(resume.left + resume.right) / 2, (resume.top + resume.bottom) / 2});
  EXPECT_NE(gFrontEnd.inGameMenuOpen, 1) << "\"resume game\" closes the menu";
  EXPECT_EQ(gArena.screenState, ScreenGameOver);
}

const Opening kOpenings[] = {
    {"Esc", "Esc",
     false,
     [] {
       ASSERT_NO_FATAL_FAILURE(GameOverMenuFrameTest::GrowCard());
       // The results done as the card's close button and the table's leave
       // them; then Esc.
       gFrontEnd.resultsFinished = 1;
       GameOverMenuFrameTest::Tap({kEsc});
     }},
    {"TheCardsCloseButton", "the card's close button",
     false,
     [] {
       ASSERT_NO_FATAL_FAILURE(GameOverMenuFrameTest::GrowCard());
       const SpriteInstance& close = gFrontEnd.tableButtons[10];
       GameOverMenuFrameTest::HeldClick({close.x + close.drawWidth / 2, close.y + close.drawHeight / 2});
     }},
    {"TheScoringDetailsExit", "the scoring details' \"Exit\"",
     true,
     [] {
       ASSERT_EQ(gFrontEnd.scoringDetailsShown, 1u);
       GameOverMenuFrameTest::HeldClick({685 + 45, 565 + 10});
       ASSERT_EQ(gFrontEnd.scoringDetailsShown, 0u);
     }},
};

INSTANTIATE_TEST_SUITE_P(Ways, GameOverMenuOpeningTest,
                         ::testing::Combine(::testing::ValuesIn(kOpenings), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<Opening, bool>>& info) {
                           return std::string(std::get<0>(info.param).name) +
                                  (std::get<1>(info.param) ? "_RaceLeftFromItsMenu" : "_RaceMenuClosed");
                         });

}  // namespace PEXMORA_UNITY_ID
}  // namespace
