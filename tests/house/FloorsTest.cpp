// The house's floors hold: no source file includes a header of a floor above
// its own, of the other program's house, or of the tests, benchmarks or tools.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/TempFolder.h"
#include "tests/house/Floors.h"

namespace {
namespace PEXMORA_UNITY_ID {

// Checks the real source tree rather than a made-up one. The climbs are reported as non-fatal
// failures, so one run lists them all with file and line instead of stopping at the first.
TEST(HouseFloors, NoIncludeOfTheSourceTreeClimbsAFloor) {
  // An empty list of climbs passes this test, so a header known to exist is looked for first: a
  // wrong root then fails here with the path in the message.
  ASSERT_TRUE(std::filesystem::is_regular_file(std::filesystem::path(PEXMORA_SOURCE_DIR) / "engine/Input.h"))
      << "the source tree is not at " << PEXMORA_SOURCE_DIR;
  for (const house::Climb& climb : house::FindClimbs(PEXMORA_SOURCE_DIR)) {
    ADD_FAILURE() << house::Describe(climb);
  }
}

// The test programs compile their files in batches: each test file keeps its
// own names in a namespace of its own, or two files' helpers of one name
// would meet in a batch.
TEST(HouseTestFiles, EachKeepsItsNamesInItsOwnNamespace) {
  const std::filesystem::path tests = std::filesystem::path(PEXMORA_SOURCE_DIR) / "tests";
  for (const auto& entry : std::filesystem::recursive_directory_iterator(tests)) {
    const std::string name = entry.path().filename().string();
    // The match is on the end of the name and is case-sensitive: helpers such as TempFolder.h are
    // passed over, while this file is itself among those checked.
    if (!entry.is_regular_file() || !name.ends_with("Test.cpp")) continue;
    std::ifstream in(entry.path());
    // The extra parentheses round the first iterator keep the line from being parsed as the
    // declaration of a function named text.
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The two opening lines must stand directly one after the other; a blank line or a comment
    // between them fails. The literal here cannot satisfy the search for this file, since its
    // source holds a backslash and an n where the search wants a real line break.
    EXPECT_NE(text.find("namespace {\nnamespace PEXMORA_UNITY_ID {"), std::string::npos)
        << entry.path().lexically_relative(PEXMORA_SOURCE_DIR).string();
  }
}

// Gives the made-up tree a suite name and a temporary folder of its own, apart from the
// HouseFloors tests that need neither.
class FloorCheckTest : public TempFolderTest {};

// A small tree with one include of every kind; the check names exactly the
// ones that break the rule, with their files and lines.
TEST_F(FloorCheckTest, NamesEveryClimbingIncludeWithItsFileAndLine) {
  struct Case {
    const char* file;
    const char* text;
    const char* found;  // the description, or nullptr when the include is fine
  };
  const std::vector<Case> cases = {
      {"platform/Files.cpp", "#include \"platform/Files.h\"\n", nullptr},
      {"platform/Window.cpp", "#include \"engine/Bob.h\"\n",
       "platform/Window.cpp:1: #include \"engine/Bob.h\" climbs from platform to engine"},
      {"engine/Panels.cpp", "// panels\n#include <cstdint>\n#include \"platform/Files.h\"\n  #  include \"app/RunFrame.h\"\n",
       "engine/Panels.cpp:4: #include \"app/RunFrame.h\" climbs from engine to app"},
      {"engine/Seat.h", "#include \"scores/PlayerStats.h\"\n",
       "engine/Seat.h:1: #include \"scores/PlayerStats.h\" climbs from engine to scores"},
      {"common/FrontEnd.h", "#include \"engine/Bob.h\"\n#include \"tumblix/Arena.h\"\n",
       "common/FrontEnd.h:2: #include \"tumblix/Arena.h\" climbs from common to tumblix"},
      {"tumblix/PlayStep.cpp", "#include \"options/MenuScreens.h\"\n#include \"common/FrontEnd.h\"\n", nullptr},
      {"options/controls/Keyset.cpp", "#include \"app/Shell.h\"\n",
       "options/controls/Keyset.cpp:1: #include \"app/Shell.h\" climbs from options to app"},
      {"jukebox/Link.cpp", "#include \"Local.h\"\n#include \"gtest/gtest.h\"\n", nullptr},
      {"arcade/Board.cpp", "#include \"tests/TempFolder.h\"\n",
       "arcade/Board.cpp:1: #include \"tests/TempFolder.h\" reaches out of the house into tests"},
      {"app/main.cpp", "#include \"tumblix/Arena.h\"\n#include \"sonavox/Settings.h\"\n",
       "app/main.cpp:2: #include \"sonavox/Settings.h\" crosses from pexmora's app into sonavox's sonavox"},
      {"sonavox/Settings.cpp", "#include \"platform/Mixer.h\"\n#include \"sonavox/ui/Window.h\"\n",
       "sonavox/Settings.cpp:2: #include \"sonavox/ui/Window.h\" climbs from sonavox to sonavox/ui"},
      {"sonavox/ui/Window.cpp", "#include \"sonavox/Settings.h\"\n#include \"engine/Bob.h\"\n",
       "sonavox/ui/Window.cpp:2: #include \"engine/Bob.h\" crosses from sonavox's sonavox/ui into pexmora's engine"},
      {"musiccore/PlayWindow.cpp", "#include \"platform/Random.h\"\n#include \"jukebox/Playback.h\"\n",
       "musiccore/PlayWindow.cpp:2: #include \"jukebox/Playback.h\" climbs from musiccore to jukebox"},
      {"musiccore/Crossfade.cpp", "#include \"sonavox/Playback.h\"\n",
       "musiccore/Crossfade.cpp:1: #include \"sonavox/Playback.h\" climbs from musiccore to sonavox"},
      {"platform/Mixer.cpp", "#include \"musiccore/Crossfade.h\"\n",
       "platform/Mixer.cpp:1: #include \"musiccore/Crossfade.h\" climbs from platform to musiccore"},
      {"jukebox/Engine.cpp", "#include \"musiccore/PlayWindow.h\"\n", nullptr},
      {"sonavox/Playback.cpp", "#include \"musiccore/PlayWindow.h\"\n", nullptr},
      {"tests/engine/BobTest.cpp", "#include \"app/Statics.h\"\n", nullptr},
      {"tools/assetmaker/main.cpp", "#include \"tumblix/ShapeTemplates.h\"\n", nullptr},
  };
  std::vector<std::string> expected;
  for (const Case& c : cases) {
    // Rows that expect nothing are written too, so that a wrongly reported include turns up as an
    // extra entry in the comparison.
    WriteText(c.file, c.text);
    if (c.found) expected.push_back(c.found);
  }
  std::vector<std::string> found;
  // The tree is searched from the working directory, so the files written above have to lie under
  // it and the paths come out relative, as the expected texts have them.
  for (const house::Climb& climb : house::FindClimbs(".")) found.push_back(house::Describe(climb));
  // The rows are not in the order in which the files are found, so both lists are sorted. They
  // stay vectors, so an include reported twice still fails.
  std::sort(expected.begin(), expected.end());
  std::sort(found.begin(), found.end());
  EXPECT_EQ(found, expected);
}

TEST(HouseFloors, AFileBelongsToTheFolderThatHoldsIt) {
  EXPECT_EQ(house::FolderOf("engine/Panels.cpp"), "engine");
  // A deeper folder counts as its first part, so options/controls shares the floor of options;
  // sonavox/ui below is kept apart from sonavox, which lets an include between the two climb.
  EXPECT_EQ(house::FolderOf("options/controls/Keyset.h"), "options");
  EXPECT_EQ(house::FolderOf("sonavox/ui/Window.h"), "sonavox/ui");
  EXPECT_EQ(house::FolderOf("sonavox/Settings.h"), "sonavox");
  // A bare file name has no folder and gives the empty string, as with the "Local.h" include that
  // the tree above lets pass.
  EXPECT_EQ(house::FolderOf("Local.h"), "");
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
