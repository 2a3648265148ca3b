// The last-run record through the program's own start and exit: what a
// first run writes, what a restart brings back, the sensitivity and clash
// conversions, the effect volumes under a master volume below 1, files of
// the wrong length, whole records of bad values, and a write that fails.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/GameInfoRecord.h"
#include "app/RunFrame.h"
#include "app/Shell.h"
#include "app/Statics.h"
#include "common/FrontEnd.h"
#include "engine/GameControllers.h"
#include "jukebox/jukebox.h"
#include "options/ColorSampling.h"
#include "options/MenuScreens.h"
#include "scenery/LevelScenery.h"
#include "scores/Hud.h"
#include "tests/NamedPipe.h"
#include "tests/NoFileOverride.h"
#include "tests/TempFolder.h"
#include "tumblix/Arena.h"
#include "tumblix/ArenaSounds.h"

namespace {
namespace PEXMORA_UNITY_ID {

constexpr const char* kFile = "Game_Info.zif";

std::unique_ptr<GameInfoRecord> RecordOf(const std::vector<uint8_t>& bytes) {
  auto r = std::make_unique<GameInfoRecord>();
  std::memcpy(r.get(), bytes.data(), std::min(bytes.size(), sizeof *r));
  return r;
}

std::vector<uint8_t> BytesOf(const GameInfoRecord& r) {
  const auto* p = reinterpret_cast<const uint8_t*>(&r);
  return std::vector<uint8_t>(p, p + sizeof r);
}

bool AllZero(const uint8_t* p, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    if (p[i]) return false;
  }
  return true;
}

template <typename T>
T At(const std::vector<uint8_t>& bytes, size_t offset) {
  T v;
  std::memcpy(&v, bytes.data() + offset, sizeof v);
  return v;
}

class LastRunRecordTest : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    // Everything a record carries, put back after the test.
    saved_ = std::make_unique<GameInfoRecord>();
    CaptureGameInfo(saved_.get());
    // Settings that only a record changes start every test as a first run
    // finds them.
    gMasterVolume = 1.0f;
    gArena.SetCameraDelay(30.0f);
    const int32_t spread[4] = {10, 1, 20, 1};
    std::memcpy(gArena.spawnSpread(), spread, sizeof spread);
    gArena.frameBlendMode = gArena.frameBlendType = 0;
    gSceneryLoadOn = 0;
    gNewShapeLoad = 0;
    gSavedEffectVolume[0] = 0.2f;
    for (int k = 1; k < 8; ++k) gSavedEffectVolume[k] = 0.15f;
    gArenaClash = 0;
    gColorDeviation = 0.0f;
    for (uint32_t& t : gColorThreshold) t = 0;
  }
  void TearDown() override {
    if (started_) ShutdownGame();
    std::error_code ec;
    std::filesystem::permissions(kFile, std::filesystem::perms::owner_all, ec);
    ApplyGameInfo(saved_.get());
    TempFolderTest::TearDown();
  }
  void Start() {
    ASSERT_EQ(InitGame(0), 1);
    started_ = true;
  }
  void Exit() {
    ASSERT_EQ(ShutdownGame(), 1);
    started_ = false;
  }
  // One whole start and exit.
  void Run() {
    Start();
    Exit();
  }
  static std::vector<uint8_t> File() {
    const std::string text = ReadText(kFile);
    return std::vector<uint8_t>(text.begin(), text.end());
  }
  // A record of the live settings, changed by `change`, written as the file.
  static void WriteRecord(void (*change)(GameInfoRecord&)) {
    auto r = std::make_unique<GameInfoRecord>();
    CaptureGameInfo(r.get());
    change(*r);
    WriteBytes(kFile, BytesOf(*r));
  }

  bool started_ = false;
  std::unique_ptr<GameInfoRecord> saved_;
};

