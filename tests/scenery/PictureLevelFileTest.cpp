// The picture level file: its defaults, the copies and resets of pictures
// and frames, the byte-exact round trip and the bad files.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "scenery/PictureLevel.h"
#include "tests/TempFolder.h"

namespace {
namespace PEXMORA_UNITY_ID {

// Checks a fixed-layout picture level in memory and on disk, comparing whole pictures byte by byte
// rather than field by field. Each test starts from a level that was first filled with 0x5A and
// then reset, so a field the reset misses shows up as garbage instead of a lucky zero. Scribble
// then gives a picture recognisable values derived from a seed, the function under test runs, and
// PictureBytes flattens the picture so that two can be compared in one step. The file tests write
// raw images of such levels, damage some of them, and check what the reader refuses, repairs or
// keeps.
std::unique_ptr<PictureLevel> DefaultLevel() {
  auto level = std::make_unique<PictureLevel>();
  std::memset(level.get(), 0x5A, sizeof *level);
  ResetPictureLevel(*level);
  return level;
}

// Every per-picture field of picture p filled with values of its own, so
// that a copy or a reset shows in each of them.
void Scribble(PictureLevelFrame& f, int p, int32_t seed) {
  // Each integer field gets its own offset from the seed, so an expected value can be worked out
  // by hand: seed 10 gives xPosition 27 and animationMode 29. Tests below rely on these sums, so
  // changing an offset here means changing their literals too.
  f.antiAlias[p] = seed + 1;
  for (int k = 0; k < 10; ++k) f.spareWords[p][k] = static_cast<uint32_t>(seed + 2 + k);
  f.frameCount[p] = seed + 13;
  f.absoluteMode[p] = seed + 14;
  f.rowCount[p] = seed + 15;
  f.columnCount[p] = seed + 16;
  f.xPosition[p] = seed + 17;
  f.yPosition[p] = seed + 18;
  f.xVelocity[p] = static_cast<float>(seed) + 0.5f;
  f.yVelocity[p] = static_cast<float>(seed) + 0.25f;
  f.animationMode[p] = seed + 19;
  f.animationSpeed[p] = seed + 20;
  f.width[p] = seed + 21;
  f.height[p] = seed + 22;
  f.scaledWidth[p] = seed + 23;
  f.scaledHeight[p] = seed + 24;
  f.spareArray[p] = seed + 25;
  f.flipMode[p] = seed + 26;
  f.clipBox[p] = ClipBox{seed + 27, seed + 28, seed + 29, seed + 30};
  // The record is filled as 50 raw 32-bit words, which is the 200 bytes PictureBytes reads back,
  // so its unnamed words are covered as well as the named ones.
  auto* words = reinterpret_cast<int32_t*>(&f.pictureRecord[p]);
  for (int k = 0; k < 50; ++k) words[k] = seed + 100 + k;
  // The tables start 100 apart, so with 50 columns their ranges do not meet (200 to 249, 300 to
  // 349 and so on). A copy that mixes up two tables or shifts a column therefore changes the
  // bytes.
  for (int c = 0; c < kBlendColumns; ++c) {
    f.blendTypeEnabled[p][c] = seed + 200 + c;
    f.blendTable1[p][c] = seed + 300 + c;
    f.blendAlphaMax[p][c] = seed + 400 + c;
    f.blendAlphaMin[p][c] = seed + 500 + c;
    f.blendTable4[p][c] = seed + 600 + c;
    f.blendTable5[p][c] = seed + 700 + c;
    f.blendSpeedMin[p][c] = seed + 800 + c;
    f.blendSpeedMax[p][c] = seed + 900 + c;
  }
  // The fraction .75 sets the picture source apart from the velocities, which end in .5 and .25.
  f.effectBlock[p].pictureSource = static_cast<float>(seed) + 0.75f;
  f.effectBlock[p].particleEffect = 3.0f;
  f.effectBlock[p].blendingEffect = 1.0f;
  for (int k = 0; k < 12; ++k) f.effectBlock[p].spare[k] = static_cast<uint32_t>(seed + 1000 + k);
}

// The bytes of every per-picture field of picture p, in file order.
std::vector<uint8_t> PictureBytes(const PictureLevelFrame& f, int p, bool withSpareArray = true,
                                  bool withAnimationMode = true) {
  // The sizes are literal byte counts, not sizeof, so they also pin the layout: 40 is ten spare
  // words, 200 is fifty 4-byte columns, 60 is three floats and twelve spare words. A field added
  // to the frame must be added here too, or the comparisons will not notice it. The two flags
  // leave out fields that some copies deliberately do not carry.
  std::vector<uint8_t> out;
  auto put = [&](const void* v, size_t n) {
    const auto* b = static_cast<const uint8_t*>(v);
    out.insert(out.end(), b, b + n);
  };
  put(&f.antiAlias[p], 4);
  put(f.spareWords[p], 40);
  put(&f.frameCount[p], 4);
  put(&f.absoluteMode[p], 4);
  put(&f.rowCount[p], 4);
  put(&f.columnCount[p], 4);
  put(&f.xPosition[p], 4);
  put(&f.yPosition[p], 4);
  put(&f.xVelocity[p], 4);
  put(&f.yVelocity[p], 4);
  if (withAnimationMode) put(&f.animationMode[p], 4);
  put(&f.animationSpeed[p], 4);
  put(&f.width[p], 4);
  put(&f.height[p], 4);
  put(&f.scaledWidth[p], 4);
  put(&f.scaledHeight[p], 4);
  if (withSpareArray) put(&f.spareArray[p], 4);
  put(&f.flipMode[p], 4);
  put(&f.clipBox[p], 16);
  put(&f.pictureRecord[p], 200);
  put(f.blendTypeEnabled[p], 200);
  put(f.blendTable1[p], 200);
  put(f.blendAlphaMax[p], 200);
  put(f.blendAlphaMin[p], 200);
  put(f.blendTable4[p], 200);
  put(f.blendTable5[p], 200);
  put(f.blendSpeedMin[p], 200);
  put(f.blendSpeedMax[p], 200);
  put(&f.effectBlock[p], 60);
  return out;
}

TEST(PictureLevelFrameTest, DefaultsOfAPicture) {
  auto level = DefaultLevel();
  // A frame and a picture other than the first, so that a reset reaching only index 0 would fail.
  // It also makes the drawOrder default visible, since that is the picture's own index, 7 here,
  // and not a constant.
  const PictureLevelFrame& f = level->frames[3];
  const int p = 7;
  EXPECT_EQ(f.title[0], 0);
  EXPECT_EQ(f.pictureCount, 0);
  struct Field {
    const char* name;
    int32_t value, expected;
  };
  // The blend tables are sampled at different columns, among them the first (0) and the last (49),
  // to show that the defaults run along the whole row.
  const Field fields[] = {
      {"antiAlias", f.antiAlias[p], 0},
      {"frameCount", f.frameCount[p], 1},
      {"absoluteMode", f.absoluteMode[p], 1},
      {"rowCount", f.rowCount[p], 1},
      {"columnCount", f.columnCount[p], 1},
      {"xPosition", f.xPosition[p], 0},
      {"yPosition", f.yPosition[p], 0},
      {"animationMode", f.animationMode[p], 0},
      {"animationSpeed", f.animationSpeed[p], 6},
      {"width", f.width[p], 0},
      {"height", f.height[p], 0},
      {"scaledWidth", f.scaledWidth[p], 0},
      {"scaledHeight", f.scaledHeight[p], 0},
      {"spareArray", f.spareArray[p], 0},
      {"flipMode", f.flipMode[p], 0},
      {"clipLeft", f.clipBox[p].clipLeft, 0},
      {"clipTop", f.clipBox[p].clipTop, 0},
      {"clipRight", f.clipBox[p].clipRight, 800},
      {"clipBottom", f.clipBox[p].clipBottom, 600},
      {"alphaBlending", f.pictureRecord[p].alphaBlending, 0},
      {"drawOrder", f.pictureRecord[p].drawOrder, p},
      {"usePicture", f.pictureRecord[p].usePicture, 0},
      {"scrollPicture", f.pictureRecord[p].scrollPicture, 1},
      {"loadOrder", f.pictureRecord[p].loadOrder, 0},
      {"blendTypeEnabled", f.blendTypeEnabled[p][25], 1},
      {"blendTable1", f.blendTable1[p][0], 1},
      {"blendAlphaMax", f.blendAlphaMax[p][3], 90},
      {"blendAlphaMin", f.blendAlphaMin[p][3], 0},
      {"blendTable4", f.blendTable4[p][49], 90},
      {"blendTable5", f.blendTable5[p][49], 0},
      {"blendSpeedMin", f.blendSpeedMin[p][10], 0},
      {"blendSpeedMax", f.blendSpeedMax[p][10], 100},
  };
  for (const Field& field : fields) EXPECT_EQ(field.value, field.expected) << field.name;
  EXPECT_EQ(f.xVelocity[p], 0.0f);
  EXPECT_EQ(f.effectBlock[p].pictureSource, 0.0f);
  EXPECT_EQ(f.effectBlock[p].particleEffect, 0.0f);
  for (uint32_t w : f.spareWords[p]) EXPECT_EQ(w, 0u);
}

TEST(PictureLevelFrameTest, ResetPictureSettingsClearsTheFrameHeadAndEveryBlendRow) {
  auto level = DefaultLevel();
  PictureLevelFrame& f = level->frames[0];
  // Picture 4 is the one to be reset; picture 60 is a bystander that shows how far the reset
  // reaches beyond its own index.
  Scribble(f, 4, 10);
  Scribble(f, 60, 20);
  std::strcpy(f.title, "Dusk");
  f.pictureCount = 61;
  ResetPictureSettings(f, 4);
  // The reference has to be the same index 4, because drawOrder defaults to the picture's index
  // and would differ for another picture.
  EXPECT_EQ(PictureBytes(f, 4), PictureBytes(DefaultLevel()->frames[0], 4));
  EXPECT_EQ(f.title[0], 0);
  EXPECT_EQ(f.pictureCount, 0);
  // Picture 60 keeps its own fields but not its blend rows.
  EXPECT_EQ(f.xPosition[60], 37);
  // Scribble had put 20 + 400 + 7 = 427 here, so 90 proves that resetting picture 4 rewrote the
  // blend row of picture 60.
  EXPECT_EQ(f.blendAlphaMax[60][7], 90);
  EXPECT_EQ(f.blendSpeedMax[60][7], 100);
}

TEST(PictureLevelFrameTest, ResetFramePictureKeepsTheSourceAndResetsEveryBlendRow) {
  auto level = DefaultLevel();
  PictureLevelFrame& f = level->frames[2];
  Scribble(f, 5, 10);
  Scribble(f, 6, 50);
  std::strcpy(f.title, "Kept");
  f.pictureCount = 9;
  // A snapshot from before the call, used at the end to prove that picture 6 really did change.
  const std::vector<uint8_t> six = PictureBytes(f, 6);
  ResetFramePicture(f, 5);
  EXPECT_STREQ(f.title, "Kept");
  EXPECT_EQ(f.pictureCount, 9);
  // Scribbled as 10 + 0.75 and left alone by the reset, unlike particleEffect, which goes from 3
  // back to 0.
  EXPECT_EQ(f.effectBlock[5].pictureSource, 10.75f);
  // This reset has defaults of its own: speed 3 and an empty clip box, where a fresh level has
  // speed 6 and a clip box of 800 by 600. The two resets are not interchangeable.
  EXPECT_EQ(f.animationSpeed[5], 3);
  EXPECT_EQ(f.clipBox[5].clipRight, 0);
  EXPECT_EQ(f.clipBox[5].clipBottom, 0);
  EXPECT_EQ(f.frameCount[5], 1);
  EXPECT_EQ(f.pictureRecord[5].drawOrder, 5);
  EXPECT_EQ(f.effectBlock[5].particleEffect, 0.0f);
  // Picture 6: its blend rows are the defaults again, every other field stays.
  for (int c = 0; c < kBlendColumns; ++c) {
    EXPECT_EQ(f.blendTypeEnabled[6][c], 1);
    EXPECT_EQ(f.blendAlphaMax[6][c], 90);
  }
  // The expected picture 6 is built by hand: the same scribble with seed 50, then the default
  // blend values laid over it. Full equality then shows that nothing outside the blend rows moved.
  auto fresh = DefaultLevel();
  PictureLevelFrame& expected = fresh->frames[0];
  Scribble(expected, 6, 50);
  for (int c = 0; c < kBlendColumns; ++c) {
    expected.blendTypeEnabled[6][c] = expected.blendTable1[6][c] = 1;
    expected.blendAlphaMax[6][c] = expected.blendTable4[6][c] = 90;
    expected.blendAlphaMin[6][c] = expected.blendTable5[6][c] = expected.blendSpeedMin[6][c] = 0;
    expected.blendSpeedMax[6][c] = 100;
  }
  EXPECT_EQ(PictureBytes(f, 6), PictureBytes(expected, 6));
  // Without this check the test could not tell a reset of the rows from scribbled values that
  // happened to equal the defaults.
  EXPECT_NE(PictureBytes(f, 6), six);
}

TEST(PictureLevelFrameTest, CopyFramePictureCopiesEveryFieldOrKeepsTheAnimationMode) {
  for (const int keep : {0, 1}) {
    auto level = DefaultLevel();
    PictureLevelFrame& from = level->frames[1];
    PictureLevelFrame& to = level->frames[2];
    Scribble(from, 8, 10);
    Scribble(to, 30, 70);
    EXPECT_EQ(CopyFramePicture(from, to, 8, 30, keep), 1);
    // The animation mode is left out of the byte comparison because it depends on the keep flag,
    // and is checked by itself on the next line.
    EXPECT_EQ(PictureBytes(to, 30, true, false), PictureBytes(from, 8, true, false)) << keep;
    // Kept, it is the destination's 70 + 19 = 89; copied, it is the source's 10 + 19 = 29.
    EXPECT_EQ(to.animationMode[30], keep ? 89 : 29) << keep;
    // Writing picture 30 does not raise the frame's count; a caller that adds a picture has to do
    // that itself.
    EXPECT_EQ(to.pictureCount, 0);
  }
}

TEST(PictureLevelFrameTest, CopyFrameStopsTheTitleAtItsTerminator) {
  auto level = DefaultLevel();
  PictureLevelFrame& from = level->frames[0];
  PictureLevelFrame& to = level->frames[1];
  std::memset(from.title, 'x', sizeof from.title);
  // Twelve bytes: four letters, the terminator at index 4 and seven letters behind it. A copy of
  // the whole array would carry the "garbage" over the 'y' at index 5.
  std::memcpy(from.title, "Moon\0garbage", 12);
  std::memset(to.title, 'y', sizeof to.title);
  from.pictureCount = 12;
  // With a count of 12, pictures 0 and 11 are the first and last in use and 99 lies far beyond.
  // All three must arrive, so the copy does not stop at pictureCount.
  for (int p : {0, 11, 99}) Scribble(from, p, p);
  CopyFrame(from, to);
  EXPECT_STREQ(to.title, "Moon");
  EXPECT_EQ(to.title[5], 'y');  // behind the terminator: nothing copied
  EXPECT_EQ(to.pictureCount, 12);
  for (int p : {0, 11, 99}) EXPECT_EQ(PictureBytes(to, p), PictureBytes(from, p)) << p;
}

TEST(PictureLevelFrameTest, TheClipboardCarriesAPictureButItsSpareArray) {
  auto level = DefaultLevel();
  PictureLevelFrame& f = level->frames[0];
  Scribble(f, 3, 10);
  Scribble(f, 40, 90);
  auto clipboard = std::make_unique<PictureClipboard>();
  // Zeroed first, so that the 0 expected in spareArray below means the copy left it alone; the
  // source holds 10 + 25 = 35.
  std::memset(clipboard.get(), 0, sizeof *clipboard);
  CopyPictureToClipboard(f, *clipboard, 3);
  EXPECT_EQ(clipboard->xPosition[3], 27);
  EXPECT_EQ(clipboard->spareArray[3], 0);
  std::strcpy(f.title, "Same");
  f.pictureCount = 41;
  // The destination index comes before the clipboard index: slot 3 is pasted onto picture 40.
  PastePictureFromClipboard(*clipboard, f, 40, 3);
  EXPECT_EQ(PictureBytes(f, 40, false), PictureBytes(f, 3, false));
  EXPECT_EQ(f.spareArray[40], 115);  // the destination's own
  EXPECT_STREQ(f.title, "Same");
  EXPECT_EQ(f.pictureCount, 41);
}

class PictureLevelFileTest : public TempFolderTest {};

TEST_F(PictureLevelFileTest, AWrittenLevelComesBackByteForByte) {
  auto level = DefaultLevel();
  std::strcpy(level->frames[0].title, "Round trip");
  level->frames[0].pictureCount = 3;
  // Each frame gets a different picture and seed, so frames written or read in the wrong order
  // would not compare equal. The velocities and counts stay within the limits the reader enforces,
  // so its repairs leave these bytes alone.
  for (int f = 0; f < kLevelFrames; ++f) Scribble(level->frames[f], f * 9, f * 31);
  ASSERT_EQ(WritePictureLevelFile("ZelArt/My Levels/Trip/trip.txl", *level), 1);
  EXPECT_EQ(std::filesystem::file_size("ZelArt/My Levels/Trip/trip.txl"), kPictureLevelBytes);
  auto back = std::make_unique<PictureLevel>();
  // Backslashes and different letter case on purpose: the reader must find the file under a
  // spelling other than the one it was written with.
  ASSERT_EQ(ReadPictureLevelFile("zelart\\my levels\\trip\\TRIP.txl", back.get()), 1);
  EXPECT_EQ(std::memcmp(back.get(), level.get(), kPictureLevelBytes), 0);
}

TEST_F(PictureLevelFileTest, BadFilesAreRefusedOrHeldInRange) {
  auto good = DefaultLevel();
  good->frames[0].pictureCount = 4;
  const auto* bytes = reinterpret_cast<const uint8_t*>(good.get());
  const std::vector<uint8_t> whole(bytes, bytes + kPictureLevelBytes);
  struct Case {
    const char* name;
    std::function<std::vector<uint8_t>()> make;  // nullptr result: no file
    bool present;
    int read;
    int pictureCount0, pictureCount9;
  };
  // Each damaged file starts from a new copy of the good image, so one case cannot leak into the
  // next.
  auto with = [&](auto change) {
    std::vector<uint8_t> v = whole;
    change(v);
    return v;
  };
  const auto count = [](std::vector<uint8_t>& v, int frame, int32_t n) {
    // 4656 is the offset of pictureCount within a frame: 256 title bytes, 100 antiAlias words
    // (400) and 100 groups of ten spare words (4000). Moving a field ahead of it breaks this
    // number.
    std::memcpy(v.data() + frame * kPictureLevelFrameBytes + 4656, &n, 4);
  };
  // A refused file uses -1 for both counts, which are not compared then. For accepted files, frame
  // 0 shows the upper limit (500 becomes 100) and frame 9 the lower one (-7 becomes 0).
  const Case cases[] = {
      {"missing", [] { return std::vector<uint8_t>{}; }, false, 0, -1, -1},
      {"empty", [] { return std::vector<uint8_t>{}; }, true, 0, -1, -1},
      {"one byte short", [&] { return std::vector<uint8_t>(whole.begin(), whole.end() - 1); }, true, 0, -1, -1},
      {"longer: read to a level's length",
       [&] { return with([](std::vector<uint8_t>& v) { v.insert(v.end(), 5000, 0xEE); }); }, true, 1, 4, 0},
      {"counts above 100 and below 0",
       [&] { return with([&](std::vector<uint8_t>& v) { count(v, 0, 500); count(v, 9, -7); }); }, true, 1, 100,
       0},
      {"largest count", [&] { return with([&](std::vector<uint8_t>& v) { count(v, 0, INT32_MAX); }); }, true, 1,
       100, 0},
  };
  for (const Case& c : cases) {
    // The previous case's file has to go, or the "missing" case would depend on where it stands in
    // the table.
    std::filesystem::remove("level.txl");
    if (c.present) WriteBytes("level.txl", c.make());
    auto image = std::make_unique<PictureLevel>();
    // A known pattern in the image lets the refused cases show that the reader writes nothing into
    // it before it has accepted the file, even one that is a single byte short.
    std::memset(image.get(), 0x33, sizeof *image);
    EXPECT_EQ(ReadPictureLevelFile("level.txl", image.get()), c.read) << c.name;
    EXPECT_EQ(std::filesystem::exists("level.txl"), c.present) << c.name << ": nothing is created";
    if (c.read) {
      EXPECT_EQ(image->frames[0].pictureCount, c.pictureCount0) << c.name;
      EXPECT_EQ(image->frames[9].pictureCount, c.pictureCount9) << c.name;
    } else {
      EXPECT_EQ(image->frames[0].pictureCount, 0x33333333) << c.name << ": the image is untouched";
    }
  }
}

TEST_F(PictureLevelFileTest, TitlesWithoutTerminatorAreCutAtTheirLastByte) {
  auto level = DefaultLevel();
  for (PictureLevelFrame& f : level->frames) std::memset(f.title, 'T', sizeof f.title);
  const auto* bytes = reinterpret_cast<const uint8_t*>(level.get());
  WriteBytes("t.txl", std::vector<uint8_t>(bytes, bytes + kPictureLevelBytes));
  auto back = std::make_unique<PictureLevel>();
  ASSERT_EQ(ReadPictureLevelFile("t.txl", back.get()), 1);
  // The title has 256 bytes, so giving up the last one for the terminator leaves 255 letters.
  // Every frame is checked, not just the first.
  for (const PictureLevelFrame& f : back->frames) EXPECT_EQ(std::strlen(f.title), 255u);
}

// Floats that no reader could cast to a whole number (a NaN picture source
// reaches the editor's help line as "Pic%d") read in range: a value that is
// no number as 0, or a picture source as -1, which names no bitmap as
// before; the rest held to +-1,000,000, and a value within that kept.
TEST_F(PictureLevelFileTest, FloatsThatNoReaderCouldTakeReadInRange) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  using Field = std::function<float&(PictureLevelFrame&)>;
  // Each accessor returns a reference, so the same function plants the value before the write and
  // fetches it after the read.
  const Field source = [](PictureLevelFrame& f) -> float& { return f.effectBlock[7].pictureSource; };
  const Field effect = [](PictureLevelFrame& f) -> float& { return f.effectBlock[7].particleEffect; };
  const Field blending = [](PictureLevelFrame& f) -> float& { return f.effectBlock[7].blendingEffect; };
  const Field xSpeed = [](PictureLevelFrame& f) -> float& { return f.xVelocity[7]; };
  const Field ySpeed = [](PictureLevelFrame& f) -> float& { return f.yVelocity[7]; };
  struct Case {
    const char* what;
    Field field;
    float stored, read;
  } cases[] = {
      {"NaN picture source", source, nan, -1.0f},
      {"infinite picture source", source, inf, -1.0f},
      {"picture source beyond the ints", source, 3.0e30f, 1.0e6f},
      {"picture source far below", source, -4.0e12f, -1.0e6f},
      {"picture source 12", source, 12.0f, 12.0f},
      {"picture source 100000 (no bitmap)", source, 100000.0f, 100000.0f},
      {"NaN particle effect", effect, nan, 0.0f},
      {"particle effect 3", effect, 3.0f, 3.0f},
      {"infinite blending effect", blending, -inf, 0.0f},
      {"NaN x velocity", xSpeed, nan, 0.0f},
      {"huge y velocity", ySpeed, 1.0e30f, 1.0e6f},
      {"y velocity -2.5", ySpeed, -2.5f, -2.5f},
  };
  for (const Case& c : cases) {
    auto level = DefaultLevel();
    // Planted in every frame, so a repair that covers only the first frame would fail.
    for (PictureLevelFrame& f : level->frames) c.field(f) = c.stored;
    const auto* bytes = reinterpret_cast<const uint8_t*>(level.get());
    WriteBytes("floats.txl", std::vector<uint8_t>(bytes, bytes + kPictureLevelBytes));
    auto back = std::make_unique<PictureLevel>();
    ASSERT_EQ(ReadPictureLevelFile("floats.txl", back.get()), 1) << c.what;
    for (PictureLevelFrame& f : back->frames) {
      // A NaN that slipped through fails here too, since it equals nothing. Infinities count as no
      // number and become 0 or -1, not the 1,000,000 limit.
      EXPECT_EQ(c.field(f), c.read) << c.what;
      EXPECT_EQ(static_cast<int64_t>(c.field(f)), static_cast<int64_t>(c.read)) << c.what;
    }
  }
}

TEST_F(PictureLevelFileTest, AFailedWriteIsReported) {
  auto level = DefaultLevel();
  // A folder of that name makes opening the file for writing fail. The write must return 0 and
  // leave the folder in place.
  std::filesystem::create_directories("taken.txl");  // a folder in the file's place
  EXPECT_EQ(WritePictureLevelFile("taken.txl", *level), 0);
  EXPECT_TRUE(std::filesystem::is_directory("taken.txl"));
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
