// The game-mode ranking tables on screen: the viewer over play, in which
// any mode's tables can be picked, and the name entry after a game whose
// team result ranks, which inserts the entry, takes its name and saves the
// game-type file. Both draw the same large box: a title, four headings and
// ten rows of rank, name, lines and score.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "common/FrameState.h"
#include "common/FrontEnd.h"
#include "common/ScreenStates.h"
#include "engine/BobDraw.h"
#include "engine/ColorMath.h"
#include "engine/Display.h"
#include "engine/Input.h"
#include "engine/Panels.h"
#include "engine/TextButton.h"
#include "engine/TextEntry.h"
#include "scores/GameModeRankings.h"
#include "scores/ModeRankings.h"
#include "tumblix/Arena.h"
#include "tumblix/BlockSkins.h"
#include "tumblix/GameTypeImage.h"
#include "tumblix/GameTypeSettings.h"

int32_t gRankingViewMode = GameModeArcade;
int32_t gRankingViewScrolling = 0;
int32_t gRankingViewChallenge = 0;
uint32_t gRankingViewFirst = 1;
uint32_t gRankingNameArmed = 1;
uint32_t gRankingNameTyping = 0;

namespace {

constexpr int kDikEsc = 0x01, kDikF3 = 0x3D, kDikLeftCtrl = 0x1D, kDikRightCtrl = 0x9D;
constexpr uint16_t kWhite = 0xFFFF;
// Black as a box shows it: 0 is the panels' colour key, and a box of it
// would draw nothing.
constexpr uint16_t kBlack = 0x0001;

uint16_t AsBox(uint16_t colour) { return colour == 0 ? kBlack : colour; }

struct Colours {
  uint16_t back = 0, cell = 0, select = 0;
};

// This frame's colours from the arena's cycles, which then step.
Colours TakeColours(Arena* arena) {
  Colours c;
  if (!arena) return c;
  c.back = AsBox(PackEmitterColor(arena->menuColorCycles[0].colour));
  c.select = AsBox(PackEmitterColor(arena->menuColorCycles[1].colour));
  c.cell = AsBox(PackEmitterColor(arena->menuColorCycles[3].colour));
  for (int k = 0; k < 4; ++k) AnimateColor(&arena->menuColorCycles[k]);
  return c;
}

// One box of the layout: alpha 120, 220 under the pointer, white border;
// its text black or white, whichever reads over what the box left on the
// screen (the colour cycles take every hue and brightness, and the game in
// play shows through), on a band where neither does. The text goes through
// the shared text buffer. Not 0 when clicked.
int Box(const char* text, int x, int top, int width, int height, int row, int rowStep, int textDy,
        int fontHeight, uint16_t fill, bool centred, int textDx = 0) {
  if (text != gTextBuffer) std::snprintf(gTextBuffer, sizeof gTextBuffer, "%s", text);
  return DrawHoverButtonInked(HoverInk::kBlackOrWhite, gTextBuffer, x, top, width, height, row, rowStep, 120, 100, 0, 0,
                              textDx, textDy, fontHeight, fill, 0, centred ? 1 : 0, 0, -1, 0, kWhite, 1, 0, 0);
}

// The large box, the title and the four headings.
void DrawFrame(FrontEnd& fe, const Colours& c, const char* title) {
  if (fe.arena && gTitleShapesStyle != fe.arena->blockStyle) {
    fe.ReleaseTitleShapes();
    fe.SetUpTitleShapes(0);
  }
  DrawRoundedBox(gBackBuffer, 10, 10, 780, 580, c.back, kWhite, 120, 0, 0, 1, 0);
  Box(title, 10, 10, 780, 50, 0, 0, 2, 40, c.cell, true);
  Box("Rank", 10, 10, 60, 20, 1, 50, 2, 16, c.cell, true);
  Box("Name", 70, 10, 450, 20, 1, 50, 2, 16, c.cell, true);
  Box("Lines", 520, 10, 100, 20, 1, 50, 2, 16, c.cell, true);
  Box("Score", 620, 10, 170, 20, 1, 50, 2, 16, c.cell, true);
}

// The ten rows of a table; the row being named (if any) shows its name even
// when empty, higher in its box, with the prompt under it.
void DrawRows(const Colours& c, const RankingEntry* table, int namedRow) {
  for (int k = 0; k < kRankingRanks; ++k) {
    const RankingEntry* e = table ? &table[k] : nullptr;
    const int y = 80 + 40 * k;
    std::snprintf(gTextBuffer, sizeof gTextBuffer, "%d", k + 1);
    Box(gTextBuffer, 10, y, 60, 40, 0, 0, 10, 22, c.cell, true);
    char name[128] = {};
    if (e) {
      std::memcpy(name, e->name, sizeof name);
      name[sizeof name - 1] = 0;
    }
    const bool named = k == namedRow;
    if (named || name[0]) std::snprintf(gTextBuffer, sizeof gTextBuffer, "%s", name);
    else std::snprintf(gTextBuffer, sizeof gTextBuffer, "None");
    Box(gTextBuffer, 70, y, 450, 40, 0, 0, named ? 5 : 10, 22, c.cell, false, 5);
    std::snprintf(gTextBuffer, sizeof gTextBuffer, "%d", e ? RankingLines(*e) : 0);
    Box(gTextBuffer, 520, y, 100, 40, 0, 0, 10, 22, c.cell, true);
    std::snprintf(gTextBuffer, sizeof gTextBuffer, "%d", e ? e->players[0].totalScore : 0);
    Box(gTextBuffer, 620, y, 170, 40, 0, 0, 10, 22, c.cell, true);
    if (named) {
      std::snprintf(gTextBuffer, sizeof gTextBuffer,
                    "Congrats you got position %d: Enter your Name and press Enter when done.", k + 1);
      DrawHoverButtonInked(HoverInk::kBlackOrWhite, gTextBuffer, 70, y, 450, 40, 0, 0, 120, 100, 0, 0, 5, 25, -11, kBlack,
                           0, 0, 0, -1, 0, kWhite, 1, 0, 0);
    }
  }
}

}  // namespace

