// The picture settings screen's frame, the picture panel, the HUD lock and
// the panel dragging.
#include "scenery/editors/PictureSettings.h"

#include <cstdio>

#include "common/FrameState.h"
#include "common/FrontEnd.h"
#include "engine/Bob.h"
#include "engine/BobDraw.h"
#include "engine/Display.h"
#include "engine/Input.h"
#include "engine/Slider.h"
#include "scenery/LevelScenery.h"
#include "scenery/editors/SettingsWidgets.h"
#include "scores/Hud.h"
#include "tumblix/Arena.h"

// Index into the hundred-entry picture arrays. StepSettingsPicture and EditPictureSettings derive
// it from scenery.settingsPosition, a place in the draw order, so the two have to change together.
int32_t gSettingsPicture = 0;
uint32_t gPictureFilterOn[kLevelPictures] = {};
// -1 when no alternate is forced, otherwise a copy of the forced alternate number that
// StepPictureAlternate has just stored.
int32_t gAlternateShown = -1;
uint32_t gSettingsHudLocked = 1;
uint32_t gPicturePanelHidden = 0;
uint32_t gBlendPanelHidden = 0;
uint32_t gFilterPanelHidden = 0;
uint32_t gFilterPanelMode = 0;

namespace settings_ui {
Colours gColours;
bool gControlActive = false;
const char* gPanel = "";
}  // namespace settings_ui

using namespace settings_ui;

namespace {

constexpr int kKeyLeftShift = 0x2A;

bool ValidPicture(int32_t p) { return p >= 0 && p < kLevelPictures; }

// Packs a float colour into 16 bits, red on top. Every channel is scaled to 0..31, green too,
// whose value is shifted by 6 so that its lowest bit stays 0: 1.0 in all three gives 0xFFDF. A NaN
// fails the first test and counts as 0.
uint16_t Pack(const Emitter& e) {
  auto c = [](float v) {
    if (!(v > 0.0f)) return 0u;
    if (v > 1.0f) v = 1.0f;
    return static_cast<uint32_t>(v * 31.0f);
  };
  return static_cast<uint16_t>(((c(e.colour[0]) & 31u) << 11) | ((c(e.colour[1]) & 63u) << 6) | (c(e.colour[2]) & 31u));
}

}  // namespace

// Two pictures may claim the same position: the later one moves up to the next free entry. Orders
// 0, 0, 1 for pictures 0, 1, 2 give entries 0, 1, 2, because picture 1 has already taken the place
// picture 2 asks for. A picture whose order is out of range, or that finds no free entry above it,
// is left out of the list.
void BuildDrawOrderList(const PictureLevelFrame& frame, int32_t list[kLevelPictures]) {
  for (int k = 0; k < kLevelPictures; ++k) list[k] = -1;
  const int count = FramePictureCount(frame);
  for (int i = 0; i < count; ++i) {
    int k = frame.pictureRecord[i].drawOrder;
    if (k < 0 || k >= kLevelPictures) continue;
    while (k < kLevelPictures && list[k] != -1) ++k;
    if (k < kLevelPictures) list[k] = i;
  }
}

// Walks a ring of count positions. With picture 0 at position 0, nothing at 1 and picture 1 at 2,
// a step of +1 from 0 passes the gap and selects picture 1 at position 2. The last try lands on
// the starting position again, so a lone picture selects itself and still gives 1.
int StepSettingsPicture(LevelScenery& scenery, int step) {
  const int count = scenery.PictureCount();
  if (count <= 0) return 0;
  int32_t list[kLevelPictures];
  BuildDrawOrderList(scenery.activeFrame, list);
  int pos = scenery.settingsPosition;
  if (pos < 0 || pos >= count) pos = 0;
  // A gap in the draw orders leaves positions without a picture: walk on
  // past them, at most once round the ring.
  for (int tries = 0; tries < count; ++tries) {
    pos += step >= 0 ? 1 : -1;
    if (pos >= count) pos = 0;
    if (pos < 0) pos = count - 1;
    if (list[pos] != -1) {
      scenery.settingsPosition = pos;
      gSettingsPicture = list[pos];
      return 1;
    }
  }
  return 0;
}

