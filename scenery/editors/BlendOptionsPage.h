#pragma once
// The picture-level editor's blend options page: the blend tables of the
// picture on show in the frame being edited, with a live preview of one
// blend type on the picture's thumbnail.
#include <cstdint>

#include "engine/Bob.h"
#include "scenery/PictureLevel.h"
#include "scenery/editors/EditorLooks.h"

// Tables of a frame's blend block, in file order.
constexpr int kBlendTables = 8;
// Blend types that the page lists (the engine's blend modes 0..25).
constexpr int kBlendTypes = 26;
// The tabs: which blend table the rows and the "all" sliders edit.
constexpr int kBlendTabs = 5;

extern int32_t gBlendTab;            // 0 use, 1 speed max, 2 speed min, 3 alpha max, 4 alpha min
extern int32_t gBlendPreviewType;    // blend type shown on the preview
extern int32_t gBlendAllValue;       // "All Sliders"
extern int32_t gBlendUsedValue;      // "All Used Blends"
extern int32_t gBlendPreviewAlpha;   // the preview's strength, not stored in the level
extern int32_t gBlendPreviewSpeed;   // the preview colour's speed, not stored in the level
extern int32_t gBlendPreviewRebuild; // 1: the preview BOB is made again before its next use
// The thumbnail recoloured by the preview's blend type; it keeps its
// surfaces between visits of the page.
extern BOB gBlendPreviewBob;

// "Copy All Frames": the eight blend rows of one picture, held in every
// picture slot, laid out like a frame's blend block.
struct BlendClipboard {
  int32_t tables[kBlendTables][kLevelPictures][kBlendColumns];
  uint32_t full;
};
extern BlendClipboard gBlendClipboard;
// "Copy Single Frame": one row of one table.
struct BlendRowClipboard {
  int32_t row[kBlendColumns];
  uint32_t full;
};
extern BlendRowClipboard gBlendRowClipboard;

// Blend table t (0..7, file order) of a frame.
int32_t (&BlendTableOf(PictureLevelFrame& frame, int table))[kLevelPictures][kBlendColumns];
// The blend table that tab `tab` edits.
int BlendTableOfTab(int tab);

// One frame of the page; "Exit" sets the editor back to the picture page.
void RunBlendOptionsPage(const EditorLooks& looks);
// Releases the preview BOB; the page makes it again when it next shows.
void ReleaseBlendPreview();
