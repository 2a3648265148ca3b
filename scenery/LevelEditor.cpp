// The picture-level editor's frame: the picture page with its file
// commands, title box, navigation, help line and thumbnail box; the level
// list page, alone when it runs over level-test play.
#include <cstdio>
#include <cstring>
#include <string>

#include "common/FrontEnd.h"
#include "common/FrameState.h"
#include "common/ScreenStates.h"
#include "engine/BobDraw.h"
#include "engine/ControlWatch.h"
#include "engine/Display.h"
#include "engine/Input.h"
#include "engine/Panels.h"
#include "engine/PressRecord.h"
#include "engine/TextButton.h"
#include "engine/TextEntry.h"
#include "scenery/LevelScenery.h"
#include "scenery/editors/BlendOptionsPage.h"
#include "scenery/editors/EditorDraw.h"
#include "scenery/editors/EditorLooks.h"
#include "scenery/editors/LevelEditor.h"
#include "scenery/editors/LevelList.h"
#include "scenery/editors/PicturePageControls.h"
#include "tumblix/Arena.h"
#include "tumblix/GameWorld.h"

namespace {

using editor::Clicked;
using editor::NoteBox;
using editor::Over;
using editor::S;
using editor::Text;

constexpr int kKeyEscape = 0x01;

// The picture page's panels that hold controls, as a layout watch names them.
constexpr const char* kTitleBox = "title box";
constexpr const char* kCommandColumn = "command column";
constexpr const char* kThumbnailBox = "thumbnail box";

// The last call in a frame wins, because PicturePage draws the buffer after its controls have run.
// Longer text is cut to fit.
void Help(const char* text) { std::snprintf(gEditorHelpText, sizeof gEditorHelpText, "%s", text); }

// Indexes without a check: RunLevelEditor has already put gEditorFrame back in range before a page
// runs.
PictureLevelFrame& Frame() { return gEditorLevelImage.frames[gEditorFrame]; }

// The picture page's name in the press record, and a box of layout pixels.
constexpr const char* kPressPanel = "picture page";
// Scales the far edges rather than the width and height, so boxes that touch in layout pixels
// still share an edge after rounding.
Rect Box(int x, int y, int w, int h) { return Rect{S(x), S(y), S(x + w), S(y + h)}; }
// While a title or a file name is typed, the title box takes every press
// release: the page's buttons, run after it, take none.
void NotePageButton(const char* name, const Rect& box) {
  if (gTitleEntryState == 0) NotePressable(name, kPressPanel, box);
}

// Sets up the next visit as well as leaving: the pending flags make RunLevelEditor reload the
// level and its thumbnails when it next runs. The thumbnails are released here, so a caller must
// stop drawing the page at once, which is what the false returns are for.
void LeaveEditor() {
  gEditorPicture = 0;
  gEditorReloadPending = 1;
  gThumbnailReload = 1;
  gArena.screenState = ScreenMainMenu;
  ReleaseEditorThumbnails();
}

// Ends a typed entry with Enter; false while it goes on.
void RunTextEntry() {
  ReadKeyboard();
  // Enter on an empty buffer is ignored, so a title cannot be blanked this way and no file command
  // gets an empty name.
  if (ReadKeyboardText(gTextEntryBuffer, sizeof gTextEntryBuffer) != 0 || gTextEntryBuffer[0] == 0) return;
  if (gTitleEntryState == 1) {
    // The title lives in frame 0 whichever frame is being edited. Byte 255 is not written here, so
    // TitleBox ends its own copy before showing it.
    std::memcpy(gEditorLevelImage.frames[0].title, gTextEntryBuffer, 255);
    gTitleEntryState = 0;
    return;
  }
  // A refused name keeps the entry open so that it can be mended.
  const bool saved = gTitleEntryState == 3 ? NewEditorLevel(gTextEntryBuffer) : SaveEditorLevelAs(gTextEntryBuffer);
  if (saved) gTitleEntryState = 0;
}

// Draws the box and runs the typing behind it. gTitleEntryState is 0 when idle, 1 for a title, 2
// for a save-as name and 3 for a new level's name. State 1 is entered by a click here, 2 and 3 by
// the command column; Enter or Escape brings it back to 0.
void TitleBox(const EditorLooks& looks) {
  // The box is lit and pressed where it is drawn.
  NotePageButton(kTitleBox, Box(20, 512, 300, 37));
  const bool over = Over(20, 512, 300, 37);
  const uint16_t colour = over || gTitleEntryState >= 2 ? looks.boxHover.underBlack : looks.box.underBlack;
  gFrontEnd.DrawPanel(S(20), S(512), S(300), S(37), colour, 0, 145, 1);
  gFrontEnd.DrawPanel(S(20), S(512), S(300), S(37), 0xFFFF, 0, 95, 1);
  NoteBox(kTitleBox, 20, 512, 300, 37);
  char title[256];
  std::memcpy(title, gEditorLevelImage.frames[0].title, 255);
  title[255] = 0;
  Text(gTitleEntryState ? gTextEntryBuffer : title, 25, 513, 300, 20, 12, 1, false, kTitleBox);
  char line[400];
  switch (gTitleEntryState) {
    case 1: std::snprintf(line, sizeof line, "Press enter when done. Hit Esc to cancel"); break;
    case 2: std::snprintf(line, sizeof line, "Press enter to save level. Hit Esc to cancel"); break;
    case 3: std::snprintf(line, sizeof line, "Press enter to create new TXL file. Hit Esc to cancel"); break;
    default: {
      // The zeroed buffer and the 255-byte limit keep the name terminated. With no valid selection
      // the folder part of the line is empty.
      char folder[256] = {};
      if (gEditorSelectedLevel >= 0 && gEditorSelectedLevel < gLevelListCount)
        std::memcpy(folder, gLevelList[gEditorSelectedLevel].folder, 255);
      std::snprintf(line, sizeof line, "%s  --  Click to change title.", folder);
    }
  }
  Text(line, 20, 535, 300, 25, 11, 1, true, kTitleBox);
  if (gTitleEntryState <= 1 && over) {
    Help("Type in the title of the level. Click on Box");
    if (gTitleEntryState == 0 && Clicked(20, 512, 300, 37)) {
      NotePressTaken(kTitleBox, kPressPanel, Box(20, 512, 300, 37));
      gTitleEntryState = 1;
      gTextEntryBuffer[0] = 0;
    }
  }
  // A click just above has already set state 1, so typing begins in the same frame. The release is
  // cleared before the text is read, so the frame that ends an entry does not pass a press on to
  // the buttons that follow.
  if (gTitleEntryState != 0) {
    gMouseReleased = 0;
    RunTextEntry();
  }
  // Comes after RunTextEntry, so an entry accepted in this frame stands. Otherwise the typed text
  // is dropped without being copied anywhere. The key release is used up even when no entry was
  // open.
  if ((gKeyState[kKeyEscape] && gKeyReleased) || gPadEscape) {
    gKeyReleased = 0;
    gPadEscape = 0;
    gTitleEntryState = 0;
  }
}

// Returns false when the editor was left.
bool CommandColumn(const EditorLooks& looks) {
  gFrontEnd.DrawPanel(S(330), S(405), S(115), S(167), looks.group.underBlack, 0, 185, 1);
  DrawRectOutline(S(330), S(405), S(115), S(167), looks.outline, 3);
  NoteBox(kCommandColumn, 330, 405, 115, 167);
  char resetHelp[96];
  std::snprintf(resetHelp, sizeof resetHelp, " it is now alt frame %d for pic%d. Range 0-9", gEditorFrame, gEditorPicture);
  struct Command {
    const char* label;
    int y;
    const char* help;
  };
  // The switch below and the wider label box for c == 4 go by position in this table, so moving a
  // row means changing them too. Rows are 18 high and 18 apart, 408 to 552, so the bands meet
  // without overlapping.
  const Command commands[] = {
      {"Copy", 408, "Copy this frame to clipboard"},
      {"Paste", 426, "Paste from clipboard to this frame"},
      {"Reset Frame", 444, resetHelp},
      {"Save As", 462, "Save as any name you want."},
      {"Save / Exit", 480, " Save and Exit the Level Editor"},
      {"Help", 498, " Help Instructions."},
      {"Load", 516, "Load a new txl level"},
      {"New", 534, "Create a new level"},
      {"Exit / No Save", 552, " Exit without saving"},
  };
  for (int c = 0; c < 9; ++c) {
    const Command& cmd = commands[c];
    // A command's one box: its band across the column, lit under the
    // pointer (its label white on the band) and pressed in.
    NotePageButton(cmd.label, Box(333, cmd.y, 109, 18));
    const bool over = Over(333, cmd.y, 109, 18);
    if (over) gFrontEnd.DrawPanel(S(333), S(cmd.y), S(109), S(18), looks.group.underWhite, 0, 255, 1);
    Text(cmd.label, 340, cmd.y, c == 4 ? 115 : 100, 20, 14, over ? 0 : 1, false, kCommandColumn);
    if (!over) continue;
    Help(cmd.help);
    if (!Clicked(333, cmd.y, 109, 18)) continue;
    NotePressTaken(cmd.label, kPressPanel, Box(333, cmd.y, 109, 18));
    switch (c) {
      case 0: CopyEditorPicture(); break;
      case 1: PasteEditorPicture(); break;
      case 2: ResetEditorFrame(); break;
      // TitleBox has already run in this frame, so the name entry takes its first keys in the next
      // one.
      case 3: gTitleEntryState = 2; gTextEntryBuffer[0] = 0; break;
      case 4:
        if (!SaveEditorLevel()) break;  // said so; the editor stays
        LeaveEditor();
        return false;
      case 5: gEditorMode = EditorHelpPage; break;
      // The list page shows in this same frame, since RunLevelEditor tests the mode again after
      // PicturePage returns.
      case 6: gEditorMode = EditorListPage; RefreshLevelList(); break;
      case 7: gTitleEntryState = 3; gTextEntryBuffer[0] = 0; break;
      case 8:
        // Leaving without saving also empties the picture clipboard; Save / Exit leaves it as it
        // is.
        gPictureClipboard.full = 0;
        LeaveEditor();
        return false;
    }
  }
  return true;
}

void BlendOptionsButton(const EditorLooks& looks) {
  const bool over = Over(480, 545, 290, 17);
  gFrontEnd.DrawPanel(S(480), S(545), S(290), S(17), over ? looks.boxHover.underBlack : looks.box.underBlack, 0, 145,
                      1);
  gFrontEnd.DrawPanel(S(480), S(545), S(290), S(17), 0xFFFF, 0, 95, 1);
  NoteBox("Blend Options", 480, 545, 290, 17);
  NotePageButton("Blend Options", Box(480, 545, 290, 17));
  Text("Blend Options", 480, 546, 290, 17, 13, 1, true, "Blend Options");
  if (Clicked(480, 545, 290, 17)) {
    NotePressTaken("Blend Options", kPressPanel, Box(480, 545, 290, 17));
    gEditorMode = EditorBlendPage;
  }
}

void Navigation() {
  char line[64];
  std::snprintf(line, sizeof line, "Picture Number  %d  of  100", gEditorPicture + 1);
  // Over the dark bottom panel: white, the odd numbers and the hovered
  // buttons pale yellow.
  Text(line, 550, 566, 200, 20, 14, gEditorPicture % 2 ? editor::kLitText : 0);
  // Each a word in the box it is written in, lit and pressed there.
  NotePageButton("Next", Box(180, 560, 100, 25));
  NotePageButton("Previous", Box(25, 560, 100, 25));
  Text("Next", 180, 560, 100, 25, 18, Over(180, 560, 100, 25) ? editor::kLitText : 0);
  Text("Previous", 25, 560, 100, 25, 18, Over(25, 560, 100, 25) ? editor::kLitText : 0);
  if (Clicked(180, 560, 100, 25)) {
    NotePressTaken("Next", kPressPanel, Box(180, 560, 100, 25));
    // Stops at the last picture instead of wrapping, as gEditorPicture indexes the per-picture
    // arrays. The number above was drawn before the click and changes a frame later, but
    // ThumbnailBox runs after this and already uses the new picture.
    if (gEditorPicture < kLevelPictures - 1) ++gEditorPicture;
  }
  if (Clicked(25, 560, 100, 25)) {
    NotePressTaken("Previous", kPressPanel, Box(25, 560, 100, 25));
    if (gEditorPicture > 0) --gEditorPicture;
  }
}

void ThumbnailBox(const EditorLooks& looks) {
  // The thumbnail is chosen by the picture's source, not by its own number: picture 5 with source
  // 12 shows thumbnail 12. Written as a negated range test, the check below also turns away NaN.
  const float source = Frame().effectBlock[gEditorPicture].pictureSource;
  // The source is checked before its thumbnail is touched.
  if (!(source >= 0.0f && source < kLevelPictures)) return;
  const int s = static_cast<int>(source);
  BOB& t = gEditorThumbnails[s];
  if (gEditorThumbnailLoaded[s] == 1) {
    if (gMouseButtons[1] && gMouseReleased && BobOverlapsRect(&gPointerBob, t.x, t.y, t.width, t.height)) {
      gMouseReleased = 0;
      // While paused, RunLevelEditor leaves a requested reload waiting. gThumbnailReload then
      // stays non-zero, and the box below is drawn in place of the thumbnail.
      gThumbnailsPaused ^= 1;
    }
    // Three above y 420, so that the tallest thumbnail (128) ends where the
    // "Blend Options" bar begins.
    t.y = S(417);
  }
  // A picture counts as unused when it has no width and its record does not ask for a picture;
  // either one alone keeps it in use.
  const bool unused = Frame().width[gEditorPicture] <= 0 && Frame().pictureRecord[gEditorPicture].usePicture == 0;
  if (!unused && gThumbnailReload == 0 && gEditorThumbnailLoaded[s] == 1) {
    DrawBobScaledAlpha(&t, t.width, t.height, gBackBuffer, 0);
    NoteBob("thumbnail", t, "");
    return;
  }
  const bool over = Over(500, 430, 250, 90);
  gFrontEnd.DrawPanel(S(500), S(430), S(250), S(90), over ? looks.box.underWhite : looks.boxHover.underWhite, 0, 145,
                      1);
  gFrontEnd.DrawPanel(S(500), S(430), S(250), S(90), 0x0841, 0, 145, 1);
  NoteBox(kThumbnailBox, 500, 430, 250, 90);
  NotePageButton(kThumbnailBox, Box(500, 430, 250, 90));
  Text(unused ? "Frame Not Used" : "No Thumbnail", 500, 450, 250, 20, 19, 0, true, kThumbnailBox);
  Text("Click To ReCache Pictures", 500, 475, 250, 20, 19, 0, true, kThumbnailBox);
  if (Clicked(500, 430, 250, 90)) {
    NotePressTaken(kThumbnailBox, kPressPanel, Box(500, 430, 250, 90));
    // The value 2 makes RunLevelEditor pass true to LoadEditorThumbnails, where the 1 set on
    // leaving passes false. The load happens at the start of the next frame that is not paused.
    gThumbnailReload = 2;
  }
}

// Returns false when the editor was left.
bool PicturePage(const EditorLooks& looks) {
  // This is the default help line. Controls under the pointer may replace it during the frame, so
  // it is set first and drawn last.
  std::snprintf(gEditorHelpText, sizeof gEditorHelpText, "Please set your data for Pic%d ----- Frame %d",
                static_cast<int>(Frame().effectBlock[gEditorPicture].pictureSource), gEditorFrame);
  RunPicturePageControls(looks);
  TitleBox(looks);
  if (!CommandColumn(looks)) return false;
  BlendOptionsButton(looks);
  Navigation();
  ThumbnailBox(looks);
  Text(gEditorHelpText, 30, 15, 780, 50, 12, 0);
  return true;
}

}  // namespace

