#pragma once
// Global hotkeys and their bindings, as far as the start-up and the save-all
// step need them today.
#include <string>

namespace sonavox {

// 1 when the bindings file could be opened, 0 when not (the caller then tries
// the bare name). The bindings themselves are not taken yet.
int ReadHotkeyConfig(const std::string& path);
// Will register the 30 global hotkeys, then load the default textures.
void RegisterAllHotkeys();
// Will unregister hotkeys 0 to 29.
void UnregisterAllHotkeys();

}  // namespace sonavox
