#pragma once
// A scratch folder that a test works in: created empty under the system's
// temporary folder (TMPDIR), made the working folder for the test, removed
// afterwards.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "tests/ScratchFolder.h"

class TempFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string made = scratch::MakeFolder("pexmora-test");
    ASSERT_FALSE(made.empty());
    folder_ = made;
    old_ = std::filesystem::current_path();
    std::filesystem::current_path(folder_);
  }
  void TearDown() override {
    std::filesystem::current_path(old_);
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }

  static void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::filesystem::path p(path);
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  static void WriteText(const std::string& path, const std::string& text) {
    WriteBytes(path, std::vector<uint8_t>(text.begin(), text.end()));
  }
  static std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // Every file below a folder (its path below the folder) with its bytes:
  // two snapshots compare equal only when no file was added, removed or
  // changed by a single byte. A missing folder gives none.
  static std::map<std::string, std::string> FolderFiles(const std::string& folder) {
    std::map<std::string, std::string> files;
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) return files;
    for (std::filesystem::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
      if (it->is_regular_file()) files[it->path().lexically_relative(folder).string()] = ReadText(it->path().string());
    }
    return files;
  }
  // What differs between two snapshots of a folder, by file name ("added x",
  // "removed y", "changed z"); empty when every file is there with every
  // byte as before.
  static std::string FolderChanges(const std::map<std::string, std::string>& before,
                                   const std::map<std::string, std::string>& after) {
    std::string changes;
    for (const auto& [name, bytes] : after) {
      const auto it = before.find(name);
      if (it == before.end()) changes += "added " + name + "; ";
      else if (it->second != bytes) changes += "changed " + name + "; ";
    }
    for (const auto& [name, bytes] : before)
      if (after.count(name) == 0) changes += "removed " + name + "; ";
    return changes;
  }

  std::filesystem::path folder_;
  std::filesystem::path old_;
};