// The forced choice is a pair, a level frame and an alternate in it, with -1 in both for no
// choice. Both are references into the scenery, so they hold the new choice before the reload at
// the end. Alternates count from 0 up to and including alternatePictures.
void StepPictureAlternate(LevelScenery& scenery, int32_t p, int step, bool leftShift) {
  if (!ValidPicture(p)) return;
  int32_t& a = scenery.forcedAlternate[p];
  int32_t& f = scenery.forcedFrame[p];
  if (f < -1 || f >= kLevelFrames) f = -1;
  if (step < 0) {
    a -= 1;
    // Stepping back below alternate 0 goes to the last alternate of the frame before: frame 2,
    // alternate 0 becomes frame 1 with its highest alternate. From frame 0, or with nothing
    // forced, the choice is cleared.
    if (a < 0) {
      if (f >= 1) {
        a = scenery.levelImage.frames[f - 1].pictureRecord[p].alternatePictures;
        f -= 1;
      } else {
        a = f = -1;
      }
    }
  } else if (step > 0) {
    a += 1;
    if (f == -1) f = 0;
    // Left shift skips the alternates that remain and goes straight to the next frame. From no
    // choice, a plain step gives frame 0, alternate 0. The next frame is entered only if it uses
    // this picture.
    if (a > scenery.activeFrame.pictureRecord[p].alternatePictures || leftShift) {
      // Past the last frame there is no next one: back to no forced choice.
      if (f + 1 < kLevelFrames && scenery.levelImage.frames[f + 1].pictureRecord[p].usePicture == 1) {
        f += 1;
        a = 0;
      } else {
        a = f = -1;
      }
    }
  } else {
    a = f = -1;
  }
  gAlternateShown = a;
  // The picture is freed before it is loaded again, and both calls name only picture p, so the
  // other pictures are not asked for.
  scenery.FreeLevel(0, p);
  scenery.LoadLevel(-1, 0, p, nullptr);
}

// The longer side is fitted first, and the other one takes over if it would leave the box. At
// scale 1 a 400 x 300 picture starts as 200 x 150, which is too high, and ends as 66 x 50. The
// products are taken in 64 bits so that large sizes don't overflow. The outputs are left alone
// when 0 is returned.
int FitPreview(int width, int height, float scale, int* outWidth, int* outHeight) {
  if (width <= 0 || height <= 0) return 0;
  const int boxW = static_cast<int>(200 * scale), boxH = static_cast<int>(50 * scale);
  int w, h;
  if (width >= height) {
    w = boxW;
    h = static_cast<int>(static_cast<int64_t>(height) * boxW / width);
    if (h > boxH) {
      h = boxH;
      w = static_cast<int>(static_cast<int64_t>(width) * boxH / height);
    }
  } else {
    h = boxH;
    w = static_cast<int>(static_cast<int64_t>(width) * boxH / height);
    if (w > boxW) {
      w = boxW;
      h = static_cast<int>(static_cast<int64_t>(height) * boxW / width);
    }
  }
  *outWidth = w;
  *outHeight = h;
  return 1;
}

