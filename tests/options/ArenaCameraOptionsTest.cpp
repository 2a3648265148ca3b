// The arena-and-camera overlay over a running Tumblix game, through whole
// frames of the program with injected pointer, buttons and keys: the
// option column's rows and sliders, the filter box, the texture view's
// palette and its repainting, and the ways the overlay closes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "app/RunFrame.h"
#include "app/Shell.h"
#include "app/Statics.h"
#include "common/FrameState.h"
#include "common/FrontEnd.h"
#include "common/ScreenStates.h"
#include "engine/Bob.h"
#include "engine/ControlWatch.h"
#include "engine/Display.h"
#include "engine/DrawRecord.h"
#include "engine/Input.h"
#include "engine/Slider.h"
#include "engine/Transition.h"
#include "engine/filters/FilterCatalogue.h"
#include "options/ArenaCameraOptions.h"
#include "options/ColorSampling.h"
#include "platform/Input.h"
#include "tests/TempFolder.h"
#include "tests/support/FrameDriving.h"
#include "tests/support/TextContrast.h"
#include "tumblix/Arena.h"
#include "tumblix/GameWorld.h"
#include "tumblix/GameTypeSettings.h"
#include "tumblix/QuickStart.h"

namespace {
namespace PEXMORA_UNITY_ID {

using testsupport::HoldKeys;
using testsupport::At;
using testsupport::HitBoxTo;
using testsupport::ClickHitBoxAt;

constexpr uint8_t kEsc = 0x01, kCtrl = 0x1D, kA = 0x1E;
uint16_t BlockColour(int k);

class ArenaCameraOptionsTest : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(testsupport::StartGameForTest());
    ASSERT_EQ(StartQuickTumblix(1), 1);
    // Block sprites told apart by colour.
    for (int k = 0; k < 112; ++k) {
      BOB* b = gArena.blockBobs[k];
      ASSERT_TRUE(b && b->state);
      for (int f = 0; f < b->numFrames; ++f) {
        if (b->frames[f]) b->frames[f]->Fill(BlockColour(k), nullptr);
      }
    }
    gArena.screenState = ScreenTumblixPlay;
    gTextureView = 0;
    gFrontEnd.arenaDetailOpen = 1;
    // Park the pointer where nothing of the overlay lies.
    At(450, 300);
    At(450, 300);
    ASSERT_EQ(gFrontEnd.arenaDetailOpen, 1u);
  }
  void TearDown() override {
    testsupport::StopInputForTest();
    gFrontEnd.arenaDetailOpen = 0;
    gTextureView = 0;
    gColorSamplingOn = 0;
    gPadEscape = 0;
    gArena.screenState = ScreenMainMenu;
    ShutdownGame();
    TempFolderTest::TearDown();
  }
  static GameTypeSettings& S() { return *gArena.settings; }
  static std::string Row(int k) {
    char text[128];
    FormatArenaOptionRow(gArena, k, text, sizeof text);
    return text;
  }
  static int RowY(int k) { return 1 + 17 * k + 5; }  // over row k alone
};

