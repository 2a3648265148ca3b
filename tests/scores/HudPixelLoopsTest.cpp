// The HUD drawn by the play screen's own RunHud over a patterned picture,
// with the panels' texture, gives the very same frames in every form of the
// pixel loops this machine runs (plain, AVX2, AVX-512): the same game, set up
// afresh for each form, the same frames drawn. With PEXMORA_SCREENSHOT_DIR set
// the last frame is kept as "hud-pixel-loops".
#include <vector>

#include "engine/Panels.h"
#include "tests/app/Screenshot.h"
#include "tests/scores/HudFixture.h"
#include "tests/support/PixelLoopForms.h"

namespace {
namespace PEXMORA_UNITY_ID {

class HudPixelLoops : public HudTest {
 protected:
  void TearDown() override {
    DestroyBob(&gPanelTexture);
    gPanelTexture = BOB{};
    HudTest::TearDown();
  }
  // A picture under the HUD that every blend changes: every channel runs
  // through its range across the screen, with a fine weave in the low bits.
  static void Backdrop() {
    for (int y = 0; y < 600; ++y) {
      uint16_t* row = gBackBuffer->Row(y);
      for (int x = 0; x < 800; ++x) {
        const int r = x * 31 / 799, g = y * 63 / 599, b = 31 - (x + y) * 31 / 1398;
        row[x] = static_cast<uint16_t>((r << 11 | g << 5 | b) ^ ((x + y) & 3));
      }
    }
  }
  // The frames of one form: the normal look, then with the pointer moving
  // (the editors, the "Game Options" panel and the strips).
  std::vector<std::vector<uint16_t>> Frames() {
    if (!gPanelTexture.state) {
      EXPECT_EQ(CreateBob(&gPanelTexture, 0, 0, 64, 48, 1, BobAttrSingleFrame | BobAttrVisible, kSystemMemory, 0, 16), 1);
      Surface* t = gPanelTexture.frames[0];
      for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x) t->Row(y)[x] = static_cast<uint16_t>(((x ^ y) & 31) << 6 | 0x0841);
    }
    gPanelNoTexture = 0;
    std::vector<std::vector<uint16_t>> frames;
    for (int f = 0; f < 4; ++f) {
      Backdrop();
      gMouseState.x = f >= 2 ? 1 : 0;
      world.RunHud();
      gMouseState.x = 0;
      frames.emplace_back(gBackBuffer->Pixels(), gBackBuffer->Pixels() + 800 * 600);
    }
    return frames;
  }
};

TEST_F(HudPixelLoops, EveryFormDrawsTheSameHud) {
  // The first frames after the fixture's own set-up are drawn and put
  // aside: the HUD keeps some state from one set-up to the next, and those
  // first frames differ from the later ones in a few pixels however the
  // pixels are drawn. Then each form, and the widest again, from a fresh
  // set-up each.
  std::vector<plat::PixelLoops> order = {plat::WidestPixelLoops()};
  for (plat::PixelLoops form : testsupport::PixelLoopForms()) order.push_back(form);
  order.push_back(plat::WidestPixelLoops());
  std::vector<std::vector<std::vector<uint16_t>>> drawn;
  for (size_t i = 0; i < order.size(); ++i) {
    if (i > 0) {
      HudPixelLoops::TearDown();
      SetUp();
    }
    testsupport::UsingPixelLoops loops(order[i]);
    drawn.push_back(Frames());
  }
  for (size_t i = 2; i < drawn.size(); ++i)
    for (size_t f = 0; f < drawn[1].size(); ++f) {
      int differ = 0;
      for (size_t p = 0; p < drawn[1][f].size(); ++p) differ += drawn[i][f][p] != drawn[1][f][p];
      EXPECT_EQ(differ, 0) << "frame " << f << ": " << testsupport::PixelLoopName(order[i]) << " against "
                           << testsupport::PixelLoopName(order[1]);
    }
  // Something was drawn: the panels changed the picture.
  Backdrop();
  int changed = 0;
  for (int y = 0; y < 600; ++y)
    for (int x = 0; x < 800; ++x) changed += gBackBuffer->Row(y)[x] != drawn[1][3][static_cast<size_t>(y) * 800 + x];
  EXPECT_GT(changed, 5000);
  for (int y = 0; y < 600; ++y)
    for (int x = 0; x < 800; ++x) gBackBuffer->Row(y)[x] = drawn.back()[3][static_cast<size_t>(y) * 800 + x];
  screenshot::Shoot("hud-pixel-loops");
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
