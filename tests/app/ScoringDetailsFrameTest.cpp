// The scoring details over play through whole frames of the program: Alt+F3
// opens them over a running game, the pointer and the keyboard page through
// the players, switch the row sets, type a label and close them; what the
// page shows is read back from the back buffer.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "app/RunFrame.h"
#include "app/Shell.h"
#include "app/Statics.h"
#include "common/FrameState.h"
#include "common/FrontEnd.h"
#include "common/ScreenStates.h"
#include "engine/Display.h"
#include "engine/DrawRecord.h"
#include "engine/Input.h"
#include "engine/TextButton.h"
#include "engine/Transition.h"
#include "platform/Input.h"
#include "scores/ScoreOverlays.h"
#include "scores/SessionTotals.h"
#include "tests/TempFolder.h"
#include "tests/app/PageText.h"
#include "tests/support/FrameDriving.h"
#include "tests/support/TextContrast.h"
#include "tumblix/QuickStart.h"

namespace {
namespace PEXMORA_UNITY_ID {

using testsupport::PressKeys;

constexpr uint8_t kAlt = 0x38, kF3 = 0x3D, kEnter = 0x1C, kA = 0x1E, kB = 0x30;

struct Point {
  int x, y;
};
constexpr Point kNextPlayer{715, 14}, kPreviousPlayer{620, 14}, kExit{730, 575}, kLabel{665, 40},
    kToggle{60, 120}, kAway{400, 595};

class ScoringDetailsFrameTest : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(testsupport::StartGameForTest({.pointerX = kAway.x, .pointerY = kAway.y}));
    ASSERT_EQ(StartQuickTumblix(2), 1);
    RunFrame();
    ASSERT_EQ(gArena.screenState, ScreenTumblixPlay);
    gScoringDetailsPlayer = 0;
    gScoringCountRows = 1;
    // Dark boxes, so that the page checks below find its texts in white
    // whatever colours the run's cycles started from.
    contrast::HoldCycles(gArena, {"black", {{0, 0, 0}}});
  }
  void TearDown() override {
    testsupport::StopInputForTest();
    gFrontEnd.scoringDetailsShown = 0;
    gScoringDetailsPlayer = 0;
    gScoringCountRows = 1;
    gScoringNameEditing = 0;
    gScoringDetailsEntry = 1;
    gPictureEffectsOn = 1;
    for (int k = 0; k < 4; ++k) std::snprintf(gScoringPlayerNames[k], 128, "Player %d", k + 1);
    gQuickTumblixSeats = 0;
    gArena.screenState = ScreenMainMenu;
    ShutdownGame();
    TempFolderTest::TearDown();
  }
  // The pointer moved to p, the left button held or up.
  static void Mouse(Point p, bool left) { testsupport::MouseTo(p.x, p.y, testsupport::Left(left)); }
  // A left click at p: the pointer moves there (the frame places its hit
  // box at its end), then a frame with the button down and one with it up.
  static void Click(Point p) { testsupport::TapAt(p.x, p.y); }
  static void Open() {
    PressKeys({kAlt, kF3});
    ASSERT_EQ(gFrontEnd.scoringDetailsShown, 1u);
  }
  // The frame shows the label in its box.
  static bool ShowsLabel(const char* text) { return PageShows(text, 565, 32, 200, 20, -15, true); }
  // The frame shows a cell of row i, column c of the shown row set.
  static bool ShowsCell(const char* text, int i, int c) {
    const int y = (gScoringCountRows || i == 0) ? 145 + 22 * i : 148 + 22 * i;
    return PageShows(text, 118 + 83 * c, y, 80, 18, -11);
  }
};

// A shape kind with no landings: every ratio is 0.00 except the errors row
// (its landings, 0.00) and the accuracy (100.00%); the counts are zero.
TEST_F(ScoringDetailsFrameTest, NoLandingsShowZeroRatiosAndFullAccuracy) {
  gScoringCountRows = 0;
  gGameWorld.seats[0]->scoring = ScoringDetails{};
  Open();
  gGameWorld.seats[0]->scoring = ScoringDetails{};
  RunFrame();
  const struct {
    int row;
    const char* text;
  } kRows[] = {{0, "00:000 sec"}, {1, "0.00"},  {2, "0.00"},  {3, "0.00"},  {4, "100.00%"},
               {5, "0.00"},       {6, "0.00"},  {7, "0.00"},  {8, "0.00"},  {9, "0.00"},
               {10, "0.00"},      {11, "0"},    {12, "0"}};
  for (const auto& r : kRows) {
    for (int c = 0; c < 8; ++c) EXPECT_TRUE(ShowsCell(r.text, r.row, c)) << "row " << r.row << " column " << c;
  }
}

