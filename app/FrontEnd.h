#pragma once
// The front-end object: menu frame sets, fonts, score tables and the state of
// the menus that float over the games.
#include <cstdint>

#include "scores/DataFiles.h"

class FrontEnd {
 public:
  virtual ~FrontEnd() = default;
  DataFiles dataFiles;
  uint32_t fpsPanelShown = 1;  // the frames-per-second panel is drawn while nonzero
  int32_t fpsPanelX = 700;
  int32_t fpsPanelY = 25;
  uint32_t gettingStartedOn = 0;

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

  void ReleaseSurfaces();
  void ReleaseSprites();
};
