// The Cardforge library's steps and selection over folders laid out in the
// test, and the text entry of the Cardforge editor.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "common/AssetScans.h"
#include "engine/Input.h"
#include "tablegames/CardforgeLibrary.h"
#include "tablegames/CardforgeSelect.h"
#include "tablegames/cardforge/TextEntry.h"

namespace {
namespace PEXMORA_UNITY_ID {

// Fills the global library with two folders of 2 and 3 games, so the flat positions run from 0 to
// 4: 0 and 1 in folder 0, 2 to 4 in folder 1. The teardown sets the folder count to 0 so that
// later tests do not see these games.
class CardforgeLibraryTest : public ::testing::Test {
 protected:
  void SetUp() override { Library({2, 3}); }
  void TearDown() override {
    gCardforgeFolderCount = 0;
    gCardforgeFolder = 0;
  }
  // Folders holding the given numbers of games, game g of folder f at
  // "cardforge/f<f>/g<g>.cgm".
  static void Library(std::vector<int> counts) {
    gCardforgeFolderCount = static_cast<int32_t>(counts.size());
    for (size_t f = 0; f < counts.size(); ++f) {
      CardforgeFolder& folder = gCardforgeLibrary[f];
      folder.count = counts[f];
      folder.current = 0;
      for (int g = 0; g < counts[f]; ++g) {
        std::snprintf(folder.gamePaths[g], sizeof folder.gamePaths[g], "cardforge/f%zu/g%d.cgm", f, g);
      }
    }
    gCardforgeFolder = 0;
    // The current path is a pointer into the folder's own table, not a copy, so it has to be set
    // again whenever the folder or its game changes.
    gCardforgeGamePath = gCardforgeLibrary[0].gamePaths[0];
  }
  // The position is a pair: the folder, and the game that this folder itself remembers as current.
  static std::pair<int, int> Where() { return {gCardforgeFolder, gCardforgeLibrary[gCardforgeFolder].current}; }
  static std::string Path(int f, int g) { return "cardforge/f" + std::to_string(f) + "/g" + std::to_string(g) + ".cgm"; }
};

TEST_F(CardforgeLibraryTest, NextGameRunsThroughEveryFolderAndWraps) {
  // The third argument steps to the next game. From game 1, the last of folder 0, it goes on to
  // game 0 of folder 1, and after five steps it is back at the start.
  const std::pair<int, int> visits[] = {{0, 1}, {1, 0}, {1, 1}, {1, 2}, {0, 0}};
  for (const auto& v : visits) {
    EXPECT_EQ(StepCardforgeGame(0, 0, 1, 0), 1);
    EXPECT_EQ(Where(), v);
    EXPECT_EQ(std::string(gCardforgeGamePath), Path(v.first, v.second));
  }
}

TEST_F(CardforgeLibraryTest, PreviousGameRunsBackwards) {
  // The fourth argument steps back. From the very first game it wraps to the last game of the last
  // folder, and a folder entered backwards is entered at its last game: from {1, 0} to {0, 1}.
  const std::pair<int, int> visits[] = {{1, 2}, {1, 1}, {1, 0}, {0, 1}, {0, 0}, {1, 2}};
  for (const auto& v : visits) {
    StepCardforgeGame(0, 0, 0, 1);
    EXPECT_EQ(Where(), v);
    EXPECT_EQ(std::string(gCardforgeGamePath), Path(v.first, v.second));
  }
}

TEST_F(CardforgeLibraryTest, FolderStepsLandOnTheFirstGame) {
  // Both folders get a current game other than the first, so landing on game 0 shows that the step
  // resets the folder it enters. With two folders, a step either way leads to the other one.
  gCardforgeLibrary[0].current = 1;
  StepCardforgeGame(1, 0, 0, 0);
  EXPECT_EQ(Where(), std::make_pair(1, 0));
  gCardforgeLibrary[1].current = 2;
  StepCardforgeGame(1, 0, 0, 0);
  EXPECT_EQ(Where(), std::make_pair(0, 0));
  StepCardforgeGame(0, 1, 0, 0);
  EXPECT_EQ(Where(), std::make_pair(1, 0));
  EXPECT_EQ(std::string(gCardforgeGamePath), Path(1, 0));
}

TEST_F(CardforgeLibraryTest, SelectTakesTheFlatPosition) {
  // Position 3 passes the 2 games of folder 0 and leaves 1, which is game 1 of folder 1. Position
  // 5 is the first beyond the 2 + 3 games.
  EXPECT_EQ(SelectCardforgeGame(3), 1);
  EXPECT_EQ(Where(), std::make_pair(1, 1));
  EXPECT_EQ(std::string(gCardforgeGamePath), Path(1, 1));
  EXPECT_EQ(SelectCardforgeGame(1), 1);
  EXPECT_EQ(Where(), std::make_pair(0, 1));
  // Beyond the library nothing changes.
  EXPECT_EQ(SelectCardforgeGame(5), 0);
  EXPECT_EQ(SelectCardforgeGame(-1), 0);
  EXPECT_EQ(Where(), std::make_pair(0, 1));
}

TEST_F(CardforgeLibraryTest, AnEmptyLibraryStepsNowhere) {
  gCardforgeFolderCount = 0;
  const char* before = gCardforgeGamePath;
  // Tries each of the four steps alone. With no folder they still return 1 but must leave folder
  // and path alone, while a selection returns 0.
  for (int k = 0; k < 4; ++k) {
    int args[4] = {};
    args[k] = 1;
    EXPECT_EQ(StepCardforgeGame(args[0], args[1], args[2], args[3]), 1);
    EXPECT_EQ(gCardforgeFolder, 0);
    EXPECT_EQ(gCardforgeGamePath, before);
  }
  EXPECT_EQ(SelectCardforgeGame(0), 0);
}

// The text entry, driven through the key state and its latch.
class EnterTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::memset(gKeyState, 0, sizeof gKeyState);
    // The cursor is a global that outlives a call and a buffer, so each test starts it at 0.
    gEnterTextCursor = 0;
  }
  void TearDown() override { std::memset(gKeyState, 0, sizeof gKeyState); }
  // A fresh press of the keys, then their release.
  static int Press(char* buffer, int capacity, std::vector<int> codes) {
    // Opens the latch, so that the keys count as newly pressed, makes one call and lets the keys
    // go. The result is 1 while the entry goes on and 0 when Return ends it.
    gKeyReleased = 1;
    for (int c : codes) gKeyState[c] = 0x80;
    const int r = EnterText(buffer, capacity);
    for (int c : codes) gKeyState[c] = 0;
    return r;
  }
  // Indexes into the key state. They follow the places on the keyboard, not the alphabet, so a
  // letter's code cannot be worked out from another's.
  static constexpr int kA = 30, kB = 48, kC = 46, kQ = 16, kOne = 2, kZero = 11, kBack = 14, kReturn = 28,
                       kSpace = 57, kComma = 51, kPeriod = 52, kMinus = 12;
};

