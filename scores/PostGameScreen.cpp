// The post-game score screen (state 28): after a Tumblix game, and as the
// main menu's game-type chooser, it shows the top of the table of the game
// type played, the chooser list of game types (or challenges), and "play",
// "demo", the list switch and "exit".
// The list scrolls as the browser's does: arrows that scroll while held and
// arrows that page by nine, within the bounds of the list shown.
#include <algorithm>

#include "common/FrontEnd.h"
#include "common/ResultFlags.h"
#include "common/ScreenStates.h"
#include "engine/BobDraw.h"
#include "engine/BoxFrames.h"
#include "engine/ControlWatch.h"
#include "engine/Display.h"
#include "engine/FrameTiming.h"
#include "engine/Input.h"
#include "engine/PressRecord.h"
#include "options/GameTypeNames.h"
#include "options/MenuScreens.h"
#include "platform/Window.h"
#include "scenery/LevelScenery.h"
#include "scores/ListTileStrip.h"
#include "scores/PostGameScreen.h"
#include "tumblix/Arena.h"
#include "tumblix/ArenaSounds.h"
#include "tumblix/GameWorld.h"
#include "scores/Hud.h"

namespace {

constexpr int kListRows = 11;  // rows 60 pixels apart from y 80 to 680
constexpr int kLastGameTypeTop = 27, kLastMultiPlayerTop = 7;
constexpr int kFirstChallengeTop = kFirstChallengePosition, kLastChallengeTop = 49;

bool ButtonDown() { return gMouseButtons[0] || gMouseButtons[1]; }

int S(int v) { return static_cast<int>(v * gUiScale); }

// Under the pointer, as the high scores browser tests its controls: the
// pointer's point in the box a control is drawn in.
bool OverBox(const Rect& r) {
  return gPointerX >= r.left && gPointerX < r.right && gPointerY >= r.top && gPointerY < r.bottom;
}

// The screen's name in the press record.
constexpr const char* kPressPanel = "post-game scores";

// The front end's panel texture stretched over a rectangle of the layout,
// as the browser draws its panels.
void Panel(FrontEnd& fe, int x, int y, int w, int h) {
  SetBobPosition(&fe.textBackdrop, S(x), S(y));
  DrawBobScaled(&fe.textBackdrop, S(w), S(h), gBackBuffer, 0);
}

// The screen's boxes that hold texts, as a layout watch names them.
constexpr const char* kHeadingBox = "list heading";
constexpr const char* kListBoxes[11] = {"list box 1", "list box 2", "list box 3", "list box 4",
                                        "list box 5", "list box 6", "list box 7", "list box 8",
                                        "list box 9", "list box 10", "list box 11"};

// A text of the font at screen pixels, told to a layout watch.
void Text(BitmapFont& font, const char* text, int x, int y, int size, int mode, const char* panel = "") {
  font.DrawText(text, x, y, size, 1, mode, 0);
  NoteFontText(font, text, x, y, size, panel);
}

// A framed box of the frame's cells at (x, y) that holds a text.
void NoteBox(const char* name, int x, int y, int wCells, int hCells) {
  NotePanel(name, BoxFrameExtent(x, y, wCells, hCells), BoxFrameInterior(x, y, wCells, hCells));
}

// A link: lit while the pointer is over the text's cells as drawn, where a
// fresh left press takes it (`acting`: the screen takes presses).
bool Link(BitmapFont& font, const char* text, int x, int y, int size, bool acting) {
  const Rect box{S(x), S(y), S(x) + font.MeasureText(text, S(size)), S(y) + S(size)};
  if (acting) NotePressable(text, kPressPanel, box);
  const bool over = OverBox(box);
  Text(font, text, S(x), S(y), S(size), over ? 3 : 1);
  if (!over || !gMouseButtons[0] || !gClickReady || !acting) return false;
  NotePressTaken(text, kPressPanel, box);
  return true;
}

// The name of a chooser position in the list of the menu's mode.
const char* PositionName(const MenuScreens& m, int position, bool multiPlayer) {
  if (position < 0 || position >= kChooserPositions) return nullptr;
  if (multiPlayer && position < kFirstChallengePosition) {
    return position < kMultiPlayerPositions ? m.nameTable[kMultiPlayerNameBase + position] : nullptr;
  }
  return m.nameTable[position];
}

// Ranks 1, 2, 3 and 10 of the table of the selected game type in the
// official bank.
void DrawTableExcerpt(FrontEnd& fe) {
  BitmapFont& f = fe.font;
  const struct {
    const char* text;
    int x, y, size;
  } labels[] = {{"1.", 340, 410, 26}, {"2.", 340, 440, 26}, {"3.", 340, 470, 26},
                {".", 340, 485, 26},  {".", 340, 495, 26},  {"10.", 335, 520, 24},
                {"name", 360, 385, 20}, {"lines", 580, 385, 20}, {"score", 670, 385, 20}};
  for (const auto& l : labels) Text(f, l.text, S(l.x), S(l.y), S(l.size), 1);
  const int t = static_cast<int>(fe.selectedGameType);
  if (t < 0 || (t + 1) * 10 > kHighScoreEntries) return;
  const int ranks[4] = {0, 1, 2, 9}, rows[4] = {410, 440, 470, 520};
  for (int i = 0; i < 4; ++i) {
    const HighScoreEntry& e = fe.scoreTables[t * 10 + ranks[i]];
    const bool none = e.stats.totalScore < 10;
    const char* name = none ? "none" : e.name;
    int size = S(25);
    while (size > 6 && f.MeasureText(name, size) > 150) --size;
    Text(f, name, S(375), S(rows[i]), size, 1);
    // The numbers at size 22, smaller where one would run into the next
    // column (lines) or past the picture (score).
    const int lines = none ? 0 : e.stats.totalLines, score = none ? 0 : e.stats.totalScore;
    const int linesSize = f.FitNumber(lines, S(22), 1, S(82), 1), scoreSize = f.FitNumber(score, S(22), 1, S(120), 1);
    f.DrawNumber(lines, S(580), S(rows[i]), linesSize, 1);
    f.DrawNumber(score, S(670), S(rows[i]), scoreSize, 1);
    NoteFontNumber("lines", f, lines, S(580), S(rows[i]), linesSize, 1, "");
    NoteFontNumber("score", f, score, S(670), S(rows[i]), scoreSize, 1, "");
  }
}

}  // namespace

