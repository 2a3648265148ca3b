#pragma once
// A record of the texts, sliders and pictures drawn on the back buffer, kept
// only while it is asked for (the screen tests read it): what each text says,
// the box of its cell and the box its letters fill, the colour and alpha it
// was drawn with, how much of each pixel its letters cover, the pixels that
// lay behind its letters and the colours its letters left on the screen;
// and the box of each slider's track with its end buttons and knob, and of
// its knob and filled track as drawn; and the box each sprite's picture
// covers, with the picture it came from. Off, it costs one test of a flag
// per text, slider or picture.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Display.h"

struct Slider;

struct DrawnText {
  std::string text;
  Rect cell;                     // the text's cells, cut to its button and the screen
  Rect ink;                      // the pixels its letters touch (empty: none)
  uint32_t colour = 0;           // 0x00BBGGRR
  int alpha = 0;                 // 0 opaque, else the alpha asked for
  std::vector<uint16_t> behind;  // RGB 5:6:5, row by row over `ink`, as they were before the text
  // Where the letters cover their pixels whole, as offsets row by row into
  // `ink`, and what those pixels held once the text was drawn (RGB 5:6:5;
  // empty until then): a translucent text shows its colour mixed with what
  // lies behind it.
  std::vector<uint32_t> letters;
  std::vector<uint16_t> shown;
  // How much of each pixel of `ink` the letters cover, row by row: 0 none,
  // 63 whole (empty where it could not be found). Smoothed letters cover
  // most of their pixels in part, and small or thin ones few whole: they
  // show their colour mixed with what lies behind them.
  std::vector<uint8_t> cover;
  // What every pixel of `ink` held once the text was drawn (RGB 5:6:5, row
  // by row; empty until then).
  std::vector<uint16_t> inked;
  // The box round the letters (`ink` one pixel wider on every side, cut to
  // the screen) and what it holds in the finished frame (RGB 5:6:5, row by
  // row; empty until the frame is shown): what the frame draws after the
  // text, a veil over its button or the pointer, shows there too.
  Rect around;
  std::vector<uint16_t> finished;
};

struct DrawnSlider {
  const Slider* slider = nullptr;
  Rect box;  // the track's frame, both end buttons and the knob, cut to the screen
  const void* value = nullptr;  // the variable the call showed (a record serves several)
  Rect knob;  // the knob as drawn, cut to the screen (empty: none drawn)
  Rect fill;  // the filled part of the track as drawn, cut to the screen (empty: none)
};

// A sprite's picture put onto the back buffer: the surface it was taken from
// (the sprite's frame, before it was stretched; the clones of a sprite share
// its frames) and the box it covers, cut to the screen.
struct DrawnPicture {
  const Surface* source = nullptr;
  Rect box;
};

// Starts a fresh record (true) or ends it and forgets it (false).
void KeepDrawRecord(bool keep);
bool KeepingDrawRecord();
// What was drawn since the record started or was last cleared.
const std::vector<DrawnText>& DrawnTexts();
const std::vector<DrawnSlider>& DrawnSliders();
const std::vector<DrawnPicture>& DrawnPictures();
void ClearDrawRecord();

// Notes a line of text about to be drawn onto `surface` with the top left
// of its cells at (x, y) in the given style and colour, cut to `within`.
// Only texts of the back buffer are kept.
struct TextLook {
  std::string face;
  int height = 0;  // as the platform's text style takes it
  int weight = 700;
  bool antialias = false;
};
void NoteDrawnText(const Surface* surface, std::string_view text, int x, int y, const TextLook& look,
                   uint32_t colour, int alpha, Rect within);
// Reads what the texts noted since the last call left on the screen (the
// pixels their letters cover): called once they are drawn, and at the
// latest when the frame is shown.
void NoteDrawnTextsShown(const Surface* surface);
// Reads the finished frame round every text of the record: called when the
// frame is shown.
void NoteDrawnTextsFinished(const Surface* surface);
// Notes a slider drawn on the back buffer.
void NoteDrawnSlider(DrawnSlider drawn);
// Notes a picture taken from `source` put onto `surface` over `box` (only
// pictures of the back buffer are kept).
void NoteDrawnPicture(const Surface* surface, const Surface* source, Rect box);
