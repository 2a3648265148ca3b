#pragma once
// The front-end object: menu frame sets, fonts, score tables and the state of
// the menus that float over the games.
#include "scores/DataFiles.h"

class FrontEnd {
 public:
  virtual ~FrontEnd() = default;
  DataFiles dataFiles;

  void ReleaseSurfaces();
  void ReleaseSprites();
};
