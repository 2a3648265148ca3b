// The picture-level editor's pages through whole frames of the program (the
// editors hub with selector 1), with a layout watch on: no control covers
// another or leaves its panel or the 800 x 600 picture, on the picture page
// (with a thumbnail of the largest size, with the boxes that stand in for
// one, with every row's help line and every text entry), on the blend
// options page (every tab, both clipboard states), on the level list's pages
// and on the six help pages; and every text a frame draws is one the page
// noted (so the check sees all of them).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "tests/app/LevelEditorFrames.h"
#include "tests/app/PlacedLayout.h"

namespace {
namespace PEXMORA_UNITY_ID {

using namespace level_editor_test;

class LevelEditorLayoutTest : public LevelEditorFrames {
 protected:
  // One frame with a layout watch on, kept as a picture when named.
  static void Check(const std::string& row, const char* shot = nullptr) {
    // What each page places whatever its state (the page the frame is drawn on).
    const char* must = gEditorMode == EditorBlendPage  ? "Exit"
                       : gEditorMode == EditorListPage ? "Exit"
                       : gEditorMode == EditorHelpPage ? "exit"
                                                       : "Blend Options";
    placed_layout::CheckFrame(row, [] { Frame(); }, must, shot);
  }
};

TEST_F(LevelEditorLayoutTest, ThePicturePageKeepsEveryControlClearOfTheOthers) {
  ASSERT_EQ(gEditorThumbnailLoaded[0], 1u);
  ASSERT_EQ(gEditorThumbnails[0].height, 128);
  Check("the picture page with the largest thumbnail", "level-editor-picture-page");
  // Every row hovered: its help line at the top.
  for (const PictureControl& c : kPictureControls) {
    MoveTo({c.column == 0 || c.column == 3 ? 40 : c.column == 1 ? 300 : 560, c.y + 3});
    Check(std::string("the picture page, the help line of \"") + c.label + "\"");
  }
  MoveTo({400, 300});
  // The widest values the rows hold.
  PictureLevelFrame& f = gEditorLevelImage.frames[0];
  f.xPosition[0] = -1000;
  f.yVelocity[0] = 100.0f;
  f.xVelocity[0] = 99.99f;
  f.pictureRecord[0].alphaBlending = -255;
  f.pictureRecord[0].scrollX = -500;
  Check("the picture page with its widest values");
  // A picture without a thumbnail, and one whose frame is not used.
  gEditorPicture = 1;
  Check("the picture page, no thumbnail");
  gEditorPicture = 2;
  f.width[2] = 0;
  f.pictureRecord[2].usePicture = 0;
  f.effectBlock[2].pictureSource = 0.0f;
  Check("the picture page, the frame not used");
  gEditorPicture = 99;
  Check("the picture page, picture 100");
  gEditorPicture = 0;
  // Each text entry of the title box.
  for (int state : {1, 2, 3}) {
    gTitleEntryState = state;
    std::snprintf(gTextEntryBuffer, sizeof gTextEntryBuffer, "%s", "a name typed in the box");
    Check("the picture page, title box entry " + std::to_string(state));
  }
  gTitleEntryState = 0;
}

TEST_F(LevelEditorLayoutTest, TheBlendOptionsPageKeepsEveryControlClearOfTheOthers) {
  Frame();
  gEditorMode = EditorBlendPage;
  Frame();  // the page at rest once
  for (int tab = 0; tab < 5; ++tab) {
    gBlendTab = tab;
    for (int full : {0, 1}) {
      gBlendClipboard.full = static_cast<uint32_t>(full);
      gBlendRowClipboard.full = static_cast<uint32_t>(full);
      Check("the blend options page, tab " + std::to_string(tab) + (full ? ", both clipboards full" : ""),
            tab == 0 && full == 0 ? "level-editor-blend-options" : nullptr);
    }
  }
  gEditorPicture = 1;
  Check("the blend options page, a picture without a thumbnail");
}

// The level list: pages of 39 cards whose names, folders and descriptions
// are as long as the cards take, with "< Prev" and "Next >".
TEST_F(LevelEditorLayoutTest, TheListPageKeepsEveryControlClear) {
  Frame();
  const int count = 2 * kLevelCardsPerPage + 5;
  for (int i = 0; i < count; ++i) {
    LevelListEntry& e = gLevelList[i];
    std::memset(&e, 0, sizeof e);
    std::snprintf(e.name, sizeof e.name, "level with a long name %02d WWWWWWWWWWWWWWWWWWWW", i);
    std::snprintf(e.folder, sizeof e.folder, "%s", "ZelArt\\my levels\\a folder with a long name");
    std::snprintf(e.description, sizeof e.description, "%s",
                  "a description as long as the level's title holds, WWWWWWWWWWWWWWWWWWWWWWWWWWWWWW");
  }
  std::snprintf(gLevelList[1].description, sizeof gLevelList[1].description, "%s", "");
  gLevelListCount = count;
  gEditorMode = EditorListPage;
  for (int page = 0; page < 3; ++page) {
    gLevelListPage = page;
    Check("the list page, page " + std::to_string(page + 1), page == 1 ? "level-editor-list-page" : nullptr);
  }
  gEditorMode = EditorPicturePage;
}

// Each of the six help pages.
TEST_F(LevelEditorLayoutTest, TheHelpPagesKeepEveryControlClear) {
  Frame();
  gEditorMode = EditorHelpPage;
  for (int page = 0; page < kLevelHelpPages; ++page) {
    gHelpPage = page;
    Check("help page " + std::to_string(page + 1), page == 0 ? "level-editor-help" : nullptr);
  }
  gEditorMode = EditorPicturePage;
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
