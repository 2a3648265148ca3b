#pragma once
// The picture-level editor's six help pages: their headings and paragraphs
// with their places, the table of picture file names on the first page, and
// the buttons along the bottom. GameWorld::LevelEditor_Help draws them.
#include <cstdint>

constexpr int kLevelHelpPages = 6;
constexpr int kLevelHelpTextsPerPage = 11;

// One text of a page, drawn word-wrapped with the front end's font at (x, y)
// in layout units, at a glyph size, within a width. A null text ends a page.
struct LevelHelpText {
  int x, y, size, width;
  const char* text;
};
extern const LevelHelpText kLevelHelpTexts[kLevelHelpPages][kLevelHelpTextsPerPage];

// The first page's table of picture file names, in the system font.
struct LevelHelpName {
  int x, y;
  const char* text;
};
constexpr int kLevelHelpNames = 6;
extern const LevelHelpName kLevelHelpNameTable[kLevelHelpNames];

// The buttons on the bottom line: the label at x, and its hover rectangle
// from (x, kLevelHelpButtonY).
constexpr int kLevelHelpButtonY = 559;
struct LevelHelpButton {
  const char* label;
  int x, width, height;
};
enum LevelHelpButtonId { kHelpExit = 0, kHelpTroubleshooter = 1, kHelpNextPage = 2, kHelpPreviousPage = 3 };
extern const LevelHelpButton kLevelHelpButtons[4];
