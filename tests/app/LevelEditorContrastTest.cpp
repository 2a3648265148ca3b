// Every text of every page of the picture-level editor stands out from what
// lies behind it, a contrast ratio of 4.5 : 1 at least
// (tests/support/TextContrast.h), through whole frames of the program. The
// editor tints its page, top bar, group boxes and boxes with the menu
// colour cycles (and its outlines with the arena's frame colour), which
// take every hue, black and white: each page is checked with those held at
// each colour of the table, at rest and with the pointer over each of its
// texts in turn (over one or two of a run of alike rows or cards); the
// states that change what a page shows (an odd picture, no thumbnail, a
// frame not used, each text entry, every tab and clipboard state of the
// blend options, the list over level-test play) at rest. The help pages,
// which take no colour from the cycles, are measured on their frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/ControlWatch.h"
#include "scenery/LevelScenery.h"
#include "tests/app/LevelEditorFrames.h"
#include "tests/support/TextContrast.h"

namespace {
namespace PEXMORA_UNITY_ID {

using namespace level_editor_test;

class LevelEditorContrastTest : public LevelEditorFrames {
 protected:
  void SetUp() override {
    LevelEditorFrames::SetUp();
    if (HasFatalFailure()) return;
    Frame();
  }
  // The editor's own colours held at the tint: the four menu cycles its
  // theme takes and the frame colour of its outlines.
  static void HoldEditorCycles(Arena& arena, const contrast::Tint& tint) {
    contrast::HoldCycles(arena, tint);
    const std::array<float, 3>& outline = tint.cycle[std::min<size_t>(4, tint.cycle.size() - 1)];
    std::copy(outline.begin(), outline.end(), arena.frameColor);
  }
  static contrast::Leave Leave() {
    contrast::Leave leave;
    leave.hold = HoldEditorCycles;
    return leave;
  }
  // The page shown, checked at rest and under the pointer at every tint
  // (over each text `hover` keeps, all when empty).
  static void ExpectPageReads(const char* what, const std::function<bool(const DrawnText&)>& hover = {}) {
    SCOPED_TRACE(what);
    const int mode = gEditorMode;
    const uint32_t screen = gArena.screenState;
    contrast::Leave leave = Leave();
    leave.hover = hover;
    contrast::ExpectEveryTextStandsOut(
        gArena, kAway.x, kAway.y, [mode, screen] { return gEditorMode == mode && gArena.screenState == screen; },
        leave);
  }
  // The page as it is, at rest, at every tint.
  static void ExpectStateReads(const std::string& what) {
    SCOPED_TRACE(what);
    for (const contrast::Tint& tint : contrast::CycleTints()) {
      HoldEditorCycles(gArena, tint);
      const std::vector<DrawnText> texts = contrast::TextsOfFrame(kAway.x, kAway.y);
      EXPECT_FALSE(texts.empty());
      for (const std::string& f : contrast::Faults(texts)) ADD_FAILURE() << "colour cycles " << tint.name << ": " << f;
    }
  }
  // With PEXMORA_SCREENSHOT_DIR set, the page in the blue part of the
  // cycles, the pointer at `over`.
  static void ShootInBlue(const char* name, Point over) {
    if (!std::getenv("PEXMORA_SCREENSHOT_DIR")) return;
    HoldEditorCycles(gArena, contrast::CycleTints()[4]);
    MoveTo(over);
    Frame();
    screenshot::Shoot(name);
  }
};

TEST_F(LevelEditorContrastTest, ThePicturePageReadsAtEveryTint) {
  ASSERT_EQ(gEditorThumbnailLoaded[0], 1u);
  // Under the pointer a control's row only changes the help line: two rows
  // (one help line of two lines) stand for all of them.
  const auto oneOfTheRows = [](const DrawnText& t) {
    if (t.cell.left >= 330 && t.cell.top >= 395) return true;  // the command column and what lies right of it
    for (const PictureControl& c : kPictureControls)
      if (t.cell.top == c.y) return c.y == 78 || c.y == 123;
    return true;
  };
  ExpectPageReads("the picture page", oneOfTheRows);
  ShootInBlue("level-editor-picture-page-blue", {345, 485});
  // The states that change what the page shows.
  gEditorPicture = 1;
  ExpectStateReads("an odd picture, no thumbnail");
  PictureLevelFrame& f = gEditorLevelImage.frames[0];
  gEditorPicture = 2;
  f.width[2] = 0;
  f.pictureRecord[2].usePicture = 0;
  f.effectBlock[2].pictureSource = 0.0f;
  ExpectStateReads("the frame not used");
  gEditorPicture = 0;
  for (int state : {1, 2, 3}) {
    gTitleEntryState = state;
    std::snprintf(gTextEntryBuffer, sizeof gTextEntryBuffer, "%s", "a name typed in the box");
    ExpectStateReads("title box entry " + std::to_string(state));
  }
  gTitleEntryState = 0;
}

TEST_F(LevelEditorContrastTest, TheBlendOptionsPageReadsAtEveryTint) {
  gEditorMode = EditorBlendPage;
  Frame();
  // Under the pointer the 26 rows are alike: the first and the last.
  ExpectPageReads("the blend options page", [](const DrawnText& t) {
    return t.cell.left > 220 || t.cell.top <= 41 || t.cell.top >= 541;
  });
  ShootInBlue("level-editor-blend-options-blue", {80, 100});
  for (int tab = 0; tab < 5; ++tab) {
    gBlendTab = tab;
    for (int full : {0, 1}) {
      gBlendClipboard.full = static_cast<uint32_t>(full);
      gBlendRowClipboard.full = static_cast<uint32_t>(full);
      ExpectStateReads("tab " + std::to_string(tab) + (full ? ", both clipboards full" : ""));
    }
  }
  gBlendTab = 0;
  // Hovered with the clipboards full: the narrow buttons' own looks.
  ExpectPageReads("the blend options page, both clipboards full",
                  [](const DrawnText& t) { return t.cell.top >= 555; });
  gEditorLevelImage.frames[0].pictureRecord[0].colorBlendsOff = 1;
  ExpectStateReads("the picture's colour blends off");
  gEditorLevelImage.frames[0].pictureRecord[0].colorBlendsOff = 0;
  gEditorPicture = 1;
  ExpectStateReads("an odd picture without a thumbnail");
}

TEST_F(LevelEditorContrastTest, TheLevelListReadsAtEveryTint) {
  const int count = kLevelCardsPerPage + 3;
  for (int i = 0; i < count; ++i) {
    LevelListEntry& e = gLevelList[i];
    std::memset(&e, 0, sizeof e);
    std::snprintf(e.name, sizeof e.name, "level %02d", i);
    // The editor's working folder and the player's own, as the list shows
    // them: their names in small letters at the card's right.
    std::snprintf(e.folder, sizeof e.folder, "%s", i % 3 ? "ZelArt\\my levels" : "ZelArt\\level edit");
    if (i % 2) std::snprintf(e.description, sizeof e.description, "%s", "a level of the test");
  }
  gLevelListCount = count;
  gEditorMode = EditorListPage;
  // Under the pointer the cards of a page are alike: the first two of it.
  const auto firstCards = [](const DrawnText& t) { return t.ink.top > 140 || t.ink.left > 270; };
  for (int page = 0; page < 2; ++page) {
    gLevelListPage = page;
    ExpectPageReads(page == 0 ? "the level list, page 1" : "the level list, page 2", firstCards);
  }
  gLevelListPage = 0;
  ShootInBlue("level-editor-list-page-blue", {100, 110});
  // The list over level-test play, in front of the running level's
  // pictures (the start-up's sample level, its orbs at their brightest) and
  // the paused game's HUD: the texts of the list, which it draws last, at
  // rest and under the pointer, in the record and in the finished frame.
  // The levels of the editor's working folder, as a player's list shows
  // them: "level edit" in small letters on every card.
  for (int i = 0; i < count; ++i) {
    std::snprintf(gLevelList[i].folder, sizeof gLevelList[i].folder, "%s", "ZelArt\\level edit");
  }
  ASSERT_EQ(gLevelScenery.levelKind, kLevelPicture);
  gArena.screenState = ScreenLevelEditor;
  gLevelEditorOpen = 1;
  Frame();
  ASSERT_EQ(gEditorMode, EditorListPage);
  for (const Point over : {kAway, Point{60, 66}, Point{60, 86}, Point{385, 570}}) {
    for (const contrast::Tint& tint : contrast::CycleTints()) {
      HoldEditorCycles(gArena, tint);
      contrast::HoldOrbsAtTheirBrightest();
      std::vector<DrawnText> texts = contrast::TextsOfFrame(over.x, over.y);
      const auto first = std::find_if(texts.begin(), texts.end(),
                                      [](const DrawnText& t) { return t.text == "level 00.txl"; });
      ASSERT_NE(first, texts.end()) << "the list is drawn over the game";
      texts.erase(texts.begin(), first);
      std::vector<std::string> faults = contrast::Faults(texts);
      const std::vector<std::string> finished = contrast::FinishedFaults(texts);
      faults.insert(faults.end(), finished.begin(), finished.end());
      for (const std::string& f : faults)
        ADD_FAILURE() << "over level-test play, the pointer at (" << over.x << ", " << over.y << "), colour cycles "
                      << tint.name << ": " << f;
    }
  }
  gLevelEditorOpen = 0;
  gArena.screenState = ScreenEditors;
}

// The six help pages write in the front end's bitmap font and in plain
// text, white over the page backdrop, and take no colour from the cycles.
// The draw record holds neither kind of text, so each text is measured on
// the frame that shows it: in the box where its letters show, its letters'
// pixels (the brightest twentieth) against the median of the box. Each
// page at rest and with the pointer over each of its buttons.
TEST_F(LevelEditorContrastTest, TheHelpPagesRead) {
  gEditorMode = EditorHelpPage;
  for (int page = 0; page < kLevelHelpPages; ++page) {
    for (const Point over : {kAway, Point{40, 575}, Point{150, 575}, Point{480, 575}, Point{680, 575}}) {
      gHelpPage = page;
      MoveTo(over);
      ASSERT_EQ(gEditorMode, EditorHelpPage);
      ControlWatch watch;
      Frame();
      ASSERT_FALSE(watch.Drawn().empty());
      for (const PlacedControl& d : watch.Drawn()) {
        std::vector<double> l;
        for (int y = std::max(d.box.top, 0); y < std::min(d.box.bottom, 600); ++y)
          for (int x = std::max(d.box.left, 0); x < std::min(d.box.right, 800); ++x)
            l.push_back(contrast::PixelLuminance(gBackBuffer->Row(y)[x]));
        if (l.size() < 20) continue;
        std::sort(l.begin(), l.end());
        const double ratio = contrast::Ratio(l[l.size() * 19 / 20], l[l.size() / 2]);
        EXPECT_GE(ratio, 4.5) << "help page " << page + 1 << ", the pointer at (" << over.x << ", " << over.y
                              << "): \"" << d.name.substr(0, 60) << "\"";
      }
    }
  }
  gEditorMode = EditorPicturePage;
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
