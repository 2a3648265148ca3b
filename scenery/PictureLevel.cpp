// The operations on the frames of a picture level: defaults, resets and the
// copies of one picture or a whole frame. They touch nothing but the frames
// they are given (the asset maker builds its level with them as well).
#include "scenery/PictureLevel.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace {

bool ValidPicture(int p) { return p >= 0 && p < kLevelPictures; }

// The default of every entry of the eight blend tables, in table order.
constexpr int32_t kBlendDefaults[8] = {1, 1, 90, 0, 90, 0, 0, 100};

template <class Frame>
int32_t (*BlendTable(Frame& f, int k))[kBlendColumns] {
  switch (k) {
    case 0: return f.blendTypeEnabled;
    case 1: return f.blendTable1;
    case 2: return f.blendAlphaMax;
    case 3: return f.blendAlphaMin;
    case 4: return f.blendTable4;
    case 5: return f.blendTable5;
    case 6: return f.blendSpeedMin;
    default: return f.blendSpeedMax;
  }
}

template <class Frame>
const int32_t (*BlendTable(const Frame& f, int k))[kBlendColumns] {
  return BlendTable(const_cast<Frame&>(f), k);
}

void ResetBlendTables(PictureLevelFrame& f) {
  for (int k = 0; k < 8; ++k) {
    int32_t (*t)[kBlendColumns] = BlendTable(f, k);
    std::fill(&t[0][0], &t[0][0] + kLevelPictures * kBlendColumns, kBlendDefaults[k]);
  }
}

void ResetPicture(PictureLevelFrame& f, int p) {
  f.antiAlias[p] = 0;
  std::fill(std::begin(f.spareWords[p]), std::end(f.spareWords[p]), 0u);
  f.frameCount[p] = 1;
  f.absoluteMode[p] = 1;
  f.rowCount[p] = 1;
  f.columnCount[p] = 1;
  f.xPosition[p] = 0;
  f.yPosition[p] = 0;
  f.xVelocity[p] = 0.0f;
  f.yVelocity[p] = 0.0f;
  f.animationMode[p] = 0;
  f.animationSpeed[p] = 6;
  f.width[p] = 0;
  f.height[p] = 0;
  f.scaledWidth[p] = 0;
  f.scaledHeight[p] = 0;
  f.spareArray[p] = 0;
  f.flipMode[p] = 0;
  f.clipBox[p] = ClipBox{0, 0, 800, 600};
  f.pictureRecord[p] = PictureRecord{};
  f.pictureRecord[p].drawOrder = p;
  f.pictureRecord[p].scrollPicture = 1;
  f.effectBlock[p] = EffectBlock{};
}

// Every per-picture field of picture sp of `s` into picture dp of `d`; the
// title and pictureCount are no picture's.
template <class Source, class Destination>
void CopyPictureFields(const Source& s, Destination& d, int sp, int dp, bool withSpareArray,
                       bool keepAnimationMode) {
  d.antiAlias[dp] = s.antiAlias[sp];
  std::memcpy(d.spareWords[dp], s.spareWords[sp], sizeof d.spareWords[dp]);
  d.frameCount[dp] = s.frameCount[sp];
  d.absoluteMode[dp] = s.absoluteMode[sp];
  d.rowCount[dp] = s.rowCount[sp];
  d.columnCount[dp] = s.columnCount[sp];
  d.xPosition[dp] = s.xPosition[sp];
  d.yPosition[dp] = s.yPosition[sp];
  d.xVelocity[dp] = s.xVelocity[sp];
  d.yVelocity[dp] = s.yVelocity[sp];
  if (!keepAnimationMode) d.animationMode[dp] = s.animationMode[sp];
  d.animationSpeed[dp] = s.animationSpeed[sp];
  d.width[dp] = s.width[sp];
  d.height[dp] = s.height[sp];
  d.scaledWidth[dp] = s.scaledWidth[sp];
  d.scaledHeight[dp] = s.scaledHeight[sp];
  if (withSpareArray) d.spareArray[dp] = s.spareArray[sp];
  d.flipMode[dp] = s.flipMode[sp];
  d.clipBox[dp] = s.clipBox[sp];
  d.pictureRecord[dp] = s.pictureRecord[sp];
  for (int k = 0; k < 8; ++k) {
    std::memcpy(BlendTable(d, k)[dp], BlendTable(s, k)[sp], sizeof(int32_t) * kBlendColumns);
  }
  d.effectBlock[dp] = s.effectBlock[sp];
}

}  // namespace

int FramePictureCount(const PictureLevelFrame& frame) {
  return std::clamp(frame.pictureCount, 0, kLevelPictures);
}

void ResetPictureSettings(PictureLevelFrame& frame, int p) {
  if (!ValidPicture(p)) return;
  ResetPicture(frame, p);
  std::memset(frame.title, 0, sizeof frame.title);
  frame.pictureCount = 0;
  ResetBlendTables(frame);
}

void ResetFramePicture(PictureLevelFrame& frame, int p) {
  if (!ValidPicture(p)) return;
  const float source = frame.effectBlock[p].pictureSource;
  ResetPicture(frame, p);
  frame.effectBlock[p].pictureSource = source;
  frame.animationSpeed[p] = 3;
  frame.clipBox[p] = ClipBox{0, 0, 0, 0};
  ResetBlendTables(frame);
}

void ResetPictureLevel(PictureLevel& image) {
  // Every picture of a frame through ResetPictureSettings leaves what one
  // pass leaves: the pictures' defaults, no title, no pictures, the tables.
  for (PictureLevelFrame& f : image.frames) {
    for (int p = 0; p < kLevelPictures; ++p) ResetPicture(f, p);
    std::memset(f.title, 0, sizeof f.title);
    f.pictureCount = 0;
    ResetBlendTables(f);
  }
}

int CopyFramePicture(const PictureLevelFrame& source, PictureLevelFrame& destination, int sp, int dp,
                     int keepAnimationMode) {
  if (!ValidPicture(sp) || !ValidPicture(dp)) return 1;
  CopyPictureFields(source, destination, sp, dp, true, keepAnimationMode != 0);
  return 1;
}

void CopyFrame(const PictureLevelFrame& source, PictureLevelFrame& destination) {
  if (&source == &destination) return;
  for (int p = 0; p < kLevelPictures; ++p) CopyPictureFields(source, destination, p, p, true, false);
  destination.pictureCount = source.pictureCount;
  // The title as a string: what lies behind its terminator stays behind.
  const size_t n = strnlen(source.title, sizeof source.title - 1);
  std::memcpy(destination.title, source.title, n);
  destination.title[n] = '\0';
}

void CopyPictureToClipboard(const PictureLevelFrame& frame, PictureClipboard& clipboard, int p) {
  if (!ValidPicture(p)) return;
  CopyPictureFields(frame, clipboard, p, p, false, false);
}

void PastePictureFromClipboard(const PictureClipboard& clipboard, PictureLevelFrame& frame, int destination,
                               int source) {
  if (!ValidPicture(source) || !ValidPicture(destination)) return;
  CopyPictureFields(clipboard, frame, source, destination, false, false);
}
