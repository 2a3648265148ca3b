// Loading a picture level: the file in force, the frames and bitmaps drawn
// at random, the sprites of each mode, the alpha and blend rules, and the
// bad levels and files that must load as something sensible.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <functional>
#include <map>
#include <vector>
#include <string>

#include "platform/Mixer.h"
#include "tests/scenery/SceneryFixture.h"
#include "tools/WavWriter.h"

namespace {
namespace PEXMORA_UNITY_ID {

// Each test puts a picture level and its bitmaps on disk, loads them through the scenery object,
// and checks the sprites, random draws and arena values that result. The usual path is to fill the
// level in memory with Still, Animated and Frame, save it with WriteLevel, then call Load; the
// load takes its level from the file, so a change made in memory counts only once it is written.
// Draws at random are tested by loading many times and checking ranges or counts. Settings such as
// gSmallMode are globals, so a test that changes one for its own ends puts it back.
class LevelLoadTest : public SceneryTest {};

// The level's bytes as its file holds them.
std::vector<uint8_t> Bytes(const PictureLevel& level) {
  // The parameter is a reference, so sizeof gives the size of the whole level structure and not
  // that of a pointer.
  std::vector<uint8_t> out(sizeof level);
  std::memcpy(out.data(), &level, sizeof level);
  return out;
}

// Animation 0 of the sprite, up to its end mark.
std::vector<int> Sequence(const BOB& bob) {
  std::vector<int> out;
  // A null animation gives an empty list, and the limit of 1000 ends the walk if the -1 mark is
  // not found, so a bad sequence fails a comparison instead of filling memory.
  for (const int32_t* a = bob.animations[0]; a && *a != -1 && out.size() < 1000; ++a) out.push_back(*a);
  return out;
}

TEST_F(LevelLoadTest, TheLevelOfTheTablesIsReadAndItsPicturesBecomeSprites) {
  // The arguments are the picture's slot, the number in its bitmap's name, then x, y, width and
  // height. Slot and bitmap number are separate: several slots may show the same pic0.bmp.
  Still(0, 0, 10, 20, 40, 30);
  Still(1, 1, 100, 120, 16, 8);
  Frame().clipBox[1] = ClipBox{5, 6, 700, 500};
  Bitmap("pic0.bmp", Solid(40, 30, 0x1234));
  Bitmap("pic1.bmp", Solid(16, 8, 0x4321));
  WriteLevel();
  gLevelNumber = 2;  // a built-in number: the picture levels start above them
  ASSERT_EQ(Load(), 1);
  // The 2 set above must be gone after the load, or later code would take the level for a built-in
  // one.
  EXPECT_EQ(gLevelNumber, kLevel);
  EXPECT_EQ(scenery->lastPicture, 1);
  EXPECT_EQ(scenery->freshLoad, 1u);
  const BOB& a = scenery->pictureBobs[0];
  EXPECT_EQ((std::array<int, 4>{a.x, a.y, a.width, a.height}), (std::array<int, 4>{10, 20, 40, 30}));
  EXPECT_EQ(SpritePixel(0, 5, 5), 0x1234);
  EXPECT_EQ(SpritePixel(1, 3, 3), 0x4321);
  EXPECT_EQ(scenery->clipRects[1], (Rect{5, 6, 700, 500}));
  // The work sprites beside each picture, of its size.
  EXPECT_EQ(scenery->blendBobs[1].width, 16);
  EXPECT_EQ(scenery->alphaWorkBobs[1].height, 8);
  // The 120 x 120 sample sprite, the arena rectangle and the colour sample request.
  EXPECT_EQ(scenery->sampleBob.width, 120);
  const Arena& ar = *arena;
  // The rectangle holds edges and not sizes: the right edge is the cell size times the columns,
  // plus the origin, and the bottom edge is built the same way from the rows.
  EXPECT_EQ(scenery->arenaRect,
            (Rect{scenery->arenaScreenX, ar.originY, ar.cellSize * ar.columns + ar.originX,
                  ar.cellSize * ar.rows + ar.originY}));
  EXPECT_EQ(scenery->arenaRectAtLoad, scenery->arenaRect);
  EXPECT_EQ(ar.colorSampleRequest, 1u);
}

TEST_F(LevelLoadTest, PicturesAboveTheThirtiethKeepTheirOwnClipBoxes) {
  for (int p = 0; p < 40; ++p) {
    // Every picture gets a box that no other has, for example 29 to 30, 429, 329 for picture 29,
    // so a box taken from the wrong slot shows up. Slots 29 and 30 lie on the two sides of the
    // limit of thirty.
    Still(p, 0, 0, 0, 4, 4);
    Frame().clipBox[p] = ClipBox{p, p + 1, 400 + p, 300 + p};
  }
  Bitmap("pic0.bmp", Solid(4, 4, 0x1111));
  WriteLevel();
  ASSERT_EQ(Load(), 1);
  for (int p : {0, 29, 30, 39}) EXPECT_EQ(scenery->clipRects[p], (Rect{p, p + 1, 400 + p, 300 + p})) << p;
}

TEST_F(LevelLoadTest, AMissingOrShortFileIsALevelWithNoPicturesAndNothingIsCreated) {
  // A level with a picture first, so that a refused file cannot leave it in use.
  Still(0, 0, 0, 0, 8, 8);
  Bitmap("pic0.bmp", Solid(8, 8, 0x2222));
  WriteLevel();
  ASSERT_EQ(Load(), 1);
  ASSERT_EQ(scenery->PictureCount(), 1);

  struct Case {
    const char* what;
    std::function<void()> make;
  };
  const std::string file = "zelart/level edit/levelinfo.txl";
  const Case cases[] = {
      {"missing", [&] { std::filesystem::remove(file); }},
      {"empty", [&] { WriteBytes(file, {}); }},
      {"one byte short", [&] {
         // A level takes 1986600 bytes, so this file holds 1986599: even one byte too few must
         // refuse the whole file.
         std::vector<uint8_t> bytes = Bytes(*level);
         bytes.pop_back();
         WriteBytes(file, bytes);
       }},
  };
  for (const Case& c : cases) {
    // The earlier case has removed or cut the file, so a good one is written and loaded again. The
    // count then has to fall from 1 to 0 within each case.
    WriteLevel();
    ASSERT_EQ(Load(), 1);
    ASSERT_EQ(scenery->PictureCount(), 1) << c.what;
    c.make();
    // The state of the file is noted before the load, to show afterwards that the load neither
    // created nor resized it. The size is asked only of a file that exists, since file_size throws
    // otherwise.
    const bool existed = std::filesystem::exists(file);
    const auto size = existed ? std::filesystem::file_size(file) : 0;
    // A level file that cannot be read still counts as a load that succeeded, with no pictures.
    // Only a bitmap needed by an animated picture ends a load with 0 in these tests.
    EXPECT_EQ(Load(), 1) << c.what;
    EXPECT_EQ(scenery->PictureCount(), 0) << c.what;
    EXPECT_EQ(scenery->levelImage.frames[0].pictureCount, 0) << c.what;
    EXPECT_EQ(scenery->lastPicture, -1) << c.what;
    EXPECT_EQ(scenery->pictureBobs[0].frames[0], nullptr) << c.what;
    EXPECT_EQ(std::filesystem::exists(file), existed) << c.what;
    if (existed) {
      EXPECT_EQ(std::filesystem::file_size(file), size) << c.what;
    }
    // Drawing it draws nothing.
    Render();
    // The point lies inside the 8 x 8 picture of the good level, so a sprite left over from it
    // would show 0x2222 here.
    EXPECT_EQ(At(4, 4), kBack) << c.what;
  }
}

// A level that does not read is shown without pictures, and that is said on
// the error stream once a run for each file: which file, and why.
TEST_F(LevelLoadTest, ALevelThatDoesNotReadIsSaidOnceWithItsFileAndWhy) {
  struct Case {
    const char* file;
    std::function<void(const std::string&)> make;
    const char* why;
  };
  const Case cases[] = {
      {"zelart/level edit/short.txl", [](const std::string& f) { WriteBytes(f, std::vector<uint8_t>(1000, 0)); },
       "it holds 1000 bytes, fewer than a level's 1986600"},
      {"zelart/level edit/missing.txl", [](const std::string&) {}, "it is missing"},
      {"zelart/level edit/folder.txl", [](const std::string& f) { std::filesystem::create_directories(f); },
       "a folder is in its place"},
  };
  for (const Case& c : cases) {
    // The path goes into the table entry of the level that the tests load, which makes the next
    // Load read this file. The entry is treated as 64 characters, the end mark included.
    std::snprintf(gLevelFiles[kLevel], 64, "%s", c.file);
    c.make(c.file);
    // Both loads run inside one capture, so that a message repeated by the second load would be
    // found in the same text.
    testing::internal::CaptureStderr();
    EXPECT_EQ(Load(), 1) << c.file;
    EXPECT_EQ(Load(), 1) << c.file;
    const std::string said = testing::internal::GetCapturedStderr();
    const std::string line = std::string("The picture level ") + c.file + " could not be read (" + c.why +
                             "): it is shown without its pictures.\n";
    const size_t at = said.find(line);
    EXPECT_NE(at, std::string::npos) << said;
    // The search starts one character after the first find, so it can only meet a second copy. If
    // the line was not there at all, npos + 1 wraps to 0, this check passes and only the one above
    // fails.
    EXPECT_EQ(said.find(line, at + 1), std::string::npos) << "said twice: " << said;
    EXPECT_EQ(scenery->PictureCount(), 0) << c.file;
  }
}

TEST_F(LevelLoadTest, ALongerFileIsReadToTheLevelsLengthAndCountsAreHeldTo100) {
  // The count is far above the 100 records there are, so it must be cut to 100 before anything
  // uses it as a loop limit. The last picture is then 99.
  Frame().pictureCount = 250;
  // With every picture turned off no bitmap is needed, and the test is about the count alone.
  for (int p = 0; p < kLevelPictures; ++p) Frame().pictureRecord[p].usePicture = 0;
  // The level fills the front of the buffer and 5000 bytes of 0xEE stay behind it. The load must
  // stop at the level's own length and ignore that tail.
  std::vector<uint8_t> bytes(sizeof(PictureLevel) + 5000, 0xEE);
  std::memcpy(bytes.data(), level.get(), sizeof(PictureLevel));
  WriteBytes("zelart/level edit/levelinfo.txl", bytes);
  ASSERT_EQ(Load(), 1);
  EXPECT_EQ(scenery->PictureCount(), 100);
  EXPECT_EQ(scenery->lastPicture, 99);
  Render();  // every one of the 100 pictures is visited without reaching past them
  // A negative count is held at the other end, to 0.
  Frame().pictureCount = -7;
  WriteLevel();
  ASSERT_EQ(Load(), 1);
  EXPECT_EQ(scenery->PictureCount(), 0);
}

TEST_F(LevelLoadTest, AListedLevelIsReadFromItsFolderWithBackslashes) {
  Still(0, 3, 0, 0, 6, 6);
  // The file is written under a lower-case path with forward slashes, while the list entry below
  // names the folder in mixed case with backslashes and the level without its extension. The load
  // has to bring the two together, and to find pic3.bmp in that same folder.
  ASSERT_EQ(WritePictureLevelFile("zelart/my levels/night/dusk.txl", *level), 1);
  WriteBytes("zelart/my levels/night/pic3.bmp", Solid(6, 6, 0x3333));
  LevelListEntry entry{};
  std::snprintf(entry.name, sizeof entry.name, "dusk");
  std::snprintf(entry.folder, sizeof entry.folder, "ZelArt\\My Levels\\night");
  // LoadLevel is called directly here, so the level in use is freed first; -1 as the second
  // argument means the whole level and not one picture.
  scenery->FreeLevel(0, -1);
  ASSERT_EQ(scenery->LoadLevel(-1, 0, -1, &entry), 1);
  EXPECT_EQ(scenery->PictureCount(), 1);
  EXPECT_EQ(SpritePixel(0, 1, 1), 0x3333);
}

TEST_F(LevelLoadTest, BitmapNamesFollowTheFrameAndTheAlternate) {
  // With alternatePictures 2 each of the three bitmaps comes about one time
  // in three; with frame 2 forced the names carry its number first.
  Still(3, 3, 0, 0, 4, 4);
  Frame().pictureRecord[3].alternatePictures = 2;
  // The copy is made after alternatePictures is set, so that frame 2 offers the same three bitmaps
  // as the base frame.
  Frame(2) = Frame();
  Frame(2).pictureRecord[3].usePicture = 1;
  // Each bitmap is one plain colour, so a single pixel tells which file was read. The colours rise
  // by 0x0101 in the order of the alternates: frame 2 starts at 0x0404, and its alternate 1 is
  // 0x0404 + 0x0101 = 0x0505, which is 2_pic3_1.bmp.
  const std::map<uint16_t, std::string> bitmaps = {
      {0x0101, "pic3.bmp"},   {0x0202, "pic3_1.bmp"},   {0x0303, "pic3_2.bmp"},
      {0x0404, "2_pic3.bmp"}, {0x0505, "2_pic3_1.bmp"}, {0x0606, "2_pic3_2.bmp"}};
  for (const auto& [colour, name] : bitmaps) Bitmap(name, Solid(4, 4, colour));
  WriteLevel();
  struct Case {
    int forcedFrame;
    uint16_t first;
  };
  for (const Case c : {Case{0, 0x0101}, Case{2, 0x0404}}) {
    scenery->forcedFrame[3] = c.forcedFrame;
    std::map<uint16_t, int> seen;
    // With three equal chances, 300 loads give about 100 of each. The spread of such a count is
    // about 8, so the limits of 70 and 130 lie more than three spreads away and seldom fail by
    // chance.
    for (int i = 0; i < 300; ++i) {
      ASSERT_EQ(Load(), 1);
      ++seen[SpritePixel(3)];
    }
    ASSERT_EQ(seen.size(), 3u) << c.forcedFrame;
    for (uint16_t k = 0; k < 3; ++k) {
      const uint16_t colour = static_cast<uint16_t>(c.first + 0x0101 * k);
      EXPECT_GT(seen[colour], 70) << bitmaps.at(colour);
      EXPECT_LT(seen[colour], 130) << bitmaps.at(colour);
    }
  }
  // A forced alternate is always taken.
  scenery->forcedFrame[3] = 0;
  // Alternate 2 of the base frame is pic3_2.bmp, the only bitmap filled with 0x0303.
  scenery->forcedAlternate[3] = 2;
  for (int i = 0; i < 10; ++i) {
    ASSERT_EQ(Load(), 1);
    EXPECT_EQ(SpritePixel(3), 0x0303);
  }
}

TEST_F(LevelLoadTest, TheBaseFrameAndEachEnabledAlternateAreEquallyLikely) {
  Still(0, 0, 0, 0, 4, 4);
  Still(1, 1, 0, 0, 4, 4);
  Bitmap("pic0.bmp", Solid(4, 4, 0x0101));
  Bitmap("pic1.bmp", Solid(4, 4, 0x0202));
  // Picture 0 has alternate frames 3 and 7 (at their own places); picture 1 none.
  for (int f : {3, 7}) {
    Frame(f) = Frame();
    // Picture 1 is turned off in both alternate frames, so it has nothing to choose from and must
    // stay on frame 0 without being marked.
    Frame(f).pictureRecord[1].usePicture = 0;
    // The x position names the frame it came from: 0 for the base frame, 30 for frame 3 and 70 for
    // frame 7. The bitmaps cannot tell them apart, as they share one colour.
    Frame(f).xPosition[0] = 10 * f;
    Bitmap(std::to_string(f) + "_pic0.bmp", Solid(4, 4, 0x0101));
  }
  // The other frames are turned off one by one for both pictures, which leaves exactly three
  // choices for picture 0: frames 0, 3 and 7.
  for (int f = 1; f < kLevelFrames; ++f) {
    if (f != 3 && f != 7) Frame(f).pictureRecord[0].usePicture = Frame(f).pictureRecord[1].usePicture = 0;
  }
  WriteLevel();
  std::map<int, int> seen;
  for (int i = 0; i < 300; ++i) {
    ASSERT_EQ(Load(), 1);
    const FrameChoice c = scenery->frameChoice[0];
    // The mark is set whenever there was a choice to make, even if the draw fell on the base frame
    // 0.
    EXPECT_EQ(c.alternateUsed, 1u);
    EXPECT_EQ(scenery->pictureBobs[0].x, 10 * c.frame);
    ++seen[c.frame];
    EXPECT_EQ(scenery->frameChoice[1].alternateUsed, 0u);
    EXPECT_EQ(scenery->frameChoice[1].frame, 0);
  }
  ASSERT_EQ(seen.size(), 3u);
  for (int f : {0, 3, 7}) {
    EXPECT_GT(seen[f], 70) << f;
    EXPECT_LT(seen[f], 130) << f;
  }
}

TEST_F(LevelLoadTest, AlphaIsDrawnBetweenItsBoundsAndKeepsItsSign) {
  struct Case {
    int minimum, maximum, stored;
    int low, high;
  };
  // The stored value gives only the sign, and the bounds give the size. With bounds 60 and 90 and
  // -1 stored, a size from 60 to 90 is drawn and then negated, so the result lies from -90 to -60.
  // A stored 0 counts as positive.
  const Case cases[] = {
      {40, 40, -200, -40, -40},  // negative stays negative
      {40, 40, 0, 40, 40},
      {10, 20, 5, 10, 20},
      {20, 10, 1, 10, 20},       // bounds in either order
      {60, 90, -1, -90, -60},
      {0, 0, -30, 0, 0},
  };
  for (const Case& c : cases) {
    ResetPictureLevel(*level);
    Still(0, 0, 0, 0, 4, 4);
    PictureRecord& r = Frame().pictureRecord[0];
    r.alphaMinimum = c.minimum;
    r.alphaMaximum = c.maximum;
    r.alphaBlending = c.stored;
    WriteLevel();
    for (int i = 0; i < 20; ++i) {
      ASSERT_EQ(Load(), 1);
      // The drawn value is read from the active frame, which is where the load leaves its result.
      const int a = scenery->activeFrame.pictureRecord[0].alphaBlending;
      EXPECT_GE(a, c.low) << c.minimum << " " << c.maximum << " " << c.stored;
      EXPECT_LE(a, c.high) << c.minimum << " " << c.maximum << " " << c.stored;
    }
  }
}

TEST_F(LevelLoadTest, ReloadingOnePictureDrawsEveryPicturesAlphaAgainAndLeavesTheOthersSprites) {
  for (int p = 0; p < 3; ++p) {
    Still(p, p, 0, 0, 4, 4);
    Frame().pictureRecord[p].alphaMinimum = 1;
    Frame().pictureRecord[p].alphaMaximum = 255;
    Bitmap("pic" + std::to_string(p) + ".bmp", Solid(4, 4, static_cast<uint16_t>(0x1000 + p)));
  }
  WriteLevel();
  ASSERT_EQ(Load(), 1);
  // The address of the surface is kept, since a sprite made again with the same picture would look
  // alike but could be told by its new surface.
  Surface* kept = scenery->pictureBobs[2].frames[0];
  bool changed = false;
  // A new draw may happen to give the old value again, so up to ten reloads are tried before the
  // test decides that nothing changes.
  for (int i = 0; i < 10 && !changed; ++i) {
    const int before = scenery->activeFrame.pictureRecord[2].alphaBlending;
    ASSERT_EQ(Reload(0), 1);
    changed = scenery->activeFrame.pictureRecord[2].alphaBlending != before;
  }
  EXPECT_TRUE(changed);
  EXPECT_EQ(scenery->pictureBobs[2].frames[0], kept);
  EXPECT_EQ(SpritePixel(0), 0x1000);
}

TEST_F(LevelLoadTest, AOneCellAlternateShowsStillUntilTheNextReload) {
  // After the position and size come the frame count, the animation mode and the period: three
  // frames, mode 2, period 4.
  Animated(0, 0, 0, 0, 8, 8, 3, 2, 4);
  PictureRecord& r = Frame().pictureRecord[0];
  r.alternatePictures = 1;
  r.alternateFrame = 1;
  Bitmap("pic0.bmp", Cells(8, 8, {0x1111, 0x2222, 0x3333}));
  Bitmap("pic0_1.bmp", Solid(8, 8, 0x4444));
  WriteLevel();
  scenery->forcedAlternate[0] = 1;
  ASSERT_EQ(Load(), 1);
  // The alternate has a single cell, so the active frame is switched to mode 0 while the mode from
  // the file, 2, waits in gPendingAnimationMode. Without that the mode would be lost for the next
  // bitmap.
  EXPECT_EQ(scenery->activeFrame.animationMode[0], 0);
  EXPECT_EQ(gPendingAnimationMode, 2);
  EXPECT_EQ(scenery->pictureBobs[0].numFrames, 1);
  EXPECT_EQ(SpritePixel(0, 2, 2), 0x4444);
  // The next single-picture reload puts the mode back (its base bitmap now).
  scenery->forcedAlternate[0] = 0;
  ASSERT_EQ(Reload(0), 1);
  // The value -99 stands for no mode waiting. It has to return once the mode is put back, or a
  // later reload would apply the 2 again.
  EXPECT_EQ(gPendingAnimationMode, -99);
  EXPECT_EQ(scenery->activeFrame.animationMode[0], 2);
  EXPECT_EQ(scenery->pictureBobs[0].numFrames, 3);
  EXPECT_EQ(SpritePixel(0, 2, 2), 0x1111);
}

TEST_F(LevelLoadTest, AnimatedPicturesTakeTheirCellsRowByRowAndTheirSequenceByMode) {
  struct Case {
    int mode, flip;
    std::vector<int> sequence;
    int frames;
  };
  // Mode 2 runs forward and back without repeating either end, so four cells give six steps. Flip
  // 1 doubles the frames from 4 to 8 while the sequence still names only the first set; flip 3
  // adds no frames.
  const Case cases[] = {
      {1, 0, {0, 1, 2, 3}, 4},
      {2, 0, {0, 1, 2, 3, 2, 1}, 4},
      {3, 0, {0, 1, 2, 3}, 4},
      {1, 1, {0, 1, 2, 3}, 8},  // mirrored: a second set of frames
      {1, 3, {0, 1, 2, 3}, 4},
  };
  const uint16_t colours[4] = {0x1111, 0x2222, 0x3333, 0x4444};
  for (const Case& c : cases) {
    ResetPictureLevel(*level);
    Animated(0, 0, 30, 40, 8, 8, 4, c.mode, 5);
    Frame().rowCount[0] = 2;
    Frame().columnCount[0] = 2;
    Frame().flipMode[0] = c.flip;
    // Two rows of two cells: (0,0) (1,0) / (0,1) (1,1).
    const int w = 2 * 9 + 1, h = 2 * 9 + 1;
    WriteLevel();
    // The sheet: cell (c, r) in colours[r * 2 + c], one-pixel borders.
    std::vector<uint8_t> px;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        // Cells of 8 pixels with a border of one repeat every 9 pixels, so columns and rows 0, 9
        // and 18 are border. Pixel (10, 4) is in column 10 / 9 = 1 of row 4 / 9 = 0 and takes
        // colours[1].
        const bool inside = x % 9 != 0 && y % 9 != 0;
        // The colour is looked up only inside a cell. At the far corner (18, 18) the index would
        // be 2 * 2 + 2 = 6, beyond the four colours.
        bmp::Put16(px, inside ? colours[(y / 9) * 2 + x / 9] : 0x0841);
      }
    }
    Bitmap("pic0.bmp", bmp::Encode(w, h, 16, px));
    ASSERT_EQ(Load(), 1);
    BOB& bob = scenery->pictureBobs[0];
    // This must stop the test when it fails, because the loop below reads four frames without
    // checking them.
    ASSERT_EQ(bob.numFrames, c.frames) << c.mode << " " << c.flip;
    for (int i = 0; i < 4; ++i) EXPECT_EQ(bob.frames[i]->Row(3)[3], colours[i]) << i;
    EXPECT_EQ(Sequence(bob), c.sequence) << c.mode << " " << c.flip;
    EXPECT_FLOAT_EQ(bob.animPeriod, 5.0f);
    // A picture in mode 3 does not keep its place from the file: it starts at a random x across
    // the 800 pixel width, with a pause of 20 up to 70 drawn and its timer at 0.
    if (c.mode == 3) {
      EXPECT_GE(scenery->runPause[0], 20.0f);
      EXPECT_LT(scenery->runPause[0], 70.0f);
      EXPECT_EQ(scenery->runTimer[0], 0.0f);
      EXPECT_GE(bob.x, 0);
      EXPECT_LT(bob.x, 800);
    } else {
      EXPECT_EQ(bob.x, 30);
    }
  }
}

