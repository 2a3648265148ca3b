#include <gtest/gtest.h>

#include "options/controls/PadBindings.h"

#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

#include <cstring>
#include <filesystem>

#include <memory>
#include <string>

#include "app/ScreenDispatch.h"
#include "app/Shell.h"
#include "app/Startup.h"
#include "app/Statics.h"
#include "arcade/ClonkitRuns.h"
#include "common/FrontEnd.h"
#include "common/ScreenStates.h"
#include "engine/Display.h"
#include "scenery/effects/EffectRandom.h"
#include "scores/SessionTotals.h"
#include "tests/TempFolder.h"
#include "tests/support/FrameDriving.h"

namespace {
namespace PEXMORA_UNITY_ID {

float AsFloat(int32_t bits) {
  float f;
  std::memcpy(&f, &bits, 4);
  return f;
}

class StartupTest : public TempFolderTest {
 protected:
  void TearDown() override {
    ShutdownGame();
    TempFolderTest::TearDown();
  }
};

// The start-up defaults of the game-type settings, typed in from the table of
// the start-up sequence (not from the code).
TEST_F(StartupTest, FirstStartReachesTheMainMenuWithTheDefaults) {
  ASSERT_EQ(InitGame(0), 1);
  EXPECT_EQ(gArena.screenState, ScreenMainMenu);
  // The table's values as the defaults step writes them (the start game type
  // selected later in the start-up then puts its own rules over some of them).
  auto fresh = std::make_unique<GameTypeSettings>();
  SetGameTypeDefaults(*fresh);
  const GameTypeSettings& s = *fresh;
  const GameTypeSettings& live = *gArena.settings;

  std::vector<std::pair<int, int32_t>> ints = {
      {1, 9}, {130, 12}, {132, 3}, {133, 6}, {137, -2}, {141, -2}, {139, 2}, {148, 4},
      {150, 7}, {474, 4}, {477, 5}, {490, 10}, {492, 10}, {493, 4}, {496, 4},
      {499, 20}, {500, 20}, {504, -1}, {505, -1}};
  for (int w : {3, 5, 6, 10, 11, 13, 14, 15, 79, 80, 125, 126, 128, 129, 145, 472, 475, 479, 481,
                501, 508, 509, 513, 515, 516}) {
    ints.push_back({w, 1});
  }
  for (int w : {4, 7, 9, 12, 16, 70, 88, 124, 127, 134, 144, 146, 476, 480, 482, 483, 486, 488,
                494, 502, 503, 506, 507, 510, 512, 517, 518}) {
    ints.push_back({w, 0});
  }
  for (int w = 372; w <= 471; ++w) ints.push_back({w, -1});
  for (const auto& [word, value] : ints) EXPECT_EQ(s.ReadWord(word), value) << "word " << word;
  // No sound request is pending after the start-up.
  for (int w = 17; w <= 26; ++w) EXPECT_EQ(live.ReadWord(w), 0) << "word " << w;
  for (int w = 31; w <= 50; ++w) EXPECT_EQ(live.ReadWord(w), 0) << "word " << w;

  const std::pair<int, float> floats[] = {
      {0, 2.0f},   {2, 6.5f},   {61, 30.0f},  {135, 0.5f},  {136, 10.0f}, {138, 7.0f},
      {140, 0.15f}, {142, 6.0f}, {143, 4.0f},  {147, 0.5f},  {149, 0.5f},  {473, 1.0f},
      {478, 20.0f}, {484, 6.0f}, {485, 6.0f},  {487, 0.15f}, {491, 0.15f}, {489, 1.0f},
      {495, 1.0f},  {497, 1.0f}, {498, 1.0f},  {511, 0.75f}};
  for (const auto& [word, value] : floats) {
    EXPECT_FLOAT_EQ(AsFloat(s.ReadWord(word)), value) << "word " << word;
  }
  // Set late in the start-up, after the start game type.
  EXPECT_FLOAT_EQ(AsFloat(live.ReadWord(108)), 20.0f);
  EXPECT_FLOAT_EQ(AsFloat(live.ReadWord(109)), 1.0f);
  EXPECT_FLOAT_EQ(AsFloat(live.ReadWord(110)), 9.0f);

  // Files the first start creates; the last-run record is not created.
  for (const char* file : {"CKTournSave.ckt"}) EXPECT_TRUE(std::filesystem::exists(file)) << file;
  EXPECT_FALSE(std::filesystem::exists("Game_Info.zif"));
  EXPECT_FLOAT_EQ(gArena.effectVolume[0], 0.2f);
  EXPECT_FLOAT_EQ(gArena.effectVolume[7], 0.15f);
  ASSERT_NE(gGameWorld.players[3], nullptr);
  EXPECT_EQ(gGameWorld.seats[2]->index, 2u);
  EXPECT_EQ(gGameWorld.players[1]->particles, &gParticleSystems[9]);
}

// The table step on its own, over a record of garbage: every word it names.
TEST(GameTypeDefaults, EveryWordOfTheTable) {
  GameTypeSettings s;
  std::memset(&s, 0x7F, sizeof s);
  SetGameTypeDefaults(s);
  const std::pair<int, int32_t> ints[] = {{1, 9}, {351, 100}, {372, -1}, {471, -1}, {150, 7},
                                          {17, 0}, {26, 0}, {31, 0}, {50, 0}, {518, 0},
                                          {516, 1}, {504, -1}, {130, 12}};
  for (const auto& [word, value] : ints) EXPECT_EQ(s.ReadWord(word), value) << "word " << word;
  EXPECT_FLOAT_EQ(AsFloat(s.ReadWord(511)), 0.75f);
  // Words the table does not name are left alone.
  for (int w : {27, 51, 60, 62, 81, 108, 111, 131, 352, 519, 605}) {
    EXPECT_EQ(s.ReadWord(w), 0x7F7F7F7F) << "word " << w;
  }
}

// The start-up gives the front end a shape of its own (a copy of the first
// main shape with the one-cell token), clears the scoring sums, and draws
// the seats' looks.
// The effects' generator (the screen emitters' colours) is seeded by the
// clock at start, as the shared one is: after the start-up its state is the
// clock's tick count moved on by the draws the start-up made, whatever it
// held before.
TEST_F(StartupTest, TheEffectsGeneratorFollowsTheClockAtStart) {
  bool started = false;
  for (uint32_t before : {1u, 12345u, 0xDEADBEEFu}) {
    if (started) ShutdownGame();
    SeedEffectRandom(before);
    ASSERT_EQ(InitGame(0), 1);
    const uint32_t after = EffectRandomGenerator().state;
    plat::RandomState fromClock{gClockStart};
    int draws = 0;
    while (fromClock.state != after && draws < 100000) {
      fromClock.Next();
      ++draws;
    }
    EXPECT_EQ(fromClock.state, after) << "seeded " << before << " before the start-up at tick " << gClockStart;
    started = true;
  }
}

TEST_F(StartupTest, TheFrontEndsShapeTheScoringSumsAndTheLooks) {
  std::memset(&gSessionScoring, 0x7F, sizeof gSessionScoring);
  ASSERT_EQ(InitGame(0), 1);
  ASSERT_NE(gFrontEnd.player, nullptr);
  EXPECT_NE(gFrontEnd.player, gGameWorld.players[0]);
  EXPECT_EQ(gFrontEnd.player->shapeKind, 8);
  EXPECT_EQ(gFrontEnd.player->hasShape, 1u);
  EXPECT_EQ(gFrontEnd.player->cells[0], 1u);
  EXPECT_EQ(gFrontEnd.player->seat, gGameWorld.players[0]->seat);
  const auto* words = reinterpret_cast<const int32_t*>(&gSessionScoring);
  for (int w = 0; w < 32; ++w) EXPECT_EQ(words[w], 0) << "word " << w;
  EXPECT_NE(words[32], 0);  // only the first 32 words
  const GameTypeSettings& s = *gArena.settings;
  EXPECT_EQ(s.blendModes[4], 19);
  EXPECT_EQ(s.blendModes[5], 20);
  EXPECT_EQ(s.blendAlphas[1], 100);
  EXPECT_GE(s.sideShadowWidth, 5);
  EXPECT_LE(s.sideShadowWidth, 14);
  EXPECT_EQ(s.maxSpeedOverride, 15);
  std::memset(&gSessionScoring, 0, sizeof gSessionScoring);
}

// The start-up writes the pointer's bindings where the controller mapping
// and the controller page read them: the first entries of the pad blocks.
TEST_F(StartupTest, PointerBindingsOfEveryPlayer) {
  std::memset(gPadBindingBlocks, 0, sizeof gPadBindingBlocks);
  SetDefaultPointerBindings();
  const int32_t codes[] = {-22, 22, -21, 21, 26, 25, 10};
  for (int p = 0; p < 4; ++p) {
    for (int i = 0; i < kPointerBindings; ++i) {
      EXPECT_EQ(gPadBindingBlocks[p][i].code, codes[i]);
      EXPECT_EQ(gPadBindingBlocks[p][i].device, 13u);
      EXPECT_EQ(gPadBindingBlocks[p][i].slot, p);
    }
    EXPECT_EQ(gPadBindingBlocks[p][kPointerBindings].device, 0u) << "the hotkeys start unbound";
  }
}

// Only a whole record is applied: a short or a long file is said once and
// leaves the record as it was (see LastRunRecordTest for the settings).
TEST_F(StartupTest, LastRunRecordOfAnotherLengthIsNotRead) {
  auto* bytes = reinterpret_cast<uint8_t*>(&gGameInfo);
  std::memset(&gGameInfo, 0, sizeof gGameInfo);
  for (size_t length : {size_t{1000}, kGameInfoSize + 500}) {
    WriteBytes("Game_Info.zif", std::vector<uint8_t>(length, 0x5A));
    testing::internal::CaptureStderr();
    EXPECT_EQ(ReadGameInfoAtStart("Game_Info.zif"), 0u) << length;
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("Game_Info.zif is"), std::string::npos) << said;
    EXPECT_EQ(bytes[999], 0) << length;
  }
  // A whole record (the live settings' own) is read and applied.
  auto record = std::make_unique<GameInfoRecord>();
  CaptureGameInfo(record.get());
  const auto* raw = reinterpret_cast<const uint8_t*>(record.get());
  WriteBytes("Game_Info.zif", std::vector<uint8_t>(raw, raw + kGameInfoSize));
  EXPECT_EQ(ReadGameInfoAtStart("Game_Info.zif"), kGameInfoSize);
  EXPECT_EQ(std::memcmp(&gGameInfo, record.get(), kGameInfoSize), 0);
  std::filesystem::remove("Game_Info.zif");
  EXPECT_EQ(ReadGameInfoAtStart("Game_Info.zif"), 0u);
  EXPECT_FALSE(std::filesystem::exists("Game_Info.zif"));
}

// Empty files, and a folder where a score table belongs, start the game as
// missing ones do: nothing is copied out of nothing (the sanitizers stop the
// program on a copy from the null pointer of an empty read).
TEST_F(StartupTest, EmptyFilesAndAFolderInATablesPlaceStartLikeMissingOnes) {
  WriteBytes("Game_Info.zif", {});
  WriteBytes("hs/HighScore.zel", {});
  std::filesystem::create_directories("hs/HighScoreNo.zel/inside");
  WriteBytes("hs/MiniHighScore.zel", {});
  WriteBytes("hs/HighScoreTr.zel", {});
  WriteBytes("bo_level81.bol", {});
  std::memset(&gGameInfo, 0x11, sizeof gGameInfo);
  testing::internal::CaptureStderr();
  ASSERT_EQ(InitGame(0), 1);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(gArena.screenState, ScreenMainMenu);
  EXPECT_EQ(reinterpret_cast<const uint8_t*>(&gGameInfo)[0], 0x11);  // nothing read over the record
  EXPECT_EQ(ReadGameInfoAtStart("Game_Info.zif"), 0u);
  EXPECT_EQ(gFrontEnd.scoreTables[0].name[0], 0);
  EXPECT_NE(said.find("hs/HighScoreNo.zel is not a regular file"), std::string::npos) << said;
  EXPECT_TRUE(std::filesystem::is_directory("hs/HighScoreNo.zel/inside"));
  // The Clonkit panel's run file, read when the panel opens: an empty one is
  // not a level and is refused.
  gBonusLevelImage[0] = 0x22;
  EXPECT_EQ(ReadBonusLevel(), 0);
  EXPECT_EQ(gBonusLevelImage[0], 0x22);
}

// The processors of every thread, read from the system, by thread id.
std::map<long, std::vector<int>> ThreadProcessors() {
  std::map<long, std::vector<int>> sets;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task")) {
    const long tid = std::stol(entry.path().filename().string());
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(static_cast<pid_t>(tid), sizeof set, &set) != 0) continue;  // ended meanwhile
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
      if (CPU_ISSET(cpu, &set)) sets[tid].push_back(cpu);
  }
  return sets;
}

