// The level picture behind the game list's games, through whole frames of
// the program. Every entry of the list, in the list for one person and in
// the list for two, is started as a player starts it: from the main menu's
// "tumblix" to the list, the entry's line, "play". Each is started in a
// freshly started program and again after a 48-row game that scrolled to
// its last rows. The start-up's level picture fills the screen beside the
// arena after 2 s, 8 s and 600 frames of play, also where the arena has 38
// or 48 rows and the view comes down through it ("twos company" among
// them). Where the arena does not scroll (28 rows), the picture lies after
// the 600 frames where it lay on the first frame: every picture's place, and
// the picture reaching the bottom of the screen on both sides of the arena,
// where a risen picture leaves black.
//
// The frames run without the frame's pause (the test moves the clock by a
// thirtieth of a second a frame, the game's reference rate), so that the
// hundreds of starts stay cheap; the cases spread over the app tests'
// shards.
#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>
#include <vector>

#include "common/LevelTables.h"
#include "options/GameTypeNames.h"
#include "platform/Clock.h"
#include "scenery/LevelScenery.h"
#include "scores/PostGameScreen.h"
#include "tests/app/FrontEndFrames.h"
#include "tumblix/Arena.h"
#include "tumblix/GameWorld.h"

namespace {
namespace PEXMORA_UNITY_ID {

using namespace front_end_test;

constexpr int kPlayFrames = 600;
constexpr uint8_t kF2 = 0x3C, kDown = 0xD0;
// The main menu's labels: "tumblix", and the list switch between one and
// two people (the label shown names the other list).
constexpr int kTumblixLabel = 1, kTwoPeopleLabel = 10, kOnePersonLabel = 9;
// "chaos", the same line in both lists: four shapes in 48 rows.
constexpr int kChaosLine = 3;

enum class From { kFreshProgram, kScrolledGame };

struct Case {
  bool twoPeople;
  int line;  // the line of the game list
  From from;
};

std::vector<Case> AllCases() {
  std::vector<Case> cases;
  for (const From from : {From::kFreshProgram, From::kScrolledGame}) {
    for (int line = 0; line < kChooserPositions; ++line) cases.push_back({false, line, from});
    for (int line = 0; line < kChooserPositions; ++line) {
      if (line < kMultiPlayerPositions || line >= kFirstChallengePosition) cases.push_back({true, line, from});
    }
  }
  return cases;
}

std::string Describe(const Case& c) {
  return std::string(c.twoPeople ? "TwoPeople" : "OnePerson") + "Line" + std::to_string(c.line) +
         (c.from == From::kFreshProgram ? "FreshProgram" : "AfterScrolledGame");
}
std::string CaseName(const ::testing::TestParamInfo<Case>& info) { return Describe(info.param); }
void PrintTo(const Case& c, std::ostream* os) { *os << Describe(c); }

// The frame clock the test moves: a thirtieth of a second a frame, and no
// pause at the end of the frame.
int64_t gFakeNow = 0;
int64_t FakeCounter() { return gFakeNow; }
uint32_t NoWait(uint32_t, uint32_t) { return plat::TickCount(); }

// Where the level picture lies: every picture's place, and from the
// bottom of the screen up, the first lit row beside the arena on both sides
// (below the HUD panels' reach).
struct PictureState {
  uint32_t kind = 0;
  int count = 0;
  std::array<int, kLevelPictures> y{};
  int lowestLeft = -1, lowestRight = -1;
};

int LowestLitRow(int x) {
  for (int y = 599; y >= 0; --y) {
    if (testsupport::PixelAt(x, y) != 0) return y;
  }
  return -1;
}

PictureState ReadPicture() {
  PictureState s;
  s.kind = gLevelScenery.levelKind;
  s.count = std::min(gLevelScenery.lastPicture + 1, kLevelPictures);
  if (s.kind == kLevelPicture) s.count = gLevelScenery.PictureCount();
  for (int p = 0; p < s.count; ++p) s.y[p] = gLevelScenery.pictureBobs[p].y;
  s.lowestLeft = LowestLitRow(110);
  s.lowestRight = LowestLitRow(720);
  return s;
}

class LevelPictureStaysFrameTest : public FrontEndFrames, public ::testing::WithParamInterface<Case> {
 protected:
  void SetUp() override {
    FrontEndFrames::SetUp();
    savedWait_ = gWaitSource;
    savedCounter_ = gCounterSource;
    gFakeNow = gCounterSource();
    gWaitSource = &NoWait;
    gCounterSource = &FakeCounter;
  }
  void TearDown() override {
    testsupport::HoldKeys({});
    gWaitSource = savedWait_;
    gCounterSource = savedCounter_;
    FrontEndFrames::TearDown();
  }

  // One frame of the program at the game's reference rate.
  static void Frame() {
    gFakeNow += plat::kPerformanceFrequency / 30;
    FrontEndFrames::Frame();
  }
  static void Click(Point p) {
    Buttons(p, false);
    Frame();
    Buttons(p, true);
    Frame();
    Buttons(p, false);
    Frame();
  }
  static void TapKey(uint8_t key) {
    testsupport::HoldKeys({key});
    Frame();
    testsupport::HoldKeys({});
    Frame();
  }

