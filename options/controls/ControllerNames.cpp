// The controller page's names of the connected controllers, cached.
#include "options/controls/ControllerNames.h"

#include <cstdio>

#include "engine/GameControllers.h"
#include "platform/Controller.h"

namespace {

struct NameCache {
  bool valid = false;
  uint32_t generation = 0;
  int count = 0;
  char names[kControllerCells][128] = {};
};
NameCache gCache;

void Refresh() {
  gCache.valid = true;
  gCache.generation = gControllerGeneration;
  gCache.count = plat::JoystickCount();
  for (int i = 0; i < kControllerCells; ++i) {
    char* out = gCache.names[i];
    const size_t n = sizeof gCache.names[i];
    if (i >= gCache.count || !plat::IsGameControllerDevice(i)) {
      std::snprintf(out, n, "Not Connected");
      continue;
    }
    // A controller that cannot be opened, or that has no name, still gets
    // a text of its own.
    plat::Controller* c = plat::OpenController(i);
    const char* name = c ? plat::ControllerName(c) : nullptr;
    std::snprintf(out, n, "%s", name && *name ? name : "Unknown Controller");
    plat::CloseController(c);
  }
}

void EnsureFresh() {
  if (!gCache.valid || gCache.generation != gControllerGeneration) Refresh();
}

}  // namespace

int ConnectedJoystickCount() {
  EnsureFresh();
  return gCache.count;
}

const char* ControllerCellName(int index) {
  EnsureFresh();
  return index >= 0 && index < kControllerCells ? gCache.names[index] : "Not Connected";
}

void ForgetControllerNames() { gCache.valid = false; }
