// The five built-in levels: a drifting sky over a scrolling arena column
// with small animated sprites (kind 0), a waterfall between walls (kind 1),
// eight star grids drifting their own ways (kind 2), a cave (kind 3) and a
// lava floor tiled from one of four texture sets and animated by its clock
// (kind 4). Each follows the arena's scroll; kinds 0 to 3 raise their
// ambient sound once after a load.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/Bitmap.h"
#include "engine/BobDraw.h"
#include "engine/FrameTiming.h"
#include "options/MenuScreens.h"
#include "platform/Random.h"
#include "scenery/LevelScenery.h"
#include "tumblix/Arena.h"
#include "tumblix/BlockSkins.h"

namespace {

constexpr uint32_t kStill = BobAttrSingleFrame | BobAttrVisible;  // 17
constexpr uint32_t kFrames = BobAttrMultiFrame | BobAttrVisible;  // 18
constexpr uint32_t kAnimated = BobAttrMultiAnim | BobAttrVisible; // 20
constexpr uint16_t kLevelKey = 0;
constexpr uint16_t kLavaKey = 0xF81F;

// Turns a scaled coordinate into pixels by cutting off the fraction toward zero, so 2.9 gives 2
// and -2.9 gives -2. The finite test comes first because clamp lets a NaN through, and the limits
// keep the cast inside the range of int.
int T(float v) {
  if (!std::isfinite(v)) return 0;
  return static_cast<int>(std::clamp(v, -1.0e9f, 1.0e9f));
}

// Divisor for the star drift in MoveStarGrids: a zero, negative or non-finite speed factor counts
// as 1, so the division stays defined.
float Factor() { return gSpeedFactor > 0.0f && std::isfinite(gSpeedFactor) ? gSpeedFactor : 1.0f; }

// The picture read into the scratch bitmap; a missing one leaves it empty,
// so that the sprite made from it stays as created.
void Read(const std::string& path) {
  UnloadBitmapFile(&gScratchBitmap);
  LoadBitmapFile(&gScratchBitmap, path.c_str());
}

// A one-frame sprite stretched from the whole picture.
void Picture(BOB* bob, const std::string& path, int x, int y, int sw, int sh, int w, int h, uint32_t attr) {
  Read(path);
  LoadScaledBob(bob, x, y, sw, sh, w, h, kLevelKey, 0, 1, kBobAbsoluteMode, attr, 0, 0);
}

// A sprite of `frames` cells of one row or column of a lined sheet.
void SheetSprite(BOB* bob, const std::string& path, int x, int y, int cw, int ch, int frames, bool stacked,
                int w, int h) {
  Read(path);
  // Cells run 0 to frames - 1 along one axis while the other stays 0: four stacked frames are
  // column 0, rows 0, 1, 2, 3. The caller must keep frames within kBobMaxFrames, the size of both
  // tables.
  int columns[kBobMaxFrames] = {}, rows[kBobMaxFrames] = {};
  for (int i = 0; i < frames; ++i) (stacked ? rows : columns)[i] = i;
  LoadBobCells(bob, x, y, cw, ch, kLevelKey, frames, columns, rows, w, h);
}

void Animation(BOB* bob, std::initializer_list<int> frames, int period) {
  const std::vector<int> list(frames);
  // The bit is added to the flags the sprite already has, because LoadBobCells is not handed any
  // flags by SheetSprite.
  bob->attr |= BobAttrMultiAnim;
  LoadBobAnimation(bob, 0, static_cast<int>(list.size()), list.data());
  SetBobAnimation(bob, 0);
  SetBobAnimSpeed(bob, period);
}

void Mirror(BOB* bob, int from, int to, int mode) {
  Surface* a = bob->frames[from];
  Surface* b = bob->frames[to];
  // A sprite whose picture or creation failed may lack either frame; it is then left unmirrored
  // and the load goes on.
  if (!a || !b) return;
  const Rect r{0, 0, bob->width, bob->height};
  BlitMirrored(a, b, r, r, mode);
}

// The mirrored pattern 0 1 0 1 0 / 3 2 3 2 3 / ...
TileGrid MirroredGrid() {
  TileGrid g;
  // Even rows alternate 0 and 1, odd rows 3 and 2: at r 1, c 0 the cell is 3, at r 1, c 1 it is 2.
  // Two cells that touch side by side or one above the other thus never hold the same number.
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 5; ++c) g.cells[r * 5 + c] = (r % 2 == 0) ? (c % 2) : 3 - (c % 2);
  return g;
}

void DrawPlain(BOB* bob) { DrawBobClipped(bob, gBackBuffer, gScreenRect, 0, 0); }

const char* const kLavaFolders[4] = {"ZelArt/BlueRed_lava/", "ZelArt/Yellow_lava/", "ZelArt/red_lava/",
                                     "ZelArt/dark_purple_lava/"};

}  // namespace

int LevelScenery::LoadBuiltInLevel() {
  int m = arena && arena->settings ? arena->settings->ReadWord(70) : 0;
  // Word 70 picks the arena's size class. Any value but 1 or 2 counts as 0, so the loaders below
  // only ever see 0, 1 or 2.
  if (m != 1 && m != 2) m = 0;
  switch (levelKind) {
    case 0: LoadSkyLevel(m); break;
    case 1: LoadWaterfallLevel(m); break;
    case 2: LoadStarLevel(m); break;
    case 3: LoadCaveLevel(m); break;
    case 4: LoadLavaLevel(m); break;
    default: break;
  }
  // The loaders share one scratch bitmap and each leaves its last picture in it, so it is released
  // once here. The result is 1 even for an unknown kind.
  UnloadBitmapFile(&gScratchBitmap);
  return 1;
}

