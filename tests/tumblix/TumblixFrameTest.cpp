#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/BlendModes.h"
#include "engine/ColorMath.h"
#include "tests/tumblix/FrameFixture.h"
#include "tumblix/ArenaLook.h"

namespace {
namespace PEXMORA_UNITY_ID {

// A seeded game: the first shapes fall, land and are drawn from the grid
// with their own skins; the shape in flight is drawn where it stands.
TEST_F(TumblixFrameTest, SeededGameDrawsLandedBlocksAndTheFallingShape) {
  int frames = 0;
  while (Blocks() < 8 && frames < 4000) {
    Frame();
    ++frames;
  }
  ASSERT_GE(Blocks(), 8) << "two shapes should have landed";
  // Cells that stand before the frame is drawn (a shape landing during the
  // frame is stamped after the grid was drawn).
  const int checked = FrameCheckingCells();
  EXPECT_GE(checked, 8);
  // The landed stack lies on the floor of the arena.
  bool floor = false;
  for (int c = 0; c < arena->columns; ++c) floor = floor || arena->grid[arena->rows - 1][c] > 0;
  EXPECT_TRUE(floor);
  // The falling shape: each of its cells shows its colour on the screen.
  Player* p = world.players[0];
  ASSERT_EQ(p->hasShape, 1u);
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) {
      if (!p->cells[r * 4 + c] || p->row + r < 0) continue;
      int x = 0, y = 0;
      p->GetCellScreenPos(&x, &y, r, c);
      EXPECT_EQ(Screen(x + 10, y + 10), kSkin[p->shapeKind]) << "shape cell " << r << "," << c;
    }
  // Away from the arena, the backdrop is untouched.
  EXPECT_EQ(Screen(5, 300), kBack);
  EXPECT_EQ(Screen(795, 590), kBack);
}

// A seeded four-seat game through the play frame: every seat's shapes fall,
// land and are followed by new ones, the stacks grow, and every landed cell
// is drawn with its skin on every frame, fallen cells on their way down.
TEST_F(TumblixFrameTest, FourSeatGameLandsSpawnsAndDrawsEveryLandedCell) {
  GameTypeSettings& s = *arena->settings;
  s.shapeCount = 4;
  arena->columns = 26;
  arena->originX = (800 - arena->columns * arena->cellSize) / 2;
  for (int i = 0; i < 4; ++i) {
    world.seats[i]->active = 1;
    world.players[i]->spawnColumn = 6 * i + 1;
  }
  int landings[4] = {}, spawns[4] = {}, checked = 0, frames = 0;
  uint32_t had[4] = {};
  for (; frames < 3000 && arena->screenState == 1; ++frames) {
    checked += FrameCheckingCells();
    for (int i = 0; i < 4; ++i) {
      const uint32_t has = world.players[i]->hasShape;
      if (has && !had[i]) ++spawns[i];
      had[i] = has;
      landings[i] = world.seats[i]->stats.landings;
    }
    if (*std::min_element(std::begin(landings), std::end(landings)) >= 3) break;
  }
  for (int i = 0; i < 4; ++i) {
    EXPECT_GE(landings[i], 3) << "seat " << i;
    EXPECT_GE(spawns[i], landings[i]) << "seat " << i << ": every landing is followed by a new shape";
  }
  EXPECT_GE(Blocks(), 30);  // some cells may have been cleared or shattered
  EXPECT_GT(checked, 1000);
  // Fallen cells come to rest at their grid places within a few frames.
  for (int f = 0; f < 40; ++f) Frame();
  for (int r = 0; r < kEffectColumns; ++r)
    for (int c = 0; c < kEffectColumns; ++c) EXPECT_EQ(arena->cellFallOffsets[r][c], 0.0f) << r << "," << c;
}

TEST_F(TumblixFrameTest, BlockedSpawnEndsTheGame) {
  for (int r = 0; r < arena->rows; ++r)
    for (int c = 0; c < arena->columns - 1; ++c) arena->grid[r][c] = 1 + (c % 16);
  Frame();
  EXPECT_EQ(gGameOverPending, 1u);
  EXPECT_EQ(world.players[0]->hasShape, 0u);
  Frame();  // a finished game still draws its arena
  int x = 0, y = 0;
  arena->CellToScreen(&x, &y, 5, 3);
  EXPECT_EQ(Screen(x + 10, y + 10), kSkin[0]);
}

// The Kid preset on a seeded game of one person who presses nothing: when a
// shape comes within five rows of its landing over a poor spot, its
// automatic landing is armed, the computer steers it for the person, and it
// lands in the column and rotation of the plan.
TEST_F(TumblixFrameTest, KidPresetArmedLandingReachesItsPlannedColumn) {
  arena->SetGameMode(GameModeKid);
  Player& p = *world.players[0];
  PlayerSeat& seat = *world.seats[0];
  ASSERT_EQ(seat.computer, 0u);
  int armedLandings = 0, landings = 0;
  bool armed = false;
  for (int frame = 0; frame < 6000 && landings < 12 && arena->screenState == 1; ++frame) {
    const bool had = p.hasShape != 0;
    Frame();
    if (p.hasShape && p.autoLanding != 0.0f) armed = true;
    if (had && !p.hasShape) {  // landed in this frame
      ++landings;
      if (armed) {
        ++armedLandings;
        EXPECT_EQ(p.column, p.planColumn) << "landing " << landings;
        EXPECT_EQ(p.rotation, p.planRotation) << "landing " << landings;
      }
      armed = false;
    }
  }
  EXPECT_GE(landings, 12);
  EXPECT_GE(armedLandings, 3);
}

// "AI Decision Rate" 3: a falling shape is rated at its spawn and then once
// every three rows it falls, never more often, whether a person or the
// computer plays it.
TEST_F(TumblixFrameTest, DecisionRateThreeRatesAShapeOncePerThreeRows) {
  for (const uint32_t computer : {0u, 1u}) {
    arena->SetGameMode(GameModeKid);
    arena->settings->aiDecisionRate = 3;
    Player& p = *world.players[0];
    world.seats[0]->computer = computer;
    int ratings = 0, shapes = 0;
    for (int frame = 0; frame < 3000 && shapes < 8 && arena->screenState == 1; ++frame) {
      const bool had = p.hasShape != 0;
      const int lastRow = p.lastPlanRow;
      Frame();
      if (!p.hasShape) continue;
      if (!had) {  // a new shape, rated where it spawned
        ++shapes;
        continue;
      }
      if (p.lastPlanRow != lastRow) {
        ++ratings;
        EXPECT_GE(p.lastPlanRow, lastRow + 3) << "computer " << computer << " frame " << frame;
      }
      // The rating keeps up: the shape is never more than three rows past it.
      EXPECT_LE(p.row, p.lastPlanRow + 3) << "computer " << computer << " frame " << frame;
    }
    EXPECT_GE(shapes, 8) << "computer " << computer;
    EXPECT_GE(ratings, 8 * 4) << "computer " << computer;
  }
}

// While play is left (the game going on behind the option pages) a
// person's shape gets no input and is played by the computer: it lands
// where the computer planned it.
TEST_F(TumblixFrameTest, WhilePlayIsLeftThePersonsShapeIsPlayedByTheComputer) {
  world.playLeft = 1;
  Player& p = *world.players[0];
  ASSERT_EQ(world.seats[0]->computer, 0u);
  gKeyState[0xCB] = 0x80;  // player 1 holds left: ignored while play is left
  int landings = 0, moved = 0;
  for (int frame = 0; frame < 4000 && landings < 6 && arena->screenState == 1; ++frame) {
    const bool had = p.hasShape != 0;
    const int column = p.column;
    Frame();
    if (had && p.hasShape && p.column != column) ++moved;
    if (had && !p.hasShape) {
      ++landings;
      EXPECT_EQ(p.column, p.planColumn) << "landing " << landings;
      EXPECT_EQ(p.rotation, p.planRotation) << "landing " << landings;
    }
  }
  gKeyState[0xCB] = 0;
  EXPECT_GE(landings, 6);
  EXPECT_GT(moved, 0);
}

// At the end of every frame a shape of an active seat makes the computer
// shapes above it plan again when their plans would land in its columns
// under it.
TEST_F(TumblixFrameTest, AShapeBelowCancelsConflictingPlansAbove) {
  GameTypeSettings& s = *arena->settings;
  s.shapeCount = 2;
  s.aiDecisionRate = 38;  // no rating in these frames: only the cancelling re-plans
  arena->columns = 14;
  world.seats[1]->active = 1;
  world.seats[1]->computer = 1;
  const struct {
    int planColumn;
    int planReady;
  } cases[] = {{4, 0}, {9, 1}};
  for (const auto& c : cases) {
    Player& person = *world.players[0];
    Player& cpu = *world.players[1];
    ASSERT_EQ(person.SpawnShape(1, 1), 1);
    ASSERT_EQ(cpu.SpawnShape(1, 1), 1);
    person.SetShapeCell(20, 4, 0, 0);  // an O in columns 5 and 6, low
    cpu.SetShapeCell(5, c.planColumn, 0, 0);
    cpu.planColumn = c.planColumn;  // the O's columns are 1 and 2 of its matrix
    cpu.planRotation = cpu.rotation;
    const int32_t bottoms[4] = {-1, 2, 2, -1};
    std::copy(bottoms, bottoms + 4, cpu.planBottoms);
    cpu.planReady = 1;
    cpu.planDirection = 6;
    cpu.planMoves = 0;
    Frame();
    EXPECT_EQ(cpu.planReady, c.planReady) << "plan column " << c.planColumn;
    person.hasShape = cpu.hasShape = 0;
  }
}

// Rows above removed rows come down through the collapse offsets of the
// arena drawing: consecutive offsets merge into the lowest row and fall
// together, at most 40 pixels a frame unit.
TEST_F(TumblixFrameTest, RemovedRowsCollapseTogether) {
  const int last = arena->rows - 1;
  arena->grid[last][5] = 33;  // a Z block that lost two rows below it
  arena->rowFallOffsets[last] = 20.0f;
  arena->rowFallOffsets[last - 1] = 20.0f;
  Frame();
  // Merged: 40 pixels, less min(40 / 20 + 6, 40) = 8 this frame.
  EXPECT_FLOAT_EQ(arena->rowFallOffsets[last], 32.0f);
  EXPECT_FLOAT_EQ(arena->rowFallOffsets[last - 1], 0.0f);
  int x = 0, y = 0;
  arena->CellToScreen(&x, &y, last, 5);
  EXPECT_EQ(Screen(x + 10, y - 40 + 10), kSkin[2]);  // drawn where it stood before the removal
  EXPECT_EQ(Screen(x + 10, y + 10), kBack);
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_EQ(Screen(x + 10, y + 10), kSkin[2]);
  EXPECT_EQ(arena->rowFallOffsets[last], 0.0f);
}

class ShapeDrawTest : public TumblixFrameTest {
 protected:
  // Shape 0 as a flat I at (row, column), drawn on a clean backdrop.
  Player& FlatI(int row, int column) {
    Player& p = *world.players[0];
    world.seats[0]->active = 1;
    p.SpawnShape(0, 1);
    p.row = row;
    p.column = column;
    p.subX = p.subY = 0;
    gBackBuffer->Fill(kBack, nullptr);
    return p;
  }
};

// The marker of a shape above the view: drawn at y = -15 from three rows
// above the first view row, not from two.
TEST_F(ShapeDrawTest, MarkerShowsThreeRowsAboveTheView) {
  arena->settings->smartShadow = 0;
  arena->SetView(10, 0, 0, 0);
  const int x = arena->originX + 20 + 10;  // the I's first cell, one cell right of the picture's margin
  FlatI(7, 1).DrawOffscreenMarker(nullptr);
  // A marker is a free token: drawn half-strength over the screen.
  const uint16_t half = static_cast<uint16_t>(((kSkin[0] >> 1) & 0x7BEF) + ((kBack >> 1) & 0x7BEF));
  EXPECT_EQ(Screen(x, -15 + 40 + 10), half);  // the picture's row 2 holds the I
  FlatI(8, 1).DrawOffscreenMarker(nullptr);
  EXPECT_EQ(Screen(x, -15 + 40 + 10), kBack);
}

// Wrap-around: a picture reaching 40 pixels past the right edge shows those
// 40 pixels again at the arena's left edge, and nothing outside the arena.
TEST_F(ShapeDrawTest, WrapCopyShowsAcrossTheSeam) {
  GameTypeSettings& s = *arena->settings;
  s.wrapAround = 1;
  for (int w = 111; w <= 116; ++w) s.WriteWord(w, 0);  // no blend mode: plain colours
  Player& p = FlatI(5, 11);
  p.DrawShape(nullptr, 0, 0, 0);
  int x = 0, y = 0;
  arena->CellToScreen(&x, &y, 5 + 2, 11);
  const int ox = arena->originX, W = arena->columns * arena->cellSize;
  EXPECT_EQ(Screen(ox + W - 10, y + 10), kSkin[0]);   // the I's third cell, at the right edge
  EXPECT_EQ(Screen(ox + W + 10, y + 10), kBack);      // its fourth is not drawn outside the arena
  EXPECT_EQ(Screen(ox + 10, y + 10), kSkin[0]);       // but shows at the left edge
  EXPECT_EQ(Screen(ox + 30, y + 10), kBack);          // and only those 40 pixels
}

// With Player Tag off the tag shows for the first 16 calls and then stays away.
TEST_F(ShapeDrawTest, TagHidesAfterItsTime) {
  arena->settings->playerTag = 0;
  Player& p = FlatI(5, 1);
  p.tagTime = 0;
  p.ComputeTagPoint();
  for (int call = 1; call <= 16; ++call) EXPECT_EQ(p.DrawNameTag(255), 1) << "call " << call;
  EXPECT_EQ(p.DrawNameTag(255), 0);
  arena->settings->playerTag = 1;
  EXPECT_EQ(p.DrawNameTag(255), 1);
}

// A seat's blend mode with wrap-around on: every draw shows the shape's
// frame drawn through the mode with the seat's tint and strength, exactly
// as the blend of that frame made afresh, after each change a draw can
// meet (nothing, the tint, the strength, the mode, the frame's pixels, a
// turn to another frame, another seat drawing its own blend between).
TEST_F(ShapeDrawTest, BlendedShapeShowsTheBlendOfItsFrameAfterEveryChange) {
  GameTypeSettings& s = *arena->settings;
  s.wrapAround = 1;
  arena->sideGameFrame = 0;  // the seats' blends show only in the main game
  for (int w = 111; w <= 116; ++w) s.WriteWord(w, 0);
  const float savedColour[3] = {gArenaEmitters[0].colour[0], gArenaEmitters[0].colour[1], gArenaEmitters[0].colour[2]};
  Surface* reference = CreateOffscreenSurface(800, 600, kSystemMemory, 0);
  Surface* made = CreateOffscreenSurface(120, 100, kSystemMemory, 0);
  ASSERT_NE(reference, nullptr);
  ASSERT_NE(made, nullptr);
  struct Step {
    const char* what;
    int mode, alpha;
    float level;  // the seat's tint
    bool repaint, turn, otherSeat;
  };
  const Step steps[] = {
      {"first", 3, 100, 0.8f, false, false, false},       {"unchanged", 3, 100, 0.8f, false, false, false},
      {"tint", 3, 100, 0.2f, false, false, false},        {"strength", 3, 40, 0.2f, false, false, false},
      {"mode", 11, 40, 0.2f, false, false, false},        {"frame repainted", 11, 40, 0.2f, true, false, false},
      {"turned", 11, 40, 0.2f, false, true, false},       {"after another seat", 11, 40, 0.2f, false, false, true},
      {"unchanged again", 11, 40, 0.2f, false, false, false},
  };
  int turned = 0;
  for (const Step& step : steps) {
    s.WriteWord(111, step.mode);
    s.WriteWord(117, step.alpha);
    gArenaEmitters[0].colour[0] = step.level;
    gArenaEmitters[0].colour[1] = 1.0f - step.level * 0.5f;
    gArenaEmitters[0].colour[2] = step.level * 0.7f;
    Player& p = FlatI(5, 4);
    BOB* bob = p.shapeBob ? p.shapeBob : arena->shapeBobs[p.shapeKind];
    ASSERT_NE(bob, nullptr);
    if (step.turn) {
      turned = (turned + 1) % std::max(bob->numFrames, 1);
    }
    bob->currFrame = turned;
    if (p.shapeSprite.bob == bob) p.shapeSprite.currFrame = turned;
    if (step.repaint) {
      Surface* f = BobCurrentFrame(bob);
      for (int y = 0; y < 100; y += 3) f->Row(y)[y % 60 + 20] = static_cast<uint16_t>(0x1234 + y);
    }
    if (step.otherSeat) {
      // Seat 1 draws its own blend of the same frame in another mode first.
      s.WriteWord(112, 7);
      Player& q = *world.players[1];
      world.seats[1]->active = 1;
      q.SpawnShape(0, 1);
      q.row = 12;
      q.column = 2;
      q.subX = q.subY = 0;
      q.DrawShape(nullptr, 0, 0, 0);
      gBackBuffer->Fill(kBack, nullptr);
    }
    p.DrawShape(nullptr, 0, 0, 0);
    // The same made afresh from the frame drawn.
    Surface* frame = BobCurrentFrame(bob);
    ASSERT_NE(frame, nullptr);
    const Rect src{0, 0, std::min(frame->Width(), 120), std::min(frame->Height(), 100)};
    made->SetColorKey(frame->ColorKey());
    made->Fill(frame->ColorKey(), nullptr);
    ASSERT_TRUE(BlendBlit(step.mode, frame, made, src, src, frame->ColorKey(),
                          PackEmitterColor(gArenaEmitters[0].colour), step.alpha));
    reference->Fill(kBack, nullptr);
    const int cs = arena->cellSize;
    const Rect dst{bob->x, bob->y, bob->x + 6 * cs, bob->y + 5 * cs};
    reference->BlitWithin(Rect{0, 0, 800, 600}, &dst, *made, &src, plat::kBlitKeySource);
    int differ = 0, drawn = 0;
    for (int y = 0; y < 600; ++y)
      for (int x = 0; x < 800; ++x) {
        differ += Screen(x, y) != reference->Row(y)[x];
        drawn += Screen(x, y) != kBack;
      }
    EXPECT_EQ(differ, 0) << step.what;
    EXPECT_GT(drawn, 0) << step.what;
  }
  std::copy(savedColour, savedColour + 3, gArenaEmitters[0].colour);
  ReleaseSurface(made);
  ReleaseSurface(reference);
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
