// A race against a best time, played through whole frames as a player plays
// it: the veloxa label, the sprint page, a track, "best time n" and "play",
// the race won at a set time, the name typed and Return. What the track's
// table holds afterwards: a beaten entry keeps its row, moved up to where
// its new time ranks and named anew, and no other row is lost; a plain race
// after it opens a new row of its own.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "arcade/VeloxaRace.h"
#include "arcade/veloxa/Veloxa.h"
#include "engine/TextEntry.h"
#include "options/RaceChooser.h"
#include "tests/app/FrontEndFrames.h"

namespace {
namespace PEXMORA_UNITY_ID {

using namespace front_end_test;

constexpr int64_t kSecond = 10'000'000;
constexpr int kSprintTable = 15;  // the breakout sprint's, first on the sprint page
constexpr uint8_t kF1 = 0x3B, kReturn = 0x1C;
constexpr const char* kNames[10] = {"ada", "bo", "cy", "dee", "eli", "fay", "gus", "hal", "ivy", "jo"};

// The key that types a lower-case letter, as the name entry reads it.
uint8_t LetterKey(char c) {
  for (int code = 16; code <= 50; ++code)
    if (ScanCodeToLetter(code) == c) return static_cast<uint8_t>(code);
  return 0;
}

class RaceChallengeTableTest : public FrontEndFramesOnTestClock {
 protected:
  static HighScoreEntry* Table() { return gFrontEnd.racingScoreTables + kSprintTable * 10; }
  // Ten named rows, a minute apart from 1.0 to 5.5 in halves.
  static void FillTable() {
    for (int r = 0; r < 10; ++r) {
      HighScoreEntry& e = Table()[r];
      e = HighScoreEntry{};
      std::strcpy(e.name, kNames[r]);
      e.stats.landingSeconds = 1.0f + 0.5f * static_cast<float>(r);
      e.stats.playSeconds = 1000 - 50 * r;
      e.stats.kind0Landings = 100 + r;
    }
  }
  // The race chooser on the breakout sprint, from the main menu's label.
  static void ToTheSprint() {
    gRaceCategory = 0;
    Click(Label(0));
    ASSERT_EQ(gArena.screenState, ScreenRaceMenu);
    Click({220, 578});  // "next"
    ASSERT_EQ(gRaceCategory, 1);
    Click({60, 28});  // the first track
    ASSERT_EQ(gFrontEnd.trackSet, kSprintTable);
    MoveTo(kAway);
  }
  static void Play() {
    Click({380, 240});
    ASSERT_EQ(gArena.screenState, ScreenVeloxa);
  }
  // Racer 1 wins the sprint with the race clock at `seconds`: the clock
  // read a frame at that time, then the racer driven into the far wall of
  // an open stretch, racer 2 far behind.
  static void WinAt(int seconds) {
    gNow = gRaceRun.startCounter + gRaceRun.pausedTicks + seconds * kSecond;
    Frame();
    for (int r = 1; r < gArena.rows - 1; ++r)
      for (int c = 1400; c < 1480; ++c) gArena.grid[r][c] = 0;
    gVeloxa.racers[0] = RacerSpot{1479, 5, 0, 0};
    gVeloxa.racers[1].column = 300;
    RacerState& s = gVeloxa.racer[0];
    s.direction = s.leg = 4;
    s.speed = s.targetSpeed = 15.0f;
    s.speedReserve = 5.0f;
    Frame();
    ASSERT_EQ(gVeloxa.winner, 1);
    ASSERT_FLOAT_EQ(gRaceMinutes, static_cast<float>(seconds) / 60.0f);
  }
  // The name typed at its row once the table has grown, then Return.
  static void Name(const char* name) {
    for (int i = 0; i < 600 && gFrontEnd.highlightRow < 0; ++i) Frame();
    ASSERT_GE(gFrontEnd.highlightRow, 0) << "the table asks for a name";
    for (const char* c = name; *c; ++c) Tap({LetterKey(*c)});
    Tap({kReturn});
    ASSERT_EQ(gFrontEnd.racingNameDone, 1u);
  }
};

// Each case: races one after another on the sprint (a best time picked in
// the chooser, or a plain race after F1), each won at a time and named or
// not; then the whole table, row by row.
TEST_F(RaceChallengeTableTest, AWonChallengeKeepsEveryRowOfTheTable) {
  struct Race {
    int pick;  // the best time raced (0 the first row), -1 a plain race
    int seconds;
    const char* name;  // nullptr: the time ranks nowhere, no name is asked
  };
  struct Case {
    const char* what;
    std::vector<Race> races;
    std::array<const char*, 10> names;
    std::array<float, 10> minutes;
  } cases[] = {
      {"best time 3 beaten at 1.25: up to rank 2",
       {{2, 75, "vex"}},
       {"ada", "vex", "bo", "dee", "eli", "fay", "gus", "hal", "ivy", "jo"},
       {1.0f, 1.25f, 1.5f, 2.5f, 3.0f, 3.5f, 4.0f, 4.5f, 5.0f, 5.5f}},
      {"best time 1 beaten at 0.75: it stays first",
       {{0, 45, "vex"}},
       {"vex", "bo", "cy", "dee", "eli", "fay", "gus", "hal", "ivy", "jo"},
       {0.75f, 1.5f, 2.0f, 2.5f, 3.0f, 3.5f, 4.0f, 4.5f, 5.0f, 5.5f}},
      {"best time 3 not beaten at 2.5: nothing changes",
       {{2, 150, nullptr}},
       {"ada", "bo", "cy", "dee", "eli", "fay", "gus", "hal", "ivy", "jo"},
       {1.0f, 1.5f, 2.0f, 2.5f, 3.0f, 3.5f, 4.0f, 4.5f, 5.0f, 5.5f}},
      {"a plain race at 1.75 after best time 3 was beaten: a new row, the last one falls off",
       {{2, 75, "vex"}, {-1, 105, "dax"}},
       {"ada", "vex", "bo", "dax", "dee", "eli", "fay", "gus", "hal", "ivy"},
       {1.0f, 1.25f, 1.5f, 1.75f, 2.5f, 3.0f, 3.5f, 4.0f, 4.5f, 5.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FillTable();
    ASSERT_NO_FATAL_FAILURE(ToTheSprint());
    // The speed and track of each name typed.
    struct Named {
      std::string name;
      int32_t speed, seed;
    };
    std::vector<Named> named;
    for (const Race& race : c.races) {
      if (race.pick >= 0) {
        // "best time n" beside its rank in the chooser's list.
        Click({380, 303 + 20 * race.pick});
        ASSERT_EQ(gFrontEnd.raceVersusRecord, 1u);
        ASSERT_EQ(gFrontEnd.raceVersusPick, race.pick);
      } else {
        Tap({kF1});  // back to the chooser, no best time picked
        ASSERT_EQ(gArena.screenState, ScreenRaceMenu);
        ASSERT_EQ(gFrontEnd.raceVersusRecord, 0u);
      }
      ASSERT_NO_FATAL_FAILURE(Play());
      ASSERT_NO_FATAL_FAILURE(WinAt(race.seconds));
      if (race.name) {
        ASSERT_NO_FATAL_FAILURE(Name(race.name));
        named.push_back({race.name, RaceSpeedWord(1, static_cast<float>(race.seconds) / 60.0f),
                         static_cast<int32_t>(gVeloxa.seed)});
      } else {
        for (int i = 0; i < 30; ++i) Frame();
        EXPECT_EQ(gFrontEnd.racingNameDone, 1u) << "no name is asked";
        EXPECT_EQ(gFrontEnd.highlightRow, -1);
      }
    }
    for (int r = 0; r < 10; ++r) {
      const HighScoreEntry& e = Table()[r];
      EXPECT_STREQ(e.name, c.names[r]) << "row " << r + 1;
      EXPECT_FLOAT_EQ(e.stats.landingSeconds, c.minutes[r]) << "row " << r + 1;
      // A row kept keeps its own speed and track; a row named, the race's.
      int32_t speed = -1, seed = -1;
      for (int was = 0; was < 10; ++was) {
        if (std::strcmp(kNames[was], c.names[r]) == 0) speed = 1000 - 50 * was, seed = 100 + was;
      }
      for (const Named& n : named) {
        if (n.name == c.names[r]) speed = n.speed, seed = n.seed;
      }
      EXPECT_EQ(e.stats.playSeconds, speed) << "row " << r + 1;
      EXPECT_EQ(e.stats.kind0Landings, seed) << "row " << r + 1;
    }
    Tap({kF2});
    ASSERT_EQ(gArena.screenState, ScreenMainMenu);
  }
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
