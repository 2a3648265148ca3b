#pragma once
// Where a screen put its controls in the frame: each screen notes the box of
// every control as it draws it (what a player clicks, reads as a label, or
// drags: what shows of it, not the rectangle it answers in), with the panel
// it lies in. Nothing is noted unless a watch is on;
// the layout checks turn one on around a frame and read what the frame
// placed, so the boxes are the ones the screen's own tables and functions
// gave, on the path the program takes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Rect.h"

using plat::Rect;

class BitmapFont;
struct GlyphPlacement;
struct BOB;
struct Slider;

struct PlacedControl {
  std::string name;
  std::string panel;  // the panel the control lies in; empty: the screen itself
  Rect box;           // left and top inclusive, right and bottom exclusive
  Rect room;          // a panel's room for its controls, inside its frame (empty: the box)
  bool line = false;  // a line of a frame: it meets the frame's other lines at its corners
  size_t drawnBefore = 0;  // how many texts the frame had drawn when it was noted
};

// While set, every noted control is added to it.
extern std::vector<PlacedControl>* gControlWatch;
// While set, every text the drawing calls put onto the back buffer is added
// to it by those calls themselves (its name the text, its box what shows of
// it), so that a check can find a text that no screen noted.
extern std::vector<PlacedControl>* gDrawnTextWatch;

inline bool ControlWatchOn() { return gControlWatch != nullptr; }

// A box of screen pixels.
void NoteControl(const char* name, const char* panel, Rect box);
// A panel that holds controls: all it covers, and the room inside its frame.
void NotePanel(const char* name, Rect box, Rect room);
// A line of a frame (an edge or a divider), as it shows: cut to the picture.
void NoteLine(const char* name, const char* panel, Rect box);
// A text that a drawing call put onto the back buffer (the drawing calls
// note their own texts while a watch is on).
void NoteShownText(const char* text, Rect box);
// The smallest box holding both (an empty one adds nothing).
Rect UnionOf(Rect a, Rect b);
inline void NoteControlRect(const char* name, const char* panel, int x, int y, int w, int h) {
  if (ControlWatchOn()) NoteControl(name, panel, Rect{x, y, x + w, y + h});
}

// What shows of the glyphs the bitmap font's calls put down (DrawText in its
// plain style, DrawNumber, DrawWrapped): the pixels of each glyph's picture
// that are not its colour key, where the call stretches them.
Rect FontTextBox(const BitmapFont& font, const char* text, int x, int y, int size);
// The one box a word that takes a press is drawn, lit and pressed in: its
// hover rectangle, grown to hold what shows of its letters where they stand
// outside it (a word answers on the whole of itself).
inline Rect TextControlBox(const BitmapFont& font, const char* text, int x, int y, int size, Rect hover) {
  return UnionOf(hover, FontTextBox(font, text, x, y, size));
}
// What shows of glyphs placed by the font's layout calls.
Rect GlyphRunBox(const GlyphPlacement* placed, int n);
Rect FontNumberBox(const BitmapFont& font, int value, int x, int y, int size, int raw);
Rect FontWrappedBox(const BitmapFont& font, const char* text, int x, int y, int size, int maxWidth);
void NoteFontText(const BitmapFont& font, const char* text, int x, int y, int size, const char* panel);
// The same for a text cut to `truncateAt` characters and full stops.
void NoteFontTextCut(const BitmapFont& font, const char* text, int x, int y, int size, int truncateAt,
                     const char* panel);
void NoteFontNumber(const char* name, const BitmapFont& font, int value, int x, int y, int size, int raw,
                    const char* panel);
// What DrawDecimal puts down for a value (its sign left out), and the note.
Rect FontDecimalBox(const BitmapFont& font, float value, int x, int y, int size, int raw, int mode);
void NoteFontDecimal(const char* name, const BitmapFont& font, float value, int x, int y, int size, int raw, int mode,
                     const char* panel);
