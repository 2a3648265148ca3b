// The message box's text: a long line is wrapped at its blanks into lines no
// wider than the box's line, a word too long for a line of its own (a path)
// is cut after a '/' or '\' where it can be, every character of the text is
// shown in order, and the box that shows it fits an 800-pixel screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Dialog.h"

namespace {
namespace PEXMORA_UNITY_ID {

std::vector<std::string> Lines(const std::string& joined) {
  std::vector<std::string> lines;
  size_t at = 0;
  for (;;) {
    const size_t end = joined.find('\n', at);
    lines.push_back(joined.substr(at, end == std::string::npos ? std::string::npos : end - at));
    if (end == std::string::npos) return lines;
    at = end + 1;
  }
}

// The text without its blanks and line ends: what the wrapping may not change.
std::string Ink(const std::string& text) {
  std::string ink;
  for (char c : text)
    if (c != ' ' && c != '\n') ink += c;
  return ink;
}

TEST(MessageBox, LongTextsWrapIntoLinesTheBoxHoldsAndShowEveryCharacter) {
  const std::string path = "Cardforge/new games/" + std::string(251, 'W') + ".cgm";
  struct Case {
    const char* what;
    std::string text;
    size_t lines;  // how many lines it shows, 0 for more than one
  } cases[] = {
      {"a short text", "No Clonkit level could be loaded.", 1},
      {"a sentence wider than the box",
       "The game's title leaves nothing for a file name: give it a title with a letter or a digit on the "
       "\"game attributes\" page.",
       0},
      {"a long path in a sentence", path + " holds another game: \"save\" does not replace it.", 0},
      {"a word of no blanks and no folders", std::string(300, 'M'), 0},
      {"lines of its own", "first line\nsecond line", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string shown = plat::MessageBoxLines(c.text);
    const std::vector<std::string> lines = Lines(shown);
    if (c.lines) {
      EXPECT_EQ(lines.size(), c.lines) << shown;
    } else {
      EXPECT_GT(lines.size(), 1u) << shown;
    }
    for (const std::string& line : lines) {
      EXPECT_LE(plat::MeasureMessageText(line), plat::kMessageLineWidth) << line;
      EXPECT_FALSE(line.empty()) << shown;
    }
    EXPECT_EQ(Ink(shown), Ink(c.text));
    EXPECT_LE(plat::MessageBoxWidth(c.text), 800) << shown;
  }
  // The path is cut after a folder's '/', and the words keep their blanks.
  const std::vector<std::string> lines = Lines(plat::MessageBoxLines(path + " holds another game"));
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[0], "Cardforge/new");
  EXPECT_EQ(lines[1], "games/");
  EXPECT_NE(lines.back().find(".cgm holds another game"), std::string::npos) << lines.back();
}

TEST(MessageBox, TheBoxIsAsWideAsItsWidestLineWithItsMargins) {
  const int line = plat::MeasureMessageText("No Clonkit level could be loaded.");
  EXPECT_GT(line, 150);
  EXPECT_GT(plat::MessageBoxWidth("No Clonkit level could be loaded."), line);
  EXPECT_EQ(plat::MessageBoxWidth("Error"), 200) << "never narrower than 200 pixels";
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
