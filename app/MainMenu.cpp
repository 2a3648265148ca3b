// The main menu: the label images over the menu backdrop, the click
// dispatch of the labels, the exit box, and the tools menu (the same screen
// with the editor labels shown).
#include <cstring>

#include "app/HelpPages.h"
#include "app/RaceScreens.h"
#include "app/RunFrame.h"
#include "app/ScreenDispatch.h"
#include "app/Statics.h"
#include "arcade/ClonkitRuns.h"
#include "common/FrontEnd.h"
#include "common/ScreenStates.h"
#include "engine/BobDraw.h"
#include "engine/Display.h"
#include "engine/FrameTiming.h"
#include "engine/Input.h"
#include "engine/PressRecord.h"
#include "jukebox/JukeboxPanel.h"
#include "jukebox/Playback.h"
#include "options/MenuScreens.h"
#include "scenery/Backdrop.h"
#include "platform/Random.h"
#include "platform/Window.h"
#include "tumblix/BlockSkins.h"
#include "scores/Hud.h"

float gMenuActivityTimer = 0.0f;

namespace {

enum Label : int32_t {
  LabelVeloxa = 0, LabelTumblix = 1, LabelClonkit = 2, LabelSpindrel = 3, LabelCards = 4,
  LabelQuickGame = 5, LabelOptions = 6, LabelHighScores = 7, LabelInstructions = 8,
  LabelMultiPlayer = 9, LabelSinglePlayer = 10, LabelCheckers = 11, LabelExit = 12,
  LabelTools = 13, LabelLevelEdit = 14, LabelClonkitEdit = 15, LabelParticles = 16,
  LabelCardforgeEditor = 17, LabelCardforgePlay = 18, LabelDominos = 19, LabelManual = 20,
};

uint32_t& State() { return gArena.screenState; }

// The labels' names in the press record, by slot, and the menu's.
constexpr const char* kPressPanel = "main menu";
const char* const kLabelNames[] = {
    "veloxa",       "tumblix",       "clonkit",      "spindrel",          "cards",          "quick game",
    "options",      "high scores",   "instructions", "multi player",      "single player",  "checkers",
    "exit",         "draviks tools", "level edit",   "clonkit edit",      "particle settings",
    "cardforge editor", "cardforge play", "dominos", "manual"};
constexpr int kLabelCount = static_cast<int>(sizeof kLabelNames / sizeof kLabelNames[0]);

// The box of the label image in `slot` as it is drawn (empty: not shown).
Rect LabelBox(const BitmapFont& font, int slot) {
  if (slot < 0 || slot >= kTextImageSlots) return Rect{};
  const TextImage* image = font.images[slot];
  if (!font.imageUsed[slot] || !image || !image->visible) return Rect{};
  return Rect{image->x, image->y, image->x + image->width, image->y + image->height};
}
// The hovered label took the press.
void NoteLabelTaken(const BitmapFont& font, int slot) {
  if (PressRecordOn() && slot >= 0 && slot < kLabelCount) NotePressTaken(kLabelNames[slot], kPressPanel, LabelBox(font, slot));
}

void Show(MenuScreens& m, int first, int last, int visible) {
  m.bitmapFont.SetTextImageVisible(visible, first, last);
}

// A quick game of a category.
void QuickGame(int category) {
  gQuickGameCategory = category;
  State() = ScreenQuickGame;
}

}  // namespace

// Multi player seats a second person: the race's second racer, and the
// second seat of the versus game types, which the race and the game-type
// set-ups read from the arena.
void MenuScreens::SetSecondRacerFlag() {
  const uint32_t two = arena && arena->multiPlayer == 1 ? 1 : 0;
  gGameWorld.secondRacer = two;
  if (arena) arena->secondHuman = two;
}

