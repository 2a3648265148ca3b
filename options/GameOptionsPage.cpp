// The game options page (the working part of screen 3): the speed panel,
// the preview shapes, the toggles and links, the ghost modes and the player
// columns that decide who plays.
#include <algorithm>
#include <cstdio>

#include "common/FrameState.h"
#include "common/FrontEnd.h"
#include "common/ScreenStates.h"
#include "engine/BobDraw.h"
#include "engine/Display.h"
#include "engine/Input.h"
#include "engine/PlayerSeat.h"
#include "engine/Slider.h"
#include "engine/TextButton.h"
#include "engine/Transition.h"
#include "options/MenuScreens.h"
#include "options/SpeedPageActions.h"
#include "platform/Random.h"
#include "scenery/LevelScenery.h"
#include "tumblix/Arena.h"
#include "tumblix/ArenaSounds.h"
#include "tumblix/GameTypeSettings.h"
#include "tumblix/GameWorld.h"
#include "tumblix/Player.h"

namespace {

// Tests the pointer's whole hit box, so a link or ghost box lights as soon as any part of that box
// overlaps the rectangle; PointIn below is the tighter test.
bool Over(int x, int y, int w, int h) { return BobOverlapsRect(&gPointerBob, x, y, w, h) != 0; }
// The 2 x 2 hit point at the pointer's top-left corner.
bool PointIn(int x, int y, int w, int h) {
  // Both ends are strict, so touching edges do not count. With x 410 and w 50, a pointer box at
  // 409 hits because 411 > 410, 408 misses, and 459 is the last hit.
  return gPointerBob.x < x + w && gPointerBob.x + 2 > x && gPointerBob.y < y + h && gPointerBob.y + 2 > y;
}
// A bob whose state is 0 is never hit. extraHeight stretches the area downwards only.
bool PointOn(const BOB& b, int extraHeight = 0) { return b.state && PointIn(b.x, b.y, b.width, b.height + extraHeight); }

// gMouseReleased serves as a one-shot: whoever acts on the press must clear it, or a later test in
// the same frame would act on it too.
bool Click() { return gMouseReleased && gMouseButtons[0]; }

}  // namespace

