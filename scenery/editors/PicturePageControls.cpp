/*
 * Draws the picture page's setting rows from one table and lets their sliders write straight into
 * the edited level image. Each row's accessor turns the current frame and picture into a pointer
 * to the field; the slider changes the field through it, and FormatPictureControl then reads the
 * same field back for the row's texts. gEditorFrame and gEditorPicture choose what is edited, and
 * one row edits gEditorFrame itself, so the frame is looked up anew for each use. The label of one
 * row and the help of the row under the pointer are left in shared text buffers.
 */
#include "scenery/editors/PicturePageControls.h"

#include <cstdio>

#include "common/FrontEnd.h"
#include "engine/BobDraw.h"
#include "engine/ControlWatch.h"
#include "engine/Display.h"
#include "engine/Input.h"
#include "engine/Slider.h"
#include "engine/TextButton.h"
#include "scenery/editors/EditorDraw.h"
#include "scenery/editors/LevelEditor.h"

// Holds the formatted label of table row 38, picture number included, as RunPicturePageControls
// last wrote it.
char gEditorLabelText[256] = {};

namespace {

using editor::S;
using editor::Text;

using F = PictureLevelFrame;
using Help = ControlHelpArgs;

// Field accessors: the per-picture arrays, the picture's record and its
// effect block.
#define ARRAY(name) [](F& f, int p) -> int32_t* { return &f.name[p]; }
// These macros make captureless lambdas, so the constant table can hold them as plain functions.
// The address is worked out at each call, which lets a row follow a change of frame or picture
// without the table being touched.
#define RECORD(name) [](F& f, int p) -> int32_t* { return &f.pictureRecord[p].name; }
#define CLIP(name) [](F& f, int p) -> int32_t* { return &f.clipBox[p].name; }
#define FARRAY(name) [](F& f, int p) -> float* { return &f.name[p]; }
#define EFFECT(name) [](F& f, int p) -> float* { return &f.effectBlock[p].name; }

// Ignores both arguments and hands out the frame selector itself: its slider changes which frame
// the other rows edit, not a value inside a frame.
int32_t* EditedFrameNumber(F&, int) { return &gEditorFrame; }

}  // namespace