// A first run that changes nothing writes one whole record of the defaults,
// reserved bytes zero; the next start reads it back to the same settings,
// so its exit writes the same bytes again.
TEST_F(LastRunRecordTest, FirstRunWritesTheDefaultsAndARestartKeepsThem) {
  Run();
  const std::vector<uint8_t> first = File();
  ASSERT_EQ(first.size(), 243'408u);
  const auto r = RecordOf(first);
  EXPECT_TRUE(AllZero(r->reserved0, sizeof r->reserved0));
  EXPECT_TRUE(AllZero(r->reserved1, sizeof r->reserved1));
  EXPECT_TRUE(AllZero(r->reserved2, sizeof r->reserved2));
  EXPECT_TRUE(AllZero(r->reserved3, sizeof r->reserved3));
  EXPECT_TRUE(AllZero(r->reserved4, sizeof r->reserved4));
  // The start-up's defaults, as the start-up sequence lists them.
  EXPECT_EQ(r->keysets[0].entries[0][0].code, 200);  // player 1 spins with the up arrow
  EXPECT_EQ(r->keysets[0].entries[0][0].device, 12u);
  EXPECT_EQ(r->keysets[5].style, 3u);  // the second racer's letters
  EXPECT_FLOAT_EQ(r->spinSensitivity, 2.0f);
  EXPECT_EQ(r->dropSensitivity, 9);
  // 6.5 among the defaults, then 6.0 from the arena geometry of the
  // default arena size.
  EXPECT_FLOAT_EQ(r->xSensitivity, 6.0f);
  EXPECT_EQ(r->smartShadow, 1);
  EXPECT_EQ(r->playerTag, 1);
  EXPECT_FLOAT_EQ(r->padPointerSpeed[3], 3.0f);
  EXPECT_EQ(r->mouseThreshold, 250);
  EXPECT_EQ(r->padDeadZone[0], 250);
  EXPECT_FLOAT_EQ(r->musicVolume, 0.5f);
  EXPECT_FLOAT_EQ(r->effectVolumes[0], 0.2f);
  EXPECT_FLOAT_EQ(r->effectVolumes[7], 0.15f);
  EXPECT_FLOAT_EQ(r->masterVolume, 1.0f);
  const int32_t look[9] = {0, 0, 1, 180, 255, -11, 5, 2, 0};
  EXPECT_EQ(std::memcmp(r->hudLook, look, sizeof look), 0);
  EXPECT_STREQ(r->hudPanels[7].title, "Inactive Shapes");
  EXPECT_EQ(r->hudPanels[2].x, 560);
  EXPECT_EQ(r->songsPerSoundFont, 2);
  EXPECT_EQ(r->jukeboxPanelAlpha, 145);
  EXPECT_EQ(r->jukeboxPanelAlpha2, 175);
  EXPECT_EQ(r->jukeboxTextScheme, 5);
  EXPECT_EQ(r->jukeboxBackdrop, 0);
  EXPECT_EQ(r->fadeDurationMs, 4000);
  EXPECT_EQ(r->songPlayMin, 60);
  EXPECT_EQ(r->songPlayMax, 150);
  EXPECT_EQ(r->arenaFilterOn, 1);
  EXPECT_EQ(r->arenaFilter, 0);
  EXPECT_EQ(r->pictureBlends, 1);
  EXPECT_EQ(r->keptWord, -7);
  EXPECT_FLOAT_EQ(r->keptFloat, 1.7f);
  EXPECT_STREQ(r->screenFilterCatalogue[3].name, "Chroma Tone Sepia ");
  EXPECT_TRUE(AllZero(reinterpret_cast<const uint8_t*>(&r->screenFilterCatalogue[47]), 3 * sizeof(FilterDefinition)));
  EXPECT_EQ(r->sonavoxStripMode, 1);
  EXPECT_EQ(r->arenaStripMode, 1);

  Run();
  EXPECT_EQ(File(), first);
}

// Settings changed in one run are there in the next; the switch of the
// colour sampling is kept as the float 1.0 and comes back as 1.
TEST_F(LastRunRecordTest, ChangedSettingsComeBackAtTheNextStart) {
  Start();
  GameTypeSettings& s = *gArena.settings;
  gMenuScreens.keysets[0].entries[KeysetSwap][1] = Binding{28, BindingDeviceKeyboard, 0, 0};
  gMenuScreens.keysets[5].entries[KeysetDrop][0] = Binding{PadLeftStickDown, BindingDeviceController, 2, 0};
  gPadBindingBlocks[2][40] = Binding{3, BindingDeviceController, 1, 1};
  s.xSensitivity = 4.25f;
  s.spawnLock = 1;
  s.pictureBlends = 0;
  s.arenaFilter = 12;
  gArenaClash = 1;
  gColorDeviation = 2.5f;
  gColorThreshold[1] = 40;
  gFrontEnd.padPointerSpeed[1] = 7.5f;
  gPadDeadZone[3] = 600;
  gMouseThreshold = 410;
  gSongTypeWeights[0] = 10;
  gSongTypeWeights[3] = 90;
  gHudPanels[6].x = 333;
  gHudPanels[15].queueAlpha = 77;  // a panel without a role travels too
  gHudLook[3] = 99;
  gArena.SetCameraDelay(45.5f);
  gArena.cameraSpeed() = 9;
  gArena.spawnSpread()[0] = 6;
  gArena.frameBlendMode = 3;
  gArena.frameBlendType = 4;
  gScreenFilterCatalogue[9].paramCount = 1;
  gScreenFilterCatalogue[9].params[0] = FilterParam{1, 0.0f, 2.0f, 0, 1.75f, "Factor", 40, 0};
  gSceneryLoadOn = 1;
  gNewShapeLoad = 1;
  gFadeDurationMs = 2500;
  gJukeboxBackdrop = 9;
  gJukeboxTextScheme = 0;  // black text, as a player may have chosen it
  gSonavoxStripMode = 3;
  Exit();

  const std::vector<uint8_t> bytes = File();
  ASSERT_EQ(bytes.size(), kGameInfoSize);
  EXPECT_EQ(At<float>(bytes, 0x41F8), 1.0f);
  EXPECT_EQ(At<float>(bytes, 0x41F4), 2.5f);
  EXPECT_EQ(At<int32_t>(bytes, 0x4214), 12);

  // What a fresh process would hold before the file is read.
  gArenaClash = 0;
  gColorDeviation = 0.0f;
  gColorThreshold[1] = 0;
  gPadBindingBlocks[2][40] = Binding{};
  gPadDeadZone[3] = 250;
  gMouseThreshold = 250;
  gSongTypeWeights[0] = gSongTypeWeights[3] = 50;
  gArena.SetCameraDelay(30.0f);
  gArena.cameraSpeed() = 5;
  gArena.spawnSpread()[0] = 10;
  gArena.frameBlendMode = gArena.frameBlendType = 0;
  gSceneryLoadOn = 0;
  gNewShapeLoad = 0;
  gFadeDurationMs = 4000;
  gJukeboxBackdrop = 0;
  gJukeboxTextScheme = 5;
  gSonavoxStripMode = 1;
  gHudPanels[15].queueAlpha = 0;
  Start();
  const GameTypeSettings& t = *gArena.settings;
  const Binding swap = gMenuScreens.keysets[0].entries[KeysetSwap][1];
  EXPECT_EQ(swap.code, 28);
  EXPECT_EQ(swap.device, 12u);
  EXPECT_EQ(gMenuScreens.keysets[5].entries[KeysetDrop][0].slot, 2);
  EXPECT_EQ(gPadBindingBlocks[2][40].code, 3);
  EXPECT_EQ(gPadBindingBlocks[2][40].extra, 1);
  EXPECT_FLOAT_EQ(t.xSensitivity, 4.25f);
  EXPECT_EQ(t.spawnLock, 1);
  EXPECT_EQ(t.pictureBlends, 0);
  EXPECT_EQ(t.arenaFilter, 12);
  EXPECT_EQ(gArenaClash, 1);
  EXPECT_FLOAT_EQ(gColorDeviation, 2.5f);
  EXPECT_EQ(gColorThreshold[1], 40u);
  EXPECT_FLOAT_EQ(gFrontEnd.padPointerSpeed[1], 7.5f);
  EXPECT_EQ(gPadDeadZone[3], 600);
  EXPECT_EQ(gMouseThreshold, 410);
  EXPECT_EQ(gSongTypeWeights[0], 10);
  EXPECT_EQ(gSongTypeWeights[3], 90);
  EXPECT_EQ(gHudPanels[6].x, 333);
  EXPECT_EQ(gHudPanels[15].queueAlpha, 77);
  EXPECT_EQ(gHudLook[3], 99);
  EXPECT_FLOAT_EQ(gArena.cameraDelay(), 45.5f);
  EXPECT_EQ(gArena.cameraSpeed(), 9);
  EXPECT_EQ(gArena.spawnSpread()[0], 6);
  EXPECT_EQ(gArena.frameBlendMode, 3);
  EXPECT_EQ(gArena.frameBlendType, 4);
  EXPECT_EQ(gScreenFilterCatalogue[9].paramCount, 1);
  EXPECT_FLOAT_EQ(gScreenFilterCatalogue[9].params[0].floatValue, 1.75f);
  EXPECT_EQ(gSceneryLoadOn, 1u);
  EXPECT_EQ(gNewShapeLoad, 1u);
  EXPECT_EQ(gFadeDurationMs, 2500);
  EXPECT_EQ(gJukeboxBackdrop, 9);
  EXPECT_EQ(gJukeboxTextScheme, 0) << "the saved look, as it was";
  EXPECT_EQ(gSonavoxStripMode, 3u);
  // The keysets reached the players' seats.
  EXPECT_EQ(gGameWorld.seats[0]->bindings[SeatSwap][1].code, 28);
}

// A stored "X Sensitivity" of -1.0 leaves the sensitivity as it is while
// every other field is applied.
TEST_F(LastRunRecordTest, XSensitivityOfMinusOneIsNotApplied) {
  WriteRecord([](GameInfoRecord& r) {
    r.xSensitivity = -1.0f;
    r.spinSensitivity = 3.5f;
    r.dropSensitivity = 14;
  });
  Start();
  EXPECT_FLOAT_EQ(gArena.settings->xSensitivity, 6.0f);  // the start-up's own value
  EXPECT_FLOAT_EQ(gArena.settings->spinSensitivity, 3.5f);
  EXPECT_EQ(gArena.settings->dropSensitivity, 14);
  Exit();
  // The exit stores the sensitivity in use.
  EXPECT_FLOAT_EQ(RecordOf(File())->xSensitivity, 6.0f);
}

// At master volume 0.5 the effect volumes in use are half the set volumes;
// the record keeps the set volumes, so three restarts change nothing. A
// record written with the volumes in use (as older files hold them) is read
// as before: they become the set volumes.
TEST_F(LastRunRecordTest, EffectVolumesStaySteadyOverRestartsAtHalfMaster) {
  Start();
  gMasterVolume = 0.5f;
  RunFrame();
  EXPECT_FLOAT_EQ(gArena.effectVolume[0], 0.1f);
  Exit();
  for (int run = 0; run < 3; ++run) {
    Start();
    RunFrame();
    EXPECT_FLOAT_EQ(gMasterVolume, 0.5f) << run;
    EXPECT_FLOAT_EQ(gSavedEffectVolume[0], 0.2f) << run;
    EXPECT_FLOAT_EQ(gSavedEffectVolume[5], 0.15f) << run;
    EXPECT_FLOAT_EQ(gArena.effectVolume[0], 0.1f) << run;
    EXPECT_FLOAT_EQ(gArena.effectVolume[5], 0.075f) << run;
    Exit();
    EXPECT_FLOAT_EQ(RecordOf(File())->effectVolumes[0], 0.2f) << run;
  }

  WriteRecord([](GameInfoRecord& r) {
    r.effectVolumes[0] = 0.1f;
    r.effectVolumes[5] = 0.075f;
  });
  Start();
  EXPECT_FLOAT_EQ(gSavedEffectVolume[0], 0.1f);
  EXPECT_FLOAT_EQ(gSavedEffectVolume[5], 0.075f);
}

// A file that is not one record long is refused in one line; every setting
// keeps its default (a short file would otherwise clear every keyset). The
// line says where the file will be kept, and the exit keeps it there byte
// for byte before it writes a whole record of this run in its place (a
// file kept by an earlier run is never written over).
TEST_F(LastRunRecordTest, ShortAndLongFilesLeaveTheDefaultsAndAreKeptAsideAtExit) {
  // The player's own record: changed keys, volumes and HUD in its first part.
  WriteRecord([](GameInfoRecord& r) {
    r.keysets[0].entries[KeysetSpin][0].code = 17;
    r.masterVolume = 0.25f;
    r.hudLook[3] = 99;
  });
  const std::vector<uint8_t> record = File();
  ASSERT_EQ(record.size(), kGameInfoSize);
  const auto first = [&](size_t n) { return std::vector<uint8_t>(record.begin(), record.begin() + n); };
  std::vector<uint8_t> longer = record;
  longer.push_back(0x5A);
  struct Case {
    const char* name;
    std::vector<uint8_t> file;
    const char* said;
  };
  const Case cases[] = {
      {"empty", {}, "shorter than a last-run record (0 of 243408 bytes)"},
      {"half", first(121'704), "shorter than a last-run record (121704 of 243408 bytes)"},
      {"one byte long", longer, "longer than a last-run record (243408 bytes)"},
      {"short", first(5000), "shorter than a last-run record (5000 of 243408 bytes)"},
      {"one byte short", first(kGameInfoSize - 1), "shorter than a last-run record"},
  };
  int kept = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteBytes(kFile, c.file);
    const std::string keptName =
        std::string(kFile) + ".unreadable" + (kept > 0 ? "." + std::to_string(kept + 1) : std::string());
    testing::internal::CaptureStderr();
    Start();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find(std::string("Game_Info.zif is ") + c.said), std::string::npos) << said;
    EXPECT_NE(said.find("it will be kept as " + keptName + " before anything is saved in its place.\n"),
              std::string::npos)
        << said;
    EXPECT_EQ(said.find("Game_Info.zif is", said.find("Game_Info.zif is") + 1), std::string::npos) << said;
    EXPECT_EQ(gMenuScreens.keysets[0].entries[KeysetSpin][0].code, 200);
    EXPECT_EQ(gGameWorld.seats[0]->bindings[SeatSpin][0].code, 200);
    EXPECT_FLOAT_EQ(gArena.settings->spinSensitivity, 2.0f);
    EXPECT_FLOAT_EQ(gMasterVolume, 1.0f);
    EXPECT_EQ(gHudLook[3], 180);
    EXPECT_STREQ(gScreenFilterCatalogue[1].name, "Grayscale");
    EXPECT_FALSE(std::filesystem::exists(keptName)) << "nothing is moved before the exit";
    testing::internal::CaptureStderr();
    Exit();
    const std::string atExit = testing::internal::GetCapturedStderr();
    EXPECT_NE(atExit.find("Game_Info.zif is kept as " + keptName + ", and a fresh one takes its place.\n"),
              std::string::npos)
        << atExit;
    // The refused file beside a whole record of this run's defaults.
    const std::string keptBytes = ReadText(keptName);
    EXPECT_TRUE(keptBytes == std::string(c.file.begin(), c.file.end())) << "the file as it was, byte for byte";
    const std::vector<uint8_t> fresh = File();
    ASSERT_EQ(fresh.size(), kGameInfoSize);
    EXPECT_EQ(RecordOf(fresh)->keysets[0].entries[KeysetSpin][0].code, 200);
    EXPECT_FLOAT_EQ(RecordOf(fresh)->masterVolume, 1.0f);
    ++kept;
  }
  // Every file kept is still there as it was.
  for (int k = 0; k < kept; ++k) {
    const std::string name = std::string(kFile) + ".unreadable" + (k > 0 ? "." + std::to_string(k + 1) : std::string());
    EXPECT_EQ(ReadText(name), std::string(cases[k].file.begin(), cases[k].file.end())) << name;
  }
  // A whole record is read and written over as ever: nothing more is kept.
  Run();
  EXPECT_FALSE(std::filesystem::exists(std::string(kFile) + ".unreadable." + std::to_string(kept + 1)));
}

// A whole record of bad values: what would index, divide or run past its
// text keeps the live value; the rest is applied as stored.
TEST_F(LastRunRecordTest, BadFieldsOfAWholeRecordKeepTheirDefaults) {
  // The catalogue as the start-up builds it, before the record replaces it.
  InitFilterCatalogue();
  const std::vector<FilterDefinition> built(gScreenFilterCatalogue, gScreenFilterCatalogue + kScreenFilterSlots);
  WriteRecord([](GameInfoRecord& r) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    r.keysets[0].entries[KeysetSpin][0] = Binding{999, BindingDeviceKeyboard, 0, 0};  // no such key
    r.keysets[0].entries[KeysetDrop][0] = Binding{57, BindingDeviceKeyboard, 0, 0};
    r.padBindingBlocks[1][10] = Binding{5, BindingDeviceController, 9, 0};  // no such slot
    r.spinSensitivity = inf;
    r.animationSpeed = nan;
    r.musicVolume = 1.5f;
    r.masterVolume = 0.25f;
    r.effectVolumes[2] = -0.1f;
    r.effectVolumes[3] = 0.9f;
    r.hudLook[6] = 0;  // the grid step divides
    r.hudLook[0] = 7;
    r.hudPanels[7].listCount = 9;
    r.sonavoxStripMode = 4;  // picks a strip behaviour
    r.arenaStripMode = 2;
    std::memset(r.hudPanels[1].title, 'p', sizeof r.hudPanels[1].title);
    r.spawnSpread[0] = 0;  // a span divides
    r.spawnSpread[1] = 50;
    r.spawnSpread[2] = 12;
    r.cameraDelay = nan;
    r.cameraLead = INT32_MAX;  // added to a row
    r.cameraSpeed = INT32_MIN;  // taken from a pixel offset
    r.cameraCutoffSpeed = 9;
    r.arenaFilter = 47;
    r.frameBlendMode = 26;
    r.arenaClash = 3.0e9f;
    r.colorDeviation = inf;
    r.colorThreshold[0] = 32;  // past the sliders' 0..31, 0..63, 0..31
    r.colorThreshold[1] = 0xFFFFFFFFu;
    r.colorThreshold[2] = 31;
    r.jukeboxBackdrop = 15;
    r.jukeboxTextScheme = -1;
    r.keptFloat = nan;
    FilterDefinition* c = r.screenFilterCatalogue;
    c[2].paramCount = 16;  // more than fifteen slots
    std::memset(c[3].name, 'x', sizeof c[3].name);
    c[4].paramCount = 1;
    c[4].params[0].isFloat = 7;
    c[5].paramCount = 2;
    c[5].params[0] = FilterParam{1, 0.0f, 2.0f, 0, nan, "Factor", 40, 0};
    c[5].params[1] = FilterParam{0, 1.0f, 10.0f, 9999, 0.0f, "Radius", 0, 0};  // outside its range
    c[5].params[1].name[0] = 'R';
  });
  Start();
  const MenuScreens& m = gMenuScreens;
  EXPECT_EQ(m.keysets[0].entries[KeysetSpin][0].code, 0);  // cleared: never active
  EXPECT_EQ(m.keysets[0].entries[KeysetSpin][0].device, 0u);
  EXPECT_EQ(m.keysets[0].entries[KeysetDrop][0].code, 57);
  EXPECT_EQ(gPadBindingBlocks[1][10].slot, 0);
  EXPECT_FLOAT_EQ(gArena.settings->spinSensitivity, 2.0f);
  EXPECT_TRUE(std::isfinite(gArena.settings->animationSpeed));
  EXPECT_FLOAT_EQ(gMusicVolume, 0.5f);
  EXPECT_FLOAT_EQ(gMasterVolume, 0.25f);
  EXPECT_FLOAT_EQ(gSavedEffectVolume[2], 0.15f);
  EXPECT_FLOAT_EQ(gSavedEffectVolume[3], 0.9f);
  EXPECT_EQ(gHudLook[6], 5);
  EXPECT_EQ(gHudLook[0], 7);
  EXPECT_EQ(gHudPanels[7].listCount, 0);
  EXPECT_EQ(gSonavoxStripMode, 1u);
  EXPECT_EQ(gArenaStripMode, 2u);
  EXPECT_EQ(std::strlen(gHudPanels[1].title), 255u);
  EXPECT_EQ(gArena.spawnSpread()[0], 10);
  EXPECT_EQ(gArena.spawnSpread()[1], 1);
  EXPECT_EQ(gArena.spawnSpread()[2], 12);
  EXPECT_FLOAT_EQ(gArena.cameraDelay(), 30.0f);
  EXPECT_EQ(gArena.cameraLead(), 1);
  EXPECT_EQ(gArena.cameraSpeed(), 5);
  EXPECT_EQ(gArena.cameraCutoffSpeed(), 9);
  EXPECT_EQ(gArena.settings->arenaFilter, 0);
  EXPECT_EQ(gArena.frameBlendMode, 0);
  EXPECT_EQ(gArenaClash, 0);
  EXPECT_FLOAT_EQ(gColorDeviation, 0.0f);
  EXPECT_LE(gColorThreshold[0], 31u);
  EXPECT_LE(gColorThreshold[1], 63u);
  EXPECT_EQ(gColorThreshold[2], 31u);
  EXPECT_EQ(gJukeboxBackdrop, 0);
  EXPECT_EQ(gJukeboxTextScheme, 5);
  EXPECT_TRUE(std::isfinite(gKeptFloat));
  // Records 2 and 4 are the built ones, byte for byte.
  EXPECT_STREQ(gScreenFilterCatalogue[2].name, "Sepia");
  EXPECT_EQ(std::memcmp(&gScreenFilterCatalogue[2], &built[2], sizeof(FilterDefinition)), 0);
  EXPECT_EQ(std::strlen(gScreenFilterCatalogue[3].name), 255u);
  EXPECT_STREQ(gScreenFilterCatalogue[4].name, "Invert Color");
  EXPECT_EQ(std::memcmp(&gScreenFilterCatalogue[4], &built[4], sizeof(FilterDefinition)), 0);
  EXPECT_EQ(gScreenFilterCatalogue[5].paramCount, 2);
  EXPECT_FALSE(std::isnan(gScreenFilterCatalogue[5].params[0].floatValue));
  EXPECT_EQ(gScreenFilterCatalogue[5].params[0].floatValue, built[5].params[0].floatValue);
  EXPECT_EQ(gScreenFilterCatalogue[5].params[1].intValue, 9999);  // the filters guard themselves
  EXPECT_EQ(gScreenFilterCatalogue[5].params[1].sliderWidth, built[5].params[1].sliderWidth);
  // The game runs on with what it took.
  for (int i = 0; i < 5; ++i) RunFrame();
}