TEST_F(EnterTextTest, TypingAndBackspace) {
  char text[16] = {};
  for (int k : {kA, kB, kBack, kC}) EXPECT_EQ(Press(text, sizeof text, {k}), 1);
  EXPECT_STREQ(text, "ac");
  for (int k : {kSpace, kOne, kZero, kComma, kPeriod, kMinus, kQ}) Press(text, sizeof text, {k});
  EXPECT_STREQ(text, "ac 10,.-q");
  // The cursor still stands at 9, the length of the text typed above. The entry has to bring it
  // into the new, empty buffer before the backspace and leave it at 0.
  char empty[4] = {};
  Press(empty, sizeof empty, {kBack});
  EXPECT_STREQ(empty, "");
  EXPECT_EQ(gEnterTextCursor, 0);
}

TEST_F(EnterTextTest, CapacityEightHoldsSevenCharacters) {
  // Ten presses, but the last byte is kept for the zero, so the last three letters are dropped.
  char text[8] = {};
  for (int i = 0; i < 10; ++i) Press(text, sizeof text, {kA});
  EXPECT_STREQ(text, "aaaaaaa");
  EXPECT_EQ(text[7], 0);
}

TEST_F(EnterTextTest, TwoKeysAtOnceTakeTheFirstInOrderAndWaitForARelease) {
  char text[8] = {};
  gKeyReleased = 1;
  // The digit is set first and has the lower code, yet the letter is taken: the order is that of
  // the entry's own key list. Taking it closes the latch, so the digit still held adds nothing in
  // the second call.
  gKeyState[kOne] = 0x80;
  gKeyState[kA] = 0x80;
  EnterText(text, sizeof text);
  EXPECT_STREQ(text, "a");
  // Held on: nothing more until the latch opens again.
  EnterText(text, sizeof text);
  EXPECT_STREQ(text, "a");
  gKeyState[kA] = 0;
  Press(text, sizeof text, {kOne});
  EXPECT_STREQ(text, "a1");
  // Return with a letter: only the letter is taken.
  EXPECT_EQ(Press(text, sizeof text, {kReturn, kB}), 1);
  EXPECT_STREQ(text, "a1b");
}

TEST_F(EnterTextTest, ReturnEndsTheEntryAndTheNextStartsAtItsOwnEnd) {
  char first[16] = {};
  Press(first, sizeof first, {kA});
  EXPECT_EQ(Press(first, sizeof first, {kReturn}), 0);
  // Return puts the cursor back to 0 and keeps the text. The next entry then looks for the end of
  // its own buffer, so "bc" is continued and not overwritten.
  EXPECT_EQ(gEnterTextCursor, 0);
  EXPECT_STREQ(first, "a");
  char second[16] = "bc";
  Press(second, sizeof second, {kA});
  EXPECT_STREQ(second, "bca");
}

TEST_F(EnterTextTest, ACursorLeftBeyondAShorterFullBufferStaysInside) {
  char longer[32] = {};
  for (int i = 0; i < 20; ++i) Press(longer, sizeof longer, {kA});
  // The case needs the cursor to be well past the next buffer, which has only 4 bytes.
  ASSERT_EQ(gEnterTextCursor, 20);
  // A full buffer has no zero to put the cursor on.
  char shorter[4] = {'x', 'y', 'z', 'w'};
  char guard[8] = {};
  Press(shorter, sizeof shorter, {kBack});
  // Both strings are compared with an explicit length, so the zero that replaces 'w' in the last
  // byte is checked too.
  EXPECT_EQ(std::string(shorter, 4), std::string("xyz\0", 4));
  EXPECT_EQ(std::string(guard, 8), std::string(8, '\0'));
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
