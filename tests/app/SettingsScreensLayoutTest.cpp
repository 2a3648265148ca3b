// The particle tuning panel (every tab), the particle settings screen, the
// picture settings screen over a game and the grid editor, through whole
// frames of the program with a layout watch on: no control covers another
// or leaves its panel or the 800 x 600 picture, and every text a frame
// draws is one the screen noted.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/filters/FilterCatalogue.h"
#include "engine/filters/SlotFilters.h"
#include "options/ParticleTuning.h"
#include "scenery/TimedReload.h"
#include "scenery/editors/GridEditor.h"
#include "scenery/editors/PictureSettings.h"
#include "scenery/effects/ParticleSettingsScreen.h"
#include "tests/app/FrontEndFrames.h"
#include "tests/app/PlacedLayout.h"
#include "tumblix/QuickStart.h"

namespace {
namespace PEXMORA_UNITY_ID {

using namespace front_end_test;

constexpr uint8_t kF3 = 0x3D;

class SettingsScreensLayoutTest : public FrontEndFrames {
 protected:
  void TearDown() override {
    gMenuScreens.colorPageMode = 0;
    gParticleTab = 0;
    gParticleSection = 1;
    gSettingsHudLocked = 1;
    gPicturePanelHidden = gBlendPanelHidden = gFilterPanelHidden = 0;
    gFilterPanelMode = 0;
    gSceneryLoadOn = 0;
    gSceneryLoadMode = 0;
    gFrontEnd.resetSettingsLayout = 1;
    gGridEditorStage = 1;
    FrontEndFrames::TearDown();
  }
  static void Check(const std::string& row, const char* must, const char* shot = nullptr,
                    const placed_layout::Pick& pick = {}) {
    placed_layout::CheckFrame(row, [] { Frame(); }, must, shot, pick);
  }
  // A quick game of Tumblix running.
  static void Play() {
    ASSERT_EQ(StartQuickTumblix(1), 1);
    gArena.screenState = ScreenTumblixPlay;
    MoveTo({450, 300});
  }
  // The picture settings (F3) over a quick game.
  static void OpenPictureSettings() {
    ASSERT_NO_FATAL_FAILURE(Play());
    testsupport::HoldKeys({kF3});
    Frame();
    testsupport::HoldKeys({});
    MoveTo({450, 300});
    ASSERT_EQ(gArena.screenState, ScreenPictureSettings);
  }
};

// The particle link of the game options opens the panel; each of its six
// tabs, with every row's slider run once before the frame checked.
TEST_F(SettingsScreensLayoutTest, EveryParticleTabKeepsItsLabelsClearOfTheSliders) {
  ASSERT_NO_FATAL_FAILURE(Play());
  Tap({kEsc});
  ASSERT_EQ(gArena.screenState, ScreenGameOptions);
  Click({40, 221});
  ASSERT_EQ(gArena.screenState, ScreenShapeColorOptions);
  ASSERT_EQ(gMenuScreens.colorPageMode, 2);
  MoveTo({600, 300});
  for (int tab = 0; tab < 6; ++tab) {
    gParticleTab = tab;
    Check(std::string("particle tab \"") + kParticleTabLabels[tab] + "\"", "colorChangeStartFraction:---%f",
          tab == 0 ? "particle-tuning-panel" : nullptr);
  }
}

// The particle settings screen of the tools menu, with each section chosen
// and the numbers at their widest.
TEST_F(SettingsScreensLayoutTest, TheParticleSettingsScreenKeepsEveryControlClear) {
  gArena.screenState = ScreenEditors;
  gEditorSelector = 2;
  MoveTo({700, 300});
  gParticleTime[0] = gParticleTime[1] = 1000;
  gParticleTime[2] = 3000;
  for (int section = 1; section <= 3; ++section) {
    gParticleSection = section;
    Check("section " + std::to_string(section), "save and exit", section == 2 ? "particle-settings-layout" : nullptr);
  }
}

// The picture settings screen over a game (F3): its panels where the
// layout puts them, each hidden, the filter panel in both modes.
TEST_F(SettingsScreensLayoutTest, ThePictureSettingsKeepEveryControlClear) {
  ASSERT_NO_FATAL_FAILURE(OpenPictureSettings());
  Check("the panels", "picture panel", "picture-settings");
  gFilterPanelMode = 1;
  Check("the filter panel in picture mode", "filter panel");
  gFilterPanelMode = 0;
  gSceneryLoadOn = 1;
  for (int mode = 0; mode < 3; ++mode) {
    gSceneryLoadMode = mode;
    Check("the load box, mode " + std::to_string(mode), "load box");
  }
  gPicturePanelHidden = gBlendPanelHidden = gFilterPanelHidden = 1;
  Check("every panel hidden", "button");
  gPicturePanelHidden = gBlendPanelHidden = gFilterPanelHidden = 0;
}

// The filter panel at every stop of its ring, in both modes, each reached
// by a click on its "Next": every parameter's label and value stay clear of
// their slider, whole (the longest names among them: "vibranceIncrease",
// "intensityFactor", Halftone V2's "Lightening Factor" and "Darkening
// Factor", Glow V2's "Reduction Factor").
TEST_F(SettingsScreensLayoutTest, EveryFilterOfThePanelKeepsItsRowsClear) {
  ASSERT_NO_FATAL_FAILURE(OpenPictureSettings());
  const auto next = [] {
    const int x = gFrontEnd.panelLeft[2], y = gFrontEnd.panelTop[2], w = gFrontEnd.panelWidth[2];
    Click({x + w * 3 / 4, y + 75});
    MoveTo({450, 300});
  };
  for (const uint32_t mode : {0u, 1u}) {
    gFilterPanelMode = mode;
    const auto shown = [mode] {
      return mode == 0 ? gArena.settings->screenFilter : static_cast<int>(gFilterSlotType[gSettingsPicture]);
    };
    const int first = shown();
    const int stops = mode == 0 ? gScreenFilterCount + 1 : kSlotFilterTypes;
    for (int stop = 0; stop < stops; ++stop) {
      Check(std::string(mode == 0 ? "screen filter " : "picture filter ") + std::to_string(shown()), "filter panel");
      next();
    }
    EXPECT_EQ(shown(), first) << "the ring comes round";
  }
}

// The grid editor, on its first frame and on, with each block chosen.
TEST_F(SettingsScreensLayoutTest, TheGridEditorKeepsItsButtonsClear) {
  gArena.screenState = ScreenGridEditor;
  gGridEditorStage = 1;
  MoveTo({400, 300});
  for (int block : {0, 50, 111}) {
    gGridEditorBlock = block;
    Check("block " + std::to_string(block), "CLEAR", block == 0 ? "grid-editor-layout" : nullptr);
  }
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
