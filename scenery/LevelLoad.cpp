// Loading a level: for a picture level its ".txl" file is read, every
// picture takes one of its frames and one of its bitmaps at random and
// becomes a still, animated, mirrored or tiled sprite with its clip box,
// alpha, colour blend, filter slot and burst group. Also the two sprite
// loaders other screens use, the per-load look of the arena and the seeding
// of the picture blends.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "common/AssetScans.h"
#include "common/LevelTables.h"
#include "engine/BobDraw.h"
#include "engine/Helpers.h"
#include "engine/filters/SlotFilters.h"
#include "platform/Files.h"
#include "platform/Random.h"
#include "scenery/LevelScenery.h"
#include "scenery/TimedReload.h"
#include "scenery/editors/LevelList.h"
#include "scenery/editors/PictureSettings.h"
#include "tumblix/Arena.h"

// Builds a level's sprites and settings. LoadLevel is the entry: it picks a path by levelKind, and
// a picture level goes to LoadPictureLevel, which reads the file into levelImage, copies base
// frame 0 into activeFrame, lets ChooseFrame lay a drawn frame over it and has LoadPicture make
// each sprite. The sprite loaders take their pixels from the shared gScratchBitmap, so the wanted
// bitmap must be read into it first. Pictures are then given their bursts, alpha, work sprites and
// colour blend, which depend on the finished sprite or on the settings already in activeFrame.
int32_t gPendingAnimationMode = -99;
uint32_t gFirstLevelLook = 1;
uint32_t gSampleBobPending = 1;
uint32_t gSharedBlend = 0;
int32_t gSharedBlendMode = 0, gSharedBlendStrength = 0;
float gSharedBlendSpeed = 0.0f;
Emitter gSharedBlendColors;
int32_t gPictureBlendMode[kLevelPictures] = {};
int32_t gPictureBlendStrength[kLevelPictures] = {};
// RandomizeLevelLook clears this at its end, so its first call leaves the block style alone and
// later calls may change it.
uint32_t gKeepFirstBlockStyle = 1;

