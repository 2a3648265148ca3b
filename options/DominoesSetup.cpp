// The dominoes set-up (state 130): the seven variants on the left with the
// chosen one's rules beside them, the number of players and of starting
// bones (each click steps them within the variant's range), "play" and
// "exit". The values reach the game through the apply flag.
#include <string>

#include "common/FrontEnd.h"
#include "common/ScreenStates.h"
#include "engine/BobDraw.h"
#include "engine/BoxFrames.h"
#include "engine/ControlWatch.h"
#include "engine/Display.h"
#include "engine/Input.h"
#include "engine/PressRecord.h"
#include "options/MenuScreens.h"
#include "tumblix/Arena.h"

int32_t gDominoVariant = 0;
uint32_t gDominoesSetupReset = 1;

namespace {

int Sc(double v) { return static_cast<int>(v * gUiScale); }

bool OverBox(const Rect& r) { return BobOverlapsRect(&gPointerBob, r.left, r.top, r.Width(), r.Height()) != 0; }

// Each variant's rules kind, boneyard flag, starting bones and players.
struct DominoVariant {
  int32_t rules, boneyard, bones, players;
};
constexpr DominoVariant kVariants[7] = {
    {0, 0, 5, 4}, {2, 0, 3, 9}, {1, 0, 7, 4}, {0, 1, 5, 3}, {3, 1, 5, 3}, {3, 0, 7, 4}, {4, 1, 5, 3},
};

// The chooser backdrop shared with the card chooser: the panel texture in
// three parts, a frame edge down the middle and the boxed list slots.
void DrawBackdrop(FrontEnd& fe, int slots) {
  BOB& b = fe.textBackdrop;
  SetBobPosition(&b, 0, 0);
  DrawBobScaledAlpha(&b, Sc(290), Sc(600), gBackBuffer, 0);
  SetBobPosition(&b, Sc(290), 0);
  DrawBobScaledAlpha(&b, Sc(510), Sc(300), gBackBuffer, 0);
  SetBobPosition(&b, Sc(290), Sc(300));
  DrawBobScaledAlpha(&b, Sc(510), Sc(300), gBackBuffer, 0);
  fe.menuFrame.DrawEdge(Sc(290), 0, 1, 30, 1, 1);
  NoteLine("middle edge", "", Rect{Sc(290), 0, Sc(290) + kBoxFrameRim, 30 * 20});
  for (int k = 0; k < slots; ++k) {
    const int y = 10 + 55 * k;
    SetBobPosition(&b, Sc(12), Sc(y));
    DrawBobScaledAlpha(&b, Sc(260), Sc(40), gBackBuffer, 0);
    fe.menuFrame.DrawBox(Sc(12), Sc(y), 13, 2);
    if (ControlWatchOn()) {
      NoteControl(("slot " + std::to_string(k + 1)).c_str(), "",
                  UnionOf(Rect{Sc(12), Sc(y), Sc(272), Sc(y + 40)}, BoxFrameExtent(Sc(12), Sc(y), 13, 2)));
    }
  }
  SetBobPosition(&b, 0, 0);
}

// A text of the set-up, told to a layout watch.
void Text(BitmapFont& font, const char* text, int x, int y, int size, int mode) {
  font.DrawText(text, x, y, size, 1, mode, 0);
  NoteFontText(font, text, x, y, size, "");
}

}  // namespace

void MenuScreens::StepDominoPlayers() {
  const int32_t n = dominoPlayers + 1;
  dominoPlayers = n;
  switch (gDominoVariant) {
    case 0:
      if (n > 5) dominoPlayers = 2;
      if (dominoPlayers == 5) dominoStartingBones = 5;
      break;
    case 1:
      if (n > 9) dominoPlayers = 6;
      break;
    case 2:
    case 5:
      if (n > 4) dominoPlayers = 4;
      break;
    default:
      if (n > 4) dominoPlayers = 2;
      if (dominoPlayers == 4) dominoStartingBones = 5;
      break;
  }
}

void MenuScreens::StepDominoBones() {
  const int32_t b = dominoStartingBones + 1;
  dominoStartingBones = b;
  switch (gDominoVariant) {
    case 0:
      if (b > 7 || dominoPlayers == 5) dominoStartingBones = 5;
      break;
    case 1:
      if (b > 3) dominoStartingBones = 3;
      break;
    case 2:
    case 5:
      if (b > 7) dominoStartingBones = 7;
      break;
    default:
      if (b > 7 || dominoPlayers == 4) dominoStartingBones = 5;
      break;
  }
}

