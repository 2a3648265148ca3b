// The pages the hub draws itself: the players part of the game options
// screen, the sound page with its buttons, the computer-player page and the
// camera page with their tabs and Back.
#include <algorithm>
#include <cstdio>

#include "common/FrontEnd.h"
#include "common/ScreenStates.h"
#include "engine/BobDraw.h"
#include "engine/Display.h"
#include "engine/Input.h"
#include "engine/Panels.h"
#include "engine/Slider.h"
#include "engine/TextButton.h"
#include "engine/filters/FilterCatalogue.h"
#include "jukebox/jukebox.h"
#include "options/MenuScreens.h"
#include "platform/Clock.h"
#include "platform/Random.h"
#include "tumblix/Arena.h"
#include "tumblix/ArenaSounds.h"
#include "tumblix/GameTypeSettings.h"
#include "options/MusicOptions.h"

namespace {

bool Over(int x, int y, int w, int h) { return BobOverlapsRect(&gPointerBob, x, y, w, h) != 0; }
// A bob whose state is 0 never counts as hit, and BobsOverlap is not called for it.
bool OverBob(const BOB& b) { return b.state && BobsOverlap(&gPointerBob, &b) != 0; }

void Text(const char* text, int x, int y, int w, int h, uint32_t colour) {
  DrawTextButton(gBackBuffer, text, x, y, w, h, -11, "Arial", colour, 20, 1, 0, 1);
}

void RunTiles(int first, int last) {
  for (int slot = first; slot <= last; ++slot) UpdateSlider(&gOptionTiles[slot], 0, kSliderNoOverride, 0);
}

}  // namespace

uint32_t gPreviewSpinOn = 0;
// Starts at 1 so that the first frame picks a shape, a phase length and a start tick before any
// elapsed time is compared. With gPreviewSpinOn at 0, that first phase is a resting one.
uint32_t gPreviewPhaseStart = 1;
uint32_t gPreviewSpinTime = 0, gPreviewRestTime = 0, gPreviewPhaseTick = 0;

// The sound rows: label, the Arena volume it shows (-1 the music) and the
// effect switch (-1 the music switch, word 10).
struct SoundRow {
  // Doubles as the snprintf format in RunSoundPage, so it must hold exactly one conversion, for a
  // double.
  const char* label;
  int volume;
  // The index columns do not follow the row order: the last row, Line, has volume 4, slider 8 and
  // switch 6.
  int slider;
  int effect;
};
static constexpr SoundRow kSoundRows[9] = {
    {"Music:-------------------%.2f", -1, 7, -1},       {"Background:-----------%.2f", 7, 6, 0},
    {"Laugh:-------------------%.2f", 2, 0, 1},         {"Slide:---------------------%.2f", 5, 1, 2},
    {"Wrap Around:----------%.2f", 3, 2, 3},            {"Landing:-----------------%.2f", 1, 3, 4},
    {"Spinning:----------------%.2f", 0, 4, 5},         {"Game Over:-------------%.2f", 6, 5, 7},
    {"Line:----------------------%.2f", 4, 8, 6},
};