namespace {

// The first level number of the picture levels: 1..4 are built in.
constexpr int kFirstPictureLevel = 5;
// What one picture's sprite may hold: a side, and the pixels of all its frames.
constexpr int kMaxPictureSide = 4096;
// Counted over all frames together: at the largest side, 4096 x 4096, two frames just fit and a
// third is refused.
constexpr int64_t kMaxSpritePixels = 32LL * 1024 * 1024;
// The visible bit is missing here because LoadScaledBob adds it to whatever attributes it gets.
constexpr uint32_t kPictureAttrStill = BobAttrSingleFrame;                       // + visible: 17
constexpr uint32_t kPictureAttrAnimated = BobAttrMultiAnim | BobAttrVisible;     // 20
constexpr uint32_t kWorkAttr = BobAttrSingleFrame | BobAttrVisible;              // 17

// Says once a run, on the error stream, which picture level could not be read
// and why: the level then shows without pictures.
void SayUnreadLevel(const std::string& file, const std::string& why) {
  // Holds the absolute, normalised paths already reported, so one file reached by two spellings is
  // reported once. If no absolute path can be formed, the name as given is the key.
  static std::set<std::string> said;
  std::error_code ec;
  const std::filesystem::path whole = std::filesystem::absolute(plat::ResolvePath(file), ec);
  if (!said.insert(ec ? file : whole.lexically_normal().string()).second) return;
  std::fprintf(stderr, "The picture level %s could not be read (%s): it is shown without its pictures.\n",
               file.c_str(), why.c_str());
}

// Converting a float outside the int range is undefined, so the value is clamped first; NaN and
// the infinities become 0.
int Trunc(float v) {
  if (!std::isfinite(v)) return 0;
  return static_cast<int>(std::clamp(v, -1.0e9f, 1.0e9f));
}

// a + b held to the ints, for stored values far out of range.
int Sum(int64_t a, int64_t b) { return static_cast<int>(std::clamp<int64_t>(a + b, -1000000000, 1000000000)); }

// trunc((a + b) x s) without overflowing on stored values far out of range.
int Scaled(int64_t a, int64_t b, float s) { return Trunc(static_cast<float>(a + b) * s); }

// A frame count below 1 is weighed as one frame, so it cannot bring the product down to nothing.
// Callers check the frame count's own range separately.
bool SizeFits(int width, int height, int frames) {
  return width > 0 && height > 0 && width <= kMaxPictureSide && height <= kMaxPictureSide &&
         static_cast<int64_t>(width) * height * std::max(frames, 1) <= kMaxSpritePixels;
}

// Makes the sprite once, in video memory and else in system memory, after
// releasing whatever it held. A failure with a drawable size is reported.
int MakeSprite(BOB* bob, int x, int y, int width, int height, int frames, uint32_t attr, uint16_t key) {
  // Comes before the size test, so a refused size leaves an empty sprite and not the previous
  // picture.
  DestroyBob(bob);
  if (!SizeFits(width, height, frames) || frames < 1 || frames > kBobMaxFrames) return 0;
  if (CreateBob(bob, x, y, width, height, frames, attr, kVideoMemory, key, 16)) return 1;
  if (CreateBob(bob, x, y, width, height, frames, attr, kSystemMemory, key, 16)) return 1;
  std::fprintf(stderr, "A level sprite of %d x %d pixels (%d frames) could not be made\n", width, height,
               frames);
  return 0;
}

// Frame `frame` of the target cleared to black with the temporary frame
// stretched over it, the temporary's key left out.
void StretchInto(BOB* target, int frame, BOB* temporary, int temporaryFrame) {
  Surface* into = target->frames[frame];
  Surface* from = temporary->frames[temporaryFrame];
  if (!into || !from) return;
  // The blit skips pixels of the key colour, so without this fill they would keep whatever the
  // surface held before.
  FillSurface(into, 0, nullptr);
  const Rect dst{0, 0, target->width, target->height}, src{0, 0, temporary->width, temporary->height};
  into->Blit(&dst, *from, &src, plat::kBlitKeySource);
}

// Frame `to` of the sprite becomes frame `from` mirrored (1 left-right, 2 top-bottom).
void MirrorFrame(BOB* bob, int from, int to, int mode) {
  // Both numbers index the sprite's fixed frame array. A bad number or an absent surface leaves
  // the target frame as it was.
  if (from < 0 || to < 0 || from >= kBobMaxFrames || to >= kBobMaxFrames) return;
  Surface* a = bob->frames[from];
  Surface* b = bob->frames[to];
  if (!a || !b) return;
  const Rect r{0, 0, bob->width, bob->height};
  BlitMirrored(a, b, r, r, mode);
}

// Frame count of an animated picture, held so that the sprite's frames (two
// sets for a mirrored strip) fit the 64 a sprite has.
int AnimatedFrames(const PictureLevelFrame& f, int p) {
  // Modes 1 and 2 store a mirrored copy of each frame, which halves the room: a count of 40
  // becomes 32, giving 64 frames in the sprite. A count of 0 or less becomes 1.
  const bool mirrored = f.flipMode[p] == 1 || f.flipMode[p] == 2;
  return std::clamp(f.frameCount[p], 1, mirrored ? kBobMaxFrames / 2 : kBobMaxFrames);
}

// Replaces the shared scratch bitmap and leaves the new one there for the loader called next. An
// empty path counts as a failed read, after the old bitmap has been unloaded.
bool ReadBitmap(const std::string& path) {
  UnloadBitmapFile(&gScratchBitmap);
  return !path.empty() && LoadBitmapFile(&gScratchBitmap, path.c_str()) == 1;
}

}  // namespace

// Works through a temporary system-memory sprite of the source size, whose first frame is filled
// from gScratchBitmap and then stretched to the target size. Returns 0 when the target sprite
// cannot be made; a temporary that cannot be made gives black frames and still returns 1.
int LoadScaledBob(BOB* bob, int x, int y, int sourceWidth, int sourceHeight, int targetWidth,
                  int targetHeight, uint16_t colorKey, int skipLoad, int frames, int loadMode,
                  uint32_t attributes, int fillMode, int) {
  if (!bob) return 0;
  const uint32_t attr = attributes | BobAttrVisible;
  BOB temporary;
  const bool haveTemporary = SizeFits(sourceWidth, sourceHeight, frames) && frames >= 1 &&
                             frames <= kBobMaxFrames &&
                             CreateBob(&temporary, 0, 0, sourceWidth, sourceHeight, frames, attr,
                                       kSystemMemory, 255, 16);
  if (!MakeSprite(bob, x, y, targetWidth, targetHeight, frames, attr, colorKey)) {
    DestroyBob(&temporary);
    return 0;
  }
  // With skipLoad set the sprite is made but its frames are not written here, so the caller has to
  // fill them.
  if (!skipLoad) {
    if (haveTemporary) LoadBobFrame(&temporary, &gScratchBitmap, 0, 0, 0, loadMode);
    // Last frame to fill. With 4 frames, fillMode 1 fills frames 0 and 1, fillMode 2 fills 0 to 3,
    // and other values fill frame 0 alone; all filled frames get the same picture.
    const int last = fillMode == 1 ? frames / 2 - 1 : fillMode == 2 ? frames - 1 : 0;
    for (int i = 0; i <= last && i < bob->numFrames; ++i) {
      if (haveTemporary) {
        StretchInto(bob, i, &temporary, 0);
      } else if (bob->frames[i]) {
        FillSurface(bob->frames[i], 0, nullptr);
      }
    }
  }
  DestroyBob(&temporary);
  return 1;
}