namespace {

// The preview of step 5: the clone keeps the picture's own size (the whole
// picture is the source of the stretch) and is drawn at the fitted size.
struct PreviewFit {
  bool ready = false;
  int width = 0, height = 0;
};

// The picture panel; returns true when picture p was loaded again.
bool RunPicturePanel(FrontEnd& fe, LevelScenery& sc, const PreviewFit& preview) {
  const int X = fe.panelLeft[0], Y = fe.panelTop[0], W = fe.panelWidth[0], H = fe.panelHeight[0];
  const Colours& c = gColours;
  // A hidden panel shrinks to one bar, whose button brings it back; none of its other controls
  // runs.
  if (gPicturePanelHidden == 1) {
    gPanel = "";
    if (Button("View Picture Details", X, Y, W, 18, X, Y + 1, W, 18, 13, c.a, 130, 80)) {
      gPicturePanelHidden = 0;
      fe.panelLeft[0] = 10;
      fe.panelTop[0] = 10;
    }
    return false;
  }
  Fill(X, Y, W, H, c.a, 130);
  Fill(X, Y, W, 18, kDark, 80);
  BeginPanel("picture panel", X, Y, W, H);
  // While any panel is being dragged this one is drawn as an empty box, so no button or slider in
  // it can react to the moving pointer.
  if (fe.draggedPanel != -1) {
    Fill(X, Y, W, H, c.a, 130);
    Fill(X, Y, W, H, kDark, 80);
    return false;
  }
  const int count = sc.PictureCount();
  // Taken once for the whole pass: ">>" and "<<" below change gSettingsPicture, but the rest of
  // this frame still shows and edits the picture it began with.
  const int32_t p = gSettingsPicture;
  const bool have = count > 0 && ValidPicture(p);
  // Stands in for the record when there is no picture, so that the reference r is valid either
  // way.
  PictureRecord dummy{};
  PictureRecord& r = have ? sc.activeFrame.pictureRecord[p] : dummy;
  char text[128];
  std::snprintf(text, sizeof text, "Draw Picture %d of %d-%s", sc.settingsPosition + 1, count,
                r.usePicture != 0 ? "Yes" : "No");
  if (ButtonHover("draw picture switch", X, Y, 150, 18, c.a, 130, 80)) {
    if (have) r.usePicture = r.usePicture == 0 ? 1 : 0;
  }
  Caption(text, X + 3, Y + 3, 150, 20, 11, false);
  if (Button(">>", X + 185, Y, 35, 17, X + 185, Y + 1, 35, 20, 15, c.a, 130, 130)) StepSettingsPicture(sc, 1);
  if (Button("<<", X + 150, Y, 35, 17, X + 150, Y + 1, 35, 20, 15, c.a, 130, 130)) StepSettingsPicture(sc, -1);
  // Alternates.
  int sum = 0;
  if (have) {
    for (int k = 0; k < kLevelFrames; ++k) {
      const int32_t n = sc.levelImage.frames[k].pictureRecord[p].alternatePictures;
      // Negative counts are ignored, and adding stops once the sum has reached a million.
      if (n > 0 && sum < 1'000'000) sum += n;
    }
  }
  Fill(X, Y + 93, W / 2, 40, kDark, 80);
  Fill(X, Y + 93, W / 2, 15, kDark, 80);
  std::snprintf(text, sizeof text, "%d Alternate Images", sum);
  Text(text, X, Y + 95, W / 2, 20, 11, true);
  const int cw = (W / 2) / 3;
  bool reloaded = false;
  const bool shift = (gKeyState[kKeyLeftShift] & 0x80) != 0;
  // The button comes before the test of have, so it is drawn and takes its press even when there
  // is no picture to act on.
  if (Button("<<", X, Y + 108, cw, 25, X, Y + 112, cw, 25, 15, kNone, 0, 80) && have) {
    StepPictureAlternate(sc, p, -1, shift);
    reloaded = true;
  }
  {
    // The middle button ends where ">>" begins (at X + 1 + 2c).
    const bool forced = have && sc.forcedAlternate[p] != -1;
    const bool hover = Over(X + 1 + cw, Y + 108, cw, 25);
    NoteButton(X + 1 + cw, Y + 108, cw, 25);
    NotePressableButton("alternate switch", X + 1 + cw, Y + 108, cw, 25);
    // The middle button has three looks: the sign on the cycling colour when nothing is forced,
    // the forced alternate's number on dark, and under the pointer the sign again, since a press
    // there clears the choice.
    if (!hover && !forced) {
      Fill(X + 1 + cw, Y + 108, cw, 25, c.d, 160);
      Caption("\xB1", X + 1 + cw, Y + 112, cw, 25, 15, true);
    } else if (!hover) {
      Fill(X + 1 + cw, Y + 108, cw, 25, kDark, 80);
      std::snprintf(text, sizeof text, "%d", sc.forcedAlternate[p]);
      Caption(text, X + 1 + cw, Y + 112, cw, 25, 15, true);
    } else {
      Fill(X + 1 + cw, Y + 108, cw, 25, c.d, 130);
      Caption("\xB1", X + 1 + cw, Y + 112, cw, 25, 15, true);
      gControlActive = true;
      if (TakePress() && have) {
        NoteButtonTaken("alternate switch", X + 1 + cw, Y + 108, cw, 25);
        StepPictureAlternate(sc, p, 0, shift);
        reloaded = true;
      }
    }
  }
  if (Button(">>", X + 1 + 2 * cw, Y + 108, cw + 1, 25, X + 1 + 2 * cw, Y + 112, cw + 1, 25, 15, kNone, 0, 80) &&
      have) {
    StepPictureAlternate(sc, p, 1, shift);
    reloaded = true;
  }
  // Alpha, speed and velocity.
  auto box = [&](int x, int y, const char* label) {
    Fill(x, y, W / 2, 40, kDark, 80);
    Fill(x, y, W / 2, 40, kDark, 80);
    Text(label, x, y + 2, W / 2, 20, 11, true);
  };
  box(X + W / 2, Y + 93, "Alpha Blending");
  box(X, Y + 133, "Animation Speed");
  box(X + W / 2, Y + 133, "Velocity");
  if (have) {
    // Each value is printed before its slider runs, so a change made in this frame shows in the
    // next one.
    std::snprintf(text, sizeof text, "%d", r.alphaBlending);
    Text(text, X + W / 2, Y + 120, W / 2, 20, 11, true);
    IntSlider("alpha blending", 20, Scaled(X + W / 2 + 15), Scaled(Y + 119), 80, -255, 255, &r.alphaBlending);
    std::snprintf(text, sizeof text, "%d", sc.activeFrame.animationSpeed[p]);
    Text(text, X, Y + 160, W / 2, 20, 11, true);
    IntSlider("animation speed", 21, Scaled(X + 15), Scaled(Y + 159), 80, 0, 120, &sc.activeFrame.animationSpeed[p]);
    float* v = VelocityField(sc.activeFrame, p);
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(*v));
    Text(text, X + W / 2, Y + 160, W / 2, 20, 11, true);
    // The two velocities have different ranges and separate slider slots, so the state of one
    // slider is not carried over to the other when the edited field changes.
    const float top = v == &sc.activeFrame.xVelocity[p] ? 100.0f : 50.0f;
    FloatSlider("velocity", v == &sc.activeFrame.xVelocity[p] ? 17 : 15, Scaled(X + W / 2 + 15), Scaled(Y + 159), 80,
                0.0f, top, v);
  }
  if (Button("Exit ", X, Y + 173, W / 2, 20, X, Y + 176, W / 2, 20, 11, c.a, 130, 80)) {
    // The layout reset is stored for the next run of the screen, which then starts with all three
    // panels at their default places.
    gPadEscape = 1;
    fe.resetSettingsLayout = 1;
  }
  // "Hide " is drawn on the row of "Exit " (its pointer rectangle lies 3
  // pixels lower).
  const bool hide = ButtonHover("Hide ", X + W / 2, Y + 173, W / 2, 20, c.a, 130, 80);
  Caption("Hide ", X + W / 2, Y + 176, W / 2, 20, 11, true);
  if (hide) {
    // The bar goes to the top left corner, but with the HUD locked the next frame's layout puts it
    // back at 10, 10.
    gPicturePanelHidden = 1;
    fe.panelLeft[0] = 0;
    fe.panelTop[0] = 0;
  }
  // Info box and preview.
  Fill(X, Y + 18, W, 75, c.a, 130);
  Fill(X, Y + 18, W, 75, kDark, 80);
  Fill(X, Y + 18, W, 75, kDark, 80);
  if (have) {
    const BOB& b = sc.pictureBobs[p];
    std::snprintf(text, sizeof text, "X: %d | Y: %d", b.x, b.y);
    Text(text, X + 4, Y + 20, 150, 20, 10, false);
    std::snprintf(text, sizeof text, "W: %d | H: %d  ", b.width, b.height);
    Text(text, X + 135, Y + 20, 80, 20, 10, false);
  }
  // The clone was made before this panel ran. After a reload it shows the old picture, so it is
  // not drawn in this frame; the next one clones the new picture.
  if (preview.ready && !reloaded) {
    DrawBobScaled(&fe.previewBob, preview.width, preview.height, gBackBuffer, 0);
    NoteControlRect("preview", gPanel, fe.previewBob.x, fe.previewBob.y, preview.width, preview.height);
  }
  return reloaded;
}

}  // namespace

