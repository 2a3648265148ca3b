#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "platform/Dialog.h"
#include "platform/FileNames.h"
#include "platform/Files.h"
#include "scenery/editors/LevelEditor.h"
#include "scenery/editors/LevelList.h"
#include "scenery/editors/Thumbnails.h"

int32_t gEditorMode = 0;
int32_t gEditorPicture = 0;
int32_t gEditorFrame = 0;
int32_t gTitleEntryState = 0;
char gTextEntryBuffer[256] = {};
char gEditorHelpText[1024] = {};
int32_t gEditorReloadPending = 1;
int32_t gThumbnailReload = 1;
int32_t gThumbnailsPaused = 0;
PictureLevel gEditorLevelImage{};
BOB gEditorThumbnails[kLevelPictures];
uint32_t gEditorThumbnailLoaded[kLevelPictures] = {};
EditorPictureClipboard gPictureClipboard;

namespace {

bool SelectionValid() { return gEditorSelectedLevel >= 0 && gEditorSelectedLevel < gLevelListCount; }

std::string SelectedFolder() {
  if (!SelectionValid()) return {};
  char folder[256];
  std::memcpy(folder, gLevelList[gEditorSelectedLevel].folder, sizeof folder);
  folder[255] = 0;
  return folder;
}

bool WriteImage(const std::string& path, const PictureLevel& image = gEditorLevelImage) {
  if (plat::WriteFileAtomic(plat::ResolvePath(path), &image, sizeof image)) return true;
  ReportEditorFailure("Unable to save the level " + path + ": " + plat::LastFileError());
  return false;
}

// The folder a typed name is saved in: the selected level's, or the working
// folder when no level is selected.
std::string TargetFolder() {
  std::string folder = SelectedFolder();
  if (folder.empty()) folder = kEditorWorkingFolder;
  return folder;
}

}  // namespace

void ReportEditorFailure(const std::string& text) {
  std::snprintf(gEditorHelpText, sizeof gEditorHelpText, "%s", text.c_str());
  plat::ShowError(text);
}

std::string SelectedLevelPath() {
  if (!SelectionValid()) return {};
  return LevelEntryPath(gLevelList[gEditorSelectedLevel]);
}

bool ReloadEditorLevel() {
  ResetPictureLevel(gEditorLevelImage);
  const std::string path = SelectedLevelPath();
  if (path.empty()) return false;
  auto bytes = plat::ReadFileBytes(plat::ResolvePath(path), sizeof gEditorLevelImage);
  if (!bytes || bytes->empty()) return false;
  std::memcpy(&gEditorLevelImage, bytes->data(), bytes->size());
  // What the file holds is brought into range as the scenery's reader does.
  BringPictureLevelIntoRange(gEditorLevelImage);
  return true;
}

void CountEditorPictures(PictureLevel& image) {
  for (PictureLevelFrame& frame : image.frames) {
    int count = 0;
    for (int p = 0; p < kLevelPictures; ++p)
      if (frame.width[p] > 0 && frame.height[p] > 0) ++count;
    frame.pictureCount = count;
  }
}

bool SaveEditorLevel() {
  CountEditorPictures(gEditorLevelImage);
  const std::string path = SelectedLevelPath();
  if (path.empty()) {
    ReportEditorFailure("No level is selected: pick one with \"Load\" or save it with \"Save As\".");
    return false;
  }
  return WriteImage(path);
}

std::string LevelFileName(const char* typed) {
  return plat::CleanFileName(typed ? std::string_view(typed, strnlen(typed, 256)) : std::string_view());
}

namespace {

// The typed name's file in the target folder, or empty (the reason shown)
// when the name leaves nothing for a file name.
std::string TypedLevelPath(const char* typed) {
  const std::string name = LevelFileName(typed);
  if (name.empty()) {
    ReportEditorFailure("The name \"" + std::string(typed ? typed : "") +
                        "\" leaves nothing for a file name: give the level a name with a letter or a digit.");
    return {};
  }
  return TargetFolder() + "\\" + name + ".txl";
}

// The file a path names as the game opens it (without regard to case).
std::string OnDisk(const std::string& path) { return plat::ResolvePath(path); }

}  // namespace

