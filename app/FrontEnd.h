#pragma once
// The front-end object: menu frame sets, fonts, score tables and the state of
// the menus that float over the games.
#include <cstdint>

#include "engine/Bob.h"
#include "scores/DataFiles.h"
#include "scores/PlayerStats.h"

class FrontEnd {
 public:
  virtual ~FrontEnd() = default;
  DataFiles dataFiles;
  BOB panelBob;  // one frame filled with the panel colour, drawn stretched to each panel
  HighScoreEntry scoreTables[kHighScoreEntries] = {};
  HighScoreEntry modifiedScoreTables[kHighScoreEntries] = {};
  HighScoreEntry miniScoreTables[kMiniHighScoreEntries] = {};
  HighScoreEntry racingScoreTables[kRacingHighScoreEntries] = {};
  uint32_t inGameMenuOpen = 0;          // 1 while the in-game menu is open
  uint32_t pictureSettingsReturn = 1;   // screen the picture settings return to
  uint32_t gettingStartedRestart = 0;   // start them over at their next opening
  uint32_t rankingNameEntry = 0;        // 1 while a ranking name is typed
  uint32_t pictureEditorClosedByEsc = 0;
  uint32_t officialScoresView = 1;      // the score screen shows the official tables
  uint32_t optionCount = 0;             // option records in use (169 after every build)

  // Rebuilds the option tiles before play is left for the options.
  void BuildOptionTiles();
  // Lays out the pause screen's box frame.
  void LayoutPauseFrame();
  // Draws the pause statistics card of one record (player -1 = all players);
  // returns the card's new state: 2 asks for the next player, 1 stays.
  int DrawPauseStats(PlayerStatsRecord stats, int player);
  uint32_t fpsPanelShown = 1;  // the frames-per-second panel is drawn while nonzero
  int32_t fpsPanelX = 700;
  int32_t fpsPanelY = 25;
  uint32_t gettingStartedOn = 0;
  uint32_t jukeboxOverlay = 0;        // the jukebox panel floats over the screens
  uint32_t arenaCameraPanelOpen = 0;  // the arena-camera panel is open

  // The arena-camera panel over the screen; closes itself while there are no
  // camera options to show.
  int RunArenaCameraOptions();

  // Draws and drags the frames-per-second panel.
  void DrawFpsPanel();
  // Controller bindings onto the front end's actions; the controller pointer.
  void MapControllerInput();
  int RunControllerPointer(int flag);
  // The exit popup: its answer (0 confirm, 2 cancel, else none), the closing
  // animation (items left) and its layout at a point.
  int DrawExitQuorvelButton();
  int AnimateExitPopupFrame();
  void LayoutExitPopupFrame(int x, int y);
  // The getting-started tutorial panel over the screen.
  int ShowGettingStarted(int gameType);

  // A panel on the back buffer with the current blit method, the texture at
  // alpha 10 and its border (alpha 255 for border mode 0, else the panel's).
  int DrawPanel(int x, int y, int width, int height, uint16_t fill, uint16_t border, int alpha,
                int borderMode);

  void ReleaseSurfaces();
  void ReleaseSprites();
};

// 1 when a controller binding asks for Esc; screens treat it like the Esc key
// and clear it.
extern uint32_t gPadEscape;
