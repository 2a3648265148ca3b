#pragma once
// What a click on a control is for, for the tables of clicks through whole
// frames: an effect is asked before the click and gives the check that it
// happened, asked after it.
#include <functional>
#include <string>

#include "jukebox/Playback.h"
#include "jukebox/jukebox.h"

namespace click_effects {

using Check = std::function<bool()>;
using Effect = std::function<Check()>;

// A value the click changes.
template <class T>
Effect Changes(const T& value) {
  return [&value] {
    const T before = value;
    return Check([&value, before] { return !(value == before); });
  };
}
// A value the click sets.
template <class T>
Effect Becomes(const T& value, T to) {
  return [&value, to] { return Check([&value, to] { return value == to; }); };
}
// The song that plays changes (the engine starts the next on its other side).
inline Effect SongChanges() {
  return [] {
    const uint8_t side = gJukeboxSide;
    const std::string song = gJukeboxSongPath;
    return Check([side, song] { return gJukeboxSide != side || song != gJukeboxSongPath; });
  };
}

}  // namespace click_effects
