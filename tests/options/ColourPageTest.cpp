// The colour page through whole frames of the program: opened from a
// running game's options screen, colours carried from the presets, the
// edited colour and the shape-kind swatches to every drop target, the
// palette strip, the buttons, and the particle tuning panel of mode 2.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstring>

#include "app/RunFrame.h"
#include "app/Shell.h"
#include "app/Statics.h"
#include "common/FrontEnd.h"
#include "common/ScreenStates.h"
#include "engine/Input.h"
#include "engine/Slider.h"
#include "engine/Transition.h"
#include "options/ColourPage.h"
#include "options/MenuScreens.h"
#include "options/ParticleTuning.h"
#include "platform/Input.h"
#include "tests/TempFolder.h"
#include "tests/support/FrameDriving.h"
#include "tumblix/Arena.h"
#include "tumblix/ArenaLook.h"
#include "tumblix/QuickStart.h"

namespace {
namespace PEXMORA_UNITY_ID {

using testsupport::Frames;
using testsupport::PressKey;
using testsupport::At;
using testsupport::TapAt;
using testsupport::Drag;
using testsupport::kLeftButton;

constexpr int kEsc = 0x01;

// A colour that says which emitter it came from.
void Mark(Emitter& e, float id) {
  e.speed = 0.0f;  // the colour stays while the test looks
  e.colour[0] = id / 100.0f, e.colour[1] = 0.5f, e.colour[2] = 1.0f - id / 100.0f;
}
float IdOf(const Emitter& e) { return std::round(e.colour[0] * 100.0f); }

class ColourPageTest : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(testsupport::StartQuickGameForTest(4, 3));
  }
  void TearDown() override {
    testsupport::StopInputForTest();
    gQuickTumblixSeats = 0;
    gArena.screenState = ScreenMainMenu;
    gMenuScreens.optionsReturnScreen = ScreenMainMenu;
    gMenuScreens.colorPageMode = 0;
    gParticleTab = 0;
    ShutdownGame();
    TempFolderTest::TearDown();
  }
  // Esc in play, then the colour tab of the game options page.
  void OpenColourPage(int mode) {
    At(700, 300);
    At(150, 250);
    PressKey(kEsc);
    ASSERT_EQ(gArena.screenState, ScreenGameOptions);
    gMenuScreens.colorPageMode = mode;
    TapAt(30, 250);
    ASSERT_EQ(gArena.screenState, ScreenShapeColorOptions);
    At(300, 440);  // somewhere empty
    // Still colours, each naming its emitter.
    Arena& a = gArena;
    for (int i = 0; i < 64; ++i) Mark(a.emitterPresets[i], 1 + i % 30);
    for (int k = 0; k < 4; ++k) Mark(a.blendEmitters[k], 40 + k);
    for (int k = 0; k < 7; ++k) Mark(a.shapeColorEmitters[k], 50 + k);
    for (int k = 0; k < 6; ++k) Mark(gArenaEmitters[k], 60 + k);
    Mark(a.editEmitter, 70);
    a.editEmitter.mode = 1;
    a.editEmitter.active = 1;
    a.hideColorPresets = 0;
  }
  static Emitter& E() { return gArena.editEmitter; }
};

struct Place {
  const char* name;
  int x, y;
};
Place CentreOf(const char* name, const Emitter& e) { return {name, e.x + e.w / 2, e.y + e.h / 2}; }

// The colour page: the tab opens it on the hub; the places the page gives
// its swatches.
TEST_F(ColourPageTest, TabOpensThePageWithItsSwatchesInPlace) {
  OpenColourPage(0);
  EXPECT_EQ(E().x, 407);
  EXPECT_EQ(E().y, 326);
  EXPECT_EQ(E().w, 60);
  EXPECT_EQ(E().h, 30);
  const int ys[4] = {28, 73, 118, 163};
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(gArena.blendEmitters[k].x, 360) << k;
    EXPECT_EQ(gArena.blendEmitters[k].y, ys[k]) << k;
    EXPECT_EQ(gArena.blendEmitters[k].w, 120) << k;
  }
}