// Jukebox values of any size come back within the ranges of the sliders
// that set them.
TEST_F(LastRunRecordTest, JukeboxValuesComeBackWithinTheirSliderRanges) {
  struct Case {
    int32_t fade, playMin, playMax, weight, fonts;  // as stored
    int32_t wantFade, wantMin, wantMax, wantWeight, wantFonts;
  };
  const Case cases[] = {
      {-1, -5, 900, 101, 100, 0, 0, 500, 100, 99},
      {INT32_MAX, INT32_MIN, INT32_MAX, INT32_MIN, -1, 20000, 0, 500, 0, 0},
      {2500, 45, 120, 70, 3, 2500, 45, 120, 70, 3},
  };
  static const Case* stored = nullptr;
  for (const Case& c : cases) {
    stored = &c;
    WriteRecord([](GameInfoRecord& r) {
      r.fadeDurationMs = stored->fade;
      r.songPlayMin = stored->playMin;
      r.songPlayMax = stored->playMax;
      r.songTypeWeight0 = r.songTypeWeight1 = r.songTypeWeight2 = r.songTypeWeight3 = stored->weight;
      r.songsPerSoundFont = stored->fonts;
    });
    Start();
    EXPECT_EQ(gFadeDurationMs, c.wantFade) << c.fade;
    EXPECT_EQ(gSongPlayMin, c.wantMin) << c.playMin;
    EXPECT_EQ(gSongPlayMax, c.wantMax) << c.playMax;
    EXPECT_EQ(gSongsPerSoundFontGame, c.wantFonts) << c.fonts;
    // A library without songs weighs every kind at 0 once counted; the
    // stored weights are what the count starts from.
    for (int k = 0; k < 4; ++k) EXPECT_LE(gSongTypeWeights[k], c.wantWeight) << c.weight;
    for (int k = 0; k < 4; ++k) EXPECT_GE(gSongTypeWeights[k], 0) << c.weight;
    Exit();
  }
}

