// The instructions page (screen 31): seven topics chosen from a list on the
// left, an eighth entry back to the main menu; the Tumblix topic also starts
// the how-to-play screen or the getting-started tutorial.
#include <cstdio>
#include <cstring>

#include "app/HelpPages.h"
#include "app/Statics.h"
#include "common/FrameState.h"
#include "common/FrontEnd.h"
#include "common/ScreenStates.h"
#include "engine/BobDraw.h"
#include "engine/Display.h"
#include "engine/Input.h"
#include "engine/Panels.h"
#include "engine/PressRecord.h"
#include "options/MenuScreens.h"

// Starts at 1 so that the first visit picks a topic and fills the hot-key rows. The exit entry
// sets it again; the two Tumblix buttons leave it alone.
uint32_t gInstructionsReset = 1;
int32_t gInstructionsTopic = 0;
// The value 4 makes the next reset open the page at the Tumblix topic, and is then replaced by 1.
int32_t gMainMenuButton = 0;

namespace {

// First rows of three blocks in nameTable: topics and exit use 130 to 137, keys 170 to 184, and
// actions 190 to 204. The blocks must not overlap.
constexpr int kTopicEntry = 130, kKeyEntry = 170, kActionEntry = 190;
constexpr int kTumblix = 2, kVeloxa = 3, kHotKeys = 5, kClonkit = 6, kExit = 7;
// The list's entries in the press record.
const char* const kTopicNames[kExit + 1] = {"topic 1", "topic 2", "topic 3", "topic 4",
                                            "topic 5", "topic 6", "topic 7", "exit"};

// Scales a layout coordinate to pixels, dropping the fraction: 25 at a scale of 1.5 gives 37.
int S(int v) { return static_cast<int>(v * gUiScale); }

bool OverBox(const Rect& r) { return BobOverlapsRect(&gPointerBob, r.left, r.top, r.Width(), r.Height()) != 0; }

// Only reads the latch. The caller must clear gClickReady after acting, or the same held button
// would count again at the next test.
bool Clicked(bool over) { return over && gMouseButtons[0] && gClickReady; }

// The page's name in the press record.
constexpr const char* kPressPanel = "instructions";

// The cells of a text of the font at layout (x, y) and size: where it is
// drawn, lit under the pointer and pressed.
Rect TextBox(const BitmapFont& font, const char* text, int x, int y, int size) {
  // The width is measured at the scaled size, so it must not be scaled again.
  return Rect{S(x), S(y), S(x) + font.MeasureText(text, S(size)), S(y) + S(size)};
}

void Stretched(BOB& b, int x, int y, int w, int h) {
  SetBobPosition(&b, S(x), S(y));
  DrawBobScaledAlpha(&b, S(w), S(h), gBackBuffer, 0);
}

// Position is in layout units and gets scaled, but width and height are counts of frame cells and
// are passed on as they are.
void Box(FrontEnd& fe, int x, int y, int wCells, int hCells, int mode) {
  fe.menuFrame.DrawBoxWithPicture(S(x), S(y), wCells, hCells, &fe.textBackdrop, mode);
}

// A label centred in a span, at a size.
void Centred(BitmapFont& font, const char* text, int left, int span, int y, int size, int mode = 1) {
  // Measures in pixels and centres in the scaled span: at scale 1, a text 200 wide in a span of
  // 480 from 305 starts at 445. A text wider than the span starts left of it.
  const int w = font.MeasureText(text, S(size));
  font.DrawText(text, S(left) + (S(span) - w) / 2, S(y), S(size), 1, mode, 0);
}

void FillHotKeyTable(MenuScreens& m) {
  for (int r = 0; r < 15; ++r) {
    // Longer texts are cut to the row's length, terminator included.
    std::snprintf(m.nameTable[kKeyEntry + r], MenuScreens::kNameLength, "%s", kInstructionKeys[r][0]);
    std::snprintf(m.nameTable[kActionEntry + r], MenuScreens::kNameLength, "%s", kInstructionKeys[r][1]);
  }
}

void TumblixButtons(FrontEnd& fe) {
  // These texts, positions and sizes must stay equal to those in the DrawText calls below, or the
  // clickable area drifts away from the visible words.
  const Rect play = TextBox(fe.font, "how to play", 350, 500, 22), start = TextBox(fe.font, "getting started", 540, 500, 22);
  NotePressable("how to play", kPressPanel, play);
  NotePressable("getting started", kPressPanel, start);
  const bool playOver = OverBox(play);
  const bool startOver = OverBox(start);
  fe.font.DrawText("how to play", S(350), S(500), S(22), 1, playOver ? 3 : 1, 0);
  fe.font.DrawText("getting started", S(540), S(500), S(22), 1, startOver ? 3 : 1, 0);
  if (Clicked(playOver)) {
    NotePressTaken("how to play", kPressPanel, play);
    // Clearing the latch keeps this same press from also acting on the screen that opens next.
    gClickReady = 0;
    gArena.screenState = ScreenHowToPlay;
    gGameWorld.SelectGameType(34, 9);
    gPadPointerActive = 0;
  } else if (Clicked(startOver)) {
    NotePressTaken("getting started", kPressPanel, start);
    gClickReady = 0;
    fe.gettingStartedOn = 1;
    gGameWorld.SelectGameType(9, 0);
    if (gArena.settings) gArena.settings->neverEndingMode = 1;
    gArena.screenState = ScreenTumblixPlay;
  }
}

void VeloxaLegend(FrontEnd& fe) {
  static const char* const kLeft[5] = {"turbo boost", "speed boost", "super stearing", "ghost mode", "clonkit"};
  static const char* const kRight[3] = {"max turbo", "max speed", "plus turbo"};
  for (int k = 0; k < 5; ++k) fe.font.DrawText(kLeft[k], S(310), S(380 + 30 * k), S(14), 1, 1, 0);
  for (int k = 0; k < 3; ++k) fe.font.DrawText(kRight[k], S(500), S(380 + 30 * k), S(14), 1, 1, 0);
  DrawMenuBackdrop(1);
  fe.menuFrame.DrawEdge(S(570), S(480), 1, 1, 1, 1);
  fe.menuFrame.DrawEdge(S(530), S(513), 1, 2, 1, 1);
  fe.menuFrame.DrawEdge(S(560), S(508), 1, 1, 1, 1);
  BitmapFont& labels = fe.pageFont;
  labels.DrawText("turbo", S(515), S(475), S(16), 1, 1, 0);
  labels.DrawText("speed reserve", S(400), S(540), S(16), 1, 1, 0);
  labels.DrawText("speed", S(565), S(520), S(16), 1, 1, 0);
}

void HotKeyTable(FrontEnd& fe, MenuScreens& m) {
  fe.menuFrame.DrawEdge(S(490), S(40), 1, 27, 1, 1);
  Centred(fe.font, "key", 305, 185, 50, 32);
  Centred(fe.font, "function", 490, 300, 50, 32);
  // Rows run from y 100 to 450 in steps of 25, which leaves room for the note box at 480. Their
  // texts come from nameTable, so FillHotKeyTable must have run first.
  for (int r = 0; r < 15; ++r) {
    const int y = 100 + 25 * r;
    fe.font.DrawWrapped(m.nameTable[kKeyEntry + r], S(330), S(y), S(20), S(200), 1);
    fe.font.DrawWrapped(m.nameTable[kActionEntry + r], S(510), S(y), S(18), S(280), 1);
  }
  Box(fe, 305, 480, 24, 5, 1);
  fe.font.DrawWrapped("some of the hot keys will not work in some of the games.", S(330), S(500), S(20), S(450), 1);
}

void ClonkitKeys(FrontEnd& fe) {
  static const char* const kLines[5] = {"f8 ---------- next level", "f7 ---------- previous level",
                                        "f6 ---------- next texture", "f5 ---------- previous texture",
                                        "ctrl r -- restart level"};
  for (int k = 0; k < 5; ++k) fe.font.DrawText(kLines[k], S(365), S(430 + 20 * k), S(22), 1, 1, 0);
}

}  // namespace

