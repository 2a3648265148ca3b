// What killed saves leave: a temporary beside each kind of file the game
// writes. The start-up removes the ones a minute old, and so does each scan
// of a folder the game writes into; a younger one may be a write in progress,
// and other programs' files are left alone.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/Shell.h"
#include "common/AssetScans.h"
#include "platform/StopRequest.h"
#include "platform/Window.h"
#include "tests/TempFolder.h"
#include "tumblix/GameTypeImage.h"

namespace {
namespace PEXMORA_UNITY_ID {

namespace fs = std::filesystem;

class StaleTemporariesTest : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    sigaction(SIGINT, nullptr, &kept_[0]);
    sigaction(SIGTERM, nullptr, &kept_[1]);
    Drain();
  }
  void TearDown() override {
    sigaction(SIGINT, &kept_[0], nullptr);
    sigaction(SIGTERM, &kept_[1], nullptr);
    plat::ClearStopSignal();
    Drain();
    TempFolderTest::TearDown();
  }
  static void Drain() {
    plat::Message m;
    while (plat::PeekMessage(&m)) {
    }
  }
  // Lays the temporaries, old ones a few minutes old.
  static void Lay(const std::vector<std::string>& old, const std::vector<std::string>& young) {
    const auto then = fs::file_time_type::clock::now() - std::chrono::minutes(5);
    for (const std::string& p : old) {
      WriteText(p, "half a save");
      fs::last_write_time(p, then);
    }
    for (const std::string& p : young) WriteText(p, "a save in progress");
  }
  struct sigaction kept_[2];
};

// A temporary of each kind of file, in the folder the game writes it to.
const std::vector<std::string> kStaleOfEachKind = {
    ".MusicRunning.txt.Ab12Cd",
    ".SongFavs.txt.Ab12Cd",
    ".MusicLibraryCache.txt.Ab12Cd",
    ".commands.txt.Ab12Cd",
    ".Game_Info.zif.Ab12Cd",
    ".partfx.pfx.Ab12Cd",
    ".GameOptions.zel.Ab12Cd",
    ".CKTournSave.ckt.Ab12Cd",
    ".bo_level12.bol.Ab12Cd",
    ".tr_uobj3.tro.Ab12Cd",
    ".editor_grid.dmp.Ab12Cd",
    "userbo/.castle7.bol.Ab12Cd",
    "hs/.HighScore.zel.Ab12Cd",
    "hs/.StatsABO.zel.Ab12Cd",
    "hs/.StatsC12O.jnl.Ab12Cd",
    "GameTypes/.My fast game.gty.Ab12Cd",
    "Quorvels/.Long run.qvl.Ab12Cd",
    "Cardforge/.save3.sav.Ab12Cd",
    "Cardforge/.Solitaire.sav.Ab12Cd",
    "Cardforge/new games/.Pairs.cgm.Ab12Cd",
    "Cardforge/Solo/.Solo.cgm.Ab12Cd",
    "ZelArt/level edit/.levelinfo.txl.Ab12Cd",
    "ZelArt/level edit/.pic3.tmp.Ab12Cd",
    "ZelArt/level edit/Sky/.sky3.txl.Ab12Cd",
    "ZelArt/My Levels/Trip/.levelinfo.txl.Ab12Cd",
    "ZelArt/My Levels/Trip/.pic0.tmp.Ab12Cd",
};
// What stays: writes in progress, other programs' files, files of the game
// that are no temporaries.
const std::vector<std::string> kYoung = {".Game_Info.zif.Young1", "GameTypes/.slow.gty.Young1"};
const std::vector<std::string> kOthers = {
    ".songInfo.txt.Ab12Cd",   // the companion's
    "GameTypes/fast.gty",     // a game type itself
    "ZelArt/level edit/.notes.txt.Ab12Cd",
    "Music/Rock/.song.mid.Ab12Cd",
};

// The program's own start-up, as it runs: WinMain with the quit message
// already waiting, so that it goes straight on to the orderly exit.
TEST_F(StaleTemporariesTest, AStaleTemporaryOfEachKindIsGoneAfterAStartUp) {
  Lay(kStaleOfEachKind, kYoung);
  Lay(kOthers, {});
  plat::PostQuitMessage(0);
  testing::internal::CaptureStderr();
  testing::internal::CaptureStdout();
  EXPECT_EQ(WinMain(), 0);
  testing::internal::GetCapturedStdout();
  testing::internal::GetCapturedStderr();
  for (const std::string& p : kStaleOfEachKind) EXPECT_FALSE(fs::exists(p)) << p;
  for (const std::string& p : kYoung) EXPECT_TRUE(fs::exists(p)) << p;
  for (const std::string& p : kOthers) EXPECT_TRUE(fs::exists(p)) << p;
}

// The folder scans take what killed saves left in the folder they list.
TEST_F(StaleTemporariesTest, EachFolderScanRemovesTheStaleTemporariesOfItsFolder) {
  struct Case {
    const char* scan;
    std::function<void()> run;
    std::vector<std::string> stale;
    std::string elsewhere;  // of another folder: left to its own scan
  };
  const Case cases[] = {
      {"the game-type list", [] { ListGameTypeFiles(); }, {"GameTypes/.a.gty.Ab12Cd"}, "Quorvels/.q.qvl.Ab12Cd"},
      {"the Quorvel list", [] { ListQuorvelFiles(); }, {"Quorvels/.q.qvl.Ab12Cd"}, "GameTypes/.a.gty.Ab12Cd"},
      {"the Cardforge library",
       [] { ScanCardforgeGames(); },
       {"Cardforge/.s.sav.Ab12Cd", "Cardforge/Solo/.Solo.cgm.Ab12Cd"},
       "userbo/.u.bol.Ab12Cd"},
      {"the user's Clonkit levels", [] { ScanUserLevelsAndSpaceArt(); }, {"userbo/.u.bol.Ab12Cd"},
       "Cardforge/.s.sav.Ab12Cd"},
      {"the picture levels",
       [] { ScanLevelSets(); },
       {"ZelArt/My Levels/Trip/.levelinfo.txl.Ab12Cd", "ZelArt/level edit/.pic1.tmp.Ab12Cd"},
       "GameTypes/.a.gty.Ab12Cd"},
  };
  for (const Case& c : cases) {
    fs::remove_all(folder_ / "GameTypes");
    WriteText("GameTypes/a.gty", "");
    WriteText("Quorvels/q.qvl", "");
    WriteText("Cardforge/Solo/Solo.cgm", "");
    WriteText("userbo/u.bol", "");
    WriteText("ZelArt/My Levels/Trip/levelinfo.txl", "");
    std::vector<std::string> all = c.stale;
    all.push_back(c.elsewhere);
    Lay(all, {});
    testing::internal::CaptureStderr();
    c.run();
    testing::internal::GetCapturedStderr();
    for (const std::string& p : c.stale) EXPECT_FALSE(fs::exists(p)) << c.scan << ": " << p;
    EXPECT_TRUE(fs::exists(c.elsewhere)) << c.scan << ": " << c.elsewhere;
    fs::remove(c.elsewhere);
  }
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
