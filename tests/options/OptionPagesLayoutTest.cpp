// No control of an option page lies over another or leaves the 800 x 600
// picture. A page's controls are what one frame of the program draws, at
// rest: its texts (the box their letters fill) and its sliders (track, end
// buttons and knob), from the engine's record of the frame, and the sprites
// the page runs as buttons, toggles and links, where the page's own art
// tables place them.
#include <string>
#include <vector>

#include "tests/options/OptionPageFrames.h"
#include "tests/support/ControlLayout.h"

namespace {
namespace PEXMORA_UNITY_ID {

using optionpages::FrameRecord;
using testsupport::ControlBox;

ControlBox BoxOf(const std::string& name, const Rect& r) { return ControlBox{name, r.left, r.top, r.right, r.bottom}; }

void AddSprite(std::vector<ControlBox>& boxes, const std::string& name, const BOB& b) {
  if (!b.state) return;
  boxes.push_back(ControlBox{name, b.x, b.y, b.x + b.width, b.y + b.height});
}

// The sprites a page runs as controls, by its screen state (and the colour
// page's mode): the tab column's toggles and links, Back, and the page's own
// buttons.
std::vector<ControlBox> PageSprites(uint32_t state) {
  MenuScreens& m = gMenuScreens;
  std::vector<ControlBox> boxes;
  const auto button = [&](int k) { AddSprite(boxes, "page button " + std::to_string(k), m.pageButtons[k]); };
  const bool tabColumn = state == ScreenGameOptions || state == ScreenCheatOptions ||
                         state == ScreenComputerPlayerOptions || state == ScreenCameraOptions ||
                         state == ScreenShapeColorOptions || state == ScreenSoundOptions;
  if (tabColumn) {
    for (int k : {0, 1, 2, 4, 9, 35, 36, 38, 39}) button(k);
  }
  switch (state) {
    case ScreenGameOptions:
      for (int k : {7, 8}) button(k);
      for (int k = 10; k <= 29; ++k) button(k);
      for (int k = 0; k < 3; ++k) AddSprite(boxes, "game options label " + std::to_string(k), m.gameOptionsLabels[k]);
      for (int k = 0; k < 4; ++k) AddSprite(boxes, "ghost row " + std::to_string(k), m.ghostSprites[k]);
      AddSprite(boxes, "left arrow", m.arrows[0]);
      AddSprite(boxes, "right arrow", m.arrows[1]);
      AddSprite(boxes, "block-skin button", m.skinButton);
      AddSprite(boxes, "exit labels", m.exitLabelsArt);
      break;
    case ScreenCheatOptions:
    case ScreenComputerPlayerOptions:
    case ScreenSoundOptions:
      button(32);
      if (state == ScreenSoundOptions) AddSprite(boxes, "extras switch", m.extrasSwitches[0]);
      break;
    case ScreenCameraOptions:
      button(32);
      for (int k = 10; k <= 29; ++k) button(k);
      for (int k = 0; k < 4; ++k) AddSprite(boxes, "ghost row " + std::to_string(k), m.ghostSprites[k]);
      AddSprite(boxes, "camera follow toggle", m.cameraToggles[0]);
      AddSprite(boxes, "camera lock toggle", m.cameraToggles[1]);
      break;
    case ScreenShapeColorOptions: {
      button(32);
      if (m.colorPageMode == 2) break;
      const bool blends = m.colorPageMode == 0;
      for (int k = 0; k < 9; ++k) {
        if (k >= 2 && k <= 5 && !blends) continue;  // the blend toggles: arena blends only
        AddSprite(boxes, "colour button " + std::to_string(k), m.colourButtons[k]);
      }
      // The colours a carry starts from or drops on.
      const auto swatch = [&](const std::string& name, const Emitter& e) {
        boxes.push_back(ControlBox{name, e.x, e.y, e.x + e.w, e.y + e.h});
      };
      swatch("edited colour", gArena.editEmitter);
      for (int k = 0; k < 7; ++k) swatch("shape colour " + std::to_string(k), gArena.shapeColorEmitters[k]);
      if (blends) {
        for (int k = 0; k < 4; ++k) swatch("blend colour " + std::to_string(k), gArena.blendEmitters[k]);
      }
      if (!gArena.hideColorPresets) {
        for (int k = 0; k < 64; ++k) swatch("preset " + std::to_string(k), gArena.emitterPresets[k]);
      }
      break;
    }
    default:
      break;
  }
  return boxes;
}

class OptionPagesLayoutTest : public optionpages::OptionPageFramesP {};

TEST_P(OptionPagesLayoutTest, NoControlOverAnotherOrOffThePicture) {
  const optionpages::OptionPage& page = GetParam();
  ASSERT_NO_FATAL_FAILURE(Show(page));
  const FrameRecord frame = RecordFrame(optionpages::kRestX, optionpages::kRestY);
  std::vector<ControlBox> boxes = PageSprites(page.state);
  // The Back bar's label is the bar's own: written on it, it lies inside it.
  const BOB& back = gMenuScreens.pageButtons[32];
  const auto onTheBackBar = [&](const DrawnText& t) {
    return t.text == "Back" && t.ink.left >= back.x && t.ink.right <= back.x + back.width && t.ink.top >= back.y &&
           t.ink.bottom <= back.y + back.height;
  };
  for (const DrawnText& t : frame.texts) {
    if (!onTheBackBar(t)) boxes.push_back(BoxOf("text \"" + t.text + "\"", t.ink));
  }
  for (const DrawnSlider& s : frame.sliders) {
    boxes.push_back(BoxOf("slider at (" + std::to_string(s.slider->x) + ", " + std::to_string(s.slider->y) + ")",
                          s.box));
  }
  ASSERT_GT(boxes.size(), 3u) << "the page draws its controls";
  for (const std::string& fault : testsupport::LayoutFaults(boxes)) ADD_FAILURE() << fault;
}

INSTANTIATE_TEST_SUITE_P(Pages, OptionPagesLayoutTest, ::testing::ValuesIn(optionpages::OptionPages()),
                         optionpages::PageName);

}  // namespace PEXMORA_UNITY_ID
}  // namespace
