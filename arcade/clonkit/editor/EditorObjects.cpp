// The Clonkit editor's level objects, clipboard and files: captures into
// the level or the clipboard, objects switched on and off, the clipboard
// stamped, used as an eraser and mirrored, user levels saved and listed,
// race-track pieces written and loaded.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "arcade/clonkit/editor/ClonkitEditor.h"
#include "common/AssetScans.h"
#include "common/FrameState.h"
#include "engine/TextButton.h"
#include "platform/FileNames.h"
#include "platform/Files.h"
#include "platform/Random.h"
#include "tumblix/Arena.h"
#include "tumblix/GameWorld.h"

BrickLevel gEditorLevel{};
ObjectBoard gEditorBoard{};
ObjectBoard gEditorClipboard{};
char gEditorNotices[2][kEditorNoticeSize] = {};

char* EditorNotice() { return gEditorNotices[gEditorSaveKind == 1 ? 1 : 0]; }
const char* const kEditorGridDump = "editor_grid.dmp";
const char* const kEditorGridDumpName = kEditorGridDump;
const char* const kEditorLevelFolder = "userbo";

namespace {

void Notice(const char* text) { std::snprintf(EditorNotice(), kEditorNoticeSize, "%s", text); }

// The grid cell, or nullptr outside the grid.
int32_t* GridCell(int row, int column) { return gArena.Cell(row, column); }

int BoardRows(const ObjectBoard& b) { return std::clamp(b.rows, 0, kBoardSide); }
int BoardColumns(const ObjectBoard& b) { return std::clamp(b.columns, 0, kBoardSide); }

// Captures the rectangle into `board`; cells outside the grid read as empty.
void CaptureInto(int row, int column, int width, int height, int fBuff, ObjectBoard* board) {
  gArena.CaptureBoard(row, column, width, height, fBuff, 0, board, gEditorTexture);
  const int rows = BoardRows(*board), columns = BoardColumns(*board);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) {
      const int32_t* cell = GridCell(row + r, column + c);
      board->cells[r][c] = cell ? static_cast<uint32_t>(*cell) : 0u;
    }
}

}  // namespace

