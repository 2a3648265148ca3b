// The skin's primitives drawn into cairo image surfaces.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "sonavox/Settings.h"
#include "sonavox/Skin.h"
#include "sonavox/View.h"
#include "sonavox/ui/SkinDraw.h"
#include "sonavox/ui/UiDriver.h"
#include "tests/sonavox/SonavoxFixture.h"

namespace {
namespace PEXMORA_UNITY_ID {

namespace sv = sonavox;
namespace ui = sonavox::ui;

// Each test draws into a fresh black 500 x 155 image and reads the pixels back. gBackDC is pointed
// at the same context because DrawLevelBar takes no context argument, and its output must land
// where Pixel and Ink look.
class SkinDrawTest : public SonavoxTest {
 protected:
  void SetUp() override {
    SonavoxTest::SetUp();
    image_ = std::make_unique<ui::driver::Image>(500, 155);  // black
    cr_ = image_->Context();
    ui::gBackDC = cr_;
  }
  void TearDown() override {
    // The global is cleared before the image goes, or it would still point at a dead context when
    // the next test starts.
    ui::gBackDC = nullptr;
    // Loaded textures live outside the fixture and would carry over into the next test. The flag
    // picks the slot: true is the one TileTexture calls 1.
    ui::FreeTextureBitmap(false);
    ui::FreeTextureBitmap(true);
    cr_ = nullptr;
    image_.reset();
    SonavoxTest::TearDown();
  }
  uint32_t Pixel(int x, int y) { return image_->Pixel(x, y); }
  // Pixels of a box that are not black.
  int Ink(int x, int y, int w, int h) { return image_->Ink(x, y, w, h); }
  std::unique_ptr<ui::driver::Image> image_;
  cairo_t* cr_ = nullptr;
};

constexpr ui::Rgb kWhite{255, 255, 255};
constexpr ui::Rgb kRed{255, 0, 0};

// A radius of 100 on a height of 40 is cut to 40 / 2 = 20, so the left arc's centre is (120, 70).
// Pixel (104, 54) lies 16 left of it and 16 above, about 22.6 away and outside; (102, 70) is 18
// away and inside. (296, 54) mirrors the first about the right centre (280, 70).
TEST_F(SkinDrawTest, APanelLowerThanTwiceItsRadiusIsAPill) {
  ui::DrawRoundedPanel(cr_, 100, 50, 200, 40, 100, kRed, 0, kRed, 0);
  EXPECT_EQ(Pixel(104, 54), 0u) << "outside the corner arc of radius 20";
  EXPECT_EQ(Pixel(120, 70), 0xFF0000u);
  EXPECT_EQ(Pixel(102, 70), 0xFF0000u) << "the left end is a half circle";
  EXPECT_EQ(Pixel(200, 51), 0xFF0000u);
  EXPECT_EQ(Pixel(296, 54), 0u);
}

TEST_F(SkinDrawTest, TextThatFitsAtNoHeightIsDrawnAtHeightOne) {
  std::string wide;
  for (int i = 0; i < 60; ++i) wide += "Wide words ";
  EXPECT_EQ(ui::FitFontHeight(wide, 26, false, 40), 1);
  EXPECT_EQ(ui::FitFontHeight("Hi", 26, false, 400), 26) << "a text that fits keeps its height";
  const int h = ui::FitFontHeight("A song with a long name", 26, true, 120);
  EXPECT_GT(h, 1);
  EXPECT_LT(h, 26);
  int w = 0, th = 0;
  ui::MeasureText("A song with a long name", h, true, w, th);
  EXPECT_LE(w, 120);
  // One step higher must be too wide; without this check any small height would pass.
  ui::MeasureText("A song with a long name", h + 1, true, w, th);
  EXPECT_GT(w, 120) << "the largest height that fits";
  EXPECT_EQ(ui::FitFontHeight("x", 0, false, 100), 0) << "a start below 1 draws no text";
  // The box is the room given, 490 wide from x = 2, even though the text had to shrink.
  const sv::HitBox box = ui::DrawScaledText(wide, 2, 12, 490, 85, 26, false, kWhite, kWhite, kRed);
  EXPECT_EQ(box.x, 2);
  EXPECT_EQ(box.width, 490);
}

TEST_F(SkinDrawTest, GlyphsOutsideTheTableAreAQuestionMark) {
  // 46 is the first index past the table, since 45 still has its own glyph; -1 covers the lower
  // side.
  EXPECT_EQ(ui::GlyphText(46), "?");
  EXPECT_EQ(ui::GlyphText(-1), "?");
  EXPECT_EQ(ui::GlyphText(45), "\U0001F50D");
  EXPECT_EQ(ui::GlyphText(4), "\u23ED\u23ED");
  const sv::HitBox b = ui::DrawButtonGlyph(cr_, 10, 10, 40, 40, 30, kWhite, 46);
  EXPECT_EQ(b.x, 10);
  EXPECT_EQ(b.width, 40);
  EXPECT_GT(Ink(10, 10, 40, 40), 10) << "the question mark is drawn";
}

TEST_F(SkinDrawTest, HeartsShowTheOutlineAtZeroAndTheCountAtThree) {
  const sv::HitBox empty = ui::DrawSymbols(cr_, 10, 10, kWhite, 0);
  const sv::HitBox three = ui::DrawSymbols(cr_, 200, 10, kWhite, 3);
  EXPECT_LT(empty.width, 30);
  EXPECT_GE(three.width, 15 + 20) << "|20 - 5| plus at least the heart's size";
  EXPECT_GE(three.height, 20);
  const int outline = Ink(10, 10, 30, 30);
  // The box is 14 wide and ends at x = 213, short of the number at 200 + |20 - 5| = 215, so only
  // the heart's own ink counts. The outline gets a box of 30 x 30 and must still come out with
  // less.
  const int filled = Ink(200, 10, 14, 30);
  EXPECT_GT(filled, outline) << "the heart is filled from a count of 1";
  EXPECT_GT(Ink(215, 15, 20, 20), 5) << "the number beside the heart";
}

TEST_F(SkinDrawTest, LevelBarsClampTheirValue) {
  // 1.5 counts as 1: the bar runs from 170 to 170 + 300 - 1 = 469, and that last column has the
  // fill colour. Below, -1 counts as 0, so even column 171 shows the background colour.
  const sv::HitBox b = ui::DrawLevelBar(17, kRed, kWhite, 1.5f);
  EXPECT_EQ(b.x, 170);
  EXPECT_EQ(b.y, 17);
  EXPECT_EQ(b.width, 300);
  EXPECT_EQ(b.height, 8);
  EXPECT_EQ(Pixel(469, 20), 0xFF0000u);
  ui::DrawLevelBar(40, kRed, kWhite, -1.0f);
  EXPECT_EQ(Pixel(171, 43), 0xFFFFFFu);
}

// A 4 x 4 bitmap of one colour, 24 bits, bottom-up.
std::vector<uint8_t> Bmp(uint8_t r, uint8_t g, uint8_t b, int side = 4) {
  // Rows are padded to a multiple of 4 bytes: a side of 3 gives 9 bytes, stored as 12, while sides
  // of 4 and 8 need no padding.
  const int row = (side * 3 + 3) / 4 * 4;
  // 54 is the 14-byte file header plus the 40-byte info header; the pixels start right after.
  const uint32_t size = 54 + row * side;
  std::vector<uint8_t> out(size, 0);
  // Header numbers are little-endian, so the low byte goes first whatever the host's byte order.
  auto put = [&](int o, uint32_t v) {
    for (int i = 0; i < 4; ++i) out[o + i] = static_cast<uint8_t>(v >> (8 * i));
  };
  out[0] = 'B', out[1] = 'M';
  put(2, size);
  put(10, 54);
  put(14, 40);
  put(18, side);
  // A positive height marks the rows as bottom-up.
  put(22, side);
  out[26] = 1;
  out[28] = 24;
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      // A 24-bit pixel is stored blue, green, red.
      out[54 + y * row + x * 3] = b;
      out[54 + y * row + x * 3 + 1] = g;
      out[54 + y * row + x * 3 + 2] = r;
    }
  return out;
}

TEST_F(SkinDrawTest, TexturesTileWithTheLastTileShrunk) {
  WriteBytes(At("textures/Blue.bmp"), Bmp(0, 0, 255, 8));
  ASSERT_TRUE(ui::LoadTextureBitmap(At("textures/Blue.bmp"), true));
  // An 8-pixel tile over 20 pixels goes 8 + 8 + 4: tiles start at 10, 18 and 26, and the last is
  // cut to end at 29, so pixel 30 stays black.
  ui::TileTexture(cr_, 1, 10, 10, 20, 20, 255, false);
  EXPECT_EQ(Pixel(10, 10), 0x0000FFu);
  EXPECT_EQ(Pixel(29, 29), 0x0000FFu) << "the last tile covers what is left";
  EXPECT_EQ(Pixel(30, 30), 0u);
  ui::TileTexture(cr_, 0, 100, 100, 20, 20, 255, true);
  EXPECT_EQ(Pixel(105, 105), 0u) << "an empty slot skips the layer";
}

TEST_F(SkinDrawTest, ATextureThatIsNoBitmapOrTooLargeIsSaidAndLeavesTheSlotEmpty) {
  WriteBytes(At("textures/Good.bmp"), Bmp(10, 20, 30));
  std::vector<uint8_t> broken = Bmp(1, 2, 3);
  broken.resize(30);  // a bitmap header and no pixels
  WriteBytes(At("textures/Broken.bmp"), broken);
  WriteText(At("textures/Text.bmp"), "no bitmap at all");
  WriteBytes(At("textures/Upper.BMP"), Bmp(1, 1, 1));
  std::vector<uint8_t> huge = Bmp(1, 1, 1);
  huge[18] = 0x00, huge[19] = 0x20;  // 8192 pixels wide
  WriteBytes(At("textures/Huge.bmp"), huge);
  sv::ListTextures("textures");
  std::vector<std::string> names;
  for (const sv::Texture& t : sv::gTextures) names.push_back(t.name);
  // Upper is left out for its extension's case and Text despite its .bmp name, while Broken and
  // Huge are listed and fail only on loading. The order is checked too: Good was written first but
  // comes second.
  EXPECT_EQ(names, (std::vector<std::string>{"Broken", "Good", "Huge"}));

  std::vector<std::string> said;
  sv::gShowError = [&](const std::string& text) { said.push_back(text); };
  sv::gLoadTextureBitmap = ui::LoadTextureBitmap;
  sv::gFreeTextureBitmap = ui::FreeTextureBitmap;
  struct Case {
    const char* name;
    bool loaded;
    const char* message;
  };
  const Case cases[] = {
      {"Good", true, nullptr},
      {"Broken", false, "Failed to load Broken.bmp"},
      {"Huge", false, "Failed to load Huge.bmp"},
      {"good", false, nullptr},  // names are compared with their case
      {"Text", false, nullptr},  // never listed
  };
  // The order of the cases matters: Good fills slot 1, so the Broken case also shows that a failed
  // load empties a slot that was full. Names not in the list fail without a message.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    said.clear();
    // A known name is set before each load, so that a failed one can be seen to leave it alone.
    sv::gLcdTextureName = "cement";
    sv::LoadTexture(c.name, true);
    EXPECT_EQ(sv::gTextureLoaded[1], c.loaded);
    EXPECT_EQ(sv::gLcdTextureName, c.loaded ? c.name : "cement");
    EXPECT_EQ(said, c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{});
  }
  // The textures are freed while the free hook is still set. The hooks are globals, and gShowError
  // holds a reference to the local `said`, so it must be cleared before this test returns.
  sv::FreeTextures();
  sv::gLoadTextureBitmap = nullptr;
  sv::gFreeTextureBitmap = nullptr;
  sv::gShowError = nullptr;
}

