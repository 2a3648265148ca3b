#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>
#include <string>

#include "tools/assetmaker/VeloxaPieces.h"
#include "tests/ScratchFolder.h"

namespace {
namespace PEXMORA_UNITY_ID {

struct FamilyRule {
  const char* name;
  int count;
  int maxRows;      // the most rows its placements leave room for
  bool passage;     // every column open, and open to the next column
};

// Random rows: 11 - rows - 1 > 0 (rows <= 9); wide random rows on 21-row
// tracks: 21 - 2 x rows - 2 > 0 (rows <= 9); full-height pieces fill rows 1..19.
constexpr FamilyRule kRules[] = {
    {"tr_start", 7, 9, false}, {"tr_obj", 30, 4, false},  {"tr_robj", 70, 5, false},
    {"tr_tobj", 21, 9, true},  {"tr_fobj", 58, 9, true},  {"tr_bobj", 51, 19, true},
    {"tr_dobj", 21, 9, true},  {"tr_btobj", 30, 19, true},
};

TEST(VeloxaPiecesArtTest, EveryPieceFitsItsPlacesAndLeavesAWayThrough) {
  auto b = std::make_unique<ObjectBoard>();
  for (const FamilyRule& f : kRules) {
    for (int n = 0; n < f.count; ++n) {
      SCOPED_TRACE(std::string(f.name) + std::to_string(n));
      ASSERT_TRUE(DrawVeloxaPiece(f.name, n, b.get()));
      EXPECT_TRUE(IsBoardSane(*b));
      EXPECT_GE(b->columns, 1);
      EXPECT_LE(b->rows, f.maxRows);
      EXPECT_EQ(b->textureAttribute, 1);
      int filled = 0;
      for (int r = 0; r < b->rows; ++r)
        for (int c = 0; c < b->columns; ++c) filled += b->cells[r][c] != 0;
      EXPECT_GT(filled, 0);
      if (!f.passage) continue;
      // Some row is open in each column and in the column after it.
      for (int c = 0; c + 1 < b->columns; ++c) {
        bool through = false;
        for (int r = 0; r < b->rows; ++r) through = through || (b->cells[r][c] == 0 && b->cells[r][c + 1] == 0);
        EXPECT_TRUE(through) << "column " << c;
      }
    }
  }
  // Start pieces leave the racers' rows (piece rows 3 and 5) open.
  for (int n = 0; n < 7; ++n) {
    DrawVeloxaPiece("tr_start", n, b.get());
    for (int c = 0; c < b->columns; ++c) {
      EXPECT_EQ(b->cells[3][c], 0u) << n << "," << c;
      EXPECT_EQ(b->cells[5][c], 0u) << n << "," << c;
    }
  }
  EXPECT_FALSE(DrawVeloxaPiece("tr_none", 0, b.get()));
  EXPECT_FALSE(DrawVeloxaPiece("tr_obj", 30, b.get()));
}

TEST(VeloxaPiecesArtTest, SpritesAreWrittenAtTheirSizes) {
  const std::string made = scratch::MakeFolder("pexmora-veloxa-art");
  ASSERT_FALSE(made.empty());
  const std::filesystem::path root(made);
  ASSERT_TRUE(MakeVeloxaSprites(root));
  struct Case {
    const char* name;
    int width, height;
  };
  const Case cases[] = {{"pieces.BMP", 120, 15}, {"marker.BMP", 9, 9}, {"gauge.BMP", 67, 10}, {"trail.BMP", 480, 15}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    std::ifstream in(root / "Veloxa" / k.name, std::ios::binary);
    std::vector<uint8_t> head(26);
    in.read(reinterpret_cast<char*>(head.data()), 26);
    ASSERT_TRUE(in.good());
    EXPECT_EQ(head[0], 'B');
    auto word = [&](int at) { return head[at] | head[at + 1] << 8 | head[at + 2] << 16 | head[at + 3] << 24; };
    EXPECT_EQ(word(18), k.width);
    EXPECT_EQ(word(22), k.height);
  }
  std::filesystem::remove_all(root);
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