// Dragging xVelocity below 0.1 hands the slider over to yVelocity from the next frame on.
float* VelocityField(PictureLevelFrame& frame, int32_t p) {
  return frame.xVelocity[p] >= 0.1f ? &frame.xVelocity[p] : &frame.yVelocity[p];
}

// The result is -1 whatever happens on the screen; leaving it goes through gPadEscape instead.
int FrontEnd::RunPictureSettings() {
  EditPictureSettings();
  return -1;
}

int FrontEnd::EditPictureSettings() {
  LevelScenery& sc = gLevelScenery;
  // Has to be cleared before any panel runs: buttons and sliders set it on the way, and the
  // dragging at the end reads it.
  gControlActive = false;
  // 1. Colours.
  for (int k = 0; k < 5; ++k) AnimateColor(&gArena.menuColorCycles[k]);
  gColours.a = Pack(gArena.menuColorCycles[0]);
  gColours.b = Pack(gArena.menuColorCycles[1]);
  gColours.c = Pack(gArena.menuColorCycles[2]);
  gColours.d = Pack(gArena.menuColorCycles[3]);
  gHudDragArmed = 0;
  // 2. Layout.
  if (resetSettingsLayout == 1 || gSettingsHudLocked == 1) {
    panelLeft[0] = 10, panelTop[0] = 10;
    panelLeft[1] = 10, panelTop[1] = 350;
    panelLeft[2] = 602, panelTop[2] = 10;
    resetSettingsLayout = 0;
  }
  if (draggedPanel < -1 || draggedPanel > 2) draggedPanel = -1;
  // 3. The selection must name a picture of the list; otherwise the first one there.
  int32_t list[kLevelPictures];
  BuildDrawOrderList(sc.activeFrame, list);
  const int count = sc.PictureCount();
  if (count > 0) {
    if (sc.settingsPosition < 0 || sc.settingsPosition >= count) sc.settingsPosition = 0;
    // An empty position is left by stepping forward, which sets both the position and the picture.
    if (list[sc.settingsPosition] == -1) StepSettingsPicture(sc, 1);
    else gSettingsPicture = list[sc.settingsPosition];
  }
  // With no pictures the old selection stays, so it is checked here before it can index an array.
  if (!ValidPicture(gSettingsPicture)) gSettingsPicture = 0;
  // 5. Preview.
  PreviewFit preview;
  if (count > 0) {
    const BOB& b = sc.pictureBobs[gSettingsPicture];
    int w = 0, h = 0;
    // A picture without a first frame has nothing to clone and gets no preview.
    if (b.frames[0] && FitPreview(b.width, b.height, gUiScale, &w, &h)) {
      CloneBob(&b, &previewBob);
      // Centres the preview in its 200 x 50 area inside the panel. At scale 1, with the panel at
      // 10, 10 and a 66 x 50 preview, this gives x = 67 + 10 + 10 = 87 and y = 0 + 10 + 27 + 10 =
      // 47.
      previewBob.x = static_cast<int>(((200 - w) / 2 + panelLeft[0] + 10) * gUiScale);
      previewBob.y = static_cast<int>(((50 - h) / 2 + panelTop[0] + 27) * gUiScale) + 10;
      preview = {true, w, h};
    }
  }
  // 6. The panels, the HUD lock, the load box and the dragging.
  RunPicturePanel(*this, sc, preview);
  // The clone lives for one frame only and is released after the panel has drawn it.
  if (preview.ready) DestroyBob(&previewBob);
  RunBlendPanel(*this, sc);
  RunFilterPanel(*this);
  gPanel = "";
  if (Button(gSettingsHudLocked == 1 ? "Edit Level Edit Hud" : "Lock Level Edit Hud", 615, 540, 170, 18, 615, 541, 170,
             18, 13, gColours.a, 130, 80)) {
    gSettingsHudLocked = gSettingsHudLocked == 1 ? 0 : 1;
  }
  RunLoadBox();
  gPanel = "";
  // Read after the panels have run, so a panel hidden by a press in this frame can't be picked up.
  const uint32_t hidden[3] = {gPicturePanelHidden, gBlendPanelHidden, gFilterPanelHidden};
  for (int i = 0; i < 3; ++i) {
    if (hidden[i] == 1) continue;
    // A drag needs a fresh press that no button took, since TakePress clears gMouseReleased. Where
    // panels overlap, the lowest index wins, because draggedPanel is then no longer -1.
    if (Over(panelLeft[i], panelTop[i], panelWidth[i], panelHeight[i]) && !gControlActive && gMouseReleased &&
        gSettingsHudLocked == 0 && gMouseButtons[0] && draggedPanel == -1) {
      draggedPanel = i;
    }
    if (draggedPanel == i) {
      if (!gMouseButtons[0] || gControlActive) {
        draggedPanel = -1;
      } else {
        // The panel's top left corner jumps to the pointer and is kept within the 800 x 600
        // layout: a panel 220 wide stops at x = 580. The test against 0 comes last, so it wins for
        // a panel larger than the layout.
        int x = gPointerX, y = gPointerY;
        if (x > 800 - panelWidth[i]) x = 800 - panelWidth[i];
        if (x < 0) x = 0;
        if (y > 600 - panelHeight[i]) y = 600 - panelHeight[i];
        if (y < 0) y = 0;
        panelLeft[i] = x;
        panelTop[i] = y;
      }
    }
  }
  // Also ends the drag of a panel that the loop skipped as hidden.
  if (!gMouseButtons[0]) draggedPanel = -1;
  return 1;
}
