// The HUD over the arena: the frame's order, the show-and-hide timers of
// the pointer controls, the size presets, the normal look of every panel,
// the "Game Options" buttons and the two pointer strips at the top.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "common/FrameState.h"
#include "common/FrontEnd.h"
#include "common/ScreenStates.h"
#include "engine/BobDraw.h"
#include "engine/ColorMath.h"
#include "engine/ColorTables.h"
#include "engine/Display.h"
#include "engine/FrameTiming.h"
#include "engine/Helpers.h"
#include "engine/Input.h"
#include "engine/Panels.h"
#include "engine/PlayerSeat.h"
#include "engine/PressRecord.h"
#include "engine/TextBacking.h"
#include "engine/TextButton.h"
#include "options/MenuScreens.h"
#include "scenery/LevelScenery.h"
#include "scenery/TimedReload.h"
#include "scores/HudFrame.h"
#include "scores/SessionTotals.h"
#include "tumblix/Arena.h"
#include "tumblix/ArenaSounds.h"
#include "tumblix/GameWorld.h"
#include "tumblix/Player.h"

uint32_t gHudEditShown = 0;
float gHudEditTimer = 0.0f;
uint32_t gHudOptionsShown = 0;
float gHudOptionsTimer = 0.0f;
float gHudQuietTimer = 0.0f;
float gHudSliderFlash[40] = {};
uint32_t gHudAllHidden = 0;
int32_t gHudGrabbed = -1;
int32_t gHudPressed = -2;
uint32_t gHudDragArmed = 1;
uint32_t gHudGridOn = 0;
HudMetrics gHudMetrics = {80, 14, 135, 15, 0, 0, 9, 1.0f};
HudFrameState gHudFrame;