void LevelScenery::LoadSkyLevel(int m) {
  const float s = Scale();
  const std::string dir = "ZelArt/level0/";
  // Bound of the draw loop in RenderBuiltInLevel. Picture 8 lies beyond it and is drawn
  // separately, after the others.
  lastPicture = 6;
  ambientSoundPending[0] = 1;
  const int skyHeight = T((m == 0 ? 350.0f : m == 1 ? 550.0f : 670.0f) * s);
  Picture(&pictureBobs[0], dir + "pic0.BMP", 0, 0, 800, 350, T(800 * s), skyHeight, kStill);
  // No new picture is read: the scratch bitmap still holds pic0.BMP from the call above. This
  // second sky starts one sky width to the left and is then overwritten with the mirrored first
  // one, so the two meet edge to edge as they drift right.
  LoadScaledBob(&pictureBobs[1], T(-800 * s), 0, 800, 350, T(800 * s), skyHeight, kLevelKey, 1, 1,
                kBobAbsoluteMode, kStill, 0, 0);
  if (pictureBobs[0].frames[0] && pictureBobs[1].frames[0]) {
    const Rect r{0, 0, pictureBobs[0].width, pictureBobs[0].height};
    BlitMirrored(pictureBobs[0].frames[0], pictureBobs[1].frames[0], r, r, 1);
  }
  SetBobVelocity(&pictureBobs[0], 1, 0);
  SetBobVelocity(&pictureBobs[1], 1, 0);
  Picture(&pictureBobs[2], dir + "pic6.BMP", T(260 * s), T(20 * s), 280, 560, T(280 * s), T(560 * s), kAnimated);
  SetBobVelocity(&pictureBobs[2], 0, 1);
  // Only size class 0 makes the overlay, yet the renderer draws it whenever it has a frame.
  // Without this, one from an earlier load would still show.
  DestroyBob(&pictureBobs[8]);
  if (m == 0) {
    Picture(&pictureBobs[8], dir + "pic3.BMP", 0, 0, 800, 582, T(800 * s), T(582 * s), kStill);
    // The softened overlay is the same every frame: it is made once here.
    BOB& overlay = pictureBobs[8];
    if (Surface* frame = overlay.frames[0]) {
      // The averaging reads neighbouring pixels, so it needs its own target; writing into the
      // frame itself would feed softened pixels into the next ones. It is filled first because
      // SmoothBobEdges skips empty pixels and the outermost rows and columns.
      Surface smooth(frame->Width(), frame->Height());
      smooth.Fill(0, nullptr);
      overlay.x = overlay.y = 0;
      if (SmoothBobEdges(&overlay, &smooth)) {
        const Rect r{0, 0, frame->Width(), frame->Height()};
        frame->Blit(&r, smooth, &r, 0);
      }
    }
  }
  // On the tallest arena 782 high (780 would end two rows above the screen's
  // bottom with the camera at the arena's last rows).
  const int foreHeight = T((m == 0 ? 600.0f : m == 1 ? 604.0f : 782.0f) * s);
  Picture(&pictureBobs[3], dir + "lvl1.BMP", 0, 0, 800, 600, T(800 * s), foreHeight, kStill);
  struct Small {
    const char* name;
    int x, y, w, h;
  };
  const Small small[3] = {{"pic4.BMP", 647, 167, 110, 8}, {"pic5.BMP", 28, 243, 66, 8}, {"pic8.BMP", 260, 18, 280, 7}};
  for (int i = 0; i < 3; ++i) {
    const Small& k = small[i];
    BOB* bob = &pictureBobs[4 + i];
    SheetSprite(bob, dir + k.name, T(k.x * s), T(k.y * s), k.w, k.h, 4, true, T(k.w * s), T(k.h * s));
    // The frames run up and back. The end frames 0 and 3 appear once per round, so the loop does
    // not pause on them when it turns or repeats.
    Animation(bob, {0, 1, 2, 3, 2, 1}, 4);
  }
  verticalStrip() = LayerOffset{};
  verticalStripRow = TileRow{};
  if (arena) {
    arenaRect = Rect{arenaScreenX, arena->originY, arena->cellSize * arena->columns + arena->originX,
                     arena->cellSize * arena->rows + arena->originY};
    // PlaceBuiltInLevel moves arenaRect with the camera and computes it afresh from this copy each
    // time, so the height stays constant and shifts do not add up.
    arenaRectAtLoad = arenaRect;
  }
  // Has to follow the loading of picture 3, because the frame is drawn into that picture's
  // surface.
  AddArenaFrame(m);
}