bool SaveEditorLevelAs(const char* name) {
  const std::string path = TypedLevelPath(name);
  if (path.empty()) return false;
  // Another level's file is never replaced: only the level being edited may
  // be saved under its own name (in any spelling of it).
  const std::string own = SelectedLevelPath();
  if (plat::FileExists(OnDisk(path)) && (own.empty() || OnDisk(own) != OnDisk(path))) {
    ReportEditorFailure("The level " + OnDisk(path) + " is there already: \"Save As\" does not replace "
                        "another level, so give it another name.");
    return false;
  }
  CountEditorPictures(gEditorLevelImage);
  return WriteImage(path);
}

bool NewEditorLevel(const char* name) {
  const std::string path = TypedLevelPath(name);
  if (path.empty()) return false;
  if (plat::FileExists(OnDisk(path))) {
    ReportEditorFailure("The level " + OnDisk(path) + " is there already: \"New\" makes a new level, so "
                        "give it another name.");
    return false;
  }
  // The empty level is written first; the editor's own image is reset only
  // once it is on disk, so a refused or failed "New" changes nothing.
  auto fresh = std::make_unique<PictureLevel>();
  ResetPictureLevel(*fresh);
  CountEditorPictures(*fresh);
  if (!WriteImage(path, *fresh)) return false;
  ResetPictureLevel(gEditorLevelImage);
  // From now on the editor edits the new file: "Save / Exit" writes there.
  RefreshLevelList();
  gEditorSelectedLevel = -1;
  for (int i = 0; i < gLevelListCount; ++i) {
    if (OnDisk(LevelEntryPath(gLevelList[i])) == OnDisk(path)) {
      gEditorSelectedLevel = i;
      break;
    }
  }
  if (gEditorSelectedLevel < 0) {
    ReportEditorFailure("The new level " + path + " is saved, but the level list has no room for it: "
                        "save it again with \"Save As\".");
  }
  return true;
}

void ReleaseEditorThumbnails() {
  for (int n = 0; n < kLevelPictures; ++n) {
    if (gEditorThumbnailLoaded[n] == 1) DestroyBob(&gEditorThumbnails[n]);
    gEditorThumbnailLoaded[n] = 0;
  }
}

void LoadEditorThumbnails(bool rebuild) {
  ReleaseEditorThumbnails();
  const std::string folder = SelectedFolder();
  if (folder.empty()) return;
  if (rebuild) BuildThumbnails(folder.c_str());
  for (int n = 0; n < kLevelPictures; ++n) {
    const std::string path = folder + "\\pic" + std::to_string(n) + ".tmp";
    if (LoadThumbnail(&gEditorThumbnails[n], path.c_str()) == 1) gEditorThumbnailLoaded[n] = 1;
  }
}

namespace {
PictureLevelFrame& ShownFrame() {
  const int f = gEditorFrame >= 0 && gEditorFrame < kLevelFrames ? gEditorFrame : 0;
  return gEditorLevelImage.frames[f];
}
int ShownPicture() { return gEditorPicture >= 0 && gEditorPicture < kLevelPictures ? gEditorPicture : 0; }
}  // namespace

void CopyEditorPicture() {
  gPictureClipboard.picture = static_cast<uint32_t>(ShownPicture());
  CopyPictureToClipboard(ShownFrame(), gPictureClipboard.settings, ShownPicture());
  gPictureClipboard.full = 1;
}

void PasteEditorPicture() {
  if (gPictureClipboard.full != 1 || gPictureClipboard.picture >= kLevelPictures) return;
  PastePictureFromClipboard(gPictureClipboard.settings, ShownFrame(), ShownPicture(),
                            static_cast<int>(gPictureClipboard.picture));
}

void ResetEditorFrame() { ResetFramePicture(ShownFrame(), ShownPicture()); }
