// The option pages as the player sees them, drawn with the generated art of
// the run folder through whole frames of the program: the colour page's
// mode button and slot 48, the labels of every page's art beside (never
// under) its tiles and sliders, and the game options page's player boxes
// with the shapes of the players in play and the blend rows' mode names.
// With PEXMORA_SCREENSHOT_DIR set the pages are kept as pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "app/RunFrame.h"
#include "app/Shell.h"
#include "app/Statics.h"
#include "common/FrontEnd.h"
#include "common/ScreenStates.h"
#include "engine/BobDraw.h"
#include "engine/Display.h"
#include "engine/DrawRecord.h"
#include "engine/Input.h"
#include "engine/PlayerSeat.h"
#include "engine/Slider.h"
#include "engine/TextButton.h"
#include "engine/Transition.h"
#include "engine/filters/FilterCatalogue.h"
#include "options/MenuScreens.h"
#include "platform/Input.h"
#include "tests/TempFolder.h"
#include "tests/app/Screenshot.h"
#include "tests/support/FrameDriving.h"
#include "tests/support/PictureLabels.h"
#include "tumblix/Arena.h"
#include "tumblix/GameTypeSettings.h"
#include "tumblix/Player.h"
#include "tumblix/QuickStart.h"

namespace {
namespace PEXMORA_UNITY_ID {

using testsupport::Frames;
using testsupport::PressKey;
using testsupport::At;
using testsupport::TapAt;

constexpr int kEsc = 0x01;

struct Box {
  int x, y, w, h;
  bool Overlaps(const Box& o) const { return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h; }
};

std::string Describe(const Box& b) {
  char text[64];
  std::snprintf(text, sizeof text, "(%d, %d, %d x %d)", b.x, b.y, b.w, b.h);
  return text;
}

// The labels of a sprite's current frame, in screen places. A label's ink
// is light on a dark panel or dark on a pale card, and stands out of what is
// around it both across and along its row (a panel or a rim does not);
// letters closer than five pixels side by side make one label.
std::vector<Box> LabelBoxes(const BOB& art) {
  std::vector<Box> boxes;
  const Surface* s = art.state ? BobCurrentFrame(&art) : nullptr;
  if (!s) return boxes;
  const int w = art.width, h = art.height;
  const uint16_t key = static_cast<uint16_t>(s->ColorKey());
  const auto light = [&](int x, int y) {
    const uint16_t p = s->Row(y)[x];
    return p == key ? 0.0 : picture_labels::Light(p);
  };
  std::vector<uint8_t> ink(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const uint16_t p = s->Row(y)[x];
      if (p == key) continue;
      const double l = light(x, y);
      if (l > 1.8) {
        double across = l, along = l;
        for (int d = -4; d <= 4; ++d) {
          if (x + d >= 0 && x + d < w) across = std::min(across, light(x + d, y));
          if (y + d >= 0 && y + d < h) along = std::min(along, light(x, y + d));
        }
        ink[static_cast<size_t>(y) * w + x] = across < l - 0.6 && along < l - 0.6 ? 1 : 0;
      } else if (l < 1.2) {
        double across = l, along = l;
        for (int d = -4; d <= 4; ++d) {
          if (x + d >= 0 && x + d < w) across = std::max(across, light(x + d, y));
          if (y + d >= 0 && y + d < h) along = std::max(along, light(x, y + d));
        }
        ink[static_cast<size_t>(y) * w + x] = across > l + 0.6 && along > l + 0.6 ? 1 : 0;
      }
    }
  }
  for (const picture_labels::Label& l : picture_labels::Group(*s, w, h, ink)) {
    boxes.push_back({art.x + l.left, art.y + l.top, l.right - l.left + 1, l.bottom - l.top + 1});
  }
  return boxes;
}

// What a slider covers where it stands: its track with the two end
// buttons, and the caption under or above the knob wherever the knob goes.
std::vector<Box> SliderBoxes(const Slider& s) {
  const int frameY = s.y - s.arrowHeight + 2;
  std::vector<Box> boxes{{s.x - s.arrowWidth, frameY, s.width + 2 * s.arrowWidth, s.arrowHeight}};
  const int captionW = s.width - s.knobWidth + 30;
  if (s.labelMode == 0) boxes.push_back({s.x - 5, frameY + s.arrowHeight - 2, captionW, 14});
  if (s.labelMode == 1) boxes.push_back({s.x - 5, frameY - 12, captionW, 14});
  return boxes;
}

class OptionPagesArtTest : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    testsupport::LinkGeneratedArt();
    ASSERT_NO_FATAL_FAILURE(testsupport::StartQuickGameForTest(4, 40));  // every player has a shape in the arena
  }
  void TearDown() override {
    KeepDrawRecord(false);
    testsupport::StopInputForTest();
    gQuickTumblixSeats = 0;
    gArena.screenState = ScreenMainMenu;
    gMenuScreens.optionsReturnScreen = ScreenMainMenu;
    gMenuScreens.colorPageMode = 0;
    ShutdownGame();
    TempFolderTest::TearDown();
  }
  static GameTypeSettings& S() { return *gArena.settings; }
  // Esc in play opens the options screen on the game options page; the
  // pointer then rests between the tab column and the page.
  static void OpenOptions() {
    At(700, 300);
    At(150, 250);
    PressKey(kEsc);
    ASSERT_EQ(gArena.screenState, ScreenGameOptions);
    At(200, 440);
  }
  // A page shown by its screen state, one frame run on it.
  static void Show(uint32_t state) {
    gArena.screenState = state;
    RunFrame();
    ASSERT_EQ(gArena.screenState, state);
  }
  // Every non-key pixel of the sprite's frame is on the back buffer where
  // the sprite stands.
  static bool Drawn(const BOB& b, int frame) {
    if (!b.state || frame >= b.numFrames || !b.frames[frame]) return false;
    const Surface& s = *b.frames[frame];
    const uint16_t key = static_cast<uint16_t>(s.ColorKey());
    int shown = 0;
    for (int y = 0; y < b.height; ++y) {
      for (int x = 0; x < b.width; ++x) {
        const uint16_t p = s.Row(y)[x];
        if (p == key) continue;
        if (gBackBuffer->Row(b.y + y)[b.x + x] != p) return false;
        ++shown;
      }
    }
    return shown > b.width * b.height / 2;
  }
  static bool FramesDiffer(const BOB& b, int f0, int f1) {
    const Surface& a = *b.frames[f0];
    const Surface& c = *b.frames[f1];
    int differ = 0;
    for (int y = 0; y < b.height; ++y)
      for (int x = 0; x < b.width; ++x) differ += a.Row(y)[x] != c.Row(y)[x];
    return differ > 50;
  }
  static void Shoot(const char* name) { screenshot::Shoot(name); }
};

