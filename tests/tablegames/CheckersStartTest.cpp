// The start of a checkers game: the four variants' pieces on the arena
// grid, the board's size and place, the side that moves first, the
// computer's first move planned at once, the victory counts over restarts,
// and the pieces and boards read from their pictures, or left empty when a
// picture is missing or broken, with the game still playable.
#include <algorithm>

#include "engine/Bitmap.h"
#include "tests/tablegames/CheckersFixture.h"
#include "tools/BmpWriter.h"

namespace {
namespace PEXMORA_UNITY_ID {

struct Placement {
  const char* name;
  uint32_t setup, board;
  int rows, columns;
  int red, black;            // pieces of each side
  int redKings, blackKings;  // of which kings
  std::vector<int> redRows, blackRows;
  int boardX, boardY;
};

TEST_F(CheckersTest, EachVariantPlacesItsPieces) {
  const Placement cases[] = {
      {"kings", 2, 3, 6, 5, 5, 5, 5, 5, {0, 1}, {4, 5}, 240, 180},
      {"checkers", 5, 4, 8, 8, 12, 12, 0, 0, {0, 1, 2}, {5, 6, 7}, 160, 90},
      {"2 on 2", 0, 4, 8, 8, 8, 8, 0, 0, {0, 1}, {6, 7}, 160, 90},
      {"overload", 6, 4, 8, 8, 12, 8, 0, 4, {0, 1, 2}, {6, 7}, 160, 90},
  };
  for (const Placement& c : cases) {
    SCOPED_TRACE(c.name);
    CheckersGame& g = Enter(c.setup, c.board, 0);
    EXPECT_EQ(gArena.rows, c.rows);
    EXPECT_EQ(gArena.columns, c.columns);
    EXPECT_EQ(g.redStart, c.red);
    EXPECT_EQ(g.blackStart, c.black);
    EXPECT_EQ(g.boardX, c.boardX);
    EXPECT_EQ(g.boardY, c.boardY);
    EXPECT_EQ(g.cellSize, 60);
    int red = 0, black = 0, redKings = 0, blackKings = 0;
    for (int r = 0; r < c.rows; ++r) {
      for (int col = 0; col < c.columns; ++col) {
        const int32_t v = gArena.grid[r][col];
        if (v == 0) continue;
        EXPECT_EQ((r + col) % 2, 1) << "a piece on a light square at " << col << "," << r;
        const SpriteInstance& cell = Cell(r, col);
        const bool king = cell.workInts[0] == 1;
        if (v == 2) {
          ++red;
          redKings += king;
          EXPECT_NE(std::find(c.redRows.begin(), c.redRows.end(), r), c.redRows.end()) << r;
          EXPECT_EQ(cell.bob, &g.redPieceBob);
          // Red men face down the board; red kings placed at the start face up.
          EXPECT_EQ(cell.workInts[1], king ? 1 : 2);
        } else {
          ASSERT_EQ(v, 1);
          ++black;
          blackKings += king;
          EXPECT_NE(std::find(c.blackRows.begin(), c.blackRows.end(), r), c.blackRows.end()) << r;
          EXPECT_EQ(cell.bob, &g.blackPieceBob);
          EXPECT_EQ(cell.workInts[1], king ? 2 : 1);
        }
      }
    }
    EXPECT_EQ(red, c.red);
    EXPECT_EQ(black, c.black);
    EXPECT_EQ(redKings, c.redKings);
    EXPECT_EQ(blackKings, c.blackKings);
    // Overload's kings are black's back row.
    if (c.setup == 6) {
      for (int col = 0; col < 8; ++col) {
        if (gArena.grid[7][col] != 0) {
          EXPECT_EQ(Cell(7, col).workInts[0], 1) << col;
        }
        if (gArena.grid[6][col] != 0) {
          EXPECT_EQ(Cell(6, col).workInts[0], 0) << col;
        }
      }
    }
    EXPECT_EQ(g.redLost + g.blackLost + g.fullMoves + g.halfMoveToggle + g.winnerByClearing, 0);
    Release();
  }
}

// Over many starts either side moves first about half the time.
TEST_F(CheckersTest, EitherSideMovesFirstAboutEquallyOften) {
  CheckersGame& g = Enter(5, 4, 0);
  int black = 0;
  constexpr int kStarts = 2000;
  for (int i = 0; i < kStarts; ++i) {
    g.StartGame(1);
    ASSERT_TRUE(g.sideToMove == 1 || g.sideToMove == 2);
    black += g.sideToMove == 1;
  }
  // Binomial(2000, 0.5): standard deviation 22.4; five of them either way.
  EXPECT_GT(black, kStarts / 2 - 112);
  EXPECT_LT(black, kStarts / 2 + 112);
}

// The computer's move is planned before the first frame when the computer
// moves first (and always in the demonstration); a person's first turn
// starts with nothing planned.
TEST_F(CheckersTest, TheComputersFirstMoveIsPlannedAtTheStart) {
  struct Case {
    const char* name;
    int32_t startMode, personSide;
  };
  const Case cases[] = {{"demonstration", 2, 1}, {"against black", 1, 1}, {"against red", 1, 2}, {"two people", 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CheckersGame& g = Enter(5, 4, c.startMode);
    g.personSide = c.personSide;
    bool sawPlanned = false, sawEmpty = false;
    for (int i = 0; i < 40; ++i) {
      g.StartGame(1);
      const bool computerFirst = c.startMode == 2 || (c.startMode == 1 && g.sideToMove != c.personSide);
      const auto squares = PathSquares(g);
      if (computerFirst) {
        sawPlanned = true;
        ASSERT_GE(squares.size(), 2u);
        const auto [col, row] = squares[0];
        EXPECT_EQ(gArena.grid[row][col], g.sideToMove);
        EXPECT_EQ(g.selectedSprite, &Cell(row, col));
        // A first move is a step forward by one row.
        EXPECT_EQ(squares[1].second, row + (g.sideToMove == 1 ? -1 : 1));
      } else {
        sawEmpty = true;
        EXPECT_TRUE(squares.empty());
      }
    }
    EXPECT_TRUE(c.startMode == 2 ? sawPlanned && !sawEmpty : c.startMode == 0 ? sawEmpty && !sawPlanned
                                                                               : sawPlanned && sawEmpty);
    Release();
  }
}

// A restart keeps the victory counts; entering checkers again clears them.
TEST_F(CheckersTest, VictoriesLastUntilCheckersIsEnteredAgain) {
  CheckersGame& g = Enter(5, 4, 1);
  g.personWins = 3;
  g.otherWins = 2;
  g.StartGame(1);
  EXPECT_EQ(g.personWins, 3);
  EXPECT_EQ(g.otherWins, 2);
  Release();
  g.StartGame(0);
  EXPECT_EQ(g.personWins, 0);
  EXPECT_EQ(g.otherWins, 0);
}

// ---- The pictures ----

constexpr uint16_t kPieceKey = 0xF800, kBoardKey = 0xFFDF;

// A picture of one colour per 61-pixel cell, in 24 bits.
std::vector<uint8_t> CellPicture(int width, int height, bmp::Rgb8 (*colour)(int x, int y)) {
  std::vector<bmp::Rgb8> px(static_cast<size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) px[static_cast<size_t>(y) * width + x] = colour(x, y);
  }
  return bmp::Encode24(width, height, px);
}

uint16_t PixelAt(const BOB& bob, int frame, int x, int y) {
  Surface* s = bob.frames[frame];
  int32_t pitch = 0;
  const uint16_t* mem = LockSurface(s, &pitch);
  const uint16_t v = mem ? mem[y * (pitch / 2) + x] : 0;
  UnlockSurface(s);
  return v;
}

void WritePictures(void (*write)(const std::string&, const std::vector<uint8_t>&)) {
  // Pieces: each cell's middle a colour of its own, its corners the key.
  write("checkers.bmp", CellPicture(123, 123, [](int x, int y) {
          const int cx = x % 61, cy = y % 61;
          if (cx == 0 || cy == 0) return bmp::Rgb8{90, 90, 90};
          if (cx < 10 && cy < 10) return bmp::Rgb8{255, 0, 0};
          const int cell = (y / 61) * 2 + x / 61;
          return bmp::Rgb8{static_cast<uint8_t>(40 * cell), 200, static_cast<uint8_t>(255 - 40 * cell)};
        }));
  write("chs_board.bmp", CellPicture(496, 496, [](int x, int) {
          return x < 248 ? bmp::Rgb8{0, 0, 255} : bmp::Rgb8{0, 255, 0};
        }));
  write("mini_board.bmp", CellPicture(312, 376, [](int, int y) {
          return y < 188 ? bmp::Rgb8{255, 255, 0} : bmp::Rgb8{0, 0, 0};
        }));
}

TEST_F(CheckersTest, ThePiecesAndBoardsComeFromTheirPictures) {
  WritePictures(&TempFolderTest::WriteBytes);
  CheckersGame& g = Enter(5, 4, 0);
  for (const BOB* piece : {&g.blackPieceBob, &g.redPieceBob}) {
    EXPECT_EQ(piece->width, 60);
    EXPECT_EQ(piece->height, 60);
    EXPECT_EQ(piece->numFrames, 2);
    EXPECT_EQ(piece->colorKey, kPieceKey);
  }
  // Frame f of the black piece is cell (f, 0), of the red piece (f, 1).
  auto cellColour = [](int cell) {
    return PackColor((40 * cell) >> 3, 200 >> 3, (255 - 40 * cell) >> 3);
  };
  EXPECT_EQ(PixelAt(g.blackPieceBob, 0, 30, 30), cellColour(0));
  EXPECT_EQ(PixelAt(g.blackPieceBob, 1, 30, 30), cellColour(1));
  EXPECT_EQ(PixelAt(g.redPieceBob, 0, 30, 30), cellColour(2));
  EXPECT_EQ(PixelAt(g.redPieceBob, 1, 30, 30), cellColour(3));
  EXPECT_EQ(PixelAt(g.redPieceBob, 1, 2, 2), kPieceKey);
  EXPECT_EQ(g.boardBob.width, 496);
  EXPECT_EQ(g.boardBob.height, 496);
  EXPECT_EQ(g.boardBob.colorKey, kBoardKey);
  EXPECT_EQ(PixelAt(g.boardBob, 0, 10, 10), PackColor(0, 0, 31));
  EXPECT_EQ(PixelAt(g.boardBob, 0, 400, 10), PackColor(0, 31, 0));
  EXPECT_EQ(g.miniBoardBob.width, 312);
  EXPECT_EQ(g.miniBoardBob.height, 376);
  EXPECT_EQ(PixelAt(g.miniBoardBob, 0, 5, 5), PackColor(31, 31, 0));
  EXPECT_EQ(PixelAt(g.miniBoardBob, 0, 5, 300), 0x0000);
  EXPECT_EQ(g.highlightBob.width, 60);
  EXPECT_NE(g.highlightBob.state, 0u);
}

// A missing, empty, short or garbage picture leaves its sprite empty (all
// key, nothing drawn) and the game plays on.
TEST_F(CheckersTest, ABrokenPictureLeavesAnEmptySpriteAndTheGamePlays) {
  std::vector<uint8_t> good = CellPicture(123, 123, [](int, int) { return bmp::Rgb8{10, 200, 10}; });
  std::vector<uint8_t> garbage(5000);
  for (size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<uint8_t>(i * 37 + 11);
  std::vector<uint8_t> hugeWidth = good;
  hugeWidth[18] = hugeWidth[19] = hugeWidth[20] = 0x7F;  // a width of two thousand million
  struct Case {
    const char* name;
    bool present;
    std::vector<uint8_t> bytes;
  };
  const Case cases[] = {
      {"missing", false, {}},
      {"empty", true, {}},
      {"short header", true, std::vector<uint8_t>(good.begin(), good.begin() + 40)},
      {"cut pixels", true, std::vector<uint8_t>(good.begin(), good.begin() + good.size() / 2)},
      {"garbage", true, garbage},
      {"huge width", true, hugeWidth},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const char* name : {"checkers.bmp", "chs_board.bmp", "mini_board.bmp"}) {
      std::filesystem::remove(name);
      if (c.present) WriteBytes(name, c.bytes);
    }
    CheckersGame& g = Enter(5, 4, 2);
    for (const BOB* bob : {&g.blackPieceBob, &g.redPieceBob, &g.boardBob, &g.miniBoardBob}) {
      ASSERT_NE(bob->state, 0u);
      for (int f = 0; f < bob->numFrames; ++f) {
        const bool loaded = std::string(c.name) == "cut pixels";
        if (!loaded) {
          EXPECT_EQ(PixelAt(*bob, f, bob->width / 2, bob->height / 2), bob->colorKey);
        }
      }
    }
    // The demonstration still runs: its first move is planned and played.
    ASSERT_GE(PathSquares(g).size(), 2u);
    const int32_t first = g.sideToMove;
    gCheckersTurnDelay = 30;
    g.Play(0, nullptr);
    g.Play(0, nullptr);
    EXPECT_EQ(g.sideToMove, first == 1 ? 2 : 1);
    Release();
  }
}

// Entering checkers twice without leaving it in between makes the sprites
// and the search buffers once more and keeps nothing of the first visit
// (the sanitizer build sees any block left behind).
TEST_F(CheckersTest, EnteringAgainMakesEverythingOnce) {
  CheckersGame& g = Enter(5, 4, 2);
  CheckersMoveList* before = g.topSets[0].lists[0];
  ASSERT_NE(before, nullptr);
  g.StartGame(0);
  for (CheckersMoveSet* sets : {g.topSets, g.replySets, g.counterSets}) {
    for (int i = 0; i < CheckersGame::kMoveSets; ++i) {
      for (CheckersMoveList* list : sets[i].lists) {
        ASSERT_NE(list, nullptr);
        EXPECT_NE(list->path, nullptr);
        EXPECT_NE(list->captureSteps, nullptr);
      }
    }
  }
  EXPECT_NE(g.bestReply.path, nullptr);
  EXPECT_NE(g.bestCounter.steps, nullptr);
}

// A list whose blocks could not be had is never used: the search works
// around it and still finds the side's moves.
TEST_F(CheckersTest, AListWithoutItsBlocksIsNeverUsed) {
  CheckersGame& g = Enter(5, 4, 0);
  // Every list of the top level but one loses its blocks, and the inner
  // levels lose theirs too.
  for (int i = 0; i < CheckersGame::kMoveSets; ++i) {
    for (int d = 0; d < 4; ++d) {
      if (i == 0 && d == 0) continue;
      g.FreeMoveList(g.topSets[i].lists[d]);
    }
    g.FreeMoveLists(&g.replySets[i]);
    g.FreeMoveLists(&g.counterSets[i]);
  }
  g.FreeMoveList(&g.bestReply);
  g.FreeMoveList(&g.bestCounter);
  // Red's first piece (row 0, column 1) has nothing ahead of it: no move
  // through the one list that is left; black's first piece (row 5, column
  // 0) steps up-right.
  g.sideToMove = 2;
  EXPECT_EQ(g.PlanMove(), 0);
  g.sideToMove = 1;
  ASSERT_EQ(g.PlanMove(), 1);
  const auto squares = PathSquares(g);
  ASSERT_EQ(squares.size(), 2u);
  EXPECT_EQ(squares[0], std::make_pair(0, 5));
  EXPECT_EQ(squares[1], std::make_pair(1, 4));
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
