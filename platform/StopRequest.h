#pragma once
// A request to stop the program that long work (a folder scan) looks at, so
// that Ctrl+C and SIGTERM end it early: the work returns what it has, says so,
// and the program then goes out by its orderly way.
namespace plat {

// Notes a stop signal; safe to call from a signal handler.
void NoteStopSignal();

// Chains onto the handlers now in place for SIGINT and SIGTERM (a main
// loop's own, say): each signal still goes where it went before, and is also
// noted. Call once, after the main loop has set up its handlers.
void WatchStopSignals();

// Whether SIGINT or SIGTERM came since the start (or ClearStopSignal).
bool StopSignalled();
// Forgets a noted signal (a test that sent one).
void ClearStopSignal();

// The delay that PEXMORA_SCAN_DELAY_MS asks for after each folder a music
// scan lists, in milliseconds (0 without it; at most 10000). It only slows a
// scan down, so that the tests can send their stop request while one runs.
int ScanDelayMs();

}  // namespace plat
