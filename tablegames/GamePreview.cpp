// The card chooser's live picture of a game: a few real frames of the game
// drawn over the panel backdrop, copied into the chooser's preview surface,
// and the game reset so that it deals afresh when it is entered.
#include "common/FrontEnd.h"
#include "common/ScreenStates.h"
#include "engine/BobDraw.h"
#include "engine/ControlWatch.h"
#include "engine/Display.h"
#include "engine/Input.h"
#include "scenery/LevelScenery.h"
#include "tablegames/CardTable.h"

int CardTable::RenderGamePreview(int32_t gameId, Surface* preview) {
  gMouseButtons[0] = 0;  // the game frames see no click
  // What the game frames draw here ends up only in the preview picture.
  const ControlWatchPause picture;
  if (frontEnd) {
    BOB& b = frontEnd->textBackdrop;
    const int w = static_cast<int>(400 * gUiScale), h = static_cast<int>(300 * gUiScale);
    for (int i = 0; i < 4; ++i) {
      SetBobPosition(&b, (i == 1 || i == 2) ? w : 0, i >= 2 ? h : 0);
      DrawBobScaled(&b, w, h, gBackBuffer, 0);
    }
    SetBobPosition(&b, 0, 0);
  }
  // The other card games join this table as they are built.
  int (CardTable::*game)(int32_t) = nullptr;
  if (gameId == static_cast<int32_t>(ScreenBlackjack)) game = &CardTable::PlayBlackjack;
  if (gameId == static_cast<int32_t>(ScreenGolf)) game = &CardTable::PlayGolf;
  if (gameId == static_cast<int32_t>(ScreenBlackHole)) game = &CardTable::PlayBlackHole;
  if (gameId == static_cast<int32_t>(ScreenPyramid)) game = &CardTable::PlayPyramid;
  if (gameId == static_cast<int32_t>(ScreenSolitary)) game = &CardTable::PlaySolitary;
  if (gameId == static_cast<int32_t>(ScreenCalculation)) game = &CardTable::PlayCalculation;
  if (gameId == static_cast<int32_t>(ScreenSpades)) game = &CardTable::PlaySpades;
  if (gameId == static_cast<int32_t>(ScreenAcesHigh)) game = &CardTable::PlayAcesHigh;
  // The Cardforge player previews with its own frames (instant deal) and
  // resets with a restart request.
  const bool cardforge = gameId == static_cast<int32_t>(ScreenCardforgePlay) ||
                         gameId == static_cast<int32_t>(ScreenGinRummy);
  if (cardforge) game = &CardTable::PlayCardforgeGame;
  if (gameId == static_cast<int32_t>(ScreenGinRummy)) game = &CardTable::PlayGinRummy;
  if (gameId == static_cast<int32_t>(ScreenPlexornPoker)) game = &CardTable::PlayPlexornPoker;
  if (gameId == static_cast<int32_t>(ScreenPlexornPoker)) {
    // Plexorn poker is played over the level scenery, as its screen draws it.
    for (int i = 0; i < 2; ++i) {
      DrawSceneryBackdrop();
      (this->*game)(0);
    }
  } else if (game) {
    for (int i = 0; i < 3; ++i) (this->*game)(cardforge ? 1 : 0);
  }
  if (preview && gBackBuffer) {
    const Rect all{0, 0, gBackBuffer->Width(), gBackBuffer->Height()};
    preview->Blit(&all, *gBackBuffer, &all, 0);
  }
  if (game) (this->*game)(cardforge ? 2 : 1);
  return 1;
}