TEST_F(LevelLoadTest, OutOfRangeAnimationsAreHeldToTheSpritesFrames) {
  struct Case {
    int frames, rows, columns, flip;
    int made;
  };
  // Mirroring needs two frames for each cell, so 40 cells with flip 2 ask for 80 and are held to
  // the limit of 64. A count of zero or less still makes one frame, so that the sprite has
  // something to show.
  const Case cases[] = {
      {200, 10, 20, 0, kBobMaxFrames},
      {200, 10, 20, 1, kBobMaxFrames},      // two sets of 32
      {40, 10, 20, 2, kBobMaxFrames},
      {3, 10, 20, 0, 3},                    // more cells than frames: the frames hold
      {0, 1, 1, 0, 1},
      {-5, 1, 1, 0, 1},
  };
  for (const Case& c : cases) {
    ResetPictureLevel(*level);
    Animated(0, 0, 0, 0, 2, 2, c.frames, 1, 3);
    Frame().rowCount[0] = c.rows;
    Frame().columnCount[0] = c.columns;
    Frame().flipMode[0] = c.flip;
    WriteLevel();
    Bitmap("pic0.bmp", Solid(60, 40, 0x1234));
    ASSERT_EQ(Load(), 1);
    const BOB& bob = scenery->pictureBobs[0];
    EXPECT_EQ(bob.numFrames, c.made) << c.frames << " flip " << c.flip;
    // An index at or above the frame count would make the drawing reach past the sprite's frames.
    for (int i : Sequence(bob)) EXPECT_LT(i, bob.numFrames);
    Render();
  }
}