// A row reads: label, int accessor, float accessor, minimum, maximum, slider slot, column, y,
// value format, help, help arguments. Exactly one accessor is set, and the value format must suit
// it, %d for int and %.0f or %.2f for float. Int and float slots index separate slider arrays, so
// slot 0 serves both "Number Of Frames:" and "Blending Effect:"; within one kind a slot must not
// repeat. Rows 0 and 38 are singled out by index in RunPicturePageControls, so inserting or
// reordering rows means changing those indices too.
const PictureControl kPictureControls[kPictureControlCount] = {
    // Frame Layout
    {"Number Of Frames:", ARRAY(frameCount), nullptr, 0, 200, 0, 0, 78, "%d",
     "Sets the number of frames for this picture. Only use this if this is a animation, otherwise leave at 1", Help::None},
    {"Number Of Rows:", ARRAY(rowCount), nullptr, 0, 200, 1, 0, 93, "%d",
     "Sets the number of rows for this picture. Only use this if this is a animation, otherwise leave at 1", Help::None},
    {"Number Of Columns:", ARRAY(columnCount), nullptr, 0, 200, 2, 0, 108, "%d",
     "Sets the number of columns for this picture. Only us this if this picture is a animation, otherwise leave at 1",
     Help::None},
    {"Alternate Pictures:", RECORD(alternatePictures), nullptr, 0, 200, 3, 0, 123, "%d",
     "Sets the number of alternate pictures for this picture. Leave at 0 if you do not have any alternate pictures. "
     "\n Pictures must be in format pic%d_1.bmp would be first atl pic for this picture.",
     Help::Picture},
    {"Alternate Frame:", RECORD(alternateFrame), nullptr, 0, 10, 4, 0, 138, "%d",
     "Set this if your animation can be loaded up as a single frame. Only use if you use alternate pictures.",
     Help::None},
    // Animation Attributes
    {"Animation Mode:", ARRAY(animationMode), nullptr, 0, 2, 5, 0, 178, "%d",
     "Sets the animation mode for this picture. Only set if this is a animation. 0 - Off : 1 - There : 2 - There And "
     "Back",
     Help::None},
    {"Animation Speed:", ARRAY(animationSpeed), nullptr, 0, 100, 6, 0, 193, "%d", "Set the animation speed for the picture",
     Help::None},
    {"Flip Mode:", ARRAY(flipMode), nullptr, 0, 2, 7, 0, 208, "%d",
     "Sets the mirror flip for this picture. Leave to 0 if you do not want a flip. 0 - none : 1 - mirror horz : 2 - "
     "mirror vert",
     Help::None},
    {"Absoulte Mode:", ARRAY(absoluteMode), nullptr, 0, 1, 8, 0, 223, "%d",
     "Sets if the picture is a singel frame or cell mode. Set to (1) for absolute mode, (0) off for cell mode.",
     Help::None},
    // Rendering Effects
    {"Anti Alias:", ARRAY(antiAlias), nullptr, 0, 1, 35, 0, 268, "%d", "Anti Alias for the picture 0- off 1- on",
     Help::None},
    {"Blending Effect:", nullptr, EFFECT(blendingEffect), 0.0f, 1.0f, 0, 0, 283, "%.0f",
     "Turn off or on the default blending 0- off 1- on", Help::None},
    {"Particle Effect:", nullptr, EFFECT(particleEffect), 0.0f, 5.0f, 1, 0, 298, "%.0f",
     "Set this for different particle effects (1) - erruption (2)- particles fall down (3)- advanced particles (4)- up "
     "then down (5)- no erruption. ",
     Help::None},
    {"X- Velocity:", nullptr, FARRAY(xVelocity), 0.0f, 100.0f, 2, 0, 313, "%.2f", "X velocity of picture if needed.",
     Help::None},
    {"Y- Velocity:", nullptr, FARRAY(yVelocity), 0.0f, 100.0f, 3, 0, 328, "%.2f", "Y velocity of picture if needed.",
     Help::None},
    {"Scroll The Picture:", RECORD(scrollPicture), nullptr, 0, 1, 27, 0, 343, "%d",
     "Set if the picture needs to move with the scrolling", Help::None},
    {"Drag Picture:", RECORD(dragPicture), nullptr, 0, 1, 33, 0, 358, "%d",
     "Set if want to be able to drag a picture with the mouse", Help::None},
    // Image Dimensions
    {"X Position:", ARRAY(xPosition), nullptr, -1000, 1000, 9, 1, 78, "%d", "Starting X position for the current picture.",
     Help::None},
    {"Y Position:", ARRAY(yPosition), nullptr, -1000, 1000, 10, 1, 93, "%d", "Starting Y position for the current picture.",
     Help::None},
    {"Width:", ARRAY(width), nullptr, 0, 5000, 11, 1, 108, "%d", "Width of the picture or Cell.", Help::None},
    {"Height:", ARRAY(height), nullptr, 0, 5000, 12, 1, 123, "%d", "Height of the picture or Cell.", Help::None},
    {"Scaled Width:", ARRAY(scaledWidth), nullptr, 0, 5000, 13, 1, 138, "%d", "Width of the picture you want.", Help::None},
    {"Scaled Height:", ARRAY(scaledHeight), nullptr, 0, 5000, 14, 1, 153, "%d", "Height of the picture you want.",
     Help::None},
    // Clipping Box
    {"Clip- Left-X:", CLIP(clipLeft), nullptr, 0, 800, 15, 1, 203, "%d",
     "The left most of the screen you want your picture to be drawn.", Help::None},
    {"Clip- Top-Y:", CLIP(clipTop), nullptr, 0, 600, 16, 1, 218, "%d",
     "The Top most of the screen you want your picture to be drawn.", Help::None},
    {"Clip- Right-X:", CLIP(clipRight), nullptr, 0, 800, 17, 1, 233, "%d",
     "The right most of the screen you want your picture to be drawn.", Help::None},
    {"Clip- Bottom-X:", CLIP(clipBottom), nullptr, 0, 600, 18, 1, 248, "%d",
     "The bottom most of the screen you want your picture to be drawn.", Help::None},
    {"Clip To Arena:", RECORD(clipToArena), nullptr, 0, 1, 28, 1, 263, "%d", "Set if want to clip the picture to the arena",
     Help::None},
    // Alpha Blending Options
    {"Alpha Blending:", RECORD(alphaBlending), nullptr, -255, 255, 36, 1, 311, "%d",
     "Alpha Blending 0(off) 4(low) - 255 (off)", Help::None},
    {"Alpha Minimum:", RECORD(alphaMinimum), nullptr, 0, 255, 51, 1, 326, "%d",
     "Minimum Alpha value for a picture. Note Alpha Blending must be used.", Help::None},
    {"Alpha Max:", RECORD(alphaMaximum), nullptr, 0, 255, 52, 1, 341, "%d",
     "Maximum Alpha value for a picture. Note Alpha Blending must be used.", Help::None},
    // Scrolling Offset
    {"Scrolling X:", RECORD(scrollX), nullptr, -500, 800, 19, 2, 78, "%d", "X- offset if it is needed for scrolling",
     Help::None},
    {"Scrolling Y:", RECORD(scrollY), nullptr, -500, 900, 20, 2, 93, "%d", "Y- offset if it is needed for scrolling",
     Help::None},
    {"Scrolling Width:", RECORD(scrollWidth), nullptr, -500, 1000, 21, 2, 108, "%d",
     "Width offset if it is needed for scrolling", Help::None},
    {"Scrolling Height:", RECORD(scrollHeight), nullptr, -500, 600, 22, 2, 123, "%d",
     "Height offset if it is needed for scrolling", Help::None},
    {"Super X:", RECORD(superX), nullptr, -500, 800, 23, 2, 138, "%d", "X- offset if it is needed for scrolling", Help::None},
    {"Super Y:", RECORD(superY), nullptr, -500, 900, 24, 2, 153, "%d", "Y- offset if it is needed for super scrolling",
     Help::None},
    {"Super Width:", RECORD(superWidth), nullptr, -500, 1000, 25, 2, 168, "%d",
     "Width offset if it is needed for super scrolling", Help::None},
    {"Super Height:", RECORD(superHeight), nullptr, -500, 600, 26, 2, 183, "%d",
     "Height offset if it is needed for super scrolling", Help::None},
    // The bottom-left box
    {"Use picture -  pic%d.bmp", RECORD(usePicture), nullptr, 0, 1, 29, 3, 408, "%d",
     "Set to (0) if you do not want to draw. Otherwise (1)", Help::None},
    {"Draw Order:", RECORD(drawOrder), nullptr, 0, 100, 30, 3, 423, "%d",
     "Set the drawing order for the level 0 is first 100 is last", Help::None},
    {"Picture Source:", nullptr, EFFECT(pictureSource), 0.0f, 100.0f, 5, 3, 438, "%.0f",
     "Change this number to the picture you want to use on this frame: pic%d.bmp ", Help::Picture},
    {"Frame Number:", EditedFrameNumber, nullptr, 0, 9, 32, 3, 453, "%d",
     " it is now alt frame %d for pic%d. Range 0-9", Help::FrameAndPicture},
    {"Load Order:", RECORD(loadOrder), nullptr, -1, 9, 31, 3, 468, "%d",
     "Set the number to load (0) (1) (2) quick load in game.", Help::None},
    {"Load Order Alt:", RECORD(loadOrderAlt), nullptr, -1, 9, 53, 3, 483, "%d",
     "Set the number to load (0) (1) (2) quick load in game.", Help::None},
};

