// The colour page: colours are carried with the pointer from the presets,
// the edited colour or a shape-kind swatch, and dropped on the blend
// swatches, the edited colour, a shape kind, a player's colour or the
// palette strip of the edited colour. Modes: 0 arena blend colours, 1 player
// colours; mode 2 is the particle tuning panel.
#include "options/ColourPage.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "common/FrontEnd.h"
#include "common/ScreenStates.h"
#include "engine/BobDraw.h"
#include "engine/Display.h"
#include "engine/Input.h"
#include "engine/Panels.h"
#include "engine/Slider.h"
#include "options/MenuScreens.h"
#include "platform/Random.h"
#include "scenery/Emitters.h"
#include "tumblix/Arena.h"
#include "tumblix/ArenaLook.h"

// The button's state at the end of the last RunColorPickerPage call. Comparing it with the current
// state finds the frame in which the button goes down, so holding it over the list deletes one
// colour, not one per frame.
uint32_t gColorButtonWasDown = 0;

namespace {

constexpr int kBlendY[4] = {28, 73, 118, 163};
constexpr int kPlayerSwatch[6][2] = {{229, 44}, {303, 44}, {372, 44}, {445, 44}, {229, 133}, {303, 133}};

bool Over(int x, int y, int w, int h) { return BobOverlapsRect(&gPointerBob, x, y, w, h) != 0; }
bool OverEmitter(const Emitter& e) { return Over(e.x, e.y, e.w, e.h); }
bool Button0() { return gMouseButtons[0] != 0; }
// Only tests the latch; the code that takes the press clears gClickReady.
bool Press() { return gClickReady && Button0(); }

uint16_t Pack(const float c[3]) { return PackEmitterColor(c); }

void Fill(int x, int y, int w, int h, const float c[3]) {
  if (gBackBuffer) FillRectangle(x, y, x + w, y + h, Pack(c), gBackBuffer);
}

void CopyColour(const float from[3], float to[3]) { std::memcpy(to, from, sizeof(float) * 3); }

// Picks `src` up: the pointer carries a copy of it.
void PickUp(Arena& a, const Emitter& src) {
  // dragEmitter.flag is the page's one sign that a colour is being carried, and the later steps of
  // the frame test it. Clearing gClickReady keeps the press that picked the colour up from also
  // counting as a click on a button or blend swatch.
  CopyEmitter(&src, &a.dragEmitter, 0);
  a.dragEmitter.flag = 1;
  gClickReady = 0;
  gClickHeld = 1;
  a.dropPreviewVisible = 0;
}

// P over a target, in the target's place with D's colours.
void ShowPreview(Arena& a, int x, int y, int w, int h) {
  // The copy comes first, because the flag and the rectangle set below must replace whatever it
  // brought along. The fill is immediate, and dropPreviewVisible lets RunColorPage draw it again
  // in the next frame.
  CopyEmitter(&a.dragEmitter, &a.dropPreviewEmitter, 0);
  Emitter& p = a.dropPreviewEmitter;
  p.flag = 0;
  p.x = x, p.y = y, p.w = w, p.h = h;
  a.dropPreviewVisible = 1;
  Fill(x, y, w, h, p.colour);
}

void EndCarry(Arena& a) {
  a.dragEmitter.flag = 0;
  a.dropPreviewVisible = 0;
}

void DrawCells(BOB* b) {
  if (b && b->state) DrawBob(b, gBackBuffer);
}

}  // namespace

int ColourStripCount(int32_t count) { return std::clamp<int32_t>(count, 0, 20); }

// Gives the slot of the first list swatch so that the row stays about centred. Slots are 11 pixels
// apart from x 233: four colours start at slot 9 (10 - 2 + 1), x 332; five start at slot 8 (10 -
// 2), x 321; twenty start at slot 1, x 244.
int ColourStripFirst(int n) {
  n = ColourStripCount(n);
  return 10 - n / 2 + (n % 2 == 0 ? 1 : 0);
}