// Draws and runs the players part in one pass. The preview at its end is a two-phase machine whose
// state lives in the gPreview globals, so it carries on between calls.
void MenuScreens::RunPlayersPage() {
  GameTypeSettings* st = arena->settings;
  // 1. The ghost-mode rows.
  for (BOB& b : ghostSprites) DrawBob(&b, gBackBuffer);
  // 2. Six colour swatches.
  for (int k = 0; k < 6; ++k) {
    Emitter& e = arena->shapeColorEmitters[k];
    AnimateColor(&e);
    // Packs three components of 0..1 into RGB 5:6:5. Green is scaled to 31 like the others and
    // shifted by 6, which leaves its lowest bit 0: full white gives 0xFFDF. A component of 1.1
    // would give 34 and spill out of its five bits.
    const uint16_t c = static_cast<uint16_t>(static_cast<int>(e.colour[0] * 31.0f) << 11 |
                                             static_cast<int>(e.colour[1] * 31.0f) << 6 |
                                             static_cast<int>(e.colour[2] * 31.0f));
    FillRectangle(205 + 40 * k, 235, 230 + 40 * k, 250, c, gBackBuffer);
  }
  // 3, 4. The blend-mode panel with its three rows.
  if (frontEnd) frontEnd->DrawPanel(220, 175, 230, 45, 12, 1, 45, 1);
  struct Row {
    int y;
    const char* label;
    int word;
    int slot;
  } rows[3] = {{175, "Human", 111, 31}, {190, "Inactive", 116, 30}, {205, "CPU", 115, 32}};
  // Black: the rows lie on the pale sheet of the options backdrop, through
  // the panel's light tint.
  for (const Row& r : rows) {
    Text(r.label, 223, r.y, 350, 20, 1);
    // The mode's number and its name.
    const int mode = st->ReadWord(r.word);
    // A mode outside 0..25, or one without a name, gets an empty name; its number is still shown.
    const char* name = mode >= 0 && mode < 26 && gBlendModeNames[mode] ? gBlendModeNames[mode] : "";
    char value[64];
    std::snprintf(value, sizeof value, "%d: %s", mode, name);
    Text(value, 340, r.y, 100, 20, 1);
    // The slider works on the settings word itself, so nothing is copied back. It runs after the
    // text is drawn, so a changed number shows from the next frame.
    RunIntSlider(r.slot, 280, r.y + 10, 40, 0, 25, static_cast<int32_t*>(st->WordAddress(r.word)), 4);
  }
  // 5, 6. The preview frame and the preview shapes.
  DrawBobScaledAlpha(&shapeFrame, 125, 100, gBackBuffer, 100);
  const struct {
    int x, y, w, h;
  } places[7] = {{272, 500, 60, 50}, {290, 475, 36, 30}, {239, 550, 36, 30}, {338, 550, 36, 30},
                 {290, 550, 36, 30}, {248, 476, 36, 30}, {340, 476, 36, 30}};
  for (int k = 0; k < 7; ++k) {
    BOB& b = previewShapes[k];
    if (!b.state) continue;
    b.x = places[k].x, b.y = places[k].y;
    DrawBobScaled(&b, places[k].w, places[k].h, gBackBuffer, 0);
  }
  DrawBob(&skinButton, gBackBuffer);
  gPollJoystick = 0;
  // 7. The selected preview shape rests and spins on random timers.
  const uint32_t now = plat::TickCount();
  // Taken before the timers below can switch phase, so the frame in which a phase ends still
  // animates in the old mode.
  const int32_t mode = gPreviewSpinOn ? 6 : 7;  // turning, resting
  if (!gPreviewSpinOn) {
    if (gPreviewPhaseStart) {
      int s = previewShapeSelected;
      // Draws again until the shape differs from the last one. Only 0..5 can come up, so the
      // seventh preview shape is never chosen here.
      do s = plat::Random() % 6; while (s == previewShapeSelected);
      previewShapeSelected = s;
      gPreviewPhaseStart = 0;
      gPreviewSpinTime = 1000 + plat::Random() % 3000;
      gPreviewPhaseTick = now;
    }
    // The resting phase is timed by gPreviewSpinTime, the turning phase below by gPreviewRestTime.
    // The unsigned difference survives a wrap of the tick counter: a start at 0xFFFFFFFB and a now
    // of 5 give 10 ms.
    if (now - gPreviewPhaseTick > gPreviewSpinTime) gPreviewSpinOn = gPreviewPhaseStart = 1;
  } else {
    if (gPreviewPhaseStart) {
      gPreviewRestTime = 1000 + plat::Random() % 6000;
      gPreviewPhaseTick = now;
      gPreviewPhaseStart = 0;
    }
    if (now - gPreviewPhaseTick > gPreviewRestTime) {
      gPreviewSpinOn = 0;
      gPreviewPhaseStart = 1;
    }
  }
  BOB& shown = previewShapes[previewShapeSelected];
  if (shown.state) {
    shown.workInts[0] = mode;
    arena->UpdateBlockAnimation(&shown);
    AnimateBobTimed(&shown, 0);
  }
}