// Frame i goes through frame i of a temporary sprite of the cell size. Both arrays must hold at
// least `frames` entries, as they are read without a further check. If the temporary cannot be
// made, the frames are black and the result is still 1.
int LoadBobCells(BOB* bob, int x, int y, int cellWidth, int cellHeight, uint16_t colorKey, int frames,
                 const int* columns, const int* rows, int targetWidth, int targetHeight) {
  if (!bob || !columns || !rows || frames < 1 || frames > kBobMaxFrames) return 0;
  const uint32_t attr = BobAttrMultiFrame | BobAttrVisible;
  BOB temporary;
  const bool haveTemporary = SizeFits(cellWidth, cellHeight, frames) &&
                             CreateBob(&temporary, 0, 0, cellWidth, cellHeight, frames, attr,
                                       kSystemMemory, colorKey, 16);
  if (!MakeSprite(bob, x, y, targetWidth, targetHeight, frames, attr, colorKey)) {
    DestroyBob(&temporary);
    return 0;
  }
  for (int i = 0; i < frames; ++i) {
    if (haveTemporary) {
      LoadBobFrame(&temporary, &gScratchBitmap, i, columns[i], rows[i], kBobCellMode);
      StretchInto(bob, i, &temporary, i);
    } else if (bob->frames[i]) {
      FillSurface(bob->frames[i], 0, nullptr);
    }
  }
  DestroyBob(&temporary);
  return 1;
}

// Modes run from 1 to 10 and strengths from 75 to 99. LoadPictureLevel later overwrites the
// entries of the pictures it loads, so these values last for the others.
void RandomizePictureBlends() {
  for (int i = 0; i < kLevelPictures; ++i) {
    gPictureBlendMode[i] = plat::Random() % 10 + 1;
    gPictureBlendStrength[i] = plat::Random() % 25 + 75;
  }
}

// Rolls the recolouring and two settings words, and from the second call on perhaps a new block
// style. Without an arena nothing is rolled, but the call still counts as the first one.
int RandomizeLevelLook() {
  Arena* arena = gLevelScenery.arena;
  if (arena) {
    arena->recolorMode = plat::Random() % 10 > 0 ? 1 : 0;
    // Seven times in eight the snapshot is on with 4 to 9 rows; otherwise it is off with 4 to 18
    // rows.
    if (plat::Random() % 8 != 0) {
      arena->recolorSnapshot = 1;
      arena->recolorRows = plat::Random() % 6 + 4;
    } else {
      arena->recolorSnapshot = 0;
      arena->recolorRows = plat::Random() % 15 + 4;
    }
    if (arena->settings) {
      GameTypeSettings& s = *arena->settings;
      // Three times in four a value from 1 to 9, otherwise 2, so 2 comes up more often than the
      // rest.
      s.WriteWord(104, plat::Random() % 4 != 0 ? plat::Random() % 9 + 1 : 2);
      s.WriteWord(93, plat::Random() % 10 + 5);
    }
    // With no block style to draw from, the style stays.
    if (gKeepFirstBlockStyle == 0 && gNewShapeLoad && gBlockStyleCount > 0) {
      // The style is set before the graphics are exchanged, so that the load runs with the new
      // style in force.
      arena->blockStyle = plat::Random() % gBlockStyleCount;
      arena->FreeBlockGraphics();
      arena->LoadBlockGraphics(0);
    }
  }
  gKeepFirstBlockStyle = 0;
  return 1;
}