// The controller page's values out of its ranges: each keeps the default
// the start-up set, the values within the ranges are taken.
TEST_F(LastRunRecordTest, ControlSettingsOutsideTheirRangesKeepTheDefaults) {
  WriteRecord([](GameInfoRecord& r) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    r.padBindingBlocks[0][4] = Binding{5, 15, 0, 0};                    // no such device
    r.padBindingBlocks[1][5] = Binding{1, BindingDeviceMouse, 7, 0};    // no such slot
    r.padBindingBlocks[2][20] = Binding{300, BindingDeviceKeyboard, 0, 1};  // no such key
    r.padBindingBlocks[3][13] = Binding{2, BindingDeviceMouse, 0, 0};   // the middle button
    r.padBindingBlocks[3][14] = Binding{-22, BindingDeviceController, 3, 1};
    const float speeds[4] = {0.2f, 16.0f, nan, 15.0f};
    const int32_t deadZones[4] = {-1, 1001, 1000, 0};
    for (int p = 0; p < 4; ++p) {
      r.padPointerSpeed[p] = speeds[p];
      r.padDeadZone[p] = deadZones[p];
    }
    r.mouseThreshold = 5000;
  });
  for (float& v : gFrontEnd.padPointerSpeed) v = 3.0f;
  for (int32_t& z : gPadDeadZone) z = 250;
  gMouseThreshold = 250;
  Start();
  const struct {
    int player, entry;
    int32_t code;
    uint32_t device;
    int32_t slot, flag;
  } bindings[] = {
      {0, 4, 26, BindingDeviceController, 0, 0},
      {1, 5, 25, BindingDeviceController, 1, 0},
      {2, 20, 0, 0, 0, 0},
      {3, 13, 2, BindingDeviceMouse, 0, 0},
      {3, 14, -22, BindingDeviceController, 3, 1},
  };
  for (const auto& b : bindings) {
    SCOPED_TRACE(testing::Message() << b.player << "/" << b.entry);
    const Binding& got = gPadBindingBlocks[b.player][b.entry];
    EXPECT_EQ(got.code, b.code);
    EXPECT_EQ(got.device, b.device);
    EXPECT_EQ(got.slot, b.slot);
    EXPECT_EQ(got.extra, b.flag);
  }
  const float speeds[4] = {3.0f, 3.0f, 3.0f, 15.0f};
  const int32_t deadZones[4] = {250, 250, 1000, 0};
  for (int p = 0; p < 4; ++p) {
    EXPECT_FLOAT_EQ(gFrontEnd.padPointerSpeed[p], speeds[p]) << p;
    EXPECT_EQ(gPadDeadZone[p], deadZones[p]) << p;
  }
  EXPECT_EQ(gMouseThreshold, 250);
}