// The colour page draws its mode button at (400, 424) in the frame of the
// mode shown, and slot 48 at (399, 306); the button's two frames carry
// different labels (each names its mode), and a click on it shows the
// other one.
TEST_F(OptionPagesArtTest, ColourPageDrawsTheModeButtonAndSlot48) {
  OpenOptions();
  TapAt(30, 250);  // the colour tab
  ASSERT_EQ(gArena.screenState, ScreenShapeColorOptions);
  At(300, 440);  // somewhere empty
  const BOB& mode = gMenuScreens.colourButtons[7];
  const BOB& slot48 = gMenuScreens.colourButtons[8];
  ASSERT_NE(mode.state, 0);
  EXPECT_EQ(mode.x, 400);
  EXPECT_EQ(mode.y, 424);
  EXPECT_EQ(mode.width, 80);
  EXPECT_EQ(mode.height, 18);
  ASSERT_EQ(mode.numFrames, 2);
  EXPECT_TRUE(FramesDiffer(mode, 0, 1));
  ASSERT_NE(slot48.state, 0);
  EXPECT_EQ(slot48.x, 399);
  EXPECT_EQ(slot48.y, 306);
  EXPECT_EQ(slot48.width, 80);

  EXPECT_EQ(gMenuScreens.colorPageMode, 0);
  EXPECT_TRUE(Drawn(mode, 0)) << "the mode button names the arena blends";
  EXPECT_TRUE(Drawn(slot48, 0));
  Shoot("colour-page-blends");

  TapAt(440, 432);
  EXPECT_EQ(gMenuScreens.colorPageMode, 1);
  At(300, 440);
  EXPECT_TRUE(Drawn(mode, 1)) << "the mode button names the player colours";
  EXPECT_TRUE(Drawn(slot48, 0));
  Shoot("colour-page-players");

  TapAt(440, 432);
  EXPECT_EQ(gMenuScreens.colorPageMode, 0);
  At(300, 440);
  EXPECT_TRUE(Drawn(mode, 0));
}

