// The picture settings' colour-blend panel: the selected picture's blend
// switch, strength, speed and mode, the preview strip of its colour cycle,
// the seven palettes, the shuffles and the switch of all blends.
#include <cstdio>

#include "engine/ColorMath.h"
#include "engine/Panels.h"
#include "engine/Slider.h"
#include "engine/filters/FilterCatalogue.h"
#include "options/MenuScreens.h"
#include "platform/Random.h"
#include "scenery/Emitters.h"
#include "scenery/LevelScenery.h"
#include "scenery/editors/PictureSettings.h"
#include "scenery/editors/SettingsWidgets.h"
#include "tumblix/Arena.h"
#include "tumblix/GameTypeSettings.h"

using namespace settings_ui;

namespace {

// The custom palettes' swatches in the press record.
const char* const kPaletteNames[7] = {"palette 1", "palette 2", "palette 3", "palette 4",
                                      "palette 5", "palette 6", "palette 7"};

// Packs three colour parts into 5, 6 and 5 bits, cutting fractions off. Parts above 1 count as 1;
// negatives and NaN fail the first test and give 0. For {1.0, 0.5, 0.0} the parts are 31, 31 and
// 0, which pack to 0xFBE0.
uint16_t Rgb565(const float c[3]) {
  auto v = [](float x, int top) {
    if (!(x > 0.0f)) return 0;
    if (x > 1.0f) x = 1.0f;
    return static_cast<int>(x * top);
  };
  return static_cast<uint16_t>((v(c[0], 31) << 11) | (v(c[1], 63) << 5) | v(c[2], 31));
}

// Shows what the emitter cycles through: the spectrum picture for mode 1, start and end colour
// side by side for modes 2 and 3, and the colour list as a ramp for other modes.
void PreviewStrip(FrontEnd& fe, const Emitter& e, int X, int Y, int W) {
  (void)fe;
  if (e.mode == 1) {
    BOB& art = gMenuScreens.spectrumArt;
    if (art.frames[0]) {
      // A clone is moved instead of the shared menu art, which keeps its own place; the clone has
      // to be destroyed after drawing.
      BOB placed;
      CloneBob(&art, &placed);
      placed.x = X;
      placed.y = Y + 145;
      DrawBobScaled(&placed, W, 15, gBackBuffer, 0);
      DestroyBob(&placed);
    }
  } else if (e.mode == 2 || e.mode == 3) {
    FillRectangle(X + 1, Y + 145, X + W / 2, Y + 160, Rgb565(e.startColour), gBackBuffer);
    FillRectangle(X + W / 2, Y + 145, X + 2 * (W / 2), Y + 160, Rgb565(e.endColour), gBackBuffer);
  } else {
    ColorRamp ramp;
    // The count bounds the copy loop below, so it is held to 0..20 before use.
    ramp.count = e.colourCount < 0 ? 0 : e.colourCount > 20 ? 20 : e.colourCount;
    for (int k = 0; k < ramp.count; ++k) {
      for (int j = 0; j < 3; ++j) ramp.colors[k][j] = e.colourList[k][j];
    }
    DrawColorBar(0, X, Y + 145, W, 15, ramp);
  }
}

}  // namespace