void LevelScenery::AddArenaFrame(int m) {
  // A negative choice means no frame. Choice 0 takes the picture from level3, and higher ones take
  // a numbered file, capped at 14, so 20 loads arena14.bmp.
  if (arenaBackdropChoice < 0 || !arena) return;
  const float s = Scale();
  char path[64];
  if (arenaBackdropChoice == 0) {
    std::snprintf(path, sizeof path, "ZelArt/level3/pic0.bmp");
  } else {
    std::snprintf(path, sizeof path, "ZelArt/level0/arena%d.bmp", std::min(arenaBackdropChoice, 14));
  }
  Read(path);
  BOB frame;
  const int columns[1] = {0}, rows[1] = {0};
  if (!LoadBobCells(&frame, 0, 0, 303, 572, kLevelKey, 1, columns, rows, T(303 * s), T((m == 2 ? 752 : 572) * s))) {
    return;
  }
  SetBobPosition(&frame, arenaScreenX - 12, arena->originY - (m == 2 ? 0 : 2));
  // The frame becomes part of the foreground's pixels. It therefore moves with picture 3 without a
  // position of its own, and the temporary sprite can go at once.
  if (Surface* fore = pictureBobs[3].frames[0]) DrawBob(&frame, fore);
  DestroyBob(&frame);
}

void LevelScenery::LoadWaterfallLevel(int m) {
  const float s = Scale();
  const std::string dir = "ZelArt/level1/";
  lastPicture = 6;
  ambientSoundPending[1] = 1;
  Read(dir + "pic0.BMP");
  LoadScaledBob(&pictureBobs[0], 0, 0, 400, 600, T(400 * s), T(600 * s), kLevelKey, 0, 2, kBobAbsoluteMode, kFrames,
                0, 0);
  // Frame 1 becomes the mirrored copy of frame 0; the strip row 0, 1, 0 set below alternates them
  // so that neighbouring tiles join at their edges.
  Mirror(&pictureBobs[0], 0, 1, 2);
  verticalStrip() = LayerOffset{};
  verticalStripRow = TileRow{{0, 1, 0}};
  if (arena) {
    arenaRect = Rect{arenaScreenX, arena->originY, arena->cellSize * arena->columns + arena->originX,
                     arena->cellSize * arena->rows + arena->originY};
    arenaRectAtLoad = arenaRect;
  }
  const int h1 = T((m == 0 ? 600.0f : m == 1 ? 800.0f : 1000.0f) * s);
  Picture(&pictureBobs[1], dir + "pic1.BMP", 0, 0, 640, 480, T(800 * s), h1, kStill);
  Read(dir + "pic2.BMP");
  const int columns[6] = {0, 1, 2, 0, 1, 2}, rows[6] = {0, 0, 0, 1, 1, 1};
  LoadBobCells(&pictureBobs[2], T(560 * s), T(500 * s), 84, 88, kLevelKey, 6, columns, rows, T(84 * s), T(88 * s));
  Animation(&pictureBobs[2], {0, 1, 2, 3, 4, 5}, 3);
  DestroyBob(&pictureBobs[3]);
  CloneBob(&pictureBobs[2], &pictureBobs[3]);
  SetBobPosition(&pictureBobs[3], T(148 * s), T(500 * s));
  // The floor and both walls are loaded at 0, 0. Their real places come from PlaceArenaFrame on
  // its first call after a load, since they depend on each other's sizes.
  Picture(&pictureBobs[4], dir + "afloor.BMP", 0, 0, 310, 18, T(310 * s), T(18 * s), kStill);
  const int wallHeight = T((m == 0 ? 565.0f : 780.0f) * s);
  SheetSprite(&pictureBobs[5], dir + "awall.BMP", 0, 0, 14, 580, 1, false, T(14 * s), wallHeight);
  SheetSprite(&pictureBobs[6], dir + "awall.BMP", 0, 0, 14, 580, 1, false, T(14 * s), wallHeight);
}

void LevelScenery::LoadStarLevel(int m) {
  const float u = gUiScale;
  lastPicture = 5;
  ambientSoundPending[0] = 1;
  Read("ZelArt/level2/star_temp.bmp");
  const int columns[7] = {0, 1, 2, 3, 4, 5, 6}, rows[7] = {};
  LoadBobCells(&pictureBobs[0], 0, 0, 15, 15, kLevelKey, 7, columns, rows, T(15 * u), T(15 * u));
  tileGrids[1] = MirroredGrid();
  // Each of the eight grids gets the same pattern and a zero offset; they come to differ only
  // through their drifts in MoveStarGrids. Grid 0 is left alone, as the lava level uses it.
  for (int g = 1; g <= 8; ++g) {
    tileGrids[g] = tileGrids[1];
    layerOffsets[g] = LayerOffset{};
  }
  for (int v = 0; v < 4; ++v) {
    for (int k = 0; k < 25; ++k) {
      BOB& star = starBanks[0][v][k];
      DestroyBob(&star);
      CloneBob(&pictureBobs[0], &star);
      star.currFrame = plat::Random() % 7;
      // xv and yv hold a place here, not a speed: 0 to 319 across and 0 to 239 down, matching the
      // 320 by 240 tile size passed to DrawTileGrid and ScrollTileGrid.
      star.xv = plat::Random() % 320;
      star.yv = plat::Random() % 240;
      // The value is dropped, but the call still advances the generator. Each star uses four
      // draws, and removing this one would change what every later star gets.
      plat::Random();
      star.workInts[1] = 1;
    }
  }
  Picture(&pictureBobs[1], "ZelArt/level0/pic6.BMP", 260, 20, 280, 560, 280, 560, kStill);
  SetBobVelocity(&pictureBobs[1], 0, 1);
  Read("ZelArt/level2/pic_lvl.BMP");
  const int h2 = m == 0 ? 600 : m == 1 ? 604 : 782;  // as the sky level's foreground
  LoadScaledBob(&pictureBobs[2], 0, 0, 800, 600, 800, h2, kLevelKey, 0, 1, kBobAbsoluteMode, kStill, 0, 0);
  struct Small {
    const char* name;
    int x, y, w, h;
  };
  const Small small[3] = {{"pic4.BMP", 647, 167, 110, 8}, {"pic5.BMP", 28, 243, 66, 8}, {"pic8.BMP", 260, 18, 280, 7}};
  for (int i = 0; i < 3; ++i) {
    const Small& k = small[i];
    BOB* bob = &pictureBobs[3 + i];
    SheetSprite(bob, std::string("ZelArt/level0/") + k.name, k.x, k.y, k.w, k.h, 4, true, k.w, k.h);
    Animation(bob, {0, 1, 2, 3, 2, 1}, 4);
  }
  if (arena) {
    arenaRect = Rect{arenaScreenX, arena->originY, arena->cellSize * arena->columns + arena->originX,
                     arena->cellSize * arena->rows + arena->originY};
    arenaRectAtLoad = arenaRect;
  }
  verticalStrip() = LayerOffset{};
  verticalStripRow = TileRow{};
  // Destroyed without condition because it is remade only for a non-zero choice. That case also
  // raises lastPicture, as the draw loop would otherwise stop at 5 and miss picture 6.
  DestroyBob(&pictureBobs[6]);
  if (arenaBackdropChoice != 0 && arena) {
    lastPicture = 7;
    Picture(&pictureBobs[6], "ZelArt/level3/pic0.bmp", arenaScreenX - 12, arena->originY - 2, 320, 600, 320,
            frameStyle ? 790 : 600, kStill);
  }
}