// Every label of a page's art lies beside its controls: no label's box
// overlaps a tile or slider of its page, as the page places them.
TEST_F(OptionPagesArtTest, NoLabelLiesUnderATileOrSlider) {
  OpenOptions();
  MenuScreens& m = gMenuScreens;
  struct Page {
    const char* name;
    uint32_t state;
    int colourMode;
    std::vector<const BOB*> art;
    std::vector<int> tiles;                       // fixed tiles where they are built
    std::vector<std::pair<int, int>> movedTiles;  // tile, and its place's index in `moved`
    std::vector<const Slider*> sliders;           // pool sliders the page placed this frame
  };
  const int colourTiles[] = {34, 35, 36, 38, 44, 46, 47, 81, 82};
  std::vector<Page> pages;
  {
    Page p{"computer player", ScreenComputerPlayerOptions, 0, {&m.computerArt}, {}, {}, {}};
    for (int k = 0; k <= 26; ++k) p.tiles.push_back(k);
    p.sliders = {&gIntSliders[30], &gIntSliders[31]};
    pages.push_back(p);
  }
  {
    Page p{"camera", ScreenCameraOptions, 0, {&m.cameraArt}, {30, 31, 32, 33}, {}, {}};
    pages.push_back(p);
  }
  {
    Page p{"sound", ScreenSoundOptions, 0, {&m.soundArt}, {}, {}, {}};
    for (int k = 63; k <= 76; ++k) p.tiles.push_back(k);
    for (int w : {7, 6, 0, 1, 2, 3, 4, 5, 8}) p.sliders.push_back(&gFloatSliders[w]);
    pages.push_back(p);
  }
  {
    Page p{"colour, arena blends", ScreenShapeColorOptions, 0, {&m.colourArt}, {37, 41, 45, 40}, {}, {}};
    p.tiles.insert(p.tiles.end(), std::begin(colourTiles), std::end(colourTiles));
    pages.push_back(p);
  }
  {
    Page p{"colour, player colours", ScreenShapeColorOptions, 1, {&m.colourArt, &m.blendArt}, {}, {}, {}};
    p.tiles.insert(p.tiles.end(), std::begin(colourTiles), std::end(colourTiles));
    for (int k = 84; k <= 91; ++k) p.tiles.push_back(k);
    for (int k = 0; k < 4; ++k) p.movedTiles.push_back({77 + k, k});
    pages.push_back(p);
  }
  {
    Page p{"game options", ScreenGameOptions, 0, {&m.gameOptionsLabels[0], &m.gameOptionsLabels[1],
                                                   &m.gameOptionsLabels[2], &m.exitLabelsArt}, {}, {}, {}};
    p.sliders = {&gIntSliders[0], &gIntSliders[30], &gIntSliders[31], &gIntSliders[32]};
    pages.push_back(p);
  }
  // Tiles 77 to 80 stand above the player columns while the page runs.
  const Box moved[4] = {{239, 80, 0, 0}, {313, 80, 0, 0}, {382, 80, 0, 0}, {455, 80, 0, 0}};
  for (const Page& page : pages) {
    SCOPED_TRACE(page.name);
    m.colorPageMode = page.colourMode;
    Show(page.state);
    std::vector<std::pair<std::string, Box>> controls;
    const auto add = [&](const std::string& name, const Slider& s) {
      for (const Box& b : SliderBoxes(s)) controls.push_back({name, b});
    };
    for (int t : page.tiles) add("tile " + std::to_string(t), gOptionTiles[t]);
    for (const auto& [t, place] : page.movedTiles) {
      Slider s = gOptionTiles[t];
      s.x = moved[place].x, s.y = moved[place].y;
      add("tile " + std::to_string(t), s);
    }
    for (const Slider* s : page.sliders) add("slider", *s);
    // The game options page's speed tiles stack under tile 48.
    if (page.state == ScreenGameOptions) {
      int k = 0;
      for (int t : {48, 49, 51, 50, 52, 53, 43}) {
        Slider s = gOptionTiles[t];
        s.y = gOptionTiles[48].y + 16 * k++;
        add("tile " + std::to_string(t), s);
      }
    }
    int labels = 0;
    for (const BOB* art : page.art) {
      for (const Box& label : LabelBoxes(*art)) {
        ++labels;
        for (const auto& [name, control] : controls) {
          EXPECT_FALSE(label.Overlaps(control)) << "label " << Describe(label) << " under " << name << " "
                                                << Describe(control);
        }
      }
    }
    EXPECT_GT(labels, 0) << "the page's art has labels";
    if (page.state == ScreenComputerPlayerOptions) {
      RunFrame();  // one more frame of the page at rest
      Shoot("options-computer-player");
    }
  }
}

