#pragma once
// A picture level as stored in its ".txl" file: ten frames of settings back
// to back, no header. Frame 0 holds the base settings of up to 100 pictures;
// frames 1 to 9 are alternate frames, each a whole second set of settings
// that the loader may take for a picture instead of frame 0. The frame in
// force while a level plays is a copy of frame 0 with the chosen alternates
// copied in picture by picture.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>

constexpr int kLevelPictures = 100;
constexpr int kLevelFrames = 10;
constexpr int kBlendColumns = 50;  // columns of a blend table row; 0..25 are blend modes

// The 50 words of one picture's record.
struct PictureRecord {
  int32_t scrollX;            // 0 "Scrolling X": x offset in the scrolling arena mode
  int32_t scrollY;            // 1 "Scrolling Y"
  int32_t scrollWidth;        // 2 "Scrolling Width"
  int32_t scrollHeight;       // 3 "Scrolling Height"
  int32_t superX;             // 4 "Super X": x offset in the super-scrolling mode
  int32_t superY;             // 5 "Super Y"
  int32_t superWidth;         // 6 "Super Width"
  int32_t superHeight;        // 7 "Super Height"
  int32_t alphaBlending;      // 8 "Alpha Blending": 0 off, else the picture's alpha (sign kept)
  int32_t drawOrder;          // 9 "Draw Order": 0 is drawn first
  int32_t clipToArena;        // 10 "Clip To Arena"
  int32_t usePicture;         // 11 1 = drawn; in frames 1..9: an alternate frame of the picture
  int32_t alternatePictures;  // 12 alternate bitmaps picN_1.bmp .. picN_k.bmp
  int32_t scrollPicture;      // 13 1 = follows the arena's vertical scroll
  int32_t alternateFrame;     // 14 1 = a one-cell alternate bitmap is shown still
  int32_t loadOrder;          // 15 reload group (above 0)
  int32_t dragPicture;        // 16
  int32_t colorBlendsOff;     // 17 1 = no colour blend
  int32_t alphaMinimum;       // 18
  int32_t alphaMaximum;       // 19
  int32_t loadOrderAlt;       // 20 a second reload group
  int32_t spare[29];
};
static_assert(sizeof(PictureRecord) == 200);
static_assert(offsetof(PictureRecord, scrollY) == 4 && offsetof(PictureRecord, scrollWidth) == 8);
static_assert(offsetof(PictureRecord, scrollHeight) == 12 && offsetof(PictureRecord, superX) == 16);
static_assert(offsetof(PictureRecord, superY) == 20 && offsetof(PictureRecord, superWidth) == 24);
static_assert(offsetof(PictureRecord, superHeight) == 28 && offsetof(PictureRecord, alphaBlending) == 32);
static_assert(offsetof(PictureRecord, drawOrder) == 36 && offsetof(PictureRecord, clipToArena) == 40);
static_assert(offsetof(PictureRecord, usePicture) == 44 && offsetof(PictureRecord, alternatePictures) == 48);
static_assert(offsetof(PictureRecord, scrollPicture) == 52 && offsetof(PictureRecord, alternateFrame) == 56);
static_assert(offsetof(PictureRecord, loadOrder) == 60 && offsetof(PictureRecord, dragPicture) == 64);
static_assert(offsetof(PictureRecord, colorBlendsOff) == 68 && offsetof(PictureRecord, alphaMinimum) == 72);
static_assert(offsetof(PictureRecord, alphaMaximum) == 76 && offsetof(PictureRecord, loadOrderAlt) == 80);
static_assert(offsetof(PictureRecord, spare) == 84);

// The 15 words of one picture's effects.
struct EffectBlock {
  float pictureSource;   // N of the bitmap picN.bmp the picture shows
  float particleEffect;  // 0 none, 1 eruption, 2 falling, 3 advanced, 4 up then down, 5 no eruption
  float blendingEffect;  // 1 = the default blending of animated mirrored strips
  uint32_t spare[12];
};
static_assert(sizeof(EffectBlock) == 60);
static_assert(offsetof(EffectBlock, particleEffect) == 4 && offsetof(EffectBlock, blendingEffect) == 8);
static_assert(offsetof(EffectBlock, spare) == 12);

// A screen rectangle outside which a picture is not drawn.
struct ClipBox {
  int32_t clipLeft, clipTop, clipRight, clipBottom;
};
static_assert(sizeof(ClipBox) == 16);