namespace {

// The level file's name for a number, without its folder.
void LevelFileName(char* out, size_t size, int number) {
  if (gEditorNamed) std::snprintf(out, size, "%s%d.bol", gEditorName, number);
  else std::snprintf(out, size, "bo_level%d.bol", number);
}

std::string Lowered(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

void EditorLevelPath(char* out, int size) {
  char name[64];
  LevelFileName(name, sizeof name, gEditorSaveNumber);
  std::snprintf(out, static_cast<size_t>(size), "%s/%s", kEditorLevelFolder, name);
}

int FirstFreeEditorLevelNumber(int from) {
  // Names are found without regard to case, as the game opens them; anything
  // of that name (a file or a folder) takes the number. Every taken number
  // is an entry of the folder, so the search ends.
  std::set<std::string> taken;
  for (const plat::FolderEntry& e : plat::ListFolder(plat::ResolvePath(kEditorLevelFolder)))
    taken.insert(Lowered(e.name));
  int number = from;
  char name[64];
  for (; number < std::numeric_limits<int>::max(); ++number) {
    LevelFileName(name, sizeof name, number);
    if (taken.count(Lowered(name)) == 0) break;
  }
  return number;
}

namespace {

// "Number 3 is taken: <verb> <file>", or "Numbers 3-5 are taken: ..." when
// the numbers from `from` up to the one before `number` were passed over.
void TakenNumbersText(char* out, size_t size, int from, int number, const char* verb, const char* file) {
  if (number - 1 == from)
    std::snprintf(out, size, "Number %d is taken: %s %.41s", from, verb, file);
  else
    std::snprintf(out, size, "Numbers %d-%d are taken: %s %.41s", from, number - 1, verb, file);
}

// The text of the notice the last save showed, while it may still show.
char gSavedAsNotice[kNoticeTextSize] = {};

// The notice of a save that passed over taken numbers, shown by the frame on
// the screen the editor leaves for (the main menu): the player sees where
// the level went as it is saved, not at the next opening of the editor. At
// the top right, where the hotkeys' notices show, as wide as its text.
void ShowSavedAsNotice(int from, int number, const char* path) {
  TakenNumbersText(gSavedAsNotice, sizeof gSavedAsNotice, from, number, "saved as", path);
  constexpr int kRight = 790, kFont = -16;
  const int width = std::min(MeasureTextWidth(gSavedAsNotice, kFont, "Arial", 1) + 20, kRight - 10);
  ShowNotice(gSavedAsNotice, kRight - width, 3, width, 20, kFont, 240.0f);
}

}  // namespace

void ChooseEditorLevelNumber(int from) {
  gEditorLevelNumberChosen = 1;
  gEditorSaveNumber = FirstFreeEditorLevelNumber(from);
  gEditorChosenLevelNumber = gEditorSaveNumber;
  if (gEditorSaveNumber == from) return;
  char name[64];
  LevelFileName(name, sizeof name, gEditorSaveNumber);
  char text[kEditorNoticeSize];
  TakenNumbersText(text, sizeof text, from, gEditorSaveNumber, "saving as", name);
  Notice(text);
}

void EditorPiecePath(char* out, int size, bool forLoad) {
  const size_t n = static_cast<size_t>(size);
  if (gEditorNamed)
    std::snprintf(out, n, "%s%d.tro", gEditorName, gEditorPieceNumber);
  else if (forLoad && gEditorPieceKind == 0)
    std::snprintf(out, n, "tr_tobj%d.tro", gEditorPieceNumber);
  else
    std::snprintf(out, n, "tr_uobj%d.tro", gEditorPieceNumber);
}

void EditorCapture(int row, int column, int width, int height) {
  width = std::abs(width);
  height = std::abs(height);
  if (gEditorSaveKind == 1) {
    if (width <= 0 || height <= 0) return;
    if (gEditorClipMode == 1) {
      CaptureInto(row, column, width, height, 0, &gEditorClipboard);
      return;
    }
    const int n = gEditorLevel.objectCount;
    if (n < 0 || n >= kEditorObjects) {
      Notice("Ten objects already: a level holds no more.");
      return;
    }
    CaptureInto(row, column, width, height, 0, &gEditorBoard);
    gEditorLevel.placements[n].row = row;
    gEditorLevel.placements[n].column = column;
    gEditorLevel.objectPower[n] = static_cast<int32_t>(gEditorPower);
    gEditorLevel.objects[n] = gEditorBoard;
    gEditorLevel.objectCount = n + 1;
    EditorNotice()[0] = 0;
    return;
  }
  if (gEditorClipMode == 1) {
    CaptureInto(row, column, width, height, 0, &gEditorClipboard);
    return;
  }
  CaptureInto(row, column, width, height, static_cast<int>(gEditorFBuff), &gEditorBoard);
  char path[64];
  EditorPiecePath(path, sizeof path, false);
  if (gArena.SaveObjectBoard(gEditorBoard, path) != 1) {
    char text[96];
    std::snprintf(text, sizeof text, "Could not write %s", path);
    Notice(text);
    return;
  }
  if (gEditorPieceKind == 1) ++gEditorPieceNumber;
}

void ToggleEditorObject(int k) {
  if (k < 1 || k > 9 || gEditorLevel.objectCount < k) return;
  const ObjectBoard& b = gEditorLevel.objects[k - 1];
  const LevelPlacement& p = gEditorLevel.placements[k - 1];
  if (gEditorActive[k - 1] == 1) {
    const int rows = BoardRows(b), columns = BoardColumns(b);
    for (int i = 0; i < rows; ++i)
      for (int j = 0; j < columns; ++j) {
        if (b.cells[i][j] == 0) continue;
        if (int32_t* cell = GridCell(p.row + i, p.column + j)) *cell = 0;
      }
    gEditorActive[k - 1] = 0;
    return;
  }
  gArena.StampBoard(b, p.row, p.column, gEditorLevel.objectPower[k - 1], 0, 0, 0);
  gEditorPower = static_cast<float>(gEditorLevel.objectPower[k - 1]);
  gEditorActive[k - 1] = 1;
}

void StampEditorClipboard(int row, int column) { gArena.StampBoard(gEditorClipboard, row, column, 0, 0, 0, 0); }

void EraseEditorClipboard(int row, int column) {
  const int rows = BoardRows(gEditorClipboard), columns = BoardColumns(gEditorClipboard);
  for (int i = 0; i < rows; ++i)
    for (int j = 0; j < columns; ++j) {
      if (gEditorClipboard.cells[i][j] == 0) continue;
      if (int32_t* cell = GridCell(row + i, column + j)) *cell = 0;
    }
}

void MirrorEditorClipboard(bool upDown) {
  auto scratch = std::make_unique<uint32_t[]>(kBoardSide * kBoardSide);
  const int rows = BoardRows(gEditorClipboard), columns = BoardColumns(gEditorClipboard);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) {
      const int tr = upDown ? rows - 1 - r : r;
      const int tc = upDown ? c : columns - 1 - c;
      scratch[tr * kBoardSide + tc] = gEditorClipboard.cells[r][c];
    }
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) gEditorClipboard.cells[r][c] = scratch[r * kBoardSide + c];
}

