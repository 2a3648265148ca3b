// The picture page's setting rows through the editor's own frame: every
// row's label, value text, field, range, slider slot and help line against
// the table the page is laid out by, and "Frame Number:" switching every
// other row to another frame of the same picture.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "app/Shell.h"
#include "common/ScreenStates.h"
#include "engine/Input.h"
#include "engine/Slider.h"
#include "platform/Input.h"
#include "scenery/editors/LevelEditor.h"
#include "scenery/editors/LevelList.h"
#include "scenery/editors/PicturePageControls.h"
#include "tests/TempFolder.h"
#include "tests/support/FrameDriving.h"
#include "tumblix/Arena.h"
#include "tumblix/GameWorld.h"

namespace {
namespace PEXMORA_UNITY_ID {

using testsupport::PlacePointer;
using testsupport::Frames;
using testsupport::Drag;

// Drives the editor with injected pointer and button state and checks the editor's globals after
// whole frames. The fixture starts the editor on the picture page. Its helpers run one frame,
// either hovering or pressing a slider arrow. A table of expected rows feeds the first test, which
// writes a value through a row's field pointer, runs a frame, then compares help text, slider and
// formatted strings. The second test walks copy, frame change and paste. Both rely on shared
// globals such as the frame number, the sliders and the level image, so the order of writes and
// frames matters.
constexpr int kScreenEditors = 26;

class PicturePageControlsTest : public TempFolderTest {
 protected:
  // The base class goes first so the temporary folder exists before the editor starts. The picture
  // page globals are then put into a known state before the first frame runs, because that frame
  // already acts on them, the pending reload included.
  void SetUp() override {
    TempFolderTest::SetUp();
    // An ASSERT inside the helper only returns from the helper, so this wrapper is what stops
    // SetUp when the editor fails to start.
    ASSERT_NO_FATAL_FAILURE(testsupport::StartEditorForTest());
    // The pointer's size is a global that outlives the test, so it is kept here and put back in
    // TearDown.
    keptPointer_[0] = gPointerBob.width;
    keptPointer_[1] = gPointerBob.height;
    gLevelListCount = 0;
    gEditorSelectedLevel = -1;
    gEditorMode = EditorPicturePage;
    gEditorPicture = 0;
    gEditorFrame = 0;
    gTitleEntryState = 0;
    gEditorReloadPending = 1;
    gThumbnailReload = 0;
    gPictureClipboard.full = 0;
    gArena.screenState = kScreenEditors;
    // This point lies below and to the right of the rows in the table, the lowest of which starts
    // at y 483, so the first frame hovers none of them.
    PlacePointer(795, 595);
    Frame();  // reads nothing: the image starts reset
  }
  // Undoes SetUp roughly in reverse: editor thumbnails and input injection end first, the globals
  // are put back, and the game shuts down before the base class cleans up its folder.
  void TearDown() override {
    ReleaseEditorThumbnails();
    plat::EndInputInjection();
    gMouseButtons[0] = 0;
    gPointerBob.width = keptPointer_[0];
    gPointerBob.height = keptPointer_[1];
    gEditorPicture = 0;
    gEditorFrame = 0;
    gArena.screenState = ScreenMainMenu;
    ShutdownGame();
    TempFolderTest::TearDown();
  }
  // Clears the button before running, so a frame made this way only hovers. A click has to set the
  // button and call the editor directly.
  static void Frame() {
    gMouseButtons[0] = 0;
    gGameWorld.RunLevelEditor(0);
  }
  // Holds mouse button 0 on a slider's arrow for the frame that takes one
  // step.
  static void PressArrow(const Slider& s, bool increase) {
    // A drawHeight of zero or less falls back to the slider's arrowHeight, in the line that works
    // out y.
    const int drawHeight = increase ? s.increaseArrow.drawHeight : s.decreaseArrow.drawHeight;
    // The increase arrow starts at the slider's right end and the decrease arrow ends at its left.
    // For a slider at x 190 with width 50, the increase arrow begins at 240. The pointer is then
    // placed at the arrow's middle.
    const int x = increase ? s.x + s.width : s.x - s.arrowWidth;
    const int y = s.y - (drawHeight > 0 ? drawHeight : s.arrowHeight) + 2;
    PlacePointer(x + s.arrowWidth / 2, y + s.arrowHeight / 2);
    gMouseButtons[0] = 0x80;
    gMouseReleased = 1;
    // Set afresh on each press, so the step does not depend on what an earlier press left in the
    // accumulator. The tests count on exactly one step per call.
    gSliderStepAccum = 0.95f;
    gGameWorld.RunLevelEditor(0);
    gMouseButtons[0] = 0;
    gMouseReleased = 1;
  }
  int keptPointer_[2] = {};
};

struct Row {
  const char* label;  // as shown for picture source 12
  bool isFloat;
  int slot;
  // Held as float for integer rows too. The limits are whole numbers of at most 5000 in size,
  // which a float holds exactly, so the comparisons lose nothing.
  float min, max;
  // column indexes kColumns, and y is the top of the row. The slider is expected 9 lower, so a row
  // at 78 has its slider at 87.
  int column, y;
  const char* help;  // as shown for picture 7 in frame 2
  // The field of picture 7 in frame 2 of the editor's image.
  void* (*field)();
  // Written into the field before the frame runs. Integer rows receive it cast to int32_t.
  float shownValue;
  // Kept apart from shownValue because the format differs by row: 3.25 shows as "3", 1.25 as
  // "1.25" and 0.5 as "0.50".
  const char* valueText;
};

PictureLevelFrame& F2() { return gEditorLevelImage.frames[2]; }
// A lambda without captures converts to the plain function pointer in Row, and the address is
// taken when the row is used. The type is lost in void*, so isFloat must match the real field or
// Read and Write would misread its bits.
#define I(expr) []() -> void* { return &(expr); }

// Texts are compared character by character, including spelling, spaces and line breaks, so they
// must equal what the editor produces. Integer and float sliders are numbered separately, which is
// why slot 0 appears once for each. "Number Of Frames:" must stay first, since the test gives
// index 0 its own hover point.
const Row kRows[] = {
    {"Number Of Frames:", false, 0, 0, 200, 0, 78,
     "Sets the number of frames for this picture. Only use this if this is a animation, otherwise leave at 1",
     I(F2().frameCount[7]), 17, "17"},
    {"Number Of Rows:", false, 1, 0, 200, 0, 93,
     "Sets the number of rows for this picture. Only use this if this is a animation, otherwise leave at 1",
     I(F2().rowCount[7]), 3, "3"},
    {"Number Of Columns:", false, 2, 0, 200, 0, 108,
     "Sets the number of columns for this picture. Only us this if this picture is a animation, otherwise leave at 1",
     I(F2().columnCount[7]), 4, "4"},
    {"Alternate Pictures:", false, 3, 0, 200, 0, 123,
     "Sets the number of alternate pictures for this picture. Leave at 0 if you do not have any alternate pictures. \n "
     "Pictures must be in format pic7_1.bmp would be first atl pic for this picture.",
     I(F2().pictureRecord[7].alternatePictures), 2, "2"},
    {"Alternate Frame:", false, 4, 0, 10, 0, 138,
     "Set this if your animation can be loaded up as a single frame. Only use if you use alternate pictures.",
     I(F2().pictureRecord[7].alternateFrame), 1, "1"},
    {"Animation Mode:", false, 5, 0, 2, 0, 178,
     "Sets the animation mode for this picture. Only set if this is a animation. 0 - Off : 1 - There : 2 - There And Back",
     I(F2().animationMode[7]), 2, "2"},
    {"Animation Speed:", false, 6, 0, 100, 0, 193, "Set the animation speed for the picture",
     I(F2().animationSpeed[7]), 9, "9"},
    {"Flip Mode:", false, 7, 0, 2, 0, 208,
     "Sets the mirror flip for this picture. Leave to 0 if you do not want a flip. 0 - none : 1 - mirror horz : 2 - mirror "
     "vert",
     I(F2().flipMode[7]), 1, "1"},
    {"Absoulte Mode:", false, 8, 0, 1, 0, 223,
     "Sets if the picture is a singel frame or cell mode. Set to (1) for absolute mode, (0) off for cell mode.",
     I(F2().absoluteMode[7]), 1, "1"},
    {"Anti Alias:", false, 35, 0, 1, 0, 268, "Anti Alias for the picture 0- off 1- on", I(F2().antiAlias[7]), 1, "1"},
    {"Blending Effect:", true, 0, 0, 1, 0, 283, "Turn off or on the default blending 0- off 1- on",
     I(F2().effectBlock[7].blendingEffect), 1, "1"},
    {"Particle Effect:", true, 1, 0, 5, 0, 298,
     "Set this for different particle effects (1) - erruption (2)- particles fall down (3)- advanced particles (4)- up "
     "then down (5)- no erruption. ",
     I(F2().effectBlock[7].particleEffect), 3.25f, "3"},
    {"X- Velocity:", true, 2, 0, 100, 0, 313, "X velocity of picture if needed.", I(F2().xVelocity[7]), 1.25f, "1.25"},
    {"Y- Velocity:", true, 3, 0, 100, 0, 328, "Y velocity of picture if needed.", I(F2().yVelocity[7]), 0.5f, "0.50"},
    {"Scroll The Picture:", false, 27, 0, 1, 0, 343, "Set if the picture needs to move with the scrolling",
     I(F2().pictureRecord[7].scrollPicture), 1, "1"},
    {"Drag Picture:", false, 33, 0, 1, 0, 358, "Set if want to be able to drag a picture with the mouse",
     I(F2().pictureRecord[7].dragPicture), 1, "1"},
    {"X Position:", false, 9, -1000, 1000, 1, 78, "Starting X position for the current picture.", I(F2().xPosition[7]),
     -40, "-40"},
    {"Y Position:", false, 10, -1000, 1000, 1, 93, "Starting Y position for the current picture.", I(F2().yPosition[7]),
     300, "300"},
    {"Width:", false, 11, 0, 5000, 1, 108, "Width of the picture or Cell.", I(F2().width[7]), 640, "640"},
    {"Height:", false, 12, 0, 5000, 1, 123, "Height of the picture or Cell.", I(F2().height[7]), 480, "480"},
    {"Scaled Width:", false, 13, 0, 5000, 1, 138, "Width of the picture you want.", I(F2().scaledWidth[7]), 320, "320"},
    {"Scaled Height:", false, 14, 0, 5000, 1, 153, "Height of the picture you want.", I(F2().scaledHeight[7]), 240,
     "240"},
    {"Clip- Left-X:", false, 15, 0, 800, 1, 203, "The left most of the screen you want your picture to be drawn.",
     I(F2().clipBox[7].clipLeft), 5, "5"},
    {"Clip- Top-Y:", false, 16, 0, 600, 1, 218, "The Top most of the screen you want your picture to be drawn.",
     I(F2().clipBox[7].clipTop), 6, "6"},
    {"Clip- Right-X:", false, 17, 0, 800, 1, 233, "The right most of the screen you want your picture to be drawn.",
     I(F2().clipBox[7].clipRight), 700, "700"},
    {"Clip- Bottom-X:", false, 18, 0, 600, 1, 248, "The bottom most of the screen you want your picture to be drawn.",
     I(F2().clipBox[7].clipBottom), 500, "500"},
    {"Clip To Arena:", false, 28, 0, 1, 1, 263, "Set if want to clip the picture to the arena",
     I(F2().pictureRecord[7].clipToArena), 1, "1"},
    {"Alpha Blending:", false, 36, -255, 255, 1, 311, "Alpha Blending 0(off) 4(low) - 255 (off)",
     I(F2().pictureRecord[7].alphaBlending), -20, "-20"},
    {"Alpha Minimum:", false, 51, 0, 255, 1, 326, "Minimum Alpha value for a picture. Note Alpha Blending must be used.",
     I(F2().pictureRecord[7].alphaMinimum), 30, "30"},
    {"Alpha Max:", false, 52, 0, 255, 1, 341, "Maximum Alpha value for a picture. Note Alpha Blending must be used.",
     I(F2().pictureRecord[7].alphaMaximum), 200, "200"},
    {"Scrolling X:", false, 19, -500, 800, 2, 78, "X- offset if it is needed for scrolling",
     I(F2().pictureRecord[7].scrollX), -5, "-5"},
    {"Scrolling Y:", false, 20, -500, 900, 2, 93, "Y- offset if it is needed for scrolling",
     I(F2().pictureRecord[7].scrollY), 8, "8"},
    {"Scrolling Width:", false, 21, -500, 1000, 2, 108, "Width offset if it is needed for scrolling",
     I(F2().pictureRecord[7].scrollWidth), 10, "10"},
    {"Scrolling Height:", false, 22, -500, 600, 2, 123, "Height offset if it is needed for scrolling",
     I(F2().pictureRecord[7].scrollHeight), 11, "11"},
    {"Super X:", false, 23, -500, 800, 2, 138, "X- offset if it is needed for scrolling",
     I(F2().pictureRecord[7].superX), 12, "12"},
    {"Super Y:", false, 24, -500, 900, 2, 153, "Y- offset if it is needed for super scrolling",
     I(F2().pictureRecord[7].superY), 13, "13"},
    {"Super Width:", false, 25, -500, 1000, 2, 168, "Width offset if it is needed for super scrolling",
     I(F2().pictureRecord[7].superWidth), 14, "14"},
    {"Super Height:", false, 26, -500, 600, 2, 183, "Height offset if it is needed for super scrolling",
     I(F2().pictureRecord[7].superHeight), 15, "15"},
    {"Use picture -  pic12.bmp", false, 29, 0, 1, 3, 408, "Set to (0) if you do not want to draw. Otherwise (1)",
     I(F2().pictureRecord[7].usePicture), 1, "1"},
    {"Draw Order:", false, 30, 0, 100, 3, 423, "Set the drawing order for the level 0 is first 100 is last",
     I(F2().pictureRecord[7].drawOrder), 44, "44"},
    {"Picture Source:", true, 5, 0, 100, 3, 438,
     "Change this number to the picture you want to use on this frame: pic7.bmp ", I(F2().effectBlock[7].pictureSource),
     12, "12"},
    {"Frame Number:", false, 32, 0, 9, 3, 453, " it is now alt frame 2 for pic7. Range 0-9", I(gEditorFrame), 2, "2"},
    {"Load Order:", false, 31, -1, 9, 3, 468, "Set the number to load (0) (1) (2) quick load in game.",
     I(F2().pictureRecord[7].loadOrder), -1, "-1"},
    {"Load Order Alt:", false, 53, -1, 9, 3, 483, "Set the number to load (0) (1) (2) quick load in game.",
     I(F2().pictureRecord[7].loadOrderAlt), 7, "7"},
};
#undef I

struct ColumnPlace {
  int lx, sx, width;
};
// Columns 0 and 3 share the same label position, but the sliders of column 3 start 10 further
// right.
constexpr ColumnPlace kColumns[4] = {{23, 190, 122}, {283, 430, 112}, {543, 690, 112}, {23, 200, 150}};

float Read(const Row& r) {
  return r.isFloat ? *static_cast<float*>(r.field()) : static_cast<float>(*static_cast<int32_t*>(r.field()));
}
// The cast drops any fraction, so integer rows need whole numbers in the table.
void Write(const Row& r, float v) {
  if (r.isFloat)
    *static_cast<float*>(r.field()) = v;
  else
    *static_cast<int32_t*>(r.field()) = static_cast<int32_t>(v);
}

// Every row: the help line while the pointer is over the row, the slider
// bound to the row's field in its slot and place, the label and value text,
// and the range the arrows stop at.
TEST_F(PicturePageControlsTest, EveryRowAgainstItsTable) {
  // A control added to the page without a row here fails at once instead of going untested.
  ASSERT_EQ(std::size(kRows), static_cast<size_t>(kPictureControlCount));
  for (size_t i = 0; i < std::size(kRows); ++i) {
    const Row& r = kRows[i];
    SCOPED_TRACE(r.label);
    // Set again for each row because the rows change these globals themselves. "Frame Number:"
    // ends its turn at 1, and "Picture Source:" leaves 0.05 in the field that must read 12 for the
    // pic12.bmp label.
    gEditorPicture = 7;
    gEditorFrame = 2;
    F2().effectBlock[7].pictureSource = 12.0f;
    Write(r, r.shownValue);
    const ColumnPlace& c = kColumns[r.column];
    // The first row's hover reaches across the whole group box.
    PlacePointer(i == 0 ? 250 : c.lx + 2, r.y + 2);
    Frame();
    EXPECT_EQ(std::string(gEditorHelpText), r.help);
    const Slider& s = r.isFloat ? gFloatSliders[r.slot] : gIntSliders[r.slot];
    // Comparing addresses rather than values shows that the slider edits frame 2 of the image
    // itself, not a copy or another frame.
    EXPECT_EQ(r.isFloat ? static_cast<void*>(s.floatValue) : static_cast<void*>(s.intValue), r.field());
    EXPECT_EQ(s.x, c.sx);
    EXPECT_EQ(s.y, r.y + 9);
    EXPECT_EQ(s.width, 50);
    EXPECT_EQ(s.labelMode, 4);
    EXPECT_FLOAT_EQ(s.min, r.min);
    EXPECT_FLOAT_EQ(s.max, r.max);
    EXPECT_STREQ(gEditorLevelImage.frames[0].title, "");  // the title row is not a setting
    // The slot alone is ambiguous: slot 5 is "Animation Mode:" among the integers and "Picture
    // Source:" among the floats. The search therefore also matches on whether the control has a
    // float field.
    const PictureControl* shown = nullptr;
    for (const PictureControl& pc : kPictureControls)
      if (pc.slot == r.slot && (pc.floatField != nullptr) == r.isFloat) shown = &pc;
    ASSERT_NE(shown, nullptr);
    char label[256], value[64], help[1024];
    FormatPictureControl(*shown, label, sizeof label, value, sizeof value, help, sizeof help);
    EXPECT_STREQ(label, r.label);
    EXPECT_STREQ(value, r.valueText);

    // The arrows stop at both ends of the range and step by one (a
    // twentieth for a float) in between.
    const float step = r.isFloat ? 0.05f : 1.0f;
    // For "Scrolling X:" the sequence is 800 staying 800, then -500 staying -500, then -500 going
    // to -499. The last press proves that the arrows do move the value, so the two stops are not
    // just dead arrows.
    Write(r, r.max);
    PressArrow(s, true);
    EXPECT_FLOAT_EQ(Read(r), r.max);
    Write(r, r.min);
    PressArrow(s, false);
    EXPECT_FLOAT_EQ(Read(r), r.min);
    PressArrow(s, true);
    EXPECT_FLOAT_EQ(Read(r), r.min + step);
  }
}

TEST_F(PicturePageControlsTest, FrameNumberSwitchesEveryRowToThatFrame) {
  // The title belongs to frame 0 and is checked after the frame change and the width edit, which
  // must leave it alone.
  std::snprintf(gEditorLevelImage.frames[0].title, 256, "Dunes");
  gEditorPicture = 4;
  // Different widths in the two frames show which one an edit or a paste reached.
  gEditorLevelImage.frames[0].width[4] = 100;
  gEditorLevelImage.frames[3].width[4] = 300;
  // "Copy" in frame 0, then three steps up "Frame Number:" and "Paste".
  PlacePointer(345, 409);
  gMouseButtons[0] = 0x80;
  gMouseReleased = 1;
  gGameWorld.RunLevelEditor(0);
  ASSERT_EQ(gPictureClipboard.full, 1u);
  // Each press takes one step, so the frame number goes 0, 1, 2, 3.
  for (int k = 0; k < 3; ++k) PressArrow(gIntSliders[32], true);
  EXPECT_EQ(gEditorFrame, 3);
  // One more frame without a button lets the page bind its sliders for the new frame number before
  // the binding is checked.
  Frame();
  EXPECT_EQ(gIntSliders[11].intValue, &gEditorLevelImage.frames[3].width[4]);
  // The width row now edits frame 3 of the same picture.
  PressArrow(gIntSliders[11], true);
  EXPECT_EQ(gEditorLevelImage.frames[3].width[4], 301);
  EXPECT_EQ(gEditorLevelImage.frames[0].width[4], 100);
  EXPECT_STREQ(gEditorLevelImage.frames[0].title, "Dunes");
  // Changing frames and editing a row must leave the clipboard filled, or the paste below would
  // have nothing to bring over.
  EXPECT_EQ(gPictureClipboard.full, 1u);
  PlacePointer(345, 427);
  gMouseButtons[0] = 0x80;
  gMouseReleased = 1;
  gGameWorld.RunLevelEditor(0);
  EXPECT_EQ(gEditorLevelImage.frames[3].width[4], 100);  // frame 0's settings pasted into frame 3
  // "Frame Number:" stops at 9 and at 0.
  for (int k = 0; k < 8; ++k) PressArrow(gIntSliders[32], true);
  // Eight steps up from 3 would reach 11 without the limit.
  EXPECT_EQ(gEditorFrame, 9);
  // Eleven steps down from 9 are two more than needed, so the lower limit is pressed against as
  // well.
  for (int k = 0; k < 11; ++k) PressArrow(gIntSliders[32], false);
  EXPECT_EQ(gEditorFrame, 0);
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