TEST_F(LevelLoadTest, AMissingBitmapLeavesAStillSpriteEmptyAndEndsTheLoadAtAnAnimatedOne) {
  Still(0, 0, 0, 0, 8, 8);        // pic0.bmp missing: an empty sprite
  Still(1, 1, 0, 0, 8, 8);
  Animated(2, 2, 0, 0, 8, 8, 2, 1, 3);  // pic2.bmp missing: the load stops here
  // This picture's bitmap exists and was already used by slot 1, so its sprite can be absent only
  // because the load stopped at slot 2.
  Still(3, 1, 0, 0, 8, 8);
  Bitmap("pic1.bmp", Solid(8, 8, 0x5555));
  WriteLevel();
  // The request is raised before the load, to see that a load cut short leaves it standing.
  gSampleBobPending = 1;
  // A still picture without a bitmap is tolerated, but an animated one makes the load return 0.
  // The sprites made before it stay, and drawing this half-built level must still work.
  EXPECT_EQ(Load(), 0);
  EXPECT_NE(scenery->pictureBobs[0].frames[0], nullptr);
  EXPECT_EQ(SpritePixel(0, 4, 4), 0);
  EXPECT_EQ(SpritePixel(1, 4, 4), 0x5555);
  EXPECT_EQ(scenery->pictureBobs[2].frames[0], nullptr);
  EXPECT_EQ(scenery->pictureBobs[3].frames[0], nullptr);
  EXPECT_EQ(scenery->arenaBackdropBob.frames[0], nullptr);
  EXPECT_EQ(gSampleBobPending, 1u);
  Render();
}