// Each row's text follows its value.
TEST_F(ArenaCameraOptionsTest, RowTextsFollowTheirValues) {
  struct Case {
    int row;
    void (*set)(int32_t);
    int32_t value;
    const char* text;
  } cases[] = {
      {1, [](int32_t v) { gTextureView = static_cast<uint32_t>(v); }, 0, "View Textures"},
      {1, [](int32_t v) { gTextureView = static_cast<uint32_t>(v); }, 1, "Textures Off"},
      {2, [](int32_t v) { gArena.texturizeArena = v; }, 0, "Texturize Arena Is Off"},
      {2, [](int32_t v) { gArena.texturizeArena = v; }, 1, "Texturize Arena Is On"},
      {3, [](int32_t v) { gArena.instantTexture = v; }, 1, "Instant Texture is On"},
      {5, [](int32_t v) { gArena.topBlendOn = v; }, 0, "Top Blend is Off"},
      {6, [](int32_t v) { gArena.topBlendAlpha = v; }, 77, "Top Blend Alpha Is 77"},
      {7, [](int32_t v) { gArena.bottomBlendOn = v; }, 1, "Bottom Blend is On"},
      {8, [](int32_t v) { gArena.bottomBlendAlpha = v; }, 5, "Bottom Blend Alpha Is 5"},
      {9, [](int32_t v) { gArena.backBlendOn = v; }, 0, "Back Blend Is Off"},
      {10, [](int32_t v) { gArena.backBlendAlpha = v; }, 30, "Back Blend Alpha Is 30"},
      {11, [](int32_t v) { gArena.shadowBlendOn = v; }, 1, "Shadow Blend Is On"},
      {12, [](int32_t v) { gArena.shadowBlendAlpha = v; }, 55, "Shadow Blend Alpha Is 55"},
      {13, [](int32_t v) { gArena.topDepthRows = v; }, 2, "Top Depth Is 2 Rows"},
      {14, [](int32_t v) { gArena.bottomDepthRows = v; }, 28, "Bottom Depth Is 28 Rows"},
      {15, [](int32_t) {}, 0, "Camera Options"},
      {16, [](int32_t v) { gArena.cameraFollowsLowest() = v; }, 0, "Camera Follows Shape 1"},
      {16, [](int32_t v) { gArena.cameraFollowsLowest() = v; }, 1, "Camera Follows Lowest Shape"},
      {17, [](int32_t v) { gArena.cameraLock() = v; }, 0, "Camera Lock Is Off"},
      {18, [](int32_t v) { gArena.cameraSpeed() = v; }, 5, "Camera Speed Is 5"},
      {19, [](int32_t v) { gArena.SetCameraDelay(static_cast<float>(v)); }, 30, "Camera Delay Is 30.00"},
      {20, [](int32_t v) { gArena.heightCutoff() = v; }, 12, "Height CutOff Is 12"},
      {21, [](int32_t v) { gArena.cutoffSpeed() = v; }, 40, "Cutoff Speed Is 40"},
  };
  for (const Case& c : cases) {
    c.set(c.value);
    EXPECT_EQ(Row(c.row), c.text) << c.row;
  }
  EXPECT_EQ(Row(0), "");
  EXPECT_EQ(Row(22), "");
}

// A value row shows a slider, on its own value, only while the pointer is
// over it; leaving it shows the text again with the value the slider set.
TEST_F(ArenaCameraOptionsTest, ValueRowsShowASliderOnlyWhileHovered) {
  Slider& row = gIntSliders[kRowSliderWidget];
  struct Case {
    int k;
    int32_t* value;
  } cases[] = {{6, &gArena.topBlendAlpha}, {13, &gArena.topDepthRows}, {21, &gArena.cutoffSpeed()}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.k);
    HitBoxTo(100, RowY(c.k));
    row.intValue = nullptr;
    At(gPointerX, gPointerY);
    EXPECT_EQ(row.intValue, c.value);
    // Shortened from the left-hand 160 so that its value fits in the row.
    EXPECT_EQ(row.x, 26);
    EXPECT_EQ(row.y, 1 + 17 * c.k + 11);
    EXPECT_EQ(row.width, 124);
    // Over a switch row no slider runs.
    HitBoxTo(100, RowY(c.k - 1));
    row.intValue = nullptr;
    At(gPointerX, gPointerY);
    if (c.k != 13 && c.k != 21) {
      EXPECT_EQ(row.intValue, nullptr);
    }
  }
  // The float row of the camera delay.
  Slider& delay = gFloatSliders[kDelaySliderWidget];
  HitBoxTo(100, RowY(19));
  delay.floatValue = nullptr;
  At(gPointerX, gPointerY);
  EXPECT_NE(delay.floatValue, nullptr);
  EXPECT_EQ(delay.max, 300.0f);
  HitBoxTo(100, RowY(17));
  delay.floatValue = nullptr;
  At(gPointerX, gPointerY);
  EXPECT_EQ(delay.floatValue, nullptr);
}