  // The main menu's list for one person or for two, then its "tumblix":
  // the game list.
  static void ToTheList(bool twoPeople) {
    if (gArena.screenState != ScreenMainMenu) TapKey(kF2);
    ASSERT_EQ(gArena.screenState, ScreenMainMenu);
    if ((gArena.multiPlayer == 1) != twoPeople) Click(Label(twoPeople ? kTwoPeopleLabel : kOnePersonLabel));
    ASSERT_EQ(gArena.multiPlayer == 1, twoPeople);
    Click(Label(kTumblixLabel));
    Buttons(kAway, false);
    Frame();
    ASSERT_EQ(gArena.screenState, ScreenPostGameScores);
  }

  // On the list: the challenges or the game types, paged until the line
  // shows, the line clicked, then "play".
  static void PlayLine(int line) {
    const bool challenges = line >= kFirstChallengePosition;
    if ((gChooserShowsChallenges != 0) != challenges) {
      const char* text = challenges ? "chalenges" : "game types";
      Click({580 + gMenuScreens.frontEnd->font.MeasureText(text, 30) / 2, 365});
    }
    ASSERT_EQ(gChooserShowsChallenges != 0, challenges);
    // The list's rows lie 60 pixels apart from y 80; nine show whole.
    for (int i = 0; i < 8; ++i) {
      const int top = gPostGameList.top;
      if (line >= top && line < top + 9) break;
      Click(line < top ? Point{290, 556} : Point{290, 576});
      for (int f = 0; f < 60 && gPostGameList.paging; ++f) Frame();
    }
    const int row = line - gPostGameList.top;
    ASSERT_TRUE(row >= 0 && row < 9) << "line " << line << ", list from " << gPostGameList.top;
    Click({200, 90 + 60 * row});
    ASSERT_EQ(gMenuScreens.chooserSelection, line);
    Click({340 + gMenuScreens.frontEnd->font.MeasureText("play", 30) / 2, 365});
    Buttons(kAway, false);
  }

  // A 48-row game ("chaos") played until its view has come down to the
  // arena's last rows, the shapes dropped as they come.
  static void PlayAScrolledGame(bool twoPeople) {
    ASSERT_NO_FATAL_FAILURE(ToTheList(twoPeople));
    ASSERT_NO_FATAL_FAILURE(PlayLine(kChaosLine));
    Frame();
    ASSERT_EQ(gArena.screenState, ScreenTumblixPlay);
    ASSERT_EQ(gArena.rows, 48);
    testsupport::HoldKeys({kDown});
    for (int f = 0; f < 3000 && gArena.view[1] < gArena.rows - 28; ++f) Frame();
    testsupport::HoldKeys({});
    ASSERT_EQ(gArena.view[1], gArena.rows - 28) << "the view never came down";
  }

  uint32_t (*savedWait_)(uint32_t, uint32_t) = nullptr;
  int64_t (*savedCounter_)() = nullptr;
  int played_ = 1;  // frames of play so far
};

TEST_P(LevelPictureStaysFrameTest, ThePictureStaysWholeAndStillWhereTheArenaDoesNotScroll) {
  const Case c = GetParam();
  if (c.from == From::kScrolledGame) {
    ASSERT_NO_FATAL_FAILURE(PlayAScrolledGame(c.twoPeople));
  }
  ASSERT_NO_FATAL_FAILURE(ToTheList(c.twoPeople));
  ASSERT_NO_FATAL_FAILURE(PlayLine(c.line));
  Frame();
  ASSERT_EQ(gArena.screenState, ScreenTumblixPlay);
  SCOPED_TRACE(gMenuScreens.nameTable[c.twoPeople && c.line < kFirstChallengePosition ? kMultiPlayerNameBase + c.line
                                                                                     : c.line]);
  const PictureState first = ReadPicture();
  ASSERT_EQ(first.kind, kLevelPicture);  // the start-up's level, which the art lays in
  EXPECT_EQ(first.lowestLeft, 599);
  EXPECT_EQ(first.lowestRight, 599);
  // An arena of more than 28 rows scrolls, and the pictures that follow it
  // with it; the picture still fills the screen after 2 s, 8 s and 600
  // frames of play.
  const bool scrolls = gArena.rows > 28;
  for (const int until : {60, 240, kPlayFrames}) {
    while (played_ < until) {
      Frame();
      ++played_;
    }
    ASSERT_EQ(gArena.screenState, ScreenTumblixPlay);
    const PictureState now = ReadPicture();
    EXPECT_EQ(now.lowestLeft, 599) << "after " << until << " frames";
    EXPECT_EQ(now.lowestRight, 599) << "after " << until << " frames";
    // "twos company" (38 rows) at 8 s, the view still coming down, and
    // with the view at the arena's last rows.
    if (c.line == 1 && !c.twoPeople && c.from == From::kFreshProgram) {
      if (until == 240) screenshot::Shoot("twos-company");
      if (until == kPlayFrames) screenshot::Shoot("twos-company-last-rows");
    }
  }
  if (scrolls) return;
  ASSERT_EQ(gArena.rows, 28);
  const PictureState later = ReadPicture();
  ASSERT_EQ(later.kind, first.kind);
  ASSERT_EQ(later.count, first.count);
  for (int p = 0; p < first.count; ++p) EXPECT_EQ(later.y[p], first.y[p]) << "picture " << p;
}

INSTANTIATE_TEST_SUITE_P(GameList, LevelPictureStaysFrameTest, ::testing::ValuesIn(AllCases()), CaseName);

}  // namespace PEXMORA_UNITY_ID
}  // namespace
