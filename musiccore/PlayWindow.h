#pragma once
// The play window of a song: where in it playing starts and where it is
// left. Both music engines cut a song this way; each passes its own settings
// and its own random draw (0..1).
#include <cstdint>

namespace musiccore {

// A draw from 0 to 1 (the 15-bit generator scaled by 1 / 32767).
using Draw01 = double (*)();

struct PlaySettings {
  int32_t playMin = 60;   // seconds
  int32_t playMax = 150;  // seconds; 0 or less plays whole songs
  double fadeSeconds = 4.0;
};

struct PlayWindow {
  double start = 0.0;  // seconds into the song, never below 0
  double end = 0.0;    // where it is left, seconds of song position
  bool seek = false;   // whether the start was drawn (the channel seeks there)
};

// min + draw x (max - min).
double RandomPlayTime(const PlaySettings& s, Draw01 draw);
// draw x (length - the larger of min and 3 s), and 0 for a song shorter than
// that.
double RandomStartPosition(const PlaySettings& s, double length, Draw01 draw);
// The span from the start to the end: what is left less the fade when that
// is no more than the fade, else a drawn play time (RandomPlayTime), with the
// end moved to the length less the fade when it would pass the length.
double PlanEndSpan(const PlaySettings& s, double length, double start, Draw01 draw);

// A tracker module: a random start and play time unless whole (a history
// replay, or no maximum), then the end; a song shorter than the shortest
// play time (min, at least 3 s) plays whole from 0; songs under 2 s end at
// once.
PlayWindow PlanModuleWindow(const PlaySettings& s, double length, bool whole, Draw01 draw);
// A song stream: songs under 30 s play from the start to 2 s before their
// end; longer ones as modules.
PlayWindow PlanSongWindow(const PlaySettings& s, double length, bool whole, Draw01 draw);

}  // namespace musiccore