// Every source to every target: the target takes the carried colour and
// keeps its rectangle; the carry ends.
TEST_F(ColourPageTest, CarriedColoursLandOnTheirTargets) {
  OpenColourPage(0);
  Arena& a = gArena;
  struct Source {
    Place at;
    float id;
  };
  const Source sources[] = {
      {CentreOf("preset 3", a.emitterPresets[3]), 4},
      {CentreOf("edit swatch", E()), 70},
      {CentreOf("shape swatch 2", a.shapeColorEmitters[2]), 52},
  };
  struct Target {
    const char* name;
    Emitter* e;
  };
  const Target targets[] = {{"blend 0", &a.blendEmitters[0]}, {"blend 1", &a.blendEmitters[1]},
                            {"blend 2", &a.blendEmitters[2]}, {"blend 3", &a.blendEmitters[3]},
                            {"shape 5", &a.shapeColorEmitters[5]}, {"edit", &E()}};
  for (const Source& s : sources) {
    for (const Target& t : targets) {
      if (t.e == &E() && s.id == 70) continue;  // the edit swatch onto itself
      SCOPED_TRACE(std::string(s.at.name) + " -> " + t.name);
      for (int k = 0; k < 4; ++k) Mark(a.blendEmitters[k], 40 + k);
      for (int k = 0; k < 7; ++k) Mark(a.shapeColorEmitters[k], 50 + k);
      Mark(E(), 70);
      const int x = t.e->x, y = t.e->y, w = t.e->w;
      Drag(s.at.x, s.at.y, x + w / 2, y + t.e->h / 2);
      EXPECT_EQ(IdOf(*t.e), s.id);
      EXPECT_EQ(t.e->x, x);
      EXPECT_EQ(t.e->y, y);
      EXPECT_EQ(a.dragEmitter.flag, 0);
    }
  }
}

// A shape swatch picked with a fresh click becomes the edited colour too;
// picked while the click was already taken (here by a blend swatch, which
// took it into the edited colour) it does not.
TEST_F(ColourPageTest, ShapeSwatchBecomesTheEditedColourOnlyOnAFreshClick) {
  OpenColourPage(0);
  Arena& a = gArena;
  const Emitter& s = a.shapeColorEmitters[4];
  const Emitter& b = a.blendEmitters[1];
  struct Case {
    const char* name;
    bool fresh;
    float editAfter;
  } cases[] = {{"fresh click", true, 54}, {"click already taken", false, 41}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Mark(E(), 70);
    if (c.fresh) {
      At(s.x + 2, s.y + 2);
      At(s.x + 2, s.y + 2, kLeftButton);
    } else {
      At(b.x + 5, b.y + 5);
      At(b.x + 5, b.y + 5, kLeftButton);  // the blend swatch takes the click
      EXPECT_EQ(IdOf(E()), 41);
      At(s.x + 2, s.y + 2, kLeftButton);  // carried on to the shape swatch, still held
      At(s.x + 2, s.y + 2, kLeftButton);  // (the pointer's place is seen a frame late)
    }
    EXPECT_EQ(a.dragEmitter.flag, 1);
    EXPECT_EQ(IdOf(a.dragEmitter), 54);
    EXPECT_EQ(IdOf(E()), c.editAfter);
    At(300, 440);
    EXPECT_EQ(a.dragEmitter.flag, 0);
  }
}

// Where targets overlap the pointer, the first in order wins: blends, the
// edit swatch, then the shape kinds.
TEST_F(ColourPageTest, FirstTargetInOrderWins) {
  OpenColourPage(0);
  Arena& a = gArena;
  // Lay shape swatch 0 over blend swatch 2, and shape swatch 1 over E.
  a.shapeColorEmitters[0].x = 370, a.shapeColorEmitters[0].y = 118;
  a.shapeColorEmitters[1].x = 410, a.shapeColorEmitters[1].y = 330;
  const Emitter& p = a.emitterPresets[9];
  Drag(p.x + 2, p.y + 2, 375, 122);
  EXPECT_EQ(IdOf(a.blendEmitters[2]), 10);
  EXPECT_EQ(IdOf(a.shapeColorEmitters[0]), 50);
  Drag(p.x + 2, p.y + 2, 415, 334);
  EXPECT_EQ(IdOf(E()), 10);
  EXPECT_EQ(IdOf(a.shapeColorEmitters[1]), 51);
}

// Player-colour mode: each of the six player swatches takes a colour.
TEST_F(ColourPageTest, PlayerSwatchesTakeColoursInPlayerMode) {
  OpenColourPage(1);
  const int at[6][2] = {{229, 44}, {303, 44}, {372, 44}, {445, 44}, {229, 133}, {303, 133}};
  const Emitter& p = gArena.emitterPresets[20];
  for (int k = 0; k < 6; ++k) {
    SCOPED_TRACE(k);
    const int x = gArenaEmitters[k].x, y = gArenaEmitters[k].y;
    Drag(p.x + 2, p.y + 2, at[k][0] + 20, at[k][1] + 10);
    EXPECT_EQ(IdOf(gArenaEmitters[k]), 21);
    EXPECT_EQ(gArenaEmitters[k].x, x);
    EXPECT_EQ(gArenaEmitters[k].y, y);
  }
}

