// The music and display options screen: five switches (music source,
// texture animation, mini levels, screen swipes, frame rate), the block
// style with seven animated sample tiles, the "controls" list and "exit".
#include "options/MusicOptions.h"

#include <algorithm>
#include <cstdio>

#include "common/FrameState.h"
#include "common/FrontEnd.h"
#include "common/ScreenStates.h"
#include "engine/Bob.h"
#include "engine/BobDraw.h"
#include "engine/Display.h"
#include "engine/FrameTiming.h"
#include "engine/Input.h"
#include "engine/Panels.h"
#include "engine/PressRecord.h"
#include "options/MenuScreens.h"
#include "platform/Random.h"
#include "tumblix/Arena.h"
#include "tumblix/GameTypeImage.h"
#include "tumblix/GameTypeSettings.h"

// Draws the screen and handles its presses in a single pass per frame, so a control is tested in
// the same step that draws it and the order of the steps decides who gets a click. A control that
// takes a click clears gClickReady, which closes Click() to the controls after it. The tile
// variables here carry the samples from frame to frame: one timer marks a tile change as due, a
// shuffled order picks the tile, and a second timer moves the animation frame. The steps that
// repair and change tile values run before the tiles are drawn.
int32_t gSampleTiles[7] = {};
int32_t gSampleTileOrder[7] = {};
int32_t gSampleTileTurn = 0;
float gSampleTileTimer = 0.0f;
uint32_t gSampleTileDue = 1;
uint32_t gSampleTileNewOrder = 1;
uint32_t gSampleTilesReset = 1;
float gSampleFrameTimer = 0.0f;
int32_t gSampleFrame = 0;
uint32_t gPollJoystick = 0;

namespace {

// The cast drops the fraction, so scaled sizes do not always add up. At a scale of 1.25, 330 gives
// 412 and 110 gives 137, which ends at 549, while 440 gives 550. Box therefore scales both edges
// instead of adding a scaled width, and neighbouring boxes meet exactly.
int Sc(int v) { return static_cast<int>(v * gUiScale); }
bool Over(int x, int y, int w, int h) { return BobOverlapsRect(&gPointerBob, Sc(x), Sc(y), Sc(w), Sc(h)) != 0; }
bool OverBox(const Rect& r) { return BobOverlapsRect(&gPointerBob, r.left, r.top, r.Width(), r.Height()) != 0; }
// True while the left button is down and no earlier control has used the press. The caller has to
// clear gClickReady itself once it acts, or the next control under the pointer would react too.
bool Click() { return gMouseButtons[0] && gClickReady; }
// A box of layout pixels at the UI scale.
Rect Box(int x, int y, int w, int h) { return Rect{Sc(x), Sc(y), Sc(x + w), Sc(y + h)}; }

// The screen's name in the press record, and its controls' there.
constexpr const char* kPressPanel = "music and display";
// The order must match the switches array and the cases in RunMusicOptions, as one index i runs
// through the three of them.
const char* const kSwitchNames[5] = {"music switch", "texture animation switch", "mini levels switch",
                                     "screen swipes switch", "frame rate switch"};
const char* const kTileNames[7] = {"sample tile 1", "sample tile 2", "sample tile 3", "sample tile 4",
                                   "sample tile 5", "sample tile 6", "sample tile 7"};

struct TileRect {
  int x, y, w, h;
};
// Four tiles of 110 fill the upper row from 330 to 770 and three of 146 the lower one from 330 to
// 768. The dividers drawn over them repeat the inner left edges as plain numbers, so a change here
// needs the same change there.
constexpr TileRect kTiles[7] = {{330, 400, 110, 60}, {440, 400, 110, 60}, {550, 400, 110, 60}, {660, 400, 110, 60},
                                {330, 460, 146, 60}, {476, 460, 146, 60}, {622, 460, 146, 60}};

// Tile k's value kept in its group 16k..16k+15.
int InGroup(int k, int v) { return v >= 16 * k && v <= 16 * k + 15 ? v : 16 * k; }

void Log(const char* line) { std::fprintf(stderr, "%s\n", line); }

}  // namespace