void LevelScenery::LoadCaveLevel(int m) {
  const float u = gUiScale;
  // The draw loop for this kind starts at 3, so it covers only the two animated sprites. Pictures
  // 0 to 2, the floor and walls, are drawn by PlaceArenaFrame.
  lastPicture = 4;
  ambientSoundPending[2] = 1;
  Picture(&pictureBobs[0], "ZelArt/level1/afloor.BMP", 0, 0, 310, 18, T(310 * u), T(18 * u), kStill);
  const int wallHeight = T((m == 2 ? 780.0f : 565.0f) * u);
  SheetSprite(&pictureBobs[1], "ZelArt/level1/awall.BMP", 0, 0, 14, 580, 1, false, T(14 * u), wallHeight);
  SheetSprite(&pictureBobs[2], "ZelArt/level1/awall.BMP", 0, 0, 14, 580, 1, false, T(14 * u), wallHeight);
  SheetSprite(&pictureBobs[3], "ZelArt/level3/pic1.bmp", T(560 * u), T(510 * u), 28, 82, 8, false, T(28 * u),
             T(82 * u));
  Animation(&pictureBobs[3], {0, 1, 2, 3, 4, 5, 6, 7}, 3);
  DestroyBob(&pictureBobs[4]);
  CloneBob(&pictureBobs[3], &pictureBobs[4]);
  SetBobPosition(&pictureBobs[4], T(210 * u), T(510 * u));
}