// Every per-picture field of a frame, in file order. A frame puts its title
// before them; the editor's clipboard is the same fields without the title.
#define PEXMORA_PICTURE_FIELDS                                                     \
  int32_t antiAlias[kLevelPictures];                                              \
  uint32_t spareWords[kLevelPictures][10];                                        \
  int32_t pictureCount;                                                           \
  int32_t frameCount[kLevelPictures];     /* "Number Of Frames" */                \
  int32_t absoluteMode[kLevelPictures];   /* 1 whole image, 0 bordered cells */   \
  int32_t rowCount[kLevelPictures];                                               \
  int32_t columnCount[kLevelPictures];                                            \
  int32_t xPosition[kLevelPictures];                                              \
  int32_t yPosition[kLevelPictures];                                              \
  float xVelocity[kLevelPictures];                                                \
  float yVelocity[kLevelPictures];                                                \
  int32_t animationMode[kLevelPictures];  /* 0 still, 1 loop, 2 there and back, 3 occasional run */ \
  int32_t animationSpeed[kLevelPictures]; /* frame units per step */              \
  int32_t width[kLevelPictures];          /* of the picture or a cell in the bitmap */ \
  int32_t height[kLevelPictures];                                                 \
  int32_t scaledWidth[kLevelPictures];    /* drawn on the screen */               \
  int32_t scaledHeight[kLevelPictures];                                           \
  int32_t spareArray[kLevelPictures];                                             \
  int32_t flipMode[kLevelPictures];       /* 0 none, 1/3 horizontal mirror/tile, 2/4 vertical */ \
  ClipBox clipBox[kLevelPictures];                                                \
  PictureRecord pictureRecord[kLevelPictures];                                    \
  int32_t blendTypeEnabled[kLevelPictures][kBlendColumns];                        \
  int32_t blendTable1[kLevelPictures][kBlendColumns];                             \
  int32_t blendAlphaMax[kLevelPictures][kBlendColumns];                           \
  int32_t blendAlphaMin[kLevelPictures][kBlendColumns];                           \
  int32_t blendTable4[kLevelPictures][kBlendColumns];                             \
  int32_t blendTable5[kLevelPictures][kBlendColumns];                             \
  int32_t blendSpeedMin[kLevelPictures][kBlendColumns];                           \
  int32_t blendSpeedMax[kLevelPictures][kBlendColumns];                           \
  EffectBlock effectBlock[kLevelPictures];

struct PictureLevelFrame {
  char title[256];
  PEXMORA_PICTURE_FIELDS
};

// The picture settings without the title: the editor's copy of one picture.
struct PictureClipboard {
  PEXMORA_PICTURE_FIELDS
};

struct PictureLevel {
  PictureLevelFrame frames[kLevelFrames];
};