// A colour let go over empty background still goes to the edited colour:
// whole for types 2 and 3 and for an active edited colour, else its
// current colour only.
TEST_F(ColourPageTest, ReleaseOverBackgroundChangesTheEditedColour) {
  OpenColourPage(0);
  const Emitter& p = gArena.emitterPresets[30];
  struct Case {
    int type;
    uint8_t active;
    bool whole;
  } cases[] = {{1, 1, true}, {1, 0, false}, {2, 0, true}, {3, 0, true}, {4, 1, true}, {4, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type << " active " << int(c.active));
    Mark(E(), 70);
    E().mode = c.type;
    E().active = c.active;
    E().startColour[0] = 0.0f;
    gArena.emitterPresets[30].startColour[0] = 0.25f;
    Drag(p.x + 2, p.y + 2, 300, 440);
    EXPECT_EQ(IdOf(E()), 1 + 30 % 30);
    EXPECT_FLOAT_EQ(E().startColour[0], c.whole ? 0.25f : 0.0f);
    EXPECT_EQ(E().x, 407);
    EXPECT_EQ(gArena.dragEmitter.flag, 0);
  }
}

// The strip's layout: an odd count centres on index 10, an even count
// starts one further right; whatever the record holds, 0..20 entries.
TEST(ColourStripLayout, FirstSwatchByCount) {
  struct Case {
    int32_t count;
    int firstX;
  } cases[] = {{2, 343}, {5, 321}, {6, 321}, {20, 244}, {-7, 354}, {1000, 244}};
  for (const Case& c : cases) {
    EXPECT_EQ(ColourStripX(c.count, 0), c.firstX) << c.count;
  }
  EXPECT_EQ(ColourStripCount(-7), 0);
  EXPECT_EQ(ColourStripCount(1000), 20);
}

// The strip: a press deletes down to two entries; a drop between swatches
// adds up to 20; a drop on a swatch replaces it, also when full.
TEST_F(ColourPageTest, StripDeletesAddsAndReplaces) {
  OpenColourPage(0);
  Emitter& e = E();
  e.mode = 4;
  const auto fill = [&](int n) {
    e.colourCount = n;
    for (int i = 0; i < 20; ++i) e.colourList[i][0] = (i + 1) / 100.0f;
  };
  const auto swatch = [&](int i) { return ColourStripX(e.colourCount, i) + 5; };
  struct Case {
    const char* name;
    int count;
    int pressOn;  // the swatch pressed, -1 none
    int countAfter;
  } deletes[] = {{"five to four", 5, 1, 4}, {"three to two", 3, 0, 2}, {"two stays", 2, 1, 2}};
  for (const Case& c : deletes) {
    SCOPED_TRACE(c.name);
    fill(c.count);
    TapAt(swatch(c.pressOn), 410);
    EXPECT_EQ(e.colourCount, c.countAfter);
    if (c.countAfter < c.count) {
      EXPECT_FLOAT_EQ(e.colourList[c.pressOn][0], (c.pressOn + 2) / 100.0f);  // the next moved down
    }
  }
  const Emitter& p = gArena.emitterPresets[12];
  // Adding: over the strip, off the swatches.
  fill(4);
  Drag(p.x + 2, p.y + 2, 240, 410);
  EXPECT_EQ(e.colourCount, 5);
  EXPECT_EQ(std::lround(e.colourList[4][0] * 100), 13);
  fill(20);
  e.colourList[19][0] = 0.99f;
  Drag(p.x + 2, p.y + 2, 470, 404);
  EXPECT_EQ(e.colourCount, 20);
  // Replacing works when full too.
  Drag(p.x + 2, p.y + 2, swatch(7), 410);
  EXPECT_EQ(e.colourCount, 20);
  EXPECT_EQ(std::lround(e.colourList[7][0] * 100), 13);
}

