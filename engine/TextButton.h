#pragma once
// Text in a GDI-style font drawn over a copy of the background, as the common
// clickable label of every menu; text measurement and word wrapping.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "engine/ControlWatch.h"
#include "engine/Display.h"

// Results of the text buttons.
constexpr int kButtonOffScreen = -1;
constexpr int kButtonIdle = 0;
constexpr int kButtonHover = 1;
constexpr int kButtonClicked = 2;

// Lines longer than this are cut.
constexpr size_t kTextButtonLineMax = 1043;

// Colour choice: 0 white, 1 black, any other value a COLORREF.
uint32_t TextButtonColour(uint32_t choice);

int DrawTextButton(Surface* surface, const char* text, int x, int y, int width, int height,
                   int fontHeight, const char* face, uint32_t colourChoice, int lineHeight,
                   int quality, int alpha, int bold);
int DrawTextButtonCentred(Surface* surface, const char* text, int x, int y, int width, int height,
                          int fontHeight, const char* face, uint32_t colourChoice, int lineHeight,
                          int quality, int alpha, int bold);
// A label written on a control that answers the pointer itself (a bar, a
// sprite button): drawn as DrawTextButtonCentred draws it, but it takes no
// click, so that the control under it gets the press. kButtonOffScreen or
// kButtonIdle.
int DrawTextLabelCentred(Surface* surface, const char* text, int x, int y, int width, int height, int fontHeight,
                         const char* face, uint32_t colourChoice, int lineHeight, int quality, int alpha, int bold);
int DrawTextGdiCentred(const char* text, int x, int y, int width, uint32_t colour, Surface* surface,
                       int fontHeight, const char* face, int quality, int bold);
int MeasureTextHeight(const char* text, int fontHeight, const char* face, int weight, int antialias);
int MeasureTextWidth(const char* text, int fontHeight, const char* face, int quality);
// The advance width and cell height of one line as the text buttons draw it
// (the same face, height, weight and smoothing); 0 and 0 without a font.
void MeasureButtonText(const char* text, int fontHeight, const char* face, int quality, int bold, int* width,
                       int* height);
// Where the letters of a button text land on the screen, line by line as
// the text buttons lay it out (a line at each '\n', `lineHeight` below the
// last): the box each line's ink fills (bold "Arial", smoothed), left at x
// or centred in the button, cut to the button; a line with no ink there
// (or no font) has none.
// `visit` is called with each line's box in turn (nothing is gathered, so
// the bands drawn under the texts of every frame take no memory).
template <class Visit>
void ForEachButtonTextLine(const char* text, int x, int y, int width, int height, int fontHeight, bool centred,
                           int lineHeight, Visit&& visit);
// The same for a text in bold "Arial" (`bold` 1) or its regular weight (0),
// `visit` called with each line's letters (TextInk: their box, cut to the
// button, and the share of the text's colour they show).
template <class Visit>
void ForEachButtonLineInk(const char* text, int x, int y, int width, int height, int fontHeight, bool centred,
                          int lineHeight, int bold, Visit&& visit);
// The box of line `line` of such a text, whose letters are `piece`.
Rect ButtonTextLine(const char* piece, int line, int x, int y, int width, int height, int fontHeight, bool centred,
                    int lineHeight);
// Its letters in bold (`bold` 1) or regular "Arial".
TextInk ButtonTextLineInk(const char* piece, int line, int x, int y, int width, int height, int fontHeight,
                          bool centred, int lineHeight, int bold);
// The same for DrawTextGdi.
void MeasureGdiText(const char* text, int height, int* width, int* cellHeight);

// Copies the text into destination (destinationSize bytes, terminator
// included), turning line feeds into blanks and breaking lines at blanks so
// that no line is longer than lineWidth characters where a blank allows.
// Output that would not fit is cut at a character boundary.
void WrapWords(const char* source, char* destination, size_t destinationSize, int lineWidth);

template <class Visit>
void ForEachButtonLineInk(const char* text, int x, int y, int width, int height, int fontHeight, bool centred,
                          int lineHeight, int bold, Visit&& visit) {
  if (!text) return;
  char piece[kTextButtonLineMax + 1];
  const char* rest = text;
  for (int line = 0;; ++line) {
    const char* end = std::strchr(rest, '\n');
    const size_t length = std::min(end ? static_cast<size_t>(end - rest) : std::strlen(rest), kTextButtonLineMax);
    std::memcpy(piece, rest, length);
    piece[length] = '\0';
    const TextInk ink = ButtonTextLineInk(piece, line, x, y, width, height, fontHeight, centred, lineHeight, bold);
    if (!ink.box.Empty()) visit(ink);
    if (!end) break;
    rest = end + 1;
  }
}

template <class Visit>
void ForEachButtonTextLine(const char* text, int x, int y, int width, int height, int fontHeight, bool centred,
                           int lineHeight, Visit&& visit) {
  ForEachButtonLineInk(text, x, y, width, height, fontHeight, centred, lineHeight, 1,
                       [&](const TextInk& ink) { visit(ink.box); });
}
