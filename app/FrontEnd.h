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

  void ReleaseSurfaces();
  void ReleaseSprites();
};
