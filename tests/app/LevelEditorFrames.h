#pragma once
// The picture-level editor (the editors hub with selector 1) driven through
// whole frames of the program, over a level of the test's own folder:
// picture 0 in use, with a thumbnail of the largest size the thumbnail rule
// gives (256 x 128).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "scenery/PictureLevel.h"
#include "scenery/editors/BlendOptionsPage.h"
#include "scenery/editors/LevelEditor.h"
#include "scenery/editors/LevelEditorHelp.h"
#include "scenery/editors/LevelList.h"
#include "scenery/editors/PicturePageControls.h"
#include "tests/app/FrontEndFrames.h"
#include "tests/support/FrameDriving.h"

namespace level_editor_test {

using namespace front_end_test;

// A picture thumbnail file of the largest size the thumbnail rule gives
// (256 x 128): a dusk sky, red across, green down, some blue.
inline std::vector<uint8_t> DuskThumbnail() {
  std::vector<uint8_t> thumbnail(12 + 256 * 128 * 2);
  const uint32_t header[3] = {256, 128, 16};
  std::memcpy(thumbnail.data(), header, sizeof header);
  for (int y = 0; y < 128; ++y) {
    for (int x = 0; x < 256; ++x) {
      const uint16_t p = static_cast<uint16_t>((x * 31 / 255) << 11 | (y * 40 / 127 + 8) << 5 | 12);
      std::memcpy(thumbnail.data() + 12 + (y * 256 + x) * 2, &p, 2);
    }
  }
  return thumbnail;
}

// Writes a level of the test's own folder through `write` (the fixture's
// WriteBytes): `folder`/`name`.txl with picture 0 in use, titled `title`
// (1120 x 600), and its thumbnail of the largest size the thumbnail rule
// gives (256 x 128); and lists it first, chosen.
template <class Write>
inline void WriteListedLevel(Write write, const char* folder, const char* name, const char* title) {
  auto level = std::make_unique<PictureLevel>();
  ResetPictureLevel(*level);
  std::snprintf(level->frames[0].title, 256, "%s", title);
  level->frames[0].width[0] = 1120;
  level->frames[0].height[0] = 600;
  const auto* bytes = reinterpret_cast<const uint8_t*>(level.get());
  const std::string dir(folder);
  write(dir + "/" + name + ".txl", std::vector<uint8_t>(bytes, bytes + sizeof(PictureLevel)));
  write(dir + "/pic0.tmp", DuskThumbnail());
  std::memset(&gLevelList[0], 0, sizeof gLevelList[0]);
  std::snprintf(gLevelList[0].name, sizeof gLevelList[0].name, "%s", name);
  std::snprintf(gLevelList[0].folder, sizeof gLevelList[0].folder, "%s", folder);
  gLevelListCount = 1;
  gEditorSelectedLevel = 0;
}

class LevelEditorFrames : public FrontEndFrames {
 protected:
  void SetUp() override {
    FrontEndFrames::SetUp();
    if (HasFatalFailure()) return;
    // A level of the temporary folder (the art's own folders are the run
    // folder's).
    WriteListedLevel(WriteBytes, "layout levels", "layout", "Layout");
    testsupport::OpenEditorPageForTest(EditorPicturePage);
    gEditorSelector = 1;
    gArena.screenState = ScreenEditors;
    MoveTo({400, 300});
  }
  void TearDown() override {
    testsupport::ResetLevelEditorForTest();
    gEditorSelector = 0;
    FrontEndFrames::TearDown();
  }
};

}  // namespace level_editor_test