// Draws the page first and runs the controls last, through RunShapeColorPage and from there
// RunColorPickerPage. A setting changed by a control therefore shows in the next frame's drawing.
void MenuScreens::RunColorPage() {
  if (!arena) return;
  Arena& a = *arena;
  Emitter& e = a.editEmitter;
  // The page's own places for the swatches it shares with the arena.
  e.x = 407, e.y = 326, e.w = 60, e.h = 30;
  // Set again in each call, because the emitters belong to the arena and the hit tests further on
  // use these same rectangles.
  for (int k = 0; k < 4; ++k) {
    Emitter& b = a.blendEmitters[k];
    b.x = 360, b.y = kBlendY[k], b.w = 120, b.h = 20;
  }
  // 1. The tab column, the page buttons and the Back bar.
  DrawCells(&tabColumnArt);
  for (int i : {0, 1, 2, 4}) DrawCells(&pageButtons[i]);
  pageButtons[32].y = static_cast<int>(571 * gUiScale);
  pageButtons[32].currFrame = 0;
  if (gBackBuffer) DrawBackBar();
  DrawCells(&pageButtons[38]);
  DrawCells(&pageButtons[39]);
  // The tuning panel replaces the rest of the page: this branch returns before the swatches and
  // controls, so it has to handle Back itself.
  if (colorPageMode == 2) {
    RunParticleTuningPanel();
    if (Over(pageButtons[32].x, pageButtons[32].y, pageButtons[32].width, pageButtons[32].height) && Press()) {
      CommonBackStep();
      gClickReady = 0;
    }
    return;
  }
  // 2. The edited colour.
  AnimateColor(&e);
  Fill(e.x, e.y, e.w, e.h, e.colour);
  // 3. The two rows under it.
  const int type = e.mode;
  const int n = ColourStripCount(e.colourCount);
  if (type == 1) {
    if (spectrumArt.state && gBackBuffer) {
      spectrumArt.x = 230, spectrumArt.y = 384;
      DrawBob(&spectrumArt, gBackBuffer);
      spectrumArt.y = 405;
      DrawBob(&spectrumArt, gBackBuffer);
    }
  } else if (type == 2 || type == 3) {
    Fill(230, 384, 125, 15, e.startColour);
    Fill(355, 384, 125, 15, e.endColour);
  } else if (type == 4 && n > 0 && gBackBuffer) {
    // The n > 0 test above keeps an empty ramp from being drawn, and the clamped count keeps the
    // copy within 20 colours.
    ColorRamp ramp;
    ramp.count = n;
    for (int i = 0; i < n; ++i) CopyColour(e.colourList[i], ramp.colors[i]);
    DrawColorBar(0, 230, 384, 250, 15, ramp);
    DrawShapePreviewColors(&e, gBackBuffer);
  }
  // 4. The blend swatches and the preview.
  if (colorPageMode == 0) {
    for (int k = 0; k < 4; ++k) {
      const Emitter& b = a.blendEmitters[k];
      Fill(b.x, b.y, b.w, b.h, b.colour);
    }
  }
  // Both tests are needed: the preview's rectangle dates from the last frame's controls and means
  // nothing once the carry has ended.
  if (a.dropPreviewVisible && a.dragEmitter.flag) {
    const Emitter& p = a.dropPreviewEmitter;
    Fill(p.x, p.y, p.w, p.h, p.colour);
  }
  // 5. The backdrop, the presets and the shape-kind colours.
  DrawCells(&colourArt);
  // The same switch guards the pick-up in RunShapeColorPage, so presets that are not shown cannot
  // be grabbed.
  if (!a.hideColorPresets) {
    for (Emitter& p : a.emitterPresets) {
      AnimateColor(&p);
      Fill(p.x, p.y, p.w, p.h, p.colour);
    }
  }
  for (int k = 0; k < 7; ++k) {
    Emitter& s = a.shapeColorEmitters[k];
    AnimateColor(&s);
    Fill(s.x, s.y, s.w, s.h, s.colour);
  }
  // 6. The start and end swatches.
  if (type == 2 || type == 3) {
    DrawCells(&colourArrayArt);
    DrawShapePreviewColors(&e, gBackBuffer);
  }
  // 7, 8. The toggles and buttons with their frames.
  colourButtons[0].currFrame = a.texturizeArena ? 1 : 0;
  colourButtons[1].currFrame = a.instantTexture ? 1 : 0;
  colourButtons[2].currFrame = a.topBlendOn ? 1 : 0;
  colourButtons[3].currFrame = a.bottomBlendOn ? 1 : 0;
  colourButtons[4].currFrame = a.backBlendOn ? 1 : 0;
  colourButtons[5].currFrame = a.shadowBlendOn ? 1 : 0;
  // Modes 1 to 4 show frames 0 to 3; the clamp keeps a mode outside that range on an existing
  // frame.
  colourButtons[6].currFrame = std::clamp(type - 1, 0, 3);
  colourButtons[7].currFrame = std::clamp(colorPageMode, 0, 1);
  DrawCells(&colourButtons[0]);
  DrawCells(&colourButtons[1]);
  DrawCells(&colourButtons[6]);
  if (colorPageMode == 0) {
    for (int k = 2; k <= 5; ++k) DrawCells(&colourButtons[k]);
  } else {
    DrawCells(&blendArt);
  }
  // The mode button, which names the mode shown, and slot 48 over the
  // edited colour.
  DrawCells(&colourButtons[7]);
  DrawCells(&colourButtons[8]);
  // 9. Player-colour mode: the tiles above the player columns.
  const int lock = a.dragEmitter.flag ? 1 : 0;
  if (colorPageMode == 1) {
    const int placed[4][2] = {{239, 80}, {313, 80}, {382, 80}, {455, 80}};
    const int built[4][2] = {{202, 213}, {284, 213}, {368, 213}, {452, 213}};
    // The four tiles are moved to this page's places just for their update and put back
    // afterwards. The update has to stay between the two loops, or it would run with the tiles in
    // the wrong place.
    for (int k = 0; k < 4; ++k) {
      gOptionTiles[77 + k].x = static_cast<int>(placed[k][0] * gUiScale);
      gOptionTiles[77 + k].y = static_cast<int>(placed[k][1] * gUiScale);
    }
    for (int slot = 77; slot <= 91; ++slot) {
      // Slots 81 and 82 are updated by RunShapeColorPage in both modes, so running them here would
      // update them twice in a frame.
      if (slot >= 81 && slot <= 83) continue;
      UpdateSlider(&gOptionTiles[slot], lock, kSliderNoOverride, 0);
    }
    for (int k = 0; k < 4; ++k) {
      gOptionTiles[77 + k].x = static_cast<int>(built[k][0] * gUiScale);
      gOptionTiles[77 + k].y = static_cast<int>(built[k][1] * gUiScale);
    }
  }
  // 10. The controls.
  RunShapeColorPage(lock);
}

