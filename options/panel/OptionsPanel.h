#pragma once
// The in-game options panel over the post-game score screen: a searchable
// list of saved game types and Quorvels, the game modes, the mode settings
// and the rule column, with the game running on behind it in a preview.
// GameWorld::RunOptionsPanel (tumblix/GameWorld.h) draws and runs one frame.
#include <cstdint>

struct GameTypeSettings;

// State of the panel, kept between frames and between openings.
extern uint32_t gOptionsPanelShown;     // 1: screen 28 runs the panel instead of the score screen
extern uint32_t gOptionsPanelFresh;     // 1: the next frame is a fresh opening
extern uint32_t gPanelListTab;          // 1 game types, 0 Quorvels
extern int32_t gPanelListPage;          // page of the file list
extern uint32_t gPanelSearchActive;     // 1 while the search field takes typing
extern uint32_t gPanelShowDescription;  // 1: the middle-right box shows the description
extern int32_t gPanelModeList;          // 0 none, 1 Ultimate, 2 Lines Challenge, 3 Time Challenge
extern uint32_t gUltimateListPage, gLinesListPage, gTimeListPage;  // page 0 or 1 of each list box
extern int32_t gPanelRuleSection;       // 0 rules, 1 shape weights, 2 line-up, 3 assists
extern uint8_t gLineupSizeDragged, gReshuffleDragged;  // release latches of two line-up sliders

// Ctrl+N on screen 28: switches between the score screen and the panel.
// Closing gives the picture blends (word 123) back; opening again suspends
// them once more (a fresh opening does that itself, with its random load).
void ToggleOptionsPanel();

// What the panel shows, by the values it reads.
// Slot i (0..3) of the shape-slot column: "Active", "Inactive" or "NA".
const char* PanelSlotStatus(int slot, const GameTypeSettings& s);
// The ghost line of slot i for a ghost mode; nullptr when none is drawn.
const char* PanelGhostLabel(int slot, int32_t mode);
// The status labels: the game mode and the arena size (word 70).
const char* PanelGameModeLabel(int32_t mode);
const char* PanelScrollingLabel(int32_t size);
// The last page index of a file list of m matches (-1 for none).
int PanelLastListPage(int matches);
// Whether a list box of ten lists (in-use flags) on page 0 or 1 offers the
// paging button: an in-use list lies on the other page.
bool PanelListBoxPages(const int32_t used[10], uint32_t page);
