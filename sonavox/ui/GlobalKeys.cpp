/*
 * Installs keybinder as the means by which Sonavox's hotkeys are registered, and reads held keys
 * straight from the X server. StartGlobalKeys must run before a binding can be registered here: it
 * fills two hooks, which add to and empty gBound, and a pressed key comes back through OnHotkey
 * with the id it was bound with. StopGlobalKeys releases the keys before it clears the hooks.
 */
#include "sonavox/ui/GlobalKeys.h"

#include <gdk/gdk.h>
#include <gdk/gdkx.h>
#include <keybinder.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <cstdio>
#include <vector>

namespace sonavox::ui {
namespace {

std::vector<std::string> gBound;

void OnHotkey(const char*, void* id) { RunHotkeyAction(GPOINTER_TO_INT(id)); }

Display* XDisplay() {
  GdkDisplay* display = gdk_display_get_default();
  if (!display || !GDK_IS_X11_DISPLAY(display)) return nullptr;
  return GDK_DISPLAY_XDISPLAY(display);
}

// The keymap holds one bit for each keycode: code 38 is bit 6 of byte 4. Code 0 means that the
// keyboard has no key for sym.
bool KeyDown(Display* x, const char keys[32], KeySym sym) {
  const KeyCode code = XKeysymToKeycode(x, sym);
  return code != 0 && (keys[code / 8] & (1 << (code % 8))) != 0;
}

}  // namespace

std::string AcceleratorOf(const HotkeyBinding& binding) {
  const uint32_t keysym = KeysymOfVirtualKey(binding.vkKey);
  if (binding.vkKey == 0 || keysym == 0) return "";
  const char* name = gdk_keyval_name(keysym);
  if (!name) return "";
  std::string text;
  if (binding.ctrl) text += "<Ctrl>";
  if (binding.alt) text += "<Alt>";
  if (binding.shift) text += "<Shift>";
  return text + name;
}

bool StartGlobalKeys() {
  if (!XDisplay() || !keybinder_supported()) {
    std::fprintf(stderr, "Global hotkeys are not available in this session; Sonavox runs without them.\n");
    return false;
  }
  keybinder_init();
  gRegisterHotkey = [](int id, const HotkeyBinding& binding) {
    const std::string accelerator = AcceleratorOf(binding);
    // A key another program holds simply does not work.
    if (!accelerator.empty() &&
        keybinder_bind_full(accelerator.c_str(), OnHotkey, GINT_TO_POINTER(id), nullptr))
      gBound.push_back(accelerator);
  };
  // Only accelerators that keybinder accepted are in gBound, so a key held by another program is
  // not unbound here.
  gUnregisterHotkeys = [] {
    for (const std::string& accelerator : gBound) keybinder_unbind_all(accelerator.c_str());
    gBound.clear();
  };
  return true;
}

void StopGlobalKeys() {
  if (gUnregisterHotkeys) gUnregisterHotkeys();
  gRegisterHotkey = nullptr;
  gUnregisterHotkeys = nullptr;
}

void HeldLatchKeys(bool& ctrl, bool& plus, bool& minus) {
  ctrl = plus = minus = false;
  Display* x = XDisplay();
  if (!x) return;
  char keys[32] = {};
  XQueryKeymap(x, keys);
  ctrl = KeyDown(x, keys, XK_Control_L) || KeyDown(x, keys, XK_Control_R);
  plus = KeyDown(x, keys, XK_equal);
  minus = KeyDown(x, keys, XK_minus);
}

void TrapWindowErrors(bool on) {
  static bool trapped = false;
  GdkDisplay* display = gdk_display_get_default();
  // Push and pop must pair up, so a repeated call with the same state does nothing.
  if (!display || !GDK_IS_X11_DISPLAY(display) || trapped == on) return;
  if (on) gdk_x11_display_error_trap_push(display);
  else gdk_x11_display_error_trap_pop_ignored(display);
  trapped = on;
}

}  // namespace sonavox::ui
