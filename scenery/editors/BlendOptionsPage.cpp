// The blend options page: five tabs over the picture's blend tables, a row
// and a slider per blend type, the two "all" sliders, whole-picture and
// single-row copies, the colour-blend switch of the picture, and a preview
// of one blend type on the picture's thumbnail at one and a half times its
// size.
#include "scenery/editors/BlendOptionsPage.h"

#include <cstdio>
#include <cstring>

#include "common/FrontEnd.h"
#include "engine/BlendModes.h"
#include "engine/BobDraw.h"
#include "engine/ColorMath.h"
#include "engine/ControlWatch.h"
#include "engine/Display.h"
#include "engine/Input.h"
#include "engine/PressRecord.h"
#include "engine/Slider.h"
#include "engine/TextButton.h"
#include "engine/filters/FilterCatalogue.h"
#include "options/MenuScreens.h"
#include "scenery/editors/EditorDraw.h"
#include "scenery/editors/LevelEditor.h"
#include "scenery/editors/PicturePageControls.h"
#include "tumblix/Arena.h"

int32_t gBlendTab = 0;
int32_t gBlendPreviewType = 0;
int32_t gBlendAllValue = 0;
int32_t gBlendUsedValue = 0;
int32_t gBlendPreviewAlpha = 80;
int32_t gBlendPreviewSpeed = 30;
int32_t gBlendPreviewRebuild = 1;
BOB gBlendPreviewBob;
BlendClipboard gBlendClipboard{};
BlendRowClipboard gBlendRowClipboard{};

// Returns a reference to the whole array, so callers write straight into the frame. Table 0 and
// numbers outside 1..7 share the default and give blendTypeEnabled. The maximum comes first for
// alpha (2, then 3) but the minimum for speed (6, then 7).
int32_t (&BlendTableOf(PictureLevelFrame& frame, int table))[kLevelPictures][kBlendColumns] {
  switch (table) {
    case 1: return frame.blendTable1;
    case 2: return frame.blendAlphaMax;
    case 3: return frame.blendAlphaMin;
    case 4: return frame.blendTable4;
    case 5: return frame.blendTable5;
    case 6: return frame.blendSpeedMin;
    case 7: return frame.blendSpeedMax;
    default: return frame.blendTypeEnabled;
  }
}

// Tabs don't follow the file order: tab 1 (speed max) edits table 7 and tab 2 (speed min) table 6.
// A tab out of range falls back to table 0.
int BlendTableOfTab(int tab) {
  static constexpr int kTables[kBlendTabs] = {0, 7, 6, 2, 3};
  return tab >= 0 && tab < kBlendTabs ? kTables[tab] : 0;
}

// Clearing the BOB after its surfaces are destroyed leaves no stale state or size, and the flag
// makes Preview create it anew before drawing.
void ReleaseBlendPreview() {
  DestroyBob(&gBlendPreviewBob);
  gBlendPreviewBob = BOB{};
  gBlendPreviewRebuild = 1;
}

