// The jukebox panel as a player first sees it: a first run (no last-run
// record), the game playing its own music from the generated library, F4
// over the main menu. Every text of the panel, of its four pages, of its
// delete prompt and of the song list stands out from what lies behind it
// (tests/support/TextContrast.h) at every colour of the cycle table, at rest
// and under the pointer; and so over golf's white cards. (That a look a
// player saved comes back as it was: tests/app/LastRunRecordTest.cpp.)
#include <gtest/gtest.h>

#include <algorithm>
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
#include "jukebox/JukeboxPanel.h"
#include "jukebox/Playback.h"
#include "jukebox/jukebox.h"
#include "options/SearchText.h"
#include "tablegames/CardTable.h"
#include "tablegames/patience/Golf.h"
#include "tests/TempFolder.h"
#include "tests/support/FrameDriving.h"
#include "tests/support/TextContrast.h"

namespace {
namespace PEXMORA_UNITY_ID {

using testsupport::ClickHitBoxAt;
using testsupport::PressKeys;

constexpr int kAlt = 0x38, kM = 0x32, kF4 = 0x3E, kEsc = 0x01, kDelete = 0xD3;
constexpr int kR = 0x13, kO = 0x18, kA = 0x1E, kD = 0x20;
// Where the pointer rests: on the main menu's empty floor, away from the
// panel, the song list and the menu's labels.
constexpr int kRestX = 430, kRestY = 585;

class JukeboxLookTest : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    gOwnMusicEngine = 1;  // no Sonavox: the game plays its own music
    ASSERT_NO_FATAL_FAILURE(testsupport::StartGameForTest({.generatedArt = true, .pointerX = kRestX,
                                                           .pointerY = kRestY}));
    gArena.screenState = ScreenMainMenu;
    gFrontEnd.inGameMenuOpen = 0;
    gSongListOpen = 0;
    testsupport::Frames(2);
    ASSERT_GT(gSongCountTotal, 0) << "the generated library plays";
    testsupport::HoldKeyForFrame(kF4);
    testsupport::Frames(1);
    ASSERT_EQ(gFrontEnd.jukeboxOverlay, 1u) << "F4 shows the panel";
  }
  void TearDown() override {
    testsupport::StopInputForTest();
    gFrontEnd.jukeboxOverlay = 0;
    gSongListOpen = 0;
    gSearchText[0] = 0;
    gSearchTyping = 0;
    gJukeboxDeletePrompt = 0;
    ResetJukeboxPanels();
    gArena.screenState = ScreenMainMenu;
    ShutdownGame();
    TempFolderTest::TearDown();
  }
  static int X() { return gJukeboxPanelPos[0]; }
  static int Y() { return gJukeboxPanelPos[1]; }
  static bool Shown() { return gFrontEnd.jukeboxOverlay == 1 && gArena.screenState == ScreenMainMenu; }
  static void ExpectReadable(const char* what) {
    SCOPED_TRACE(what);
    contrast::ExpectEveryTextStandsOut(gArena, kRestX, kRestY, Shown);
  }
};

TEST_F(JukeboxLookTest, AFirstRunShowsWhiteTextOnTheDarkBackdrop) {
  EXPECT_EQ(gJukeboxTextScheme, 5);
  EXPECT_EQ(gJukeboxBackdrop, 0);
  EXPECT_EQ(gJukeboxPanelAlpha, 145);
  EXPECT_EQ(gJukeboxPanelAlpha2, 175);
}

// The panel collapsed, each of its four pages (the statistics block above
// the body), the delete prompt, and the song list with its search box.
TEST_F(JukeboxLookTest, EveryTextOfTheFirstRunLookStandsOutAtEveryColourOfTheCycles) {
  ExpectReadable("the panel");
  contrast::ShootWithTheCycles(gArena, "jukebox-own-engine");

  ClickHitBoxAt(X() + 140, Y() + 60);  // "More"
  struct Page {
    const char* name;
    int tabX;
  } const pages[] = {{"the Volume page", 10}, {"the Radio page", 60}, {"the Visuals page", 100},
                     {"the Favorites page", 160}};
  for (const Page& page : pages) {
    ClickHitBoxAt(X() + page.tabX, Y() + 80);
    ExpectReadable(page.name);
    if (page.tabX == 100) contrast::ShootWithTheCycles(gArena, "jukebox-visuals");
  }

  // The delete prompt, opened where the pointer is (between the menu's two
  // groups of labels); Esc closes it.
  testsupport::At(80, 290);
  PressKeys({kDelete});
  ASSERT_EQ(gJukeboxDeletePrompt, 1);
  contrast::ExpectEveryTextStandsOut(gArena, 80, 290, Shown);
  PressKeys({kEsc});
  ASSERT_EQ(gJukeboxDeletePrompt, 0);

  // Alt+M: the search box and the song list left of the panel, with the
  // Volume page; then the Radio page and a search.
  ClickHitBoxAt(X() + 10, Y() + 80);
  PressKeys({kAlt, kM});
  ASSERT_EQ(gSongListOpen, 1);
  ExpectReadable("the song list");
  contrast::ShootWithTheCycles(gArena, "jukebox-panel-song-list");
  ClickHitBoxAt(X() + 60, Y() + 80);
  ClickHitBoxAt(X() - 240 + 100, 24);  // the search box
  ASSERT_EQ(gSearchTyping, 1);
  for (int key : {kR, kO, kA, kD}) PressKeys({key});
  testsupport::At(kRestX, kRestY);  // a press elsewhere would end the typing; the pointer only moves
  ASSERT_STREQ(gSearchText, "road");
  ExpectReadable("a song search");
  contrast::ShootWithTheCycles(gArena, "jukebox-radio-search");
}

