// The run folder as `make run` lays it: the asset maker's whole output in a
// fresh folder is one asset tree, "ZelArt", with no name beside another that
// differs from it only in case; and what the level editor writes there
// ("Save As", the thumbnails) stays in that tree.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "scenery/editors/LevelEditor.h"
#include "scenery/editors/LevelList.h"
#include "scenery/editors/Thumbnails.h"
#include "tests/TempFolder.h"

namespace {
namespace PEXMORA_UNITY_ID {

namespace fs = std::filesystem;

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s;
}

// Names in one folder of the tree that differ only in case, as "a | A".
std::vector<std::string> CaseTwins(const fs::path& root) {
  std::vector<std::string> twins;
  std::vector<fs::path> folders = {root};
  for (const auto& e : fs::recursive_directory_iterator(root)) {
    if (e.is_directory()) folders.push_back(e.path());
  }
  for (const fs::path& folder : folders) {
    std::map<std::string, std::string> seen;
    for (const auto& e : fs::directory_iterator(folder)) {
      const std::string name = e.path().filename().string();
      const auto [at, fresh] = seen.emplace(Lower(name), name);
      if (!fresh) twins.push_back((folder / at->second).string() + " | " + name);
    }
  }
  return twins;
}

std::vector<std::string> AssetTrees(const fs::path& root) {
  std::vector<std::string> trees;
  for (const auto& e : fs::directory_iterator(root)) {
    const std::string name = e.path().filename().string();
    if (Lower(name) == "zelart") trees.push_back(name);
  }
  return trees;
}

using AssetTreeTest = TempFolderTest;

TEST_F(AssetTreeTest, TheAssetMakerLaysOneZelArtTreeAndTheEditorWritesInto) {
  // The asset maker beside the run folder, as the build lays them out.
  const fs::path maker = fs::path(PEXMORA_RUN_DIR).parent_path() / "tools" / "assetmaker";
  ASSERT_TRUE(fs::exists(maker)) << maker;
  std::string command = maker.string();
  command.insert(command.begin(), '"');
  command.append("\" run");
  ASSERT_EQ(std::system(command.c_str()), 0);
  const fs::path run = folder_ / "run";
  EXPECT_EQ(AssetTrees(run), std::vector<std::string>{"ZelArt"});
  EXPECT_EQ(CaseTwins(run), std::vector<std::string>{});
  ASSERT_TRUE(fs::exists(run / "ZelArt/level edit/levelinfo.txl"));

  // The editor in that folder: the sample level listed, saved under a new
  // name, its thumbnails built.
  fs::current_path(run);
  RefreshLevelList();
  ASSERT_GE(gLevelListCount, 1);
  EXPECT_STREQ(gLevelList[0].name, "levelinfo");
  EXPECT_STREQ(gLevelList[0].folder, "ZelArt\\level edit");
  gEditorSelectedLevel = 0;
  ASSERT_TRUE(ReloadEditorLevel());
  EXPECT_TRUE(SaveEditorLevelAs("mine"));
  BuildThumbnails(gLevelList[0].folder);
  EXPECT_TRUE(fs::exists("ZelArt/level edit/mine.txl"));
  EXPECT_TRUE(fs::exists("ZelArt/level edit/pic0.tmp"));
  RefreshLevelList();
  EXPECT_EQ(gLevelListCount, 2);
  EXPECT_EQ(AssetTrees("."), std::vector<std::string>{"ZelArt"});
  EXPECT_EQ(CaseTwins("."), std::vector<std::string>{});
  gLevelListCount = 0;
  gEditorSelectedLevel = 0;
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