// The order of the steps decides who gets a dropped colour: player swatches, then the listed
// targets, then the picker. Each drop ends the carry, so the later steps leave it alone. Returns 1
// in every case.
int MenuScreens::RunShapeColorPage(int lock) {
  if (!arena) return 1;
  Arena& a = *arena;
  Emitter& e = a.editEmitter;
  Emitter& d = a.dragEmitter;
  // 1.
  hoverFlag = 0;
  // 2. Picking a colour up.
  if (!d.flag && Button0()) {
    // A held button is enough here, without a fresh click, so sliding onto a swatch with the
    // button down also picks it up. `taken` lets one source win: presets, then the edited colour,
    // then the shape kinds.
    bool taken = false;
    if (!a.hideColorPresets) {
      for (const Emitter& p : a.emitterPresets) {
        if (OverEmitter(p)) {
          PickUp(a, p);
          taken = true;
          break;
        }
      }
    }
    if (!taken && OverEmitter(e)) {
      PickUp(a, e);
      taken = true;
    }
    for (int k = 0; k < 7 && !taken; ++k) {
      Emitter& s = a.shapeColorEmitters[k];
      if (!OverEmitter(s)) continue;
      // Saved before PickUp, which clears gClickReady. A fresh click on a shape kind also loads it
      // into the edited colour; sliding onto it with the button held only starts the carry.
      const bool ready = gClickReady != 0;
      PickUp(a, s);
      if (ready) CopyEmitter(&s, &e, 1);
      taken = true;
    }
  }
  // 3. Arena-blend mode: a click on a blend swatch edits it.
  if (colorPageMode == 0 && Press()) {
    for (int k = 0; k < 4; ++k) {
      if (OverEmitter(a.blendEmitters[k])) {
        CopyEmitter(&a.blendEmitters[k], &e, 1);
        gClickReady = 0;
        break;
      }
    }
  }
  // 4. Player-colour mode: the six player swatches.
  if (colorPageMode == 1) {
    for (int k = 0; k < 6; ++k) {
      const int x = kPlayerSwatch[k][0], y = kPlayerSwatch[k][1];
      Emitter& target = gArenaEmitters[k];
      if (gBackBuffer) {
        const uint16_t c = Pack(target.colour);
        FillRectangle(x - 5, y - 5, x + 45, y + 25, c, gBackBuffer);
      }
      if (d.flag && Over(x, y, 50, 30)) {
        ShowPreview(a, x, y, 40, 20);
        if (!Button0()) {
          CopyEmitter(&d, &target, 1);
          target.flag = 0;
          EndCarry(a);
        }
      }
      // The limit 109 matches the Random() % 110 that chooses the skin. The size tests matter too:
      // a width or height of 0 would keep the tiling loops from ever ending.
      BOB* skin = a.blockBobs[std::clamp(colorPreviewSkin, 0, 109)];
      if (skin && skin->state && gBackBuffer && skin->width > 0 && skin->height > 0) {
        for (int ty = y; ty < y + 20; ty += skin->height) {
          for (int tx = x; tx < x + 40; tx += skin->width) {
            skin->x = tx, skin->y = ty;
            DrawBob(skin, gBackBuffer);
          }
        }
      }
    }
  }
  // 5. The carried colour follows the pointer; the first target under it
  // takes it when the button comes up.
  if (d.flag) {
    d.x = gPointerX, d.y = gPointerY;
    Fill(d.x, d.y, d.w, d.h, d.colour);
    // Holds exactly 4 + 1 + 7 targets, so a new kind of target needs a larger array. The first one
    // under the pointer wins, which makes this order the priority.
    Emitter* targets[12];
    int count = 0;
    for (int k = 0; k < 4; ++k) targets[count++] = &a.blendEmitters[k];
    targets[count++] = &e;
    for (int k = 0; k < 7; ++k) targets[count++] = &a.shapeColorEmitters[k];
    Emitter* hit = nullptr;
    for (int i = 0; i < count && !hit; ++i) {
      if (OverEmitter(*targets[i])) hit = targets[i];
    }
    if (hit) {
      ShowPreview(a, hit->x, hit->y, hit->w, hit->h);
      if (!Button0()) {
        CopyEmitter(&d, hit, 1);
        hit->flag = 0;
        EndCarry(a);
      }
    } else {
      // This also hides a preview set over a player swatch in step 4; its fill has already been
      // drawn for this frame.
      a.dropPreviewVisible = 0;
    }
  }
  // 6. The edited colour's active switch.
  if (gClickReady && Over(413, 313, 45, 8)) {
    hoverFlag = 1;
    if (Button0()) {
      // The argument to InitEmitterPresets is the opposite of the new state: 1 when switching off,
      // 0 when switching on.
      if (e.active == 1) {
        e.active = 0;
        a.InitEmitterPresets(1);
      } else {
        e.active = 1;
        a.InitEmitterPresets(0);
      }
      gClickReady = 0;
    }
  }
  // 7. Tabs and buttons.
  const auto button = [&](int x, int y, int w, int h) {
    // Reports the hover even without a press, and consumes the press when there is one, so a
    // single click works one button at most.
    if (!Over(x, y, w, h)) return false;
    hoverFlag = 1;
    if (!Press()) return false;
    gClickReady = 0;
    return true;
  };
  const auto onSprite = [&](BOB& b) { return b.state && button(b.x, b.y, b.width, b.height); };
  if (onSprite(pageButtons[35])) a.screenState = ScreenCheatOptions;
  if (onSprite(pageButtons[38])) a.screenState = ScreenCameraOptions;
  if (onSprite(pageButtons[9])) {
    a.screenState = ScreenOptionsBrowser;
    gMouseReleased = 0;
  }
  if (onSprite(pageButtons[39])) a.screenState = ScreenComputerPlayerOptions;
  if (button(397, 357, 76, 18)) {
    // Cycles the modes through the button's frame: mode 2 is frame 1, steps to frame 2 and becomes
    // mode 3; mode 4 is frame 3 and wraps to mode 1.
    const int frame = (std::clamp(e.mode - 1, 0, 3) + 1) % 4;
    colourButtons[6].currFrame = frame;
    e.mode = frame + 1;
  }
  if (button(400, 424, 80, 18)) {
    const int frame = (std::clamp(colorPageMode, 0, 1) + 1) % 2;
    colourButtons[7].currFrame = frame;
    colorPreviewSkin = plat::Random() % 110;
    colorPageMode = frame;
  }
  struct Toggle {
    int button;
    int32_t* setting;
    bool blend;
  } toggles[6] = {{0, &a.texturizeArena, false}, {1, &a.instantTexture, false}, {2, &a.topBlendOn, true},
                  {3, &a.bottomBlendOn, true},   {4, &a.backBlendOn, true},     {5, &a.shadowBlendOn, true}};
  const int toggleAt[6][2] = {{235, 467}, {369, 467}, {227, 30}, {227, 75}, {227, 120}, {227, 165}};
  for (int i = 0; i < 6; ++i) {
    const Toggle& t = toggles[i];
    // The blend toggles are not drawn in player-colour mode, so their places must not react there.
    if (t.blend && colorPageMode != 0) continue;
    if (button(toggleAt[i][0], toggleAt[i][1], 67, 18)) *t.setting = (*t.setting ? 1 : 0) == 0 ? 1 : 0;
  }
  // 8. The Back bar.
  BOB& back = pageButtons[32];
  if (Over(back.x, back.y, back.width, back.height)) {
    hoverFlag = 1;
    if (gMouseReleased && Button0()) {
      CommonBackStep();
      gClickReady = 0;
    }
  }
  // 9. The option tiles, still while a colour is carried.
  if (colorPageMode == 0) {
    for (int slot : {37, 41, 45, 40}) UpdateSlider(&gOptionTiles[slot], lock, kSliderNoOverride, 0);
  }
  for (int slot : {34, 35, 36, 38, 44, 46, 47, 81, 82}) UpdateSlider(&gOptionTiles[slot], lock, kSliderNoOverride, 0);
  // 10.
  RunColorPickerPage();
  // 11.
  if (frontEnd && hoverFlag <= 2) frontEnd->pointerHover = hoverFlag;
  // 12.
  if (!Button0()) {
    // Has to follow the picker, which still needs the carry flag to see a colour being let go.
    // After this no carry outlives the button.
    EndCarry(a);
    gClickHeld = 0;
  }
  return 1;
}