TEST_F(LevelLoadTest, NonFiniteOrStrangeValuesGiveNoBitmapEffectOrSprite) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    const char* what;
    float source, effect;
    int flip, mode;
    bool sprite;
    uint16_t pixel;
  };
  // The source is a float that picks the bitmap's number. NaN, infinity and 3.0e9 do not fit an
  // int, and converting them would be undefined in C++, so they must be caught first. A source of
  // 0.9 is cut to 0 and finds pic0.bmp. An unknown effect keeps the picture, while an unknown flip
  // or mode gives no sprite at all.
  const Case cases[] = {
      {"NaN source", nan, 0.0f, 0, 0, true, 0},
      {"infinite source", inf, 0.0f, 0, 0, true, 0},
      {"negative source", -3.0f, 0.0f, 0, 0, true, 0},
      {"huge source", 3.0e9f, 0.0f, 0, 0, true, 0},
      {"fraction cut", 0.9f, 0.0f, 0, 0, true, 0x6666},
      {"NaN effect", 0.0f, nan, 0, 0, true, 0x6666},
      {"effect 6", 0.0f, 6.0f, 0, 0, true, 0x6666},
      {"flip 9", 0.0f, 0.0f, 9, 0, false, 0},
      {"flip -1", 0.0f, 0.0f, -1, 0, false, 0},
      {"mode 7", 0.0f, 0.0f, 0, 7, false, 0},
  };
  Bitmap("pic0.bmp", Solid(8, 8, 0x6666));
  for (const Case& c : cases) {
    ResetPictureLevel(*level);
    Still(0, 0, 10, 10, 8, 8);
    Frame().effectBlock[0].pictureSource = c.source;
    Frame().effectBlock[0].particleEffect = c.effect;
    Frame().flipMode[0] = c.flip;
    Frame().animationMode[0] = c.mode;
    WriteLevel();
    ASSERT_EQ(Load(), 1) << c.what;
    EXPECT_EQ(scenery->pictureBobs[0].frames[0] != nullptr, c.sprite) << c.what;
    EXPECT_EQ(SpritePixel(0, 4, 4), c.pixel) << c.what;
    EXPECT_EQ(scenery->burstGroups[0].started, 0u) << c.what;
    Render();
    // The sprite stands at (10, 10), so screen point (14, 14) is its pixel (4, 4). A pixel of 0 is
    // not drawn and the background shows through.
    EXPECT_EQ(At(14, 14), c.pixel ? c.pixel : kBack) << c.what;
  }
}