// A hovered value row writes the value its slider edits inside the row,
// clear of the slider's arrows, track and knob (not over the row above, nor
// the one below): the widest values of an int row and of the float row.
TEST_F(ArenaCameraOptionsTest, AHoveredRowWritesItsValueInsideTheRow) {
  gArena.topBlendAlpha = 255;
  gArena.SetCameraDelay(300.0f);
  gArena.cutoffSpeed() = 200;
  struct Case {
    int k;
    const Slider* slider;
  } cases[] = {{6, &gIntSliders[kRowSliderWidget]},
               {19, &gFloatSliders[kDelaySliderWidget]},
               {21, &gIntSliders[kRowSliderWidget]}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.k);
    HitBoxTo(100, RowY(c.k));
    KeepDrawRecord(true);
    At(gPointerX, gPointerY);
    const std::string value = c.slider->label;
    ASSERT_FALSE(value.empty());
    const Rect row{10, 1 + 17 * c.k, 210, 1 + 17 * c.k + 17};
    int found = 0;
    for (const DrawnText& t : DrawnTexts()) {
      if (t.text != value) continue;
      ++found;
      EXPECT_TRUE(t.ink.left >= row.left && t.ink.top >= row.top && t.ink.right <= row.right &&
                  t.ink.bottom <= row.bottom)
          << "\"" << value << "\" at (" << t.ink.left << ", " << t.ink.top << ")-(" << t.ink.right << ", "
          << t.ink.bottom << "), the row " << row.top << "-" << row.bottom;
      for (const DrawnSlider& d : DrawnSliders()) {
        EXPECT_TRUE(plat::Intersect(t.ink, d.box).Empty()) << "\"" << value << "\" over a slider";
      }
    }
    EXPECT_EQ(found, 1) << "the value \"" << value << "\" is written once";
    KeepDrawRecord(false);
  }
}

// The strip that closes the overlay never straddles the edge of the arena's
// frame (its rim round the grid and its box, four rows lower): below it on a
// 28-row arena and where the camera has brought a taller arena's last rows
// up, inside it where the arena runs past the screen's bottom, and while the
// camera is a part of a row short of the last rows.
TEST_F(ArenaCameraOptionsTest, TheCloseStripNeverStraddlesTheArenaFrame) {
  struct Case {
    int entry, rows, viewRow, viewPixel;
  } cases[] = {{0, 28, 0, 0}, {5, 38, 0, 0}, {5, 38, 10, 0}, {7, 48, 0, 0}, {7, 48, 20, 0}, {7, 48, 19, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.rows) + " rows, view row " + std::to_string(c.viewRow) + " + " +
                 std::to_string(c.viewPixel));
    gGameWorld.SelectGameType(c.entry, 0);
    gArena.screenState = ScreenTumblixPlay;
    ASSERT_EQ(gArena.rows, c.rows);
    At(450, 300);
    gArena.SetView(c.viewRow, 0, 0, c.viewPixel);
    ControlWatch watch;
    At(450, 300);
    ASSERT_EQ(gFrontEnd.arenaDetailOpen, 1u);
    const PlacedControl* strip = nullptr;
    for (const PlacedControl& p : watch.Controls())
      if (p.name == "Close Arena Detail") strip = &p;
    ASSERT_NE(strip, nullptr) << "the strip is placed";
    const Rect s = strip->box, f = gArena.FrameBox();
    const bool inside = s.left >= f.left && s.top >= f.top && s.right <= f.right && s.bottom <= f.bottom;
    const bool outside = plat::Intersect(s, f).Empty();
    EXPECT_TRUE(inside || outside) << "the strip (" << s.left << ", " << s.top << ")-(" << s.right << ", "
                                   << s.bottom << "), the frame (" << f.left << ", " << f.top << ")-(" << f.right
                                   << ", " << f.bottom << ")";
    EXPECT_LE(s.bottom, 600);
    EXPECT_GE(s.bottom - s.top, 16) << "a line of text fits";
  }
}