namespace {

using editor::Clicked;
using editor::Over;
using editor::NoteBox;
using editor::Panel;
using editor::S;
using editor::Text;

constexpr uint16_t kSlate = 6339;  // 0x18C3
// The alpha of a box written black: at 110 even white would leave the dark
// page behind it too dark for black text.
constexpr int kUnderBlackAlpha = 200;
constexpr int kKeyV = 0x2F;

// The entries of kTabs run parallel to kTabX and to kTables in BlendTableOfTab, so a new or moved
// tab has to change in all three.
struct Tab {
  const char* caption;
  int32_t max;  // of one entry
};
constexpr Tab kTabs[kBlendTabs] = {
    {"Use Blend Type", 1}, {"Blend Speed Max", 200}, {"Blend Speed Min", 200},
    {"Blend Alpha Max", 255}, {"Blend Alpha Min", 255},
};
constexpr int kTabX[kBlendTabs] = {18, 158, 298, 438, 578};

// Indexes without a check; RunBlendOptionsPage brings the frame and picture numbers into range
// before it calls anything that gets here.
PictureLevelFrame& Frame() { return gEditorLevelImage.frames[gEditorFrame]; }
// Points into the level image itself: a write through it is the edit. It follows the current tab
// and picture, so it has to be fetched again after either changes.
int32_t* TabRow() { return BlendTableOf(Frame(), BlendTableOfTab(gBlendTab))[gEditorPicture]; }

// The one picture's row goes into every picture slot, because PasteAllTables reads the slot of the
// picture then on show. A copy made at picture index 3 and pasted at 7 reads tables[t][7], which
// holds the row of 3.
void CopyAllTables() {
  for (int t = 0; t < kBlendTables; ++t) {
    const int32_t* row = BlendTableOf(Frame(), t)[gEditorPicture];
    for (int p = 0; p < kLevelPictures; ++p)
      std::memcpy(gBlendClipboard.tables[t][p], row, sizeof(int32_t) * kBlendColumns);
  }
  gBlendClipboard.full = 1;
}
// Overwrites this picture's row in all the tables, not just the tab on show. It doesn't test the
// clipboard; AllFramesCopy gets here only once full is set.
void PasteAllTables() {
  for (int t = 0; t < kBlendTables; ++t)
    std::memcpy(BlendTableOf(Frame(), t)[gEditorPicture], gBlendClipboard.tables[t][gEditorPicture],
                sizeof(int32_t) * kBlendColumns);
}

// The page's name in the press record; a button's box of layout pixels
// there, where it is drawn, lit under the pointer and pressed.
constexpr const char* kPressPanel = "blend options";
// Right and bottom are scaled from the sums, not from width and height, so neighbours share an
// edge. At scale 1.5 "Previous" ends at S(500) = 750, where "Next" starts; S(225) + S(275) would
// give 749.
void NoteButtonBox(const char* name, int x, int y, int w, int h) {
  NotePressable(name, kPressPanel, Rect{editor::S(x), editor::S(y), editor::S(x + w), editor::S(y + h)});
}
// Clicked takes the mouse release, so one click works for one button only, and the press is noted
// only when it was really taken.
bool ClickedButton(const char* name, int x, int y, int w, int h) {
  if (!Clicked(x, y, w, h)) return false;
  NotePressTaken(name, kPressPanel, Rect{editor::S(x), editor::S(y), editor::S(x + w), editor::S(y + h)});
  return true;
}

// A button of the bottom line: colour E while hovered, colour B otherwise.
bool BottomButton(const EditorLooks& looks, const char* label, int x, int w, int fontHeight, bool blackWhileOver) {
  const bool over = Over(x, 560, w, 27);
  // Black text needs the pointer over the button, the caller's consent and a font of at least 18;
  // the small half-width buttons stay white. The fill and its alpha follow the same flag, so text
  // and background always match.
  const bool black = over && blackWhileOver && fontHeight >= 18;
  Panel(x, 560, w, 27, over ? (black ? looks.box.underBlack : looks.box.underWhite) : looks.boxHover.underWhite,
        black ? kUnderBlackAlpha : 110);
  NoteBox(label, x, 560, w, 27);
  NoteButtonBox(label, x, 560, w, 27);
  if (fontHeight >= 18)
    Text(label, x, 563, w, 25, fontHeight, black ? 1 : 0, true, label);
  else
    Text(label, x, 567, w, 20, fontHeight, 0, true, label);
  return ClickedButton(label, x, 560, w, 27);
}

// Moves to another picture; the preview is made again for its thumbnail.
void Navigation(const EditorLooks& looks) {
  char line[64];
  // The index counts from 0 and the text from 1, so index 99 reads as 100.
  std::snprintf(line, sizeof line, "Picture Number  %d  of  100", gEditorPicture + 1);
  // Over the dark preview box: white, the odd numbers pale yellow.
  Text(line, 225, 425, 550, 35, 18, gEditorPicture % 2 ? editor::kLitText : 0, true);
  // Each button's one box: drawn, lit under the pointer and pressed in.
  struct Button {
    const char* label;
    int x, step;
  };
  const Button buttons[] = {{"Next", 500, +1}, {"Previous", 225, -1}};
  for (const Button& b : buttons) {
    const bool over = Over(b.x, 455, 275, 30);
    Panel(b.x, 455, 275, 30, over ? looks.box.underBlack : looks.boxHover.underWhite, over ? kUnderBlackAlpha : 110);
    NoteBox(b.label, b.x, 455, 275, 30);
    NoteButtonBox(b.label, b.x, 455, 275, 30);
    Text(b.label, b.x, 461, 275, 25, 18, over ? 1 : 0, true, b.label);
    if (!ClickedButton(b.label, b.x, 455, 275, 30)) continue;
    // Released even when the step below is refused at either end; Preview then simply makes the
    // same picture's preview again.
    ReleaseBlendPreview();
    const int next = gEditorPicture + b.step;
    // There is no wrap: "Previous" on index 0 and "Next" on the last picture leave the number as
    // it is.
    if (next >= 0 && next < kLevelPictures) gEditorPicture = next;
  }
}

// "Exit" to the picture page.
void ExitButton(const EditorLooks& looks) {
  // Its one box, as tall as the bottom line's other buttons, lit under the
  // pointer and pressed in.
  const bool over = Over(527, 560, 256, 27);
  Panel(527, 560, 256, 27, over ? looks.box.underWhite : looks.boxHover.underWhite, 110);
  NoteBox("Exit", 527, 560, 256, 27);
  NoteButtonBox("Exit", 527, 560, 256, 27);
  Text("Exit", 527, 563, 256, 25, 18, 0, true, "Exit");
  // Only the mode changes here; the rest of the page still runs once more in this frame.
  if (ClickedButton("Exit", 527, 560, 256, 27)) gEditorMode = EditorPicturePage;
}

// Only tests the keys. The caller has to clear gKeyReleased, or the same key press would act
// again.
bool CtrlV() { return IsCtrlDown() && gKeyState[kKeyV] && gKeyReleased; }

// With an empty clipboard one copy button fills the 256 units; once full is set they split at 399
// into copy and paste halves of 128. The paste half first shows in the frame after the copy, since
// the first branch returns.
void AllFramesCopy(const EditorLooks& looks) {
  if (!gBlendClipboard.full) {
    if (BottomButton(looks, "Copy All Frames", 271, 256, 18, false)) CopyAllTables();
    return;
  }
  const bool overCopy = Over(271, 560, 128, 27);
  if (BottomButton(looks, "Copy All Frames", 271, 128, 11, false)) {
    CopyAllTables();
  } else if (overCopy && CtrlV()) {
    gMouseReleased = 0;
    gKeyReleased = 0;
    CopyAllTables();
  }
  if (BottomButton(looks, "Paste All Frames", 399, 128, 11, false)) {
    // With a full clipboard Ctrl+V needs no click: off the copy half it pastes, wherever the
    // pointer is.
    PasteAllTables();
  } else if (!overCopy && CtrlV()) {
    gKeyReleased = 0;
    PasteAllTables();
  }
}

// The clipboard doesn't record which table its row came from. Copy reads the tab on show and paste
// writes to the tab, picture and frame on show at that moment.
void SingleFrameCopy(const EditorLooks& looks) {
  const auto copy = [] {
    std::memcpy(gBlendRowClipboard.row, TabRow(), sizeof gBlendRowClipboard.row);
    gBlendRowClipboard.full = 1;
  };
  if (!gBlendRowClipboard.full) {
    if (BottomButton(looks, "Copy Single Frame", 15, 256, 18, true)) copy();
    return;
  }
  if (BottomButton(looks, "Copy Single Frame", 15, 128, 11, false)) copy();
  if (BottomButton(looks, "Paste Single Frame", 143, 128, 11, false))
    std::memcpy(TabRow(), gBlendRowClipboard.row, sizeof gBlendRowClipboard.row);
}

void Tabs(const EditorLooks& looks) {
  for (int t = 0; t < kBlendTabs; ++t) {
    const bool selected = t == gBlendTab;
    const bool over = Over(kTabX[t], 18, 130, 17);
    // The tabs written black are laid nearly opaque over the dark page.
    const uint16_t fill = selected ? looks.group.underWhite : over ? looks.group.underBlack : looks.box.underBlack;
    Panel(kTabX[t], 18, 130, 17, fill, selected ? 110 : kUnderBlackAlpha);
    NoteBox(kTabs[t].caption, kTabX[t], 18, 130, 17);
    // The tab shown takes no press.
    if (!selected) NoteButtonBox(kTabs[t].caption, kTabX[t], 18, 130, 17);
    Text(kTabs[t].caption, kTabX[t], 18, 130, 17, 12, selected ? 0 : 1, true, kTabs[t].caption);
    if (!selected && ClickedButton(kTabs[t].caption, kTabX[t], 18, 130, 17)) {
      gBlendTab = t;
      // Both sliders start again at 0, because their old values belonged to another table and
      // could lie outside the new tab's range: 150 from a speed tab has no place on the 0..1
      // slider of tab 0.
      gBlendAllValue = gBlendUsedValue = 0;
    }
  }
}

void AllSliders() {
  char line[64];
  Panel(230, 45, 230, 25, kSlate, 110);
  NoteBox("All Sliders", 230, 45, 230, 25);
  std::snprintf(line, sizeof line, "All Sliders: %d", gBlendAllValue);
  Text(line, 233, 50, 130, 17, 12, 0, false, "All Sliders");
  // On tab 0 the slider has just the two positions 0 and 1, so it switches all listed types off or
  // on.
  const int all = RunIntSlider(40, 330, 60, 80, 0, gBlendTab == 0 ? 1 : 200, &gBlendAllValue, 4);
  NoteSlider("slider", gIntSliders[40], "All Sliders");
  // Rows are written only when the slider reports a change; otherwise just opening a tab would
  // overwrite the picture's own values with gBlendAllValue.
  if (all == kSliderChanged) {
    int32_t* row = TabRow();
    for (int s = 0; s < kBlendTypes; ++s) row[s] = gBlendAllValue;
  }
  // The used-blends slider filters by blendTypeEnabled, which is the very table that tab 0 edits,
  // so it is left out there.
  if (gBlendTab == 0) return;
  Panel(480, 45, 270, 25, kSlate, 110);
  NoteBox("All Used Blends", 480, 45, 270, 25);
  std::snprintf(line, sizeof line, "All Used Blends: %d", gBlendUsedValue);
  Text(line, 485, 50, 130, 17, 12, 0, false, "All Used Blends");
  const int used = RunIntSlider(41, 625, 60, 80, 0, 200, &gBlendUsedValue, 4);
  NoteSlider("slider", gIntSliders[41], "All Used Blends");
  if (used == kSliderChanged) {
    int32_t* row = TabRow();
    // Within this block the name means the picture's row of enable flags and hides the slider
    // result above. With only types 2 and 5 at 1 and the slider at 90, entries 2 and 5 become 90
    // and the others keep their values.
    const int32_t* used = Frame().blendTypeEnabled[gEditorPicture];
    for (int s = 0; s < kBlendTypes; ++s)
      if (used[s] == 1) row[s] = gBlendUsedValue;
  }
}

// The blend types' rows in the press record.
const char* const kRowNames[] = {"blend type 1",  "blend type 2",  "blend type 3",  "blend type 4",
                                 "blend type 5",  "blend type 6",  "blend type 7",  "blend type 8",
                                 "blend type 9",  "blend type 10", "blend type 11", "blend type 12",
                                 "blend type 13", "blend type 14", "blend type 15", "blend type 16",
                                 "blend type 17", "blend type 18", "blend type 19", "blend type 20",
                                 "blend type 21", "blend type 22", "blend type 23", "blend type 24",
                                 "blend type 25", "blend type 26", "blend type 27", "blend type 28"};

void Rows(const EditorLooks& looks) {
  static_assert(sizeof kRowNames / sizeof kRowNames[0] >= kBlendTypes, "a name for every blend type");
  int32_t* row = TabRow();
  for (int s = 0; s < kBlendTypes; ++s) {
    // The last row, s = 25, has y = 541 and its box ends at 556, just above the bottom buttons at
    // 560. One more row would run into them.
    const int y = 41 + 20 * s;
    // A mode without a name gets an empty label, so no null pointer reaches snprintf or the text
    // calls.
    const char* name = gBlendModeNames[s] ? gBlendModeNames[s] : "";
    Panel(27, y - 1, 90, 16, looks.topBar.underWhite, 110);
    if (Over(27, y - 1, 90, 16)) Panel(27, y - 1, 90, 16, kSlate, 110);
    if (PressRecordOn()) NoteButtonBox(kRowNames[s], 27, y - 1, 90, 16);
    // Picks the type that Preview shows; the blend tables are not touched.
    if (ClickedButton(kRowNames[s], 27, y - 1, 90, 16)) gBlendPreviewType = s;
    NoteBox(name, 27, y - 1, 90, 16);
    Text(name, 30, y, 90, 16, 11, 0, false, name);
    Panel(122, y - 1, 90, 16, looks.topBar.underWhite, 110);
    char valuePanel[64] = {};
    if (ControlWatchOn()) std::snprintf(valuePanel, sizeof valuePanel, "value of %s", name);
    NoteBox(valuePanel, 122, y - 1, 90, 16);
    char value[16];
    if (gBlendTab == 0)
      std::snprintf(value, sizeof value, "%s", row[s] ? "On" : "Off");
    else
      std::snprintf(value, sizeof value, "%d", row[s]);
    Text(value, 125, y, 50, 16, 11, 0, false, valuePanel);
    // Row sliders use ids 0 to 25, and the page's others 40, 41, 45 and 46; ids index gIntSliders,
    // so they must not overlap. The slider edits the level's entry in place, and as the value text
    // is drawn before it, a drag shows there one frame later.
    RunIntSlider(s, 157, y + 9, 40, 0, kTabs[gBlendTab].max, &row[s], 4);
    NoteSlider("slider", gIntSliders[s], valuePanel);
  }
}

// The preview and the colour-blend switch; nothing for a picture source
// outside the hundred thumbnails.
void Preview(const EditorLooks& looks) {
  const float source = Frame().effectBlock[gEditorPicture].pictureSource;
  // Written as a negated range so that NaN, which fails both comparisons, also returns before the
  // cast to int.
  if (!(source >= 0.0f && source < kLevelPictures)) return;
  const int n = static_cast<int>(source);
  // The thumbnail and the colour cycle below go by the source number n, not by the picture being
  // edited; several pictures may share one source.
  BOB& t = gEditorThumbnails[n];
  const bool loaded = gEditorThumbnailLoaded[n] == 1 && BobCurrentFrame(&t) != nullptr;
  // A thumbnail that isn't loaded counts as size 0, which still lets the switch below be placed
  // and drawn.
  const int w = loaded ? static_cast<int>(t.width * 1.5) : 0;
  const int h = loaded ? static_cast<int>(t.height * 1.5) : 0;
  if (loaded) {
    // The thumbnail is shared, so its place is kept here and put back after drawing.
    const int keptX = t.x, keptY = t.y;
    t.x = S(225 + (550 - w) / 2);
    t.y = S(150);
    // Made again for a thumbnail of another size, so the blend never
    // writes past the preview or leaves part of it stale.
    if (gBlendPreviewRebuild == 1 || gBlendPreviewBob.state != 1 || gBlendPreviewBob.width != t.width ||
        gBlendPreviewBob.height != t.height) {
      DestroyBob(&gBlendPreviewBob);
      gBlendPreviewBob = BOB{};
      CreateBob(&gBlendPreviewBob, t.x, t.y, t.width, t.height, 1, BobAttrSingleFrame | BobAttrVisible,
                kSystemMemory, 0, 16);
      gBlendPreviewRebuild = 0;
    }
    gBlendPreviewBob.x = t.x;
    gBlendPreviewBob.y = t.y;
    // This is the arena's own emitter, not a copy: the preview speed replaces its speed in each
    // frame drawn here, and AnimateColor moves its colour on.
    Emitter& cycle = gArena.look.pictureBlends[n];
    cycle.speed = static_cast<float>(gBlendPreviewSpeed);
    AnimateColor(&cycle);
    const uint16_t colour = PackEmitterColor(cycle.colour);
    Surface* preview = BobCurrentFrame(&gBlendPreviewBob);
    if (preview) {
      const Rect whole{0, 0, t.width, t.height};
      // Blends at the thumbnail's own size; the enlargement comes afterwards, when the result is
      // drawn. Source and target rectangles are equal, which is why the preview has to match the
      // thumbnail's size.
      BlendBlit(gBlendPreviewType, BobCurrentFrame(&t), preview, whole, whole, 0, colour, gBlendPreviewAlpha);
    }
    if (gBackBuffer) {
      // Type 0, or a preview without a surface, shows the plain thumbnail instead.
      if (gBlendPreviewType == 0 || !preview)
        DrawBobScaledAlpha(&t, w, h, gBackBuffer, 0);
      else
        DrawBobScaledAlpha(&gBlendPreviewBob, w, h, gBackBuffer, 0);
    }
    NoteControlRect("preview", "", t.x, t.y, w, h);
    t.x = keptX;
    t.y = keptY;
  }

  char* label = gEditorLabelText;
  std::snprintf(label, sizeof gEditorLabelText, "Use Color Blends For pic%d.bmp", n);
  const int textWidth = MeasureTextWidth(label, -S(13), "Arial", 1);
  // The thumbnail's width cancels out, so the switch stays put: w = 150 gives 225 + 200 - 75 =
  // 350, and w = 0 gives 225 + 275 - 150 = 350. An odd width can shift it by a unit through
  // rounding.
  const int x0 = 225 + (550 - w) / 2 + (w - 300) / 2;
  const bool over = Over(x0, 108, textWidth + 100, 20);
  Panel(x0, 108, textWidth + 100, 20, over ? looks.box.underWhite : looks.boxHover.underWhite, 110);
  Panel(x0 + textWidth + 20, 110, 75, 16, looks.boxHover.underWhite, 110);
  NoteBox("Use Color Blends", x0, 108, textWidth + 100, 20);
  NoteButtonBox("Use Color Blends", x0, 108, textWidth + 100, 20);
  Text(label, x0 + 4, 110, 240, 20, 13, 0, false, "Use Color Blends");
  // The flag is inverted, 1 meaning "No", and belongs to the picture being edited, although the
  // caption names the source n.
  int32_t& off = Frame().pictureRecord[gEditorPicture].colorBlendsOff;
  Text(off == 1 ? "No " : "Yes", x0 + textWidth + 20, 111, 75, 17, 12, 0, true, "Use Color Blends");
  if (ClickedButton("Use Color Blends", x0, 108, textWidth + 100, 20)) {
    // 0 becomes 1, and 1 passes through 2 back to 0.
    ++off;
    if (off == 2) off = 0;
  }
}

// These values go to globals that Preview has already read in this frame, so a drag changes the
// picture from the next frame on.
void PreviewSliders() {
  char line[64];
  Panel(230, 500, 230, 25, kSlate, 110);
  NoteBox("Alpha", 230, 500, 230, 25);
  std::snprintf(line, sizeof line, "Alpha: %d", gBlendPreviewAlpha);
  Text(line, 233, 506, 130, 17, 12, 0, false, "Alpha");
  RunIntSlider(45, 330, 516, 80, 0, 255, &gBlendPreviewAlpha, 4);
  NoteSlider("slider", gIntSliders[45], "Alpha");
  Panel(480, 500, 230, 25, kSlate, 110);
  NoteBox("Speed", 480, 500, 230, 25);
  std::snprintf(line, sizeof line, "Speed: %d", gBlendPreviewSpeed);
  Text(line, 485, 506, 130, 17, 12, 0, false, "Speed");
  RunIntSlider(46, 580, 516, 80, 0, 200, &gBlendPreviewSpeed, 4);
  NoteSlider("slider", gIntSliders[46], "Speed");
}

}  // namespace

