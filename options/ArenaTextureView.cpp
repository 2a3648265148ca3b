// The texture view of the arena-and-camera overlay: the colour sampling's
// thresholds, its sampled area and colour, its switch, and the palette of
// the 112 block colours, enabled ones first, with which a Tumblix stack is
// repainted in one colour.
#include <cstdio>
#include <string>
#include <vector>

#include "common/FrontEnd.h"
#include "engine/Bob.h"
#include "engine/BobDraw.h"
#include "engine/ControlWatch.h"
#include "engine/Display.h"
#include "engine/Panels.h"
#include "engine/PressRecord.h"
#include "engine/Slider.h"
#include "engine/TextButton.h"
#include "options/ArenaCameraOptions.h"
#include "options/ArenaCameraParts.h"
#include "options/ColorSampling.h"
#include "tumblix/Arena.h"
#include "tumblix/ArenaLook.h"
#include "tumblix/GameWorld.h"

using namespace arena_options;

namespace {

constexpr int kColours = 112;

// Thresholds and deviation move the sampling; it samples again at the
// arena's next drawing when one of them changed.
void RunSamplingSliders(Arena& a, int x0) {
  const uint32_t before[3] = {gColorThreshold[0], gColorThreshold[1], gColorThreshold[2]};
  const float deviationBefore = gColorDeviation;
  const char* formats[3] = {"R Thresh: %d", "G Thresh: %d", "B Thresh: %d"};
  const char* names[3] = {"R Thresh", "G Thresh", "B Thresh"};
  const int32_t tops[3] = {31, 63, 31};
  for (int k = 0; k < 3; ++k) {
    int32_t v = static_cast<int32_t>(gColorThreshold[k] > static_cast<uint32_t>(tops[k]) ? tops[k] : gColorThreshold[k]);
    char text[48];
    std::snprintf(text, sizeof text, formats[k], v);
    LabelledSlider(names[k], text, x0, k, &v, 0, tops[k]);
    gColorThreshold[k] = static_cast<uint32_t>(v < 0 ? 0 : v > tops[k] ? tops[k] : v);
  }
  char text[48];
  std::snprintf(text, sizeof text, "Deviation: %.2f", static_cast<double>(gColorDeviation));
  HudText(text, x0 + 3, 22, 80, 20, 11, true);
  RunFloatSlider(kDeviationSliderWidget, x0 + 12, 42, 60, 0.0f, 5.0f, &gColorDeviation, 4);
  NoteOverlaySlider("Deviation", gFloatSliders[kDeviationSliderWidget]);
  for (int k = 0; k < 3; ++k) {
    if (gColorThreshold[k] != before[k]) a.colorSampleRequest = 1;
  }
  if (gColorDeviation != deviationBefore) a.colorSampleRequest = 1;
}

void DrawSampledArea(Arena& a, int x0) {
  if (Surface* sample = a.look.sampleScratch) {
    BlitSurfaceAlpha(sample, gBackBuffer, Rect{x0 + 195, 30, x0 + 226, 61},
                     Rect{0, 0, sample->Width(), sample->Height()}, 0, 0, 1.0f);
  }
  DrawRoundedBox(gBackBuffer, x0 + 240, 30, 30, 30, gSampledColor, gLooks.border, 255, 255, 0, 1, 0);
}

// A row of the view (the sampling row, "Textures Off"): its one box, drawn,
// lit under the pointer and pressed in; true when pressed.
bool RunViewRow(const char* name, const char* text, Rect box) {
  const bool hovered = Over(box.left, box.top, box.Width(), box.Height());
  Box(box.left, box.top, box.Width(), box.Height(), hovered ? gLooks.a : gLooks.fill, gLooks.alpha);
  NoteOverlayControl(text, box);
  NotePressable(name, kOverlayPanel, box);
  if (hovered) WhiteText(text, box.left, box.top + 2, box.Width(), 20, 13, true);
  else HudText(text, box.left, box.top + 2, box.Width(), 20, 13, true);
  if (!Click(box.left, box.top, box.Width(), box.Height())) return false;
  NotePressTaken(name, kOverlayPanel, box);
  return true;
}

void RunSamplingRow(Arena& a) {
  char text[64];
  if (gColorSamplingOn == 0) std::snprintf(text, sizeof text, "Arena Clash Off");
  else std::snprintf(text, sizeof text, "Bad: %d | Good: %d", gSampleBadCount, gSampleGoodCount);
  if (RunViewRow("sampling row", text, Rect{3, 1, 3 + 243, 1 + 19})) {
    gColorSamplingOn = gColorSamplingOn ? 0u : 1u;
    a.colorSampleRequest = 1;
  }
}

void RunTexturesOffRow() {
  if (RunViewRow("Textures Off", "Textures Off", Rect{3, 545, 3 + 243, 545 + 19})) gTextureView = 0;
}

// The names of the palette's cells in the press record.
const std::string& CellName(int i) {
  static const auto names = [] {
    std::vector<std::string> n;
    for (int k = 0; k < kColours; ++k) n.push_back("colour " + std::to_string(k));
    return n;
  }();
  return names[static_cast<size_t>(i)];
}

// One palette cell of colour index i at (x, y): its highlight and click,
// then its tiles, all in the cell's one box.
void RunCell(Arena& a, int i, int x, int y) {
  const Rect cell{x, y, x + 30, y + 30};
  if (PressRecordOn()) NotePressable(CellName(i).c_str(), kOverlayPanel, cell);
  if (Over(cell.left, cell.top, cell.Width(), cell.Height())) {
    DrawRoundedBox(gBackBuffer, x - 2, y - 2, 34, 34, static_cast<uint16_t>(gPanelColor), 0, 140, 0, 0, 0, 0);
    if (Click(cell.left, cell.top, cell.Width(), cell.Height())) {
      if (PressRecordOn()) NotePressTaken(CellName(i).c_str(), kOverlayPanel, cell);
      // The colour is the arena's texture colour on every screen; it repaints
      // the grid only where that holds a Tumblix stack: another game's board
      // (checkers' pieces, Clonkit's bricks and their power, a race's track)
      // is that game's state, which the overlay never changes.
      a.textureColor() = i;
      if (gGameWorld.GridHoldsTumblixBlocks()) a.SnapshotAndRecolor();
    }
  }
  DrawBlockSprite(PaletteCellSprite(i), x, y, 30, 30);
  if (ControlWatchOn()) NoteOverlayControl(CellName(i).c_str(), cell);
}

// The colours whose flag equals `flag`, in index order, seven a row from y.
void RunGrid(Arena& a, uint32_t flag, int y) {
  int n = 0;
  for (int i = 0; i < kColours; ++i) {
    if ((gEnabledBlockColors[i] == 1) != (flag == 1)) continue;
    RunCell(a, i, 8 + 34 * (n % 7), y + 30 * (n / 7));
    ++n;
  }
}

}  // namespace

