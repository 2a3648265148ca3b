// The scrolling camera of the tall arenas, steered by the camera settings
// kept in the Arena's computer-player table (words 42 to 51).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "tests/tumblix/FrameFixture.h"
#include "scenery/LevelScenery.h"
#include "tests/TestArena.h"

namespace {
namespace PEXMORA_UNITY_ID {

class CameraTest : public TumblixFrameTest {
 protected:
  void SetUp() override {
    TumblixFrameTest::SetUp();
    std::copy(std::begin(arena->aiWeights), std::end(arena->aiWeights), std::begin(defaults_));
    Place();
  }
  void TearDown() override {
    gCamLatch = gCamDown = gCamFast = 0;
    gCamDelay = 0.0f;
    TumblixFrameTest::TearDown();
  }
  // The camera's start: its latches clear and the Arena's words as built,
  // but no delay; a 48-row arena whose view shows rows 15 to 42, and shape 0
  // of the human seat 0 falling at row 5 above it, far from its stack (top
  // row 39).
  void Place() {
    gCamLatch = gCamDown = gCamFast = 0;
    gCamDelay = 0.0f;
    world.camStepAccumulator = 0.0f;
    std::copy(std::begin(defaults_), std::end(defaults_), std::begin(arena->aiWeights));
    arena->SetCameraDelay(0.0f);
    arena->rows = 48;
    arena->SetView(15, 0, 0, 0);
    arena->settings->shapeCount = 1;
    world.scrollState = 1;
    for (int i = 0; i < 4; ++i) {
      world.players[i]->hasShape = 0;
      world.seats[i]->active = 0;
      world.seats[i]->computer = 0;
      world.seats[i]->stats.landings = 0;
    }
    Player& p = Shape(0, 5);
    p.topRow = 39;
    p.lowRow = 40;
  }
  // Main shape i as a live I of an active seat at the row.
  Player& Shape(int i, int row) {
    Player& p = *world.players[i];
    world.seats[i]->active = 1;
    p.SpawnShape(0, 1);
    p.hasShape = 1;
    p.row = row;
    p.subX = p.subY = 0;
    p.fallStep = 0;
    p.spinning = 0;
    return p;
  }

