/*
 * Drives the keyboard text editors one simulated frame at a time and checks what lands in a
 * fixed-size field. The fixture's frame helper writes held keys into the global key state, re-arms
 * the release latch when no key counts as held, then calls the full or the reduced editor once.
 * Since a press is spent until the latch re-arms, tests put an empty frame between presses. The
 * last two tests check scan code translation and bounded clipboard copies without the fixture.
 */
#include "engine/TextEntry.h"

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <string>

#include "engine/Input.h"
#include "platform/Clipboard.h"

namespace {
namespace PEXMORA_UNITY_ID {

// Scan codes, used directly as indexes into gKeyState.
constexpr int kA = 0x1E, kB = 0x30, kV = 0x2F, k1 = 0x02, kShift = 0x2A, kRShift = 0x36,
              kCtrl = 0x1D, kAlt = 0x38, kComma = 0x33, kEnter = 0x1C, kBack = 0x0E;

class TextEntry : public ::testing::Test {
 protected:
  // Key state and latch are globals, so a key left held by one test would otherwise swallow the
  // first press of the next.
  void SetUp() override {
    std::memset(gKeyState, 0, sizeof gKeyState);
    gKeyReleased = 1;
    std::memset(field, 0, sizeof field);
  }
  // One frame: the keys held, the latch re-armed as the frame does it, then
  // one call of the editor.
  int Frame(std::initializer_list<int> keys, bool alt = false, int size = 64) {
    // Clearing first makes every key missing from the list count as released in this frame.
    std::memset(gKeyState, 0, sizeof gKeyState);
    for (int k : keys) gKeyState[k] = 0x80;
    if (FindFirstHeldKey() == -1) gKeyReleased = 1;
    return alt ? ReadKeyboardTextAltPaste(field, size) : ReadKeyboardText(field, size);
  }
  char field[64];
};

TEST_F(TextEntry, OneCharacterPerPress) {
  // The return value 1 means editing goes on, whether or not a character was added; 0 is the
  // answer to Enter.
  for (int i = 0; i < 10; ++i) EXPECT_EQ(Frame({kA}), 1);
  EXPECT_STREQ(field, "a");
  Frame({});
  Frame({kA});
  EXPECT_STREQ(field, "aa");
  Frame({kShift});  // Shift alone re-arms and types nothing
  Frame({kShift, kA});
  EXPECT_STREQ(field, "aaA");
}

TEST_F(TextEntry, ShiftDigitsAndMarks) {
  struct Case {
    std::initializer_list<int> keys;
    const char* full;
    const char* reduced;
  };
  const Case cases[] = {
      {{k1}, "1", "1"},
      {{kShift, k1}, "!", "!"},
      {{kRShift, 0x03}, "@", "@"},
      {{kShift, 0x0B}, ")", ")"},
      {{kShift, kA}, "A", "A"},
      {{kComma}, ",", ","},
      {{kShift, kComma}, "<", ","},
      {{kShift, 0x0C}, "_", "-"},
      {{0x39}, " ", " "},
      {{kShift, 0x27}, ":", ""},
      {{0x28}, "'", ""},
      {{kShift, 0x28}, "\"", ""},
      {{kShift, 0x35}, "?", ""},
      {{0x2B}, "\\", ""},
      {{kShift, 0x0D}, "+", ""},
      {{kShift, 0x1A}, "{", ""},
      {{0x1B}, "]", ""},
      {{kShift, 0x29}, "~", ""},
      {{0x3B}, "", ""},  // F1 types nothing
  };
  for (const Case& c : cases) {
    // Pass 0 runs the full editor and pass 1 the reduced one, so Shift with comma must give "<"
    // first and "," second.
    for (int alt = 0; alt < 2; ++alt) {
      std::memset(field, 0, sizeof field);
      Frame({});
      Frame(c.keys, alt == 1);
      EXPECT_STREQ(field, alt ? c.reduced : c.full);
    }
  }
}

TEST_F(TextEntry, TheFirstKeyInScanCodeOrderWins) {
  // A is 0x1E and B is 0x30, so A wins although B is listed first.
  Frame({kB, kA});
  EXPECT_STREQ(field, "a");
  Frame({});
  // Plain scan code order would pick 1 (0x02) over Q (0x10).
  Frame({k1, 0x10});  // letters come before digits
  EXPECT_STREQ(field, "aq");
}

TEST_F(TextEntry, EnterEndsWithoutChangingTheText) {
  std::strcpy(field, "name");
  EXPECT_EQ(Frame({kEnter}), 0);
  EXPECT_STREQ(field, "name");
  EXPECT_EQ(gTextCursor, 0);
  EXPECT_EQ(Frame({kEnter}), 1);  // one press, one answer
  Frame({});
  EXPECT_EQ(Frame({kEnter}, true), 0);
}

TEST_F(TextEntry, AFullFieldIgnoresLettersButNotBackspace) {
  std::strcpy(field, "abcdefg");
  // The size counts the terminating NUL, so seven characters already fill a field of 8.
  Frame({kB}, false, 8);
  EXPECT_STREQ(field, "abcdefg");
  Frame({}, false, 8);
  Frame({kBack}, false, 8);
  EXPECT_STREQ(field, "abcdef");
  std::memset(field, 0, sizeof field);
  Frame({});
  Frame({kBack});
  EXPECT_STREQ(field, "");
}

TEST_F(TextEntry, AFieldWithoutItsEndIsCutNotOverrun) {
  std::memset(field, 'x', sizeof field);
  // With no NUL in the field, the editor ends it at index 7, leaving seven x's and no room for the
  // a.
  Frame({kA}, false, 8);
  EXPECT_EQ(std::string(field), "xxxxxxx");
  EXPECT_EQ(Frame({kA}, false, 0), 1);  // no room at all: nothing is touched
}

TEST_F(TextEntry, PasteIsCutToTheField) {
  const std::string big(2000, 'z');
  ASSERT_TRUE(plat::SetClipboardText(big));
  Frame({kCtrl, kV});
  // Of the 2000 characters, the clipboard buffer keeps 1023 and the 64-byte field 63, each leaving
  // one byte for the NUL.
  EXPECT_EQ(std::string(field), std::string(63, 'z'));
  EXPECT_EQ(std::strlen(gClipboardText), 1023u);
  Frame({kCtrl, kV});  // held: nothing more happens
  EXPECT_EQ(std::strlen(field), 63u);
}

TEST_F(TextEntry, AltPasteOnlyInTheReducedEditor) {
  ASSERT_TRUE(plat::SetClipboardText("hello"));
  Frame({kAlt, kV});
  EXPECT_STREQ(field, "v");  // Alt+V is no paste here: V types
  std::memset(field, 0, sizeof field);
  Frame({});
  Frame({kAlt, kV}, true);
  EXPECT_STREQ(field, "hello");
  Frame({});
  Frame({kCtrl, kV}, true);
  EXPECT_STREQ(field, "hellov");
}

TEST(ScanCodes, LettersByUsPosition) {
  const char* rows[] = {"qwertyuiop", "asdfghjkl", "zxcvbnm"};
  const int starts[] = {16, 30, 44};
  std::memset(gKeyState, 0, sizeof gKeyState);
  for (int r = 0; r < 3; ++r) {
    for (int i = 0; rows[r][i]; ++i) {
      EXPECT_EQ(ScanCodeToLetter(starts[r] + i), rows[r][i]);
      EXPECT_EQ(ScanCodeToChar(starts[r] + i), rows[r][i]);
    }
  }
  EXPECT_EQ(ScanCodeToChar(0x1C), 0);
  EXPECT_EQ(ScanCodeToChar(300), 0);
  // Space is no letter, yet the result is the code less 16, here 41, not 0.
  EXPECT_EQ(ScanCodeToLetter(0x39), 0x39 - 16);
}

TEST(Clipboard, BoundedCopies) {
  char out[8];
  // The filler shows which bytes a copy has left alone.
  std::memset(out, '#', sizeof out);
  EXPECT_FALSE(GetClipboardText(out, 0));
  EXPECT_EQ(out[0], '#');
  ASSERT_TRUE(plat::SetClipboardText("abcdefghijk"));
  ASSERT_TRUE(GetClipboardText(out, 5));
  EXPECT_STREQ(out, "abcd");
  std::memset(out, '#', sizeof out);
  CopyBounded(out, "xy", 0);
  EXPECT_EQ(out[0], '#');
  CopyBounded(out, "xy", 8);
  EXPECT_STREQ(out, "xy");
  EXPECT_EQ(out[3], '#');  // stops after the NUL
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
