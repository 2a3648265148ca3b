#pragma once
// The picture page's settings: one slider row per setting of the picture on
// show in the frame being edited, grouped in titled boxes, plus "Frame
// Number:", which picks the frame every other row edits.
#include <cstddef>
#include <cstdint>

#include "scenery/PictureLevel.h"
#include "scenery/editors/EditorLooks.h"

// Where a row's help line takes its numbers from.
enum class ControlHelpArgs { None, Picture, FrameAndPicture };

struct PictureControl {
  const char* label;       // "Use picture -  pic%d.bmp" takes the picture source
  int32_t* (*intField)(PictureLevelFrame& frame, int picture);  // null for a float row
  float* (*floatField)(PictureLevelFrame& frame, int picture);
  float min, max;
  int slot;                // the int or float slider slot
  int column;              // 0 left, 1 middle, 2 right, 3 the bottom-left box
  int y;                   // the label's line
  const char* valueFormat;
  const char* help;
  ControlHelpArgs helpArgs;
};

constexpr int kPictureControlCount = 44;
extern const PictureControl kPictureControls[kPictureControlCount];

// The label printed into gEditorLabelText each frame.
extern char gEditorLabelText[256];

// The row's label, value and help line for the picture and frame on show.
void FormatPictureControl(const PictureControl& control, char* label, size_t labelSize, char* value,
                          size_t valueSize, char* help, size_t helpSize);

// One frame of the group boxes and every row, in table order: each slider
// edits its field in place, and a hovered row writes its help line.
void RunPicturePageControls(const EditorLooks& looks);
