#include "sonavox/ui/Window.h"

#include <cstdio>
#include <iostream>

#include <glib-unix.h>
#include <gtk/gtk.h>

#include "sonavox/Controllers.h"
#include "sonavox/Hotkeys.h"
#include "sonavox/Devices.h"
#include "sonavox/Library.h"
#include "sonavox/Settings.h"
#include "sonavox/Shell.h"
#include "sonavox/SongEnd.h"

namespace sonavox::ui {
namespace {

constexpr int kClientWidth = 500;
constexpr int kClientHeight = 155;

GtkWidget* gMainWindow = nullptr;
guint gTimers[4] = {};
GMainLoop* gLoop = nullptr;
int gExitCode = 0;

void StopTimers(int count) {
  for (int i = 0; i < count; ++i) {
    if (gTimers[i]) g_source_remove(gTimers[i]);
    gTimers[i] = 0;
  }
}

// Every quit path: save once, stop the timers, end the loop.
void Quit() {
  SaveAllAndShutdown();
  StopTimers(4);
  if (gLoop) g_main_loop_quit(gLoop);
}

gboolean OnDelete(GtkWidget*, GdkEvent*, gpointer) {
  Quit();
  return TRUE;  // the loop ends; the window goes with the program
}

// The window destroyed from outside (the close box of a window manager that
// destroys it, or the display going away).
void OnDestroy(GtkWidget*, gpointer) {
  gMainWindow = nullptr;
  Quit();
}

gboolean OnSignal(gpointer) {
  Quit();
  return G_SOURCE_CONTINUE;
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
  const int key = VirtualKeyOf(event->keyval);
  if (key >= 0) gSearchKeys[key] = event->type == GDK_KEY_PRESS;
  return FALSE;
}

gboolean OnFocusOut(GtkWidget*, GdkEvent*, gpointer) {
  for (bool& down : gSearchKeys) down = false;
  return FALSE;
}

gboolean OnDraw(GtkWidget*, cairo_t* cr, gpointer) {
  cairo_set_source_rgb(cr, bkGrR / 255.0, bkGrG / 255.0, bkGrB / 255.0);
  cairo_paint(cr);
  return TRUE;
}

gboolean OnRedrawTimer(gpointer) {
  if (gStartupDone) AutoAdvance();
  if (gMainWindow) gtk_widget_queue_draw(gMainWindow);
  return G_SOURCE_CONTINUE;
}

gboolean OnLatchTimer(gpointer) { return G_SOURCE_CONTINUE; }

gboolean OnLinkTimer(gpointer) {
  if (gSearchOpen) ReadSearchTyping();
  return G_SOURCE_CONTINUE;
}

gboolean OnTagTimer(gpointer) { return G_SOURCE_CONTINUE; }

void ShowErrorBox(const std::string& text) {
  std::cerr << text << "\n";
  // Owned by no window and modal to none, so that the main window can still
  // be closed while the box is up.
  GtkWidget* box = gtk_message_dialog_new(nullptr, GtkDialogFlags(0), GTK_MESSAGE_ERROR, GTK_BUTTONS_OK, "%s",
                                          text.c_str());
  gtk_window_set_title(GTK_WINDOW(box), "Error");
  g_signal_connect(box, "response", G_CALLBACK(gtk_widget_destroy), nullptr);
  gtk_widget_show(box);
}

}  // namespace

int RunProgram(int argc, char** argv) {
  if (!gtk_init_check(&argc, &argv)) {
    std::fprintf(stderr, "Sonavox: no display to open the \"Pexmora Radio\" window on.\n");
    return 1;
  }
  gMainWindow = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  if (!gMainWindow) return -1;
  gtk_window_set_title(GTK_WINDOW(gMainWindow), "Pexmora Radio");
  gtk_window_set_default_size(GTK_WINDOW(gMainWindow), kClientWidth, kClientHeight);
  gtk_widget_set_app_paintable(gMainWindow, TRUE);
  gtk_widget_add_events(gMainWindow, GDK_KEY_PRESS_MASK | GDK_KEY_RELEASE_MASK | GDK_FOCUS_CHANGE_MASK);
  g_signal_connect(gMainWindow, "delete-event", G_CALLBACK(OnDelete), nullptr);
  const gulong destroyHandler = g_signal_connect(gMainWindow, "destroy", G_CALLBACK(OnDestroy), nullptr);
  g_signal_connect(gMainWindow, "draw", G_CALLBACK(OnDraw), nullptr);
  g_signal_connect(gMainWindow, "key-press-event", G_CALLBACK(OnKey), nullptr);
  g_signal_connect(gMainWindow, "key-release-event", G_CALLBACK(OnKey), nullptr);
  g_signal_connect(gMainWindow, "focus-out-event", G_CALLBACK(OnFocusOut), nullptr);
  gShowError = ShowErrorBox;
  // Ctrl+C and SIGTERM are caught from here on; one that comes during the
  // start-up is answered as soon as the loop runs.
  gLoop = g_main_loop_new(nullptr, FALSE);
  g_unix_signal_add(SIGINT, OnSignal, nullptr);
  g_unix_signal_add(SIGTERM, OnSignal, nullptr);

  PrepareProcess();
  ReadHotkeyBindings();
  RegisterAllHotkeys();
  InitControllers();
  RunStartUp();

  gtk_widget_set_opacity(gMainWindow, (windowAlpha & 0xFF) / 255.0);
  gTimers[0] = g_timeout_add(250, OnRedrawTimer, nullptr);
  gTimers[1] = g_timeout_add(100, OnLatchTimer, nullptr);
  gTimers[2] = g_timeout_add(30, OnLinkTimer, nullptr);
  gTimers[3] = g_timeout_add(5000, OnTagTimer, nullptr);

  gtk_widget_show_all(gMainWindow);
  g_main_loop_run(gLoop);
  g_main_loop_unref(gLoop);
  gLoop = nullptr;
  gShowError = nullptr;
  if (gMainWindow) {
    g_signal_handler_disconnect(gMainWindow, destroyHandler);
    gtk_widget_destroy(gMainWindow);
    gMainWindow = nullptr;
  }
  return gExitCode;
}

}  // namespace sonavox::ui