PostGameList gPostGameList;

int PostGameFirstTop(bool challenges) { return challenges ? kFirstChallengeTop : 0; }
int PostGameLastTop(bool challenges, bool multiPlayer) {
  if (challenges) return kLastChallengeTop;
  return multiPlayer ? kLastMultiPlayerTop : kLastGameTypeTop;
}

void MenuScreens::ShowHighScoreScreen() {
  if (!frontEnd || !arena) return;
  FrontEnd& fe = *frontEnd;
  BitmapFont& f = fe.font;
  PostGameList& l = gPostGameList;
  const bool multi = arena->multiPlayer == 1;
  const bool challenges = gChooserShowsChallenges != 0;
  const bool acting = arena->screenState == ScreenPostGameScores;

  // 1. The HUD takes no click until the button has been up again; the
  // frames' steps of scrolling.
  gHudDragArmed = 0;
  const int steps = TakeFrameSteps(l.paging ? 30 : 6, &l.carried);

  // 2. A first visit starts from the chooser's selection.
  if (l.firstVisit) {
    ResetListTileStrip();
    l.offset = 0.0f;
    l.paging = 0;
    if (challenges) l.top = kFirstChallengeTop;
    else l.top = fe.selectedGameType < 34 ? chooserSelection : 0;
    l.shownSelection = chooserSelection;
    l.firstVisit = 0;
  }

  // 3. The title: the selection's name over the right side.
  Panel(fe, 290, 0, 510, 300);
  Panel(fe, 290, 300, 510, 300);
  const bool multiTitle = multi && !challenges && l.shownSelection < 36;
  if (const char* title = PositionName(*this, l.shownSelection, multiTitle)) {
    const int w = f.MeasureText(title, S(40));
    const int x = multiTitle ? S(410) : S(320) + (S(470) - w) / 2;
    Text(f, title, x, S(3), S(40), 1);
  }

  // 4. The list's bounds.
  const int firstTop = PostGameFirstTop(challenges), lastTop = PostGameLastTop(challenges, multi);
  if (!challenges && multi && l.top > 6) l.top = 7;
  if (l.top < 0) l.top = 0;
  if (!challenges && l.top > kLastGameTypeTop) l.top = kLastGameTypeTop;

  // 5. The table excerpt.
  DrawTableExcerpt(fe);

  // 10. The chooser list over the browser's tile strip and divider, drawn
  // under the links. The row under the pointer is offered to the chooser,
  // which starts it on a click; the title follows the selection. A row
  // whose box lies below the picture is not drawn.
  DrawListTileStrip(fe);
  Panel(fe, 270, 0, 40, 600);
  fe.menuFrame.DrawEdge(S(270), 0, 0, 30, 1, 1);
  fe.menuFrame.DrawEdge(S(310), 0, 0, 30, 1, 1);
  NoteEdgeLine("divider's left edge", S(270), 0, 0, 30, 1, 1, "");
  NoteEdgeLine("divider's right edge", S(310), 0, 0, 30, 1, 1, "");
  const int shift = static_cast<int>(l.offset);
  const int first = l.offset > 0.0f ? l.top - 1 : l.top;
  for (int i = 0; i < kListRows; ++i) {
    const int position = first + i;
    const char* name = PositionName(*this, position, multi);
    if (!name) continue;
    const int y = 80 + 60 * i + (l.offset > 0.0f ? shift - 60 : shift);
    if (y < 50 || y - 10 >= 600) continue;
    fe.menuFrame.DrawBox(S(12), S(y - 10), 12, 2);
    NoteBox(kListBoxes[i], S(12), S(y - 10), 12, 2);
    const Rect box{S(12), S(y - 10), S(252), S(y + 30)};
    if (acting) NotePressable(kListBoxes[i], kPressPanel, box);
    const bool over = acting && OverBox(box);
    // At size 24, smaller where the name would run past its box.
    int cut = 0;
    const int size = f.FitText(name, S(24), S(14), S(226), &cut);
    f.DrawText(name, S(22), S(y), size, 1, over ? 3 : 1, cut);
    NoteFontTextCut(f, name, S(22), S(y), size, cut, kListBoxes[i]);
    if (over) {
      if (ButtonDown() && gClickReady) NotePressTaken(kListBoxes[i], kPressPanel, box);
      OnChooserPick(position);
      l.shownSelection = chooserSelection;
    }
  }
  // 6. "play": the selected game starts again (a challenge from its stage).
  // It stands on the right, clear of the list's boxes.
  if (Link(f, "play", 340, 350, 30, acting)) {
    gClickReady = 0;
    gInputAction = -1;
    if (arena->challengeActive) StartGameModeFromTable(static_cast<int>(arena->challengeIndex), 1);
    l.firstVisit = 1;
    arena->screenState = ScreenTumblixPlay;
    if (arena->settings) {
      gBestFps = arena->settings->referenceFrameRate;
      if (arena->settings->shapeCount == 0) arena->screenState = ScreenGameOver;
    }
    gFrameClockValid = 0;
    gFrameClock[0] = gFrameClock[1];
  }
  // 7. "demo": the computers play; a key comes back here.
  if (Link(f, "demo", 460, 350, 30, acting)) {
    arena->screenState = ScreenGameSummary;
    gClickReady = 0;
    gAfterGameToScores = 1;
  }
  // 8. The list switch.
  if (Link(f, challenges ? "game types" : "chalenges", 580, 350, 30, acting)) {
    gChooserShowsChallenges = challenges ? 0 : 1;
    l.firstVisit = 1;
    gClickReady = 0;
  }
  // 9. "exit": back to the main menu, the art loaded again under the wait
  // cursor when the system cursor is in use.
  if (Link(f, "exit", 705, 560, 30, acting)) {
    gClickReady = 0;
    StopEffectChannels();
    arena->screenState = ScreenMainMenu;
    l.firstVisit = 1;
    if (gSystemCursor == 1) {
      plat::ShowSystemCursor(true);
      plat::SetWaitCursor(true);
      FreeScreenArt(1, 1);
      gLevelScenery.FreeLevel(0, -1);
      arena->FreeBlockGraphics();
      LoadScreenArt(0, 1);
      gLevelScenery.LoadLevel(-1, 0, -1, 0);
      arena->LoadBlockGraphics(0);
      LoadScreenArt(1, 0);
      plat::SetWaitCursor(false);
      plat::ShowSystemCursor(false);
    }
  }

  // 11. Scrolling: the upper arrows scroll while held, the lower ones page
  // by nine; a page stops at the list's bound.
  l.scrollUp = l.scrollDown = 0;
  const ScoreListArrows listArrows = PlaceScoreListArrows(kPressPanel, acting);
  const Rect &scrollUp = listArrows.scrollUp, &scrollDown = listArrows.scrollDown, &pageUp = listArrows.pageUp,
             &pageDown = listArrows.pageDown;
  if (acting && ButtonDown()) {
    if (OverBox(scrollUp) && l.top > firstTop) {
      l.scrollUp = 1;
      NotePressTaken("scroll up", kPressPanel, scrollUp);
    } else if (OverBox(scrollDown) && l.top < lastTop) {
      l.scrollDown = 1;
      NotePressTaken("scroll down", kPressPanel, scrollDown);
    } else if (OverBox(pageDown) && l.top < lastTop && gClickReady) {
      l.paging = 1;
      l.pageTarget = std::min(l.top + 9, lastTop);
      gClickReady = 0;
      NotePressTaken("page down", kPressPanel, pageDown);
    } else if (OverBox(pageUp) && l.top > firstTop && gClickReady) {
      l.paging = 1;
      l.pageTarget = std::max(l.top - 9, firstTop);
      gClickReady = 0;
      NotePressTaken("page up", kPressPanel, pageUp);
    }
  }
  const float rowHeight = 60.0f * gUiScale;
  const bool up = l.scrollUp || (l.paging && l.pageTarget < l.top);
  const bool down = l.scrollDown || (l.paging && l.pageTarget > l.top);
  if (up && l.top > firstTop) {
    l.offset += static_cast<float>(steps);
    ScrollListTileStrip(2, steps);
    if (l.offset >= rowHeight) {
      --l.top;
      l.offset -= rowHeight;
      if (l.top == firstTop) l.offset = 0.0f;
    }
  } else if (down && l.top < lastTop) {
    l.offset -= static_cast<float>(steps);
    ScrollListTileStrip(1, steps);
    if (l.offset <= -rowHeight) {
      ++l.top;
      l.offset += rowHeight;
      if (l.top == lastTop) l.offset = 0.0f;
    }
  }
  if (l.paging && l.top == l.pageTarget) {
    l.paging = 0;
    l.offset = 0.0f;
  }
  if (!l.paging && !ButtonDown()) l.offset = 0.0f;
  l.top = std::clamp(l.top, firstTop, lastTop);

  // The heading over the list, in its framed picture box on the panel
  // texture, and the arrows.
  Panel(fe, 0, 0, 270, 60);
  fe.menuFrame.DrawBoxWithPicture(S(12), S(8), 12, 2, &fe.textBackdrop, 0);
  NoteBox(kHeadingBox, S(12), S(8), 12, 2);
  Text(f, challenges ? "challenges" : "game types", S(22), S(15), S(30), 1, kHeadingBox);
  const struct {
    int which, y;
  } arrows[4] = {{0, 25}, {1, 45}, {0, 550}, {1, 570}};
  for (const auto& a : arrows) {
    BOB& arrow = gArrowBobs[a.which];
    SetBobPosition(&arrow, S(278), S(a.y));
    DrawBob(&arrow, gBackBuffer);
    NoteBob(a.which == 0 ? "up arrow" : "down arrow", arrow, "");
  }
}
