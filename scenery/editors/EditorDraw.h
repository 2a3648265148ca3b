#pragma once
// What every page of the picture-level editor draws and tests with: layout
// units scaled to the screen, hover and click on a layout rectangle, texts
// in "Arial" (colour 0 white, 1 black) and panels.
#include <cstdint>

namespace editor {

// A text colour (0x00BBGGRR) that stands out from white where the page
// behind is dark: a pale yellow, for a text under the pointer and for every
// other picture number.
constexpr uint32_t kLitText = 0x80FFFF;

// A layout length on the screen.
int S(int v);
// The pointer over a layout rectangle.
bool Over(int x, int y, int w, int h);
// A click there: the pointer over it while mouse button 0 is down and a
// release is ready; it takes the release.
bool Clicked(int x, int y, int w, int h);
// A text at a layout place; a '\n' starts a new line. A layout watch
// (engine/ControlWatch.h) is told where it shows, in the named panel.
void Text(const char* text, int x, int y, int w, int h, int fontHeight, int colour, bool centred = false,
          const char* panel = "");
// Tells a layout watch of a control's box at a layout place.
void NoteBox(const char* name, int x, int y, int w, int h, const char* panel = "");
// A front-end panel over a layout rectangle.
void Panel(int x, int y, int w, int h, uint16_t colour, int alpha);

}  // namespace editor