TEST(ColorSchemes, EighteenSchemesCopyTheirThreeColours) {
  sv::InitColorSchemes();
  struct Case {
    int index;
    int bk[3], lcd[3], text[3];
  };
  const Case cases[] = {
      {0, {35, 35, 35}, {0, 0, 0}, {255, 255, 255}},
      {13, {139, 69, 19}, {255, 191, 0}, {0, 51, 102}},
      {17, {103, 1, 1}, {128, 0, 128}, {255, 215, 0}},
  };
  for (const Case& c : cases) {
    sv::ApplyColorScheme(c.index);
    EXPECT_EQ(sv::bkGrR, c.bk[0]);
    EXPECT_EQ(sv::bkGrB, c.bk[2]);
    EXPECT_EQ(sv::songG, c.lcd[1]);
    EXPECT_EQ(sv::textR, c.text[0]);
    EXPECT_EQ(sv::textB, c.text[2]);
  }
  sv::ApplyColorScheme(18);
  // 103 is left from scheme 17, the last case of the loop; reordering the cases changes the value
  // expected here.
  EXPECT_EQ(sv::bkGrR, 103) << "an index out of range changes nothing";
  EXPECT_EQ(sv::gColorSchemes[14].name, "Electric Night");
  // This test runs without the fixture, so it puts the changed settings back itself.
  sv::ResetSettings();
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