// Draws and handles input in one pass, so the order of calls matters twice: later parts paint over
// earlier ones, and they see what earlier ones changed. The range checks come first because Frame
// and TabRow index with these numbers unchecked.
void RunBlendOptionsPage(const EditorLooks& looks) {
  if (gEditorPicture < 0 || gEditorPicture >= kLevelPictures) gEditorPicture = 0;
  if (gEditorFrame < 0 || gEditorFrame >= kLevelFrames) gEditorFrame = 0;
  if (gBlendTab < 0 || gBlendTab >= kBlendTabs) gBlendTab = 0;
  if (gBackBuffer) DrawBobAlpha(&gMenuScreens.backgroundBob, gBackBuffer, 0, 1, 0);
  Panel(15, 15, 770, 570, looks.boxHover.underWhite, 110);
  Panel(15, 15, 770, 570, looks.topBar.underWhite, 110);
  Panel(225, 85, 550, 400, kSlate, 180);
  Panel(225, 455, 550, 30, kSlate, 110);
  // Runs before the parts that read the tables, so after a step they all work on the new picture.
  // Tabs likewise runs before AllSliders and Rows, which then edit the newly chosen table.
  Navigation(looks);
  ExitButton(looks);
  AllFramesCopy(looks);
  SingleFrameCopy(looks);
  Tabs(looks);
  AllSliders();
  Rows(looks);
  Preview(looks);
  PreviewSliders();
}