TEST_F(LevelLoadTest, ParticleEffectsStartTheirBurstGroupsByKind) {
  struct Case {
    float effect;
    int kind, again;
  };
  // Effects 1 and 5 start the same kind of burst and differ only in eruptAgain.
  const Case cases[] = {{1.0f, kBurstEruption, 1}, {2.0f, kBurstFalling, 0}, {3.0f, kBurstAdvanced, 0},
                        {4.0f, kBurstUpThenDown, 0}, {5.0f, kBurstEruption, 0}};
  Bitmap("pic0.bmp", Solid(8, 8, 0x6666));
  for (const Case& c : cases) {
    ResetPictureLevel(*level);
    Still(0, 0, 30, 50, 8, 8);
    Frame().effectBlock[0].particleEffect = c.effect;
    WriteLevel();
    ASSERT_EQ(Load(), 1);
    // The group is held by reference, so the check after FreeLevel reads the live object and not a
    // copy from before.
    const BurstGroup& g = scenery->burstGroups[0];
    EXPECT_EQ(g.started, 1u) << c.effect;
    EXPECT_EQ(g.kind, c.kind) << c.effect;
    EXPECT_EQ(g.eruptAgain, c.again) << c.effect;
    EXPECT_EQ(g.originX, 30);
    EXPECT_EQ(g.originY, 50);
    scenery->FreeLevel(0, 0);
    EXPECT_EQ(g.started, 0u) << c.effect;
  }
}

