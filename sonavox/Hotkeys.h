#pragma once
// The 30 bindings of the global hotkeys and the game controllers, their file
// hotkeyConfig.json, the action table they run, the player actions of the main
// window's on-screen buttons and the names of keys.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace sonavox {

struct HotkeyBinding {
  uint32_t vkKey = 0;  // Windows virtual-key code; 0 = no key
  bool ctrl = false, alt = false, shift = false;
  int32_t gameControllerButton = -1;   // 0..20, -1 none
  int32_t gameControllerTrigger = -1;  // 4 left, 5 right, -1 none
};

constexpr int kBindingCount = 30;
constexpr int kToggleBinding = 10;
constexpr int kVolumeUpBinding = 11;
constexpr int kVolumeDownBinding = 12;
extern std::vector<HotkeyBinding> gHotkeyBindings;

// 1 when the file was opened and read, 0 when it could not be opened
// (nothing changes). The table always keeps 30 entries: a file that is no
// array, or a shorter one, leaves the rest default; values of the wrong type
// or out of range read as none. A file that is no array, or one none of
// whose entries holds a member of a binding, is said and kept aside when the
// dialog's Save writes the bindings; so is one whose bindings are taken
// while some of what it holds is not (members of another name, type or
// range, entries that are no object or come after the 30th). Each refusal
// is said once in a run, however often the file is read.
int ReadHotkeyConfig(const std::string& path);
// False (and said on the error stream) when the file could not be written.
bool WriteHotkeyConfig(const std::vector<HotkeyBinding>& bindings, const std::string& path);

// How the window registers one global hotkey (id, binding) and drops them
// all; set by the window, absent in tests.
extern std::function<void(int, const HotkeyBinding&)> gRegisterHotkey;
extern std::function<void()> gUnregisterHotkeys;
// Registers the 30 hotkeys (key 0 is skipped: it names no key here), then
// lists the textures and loads "Leather" and "LCD".
void RegisterAllHotkeys();
void UnregisterAllHotkeys();

// The global-hotkey column of the action table for hotkey id.
void RunHotkeyAction(int id);
// The controller column (with the action's rumble of this press).
void RunControllerAction(int index);
// The on-screen buttons' actions 0..11.
void RunPlayerAction(int number);
// Action 13 and player action 9.
void RunHomeAction();
// The main window's 100 ms timer: each latch stays while its key combination
// (Ctrl with '=' for up, Ctrl with '-' for down) is still held.
void ReleaseVolumeLatches(bool ctrlHeld, bool plusHeld, bool minusHeld);

// The key-capture edit box of the hotkey dialog. Focus: the box shows the
// returned "Press a key..." and waits (gKeyCaptureActive). A key pressed while
// it waits: stored at once as the binding's key in the live table, the box
// shows the key's name (text) and waits no more; true. A key while it does not
// wait: false, the box's own handling goes on. Typed characters never show.
std::string KeyCaptureFocus();
bool KeyCaptureKeyDown(int bindingIndex, uint32_t vk, std::string& text);

// The display name of a virtual key.
std::string GetVirtualKeyName(uint32_t vk);
// The X keysym of a virtual key (0 when the table has none), and back (0 for
// a keysym no virtual key has; upper-case letters count as their key).
uint32_t KeysymOfVirtualKey(uint32_t vk);
uint32_t VirtualKeyOfKeysym(uint32_t keysym);

void ResetHotkeys();

}  // namespace sonavox