// Runs one frame: repairs the indices, does pending loads, draws the backing panels, then runs the
// page named by gEditorMode. With inPlay 1 the level is rendered first, so that the panels lie
// over it.
int GameWorld::RunLevelEditor(int inPlay) {
  const EditorLooks looks = CurrentEditorLooks(1);
  if (gEditorPicture < 0 || gEditorPicture >= kLevelPictures) gEditorPicture = 0;
  if (gEditorFrame < 0 || gEditorFrame >= kLevelFrames) gEditorFrame = 0;
  if (gEditorReloadPending) {
    gEditorReloadPending = 0;
    ReloadEditorLevel();
  }
  if (gEditorMode == EditorHelpPage) {
    // The help page has the frame to itself while it stays open. If it hands over to the picture
    // or list page, the frame goes on and draws that page at once; the blend page is run here,
    // before the return.
    gEditorMode = LevelEditor_Help(0);
    if (gEditorMode != EditorPicturePage && gEditorMode != EditorListPage) {
      if (gEditorMode == EditorBlendPage) RunBlendOptionsPage(looks);
      return 1;
    }
  }
  if (gThumbnailReload != 0 && gThumbnailsPaused == 0) {
    LoadEditorThumbnails(gThumbnailReload == 2);
    gThumbnailReload = 0;
  }
  if (inPlay == 1) gLevelScenery.Render(1, nullptr);
  gFrontEnd.DrawPanel(S(10), S(10), S(775), S(580), looks.boxHover.underWhite, 0, 145, 1);
  gFrontEnd.DrawPanel(S(10), S(10), S(775), S(45), looks.topBar.underWhite, 0, 145, 1);
  gFrontEnd.DrawPanel(S(10), S(395), S(775), S(200), 0x0841, 0, 195, 1);
  // Forces the list page over play, so the picture page and its editing commands do not run there.
  if (inPlay == 1) gEditorMode = EditorListPage;
  // These are separate tests, not an else chain, because a page can change gEditorMode and the one
  // it picks should run without a blank frame. The early return covers an editor that was just
  // left.
  if (inPlay == 0 && gEditorMode == EditorPicturePage && !PicturePage(looks)) return 1;
  if (gEditorMode == EditorListPage) RunLevelListPage(inPlay);
  if (gEditorMode == EditorBlendPage) RunBlendOptionsPage(looks);
  return 1;
}