// Switch rows flip their value on a click; the texture period's row says
// shapes or lines by the instant-texture switch and keeps its value.
TEST_F(ArenaCameraOptionsTest, SwitchRowsToggleAndThePeriodSaysShapesOrLines) {
  gArena.instantTexture = 0;
  gArena.texturePeriod = 12;
  EXPECT_EQ(Row(4), "New Texture Every 12 Shapes");
  ClickHitBoxAt(100, RowY(3));
  EXPECT_EQ(gArena.instantTexture, 1);
  EXPECT_EQ(Row(4), "New Texture Every 12 Lines");
  EXPECT_EQ(gArena.texturePeriod, 12);

  gArena.topBlendOn = 1;
  ClickHitBoxAt(100, RowY(5));
  EXPECT_EQ(gArena.topBlendOn, 0);
  EXPECT_EQ(Row(5), "Top Blend is Off");
  ClickHitBoxAt(100, RowY(5));
  EXPECT_EQ(gArena.topBlendOn, 1);

  struct Case {
    int k;
    int32_t* value;
  } cases[] = {{2, &gArena.texturizeArena}, {7, &gArena.bottomBlendOn}, {9, &gArena.backBlendOn},
               {11, &gArena.shadowBlendOn}, {16, &gArena.cameraFollowsLowest()}, {17, &gArena.cameraLock()}};
  for (const Case& c : cases) {
    *c.value = 0;
    ClickHitBoxAt(100, RowY(c.k));
    EXPECT_EQ(*c.value, 1) << c.k;
  }
  // "View Textures" opens the texture view; its "Textures Off" closes it.
  ClickHitBoxAt(100, RowY(1));
  EXPECT_EQ(gTextureView, 1u);
  ClickHitBoxAt(100, 552);
  EXPECT_EQ(gTextureView, 0u);
}

// "Previous" on the first filter gives the last, "Next" on the last the
// first; the title switches the filter on and off.
TEST_F(ArenaCameraOptionsTest, FilterButtonsWrapAndTheTitleSwitches) {
  const auto& box = gFrontEnd.filterBox;
  S().arenaFilter = 0;
  ClickHitBoxAt(box.x + box.width / 4, box.y + 30);
  EXPECT_EQ(S().arenaFilter, 46);
  ClickHitBoxAt(box.x + box.width * 3 / 4, box.y + 30);
  EXPECT_EQ(S().arenaFilter, 0);
  ClickHitBoxAt(box.x + box.width * 3 / 4, box.y + 30);
  EXPECT_EQ(S().arenaFilter, 1);
  ClickHitBoxAt(box.x + box.width / 4, box.y + 30);
  EXPECT_EQ(S().arenaFilter, 0);
  // An index that no record holds is taken back to "Nothing".
  S().arenaFilter = 400;
  At(450, 300);
  EXPECT_EQ(S().arenaFilter, 0);
  S().arenaFilterOn = 0;
  ClickHitBoxAt(box.x + 20, box.y + 10);
  EXPECT_EQ(S().arenaFilterOn, 1);
  ClickHitBoxAt(box.x + 20, box.y + 10);
  EXPECT_EQ(S().arenaFilterOn, 0);
}

// The filter box is as high as its parameters: 17 a row under the column,
// 20 in the texture view, and 105 more.
TEST_F(ArenaCameraOptionsTest, FilterBoxHeightFollowsTheParameters) {
  for (uint32_t view : {0u, 1u}) {
    for (int f = 0; f < gScreenFilterCount; ++f) {
      gTextureView = view;
      S().arenaFilter = f;
      At(450, 300);
      const int n = gScreenFilterCatalogue[f].paramCount;
      EXPECT_EQ(gFrontEnd.filterBox.height, n * (view ? 20 : 17) + 105) << f << " " << view;
    }
  }
  S().arenaFilter = 0;
  At(450, 300);
  EXPECT_EQ(gFrontEnd.filterBox.height, 105);
}

