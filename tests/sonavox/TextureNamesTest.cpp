// Sonavox's names that become file names: a texture name (chosen in the
// Visual Options dialog or read back from MusicSettings.json) is made the
// path "textures/<name>.bmp" only as the one rule of typed names keeps it,
// over the same table of names as the game's screens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/FileNames.h"
#include "sonavox/Settings.h"
#include "sonavox/Skin.h"
#include "tests/sonavox/SonavoxFixture.h"
#include "tests/support/TypedNameCases.h"

namespace {
namespace PEXMORA_UNITY_ID {

using namespace sonavox;

class TextureNamesTest : public SonavoxTest {
 protected:
  void TearDown() override {
    gLoadTextureBitmap = nullptr;
    SonavoxTest::TearDown();
  }
  // A 2 x 2 bitmap header: enough for the texture list to take the file.
  static std::vector<uint8_t> Bitmap() {
    std::vector<uint8_t> b(54, 0);
    b[0] = 'B';
    b[1] = 'M';
    b[14] = 40;
    b[18] = 2;
    b[22] = 2;
    return b;
  }
};

TEST_F(TextureNamesTest, ATextureNameBecomesAPathOnlyAsTheRuleKeepsIt) {
  // Every name of the table that a file can have is a texture of the folder.
  for (const typednames::Case& c : typednames::Cases())
    if (c.typed.find('/') == std::string::npos) WriteBytes("textures/" + c.typed + ".bmp", Bitmap());
  ListTextures("textures");
  std::vector<std::string> asked;
  gLoadTextureBitmap = [&](const std::string& path, bool) {
    asked.push_back(path);
    return true;
  };
  for (const typednames::Case& c : typednames::Cases()) {
    SCOPED_TRACE(c.what);
    asked.clear();
    testing::internal::CaptureStderr();
    LoadTexture(c.typed, false);
    const std::string said = testing::internal::GetCapturedStderr();
    const bool kept = plat::CleanFileName(c.typed) == c.typed;
    EXPECT_EQ(kept, c.file == c.typed);
    EXPECT_EQ(gTextureLoaded[0], kept);
    if (kept) {
      EXPECT_EQ(asked, std::vector<std::string>{"textures//" + c.typed + ".bmp"});
      EXPECT_EQ(gBackgroundTextureName, c.typed);
    } else {
      EXPECT_TRUE(asked.empty());
      EXPECT_NE(said.find("Failed to load " + c.typed + ".bmp"), std::string::npos) << said;
      EXPECT_NE(gBackgroundTextureName, c.typed);
    }
  }
}

// Sonavox's names are UTF-8: a texture named in letters beyond ASCII is
// a texture like any other.
TEST_F(TextureNamesTest, ATextureNamedBeyondAsciiLoads) {
  const std::string name = "Caf\xc3\xa9 \xe2\x99\xaa";
  WriteBytes("textures/" + name + ".bmp", Bitmap());
  ListTextures("textures");
  std::vector<std::string> asked;
  gLoadTextureBitmap = [&](const std::string& path, bool) {
    asked.push_back(path);
    return true;
  };
  LoadTexture(name, false);
  EXPECT_TRUE(gTextureLoaded[0]);
  EXPECT_EQ(asked, std::vector<std::string>{"textures//" + name + ".bmp"});
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