// A picture of -1 loads the whole level; other values reload one picture, which has an effect in a
// picture level alone. A picture number out of range or of a built-in level returns 1 with no
// sprite touched.
int LevelScenery::LoadLevel(int, int, int picture, const LevelListEntry* entry) {
  if (picture == -1) RandomizePictureBlends();
  freshLoad = 1;
  if (picture != -1 && picture >= 0 && picture < kLevelPictures && gPendingAnimationMode != -99) {
    activeFrame.animationMode[picture] = gPendingAnimationMode;
    gPendingAnimationMode = -99;
  }
  if (picture == -1) {
    gSettingsPicture = 0;
    settingsPosition = 0;
  }
  if (picture != -1 && (picture < 0 || picture >= kLevelPictures)) return 1;
  // A whole load after the space screens leaves their stars and backdrop
  // and brings the level in force back.
  if (levelKind == kLevelBackdropOnly) {
    if (picture != -1) return 1;
    FreeStarLayers();
    DestroyBob(&pictureBobs[2]);
    backdropBuilt = 0;
    // Must precede the kind test below, which then loads the level that the table names. The clamp
    // keeps a level number out of range from reading past the table.
    levelKind = gLevelKinds[std::clamp(gLevelNumber, 0, kMaxLevels - 1)];
  }
  if (levelKind == kLevelPicture) {
    if (picture == -1) NameLevelFromFolder();
    return LoadPictureLevel(picture, entry);
  }
  // A built-in level loads its fixed art whole; then the arena backdrop.
  if (picture != -1) return 1;
  // A kind that is neither built in nor a picture level skips this step and gets the arena
  // backdrop alone.
  if (levelKind <= kLevelBuiltInLast) LoadBuiltInLevel();
  LoadArenaBackdrop();
  return 1;
}

// Collects the alternate frames 1 and up that offer picture p, then takes the forced one, a random
// one or none. The choice is laid over activeFrame while levelImage stays as read, so the next
// load can start again from the base frame.
void LevelScenery::ChooseFrame(int p) {
  frameChoice[p] = FrameChoice{};
  int collected[kLevelFrames] = {};
  int n = 0;
  for (int k = 1; k < kLevelFrames; ++k) {
    if (levelImage.frames[k].pictureRecord[p].usePicture == 1) collected[n++] = k;
  }
  const int forced = forcedFrame[p];
  int frame = 0;
  // A forced frame is taken even if it does not mark the picture as used.
  if (forced >= 1 && forced < kLevelFrames) {
    frame = forced;
  } else if (forced == -1 && n >= 1) {
    // The base frame has the same chance as each alternate: with 3 collected, r runs from 0 to 3,
    // where 0 keeps the base and 2 takes collected[1].
    const int r = plat::Random() % (n + 1);
    // Set even when the draw then lands on the base frame, in which case the frame number stays 0.
    frameChoice[p].alternateUsed = 1;
    if (r >= 1) frame = collected[r - 1];
  } else {
    // A forced 0, a value out of range, or a random draw with nothing collected keeps the base
    // frame.
    return;
  }
  if (frame >= 1) {
    CopyFramePicture(levelImage.frames[frame], activeFrame, p, p, 0);
    frameChoice[p] = FrameChoice{1, frame};
  }
}