// Every row of the computer-player page is named on its left: each tile and
// the two sliders under tile 26 have a label of the page's art just left of
// their track, on the track's rows (the groups by their counts, 4 to 1, the
// lone column by name).
TEST_F(OptionPagesArtTest, EveryComputerPlayerRowIsNamed) {
  OpenOptions();
  Show(ScreenComputerPlayerOptions);
  RunFrame();
  const std::vector<Box> labels = LabelBoxes(gMenuScreens.computerArt);
  std::vector<std::pair<std::string, const Slider*>> rows;
  for (int t = 0; t <= 26; ++t) rows.push_back({"tile " + std::to_string(t), &gOptionTiles[t]});
  rows.push_back({"valley penalty", &gIntSliders[30]});
  rows.push_back({"mistakes", &gIntSliders[31]});
  for (const auto& [name, s] : rows) {
    const int left = s->x - s->arrowWidth, top = s->y - s->arrowHeight + 2, bottom = top + s->arrowHeight;
    bool named = false;
    for (const Box& l : labels) {
      named = named || (l.x + l.w <= left && l.x + l.w >= left - 40 && l.y < bottom && l.y + l.h > top);
    }
    EXPECT_TRUE(named) << name << " at (" << s->x << ", " << s->y << ") has no label on its left";
  }
}

// Slot 48 stands over the edited colour's swatch, and a click in its middle
// starts or stops that colour's cycling: its label says so ("Colour Cycle",
// no longer "Presets"). The label's letters span the width the name takes
// at the largest size that fits the 80-pixel button.
TEST_F(OptionPagesArtTest, Slot48NamesTheEditedColoursCycle) {
  OpenOptions();
  gMenuScreens.colorPageMode = 0;
  Show(ScreenShapeColorOptions);
  const BOB& slot48 = gMenuScreens.colourButtons[8];
  ASSERT_TRUE(Drawn(slot48, 0));
  const auto fitted = [](const char* name) {
    int px = 12;
    while (px > 9 && MeasureTextWidth(name, -px, "Arial", 1) > 74) --px;
    return MeasureTextWidth(name, -px, "Arial", 1);
  };
  // The letters: the pixels inside the button's rim that are lighter than
  // its slate.
  const Surface& f = *slot48.frames[0];
  int left = slot48.width, right = -1;
  for (int y = 3; y < slot48.height - 3; ++y) {
    for (int x = 3; x < slot48.width - 3; ++x) {
      if (picture_labels::Light(f.Row(y)[x]) <= 1.3) continue;
      left = std::min(left, x);
      right = std::max(right, x);
    }
  }
  const int widest = right - left + 1;
  EXPECT_NEAR(widest, fitted("Colour Cycle"), 4);
  EXPECT_GT(std::abs(widest - fitted("Presets")), 10);
}

// In player-colour mode the captions under the computer's and the inactive
// shapes' sliders ("19" and "20" and the like, at y 184) lie whole on the
// page: no edge of the blend art runs through them. Every pixel behind a
// caption is of the pale card.
TEST_F(OptionPagesArtTest, PlayerColourCaptionsLieWholeOnTheCard) {
  OpenOptions();
  gMenuScreens.colorPageMode = 1;
  Show(ScreenShapeColorOptions);
  KeepDrawRecord(true);
  RunFrame();
  int captions = 0;
  for (int t : {89, 91}) {
    const Slider& s = gOptionTiles[t];
    for (const DrawnText& d : DrawnTexts()) {
      if (d.ink.top < 184 || d.ink.top >= 200 || d.ink.left < s.x - 10 || d.ink.left > s.x + s.width + 10) continue;
      ++captions;
      SCOPED_TRACE("tile " + std::to_string(t) + "'s caption \"" + d.text + "\"");
      for (int row = d.ink.top; row < d.ink.bottom; ++row) {
        for (int col = d.ink.left; col < d.ink.right; ++col) {
          const uint16_t p = d.behind[static_cast<size_t>(row - d.ink.top) * d.ink.Width() + (col - d.ink.left)];
          EXPECT_GT(picture_labels::Light(p), 2.2) << "a dark line behind the caption at (" << col << ", " << row << ")";
        }
      }
    }
  }
  KeepDrawRecord(false);
  EXPECT_EQ(captions, 2);
}