TEST_F(LevelLoadTest, StripsStartAtRandomExceptOnTooNarrowAPicture) {
  struct Case {
    int scaledWidth, flip;
    int row1;
    bool random;
  };
  // The start is drawn below the width less 2, and never below a range of 1. Width 300 allows 0 up
  // to 298, width 3 gives a range of 1 and so only 0, and widths 0 and -4 would give a range below
  // 1 without that lower limit.
  const Case cases[] = {{300, 1, 1, true}, {300, 3, 0, true}, {3, 1, 1, false}, {2, 1, 1, false},
                        {1, 3, 0, false},  {0, 1, 1, false},  {-4, 3, 0, false}};
  Bitmap("pic0.bmp", Solid(8, 8, 0x6666));
  for (const Case& c : cases) {
    ResetPictureLevel(*level);
    Still(0, 0, 0, 0, 8, 8);
    Frame().scaledWidth[0] = c.scaledWidth;
    Frame().flipMode[0] = c.flip;
    WriteLevel();
    bool moved = false;
    for (int i = 0; i < 10; ++i) {
      ASSERT_EQ(Load(), 1);
      const float start = scenery->stripStates[0].offset();
      EXPECT_GE(start, 0.0f);
      EXPECT_LT(start, std::max(c.scaledWidth - 2, 1)) << c.scaledWidth;
      // One start of 0 proves nothing, so a random strip needs a start other than 0 in at least
      // one of ten loads.
      moved = moved || start != 0.0f;
      // The second entry is frame 1 with flip 1, the flip that adds mirrored frames, and frame 0
      // again with flip 3.
      EXPECT_EQ(scenery->stripRows[0].frames[1], c.row1);
    }
    EXPECT_EQ(moved, c.random) << c.scaledWidth;
    Render();
  }
}