// The type button cycles the edited colour's type 1..4; the mode button
// cycles 0/1; the blend toggles answer only in mode 0.
TEST_F(ColourPageTest, ButtonsCycleAndBlendTogglesOnlyInBlendMode) {
  OpenColourPage(0);
  for (int expect : {2, 3, 4, 1, 2}) {
    TapAt(430, 365);
    EXPECT_EQ(E().mode, expect);
  }
  struct Toggle {
    const char* name;
    int x, y;
    int32_t* setting;
    bool blend;
  } toggles[] = {{"texture", 260, 475, &gArena.texturizeArena, false},
                 {"instant", 400, 475, &gArena.instantTexture, false},
                 {"top", 250, 38, &gArena.topBlendOn, true},
                 {"bottom", 250, 83, &gArena.bottomBlendOn, true},
                 {"back", 250, 128, &gArena.backBlendOn, true},
                 {"shadow", 250, 173, &gArena.shadowBlendOn, true}};
  for (int mode : {0, 1}) {
    gMenuScreens.colorPageMode = mode;
    for (const Toggle& t : toggles) {
      SCOPED_TRACE(testing::Message() << t.name << " in mode " << mode);
      *t.setting = 0;
      TapAt(t.x, t.y);
      EXPECT_EQ(*t.setting, (t.blend && mode != 0) ? 0 : 1);
    }
  }
  gMenuScreens.colorPageMode = 0;
  TapAt(440, 432);
  EXPECT_EQ(gMenuScreens.colorPageMode, 1);
  TapAt(440, 432);
  EXPECT_EQ(gMenuScreens.colorPageMode, 0);
}

// The tiles are bound to the edited colour and the blend strengths, and
// ignore the mouse while a colour is carried.
TEST_F(ColourPageTest, TilesIgnoreTheMouseWhileACarry) {
  OpenColourPage(0);
  ASSERT_EQ(gOptionTiles[34].floatValue, &E().colour[0]);
  ASSERT_EQ(gOptionTiles[37].intValue, &gArena.topBlendAlpha);
  ASSERT_EQ(gOptionTiles[46].intValue, &gArena.texturePeriod);
  const Emitter& p = gArena.emitterPresets[0];
  for (bool carrying : {true, false}) {
    SCOPED_TRACE(carrying ? "carrying" : "not carrying");
    gArena.topBlendAlpha = 100;
    const int x = gOptionTiles[37].x + gOptionTiles[37].width * 3 / 4, y = gOptionTiles[37].y - 2;
    if (carrying) {
      At(p.x + 2, p.y + 2);
      At(p.x + 2, p.y + 2, kLeftButton);
      At(x, y, kLeftButton);
      At(x, y, kLeftButton);
      At(x, y, kLeftButton);
      At(x, y);
    } else {
      At(x, y);
      At(x, y);
      At(x, y, kLeftButton);
      At(x, y, kLeftButton);
      At(x, y, kLeftButton);
      At(x, y);
    }
    EXPECT_EQ(gArena.topBlendAlpha != 100, !carrying) << gArena.topBlendAlpha;
  }
}

unsigned char* WordOf(ParticleParams& r, int word) { return reinterpret_cast<unsigned char*>(&r) + 4 * word; }

// Every record filled with its own pattern, in range for every row.
void FillRecords() {
  for (int t = 0; t < 6; ++t) {
    ParticleParams& r = gArena.particleParams[t];
    for (const ParticleRow& row : kParticleRows) {
      if (row.kind == ParticleRowKind::Float) {
        const float v = static_cast<float>(std::max(row.lo, std::min(row.hi, 0.5 + t)));
        std::memcpy(WordOf(r, row.word), &v, 4);
      } else if (row.kind == ParticleRowKind::Int) {
        const int32_t v = 3 + t;
        std::memcpy(WordOf(r, row.word), &v, 4);
      }
    }
    std::memset(WordOf(r, 22), 0xC8 + t, 4);  // majorMove 200 + t and the bytes after it
    std::memset(WordOf(r, 26), 0x5A + t, 4);
  }
}

// The particle link opens mode 2; each tab binds the rows' sliders to its
// own record; "majorMove" has none.
TEST_F(ColourPageTest, ParticleTabsBindTheirOwnRecord) {
  OpenColourPage(0);
  TapAt(300, 582);  // the Back bar
  // Back to the game options page, then its particle link.
  ASSERT_EQ(gArena.screenState, ScreenGameOptions);
  TapAt(40, 221);
  ASSERT_EQ(gArena.screenState, ScreenShapeColorOptions);
  ASSERT_EQ(gMenuScreens.colorPageMode, 2);
  for (int tab = 5; tab >= 0; --tab) {
    SCOPED_TRACE(kParticleTabLabels[tab]);
    TapAt(220 + 45 * tab + 20, 12);
    At(300, 560);
    EXPECT_EQ(gParticleTab, tab);
    ParticleParams& r = gArena.particleParams[tab];
    for (const ParticleRow& row : kParticleRows) {
      if (row.kind == ParticleRowKind::Float) {
        EXPECT_EQ(static_cast<void*>(gFloatSliders[row.slot].floatValue), WordOf(r, row.word)) << row.format;
      } else if (row.kind == ParticleRowKind::Int) {
        EXPECT_EQ(static_cast<void*>(gIntSliders[row.slot].intValue), WordOf(r, row.word)) << row.format;
      }
    }
    for (int i = 0; i < kOptionTileCount; ++i) {
      const void* bound = gOptionTiles[i].kind ? static_cast<void*>(gOptionTiles[i].floatValue)
                                               : static_cast<void*>(gOptionTiles[i].intValue);
      EXPECT_NE(bound, WordOf(r, 22)) << i;
      EXPECT_NE(bound, WordOf(r, 26)) << i;
    }
  }
}