// Draws one frame of the page and handles its clicks, in the order reset, backdrop, title, list,
// topic page. Without a front end it does nothing.
void MenuScreens::ShowInstructions() {
  if (!frontEnd) return;
  FrontEnd& fe = *frontEnd;
  BitmapFont& font = fe.font;
  if (gInstructionsReset) {
    if (gMainMenuButton == 4) {
      gInstructionsTopic = kTumblix;
      gMainMenuButton = 1;
    } else {
      gInstructionsTopic = 0;
    }
    FillHotKeyTable(*this);
    gInstructionsReset = 0;
  }
  // The topic indexes the name, page-height and paragraph tables below, so a value outside 0 to 6
  // falls back to 0.
  if (gInstructionsTopic < 0 || gInstructionsTopic > kClonkit) gInstructionsTopic = 0;

  // The backdrop, as the choosers have it.
  BOB& backdrop = fe.textBackdrop;
  // Three pieces tile the 800 by 600 layout: a left column 290 wide, and the remaining 510 as two
  // halves 300 high.
  Stretched(backdrop, 0, 0, 290, 600);
  Stretched(backdrop, 290, 0, 510, 300);
  Stretched(backdrop, 290, 300, 510, 300);
  fe.menuFrame.DrawEdge(S(290), 0, 1, 30, 1, 1);

  // The title band with the topic's name.
  Box(fe, 305, 4, 24, 2, 1);
  Centred(font, nameTable[kTopicEntry + gInstructionsTopic], 305, 480, 6, 37);

  // The left column and the topic list.
  Box(fe, 15, 10, 13, 24, 0);
  Box(fe, 35, 70, 11, 19, 1);
  Box(fe, 15, 10, 13, 3, 1);
  Centred(font, "instructions", 20, 260, 25, 34);
  for (int k = 0; k <= kExit; ++k) {
    const char* name = nameTable[kTopicEntry + k];
    const int size = k == kExit ? 36 : 23;
    // Centres in layout units, so the name is measured at the unscaled size and TextBox scales the
    // result: a name 100 wide starts at 35 + 60 = 95. Topics sit at y 90 to 420, 55 apart.
    const int x = k == kExit ? 180 : 35 + (220 - font.MeasureText(name, size)) / 2;
    const int y = k == kExit ? 560 : 90 + 55 * k;
    // The entry is its text, lit and pressed where its cells are drawn.
    const Rect box = TextBox(font, name, x, y, size);
    NotePressable(kTopicNames[k], kPressPanel, box);
    const bool over = OverBox(box);
    font.DrawText(name, S(x), S(y), S(size), 1, over ? 3 : 1, 0);
    if (!Clicked(over)) continue;
    NotePressTaken(kTopicNames[k], kPressPanel, box);
    // With the latch cleared, neither a later entry nor a Tumblix button drawn further down can
    // take the same press.
    gClickReady = 0;
    if (k == kExit) {
      // Arms the reset for the next visit. The current topic's page is still drawn for the rest of
      // this frame.
      gInstructionsReset = 1;
      gArena.screenState = ScreenMainMenu;
    } else {
      // The page below uses the new topic in this same frame; the title band, already drawn, reads
      // it on the next.
      gInstructionsTopic = k;
    }
  }

  // The topic's page.
  const int topic = gInstructionsTopic;
  Box(fe, 305, 40, 24, kInstructionPageCells[topic], 1);
  for (const InstructionParagraph& p : kInstructionParagraphs[topic]) {
    // Entries without text are skipped, so a topic may fill fewer paragraphs than its table row
    // holds.
    if (p.text) font.DrawWrapped(p.text, S(330), S(p.y), S(p.size), S(450), 1);
  }
  // The extras come after the page box and paragraphs because they are drawn on top of them.
  if (topic == kTumblix) TumblixButtons(fe);
  if (topic == kVeloxa) VeloxaLegend(fe);
  if (topic == kHotKeys) HotKeyTable(fe, *this);
  if (topic == kClonkit) ClonkitKeys(fe);
}
