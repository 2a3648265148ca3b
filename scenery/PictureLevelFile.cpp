// Reading and writing a picture level's ".txl" file whole.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/Files.h"
#include "scenery/PictureLevel.h"

namespace {

// A float of the file as a number every reader can take: one that is not a
// number or is infinite reads as `notANumber`, and the rest is held to
// +-1,000,000, far inside what a whole number holds. A value in that span
// stays as it is, so that the loader's own tests of it (a picture source
// below 0 or from 100,000 names no bitmap) still decide as before.
void HoldFloat(float& value, float notANumber = 0.0f) {
  constexpr float kMost = 1.0e6f;
  value = std::isfinite(value) ? std::clamp(value, -kMost, kMost) : notANumber;
}

// A picture source that is no number named no bitmap, and still names none.
constexpr float kNoPictureSource = -1.0f;

}  // namespace

void BringPictureLevelIntoRange(PictureLevel& image) {
  for (PictureLevelFrame& f : image.frames) {
    f.title[sizeof f.title - 1] = '\0';
    f.pictureCount = FramePictureCount(f);
    for (int p = 0; p < kLevelPictures; ++p) {
      HoldFloat(f.xVelocity[p]);
      HoldFloat(f.yVelocity[p]);
      HoldFloat(f.effectBlock[p].pictureSource, kNoPictureSource);
      HoldFloat(f.effectBlock[p].particleEffect);
      HoldFloat(f.effectBlock[p].blendingEffect);
    }
  }
}

int ReadPictureLevelFile(const char* path, PictureLevel* image, std::string* why) {
  if (!path || !image) return 0;
  const std::string resolved = plat::ResolvePath(path);
  const auto bytes = plat::ReadFileBytes(resolved, kPictureLevelBytes);
  if (!bytes || bytes->size() < kPictureLevelBytes) {
    if (why) {
      if (bytes) {
        *why = "it holds " + std::to_string(bytes->size()) + " bytes, fewer than a level's " +
               std::to_string(kPictureLevelBytes);
      } else if (plat::FolderExists(resolved)) {
        *why = "a folder is in its place";
      } else {
        std::error_code ec;
        *why = std::filesystem::exists(resolved, ec) ? "it cannot be read" : "it is missing";
      }
    }
    return 0;
  }
  std::memcpy(image, bytes->data(), kPictureLevelBytes);
  BringPictureLevelIntoRange(*image);
  return 1;
}

int WritePictureLevelFile(const char* path, const PictureLevel& image) {
  if (!path) return 0;
  const std::string resolved = plat::ResolvePath(path);
  if (plat::WriteFileAtomic(resolved, &image, sizeof image)) return 1;
  plat::ReportWriteFailure(resolved);
  return 0;
}