// Returns 0 as soon as one picture's load fails; the pictures after it, the arena look and the
// backdrop are then left undone.
int LevelScenery::LoadPictureLevel(int picture, const LevelListEntry* entry) {
  const bool whole = picture == -1;
  std::string folder;
  if (entry) {
    // The length is bounded because a name that fills its array need not end in a zero. The
    // separator is added here, while the table's folder below is used as it stands and has to
    // carry its own.
    folder = std::string(entry->folder, strnlen(entry->folder, sizeof entry->folder)) + "\\";
  } else if (gLevelNumber >= 0 && gLevelNumber < kMaxLevels) {
    folder.assign(gLevelFolders[gLevelNumber], strnlen(gLevelFolders[gLevelNumber], 64));
  }
  if (whole) {
    if (gLevelNumber < kFirstPictureLevel) gLevelNumber = kFirstPictureLevel;
    if (gLevelNumber < kMaxLevels && gLevelHasSound[gLevelNumber] == 1 && arena) {
      // A load that no free went before replaces the sound it finds.
      if (arena->levelSound.sample != 0) arena->FreeLevelSound();
      arena->LoadLevelSound(gLevelNumber);
      arena->ambientRequest = 1;
    }
    // The level number may just have been raised to the first picture level, so the folder is
    // taken again from the table.
    if (!entry && gLevelNumber < kMaxLevels) {
      folder.assign(gLevelFolders[gLevelNumber], strnlen(gLevelFolders[gLevelNumber], 64));
    }
    // Forgets the previous level's vertical strip before any picture loads; LoadPicture sets both
    // again if it meets one. Otherwise the scroll would go on using a sprite of the old level.
    hasVerticalStrip = 0;
    stripPictureBob = nullptr;
    std::string file;
    if (entry) {
      file = folder + std::string(entry->name, strnlen(entry->name, sizeof entry->name)) + ".txl";
    } else if (gLevelNumber < kMaxLevels) {
      file.assign(gLevelFiles[gLevelNumber], strnlen(gLevelFiles[gLevelNumber], 64));
    }
    // A missing or short file is a level without pictures, and is said.
    std::string why;
    // A level without a file name is emptied silently; a message is given just for a file that was
    // tried.
    if (file.empty()) {
      ResetPictureLevel(levelImage);
    } else if (!ReadPictureLevelFile(file.c_str(), &levelImage, &why)) {
      SayUnreadLevel(file, why);
      ResetPictureLevel(levelImage);
    }
    CopyFrame(levelImage.frames[0], activeFrame);
  } else {
    // Puts this picture's base settings back, undoing the alternate frame of its last load. The
    // other pictures keep what they have.
    CopyFramePicture(levelImage.frames[0], activeFrame, picture, picture, 0);
  }
  activeFrame.pictureCount = FramePictureCount(activeFrame);
  const int count = activeFrame.pictureCount;
  for (int p = 0; p < count; ++p) {
    if (whole || p == picture) ChooseFrame(p);
  }
  // With no pictures this is -1, and loops from 0 to lastPicture do not run.
  lastPicture = count - 1;
  for (int p = 0; p < count; ++p) {
    const bool requested = whole || p == picture;
    if (requested) {
      // Has to be set before LoadPicture, which copies this box into stripClip for strips.
      clipRects[p] = Rect{activeFrame.clipBox[p].clipLeft, activeFrame.clipBox[p].clipTop,
                          activeFrame.clipBox[p].clipRight, activeFrame.clipBox[p].clipBottom};
      if (!LoadPicture(p, folder.c_str())) return 0;
      // Follows LoadPicture because the burst group is started on the finished sprite.
      StartBursts(p);
    }
    PictureRecord& r = activeFrame.pictureRecord[p];
    // The sign of the stored alpha survives the draw: with -1 stored and limits of 40 to 60, a
    // drawn 50 is stored as -50. This runs for every picture, also when a single one is being
    // reloaded.
    const bool negative = r.alphaBlending <= -1;
    const int64_t alpha = RandomInRange(r.alphaMinimum, r.alphaMaximum);
    // The lower limit is -INT32_MAX and not INT32_MIN, so the stored value can be negated without
    // overflow.
    r.alphaBlending = static_cast<int32_t>(std::clamp<int64_t>(negative ? -alpha : alpha, -INT32_MAX, INT32_MAX));
    if (!requested) continue;
    const BOB& bob = pictureBobs[p];
    // Both work sprites copy the place and size of the picture's sprite, so they can be made only
    // after it.
    MakeSprite(&blendBobs[p], bob.x, bob.y, bob.width, bob.height, 1, kWorkAttr, 0);
    MakeSprite(&alphaWorkBobs[p], bob.x, bob.y, bob.width, bob.height, 1, kWorkAttr, 0);
    int mode = RandomEnabledIndex(activeFrame.blendTypeEnabled, p);
    int strength = RandomBetweenTables(activeFrame.blendAlphaMin, activeFrame.blendAlphaMax, p, mode);
    const int speed = RandomBetweenTables(activeFrame.blendSpeedMin, activeFrame.blendSpeedMax, p, mode);
    Emitter* colours = arena ? &arena->look.pictureBlends[p] : nullptr;
    // In state 2 the mode, strength and colours saved by an earlier picture replace this one's own
    // draw. State 1 saves this picture's values and moves on to 2.
    if (gSharedBlend == 2) {
      mode = gSharedBlendMode;
      strength = gSharedBlendStrength;
      if (colours) *colours = gSharedBlendColors;
    } else {
      if (gSharedBlend == 1) {
        gSharedBlendMode = mode;
        gSharedBlendStrength = strength;
        gSharedBlendSpeed = static_cast<float>(speed);
        if (colours) gSharedBlendColors = *colours;
        gSharedBlend = 2;
      }
      if (colours) colours->speed = static_cast<float>(speed);
    }
    gPictureBlendMode[p] = mode;
    gPictureBlendStrength[p] = strength;
    // Applied after the sharing, so a picture with blends off gets none while the shared mode
    // stays intact for the others.
    if (r.colorBlendsOff == 1) gPictureBlendMode[p] = 0;
    ResetFilterSlot(p);
  }
  // A hold stops the new look on whole loads, but the very first load to get here rolls one
  // regardless, even for a single picture.
  if ((whole && gSceneryLoadHold == 0) || gFirstLevelLook == 1) {
    gFirstLevelLook = 0;
    RandomizeLevelLook();
  }
  if (arena) {
    // The right and bottom edges are the origin plus the cells: with origin 260, 20 and cells of
    // 20 pixels, 10 columns and 20 rows end at 460 and 420.
    arenaRect = Rect{arenaScreenX, arena->originY, arena->cellSize * arena->columns + arena->originX,
                     arena->cellSize * arena->rows + arena->originY};
    arenaRectAtLoad = arenaRect;
    arena->colorSampleRequest = 1;
  }
  if (gSampleBobPending == 1) {
    gSampleBobPending = 0;
    MakeSprite(&sampleBob, 0, 0, 120, 120, 1, kWorkAttr, 255);
  }
  if (!whole) return 1;
  LoadArenaBackdrop();
  return 1;
}

