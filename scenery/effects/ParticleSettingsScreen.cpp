// The particle settings screen.
#include "scenery/effects/ParticleSettingsScreen.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>

#include "common/FrontEnd.h"
#include "engine/BobDraw.h"
#include "engine/BoxFrames.h"
#include "engine/ControlWatch.h"
#include "engine/Display.h"
#include "engine/FrameTiming.h"
#include "engine/Input.h"
#include "platform/Dialog.h"
#include "platform/Files.h"
#include "scenery/effects/ParticleSettings.h"
#include "tumblix/Arena.h"

int32_t gParticleSection = 1;
float gParticleStepClock = 0.0f;

namespace {

constexpr int kEscape = 0x01;

int S(int v) { return static_cast<int>(static_cast<float>(v) * gUiScale); }
float Factor() { return gSpeedFactor > 0.0f ? gSpeedFactor : 1.0f; }

bool Hover(int x, int y, int w, int h) { return BobOverlapsRect(&gPointerBob, S(x), S(y), S(w), S(h)) != 0; }
bool Held(int x, int y, int w, int h) { return Hover(x, y, w, h) && gMouseButtons[0]; }
bool Click(int x, int y, int w, int h) { return Held(x, y, w, h) && gClickReady; }

// The screen's two framed boxes, as a layout watch names them: the title's
// and the settings'.
constexpr const char* kTitleBox = "title box";
constexpr const char* kSettingsBox = "settings box";

// A text of the front end's font, in the settings box unless told.
void Text(const char* text, int x, int y, int size, int style, const char* box = kSettingsBox) {
  gFrontEnd.font.DrawText(text, S(x), S(y), S(size), 1, style, 0);
  NoteFontText(gFrontEnd.font, text, S(x), S(y), S(size), box);
}

void Number(int32_t value, int x, int y) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%d", value);
  Text(buffer, x, y, 18, 1);
}

// A framed box on the panel texture. What shows of it ends at `shownBottom`
// (the title's box runs under the settings' box, which is drawn after it).
void Panel(const char* name, int y, int h, int hCells, int shownBottom = 600) {
  SetBobPosition(&gFrontEnd.textBackdrop, S(5), S(y));
  DrawBobScaled(&gFrontEnd.textBackdrop, S(780), S(h), gBackBuffer, 0);
  gFrontEnd.frameSets[3].DrawBox(S(5), S(y), 39, hCells);
  if (!ControlWatchOn()) return;
  const Rect shown{0, 0, S(800), S(shownBottom)};
  NotePanel(name,
            plat::Intersect(UnionOf(Rect{S(5), S(y), S(785), S(y + h)}, BoxFrameExtent(S(5), S(y), 39, hCells)),
                            shown),
            plat::Intersect(BoxFrameInterior(S(5), S(y), 39, hCells), shown));
}

// A button drawn highlighted while the pointer is over it.
bool Button(const char* text, int x, int y, int w, int h, int size) {
  const bool over = Hover(x, y, w, h);
  Text(text, x, y, size, over ? 3 : 1);
  return over;
}

// The time or density buttons: held "more" steps up without the click gate,
// "less" steps down only while the gate is set (and leaves it set).
void Stepper(int32_t* value, int section, int y, int step, int low, int high) {
  Button("more", 35, y, 40, 16, 16);
  Button("less", 120, y, 40, 16, 16);
  const bool up = Held(35, y, 40, 16);
  const bool down = Click(120, y, 40, 16);
  if (!up && !down) return;
  gParticleSection = section;
  if (gParticleStepClock < 1.0f) return;
  *value = up ? std::min(*value + step, high) : std::max(*value - step, low);
  gParticleStepClock = 0.0f;
}

// The size buttons: one step per click.
void SizeStepper(int32_t* value, int section, int y) {
  Button("more", 235, y, 40, 16, 16);
  Button("less", 320, y, 40, 16, 16);
  const bool up = Click(235, y, 40, 16);
  const bool down = Click(320, y, 40, 16);
  if (!up && !down) return;
  *value = up ? std::min(*value + 1, 4) : std::max(*value - 1, 1);
  gParticleSection = section;
  gClickReady = 0;
}

void Heading(const char* text, int section, int y) {
  if (Button(text, 80, y, 180, 20, 28) && Click(80, y, 180, 20)) {
    gParticleSection = section;
    gClickReady = 0;
  }
}

}  // namespace

int RunParticleSettingsScreen(MenuBackgroundStep background, const char* fileName) {
  Panel(kTitleBox, 0, 50, 3, 50);
  Panel(kSettingsBox, 50, 540, 27);
  gParticleStepClock += (gParticleSection == 3 ? 3.0f : 1.5f) / Factor();
  if (gParticleStepClock > 50.0f) gParticleStepClock = 0.0f;
  static const char* const kTitles[] = {"Clonkit particle details", "Tumblix particle details",
                                        "level erruption particle details"};
  Text(kTitles[std::clamp(gParticleSection, 1, 3) - 1], 220, 15, 24, 1, kTitleBox);
  gArena.originX = 400;
  gArena.originY = 100;
  gArena.rows = 10;
  if ((gParticleSection == 1 || gParticleSection == 2) && background) background(gParticleSection);

  Heading("Clonkit", 1, 70);
  Text("particle time", 20, 110, 20, 1);
  Text("particle size", 220, 110, 20, 1);
  Stepper(&gParticleTime[0], 1, 140, 1, 1, 1000);
  Number(gParticleTime[0], 82, 160);
  SizeStepper(&gParticleSize[0], 1, 140);
  Number(gParticleSize[0], 288, 160);

  Heading("Tumblix", 2, 230);
  Text("particle time", 20, 270, 20, 1);
  Text("particle size", 220, 270, 20, 1);
  Stepper(&gParticleTime[1], 2, 300, 1, 1, 1000);
  Number(gParticleTime[1], 82, 320);
  SizeStepper(&gParticleSize[1], 2, 300);
  Number(gParticleSize[1], 288, 320);

  Heading("level erruptions", 3, 390);
  Text("particle density", 20, 430, 20, 1);
  Text("particle size", 220, 430, 20, 1);
  Stepper(&gParticleTime[2], 3, 460, 2, 200, 3000);
  Number(gParticleTime[2], 82, 480);
  SizeStepper(&gParticleSize[2], 3, 460);
  Number(gParticleSize[2], 288, 480);

  if (Button("save and exit", 580, 550, 120, 16, 26) && Click(580, 550, 120, 16)) {
    if (!SaveParticleSettings(plat::ResolvePath(fileName))) {
      plat::ShowError(std::string("The particle settings could not be saved to \"") + fileName + "\".");
    }
    gClickReady = 0;
    return 0;
  }
  return gKeyState[kEscape] ? 0 : 1;
}