// The rows' labels: the field's value by its type; "majorMove" as an
// unsigned byte.
TEST(ParticleRowLabels, ShowTheValueByItsType) {
  ParticleParams r{};
  r.MIN_XV = -1.5f;
  r.size = -7;
  r.majorMove = 250;
  r.cycle = INT_MIN;
  struct Case {
    int word;
    const char* text;
  } cases[] = {{0, "MIN_XV:---1.500000"}, {15, "size:----7"}, {22, "majorMove:---250"}, {31, "cycle:----2147483648"}};
  cases[0].text = "MIN_XV:----1.500000";
  for (const Case& c : cases) {
    const ParticleRow* row = nullptr;
    for (const ParticleRow& x : kParticleRows) {
      if (x.word == c.word) row = &x;
    }
    ASSERT_NE(row, nullptr);
    char text[128];
    FormatParticleRow(*row, r, text, sizeof text);
    EXPECT_STREQ(text, c.text);
  }
  // Every word but 26 has exactly one row; thirty of them a slider.
  int rows[32] = {}, sliders = 0;
  for (const ParticleRow& x : kParticleRows) {
    ++rows[x.word];
    if (x.slot >= 0) ++sliders;
  }
  for (int w = 0; w < 32; ++w) EXPECT_EQ(rows[w], w == 26 ? 0 : 1) << w;
  EXPECT_EQ(sliders, 30);
}

// Dragging each row's slider to its ends and middle, and stepping its
// arrows, keeps the value finite and in the row's range, even where the
// range is the whole float or int line; the other records, "majorMove"
// and the word after MIN_SPEED_FACTOR stay as they were.
TEST_F(ColourPageTest, ParticleSlidersStayInRangeAndTouchOnlyTheirField) {
  OpenColourPage(2);
  FillRecords();
  const int tab = 3;
  TapAt(220 + 45 * tab + 20, 12);
  ASSERT_EQ(gParticleTab, tab);
  ParticleParams before[6];
  std::memcpy(before, gArena.particleParams, sizeof before);
  ParticleParams& r = gArena.particleParams[tab];
  for (const ParticleRow& row : kParticleRows) {
    if (row.slot < 0) continue;
    SCOPED_TRACE(row.format);
    const Slider& s = row.kind == ParticleRowKind::Float ? gFloatSliders[row.slot] : gIntSliders[row.slot];
    const int y = s.y - 2;
    bool moved = false;
    for (int x : {s.x + s.width / 2, s.x + 1, s.x + s.width - 1, s.x + s.width + 4, s.x - 4}) {
      unsigned char old[4];
      std::memcpy(old, WordOf(r, row.word), 4);
      At(x, y);
      At(x, y);
      At(x, y, kLeftButton);
      At(x, y, kLeftButton);
      At(x, y);
      double v;
      if (row.kind == ParticleRowKind::Float) {
        float f;
        std::memcpy(&f, WordOf(r, row.word), 4);
        ASSERT_TRUE(std::isfinite(f)) << x;
        v = f;
      } else {
        int32_t i;
        std::memcpy(&i, WordOf(r, row.word), 4);
        v = i;
      }
      EXPECT_GE(v, row.lo) << x;
      EXPECT_LE(v, row.hi) << x;
      moved = moved || std::memcmp(old, WordOf(r, row.word), 4) != 0;
    }
    EXPECT_TRUE(moved);
  }
  for (int t = 0; t < 6; ++t) {
    if (t == tab) continue;
    EXPECT_EQ(std::memcmp(&gArena.particleParams[t], &before[t], sizeof(ParticleParams)), 0) << t;
  }
  EXPECT_EQ(std::memcmp(WordOf(r, 22), WordOf(before[tab], 22), 4), 0);
  EXPECT_EQ(std::memcmp(WordOf(r, 26), WordOf(before[tab], 26), 4), 0);
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