#undef ARRAY
#undef RECORD
#undef CLIP
#undef FARRAY
#undef EFFECT

namespace {

// The x places of a row's label, value and slider; width is the label's width and also that of the
// row's hover area.
struct Column {
  int lx, vx, sx, width;
};
// The left column's values start at x 147, one left of 148, so that the
// widest ("100.00") ends before its slider's decrease arrow.
constexpr Column kColumns[4] = {{23, 147, 190, 122}, {283, 383, 430, 112}, {543, 643, 690, 112}, {23, 168, 200, 150}};

struct Group {
  const char* title;
  int tx, ty, tw;
  int x, y, w, h;
};
// Titles and boxes only frame the rows, which carry their own y, so moving a group means moving
// its rows in the table as well. "Frame Layout" spans y 75 to 153 and holds five rows, 15 apart,
// from 78 to 138. The last box has no title.
constexpr Group kGroups[8] = {
    {"Frame Layout", 20, 58, 245, 20, 75, 245, 78},
    {"Animation Attributes", 20, 158, 245, 20, 175, 245, 65},
    {"Rendering Effects", 20, 248, 245, 20, 265, 245, 125},
    {"Image Dimensions", 280, 58, 225, 280, 75, 225, 100},
    {"Clipping Box", 280, 183, 225, 280, 200, 225, 80},
    {"Alpha Blending Options", 280, 291, 225, 280, 308, 225, 80},
    {"Scrolling Offset", 540, 58, 225, 540, 75, 225, 125},
    {nullptr, 0, 0, 0, 20, 405, 300, 145},
};

// gEditorFrame must lie between 0 and kLevelFrames - 1 here. The reference stays on the old frame
// when the selector moves, so fetch it again after running a slider.
PictureLevelFrame& EditedFrame() { return gEditorLevelImage.frames[gEditorFrame]; }

}  // namespace

