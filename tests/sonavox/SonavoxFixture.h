#pragma once
// A scratch folder that is Sonavox's working and base folder for one test,
// with every global of the program at its start value.
#include "sonavox/Shell.h"
#include "tests/TempFolder.h"

class SonavoxTest : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    sonavox::ResetProgramState();
    sonavox::gBaseFolder = folder_.string();
    sonavox::gLibraryCacheName = folder_.string() + "/musicLibraryCache.json";
  }
  void TearDown() override {
    sonavox::ResetProgramState();
    TempFolderTest::TearDown();
  }
  std::string At(const std::string& name) const { return folder_.string() + "/" + name; }
  // Text with every LF turned into CR LF, as the files hold it.
  static std::string Crlf(const std::string& text) {
    std::string out;
    for (char c : text) {
      if (c == '\n') out += '\r';
      out += c;
    }
    return out;
  }
};