void MenuScreens::RunSoundPage() {
  GameTypeSettings* st = arena->settings;
  DrawBob(&tabColumnArt, gBackBuffer);
  for (int i : {0, 1, 2, 4}) DrawBob(&pageButtons[i], gBackBuffer);
  // The pages share this Back bob, so its place and frame are set before DrawBackBar, and the hit
  // test uses the same bob. The product is truncated: a scale of 1.5 gives 856.
  pageButtons[32].y = static_cast<int>(571 * gUiScale);
  pageButtons[32].currFrame = 0;
  DrawBackBar();
  DrawBob(&soundArt, gBackBuffer);
  DrawBob(&extrasSwitches[0], gBackBuffer);
  // 2. Nine rows: label, volume slider and switch.
  for (int r = 0; r < 9; ++r) {
    const SoundRow& row = kSoundRows[r];
    float* volume = row.volume < 0 ? &gMusicVolume : &arena->effectVolume[row.volume];
    char label[80];
    std::snprintf(label, sizeof label, row.label, static_cast<double>(*volume));
    Text(label, 230, 360 + 15 * r, 150, 20, 1);
    RunFloatSlider(row.slider, 380, 368 + 15 * r, 60, 0.0f, 1.0f, volume, 4);
    uint32_t* on = row.effect < 0 ? reinterpret_cast<uint32_t*>(st->WordAddress(10)) : &gSoundEffectOn[row.effect];
    const bool hot = Over(460, 359 + 15 * r, 30, 5);
    Text(*on == 1 ? "<On>" : "<Off>", 460, 359 + 15 * r, 40, 20, hot ? kPageHoverText : 1);
    if (hot && gMouseReleased && gMouseButtons[0]) {
      *on = *on == 1 ? 0 : 1;
      // Uses up the release, so that no later row can act on it in the same frame.
      gMouseReleased = 0;
      // Effect 0 is the Background row; its toggle also leaves the arena a request, 1 for on and 2
      // for off.
      if (row.effect == 0) arena->ambientRequest = *on ? 1 : 2;
    }
    if (r == 0) ApplyMusicStreamVolume(gMusicVolume);
  }
  // 3. The effect volumes kept.
  for (int i = 0; i < 8; ++i) gSavedEffectVolume[i] = arena->effectVolume[i];
  // 4. The extras switches show their words.
  extrasSwitches[0].currFrame = std::clamp(st->ReadWord(92), 0, 1);
  extrasSwitches[2].currFrame = std::clamp(st->ReadWord(100), 0, 1);
  // 5. The particle tiles.
  RunTiles(63, 76);
}

// Handles the clicks for what RunSoundPage shows besides its rows. Back waits for gMouseReleased,
// the switches and tabs for gClickReady; whichever acts clears the flag it waited for.
void MenuScreens::RunPageButtons() {
  hoverFlag = 0;
  GameTypeSettings* st = arena->settings;
  if (OverBob(pageButtons[32])) {
    hoverFlag = 1;
    if (gMouseReleased && gMouseButtons[0]) {
      gMouseReleased = 0;
      arena->screenState = ScreenCheatOptions;
    }
  }
  if (OverBob(extrasSwitches[0])) {
    hoverFlag = 1;
    if (gClickReady && gMouseButtons[0]) {
      gClickReady = 0;
      const int frame = extrasSwitches[0].currFrame + 1;
      extrasSwitches[0].currFrame = frame;
      // Frame 0 steps to 1 and stores 1; frame 1 steps to 2 and stores 0. RunSoundPage then sets
      // the frame from the word again.
      st->WriteWord(92, frame < 2 ? 1 : 0);
    }
  }
  // This switch is found by a fixed rectangle, not by its bob, which RunSoundPage does not draw.
  if (Over(410, 419, 50, 18)) {
    hoverFlag = 1;
    if (gClickReady && gMouseButtons[0]) {
      gClickReady = 0;
      int frame = extrasSwitches[2].currFrame + 1;
      if (frame > 1) frame = 0;
      extrasSwitches[2].currFrame = frame;
      st->WriteWord(100, frame);
    }
  }
  const struct {
    int button;
    uint32_t screen;
  } tabs[4] = {{35, ScreenCheatOptions}, {38, ScreenCameraOptions}, {9, ScreenOptionsBrowser},
               {39, ScreenComputerPlayerOptions}};
  for (const auto& t : tabs) {
    if (!OverBob(pageButtons[t.button])) continue;
    hoverFlag = 1;
    if (gClickReady && gMouseButtons[0]) {
      gClickReady = 0;
      // Clears the second flag too, so that neither carries this click over to the options
      // browser.
      if (t.button == 9) gMouseReleased = 0;
      arena->screenState = t.screen;
    }
  }
}