// Reads the edited frame and changes nothing in it; each text is cut to the size passed for its
// buffer.
void FormatPictureControl(const PictureControl& c, char* label, size_t labelSize, char* value, size_t valueSize,
                          char* help, size_t helpSize) {
  PictureLevelFrame& frame = EditedFrame();
  const int source = static_cast<int>(frame.effectBlock[gEditorPicture].pictureSource);
  // The label is itself a format and receives the picture source, so it may hold at most one %d.
  // With source 7, row 38 reads "pic7.bmp"; labels without a conversion ignore the argument.
  std::snprintf(label, labelSize, c.label, source);
  if (c.intField)
    std::snprintf(value, valueSize, c.valueFormat, *c.intField(frame, gEditorPicture));
  else
    std::snprintf(value, valueSize, c.valueFormat, static_cast<double>(*c.floatField(frame, gEditorPicture)));
  // The help kind must match the conversions in the help text. A None text is printed through
  // "%s", so a percent sign in it would stay literal, while the other two kinds use the text as
  // the format.
  switch (c.helpArgs) {
    case ControlHelpArgs::None: std::snprintf(help, helpSize, "%s", c.help); break;
    case ControlHelpArgs::Picture: std::snprintf(help, helpSize, c.help, gEditorPicture); break;
    // Frame first, then picture, in the order of the text's two %d: frame 2 and picture 7 give
    // "alt frame 2 for pic7".
    case ControlHelpArgs::FrameAndPicture: std::snprintf(help, helpSize, c.help, gEditorFrame, gEditorPicture); break;
  }
}

void RunPicturePageControls(const EditorLooks& looks) {
  for (const Group& g : kGroups) {
    if (g.title) Text(g.title, g.tx, g.ty, g.tw, 20, 15, 0, true);
    gFrontEnd.DrawPanel(S(g.x), S(g.y), S(g.w), S(g.h), looks.group.underBlack, 0, 145, 1);
    gFrontEnd.DrawPanel(S(g.x), S(g.y), S(g.w), S(g.h), 0xFFFF, 0, 145, 1);
  }
  for (int i = 0; i < kPictureControlCount; ++i) {
    const PictureControl& c = kPictureControls[i];
    const Column& col = kColumns[c.column];
    // The slider runs first, so that the row shows the value it leaves,
    // and a moved "Frame Number:" switches the rows after it at once.
    if (c.intField) {
      // The table keeps its limits as floats for both kinds of row, hence the casts for an int
      // slider. EditedFrame is called inside the loop so that rows after "Frame Number:" already
      // work on the newly chosen frame.
      RunIntSlider(c.slot, col.sx, c.y + 9, 50, static_cast<int32_t>(c.min), static_cast<int32_t>(c.max),
                   c.intField(EditedFrame(), gEditorPicture), 4);
      NoteSlider(c.label, gIntSliders[c.slot], "");
    } else {
      RunFloatSlider(c.slot, col.sx, c.y + 9, 50, c.min, c.max, c.floatField(EditedFrame(), gEditorPicture), 4);
      NoteSlider(c.label, gFloatSliders[c.slot], "");
    }
    // Has to come between the slider and FormatPictureControl, which indexes the frames with this
    // value; a number outside the range falls back to frame 0.
    if (gEditorFrame < 0 || gEditorFrame >= kLevelFrames) gEditorFrame = 0;
    // The help buffer has the size of gEditorHelpText, so the copy below cuts nothing more.
    char label[256], value[64], help[sizeof gEditorHelpText];
    FormatPictureControl(c, label, sizeof label, value, sizeof value, help, sizeof help);
    // Row 38 is "Use picture -  pic%d.bmp".
    if (i == 38) std::snprintf(gEditorLabelText, sizeof gEditorLabelText, "%s", label);
    Text(label, col.lx, c.y, col.width, 20, 11, 1);
    Text(value, col.vx, c.y, 40, 20, 11, 1);
    // The first row's area is 245 wide, the whole group box, instead of its column's 122; its top
    // is the same, 78 - 3 = 75. Areas are 20 high but rows stand 15 apart, so neighbours overlap:
    // row 0 covers 75 to 95 and row 1 starts at 90.
    const bool over = i == 0 ? BobOverlapsRect(&gPointerBob, S(23), S(75), S(245), S(20))
                             : BobOverlapsRect(&gPointerBob, S(col.lx), S(c.y - 3), S(col.width), S(20));
    // Where two areas overlap, the later row overwrites the earlier one's help. With the pointer
    // over no row the text keeps what it held before, since nothing here empties it.
    if (over) std::snprintf(gEditorHelpText, sizeof gEditorHelpText, "%s", help);
  }
}
