// One cell of the controller and hotkey pages: the armed cell asks for an
// input, any other shows the name of the binding its row and column hold.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/TextButton.h"
#include "options/MenuScreens.h"
#include "options/controls/PadBindings.h"

Binding gPadBindingBlocks[4][kPadBindingEntries] = {};

namespace {
// Keyset entries of the seven action rows 1..7.
constexpr int kRowEntry[8] = {-1, 2, 3, 0, 1, 4, 5, 6};
// Pad-binding entries of rows 8..26; rows 27..44 take entry row - 7.
constexpr int kPadRowEntry[19] = {13, 2, 3, 0, 1, 4, 5, 7, 8, 9, 10, 11, 12, 14, 15, 16, 17, 19, 18};
constexpr int kArmedWidth = 116, kCellWidth = 400, kCellHeight = 25;
}  // namespace

int PadBindingEntryOfRow(int row) {
  if (row >= 8 && row <= 26) return kPadRowEntry[row - 8];
  if (row >= 27 && row <= 44) return row - 7;
  return -1;
}

void MenuScreens::DrawBindingCell(BindingCell* result, int32_t row, int32_t column, int32_t x,
                                  int32_t y, int32_t noDraw) {
  BindingCell cell;
  if (captureRow == row && captureColumn == column) {
    std::snprintf(cell.text, sizeof cell.text, "Press any Key");
    DrawTextButton(gBackBuffer, cell.text, x, y, kArmedWidth, kCellHeight, -11, "Arial", 1, 20, 1, 0, 1);
    if (result) *result = cell;
    return;
  }
  const int player = std::clamp(controlsPlayer, 0, 3);
  Binding binding{};
  bool known = false;
  if (row >= 1 && row <= 7) {
    binding = keysets[player].entries[kRowEntry[row]][std::clamp(column, 0, kKeysetAlternates - 1)];
    known = true;
  } else if (const int entry = PadBindingEntryOfRow(row); entry >= 0) {
    binding = gPadBindingBlocks[player][entry];
    known = true;
    if (row >= 19 && binding.extra == 1) cell.colourFlag = 0;
  }
  if (known) {
    InputName(binding);
    std::snprintf(cell.text, sizeof cell.text, "%s", inputNameText);
    if (row >= 19 && std::strlen(cell.text) > 18) std::snprintf(cell.text + 15, sizeof cell.text - 15, "..");
  }
  if (!noDraw) {
    DrawTextButton(gBackBuffer, cell.text, x, y, kCellWidth, kCellHeight, -11, "Arial",
                   cell.colourFlag == 1 ? 1u : 0u, 20, 1, 0, 1);
  }
  if (result) *result = cell;
}