int MenuScreens::RunDominoesSetup() {
  // 1. Back to the block game's defaults after "play" or "exit".
  if (gDominoesSetupReset) {
    dominoRules = 0;
    dominoBoneyard = 0;
    dominoStartingBones = 5;
    dominoPlayers = 4;
    dominoNewGame = 1;
    gDominoVariant = 0;
    gDominoesSetupReset = 0;
  }
  if (gDominoVariant < 0 || gDominoVariant > 6) gDominoVariant = 0;
  if (!frontEnd) return 1;
  FrontEnd& fe = *frontEnd;
  BitmapFont& font = fe.font;

  // 2. The backdrop and the edge above the numbers.
  DrawBackdrop(fe, 7);
  fe.menuFrame.DrawEdge(0, Sc(440), 35, 1, 1, 0);
  NoteLine("edge above the numbers", "", Rect{0, Sc(440), 35 * 20, Sc(440) + kBoxFrameRim});

  // 3, 4. The numbers, each stepped by a click.
  // Each word that takes a click is drawn, lit and pressed in its hover
  // rectangle, grown to hold its letters where they stand outside it.
  const Rect playersBox =
      TextControlBox(font, "number of players", Sc(350), Sc(460), Sc(18), Rect{Sc(350), Sc(460), Sc(555), Sc(480)});
  const bool overPlayers = OverBox(playersBox);
  NotePressable("number of players", "", playersBox);
  Text(font, "number of players", Sc(350), Sc(460), Sc(18), overPlayers ? 3 : 1);
  font.DrawNumber(dominoPlayers, Sc(700), Sc(460), Sc(18), 1);
  NoteFontNumber("players", font, dominoPlayers, Sc(700), Sc(460), Sc(18), 1, "");
  if (overPlayers && gMouseButtons[0] && gClickReady) {
    NotePressTaken("number of players", "", playersBox);
    gClickReady = 0;
    StepDominoPlayers();
    dominoNewGame = 1;
  }
  const Rect bonesBox = TextControlBox(font, "number of starting bones", Sc(350), Sc(490), Sc(18),
                                       Rect{Sc(350), Sc(490), Sc(605), Sc(510)});
  const bool overBones = OverBox(bonesBox);
  NotePressable("number of starting bones", "", bonesBox);
  Text(font, "number of starting bones", Sc(350), Sc(490), Sc(18), overBones ? 3 : 1);
  font.DrawNumber(dominoStartingBones, Sc(700), Sc(490), Sc(24), 1);
  NoteFontNumber("starting bones", font, dominoStartingBones, Sc(700), Sc(490), Sc(24), 1, "");
  if (overBones && gMouseButtons[0] && gClickReady) {
    NotePressTaken("number of starting bones", "", bonesBox);
    gClickReady = 0;
    StepDominoBones();
    dominoNewGame = 1;
  }

  // 5. The variant's name and its rules.
  const char* title = dominoNames[gDominoVariant];
  const int w = font.MeasureText(title, Sc(35));
  Text(font, title, Sc(300) + (Sc(500) - w) / 2, Sc(3), Sc(35), 1);
  font.DrawWrapped(dominoDescriptions[gDominoVariant], Sc(300), Sc(50), Sc(18), Sc(490), 1);
  NoteFontWrapped(font, dominoDescriptions[gDominoVariant], Sc(300), Sc(50), Sc(18), Sc(490), "");

  // 6. The variants; a click loads one's values.
  static const char* const kSlots[7] = {"slot 1", "slot 2", "slot 3", "slot 4", "slot 5", "slot 6", "slot 7"};
  for (int k = 0; k < 7; ++k) {
    // Drawn as its boxed slot, and lit and pressed on the whole slot.
    const Rect slot{Sc(12), Sc(10 + 55 * k), Sc(272), Sc(50 + 55 * k)};
    const bool over = OverBox(slot);
    NotePressable(kSlots[k], "", slot);
    font.DrawText(dominoNames[k], Sc(22), Sc(20 + 55 * k), Sc(24), 1, over ? 3 : 1, 15);
    if (ControlWatchOn()) {
      NoteFontTextCut(font, dominoNames[k], Sc(22), Sc(20 + 55 * k), Sc(24), 15,
                      ("slot " + std::to_string(k + 1)).c_str());
    }
    if (over && gMouseButtons[0] && gClickReady) {
      NotePressTaken(kSlots[k], "", slot);
      gClickReady = 0;
      gDominoVariant = k;
      dominoRules = kVariants[k].rules;
      dominoBoneyard = kVariants[k].boneyard;
      dominoStartingBones = kVariants[k].bones;
      dominoPlayers = kVariants[k].players;
      dominoNewGame = 1;
    }
  }

  // 7. "play" and "exit" act on the button going down.
  const Rect playBox = TextControlBox(font, "play", Sc(395), Sc(400), Sc(36), Rect{Sc(395), Sc(400), Sc(470), Sc(432)});
  const bool overPlay = OverBox(playBox);
  NotePressable("play", "", playBox);
  Text(font, "play", Sc(395), Sc(400), Sc(36), overPlay ? 3 : 1);
  if (overPlay && gMouseButtons[0] && arena) {
    NotePressTaken("play", "", playBox);
    arena->screenState = ScreenDominoes;
    gDominoesSetupReset = 1;
  }
  const Rect exitBox = TextControlBox(font, "exit", Sc(580), Sc(400), Sc(36), Rect{Sc(580), Sc(400), Sc(655), Sc(432)});
  const bool overExit = OverBox(exitBox);
  NotePressable("exit", "", exitBox);
  Text(font, "exit", Sc(580), Sc(400), Sc(36), overExit ? 3 : 1);
  if (overExit && gMouseButtons[0] && arena) {
    NotePressTaken("exit", "", exitBox);
    arena->screenState = ScreenMainMenu;
    gDominoesSetupReset = 1;
  }
  return 1;
}
