#pragma once
// The drawing and pointer helpers the editor, the file lists and the
// workshop share.
#include <cstddef>
#include <cstdint>

#include "engine/BobDraw.h"
#include "engine/Display.h"
#include "engine/Input.h"
#include "engine/Panels.h"
#include "engine/TextButton.h"
#include "options/OptionsBrowser.h"

namespace workshop {

constexpr int kKeySpace = 0x39;
constexpr uint16_t kBlack = 0x0000;
constexpr uint16_t kWhite = 0xFFFF;

inline bool Over(int x, int y, int w, int h) { return BobOverlapsRect(&gPointerBob, x, y, w, h) != 0; }
inline bool LeftPress() { return gMouseReleased && gMouseButtons[0]; }
inline bool RightPress() { return gMouseReleased && gMouseButtons[1]; }

// A rounded hover button: 1 on a fresh left click, 2 on a fresh right
// click, 0 otherwise.
inline int Button(const char* text, int x, int y, int w, int h, int fontHeight, uint16_t fill,
                  bool centred = true) {
  return DrawHoverButton(text, x, y, w, h, 0, 0, 110, 70, 1, 0, 3, 2, -fontHeight, fill, 0, centred ? 1 : 0, 0, -1,
                         0, kWhite, 1, 90, 0);
}
inline void Box(int x, int y, int w, int h, int alpha) {
  DrawRoundedBox(gBackBuffer, x, y, w, h, gBrowserTheme.b, kWhite, alpha, 90, 0, 1, 0);
}
inline void Text(const char* text, int x, int y, int w, int h, int height, int lineStep = 20) {
  DrawTextButton(gBackBuffer, text, x, y, w, h, -height, "Arial", 1, lineStep, 1, 0, 1);
}
inline void CentredText(const char* text, int x, int y, int w, int h, int height) {
  DrawTextButtonCentred(gBackBuffer, text, x, y, w, h, -height, "Arial", 1, 20, 1, 0, 1);
}

}  // namespace workshop

// The two halves of the view, drawn by RunGameTypeView.
void RunGameTypeEditor(char* description, size_t descriptionSize);
// 0 when the browser's frame ends here.
int RunQuorvelWorkshop(char* description, size_t descriptionSize);
// 0 when the browser's frame ends here.
int RunGameTypeFileList();