// The cells of a filled record, count rows and ratio rows, with the totals
// column built from the seven shapes.
TEST_F(ScoringDetailsFrameTest, CellsOfAFilledRecord) {
  ScoringDetails d{};
  for (int k = 0; k < 7; ++k) {
    d.shapes[k].landings = 4 * (k + 1);
    d.shapes[k].lines = k + 1;
    d.shapes[k].score = 1000 * (k + 1);
    d.shapes[k].seconds = 90 * (k + 1);
    d.shapes[k].errors = k;
    d.shapes[k].wrapLines = 2;
    d.shapes[k].dropSpeedSum = 10.0f * static_cast<float>(k + 1);
  }
  const struct {
    int countRows, row, column;
    const char* text;
  } kCells[] = {
      {1, 0, 0, "00:01:30"},   {1, 0, 7, "00:42:00"},  {1, 1, 6, "7,000"},     {1, 1, 7, "28,000"},
      {1, 4, 0, "2.50"},       {1, 4, 7, "2.50"},      {1, 5, 7, "112"},       {1, 7, 0, "2 "},
      {1, 7, 7, "14"},         {1, 12, 7, "21"},       {0, 0, 0, "22:500 sec"}, {0, 0, 7, "22:500 sec"},
      {0, 1, 0, "2.67"},       {0, 2, 1, "4.00"},      {0, 3, 0, "4.00"},      {0, 3, 1, "8.00"},
      {0, 4, 1, "87.50%"},     {0, 4, 7, "81.25%"},    {0, 5, 0, "28.00"},     {0, 5, 7, "0.00"},
      {0, 6, 0, "250.00"},     {0, 8, 3, "8.00"},      {0, 11, 7, "112"},      {0, 12, 7, "28"},
  };
  for (const auto& c : kCells) {
    char text[64];
    ScoringCellText(d, c.countRows, c.row, c.column, text, sizeof text);
    EXPECT_STREQ(text, c.text) << c.countRows << " " << c.row << " " << c.column;
  }
  // The same record shown over play.
  gGameWorld.seats[0]->scoring = d;
  Open();
  gGameWorld.seats[0]->scoring = d;
  RunFrame();
  EXPECT_TRUE(ShowsCell("28,000", 1, 7));
  EXPECT_TRUE(ShowsCell("7,000", 1, 6));
}

// Paging: "Next Player" from the totals shows player 1, "Previous Player"
// from player 1 the totals; the label follows.
TEST_F(ScoringDetailsFrameTest, PagingWrapsBetweenTheTotalsAndPlayerOne) {
  const struct {
    int from;
    Point button;
    int to;
    const char* label;
  } kSteps[] = {
      {4, kNextPlayer, 0, "Player 1"},
      {0, kPreviousPlayer, 4, "Total"},
      {1, kNextPlayer, 2, "Player 3"},
      {3, kPreviousPlayer, 2, "Player 3"},
  };
  Open();
  for (const auto& s : kSteps) {
    gScoringDetailsPlayer = s.from;
    Click(s.button);
    EXPECT_EQ(gScoringDetailsPlayer, s.to) << s.from;
    Mouse(kAway, false);
    RunFrame();
    EXPECT_TRUE(ShowsLabel(s.label)) << s.label;
  }
}

// The label: a click clears it and typing starts; Return on an empty label
// keeps typing; typed text ends with Return.
TEST_F(ScoringDetailsFrameTest, AnEmptyLabelKeepsTyping) {
  Open();
  Click(kLabel);
  EXPECT_EQ(gScoringNameEditing, 1u);
  EXPECT_STREQ(gScoringPlayerNames[0], "");
  PressKeys({kEnter});
  EXPECT_EQ(gScoringNameEditing, 1u);
  PressKeys({kA});
  PressKeys({kB});
  PressKeys({kEnter});
  EXPECT_EQ(gScoringNameEditing, 0u);
  EXPECT_STREQ(gScoringPlayerNames[0], "ab");
  Mouse(kAway, false);
  RunFrame();
  EXPECT_TRUE(ShowsLabel("ab"));
}

