// The Spindrel start screen: the rules, the five modes to choose from, and
// "play" and "exit". Esc is handed on as F2, which the Spindrel screen takes
// as leaving.
//
// The front end's button picture is tiled behind the screen and stretched
// into its panels.
#include "common/FrameState.h"
#include "common/FrontEnd.h"
#include "engine/BobDraw.h"
#include "engine/Display.h"
#include "engine/Input.h"
#include "engine/PressRecord.h"
#include "options/MenuScreens.h"
#include "tumblix/GameWorld.h"

// The mode the title and the rules show, and the flag that shows mode 1
// again at the next opening ("play" and "exit" set it).
int32_t gSpindrelSelection = 1;
int32_t gSpindrelScreenReset = 1;

namespace {

constexpr int kDikEsc = 0x01, kDikF2 = 0x3C;
constexpr int kModes = 5;
constexpr int kSpindrelNameBase = 160;  // the mode names in the screens' name table

const char* const kGeneralRules[] = {
    "the game peice is called a",      "cradle and is made up of 4",     "colored sides. connect 3 sides",
    "of the cradle to matching ",      "colors, to erase the matching",  "cradles. to rotate the colors",
    "hit the up key, to move the",     "cradle hit the right, left, and", "drop key. you can swap the",
    "2 side colors by hitting the",    "switch key. white colors are",   "neutral and will match with",
    "any color. black and blue",       "cradles are chain reaction ",    "cradles and if you destroy ",
    "one of these cradles a chain ",   "reaction will be started that",  "will destroy any cradles with",
    "1 or more matching colors.",
};

struct ModeRules {
  int height, boxCells;
  const char* lines[6];
};
const ModeRules kModeRules[kModes] = {
    {100, 5, {"beginner will start off with a low number", "colors that will make up the cradle, and",
              "as you erase the cradles the number of", "colors will be increasing."}},
    {120, 6, {"the goal of clean up is to erase all of the", "garbage cradles. the garbage cradles are",
              "the cradles that are not white. when you ", "erase all of the garbage cradles, you will  ",
              "move to the next level. "}},
    {120, 6, {"upto2 will pick out only 2 colors to make", "the cradle. as you erase the cradles, the",
              "number of colors will increase, but the", "cradle will still only be made up of up ",
              "to two different colors. "}},
    {120, 6, {"spindrel starts off with 5 colors, that", "the sides of the cradle can be, and as",
              "you erase the cradles the number of", "colors will increase."}},
    {140, 7, {"the masters starts off with 5 colors, that", "the sides of the cradle can be, and as you",
              "erase the cradles the number of colors", "will increase. but what makes the masters",
              "different is that you must have all 4 sides", "of the cradles matching to erase them."}},
};

int S(int v) { return static_cast<int>(v * gUiScale); }

bool Over(int x, int y, int w, int h) { return BobOverlapsRect(&gPointerBob, S(x), S(y), S(w), S(h)) != 0; }

// The start screen's name in the press record.
constexpr const char* kPressPanel = "spindrel start";

// A panel: the front end's button picture stretched over it.
void Panel(FrontEnd& fe, int x, int y, int w, int h) {
  BOB& picture = fe.textBackdrop;
  if (!picture.state) return;
  SetBobPosition(&picture, S(x), S(y));
  DrawBobScaledAlpha(&picture, S(w), S(h), gBackBuffer, 0);
}

}  // namespace

