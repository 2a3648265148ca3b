// The dominoes game object: the interface sprites that the card table loads.
#include "tablegames/DominoesGame.h"

int DominoesGame::LoadArt() { return 1; }

void DominoesGame::ReleaseArt() {
  DestroyBob(&exitButton);
  DestroyBob(&playersPanel);
  DestroyBob(&lineSprite);
}
