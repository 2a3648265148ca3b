#include "common/FrontEnd.h"

// The arena-camera panel has no camera options to show yet: it closes itself.
int FrontEnd::RunArenaCameraOptions() {
  arenaCameraPanelOpen = 0;
  return 0;
}