// The colour the fixture paints block sprite k in, every frame of it: one
// of its own for each sprite.
uint16_t BlockColour(int k) { return static_cast<uint16_t>((2 + k / 4) << 11 | (3 + 15 * (k % 4)) << 5 | 7); }

// How many of the cell's pixels (its upper 24 rows: the red bar may cross
// the rest) show block sprite `index`.
double CellShows(int index, int x, int y) {
  int same = 0;
  for (int dy = 0; dy < 24; ++dy) {
    for (int dx = 0; dx < 30; ++dx) same += gBackBuffer->Row(y + dy)[x + dx] == BlockColour(index) ? 1 : 0;
  }
  return same / 720.0;
}

// The palette: enabled colours first, the red bar under their rows, the
// others after it; each cell shows the colour its click paints.
TEST_F(ArenaCameraOptionsTest, PaletteGridsAndTheRedBar) {
  gTextureView = 1;
  struct Case {
    const char* name;
    uint32_t (*flag)(int);
    int barY;
  } cases[] = {{"all enabled", [](int) { return 1u; }, 500},
               {"none enabled", [](int) { return 0u; }, 20},
               {"eight enabled", [](int i) { return i % 14 == 0 ? 1u : 0u; }, 80}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gColorSamplingOn = 0;
    for (int i = 0; i < 112; ++i) gEnabledBlockColors[i] = c.flag(i);
    gArena.colorSampleRequest = 0;
    At(450, 300);
    EXPECT_EQ(PaletteBarY(), c.barY);
    const auto red = [](uint16_t p) { return (p >> 11) >= 29 && ((p >> 5) & 63) <= 2 && (p & 31) <= 1; };
    for (int x : {8, 100, 241}) {
      for (int t = 0; t < 3; ++t) EXPECT_TRUE(red(gBackBuffer->Row(c.barY + t)[x])) << x << " " << t;
    }
    EXPECT_FALSE(red(gBackBuffer->Row(c.barY)[250]));
    // Cells in index order: first the enabled, then from under the bar.
    int checked = 0;
    for (int i = 1; i < 112; i += 9) {
      const bool on = c.flag(i) == 1;
      int n = 0;
      for (int j = 0; j < i; ++j) n += (c.flag(j) == 1) == on ? 1 : 0;
      const int x = 8 + 34 * (n % 7);
      const int y = (on ? 25 : 25 + 30 * PaletteEnabledRows()) + 30 * (n / 7);
      if (y + 30 > 545) continue;  // the box ends there
      EXPECT_GT(CellShows(i - 1, x, y), 0.95) << i;
      ++checked;
    }
    EXPECT_GT(checked, 0);
  }
}

// Cell 0 paints a random colour and steps through all the block sprites.
TEST_F(ArenaCameraOptionsTest, PaletteCellZeroCyclesThroughTheSprites) {
  gTextureView = 1;
  for (uint32_t& f : gBlockColorEnabled) f = 1;
  gArena.colorSampleRequest = 0;
  At(450, 300);
  const int before = PaletteCellSprite(0);
  EXPECT_GT(CellShows(before, 8, 25), 0.95);
  for (int k = 0; k < kPaletteCycleFrames; ++k) At(450, 300);
  const int after = PaletteCellSprite(0);
  EXPECT_EQ(after, (before + 1) % 112);
  EXPECT_GT(CellShows(after, 8, 25), 0.95);
}

