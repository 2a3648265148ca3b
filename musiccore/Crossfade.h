#pragma once
// The two handle pairs of a crossfade: the main pair {music, tracker} and the
// next pair {musicNext, trackerNext}. The side says which pair is heard: 0 the
// main pair (the next song goes into the next pair), 1 the next pair. A song
// sits in the tracker handle of its pair when its type is 2 (tracker), in the
// stream handle otherwise.
#include <cstdint>

namespace musiccore {

// The four handles in the order both engines stop them.
enum HandleSlot : int { kMusic = 0, kMusicNext = 1, kTracker = 2, kTrackerNext = 3 };
constexpr int kTrackerType = 2;

// The handle heard by the type of what plays and the side.
constexpr HandleSlot HeardSlot(int32_t type, int side) {
  if (type == kTrackerType) return side == 0 ? kTracker : kTrackerNext;
  return side == 0 ? kMusic : kMusicNext;
}
// The handle of the idle pair that takes the next song of the type.
constexpr HandleSlot IdleSlot(int32_t type, int side) {
  if (type == kTrackerType) return side == 0 ? kTrackerNext : kTracker;
  return side == 0 ? kMusicNext : kMusic;
}
// The pair that is not heard: the one a release step frees.
constexpr HandleSlot FadedStreamSlot(int side) { return side == 0 ? kMusicNext : kMusic; }
constexpr HandleSlot FadedTrackerSlot(int side) { return side == 0 ? kTrackerNext : kTracker; }
// The log names of the handles.
constexpr const char* SlotName(HandleSlot slot) {
  switch (slot) {
    case kMusic: return "musicStream";
    case kMusicNext: return "musicStreamNext";
    case kTracker: return "trackerStream";
    case kTrackerNext: return "trackerStreamNext";
  }
  return "";
}
constexpr int FlipSide(int side) { return side == 0 ? 1 : 0; }

}  // namespace musiccore
