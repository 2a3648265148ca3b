// The options screen's hub: every frame the backdrop, the page of the
// current screen state (each tested afresh, so a page switched to later in
// the list runs in the same frame), the shared exits, and whether the
// screen goes on. The live arena plays on at its right.
#include <algorithm>

#include "common/FrameState.h"
#include "common/FrontEnd.h"
#include "common/ScreenStates.h"
#include "engine/BobDraw.h"
#include "engine/ControlWatch.h"
#include "engine/Display.h"
#include "engine/Helpers.h"
#include "engine/Input.h"
#include "engine/Panels.h"
#include "engine/TextButton.h"
#include "engine/PlayerSeat.h"
#include "tumblix/Player.h"
#include "options/MenuScreens.h"
#include "scenery/LevelScenery.h"
#include "tumblix/Arena.h"
#include "tumblix/GameTypeSettings.h"
#include "scores/Hud.h"
#include "options/MusicOptions.h"

namespace {

constexpr int kEsc = 0x01;

uint32_t& State(Arena* a) { return a->screenState; }

bool Over(int x, int y, int w, int h) { return BobOverlapsRect(&gPointerBob, x, y, w, h) != 0; }

}  // namespace

void MenuScreens::DestroyPreviewShapes() {
  for (BOB& b : previewShapes) DestroyBob(&b);
  previewShapesState = 0;
}

void MenuScreens::CommonBackStep() {
  GameTypeSettings* s = arena->settings;
  s->WriteWord(80, 1);
  State(arena) = ScreenGameOptions;
  arena->BuildShapeWeightRanges();
  if (s->ReadWord(74) == 1) {
    s->minimumSpeed = 0.1f;
    if (frontEnd) frontEnd->officialRules = 0;
  }
}

void MenuScreens::DrawBackBar() {
  BOB& bar = pageButtons[32];
  if (!bar.state || !gBackBuffer) return;
  DrawBobAlpha(&bar, gBackBuffer, 0, 0, 0);
  backBarGlow.x = bar.x;
  backBarGlow.y = bar.y;
  backBarGlow.currFrame = bar.currFrame;
  DrawBobPulsingKeyed(&backBarGlow, gBackBuffer);
  // The label is the bar's own: it takes no click, so that a press on the
  // bar's middle reaches the pages' Back, whichever latch they test.
  const int top = static_cast<int>(4 * gUiScale);
  DrawTextLabelCentred(gBackBuffer, "Back", bar.x, bar.y + top, bar.width, bar.height - top,
                       -static_cast<int>(15 * gUiScale), "Arial", 0, 15, 1, 0, 1);
  if (ControlWatchOn()) {
    const Rect box{bar.x, bar.y, bar.x + bar.width, bar.y + bar.height};
    NotePanel("Back bar", box, box);
    NoteButtonText("Back", bar.x, bar.y + top, bar.width, bar.height - top, -static_cast<int>(15 * gUiScale), "Arial",
                   15, 1, 1, true, "Back bar");
  }
}