void RunBlendPanel(FrontEnd& fe, LevelScenery& sc) {
  (void)sc;
  fe.panelHeight[1] = 160;
  // While hidden, the panel is just a bar at 550. A press on it sets the full position again, and
  // the return leaves the panel itself to the next frame.
  if (gBlendPanelHidden == 1) {
    gPanel = "";
    fe.panelTop[1] = 550;
    fe.panelLeft[1] = 0;
    if (Button("View Blend Details", 0, 550, fe.panelWidth[1], 18, 0, 551, fe.panelWidth[1], 18, 13, gColours.a, 130,
               80)) {
      gBlendPanelHidden = 0;
      fe.panelTop[1] = 370;
      fe.panelLeft[1] = 10;
    }
    return;
  }
  const int X = fe.panelLeft[1], Y = fe.panelTop[1], W = fe.panelWidth[1];
  Fill(X, Y, W, 160, gColours.a, 130);
  Fill(X, Y, W, 20, kDark, 80);
  Fill(X, Y, W, 20, kDark, 80);
  BeginPanel("blend panel", X, Y, W, 160);
  // During a panel drag only the background is drawn, so no control here can react to the mouse
  // that is moving a panel.
  if (fe.draggedPanel != -1) return;
  int32_t p = gSettingsPicture;
  // Corrects only the local copy; gSettingsPicture keeps its value.
  if (p < 0 || p >= kLevelPictures) p = 0;
  int32_t& mode = gPictureBlendMode[p];
  // Both references lead to the live data, so the button, sliders and palette swatches below act
  // at once with no separate apply step.
  Emitter& blend = gArena.look.pictureBlends[p];
  if (Button(mode != 0 ? "Use Color Blend For Picture: Yes" : "Use Color Blend For Picture: No", X, Y, W, 20, X, Y + 3,
             W, 25, 12, gColours.a, 130, 80)) {
    // Switching on picks a random mode from 1 to 24: a remainder of 0 gives 1, and 23 gives 24.
    // Mode 25 is reached only with the slider. Switching off sets 0, so the earlier mode is not
    // remembered.
    mode = mode < 1 ? plat::Random() % 24 + 1 : 0;
  }
  char text[64];
  Fill(X, Y + 20, W / 2, 40, kDark, 80);
  Fill(X, Y + 20, W / 2, 40, kDark, 80);
  Text("Blend Strength", X, Y + 21, W / 2, 20, 11, true);
  std::snprintf(text, sizeof text, "%d", gPictureBlendStrength[p]);
  Text(text, X, Y + 47, W / 2, 20, 11, true);
  IntSlider("blend strength", 22, Scaled(X + 15), Scaled(Y + 46), 80, 0, 255, &gPictureBlendStrength[p]);
  Fill(X + W / 2, Y + 20, W / 2, 40, kDark, 80);
  Fill(X + W / 2, Y + 20, W / 2, 40, kDark, 80);
  Text("Blend Speed", X + W / 2, Y + 21, W / 2, 20, 11, true);
  std::snprintf(text, sizeof text, "%.0f", static_cast<double>(blend.speed));
  Text(text, X + W / 2, Y + 47, W / 2, 20, 11, true);
  FloatSlider("blend speed", 20, Scaled(X + W / 2 + 15), Scaled(Y + 46), 80, 0.0f, 200.0f, &blend.speed);
  Fill(X, Y + 60, W, 40, kDark, 80);
  Fill(X, Y + 60, W, 40, kDark, 80);
  // Has to come before the name lookup, which uses the mode as an index.
  if (mode < 0 || mode > 25) mode = 0;
  Text(gBlendModeNames[mode] ? gBlendModeNames[mode] : "", X, Y + 81, W, 20, 13, true);
  IntSlider("blend mode", 23, Scaled(X + 15), Scaled(Y + 76), 185, 0, 25, &mode);
  PreviewStrip(fe, blend, X, Y, W);
  Text("Custom Pallets     4        5        6        7 ", X + 10, Y + 125, 220, 20, 11, false);
  GameTypeSettings* s = gArena.settings;
  const bool on = s && s->pictureBlends == 1;
  // Button is called before s is tested, so without settings it still shows, reading "Blends Off",
  // and a press changes nothing.
  if (Button(on ? "Blends On" : "Blends Off", X, Y + 145, W / 3, 15, X, Y + 145, W / 3, 15, 11, kNone, 0, 100) && s) {
    s->pictureBlends = (s->pictureBlends + 1) % 2;
  }
  if (Button("Hide ", X + 2 * (W / 3), Y + 145, W / 3, 15, X + 2 * (W / 3), Y + 145, W / 3, 15, 11, kNone, 0, 100)) {
    gBlendPanelHidden = 1;
  }
  // "Shuffle": button 0 shuffles the palettes; button 1, held, the pictures' colours.
  {
    const int sx = X + W / 3, sy = Y + 145, sw = W / 3;
    NoteButton(sx, sy, sw, 15);
    NotePressableButton("Shuffle", sx, sy, sw, 15);
    if (Over(sx, sy, sw, 15)) {
      Fill(sx, sy, sw, 15, gColours.d, 130);
      gControlActive = true;
      // Button 0 needs a fresh release and so acts once per click. Button 1 is tested without one
      // and acts again in each frame it is held. With both down, button 0 wins.
      const bool left = gMouseReleased && gMouseButtons[0];
      if (left || gMouseButtons[1]) {
        gMouseReleased = 0;
        NoteButtonTaken("Shuffle", sx, sy, sw, 15);
        if (left) gArena.ShuffleBlendPalettes();
        else gArena.ShufflePictureBlends(0);
      }
    } else {
      Fill(sx, sy, sw, 15, kDark, DarkUnderWhiteText(sx, sy, sw, 15, 100));
    }
    Caption("Shuffle", sx, sy, sw, 15, 11, true);
  }
  for (int i = 0; i < 7; ++i) {
    Emitter& palette = gArena.blendPalettes[i];
    // The palettes' colours move on only in frames where this loop runs; hiding or dragging the
    // panel stops this step.
    AnimateColor(&palette);
    // Swatches are 23 wide at a step of 30, so the seventh spans X + 190 to X + 213. The hover and
    // press boxes repeat these numbers and must change with them.
    FillRectangle(X + 10 + 30 * i, Y + 110, X + 33 + 30 * i, Y + 120, Rgb565(palette.colour), gBackBuffer);
    NoteControlRect("palette", gPanel, X + 10 + 30 * i, Y + 110, 23, 10);
    NotePressableButton(kPaletteNames[i], X + 10 + 30 * i, Y + 110, 23, 10);
    if (Over(X + 10 + 30 * i, Y + 110, 23, 10)) {
      Fill(X + 8 + 30 * i, Y + 108, 27, 14, kDark, 80);
      gControlActive = true;
      if (TakePress()) {
        NoteButtonTaken(kPaletteNames[i], X + 10 + 30 * i, Y + 110, 23, 10);
        CopyEmitter(&palette, &blend, 1);
      }
    }
  }
}
