#pragma once
// The main window's paint pass: the whole skinned radio drawn into a cairo
// context of the client size, every hit box of what it draws kept for the
// mouse. It only draws: the automatic advance runs on the window's timer.
#include <cairo.h>

#include <functional>

namespace sonavox::ui {

// Draws the window into cr (the back buffer) at the client size of
// gClientWidth x gClientHeight.
void PaintMainWindow(cairo_t* cr);

// Asked when the paint shows a volume notice and timer 2001 is not armed.
extern std::function<void()> gArmVolumeNoticeTimer;

}  // namespace sonavox::ui