int32_t RankingLines(const RankingEntry& entry) {
  int64_t lines = 0;
  for (const ScoringDetails& p : entry.players) lines += p.lines;
  return static_cast<int32_t>(lines);
}

const RankingEntry* RankingViewTable(int mode, int scrolling, int challenge) {
  const int s = scrolling < 0 || scrolling > 2 ? 0 : scrolling;
  const int c = challenge < 0 || challenge > 9 ? 0 : challenge;
  switch (mode) {
    case GameModeArcade: return gArcadeRankings + s * kRankingRanks;
    case GameModeAdvanced: return gAdvancedRankings + s * kRankingRanks;
    case GameModeKid: return gKidRankings + s * kRankingRanks;
    case GameModeUltimate: return gUltimateRankings + c * kRankingRanks;
    case GameModeTimeChallenge: return gTimeChallengeRankings + c * kRankingRanks;
    case GameModeLinesChallenge: return gLinesChallengeRankings + c * kRankingRanks;
    default: return nullptr;
  }
}

void RankingViewTitle(int mode, int challenge, char* out, size_t size) {
  const int c = challenge < 0 || challenge > 9 ? 0 : challenge;
  char name[260] = {};
  const char* prefix = nullptr;
  if (mode == GameModeUltimate) {
    std::memcpy(name, gGameTypeImage.ultimateSlots[c].name, sizeof gGameTypeImage.ultimateSlots[c].name);
    prefix = "Ultimate %d";
  } else if (mode == GameModeTimeChallenge) {
    std::memcpy(name, gGameTypeImage.timeNames[c], sizeof gGameTypeImage.timeNames[c]);
    prefix = "Time %d";
  } else if (mode == GameModeLinesChallenge) {
    std::memcpy(name, gGameTypeImage.linesNames[c], sizeof gGameTypeImage.linesNames[c]);
    prefix = "Lines %d";
  } else {
    std::memcpy(name, gGameTypeImage.name, sizeof gGameTypeImage.name);
  }
  name[sizeof name - 1] = 0;
  if (prefix && name[0] == 0) std::snprintf(out, size, prefix, c + 1);
  else std::snprintf(out, size, "%s", name);
}