 private:
  int32_t defaults_[kAiWeightCount] = {};
};

// Each camera word changes how the camera scrolls after one step: up at the
// camera speed (word 48), at the cutoff speed (word 51) when the shape is
// within the cutoff margin (word 49) of its stack or the view is past the
// followed limit (lock word 47, lead word 50), down after the lowest shape
// (word 45), and only after the delay (word 42).
TEST_F(CameraTest, CameraWordsSteerTheScroll) {
  struct Case {
    const char* name;
    std::function<void()> setUp;
    int steps;
    int firstRow, yOffset;  // the view after the steps
  };
  const Case cases[] = {
      {"camera speed 5", [this] { arena->cameraSpeed() = 5; }, 1, 15, -5},
      {"camera speed 12", [this] { arena->cameraSpeed() = 12; }, 1, 15, -12},
      {"cutoff margin reached: cutoff speed",
       [this] {
         arena->cameraCutoffMargin() = 35;
         arena->cameraCutoffSpeed() = 15;
       },
       1, 15, -15},
      {"cutoff margin not reached",
       [this] {
         arena->cameraCutoffMargin() = 34;
         arena->cameraCutoffSpeed() = 15;
       },
       1, 15, -5},
      {"cutoff speed of a whole cell and more moves one row",
       [this] {
         arena->cameraCutoffMargin() = 35;
         arena->cameraCutoffSpeed() = 27;
       },
       1, 14, -7},
      {"followed with lock on: past the limit",
       [this] {
         world.seats[0]->stats.landings = 5;
         arena->cameraLock() = 1;
         arena->cameraLead() = 1;
         arena->cameraCutoffSpeed() = 15;
       },
       1, 15, -15},
      {"followed with a longer lead: within the limit",
       [this] {
         world.seats[0]->stats.landings = 5;
         arena->cameraLock() = 1;
         arena->cameraLead() = 2;
         arena->cameraCutoffSpeed() = 15;
       },
       1, 15, -5},
      {"lock off: never followed",
       [this] {
         world.seats[0]->stats.landings = 5;
         arena->cameraLock() = 0;
         arena->cameraCutoffSpeed() = 15;
       },
       1, 15, -5},
      {"delay of 2: the third step scrolls", [this] { arena->SetCameraDelay(2.0f); }, 3, 15, -5},
      {"delay of 2: two steps wait", [this] { arena->SetCameraDelay(2.0f); }, 2, 15, 0},
      {"follows shape 1",
       [this] {
         arena->settings->shapeCount = 2;
         world.seats[1]->computer = 1;
         Shape(1, 35).fallStep = 4;
         arena->cameraFollowsLowest() = 0;
       },
       1, 15, -5},
      {"follows the lowest shape",
       [this] {
         arena->settings->shapeCount = 2;
         world.seats[1]->computer = 1;
         Shape(1, 35).fallStep = 4;
         arena->cameraFollowsLowest() = 1;
       },
       1, 15, 4},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Place();
    k.setUp();
    for (int i = 0; i < k.steps; ++i) EXPECT_EQ(world.UpdateScrollCamera(), 1);
    EXPECT_EQ(arena->view[0], 0);
    EXPECT_EQ(arena->view[1], k.firstRow);
    EXPECT_EQ(arena->view[3], k.yOffset);
  }
}

// The camera settings as the Arena is built: they follow shape 1 with the
// lock on, scroll 5 pixels a frame unit after a delay of 30, and 40 within
// 12 rows of the stack, with a lead of one row.
TEST_F(CameraTest, DefaultsWaitThirtyFrameUnitsThenScrollFive) {
  const auto built = MakeTestArena();
  EXPECT_FLOAT_EQ(built->cameraDelay(), 30.0f);
  const int32_t* w = built->aiWeights;
  EXPECT_EQ(w[45], 0);  // follows shape 1
  EXPECT_EQ(w[47], 1);  // lock
  EXPECT_EQ(w[48], 5);  // speed
  EXPECT_EQ(w[49], 12);  // cutoff margin
  EXPECT_EQ(w[50], 1);  // lead
  EXPECT_EQ(w[51], 40);  // cutoff speed
  arena->SetCameraDelay(30.0f);
  for (int i = 0; i < 30; ++i) world.UpdateScrollCamera();
  EXPECT_EQ(arena->view[3], 0);
  world.UpdateScrollCamera();
  EXPECT_EQ(arena->view[1], 15);
  EXPECT_EQ(arena->view[3], -5);
}

// At the bounds the view is set back from the arena's first column: below
// the last 28 rows, and above the first row.
TEST_F(CameraTest, BoundsSetTheViewFromTheFirstColumn) {
  struct Case {
    const char* name;
    int firstRow, yOffset, shapeRow;
    int expectedRow;
  };
  const Case cases[] = {
      {"past the last 28 rows", 20, 6, 25, 20},
      {"above the first row", 0, -6, 1, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    arena->SetView(k.firstRow, 3, 0, k.yOffset);
    world.players[0]->row = k.shapeRow;
    world.UpdateScrollCamera();
    EXPECT_EQ(arena->view[0], 0);
    EXPECT_EQ(arena->view[1], k.expectedRow);
    EXPECT_EQ(arena->view[2], 0);
    EXPECT_EQ(arena->view[3], 0);
  }
}

// One step may scroll down by more than a row: a fall step, then a whole
// cell while the shape is far below the view's top. A view that goes past
// the last 28 rows this way comes back to them, from the first column.
TEST_F(CameraTest, FastScrollDownStaysInTheArena) {
  arena->SetView(19, 2, 0, 15);
  Player& p = Shape(0, 30);
  p.lowRow = 31;  // the stack is high: the camera runs fast
  p.fallStep = 10;
  world.UpdateScrollCamera();
  EXPECT_EQ(world.scrollState, 3);
  EXPECT_EQ(gCamDown, 1);
  EXPECT_EQ(arena->view[0], 0);
  EXPECT_EQ(arena->view[1], 48 - 28);
  EXPECT_EQ(arena->view[3], 0);
}

// Through the Tumblix frame: the camera speed word decides how far one frame
// scrolls the view toward a shape above it.
TEST_F(CameraTest, CameraSpeedWordScrollsTheFrame) {
  for (int speed : {3, 9}) {
    SCOPED_TRACE(speed);
    Place();
    arena->cameraSpeed() = speed;
    Frame();
    EXPECT_EQ(arena->view[1], 15);
    EXPECT_EQ(arena->view[3], -speed);
  }
}

// The level's vertical strip scrolls with the view, by the same pixels and
// the same way: up with the camera's step, and back when the view is set
// back inside the arena.
TEST_F(CameraTest, TheSceneryScrollsWithTheView) {
  LevelScenery& scenery = gLevelScenery;
  const uint32_t keptKind = scenery.levelKind, keptStrip = scenery.hasVerticalStrip;
  BOB* const keptBob = scenery.stripPictureBob;
  const LayerOffset keptOffset = scenery.verticalStrip();
  const TileRow keptRow = scenery.verticalStripRow;
  BOB strip;
  strip.height = 100;
  scenery.levelKind = kLevelPicture;
  scenery.hasVerticalStrip = 1;
  scenery.stripPictureBob = &strip;
  struct Case {
    const char* name;
    int firstRow, yOffset, shapeRow;
    int offset;  // the strip's offset after one step, from 50
  };
  const Case cases[] = {
      {"a step up at the camera speed", 15, 0, 5, 55},
      {"set back from past the last 28 rows", 20, 6, 25, 56},
      {"set back from above the first row", 0, -6, 1, 44},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Place();
    arena->SetView(k.firstRow, 0, 0, k.yOffset);
    world.players[0]->row = k.shapeRow;
    scenery.verticalStrip().y = 50;
    scenery.verticalStripRow = TileRow{{0, 0, 0}};
    world.UpdateScrollCamera();
    EXPECT_EQ(scenery.verticalStrip().y, k.offset);
  }
  scenery.levelKind = keptKind;
  scenery.hasVerticalStrip = keptStrip;
  scenery.stripPictureBob = keptBob;
  scenery.verticalStrip() = keptOffset;
  scenery.verticalStripRow = keptRow;
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
