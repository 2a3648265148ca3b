// The option pages' art from bad bitmaps: a missing, short or garbage file
// leaves its sprites made and blank (all key colour) at their places and
// sizes, so every hit area still works; releasing the art leaves none alive.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/FrontEnd.h"
#include "engine/Display.h"
#include "options/MenuScreens.h"
#include "options/OptionTiles.h"
#include "tests/TempFolder.h"

namespace {
namespace PEXMORA_UNITY_ID {

// Fixture giving each test its own MenuScreens inside a temporary folder. The option tiles are
// global rather than part of that object, so they need their own release in TearDown.
class OptionsArtTest : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    // The scale is a global, and the places and sizes expected below are written for scale 1.
    gUiScale = 1.0f;
    screens_ = std::make_unique<MenuScreens>();
  }
  void TearDown() override {
    // ReleaseLeavesNothingAlive has already released the art when this runs, so a second release
    // has to be harmless.
    screens_->ReleaseOptionPageArt();
    screens_.reset();
    ReleaseOptionTiles();
    TempFolderTest::TearDown();
  }
  // Every name of the page art written as the given bytes (none: missing).
  void WriteAll(const std::vector<uint8_t>* bytes) {
    // Null writes nothing and deletes nothing: files from an earlier call would stay on disk.
    if (!bytes) return;
    for (const char* name : {"op2_b1a.BMP", "op2_b2.BMP", "back.BMP", "opt2_title.BMP", "opt2_title1.BMP",
                             "ghost_opt.BMP", "arwb.BMP", "p_tag.BMP", "shapeframe.BMP", "ai.BMP", "camera.BMP",
                             "cameraB.BMP", "cetext_extra.BMP", "extrasB.BMP", "plus.BMP"}) {
      WriteBytes(std::string("ZelArt/Options/") + name, *bytes);
    }
  }
  // True when each pixel of each frame equals key. A null frame gives false, but a sprite with
  // numFrames 0 gives true, so the frame count has to be checked separately.
  static bool AllKey(const BOB& b, uint16_t key) {
    for (int f = 0; f < b.numFrames; ++f) {
      const Surface* s = b.frames[f];
      if (!s) return false;
      for (int y = 0; y < b.height; ++y)
        for (int x = 0; x < b.width; ++x)
          if (s->Row(y)[x] != key) return false;
    }
    return true;
  }
  std::unique_ptr<MenuScreens> screens_;
};

TEST_F(OptionsArtTest, BadBitmapsLeaveBlankSpritesInPlace) {
  // The signature and a size field of 0x36, which claims 54 bytes, but the data ends after six.
  const std::vector<uint8_t> shortFile = {'B', 'M', 0x36, 0, 0, 0};
  std::vector<uint8_t> garbage(4000);
  // A fixed pattern that wraps at 256, so a failure repeats exactly: i = 2 gives 85, and i = 7
  // gives 270, stored as 14.
  for (size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<uint8_t>(i * 37 + 11);
  // With the right signature, a check of the first two bytes alone does not reject the file.
  garbage[0] = 'B', garbage[1] = 'M';
  const struct {
    const char* name;
    const std::vector<uint8_t>* bytes;
  } cases[] = {{"missing", nullptr}, {"short", &shortFile}, {"garbage", &garbage}};
  // "missing" has to come first, while the folder holds no bitmaps; each later case overwrites the
  // files of the one before.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteAll(c.bytes);
    screens_->LoadOptionPageArt();
    gFrontEnd.BuildOptionTiles();
    const MenuScreens& m = *screens_;
    struct Sprite {
      const BOB* bob;
      int x, y, w, h, frames;
      // Blank means filled with the sprite's own key, which differs between sprites: 0x00FF,
      // 0xFFDF or 0.
      uint16_t key;
    } sprites[] = {
        {&m.pageButtons[0], 20, 31, 108, 18, 2, 0x00FF},   {&m.pageButtons[2], 20, 165, 150, 18, 3, 0x00FF},
        {&m.pageButtons[7], 15, 579, 105, 18, 3, 0x00FF},  {&m.pageButtons[10], 181, 5, 55, 15, 2, 0x00FF},
        {&m.pageButtons[18], 271, 138, 50, 15, 2, 0x00FF}, {&m.pageButtons[32], 218, 571, 275, 25, 2, 0x00FF},
        {&m.pageButtons[35], 20, 369, 54, 12, 1, 0x00FF},  {&m.pageButtons[39], 20, 334, 91, 16, 1, 0},
        {&m.tabColumnArt, 5, 5, 176, 440, 1, 0x00FF},      {&m.exitLabelsArt, 410, 488, 100, 110, 1, 0x00FF},
        {&m.ghostSprites[3], 426, 19, 70, 20, 6, 0x00FF},  {&m.arrows[1], 195, 455, 20, 20, 1, 0xFFDF},
        {&m.playerTags[4], 0, 0, 16, 16, 1, 0},            {&m.cameraToggles[1], 240, 325, 180, 60, 2, 0x00FF},
        {&m.extrasSwitches[1], 410, 419, 50, 18, 2, 0x00FF}, {&m.computerArt, 210, 5, 300, 550, 1, 0x00FF},
    };
    for (const Sprite& s : sprites) {
      // Stops the test here, since the checks below read the sprite's fields and frames.
      ASSERT_NE(s.bob->state, 0) << s.x << "," << s.y;
      EXPECT_EQ(s.bob->x, s.x);
      EXPECT_EQ(s.bob->y, s.y);
      EXPECT_EQ(s.bob->width, s.w);
      EXPECT_EQ(s.bob->height, s.h);
      EXPECT_EQ(s.bob->numFrames, s.frames);
      EXPECT_TRUE(AllKey(*s.bob, s.key)) << s.x << "," << s.y;
    }
    // The slider end buttons are blank too.
    const OptionTileArt art = SharedTileArt();
    EXPECT_TRUE(AllKey(*art.leftCap, 0xFFDF));
    EXPECT_TRUE(AllKey(*art.rightCap, 0xFFDF));
    // Done inside the loop, so the next case builds its tiles after a release and with its own
    // files in place.
    ReleaseOptionTiles();
  }
}

// The arrows' clones share the originals' pictures; releasing frees each
// once and leaves no sprite of the art alive.
TEST_F(OptionsArtTest, ReleaseLeavesNothingAlive) {
  screens_->LoadOptionPageArt();
  // Compares pointers, not pixels: no bitmaps are written in this test, so separate blank pictures
  // would look the same too.
  EXPECT_EQ(screens_->arrows[2].frames[0], screens_->arrows[0].frames[0]);
  EXPECT_EQ(screens_->arrows[2].x, 200);
  EXPECT_EQ(screens_->arrows[3].x, 395);
  screens_->ReleaseOptionPageArt();
  for (const BOB& b : screens_->pageButtons) EXPECT_EQ(b.frames[0], nullptr);
  // Covers originals and clones: arrows 0 and 2 held the same surface, and both must end up null.
  for (const BOB& b : screens_->arrows) EXPECT_EQ(b.frames[0], nullptr);
  EXPECT_EQ(screens_->tabColumnArt.frames[0], nullptr);
  EXPECT_EQ(screens_->playerTags[0].frames[0], nullptr);
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