// Works out the bitmap's name, settles the animation mode, then makes the sprite and any strip
// state. A still picture returns 1 whatever becomes of its bitmap; an animated one returns 0 if
// its bitmap cannot be read.
int LevelScenery::LoadPicture(int p, const char* folder) {
  PictureLevelFrame& f = activeFrame;
  PictureRecord& r = f.pictureRecord[p];
  // The bitmap: picture number N of frame f, alternate k.
  const float source = f.effectBlock[p].pictureSource;
  // NaN, negative and huge values are refused before the cast to int. The path then stays empty,
  // which ReadBitmap treats as a failure.
  const bool named = std::isfinite(source) && source >= 0.0f && source < 100000.0f;
  const int n = named ? static_cast<int>(source) : 0;
  const int alternates = std::clamp(r.alternatePictures, 0, 32766);
  int k = 0;
  if (alternates >= 1) {
    // The plain bitmap, k = 0, is as likely as each alternate. A forced number is not held to the
    // count of alternates, and negative ones other than -1 mean 0.
    k = forcedAlternate[p] == -1 ? plat::Random() % (alternates + 1) : std::max(forcedAlternate[p], 0);
  }
  const int frame = frameChoice[p].frame;
  char name[64];
  // For picture number 2, frame 3 with alternate 1 gives "3_pic2_1.bmp", and the base frame
  // without an alternate gives "pic2.bmp".
  if (frame >= 1 && k >= 1) std::snprintf(name, sizeof name, "%d_pic%d_%d.bmp", frame, n, k);
  else if (frame >= 1) std::snprintf(name, sizeof name, "%d_pic%d.bmp", frame, n);
  else if (k >= 1) std::snprintf(name, sizeof name, "pic%d_%d.bmp", n, k);
  else std::snprintf(name, sizeof name, "pic%d.bmp", n);
  const std::string path = named ? std::string(folder) + name : std::string();

  // One cell shown still: an alternate bitmap no bigger than a cell.
  if (alternates >= 1 && r.alternateFrame == 1 && ReadBitmap(path) &&
      gScratchBitmap.Height() < 2 * static_cast<int64_t>(f.height[p]) &&
      gScratchBitmap.Width() < 2 * static_cast<int64_t>(f.width[p])) {
    // Reached when the bitmap is less than two cells wide and high, as 120 x 90 is for cells of
    // 100 x 80. The old mode is kept aside and the picture goes down the still path.
    gPendingAnimationMode = f.animationMode[p];
    f.animationMode[p] = 0;
  }

  const int scrolling = arena && arena->settings ? arena->settings->ReadWord(70) : 0;
  // These additions stay 0 unless the settings word is 1 or 2.
  int dx = 0, dw = 0, dh = 0;
  if (scrolling == 1) {
    dx = r.scrollX;
    dw = r.scrollWidth;
    dh = r.scrollHeight;
  } else if (scrolling == 2) {
    dx = r.superX;
    dw = r.superWidth;
    dh = r.superHeight;
  }
  const float s = Scale();
  const int flip = f.flipMode[p];
  const int x = f.xPosition[p], y = f.yPosition[p];
  const int sw = f.scaledWidth[p], sh = f.scaledHeight[p];
  BOB* bob = &pictureBobs[p];
  const auto resetHorizontalStrip = [&] {
    stripStates[p] = StripState{};
    // The modulus must be positive, so widths up to 2 start at 0; a width of 100 starts anywhere
    // from 0 to 97.
    stripStates[p].offset() = sw > 2 ? static_cast<float>(plat::Random() % (sw - 2)) : 0.0f;
    // Lists the sprite frame of each tile: a mirrored strip alternates the picture with its mirror
    // image in frame 1, a plain one repeats frame 0.
    stripRows[p] = flip == 1 ? TileRow{{0, 1, 0}} : TileRow{{0, 0, 0}};
    stripClip = clipRects[p];
  };
  // There is one vertical strip per level, so the last picture loaded with mode 2 or 4 takes over
  // its offset, row, sprite and clip box.
  const auto takeVerticalStrip = [&] {
    verticalStrip() = LayerOffset{};
    verticalStripRow = flip == 2 ? TileRow{{0, 1, 0}} : TileRow{{0, 0, 0}};
    hasVerticalStrip = 1;
    stripPictureBob = bob;
    stripClip = clipRects[p];
  };
  // Read after the single-cell rule above, which may have turned the mode to 0.
  const int mode = f.animationMode[p];
  if (flip < 0 || flip > 4 || mode < 0 || mode > 3) {
    DestroyBob(bob);  // unknown modes: no sprite, nothing drawn
    return 1;
  }
  const int loadMode = f.absoluteMode[p] == 1 ? kBobAbsoluteMode : kBobCellMode;
  if (mode == 0) {
    // When the single-cell test ran, it has already read this bitmap into gScratchBitmap, so it is
    // not read twice.
    if (!(alternates >= 1 && r.alternateFrame == 1)) ReadBitmap(path);
    if (flip == 0) {
      LoadScaledBob(bob, Sum(x, dx), y, f.width[p], f.height[p], Scaled(sw, dw, s), Scaled(sh, dh, s), 0,
                    0, 1, kBobAbsoluteMode, kPictureAttrStill, 0, 0);
    } else if (flip == 1 || flip == 3) {
      // While the arena scrolls, the size comes from the cell plus the extra: width 200 with 40
      // extra at scale 0.8 gives 192. Otherwise the stored scaled size is used.
      const int tw = scrolling == 1 || scrolling == 2 ? Scaled(f.width[p], dw, s) : Scaled(sw, 0, s);
      const int th = scrolling == 1 || scrolling == 2 ? Scaled(f.height[p], dh, s) : Scaled(sh, 0, s);
      LoadScaledBob(bob, Sum(x, dx), y, f.width[p], f.height[p], tw, th, 0, 0, 2, loadMode, kPictureAttrStill,
                    0, 0);
      // The loader fills frame 0 alone here, so the mirror must be made after it. Mode 3 leaves
      // frame 1 unused, as its row names frame 0 throughout.
      if (flip == 1) MirrorFrame(bob, 0, 1, 1);
      resetHorizontalStrip();
    } else {
      LoadScaledBob(bob, x, y, f.width[p], f.height[p], Scaled(sw, 0, s), Scaled(sh, 0, s), 0, 0, 2, loadMode,
                    kPictureAttrStill, 0, 0);
      if (flip == 2) MirrorFrame(bob, 0, 1, 2);
      takeVerticalStrip();
    }
    return 1;
  }

  // Animated: F frames (two sets for a mirrored strip) from the bitmap's
  // cells, row by row, column by column.
  const int frames = AnimatedFrames(f, p);
  const bool mirrored = flip == 1 || flip == 2;
  if (!ReadBitmap(path)) {
    DestroyBob(bob);
    return 0;
  }
  // A mirrored strip of 12 frames gets 24. If the sprite cannot be made the picture is missing,
  // but the load of the others goes on.
  if (!MakeSprite(bob, Sum(x, dx), y, Scaled(sw, dw, s), Scaled(sh, dh, s), mirrored ? 2 * frames : frames,
                  kPictureAttrAnimated, 0)) {
    return 1;
  }
  BOB cell;
  const bool haveCell = SizeFits(f.width[p], f.height[p], 1) &&
                        CreateBob(&cell, 0, 0, f.width[p], f.height[p], 1, kWorkAttr, kSystemMemory, 255, 16);
  std::vector<int> sequence;
  const int rows = std::clamp(f.rowCount[p], 0, kBobMaxFrames);
  const int columns = std::clamp(f.columnCount[p], 0, kBobMaxFrames);
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      const int i = static_cast<int>(sequence.size());
      // Leaves the column loop alone; the rows that remain then stop at their first column. With
      // fewer cells than frames the sequence ends at the last cell.
      if (i >= frames) break;
      if (haveCell && LoadBobFrame(&cell, &gScratchBitmap, 0, column, row, kBobCellMode)) {
        StretchInto(bob, i, &cell, 0);
      } else if (bob->frames[i]) {
        // A cell that cannot be read becomes a black frame and still takes its place in the
        // sequence, so later frames keep their numbers.
        FillSurface(bob->frames[i], 0, nullptr);
      }
      sequence.push_back(i);
    }
  }
  DestroyBob(&cell);
  // Back and forth: 5 frames play as 0 1 2 3 4 3 2 1. The way back stops at 1, since the loop
  // itself returns to 0.
  if (mode == 2) {
    for (int i = frames - 2; i >= 1; --i) sequence.push_back(i);
  } else if (mode == 3) {
    // Mode 3 begins at a random x across 800 scaled pixels, with a pause length from 20 to 69.
    bob->x = static_cast<int>(static_cast<float>(plat::Random() % 800) * gUiScale);
    runTimer[p] = 0.0f;
    runPause[p] = static_cast<float>(plat::Random() % 50 + 20);
  }
  LoadBobAnimation(bob, 0, static_cast<int>(sequence.size()), sequence.data());
  SetBobAnimSpeed(bob, f.animationSpeed[p]);
  SetBobAnimation(bob, 0);
  if (mirrored) {
    // The mirror of frame i lies at frames + i, so with 12 frames that of frame 3 is frame 15. The
    // animation sequence does not name this second set.
    for (int i = 0; i < frames; ++i) MirrorFrame(bob, i, frames + i, flip == 1 ? 1 : 2);
  }
  if (flip == 1 || flip == 3) resetHorizontalStrip();
  if (flip == 2 || flip == 4) takeVerticalStrip();
  return 1;
}

