#pragma once
// The dominoes game of the card table: its interface sprites so far.
#include <cstdint>

#include "engine/Bob.h"

class DominoesGame {
 public:
  DominoesGame() = default;
  virtual ~DominoesGame() = default;

  BOB exitButton;    // "zelart/dominos/d_b_exit.bmp"
  BOB playersPanel;  // "zelart/dominos/d_players.bmp"
  BOB lineSprite;    // "zelart/dominos/d_line.bmp"

  // The bone sprites and each bone's pips; the bones come with the play
  // screen. Returns 1.
  int LoadArt();
  // Frees the sprites.
  void ReleaseArt();
};
