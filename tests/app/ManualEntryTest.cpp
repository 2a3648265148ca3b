// The manual opened the way a player opens it: the main menu's "manual"
// entry opens it at page 1, the in-race menu's "manual" item at page 6.
// The press on the entry is the entry's alone: held, and even swept over
// the manual's topic labels (which act on a held button), it turns no page;
// a new press does. Under the manual the in-race menu takes no press.
#include <gtest/gtest.h>

#include <cstdlib>

#include "arcade/VeloxaRace.h"
#include "arcade/veloxa/Veloxa.h"
#include "options/RaceChooser.h"
#include "tests/app/FrontEndFrames.h"

namespace {
namespace PEXMORA_UNITY_ID {

using namespace front_end_test;

constexpr int kManualLabel = 20;
// The manual's topic labels, as the frame lays them out at (40, 120).
constexpr Point kHotKeysTopic{70, 420}, kVeloxaTopic{70, 240};
constexpr Point kRaceMenuManual{430, 310};

class ManualEntryTest : public FrontEndFrames {
 protected:
  // Into a race the way the player goes: "veloxa" on the main menu, the
  // first track of the chooser, "play"; then Esc opens the in-race menu.
  static void OpenRaceMenu() {
    Click(Label(0));
    ASSERT_EQ(gArena.screenState, ScreenRaceMenu);
    Click({60, 28});
    Click({380, 240});
    ASSERT_EQ(gArena.screenState, ScreenVeloxa);
    MoveTo(kAway);
    Tap({kEsc});
    ASSERT_EQ(gFrontEnd.inGameMenuOpen, 1);
  }
};

// The entry sits in the left column under "single player", at the column's
// x and glyph size, clear of the other labels; a click opens the manual at
// page 1 and the held press, carried over the "hot keys" topic, leaves it
// there; a new press on the topic turns to page 10.
TEST_F(ManualEntryTest, TheMainMenuEntryOpensPageOne) {
  const TextImage* entry = gMenuScreens.bitmapFont.images[kManualLabel];
  ASSERT_NE(entry, nullptr);
  EXPECT_TRUE(entry->visible);
  const TextImage* above = gMenuScreens.bitmapFont.images[10];  // "single player"
  ASSERT_NE(above, nullptr);
  EXPECT_EQ(entry->x, above->x);
  EXPECT_NEAR(entry->height, above->height, 2);
  EXPECT_GE(entry->y, above->y + above->height);
  EXPECT_LE(entry->y + entry->height, 600);
  if (std::getenv("PEXMORA_SCREENSHOT_DIR")) {
    for (int i = 0; i < 200; ++i) Frame();  // the menu at rest: the jukebox panel gone
    screenshot::Shoot("main-menu");
  }

  MoveTo(Label(kManualLabel));
  Press();
  ASSERT_EQ(gFrontEnd.manualOpen, 1u);
  EXPECT_EQ(gFrontEnd.manualPage, 1);
  EXPECT_EQ(gArena.screenState, ScreenMainMenu);
  for (int i = 0; i < 100; ++i) Frame();  // past the held button's repeat
  GrowManual();
  DragTo(kHotKeysTopic);
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_EQ(gFrontEnd.manualPage, 1) << "the opening press turns no page";
  EXPECT_EQ(gFrontEnd.manualShownPage, 1);
  screenshot::Shoot("manual-page-1");
  Release();
  Press();
  EXPECT_EQ(gFrontEnd.manualPage, 10) << "a new press on the topic turns the page";
  Release();
}

// The tools menu, which is the main menu with the editors listed, has no
// manual entry.
TEST_F(ManualEntryTest, TheToolsMenuHidesTheEntry) {
  Click(Label(13));
  ASSERT_EQ(gArena.screenState, ScreenToolsMenu);
  Frame();
  EXPECT_FALSE(gMenuScreens.bitmapFont.images[kManualLabel]->visible);
  MoveTo({400, 100});
  Press();
  Release();
  ASSERT_EQ(gArena.screenState, ScreenMainMenu);
  Frame();
  EXPECT_TRUE(gMenuScreens.bitmapFont.images[kManualLabel]->visible);
}

// The in-race menu's "manual" answers 5: the manual opens over the race at
// page 6 and stays there while the press is held and carried over a topic.
// While it shows, a press on it does not reach the menu under it: the
// "veloxa" topic acts where its word is drawn, and "pro mode on" under the
// topics' column does not; nor does the "display p2" box under the page
// toggle.
TEST_F(ManualEntryTest, TheRaceMenuItemOpensPageSix) {
  OpenRaceMenu();
  MoveTo(kRaceMenuManual);
  screenshot::Shoot("veloxa-race-menu-manual");
  Press();
  ASSERT_EQ(gFrontEnd.manualOpen, 1u);
  EXPECT_EQ(gFrontEnd.manualPage, 6);
  for (int i = 0; i < 100; ++i) Frame();
  GrowManual();
  DragTo(kHotKeysTopic);
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_EQ(gFrontEnd.manualPage, 6);
  EXPECT_EQ(gFrontEnd.manualShownPage, 6);
  EXPECT_EQ(gArena.screenState, ScreenVeloxa);
  EXPECT_EQ(gFrontEnd.inGameMenuOpen, 1);
  Release();
  MoveTo(kAway);
  Frame();
  screenshot::Shoot("manual-page-6");

  const uint32_t pro = gVeloxa.proMode, p2 = gVeloxa.showP2;
  gFrontEnd.manualPage = 1;
  Click(kVeloxaTopic);  // the "veloxa" topic, where its word is drawn
  EXPECT_EQ(gFrontEnd.manualPage, 6);
  Click({60, 280});  // the topics' column over "pro mode on"
  EXPECT_EQ(gVeloxa.proMode, pro);
  Click({228, 193});  // the page over "display p2"
  EXPECT_EQ(gVeloxa.showP2, p2);
  EXPECT_EQ(gFrontEnd.inGameMenuOpen, 1);
  EXPECT_EQ(gArena.screenState, ScreenVeloxa);

  // Closed again, the menu under it answers as before.
  Tap({kEsc});
  for (int i = 0; i < 3000 && gFrontEnd.manualOpen; ++i) Frame();
  ASSERT_EQ(gFrontEnd.manualOpen, 0u);
  Click({60, 280});
  EXPECT_NE(gVeloxa.proMode, pro);
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