// A text whose words stand apart (a gap wider than its size between them),
// one control for each run of glyphs, so that what stands in a gap is seen.
void NoteFontRuns(const BitmapFont& font, const char* text, int x, int y, int size, const char* panel);
void NoteFontWrapped(const BitmapFont& font, const char* text, int x, int y, int size, int maxWidth,
                     const char* panel);

// What shows of a text of DrawTextButton (or its centred twin) in its box
// (x, y, width, height): the lines as the face measures them, cut at the box.
Rect ButtonTextBox(const char* text, int x, int y, int width, int height, int fontHeight, const char* face,
                   int lineHeight, int quality, int bold, bool centred);
// What shows of a text of DrawTextGdi, and of DrawTextFont, at (x, y).
Rect GdiTextBox(const char* text, int x, int y, int height);
Rect FaceTextBox(const char* text, int x, int y, int fontHeight, const char* face, int quality, int bold);
// The letters of a text of DrawTextFont at (x, y): what shows of them
// (FaceTextBox), and the share of the text's colour they show, the rest
// being what lies behind them. Smoothed letters cover many of their pixels
// only in part, and a small or thin face covers few whole: the eye takes
// their colour to be that of their pixels, each weighed by how much of it
// they cover, which is the text's colour at this share (each pixel's cover
// weighed by itself); 1 for letters that cover their pixels whole.
struct TextInk {
  Rect box;
  double share = 1.0;
};
TextInk FaceTextInk(const char* text, int x, int y, int fontHeight, const char* face, int quality, int bold);
// A text of DrawTextButton (or its centred twin), noted with ButtonTextBox.
void NoteButtonText(const char* text, int x, int y, int width, int height, int fontHeight, const char* face,
                    int lineHeight, int quality, int bold, bool centred, const char* panel);
// A text of DrawTextGdi at (x, y).
void NoteGdiText(const char* text, int x, int y, int height, const char* panel);

// A cached text image of the font where it is drawn (slot 0..39), when it
// shows.
void NoteTextImage(const char* name, const BitmapFont& font, int slot, const char* panel);

// What shows of a sprite at its place and size.
void NoteBob(const char* name, const BOB& bob, const char* panel);
// A slider as it last ran: its two arrows, the frame between them and its
// value label.
void NoteSlider(const char* name, const Slider& slider, const char* panel);

// Holds a watch off for its lifetime: what is drawn meanwhile does not show
// (a picture made in the back buffer and copied away).
class ControlWatchPause {
 public:
  ControlWatchPause() : controls_(gControlWatch), drawn_(gDrawnTextWatch) {
    gControlWatch = nullptr;
    gDrawnTextWatch = nullptr;
  }
  ~ControlWatchPause() {
    gControlWatch = controls_;
    gDrawnTextWatch = drawn_;
  }
  ControlWatchPause(const ControlWatchPause&) = delete;
  ControlWatchPause& operator=(const ControlWatchPause&) = delete;

 private:
  std::vector<PlacedControl>* controls_;
  std::vector<PlacedControl>* drawn_;
};

// Forgets what was learnt of the pictures' shown parts (they may have been
// drawn anew since).
void ResetControlInk();

// Turns a watch on for its lifetime.
class ControlWatch {
 public:
  ControlWatch() : previous_(gControlWatch), previousDrawn_(gDrawnTextWatch) {
    ResetControlInk();
    gControlWatch = &controls_;
    gDrawnTextWatch = &drawn_;
  }
  ~ControlWatch() {
    gControlWatch = previous_;
    gDrawnTextWatch = previousDrawn_;
  }
  ControlWatch(const ControlWatch&) = delete;
  ControlWatch& operator=(const ControlWatch&) = delete;
  const std::vector<PlacedControl>& Controls() const { return controls_; }
  // The texts the drawing calls put onto the back buffer meanwhile.
  const std::vector<PlacedControl>& Drawn() const { return drawn_; }
  void Clear() {
    controls_.clear();
    drawn_.clear();
  }

 private:
  std::vector<PlacedControl> controls_;
  std::vector<PlacedControl> drawn_;
  std::vector<PlacedControl>* previous_;
  std::vector<PlacedControl>* previousDrawn_;
};
