#include "sonavox/Hotkeys.h"

#include <iostream>

#include "sonavox/Json.h"

namespace sonavox {

int ReadHotkeyConfig(const std::string& path) {
  Json document;
  if (ReadJsonFile(path, document) == JsonRead::Missing) {
    std::cerr << "Failed to open file for reading: " << path << "\n";
    return 0;
  }
  return 1;
}

void RegisterAllHotkeys() {}

void UnregisterAllHotkeys() {}

}  // namespace sonavox