namespace {

constexpr int kDikB = 0x30;
constexpr float kShowTime = 90.0f;   // frame units the pointer controls stay
constexpr float kQuietTime = 15.0f;  // frame units a right click keeps them away
constexpr uint16_t kStripRim = 0x841;
constexpr int kGameTypeVeloxa = 17;

bool Button0() { return gMouseButtons[0] != 0; }
bool Button1() { return gMouseButtons[1] != 0; }
bool Pointer(int x, int y, int w, int h) { return BobOverlapsRect(&gPointerBob, x, y, w, h) != 0; }
void Panel(int x, int y, int w, int h, uint16_t fill, uint16_t border, int alpha, int borderFlag) {
  gFrontEnd.DrawPanel(x, y, w, h, fill, border, alpha, borderFlag);
}
int Scaled(int v) { return static_cast<int>(static_cast<float>(v) * gHudMetrics.textScale); }
// The highlight under a text of the colour `colourRef` (0x00BBGGRR), in a
// box w x h at (x, y) drawn at `alpha`: the first cycle's colour darkened
// (or lightened under dark text), hue kept, just so far that the text reads
// over what the frame holds there. Where no text lies on it the highlight
// is drawn as it is.
uint16_t HighlightUnder(int x, int y, int w, int h, uint32_t colourRef, int alpha) {
  if (!gBackBuffer) return gHudFrame.highlight;
  return TintUnderTextOver(*gBackBuffer, Rect{x, y, x + w, y + h}, gHudFrame.highlightRgb, colourRef, alpha);
}

// Step 4: the show-and-hide timers of the pointer controls.
void StepTimers(bool locked) {
  const float unit = 1.0f / gSpeedFactor;
  const bool activity = gMouseState.x != 0 || gMouseState.y != 0 || Button0();
  if (gHudEditTimer > 0.0f) gHudEditTimer -= unit;
  else gHudEditShown = 0;
  for (float& t : gHudSliderFlash) {
    if (t > 0.0f) t -= unit;
  }
  if (((activity && gHudQuietTimer <= 0.0f) || gPointerActivity == 1) && gPointerActivity != 2) {
    gHudOptionsShown = 1;
    gHudOptionsTimer = kShowTime;
    if (gSonavoxStripMode == 3) gFrontEnd.jukeboxOverlay = 1;
    if (locked) gPointerActivity = 0;
  }
  if (activity && !locked && gHudQuietTimer <= 0.0f) {
    if (gPointerActivity != 2) {
      gHudEditShown = 1;
      gHudEditTimer = kShowTime;
    }
    gPointerActivity = 0;
  } else if (gPointerActivity == 1 && !locked) {
    gHudEditShown = 1;
    gHudEditTimer = kShowTime;
    gPointerActivity = 0;
  }
  if (Button1()) {
    gHudEditTimer = 0.0f;
    gHudQuietTimer = kQuietTime;
    gHudOptionsTimer = 0.0f;
    gHudGrabbed = -1;
  }
  if (gHudQuietTimer > 0.0f) gHudQuietTimer -= unit;
  if (gHudOptionsTimer > 0.0f) {
    gHudOptionsTimer -= unit;
  } else {
    gHudOptionsShown = 0;
    if (gSonavoxStripMode == 3) gFrontEnd.jukeboxOverlay = 0;
  }
  if (!Button0()) gHudDragArmed = 1;
}

// Step 6: the size preset's metrics.
struct Preset {
  int32_t fontHeight;
  float textScale;
  HudMetrics metrics;
  int32_t statsWidth, statsHeight;  // 0: unchanged
};
constexpr Preset kPresets[3] = {
    {-11, 1.0f, {80, 13, 135, 15, 105, 42, 9, 1.0f}, 0, 0},
    {-15, 1.3f, {110, 17, 185, 18, 171, 78, 10, 1.3f}, 65, 80},
    {-19, 1.6f, {130, 22, 220, 25, 225, 120, 13, 1.6f}, 85, 85},
};

void ApplySizePreset() {
  const int32_t preset = gHudLook[kHudSizePreset];
  if (preset < 1 || preset > 3) return;
  const Preset& p = kPresets[preset - 1];
  gHudLook[kHudFontHeight] = p.fontHeight;
  gHudMetrics = p.metrics;
  if (p.statsWidth != 0) {
    gHudPanels[kHudGameStats].width = p.statsWidth;
    gHudPanels[kHudGameStats].height = p.statsHeight;
  }
}

// The six lines of the Game Stats panel.
void FormatStatsLine(const GameWorld& world, int k, char* out, size_t n) {
  const ScoringDetails& total = gSessionScoring;
  const ScoringDetails* first = world.seats[0] ? &world.seats[0]->scoring : nullptr;
  switch (k) {
    case 0: {
      char number[32];
      FormatThousands(total.totalScore, number, sizeof number);
      std::snprintf(out, n, "Pts: %s", number);
      break;
    }
    case 1: std::snprintf(out, n, "Lns: %d", total.lines); break;
    case 2:
      std::snprintf(out, n, "Spd: %.2f", world.arena && world.arena->settings ? world.arena->settings->activeSpeed : 0.0f);
      break;
    case 3:
      if (!first || first->landings == 0) std::snprintf(out, n, "Avg: N/A");
      else std::snprintf(out, n, "Avg: %.2f", first->dropSpeedSum / static_cast<float>(first->landings));
      break;
    case 4: std::snprintf(out, n, "Cur: %.2f", first ? first->dropSpeed : 0.0f); break;
    default: {
      const int64_t s = total.playSeconds;
      std::snprintf(out, n, "%02d:%02d:%02d", static_cast<int>(s / 3600), static_cast<int>((s % 3600) / 60),
                    static_cast<int>(s % 60));
      break;
    }
  }
}

// Step 7: the Game Stats panel is never narrower than its lines. The lines
// are drawn 5 pixels in from its left edge and the panel is drawn at its
// width times the text scale; a panel whose drawn width is less than its
// widest line plus 5 on either side takes the least width that holds it, so
// that no line ("Spd: 1.00" beside a short score) is cut at its edge.
void FitStatsWidth(const GameWorld& world) {
  char line[64];
  int widest = 0;
  for (int k = 0; k < 6; ++k) {
    FormatStatsLine(world, k, line, sizeof line);
    widest = std::max(widest, MeasureTextWidth(line, HudFont(gHudLook[kHudFontHeight]), "Arial", 1));
  }
  HudPanel& p = gHudPanels[kHudGameStats];
  const int needed = widest + 10;
  if (Scaled(p.width) >= needed) return;
  p.width = static_cast<int32_t>(std::ceil(static_cast<float>(needed) / std::max(gHudMetrics.textScale, 0.01f)));
  while (Scaled(p.width) < needed) ++p.width;
}

void DrawGameStats(const GameWorld& world) {
  const HudPanel& p = gHudPanels[kHudGameStats];
  if (!p.visible) return;
  const HudBox b = BoxOf(p);
  Panel(b.x, b.y, Scaled(b.width), Scaled(b.height), HudPixel(kHudBackdrop), HudPixel(kHudLineColor),
        HudLookAlpha(kHudPanelAlpha), 0);
  char line[64];
  for (int k = 0; k < 6; ++k) {
    FormatStatsLine(world, k, line, sizeof line);
    HudText(line, b.x + 5, b.y + 1 + k * gHudMetrics.rowStep, Scaled(b.width), std::abs(b.size) + 20,
            HudFont(gHudLook[kHudFontHeight]), HudLookAlpha(kHudTextAlpha), false);
  }
}

// The centring offset of a shape kind in a preview box of cell size `size`.
void ShapeOffset(int kind, int size, int* dx, int* dy) {
  int32_t table[7][2];
  MakeShapeOffsetsAlt(table, size);
  const int k = kind >= 0 && kind <= 6 ? kind : 0;
  *dx = table[k][0];
  *dy = table[k][1];
}

// The player and computer colours of a player panel of this style.
void TakePanelColours(const HudPanel& p) {
  if (p.style == 2) {
    gHudFrame.playerColour = gHudFrame.computerColour = HudPixel(kHudBackdrop);
  } else {
    gHudFrame.playerColour = gHudFrame.effect[0];
    gHudFrame.computerColour = gHudFrame.effect[4];
  }
}

void DrawPlayerPanel(GameWorld& world, int panel) {
  HudPanel& p = gHudPanels[panel];
  if (!p.visible) return;
  const int seat = panel - 1;
  TakePanelColours(p);
  const PlayerSeat* s = world.seats[seat];
  const bool active = s && s->active;
  const HudBox b = BoxOf(p);
  if (b.size <= 100 && active) {
    uint16_t fill = gHudFrame.playerColour;
    if (panel != kHudPlayer1) fill = s->computer ? gHudFrame.computerColour : gHudFrame.effect[panel - 1];
    const int box = PreviewBox(b.size);
    Panel(b.x, b.y, box, box, fill, HudPixel(kHudLineColor), HudAlpha(p.alpha), 1);
  }
  int dx = 0, dy = 0;
  const int shape = s ? s->shapeIndex : -1;
  if (p.style != 1 && shape >= 0 && shape <= 3 && world.players[shape]) {
    ShapeOffset(world.players[shape]->shapeKind, b.size, &dx, &dy);
  }
  if (active) {
    const int mode = p.style == 1 ? 1 : (p.style == 2 ? 2 : 0);
    world.DrawPlayerPreview(seat, b.x + dx + 3, b.y + dy + 3, b.size, mode, p.viewRows, p.viewColumns,
                            &p.viewInArena);
  }
}

void DrawNextShapeStrip(GameWorld& world, int panel) {
  const HudPanel& p = gHudPanels[panel];
  const HudBox b = BoxOf(p);
  const int n = std::clamp(p.count, 0, 7);
  const int box = PreviewBox(b.size);
  const HudStrip strip = StripOf(n, b.size, p.vertical);
  Panel(b.x, b.y, strip.width, strip.height, HudPixel(kHudBackdrop), HudPixel(kHudLineColor), HudAlpha(p.alpha), 1);
  Panel(b.x, b.y, box, box, HudPixel(kHudBackdrop), HudPixel(kHudLineColor), HudAlpha(int64_t{p.alpha} + 50), 1);
  if (!world.arena || !world.arena->settings) return;
  const GameTypeSettings& s = *world.arena->settings;
  const int64_t lineup = s.lineupSize;
  const int icons = static_cast<int>(std::clamp<int64_t>(std::min<int64_t>(n, lineup), 0, 7));
  for (int i = 0; i < icons; ++i) {
    const int64_t at = ((static_cast<int64_t>(s.lineupIndex) + i) % (2 * lineup) + 2 * lineup) % (2 * lineup);
    int kind = s.ReadWord(150 + static_cast<int>(at));
    if (kind < 0 || kind > 6) kind = 0;
    int dx = 0, dy = 0;
    ShapeOffset(kind, b.size, &dx, &dy);
    const int bx = b.x + (p.vertical == 0 ? i * box : 0);
    const int by = b.y + (p.vertical == 0 ? 0 : i * box);
    if (i == 0) {
      world.DrawLineupIcon(bx + dx + 3, by + dy + 3, b.size, kind, 1, 0);
    } else {
      BOB& sprite = gFrontEnd.titleShapes[kind];
      const int32_t frame = sprite.currFrame;
      sprite.currFrame = 0;
      world.DrawLineupIcon(bx + dx + 3, by + dy + 3, b.size, kind, 0, HudAlpha(p.queueAlpha));
      gFrontEnd.titleShapes[kind].currFrame = frame;
    }
  }
}

void DrawInactiveStrip(GameWorld& world) {
  const HudPanel& p = gHudPanels[kHudInactive];
  if (!p.visible || !world.arena || world.arena->hudQueueCount < 1) return;
  const HudBox b = BoxOf(p);
  const int c = InactiveShapeCount(*world.arena->settings);
  const int box = PreviewBox(b.size);
  const HudStrip strip = StripOf(c, b.size, p.vertical);
  const uint16_t fill = p.style == 1 ? HudPixel(kHudBackdrop) : gHudFrame.effect[5];
  Panel(b.x, b.y, strip.width, strip.height, fill, HudPixel(kHudLineColor), HudAlpha(p.alpha), 1);
  const int listed = std::clamp(p.listCount, 0, 3);
  for (int j = 0; j < listed; ++j) {
    const int shape = p.listed[j];
    if (shape < 0 || shape > 3 || !world.players[shape]) continue;
    int dx = 0, dy = 0;
    ShapeOffset(world.players[shape]->shapeKind, b.size, &dx, &dy);
    const int along = j * box;
    world.DrawShapeIcon(shape, b.x + dx + 3 + (p.vertical == 0 ? along : 0),
                        b.y + dy + 3 + (p.vertical == 0 ? 0 : along), b.size);
  }
}

// Step 14: the strip at the left edge that brings the hidden "Game Options"
// panel back.
void RunLeftEdgeStrip() {
  HudPanel& p = gHudPanels[kHudOptions];
  if (Pointer(0, 0, 15, 600)) {
    p.visible = 1;
    gHudFrame.noDrag = true;
    return;
  }
  const int y = HudCoord(p.y), h = HudCoord(p.height);
  Panel(0, y, 5, h, gHudFrame.highlight, kStripRim, 80, 1);
  Panel(0, y, 5, h, kStripRim, kStripRim, 30, 1);
}

// The mode button of a pointer strip: a click steps the mode.
bool StripModeButton(const char* label, int x, int y, int width) {
  const int alpha = Pointer(x, y, width, 16) ? 210 : 110;
  return DrawHoverButtonInked(HoverInk::kBanded, label, x, y, width, 16, gHudMetrics.rowStep, 0, 110, 100, 0, 0, 3, 2,
                              -11, HighlightUnder(x, y, width, 16, TextButtonColour(0), alpha), 10, 0, 10, 0xffffff, 0,
                              0, 1, 255, 0) == 1;
}

void StripTitle(const char* text, int x, int y, int width) { HudText(text, x, y, width, 20, -9, 0, true, 20); }

void SonavoxBars(int y, int height) {
  Panel(700, y, 100, height, HighlightUnder(700, y, 100, height, HudTextColour(), 50), kStripRim, 50, 1);
  Panel(700, y, 100, height, kStripRim, kStripRim, 50, 1);
}

// The bars of the arena strip; `titled`: its title lies on them.
void ArenaBars(int x, int y, int alpha, bool titled) {
  const uint16_t fill = titled ? HighlightUnder(x, y, 275, 10, HudTextColour(), alpha) : gHudFrame.highlight;
  DrawRoundedBox(gBackBuffer, x, y, 275, 10, fill, kStripRim, alpha, 1, 10, 0, 0);
  DrawRoundedBox(gBackBuffer, x, y, 275, 10, kStripRim, kStripRim, alpha, 1, 0, 0, 0);
}

// Step 15: the Sonavox strip at the top right and the strip over the arena.
void RunPointerStrips(const Arena& arena) {
  static const char* const kSonavoxModes[4] = {"Mode: Off", "Mode: Hover", "Mode: Click", "Mode: Mouse"};
  static const char* const kArenaModes[3] = {"Mode: Off", "Mode: Hover", "Mode: Click"};
  if (gHudEditShown) {
    Panel(700, 0, 100, 13, HighlightUnder(700, 0, 100, 13, HudTextColour(), 110), kStripRim, 110, 1);
    StripTitle("Sonavox", 700, 0, 100);
    if (StripModeButton(kSonavoxModes[gSonavoxStripMode % 4], 700, 13, 100)) {
      gSonavoxStripMode = (gSonavoxStripMode + 1) % 4;
    }
  }
  if (Pointer(700, 0, 100, 10)) {
    if (gSonavoxStripMode == 1 || (gSonavoxStripMode == 2 && Button0())) gFrontEnd.jukeboxOverlay = 1;
  } else if (!gHudEditShown) {
    // The bars under the title, not over it (they would dim its letters).
    SonavoxBars(0, 11);
    StripTitle("Sonavox", 700, 0, 100);
  }
  if (Pointer(700, 590, 100, 10)) {
    gFrontEnd.jukeboxOverlay = 0;
  } else {
    SonavoxBars(585, 10);
    StripTitle("Sonavox Off", 700, 585, 100);
  }

  const int ox = HudCoord(arena.originX);
  if (gHudEditShown) {
    DrawRoundedBox(gBackBuffer, ox, 1, 275, 10, HighlightUnder(ox, 1, 275, 10, HudTextColour(), 110), kStripRim, 110,
                   1, 10, 0, 0);
    StripTitle("Arena And Camera Options", ox, 0, 275);
    if (StripModeButton(kArenaModes[gArenaStripMode % 3], ox, 11, 275)) {
      gArenaStripMode = (gArenaStripMode + 1) % 3;
    }
  }
  if (Pointer(ox, 1, 275, 10)) {
    if (gArenaStripMode == 1 || (gArenaStripMode == 2 && Button0())) gFrontEnd.arenaOptionsOpen = 1;
  } else if (!gHudEditShown) {
    ArenaBars(ox, 1, 50, true);
    StripTitle("Arena And Camera Options", ox, 0, 275);
  }
  if (Pointer(ox, 590, 275, 10)) gFrontEnd.arenaOptionsOpen = 0;
  else ArenaBars(ox, 590, 20, false);
}

}  // namespace