void MenuScreens::UpdateMainMenuHover() {
  hoveredItem = -1;
  if (State() != ScreenRankingEntry && !(frontEnd && frontEnd->manualOpen)) {
    for (int s = 0; s < kTextImageSlots; ++s) {
      const TextImage* image = bitmapFont.images[s];
      if (!bitmapFont.imageUsed[s] || !image || !image->visible) continue;
      if (hoveredItem == -1 &&
          BobOverlapsRect(&gPointerBob, image->x, image->y, image->width, image->height)) {
        hoveredItem = s;
      }
    }
    for (int s = 0; s < kTextImageSlots; ++s) {
      TextImage* image = bitmapFont.images[s];
      if (bitmapFont.imageUsed[s] && image && image->visible) image->pulse = s == hoveredItem;
    }
    // The labels take a press while no menu, no manual and no song list in
    // use lies over them.
    const bool menuOpen = frontEnd && frontEnd->inGameMenuOpen != 0;
    if (PressRecordOn() && !menuOpen && !(gSongListOpen && gMenuActivityTimer > 0.0f)) {
      for (int s = 0; s < kLabelCount; ++s) NotePressable(kLabelNames[s], kPressPanel, LabelBox(bitmapFont, s));
    }
  }
  bitmapFont.DrawTextImage(-1);
}

void MenuScreens::RunMainMenuButtons() {
  // The menu counts as in use for 180 frame units after pointer motion or a
  // left press; the jukebox panel shows over it meanwhile.
  if (gPadPointerMoved == 1) {
    gMenuActivityTimer = 180.0f;
    gPadPointerMoved = 0;
  }
  if (gMouseState.x != 0 || gMouseState.y != 0 || gMouseButtons[0]) gMenuActivityTimer = 180.0f;
  const float remembered = gMenuActivityTimer;
  if (remembered <= 0.0f) {
    gPadPointerMoved = 0;
  } else {
    gMenuActivityTimer -= 1.0f / gSpeedFactor;
  }
  // Not over the Clonkit panel, whose texts it would cover.
  gJukeboxOverlayOnce = remembered > 0.0f && clonkitPanel == 0 ? 1 : 0;

  const bool left = gMouseButtons[0] != 0, right = gMouseButtons[1] != 0;
  if (!left && !right) return;
  if (gSongListOpen && remembered > 0.0f) return;
  if (!gMouseReleased) return;
  const bool rightClick = !left;  // a left press wins when both are down

  auto done = [this] {
    NoteLabelTaken(bitmapFont, hoveredItem);
    gClickReady = 0;
    gMouseReleased = 0;
  };
  switch (hoveredItem) {
    case LabelTools:
      State() = ScreenToolsMenu;
      done();
      break;
    case LabelQuickGame:
      NoteLabelTaken(bitmapFont, hoveredItem);
      QuickGame(-1);  // the latches stay set
      break;
    case LabelOptions:
      State() = ScreenMusicOptions;
      done();
      break;
    case LabelCheckers:
      if (rightClick) {
        QuickGame(2);
      } else {
        gGameWorld.SelectGameType(68, 0);
        State() = ScreenCheckers;
      }
      done();
      break;
    case LabelDominos:
      State() = ScreenDominoesSetup;
      done();
      break;
    case LabelExit:
      if (frontEnd) {
        frontEnd->inGameMenuOpen = 1;
        frontEnd->LayoutCardGameFrame(1);
      }
      done();
      break;
    case LabelVeloxa:
      if (rightClick) {
        QuickGame(6);
      } else {
        State() = ScreenRaceMenu;
        if (levelScenery) levelScenery->FreeLevel(0, -1);
        BuildBackdrop(1);
        // The racers' keys first: the race set up here copies the seats
        // into the ones it polls, and "play" starts it as it stands.
        TakeRaceKeysets();
        // The breakout race, picked while the menu's click is still pending.
        StartRace(6, 0, 0, 0);
        chooserSelection = 0;
      }
      done();
      break;
    case LabelSpindrel:
      if (rightClick) {
        QuickGame(4);
      } else {
        if (arena && arena->settings && arena->settings->scrollingMode != 0) {
          FreeScreenArt(1, 1);
          if (levelScenery) levelScenery->FreeLevel(0, -1);
          arena->settings->scrollingMode = 0;
          if (levelScenery) levelScenery->LoadLevel(-1, 0, -1, 0);
          LoadScreenArt(1, 1);
        }
        State() = ScreenSpindrel;
        gGameWorld.SelectGameType(65, 0);
        if (frontEnd) frontEnd->miniTableIndex = 0;
      }
      done();
      break;
    case LabelHighScores:
      State() = ScreenHighScores;
      if (frontEnd) frontEnd->viewedRulesBank = frontEnd->officialRules;
      done();
      break;
    case LabelCards:
      if (rightClick) QuickGame(9);
      else State() = ScreenCardGames;
      done();
      break;
    case LabelTumblix:
      if (rightClick) {
        QuickGame(0);
      } else {
        State() = ScreenPostGameScores;  // the game-type chooser
        gChooserShowsChallenges = 0;
        gGameWorld.SelectGameType(0, 0);
      }
      done();
      break;
    case LabelInstructions:
      State() = ScreenInstructions;
      done();
      break;
    case LabelManual:
      // The manual over the menu, on its first page; the click, outside
      // the Clonkit panel, closes that panel.
      clonkitPanel = 0;
      OpenManual(1);
      done();
      break;
    case LabelMultiPlayer:
      if (arena) arena->multiPlayer = 0;
      gGameWorld.SelectGameType(34, 3);
      Show(*this, LabelMultiPlayer, LabelMultiPlayer, 0);
      Show(*this, LabelSinglePlayer, LabelSinglePlayer, 1);
      SetSecondRacerFlag();
      done();
      break;
    case LabelSinglePlayer:
      if (arena) arena->multiPlayer = 1;
      gGameWorld.SelectGameType(5, 0);
      chooserSelection = 1;
      Show(*this, LabelMultiPlayer, LabelMultiPlayer, 1);
      Show(*this, LabelSinglePlayer, LabelSinglePlayer, 0);
      SetSecondRacerFlag();
      done();
      break;
    case LabelClonkit:
      if (rightClick) {
        QuickGame(8);
      } else {
        clonkitPanel = 1;
        ReadBonusLevel();
        ComputeTargetTotals();
      }
      done();
      break;
    default:
      break;
  }
}