// The steps share one press through gMouseReleased. Links and toggles are tried first, then the
// ghost boxes, and the player columns run only if the press is still unclaimed, so moving a step
// changes which control wins where areas overlap.
int MenuScreens::RunGameOptionsPage() {
  GameTypeSettings* st = arena->settings;
  // 1. The speed panel: eight labelled rows; the tiles stack 16 apart under
  // the first.
  if (frontEnd) frontEnd->DrawPanel(190, 275, 300, 150, 0x8410, 0, 20, 0);
  // word is the index of the setting, and tile an index into gOptionTiles, with -1 for the row
  // that has no tile. isFloat must agree with the label's format: %.2f is given a double and %d an
  // int32_t.
  static constexpr struct {
    const char* label;
    int word;
    bool isFloat;
    int tile;
  } kRows[8] = {
      {"Speed ------------------------ %.2f", 8, true, 48},  {"Maximum Speed--------  %d", 130, false, 49},
      {"Drop Speed----------------  %d", 1, false, 51},      {"X-Sensitivity -------------- %.2f", 2, true, 50},
      {"Spin Sensitivity --------- %.2f", 0, true, 52},      {"Speed Increment -------  %d", 90, false, 53},
      {"Mulligans -------------------   %d", 133, false, 43}, {"Shape Morphs -----------   %d", 132, false, -1},
  };
  const int firstY = gOptionTiles[48].y;
  for (int i = 0; i < 8; ++i) {
    char label[96];
    void* w = st->WordAddress(kRows[i].word);
    if (kRows[i].isFloat) {
      std::snprintf(label, sizeof label, kRows[i].label, static_cast<double>(*static_cast<float*>(w)));
    } else {
      // The label is formatted before the row's slider runs, so a change made by that slider shows
      // in the next frame's text.
      std::snprintf(label, sizeof label, kRows[i].label, *static_cast<int32_t*>(w));
    }
    DrawTextButton(gBackBuffer, label, 200, 285 + 16 * i, 190, 20, -13, "Arial", 1, 20, 1, 0, 1);
    if (kRows[i].tile >= 0) {
      OptionTile& t = gOptionTiles[kRows[i].tile];
      if (i > 0) t.y = firstY + 16 * i;
      UpdateSlider(&t, 0, kSliderNoOverride, 0);
    } else {
      // The last row has no tile to borrow a position from: 112 is 16 * 7, its row offset, and x
      // comes from tile 43. The value's range is 0 to 1000.
      RunIntSlider(0, gOptionTiles[43].x, firstY + 112, 80, 0, 1000, static_cast<int32_t*>(w), 4);
    }
  }
  // 2. The preview shapes, cloned from the current skin's whole shapes.
  if (previewShapesState == 0 || previewShapesState == -99) {
    previewShapeSelected = plat::Random() % 7;
    // State 0 has no clones to drop, while -99 asks for a rebuild, so the old clones go before new
    // ones are written over them. State 1 then skips this block on later frames.
    if (previewShapesState == -99) DestroyPreviewShapes();
    for (int k = 0; k < 7; ++k) {
      if (arena->shapeBobs[k] && arena->shapeBobs[k]->state) CloneBob(arena->shapeBobs[k], &previewShapes[k]);
    }
    previewShapesState = 1;
  }
  // 3. Word 61 capped; with cheats on the minimum speed stays at 0.1.
  if (st->ReadWord(61) != 0 && *static_cast<float*>(st->WordAddress(61)) >= 60.0f) {
    *static_cast<float*>(st->WordAddress(61)) = 60.0f;
  }
  if (st->ReadWord(74) == 1) st->minimumSpeed = 0.1f;
  // 4, 5. Links and toggles.
  hoverFlag = 0;
  // Hovering sets hoverFlag even without a click, and a later hovered control overwrites it. The
  // result is true only for a fresh left press, which is consumed here, so one press triggers at
  // most one of these actions.
  const auto act = [&](bool over, uint32_t hover) {
    if (!over) return false;
    hoverFlag = hover;
    if (!Click()) return false;
    gMouseReleased = 0;
    return true;
  };
  if (act(Over(410, 497, 50, 9), 1)) {
    arena->screenState = ScreenLevelEditor;
    gPauseStatsCard = 1;
  }
  if (act(Over(410, 517, 50, 9), 1)) arena->screenState = ScreenJoystickHotkeys;
  if (act(PointOn(pageButtons[7]), 2)) {
    // Cycles 0, 1, 2 and back to 0. The level is freed before it is loaded again, and the game
    // restarts last, on the new level.
    int v = st->ReadWord(70) + 1;
    if (v >= 3) v = 0;
    st->WriteWord(70, v);
    if (levelScenery) {
      levelScenery->FreeLevel(0, -1);
      levelScenery->LoadLevel(-1, 0, -1, nullptr);
    }
    RestartCurrentGame(0);
  }
  // The new value comes from the button's frame, not from the stored word: frame 0 writes 1, any
  // other frame writes 0. The frame must therefore match the setting when the click arrives.
  if (act(PointOn(pageButtons[0]), 1)) st->WriteWord(7, pageButtons[0].currFrame == 0 ? 1 : 0);
  if (act(PointOn(pageButtons[1]), 1)) {
    st->WriteWord(5, pageButtons[1].currFrame == 0 ? 1 : 0);
    // Word 65 overrides the click when it is 0 or 1; any other value leaves the choice alone. With
    // word 65 at 1, a click on frame 1 writes 0 and then 1 again.
    const int lock = st->ReadWord(65);
    if (lock == 0 || lock == 1) st->WriteWord(5, lock);
  }
  if (act(PointOn(pageButtons[8]), 1)) {
    if (levelScenery) arena->originX = levelScenery->arenaScreenX;
    if (frontEnd) {
      // The return screen must be saved before the next line overwrites screenState.
      frontEnd->pictureSettingsReturn = arena->screenState;
      arena->screenState = ScreenPictureSettings;
      frontEnd->LayoutPauseFrame();
    } else {
      arena->screenState = ScreenPictureSettings;
    }
    gTransitionActive = 1;
    StartTransition(-1);
  }
  if (act(PointOn(pageButtons[2]), 1)) {
    const int v = st->ReadWord(3);
    // Steps 0, 1, 2 and back to 0. A value of 3 or more stays as it is, though the press is still
    // consumed.
    if (v < 3) st->WriteWord(3, v + 1 == 3 ? 0 : v + 1);
  }
  if (act(pageButtons[35].state && PointIn(pageButtons[35].x, pageButtons[35].y, 120, pageButtons[35].height), 1)) {
    arena->screenState = ScreenCheatOptions;
  }
  if (act(PointOn(pageButtons[39]), 1)) arena->screenState = ScreenComputerPlayerOptions;
  if (act(PointIn(200, 235, 240, 30), 1)) {
    arena->screenState = ScreenShapeColorOptions;
    colorPageMode = 1;
    colorPreviewSkin = plat::Random() % 110;
  }
  if (act(PointIn(20, 215, 55, 15), 1)) {
    arena->screenState = ScreenShapeColorOptions;
    colorPageMode = 2;
    colorPreviewSkin = plat::Random() % 110;
  }
  if (act(PointOn(pageButtons[36]), 1)) arena->screenState = ScreenShapeColorOptions;
  if (act(PointOn(pageButtons[9]), 1)) arena->screenState = ScreenOptionsBrowser;
  if (act(PointOn(pageButtons[38]), 1)) arena->screenState = ScreenCameraOptions;
  if (act(PointOn(pageButtons[4]), 1)) st->WriteWord(11, pageButtons[4].currFrame == 0 ? 1 : 0);
  if (act(PointOn(arrows[1]), 1)) {
    StopEffectChannels();
    gInputAction = 8;
  }
  if (act(PointOn(arrows[0]), 1)) {
    StopEffectChannels();
    gInputAction = 7;
  }
  // The block-skin button: a fresh press of either button; the right button
  // asks for a random skin.
  if (PointIn(245, 577, 120, 18) && gMouseReleased && (gMouseButtons[0] || gMouseButtons[1])) {
    hoverFlag = 1;
    gMouseReleased = 0;
    previewShapesState = -99;
    // One of the two buttons is down here, so no left button means the right one. Both held
    // together count as left.
    if (!gMouseButtons[0]) gPadHotkeyRequest[2] = 1;
    gInputAction = 5;
  }

  // 6. Ghost modes.
  const int n = std::clamp(st->ReadWord(13), 0, 4);
  const bool columnsOpen = st->ReadWord(67) < 2 && st->ReadWord(62) >= 2;
  // Slots beyond the player count show frame 0, but their stored ghostMode is not changed here.
  for (int k = 0; k < 4; ++k) ghostSprites[k].currFrame = k < n ? std::clamp(arena->ghostMode[k], 0, 5) : 0;
  for (int k = 0; k < 4; ++k) {
    BOB& g = ghostSprites[k];
    if (!g.state || !Over(g.x, g.y, g.width, 10) || !columnsOpen) continue;
    hoveredPlayerBox = -1;
    hoverFlag = 2;
    if (Click()) {
      gMouseReleased = 0;
      const int frame = g.currFrame + 1 > 5 ? 0 : g.currFrame + 1;
      g.currFrame = frame;
      SetGhostModeAction(k, frame);
    }
  }
  // 7. The lit player box.
  for (int k = 1; k < 4; ++k) {
    // Buttons 15, 20 and 25 head columns 1 to 3. If no box is hit, hoveredPlayerBox keeps its
    // earlier value.
    const BOB& b = pageButtons[10 + 5 * k];
    if (columnsOpen && PointOn(b, 80)) hoveredPlayerBox = k;
  }
  // 8. The player columns, on a fresh press of either button.
  if (gMouseReleased && (gMouseButtons[0] || gMouseButtons[1])) RunPlayerColumns();
  // 9. Players not in play show no shape.
  for (int k = std::clamp(st->ReadWord(13), 0, 4); k < 4; ++k) ClearSeatShape(k);
  // 10.
  if (frontEnd) frontEnd->pointerHover = hoverFlag;
  return 1;
}