// The effect must equal one of the five numbers exactly; with other values the group is not
// started. 1 and 5 are the same eruption, but 1 alone sets eruptAgain.
void LevelScenery::StartBursts(int p) {
  const float e = activeFrame.effectBlock[p].particleEffect;
  BurstGroup& g = burstGroups[p];
  g.eruptAgain = 0;
  if (e == 1.0f) {
    g.kind = kBurstEruption;
    g.eruptAgain = 1;
  } else if (e == 2.0f) {
    g.kind = kBurstFalling;
  } else if (e == 3.0f) {
    g.kind = kBurstAdvanced;
  } else if (e == 4.0f) {
    g.kind = kBurstUpThenDown;
  } else if (e == 5.0f) {
    g.kind = kBurstEruption;
    g.eruptAgain = 0;
  } else {
    return;
  }
  g.Start(&pictureBobs[p]);
}

// Replaces the contents of gScratchBitmap, so it must not come between reading a picture's bitmap
// and using it.
void LevelScenery::LoadArenaBackdrop() {
  const float s = Scale();
  const int scrolling = arena && arena->settings ? arena->settings->ReadWord(70) : 0;
  ReadBitmap("opt_arena.bmp");
  // At scale 0.8 the sprite stands at 400, 16 and measures 243 x 456, fractions being cut off.
  // Scrolling mode 2 makes it 200 pixels taller before scaling.
  LoadScaledBob(&arenaBackdropBob, Trunc(500.0f * s), Trunc(20.0f * s), 304, 571, Trunc(304.0f * s),
                scrolling == 2 ? Trunc(771.0f * s) : Trunc(571.0f * s), 0, 0, 1, kBobAbsoluteMode,
                kPictureAttrStill, 0, 0);
  const Rect r{Trunc(500.0f * s), 0, Trunc(800.0f * s), Trunc(250.0f * s)};
  arenaBackdropRects[0] = r;
  arenaBackdropRects[1] = r;
}
