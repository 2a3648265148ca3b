#pragma once
// Where a screen put its controls in the frame: each screen notes the box of
// every control as it draws it (what a player clicks, reads as a label, or
// drags: what shows of it, not the rectangle it answers in), with the panel
// it lies in. Nothing is noted unless a watch is on;
// the layout checks turn one on around a frame and read what the frame
// placed, so the boxes are the ones the screen's own tables and functions
// gave, on the path the program takes.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Rect.h"

class BitmapFont;
struct BOB;
struct Slider;

struct PlacedControl {
  std::string name;
  std::string panel;  // the panel the control lies in; empty: the screen itself
  Rect box;           // left and top inclusive, right and bottom exclusive
  Rect room;          // a panel's room for its controls, inside its frame (empty: the box)
};

// While set, every noted control is added to it.
extern std::vector<PlacedControl>* gControlWatch;

inline bool ControlWatchOn() { return gControlWatch != nullptr; }

// A box of screen pixels.
void NoteControl(const char* name, const char* panel, Rect box);
// A panel that holds controls: all it covers, and the room inside its frame.
void NotePanel(const char* name, Rect box, Rect room);
// The smallest box holding both (an empty one adds nothing).
Rect UnionOf(Rect a, Rect b);
inline void NoteControlRect(const char* name, const char* panel, int x, int y, int w, int h) {
  if (ControlWatchOn()) NoteControl(name, panel, Rect{x, y, x + w, y + h});
}

// What shows of the glyphs the bitmap font's calls put down (DrawText in its
// plain style, DrawNumber, DrawWrapped): the pixels of each glyph's picture
// that are not its colour key, where the call stretches them.
Rect FontTextBox(const BitmapFont& font, const char* text, int x, int y, int size);
Rect FontNumberBox(const BitmapFont& font, int value, int x, int y, int size, int raw);
Rect FontWrappedBox(const BitmapFont& font, const char* text, int x, int y, int size, int maxWidth);
void NoteFontText(const BitmapFont& font, const char* text, int x, int y, int size, const char* panel);
void NoteFontNumber(const char* name, const BitmapFont& font, int value, int x, int y, int size, int raw,
                    const char* panel);
void NoteFontWrapped(const BitmapFont& font, const char* text, int x, int y, int size, int maxWidth,
                     const char* panel);

// A text of DrawTextButton (or its centred twin) in its box (x, y, width,
// height): the lines as the face measures them, cut at the box.
void NoteButtonText(const char* text, int x, int y, int width, int height, int fontHeight, const char* face,
                    int lineHeight, int quality, int bold, bool centred, const char* panel);
// A text of DrawTextGdi at (x, y).
void NoteGdiText(const char* text, int x, int y, int height, const char* panel);

// What shows of a sprite at its place and size.
void NoteBob(const char* name, const BOB& bob, const char* panel);
// A slider as it last ran: its two arrows, the frame between them and its
// value label.
void NoteSlider(const char* name, const Slider& slider, const char* panel);

// Forgets what was learnt of the pictures' shown parts (they may have been
// drawn anew since).
void ResetControlInk();

// Turns a watch on for its lifetime.
class ControlWatch {
 public:
  ControlWatch() : previous_(gControlWatch) {
    ResetControlInk();
    gControlWatch = &controls_;
  }
  ~ControlWatch() { gControlWatch = previous_; }
  ControlWatch(const ControlWatch&) = delete;
  ControlWatch& operator=(const ControlWatch&) = delete;
  const std::vector<PlacedControl>& Controls() const { return controls_; }
  void Clear() { controls_.clear(); }

 private:
  std::vector<PlacedControl> controls_;
  std::vector<PlacedControl>* previous_;
};