// A record of random bytes starts a game that runs, and leaves every
// index, volume and text in range.
TEST_F(LastRunRecordTest, RandomRecordsStartAGameThatRuns) {
  for (unsigned seed : {1u, 2u, 3u}) {
    SCOPED_TRACE(seed);
    std::mt19937 random(seed);
    std::vector<uint8_t> bytes(kGameInfoSize);
    for (uint8_t& b : bytes) b = static_cast<uint8_t>(random());
    WriteBytes(kFile, bytes);
    Start();
    for (int i = 0; i < 3; ++i) RunFrame();
    EXPECT_GE(gArena.settings->arenaFilter, 0);
    EXPECT_LE(gArena.settings->arenaFilter, 46);
    for (int k = 0; k < 8; ++k) {
      EXPECT_GE(gSavedEffectVolume[k], 0.0f);
      EXPECT_LE(gSavedEffectVolume[k], 1.0f);
    }
    for (const FilterDefinition& d : gScreenFilterCatalogue) {
      EXPECT_NE(std::memchr(d.name, 0, sizeof d.name), nullptr);
      EXPECT_GE(d.paramCount, 0);
      EXPECT_LE(d.paramCount, 15);
    }
    for (int k : {0, 1, 2, 3, 11, 12}) {
      for (const auto& entry : gMenuScreens.keysets[k].entries) {
        for (const Binding& b : entry) EXPECT_TRUE(IsValidStoredBinding(b));
      }
    }
    Exit();
  }
}