// Nothing is typed on the totals page; a long label shows its first 21
// characters and "..".
TEST_F(ScoringDetailsFrameTest, TotalsTakeNoLabelAndLongLabelsAreCut) {
  Open();
  gScoringDetailsPlayer = 4;
  Click(kLabel);
  EXPECT_EQ(gScoringNameEditing, 0u);
  Mouse(kAway, false);  // the pointer's lens off the label
  RunFrame();
  EXPECT_TRUE(ShowsLabel("Total"));
  gScoringDetailsPlayer = 1;
  std::snprintf(gScoringPlayerNames[1], 128, "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
  RunFrame();
  EXPECT_TRUE(ShowsLabel("ABCDEFGHIJKLMNOPQRSTU.."));
  EXPECT_STREQ(gScoringPlayerNames[1], "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
}

// Typing stops at 119 characters.
TEST_F(ScoringDetailsFrameTest, LabelsStayWithinTheirTypingArea) {
  Open();
  Click(kLabel);
  for (int i = 0; i < 125; ++i) PressKeys({kA});
  EXPECT_EQ(std::strlen(gScoringPlayerNames[0]), 119u);
  PressKeys({kEnter});
  EXPECT_EQ(gScoringNameEditing, 0u);
}

// The row-set switch and Exit: word 123 is off while the page is up and
// comes back on Exit, which re-arms the first frame's step.
TEST_F(ScoringDetailsFrameTest, ToggleSwitchesRowsAndExitRestoresPictureBlends) {
  gArena.settings->pictureBlends = 1;
  Open();
  EXPECT_EQ(gArena.settings->pictureBlends, 0);
  EXPECT_EQ(gPictureEffectsOn, 0u);
  EXPECT_EQ(gScoringDetailsEntry, 0u);
  Click(kToggle);
  EXPECT_EQ(gScoringCountRows, 0u);
  Mouse(kAway, false);
  RunFrame();
  EXPECT_TRUE(PageShows("Shapes Per Min", 8, 148 + 22, 110, 18, -11));
  Click(kToggle);
  EXPECT_EQ(gScoringCountRows, 1u);
  Click(kExit);
  EXPECT_EQ(gFrontEnd.scoringDetailsShown, 0u);
  EXPECT_EQ(gArena.settings->pictureBlends, 1);
  EXPECT_EQ(gPictureEffectsOn, 1u);
  EXPECT_EQ(gScoringDetailsEntry, 1u);
  // Open again: the step runs again.
  Open();
  EXPECT_EQ(gArena.settings->pictureBlends, 0);
}

// A bright piece of the game behind one line of a text of two lines (the
// toggle's "Toggle Advanced" / "Stats" over the lava's light, the rest of
// the screen dark): each line gets the band it needs, the second as the
// first. Drawn as the frame draws the page, at every colour of the cycles,
// the light white, yellow or pale cyan.
TEST_F(ScoringDetailsFrameTest, EachLineOfATextReadsOverALightBehindIt) {
  ASSERT_NO_FATAL_FAILURE(Open());
  const auto draw = [](uint16_t light, Rect spot) {
    gBackBuffer->Fill(0x0008, nullptr);
    gBackBuffer->Fill(light, &spot);
    KeepDrawRecord(true);
    gFrontEnd.ShowScoringDetails(gSessionScoring, 4);
  };
  draw(0x0008, Rect{});
  Rect second{};
  for (const DrawnText& t : DrawnTexts()) {
    if (t.text == "Stats") second = t.ink;
  }
  KeepDrawRecord(false);
  ASSERT_FALSE(second.Empty()) << "the toggle's second line is drawn";
  for (const uint16_t light : {uint16_t{0xFFFF}, uint16_t{0xFFE0}, uint16_t{0xBFFF}}) {
    for (const contrast::Tint& tint : contrast::CycleTints()) {
      SCOPED_TRACE(::testing::Message() << "the light 0x" << std::hex << light << std::dec << ", the cycles "
                                        << tint.name);
      contrast::HoldCycles(gArena, tint);
      draw(light, second);
      for (const std::string& fault : contrast::Faults(DrawnTexts())) ADD_FAILURE() << fault;
      KeepDrawRecord(false);
    }
  }
}

// The start date prints the stored fields through the C library, whatever
// they hold.
TEST(ScoringStartTime, PrintsTheStoredFields) {
  const struct {
    int32_t fields[9];
    const char* text;
  } kDates[] = {
      {{0, 5, 23, 14, 11, 126, 1, 347, 0}, "2026-12-14 11:05 PM"},
      {{0, 30, 0, 1, 0, 100, 6, 0, 0}, "2000-01-01 12:30 AM"},
      {{59, 59, 12, 31, 11, 99, 5, 364, 0}, "1999-12-31 12:59 PM"},
  };
  for (const auto& d : kDates) {
    char text[256];
    FormatStartTime(d.fields, text, sizeof text);
    EXPECT_STREQ(text, d.text);
  }
  const int32_t garbage[9] = {INT_MIN, INT_MAX, -7, INT_MAX, INT_MIN, INT_MAX, -1, INT_MAX, 5};
  char text[256];
  FormatStartTime(garbage, text, sizeof text);
  EXPECT_LT(std::strlen(text), sizeof text);
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
