// The checkers pictures, drawn by the asset maker in memory and read back
// through the game's own bitmap and sprite loaders: the four pieces fill
// their cells with the key (pure red) around them and never inside, the
// boards are opaque and their squares lie where the game puts its pieces.
#include <gtest/gtest.h>

#include <string>

#include "engine/Bitmap.h"
#include "engine/Bob.h"
#include "engine/Display.h"
#include "tests/TempFolder.h"
#include "tools/BmpWriter.h"
#include "tools/assetmaker/CheckersArt.h"

namespace {
namespace PEXMORA_UNITY_ID {

constexpr uint16_t kPieceKey = 0xF800, kBoardKey = 0xFFDF;

class CheckersArtTest : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    gPixelFormat = 16;
  }
  static bool Load(BitmapFile* bitmap, const char* name, const ArtPicture& pic) {
    WriteBytes(name, bmp::Encode24(pic.width, pic.height, pic.pixels));
    return LoadBitmapFile(bitmap, name) == 1;
  }
};

TEST_F(CheckersArtTest, ThePiecesKeepTheirKeyOutside) {
  BitmapFile bitmap;
  ASSERT_TRUE(Load(&bitmap, "checkers.bmp", DrawCheckersPieces()));
  EXPECT_EQ(bitmap.Width(), 123);
  EXPECT_EQ(bitmap.Height(), 123);
  uint16_t middles[4] = {};
  for (int row = 0; row < 2; ++row) {
    for (int col = 0; col < 2; ++col) {
      SCOPED_TRACE(std::to_string(col) + "," + std::to_string(row));
      BOB bob;
      ASSERT_EQ(CreateBob(&bob, 0, 0, 60, 60, 1, BobAttrSingleFrame | BobAttrVisible, kSystemMemory, kPieceKey, 16), 1);
      ASSERT_EQ(LoadBobFrame(&bob, &bitmap, 0, col, row, kBobCellMode), 1);
      const Surface* f = bob.frames[0];
      for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < 60; ++x) {
          const double dx = x - 29.5, dy = y - 29.5;
          const double d2 = dx * dx + dy * dy;
          // Inside the disc never the key; well outside it always.
          if (d2 < 25.0 * 25.0) {
            EXPECT_NE(f->Row(y)[x], kPieceKey) << x << "," << y;
          }
          if (d2 > 28.0 * 28.0) {
            EXPECT_EQ(f->Row(y)[x], kPieceKey) << x << "," << y;
          }
        }
      }
      middles[row * 2 + col] = f->Row(36)[40];
      DestroyBob(&bob);
    }
  }
  // The red pieces are red, the black ones dark; man and king differ.
  auto red = [](uint16_t p) { return p >> 11; };
  auto blue = [](uint16_t p) { return p & 31; };
  EXPECT_GT(red(middles[2]), blue(middles[2]) + 8);
  EXPECT_LT(red(middles[0]), 16);
}

TEST_F(CheckersArtTest, TheBoardsAreOpaqueAndTheirSquaresAlternate) {
  struct Case {
    const char* name;
    ArtPicture pic;
    int width, height, columns, rows, left, top;
  };
  const Case cases[] = {
      {"chs_board.bmp", DrawCheckersBoard(8, 8, 496, 496, 3, 2), 496, 496, 8, 8, 3, 2},
      {"mini_board.bmp", DrawCheckersBoard(5, 6, 312, 376, 3, 3), 312, 376, 5, 6, 3, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BitmapFile bitmap;
    ASSERT_TRUE(Load(&bitmap, c.name, c.pic));
    ASSERT_EQ(bitmap.Width(), c.width);
    ASSERT_EQ(bitmap.Height(), c.height);
    const uint16_t* px = bitmap.Pixels16();
    int keyed = 0;
    for (int i = 0; i < c.width * c.height; ++i) keyed += px[i] == kBoardKey;
    EXPECT_EQ(keyed, 0);
    // The middle of every square: where a piece may stand (row + column
    // odd) darker than the others.
    auto brightness = [&](int col, int row) {
      const uint16_t p = px[(c.top + 60 * row + 30) * c.width + c.left + 60 * col + 30];
      return (p >> 11) + ((p >> 6) & 31) + (p & 31);
    };
    for (int row = 0; row < c.rows; ++row) {
      for (int col = 0; col + 1 < c.columns; ++col) {
        const bool dark = (row + col) % 2 == 1;
        EXPECT_EQ(brightness(col, row) < brightness(col + 1, row), dark) << col << "," << row;
      }
    }
  }
}

TEST_F(CheckersArtTest, DrawingTwiceGivesTheSamePixels) {
  const ArtPicture a = DrawCheckersPieces(), b = DrawCheckersPieces();
  ASSERT_EQ(a.pixels.size(), b.pixels.size());
  for (size_t i = 0; i < a.pixels.size(); ++i) {
    ASSERT_TRUE(a.pixels[i].r == b.pixels[i].r && a.pixels[i].g == b.pixels[i].g && a.pixels[i].b == b.pixels[i].b);
  }
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
