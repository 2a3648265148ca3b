#include <gtest/gtest.h>

#include "platform/Encoding.h"

namespace {
namespace PEXMORA_UNITY_ID {

TEST(Encoding, Cp1252ToUtf8) {
  struct Case {
    std::string in, out;
  } cases[] = {
      {"plain", "plain"},
      {"\x80", "\xE2\x82\xAC"},              // euro sign
      {"caf\xE9", "caf\xC3\xA9"},            // e acute
      {"\x93q\x94", "\xE2\x80\x9Cq\xE2\x80\x9D"},
      {"\x81", "\xC2\x81"},                  // undefined byte maps to itself
  };
  for (const Case& c : cases) EXPECT_EQ(plat::Cp1252ToUtf8(c.in), c.out) << c.in;
}

TEST(Encoding, Utf8ToCp1252RoundTripsAndReplacesTheRest) {
  std::string all;
  for (int c = 1; c < 256; ++c) all += static_cast<char>(c);
  EXPECT_EQ(plat::Utf8ToCp1252(plat::Cp1252ToUtf8(all)), all);
  EXPECT_EQ(plat::Utf8ToCp1252("\xE6\x97\xA5x"), "?x");  // not in the code page
  EXPECT_EQ(plat::Utf8ToCp1252("a\xC3"), "a?");          // cut sequence
  EXPECT_EQ(plat::Utf8ToCp1252("\xFFz"), "?z");          // not UTF-8 at all
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