uint16_t HudPixel(int word) { return ColorIndexTo565(gHudLook[word]); }
uint32_t HudTextColour() { return ColorIndexToRgb(gHudLook[kHudTextColor]); }

int HudLookAlpha(int word) { return HudAlpha(gHudLook[word]); }

int HudText(const char* text, int x, int y, int w, int h, int font, int alpha, bool centred, int lineStep) {
  // The band the letters need as they show: smoothed, and at `alpha` mixed
  // with what lies behind them.
  BandUnderButtonText(text, x, y, w, h, font, centred, lineStep, HudTextColour(), 0, TextVeil{}, TextDrawn{1, alpha});
  return centred ? DrawTextButtonCentred(gBackBuffer, text, x, y, w, h, font, "Arial", HudTextColour(), lineStep, 1,
                                         alpha, 1)
                 : DrawTextButton(gBackBuffer, text, x, y, w, h, font, "Arial", HudTextColour(), lineStep, 1, alpha, 1);
}

int InactiveShapeCount(const GameTypeSettings& s) {
  const int64_t c = int64_t{s.shapeCount} - s.computerSeats - s.humanSeats;
  return static_cast<int>(std::clamp<int64_t>(c, 0, 4));
}

bool HudLabelButton(const char* name, const char* panel, const char* label, HudRect box, HudRect text,
                    bool darkBox) {
  const Rect drawn{box.x, box.y, box.x + box.w, box.y + box.h};
  NotePressable(name, panel, drawn);
  const bool hovered = Pointer(box.x, box.y, box.w, box.h);
  if (hovered) {
    const int alpha = HudLookAlpha(kHudPanelAlpha);
    Panel(box.x, box.y, box.w, box.h, HighlightUnder(box.x, box.y, box.w, box.h, HudTextColour(), alpha),
          HudPixel(kHudLineColor), alpha, 0);
  }
  HudText(label, text.x, text.y, text.w, text.h, -11, 0, true);
  if (!hovered) {
    if (darkBox) {
      Panel(box.x, box.y, box.w, box.h, 0, HudPixel(kHudLineColor), HudLookAlpha(kHudPanelAlpha), 1);
    }
    return false;
  }
  gHudFrame.noDrag = true;
  if (gMouseReleased && Button0()) {
    gMouseReleased = 0;
    NotePressTaken(name, panel, drawn);
    return true;
  }
  return false;
}

