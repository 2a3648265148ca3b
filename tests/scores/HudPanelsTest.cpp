// The HUD's panel records and look words: the default layout, what the
// reset keeps, and their bytes in the last-run record, whole, garbage or
// of the wrong length.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "tests/scores/HudFixture.h"

namespace {
namespace PEXMORA_UNITY_ID {

const HudPanel& P(int i) { return gHudPanels[i]; }

struct DefaultRow {
  const char* title;
  int32_t x, y, size, width, height, kind, count, alpha, color;
};

constexpr DefaultRow kDefaultLayout[9] = {
    {"Game Stats", 5, 5, -11, 75, 80, 0, 1, 150, 0xffffff},
    {"Player 1", 30, 474, 13, 73, 98, 3, 0, 60, 0x18c3},
    {"Player 2", 560, 474, 13, 73, 98, 4, 0, 60, 0x18c3},
    {"Player 3", 640, 474, 13, 73, 98, 5, 0, 60, 0x18c3},
    {"Player 4", 720, 474, 13, 73, 98, 6, 0, 60, 0x18c3},
    {"Options", 5, 145, -11, 90, 141, 10, 1, 60, 0x18c3},
    {"Next Shape", 600, 30, 13, 93, 117, 0, 2, 60, 0x18c3},
    {"Inactive Shapes", 110, 494, 8, 130, 78, 7, 0, 60, 0x18c3},
    {"Next Shape", 700, 30, 13, 93, 117, 0, 2, 60, 0x18c3},
};

void ExpectDefaultLayout() {
  const int32_t look[kHudLookWords] = {0, 0, 1, 180, 255, -11, 5, 2, 0};
  for (int w = 0; w < kHudLookWords; ++w) EXPECT_EQ(gHudLook[w], look[w]) << "look word " << w;
  for (int i = 0; i < 9; ++i) {
    SCOPED_TRACE(i);
    const DefaultRow& d = kDefaultLayout[i];
    const HudPanel& p = P(i);
    EXPECT_STREQ(p.title, d.title);
    EXPECT_EQ(p.x, d.x);
    EXPECT_EQ(p.y, d.y);
    EXPECT_EQ(p.size, d.size);
    EXPECT_EQ(p.width, d.width);
    EXPECT_EQ(p.height, d.height);
    EXPECT_EQ(p.kind, d.kind);
    EXPECT_EQ(p.count, d.count);
    EXPECT_EQ(p.alpha, d.alpha);
    EXPECT_EQ(p.color, d.color);
    EXPECT_EQ(p.visible, 1u);
    EXPECT_EQ(p.reserved324, 0);
    EXPECT_EQ(p.reserved328, 0);
    EXPECT_EQ(p.reserved336, 1);
    EXPECT_EQ(p.reserved344, 0);
    EXPECT_EQ(p.reserved348, 1);
    EXPECT_EQ(p.reserved356, 0);
  }
  for (int i = kHudPlayer1; i <= kHudPlayer4; ++i) {
    EXPECT_EQ(P(i).style, 0);
    EXPECT_EQ(P(i).viewRows, 4);
    EXPECT_EQ(P(i).viewColumns, 4);
    EXPECT_EQ(P(i).viewInArena, 1);
  }
  EXPECT_EQ(P(kHudNextShape).vertical, 1u);
  EXPECT_EQ(P(kHudNextShape2).vertical, 1u);
  EXPECT_EQ(P(kHudInactive).vertical, 0u);
  EXPECT_EQ(P(kHudInactive).listCount, 0);
}

// A last-run record with every HUD field set to something of its own.
std::vector<uint8_t> EditedRecord() {
  for (int w = 0; w < kHudLookWords; ++w) gHudLook[w] = 100 + w;
  for (int i = 0; i < kHudPanelCount; ++i) {
    HudPanel& p = gHudPanels[i];
    auto* bytes = reinterpret_cast<uint8_t*>(&p);
    for (size_t b = 0; b < sizeof p; ++b) bytes[b] = static_cast<uint8_t>(i * 7 + b);
    std::snprintf(p.title, sizeof p.title, "Panel %d", i);
    p.title[255] = '\0';  // the rest of the title stays as it was, as in the game's records
    p.count = 1 + i % 7;
    p.listCount = i % 4;
    for (int32_t& e : p.listed) e = i % 4;
    p.viewRows = 4 + i;
    p.viewColumns = 4 + i % 11;
  }
  gSonavoxStripMode = 3;
  gArenaStripMode = 2;
  std::vector<uint8_t> record(kLastRunRecordSize, 0xEE);
  EXPECT_EQ(CaptureHudLayout(record.data(), record.size()), 1);
  return record;
}

// A run without Game_Info.zif shows exactly the default layout.
TEST_F(HudTest, ResetHudLayoutWritesTheDefaultLayout) {
  std::memset(gHudPanels, 0, sizeof gHudPanels);
  EXPECT_EQ(world.ResetHudLayout(), 1);
  ExpectDefaultLayout();
  for (int i = 9; i < kHudPanelCount; ++i) EXPECT_EQ(P(i).visible, 0u) << "records 9..19 are not touched";
}

// The reset writes only what its table names: the next-shape strips keep
// their preview alpha, and records 9..19 stay as they are.
TEST_F(HudTest, ResetHudLayoutKeepsWhatItDoesNotName) {
  gHudPanels[kHudNextShape].queueAlpha = 123;
  gHudPanels[kHudNextShape2].queueAlpha = 45;
  gHudPanels[kHudPlayer1].nextKind = 5;
  gHudPanels[12].x = 321;
  gHudPanels[kHudPlayer1].x = 400;
  world.ResetHudLayout();
  EXPECT_EQ(P(kHudNextShape).queueAlpha, 123);
  EXPECT_EQ(P(kHudNextShape2).queueAlpha, 45);
  EXPECT_EQ(P(kHudPlayer1).nextKind, 5);
  EXPECT_EQ(P(12).x, 321);
  EXPECT_EQ(P(kHudPlayer1).x, 30);
}

// The player panels' next kind: the arena's next shape kind, or the current
// shape while there is none.
TEST_F(HudTest, NextKindFallsBackOnTheCurrentShape) {
  struct Case {
    int32_t next, current, expected;
  };
  for (const Case& c : {Case{3, 5, 3}, Case{0, 5, 0}, Case{-1, 5, 5}, Case{-1, 2, 2}}) {
    arena->nextShapeKind = c.next;
    arena->currentShape = c.current;
    EXPECT_EQ(world.CopyNextShapeToPanels(ScoringDetails{}), 1);
    for (int i = kHudPlayer1; i <= kHudPlayer4; ++i) EXPECT_EQ(P(i).nextKind, c.expected) << c.next << " " << c.current;
  }
}

// The HUD's bytes travel through the last-run record unchanged, in their
// places, and the rest of the record is left alone.
TEST_F(HudTest, TheHudRoundTripsThroughTheLastRunRecord) {
  const std::vector<uint8_t> record = EditedRecord();
  std::vector<uint8_t> look(sizeof gHudLook), panels(sizeof gHudPanels);
  std::memcpy(look.data(), gHudLook, look.size());
  std::memcpy(panels.data(), gHudPanels, panels.size());
  EXPECT_EQ(std::memcmp(record.data() + 9156, look.data(), look.size()), 0);
  EXPECT_EQ(std::memcmp(record.data() + 9228, panels.data(), panels.size()), 0);
  uint32_t modes[2];
  std::memcpy(modes, record.data() + 243008, 8);
  EXPECT_EQ(modes[0], 3u);
  EXPECT_EQ(modes[1], 2u);
  EXPECT_EQ(record[9155], 0xEE);
  EXPECT_EQ(record[9156 + 36], 0xEE);
  EXPECT_EQ(record[9228 + 7600], 0xEE);
  EXPECT_EQ(record[243016], 0xEE);

  world.ResetHudLayout();
  gSonavoxStripMode = gArenaStripMode = 1;
  ASSERT_EQ(ApplyHudLayout(record.data(), record.size()), 1);
  EXPECT_EQ(std::memcmp(gHudLook, look.data(), look.size()), 0);
  EXPECT_EQ(std::memcmp(gHudPanels, panels.data(), panels.size()), 0);
  EXPECT_EQ(gSonavoxStripMode, 3u);
  EXPECT_EQ(gArenaStripMode, 2u);
  // A record of another length is not written.
  std::vector<uint8_t> shorter(kLastRunRecordSize - 1, 0xEE);
  EXPECT_EQ(CaptureHudLayout(shorter.data(), shorter.size()), 0);
  EXPECT_EQ(shorter[9156], 0xEE);
}

// A record of the wrong length leaves the defaults, not zeros.
TEST_F(HudTest, ARecordOfTheWrongLengthLeavesTheDefaults) {
  for (size_t length : {size_t{0}, size_t{100}, size_t{9300}, kLastRunRecordSize - 1, kLastRunRecordSize + 1}) {
    SCOPED_TRACE(length);
    std::vector<uint8_t> record(kLastRunRecordSize + 1, 0);
    world.ResetHudLayout();
    gSonavoxStripMode = gArenaStripMode = 1;
    EXPECT_EQ(ApplyHudLayout(record.data(), length), 0);
    ExpectDefaultLayout();
    EXPECT_EQ(gSonavoxStripMode, 1u);
    EXPECT_EQ(gArenaStripMode, 1u);
  }
  EXPECT_EQ(ApplyHudLayout(nullptr, kLastRunRecordSize), 0);
}

// A garbage record: what indexes, sizes, divides or terminates out of its
// range keeps the live value, the rest stays as read, records 9..19 pass as they are (titles ended);
// and the HUD draws, edits and drags over it without fault.
TEST_F(HudTest, AGarbageRecordIsAppliedSafely) {
  std::mt19937 random(20240611);
  for (int round = 0; round < 6; ++round) {
    SCOPED_TRACE(round);
    std::vector<uint8_t> record(kLastRunRecordSize);
    for (uint8_t& b : record) b = static_cast<uint8_t>(random());
    if (round == 1) {
      // Extremes rather than noise.
      for (size_t at = 9156; at < 9228 + 7600; at += 4) {
        const int32_t v = (at / 4) % 2 ? INT32_MAX : INT32_MIN;
        std::memcpy(&record[at], &v, 4);
      }
    }
    if (round == 2) std::memset(&record[9156], 0, 36 + 72 + 7600);  // grid size 0, zero sizes
    int32_t lookBefore[kHudLookWords];
    std::memcpy(lookBefore, gHudLook, sizeof lookBefore);
    ASSERT_EQ(ApplyHudLayout(record.data(), record.size()), 1);
    HudPanel stored[kHudPanelCount];
    std::memcpy(stored, &record[9228], sizeof stored);
    for (int i : {kHudNextShape, kHudNextShape2}) {
      EXPECT_GE(P(i).count, 1);
      EXPECT_LE(P(i).count, 7);
    }
    EXPECT_GE(P(kHudInactive).listCount, 0);
    EXPECT_LE(P(kHudInactive).listCount, 3);
    for (int32_t e : P(kHudInactive).listed) EXPECT_TRUE(e >= 0 && e <= 3) << e;
    for (int i = kHudPlayer1; i <= kHudPlayer4; ++i) {
      EXPECT_TRUE(P(i).viewRows >= 0 && P(i).viewRows <= 30) << P(i).viewRows;
      EXPECT_TRUE(P(i).viewColumns >= 0 && P(i).viewColumns <= 40) << P(i).viewColumns;
    }
    for (int i = 0; i < kHudPanelCount; ++i) {
      EXPECT_EQ(P(i).title[255], '\0');
      EXPECT_EQ(P(i).x, stored[i].x);
      EXPECT_EQ(P(i).size, stored[i].size);
      EXPECT_EQ(P(i).alpha, stored[i].alpha);
      if (i >= 9) {
        EXPECT_EQ(std::memcmp(&P(i), &stored[i], offsetof(HudPanel, title) + 255), 0) << i;
        EXPECT_EQ(std::memcmp(&P(i).count, &stored[i].count, sizeof(HudPanel) - offsetof(HudPanel, count)), 0) << i;
      }
    }
    EXPECT_LE(gSonavoxStripMode, 3u);
    EXPECT_LE(gArenaStripMode, 2u);
    // The look as stored, but a snap step below 1 (it divides) keeps the live one.
    int32_t look[kHudLookWords];
    std::memcpy(look, &record[9156], sizeof look);
    for (int w = 0; w < kHudLookWords; ++w) {
      EXPECT_EQ(gHudLook[w], w == kHudGridSize && look[w] < 1 ? lookBefore[w] : look[w]) << w;
    }

    // All of the HUD over the garbage: normal looks, the strips, the
    // editors, the live views, a drag and a right click.
    gHudPanels[kHudOptions].visible = 1;
    for (int i = kHudPlayer1; i <= kHudPlayer4; ++i) gHudPanels[i].style = 1 + i % 2;
    arena->settings->hudLocked = 0;
    Hud();
    Wiggle();
    for (int f = 0; f < 4; ++f) {
      Point(100 + 150 * f, 100 + 100 * f);
      gMouseReleased = 1;
      Buttons(true, false);
      Hud(1, 1);
      Point(700, 500);
      Hud(1, 1);
      Buttons(false, true);
      Hud();
      Buttons(false, false);
      Hud();
    }
    arena->settings->hudLocked = 1;
    gHudEditShown = 0;
    for (int f = 0; f < 3; ++f) Hud();
    world.ResetHudLayout();
  }
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