int FrontEnd::ShowModeRankings() {
  const Colours c = TakeColours(arena);
  if (gRankingViewFirst) {
    gRankingViewMode = arena ? arena->gameMode : GameModeArcade;
    gRankingViewScrolling = arena && arena->settings ? arena->settings->scrollingMode : 0;
    gRankingViewChallenge = 0;
    gRankingViewFirst = 0;
  }
  char title[260];
  RankingViewTitle(gRankingViewMode, gRankingViewChallenge, title, sizeof title);
  DrawFrame(*this, c, title);
  DrawRows(c, RankingViewTable(gRankingViewMode, gRankingViewScrolling, gRankingViewChallenge), -1);

  const char* const modes[6] = {"Arcade", "Advanced", "Kid", "Ultimate", "Time", "Lines"};
  for (int m = 0; m < 6; ++m) {
    const uint16_t fill = gRankingViewMode == m + 1 ? c.select : c.cell;
    if (Box(modes[m], 20 + 115 * m, 490, 110, 20, 0, 40, 1, -15, fill, true) != 0) gRankingViewMode = m + 1;
  }
  if (gRankingViewMode >= GameModeArcade && gRankingViewMode <= GameModeKid) {
    const char* const tables[3] = {"Scrolling Off", "Scrolling On", "Super Scrolling"};
    for (int j = 0; j < 3; ++j) {
      const uint16_t fill = gRankingViewScrolling == j ? c.select : c.cell;
      if (Box(tables[j], 20 + 115 * j, 530, 110, 20, 0, 40, 1, -15, fill, true) != 0) gRankingViewScrolling = j;
    }
  } else {
    for (int j = 0; j < 10; ++j) {
      char label[24];
      std::snprintf(label, sizeof label, "Mode %d", j + 1);
      const uint16_t fill = gRankingViewChallenge == j ? c.select : c.cell;
      if (Box(label, 20 + 75 * j, 530, 70, 20, 0, 40, 1, -15, fill, true) != 0) gRankingViewChallenge = j;
    }
  }
  TakeModeRankingsClose();
  return 1;
}

bool FrontEnd::TakeModeRankingsClose() {
  if (!gModeRankingsShown) return false;
  const bool ctrl = gKeyState[kDikLeftCtrl] || gKeyState[kDikRightCtrl];
  if (!FreshEsc() && !gPadEscape && !(gKeyState[kDikF3] && !ctrl && gKeyReleased)) return false;
  gModeRankingsShown = 0;
  UseUpPress();
  return true;
}

void FrontEnd::EnterRankingName(int rank) {
  const Colours c = TakeColours(arena);
  if (scoreEntryState != 0) {
    scoreFlowDone = 1;
    return;
  }
  // The entry goes in on its first frame, and only on the end-of-game
  // screen: the detailed table view calls with no row (-1) every frame and
  // never inserts.
  const bool endOfGame = arena && arena->screenState == ScreenGameOver;
  if (gRankingNameArmed && rank >= 0 && rank < kRankingRanks && endOfGame) {
    InsertRankingEntry(rank);
    gRankingNameArmed = 0;
    gRankingNameTyping = 1;
  }
  char title[128];
  std::memcpy(title, gGameTypeImage.name, sizeof title);
  title[sizeof title - 1] = 0;
  DrawFrame(*this, c, title);

  int mode = arena ? arena->gameMode : 0;
  int scrolling = 0, challenge = 0;
  if (arena && arena->settings) {
    const GameTypeSettings& s = *arena->settings;
    scrolling = s.scrollingMode;
    challenge = mode == GameModeUltimate        ? s.ultimateBank
                : mode == GameModeTimeChallenge ? s.timeChallengeBank
                                                : s.linesChallengeBank;
  }
  // The table is the one the insertion used; a choice out of range names none.
  const bool inRange = (mode >= GameModeArcade && mode <= GameModeKid) ? (scrolling >= 0 && scrolling <= 2)
                                                                       : (challenge >= 0 && challenge <= 9);
  RankingEntry* table = inRange ? const_cast<RankingEntry*>(RankingViewTable(mode, scrolling, challenge)) : nullptr;
  const bool rowValid = rank >= 0 && rank < kRankingRanks;
  if (gRankingNameTyping && table && rowValid) {
    ReadKeyboard();
    char* name = table[rank].name;
    if (ReadKeyboardText(name, 128) == 0) {
      gRankingNameTyping = 0;
      scoreEntryState = 3;
      scoringDetailsShown = 1;
      SaveGameTypeFile();
      scoreFlowDone = 1;
    }
  }
  DrawRows(c, table, rowValid ? rank : -1);
}

void ArmRankingNameEntry() { gRankingNameArmed = 1; }

void LeaveDetailedView(FrontEnd& fe) {
  if (!fe.arena || fe.arena->screenState != ScreenRankingEntry) return;
  if (!((gKeyState[kDikEsc] && gEscReady) || gPadEscape)) return;
  gEscReady = 0;
  gPadEscape = 0;
  fe.arena->screenState = fe.tableReturnScreen;
}
