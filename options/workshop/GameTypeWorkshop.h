#pragma once
// The game-type editor, its file lists and the Quorvel and challenge
// workshop: the options browser's "Game Type" view, which owns the list area
// while it is on. Everything edited here lives in the backup image
// (gGameTypeBackupImage) and reaches a file only through the editor's save.
#include <cstddef>
#include <cstdint>

// 1 the game-type editor, 3 the workshop.
extern int32_t gWorkshopView;
// 0 no file list, 1 the game-type files, 2 the Quorvel files.
extern int32_t gWorkshopFileList;
// The workshop entry whose row shows its buttons, -1 none.
extern int32_t gWorkshopSelectedEntry;
// The entry last loaded, chosen or added: the override editor's entry when
// none is selected.
extern int32_t gWorkshopCurrentEntry;
// The entry chosen with "Swap", -1 none.
extern int32_t gWorkshopSwapSource;
// The entry whose name is being typed, -1 none.
extern int32_t gWorkshopRenameEntry;
// 1 after "New" or an added file, until the new entry's name is typed.
extern int32_t gWorkshopNamingNew;
// 1 while the override editor replaces the game mode box.
extern int32_t gWorkshopOverrideOpen;
// Raised by a save that wrote its file (1 a Quorvel, 2 a game type); the
// quick keys show "Quorvel Challenge Saved" and set it back to 0.
extern int32_t& gQuorvelSavedNotice;

// Files on one page of a file list.
constexpr int kFileListPageItems = 38;
// Bytes typed into the image's name and description.
constexpr int kWorkshopNameSize = 128;
constexpr int kWorkshopDescriptionSize = 512;

// Draws the view into the browser's frame: the open file list, else (while
// the view is on) the editor or the workshop. A hover text goes into the
// browser's description. Returns 0 when the browser's frame ends here, 1
// when it goes on.
int RunGameTypeView(uint32_t viewOn, char* description, size_t descriptionSize);

// BACK inside the view: closes an open file list, else deselects the selected
// entry, else returns from the workshop to the editor. False when none of
// these applied, so BACK leaves the browser.
bool GameTypeViewStepBack();

// The last page of the open file list (0 with no list open).
int32_t GameTypeFileListLastPage();

// The typing banner of a workshop entry's name: drawn (true) while an
// entry's name is typed, with the name under it; false otherwise.
bool DrawWorkshopNameBanner();

// The editor's description as drawn: cut at 511 characters and wrapped at
// 35 a line.
void WrapDescription(const char* description, char* wrapped, size_t size);
// The editor's "%d/512": characters of the wrapped description before its
// end or its first "_", at most 512.
int DescriptionCount(const char* description);

// Resets every piece of the view's state to how the program starts.
void ResetGameTypeView();