TEST_F(LevelLoadTest, TheLastVerticalStripOfALevelIsTheOneScrolled) {
  Still(0, 0, 0, 0, 8, 8);
  Still(1, 0, 0, 0, 8, 8);
  // Flips 2 and 4 are both vertical, but the scenery holds a single vertical strip, so the later
  // picture takes it over from the earlier one.
  Frame().flipMode[0] = 2;
  Frame().flipMode[1] = 4;
  Frame().scaledHeight[1] = 16;
  Bitmap("pic0.bmp", Solid(8, 8, 0x6666));
  WriteLevel();
  ASSERT_EQ(Load(), 1);
  EXPECT_EQ(scenery->hasVerticalStrip, 1u);
  EXPECT_EQ(scenery->stripPictureBob, &scenery->pictureBobs[1]);
  EXPECT_EQ(scenery->verticalStripRow.frames[1], 0);
  // The camera's scroll moves it, wrapping at the sprite's height.
  scenery->ScrollSceneryLayers(2, 5);
  EXPECT_EQ(scenery->verticalStrip().y, 5);
  // A level without one forgets it.
  ResetPictureLevel(*level);
  Still(0, 0, 0, 0, 8, 8);
  WriteLevel();
  ASSERT_EQ(Load(), 1);
  EXPECT_EQ(scenery->hasVerticalStrip, 0u);
  EXPECT_EQ(scenery->stripPictureBob, nullptr);
  // The pointer to the strip's sprite is null now, so scrolling has to check for a strip before it
  // moves anything.
  scenery->ScrollSceneryLayers(2, 5);
}

TEST_F(LevelLoadTest, BlendsComeFromTheEnabledModesUnlessThePictureTurnsThemOff) {
  Still(0, 0, 0, 0, 4, 4);
  Still(1, 0, 0, 0, 4, 4);
  Frame().pictureRecord[0].colorBlendsOff = 0;
  // All modes are cleared and only column 7 is enabled, so the draw has one possible result, and
  // the mode equals the column's number.
  for (int c = 0; c < kBlendColumns; ++c) Frame().blendTypeEnabled[0][c] = Frame().blendTypeEnabled[1][c] = 0;
  Frame().blendTypeEnabled[0][7] = Frame().blendTypeEnabled[1][7] = 1;
  Frame().blendAlphaMin[0][7] = 30;
  Frame().blendAlphaMax[0][7] = 40;
  // Equal bounds leave the speed no room, so it must come out as exactly 9.
  Frame().blendSpeedMin[0][7] = Frame().blendSpeedMax[0][7] = 9;
  Bitmap("pic0.bmp", Solid(4, 4, 0x6666));
  WriteLevel();
  for (int i = 0; i < 10; ++i) {
    ASSERT_EQ(Load(), 1);
    EXPECT_EQ(gPictureBlendMode[0], 7);
    EXPECT_GE(gPictureBlendStrength[0], 30);
    EXPECT_LE(gPictureBlendStrength[0], 40);
    EXPECT_FLOAT_EQ(arena->look.pictureBlends[0].speed, 9.0f);
    EXPECT_EQ(gPictureBlendMode[1], 0);  // colorBlendsOff 1
  }
  // Untouched pictures keep the seeded blends.
  EXPECT_GE(gPictureBlendMode[50], 1);
  EXPECT_LE(gPictureBlendMode[50], 10);
  EXPECT_GE(gPictureBlendStrength[50], 75);
  EXPECT_LT(gPictureBlendStrength[50], 100);
}

TEST_F(LevelLoadTest, ASharedBlendIsKeptFromTheFirstPictureForTheOthers) {
  for (int p = 0; p < 3; ++p) {
    Still(p, 0, 0, 0, 4, 4);
    Frame().pictureRecord[p].colorBlendsOff = 0;
    for (int c = 0; c < kBlendColumns; ++c) Frame().blendTypeEnabled[p][c] = 0;
    // Pictures 0, 1 and 2 allow only modes 3, 4 and 5 in turn. Mode 3 on pictures 1 and 2 can
    // therefore come only from sharing.
    Frame().blendTypeEnabled[p][3 + p] = 1;
  }
  Bitmap("pic0.bmp", Solid(4, 4, 0x6666));
  WriteLevel();
  ASSERT_EQ(Load(), 1);
  gSharedBlend = 1;
  // Picture 0 has to be reloaded first, since the first reload with sharing on makes the draw that
  // the others take over.
  for (int p = 0; p < 3; ++p) ASSERT_EQ(Reload(p), 1);
  gSharedBlend = 0;
  EXPECT_EQ(gPictureBlendMode[0], 3);
  EXPECT_EQ(gPictureBlendMode[1], 3);
  EXPECT_EQ(gPictureBlendMode[2], 3);
  EXPECT_EQ(gPictureBlendStrength[1], gPictureBlendStrength[0]);
}

TEST_F(LevelLoadTest, TheLevelLookIsDrawnAtTheFirstLoadAndKeepsAStyleWhenThereIsNone) {
  Still(0, 0, 0, 0, 4, 4);
  WriteLevel();
  const int32_t keptCount = gBlockStyleCount;
  const uint32_t keptNew = gNewShapeLoad;
  gKeepFirstBlockStyle = 0;
  gNewShapeLoad = 1;
  // With no styles to draw from, the style 3 set below has to survive the load.
  gBlockStyleCount = 0;
  arena->blockStyle = 3;
  gFirstLevelLook = 1;
  // The hold is on as well, and yet the look must be drawn: the first load goes ahead of the hold,
  // and then clears gFirstLevelLook.
  gSceneryLoadHold = 1;
  ASSERT_EQ(Load(), 1);
  EXPECT_EQ(gFirstLevelLook, 0u);
  EXPECT_EQ(arena->blockStyle, 3);
  EXPECT_GE(arena->recolorRows, 4);
  EXPECT_LE(arena->recolorRows, 18);
  const int word93 = arena->settings->ReadWord(93);
  EXPECT_GE(word93, 5);
  EXPECT_LE(word93, 14);
  gBlockStyleCount = keptCount;
  gNewShapeLoad = keptNew;
}

