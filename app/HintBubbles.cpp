// Hint bubbles: each slot has a fixed place and text; a screen shows one by
// writing 0 into its timer, and this draws every bubble whose timer runs
// and advances it, so a bubble lasts the same time at any frame rate. Any
// key but Shift, or a fresh click, ends the bubbles one per frame.
#include "app/HintBubbles.h"

#include <cstring>

#include "app/RunFrame.h"
#include "app/Statics.h"
#include "arcade/Tournament.h"
#include "engine/BobDraw.h"
#include "engine/FrameTiming.h"
#include "engine/Input.h"

float gHintTimers[kHintSlots] = {500, 500, 500, 500, 500, 500, 500, 500, 500, 500,
                                 500, 500, 500, 500, 500, 500, 500, 500, 500, 500};

namespace {

constexpr float kShownFor = 200.0f;
constexpr float kHidden = 500.0f;
constexpr int kBuiltSlots = 10;

struct Bubble {
  int x, y;            // layout pixels
  int width, height;   // panel size
  int wCells, hCells;  // box outline
  const char* first;
  const char* second;  // null: the name of tournament slot `tournament`
  int tournament;
};

constexpr const char* kRefused = "you can not do this in";
constexpr const char* kRefusedMode = "quorvel mode.";

const Bubble kBubbles[kBuiltSlots] = {
    {25, 440, 300, 60, 15, 3, kRefused, kRefusedMode, -1},
    {315, 440, 300, 60, 15, 3, kRefused, kRefusedMode, -1},
    {430, 440, 320, 60, 16, 3, kRefused, kRefusedMode, -1},
    {10, 85, 320, 60, 16, 3, kRefused, kRefusedMode, -1},
    {570, 320, 200, 60, 10, 3, "click to delete", nullptr, 0},
    {570, 360, 200, 60, 10, 3, "click to delete", nullptr, 1},
    {570, 400, 200, 60, 10, 3, "click to delete", nullptr, 2},
    {530, 320, 200, 60, 10, 3, "click to change ", "split time", -1},
    {530, 360, 200, 60, 10, 3, "click to change", "split time", -1},
    {530, 400, 200, 60, 10, 3, "click to change", "split time", -1},
};

int S(float v) { return static_cast<int>(v * gUiScale); }

// The stored name of a tournament slot, exactly as typed; a name field that
// is not terminated stops at the end of its field.
void TournamentName(int slot, char* out, size_t size) {
  const char* name = gTournamentSave.slots[slot].name;
  const size_t n = strnlen(name, sizeof gTournamentSave.slots[slot].name);
  const size_t kept = n < size - 1 ? n : size - 1;
  std::memcpy(out, name, kept);
  out[kept] = '\0';
}

void DrawBubble(int slot) {
  const Bubble& b = kBubbles[slot];
  const int x = S(b.x), y = S(b.y);
  BOB& panel = gFrontEnd.textBackdrop;
  SetBobPosition(&panel, x, y);
  DrawBobScaled(&panel, S(b.width), S(b.height), gBackBuffer, 0);
  gBoxFrames.DrawBox(x, y, b.wCells, b.hCells);

  char name[sizeof gTournamentSave.slots[0].name];
  const char* second = b.second;
  if (!second) {
    TournamentName(b.tournament, name, sizeof name);
    second = name;
  }
  BitmapFont& font = gFrontEnd.font;
  if (slot <= 3) {
    font.DrawText(b.first, S(b.x + 9), S(b.y + 5), S(21), 1, 1, 0);
    font.DrawText(second, S(b.x + 9), S(b.y + 25), S(18), 1, 1, 0);
  } else {
    font.DrawText(b.first, S(b.x + 19), S(b.y + 15), S(18), 1, 1, 0);
    font.DrawText(second, S(b.x + 19), S(b.y + 35), S(18), 1, 1, 0);
  }
}

}  // namespace

int RunHintBubbles() {
  for (int slot = 0; slot < kBuiltSlots; ++slot) {
    float& timer = gHintTimers[slot];
    if (!(timer < kShownFor)) continue;
    // A key other than Shift, or a fresh click, ends this bubble and the
    // visit; the later ones are looked at again next frame.
    if (FindFirstHeldKey() != -1 || (gMouseButtons[0] && gClickReady)) {
      timer = kHidden;
      return 1;
    }
    // The click that a refusal answered must not press what lies beneath.
    if (slot <= 3 && timer == 0.0f) gClickReady = 0;
    DrawBubble(slot);
    timer += 1.0f / gSpeedFactor;
  }
  return 1;
}
