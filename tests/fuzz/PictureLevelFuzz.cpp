// Picture levels (".txl") as both readers take them: the scenery's loader
// when the level comes into play (then one frame drawn), and the level
// editor's reader (then every control of the picture page formatted, which
// casts the picture source to a whole number). A level is 1,986,600 bytes,
// so the input is an edit (fuzz::EditedFile) of a default level with one
// picture. Whatever the file holds, both readers leave every title ended,
// every picture count in 0..100 and every float finite within +-1,000,000.
#include <cmath>
#include <cstring>
#include <memory>
#include <string>

#include "common/LevelTables.h"
#include "platform/Surface.h"
#include "scenery/LevelScenery.h"
#include "scenery/editors/LevelEditor.h"
#include "scenery/editors/LevelList.h"
#include "scenery/editors/PicturePageControls.h"
#include "tests/TestArena.h"
#include "tests/fuzz/FuzzTarget.h"
#include "tools/BmpWriter.h"

namespace {

constexpr int kLevel = 5;

bool InRange(const PictureLevel& image) {
  const auto near = [](float v) { return std::isfinite(v) && std::fabs(v) <= 1.0e6f; };
  for (const PictureLevelFrame& f : image.frames) {
    if (f.title[sizeof f.title - 1] != '\0' || f.pictureCount < 0 || f.pictureCount > kLevelPictures) return false;
    for (int p = 0; p < kLevelPictures; ++p) {
      const EffectBlock& e = f.effectBlock[p];
      if (!near(f.xVelocity[p]) || !near(f.yVelocity[p]) || !near(e.pictureSource) || !near(e.particleEffect) ||
          !near(e.blendingEffect))
        return false;
    }
  }
  return true;
}

void Run(const uint8_t* data, size_t size) {
  fuzz::FreshRunFolder();
  auto level = std::make_unique<PictureLevel>();
  ResetPictureLevel(*level);
  // A picture that loads, so that the loader goes on to its sprites.
  PictureLevelFrame& f0 = level->frames[0];
  f0.width[0] = f0.scaledWidth[0] = f0.height[0] = f0.scaledHeight[0] = 4;
  f0.pictureRecord[0].usePicture = 1;
  f0.pictureCount = 1;
  fuzz::WriteFile("zelart/level edit/levelinfo.txl", fuzz::EditedFile(level.get(), sizeof *level, data, size));
  std::vector<uint8_t> rows;
  for (int i = 0; i < 16; ++i) bmp::Put16(rows, 0x1234);
  fuzz::WriteFile("zelart/level edit/pic0.bmp", bmp::Encode(4, 4, 16, rows));

  // The scenery's reader, as a change of level loads it, and a frame drawn.
  std::snprintf(gLevelFolders[kLevel], 64, "zelart/level edit/");
  std::snprintf(gLevelFiles[kLevel], 64, "zelart/level edit/levelinfo.txl");
  gLevelNumber = kLevel;
  gLevelHasSound[kLevel] = 0;
  // One scenery, arena and screen for the whole run (the scenery is large).
  static TestArena arena = [] {
    TestArena a = MakeTestArena();
    a->settings->SetStartupValues();
    return a;
  }();
  static LevelScenery* const scenery = [] {
    auto* s = new LevelScenery;
    s->arena = arena.get();
    s->levelKind = kLevelPicture;
    return s;
  }();
  static Surface target(800, 600);
  Arena* keptArena = gLevelScenery.arena;
  gLevelScenery.arena = arena.get();
  scenery->LoadLevel(-1, 0, -1, nullptr);
  if (!InRange(scenery->levelImage)) __builtin_trap();
  scenery->Render(1, &target);
  scenery->FreeLevel(0, -1);
  DestroyBob(&scenery->sampleBob);
  DestroyBob(&scenery->arenaBackdropBob);
  gLevelScenery.arena = keptArena;

  // The editor's reader, then the picture page's controls of every picture.
  RefreshLevelList();
  gEditorSelectedLevel = 0;
  ReloadEditorLevel();
  if (!InRange(gEditorLevelImage)) __builtin_trap();
  char label[256], value[64], help[512];
  for (int frame = 0; frame < kLevelFrames; frame += 9) {
    gEditorFrame = frame;
    for (int p = 0; p < kLevelPictures; ++p) {
      gEditorPicture = p;
      for (int c = 0; c < kPictureControlCount; ++c)
        FormatPictureControl(kPictureControls[c], label, sizeof label, value, sizeof value, help, sizeof help);
    }
  }
  gEditorFrame = gEditorPicture = 0;
}

constexpr uint32_t kNan = 0x7FC00000, kInf = 0x7F800000, kHuge = 0x7E967699;  // 1e38
constexpr uint32_t kEffects = 192660, kVelocityX = 7060, kVelocityY = 7460, kCount = 4656, kTitle = 0;

std::vector<fuzz::Bytes> Seeds() {
  using fuzz::Edit;
  return {
      Edit(0, {}),
      // A picture source that is no number, and others out of every int.
      Edit(0, {{kEffects, kNan}, {kEffects + 60, kInf}, {kEffects + 4, kNan}, {kEffects + 8, kHuge}}),
      Edit(0, {{kVelocityX, kHuge}, {kVelocityY, kNan}, {kCount, 0x7FFFFFFF}, {kTitle, 0x41414141}}),
      // The same in the last frame, and a file cut inside frame 0.
      Edit(0, {{9 * 198660 + kEffects, kNan}, {9 * 198660 + kCount, 0xFFFFFFFF}}),
      Edit(198660 + 100, {{kEffects, kNan}, {kVelocityX, kInf}}),
  };
}

}  // namespace

PEXMORA_FUZZ_TARGET(picture_level, Run, Seeds);
