#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "platform/Dialog.h"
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

bool IsPlainLevelName(const char* name) {
  if (!name || !*name) return false;
  const size_t n = strnlen(name, 256);
  if (n > 250) return false;
  const std::string s(name, n);
  if (s == "." || s.find("..") != std::string::npos) return false;
  for (char c : s)
    if (c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 32) return false;
  return true;
}

bool SaveEditorLevelAs(const char* name) {
  if (!IsPlainLevelName(name)) {
    ReportEditorFailure("A level name may not be empty, hold a folder separator or \"..\".");
    return false;
  }
  CountEditorPictures(gEditorLevelImage);
  return WriteImage(TargetFolder() + "\\" + name + ".txl");
}

bool NewEditorLevel(const char* name) {
  if (!IsPlainLevelName(name)) {
    ReportEditorFailure("A level name may not be empty, hold a folder separator or \"..\".");
    return false;
  }
  const std::string folder = TargetFolder();
  const std::string path = folder + "\\" + name + ".txl";
  if (plat::FileExists(plat::ResolvePath(path))) {
    ReportEditorFailure("A level named " + std::string(name) + " is there already: \"New\" makes a new level, "
                        "so give it another name.");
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
    if (LevelEntryPath(gLevelList[i]) == path) {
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