void MenuScreens::RunMainMenu() {
  gHudDragArmed = 0;  // the HUD takes no click until the button has been up again
  // The manual's entry shows on the main menu itself, not in the tools menu.
  if (State() == ScreenMainMenu) Show(*this, LabelManual, LabelManual, 1);
  DrawBobAlpha(&backgroundBob, gBackBuffer, 0, 1, 0);
  UpdateMainMenuHover();
  const bool menuClosed = frontEnd == nullptr || frontEnd->inGameMenuOpen == 0;
  if (menuClosed && State() != ScreenRankingEntry && !(frontEnd && frontEnd->manualOpen)) {
    RunMainMenuButtons();
  }
  RunClonkitPanel();
  if (!frontEnd) return;
  if (frontEnd->inGameMenuOpen == 1) {
    const int answer = frontEnd->RunEscapeMenu(1);
    if (answer == 0) {
      plat::PostMessage(plat::MsgType::Destroy);
      frontEnd->inGameMenuOpen = 0;
    } else if (answer == 2) {
      frontEnd->inGameMenuOpen = -1;
    }
  } else if (frontEnd->inGameMenuOpen == -1) {
    frontEnd->AnimateSubmenuFrame(0);
    const BoxFrameItem* first = frontEnd->menuBoxFrame.items[0];
    if (!first || !first->done) frontEnd->inGameMenuOpen = 0;
  }
}

int MenuScreens::RunToolsMenu() {
  RunMainMenu();
  Show(*this, LabelLevelEdit, LabelCardforgePlay, 1);
  Show(*this, LabelDominos, LabelDominos, 0);
  Show(*this, LabelManual, LabelManual, 0);  // the manual opens over the main menu only
  if ((gMouseButtons[0] || gMouseButtons[1]) && gClickReady) {
    auto editors = [&](uint32_t selector, bool restoreView) {
      State() = ScreenEditors;
      if (restoreView && arena) {
        arena->SaveRestoreView(1, 0);
        arena->view[2] = 0;  // the view's x pixel offset
      }
      gEditorSelector = selector;
    };
    if (hoveredItem >= LabelLevelEdit && hoveredItem <= LabelCardforgePlay) NoteLabelTaken(bitmapFont, hoveredItem);
    switch (hoveredItem) {
      case LabelLevelEdit: editors(1, true); break;
      case LabelClonkitEdit: {
        const int styles = gBlockStyleCount > 0 ? gBlockStyleCount : 1;
        StartClonkit(plat::Random() % styles);
        editors(0, true);
        break;
      }
      case LabelParticles: editors(2, true); break;
      case LabelCardforgeEditor: editors(3, false); break;
      case LabelCardforgePlay: editors(4, false); break;
      default: State() = ScreenMainMenu; break;
    }
    Show(*this, LabelLevelEdit, LabelCardforgePlay, 0);
    Show(*this, LabelDominos, LabelDominos, 1);
    gClickReady = 0;
  }
  return 1;
}