namespace {

// Step 8: the "Game Options" panel with its seven buttons.
void RunGameOptionsPanel(GameWorld& world) {
  HudPanel& p = gHudPanels[kHudOptions];
  const HudBox b = BoxOf(p);
  const uint16_t line = HudPixel(kHudLineColor);
  const int panelAlpha = HudLookAlpha(kHudPanelAlpha), textAlpha = HudLookAlpha(kHudTextAlpha);
  Panel(b.x, b.y, b.width, b.height, HudPixel(kHudBackdrop), line, panelAlpha, 0);
  if (gHudGrabbed != -1) return;
  HudText("Game Options", b.x, b.y + 1, b.width, 20, -11, textAlpha, true);
  DrawBar(b.x, b.y + 15, b.width, 1, line, 0, panelAlpha);

  Arena* arena = world.arena;
  GameTypeSettings* s = arena ? arena->settings : nullptr;
  // Draws one button; true when it acts in this frame.
  // A button's one box: drawn, lit under the pointer and pressed in.
  auto button = [&](int dy, const char* label) {
    const Rect box{b.x, b.y + dy, b.x + b.width, b.y + dy + 16};
    NotePressable(label, "Game Options", box);
    const bool hovered = Pointer(box.left, box.top, box.Width(), box.Height());
    if (hovered) {
      Panel(b.x, b.y + dy, b.width, 16, HighlightUnder(b.x, b.y + dy, b.width, 16, HudTextColour(), panelAlpha), line,
            panelAlpha, 0);
      gHudFrame.noDrag = true;
    }
    HudText(label, b.x + 3, b.y + dy, b.width, 20, -13, textAlpha, false);
    if (!hovered || !gMouseReleased || !Button0()) return false;
    NotePressTaken(label, "Game Options", box);
    return true;
  };

  const bool locked = s && s->hudLocked == 1;
  if (button(17, locked ? "Edit Hud" : "Lock Hud")) {
    world.HandleQuickKeys(1);
    gMouseReleased = 0;
  }
  if (button(35, gHudAllHidden == 0 ? "Hud Off" : "Hud On")) {
    for (int i = 0; i < 12; ++i) gHudPanels[i].visible = gHudAllHidden == 1 ? 1 : 0;
    gHudAllHidden = gHudAllHidden == 0 ? 1 : 0;
    gMouseReleased = 0;
  }
  if (button(53, "Hud Reset")) {
    world.ResetHudLayout();
    gMouseReleased = 0;
  }
  if (button(89, "Options")) {
    gFrontEnd.BuildOptionTiles();
    gMouseReleased = 0;
    gClickReady = 0;
    if (gPauseStatsCard == 1 || gPauseStatsCard == 2) {
      gPauseStatsCard = -1;
    } else if (world.gameTypeToStart != kGameTypeVeloxa && arena) {
      world.SaveOrLoadLevelState(2, 0);
      world.playResumed = 0;
      world.playLeft = 1;
      gMenuScreens.optionsReturnScreen = ScreenTumblixPlay;
      arena->screenState = ScreenGameOptions;
      StopEffectChannels();
      for (uint32_t& flag : gLevelScenery.ambientSoundPending) flag = 1;
    }
    gEscReady = 0;
  }
  if (button(125, "Start Screen") && arena) {
    arena->screenState = ScreenMainMenu;
    StopEffectChannels();
    for (uint32_t& flag : gLevelScenery.ambientSoundPending) flag = 1;
    if (world.gameTypeToStart != kGameTypeVeloxa) {
      world.SaveOrLoadLevelState(2, 0);
      world.playResumed = 0;
      world.playLeft = 1;
    }
    gFrontEnd.gettingStartedOn = 0;
    gFrontEnd.gettingStartedRestart = 1;
  }
  if (button(71, "Reload")) gInputAction = 20;
  const bool neverEnding = s && s->neverEndingMode != 0;
  if (button(107, neverEnding ? "Give Up" : "Restart") && arena) {
    if (!neverEnding) {
      gKeyReleased = 0;
      if (arena->challengeActive) world.StartGameMode(static_cast<int>(arena->challengeIndex), 1);
      else world.StartGame(0, 1, 0);
      arena->screenState = ScreenTumblixPlay;
    } else {
      arena->screenState = ScreenGameOver;
      if (gSoundEffectOn[7]) s->gameOverSound = 1;
      gGameOverPending = 1;
      gSpeedLines = 0;
    }
    gFrontEnd.inGameMenuOpen = 0;
  }
}

}  // namespace

