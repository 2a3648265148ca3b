#pragma once
// The jukebox panel that floats over the screens: the remote control of
// Sonavox, or the panel of the game's own engine, with its tab pages, the
// search box and the song list under it.
#include <cstdint>

#include "platform/Rect.h"

// 1 while the game's own engine makes the music, 0 while Sonavox does;
// settled once at start.
extern uint8_t gOwnMusicEngine;

// The argument of both panels: 0 draw and handle, 1 also act as Next, 2 also
// act as Previous.
using JukeboxAction = int32_t;

// Panel state of the remote panel (the local panel keeps its own copies of
// all but the shared ones: the prompt's open flag, the seek value, the title
// refresh and the type label's form).
extern int32_t gJukeboxPageState;  // 0 collapsed "More", 1 pages "Less", 2 collapsed "Close"
extern int32_t gJukeboxTab;        // 0 Volume, 1 Radio, 2 Visuals, 3 Favorites
extern uint8_t gJukeboxDragging;
extern uint8_t gJukeboxDeletePrompt;
extern float gJukeboxSeekValue;
extern int32_t gJukeboxTitleRefresh;  // set by the engine when its song changes
extern int32_t gJukeboxAllTypes;      // the type label's "ALL" form

// The song list and the search box.
extern int32_t gSongListOpen;
extern int32_t gSongListFavoritesOnly;
extern int32_t gSongListPage;
extern int32_t gSongListRows;
extern int32_t gSongListJumpRequest;
extern int32_t gSearchTyping;

// The local panel's own state: its page state and tab (as the remote
// panel's), and the rest.
extern int32_t gLocalJukeboxPageState;
extern int32_t gLocalJukeboxTab;
extern float gLastAppliedMusicVolume;
constexpr int kNowPlayingFolderSize = 260;
extern char gNowPlayingFolder[kNowPlayingFolderSize];
extern int32_t gFavoritesCycleGame;  // 0 all songs, 1 favourites only, 2 no favourites

// One frame of the panel; the frame calls it with 0 while it shows, the
// hotkeys with 1 or 2 whether it shows or not.
void RunJukeboxPanel(JukeboxAction action);
void RunLocalJukeboxPanel(JukeboxAction action);
// While the panel shows, a fresh Esc or the controller's Esc answers the
// delete prompt "No" when it is open, else closes the song list, and is
// used up there (UseUpPress): true when it did. The frame asks before any
// screen runs, so the screen under the panel never takes the same press.
bool TakeJukeboxClosingPress();
// Whether the pointer lies on what the panel's last call drew (its title
// strip and body, the tab page, the statistics, the search box, the song
// list and the delete prompt): where a press is the panel's, not the
// screen's under it.
bool PointerOnJukeboxPanel();
// The boxes the panel drew when it last ran, one by one (index from 0 up to
// JukeboxPanelBoxCount() - 1).
int JukeboxPanelBoxCount();
plat::Rect JukeboxPanelBox(int index);
// The panels as at start: collapsed on the Volume tab, not dragged, the
// prompt closed, no seek sent.
void ResetJukeboxPanels();
// The playlist step of the game's engine: all songs, favourites only, no
// favourites, then each folder in turn, then all songs again; then the next
// song.
void NextJukeboxPlaylist();
// The name of the folder holding the file (out holds 260 characters); the
// whole path when it has no folder above its own.
void GetParentFolderName(const char* path, char* out);
// The path below its category folder ("MIDI Songs", "Mp3 Songs", "Tracker
// Songs"), else the path; longer than maximum: cut with "..." (out holds
// maximum + 1 bytes).
void GetCategoryName(char* out, const char* path, int maximum);
// Copies src into dst (room for n + 1) when it has at most n characters,
// else its first n - 3 characters and "..".
void CutToFit(char* dst, const char* src, int n);
// Whether a file may be deleted from the panel: the game's own engine plays,
// and the file lies inside one of the game's music folders.
bool MayDeleteSong(const char* path);
