// Screens whose games and menus are not built yet: each shows its name on
// the game's backdrop and goes back to the main menu on Esc.

#include "app/PlaceholderScreens.h"

#include <cstring>

#include "app/RunFrame.h"
#include "app/Statics.h"
#include "common/FrontEnd.h"
#include "common/ScreenStates.h"
#include "engine/BitmapFont.h"
#include "engine/BobDraw.h"
#include "engine/Display.h"
#include "engine/Input.h"

namespace {

// The DirectInput scan code of the Esc key, used as an index into gKeyState.
constexpr int kDikEsc = 0x01;

struct NamedScreen {
  uint32_t state;
  const char* name;
};

// ScreenName scans this from the top and takes the first match, so a state listed twice would show
// only its earlier name. A state left out shows "unknown screen".
constexpr NamedScreen kScreenNames[] = {
    {ScreenTumblixPlay, "tumblix"},          {ScreenMainMenu, "main menu"},
    {ScreenGameOptions, "game options"},     {ScreenControlOptions, "control options"},
    {ScreenCheatOptions, "cheat options"},   {ScreenGameOver, "game over"},
    {ScreenRankingEntry, "ranking entry"},   {ScreenQuickGame, "quick game"},
    {ScreenPictureSettings, "picture settings"}, {ScreenVeloxa, "veloxa"},
    {ScreenLevelEditor, "level editor"},     {ScreenSpades, "spades"},
    {ScreenAcesHigh, "aces high"},           {ScreenGolf, "golf"},
    {ScreenClonkit, "clonkit"},              {ScreenBlackjack, "blackjack"},
    {ScreenSolitary, "solitary"},            {ScreenCalculation, "calculation"},
    {ScreenBlackHole, "black hole"},         {ScreenPyramid, "pyramid"},
    {ScreenPlexornPoker, "plexorn poker"},   {ScreenGameSummary, "game summary"},
    {ScreenEditors, "editors"},              {ScreenHowToPlay, "how to play"},
    {ScreenPostGameScores, "tumblix game types"}, {ScreenRaceMenu, "race menu"},
    {ScreenCardGames, "card games"},         {ScreenInstructions, "instructions"},
    {ScreenSpindrel, "spindrel"},            {ScreenCheckers, "checkers"},
    {ScreenMusicOptions, "music options"},   {ScreenHighScores, "high scores"},
    {ScreenComputerPlayerOptions, "computer player options"},
    {ScreenCameraOptions, "camera options"}, {ScreenShapeColorOptions, "shape colour options"},
    {ScreenToolsMenu, "tools menu"},         {ScreenOptionsBrowser, "options browser"},
    {ScreenSoundOptions, "sound options"},   {ScreenOptionsTextPage, "options text page"},
    {ScreenJoystickHotkeys, "joystick hotkeys"}, {ScreenGinRummy, "gin rummy"},
    {ScreenCardforgePlay, "cardforge"},      {ScreenDominoesSetup, "dominoes set-up"},
    {ScreenDominoes, "dominoes"},
};

const uint16_t kRim = PackColor(22, 24, 28);
const uint16_t kPanel = PackColor(4, 5, 8);

// The dark backdrop: a soft vertical gradient from deep navy to slate,
// dithered so that the 16-bit steps do not band. Made once, blitted after.
Surface* gBackdrop = nullptr;

// Fills the surface pixel by pixel, so it is meant to run once. If the surface can't be created,
// gBackdrop stays null and the next DrawBackdrop tries again.
void MakeBackdrop() {
  // No gradient pixel can equal 0xF81F: red stays at 5 or below, while that value has red at 31.
  gBackdrop = CreateOffscreenSurface(800, 600, kSystemMemory, 0xF81F);
  if (!gBackdrop) return;
  // Holds each of 0 to 15 once, spread so that neighbouring pixels get very different thresholds.
  static const float kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
  for (int y = 0; y < 600; ++y) {
    // Dividing by 599, the last row, makes t run from exactly 0 to exactly 1.
    const float t = y / 599.0f;
    // Components on the 565 scales: red and blue 0..31, green 0..63.
    const float r = 1.0f + 3.5f * t, g = 3.0f + 9.0f * t, b = 6.0f + 8.0f * t;
    uint16_t* row = gBackdrop->Row(y);
    for (int x = 0; x < 800; ++x) {
      // The offset runs from 1/32 to 31/32, so truncation rounds up only a matching share of
      // pixels. A red of 2.25 becomes 3 where the cell is 12 or more, 4 pixels in 16, and 2
      // elsewhere, which averages 2.25.
      const float d = (kBayer[y & 3][x & 3] + 0.5f) / 16.0f;
      const int ri = static_cast<int>(r + d), gi = static_cast<int>(g + d), bi = static_cast<int>(b + d);
      // The components peak at 5, 12 and 14, well inside their 5, 6 and 5 bits, so no masking is
      // needed.
      row[x] = static_cast<uint16_t>((ri << 11) | (gi << 5) | bi);
    }
  }
}

void DrawBackdrop() {
  if (!gBackBuffer) return;
  if (!gBackdrop) MakeBackdrop();
  if (!gBackdrop) return;
  const Rect all{0, 0, 800, 600};
  gBackBuffer->Blit(&all, *gBackdrop, &all, 0);
}

// Right and bottom are exclusive, hence the -1 on those edges. The one-pixel rim goes on after the
// fill, which would otherwise cover it.
void DrawPanel(int left, int top, int right, int bottom) {
  if (!gBackBuffer) return;
  FillRectangle(left, top, right, bottom, kPanel, gBackBuffer);
  FillRectangle(left, top, right, top + 1, kRim, gBackBuffer);
  FillRectangle(left, bottom - 1, right, bottom, kRim, gBackBuffer);
  FillRectangle(left, top, left + 1, bottom, kRim, gBackBuffer);
  FillRectangle(right - 1, top, right, bottom, kRim, gBackBuffer);
}

void DrawCentred(const char* text, int y, int size, int mode) {
  const int w = gFontA.MeasureText(text, size);
  gFontA.DrawText(text, (800 - w) / 2, y, size, 1, mode, 0);
}

// Reports a press once: both flags are cleared whichever source fired, so the same press does not
// also act on the screen that follows.
bool EscPressed() {
  if ((gKeyState[kDikEsc] && gEscReady) || gPadEscape) {
    gEscReady = 0;
    gPadEscape = 0;
    return true;
  }
  return false;
}

}  // namespace

const char* ScreenName(uint32_t state) {
  for (const NamedScreen& s : kScreenNames) {
    if (s.state == state) return s.name;
  }
  return "unknown screen";
}

void DrawPlaceholderScreen(uint32_t state, const char* hint) {
  DrawBackdrop();
  DrawPanel(150, 200, 650, 400);
  // The name at the largest size that fits the panel.
  int size = 48;
  while (size > 20 && gFontA.MeasureText(ScreenName(state), size) > 460) size -= 2;
  // Half the size lost is added to y, keeping the name's middle in place: size 48 starts at 235
  // and size 40 at 239, both centred on 259.
  DrawCentred(ScreenName(state), 235 + (48 - size) / 2, size, 1);
  DrawCentred("coming soon", 305, 26, 1);
  DrawCentred(hint, 345, 22, 1);
}

void DrawPlaceholderBackdrop() { DrawBackdrop(); }

// Draws before testing Esc, so the frame that leaves still shows this screen.
int RunPlaceholderScreen(uint32_t state) {
  DrawPlaceholderScreen(state, "esc - main menu");
  if (EscPressed()) {
    gArena.screenState = ScreenMainMenu;
    return 0;
  }
  return 1;
}
