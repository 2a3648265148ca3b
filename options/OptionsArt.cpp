// The option pages' art: page buttons, tab column, exit labels, page art,
// toggles, arrows, seat tags, ghost rows and the preview frame, cut from
// the bitmaps of ZelArt/Options. A bitmap that is missing or unreadable
// leaves its sprites blank (key colour) but made, so every hit area stays.
#include <algorithm>

#include "engine/Bitmap.h"
#include "engine/Display.h"
#include "options/MenuScreens.h"

namespace {

constexpr uint16_t kBlue = 0x00FF;
constexpr uint16_t kWhite = 0xFFDF;
constexpr uint16_t kBlack = 0;

int Scaled(int v) { return static_cast<int>(v * gUiScale); }

// The bitmap of the sprites being cut, or none when it would not load.
const BitmapFile* gSheet = nullptr;

void Open(const char* path) {
  UnloadBitmapFile(&gScratchBitmap);
  gSheet = LoadBitmapFile(&gScratchBitmap, path) ? &gScratchBitmap : nullptr;
}
void Close() {
  UnloadBitmapFile(&gScratchBitmap);
  gSheet = nullptr;
}

// A sprite of `rows.size()` frames at (x, y), each frame the cell (0, row)
// of a grid of w x h cells with one-pixel borders.
void Cells(BOB* bob, int x, int y, int w, int h, std::initializer_list<int> rows, uint16_t key) {
  if (bob->state) DestroyBob(bob);
  const int frames = std::max(1, static_cast<int>(rows.size()));
  const uint32_t attr = (frames > 1 ? BobAttrMultiFrame : BobAttrSingleFrame) | BobAttrVisible;
  if (!CreateBob(bob, Scaled(x), Scaled(y), Scaled(w), Scaled(h), frames, attr, kSystemMemory, key, 16)) return;
  int f = 0;
  for (int row : rows) {
    Surface* s = bob->frames[f];
    if (s) s->Fill(key, nullptr);
    if (gSheet && s) LoadBobFrameScaled(bob, gSheet, f, 0, row, kBobCellMode, w, h);
    ++f;
  }
}

// A one-frame sprite of the whole picture (its top-left w x h).
void Whole(BOB* bob, const char* path, int x, int y, int w, int h, uint16_t key) {
  Open(path);
  if (bob->state) DestroyBob(bob);
  if (CreateBob(bob, Scaled(x), Scaled(y), Scaled(w), Scaled(h), 1, BobAttrSingleFrame | BobAttrVisible,
                kSystemMemory, key, 16)) {
    if (bob->frames[0]) bob->frames[0]->Fill(key, nullptr);
    if (gSheet) LoadBobFrameScaled(bob, gSheet, 0, 0, 0, kBobAbsoluteMode, w, h);
  }
  Close();
}

// A blank hit area.
void Blank(BOB* bob, int x, int y, int w, int h, uint16_t key) {
  const BitmapFile* sheet = gSheet;
  gSheet = nullptr;
  Cells(bob, x, y, w, h, {0}, key);
  gSheet = sheet;
}

struct ColumnButton {
  int x, y, w;
};
// Per player the five column sprites: in play, Human, Computer, Inactive,
// controls.
constexpr ColumnButton kColumns[4][5] = {
    {{181, 5, 55}, {188, 97, 50}, {178, 118, 72}, {184, 138, 55}, {187, 158, 50}},
    {{263, 5, 58}, {272, 98, 45}, {266, 118, 59}, {271, 138, 50}, {268, 157, 50}},
    {{345, 4, 65}, {351, 97, 50}, {349, 117, 59}, {352, 138, 50}, {353, 158, 50}},
    {{430, 4, 60}, {436, 98, 50}, {430, 118, 63}, {434, 138, 50}, {437, 158, 50}},
};

}  // namespace