// The delete prompt opened with the pointer over the panel lies over the
// panel, not under its layers and buttons, and a click on it is its own:
// "No" over the "Next" button closes the prompt and plays no other song.
TEST_F(JukeboxLookTest, TheDeletePromptLiesOverThePanelAndTakesItsClicks) {
  const int px = X() + 40, py = Y() + 30;
  testsupport::At(px, py);
  PressKeys({kDelete});
  ASSERT_EQ(gJukeboxDeletePrompt, 1);
  contrast::ExpectEveryTextStandsOut(gArena, px, py, Shown);
  // Nothing is drawn over its answers once they are drawn: the letters of
  // "Yes" and "No" are on the finished frame as they were drawn.
  KeepDrawRecord(true);
  testsupport::At(px, py);
  int answers = 0;
  for (const DrawnText& t : DrawnTexts()) {
    if (t.text != "Yes" && t.text != "No") continue;
    ++answers;
    ASSERT_EQ(t.shown.size(), t.letters.size());
    size_t covered = 0;
    for (size_t i = 0; i < t.letters.size(); ++i) {
      const int x = t.ink.left + static_cast<int>(t.letters[i]) % t.ink.Width();
      const int y = t.ink.top + static_cast<int>(t.letters[i]) / t.ink.Width();
      covered += gBackBuffer->Row(y)[x] != t.shown[i];
    }
    EXPECT_EQ(covered, 0u) << t.text << ": " << covered << " of " << t.letters.size() << " letter pixels drawn over";
  }
  KeepDrawRecord(false);
  EXPECT_EQ(answers, 2);
  const std::string playing = gJukeboxSongPath;
  ClickHitBoxAt(px + 45, py + 30);  // "No", where "Next" lies under it
  EXPECT_EQ(gJukeboxDeletePrompt, 0);
  EXPECT_EQ(std::string(gJukeboxSongPath), playing) << "the Next button under the prompt took the click";
}

// Over golf's white cards: the panel on its Visuals page stands over the
// last column, the song list and its search box at the left edge over the
// first columns, the delete prompt opens over a card.
TEST_F(JukeboxLookTest, OverTheWhiteCardsOfGolfToo) {
  gCardTable.PlayGolf(1);
  gGolf.screen.rulesFlag = 1;
  gCardTable.tableStyle = 0;
  gFromCardMenu = 0;
  gFrontEnd.LayoutEscapeMenuFrame(3);  // as the card chooser enters golf
  gArena.screenState = ScreenGolf;
  testsupport::At(700, 450);
  for (int i = 0; i < 10 && gGolf.screen.phase != 2; ++i) testsupport::Frames(1);
  ASSERT_EQ(gGolf.screen.phase, 2) << "dealt";
  ClickHitBoxAt(X() + 140, Y() + 60);  // "More"
  ClickHitBoxAt(X() + 100, Y() + 80);  // "Visuals"
  testsupport::At(330, 290);  // over the fourth column's cards
  PressKeys({kDelete});
  ASSERT_EQ(gJukeboxDeletePrompt, 1);
  PressKeys({kAlt, kM});
  ASSERT_EQ(gSongListOpen, 1);
  SCOPED_TRACE("the panel, the song list and the delete prompt over golf");
  contrast::ExpectEveryTextStandsOut(gArena, 700, 450,
                                     [] { return gFrontEnd.jukeboxOverlay == 1 && gArena.screenState == ScreenGolf; });
  gCardTable.PlayGolf(1);  // a fresh deal, as the card games' tests leave golf
}

