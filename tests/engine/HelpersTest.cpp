/*
 * Checks the small text, random and geometry helpers against tables of inputs and expected
 * results. Each test stands alone and passes its own buffers and tables. The text cases
 * concentrate on truncation and the room kept for the terminator, and the random ones on the
 * bounds of the range.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <set>
#include <string>

#include "engine/Helpers.h"
#include "platform/Random.h"

namespace {
namespace PEXMORA_UNITY_ID {

TEST(Helpers, FormatThousands) {
  // INT_MIN has no positive int32_t counterpart, so an implementation that simply negates the
  // value would overflow on the last case.
  struct Case {
    int32_t value;
    const char* text;
  } cases[] = {{0, "0"},          {999, "999"},         {1000, "1,000"},
               {-12, "-12"},      {-1000, "-1,000"},    {1234567, "1,234,567"},
               {INT_MAX, "2,147,483,647"}, {INT_MIN, "-2,147,483,648"}};
  for (const Case& c : cases) {
    char out[16];
    FormatThousands(c.value, out, sizeof out);
    EXPECT_STREQ(out, c.text);
  }
  // Four bytes hold three characters and the terminator, so the text is cut after "1,2".
  char tiny[4];
  FormatThousands(1234567, tiny, sizeof tiny);
  EXPECT_STREQ(tiny, "1,2");  // bounded
}

TEST(Helpers, DisplayTitles) {
  // size bounds the buffer and display the visible title. A display of 8 gives five letters and
  // two dots, seven characters in all, while a size of 6 gives five letters and the terminator
  // without dots.
  struct Case {
    const char* path;
    int size, display;
    const char* title;
  } cases[] = {
      {"C:\\music\\bigRedDog_two.mid", 64, 40, "Big Red Dog Two"},
      {"songs/plain.mp3", 64, 40, "Plain"},
      {"no_extension", 64, 40, "No Extension"},
      {"dir.v2/name", 64, 40, "Name"},  // a dot before the name is not its extension
      {"a/.mid", 64, 40, ""},
      {"a/abcdefghijklmnop.mid", 64, 8, "Abcde.."},
      {"a/abcdefghijklmnop.mid", 6, 40, "Abcde"},
  };
  for (const Case& c : cases) {
    char out[64];
    GetBaseName(c.path, out, c.size, c.display);
    EXPECT_STREQ(out, c.title) << c.path;
    EXPECT_LT(std::string(out).size(), static_cast<size_t>(c.size));
  }
}

TEST(Helpers, CopyStringIfFits) {
  // Ten characters need 11 bytes with the terminator. With a limit of 10 the copy keeps seven
  // letters, two dots and the terminator and returns 0; a limit of 2 leaves an empty string.
  char out[16];
  EXPECT_EQ(CopyStringIfFits(out, "abcdefghij", 11), 11);
  EXPECT_STREQ(out, "abcdefghij");
  EXPECT_EQ(CopyStringIfFits(out, "abcdefghij", 10), 0);
  EXPECT_STREQ(out, "abcdefg..");
  EXPECT_EQ(CopyStringIfFits(out, "abcdefghij", 2), 0);
  EXPECT_STREQ(out, "");
}

TEST(Helpers, CopiesAndCaseFreeSearch) {
  // A trailing underscore is dropped from the copy. Both copies are heap memory that the caller
  // must free.
  char* d = DuplicateString("name_");
  EXPECT_STREQ(d, "name");
  std::free(d);
  char* l = LowerCaseCopy("MiXeD");
  EXPECT_STREQ(l, "mixed");
  std::free(l);
  EXPECT_EQ(DuplicateString(nullptr), nullptr);
  // An empty word, or one that starts with a space or underscore, matches any of these texts. In
  // "red_" the underscore is ignored and "red" is searched for.
  struct Case {
    const char* word;
    const char* text;
    int found;
  } cases[] = {{"RED", "dark red block", 1}, {"blue", "dark red block", 0}, {"", "x", 1},
               {" x", "y", 1},                {"_", "anything", 1},         {"_abc", "zzz", 1},
               {"red_", "Red", 1}};
  for (const Case& c : cases) EXPECT_EQ(ContainsNoCase(c.word, c.text), c.found) << c.word;
}

TEST(Helpers, RandomHelpersStayInTheirRanges) {
  // A fixed seed makes the draws repeatable. The bounds are given in reverse and both count, so
  // 200 draws must produce exactly 3, 4 and 5.
  plat::SeedRandom(3);
  std::set<int> seen;
  for (int i = 0; i < 200; ++i) {
    const int v = RandomInRange(5, 3);
    ASSERT_GE(v, 3);
    ASSERT_LE(v, 5);
    seen.insert(v);
  }
  EXPECT_EQ(seen.size(), 3u);
  EXPECT_EQ(RandomInRange(7, 7), 7);

  // The second argument picks the row. A row without a set entry answers -1, which callers must
  // test before using it as an index.
  int32_t table[2][50] = {};
  EXPECT_EQ(RandomEnabledIndex(table, 1), -1);
  table[1][7] = 1;
  for (int i = 0; i < 20; ++i) EXPECT_EQ(RandomEnabledIndex(table, 1), 7);
  table[1][30] = 1;  // beyond column 25: never chosen
  for (int i = 0; i < 20; ++i) EXPECT_EQ(RandomEnabledIndex(table, 1), 7);

  int32_t a[1][50] = {}, b[1][50] = {};
  a[0][4] = 10;
  b[0][4] = 12;
  for (int i = 0; i < 20; ++i) {
    const int v = RandomBetweenTables(a, b, 0, 4);
    EXPECT_GE(v, 10);
    EXPECT_LE(v, 12);
  }
}

TEST(Helpers, ShapePreviewGeometry) {
  int32_t t[7][2];
  MakeShapeOffsets(t, 20);
  EXPECT_EQ(t[0][0], 0);
  // Truncation goes toward zero: -9.5 becomes -9, where rounding down would give -10.
  EXPECT_EQ(t[1][0], -9);  // trunc(0.5 - 10)
  EXPECT_EQ(t[1][1], 10);  // trunc(10.5)
  EXPECT_EQ(t[6][0], 10);
  MakeShapeOffsetsAlt(t, 20);
  EXPECT_EQ(t[0][0], -20);
  EXPECT_EQ(t[0][1], -10);
  EXPECT_EQ(t[1][0], -19);
  EXPECT_EQ(t[2][0], -29);
  EXPECT_EQ(t[3][0], -10);
  EXPECT_EQ(t[3][1], 2);
  int32_t box[2];
  ScaleBoxSize(box, 16);
  EXPECT_EQ(box[0], 96);
  EXPECT_EQ(box[1], 80);
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
