// Reading and writing a picture level's ".txl" file whole.
#include <algorithm>
#include <cstring>

#include "platform/Files.h"
#include "scenery/PictureLevel.h"

int ReadPictureLevelFile(const char* path, PictureLevel* image) {
  if (!path || !image) return 0;
  const auto bytes = plat::ReadFileBytes(plat::ResolvePath(path), kPictureLevelBytes);
  if (!bytes || bytes->size() < kPictureLevelBytes) return 0;
  std::memcpy(image, bytes->data(), kPictureLevelBytes);
  for (PictureLevelFrame& f : image->frames) {
    f.title[sizeof f.title - 1] = '\0';
    f.pictureCount = FramePictureCount(f);
  }
  return 1;
}

int WritePictureLevelFile(const char* path, const PictureLevel& image) {
  if (!path) return 0;
  const std::string resolved = plat::ResolvePath(path);
  if (plat::WriteFileAtomic(resolved, &image, sizeof image)) return 1;
  plat::ReportWriteFailure(resolved);
  return 0;
}
