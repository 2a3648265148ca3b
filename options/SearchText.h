#pragma once
// The one title search text that the options browser, the in-game options
// panel and the jukebox share: text typed in one of them filters the others.
constexpr int kSearchTextSize = 128;
extern char gSearchText[kSearchTextSize];
