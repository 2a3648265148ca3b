#pragma once
// The main window's automatic advance: the heard item is left when its play
// window ends. It runs on the window's 250 ms timer, every tick, so that a
// minimised or hidden window, which is never drawn, still moves on; the
// paint pass only draws.

namespace sonavox {

// Refreshes the position and calls PlayNextSong when the play window or the
// song has ended. True when it moved on.
bool AutoAdvance();

}  // namespace sonavox
