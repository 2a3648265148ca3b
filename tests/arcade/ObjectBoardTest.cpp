/*
 * Exercises object boards, cell patterns of up to 100 x 100 that the arena saves, loads, stamps
 * onto its grid, erases with and captures, along with the grid dump and the recolouring. The tests
 * share the global gArena, and ClearAll wipes it between cases so that one stamp cannot colour the
 * next result. Random colours are checked by running a second generator from the same seed, which
 * makes the number of draws part of what is tested. Saved boards are compared byte for byte with
 * the structure in memory, so its layout is the file format.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/arcade/BoardFixture.h"

namespace {
namespace PEXMORA_UNITY_ID {

using ObjectBoardTest = BoardTest;

// The colour a stamp with colour id 0 picks: the first draw of the seeded
// generator, rand() % 111, with 0 becoming 1.
int ExpectedRandomColour(uint32_t seed) {
  plat::RandomState r{seed};
  const int c = r.Next() % 111;
  return c == 0 ? 1 : c;
}

TEST_F(ObjectBoardTest, SavedBoardIsTheRecordByteForByteAndLoadsBack) {
  auto b = MakeBoard(3, 4, {1, 2, 3, 4, 0, 6, 0, 8, 9, 10, 11, 112}, 7, 1);
  // The reserved word is written to the file too, so it needs a known value for the compare.
  b->reserved = 0;
  ASSERT_EQ(gArena.SaveObjectBoard(*b, "piece.tro"), 1);
  const std::string text = ReadText("piece.tro");
  // 100 x 100 cells of 4 bytes are 40,000, and the five header words add 20.
  ASSERT_EQ(text.size(), 40020u);
  EXPECT_EQ(std::vector<uint8_t>(text.begin(), text.end()), Bytes(b.get(), sizeof *b));
  // Known offsets: row 2 column 3 at 400 x 2 + 12, the header words at 40,000.
  EXPECT_EQ(static_cast<uint8_t>(text[812]), 112);
  EXPECT_EQ(static_cast<uint8_t>(text[40000]), 3);
  EXPECT_EQ(static_cast<uint8_t>(text[40004]), 4);
  EXPECT_EQ(static_cast<uint8_t>(text[40008]), 7);
  EXPECT_EQ(static_cast<uint8_t>(text[40012]), 1);
  auto back = MakeBoard(1, 1, {});
  ASSERT_EQ(gArena.LoadObjectBoard(back.get(), "Piece.TRO", 0), 1);  // mixed case resolves
  EXPECT_EQ(Bytes(back.get(), sizeof *back), Bytes(b.get(), sizeof *b));
}

// Every bad form is refused: the load fails, the board keeps what it held
// and no file is made.
TEST_F(ObjectBoardTest, BadFilesAreRefusedAndLeaveTheBoard) {
  struct Case {
    const char* name;
    size_t length;
    int rows, columns, texture;
  };
  // Each case breaks one rule: the length must be exactly 40,020, rows and columns 1 to 100 and
  // the texture 0 to 19. The short and the long file miss by a single byte.
  const Case cases[] = {
      {"short", 40019, 3, 3, 0}, {"long", 40021, 3, 3, 0},  {"empty", 0, 3, 3, 0},
      {"rows 0", 40020, 0, 3, 0}, {"rows 101", 40020, 101, 3, 0}, {"columns 0", 40020, 3, 0, 0},
      {"columns 101", 40020, 3, 101, 0}, {"texture -1", 40020, 3, 3, -1}, {"texture 20", 40020, 3, 3, 20},
  };
  for (const Case& c : cases) {
    auto file = MakeBoard(c.rows, c.columns, {5, 5, 5}, c.texture);
    std::vector<uint8_t> bytes = Bytes(file.get(), sizeof *file);
    bytes.resize(c.length, 0);
    WriteBytes("bad.tro", bytes);
    auto held = MakeBoard(2, 2, {9, 9, 9, 9}, 1);
    const auto before = Bytes(held.get(), sizeof *held);
    EXPECT_EQ(gArena.LoadObjectBoard(held.get(), "bad.tro", 1), 0) << c.name;
    EXPECT_EQ(Bytes(held.get(), sizeof *held), before) << c.name;
  }
  auto held = MakeBoard(2, 2, {9, 9, 9, 9});
  const auto before = Bytes(held.get(), sizeof *held);
  EXPECT_EQ(gArena.LoadObjectBoard(held.get(), "missing.tro", 0), 0);
  EXPECT_EQ(Bytes(held.get(), sizeof *held), before);
  EXPECT_FALSE(std::filesystem::exists("missing.tro"));
  auto wide = std::make_unique<WideObjectBoard>();
  wide->rows = 7;
  EXPECT_EQ(gArena.LoadObjectBoardWide(wide.get(), "missing.tro", 2), 0);
  EXPECT_EQ(wide->rows, 7);
  EXPECT_FALSE(std::filesystem::exists("missing.tro"));
}

TEST_F(ObjectBoardTest, OrientationsPlaceEveryCell) {
  // A 2 x 3 board of distinct ids stamped at (4, 5).
  struct Case {
    int orientation;
    uint32_t expected[2][3];
  };
  // Orientation 1 reverses the order of the rows, 2 that of the columns, and 3 both, so cell 1
  // ends up at the far corner.
  const Case cases[] = {
      {0, {{1, 2, 3}, {4, 5, 6}}},
      {1, {{4, 5, 6}, {1, 2, 3}}},
      {2, {{3, 2, 1}, {6, 5, 4}}},
      {3, {{6, 5, 4}, {3, 2, 1}}},
  };
  for (const Case& c : cases) {
    ClearAll();
    auto b = MakeBoard(2, 3, {1, 2, 3, 4, 5, 6});
    gArena.StampBoard(*b, 4, 5, 0, 0, 0, c.orientation);
    for (int r = 0; r < 2; ++r)
      for (int k = 0; k < 3; ++k)
        EXPECT_EQ(gArena.grid[4 + r][5 + k], static_cast<int32_t>(c.expected[r][k]))
            << "orientation " << c.orientation << " at " << r << "," << k;
  }
  // One row upside down, and one cell turned half round, are the board as drawn.
  for (const auto& [rows, columns, orientation] : {std::tuple{1, 3, 1}, std::tuple{1, 1, 3}}) {
    ClearAll();
    auto b = MakeBoard(rows, columns, {7, 8, 9});
    gArena.StampBoard(*b, 0, 0, 0, 0, 0, orientation);
    for (int k = 0; k < columns; ++k) EXPECT_EQ(gArena.grid[0][k], static_cast<int32_t>(7 + k));
  }
}

TEST_F(ObjectBoardTest, FiltersWriteOnlyEmptyOrOnlyFilledCells) {
  struct Case {
    int onFilledOnly;
    int32_t atBlock, atEmpty;
  };
  // Flag 0 writes to empty cells, so the 50 stays and its neighbour becomes 3. Flag 1 writes over
  // filled cells, so the 50 becomes 3 and the neighbour stays 0.
  const Case cases[] = {{0, 50, 3}, {1, 3, 0}};
  for (const Case& c : cases) {
    ClearAll();
    gArena.grid[2][2] = 50;
    auto b = MakeBoard(1, 2, {3, 3});
    gArena.StampBoard(*b, 2, 2, 0, 0, c.onFilledOnly, 0);
    EXPECT_EQ(gArena.grid[2][2], c.atBlock) << c.onFilledOnly;
    EXPECT_EQ(gArena.grid[2][3], c.atEmpty) << c.onFilledOnly;
  }
}

TEST_F(ObjectBoardTest, TextureModesSetIdsAndCellRecords) {
  struct Case {
    int texture, colour;
    int32_t expected[2][2];
    int sequence[2][2];
  };
  // Texture 0 keeps the board's own ids and animation 0. The other two write the given colour and
  // pick the animation by place on the grid: even rows use 0 and 1 for even and odd columns, odd
  // rows 3 and 2. Cell (3, 2) thus gets 3 and (4, 3) gets 1.
  const Case cases[] = {
      {0, 9, {{11, 12}, {13, 14}}, {{0, 0}, {0, 0}}},
      {1, 9, {{9, 9}, {9, 9}}, {{3, 2}, {0, 1}}},   // stamped at row 3, column 2
      {5, 42, {{42, 42}, {42, 42}}, {{3, 2}, {0, 1}}},
  };
  for (const Case& c : cases) {
    ClearAll();
    Record(3, 2).flags = 0;
    auto b = MakeBoard(2, 2, {11, 12, 13, 14}, c.texture, 1);
    EXPECT_EQ(gArena.StampBoard(*b, 3, 2, 250, c.colour, 0, 0), c.colour);
    for (int r = 0; r < 2; ++r)
      for (int k = 0; k < 2; ++k) {
        EXPECT_EQ(gArena.grid[3 + r][2 + k], c.expected[r][k]) << c.texture;
        const CellSprite& rec = Record(3 + r, 2 + k);
        EXPECT_EQ(rec.sprite.currAnim, c.sequence[r][k]) << c.texture << " " << r << "," << k;
        EXPECT_EQ(rec.sprite.currFrame, 0);
        EXPECT_EQ(rec.state, 6);
        EXPECT_EQ(rec.attributes, 250);
        EXPECT_EQ(rec.flags & 1u, 1u);
      }
  }
  // A board without the mark leaves bit 0 as it was.
  ClearAll();
  // A flag value of 2 on the board does not count as the mark.
  auto b = MakeBoard(1, 1, {4}, 0, 2);
  gArena.StampBoard(*b, 0, 0, 0, 0, 0, 0);
  EXPECT_EQ(Record(0, 0).flags, 0u);
}

TEST_F(ObjectBoardTest, ReturnedColourAndOneDrawPerStamp) {
  struct Case {
    int colour;
    uint32_t seed;
  };
  const Case cases[] = {{0, 1}, {0, 77}, {0, 1234}, {5, 77}, {110, 3}};
  for (const Case& c : cases) {
    ClearAll();
    plat::SeedRandom(c.seed);
    auto b = MakeBoard(1, 1, {1}, 1);
    const int got = gArena.StampBoard(*b, 0, 0, 0, c.colour, 0, 0);
    if (c.colour > 0) {
      EXPECT_EQ(got, c.colour);
    } else {
      EXPECT_EQ(got, ExpectedRandomColour(c.seed));
      EXPECT_GE(got, 1);
      EXPECT_LE(got, 110);
    }
    EXPECT_EQ(gArena.grid[0][0], got);
    // Exactly one number was drawn: the next is the generator's second.
    plat::RandomState r{c.seed};
    r.Next();
    EXPECT_EQ(plat::Random(), r.Next());
  }
  // Erasing draws one number too.
  plat::SeedRandom(9);
  auto b = MakeBoard(1, 1, {0});
  gArena.EraseOutsideBoard(*b, 0, 0, 0);
  plat::RandomState r{9};
  r.Next();
  EXPECT_EQ(plat::Random(), r.Next());
}

TEST_F(ObjectBoardTest, StampsAndCapturesAreCutAtTheEdges) {
  struct Case {
    int row, column;
    int filled;  // cells that land inside the 30 x 40 field
  };
  // A 3 x 3 board at (28, 38) keeps 2 x 2 cells. At (-1, 0) it loses its top row and keeps 6, and
  // at (0, -2) one column of 3 is left.
  const Case cases[] = {
      {28, 38, 4}, {29, 0, 3}, {0, 39, 3}, {-1, 0, 6}, {0, -2, 3}, {-3, -3, 0}, {30, 0, 0},
  };
  for (const Case& c : cases) {
    ClearAll();
    auto b = MakeBoard(3, 3, {1, 1, 1, 1, 1, 1, 1, 1, 1});
    gArena.StampBoard(*b, c.row, c.column, 0, 0, 0, 0);
    int filled = 0, outside = 0;
    for (int r = 0; r < kGridRows; ++r)
      for (int k = 0; k < kGridColumns; ++k) {
        // The whole grid array is searched, beyond the 30 x 40 field too, because a stray write
        // there would not fail by itself.
        if (gArena.grid[r][k] == 0) continue;
        (r < 30 && k < 40 ? filled : outside) += 1;
      }
    EXPECT_EQ(filled, c.filled) << c.row << "," << c.column;
    EXPECT_EQ(outside, 0) << c.row << "," << c.column;
  }
  // A capture reaching above the grid takes only what lies inside it.
  ClearAll();
  gArena.grid[0][0] = 8;
  auto cap = MakeBoard(1, 1, {});
  // The capture starts one row above the grid, so its row 0 has no source and stays 0, while the 8
  // from grid row 0 lands in row 1. The fifth argument becomes the flag and the last the texture.
  gArena.CaptureBoard(-1, 0, 2, 2, 1, 0, cap.get(), 3);
  EXPECT_EQ(cap->rows, 2);
  EXPECT_EQ(cap->columns, 2);
  EXPECT_EQ(cap->textureAttribute, 3);
  EXPECT_EQ(cap->fBuffFlag, 1);
  EXPECT_EQ(cap->cells[1][0], 8u);
  EXPECT_EQ(cap->cells[0][0], 0u);
}

TEST_F(ObjectBoardTest, CaptureThenStampGivesTheSameCells) {
  // The diagonal reaches column 5, so mixing up width and height in the capture would lose its
  // last block.
  for (int k = 0; k < 5; ++k) gArena.grid[k][k + 1] = k + 20;
  auto cap = MakeBoard(1, 1, {});
  gArena.CaptureBoard(0, 0, 6, 5, 0, 0, cap.get(), 0);  // six columns, five rows
  EXPECT_EQ(cap->columns, 6);
  EXPECT_EQ(cap->rows, 5);
  ClearAll();
  gArena.StampBoard(*cap, 10, 10, 0, 0, 0, 0);
  for (int k = 0; k < 5; ++k) EXPECT_EQ(gArena.grid[10 + k][11 + k], k + 20);
}

TEST_F(ObjectBoardTest, ErasingSparesTheRightmostTwentyColumns) {
  struct Case {
    int texture;
    int column;
    int erased;  // of the 1 x 10 row of blocks under an empty 1 x 10 board
  };
  // Erasing stops at column 20. A board at 15 covers 15 to 24 and erases 15 to 19, and one at -5
  // erases 0 to 4. Texture 2 erases nothing.
  const Case cases[] = {{0, 0, 10}, {1, 0, 10}, {2, 0, 0}, {0, 15, 5}, {1, 20, 0}, {0, -5, 5}};
  for (const Case& c : cases) {
    ClearAll();
    for (int k = 0; k < 40; ++k) gArena.grid[5][k] = 3;
    auto b = MakeBoard(1, 10, {}, c.texture);
    gArena.EraseOutsideBoard(*b, 5, c.column, 2);
    int erased = 0;
    for (int k = 0; k < 40; ++k) erased += gArena.grid[5][k] == 0;
    EXPECT_EQ(erased, c.erased) << c.texture << "@" << c.column;
    for (int k = 20; k < 40; ++k) EXPECT_EQ(gArena.grid[5][k], 3);
  }
  // ClearGridRect keeps the top row, the bottom row and the 20 rightmost columns.
  ClearAll();
  for (int r = 0; r < 30; ++r)
    for (int k = 0; k < 40; ++k) gArena.grid[r][k] = 1;
  gArena.ClearGridRect(0, 0, 30, 40);
  int kept = 0;
  for (int r = 0; r < 30; ++r)
    for (int k = 0; k < 40; ++k) kept += gArena.grid[r][k];
  // Rows 1 to 28 of columns 0 to 19 are cleared, 560 cells, so 640 of the 1,200 are left.
  EXPECT_EQ(kept, 30 * 40 - 28 * 20);
  EXPECT_EQ(gArena.grid[0][0], 1);
  EXPECT_EQ(gArena.grid[29][0], 1);
  EXPECT_EQ(gArena.grid[1][0], 0);
  ClearArenaGrid();
  for (int r = 0; r < 30; ++r)
    for (int k = 0; k < 40; ++k) ASSERT_EQ(gArena.grid[r][k], 0);
}

TEST_F(ObjectBoardTest, WideLoaderDoublesTheBoard) {
  auto src = MakeBoard(3, 4, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, 0, 1);
  ASSERT_EQ(gArena.SaveObjectBoard(*src, "w.tro"), 1);
  struct Case {
    int scale, rows, columns;
  };
  // Scale 1 doubles only the rows, 2 doubles rows and columns, and 3 keeps the size.
  const Case cases[] = {{1, 6, 4}, {2, 6, 8}, {3, 3, 4}};
  for (const Case& c : cases) {
    auto wide = std::make_unique<WideObjectBoard>();
    std::memset(wide.get(), 0, sizeof *wide);
    ASSERT_EQ(gArena.LoadObjectBoardWide(wide.get(), "w.tro", c.scale), 1);
    EXPECT_EQ(wide->rows, c.rows) << c.scale;
    EXPECT_EQ(wide->columns, c.columns) << c.scale;
    // The source was saved with texture 0; the wide loader sets 1, so a later stamp writes a
    // colour in place of the ids.
    EXPECT_EQ(wide->textureAttribute, 1);
    EXPECT_EQ(wide->fBuffFlag, 1);
    for (int r = 0; r < 6; ++r)
      for (int k = 0; k < 8; ++k) {
        uint32_t expected = 0;
        // Doubled cells map back by halving the index: with scale 2, wide cell (5, 7) comes from
        // (2, 3), which is 12. For scale 3 the cells are expected to stay zero.
        if (c.scale == 1 && k < 4) expected = src->cells[r / 2][k];
        if (c.scale == 2) expected = src->cells[r / 2][k / 2];
        EXPECT_EQ(wide->cells[r][k], expected) << c.scale << " " << r << "," << k;
      }
  }
  // The wide stamp uses the 200-cell pitch of its board.
  auto wide = std::make_unique<WideObjectBoard>();
  std::memset(wide.get(), 0, sizeof *wide);
  gArena.LoadObjectBoardWide(wide.get(), "w.tro", 2);
  gArena.StampBoardWide(*wide, 0, 0, 0, 6, 0, 0);
  EXPECT_EQ(gArena.grid[5][7], 6);
  EXPECT_EQ(gArena.grid[6][0], 0);
}

TEST_F(ObjectBoardTest, EdgeCleanUpRemovesLoneCellsOfTheOuterRows) {
  struct Case {
    int column;
    uint32_t top, belowTop, aboveBottom, bottom;  // rows 0, 1, 2, 3 of a 4-row board
    uint32_t topAfter, bottomAfter;
  };
  // An outer cell is removed when the next cell inward in its column is empty. In column 2 the top
  // 5 has a 5 below it and stays, while the bottom 5 has 0 above it and goes.
  const Case cases[] = {
      {0, 5, 0, 0, 5, 0, 0},  // both lone
      {1, 5, 5, 5, 5, 5, 5},  // both backed
      {2, 5, 5, 0, 5, 5, 0},
      {3, 0, 0, 0, 0, 0, 0},
  };
  auto b = MakeBoard(4, 4, {});
  for (const Case& c : cases) {
    b->cells[0][c.column] = c.top;
    b->cells[1][c.column] = c.belowTop;
    b->cells[2][c.column] = c.aboveBottom;
    b->cells[3][c.column] = c.bottom;
  }
  ASSERT_EQ(gArena.SaveObjectBoard(*b, "edge.tro"), 1);
  // Without clean-up the same file gives back the lone cells, so the trimming is done on loading
  // and not in the file.
  for (const int clean : {0, 1}) {
    auto got = MakeBoard(1, 1, {});
    ASSERT_EQ(gArena.LoadObjectBoard(got.get(), "edge.tro", clean), 1);
    for (const Case& c : cases) {
      EXPECT_EQ(got->cells[0][c.column], clean ? c.topAfter : c.top) << c.column;
      EXPECT_EQ(got->cells[3][c.column], clean ? c.bottomAfter : c.bottom) << c.column;
    }
  }
}

TEST_F(ObjectBoardTest, GridDumpLengthAndAWholeRewrite) {
  struct Case {
    int rows, filled;
  };
  // Every cell takes 4 bytes for its id and a filled one 4 more for its animation: 2 rows of 1,500
  // with 3 blocks make 12,000 + 12. The second dump, 6,000 bytes, is shorter than the first, so a
  // left-over tail would show in its size.
  const Case cases[] = {{2, 3}, {1, 0}, {3, 1500}};
  for (const Case& c : cases) {
    ClearAll();
    gArena.rows = c.rows;
    for (int k = 0; k < c.filled; ++k) gArena.grid[k % c.rows][k / c.rows] = 4;
    ASSERT_EQ(gArena.SaveGrid("grid.dmp"), 1);
    // Each dump replaces the one before, longer or not.
    EXPECT_EQ(std::filesystem::file_size("grid.dmp"),
              static_cast<uintmax_t>(c.rows * 1500 * 4 + c.filled * 4))
        << c.rows;
  }
  // The animation follows the id of a filled cell.
  ClearAll();
  gArena.rows = 1;
  gArena.grid[0][0] = 9;
  Record(0, 0).sprite.currAnim = 2;
  ASSERT_EQ(gArena.SaveGrid("grid.dmp"), 1);
  const std::string text = ReadText("grid.dmp");
  EXPECT_EQ(static_cast<uint8_t>(text[0]), 9);
  EXPECT_EQ(static_cast<uint8_t>(text[4]), 2);
}

TEST_F(ObjectBoardTest, FailedWritesAreReported) {
  // A plain file stands where the path needs a folder, so both saves fail to open their target.
  WriteText("afile", "x");
  auto b = MakeBoard(1, 1, {1});
  testing::internal::CaptureStderr();
  EXPECT_EQ(gArena.SaveObjectBoard(*b, "afile/board.tro"), 0);
  EXPECT_EQ(gArena.SaveGrid("afile/grid.dmp"), 0);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("board.tro"), std::string::npos);
  EXPECT_NE(said.find("grid.dmp"), std::string::npos);
}

TEST_F(ObjectBoardTest, SnapshotAndRecolorKeepsTheGridAsideAndRecoloursFilledCells) {
  struct Case {
    int32_t recolorId;
    uint32_t seed;
  };
  // An id above 0 is used as it stands; 0 and below draw a random colour instead.
  const Case cases[] = {{7, 1}, {0, 5}, {-3, 11}};
  for (const Case& c : cases) {
    ClearAll();
    gArena.grid[0][0] = 4;
    gArena.grid[3][5] = 90;
    gArena.frameColorId = c.recolorId;
    plat::SeedRandom(c.seed);
    gArena.SnapshotAndRecolor();
    const int32_t expected = c.recolorId > 0 ? c.recolorId : ExpectedRandomColour(c.seed);
    EXPECT_EQ(gArena.recolorBoard[0][0], 4u);
    EXPECT_EQ(gArena.recolorBoard[3][5], 90u);
    EXPECT_EQ(gArena.grid[0][0], expected);
    EXPECT_EQ(gArena.grid[3][5], expected);
    EXPECT_EQ(gArena.grid[0][1], 0);  // no block is made
    EXPECT_EQ(Record(3, 5).sprite.currAnim, 2);  // odd row, odd column
  }
  // The snapshot keeps to the 100 x 100 board even on a wider arena.
  ClearAll();
  gArena.columns = 150;
  // Column 120 is inside the arena but outside the 100 columns of the snapshot board, so its 3 is
  // not turned into 6.
  gArena.grid[1][120] = 3;
  gArena.frameColorId = 6;
  gArena.SnapshotAndRecolor();
  EXPECT_EQ(gArena.grid[1][120], 3);
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