void MenuScreens::RunColorPickerPage() {
  if (!arena) return;
  Arena& a = *arena;
  Emitter& e = a.editEmitter;
  Emitter& d = a.dragEmitter;
  const bool down = Button0();
  // 1, 2.
  int n = ColourStripCount(e.colourCount);
  const int first = ColourStripFirst(n);
  // The strip counts only while a colour is carried; it spans x 236 to 472 and y 401 to 421, wider
  // than the swatches in it.
  const bool onStrip = d.flag && Over(236, 401, 236, 20);
  bool taken = false;
  if (e.mode == 2 || e.mode == 3) {
    // 3. The start and end swatches.
    d.w = 20, d.h = 10;
    struct End {
      int x;
      float* colour;
    } ends[2] = {{332, e.startColour}, {354, e.endColour}};
    // These boxes are the ones DrawShapePreviewColors fills, so both places must change together.
    // Only the three colour values are copied, not the whole emitter.
    for (const End& s : ends) {
      if (taken || !d.flag || !Over(s.x, 406, 20, 10)) continue;
      ShowPreview(a, s.x, 406, 20, 10);
      if (!down) {
        CopyColour(d.colour, s.colour);
        EndCarry(a);
        taken = true;
      }
    }
  } else {
    // 4. The list: delete, replace or add.
    d.w = 10, d.h = 10;
    bool onSwatch = false;
    for (int i = 0; i < n; ++i) {
      const int x = 233 + 11 * (first + i);
      if (!Over(x, 406, 10, 10)) continue;
      onSwatch = true;
      // Deleting needs a new press with nothing carried, and stops at two colours. With four
      // colours, deleting entry 1 moves entries 2 and 3 down and leaves three; listIndex is then
      // held to 0..2 so that it still names an entry.
      if (down && !gColorButtonWasDown && !d.flag && n > 2) {
        for (int j = i; j + 1 < n; ++j) CopyColour(e.colourList[j + 1], e.colourList[j]);
        --n;
        e.colourCount = n;
        e.listIndex = std::clamp(e.listIndex, 0, n - 1);
      } else if (d.flag) {
        ShowPreview(a, x, 406, 10, 10);
        if (!down) {
          CopyColour(d.colour, e.colourList[i]);
          EndCarry(a);
          taken = true;
        }
      }
      // Stopping here also matters after a deletion, since `first` was worked out for the old
      // count.
      break;
    }
    if (!onSwatch && onStrip && !down && d.flag) {
      // A full list of 20 ignores the colour, yet the carry still ends and `taken` is set, so it
      // does not fall through to the edited colour.
      if (n < 20) {
        CopyColour(d.colour, e.colourList[n]);
        e.colourCount = n + 1;
      }
      EndCarry(a);
      taken = true;
    }
  }
  // 5. A colour let go anywhere else goes to the edited colour.
  if (!taken && d.flag && !down) {
    // A plain, inactive edited colour takes just the three colour values and keeps its mode, list
    // and end colours; otherwise the carried emitter goes through CopyEmitter.
    if (e.mode == 2 || e.mode == 3 || e.active == 1) {
      CopyEmitter(&d, &e, 1);
      e.flag = 0;
    } else {
      CopyColour(d.colour, e.colour);
    }
    EndCarry(a);
  }
  // 6.
  gColorButtonWasDown = down ? 1 : 0;
}

// Draws the small swatches at y 406 that the picker tests: two of 20 by 10 in modes 2 and 3,
// otherwise one of 10 by 10 per list colour. A null emitter or surface draws nothing.
void MenuScreens::DrawShapePreviewColors(Emitter* emitter, Surface* surface) {
  if (!emitter || !surface) return;
  if (emitter->mode == 2 || emitter->mode == 3) {
    FillRectangle(332, 406, 352, 416, Pack(emitter->startColour), surface);
    FillRectangle(354, 406, 374, 416, Pack(emitter->endColour), surface);
    return;
  }
  const int n = ColourStripCount(emitter->colourCount);
  for (int i = 0; i < n; ++i) {
    // These places must agree with the picker's 233 + 11 * (first + i), or clicks would land on
    // the wrong colour.
    const int x = ColourStripX(n, i);
    FillRectangle(x, 406, x + 10, 416, Pack(emitter->colourList[i]), surface);
  }
}