void LevelScenery::LoadLavaLevel(int m) {
  const float u = gUiScale;
  int set = plat::Random() & 3;
  // The same set never comes twice running: a repeat moves on to the next, with 3 wrapping to 0.
  // After set 1, draws of 1 and 2 both give 2, so the successor is twice as likely as the others.
  if (set == lavaSet) set = (set + 1) & 3;
  lavaSet = set;
  const std::string folder = kLavaFolders[set];
  int columns = 1, rows = 1, whole = 1, align = 0;
  // Eight equal draws: one gives two columns, one two rows, two each give the columns or rows with
  // whole 0 and a random align, and the last two keep a single cell. The choice is made before the
  // loop so that all six textures share one layout and the animation does not jump.
  switch (plat::Random() & 7) {
    case 0: columns = 2; break;
    case 1: rows = 2; break;
    case 2: case 3: columns = 2; whole = 0; align = plat::Random() % 3; break;
    case 4: case 5: rows = 2; whole = 0; align = plat::Random() % 3; break;
    default: break;
  }
  const int originY = arena ? arena->originY : 20;
  lastPicture = 1;
  Read("ZelArt/level3/pic0.bmp");
  if (m != 0) {
    LoadScaledBob(&pictureBobs[0], T(arenaScreenX - 12 * u), originY - 2, 320, 600, T(320 * u), T(810 * u),
                  kLevelKey, 0, 1, kBobAbsoluteMode, kStill, 0, 0);
  } else {
    LoadScaledBob(&pictureBobs[0], T(arenaScreenX - 12 * u), originY - 2, 320, 600, T(320 * u), T(600 * u),
                  kLevelKey, 0, 1, kBobAbsoluteMode, kStill, 0, 0);
  }
  // Number of textures the clock will step through. Picture 1 always counts; each later one counts
  // only if it was created in video memory.
  int n = 1;
  for (int i = 1; i <= 6; ++i) {
    BOB* bob = &pictureBobs[i];
    const int w = T(320 * u), h = T(240 * u);
    DestroyBob(bob);
    bool video = false;
    // Video memory is tried first, then system memory. If both fail, the sprite stays destroyed
    // and the loop goes on to the next texture.
    if (w > 0 && h > 0 && CreateBob(bob, 0, 0, w, h, 4, kFrames, kVideoMemory, kLavaKey, 16)) {
      video = true;
    } else if (!(w > 0 && h > 0 && CreateBob(bob, 0, 0, w, h, 4, kFrames, kSystemMemory, kLavaKey, 16))) {
      continue;
    }
    if (i >= 2 && video) ++n;
    char name[32];
    if (i == 1) {
      std::snprintf(name, sizeof name, "lava_tex.bmp");
    } else {
      std::snprintf(name, sizeof name, "lava_tex%d.bmp", i);
    }
    Read(folder + name);
    // Only a 16-bit picture of 1 to 4096 pixels a side is tiled in. With anything else frame 0
    // stays as created, and the mirroring below still runs on it.
    if (gScratchBitmap.Loaded() && gScratchBitmap.infoHeader.bitCount == 16) {
      BOB texture;
      const int tw = gScratchBitmap.Width(), th = gScratchBitmap.Height();
      if (tw > 0 && th > 0 && tw <= 4096 && th <= 4096 &&
          CreateBob(&texture, 0, 0, tw, th, 1, kStill, kSystemMemory, kLavaKey, 16)) {
        LoadBobFrame(&texture, &gScratchBitmap, 0, 0, 0, kBobAbsoluteMode);
        TilePicture(texture.frames[0], bob->frames[0], tw, th, w, h, columns, rows, whole, align);
      }
      DestroyBob(&texture);
    }
    // In the grid, frame 1 lies beside frame 0, frame 3 below it and frame 2 diagonally from it,
    // so each needs its own mirroring for the seams to match.
    Mirror(bob, 0, 1, 1);
    Mirror(bob, 0, 2, 3);
    Mirror(bob, 0, 3, 2);
  }
  tileGrids[0] = MirroredGrid();
  verticalStrip() = LayerOffset{};
  // This sprite is never drawn for the lava level; it serves as a timer whose current frame tells
  // RenderBuiltInLevel which of pictures 1 to 6 to show.
  BOB& clock = pictureBobs[7];
  DestroyBob(&clock);
  if (CreateBob(&clock, 0, 0, 4, 4, 6, kAnimated, kSystemMemory, kLavaKey, 16)) {
    int sequence[12] = {};
    int count = 0;
    for (int f = 0; f < n; ++f) sequence[count++] = f;
    // Adds the way back without repeating either end. With n 6 the sequence is 0 1 2 3 4 5 4 3 2
    // 1, ten of the twelve places; with n 1 or 2 this loop adds nothing.
    for (int f = n - 2; f >= 1; --f) sequence[count++] = f;
    LoadBobAnimation(&clock, 0, count, sequence);
    SetBobAnimation(&clock, 0);
    clock.currFrame = 0;
    clock.animPeriod = 1.0f;
  }
  lastPicture = 7;
  LayerOffset& v = verticalStrip();
  v.y = 100;
  int k = 0;
  // Brings the lava to where the camera already stands, one cell per step. The limits are the rows
  // beyond 28, so a view at row 14 gives 10 steps with 38 rows and 14 with 48; other heights get
  // none.
  if (arena && arena->rows == 38) k = std::min(arena->view[1], 10);
  if (arena && arena->rows == 48) k = std::min(arena->view[1], 20);
  for (int i = 0; i < k; ++i) {
    ScrollTileGrid(&tileGrids[0], 1, arena->cellSize, &v.x, &v.y, pictureBobs[0].width, pictureBobs[0].height);
  }
}

// The level's ambient sound is asked for once after a load, while the
// background sound is on.
void LevelScenery::RaiseAmbient(int flag, int word) {
  // With the background sound off the flag stays set, so the request is made later, on the first
  // frame after the sound is turned on.
  if (ambientSoundPending[flag] && gSoundEffectOn[0]) {
    if (arena && arena->settings) arena->settings->WriteWord(word, 1);
    ambientSoundPending[flag] = 0;
  }
}

void LevelScenery::ScrollStrip(int speed, int tileSize) {
  LayerOffset& v = verticalStrip();
  const int steps = TakeFrameSteps(speed, &v.yFraction);
  ScrollTileRow(&verticalStripRow, 2, steps, &v.y, kStripCopies, tileSize);
}

void LevelScenery::MoveStarGrids() {
  struct Drift {
    int dir;
    float factor;
  };
  // One or two drifts for each grid; direction 0 marks an unused place. Paired drifts are always
  // one sideways and one up or down, so each has its own fraction and the two do not mix.
  const Drift drifts[8][2] = {{{4, 1.0f}, {0, 0}},    {{3, 1.1f}, {0, 0}},     {{1, 1.2f}, {0, 0}},
                              {{2, 1.3f}, {0, 0}},    {{3, 0.8f}, {2, 0.45f}}, {{3, 0.95f}, {1, 0.25f}},
                              {{4, 2.0f}, {2, 0.95f}}, {{4, 1.75f}, {1, 1.25f}}};
  for (int g = 1; g <= 8; ++g) {
    LayerOffset& o = layerOffsets[g];
    for (const Drift& d : drifts[g - 1]) {
      if (d.dir == 0) continue;
      float& fraction = d.dir == 3 || d.dir == 4 ? o.xFraction : o.yFraction;
      // A NaN or infinity would survive every later addition and stop the grid for good, so it is
      // reset.
      if (!std::isfinite(fraction)) fraction = 0.0f;
      // Only whole pixels are scrolled and the rest is carried over. At speed 1, factor 1.3 and
      // divisor 1, the sums 1.3, 1.6, 1.9 and 2.2 scroll 1, 1, 1 and 2 pixels.
      fraction += static_cast<float>(starSpeed) * d.factor / Factor();
      const int whole = T(fraction);
      ScrollTileGrid(&tileGrids[g], d.dir, whole, &o.x, &o.y, 320, 240);
      fraction -= static_cast<float>(whole);
      if (fraction < 0.0f) fraction = 0.0f;
    }
  }
}