int MenuScreens::RunOptionsScreen() {
  if (!arena || !arena->settings) return 0;
  // 1, 2. The backdrop; no player box is lit until the page says so. The
  // HUD takes no click until the button has been up again.
  gOptionsDrawn = 1;
  gHudDragArmed = 0;
  DrawBob(&optionsBackdrop, gBackBuffer);
  if (levelScenery) levelScenery->SetArenaBackdropBounds();
  hoveredPlayerBox = -1;
  const auto state = [this] { return State(arena); };
  // The joystick hotkey page.
  if (state() == ScreenJoystickHotkeys) RunJoystickHotkeyPage();
  // 3, 4. The game options screen draws its art and runs its page.
  if (state() == ScreenGameOptions) {
    DrawBob(&tabColumnArt, gBackBuffer);
    DrawBob(&exitLabelsArt, gBackBuffer);
    for (int i : {0, 1, 2, 4, 7, 8}) DrawBob(&pageButtons[i], gBackBuffer);
    for (int i = 10; i <= 29; ++i) DrawBob(&pageButtons[i], gBackBuffer);
    for (BOB& b : gameOptionsLabels) DrawBob(&b, gBackBuffer);
    if (RunGameOptionsPage() == 0) return 0;
  }
  // 5, 6. The page frame and the players page.
  const uint32_t s = state();
  if (s != ScreenControlOptions && s != ScreenJoystickHotkeys && s != ScreenComputerPlayerOptions &&
      s != ScreenShapeColorOptions && s != ScreenCheatOptions && s != ScreenSoundOptions &&
      s != ScreenOptionsBrowser) {
    DrawPageFrame();
  }
  if (state() == ScreenGameOptions) RunPlayersPage();
  // 7. The controller page.
  if (state() == ScreenControlOptions) {
    gPollJoystick = 1;
    RunControllerPage();
  }
  // 8. The sound page.
  if (state() == ScreenSoundOptions) {
    RunSoundPage();
    RunPageButtons();
  }
  // 9. The cheats page.
  if (state() == ScreenCheatOptions) {
    DrawBob(&tabColumnArt, gBackBuffer);
    for (int i : {0, 1, 2, 4}) DrawBob(&pageButtons[i], gBackBuffer);
    pageButtons[32].y = static_cast<int>(571 * gUiScale);
    pageButtons[32].currFrame = 0;
    DrawBackBar();
    RunCheatsPage(0);
  }
  // 10, 11. The computer-player and camera pages.
  if (state() == ScreenComputerPlayerOptions) RunComputerPlayerPage();
  if (state() == ScreenCameraOptions) {
    RunCameraPage();
    RunPageHandlerA();
  }
  // 12. The colour page, or its particle tuning panel.
  if (state() == ScreenShapeColorOptions) RunColorPage();
  // 13. The options browser.
  if (state() == ScreenOptionsBrowser) RunOptionsBrowser();
  // 14. The pointer learns what it is over.
  if (hoverFlag <= 2 && frontEnd) frontEnd->pointerHover = hoverFlag;
  // 15. The arena's backdrop behind the live arena.
  if (levelScenery) levelScenery->DrawArenaBackdrop();
  // 16. The two arrows of the game options screen.
  if (state() == ScreenGameOptions) {
    DrawBob(&arrows[0], gBackBuffer);
    DrawBob(&arrows[1], gBackBuffer);
  }

  // 17. The exits: the first exit label, the preview box, the strip over the
  // live arena or Esc return to where the screen was opened from; the
  // second exit label leads to the main menu.
  const bool escDown = gKeyState[kEsc] != 0;
  const bool press = gMouseReleased && (gMouseButtons[0] || gMouseButtons[1]);
  const bool atExit = Over(410, 579, 64, 10) || Over(30, 455, 160, 120) || Over(540, 0, 260, 600) || escDown;
  if (atExit && state() != ScreenOptionsBrowser) {
    if (press || (escDown && gMouseReleased && gEscReady) || gPadEscape) {
      arena->Draw(nullptr, 0, 0, 0, 0);
      gMouseReleased = 0;
      gPadEscape = 0;
      gEscReady = 0;
      hoverFlag = 1;
      DestroyPreviewShapes();
      State(arena) = static_cast<uint32_t>(optionsReturnScreen);
      if (frontEnd) frontEnd->pointerHover = 0;
      return 0;
    }
  } else if (Over(410, 539, 75, 10)) {
    hoverFlag = 1;
    if (press || (escDown && gEscReady) || gPadEscape) {
      optionsReturnScreen = ScreenMainMenu;
      DestroyPreviewShapes();
      State(arena) = ScreenMainMenu;
      gPadEscape = 0;
      gMouseReleased = 0;
      if (frontEnd) frontEnd->pointerHover = 0;
      return 0;
    }
  }
  return 1;
}

