// The Clonkit editor's information panel (top left) and its two help pages.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "arcade/clonkit/editor/ClonkitEditor.h"
#include "common/FrontEnd.h"
#include "engine/BitmapFont.h"
#include "engine/BoxFrames.h"
#include "engine/ControlWatch.h"
#include "engine/Display.h"
#include "engine/Input.h"
#include "engine/PressRecord.h"
#include "engine/Panels.h"
#include "engine/TextBacking.h"
#include "tumblix/Arena.h"

namespace {

// Draws the editor's text over the finished frame: DrawEditorPanel gives the info lines or the
// piece's numbers, RunEditorHelp the help pages with their buttons. Most positions go through S,
// which scales by gUiScale and drops the fraction, so 15 at a scale of 1.5 becomes 22; the level
// editor's lines use plain pixels instead. Help text and buttons are held in tables, and
// gEditorHelpPage picks which are shown. Drawn text is also reported to a Note call with the same
// place and size, so the two have to change together. A 0 from RunEditorHelp tells the frame that
// the editor was left.
int S(int v) { return static_cast<int>(v * gUiScale); }
constexpr uint32_t kWhite = MakeColorRef(255, 255, 255);
constexpr uint32_t kNoticeRed = MakeColorRef(255, 96, 96);
// The help pages' framed box, as a layout watch names it.
constexpr const char* kHelpPage = "help page";

// textX also chooses the layout: RunEditorHelp draws text at 230 as one unwrapped line and wraps
// text at any other x. A paragraph can therefore not be placed at 230. Places and sizes are
// unscaled here and pass through S when drawn.
struct HelpLine {
  int y;
  const char* key;     // at x 30 (nullptr: none)
  int keySize;
  const char* text;    // short description at x 230, or a paragraph
  int textX;           // 230 short text; else the paragraph's x
  int textSize;
};

// The y values are set by hand, and a wrapped paragraph does not push later rows down: the one at
// 177 has 34 units before the row at 211. Longer text means moving the rows after it, and the
// headings placed in RunEditorHelp.
const HelpLine kPage0[] = {
    {55, "0 - 6", 16, "set to shapes", 230, 16},
    {75, "7 - 8", 16, "set to box ", 230, 16},
    {95, "9", 16, "save to obj (blue) or clipboard (red)  ", 230, 16},
    {145, "0 - 6", 16,
     "--click mouse to copy shape to arena, right click to rotate shape, middle click to use shape as eraser.",
     110, 15},
    {177, "7 - 8", 16,
     "--click mouse and drag down and to the right to draw blocks into the arena. right click to erase blocks.",
     110, 15},
    {211, "9", 16,
     "--click mouse and drag over the blocks you want saved as an object. a blue box saves the area as a "
     "level object, so set the object power and the texture mode first.",
     110, 15},
    {260, nullptr, 16,
     "--hit keyboard c to switch the 9 pointer between clipboard mode(red) and object mode(blue). in "
     "clipboard mode the dragged area goes to the clipboard: v shows the clipboard, shift-v copies it to "
     "the arena and a right click uses it as an eraser.",
     110, 15},
    {360, "up, down", 15,
     "--increase or decrease the block power. higher power makes harder bricks, a negative power gives "
     "power to the ball. 20-100 is a good general power; a ball's crushing power is at most 400.",
     110, 15},
    {425, "t", 16,
     "--change texture mode. 0 = the object loads exactly as drawn. 1 = a random texture is picked for "
     "the object. 2 - 19 = the object takes the same random texture as the other objects of that number.",
     110, 15},
};

// Keys start at x 30 and short texts at 230, so a key label has 200 units of room; the long
// "numpad plus or minus" is set at size 14 rather than 16.
const HelpLine kPage1[] = {
    {55, nullptr, 16,
     "--hit numpad plus and minus to set the current object number. it selects an earlier object to "
     "capture again, and when saving with shift-s it must equal the number of objects that make up the "
     "level. a level holds at most 10 objects.",
     30, 16},
    {145, nullptr, 16,
     "--make sure that you include the very outside edge of the clonkit arena. the arena is 40 columns by "
     "30 rows; a deleted outside edge can be drawn back in, and the very bottom row is optional.",
     30, 16},
    {225, "o-p", 16, "change save number. ", 230, 16},
    {245, "n", 16, "give a new save name.", 230, 16},
    {265, "shift-s", 16, "save your clonkit level.", 230, 16},
    {285, "numpad 1-9", 16, "activate or deactivate object 1-9.", 230, 16},
    {305, "numpad plus or minus", 14, "increase or decrease current object number.", 230, 16},
    {325, "z", 16, "zoom view in and out", 230, 16},
    {345, "c", 16, "cycle between clipboard and object mode.", 230, 16},
    {365, "v", 16, "view clipboard", 230, 16},
    {385, "shift-v", 16, "copy clipboard to arena", 230, 16},
    {405, "f", 16, "horizontal mirror flip the clipboard", 230, 16},
    {425, "d", 16, "vertical mirror flip the clipboard", 230, 16},
    {445, "g", 16, "turn grid on and off", 230, 16},
    {465, "l", 16, "unlock or lock arena", 230, 16},
    {485, "q", 16, "exit to main menu", 230, 16},
};

struct HelpButton {
  const char* text;
  int x, y, w, h;
  int page;  // the page a click opens; -1 leaves the editor
};
// Page 0's "exit" at x 671, the least left of 710 that keeps its outline
// inside the help box.
const HelpButton kButtons0[] = {{"more hotkeys", 110, 515, 137, 18, 1}, {"exit", 671, 515, 107, 18, -1}};
// RunEditorHelp loops over exactly two buttons, so both button tables must keep two entries.
const HelpButton kButtons1[] = {{"previous hotkeys", 30, 525, 197, 18, 0}, {"exit", 630, 525, 107, 18, -1}};

// A button's one box: the outline it shows under the pointer, round its
// text; it is lit and pressed there.
Rect ButtonBox(const HelpButton& b) { return Rect{S(b.x) - 2, S(b.y) - 2, S(b.x + b.w) + 2, S(b.y + b.h) + 2}; }

// The right and bottom edges are outside: at scale 1 "more hotkeys" takes x 108 to 248 and y 513
// to 534. Using ButtonBox here and for the outline keeps the lit area and the clickable area the
// same.
bool PointerIn(const HelpButton& b) {
  const int x = gPointerBob.x, y = gPointerBob.y;
  const Rect r = ButtonBox(b);
  return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

}  // namespace

void DrawEditorText(const char* text, int x, int y, uint32_t colour) {
  if (!gBackBuffer || !text) return;
  // The band under the letters' box with a row above and below it.
  const Rect ink = GdiTextBox(text, x, y, 14);
  // The band must be drawn before the text, or it would cover the letters. Its box is measured at
  // size 14, the size the text is drawn in, and text with an empty box gets no band.
  if (!ink.Empty()) {
    const Rect line{ink.left, ink.top - 1, ink.right, ink.bottom + 1};
    DrawTextBand(gBackBuffer, line, BandUnderText(*gBackBuffer, line, colour));
  }
  DrawTextGdi(text, x, y, colour, gBackBuffer, 14);
}

int EditorPanelLines(char lines[][64], int capacity) {
  // The capacity is checked against the longer list of six before anything is written, even though
  // info mode 1 fills only four. The result is the number of lines written, and lines past it are
  // left unset.
  if (gEditorSaveKind != 1 || gEditorInfoMode == 2 || capacity < 6) return 0;
  // The same cast is used when EditorCapture stores an object's power, so the panel shows the
  // value a capture would store: 59.9 reads as 59.
  const int power = static_cast<int>(gEditorPower);
  if (gEditorInfoMode == 1) {
    std::snprintf(lines[0], 64, "%d", gEditorSaveNumber);
    std::snprintf(lines[1], 64, "%d", gEditorTexture);
    std::snprintf(lines[2], 64, "%d", gEditorLevel.objectCount);
    std::snprintf(lines[3], 64, "%d", power);
    return 4;
  }
  if (gEditorNamed) std::snprintf(lines[0], 64, "Filename - %s%d", gEditorName, gEditorSaveNumber);
  else std::snprintf(lines[0], 64, "Filename - userbo%d", gEditorSaveNumber);
  std::snprintf(lines[1], 64, "Texture Attribute %d", gEditorTexture);
  std::snprintf(lines[2], 64, "Number of Active Objects %d", gEditorLevel.objectCount);
  std::snprintf(lines[3], 64, "Object power %d", power);
  std::snprintf(lines[4], 64, "Hit F1 for Help.");
  std::snprintf(lines[5], 64, "Hit H to hide info.");
  return 6;
}

void DrawEditorPanel() {
  if (gEditorSaveKind == 1) {
    // The name prompt is drawn at the same place, 5, 15, so these lines give way while a name is
    // typed.
    if (!gEditorNameEntry) {
      char lines[6][64];
      const int n = EditorPanelLines(lines, 6);
      for (int i = 0; i < n; ++i) {
        DrawEditorText(lines[i], 5, 15 + 15 * i, kWhite);
        NoteGdiText(lines[i], 5, 15 + 15 * i, 14, "");
      }
      const char* notice = EditorNotice();
      // The notice goes one row below the last info line: y = 105 under the six full lines and y =
      // 75 under the four bare numbers. Hiding the info hides the notice too.
      if (notice[0] && gEditorInfoMode != 2) {
        DrawEditorText(notice, 5, 15 + 15 * std::max(n, 1), kNoticeRed);
        NoteGdiText(notice, 5, 15 + 15 * std::max(n, 1), 14, "");
      }
    }
    return;
  }
  BitmapFont& font = gFrontEnd.font;
  // The numbers at their own places and sizes (DrawNumber's raw 1: not
  // shrunk by 0.8 onto the line above).
  font.DrawNumber(gEditorPieceNumber, S(10), S(40), S(20), 1);
  NoteFontNumber("piece number", font, gEditorPieceNumber, S(10), S(40), S(20), 1, "");
  char text[64];
  std::snprintf(text, sizeof text, "f buff  %u", gEditorFBuff);
  font.DrawText(text, S(10), S(60), S(18), 1, 1, 0);
  NoteFontText(font, text, S(10), S(60), S(18), "");
  std::snprintf(text, sizeof text, "random atr  %d", gEditorTexture);
  font.DrawText(text, S(5), S(80), S(18), 1, 1, 0);
  NoteFontText(font, text, S(5), S(80), S(18), "");
  font.DrawNumber(EditorPointerColumn(), S(5), S(100), S(18), 1);
  NoteFontNumber("pointer column", font, EditorPointerColumn(), S(5), S(100), S(18), 1, "");
  // The notice names files ("tr_tobj0.tro"): written in the text font, as
  // the level editor's is, since the bitmap font has no "_".
  if (const char* notice = EditorNotice(); notice[0]) {
    DrawEditorText(notice, S(5), S(120), kNoticeRed);
    NoteGdiText(notice, S(5), S(120), 14, "");
  }
}

int RunEditorHelp() {
  gFrontEnd.menuFrame.DrawBoxWithPicture(S(20), S(20), 38, 28, &gFrontEnd.textBackdrop, 0);
  NotePanel(kHelpPage, BoxFrameExtent(S(20), S(20), 38, 28), BoxFrameInterior(S(20), S(20), 38, 28));
  BitmapFont& font = gFrontEnd.font;
  const bool first = gEditorHelpPage == 0;
  const auto heading = [&](const char* text, int x, int y) {
    font.DrawText(text, S(x), S(y), S(20), 1, 1, 0);
    NoteFontText(font, text, S(x), S(y), S(20), kHelpPage);
  };
  if (first) {
    heading("set pointer", 75, 30);
    heading("use pointer", 75, 120);
    heading("object information", 30, 330);
  }
  const HelpLine* lines = first ? kPage0 : kPage1;
  const size_t count = first ? std::size(kPage0) : std::size(kPage1);
  for (size_t i = 0; i < count; ++i) {
    const HelpLine& l = lines[i];
    if (l.key) {
      font.DrawText(l.key, S(30), S(l.y), S(l.keySize), 1, 1, 0);
      NoteFontText(font, l.key, S(30), S(l.y), S(l.keySize), kHelpPage);
    }
    if (l.textX == 230) {
      font.DrawText(l.text, S(230), S(l.y), S(l.textSize), 1, 1, 0);
      NoteFontText(font, l.text, S(230), S(l.y), S(l.textSize), kHelpPage);
    } else {
      font.DrawWrapped(l.text, S(l.textX), S(l.y), S(l.textSize), S(680), 1);
      NoteFontWrapped(font, l.text, S(l.textX), S(l.y), S(l.textSize), S(680), kHelpPage);
    }
  }
  const HelpButton* buttons = first ? kButtons0 : kButtons1;
  for (int i = 0; i < 2; ++i) {
    const HelpButton& b = buttons[i];
    const Rect box = ButtonBox(b);
    NotePressable(b.text, kHelpPage, box);
    const bool hover = PointerIn(b);
    if (hover) DrawRectOutline(box.left, box.top, box.Width(), box.Height(), 0xFFE0, 1);
    font.DrawText(b.text, S(b.x), S(b.y), S(18), 1, 1, 0);
    // The button shows its text, and its outline while the pointer is over it.
    if (ControlWatchOn()) NoteControl(b.text, kHelpPage, UnionOf(FontTextBox(font, b.text, S(b.x), S(b.y), S(18)), box));
    // Clearing gClickReady uses up the click. The page buttons of both pages overlap on screen, so
    // without this a held button could flip the pages back and forth in successive frames.
    if (hover && (gMouseButtons[0] & 0x80) && gClickReady) {
      NotePressTaken(b.text, kHelpPage, box);
      gClickReady = 0;
      if (b.page < 0) {
        // The help flag is cleared as well, so that the editor does not open on the help page next
        // time.
        LeaveEditor();
        gEditorHelp = 0;
        return 0;
      }
      // The rest of this frame still belongs to the old page, so the function returns at once and
      // the new page is drawn from the next frame on.
      gEditorHelpPage = b.page;
      return 1;
    }
  }
  return 1;
}
