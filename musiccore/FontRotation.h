#pragma once
// The sound-font rotation both engines share: after so many MIDI songs the
// song about to play gets a freshly drawn font.
#include <cstdint>

namespace musiccore {

// Whether the song just started changes the font: the count of MIDI songs
// since the last change has reached the setting, which is not 0, and there
// is a font to draw.
constexpr bool FontChangeDue(int32_t sinceChange, int32_t every, int32_t fontCount) {
  return every != 0 && sinceChange >= every && fontCount > 0;
}
// The drawn index held to the list: one not below the count becomes 0.
constexpr int32_t FontIndexOf(int32_t index, int32_t count) {
  return index < 0 || index >= count ? 0 : index;
}
// The new song's stream: the main one when the side is 1 (the side flips
// only after the change).
constexpr bool NewSongOnMainSide(int side) { return side != 0; }

}  // namespace musiccore
