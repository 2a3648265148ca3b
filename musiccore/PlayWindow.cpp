#include "musiccore/PlayWindow.h"

#include <algorithm>

namespace musiccore {

double RandomPlayTime(const PlaySettings& s, Draw01 draw) {
  return s.playMin + draw() * (s.playMax - s.playMin);
}

namespace {

// The shortest play time a drawn window keeps: the minimum, at least 3 s.
double ShortestPlay(const PlaySettings& s) { return std::max(static_cast<double>(s.playMin), 3.0); }

}  // namespace

double RandomStartPosition(const PlaySettings& s, double length, Draw01 draw) {
  // A song shorter than the shortest play time has no room for a later
  // start: it starts at 0, never before.
  return std::max(0.0, draw() * (length - ShortestPlay(s)));
}

double PlanEndSpan(const PlaySettings& s, double length, double start, Draw01 draw) {
  if (s.fadeSeconds >= length - start) return length - start - s.fadeSeconds;
  double end = RandomPlayTime(s, draw) + start;
  if (end > length) end = length - s.fadeSeconds;
  return end - start;
}

PlayWindow PlanModuleWindow(const PlaySettings& s, double length, bool whole, Draw01 draw) {
  PlayWindow w;
  double span;
  if (s.playMax <= 0 || whole) {
    span = length - s.fadeSeconds;
  } else {
    w.start = RandomStartPosition(s, length, draw);
    w.seek = true;
    // A song shorter than the shortest play time plays whole: from 0 to the
    // fade before its end, so that the fade ends where the song does.
    span = length < ShortestPlay(s) ? length - s.fadeSeconds : PlanEndSpan(s, length, w.start, draw);
  }
  if (length < 2.0) span = std::max(0.0, length - s.fadeSeconds);
  w.end = w.start + span;
  return w;
}

PlayWindow PlanSongWindow(const PlaySettings& s, double length, bool whole, Draw01 draw) {
  if (length < 30.0) {
    PlayWindow w;
    w.end = length < 2.0 ? std::max(0.0, length - s.fadeSeconds) : length - 2.0;
    return w;
  }
  return PlanModuleWindow(s, length, whole, draw);
}

}  // namespace musiccore