// A click on a cell repaints every block of the arena in that colour id; on
// cell 0 in a random one.
TEST_F(ArenaCameraOptionsTest, PaletteClickRepaintsTheArena) {
  gTextureView = 1;
  for (uint32_t& f : gBlockColorEnabled) f = 1;
  struct Case {
    int cell;
  } cases[] = {{9}, {40}, {0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cell);
    std::memset(gArena.grid, 0, sizeof gArena.grid);
    const int bottom = gArena.PlayRows() - 1;
    gArena.grid[bottom][0] = 3;
    gArena.grid[bottom][2] = 70;
    gArena.colorSampleRequest = 0;
    ClickHitBoxAt(8 + 34 * (c.cell % 7) + 10, 25 + 30 * (c.cell / 7) + 10);
    EXPECT_EQ(gArena.textureColor(), c.cell);
    const int32_t painted = gArena.grid[bottom][0];
    if (c.cell > 0) EXPECT_EQ(painted, c.cell);
    else EXPECT_TRUE(painted >= 1 && painted <= 111) << painted;
    EXPECT_EQ(gArena.grid[bottom][2], painted);
    EXPECT_EQ(gArena.grid[bottom][1], 0);
  }
}

// The sampling row switches the colour sampling and asks for a new sample.
TEST_F(ArenaCameraOptionsTest, SamplingRowSwitchesTheSampling) {
  gTextureView = 1;
  gColorSamplingOn = 0;
  ClickHitBoxAt(120, 9);
  EXPECT_EQ(gColorSamplingOn, 1u);
  ClickHitBoxAt(120, 9);
  EXPECT_EQ(gColorSamplingOn, 0u);
}

// The overlay closes by the strip's lower half, a fresh Esc, both buttons
// or the controller's Esc; a held Esc (the one that closed it) and the
// strip's upper half keep it.
TEST_F(ArenaCameraOptionsTest, ClosingRules) {
  const int x0 = gArena.originX;
  HitBoxTo(x0 + 100, 578);
  EXPECT_EQ(gFrontEnd.arenaDetailOpen, 1u) << "upper half of the strip";
  HitBoxTo(x0 + 100, 592);
  EXPECT_EQ(gFrontEnd.arenaDetailOpen, 0u) << "lower half of the strip";

  gFrontEnd.arenaDetailOpen = 1;
  At(450, 300);
  At(450, 300, testsupport::Buttons::kBoth);
  EXPECT_EQ(gFrontEnd.arenaDetailOpen, 0u) << "both buttons";
  At(450, 300);

  // A fresh Esc closes it; held on, it closes nothing when reopened.
  gFrontEnd.arenaDetailOpen = 1;
  gArena.screenState = ScreenTumblixPlay;
  HoldKeys({kEsc});
  At(450, 300);
  EXPECT_EQ(gFrontEnd.arenaDetailOpen, 0u) << "fresh Esc";
  gFrontEnd.arenaDetailOpen = 1;
  At(450, 300);
  At(450, 300);
  EXPECT_EQ(gFrontEnd.arenaDetailOpen, 1u) << "held Esc";
  HoldKeys({});
  At(450, 300);

  // The controller's Esc, used up by the overlay: the screen under it does
  // not take it as well.
  gFrontEnd.arenaDetailOpen = 1;
  gPadEscape = 1;
  gFrontEnd.RunArenaCameraOptions();
  EXPECT_EQ(gFrontEnd.arenaDetailOpen, 0u) << "controller Esc";
  EXPECT_EQ(gPadEscape, 0u);
}

// The overlay over a four-player game played with the program's own art,
// as the player sees it.
class ArenaCameraLooksTest : public ArenaCameraOptionsTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(testsupport::StartGameForTest({.generatedArt = true}));
    ASSERT_EQ(StartQuickTumblix(4), 1);
    gArena.screenState = ScreenTumblixPlay;
    gTextureView = 0;
    gFrontEnd.arenaDetailOpen = 1;
    At(450, 300);
    At(450, 300);
    ASSERT_EQ(gFrontEnd.arenaDetailOpen, 1u);
  }
};