// A folder or a named pipe in the record's place: the start says so (as it
// says of the tournament record), reads nothing from it and keeps the
// defaults; the exit says that the record could not be saved, and the thing
// in its place stays as it was.
TEST_F(LastRunRecordTest, AFolderOrANamedPipeInTheRecordsPlaceIsSaidAndLeftAsItIs) {
  struct Case {
    const char* what;
    bool pipe;
    const char* atExit;
  } cases[] = {
      {"a folder", false, "Game_Info.zif could not be saved: a folder of that name is in its place.\n"},
      {"a named pipe", true, "Game_Info.zif could not be saved: it is not a regular file.\n"},
  };
  const std::filesystem::path top = std::filesystem::current_path();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A folder of its own for each: what the start says of a file is said once a run.
    std::filesystem::create_directories(top / c.what);
    std::filesystem::current_path(top / c.what);
    std::unique_ptr<NamedPipe> pipe;
    if (c.pipe) {
      pipe = std::make_unique<NamedPipe>(kFile, kGameInfoSize);
      ASSERT_TRUE(pipe->Made());
    } else {
      std::filesystem::create_directories(std::string(kFile) + "/inside");
    }
    testing::internal::CaptureStderr();
    Start();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("Game_Info.zif is not a regular file: it is skipped and left as it is.\n"), std::string::npos)
        << said;
    EXPECT_FLOAT_EQ(gMasterVolume, 1.0f);
    testing::internal::CaptureStderr();
    Exit();
    const std::string atExit = testing::internal::GetCapturedStderr();
    EXPECT_NE(atExit.find(c.atExit), std::string::npos) << atExit;
    if (c.pipe) {
      EXPECT_EQ(pipe->Taken(), 0u);
      EXPECT_TRUE(std::filesystem::is_fifo(kFile));
    } else {
      EXPECT_TRUE(std::filesystem::is_directory(std::string(kFile) + "/inside"));
    }
    pipe.reset();
    std::filesystem::current_path(top);
  }
}

// A write that fails is said on the error stream, and the old record stays.
TEST_F(LastRunRecordTest, FailedWriteIsSaidAndTheOldRecordStays) {
  Run();
  const std::vector<uint8_t> before = File();
  ASSERT_EQ(before.size(), kGameInfoSize);
  ASSERT_EQ(::chmod(kFile, 0444), 0);
  NoFileOverride noOverride;
  if (!noOverride.Holds()) GTEST_SKIP() << "file permissions cannot be made to hold here";
  Start();
  gArena.settings->spinSensitivity = 5.0f;
  testing::internal::CaptureStderr();
  Exit();
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("Game_Info.zif could not be saved: it is read-only."), std::string::npos) << said;
  EXPECT_EQ(File(), before);
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
