#include "sonavox/ui/Window.h"

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include <glib-unix.h>
#include <gtk/gtk.h>

#include "platform/StopRequest.h"

#include "sonavox/Controllers.h"
#include "sonavox/Devices.h"
#include "sonavox/Hotkeys.h"
#include "sonavox/GameLink.h"
#include "sonavox/Input.h"
#include "sonavox/Library.h"
#include "sonavox/Playback.h"
#include "sonavox/Settings.h"
#include "sonavox/Shell.h"
#include "sonavox/Skin.h"
#include "sonavox/Update.h"
#include "sonavox/SongChoice.h"
#include "sonavox/View.h"
#include "sonavox/ui/FolderDialogs.h"
#include "sonavox/ui/GlobalKeys.h"
#include "sonavox/ui/InfoDialogs.h"
#include "sonavox/ui/MessageBox.h"
#include "sonavox/ui/OptionDialogs.h"
#include "sonavox/ui/Paint.h"
#include "sonavox/ui/SkinDraw.h"

// Last: Xlib's macros (None, True, ...) would clash with names above.
#include <gdk/gdkx.h>
#include <X11/Xlib.h>

namespace sonavox::ui {
namespace {

// The outer size at start; the menu bar then takes its height from the
// client area, as a menu attached to a made window does.
constexpr int kWindowWidth = 500;
constexpr int kWindowHeight = 155;

GtkWidget* gMainWindow = nullptr;
GtkWidget* gMenuBar = nullptr;
GtkWidget* gCanvas = nullptr;
bool gBorderless = false;
// Timers 1 to 4 in order, then 101 (idle) and 2001 (volume notice).
guint gTimers[4] = {};
guint gIdleTimer = 0;
guint gNoticeTimer = 0;
GMainLoop* gLoop = nullptr;
int gExitCode = 0;

void Repaint() {
  if (gCanvas) gtk_widget_queue_draw(gCanvas);
}

void StopTimers(int count) {
  for (int i = 0; i < count && i < 4; ++i) {
    if (gTimers[i]) g_source_remove(gTimers[i]);
    gTimers[i] = 0;
  }
}

void StopOtherTimers() {
  if (gIdleTimer) g_source_remove(gIdleTimer);
  if (gNoticeTimer) g_source_remove(gNoticeTimer);
  gIdleTimer = gNoticeTimer = 0;
}

// The end of every quit path, after the one save: the given timers first,
// then the rest, then the loop.
void EndProgram(int timers) {
  StopTimers(timers);
  StopTimers(4);
  StopOtherTimers();
  if (gLoop) g_main_loop_quit(gLoop);
}

gboolean OnDelete(GtkWidget*, GdkEvent*, gpointer) {
  QuitProgram(4);
  return TRUE;  // the loop ends; the window goes with the program
}

// The window destroyed from outside (the close box of a window manager that
// destroys it, or the display going away).
void OnDestroy(GtkWidget*, gpointer) {
  gMainWindow = nullptr;
  gCanvas = nullptr;
  gMenuBar = nullptr;
  QuitProgram(4);
}

// Whether the window manager's close request for the main window waits to
// be read (the close button clicked while a scan holds the loop). The X
// connection is looked at without taking anything from it, so that the loop
// still gets the request in its turn; at most every 50 ms.
bool CloseRequestWaiting() {
  static gint64 lastLook = 0;
  const gint64 now = g_get_monotonic_time();
  if (!gMainWindow || now - lastLook < 50000) return false;
  lastLook = now;
  GdkDisplay* display = gtk_widget_get_display(gMainWindow);
  GdkWindow* window = gtk_widget_get_window(gMainWindow);
  if (!display || !window) return false;
  if (GdkEvent* first = gdk_display_peek_event(display)) {
    const bool close = first->type == GDK_DELETE && first->any.window == window;
    gdk_event_free(first);
    if (close) return true;
  }
  if (!GDK_IS_X11_DISPLAY(display)) return false;
  struct Wanted {
    Window window;
    Atom protocols, deleteWindow;
    bool found;
  } wanted{GDK_WINDOW_XID(window), gdk_x11_get_xatom_by_name_for_display(display, "WM_PROTOCOLS"),
           gdk_x11_get_xatom_by_name_for_display(display, "WM_DELETE_WINDOW"), false};
  Display* x = GDK_DISPLAY_XDISPLAY(display);
  XEventsQueued(x, QueuedAfterReading);
  XEvent none;
  XCheckIfEvent(
      x, &none,
      [](Display*, XEvent* e, XPointer arg) -> Bool {
        Wanted& w = *reinterpret_cast<Wanted*>(arg);
        if (e->type == ClientMessage && e->xclient.window == w.window && e->xclient.message_type == w.protocols &&
            static_cast<Atom>(e->xclient.data.l[0]) == w.deleteWindow)
          w.found = true;
        return False;  // nothing is taken
      },
      reinterpret_cast<XPointer>(&wanted));
  return wanted.found;
}

gboolean OnSignal(gpointer) {
  QuitProgram(4);
  return G_SOURCE_CONTINUE;
}

void ToggleBorderless() {
  if (!gMainWindow) return;
  gBorderless = !gBorderless;
  gtk_window_set_decorated(GTK_WINDOW(gMainWindow), !gBorderless);
  if (gMenuBar) {
    if (gBorderless) gtk_widget_hide(gMenuBar);
    else gtk_widget_show(gMenuBar);
  }
  Repaint();
}

// The key table that the search box reads: only this window's own key events
// fill it, by the virtual-key codes the search uses.
int VirtualKeyOf(guint keyval) {
  const guint upper = gdk_keyval_to_upper(keyval);
  if (upper >= GDK_KEY_A && upper <= GDK_KEY_Z) return static_cast<int>('A' + (upper - GDK_KEY_A));
  switch (keyval) {
    case GDK_KEY_BackSpace: return 8;
    case GDK_KEY_Return: case GDK_KEY_KP_Enter: return 13;
    case GDK_KEY_space: return 32;
    default: return -1;
  }
}

gboolean OnKey(GtkWidget*, GdkEventKey* event, gpointer) {
  const bool press = event->type == GDK_KEY_PRESS;
  const int key = VirtualKeyOf(event->keyval);
  if (key >= 0) gSearchKeys[key] = press;
  if (!press) return FALSE;
  const bool alt = (event->state & GDK_MOD1_MASK) != 0;
  if ((event->keyval == GDK_KEY_Alt_L || event->keyval == GDK_KEY_Alt_R) && gBorderless) {
    ToggleBorderless();  // Alt brings the frame back
    return TRUE;
  }
  if (alt && (event->keyval == GDK_KEY_b || event->keyval == GDK_KEY_B)) {
    ToggleBorderless();
    return TRUE;
  }
  return FALSE;
}

gboolean OnFocusOut(GtkWidget*, GdkEvent*, gpointer) {
  for (bool& down : gSearchKeys) down = false;
  return FALSE;
}

gboolean OnDraw(GtkWidget* widget, cairo_t* cr, gpointer) {
  SetClientSize(gtk_widget_get_allocated_width(widget), gtk_widget_get_allocated_height(widget));
  PaintMainWindow(cr);
  return TRUE;
}

gboolean OnButton(GtkWidget*, GdkEventButton* event, gpointer) {
  if (event->type != GDK_BUTTON_PRESS) return FALSE;
  const int x = static_cast<int>(event->x), y = static_cast<int>(event->y);
  if (event->button == 1) HandleLeftClick(x, y);
  else if (event->button == 3) HandleRightClick(x, y);
  else return FALSE;
  Repaint();
  return TRUE;
}

gboolean OnIdleTimer(gpointer) {
  if (borderlessAuto != 1) return G_SOURCE_CONTINUE;  // runs on until the setting is 1 again
  gIdleTimer = 0;
  if (AutoBorderlessTick() && !gBorderless) ToggleBorderless();
  return G_SOURCE_REMOVE;
}

gboolean OnMotion(GtkWidget*, GdkEventMotion* event, gpointer) {
  if (borderlessAuto != 1) return FALSE;
  const bool restore = AutoBorderlessMouseMove(static_cast<int>(event->x_root), static_cast<int>(event->y_root));
  if (gAutoBorderlessState.timerRunning) {
    if (gIdleTimer) g_source_remove(gIdleTimer);
    gIdleTimer = g_timeout_add(10000, OnIdleTimer, nullptr);
  }
  if (restore && gBorderless) ToggleBorderless();
  return FALSE;
}

gboolean OnRedrawTimer(gpointer) {
  // The position and the automatic advance run here on every tick, so that a
  // hidden or minimised window, which gets no draw, still leaves its song.
  RedrawTick();
  Repaint();
  return G_SOURCE_CONTINUE;
}

gboolean OnLatchTimer(gpointer) {
  bool ctrl = false, plus = false, minus = false;
  HeldLatchKeys(ctrl, plus, minus);
  ReleaseVolumeLatches(ctrl, plus, minus);
  return G_SOURCE_CONTINUE;
}

gboolean OnLinkTimer(gpointer) {
  GameLinkTick();
  PollControllerEvents();
  PollControllerButtons();
  ShowPressedButton();
  if (gSearchOpen) ReadSearchTyping();
  return G_SOURCE_CONTINUE;
}

gboolean OnTagTimer(gpointer) {
  if (gRadioPlaying) {
    UpdateRadioTags(HeardChannel());
    gRedrawRequest = 1;
    gKnownRadioName = gRadioName.substr(0, 255);
  }
  return G_SOURCE_CONTINUE;
}

gboolean OnNoticeTimer(gpointer) {
  gNoticeTimer = 0;
  VolumeNoticeTick();
  return G_SOURCE_REMOVE;
}

void ArmNoticeTimer() {
  if (!gNoticeTimer) gNoticeTimer = g_timeout_add(3000, OnNoticeTimer, nullptr);
}

void OnMenuItem(GtkMenuItem*, gpointer id) {
  GtkWindow* owner = gMainWindow ? GTK_WINDOW(gMainWindow) : nullptr;
  switch (GPOINTER_TO_INT(id)) {
    case kMenuRadio: OpenRadioDialog(owner); return;
    case kMenuFavorites: OpenFavoritesDialog(owner); return;
    case kMenuDisplay: OpenVisualDialog(owner); return;
    case kMenuHotkeys: OpenHotkeyDialog(owner); return;
    case kMenuSongInfo: OpenSongInfoDialog(owner); return;
    case kMenuUpdate: OpenUpdateDialog(owner); return;
    case kMenuAbout: OpenAboutDialog(owner); return;
    case kMenuLocalFolders: OpenFolderDialog(owner); return;
    case kMenuInternetUrl: OpenInternetFolderDialog(owner); return;
    default: break;
  }
  RunMenuCommand(GPOINTER_TO_INT(id));
  Repaint();
}

GtkWidget* BuildMainMenu() {
  struct Item {
    const char* label;
    int id;
  };
  struct Menu {
    const char* label;
    std::vector<Item> items;
  };
  const Menu menus[] = {
      {"_File", {{"Select Local Folders", kMenuLocalFolders}, {"Select Internet URL", kMenuInternetUrl},
                 {"Exit", kMenuExit}}},
      {"_Playback", {{"Play/Pause", kMenuPlayPause}, {"Start", kMenuStart}, {"Stop", kMenuStop},
                     {"Next Song", kMenuNextSong}, {"Previous Song", kMenuPreviousSong},
                     {"Next Sound Font", kMenuNextSoundFont}, {"Previous Sound Font", kMenuPreviousSoundFont},
                     {"Next Play List", kMenuNextPlaylist}, {"Previous Play List", kMenuPreviousPlaylist}}},
      {"_Settings", {{"Radio", kMenuRadio}, {"Favorites", kMenuFavorites},
                     {"Hotkeys \\ Game Controllers", kMenuHotkeys}, {"Display", kMenuDisplay}}},
      {"_Song Info", {{"View", kMenuSongInfo}}},
      {"_Pexmora", {{"Play Pexmora ", kMenuPlayGame}, {"Merge Favorites", kMenuMergeFavorites},
                    {"Sync Music Library", kMenuSyncLibrary}}},
      {"_About", {{"About Pexmora Radio", kMenuAbout}}},
      {"_Update", {{"Check For Updates", kMenuUpdate}}},
  };
  GtkWidget* bar = gtk_menu_bar_new();
  for (const Menu& m : menus) {
    GtkWidget* top = gtk_menu_item_new_with_mnemonic(m.label);
    GtkWidget* menu = gtk_menu_new();
    for (const Item& item : m.items) {
      GtkWidget* entry = gtk_menu_item_new_with_label(item.label);
      g_signal_connect(entry, "activate", G_CALLBACK(OnMenuItem), GINT_TO_POINTER(item.id));
      gtk_menu_shell_append(GTK_MENU_SHELL(menu), entry);
    }
    gtk_menu_item_set_submenu(GTK_MENU_ITEM(top), menu);
    gtk_menu_shell_append(GTK_MENU_SHELL(bar), top);
  }
  return bar;
}

void ShowErrorBox(const std::string& text) {
  std::cerr << text << "\n";
  // Owned by no window and modal to none, so that the main window can still
  // be closed while the box is up.
  GtkWidget* box = NewMessageBox(nullptr, GtkDialogFlags(0), "Error", text);
  g_signal_connect(box, "response", G_CALLBACK(gtk_widget_destroy), nullptr);
  gtk_widget_show(box);
}

}  // namespace

int RunProgram(int argc, char** argv) {
  if (!gtk_init_check(&argc, &argv)) {
    std::fprintf(stderr, "Sonavox: no display to open the \"Pexmora Radio\" window on.\n");
    return 1;
  }
  TrapWindowErrors(true);
  gMainWindow = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  if (!gMainWindow) return -1;
  gtk_window_set_title(GTK_WINDOW(gMainWindow), "Pexmora Radio");
  gtk_window_set_default_size(GTK_WINDOW(gMainWindow), kWindowWidth, kWindowHeight);
  GtkWidget* column = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
  gtk_container_add(GTK_CONTAINER(gMainWindow), column);
  gCanvas = gtk_drawing_area_new();
  gtk_widget_set_size_request(gCanvas, 1, 1);
  gtk_widget_add_events(gCanvas, GDK_BUTTON_PRESS_MASK | GDK_POINTER_MOTION_MASK);
  gtk_widget_add_events(gMainWindow, GDK_KEY_PRESS_MASK | GDK_KEY_RELEASE_MASK | GDK_FOCUS_CHANGE_MASK);
  g_signal_connect(gMainWindow, "delete-event", G_CALLBACK(OnDelete), nullptr);
  const gulong destroyHandler = g_signal_connect(gMainWindow, "destroy", G_CALLBACK(OnDestroy), nullptr);
  g_signal_connect(gCanvas, "draw", G_CALLBACK(OnDraw), nullptr);
  g_signal_connect(gCanvas, "button-press-event", G_CALLBACK(OnButton), nullptr);
  g_signal_connect(gCanvas, "motion-notify-event", G_CALLBACK(OnMotion), nullptr);
  g_signal_connect(gMainWindow, "key-press-event", G_CALLBACK(OnKey), nullptr);
  g_signal_connect(gMainWindow, "key-release-event", G_CALLBACK(OnKey), nullptr);
  g_signal_connect(gMainWindow, "focus-out-event", G_CALLBACK(OnFocusOut), nullptr);
  gShowError = ShowErrorBox;
  gEndProgram = EndProgram;
  gArmVolumeNoticeTimer = ArmNoticeTimer;
  gToggleMainBorderless = ToggleBorderless;
  gLoadTextureBitmap = LoadTextureBitmap;
  gFreeTextureBitmap = FreeTextureBitmap;
  InitColorSchemes();
  // Ctrl+C and SIGTERM are caught from here on; one that comes during the
  // start-up is answered as soon as the loop runs.
  gLoop = g_main_loop_new(nullptr, FALSE);
  g_unix_signal_add(SIGINT, OnSignal, nullptr);
  g_unix_signal_add(SIGTERM, OnSignal, nullptr);
  // A long scan of the music folders holds the loop: it looks for the same
  // requests itself and ends early.
  plat::WatchStopSignals();
  gCloseRequested = CloseRequestWaiting;

  PrepareProcess();
  ReadHotkeyBindings();
  StartGlobalKeys();
  RegisterAllHotkeys();
  InitControllers();
  RunStartUp();

  gMenuBar = BuildMainMenu();
  gtk_box_pack_start(GTK_BOX(column), gMenuBar, FALSE, FALSE, 0);
  gtk_box_pack_start(GTK_BOX(column), gCanvas, TRUE, TRUE, 0);
  // The window's alpha is its opacity: seen only with a compositing manager.
  gtk_widget_set_opacity(gMainWindow, (windowAlpha & 0xFF) / 255.0);
  gTimers[0] = g_timeout_add(250, OnRedrawTimer, nullptr);
  gTimers[1] = g_timeout_add(100, OnLatchTimer, nullptr);
  gTimers[2] = g_timeout_add(30, OnLinkTimer, nullptr);
  gTimers[3] = g_timeout_add(5000, OnTagTimer, nullptr);

  gtk_widget_show_all(gMainWindow);
  // The start's update check, after the start-up has read the saved
  // versionCheck.
  if (StartUpdateCheck()) OpenUpdateDialog(GTK_WINDOW(gMainWindow));
  g_main_loop_run(gLoop);
  g_main_loop_unref(gLoop);
  gLoop = nullptr;
  gShowError = nullptr;
  gCloseRequested = nullptr;
  gEndProgram = nullptr;
  gArmVolumeNoticeTimer = nullptr;
  gToggleMainBorderless = nullptr;
  CloseAllDialogs();
  StopGlobalKeys();
  if (gMainWindow) {
    g_signal_handler_disconnect(gMainWindow, destroyHandler);
    gtk_widget_destroy(gMainWindow);
    gMainWindow = nullptr;
  }
  TrapWindowErrors(false);
  FreeTextureBitmap(false);
  FreeTextureBitmap(true);
  gLoadTextureBitmap = nullptr;
  gFreeTextureBitmap = nullptr;
  return gExitCode;
}

}  // namespace sonavox::ui
