#pragma once
// The race chooser (state 29) and the race set-up it keeps between visits:
// 44 Veloxa tracks on four pages, the best times of the track picked, the
// opponent and the speed class.
#include <cstdint>

// Page of the chooser: 0 races, 1 sprints, 2 special races, 3 giant races.
extern int32_t gRaceCategory;
// 1: the chooser shows the first track in its title on its next frame.
extern uint32_t gRaceMenuReset;
// The track the title names: entry 60 + this of the name table (0..43).
extern int32_t gRaceSelection;
// 1 while the race fills the whole screen (sprints and the larger tracks).
extern uint32_t gFullScreenRace;
// The race's speed class 0..3: "125cc", "250cc", "500cc", "600cc".
extern int32_t gRaceSpeedClass;

// A picked track is always a plain race on a fresh track; returns 1.
int ResetRaceMenuState();

// The size a best-time name is drawn at so that it fits `maxWidth` pixels
// (20 and down, never below 1), and the number of its characters drawn:
// a name that does not fit even at size 1 is cut.
struct FittedName {
  int size;
  int length;
};
class BitmapFont;
FittedName FitRaceName(const BitmapFont& font, const char* name, int startSize, int maxWidth);
