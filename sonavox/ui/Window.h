#pragma once
// Sonavox's main window ("Pexmora Radio", 500 x 155) and its message loop.

namespace sonavox::ui {

// Runs the program: the window, the start-up, the timers and the loop, until a
// quit path has saved everything. Returns the exit code: -1 when the window
// could not be made, 1 when there is no display, else 0.
int RunProgram(int argc, char** argv);

}  // namespace sonavox::ui