constexpr size_t kPictureLevelFrameBytes = 198660;
constexpr size_t kPictureLevelBytes = 1986600;
static_assert(std::endian::native == std::endian::little, "level files are raw little-endian images");
static_assert(sizeof(PictureLevelFrame) == kPictureLevelFrameBytes);
static_assert(sizeof(PictureLevel) == kPictureLevelBytes);
static_assert(sizeof(PictureClipboard) == kPictureLevelFrameBytes - 256);
static_assert(offsetof(PictureLevelFrame, antiAlias) == 256);
static_assert(offsetof(PictureLevelFrame, spareWords) == 656);
static_assert(offsetof(PictureLevelFrame, pictureCount) == 4656);
static_assert(offsetof(PictureLevelFrame, frameCount) == 4660);
static_assert(offsetof(PictureLevelFrame, absoluteMode) == 5060);
static_assert(offsetof(PictureLevelFrame, rowCount) == 5460);
static_assert(offsetof(PictureLevelFrame, columnCount) == 5860);
static_assert(offsetof(PictureLevelFrame, xPosition) == 6260);
static_assert(offsetof(PictureLevelFrame, yPosition) == 6660);
static_assert(offsetof(PictureLevelFrame, xVelocity) == 7060);
static_assert(offsetof(PictureLevelFrame, yVelocity) == 7460);
static_assert(offsetof(PictureLevelFrame, animationMode) == 7860);
static_assert(offsetof(PictureLevelFrame, animationSpeed) == 8260);
static_assert(offsetof(PictureLevelFrame, width) == 8660);
static_assert(offsetof(PictureLevelFrame, height) == 9060);
static_assert(offsetof(PictureLevelFrame, scaledWidth) == 9460);
static_assert(offsetof(PictureLevelFrame, scaledHeight) == 9860);
static_assert(offsetof(PictureLevelFrame, spareArray) == 10260);
static_assert(offsetof(PictureLevelFrame, flipMode) == 10660);
static_assert(offsetof(PictureLevelFrame, clipBox) == 11060);
static_assert(offsetof(PictureLevelFrame, pictureRecord) == 12660);
static_assert(offsetof(PictureLevelFrame, blendTypeEnabled) == 32660);
static_assert(offsetof(PictureLevelFrame, blendTable1) == 52660);
static_assert(offsetof(PictureLevelFrame, blendAlphaMax) == 72660);
static_assert(offsetof(PictureLevelFrame, blendAlphaMin) == 92660);
static_assert(offsetof(PictureLevelFrame, blendTable4) == 112660);
static_assert(offsetof(PictureLevelFrame, blendTable5) == 132660);
static_assert(offsetof(PictureLevelFrame, blendSpeedMin) == 152660);
static_assert(offsetof(PictureLevelFrame, blendSpeedMax) == 172660);
static_assert(offsetof(PictureLevelFrame, effectBlock) == 192660);
static_assert(offsetof(PictureClipboard, pictureCount) == 4656 - 256);
static_assert(offsetof(PictureClipboard, effectBlock) == 192660 - 256);
static_assert(offsetof(PictureLevel, frames[1]) == kPictureLevelFrameBytes);

// The pictures of the frame, its count held to 0..100.
int FramePictureCount(const PictureLevelFrame& frame);

// Picture p of the frame to its defaults; the frame's title to zero and its
// pictureCount to 0; every entry of the eight blend tables (all 100
// pictures) to its default.
void ResetPictureSettings(PictureLevelFrame& frame, int p);
// The editor's "Reset Frame": picture p to its defaults but with its
// pictureSource kept, animationSpeed 3 and the clip box 0, 0, 0, 0; title
// and pictureCount stay; all eight blend tables of the frame are reset.
void ResetFramePicture(PictureLevelFrame& frame, int p);
// Every picture of every frame of the image to its defaults.
void ResetPictureLevel(PictureLevel& image);
// Every per-picture field of picture sp of `source` into picture dp of
// `destination`; the destination's animationMode stays when
// keepAnimationMode is not 0. Returns 1.
int CopyFramePicture(const PictureLevelFrame& source, PictureLevelFrame& destination, int sp, int dp,
                     int keepAnimationMode);
// All 100 pictures, then pictureCount, then the title up to its terminator.
void CopyFrame(const PictureLevelFrame& source, PictureLevelFrame& destination);
// The editor's copy and paste of one picture: every per-picture field but
// spareArray. The copy keeps picture p at its own index of the clipboard;
// the paste writes the clipboard's picture `source` into picture
// `destination` of the frame.
void CopyPictureToClipboard(const PictureLevelFrame& frame, PictureClipboard& clipboard, int p);
void PastePictureFromClipboard(const PictureClipboard& clipboard, PictureLevelFrame& frame, int destination,
                               int source);

// Every field of the image that a reader could not take as it is, brought
// into range: each title terminated, each pictureCount held to 0..100, and
// each float (velocities and the effect block) a finite number within
// +-1,000,000: one that is not a number, or infinite, reads as 0, but a
// picture source as -1, which names no bitmap as it did before. Both readers
// of level files, the scenery's and the level editor's, run it.
void BringPictureLevelIntoRange(PictureLevel& image);
// Reads a level file (the path goes through the resolver: '\' and any mix of
// case are fine) into the image: 1 when the file holds a whole level (a
// longer file is read to a level's length), brought into range as above; 0,
// the image untouched and nothing created, when the file is missing,
// unreadable or shorter than a level, with why it was not read in `why`.
int ReadPictureLevelFile(const char* path, PictureLevel* image, std::string* why = nullptr);
// Writes the whole image through a temporary file renamed over the old one;
// 0, said on the error stream, when the write fails.
int WritePictureLevelFile(const char* path, const PictureLevel& image);