int GameWorld::RunSpindrelStartScreen() {
  FrontEnd& fe = gFrontEnd;
  BitmapFont& font = fe.font;
  // The game behind the screen is steered by the computer.
  demoMode = 1;
  // Esc leaves through the Spindrel screen's F2.
  if (gKeyState[kDikEsc] || gPadEscape) {
    gKeyState[kDikEsc] = 0;
    gPadEscape = 0;
    gKeyState[kDikF2] = 0x80;
  }
  // A reopened screen shows "clean up", and plays it: the mode, its table
  // and the preview follow the title, as a click on the mode does.
  if (gSpindrelScreenReset == 1) {
    gSpindrelSelection = 1;
    gSpindrelScreenReset = 0;
    spindrelMode = 1;
    fe.miniTableIndex = 1;
    NewSpindrelGame(1, 0);
  }
  const int shown = gSpindrelSelection >= 0 && gSpindrelSelection < kModes ? gSpindrelSelection : 1;

  // The button picture tiled over the screen; the left column and the
  // title over the right side.
  if (fe.textBackdrop.state && gBackBuffer) {
    FillWithTilesAt(&fe.textBackdrop, gBackBuffer, S(800), S(600), 0, 0, 0);
  }
  fe.menuFrame.DrawEdge(S(290), 0, 0, 30, 1, 1);
  const char* title = gMenuScreens.nameTable[kSpindrelNameBase + shown];
  font.DrawText(title, (S(470) - font.MeasureText(title, S(40))) / 2 + S(320), S(3), S(40), 1, 1, 0);

  // The rules of the game and of the shown mode.
  Panel(fe, 5, 292, 280, 300);
  fe.menuFrame.DrawBox(S(5), S(292), 14, 15);
  int y = 300;
  for (const char* line : kGeneralRules) {
    font.DrawText(line, S(10), S(y), S(15), 1, 1, 0);
    y += 15;
  }
  const ModeRules& rules = kModeRules[shown];
  Panel(fe, 330, 445, 420, rules.height);
  fe.menuFrame.DrawBox(S(330), S(445), 21, rules.boxCells);
  y = 455;
  for (const char* line : rules.lines) {
    if (!line) break;
    font.DrawText(line, S(340), S(y), S(16), 1, 1, 0);
    y += 20;
  }

  // The five modes: a click plays the next game in that mode.
  static const char* const kModeNames[kModes] = {"mode 1", "mode 2", "mode 3", "mode 4", "mode 5"};
  for (int k = 0; k < kModes; ++k) {
    // The mode's one box: its panel, lit under the pointer and pressed in.
    const int top = 60 * k;
    NotePressable(kModeNames[k], kPressPanel, Rect{S(13), S(top), S(13 + 260), S(top + 40)});
    Panel(fe, 13, top, 260, 40);
    fe.menuFrame.DrawBox(S(12), S(top), 13, 2);
    const bool over = Over(13, top, 260, 40);
    font.DrawText(gMenuScreens.nameTable[kSpindrelNameBase + k], S(22), S(10 + top), S(24), 1, over ? 3 : 1, 0);
    if (over && gMouseButtons[0] && gClickReady == 1) {
      NotePressTaken(kModeNames[k], kPressPanel, Rect{S(13), S(top), S(13 + 260), S(top + 40)});
      gSpindrelSelection = k;
      spindrelMode = k;
      fe.miniTableIndex = static_cast<uint32_t>(k);
      NewSpindrelGame(1, 0);
      gClickReady = 0;
    }
  }

  // "play" and "exit" are their words: each is lit and pressed where its
  // letters' cells stand.
  int result = 0;
  const auto wordBox = [&font](const char* word, int x, int y) {
    return Rect{S(x), S(y), S(x) + font.MeasureText(word, S(30)), S(y) + S(30)};
  };
  const auto over = [](const Rect& r) { return BobOverlapsRect(&gPointerBob, r.left, r.top, r.Width(), r.Height()) != 0; };
  const Rect play = wordBox("play", 350, 385), exit = wordBox("exit", 680, 385);
  NotePressable("play", kPressPanel, play);
  NotePressable("exit", kPressPanel, exit);
  font.DrawText("play", S(350), S(385), S(30), 1, over(play) ? 3 : 1, 0);
  if (over(play) && gMouseButtons[0] && gClickReady == 1) {
    NotePressTaken("play", kPressPanel, play);
    gClickReady = 0;
    gSpindrelScreenReset = 1;
    result = 1;
  }
  font.DrawText("exit", S(680), S(385), S(30), 1, over(exit) ? 3 : 1, 0);
  if (over(exit) && gMouseButtons[0] && gClickReady == 1) {
    NotePressTaken("exit", kPressPanel, exit);
    gSpindrelScreenReset = 1;
    gClickReady = 0;
    return 2;
  }
  return result;
}
