#pragma once
// The picture-level editor's blend options page: the blend tables of the
// picture on show in the frame being edited, with a live preview of one
// blend type on the picture's thumbnail.
#include "scenery/editors/EditorLooks.h"

// One frame of the page; "Exit" sets the editor back to the picture page.
void RunBlendOptionsPage(const EditorLooks& looks);