void MenuScreens::LoadOptionPageArt() {
  BOB* b = pageButtons;
  Whole(&computerArt, "ZelArt/Options/ai.BMP", 210, 5, 300, 550, kBlue);
  Whole(&colourArt, "ZelArt/Options/atexB.BMP", 210, 4, 290, 565, kWhite);
  Whole(&spectrumArt, "ZelArt/Options/fullspectrum.BMP", 230, 384, 250, 15, kWhite);
  Whole(&blendArt, "ZelArt/Options/shapeBlend.BMP", 220, 10, 274, 177, kWhite);
  Whole(&colourArrayArt, "ZelArt/Options/colorarray.BMP", 233, 399, 244, 25, kWhite);
  Open("ZelArt/Options/back.BMP");
  Cells(&b[32], 218, 571, 275, 25, {0, 1}, kBlue);
  Cells(&backBarGlow, 218, 571, 275, 25, {2, 3}, kBlack);
  Close();
  Whole(&cameraArt, "ZelArt/Options/camera.BMP", 225, 390, 290, 168, kBlue);
  Open("ZelArt/Options/cameraB.BMP");
  Cells(&cameraToggles[0], 240, 265, 240, 60, {0, 1}, kBlue);
  Cells(&cameraToggles[1], 240, 325, 180, 60, {3, 2}, kBlue);
  Close();
  Whole(&tabColumnArt, "ZelArt/Options/opt2_title.BMP", 5, 5, 176, 440, kBlue);
  Whole(&exitLabelsArt, "ZelArt/Options/opt2_title1.BMP", 410, 488, 100, 110, kBlue);

  Open("ZelArt/Options/op2_b1a.BMP");
  Cells(&b[0], 20, 31, 108, 18, {0, 1}, kBlue);
  Cells(&b[1], 20, 75, 108, 18, {2, 3}, kBlue);
  Cells(&b[2], 20, 165, 150, 18, {7, 8, 9}, kBlue);
  Cells(&b[4], 20, 121, 135, 18, {4, 5, 6}, kBlue);
  Cells(&b[7], 15, 579, 105, 18, {15, 16, 17}, kBlue);
  Cells(&b[8], 126, 579, 75, 18, {18}, kBlue);
  Cells(&colourButtons[0], 235, 467, 67, 18, {13, 14}, kBlue);
  Cells(&colourButtons[1], 369, 467, 67, 18, {19, 20}, kBlue);
  Cells(&colourButtons[2], 227, 30, 67, 18, {22, 23}, kBlue);
  Cells(&colourButtons[3], 227, 75, 67, 18, {24, 25}, kBlue);
  Cells(&colourButtons[4], 227, 120, 67, 18, {26, 27}, kBlue);
  Cells(&colourButtons[5], 227, 165, 67, 18, {30, 31}, kBlue);
  Cells(&colourButtons[6], 397, 357, 76, 18, {34, 35, 36, 37}, kBlue);
  Cells(&colourButtons[7], 400, 424, 80, 18, {38, 39}, kBlue);
  Cells(&colourButtons[8], 399, 306, 80, 18, {50, 51}, kBlue);
  Cells(&skinButton, 245, 577, 120, 18, {21}, kBlue);
  // The tab hit areas lie over the labels of the tab column art.
  Blank(&b[9], 20, 275, 115, 15, kBlue);
  Blank(&b[35], 20, 369, 54, 12, kBlue);
  Blank(&b[36], 19, 246, 47, 12, kBlue);
  Blank(&b[38], 20, 309, 60, 12, kBlack);
  Blank(&b[39], 20, 334, 91, 16, kBlack);
  Close();

  Open("ZelArt/Options/op2_b2.BMP");
  for (int p = 0; p < 4; ++p) {
    for (int k = 0; k < 5; ++k) {
      const ColumnButton& c = kColumns[p][k];
      Cells(&b[10 + 5 * p + k], c.x, c.y, c.w, 15, {10 * p + 2 * k, 10 * p + 2 * k + 1}, kBlue);
    }
  }
  Cells(&gameOptionsLabels[0], 434, 231, 57, 15, {49}, kBlue);
  // One row lower than (439, 245), which put its top row on the last row of
  // the label above it.
  Cells(&gameOptionsLabels[1], 439, 246, 50, 15, {50, 51}, kBlue);
  Cells(&gameOptionsLabels[2], 380, 256, 50, 15, {52}, kBlue);
  Close();

  Open("ZelArt/Options/ghost_opt.BMP");
  // The rows stand at y 19; the first two at 20, one row lower, so that
  // their tops clear the bottom rows of players 1 and 2's in-play buttons
  // (which reach y 19).
  const int ghostX[4] = {180, 258, 343, 426}, ghostY[4] = {20, 20, 19, 19};
  for (int k = 0; k < 4; ++k) {
    Cells(&ghostSprites[k], ghostX[k], ghostY[k], 70, 20, {2 * k, 8 + k, 12 + k, 16 + k, 20 + k, 24 + k}, kBlue);
  }
  Close();
  Whole(&shapeFrame, "ZelArt/Options/shapeframe.BMP", 245, 475, 125, 100, kBlack);

  Open("ZelArt/Options/arwb.BMP");
  Cells(&arrows[0], 5, 455, 20, 20, {0}, kWhite);
  Cells(&arrows[1], 195, 455, 20, 20, {1}, kWhite);
  Close();
  for (int k = 0; k < 2; ++k) {
    if (arrows[2 + k].state) DestroyBob(&arrows[2 + k]);
    CloneBob(&arrows[k], &arrows[2 + k]);
  }
  arrows[2].x = Scaled(200), arrows[2].y = Scaled(515);
  arrows[3].x = Scaled(395), arrows[3].y = Scaled(515);

  Open("ZelArt/Options/p_tag.BMP");
  for (int k = 0; k < 5; ++k) Cells(&playerTags[k], 0, 0, 16, 16, {k}, kBlack);
  Close();

  Whole(&soundArt, "ZelArt/Options/cetext_extra.BMP", 210, 4, 290, 565, kBlue);
  Open("ZelArt/Options/extrasB.BMP");
  Cells(&extrasSwitches[0], 230, 219, 90, 18, {0, 1}, kBlue);
  Cells(&extrasSwitches[1], 410, 419, 50, 18, {14, 15}, kBlue);
  Cells(&extrasSwitches[2], 237, 511, 70, 18, {16, 17}, kBlue);
  Close();
}

void MenuScreens::ReleaseOptionPageArt() {
  for (BOB& b : pageButtons) DestroyBob(&b);
  for (BOB* b : {&backBarGlow, &tabColumnArt, &exitLabelsArt, &skinButton, &colourArt, &spectrumArt, &blendArt,
                 &colourArrayArt, &soundArt, &cameraArt, &computerArt, &shapeFrame}) {
    DestroyBob(b);
  }
  for (BOB& b : gameOptionsLabels) DestroyBob(&b);
  for (BOB& b : colourButtons) DestroyBob(&b);
  for (BOB& b : extrasSwitches) DestroyBob(&b);
  for (BOB& b : cameraToggles) DestroyBob(&b);
  // The clones forget the pictures they share; the originals free them.
  for (int k = 2; k < 4; ++k) DestroyBob(&arrows[k]);
  for (int k = 0; k < 2; ++k) DestroyBob(&arrows[k]);
  for (BOB& b : playerTags) DestroyBob(&b);
  for (BOB& b : ghostSprites) DestroyBob(&b);
  DestroyPreviewShapes();
}
