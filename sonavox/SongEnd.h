#pragma once
// The main window's automatic advance: the paint pass leaves the heard item
// when its play window ends. In this form it runs on the window's redraw
// timer; the main window's drawing will call it from its paint pass.

namespace sonavox {

// Refreshes the position and calls PlayNextSong when the play window or the
// song has ended. True when it moved on.
bool AutoAdvance();

}  // namespace sonavox