void SetEveryThread(const std::vector<int>& cpus) {
  cpu_set_t set;
  CPU_ZERO(&set);
  for (int cpu : cpus) CPU_SET(cpu, &set);
  for (const auto& [tid, unused] : ThreadProcessors()) sched_setaffinity(static_cast<pid_t>(tid), sizeof set, &set);
}

// A game started on one processor (taskset -c 7, a two-core share) keeps
// to it, in every thread it had and every thread it makes: the start keeps
// the first eight processors of those it was given and adds none.
TEST_F(StartupTest, TheStartKeepsTheProcessorsTheProcessWasGiven) {
  const std::vector<int> given = ThreadProcessors().at(static_cast<long>(getpid()));
  ASSERT_FALSE(given.empty());
  // The last processor the test was given: among the first eight where it
  // has one there (the start's own set), else past them.
  std::vector<int> low;
  for (int cpu : given)
    if (cpu < 8) low.push_back(cpu);
  const std::vector<int> one = {low.empty() ? given.back() : low.back()};
  // A thread of the process's own from before the start.
  std::mutex m;
  std::condition_variable cv;
  bool done = false;
  std::thread before([&] {
    std::unique_lock lock(m);
    cv.wait(lock, [&] { return done; });
  });
  SetEveryThread(one);
  ASSERT_EQ(InitGame(0), 1);
  const auto after = ThreadProcessors();
  {
    std::lock_guard lock(m);
    done = true;
  }
  cv.notify_all();
  before.join();
  SetEveryThread(given);
  EXPECT_GE(after.size(), 2u);
  for (const auto& [tid, cpus] : after) EXPECT_EQ(cpus, one) << "thread " << tid;
}