void LevelScenery::RenderBuiltInLevel(int advance) {
  // The arena and its settings must be set before this is called; they are read here without a
  // test, unlike in the loaders. The word is also used raw, without the loader's reduction to 0, 1
  // or 2.
  int m = arena->settings->ReadWord(70);
  const bool scrolling = m == 1 || m == 2;
  LayerOffset& v = verticalStrip();
  switch (levelKind) {
    case 0: {
      if (scrolling) ApplyScrollOffsets();
      SetBobVelocity(&pictureBobs[0], skySpeed, 0);
      SetBobVelocity(&pictureBobs[1], skySpeed, 0);
      for (int i = 4; i <= 6; ++i) SetBobAnimSpeed(&pictureBobs[i], spriteAnimSpeed);
      RaiseAmbient(0, 38);
      if (advance) {
        MoveBobByFrame(&pictureBobs[0]);
        MoveBobByFrame(&pictureBobs[1]);
        for (int i = 4; i <= 6; ++i) AnimateBobTimed(&pictureBobs[i], 0);
        ScrollStrip(floorScrollSpeed, pictureBobs[2].height);
      }
      const float w = 800.0f * Scale();
      for (int i = 0; i <= 1; ++i) {
        BOB& sky = pictureBobs[i];
        // A sky that has left on the right returns on the left and keeps its overshoot, so no gap
        // opens: with a width of 800, x 803 becomes -797. The test for a positive width protects
        // the remainder.
        if (sky.x >= T(w) && T(w) > 0) sky.x = T(static_cast<float>(sky.x % T(w)) - w);
      }
      for (int i = 0; i <= std::min(lastPicture, kLevelPictures - 1); ++i) {
        // Picture 2 is not placed as a sprite but repeated as the moving strip, clipped to the
        // arena. It comes between the sky and the foreground, so the order of the pictures is the
        // drawing order.
        if (i == 2) {
          DrawTileStrip(&verticalStripRow, kStripCopies, &v.y, &pictureBobs[2], &arenaRect, gBackBuffer, 1, nullptr,
                        0, 0, 0, 0);
        } else {
          DrawBob(&pictureBobs[i], gBackBuffer);
        }
      }
      // The overlay was softened once at the load.
      if (pictureBobs[8].frames[0]) DrawBob(&pictureBobs[8], gBackBuffer);
      break;
    }
    case 1:
      if (scrolling) ApplyScrollOffsets();
      SetBobAnimSpeed(&pictureBobs[2], level1AnimSpeed);
      SetBobAnimSpeed(&pictureBobs[3], level1AnimSpeed);
      RaiseAmbient(1, 43);
      if (advance) {
        ScrollStrip(level1ScrollSpeed, pictureBobs[0].height);
        AnimateBobTimed(&pictureBobs[3], 0);
        AnimateBobTimed(&pictureBobs[2], 0);
      }
      DrawTileStrip(&verticalStripRow, kStripCopies, &v.y, &pictureBobs[0], &arenaRect, gBackBuffer, 1, nullptr, 0,
                    0, 0, 0);
      for (int i = 1; i <= std::min(lastPicture, kLevelPictures - 1); ++i) DrawPlain(&pictureBobs[i]);
      PlaceArenaFrame(&pictureBobs[5], &pictureBobs[6], &pictureBobs[4], nullptr);
      break;
    case 2:
      starDrawCount = starsPerTile;
      // With advance 0 only grids 7 and 8 are drawn, and they stand still. Otherwise all eight
      // move but only 1 to 6 are drawn. The small sprites and the strip below move in both cases,
      // unlike in kinds 0, 1 and 3.
      if (advance == 0) {
        for (int g : {7, 8}) {
          DrawTileGrid(&tileGrids[g], &layerOffsets[g].x, &layerOffsets[g].y, starBanks[0], 320, 240, gBackBuffer,
                       starDrawCount);
        }
      } else {
        MoveStarGrids();
        for (int g = 1; g <= 6; ++g) {
          DrawTileGrid(&tileGrids[g], &layerOffsets[g].x, &layerOffsets[g].y, starBanks[0], 320, 240, gBackBuffer,
                       starDrawCount);
        }
      }
      if (scrolling) ApplyScrollOffsets();
      for (int i = 3; i <= 5; ++i) SetBobAnimSpeed(&pictureBobs[i], spriteAnimSpeed);
      RaiseAmbient(0, 38);
      for (int i = 3; i <= 5; ++i) AnimateBobTimed(&pictureBobs[i], 0);
      ScrollStrip(floorScrollSpeed, pictureBobs[1].height);
      DrawTileStrip(&verticalStripRow, kStripCopies, &v.y, &pictureBobs[1], &arenaRect, gBackBuffer, 1, nullptr, 0,
                    0, 0, 0);
      for (int i = 2; i <= std::min(lastPicture, kLevelPictures - 1); ++i) DrawPlain(&pictureBobs[i]);
      break;
    case 3:
      if (scrolling) ApplyScrollOffsets();
      SetBobAnimSpeed(&pictureBobs[3], level3AnimSpeed);
      SetBobAnimSpeed(&pictureBobs[4], level3AnimSpeed);
      RaiseAmbient(2, 49);
      if (advance) {
        AnimateBobTimed(&pictureBobs[3], 0);
        AnimateBobTimed(&pictureBobs[4], 0);
      }
      for (int i = 3; i <= std::min(lastPicture, kLevelPictures - 1); ++i) DrawPlain(&pictureBobs[i]);
      PlaceArenaFrame(&pictureBobs[1], &pictureBobs[2], &pictureBobs[0], nullptr);
      break;
    case 4: {
      BOB& clock = pictureBobs[7];
      clock.animPeriod = 3.5f;
      AnimateBobTimed(&clock, 0);
      if (m != 0) ApplyScrollOffsets();
      // Clock frame 3 selects picture 4. The clamp keeps the index within 1 to 6, clear of the
      // column at 0 and the clock at 7.
      const int lava = 1 + std::clamp(clock.currFrame, 0, 5);
      if (lavaSet != 4) DrawTileGridLayer(&tileGrids[0], &v.x, &v.y, &pictureBobs[lava], gBackBuffer);
      // Without advance the lava alone is drawn; the arena column is left out.
      if (advance == 0) break;
      BOB& column = pictureBobs[0];
      Surface* frame = column.frames[0];
      if (!frame) break;
      const int cut = T(200 * gUiScale);
      // The top 200 scaled rows are left out and the rest keeps its place, as source and target
      // are shifted by the same cut: at scale 1 a column 810 high shows its rows 200 to 809.
      if (arena->rows == 38 && cut < column.height) {
        const Rect src{0, cut, column.width, column.height};
        const Rect dst{column.x, column.y + cut, column.x + column.width, column.y + column.height};
        BlitBobClipped(&column, gBackBuffer, gScreenRect, src, dst, 0);
      } else if (arena->rows == 28 && cut < column.height - T(10 * gUiScale)) {
        const Rect src{0, cut, column.width, column.height - T(10 * gUiScale)};
        const Rect dst{column.x, column.y, column.x + column.width, column.y + column.height};
        BlitBobClipped(&column, gBackBuffer, gScreenRect, src, dst, 0);
      } else {
        DrawPlain(&column);
      }
      break;
    }
    default: break;
  }
}