// The seat number is not the player index: shapeIndex links the two. Only the player's pointer is
// dropped; the bob itself is not freed.
void MenuScreens::ClearSeatShape(int seat) {
  PlayerSeat* s = playerControls[seat];
  if (!s) return;
  const int shape = s->shapeIndex;
  if (shape >= 0 && shape < 4 && players[shape]) players[shape]->shapeBob = nullptr;
}

void MenuScreens::SetSeat(int p, bool computer, bool active) {
  // A seat can exist both behind playerControls and in inlineSeats. Both copies are written so
  // they agree, and the second is skipped when it is the same object.
  PlayerSeat* seats[2] = {playerControls[p], inlineSeats && inlineSeats + p != playerControls[p] ? inlineSeats + p : nullptr};
  for (PlayerSeat* s : seats) {
    if (!s) continue;
    s->computer = computer ? 1 : 0;
    s->active = active ? 1 : 0;
  }
}

// Call this after changing a seat or word 13, since it derives words 15 and 16 from them. Inactive
// seats count as neither: three seats holding a human, a computer and an inactive one give 1 and
// 1.
void MenuScreens::RecountSeats() {
  GameTypeSettings* st = arena->settings;
  int humans = 0, computers = 0;
  const int n = std::clamp(st->ReadWord(13), 0, 4);
  for (int k = 0; k < n; ++k) {
    const PlayerSeat* s = playerControls[k];
    if (!s || !s->active) continue;
    if (s->computer) ++computers; else ++humans;
  }
  st->WriteWord(15, humans);
  st->WriteWord(16, computers);
  AssignPlayerSlotsAction();
}