// In play, the four player boxes show each playing player's whole-shape
// sprite over the front end's box sprite at alpha 150; a player taken out
// of play shows none. The blend rows name their modes.
TEST_F(OptionPagesArtTest, PlayerBoxesShowThePlayersShapes) {
  OpenOptions();
  ASSERT_EQ(S().ReadWord(13), 4);
  // The colours the whole-shape sprites show. (The box shows the shape the
  // player had when the page drew, before play stepped in the same frame.)
  std::set<uint16_t> shapeColours;
  for (const BOB* bob : gArena.shapeBobs) {
    for (int f = 0; bob && f < bob->numFrames; ++f) {
      const Surface* s = bob->frames[f];
      if (!s) continue;
      for (int y = 0; y < s->Height(); ++y)
        for (int x = 0; x < s->Width(); ++x)
          if (s->Row(y)[x] != s->ColorKey()) shapeColours.insert(s->Row(y)[x]);
    }
  }
  const auto shapePixels = [&](int k) {
    int n = 0;
    for (int y = 41; y < 89; ++y)
      for (int x = 186 + 82 * k; x < 244 + 82 * k; ++x) n += shapeColours.count(gBackBuffer->Row(y)[x]) != 0;
    return n;
  };
  for (int k = 0; k < 4; ++k) EXPECT_GT(shapePixels(k), 150) << "player " << k + 1 << "'s shape in its box";
  Shoot("options-game-options");

  // The box: the box sprite at alpha 150 over the backdrop, so its inside
  // lies between the backdrop and the box colour, lit by neither alone.
  const Surface& backdrop = *gMenuScreens.optionsBackdrop.frames[0];
  const auto between = [](int v, int a, int b) { return v >= std::min(a, b) && v <= std::max(a, b); };
  int blended = 0, flat = 0;
  for (int y = 42; y < 88; ++y) {
    const int x = 187;
    const uint16_t p = gBackBuffer->Row(y)[x], under = backdrop.Row(y)[x];
    if (shapeColours.count(p)) continue;
    flat += p == 0x18c3;
    const uint16_t c = 0x18c3;
    blended += between(p >> 11, under >> 11, c >> 11) && between((p >> 5) & 63, (under >> 5) & 63, (c >> 5) & 63) &&
               between(p & 31, under & 31, c & 31) && p != under;
  }
  EXPECT_EQ(flat, 0) << "no flat fill";
  EXPECT_GT(blended, 30);

  // The blend rows: "%d: %s" with the mode's name, in black on the pale
  // sheet.
  const struct {
    int y, word, mode;
  } rows[] = {{175, 111, 3}, {190, 116, 13}, {205, 115, 18}};
  for (const auto& r : rows) S().WriteWord(r.word, r.mode);
  RunFrame();
  for (const auto& r : rows) {
    char expected[64];
    std::snprintf(expected, sizeof expected, "%d: %s", r.mode, gBlendModeNames[r.mode]);
    SCOPED_TRACE(expected);
    Surface* alone = CreateOffscreenSurface(800, 600, kSystemMemory, 0);
    alone->Fill(0xFFFF, nullptr);
    DrawTextButton(alone, expected, 340, r.y, 100, 20, -11, "Arial", 1, 20, 1, 0, 1);
    int ink = 0, shown = 0;
    for (int y = r.y; y < r.y + 20; ++y) {
      for (int x = 340; x < 440; ++x) {
        if (alone->Row(y)[x] != 0) continue;
        ++ink;
        shown += gBackBuffer->Row(y)[x] == 0;
      }
    }
    ReleaseSurface(alone);
    EXPECT_GT(ink, 40);
    EXPECT_EQ(shown, ink);
  }

  // Player 4 out of play: the page clears its shape and the box is empty.
  TapAt(460, 10);
  ASSERT_EQ(S().ReadWord(13), 3);
  At(200, 440);
  EXPECT_EQ(shapePixels(3), 0);
  for (int k = 0; k < 3; ++k) EXPECT_GT(shapePixels(k), 150) << k;
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