int PaletteEnabledRows() {
  int n = 0;
  for (int i = 0; i < kColours; ++i) n += gEnabledBlockColors[i] == 1 ? 1 : 0;
  return (n + 6) / 7;
}

int PaletteCellSprite(int cell) {
  if (cell >= 1) return cell - 1;
  return static_cast<int>((gFrames / kPaletteCycleFrames) % kColours);
}

void DrawBlockSprite(int index, int x, int y, int w, int h) {
  Arena* a = gFrontEnd.arena;
  if (!a || !gBackBuffer || index < 0 || index >= kColours) return;
  BOB* bob = a->blockBobs[index];
  if (!bob || !bob->state) return;
  // The tiling moves the sprite and steps its frame: the arena's drawing
  // finds it as it left it.
  const int bx = bob->x, by = bob->y, frame = bob->currFrame;
  FillRectWithTiles(bob, gBackBuffer, x, y, x + w, y + h, 1);
  bob->x = bx, bob->y = by, bob->currFrame = frame;
}

void RunTextureView(Arena& a, int x0) {
  RunSamplingSliders(a, x0);
  DrawSampledArea(a, x0);
  RunSamplingRow(a);
  RunTexturesOffRow();
  Box(3, 20, 243, 525, gLooks.fill, gLooks.alpha);
  RunGrid(a, 1, 25);
  const int rows = PaletteEnabledRows();
  DrawBar(8, 20 + 30 * rows, 234, 3, 0xF800, 0, 255);
  RunGrid(a, 0, 25 + 30 * rows);
}
