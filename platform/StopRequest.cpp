/*
 * Records SIGINT and SIGTERM in a flag that long work can poll, then passes the signal to whatever
 * handled it before. WatchStopSignals saves the old action in gPrevious before installing the
 * handler, which reads it there. The scan delay is read from the environment once.
 */
#include "StopRequest.h"

#include <csignal>
#include <cstdlib>

namespace plat {

namespace {

volatile std::sig_atomic_t gStopSignalled = 0;
struct sigaction gPrevious[2];
constexpr int kSignals[2] = {SIGINT, SIGTERM};

void OnStopSignal(int signal, siginfo_t* info, void* context) {
  gStopSignalled = 1;
  const struct sigaction& before = gPrevious[signal == SIGTERM ? 1 : 0];
  if (before.sa_flags & SA_SIGINFO) {
    if (before.sa_sigaction) before.sa_sigaction(signal, info, context);
  } else if (before.sa_handler != SIG_DFL && before.sa_handler != SIG_IGN && before.sa_handler) {
    before.sa_handler(signal);
  } else if (before.sa_handler == SIG_DFL) {
    // Nobody took the signal before: it ends the program as it would have.
    std::signal(signal, SIG_DFL);
    // Unless SA_NODEFER was inherited, the signal is blocked here, so the raise takes effect once
    // this handler returns.
    std::raise(signal);
  }
}

}  // namespace

void NoteStopSignal() { gStopSignalled = 1; }

void WatchStopSignals() {
  for (int i = 0; i < 2; ++i) {
    struct sigaction now {};
    if (sigaction(kSignals[i], nullptr, &now) != 0) continue;
    if (!(now.sa_flags & SA_SIGINFO) && now.sa_handler == SIG_IGN) continue;
    // Saving our own handler as the previous one would make it call itself without end.
    if ((now.sa_flags & SA_SIGINFO) && now.sa_sigaction == OnStopSignal) continue;  // chained already
    gPrevious[i] = now;
    struct sigaction mine {};
    mine.sa_sigaction = OnStopSignal;
    mine.sa_mask = now.sa_mask;
    // Without SA_RESETHAND the handler stays in place for a second signal.
    mine.sa_flags = (now.sa_flags | SA_SIGINFO) & ~SA_RESETHAND;
    sigaction(kSignals[i], &mine, nullptr);
  }
}

bool StopSignalled() { return gStopSignalled != 0; }

void ClearStopSignal() { gStopSignalled = 0; }

int ScanDelayMs() {
  static const int delay = [] {
    const char* text = std::getenv("PEXMORA_SCAN_DELAY_MS");
    if (!text) return 0;
    const long ms = std::strtol(text, nullptr, 10);
    return ms < 0 ? 0 : ms > 10000 ? 10000 : static_cast<int>(ms);
  }();
  return delay;
}

}  // namespace plat
