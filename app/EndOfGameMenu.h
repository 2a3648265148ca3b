#pragma once
// The end of an arena game: the arena games' menu over the game-over screen,
// the keys that stand for its rows, and what its answers do.

// One frame of the game-over screen (the screen of ScreenGameOver).
void RunGameOverBlock();
// Acts on an answer of the arena games' menu (a row's code; 1 is nothing).
void ActOnArenaMenuAnswer(int answer);