int LevelScenery::PlaceArenaFrame(BOB* left, BOB* right, BOB* floor, Surface* surface) {
  if (!left || !right || !floor) return 0;
  // The pieces are placed only once after a load. Later calls just draw them, so the heights set
  // by PlaceBuiltInLevel as the camera moves are kept.
  if (freshLoad == 1) {
    freshLoad = 0;
    const int m = arena && arena->settings ? arena->settings->ReadWord(70) : 0;
    const int o = arena ? arena->originY : 0;
    if (m != 0) {
      SetBobPosition(left, arenaScreenX - 13, o - 15);
      SetBobPosition(floor, left->x, left->height - 15);
    } else {
      SetBobPosition(left, arenaScreenX - 13, o);
      // The floor overlaps the lowest 15 pixels of the wall: a wall at y 20 and 565 high puts the
      // floor at 570.
      SetBobPosition(floor, left->x, left->height + left->y - 15);
    }
    // Measured from the floor's width: with the left wall at 100 and a floor 310 wide, the right
    // wall stands at 393.
    SetBobPosition(right, floor->width + left->x - 17, left->y);
  }
  Surface* target = surface ? surface : gBackBuffer;
  // The floor goes first so that the walls cover its ends. The result reports the drawing of the
  // right wall alone.
  DrawBobClipped(floor, target, gScreenRect, 0, 0);
  DrawBobClipped(left, target, gScreenRect, 0, 0);
  return DrawBobClipped(right, target, gScreenRect, 0, 0);
}

