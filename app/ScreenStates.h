#pragma once
// The screen numbers the frame dispatches on.
#include <cstdint>

constexpr uint32_t ScreenTumblixPlay = 1;
constexpr uint32_t ScreenMainMenu = 2;
constexpr uint32_t ScreenGameOptions = 3;
constexpr uint32_t ScreenGameOver = 8;
constexpr uint32_t ScreenRankingEntry = 10;
constexpr uint32_t ScreenPictureSettings = 12;
constexpr uint32_t ScreenVeloxa = 13;
constexpr uint32_t ScreenLevelEditor = 14;
constexpr uint32_t ScreenGameSummary = 25;
constexpr uint32_t ScreenPostGameScores = 28;
constexpr uint32_t ScreenSpindrel = 32;
