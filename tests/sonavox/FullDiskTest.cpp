// Sonavox on a full disk: every file it writes fails, and each failure is
// said once, naming the step that failed, until that file is written again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Files.h"
#include "sonavox/Dialogs.h"
#include "sonavox/GameLink.h"
#include "sonavox/Input.h"
#include "tests/sonavox/SonavoxRunFixture.h"

namespace {
namespace PEXMORA_UNITY_ID {

using namespace sonavox;

class FullDiskTest : public SonavoxRunTest {
 protected:
  void TearDown() override {
    plat::RefuseWritesUnder("");
    SonavoxRunTest::TearDown();
  }
  // The lines of the text that name the path as a file that could not be
  // written.
  static std::vector<std::string> FailureLines(const std::string& said, const std::string& path) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < said.size()) {
      size_t end = said.find('\n', start);
      if (end == std::string::npos) end = said.size();
      const std::string line = said.substr(start, end - start);
      const bool names = line.find(path + " ") != std::string::npos || line.find(path + ".") != std::string::npos ||
                         (line.size() >= path.size() &&
                          line.compare(line.size() - path.size(), path.size(), path) == 0);
      if (names && (line.find("No space left on device") != std::string::npos ||
                    line.find("for writing") != std::string::npos))
        lines.push_back(line);
      start = end + 1;
    }
    return lines;
  }
  std::vector<std::string> EveryFileWritten() const {
    return {Base("MusicSettings.json"),   Base("musicLibraryCache.json"), Base("favorite.json"),
            Base("Song History.json"),    Base("InternetStations.json"),  Base("colors.json"),
            Base("config.json"),          Base("hotkeyConfig.json"),      Game("MusicRunning.txt"),
            Game("songInfo.txt"),         Game("commands.txt"),           Game("MusicPaths.txt"),
            Game("SoundFontsPath.Txt"),   Game("SongFavs.txt"),           Game("MusicLibraryCache.txt")};
  }
};

// A first run on a disk with no room left: its start, three seconds of the
// link timer (songInfo.txt rewritten every 30 ms, the game's commands
// carried out and commands.txt emptied), "Sync Music Library", the hotkey
// dialog's Save pressed twice, and its exit. Every file it writes says its
// failure in one line, which names the writing (the opening worked) and why.
TEST_F(FullDiskTest, EveryWriteFailsAndEachFileSaysItOnce) {
  Song("ZelSound/MIDI Songs/Classic/a.mid");
  Song("ZelSound/Mp3 Songs/Pop/b.mp3");
  WriteText(Game("commands.txt"), "VOL 0.5\r\n");
  plat::RefuseWritesUnder(folder_.string());
  const std::string said = Run([] {
    ASSERT_GE(gTotalSongs, 1);
    for (int tick = 0; tick < 100; ++tick) GameLinkTick();
    RunMenuCommand(kMenuSyncLibrary);
    SaveHotkeyDialog({});
    SaveHotkeyDialog({});
  });
  plat::RefuseWritesUnder("");
  size_t lines = 0;
  for (const std::string& path : EveryFileWritten()) {
    const std::vector<std::string> failures = FailureLines(said, path);
    EXPECT_EQ(failures.size(), 1u) << path << "\n" << said;
    for (const std::string& line : failures) {
      EXPECT_NE(line.find("(No space left on device)"), std::string::npos) << line;
      EXPECT_EQ(line.find("open"), std::string::npos) << "the opening worked: " << line;
    }
    lines += failures.size();
  }
  // Nothing else is said of the full disk.
  size_t full = 0;
  for (size_t at = said.find("No space left on device"); at != std::string::npos;
       at = said.find("No space left on device", at + 1))
    ++full;
  EXPECT_EQ(full, lines) << said;
}

// A failure is said again once the file was written in between: songInfo.txt
// written, the disk full again, and its failure said once more, once.
TEST_F(FullDiskTest, AFailureIsSaidAgainAfterTheFileWasWritten) {
  Song("ZelSound/MIDI Songs/Classic/a.mid");
  std::string during;
  Run([&] {
    const std::string info = Game("songInfo.txt");
    testing::internal::GetCapturedStderr();
    for (const bool full : {true, false, true}) {
      testing::internal::CaptureStderr();
      plat::RefuseWritesUnder(full ? game_ : "");
      for (int tick = 0; tick < 20; ++tick) GameLinkTick();
      during = testing::internal::GetCapturedStderr();
      EXPECT_EQ(FailureLines(during, info).size(), full ? 1u : 0u) << during;
    }
    plat::RefuseWritesUnder("");
    testing::internal::CaptureStderr();
  });
  EXPECT_EQ(FailureLines(during, Game("songInfo.txt")),
            std::vector<std::string>{"Unable to write file: " + Game("songInfo.txt") + " (No space left on device)"});
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