// The selected tab stands out from the other three: its fill (colour B,
// hue kept) is plainly apart from theirs, 3 : 1 or more, at every colour of
// the cycles, with each tab selected in turn (its label reading on it is
// the contrast test's above).
TEST_F(JukeboxLookTest, TheSelectedTabStandsApartFromTheOthersAtEveryColourOfTheCycles) {
  struct Tab {
    int clickX;  // on its hover rectangle, from the panel's corner
    int x, w;    // its background, from the panel's corner, at y + 73, 12 high
  } const tabs[4] = {{10, 0, 45}, {60, 45, 42}, {100, 87, 50}, {160, 137, 57}};
  // A tab's fill: inside its edges, the pixel below which lie three tenths
  // of them (the fill, not the lighter letters of its label).
  const auto fill = [](const Tab& t) {
    std::vector<uint16_t> pixels;
    for (int y = Y() + 74; y < Y() + 84; ++y) {
      for (int x = X() + t.x + 1; x < X() + t.x + t.w - 1; ++x) pixels.push_back(gBackBuffer->Row(y)[x]);
    }
    std::sort(pixels.begin(), pixels.end(),
              [](uint16_t a, uint16_t b) { return contrast::PixelLuminance(a) < contrast::PixelLuminance(b); });
    return contrast::PixelLuminance(pixels[pixels.size() * 3 / 10]);
  };
  ClickHitBoxAt(X() + 140, Y() + 60);  // "More"
  for (int selected = 0; selected < 4; ++selected) {
    ClickHitBoxAt(X() + tabs[selected].clickX, Y() + 80);
    ASSERT_EQ(gLocalJukeboxTab, selected);
    for (const contrast::Tint& tint : contrast::CycleTints()) {
      contrast::HoldCycles(gArena, tint);
      // The pointer's box is seen a frame late: two frames at rest.
      testsupport::At(kRestX, kRestY);
      testsupport::At(kRestX, kRestY);
      const double lit = fill(tabs[selected]);
      for (int k = 0; k < 4; ++k) {
        if (k == selected) continue;
        EXPECT_GE(contrast::Ratio(lit, fill(tabs[k])), 3.0)
            << "tab " << selected << " selected, beside tab " << k << ", colour cycles " << tint.name;
      }
    }
  }
}

// Under the pointer a button of the row and a tab are lit in colour B,
// darkened only as far as their white text asks: at the bright colours of
// the cycles the lit box shows plainly lighter than at rest (a frame's line
// along its edge, under no letter, does not darken it to black).
TEST_F(JukeboxLookTest, UnderThePointerAButtonAndATabShowTheirBrightColour) {
  // A box's fill: inside its edges, the pixel below which lie three tenths
  // of them (the fill, not the letters).
  const auto fill = [](int x, int y, int w, int h) {
    std::vector<uint16_t> pixels;
    for (int py = Y() + y + 1; py < Y() + y + h - 1; ++py) {
      for (int px = X() + x + 1; px < X() + x + w - 1; ++px) pixels.push_back(gBackBuffer->Row(py)[px]);
    }
    std::sort(pixels.begin(), pixels.end(),
              [](uint16_t a, uint16_t b) { return contrast::PixelLuminance(a) < contrast::PixelLuminance(b); });
    return contrast::PixelLuminance(pixels[pixels.size() * 3 / 10]);
  };
  ClickHitBoxAt(X() + 140, Y() + 60);  // "More": the tabs show
  struct Box {
    const char* name;
    int pointX, pointY;  // on its hover rectangle, from the panel's corner
    int x, y, w, h;
  } const boxes[] = {{"Previous", 10, 60, 0, 56, 72, 17},
                     {"Next", 90, 60, 72, 56, 50, 17},
                     {"the Radio tab", 60, 80, 45, 73, 42, 12}};
  for (const Box& b : boxes) {
    for (const contrast::Tint& tint : contrast::CycleTints()) {
      if (tint.name != "yellow" && tint.name != "green" && tint.name != "cyan" && tint.name != "white") continue;
      contrast::HoldCycles(gArena, tint);
      testsupport::At(kRestX, kRestY);
      testsupport::At(kRestX, kRestY);
      const double rest = fill(b.x, b.y, b.w, b.h);
      testsupport::At(X() + b.pointX, Y() + b.pointY);
      testsupport::At(X() + b.pointX, Y() + b.pointY);
      const double lit = fill(b.x, b.y, b.w, b.h);
      EXPECT_GT(lit, rest) << b.name << ", colour cycles " << tint.name;
      EXPECT_GE(contrast::Ratio(lit, rest), 1.5) << b.name << ", colour cycles " << tint.name;
    }
  }
  testsupport::At(kRestX, kRestY);
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
