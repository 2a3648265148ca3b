// One frame of the in-game options panel: the colours, the fresh opening,
// the background and title, the shape-slot column, the sections, the bottom
// buttons, the preview with "Play", the status labels and the snapshot key.
#include <cstdio>
#include <cstring>

#include "common/FrameState.h"
#include "common/ResultFlags.h"
#include "common/ScreenStates.h"
#include "engine/BobDraw.h"
#include "engine/ColorMath.h"
#include "engine/Display.h"
#include "engine/FrameTiming.h"
#include "engine/Input.h"
#include "engine/Panels.h"
#include "engine/PressRecord.h"
#include "engine/Transition.h"
#include "options/MenuScreens.h"
#include "options/panel/OptionsPanel.h"
#include "options/panel/PanelWidgets.h"
#include "platform/Random.h"
#include "scenery/LevelScenery.h"
#include "scores/Hud.h"
#include "scores/ScoreOverlays.h"
#include "tumblix/Arena.h"
#include "tumblix/ArenaSounds.h"
#include "tumblix/GameTypeImage.h"
#include "tumblix/GameWorld.h"

uint32_t gOptionsPanelShown = 0;
uint32_t gOptionsPanelFresh = 1;
uint32_t gPanelListTab = 1;
int32_t gPanelListPage = 0;
uint32_t gPanelSearchActive = 0;
uint32_t gPanelShowDescription = 1;
int32_t gPanelModeList = 0;
uint32_t gUltimateListPage = 0, gLinesListPage = 0, gTimeListPage = 0;
int32_t gPanelRuleSection = 0;
uint8_t gLineupSizeDragged = 0, gReshuffleDragged = 0;

namespace {

using namespace panel;

constexpr int kDikD = 0x20;

// Word 123 put aside and the picture blends off while the panel is up.
void SuspendBlends(GameTypeSettings& s) {
  gSavedPictureBlends = static_cast<uint32_t>(s.pictureBlends);
  s.pictureBlends = 0;
}
void RestoreBlends(GameTypeSettings& s) {
  s.pictureBlends = static_cast<int32_t>(gSavedPictureBlends);
  gPictureEffectsOn = 1;
}

// The panel writes white on its colours: each keeps its cycle's hue but is
// never lighter than white text reads on.
void TakeColours(Arena& arena) {
  uint16_t* out[5] = {&gColours.a, &gColours.b, &gColours.c, &gColours.d, &gColours.e};
  for (int k = 0; k < 5; ++k) *out[k] = PackTintUnderLightText(arena.menuColorCycles[k].colour);
  for (Emitter& e : arena.menuColorCycles) AnimateColor(&e);
}

void FreshOpening(GameTypeSettings& s) {
  gPictureEffectsOn = 1;
  SuspendBlends(s);
  gOptionsPanelFresh = 0;
  const int count = gGameTypeFiles.entries ? gGameTypeFiles.count : 0;
  if (count > 0 && count <= kFileListCapacity) {
    const FileListEntry& e = gGameTypeFiles.entries[plat::Random() % count];
    char path[sizeof e.path];
    std::snprintf(path, sizeof path, "%.*s", static_cast<int>(sizeof path - 1), e.path);
    LoadGameTypeFile(path, 0);
  }
  gChooserShowsChallenges = 0;
  gPanelShowDescription = 1;
}

void ShapeSlotColumn(const Arena& arena) {
  Box(725, 40, 65, 300, gColours.a, 120, 25);
  static const char* const kNames[4] = {"Shape 1", "Shape 2", "Shape 3", "Shape 4"};
  for (int i = 0; i < 4; ++i) {
    const int y0 = 42 + 75 * i;
    Box(727, y0, 61, 70, kDark, 120, 25, 0xFFFF);
    Text(kNames[i], 725, y0 + 1, 65, 50, 12, true);
    DrawBar(727, y0 + 16, 61, 1, 0xFFFF, 0, 255);
    const char* status = PanelSlotStatus(i, *arena.settings);
    if (std::strcmp(status, "NA") == 0) {
      Text(status, 727, y0 + 35, 61, 50, 17, true);
      continue;
    }
    Text(status, 727, y0 + 25, 61, 50, 11, true);
    if (const char* ghost = PanelGhostLabel(i, arena.ghostMode[i])) Text(ghost, 727, y0 + 45, 61, 50, 11, true);
  }
  Box(725, 40, 65, 300, kDark, 25, 25);
}

// "Demo" or "Exit": true on a click.
bool BottomButton(const char* label, int x) {
  const bool over = Over(x, 568, 90, 20);
  Box(x, 568, 90, 20, gColours.e, over ? 220 : 120, 20);
  Text(label, x, 568, 90, 20, 19, true);
  Box(x, 568, 90, 20, kDark, 20);
  return Click(label, x, 568, 90, 20);
}

void Play(GameTypeSettings& s, Arena& arena) {
  RestoreBlends(s);
  gMouseReleased = 0;
  gInputAction = -1;
  gOptionsPanelFresh = 1;
  arena.screenState = ScreenTumblixPlay;
  gFrameClock[0] = gFrameClock[1];
  gFrameClockValid = 0;
  gBestFps = s.referenceFrameRate;
}

}  // namespace