int MenuScreens::RunMusicOptions() {
  if (!arena || !arena->settings) return 1;
  Arena& a = *arena;
  GameTypeSettings& st = *a.settings;
  FrontEnd* fe = frontEnd;
  BitmapFont* font = fe ? &fe->font : nullptr;
  const auto text = [&](const char* s, int x, int y, int size, bool pulse) {
    if (font && gBackBuffer) font->DrawText(s, Sc(x), Sc(y), Sc(size), 1, pulse ? 3 : 1, 0);
  };
  // Returns screen pixels, already scaled, or 0 without a font. The "exit" box then has no width.
  const auto width = [&](const char* s, int size) { return font ? font->MeasureText(s, Sc(size)) : 0; };
  // 1.
  for (int k = 0; k < 4; ++k) AnimateColor(&a.menuColorCycles[k]);
  // 2, 3. The title bar and the backdrop.
  if (gBackBuffer) {
    const bool overTitle = Over(10, 10, 780, 50);
    // The live game type's name, cut to the buffer whatever the image holds.
    std::snprintf(gTextBuffer, sizeof gTextBuffer, "%.*s",
                  static_cast<int>(std::min(sizeof gTextBuffer, sizeof gGameTypeImage.name) - 1), gGameTypeImage.name);
    // The backdrop drawn next covers the title bar whole: nothing of it
    // shows, so it takes no press (its label and its button would take the
    // click latches from the music switch and the "controls" heading under
    // the pointer, which the player sees there).
    const uint32_t clickReady = gClickReady, released = gMouseReleased;
    const PressRecordPause noControl;
    DrawHoverButton(gTextBuffer, Sc(10), Sc(10), Sc(780), Sc(50), 0, 0, overTitle ? 220 : 120, 220, 0, 255, 0, 2,
                    -40, PackEmitterColor(a.menuColorCycles[0].colour), 0, 1, 0, -1, 0, 0xFFFF, 1, 255, 0);
    gClickReady = clickReady;
    gMouseReleased = released;
    if (fe && fe->textBackdrop.state) {
      BOB& b = fe->textBackdrop;
      const int at[4][2] = {{0, 0}, {400, 0}, {400, 300}, {0, 300}};
      for (const auto& p : at) {
        SetBobPosition(&b, Sc(p[0]), Sc(p[1]));
        DrawBobScaledAlpha(&b, Sc(400), Sc(300), gBackBuffer, 0);
      }
    }
  }
  // 4. "exit": a held button is enough. It is lit and pressed where its
  // letters' cells are drawn.
  const Rect exitBox{Sc(650), Sc(550), Sc(650) + width("exit", 40), Sc(550) + Sc(40)};
  NotePressable("exit", kPressPanel, exitBox);
  if (OverBox(exitBox)) {
    text("exit", 650, 550, 40, true);
    if (gMouseButtons[0]) {
      NotePressTaken("exit", kPressPanel, exitBox);
      // "exit" reacts to the held button without asking for gClickReady. Clearing it here keeps
      // the switches, arrows and tiles further down from using the same press, since the rest of
      // the frame still runs.
      gClickReady = 0;
      a.screenState = ScreenMainMenu;
      gPollJoystick = 0;
      gSampleTilesReset = 1;
      CopyKeysetBindings(&keysets[0], 0, 1);
    }
  } else {
    text("exit", 650, 550, 40, false);
  }
  // 5. The five switches.
  const char* offOn[2] = {"off", "on"};
  const char* music[3] = {"off", "midi", "cd player"};
  struct Switch {
    int y;
    const char* label[2];
    int size, labelY[2];
    int valueY;
  } switches[5] = {{20, {"music", nullptr}, 30, {30, 0}, 70},
                   {130, {"texture", "animation"}, 22, {133, 150}, 180},
                   {240, {"mini  levels", nullptr}, 28, {250, 0}, 290},
                   {350, {"screen swipes", nullptr}, 26, {360, 0}, 400},
                   {460, {"frame rate", nullptr}, 28, {470, 0}, 510}};
  for (int i = 0; i < 5; ++i) {
    const Switch& s = switches[i];
    if (fe && fe->textBackdrop.state && gBackBuffer) {
      BOB& b = fe->textBackdrop;
      SetBobPosition(&b, Sc(40), Sc(s.y));
      DrawBobScaledAlpha(&b, Sc(200), Sc(80), gBackBuffer, 0);
      fe->menuFrame.DrawBox(Sc(40), Sc(s.y), 10, 4);
      fe->menuFrame.DrawEdge(Sc(40), Sc(s.y + 40), 10, 1, 1, 0);
    }
    for (int l = 0; l < 2; ++l) {
      if (s.label[l]) text(s.label[l], (195 - width(s.label[l], s.size)) / 2 + 45, s.labelY[l], s.size, false);
    }
    const Rect box = Box(40, s.y, 200, 80);
    NotePressable(kSwitchNames[i], kPressPanel, box);
    const bool over = OverBox(box);
    int32_t* value = nullptr;
    switch (i) {
      case 1: value = static_cast<int32_t*>(st.WordAddress(4)); break;
      case 2: value = static_cast<int32_t*>(st.WordAddress(80)); break;
      case 3: value = static_cast<int32_t*>(st.WordAddress(88)); break;
      case 4: value = fe ? reinterpret_cast<int32_t*>(&fe->fpsPanelShown) : nullptr; break;
      default: break;
    }
    // The music source is read through ReadWord and has no pointer. For the others -1 stands for a
    // missing variable: it matches no label, so nothing is shown and a click changes nothing.
    const int v = i == 0 ? st.ReadWord(79) : (value ? *value : -1);
    const char* shown = nullptr;
    if (i == 0 && v >= 0 && v <= 2) shown = music[v];
    if (i != 0 && (v == 0 || v == 1)) shown = offOn[v];
    if (shown) text(shown, (195 - width(shown, 26)) / 2 + 45, s.valueY, 26, over);
    if (!over || !Click()) continue;
    gClickReady = 0;
    NotePressTaken(kSwitchNames[i], kPressPanel, box);
    if (i == 0) {
      // The source goes round from 0 to 1 to 2 and back to 0. A value outside that range is left
      // as it is.
      if (v == 0) st.WriteWord(79, 1);
      else if (v == 1) st.WriteWord(79, 2);
      else if (v == 2) {
        Log("stop cdaudio");  // no CD audio here: the command is only noted
        st.WriteWord(79, 0);
      }
      // Word 10 is kept as the plain on or off form of word 79: sources 1 and 2 both give 1,
      // source 0 gives 0.
      st.WriteWord(10, st.ReadWord(79) != 0 ? 1 : 0);
    } else if (value && (v == 0 || v == 1)) {
      *value = v == 0 ? 1 : 0;
    }
  }
  // 6.
  captureMode = CaptureEverything;
  gPollJoystick = 1;
  // 7. The "controls" list.
  text("controls", 400, 10, 40, false);
  const char* controls[5] = {"rotate", "left", "right", "drop", "switch"};
  for (int i = 0; i < 5; ++i) text(controls[i], 400, 60 + 30 * i, 22, Over(400, 60 + 30 * i, 300, 20));
  // 8. The block style.
  text("textures", (440 - width("textures", 30)) / 2 + 330, 365, 30, false);
  const int arrowY[2] = {400, 510};
  for (int i = 0; i < 2; ++i) {
    // The arrow is pressed where it is drawn.
    BOB& arrow = gArrowBobs[i];
    const Rect box{Sc(300), Sc(arrowY[i]), Sc(300) + kArrowWidth, Sc(arrowY[i]) + kArrowHeight};
    const char* name = i == 0 ? "next block style" : "previous block style";
    NotePressable(name, kPressPanel, box);
    if (arrow.state && gBackBuffer) {
      SetBobPosition(&arrow, box.left, box.top);
      DrawBob(&arrow, gBackBuffer);
    }
    if (OverBox(box) && Click()) {
      gClickReady = 0;
      NotePressTaken(name, kPressPanel, box);
      // The graphics are freed while blockStyle still holds the old number, and loaded only after
      // the new one is stored. The tiles drawn later in this frame read blockBobs after the load.
      a.FreeBlockGraphics();
      int style = a.blockStyle + (i == 0 ? 1 : -1);
      // Styles run from 0 to 5 and wrap at both ends: 5 + 1 becomes 0, and 0 - 1 becomes 5.
      if (style > 5) style = 0;
      if (style < 0) style = 5;
      a.blockStyle = style;
      a.LoadBlockGraphics(0);
    }
  }
  // 9.
  gSampleTileTimer += gSpeedFactor;
  if (gSampleTileTimer >= 100.0f) {
    gSampleTileDue = 1;
    gSampleTileTimer = 0.0f;
  }
  // 10.
  if (gSampleTileNewOrder) {
    for (int i = 0; i < 7; ++i) {
      bool again;
      do {
        gSampleTileOrder[i] = plat::Random() % 7;
        // Only the i entries already chosen are searched. After 3 and 5, another 5 is found and
        // drawn again, so the seven entries end up as each number from 0 to 6 once.
        again = std::find(gSampleTileOrder, gSampleTileOrder + i, gSampleTileOrder[i]) != gSampleTileOrder + i;
      } while (again);
    }
    gSampleTileNewOrder = 0;
  }
  // 11. A click steps a tile within its group.
  for (int k = 0; k < 7; ++k) {
    // Pulls a value from outside the tile's group back to the group's first sprite. The zeros of
    // the first frame become 0, 16, 32 and so on.
    gSampleTiles[k] = InGroup(k, gSampleTiles[k]);
    const TileRect& t = kTiles[k];
    NotePressable(kTileNames[k], kPressPanel, Box(t.x, t.y, t.w, t.h));
    if (OverBox(Box(t.x, t.y, t.w, t.h)) && Click()) {
      gClickReady = 0;
      NotePressTaken(kTileNames[k], kPressPanel, Box(t.x, t.y, t.w, t.h));
      // Tile 2 steps from 32 up to 47 and then returns to 32.
      gSampleTiles[k] = gSampleTiles[k] == 16 * k + 15 ? 16 * k : gSampleTiles[k] + 1;
    }
  }
  // 12. The timed change of the tile whose turn it is.
  if (gSampleTileDue) {
    gSampleTileTurn = std::clamp(gSampleTileTurn, 0, 6);
    const int k = std::clamp(gSampleTileOrder[gSampleTileTurn], 0, 6);
    const TileRect& t = kTiles[k];
    // A tile under the pointer keeps its sprite, so a timed change does not undo what the player
    // is choosing. Its turn is still used up.
    if (!Over(t.x, t.y, t.w, t.h)) {
      const int old = gSampleTiles[k];
      int v;
      // Draws again until the sprite differs from the old one, so the change can be seen.
      do v = plat::Random() % 15 + 16 * k; while (v == old);
      gSampleTiles[k] = v;
    }
    if (++gSampleTileTurn > 6) {
      gSampleTileTurn = 0;
      gSampleTileNewOrder = 1;
    }
    gSampleTileDue = 0;
  }
  // 13.
  if (gSampleTilesReset) {
    gSampleTiles[0] = plat::Random() % 15 + 1;
    for (int k = 1; k < 7; ++k) gSampleTiles[k] = plat::Random() % 15 + 16 * k;
    gSampleTilesReset = 0;
  }
  // 14, 15. The tiles and their box.
  for (int k = 0; k < 7; ++k) {
    BOB* b = a.blockBobs[std::clamp(gSampleTiles[k], 0, 111)];
    const TileRect& t = kTiles[k];
    if (b && b->state && gBackBuffer) {
      FillRectWithTiles(b, gBackBuffer, Sc(t.x), Sc(t.y), Sc(t.x + t.w), Sc(t.y + t.h), gSampleFrame);
    }
  }
  if (fe && gBackBuffer) {
    const int dividers[5][2] = {{440, 400}, {550, 400}, {660, 400}, {476, 460}, {622, 460}};
    for (const auto& d : dividers) fe->menuFrame.DrawEdge(Sc(d[0]), Sc(d[1]), 1, 3, 1, 1);
    fe->menuFrame.DrawBox(Sc(330), Sc(400), 22, 6);
    fe->menuFrame.DrawEdge(Sc(330), Sc(460), 22, 1, 1, 0);
  }
  // 16. The texture animation, twice.
  for (int i = 0; i < 2; ++i) {
    // Two passes add the speed factor twice per frame. At a factor of 1 the limit of 30 is reached
    // after 15 frames. The timer restarts even when word 4 is off; only the frame then stands
    // still.
    gSampleFrameTimer += gSpeedFactor;
    if (gSampleFrameTimer >= 30.0f) {
      if (st.ReadWord(4) == 1) ++gSampleFrame;
      gSampleFrameTimer = 0.0f;
    }
    if (gSampleFrame >= 3 || gSampleFrame < 0) gSampleFrame = 0;
  }
  return 1;
}
