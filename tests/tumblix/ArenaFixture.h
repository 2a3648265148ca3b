#pragma once
// A small arena with up to four main shapes wired as GameWorld wires them.
#include <gtest/gtest.h>

#include <memory>

#include "engine/PlayerSeat.h"
#include "platform/Random.h"
#include "tumblix/Arena.h"
#include "tumblix/Player.h"
#include "tumblix/ShapeTemplates.h"
#include "tests/TestArena.h"

class ArenaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::SeedRandom(12345);
    arena = MakeTestArena();
    for (int i = 0; i < 4; ++i) {
      Player& p = shapes[i];
      p.arena = arena.get();
      p.shapeIndex = i;
      p.seat = &seats[i];
      seats[i].index = i;
      seats[i].shapeIndex = i;
      seats[i].active = 1;
      for (int j = 0; j < 4; ++j) p.partners[j] = &shapes[j];
    }
  }

  GameTypeSettings& settings() { return *arena->settings; }

  // Shape i as a live Tumblix shape of the kind, at (row, column).
  Player& Spawn(int i, int kind, int row, int column, int rotation = 0) {
    Player& p = shapes[i];
    p.rotation = rotation;
    p.MorphShape(kind);
    p.SetShapeCell(row, column, 0, 0);
    p.crossedRow = p.crossedColumn = 0;
    p.pixelX = p.pixelY = 0;
    p.hasShape = 1;
    return p;
  }

  // Shape i as a live single cell at (row, column).
  Player& SpawnCell(int i, int row, int column, int subX = 0, int subY = 0) {
    Player& p = shapes[i];
    for (uint32_t& c : p.cells) c = 0;
    p.cells[0] = 1;
    p.SetShapeCell(row, column, subX, subY);
    p.crossedRow = p.crossedColumn = 0;
    p.hasShape = 1;
    return p;
  }

  TestArena arena;
  Player shapes[4];
  PlayerSeat seats[4];
};