const char* PanelSlotStatus(int slot, const GameTypeSettings& s) {
  if (slot == 0) return "Active";
  if (slot >= 0 && slot < s.humanSeats + s.computerSeats) return "Active";
  if (slot >= s.humanSeats + s.computerSeats && slot < s.shapeCount) return "Inactive";
  return "NA";
}

const char* PanelGhostLabel(int slot, int32_t mode) {
  static const char* const kLabels[6] = {"No Ghost", "Blitz", "SpinOff", "DogPile", "Avalanche", "All Ghost"};
  if (mode < 0 || mode > 5) return nullptr;
  if (mode == 0 && slot == 3) return "None";
  return kLabels[mode];
}

const char* PanelGameModeLabel(int32_t mode) {
  static const char* const kLabels[6] = {"Arcade", "Advanced", "Kid", "Ultimate", "Time", "Lines"};
  return mode >= 1 && mode <= 6 ? kLabels[mode - 1] : "Unknown Mode";
}

const char* PanelScrollingLabel(int32_t size) {
  static const char* const kLabels[3] = {"Scrolling Off", "Scrolling On", "Super Scrolling"};
  return size >= 0 && size <= 2 ? kLabels[size] : "Unknown Scrolling";
}

void ToggleOptionsPanel() {
  GameTypeSettings* s = gArena.settings;
  if (gOptionsPanelShown) {
    gOptionsPanelShown = 0;
    if (s) RestoreBlends(*s);
    return;
  }
  gOptionsPanelShown = 1;
  // A fresh opening suspends the blends in its first frame.
  if (s && !gOptionsPanelFresh) SuspendBlends(*s);
}

int GameWorld::RunOptionsPanel() {
  if (!arena || !arena->settings) return 1;
  Arena& a = *arena;
  GameTypeSettings& s = *a.settings;
  // 1. The HUD takes no press, and the level picture holds still.
  gHudDragArmed = 0;
  gHoldLevelPicture = 1;
  // 2. This frame's colours.
  TakeColours(a);
  // 3. The fresh opening.
  if (gOptionsPanelFresh) FreshOpening(s);
  // 4. Background, left panel and the search strip.
  Box(0, 0, 800, 600, kDark, 190);
  Box(10, 10, 300, 580, gColours.a, 120, 25);
  Box(13, 13, 294, 18, kDark, 190);
  // 5. The live game type's name.
  char title[sizeof gGameTypeImage.name];
  std::snprintf(title, sizeof title, "%.*s", static_cast<int>(sizeof title - 1), gGameTypeImage.name);
  Text(title, 325, 1, 400, 50, 32, true);
  // 6 to 8.
  ShapeSlotColumn(a);
  RunPanelFileList();
  RunPanelGameModes();
  // 9. The ways out, the preview and the status.
  if (BottomButton("Demo", 590)) {
    a.screenState = ScreenGameSummary;
    gClickReady = 0;
    gMouseReleased = 0;
    gAfterGameToScores = 1;
  }
  if (BottomButton("Exit", 698)) {
    RestoreBlends(s);
    gMouseReleased = 0;
    gClickReady = 0;
    StopEffectChannels();
    a.screenState = ScreenMainMenu;
  }
  auto S = [](int v) { return static_cast<int>(v * gUiScale); };
  // The preview and its "Play" are one control: the whole preview lights
  // under the pointer and a press anywhere on it starts play.
  const Rect preview{S(320), S(40), S(320) + S(400), S(40) + S(300)};
  NotePressable("Play", "", preview);
  const bool overPreview = Over(S(320), S(40), S(400), S(300));
  if (overPreview) Box(S(315), S(35), S(408), S(308), gColours.d, 120, 20);
  gLevelScenery.DrawPreview(S(320), S(40), S(400), S(300), 1, 1, 1);
  const uint16_t fill = overPreview ? gColours.d : gColours.e;
  const int base = overPreview ? 220 : 120, extra = overPreview ? 30 : 100;
  bool playClicked = false;
  {
    const PressRecordPause partOfThePreview;
    playClicked = Hover("Play", 325, 45, 90, 27, fill, base, extra, true, 0, 1, 21) != 0;
  }
  if (playClicked || (overPreview && gMouseReleased && gMouseButtons[0])) {
    NotePressTaken("Play", "", preview);
    Play(s, a);
  }
  // The game mode and the arena size in force: labels on the preview, which
  // neither light nor take a press of their own.
  Label(PanelGameModeLabel(a.gameMode), 625, 45, 90, 15, fill, base, true, 0, 1, 11);
  Label(PanelScrollingLabel(s.scrollingMode), 625, 62, 90, 15, fill, base, true, 0, 1, 11);
  if (gKeyState[kDikD]) DrawBob(&gScreenBob, gBackBuffer);
  return 1;
}
