// The one rule by which a typed name becomes a file name, over the table
// of names that every screen taking such a name is held to, and its own
// edges: what it drops, where it cuts, and that a cleaned name is its own
// cleaning.
#include <gtest/gtest.h>

#include <string>

#include "platform/FileNames.h"
#include "tests/support/TypedNameCases.h"

namespace {
namespace PEXMORA_UNITY_ID {

TEST(FileNames, EveryTypedNameOfTheTableGivesItsFileName) {
  for (const typednames::Case& c : typednames::Cases()) {
    EXPECT_EQ(plat::CleanFileName(c.typed), c.file) << c.what;
    EXPECT_EQ(plat::CleanFileName(c.file), c.file) << c.what << ": a file name is its own cleaning";
  }
}

TEST(FileNames, TheRuleDropsWhatAFileNameMayNotHoldAndTrimsBothEnds) {
  struct Case {
    std::string typed, file;
  };
  const Case cases[] = {
      {"my:type?.", "mytype"},
      {"name..", "name"},  // every trailing dot, not only the last
      {"my.type", "my.type"},
      {"a . b", "a . b"},
      {"caf\xe9", "caf"},  // a Windows-1252 letter on its own is no UTF-8 file name's
      {"caf\xc3\xa9 \xe2\x99\xaa", "caf\xc3\xa9 \xe2\x99\xaa"},  // whole UTF-8 characters stay
      {"x\xe2\x99", "x"},                                  // a character cut short does not
      {"\xc3\xa9\xf0\x9f\x8e\xb5.", "\xc3\xa9\xf0\x9f\x8e\xb5"},
      {std::string(199, 'x') + "\xc3\xa9", std::string(199, 'x')},  // the cut never splits a character
      {"tab\there\x7f", "tabhere"},
      {std::string("nul\0x", 5), "nulx"},
      {"..", ""},
      {"./x", "x"},
      {"\\\\server\\share", "servershare"},
      {std::string(199, 'x') + " yyy", std::string(199, 'x')},  // cut at 200, the blank it leaves trimmed
      {std::string(300, '.') + "z", "z"},
  };
  for (const Case& c : cases) EXPECT_EQ(plat::CleanFileName(c.typed), c.file) << c.typed;
  EXPECT_EQ(plat::CleanFileName(std::string(500, 'q')).size(), plat::kMaxCleanNameLength);
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