// After start-up, with the generated art beside the program, every screen
// value runs whole frames: each draws its picture and stays on its own state;
// a screen that does not exist draws only the pointer and leaves the state
// alone.
TEST_F(StartupTest, EveryScreenRunsAFrameAfterStartUp) {
  testsupport::LinkGeneratedArt(true);
  ASSERT_EQ(InitGame(0), 1);
  // Pixels that are not black: the pointer alone is about a thousand.
  auto painted = [] {
    int n = 0;
    for (int y = 0; y < gBackBuffer->Height(); ++y)
      for (int x = 0; x < gBackBuffer->Width(); ++x) n += gBackBuffer->Row(y)[x] != 0;
    return n;
  };
  for (uint32_t s : {1u, 2u, 3u, 5u, 7u, 10u, 12u, 13u, 14u, 15u, 16u, 17u, 18u, 19u, 20u,
                     21u, 22u, 23u, 24u, 26u, 27u, 29u, 30u, 31u, 35u, 36u,
                     37u, 38u, 39u, 40u, 41u, 42u, 43u, 44u, 124u, 125u, 130u, 131u}) {
    gArena.screenState = s;
    RunFrame();
    RunFrame();
    // The arena screens (and the editors hub's Clonkit editor) draw the
    // arena over the level, which has no picture until the picture levels
    // exist; the others cover the screen.
    const bool arenaOnly = s == 1 || s == 14 || s == 27 || (s == 26 && gEditorSelector == 0);
    EXPECT_GT(painted(), arenaOnly ? 2000 : 400000) << "screen " << s;
    EXPECT_EQ(gArena.screenState, s);
  }
  // The end-of-game screens and the Spindrel and checkers screens draw
  // their panels over the level picture (and the arena), which has no
  // picture yet; their frames grow in over some frames.
  for (uint32_t s : {8u, 25u, 28u, 32u, 33u}) {
    gArena.screenState = s;
    int most = 0;
    for (int frame = 0; frame < 60 && gArena.screenState == s; ++frame) {
      RunFrame();
      most = std::max(most, painted());
    }
    EXPECT_GT(most, 20000) << "screen " << s;
    EXPECT_EQ(gArena.screenState, s);
  }
  for (uint32_t s : {4u, 999u}) {
    gArena.screenState = s;
    RunFrame();
    RunFrame();
    EXPECT_LT(painted(), 1000) << s;  // the pointer
    EXPECT_EQ(gArena.screenState, s);
  }
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
