/*
 * Gives each screen a distinct unsigned number, so that code storing or comparing the current
 * screen can use a name. The constants are constexpr, so every source file that includes them has
 * its own copy and no separate definition is needed. The numbers are not contiguous: 0, 4, 6, 9
 * and 34 are among those without a name here, so counting up from one screen does not always reach
 * another.
 */
#pragma once
// The screen numbers the frame dispatches on (held in Arena::screenState).
#include <cstdint>

constexpr uint32_t ScreenTumblixPlay = 1;
constexpr uint32_t ScreenMainMenu = 2;
constexpr uint32_t ScreenGameOptions = 3;
constexpr uint32_t ScreenControlOptions = 5;
constexpr uint32_t ScreenCheatOptions = 7;
constexpr uint32_t ScreenGameOver = 8;
constexpr uint32_t ScreenRankingEntry = 10;
constexpr uint32_t ScreenQuickGame = 11;
constexpr uint32_t ScreenPictureSettings = 12;
constexpr uint32_t ScreenVeloxa = 13;
constexpr uint32_t ScreenLevelEditor = 14;
constexpr uint32_t ScreenSpades = 15;
constexpr uint32_t ScreenAcesHigh = 16;
constexpr uint32_t ScreenGolf = 17;
constexpr uint32_t ScreenClonkit = 18;
constexpr uint32_t ScreenBlackjack = 19;
constexpr uint32_t ScreenSolitary = 20;
constexpr uint32_t ScreenCalculation = 21;
constexpr uint32_t ScreenBlackHole = 22;
constexpr uint32_t ScreenPyramid = 23;
constexpr uint32_t ScreenPlexornPoker = 24;
constexpr uint32_t ScreenGameSummary = 25;
constexpr uint32_t ScreenEditors = 26;
constexpr uint32_t ScreenHowToPlay = 27;
constexpr uint32_t ScreenPostGameScores = 28;
constexpr uint32_t ScreenRaceMenu = 29;
constexpr uint32_t ScreenCardGames = 30;
constexpr uint32_t ScreenInstructions = 31;
constexpr uint32_t ScreenSpindrel = 32;
constexpr uint32_t ScreenCheckers = 33;
constexpr uint32_t ScreenMusicOptions = 35;
constexpr uint32_t ScreenHighScores = 36;
constexpr uint32_t ScreenComputerPlayerOptions = 37;
constexpr uint32_t ScreenCameraOptions = 38;
constexpr uint32_t ScreenShapeColorOptions = 39;
constexpr uint32_t ScreenToolsMenu = 40;
constexpr uint32_t ScreenOptionsBrowser = 41;
constexpr uint32_t ScreenSoundOptions = 42;
constexpr uint32_t ScreenOptionsTextPage = 43;
constexpr uint32_t ScreenJoystickHotkeys = 44;
// The numbers jump from 44 to 124 here, and again from 125 to 130; an array indexed directly by
// screen number would need 132 entries to reach the last one.
constexpr uint32_t ScreenGinRummy = 124;
constexpr uint32_t ScreenCardforgePlay = 125;
constexpr uint32_t ScreenDominoesSetup = 130;
constexpr uint32_t ScreenDominoes = 131;