void MenuScreens::RunComputerPlayerPage() {
  hoverFlag = 0;
  DrawBob(&tabColumnArt, gBackBuffer);
  for (int i : {0, 1, 2, 4}) DrawBob(&pageButtons[i], gBackBuffer);
  pageButtons[32].y = static_cast<int>(556 * gUiScale);
  pageButtons[32].currFrame = 1;
  DrawBackBar();
  DrawBob(&computerArt, gBackBuffer);
  DrawBob(&pageButtons[38], gBackBuffer);
  DrawBob(&pageButtons[39], gBackBuffer);
  // 2. The valley penalty and the mistakes switch under tile 26.
  {
    // Both sliders take their place from the tile and so move with it. The second one's range of
    // 0..1 makes it a switch.
    const Slider& t = gOptionTiles[26];
    RunIntSlider(30, t.x, t.y + 20, 70, -50, 100, &arena->valleyPenalty(), 0);
    RunIntSlider(31, t.x, t.y + 40, 70, 0, 1, &arena->cpuErrorsAllowed(), 0);
  }
  // 3. Back.
  if (OverBob(pageButtons[32])) {
    hoverFlag = 1;
    if (gMouseReleased && gMouseButtons[0]) {
      CommonBackStep();
      gMouseReleased = 0;
    }
  }
  // 4. The weights.
  RunTiles(0, 26);
  // 5. The tabs.
  if (gMouseReleased && gMouseButtons[0]) {
    // If Back acted above, gMouseReleased is already 0 and no tab can override its screen change
    // in this frame. The table leaves out 39, this page's own tab.
    const struct {
      int button;
      uint32_t screen;
    } tabs[4] = {{35, ScreenCheatOptions}, {38, ScreenCameraOptions}, {36, ScreenShapeColorOptions},
                 {9, ScreenOptionsBrowser}};
    for (const auto& t : tabs) {
      if (!OverBob(pageButtons[t.button])) continue;
      if (t.button == 9) gClickReady = 0;
      gMouseReleased = 0;
      arena->screenState = t.screen;
      break;
    }
  }
}

// Draws the page and runs its four tiles; clicks on the tabs, Back and the two camera toggles are
// handled in RunPageHandlerA.
void MenuScreens::RunCameraPage() {
  DrawBob(&tabColumnArt, gBackBuffer);
  for (int i : {0, 1, 2, 4}) DrawBob(&pageButtons[i], gBackBuffer);
  DrawBackBar();
  DrawBob(&cameraArt, gBackBuffer);
  DrawBob(&cameraToggles[1], gBackBuffer);
  DrawBob(&cameraToggles[0], gBackBuffer);
  for (int i = 10; i <= 29; ++i) DrawBob(&pageButtons[i], gBackBuffer);
  DrawBob(&pageButtons[38], gBackBuffer);
  DrawBob(&pageButtons[39], gBackBuffer);
  for (BOB& b : ghostSprites) DrawBob(&b, gBackBuffer);
  RunTiles(30, 33);
}

// Lets one click do one thing: tabs come first, then Back, then the toggles, and each later test
// checks gClickReady again because an earlier one may have cleared it.
void MenuScreens::RunPageHandlerA() {
  hoverFlag = 0;
  if (gClickReady && gMouseButtons[0]) {
    const struct {
      int button;
      uint32_t screen;
    } tabs[4] = {{35, ScreenCheatOptions}, {39, ScreenComputerPlayerOptions}, {36, ScreenShapeColorOptions},
                 {9, ScreenOptionsBrowser}};
    for (const auto& t : tabs) {
      // The loop does not stop at a hit, so where tab areas overlap the last matching entry
      // decides the screen.
      if (!OverBob(pageButtons[t.button])) continue;
      if (t.button == 9) gMouseReleased = 0;
      gClickReady = 0;
      arena->screenState = t.screen;
    }
    if (gClickReady && OverBob(pageButtons[32])) {
      CommonBackStep();
      gClickReady = 0;
    }
    if (gClickReady && OverBob(cameraToggles[0])) {
      // Takes the new value from the frame shown, 0 to 1 and 1 to 0, which relies on the frame
      // matching the arena's value.
      arena->cameraFollowsLowest() = (cameraToggles[0].currFrame + 1) % 2;
      gClickReady = 0;
    }
    if (gClickReady && OverBob(cameraToggles[1])) {
      arena->cameraLock() = (cameraToggles[1].currFrame + 1) % 2;
      gClickReady = 0;
    }
  }
  // Runs after the click handling, so a toggle's frame follows the arena's new value in the same
  // call; the clamp keeps other values within the two frames.
  cameraToggles[0].currFrame = std::clamp(arena->cameraFollowsLowest(), 0, 1);
  cameraToggles[1].currFrame = std::clamp(arena->cameraLock(), 0, 1);
}
