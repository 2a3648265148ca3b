#pragma once
// The Clonkit editor: a block editor on the shared arena grid. Tool 0 builds
// a Clonkit level from up to ten captured objects and saves it under
// "userbo/"; tool 1 captures race-track pieces (.tro) and dumps the grid.
// The frame is GameWorld::RunClonkitEditor (tumblix/GameWorld.h); this
// header gives its state and the steps it is made of.
#include <cstdint>

#include "arcade/boards/BrickLevel.h"
#include "arcade/boards/ObjectBoard.h"

class Player;

constexpr int kEditorObjects = 10;   // placement records of a level
constexpr int kEditorNameMax = 19;   // characters of a typed save name

// Pointer and view.
extern int32_t gEditorPointerMode;   // 0 box, 1 shape, 2 capture box, 3 place loaded piece
extern int32_t gEditorSaveKind;      // 1 level saving, 0 track-piece saving
extern int32_t gEditorZoom;          // 1 zoomed out
extern uint32_t gEditorGridLines;    // 1 guide lines drawn
extern uint32_t gEditorLocked;       // 1 no edge scrolling (level saving)
// Save-name entry.
extern uint32_t gEditorNameEntry;
extern char gEditorName[20];
extern int32_t gEditorNameLength;
extern uint32_t gEditorNamed;
extern uint32_t gEditorLetterLatch;
// Object and file settings.
extern float gEditorPower;
extern int32_t gEditorTexture;
extern uint32_t gEditorFBuff;
extern uint32_t gEditorClipMode;     // capture target: 0 object (blue), 1 clipboard (red)
extern uint32_t gEditorShowClip;
extern uint32_t gEditorPieceKind;
extern uint32_t gEditorActive[kEditorObjects];
// The level editor's number in its file names ("userbo/bo_level%d.bol").
extern int32_t gEditorSaveNumber;
// The track-piece editor's own number in its file names ("tr_uobj%d.tro"),
// 0 at program start: the level editor's choice of a number never moves it,
// and its O and P leave the level editor's number alone.
extern int32_t gEditorPieceNumber;
// The number that O and P step and the panel shows: the level editor's in
// level saving, the track-piece editor's in track-piece saving.
int32_t& EditorNumberInUse();
// 1 once this run's level number was chosen: the level editor starts its
// number at the first one whose file is not in the level folder yet (levels
// only; the track-piece editor counts from 0).
extern uint32_t gEditorLevelNumberChosen;
// The number the level editor chose last (the first free one). A save under
// it looks again, since a file of that name may have come into the folder
// since; a number the player stepped to with O or P is saved under as asked.
extern int32_t gEditorChosenLevelNumber;
// Information panel and help.
extern int32_t gEditorInfoMode;      // 0 full, 1 values only, 2 none
extern uint32_t gEditorHelp;
extern int32_t gEditorHelpPage;
// The box drag.
struct EditorDrag {
  uint32_t active = 0;
  int32_t row = 0, column = 0;        // the press cell
  int32_t rowExtent = 0, columnExtent = 0;
};
extern EditorDrag gEditorDrag;
// The press latches: drags and placing, stamping a shape, rotating.
extern uint32_t gEditorPressLatch, gEditorStampLatch, gEditorRotateLatch;

extern BrickLevel gEditorLevel;      // the level being built
extern ObjectBoard gEditorBoard;     // scratch board: capture target, loaded piece
extern ObjectBoard gEditorClipboard;
// The last thing each editor's panel must tell the user (a refused capture,
// a failed save, a missing piece); empty when there is none. [0] is the
// track-piece editor's, [1] the level editor's: each editor sets and shows
// only its own, so that what one said never shows in the other.
constexpr int kEditorNoticeSize = 96;
extern char gEditorNotices[2][kEditorNoticeSize];
// The notice of the editor in use (gEditorSaveKind).
char* EditorNotice();
// A line of the editor's panel in the text font (height 14) at (x, y) in
// `colour` (0x00BBGGRR), over the arena it edits: a band under its letters
// where the blocks there would swallow them (engine/TextBacking.h).
void DrawEditorText(const char* text, int x, int y, uint32_t colour);

// The editor's own shape (made from the first main shape on first use).
Player& EditorShape();
// The pointer cell in grid coordinates.
int EditorPointerRow();
int EditorPointerColumn();

// Ends a box drag at the pointer cell (row, column): fills or captures.
void EndEditorDrag(int row, int column);
// Captures the rectangle from (row, column), extents taken absolute.
void EditorCapture(int row, int column, int width, int height);
// numpad k (1..9): switches level object k on or off.
void ToggleEditorObject(int k);
// The clipboard: stamp at a cell, erase its footprint at a cell, mirror.
void StampEditorClipboard(int row, int column);
void EraseEditorClipboard(int row, int column);
void MirrorEditorClipboard(bool upDown);
// Loads the track piece the settings name into the scratch board.
void LoadEditorPiece();
// The paths the settings give.
void EditorLevelPath(char* out, int size);
// The folder the level editor saves user levels in ("userbo").
extern const char* const kEditorLevelFolder;
// The first number from `from` on whose level file (with the name in use)
// is not in the level folder.
int FirstFreeEditorLevelNumber(int from);
// Sets the save number to that first free number and marks it chosen; the
// notice says which numbers were passed over.
void ChooseEditorLevelNumber(int from);
void EditorPiecePath(char* out, int size, bool forLoad);
// Saves the level (tool 0): 1 when written and listed, 0 when not (the
// notice says why, and the editor stays). Under the number the editor chose,
// a level file that has come into the folder since is passed over as at
// the start: the frame's notice then names the file written on the screen
// the editor leaves for, and the editor's own notice is cleared, so that
// its next opening does not say it again.
int SaveClonkitEditorLevel();
// Back in the editor, the notice its last save showed on the screen it left
// for is done with: it ends, where it still shows.
void EndEditorSaveNotice();
// What Q and "exit" do before leaving.
void LeaveEditor();
// Adds a path to the user-level list: 1 listed (or already there), 0 full.
int ListUserLevel(const char* path);
// A typed character the name may hold.
bool IsEditorNameChar(char c);
// Return in the name entry: the typed name made a file name by the one rule
// of typed names (plat::CleanFileName) becomes the name in use; a name that
// leaves nothing for a file name gives back the name in use before the entry
// (the notice says so when something was typed). `before` is that name.
void ConfirmEditorName(const char* before);
// The grid dump's file name (no level or piece file).
extern const char* const kEditorGridDumpName;

// Drawing: the guide lines, the information panel, the help pages (returns
// 0 when its "exit" was clicked).
void DrawEditorGuideLines();
uint16_t EditorGuideColour(bool horizontal, int index);
void DrawEditorPanel();
// The panel's lines in level saving for the current mode (up to 6).
int EditorPanelLines(char lines[][64], int capacity);
int RunEditorHelp();