int GameWorld::RunHud() {
  // 1. While the HUD runs, the level's timed reload counts down.
  gSceneryLoadHold = 0;
  gOptionsDrawn = 0;
  // Nothing of it under the screens that cover it: the arena-and-camera
  // overlay and the scoring details would otherwise pass their clicks on to
  // the HUD's buttons and editors beneath.
  if (gFrontEnd.arenaOptionsOpen || gFrontEnd.scoringDetailsShown || !arena || !arena->settings) return 0;

  // 2. The highlight colour, then the menu colour cycles move on.
  gHudFrame.highlight = PackEmitterColor(arena->menuColorCycles[0].colour);
  std::copy(std::begin(arena->menuColorCycles[0].colour), std::end(arena->menuColorCycles[0].colour),
            gHudFrame.highlightRgb);
  for (int k = 0; k < 4; ++k) AnimateColor(&arena->menuColorCycles[k]);
  AnimateColor(&arena->optionsPageCycle);
  // Under the game-mode rankings, which cover it, the HUD draws nothing and
  // takes no click (the table's clicks would reach its Game Options buttons
  // beneath); the cycles' step above is still its, as in every frame of
  // play, so that the rankings' colours move at their speed.
  if (gModeRankingsShown) return 0;
  gHudFrame.noDrag = false;
  std::fill(std::begin(gHudFrame.pressed), std::end(gHudFrame.pressed), false);

  // 3. Holding B resets the layout.
  if (gKeyState[kDikB]) ResetHudLayout();

  // 4. to 7.
  const bool locked = arena->settings->hudLocked == 1;
  StepTimers(locked);
  DrawHudGrid();
  if (!Button0()) ApplySizePreset();
  FitStatsWidth(*this);

  // 8. to 13. The panels, normal or in their editors.
  if (gHudOptionsShown == 1 && gHudPanels[kHudOptions].visible) RunGameOptionsPanel(*this);
  if (gHudEditShown == 0) DrawGameStats(*this);
  else RunGameStatsEditor();
  for (int k = 0; k < 6; ++k) gHudFrame.effect[k] = PackEmitterColor(gArenaEmitters[k].colour);
  for (int panel = kHudPlayer1; panel < kHudPlayer1 + 4; ++panel) {
    if (gHudEditShown == 0) DrawPlayerPanel(*this, panel);
    else RunPlayerEditor(*this, panel);
  }
  for (int panel : {kHudNextShape, kHudNextShape2}) {
    const HudPanel& p = gHudPanels[panel];
    const bool shown = panel == kHudNextShape || (p.visible && gHudLook[kHudSecondStrip] == 1);
    if (gHudEditShown == 0) {
      if (shown && p.visible) DrawNextShapeStrip(*this, panel);
    } else if (shown) {
      RunNextShapeEditor(panel);
    }
  }
  if (gHudEditShown == 0) DrawInactiveStrip(*this);
  else RunInactiveEditor(*this);

  // 14. to 16.
  if (!gHudPanels[kHudOptions].visible) RunLeftEdgeStrip();
  if (gHudOptionsShown == 1) RunPointerStrips(*arena);
  HandleHudPointer(*this);
  return 1;
}