TEST_F(LevelLoadTest, TheLookIsDrawnAgainOnlyWhileTheHudLetsIt) {
  Still(0, 0, 0, 0, 4, 4);
  WriteLevel();
  // The first-load rule is turned off, so the hold alone decides.
  gFirstLevelLook = 0;
  struct Case {
    uint32_t hold;
    bool drawn;
  };
  for (const Case c : {Case{1, false}, Case{0, true}}) {
    // A draw puts 5 to 14 into this word, so 99 can remain only if nothing was drawn.
    arena->settings->WriteWord(93, 99);
    gSceneryLoadHold = c.hold;
    ASSERT_EQ(Load(), 1);
    EXPECT_EQ(arena->settings->ReadWord(93) != 99, c.drawn) << c.hold;
  }
}

// The level's "level.wav" loops through the mixer from its load to its free;
// a load that no free went before replaces the sound rather than keeping two.
TEST_F(LevelLoadTest, TheLevelSoundLoopsFromTheLoadUntilTheLevelIsFreed) {
  plat::MixerOptions options;
  options.forceNull = true;
  options.manualStep = true;
  plat::Mixer& mixer = plat::GameMixer();
  mixer.Close();
  ASSERT_TRUE(mixer.Open(options));
  std::vector<float> tone(4410);
  // This is a square wave that repeats every 100 samples, a tenth of a second long at 44100
  // samples a second.
  for (size_t i = 0; i < tone.size(); ++i) tone[i] = (i % 100 < 50) ? 0.25f : -0.25f;
  // The helper for bitmaps also serves to put the sound beside the level's pictures, as it takes a
  // name and the bytes.
  Bitmap("level.wav", wav::Encode16(44100, 1, tone));
  Still(0, 0, 0, 0, 4, 4);
  WriteLevel();
  gLevelHasSound[kLevel] = 1;
  ASSERT_EQ(Load(), 1);
  const uint32_t first = arena->levelSound.sample;
  ASSERT_NE(first, 0u);
  EXPECT_EQ(arena->ambientRequest, 1u);
  // The load only raises the request; the sound plays on its channel once the requests have been
  // worked through.
  arena->ProcessSoundRequests();
  EXPECT_TRUE(mixer.IsPlaying(arena->levelSound.channel));
  // Loaded again without a free: the first sound is gone.
  ASSERT_EQ(scenery->LoadLevel(-1, 0, -1, nullptr), 1);
  EXPECT_NE(arena->levelSound.sample, 0u);
  // FreeSample is used as a probe: false means that the mixer no longer knows the sample, so the
  // load has already released it.
  EXPECT_FALSE(mixer.FreeSample(first));
  // The free stops and releases it.
  const uint32_t second = arena->levelSound.sample;
  scenery->FreeLevel(0, -1);
  EXPECT_EQ(arena->levelSound.sample, 0u);
  EXPECT_EQ(arena->ambientRequest, 0u);
  EXPECT_FALSE(mixer.FreeSample(second));
  gLevelHasSound[kLevel] = 0;
  mixer.Close();
}

// The sprite's place and size by the arena's scrolling mode (its x and size
// offsets) and the small-arena scale.
TEST_F(LevelLoadTest, SpritesTakeTheScrollOffsetsAndTheSmallArenaScale) {
  // The small arena scales sizes by 0.8 after the offsets are added, and leaves x alone: in mode 1
  // the width is (200 + 10) * 0.8 = 168 at x 35. For the mirrored strip in mode 2 it is (100 + 30)
  // * 0.8 = 104. The y of 60 is the same in every case.
  struct Case {
    int scrolling, flip;
    uint32_t small;
    int x, w, h;
  };
  // A 100 x 50 bitmap shown at 200 x 100 from x 30; scroll offsets (5, 10, 20),
  // super offsets (7, 30, 40).
  const Case cases[] = {
      {0, 0, 0, 30, 200, 100}, {1, 0, 0, 35, 210, 120}, {2, 0, 0, 37, 230, 140},
      {0, 0, 1, 30, 160, 80},  {1, 0, 1, 35, 168, 96},
      // Mirrored strips: the shown size without scrolling, the bitmap's plus
      // the offsets with it.
      {0, 1, 0, 30, 200, 100}, {1, 1, 0, 35, 110, 70}, {2, 3, 1, 37, 104, 72},
      // Vertical strips keep their own place and shown size.
      {2, 2, 0, 30, 200, 100}, {1, 4, 1, 30, 160, 80},
  };
  Bitmap("pic0.bmp", Solid(100, 50, 0x1234));
  for (const Case& c : cases) {
    ResetPictureLevel(*level);
    Still(0, 0, 30, 60, 100, 50);
    Frame().scaledWidth[0] = 200;
    Frame().scaledHeight[0] = 100;
    Frame().flipMode[0] = c.flip;
    PictureRecord& r = Frame().pictureRecord[0];
    r.scrollX = 5;
    r.scrollWidth = 10;
    r.scrollHeight = 20;
    r.superX = 7;
    r.superWidth = 30;
    r.superHeight = 40;
    WriteLevel();
    // The mode and the scale are not part of the level file, but the load reads them to size the
    // sprites, so they are set before it.
    arena->settings->scrollingMode = c.scrolling;
    gSmallMode = c.small;
    ASSERT_EQ(Load(), 1);
    const BOB& b = scenery->pictureBobs[0];
    EXPECT_EQ((std::array<int, 4>{b.x, b.y, b.width, b.height}), (std::array<int, 4>{c.x, 60, c.w, c.h}))
        << "scrolling " << c.scrolling << " flip " << c.flip << " small " << c.small;
    EXPECT_EQ(SpritePixel(0, 3, 3), 0x1234);
  }
  gSmallMode = 0;
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