int LevelScenery::PlaceBuiltInLevel() {
  if (!arena || !arena->settings) return 1;
  const int m = arena->settings->ReadWord(70);
  const bool shortArena = arena->rows < 29;
  // An arena of fewer than 29 rows is placed as if the camera stood at row 10. The positions and
  // the rectangle below read this value, and the last step sets it to 0, so no return may be added
  // in between.
  if (shortArena) arena->view[1] = 10;
  const float s = Scale(), u = gUiScale;
  // Screen y of the arena's first row: its origin less the whole rows and the extra pixels
  // scrolled by. Origin 20, cells of 20, row 3 and 5 more pixels give -45.
  const float c = static_cast<float>(arena->originY - (arena->cellSize * arena->view[1] + arena->view[3]));
  const float b = 200.0f * s;
  const int ci = T(c);
  const auto top = [&](int value, bool loadTop) {
    // The top recorded at the load is added only while the camera is above row 16, and only if
    // asked for. The bottom follows from the height at the load, so the rectangle moves without
    // being resized.
    arenaRect.top = value + (loadTop && arena->view[1] < 16 ? arenaRectAtLoad.top : 0);
    arenaRect.bottom = arenaRect.top + (arenaRectAtLoad.bottom - arenaRectAtLoad.top);
  };
  BOB* p = pictureBobs;
  switch (levelKind) {
    case 0:
      // Size class 0 matches neither branch, so its pictures stay where the loader put them.
      if (m == 2) {
        top(T(c + b), true);
        p[0].y = p[1].y = ci - 20;
        p[3].y = T(c - 2 + b);
        // The small sprites must stay on their spots in the foreground. That picture is stretched
        // from 600 to 782 rows here, about 1.3 times, so the offset loaded as 167 becomes 217.
        p[4].y = T(c - 2 + b + 217 * s);
        p[5].y = T(c - 2 + b + 318 * s);
        p[6].y = T(c - 2 + b + 20 * s);
      } else if (m == 1) {
        top(T(c + b), false);
        p[0].y = p[1].y = ci - 20;
        p[3].y = T(c - 2 + 180 * s);
        // Here the foreground is 604 high, hardly stretched, so the offsets stay close to the
        // loaded ones: 128 + 217 - 180 is 165 against 167.
        p[4].y = T(c - 2 + 128 * s + 217 * s);
        p[5].y = T(c - 2 + 105 * s + 318 * s);
        p[6].y = T(c - 2 + 174 * s + 20 * s);
      }
      break;
    case 1:
      if (m == 2 || m == 1) {
        // As the sky: the top of the screen with the camera at the arena's
        // first row, the bottom with it at the last (c - 2 left 18 rows of
        // the page black at the top).
        p[1].y = ci - 20;
        p[2].y = p[3].y = T(c - 2 + b + (m == 2 ? 680 : 475) * s);
        p[4].y = m == 2 ? T(c - 2 + b + 755 * s) : T(c - 2 + 755 * s);
        p[5].y = p[6].y = T(c - 2 + b - 5 * s);
      }
      break;
    case 2:
      if (m == 2) {
        top(ci + 200, true);
        p[2].y = ci + 198;
        p[3].y = ci + 415;
        p[4].y = ci + 516;
        p[5].y = ci + 218;
      } else if (m == 1) {
        top(ci + 200, false);
        p[2].y = ci + 178;
        p[3].y = ci + 343;
        p[4].y = ci + 421;
        p[5].y = ci + 192;
      }
      // Same condition as in LoadStarLevel, where picture 6 exists only for a non-zero choice.
      if ((m == 1 || m == 2) && arenaBackdropChoice != 0) p[6].y = ci + 198;
      break;
    case 3:
      if (m == 2) {
        p[0].y = T(c - 2 + 200 * u + 755 * u);
        p[1].y = p[2].y = T(c - 2 + 200 * u - 5 * u);
        p[3].y = p[4].y = T(c - 2 + 200 * u + 700 * u);
      } else if (m == 1) {
        p[0].y = T(c - 2 + 755 * u);
        p[1].y = p[2].y = T(c - 2 + 200 * u - 5 * u);
        p[3].y = p[4].y = T(c - 10 + 700 * u);
      }
      break;
    case 4:
      p[0].y = arena->rows == 48 ? T(c - 2 + 200 * u) : ci - 2;
      break;
    default: break;
  }
  if (shortArena) arena->view[1] = 0;
  return 1;
}

// Writes each non-zero pixel of the current frame to the target. One that touches a zero pixel
// becomes the average of the non-zero pixels in its 3 by 3 block; the others are copied. Zero
// pixels and the outer border are not written. Returns 0 when a surface is absent or a lock or
// unlock fails.
int SmoothBobEdges(BOB* bob, Surface* target) {
  if (!bob || !target) return 0;
  Surface* frame = BobCurrentFrame(bob);
  if (!frame) return 0;
  int32_t fp = 0, tp = 0;
  uint16_t* src = LockSurface(frame, &fp);
  if (!src) return 0;
  uint16_t* dst = LockSurface(target, &tp);
  if (!dst) {
    UnlockSurface(frame);
    return 0;
  }
  const int w = std::min(bob->width, frame->Width()), h = std::min(bob->height, frame->Height());
  const int tw = target->Width(), th = target->Height();
  // The pitch counts bytes, while the pixel pointers step in 16-bit units.
  const int fs = fp / 2, ts = tp / 2;
  // The outermost rows and columns are skipped because the block reaches one pixel each way and
  // would otherwise read outside the frame.
  for (int y = 1; y <= h - 2 && y < th; ++y) {
    for (int x = 1; x <= w - 2 && x < tw; ++x) {
      const uint16_t centre = src[y * fs + x];
      if (centre == 0) continue;
      int r = 0, g = 0, b = 0, count = 0;
      bool hole = false;
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          const uint16_t q = src[(y + dy) * fs + x + dx];
          if (q == 0) {
            hole = true;
            continue;
          }
          r += q >> 11;
          g += (q >> 5) & 63;
          b += q & 31;
          ++count;
        }
      }
      // The centre is non-zero and counts itself, so count is at least 1. Each colour field is
      // averaged on its own: red values 31 and 10 give 41 / 2 = 20.
      dst[y * ts + x] = hole ? static_cast<uint16_t>((r / count) << 11 | (g / count) << 5 | (b / count)) : centre;
    }
  }
  // Both results are stored first; joining the calls themselves with && would leave the frame
  // locked whenever the first unlock failed.
  const int a = UnlockSurface(target), c = UnlockSurface(frame);
  return a && c ? 1 : 0;
}