void LoadEditorPiece() {
  char path[64];
  EditorPiecePath(path, sizeof path, true);
  if (!plat::FileExists(plat::ResolvePath(path))) {
    char text[96];
    std::snprintf(text, sizeof text, "Missing piece %s", path);
    Notice(text);
    return;
  }
  if (gArena.LoadObjectBoard(&gEditorBoard, path, 0) != 1) {
    char text[96];
    std::snprintf(text, sizeof text, "Not a track piece: %s", path);
    Notice(text);
    return;
  }
  EditorNotice()[0] = 0;
  gEditorFBuff = gEditorBoard.fBuffFlag ? 1u : 0u;
  gEditorTexture = gEditorBoard.textureAttribute;
}

int ListUserLevel(const char* path) {
  const int count = std::clamp(gUserLevelCount, 0, kMaxUserLevels);
  for (int k = 1; k <= count; ++k)
    if (std::strcmp(gUserLevelNames[k], path) == 0) return 1;
  if (count >= kMaxUserLevels) return 0;
  std::snprintf(gUserLevelNames[count + 1], sizeof gUserLevelNames[0], "%s", path);
  gUserLevelCount = count + 1;
  return 1;
}

int SaveClonkitEditorLevel() {
  // The number was free when it was chosen; a level file of that name may
  // have come into the folder since (another run of the game, a copy): it is
  // not saved over, and the notice names the number saved under.
  bool passedOver = false;
  const int chosen = gEditorSaveNumber;
  if (gEditorSaveNumber == gEditorChosenLevelNumber) {
    ChooseEditorLevelNumber(chosen);
    passedOver = gEditorSaveNumber != chosen;
  }
  char path[64];
  EditorLevelPath(path, sizeof path);
  BrickLevel& l = gEditorLevel;
  l.placements[0].word0 = 3;
  l.levelNumber = plat::Random() + 1000;
  std::memset(l.fileLabel, 0, sizeof l.fileLabel);
  std::snprintf(l.fileLabel, sizeof l.fileLabel, "bo_level%d.bol", gEditorSaveNumber);
  if (gArena.SaveBrickLevel(l, path) != 1) {
    char text[96];
    std::snprintf(text, sizeof text, "Could not save %s", path);
    Notice(text);
    return 0;
  }
  // What the editor said of this save is told now, not at its next opening.
  EditorNotice()[0] = 0;
  const int saved = gEditorSaveNumber;
  // The next number, past files an earlier run left further on (its notice
  // is for the next save, at the next opening).
  if (gEditorSaveNumber < std::numeric_limits<int>::max()) ChooseEditorLevelNumber(gEditorSaveNumber + 1);
  if (ListUserLevel(path) != 1) {
    Notice("Saved, but the level list is full: it shows next run.");
    return 0;
  }
  if (passedOver) ShowSavedAsNotice(chosen, saved, path);
  return 1;
}

void EndEditorSaveNotice() {
  if (!gSavedAsNotice[0]) return;
  if (gNoticeDuration > 0.0f && std::strcmp(gNoticeText, gSavedAsNotice) == 0) {
    gNoticeDuration = 0.0f;
    gNoticeElapsed = 0.0f;
  }
  gSavedAsNotice[0] = 0;
}

void LeaveEditor() {
  std::fill(gEditorActive, gEditorActive + kEditorObjects, 0u);
  gEditorLevel.objectCount = 0;
  gArena.cellSize = 20;
  gArena.SetView(0, 0, 0, 0);
}

void ConfirmEditorName(const char* before) {
  const std::string name = plat::CleanFileName(std::string_view(gEditorName, strnlen(gEditorName, sizeof gEditorName)));
  if (name.empty()) {
    if (gEditorNameLength > 0) {
      char text[96];
      std::snprintf(text, sizeof text, "The name \"%.19s\" leaves nothing for a file name", gEditorName);
      Notice(text);
    }
    std::snprintf(gEditorName, sizeof gEditorName, "%s", before ? before : "");
    gEditorNameLength = static_cast<int32_t>(std::strlen(gEditorName));
    return;
  }
  std::snprintf(gEditorName, sizeof gEditorName, "%s", name.c_str());
  gEditorNameLength = static_cast<int32_t>(std::strlen(gEditorName));
  gEditorNamed = 1;
  EditorNotice()[0] = 0;
  // The new name's files of earlier runs are not saved over either.
  if (gEditorSaveKind == 1) ChooseEditorLevelNumber(0);
}

bool IsEditorNameChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' ||
         c == ',' || c == '.' || c == '-';
}