// Every text of the overlay stands out from what lies behind it
// (tests/support/TextContrast.h) whatever colours the menu colour cycles
// take: its hovered rows and filter buttons write white on colour A, its
// header rows the HUD's text colour on colour D. The option column and the
// texture view, at rest and with the pointer over each text in turn (all
// but the closing strip's, whose hover closes the overlay), at each colour
// of the table, the value a hovered row's slider edits, written inside the
// row, among them.
TEST_F(ArenaCameraLooksTest, EveryTextStandsOutAtEveryColourOfTheCycles) {
  contrast::Leave leave;
  leave.hover = [](const DrawnText& t) { return t.text != "Close Arena Detail"; };
  for (const uint32_t view : {0u, 1u}) {
    SCOPED_TRACE(view ? "the texture view" : "the option column");
    gTextureView = view;
    contrast::ExpectEveryTextStandsOut(gArena, 450, 300, [] { return gFrontEnd.arenaDetailOpen == 1; }, leave);
    // The picture with the pointer over a row: the sixth, a value row with
    // its slider, in the column; the sampling row, beside its text, in the
    // texture view, with the colour sampling on.
    gColorSamplingOn = view;
    At(view ? 225 : 100, view ? 8 : RowY(6));
    contrast::ShootWithTheCycles(gArena, view ? "arena-camera-textures" : "arena-camera-options");
  }
}

// The overlay over the main menu (Ctrl+A there), as the player sees it: its
// option column lies over the menu's large labels, which its translucent
// rows let through.
class ArenaCameraOverTheMenuTest : public ArenaCameraOptionsTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(testsupport::StartGameForTest({.generatedArt = true}));
    gFrontEnd.inGameMenuOpen = 0;
    gArena.screenState = ScreenMainMenu;
    gTextureView = 0;
    At(790, 300);
    testsupport::TapKeys({kCtrl, kA});
    ASSERT_EQ(gFrontEnd.arenaDetailOpen, 1u);
    ASSERT_EQ(gArena.screenState, ScreenMainMenu);
    At(790, 300);
  }
};

// Every text of the overlay stands out from what reaches the screen behind
// it over the main menu's labels, at rest and with the pointer over each of
// its rows, at every colour of the cycles, also where a label shows through
// behind part of a line.
TEST_F(ArenaCameraOverTheMenuTest, EveryTextStandsOutOverTheMenusLabels) {
  contrast::Leave leave;
  leave.hover = [](const DrawnText& t) { return t.ink.right <= 215 && t.text != "Close Arena Detail"; };
  contrast::ExpectEveryTextStandsOut(
      gArena, 790, 300, [] { return gFrontEnd.arenaDetailOpen == 1 && gArena.screenState == ScreenMainMenu; }, leave);
  // Where the menu's labels show through behind part of a line's letters
  // (the median behind them stays dark), the line still reads over them:
  // at rest at every colour of the cycles, and with the pointer over each
  // row at their extremes.
  for (const contrast::Tint& tint : contrast::CycleTints()) {
    contrast::HoldCycles(gArena, tint);
    for (const std::string& f : contrast::ShowThroughFaults(contrast::TextsOfFrame(790, 300))) {
      ADD_FAILURE() << "colour cycles " << tint.name << ", at rest: " << f;
    }
  }
  for (int y = 1 + 17 + 8; y < 1 + 17 * 22; y += 17) {
    for (const contrast::Tint& tint : contrast::ExtremeTints()) {
      contrast::HoldCycles(gArena, tint);
      for (const std::string& f : contrast::ShowThroughFaults(contrast::TextsOfFrame(205, y))) {
        ADD_FAILURE() << "colour cycles " << tint.name << ", pointer at (205, " << y << "): " << f;
      }
      ASSERT_EQ(gFrontEnd.arenaDetailOpen, 1u);
      ASSERT_EQ(gArena.screenState, ScreenMainMenu);
    }
  }
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