void MenuScreens::DrawPageFrame() {
  GameTypeSettings* st = arena->settings;
  // 1. The lit colour: the fifth menu colour cycle, then one step of it.
  Emitter& cycle = arena->menuColorCycles[4];
  const uint16_t lit = static_cast<uint16_t>(static_cast<int>(cycle.colour[0] * 31.0f) << 11 |
                                             static_cast<int>(cycle.colour[1] * 31.0f) << 6 |
                                             static_cast<int>(cycle.colour[2] * 31.0f));
  AnimateColor(&cycle);
  // 2. Players beyond the count show frame 0 everywhere.
  const int n = std::clamp(st->ReadWord(13), 0, 4);
  for (int p = n; p < 4; ++p) {
    for (int k = 0; k < 5; ++k) pageButtons[10 + 5 * p + k].currFrame = 0;
  }
  // 3. Four player boxes, the hovered one lit: the front end's box sprite
  // filled with the colour and stretched over the box at alpha 150, and an
  // opaque outline.
  BOB* box = PanelSprite();
  for (int i = 0; i < 4; ++i) {
    const int x = 185 + 82 * i, y = 40;
    const uint16_t c = i == hoveredPlayerBox ? lit : 0x18c3;
    if (Surface* fill = box ? BobCurrentFrame(box) : nullptr) {
      fill->Fill(c, nullptr);
      box->x = x, box->y = y;
      DrawBobScaledClipped(box, gBackBuffer, 60, 50, gScreenRect, 150);
    }
    DrawBar(x, y, 60, 1, c, 0, 255);
    DrawBar(x, y + 49, 60, 1, c, 0, 255);
    DrawBar(x, y, 50, 1, c, 1, 255);
    DrawBar(x + 59, y, 50, 1, c, 1, 255);
  }
  // 4. Each seat's shape in its box, centred for cells of 10. A player in
  // play always shows its whole-shape sprite: until a morph gives it one of
  // its own, that is the arena's sprite of its shape kind, as play draws
  // it. Players out of play had theirs cleared by the game options page.
  int32_t offsets[7][2];
  MakeShapeOffsets(offsets, 10);
  for (int k = 0; k < 4; ++k) {
    PlayerSeat* seat = playerControls[k];
    if (!seat) continue;
    const int shape = std::clamp(seat->shapeIndex, 0, 3);
    Player* player = players[shape];
    if (!player) continue;
    const int kind = player->shapeKind;
    BOB* bob = player->shapeBob;
    if (!bob && k < n && kind >= 0 && kind <= 6) bob = arena->shapeBobs[kind];
    if (!bob || !bob->state) continue;
    const int dx = kind >= 0 && kind <= 6 ? offsets[kind][0] : 0;
    const int dy = kind >= 0 && kind <= 6 ? offsets[kind][1] : 0;
    bob->x = 185 + 82 * k + dx;
    bob->y = 40 + dy;
    DrawBobScaled(bob, 60, 50, gBackBuffer, 0);
  }
  // 5. The column sprites from the seats.
  for (int p = 0; p < n; ++p) {
    BOB* b = &pageButtons[10 + 5 * p];
    b[0].currFrame = 1;
    const PlayerSeat* seat = playerControls[p];
    if (!seat) continue;
    const int frames[3][4] = {{0, 1, 0, 0}, {0, 0, 1, 0}, {1, 0, 0, 1}};
    const int* f = seat->computer ? frames[0] : (!seat->active ? frames[1] : frames[2]);
    for (int k = 0; k < 4; ++k) b[1 + k].currFrame = f[k];
  }
  // 6. The toggles show their settings.
  const auto frame = [](int v, int frames) { return std::clamp(v, 0, frames - 1); };
  pageButtons[4].currFrame = frame(st->ReadWord(11), 3);
  pageButtons[1].currFrame = frame(st->ReadWord(5), 2);
  pageButtons[2].currFrame = frame(st->ReadWord(3), 3);
  pageButtons[0].currFrame = frame(st->ReadWord(7), 2);
  pageButtons[7].currFrame = frame(st->ReadWord(70), 3);
  // 7. The arrows' places.
  arrows[0].x = 5, arrows[0].y = 455;
  arrows[1].x = 195, arrows[1].y = 455;
}
