#pragma once
// The options browser (screen 41): every option of the option table listed
// in pages of 38, filtered by category, by two search texts and by the
// user's option groups, with the hovered option's help and sliders that
// change values live. Its state lives for the whole run: nothing resets it
// when the screen is entered again.
#include <cstdint>

#include "options/SearchText.h"  // the title search, shared with other lists

// 1 while text is typed into a search field (the quick keys' notice asks for
// Enter).
extern uint32_t gTextEntryActive;
// Raised when a challenge was saved; the quick keys say so and set it to 0.
extern int32_t gChallengeSavedCount;

// Options on one page of the list.
constexpr int kBrowserPageItems = 38;
// The filter of the "Game Type" view: it matches no category.
constexpr int32_t kGameTypeViewFilter = 15;

// The list page (also the page of the game-type file lists).
extern int32_t gOptionsBrowserPage;
// Which field takes typing: 0 none, 1 and 2 the game-type editor, 5 the title
// search, 6 the description search, 10..25 the name of group mode - 10, -1 a
// challenge bank's name.
extern int32_t gOptionsTypingMode;
extern uint32_t gOptionsSlidersOn;      // 1: every listed option shows its slider
extern uint32_t gOptionsSortByName;     // 1: the table is kept sorted by name
extern uint32_t gOptionGroupsReload;    // 1: read GameOptions.zel at the next frame
extern uint32_t gOptionGroupEditMode;   // 1: a click on an option assigns the selected groups
extern uint32_t gOptionGroupHideSelected;  // 1: members of a selected group are hidden
extern uint32_t gGameTypeViewOn;        // the "Game Type" toggle
extern uint32_t gGameTypeViewReturn;    // 1: a search ended with Enter turns the view on again
extern int32_t gHoveredCluster;         // cluster of the option under the pointer, -1 none
extern char gOptionDescSearchText[kSearchTextSize];  // description search

// The three theme colours of the last frame (RGB565 by the colour-cycle rule).
struct BrowserTheme {
  uint16_t a = 0, b = 0, c = 0;
};
extern BrowserTheme gBrowserTheme;
