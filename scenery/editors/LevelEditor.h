#pragma once
// The picture-level editor's state and its file steps: the level being
// edited, the thumbnails of its folder's pictures, reading the selected
// level, saving it, and the level list page that also runs over level-test
// play. GameWorld::RunLevelEditor draws the pages.
#include <cstdint>
#include <string>

#include "engine/Bob.h"
#include "scenery/PictureLevel.h"

// Pages of the editor.
enum EditorMode : int32_t { EditorPicturePage = 0, EditorHelpPage = 1, EditorListPage = 2, EditorBlendPage = 3 };

extern int32_t gEditorMode;
extern int32_t gHelpPage;            // help page 0..5 on show, kept between visits
extern int32_t gEditorPicture;       // 0..99
extern int32_t gEditorFrame;         // 0..9
extern int32_t gTitleEntryState;     // 0 none, 1 title, 2 save-as name, 3 new-level name
extern char gTextEntryBuffer[256];
extern char gEditorHelpText[1024];
extern int32_t gEditorReloadPending;  // read the selected level at the next frame
extern int32_t gThumbnailReload;      // 0 nothing, 1 load, 2 rebuild then load
extern int32_t gThumbnailsPaused;
extern PictureLevel gEditorLevelImage;
extern BOB gEditorThumbnails[kLevelPictures];
extern uint32_t gEditorThumbnailLoaded[kLevelPictures];

// The picture clipboard: the picture copied last, whether anything is
// copied, and its settings held at that picture's own index.
struct EditorPictureClipboard {
  uint32_t picture = 0;
  uint32_t full = 0;
  PictureClipboard settings{};
};
extern EditorPictureClipboard gPictureClipboard;
// "Copy", "Paste" and "Reset Frame" on the picture and frame on show.
void CopyEditorPicture();
void PasteEditorPicture();
void ResetEditorFrame();

// The selected level's file, or empty when no entry is selected.
std::string SelectedLevelPath();
// Reads the selected level into gEditorLevelImage, starting from a reset
// image, so that a missing or short file never leaves another level's
// pictures behind. False when nothing could be read.
bool ReloadEditorLevel();
// Counts every frame's pictures (width and height both above 0).
void CountEditorPictures(PictureLevel& image);
// "Save / Exit": counts the pictures and writes the image whole over the
// selected level's file. False, with the reason shown, when there is no
// selected level or the write failed.
bool SaveEditorLevel();
// The file name (without folder and ".txl") that a name typed for "Save As"
// or "New" gives, by the one rule of typed names (plat::CleanFileName);
// empty when nothing of it is left for a file name.
std::string LevelFileName(const char* typed);
// The working folder of the editor, where a name is saved while no level is
// selected.
inline constexpr const char* kEditorWorkingFolder = "ZelArt\\level edit";
// Writes the image as "<name>.txl" (the name made a file name) in the
// selected level's folder. False, with the reason shown, when the name
// leaves nothing for a file name, when it names another level of the folder
// (in any letter case; the level being edited may be saved under its own
// name), or when the write failed.
bool SaveEditorLevelAs(const char* name);
// "New": writes an empty level as "<name>.txl" in the selected level's
// folder, then resets the editor's image, rescans the level list and selects
// the new file, so that "Save / Exit" writes there. A name that is refused,
// that names a level already there, or whose file cannot be written changes
// nothing (false, with the reason shown).
bool NewEditorLevel(const char* name);
// Releases every held thumbnail.
void ReleaseEditorThumbnails();
// Loads the thumbnails of the selected level's folder (building them first
// when rebuild is set).
void LoadEditorThumbnails(bool rebuild);
// Shows a failure of the editor to the user.
void ReportEditorFailure(const std::string& text);

// One frame of the level list page; inPlay 1 loads a picked level into the
// running scenery at once.
void RunLevelListPage(int inPlay);
