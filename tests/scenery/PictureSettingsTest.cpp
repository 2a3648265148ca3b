// The picture settings screen's rules on a level of the test's own: the
// draw-order list and the selection ring (gaps and an empty level
// included), the alternates ring with and without left Shift, the
// velocity slider's field, the preview's fit and the load box's ring.
#include <gtest/gtest.h>

#include "scenery/editors/PictureSettings.h"
#include "scenery/editors/SettingsWidgets.h"
#include "tests/scenery/SceneryFixture.h"

namespace {
namespace PEXMORA_UNITY_ID {

class PictureSettingsTest : public SceneryTest {
 protected:
  void SetUp() override {
    SceneryTest::SetUp();
    gSettingsPicture = 0;
    for (int p = 0; p < kLevelPictures; ++p) scenery->forcedAlternate[p] = scenery->forcedFrame[p] = -1;
  }
  void Level(std::initializer_list<int> drawOrders) {
    int p = 0;
    for (int order : drawOrders) {
      Still(p, p, 10 * p, 0, 8, 8);
      Frame().pictureRecord[p].drawOrder = order;
      Bitmap("pic" + std::to_string(p) + ".bmp", Solid(8, 8, 0x1234));
      ++p;
    }
    WriteLevel();
    ASSERT_EQ(Load(), 1);
  }
};

// The group reload: the only group is load order 3; picture 1 belongs by
// its second load order, picture 2 would but is not drawn, picture 3 has
// no group. The countdown falls by 1 / speed factor a frame.
TEST_F(PictureSettingsTest, AGroupReloadTakesTheGroupsDrawnPicturesAndTheCountdownFollowsTheSpeed) {
  Level({0, 1, 2, 3});
  Frame().pictureRecord[0].loadOrder = 3;
  Frame().pictureRecord[1].loadOrderAlt = 3;
  Frame().pictureRecord[2].loadOrder = 3;
  Frame().pictureRecord[2].usePicture = 0;
  WriteLevel();
  ASSERT_EQ(Load(), 1);
  const Surface* before[4];
  for (int p = 0; p < 4; ++p) before[p] = scenery->pictureBobs[p].frames[0];
  gSceneryLoadOn = 1;
  gSceneryLoadHold = 0;
  gSceneryLoadMode = 2;
  gSceneryLoadSeconds = 4;
  gSpeedFactor = 0.5f;
  gSceneryLoadCountdown = 3.0f;
  Render();
  EXPECT_FLOAT_EQ(gSceneryLoadCountdown, 1.0f);
  for (int p = 0; p < 4; ++p) EXPECT_EQ(scenery->pictureBobs[p].frames[0], before[p]) << p;
  Render();
  EXPECT_FLOAT_EQ(gSceneryLoadCountdown, 120.0f);
  EXPECT_NE(scenery->pictureBobs[0].frames[0], before[0]);
  EXPECT_NE(scenery->pictureBobs[1].frames[0], before[1]);
  EXPECT_EQ(scenery->pictureBobs[3].frames[0], before[3]);
  EXPECT_EQ(gSharedBlend, 0u);
  gSpeedFactor = 1.0f;
}

TEST(DrawOrderList, FollowsTheDrawOrdersAndPushesCollisionsOnward) {
  struct Case {
    std::vector<int> orders;
    std::vector<int> list;  // the first entries
  } cases[] = {
      {{0, 1, 2}, {0, 1, 2, -1}},
      {{2, 1, 0}, {2, 1, 0, -1}},
      {{0, 0, 0}, {0, 1, 2, -1}},
      {{1, 1, 5}, {-1, 0, 1, -1, -1, 2}},
      {{-3, 0, 120}, {1, -1}},
      {{99, 99}, {-1}},
  };
  for (const Case& c : cases) {
    auto frame = std::make_unique<PictureLevelFrame>();
    frame->pictureCount = static_cast<int32_t>(c.orders.size());
    for (size_t i = 0; i < c.orders.size(); ++i) frame->pictureRecord[i].drawOrder = c.orders[i];
    int32_t list[kLevelPictures];
    BuildDrawOrderList(*frame, list);
    for (size_t k = 0; k < c.list.size(); ++k) EXPECT_EQ(list[k], c.list[k]) << k;
    if (c.orders == std::vector<int>{99, 99}) {
      EXPECT_EQ(list[99], 0);
    }
  }
}

TEST_F(PictureSettingsTest, TheSelectionRingWrapsBothWaysInDrawOrder) {
  Level({2, 0, 1});
  EXPECT_EQ(scenery->settingsPosition, 0);
  ASSERT_EQ(StepSettingsPicture(*scenery, 1), 1);
  EXPECT_EQ(scenery->settingsPosition, 1);
  EXPECT_EQ(gSettingsPicture, 2);
  StepSettingsPicture(*scenery, 1);
  StepSettingsPicture(*scenery, 1);
  EXPECT_EQ(scenery->settingsPosition, 0);
  EXPECT_EQ(gSettingsPicture, 1);
  StepSettingsPicture(*scenery, -1);
  EXPECT_EQ(scenery->settingsPosition, 2);
  EXPECT_EQ(gSettingsPicture, 0);
}

// Draw orders 0, 2, 3 for three pictures leave position 1 empty: it is
// skipped both ways and never gives -1.
TEST_F(PictureSettingsTest, AGapInTheDrawOrdersIsSkipped) {
  Level({0, 2, 3});
  StepSettingsPicture(*scenery, 1);
  EXPECT_EQ(scenery->settingsPosition, 2);
  EXPECT_EQ(gSettingsPicture, 1);
  StepSettingsPicture(*scenery, -1);
  EXPECT_EQ(scenery->settingsPosition, 0);
  EXPECT_EQ(gSettingsPicture, 0);
  StepSettingsPicture(*scenery, -1);
  EXPECT_EQ(scenery->settingsPosition, 2);
  EXPECT_EQ(gSettingsPicture, 1);
}

TEST_F(PictureSettingsTest, WithNoPicturesTheSelectionStaysPut) {
  WriteLevel();
  ASSERT_EQ(Load(), 1);
  ASSERT_EQ(scenery->PictureCount(), 0);
  EXPECT_EQ(StepSettingsPicture(*scenery, -1), 0);
  EXPECT_EQ(StepSettingsPicture(*scenery, 1), 0);
  EXPECT_EQ(scenery->settingsPosition, 0);
  EXPECT_EQ(gSettingsPicture, 0);
}

// Picture 0 has two alternates in frame 0, and frame 1 holds it as an
// alternate frame with one; frame 2 does not.
TEST_F(PictureSettingsTest, TheAlternatesRingWalksTheForcedChoiceAcrossFrames) {
  Still(0, 0, 0, 0, 8, 8);
  Frame().pictureRecord[0].alternatePictures = 2;
  Still(0, 0, 0, 0, 8, 8, 1);
  Frame(1).pictureRecord[0].alternatePictures = 1;
  Frame(1).pictureRecord[0].usePicture = 1;
  Bitmap("pic0.bmp", Solid(8, 8, 0x1111));
  WriteLevel();
  ASSERT_EQ(Load(), 1);
  auto state = [&] { return std::pair{scenery->forcedFrame[0], scenery->forcedAlternate[0]}; };
  using S = std::pair<int32_t, int32_t>;
  StepPictureAlternate(*scenery, 0, 1, false);
  EXPECT_EQ(state(), S(0, 0));
  StepPictureAlternate(*scenery, 0, 1, false);
  StepPictureAlternate(*scenery, 0, 1, false);
  EXPECT_EQ(state(), S(0, 2));
  EXPECT_EQ(gAlternateShown, 2);
  StepPictureAlternate(*scenery, 0, 1, false);  // past the last: frame 1
  EXPECT_EQ(state(), S(1, 0));
  StepPictureAlternate(*scenery, 0, -1, false);  // back: frame 0's last
  EXPECT_EQ(state(), S(0, 2));
  StepPictureAlternate(*scenery, 0, 1, true);  // Shift: straight to frame 1
  EXPECT_EQ(state(), S(1, 0));
  StepPictureAlternate(*scenery, 0, 1, true);  // frame 2 is no alternate frame
  EXPECT_EQ(state(), S(-1, -1));
  EXPECT_EQ(gAlternateShown, -1);
  StepPictureAlternate(*scenery, 0, 1, false);
  StepPictureAlternate(*scenery, 0, -1, false);  // alternate 0 of frame 0: back to none
  EXPECT_EQ(state(), S(-1, -1));
  StepPictureAlternate(*scenery, 0, 1, false);
  StepPictureAlternate(*scenery, 0, 0, false);  // the middle clears the choice
  EXPECT_EQ(state(), S(-1, -1));
}

// Every frame up to 9 is an alternate frame: ">>" from frame 9 finds no
// frame 10 and goes back to no forced choice.
TEST_F(PictureSettingsTest, TheLastFrameHasNoNextFrame) {
  Still(0, 0, 0, 0, 8, 8);
  for (int f = 1; f < kLevelFrames; ++f) {
    Still(0, 0, 0, 0, 8, 8, f);
    Frame(f).pictureRecord[0].usePicture = 1;
  }
  Bitmap("pic0.bmp", Solid(8, 8, 0x1111));
  WriteLevel();
  ASSERT_EQ(Load(), 1);
  scenery->forcedFrame[0] = 9;
  scenery->forcedAlternate[0] = 0;
  StepPictureAlternate(*scenery, 0, 1, true);
  EXPECT_EQ(scenery->forcedFrame[0], -1);
  EXPECT_EQ(scenery->forcedAlternate[0], -1);
  // Out-of-range pictures are not touched.
  StepPictureAlternate(*scenery, -1, 1, false);
  StepPictureAlternate(*scenery, kLevelPictures, 1, false);
}

TEST(VelocitySlider, EditsXVelocityFromATenthUpElseYVelocity) {
  auto frame = std::make_unique<PictureLevelFrame>();
  frame->xVelocity[3] = 0.05f;
  EXPECT_EQ(VelocityField(*frame, 3), &frame->yVelocity[3]);
  frame->xVelocity[3] = 0.1f;
  EXPECT_EQ(VelocityField(*frame, 3), &frame->xVelocity[3]);
}

TEST(PreviewFit, KeepsTheShapeInsideTheBoxAndSkipsPicturesWithoutASize) {
  struct Case {
    int w, h, outW, outH, ok;
  } cases[] = {
      {400, 50, 200, 25, 1}, {400, 400, 50, 50, 1}, {20, 100, 10, 50, 1}, {10, 1000, 0, 50, 1},
      {0, 50, 0, 0, 0},      {50, 0, 0, 0, 0},      {-5, 10, 0, 0, 0},
  };
  for (const Case& c : cases) {
    int w = 0, h = 0;
    EXPECT_EQ(FitPreview(c.w, c.h, 1.0f, &w, &h), c.ok) << c.w << "x" << c.h;
    EXPECT_EQ(w, c.outW) << c.w << "x" << c.h;
    EXPECT_EQ(h, c.outH) << c.w << "x" << c.h;
  }
}

TEST(LoadBox, TheModeButtonRunsItsRing) {
  gSceneryLoadOn = 0;
  gSceneryLoadMode = 0;
  const char* expected[] = {"Load: Full Level", "Load: Random Picture", "Load: Off", "Load: Random Group",
                            "Load: Full Level"};
  EXPECT_STREQ(SceneryLoadModeText(), "Load: Off");
  for (const char* text : expected) {
    StepSceneryLoadMode();
    EXPECT_STREQ(SceneryLoadModeText(), text);
  }
  gSceneryLoadOn = 0;
  gSceneryLoadMode = 0;
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
