// The particle settings screen and its file: the step buttons and their
// limits, the sections, Esc without saving, "save and exit" and the values
// the effects read.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/Display.h"
#include "engine/FrameTiming.h"
#include "engine/Input.h"
#include "scenery/effects/ParticleSettings.h"
#include "scenery/effects/ParticleSettingsScreen.h"
#include "tests/TempFolder.h"

namespace {
namespace PEXMORA_UNITY_ID {

int gBackgroundSection = 0;
void RecordBackground(int section) { gBackgroundSection = section; }

class ParticleSettingsTest : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    std::memcpy(keptTime_, gParticleTime, sizeof keptTime_);
    std::memcpy(keptSize_, gParticleSize, sizeof keptSize_);
    std::memset(gParticleTime, 0, sizeof keptTime_);
    std::memset(gParticleSize, 0, sizeof keptSize_);
    gSpeedFactor = 1.0f;
    gUiScale = 1.0f;
    gParticleSection = 1;
    gParticleStepClock = 0.0f;
    std::memset(gKeyState, 0, sizeof gKeyState);
    gMouseButtons[0] = 0;
    gPointerBob.width = gPointerBob.height = 1;
    gBackgroundSection = 0;
  }
  void TearDown() override {
    std::memcpy(gParticleTime, keptTime_, sizeof keptTime_);
    std::memcpy(gParticleSize, keptSize_, sizeof keptSize_);
    gMouseButtons[0] = 0;
    std::memset(gKeyState, 0, sizeof gKeyState);
    TempFolderTest::TearDown();
  }
  // One frame with the pointer on (x, y), the button held or not, the click
  // gate as given; the screen's answer.
  static int Frame(int x, int y, bool held, bool gate = true) {
    gPointerBob.x = x;
    gPointerBob.y = y;
    gMouseButtons[0] = held ? 0x80 : 0;
    gClickReady = gate ? 1 : 0;
    return RunParticleSettingsScreen(RecordBackground);
  }
  static std::vector<uint8_t> Bytes(const char* name) {
    std::ifstream f(name, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
  }
  int32_t keptTime_[10]{}, keptSize_[10]{};
};

// Points inside the buttons of each section's row.
constexpr int kTimeMore = 40, kTimeLess = 125, kSizeMore = 240, kSizeLess = 325;
constexpr int kRowY[4] = {0, 145, 305, 465};

TEST_F(ParticleSettingsTest, StepButtonsStopAtTheirLimits) {
  struct Case {
    const char* name;
    int32_t* value;
    int x, section;
    int32_t start;
    int frames;
    int32_t expected;
  } cases[] = {
      {"time more stops at 1000", &gParticleTime[0], kTimeMore, 1, 998, 4, 1000},
      {"time less stops at 1", &gParticleTime[1], kTimeLess, 2, 3, 5, 1},
      {"density more from 2998", &gParticleTime[2], kTimeMore, 3, 2998, 1, 3000},
      {"density more at 3000", &gParticleTime[2], kTimeMore, 3, 3000, 3, 3000},
      {"density less from 201", &gParticleTime[2], kTimeLess, 3, 201, 1, 200},
      {"density less from nothing", &gParticleTime[2], kTimeLess, 3, 0, 1, 200},
      {"density more from nothing", &gParticleTime[2], kTimeMore, 3, 0, 1, 2},
      {"size more at 4", &gParticleSize[0], kSizeMore, 1, 4, 1, 4},
      {"size less at 1", &gParticleSize[1], kSizeLess, 2, 1, 1, 1},
      {"size more from nothing", &gParticleSize[2], kSizeMore, 3, 0, 1, 1},
      {"time more from nothing", &gParticleTime[0], kTimeMore, 1, 0, 1, 1},
  };
  for (const Case& c : cases) {
    *c.value = c.start;
    gParticleStepClock = 0.0f;
    for (int i = 0; i < c.frames; ++i) Frame(c.x, kRowY[c.section], true);
    EXPECT_EQ(*c.value, c.expected) << c.name;
    EXPECT_EQ(gParticleSection, c.section) << c.name;
  }
}

TEST_F(ParticleSettingsTest, HeldMoreStepsEveryFrameTheClockReachesOne) {
  gParticleTime[0] = 100;
  for (int i = 0; i < 10; ++i) Frame(kTimeMore, kRowY[1], true, false);  // no click gate needed
  EXPECT_EQ(gParticleTime[0], 110);
  // "less" needs the gate, and leaves it set.
  Frame(kTimeLess, kRowY[1], true, false);
  EXPECT_EQ(gParticleTime[0], 110);
  Frame(kTimeLess, kRowY[1], true, true);
  EXPECT_EQ(gParticleTime[0], 109);
  EXPECT_EQ(gClickReady, 1);
  // A size step takes the gate.
  Frame(kSizeMore, kRowY[1], true, true);
  EXPECT_EQ(gParticleSize[0], 1);
  EXPECT_EQ(gClickReady, 0);
}

TEST_F(ParticleSettingsTest, SectionsPickTheBackground) {
  // Each frame runs the background of the section selected as it starts
  // (none for the level eruptions); a click on a heading selects its section.
  struct Case {
    int x, y;
    bool click;
    int background, sectionAfter;
  } cases[] = {
      {100, 75, true, 2, 1},  {100, 235, true, 1, 2}, {100, 395, true, 2, 3},
      {100, 75, true, 0, 1},  {0, 0, false, 1, 1},
  };
  gParticleSection = 2;
  for (const Case& c : cases) {
    gBackgroundSection = 0;
    Frame(c.x, c.y, c.click);
    EXPECT_EQ(gBackgroundSection, c.background) << c.y;
    EXPECT_EQ(gParticleSection, c.sectionAfter) << c.y;
  }
}

TEST_F(ParticleSettingsTest, EscLeavesWithoutSaving) {
  gParticleTime[0] = 55;
  EXPECT_EQ(Frame(0, 0, false), 1);
  gKeyState[0x01] = 0x80;
  EXPECT_EQ(Frame(0, 0, false), 0);
  EXPECT_FALSE(std::filesystem::exists("partfx.pfx"));
  EXPECT_EQ(gParticleTime[0], 55);  // in force until the program ends
}

TEST_F(ParticleSettingsTest, SaveAndExitWritesTheEightyBytesAndKeepsTheRest) {
  std::vector<uint8_t> longer(100, 0xAB);
  {
    std::ofstream f("partfx.pfx", std::ios::binary);
    f.write(reinterpret_cast<const char*>(longer.data()), static_cast<std::streamsize>(longer.size()));
  }
  for (int i = 0; i < 10; ++i) gParticleTime[i] = 1000 + i, gParticleSize[i] = i - 3;
  EXPECT_EQ(Frame(585, 555, true), 0);
  EXPECT_EQ(gClickReady, 0);
  const std::vector<uint8_t> bytes = Bytes("partfx.pfx");
  ASSERT_EQ(bytes.size(), 100u);
  for (int i = 0; i < 20; ++i) {
    int32_t v = 0;
    std::memcpy(&v, bytes.data() + 4 * i, 4);
    EXPECT_EQ(v, i < 10 ? 1000 + i : i - 13) << i;
  }
  for (size_t i = 80; i < 100; ++i) EXPECT_EQ(bytes[i], 0xAB) << i;
  // A missing file is written with just the settings.
  std::filesystem::remove("partfx.pfx");
  EXPECT_EQ(Frame(585, 555, true), 0);
  EXPECT_EQ(Bytes("partfx.pfx").size(), 80u);
}

TEST_F(ParticleSettingsTest, AFailedSaveIsReported) {
  std::filesystem::create_directory("partfx.pfx");  // nothing can be written there
  testing::internal::CaptureStderr();
  EXPECT_FALSE(SaveParticleSettings("partfx.pfx"));
  EXPECT_EQ(Frame(585, 555, true), 0);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("particle settings could not be saved"), std::string::npos) << said;
  EXPECT_TRUE(std::filesystem::is_directory("partfx.pfx"));
}

TEST_F(ParticleSettingsTest, ValuesAsTheEffectsReadThem) {
  struct Case {
    int32_t time0, density, size0;
    int32_t span, densityInUse, sizeInUse;
  } cases[] = {
      {0, 0, 0, 1, 200, 0},        // nothing stored: the starting set
      {-7, 9, 5, 1, 200, 5},       // 9 / 10 would be 0
      {1, 10, 1, 1, 10, 1},        // from 10 on a density stays
      {1000, 33, 3, 1000, 33, 3},  // sizes stay as stored
      {20, 3000, 4, 20, 3000, 4},
  };
  for (const Case& c : cases) {
    gParticleTime[0] = c.time0;
    gParticleTime[1] = c.time0;
    gParticleTime[2] = c.density;
    gParticleSize[0] = c.size0;
    EXPECT_EQ(ParticleSpanInUse(0), c.span) << c.time0;
    EXPECT_EQ(ParticleSpanInUse(1), c.span) << c.time0;
    EXPECT_EQ(ParticleDensityInUse(), c.densityInUse) << c.density;
    EXPECT_EQ(ParticleSizeInUse(0), c.sizeInUse) << c.size0;
    EXPECT_EQ(gParticleTime[2], c.density);  // the stored value is untouched
  }
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