// Column p uses pageButtons 10 + 5p to 14 + 5p: in play, human, computer, inactive, controls. The
// first area that accepts the press consumes it and returns, so the order of tests is their
// priority.
void MenuScreens::RunPlayerColumns() {
  GameTypeSettings* st = arena->settings;
  const auto word = [st](int w) { return st->ReadWord(w); };
  const auto consume = [] { gMouseReleased = 0; };
  int activeCount = 0;
  for (int k = 0; k < std::clamp(word(13), 0, 4); ++k) {
    if (playerControls[k] && playerControls[k]->active) ++activeCount;
  }
  BOB* c0 = &pageButtons[10];
  // Column 0: in play (less its bottom 8 pixels), Human, Computer, Inactive.
  if (c0[0].state && PointIn(c0[0].x, c0[0].y, c0[0].width, c0[0].height - 8) && word(67) < 1 && word(62) >= 1) {
    if (c0[0].currFrame == 1) {
      st->WriteWord(13, 0);
      ClearSeatShape(0);
    } else {
      st->WriteWord(13, 1);
    }
    consume();
    AssignPlayerSlotsAction();
    return;
  }
  if (PointOn(c0[1]) && word(15) < word(64)) {
    hoverFlag = 1;
    if (c0[1].currFrame == 0) {
      SetSeat(0, false, true);
      RecountSeats();
    }
    consume();
    return;
  }
  if (PointOn(c0[2])) {
    hoverFlag = 1;
    int count = activeCount;
    if (playerControls[0] && !playerControls[0]->active) ++count;
    // Seat 0 can turn into a computer only while there is exactly one human. If seat 0 was that
    // human, word 15 drops to 0, and columns 1 to 3 then refuse to become human until seat 0 is
    // human again.
    if (word(16) < word(63) && count <= word(69) && word(15) == 1 && c0[2].currFrame == 0) {
      SetSeat(0, true, true);
      RecountSeats();
    }
    consume();
    return;
  }
  if (PointOn(c0[3])) {
    hoverFlag = 1;
    consume();
    return;
  }
  // The controls buttons of all four columns come before the in-play boxes of columns 1 to 3,
  // whose areas reach 80 pixels further down and could otherwise take the press.
  for (int p = 0; p < 4; ++p) {
    const BOB& controls = pageButtons[14 + 5 * p];
    if (!PointOn(controls)) continue;
    if (controls.currFrame == 1) {
      arena->screenState = ScreenControlOptions;
      controlsPlayer = p;
    }
    consume();
    return;
  }
  // Columns 1..3.
  for (int p = 1; p < 4; ++p) {
    BOB* c = &pageButtons[10 + 5 * p];
    if (PointOn(c[0], 80) && word(67) < p + 1 && word(62) >= p + 1) {
      if (c[0].currFrame == 1) {
        // Players in play are always the first ones, so switching off p = 2 with four in play
        // leaves 2 and clears seats 2 and 3. Switching it on writes 3, which brings in the columns
        // before it as well.
        st->WriteWord(13, p);
        for (int k = p; k < 4; ++k) ClearSeatShape(k);
      } else {
        st->WriteWord(13, p + 1);
      }
      SetGhostModeAction(p, 0);
      RecountSeats();
      consume();
      return;
    }
    if (PointOn(c[1]) && word(15) > 0 && word(15) < word(64)) {
      if (c[1].currFrame == 0) {
        SetSeat(p, false, true);
        RecountSeats();
      }
      consume();
      return;
    }
    if (PointOn(c[2])) {
      int count = activeCount;
      // An inactive seat would add one active player, so it is counted before the limit is tested:
      // with 2 active and word 69 at 3, the count of 3 still passes. A seat already active adds
      // nothing.
      if (playerControls[p] && !playerControls[p]->active) ++count;
      if (word(16) < word(63) && count <= word(69) && c[2].currFrame == 0) {
        SetSeat(p, true, true);
        RecountSeats();
      }
      consume();
      return;
    }
    if (PointOn(c[3])) {
      if (activeCount < word(69) && c[3].currFrame == 0) {
        SetSeat(p, false, false);
        RecountSeats();
      }
      consume();
      return;
    }
  }
}
