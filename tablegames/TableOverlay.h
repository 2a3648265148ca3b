#pragma once
// Ctrl+A's arena-and-camera overlay over a card table. The table keeps
// running and drawing under it; where the overlay's boxes lie, the pointer
// is the overlay's: a table's control there is neither lit nor pressed, and
// it is not offered for a press while the overlay lies over any of it.
#include "platform/Rect.h"

// The overlay lies over the table and the pointer on what it drew.
bool PointerOnTableOverlay();
// The overlay lies over the table and what it drew meets the box.
bool TableOverlayMeets(const plat::Rect& box);
// A control of the table for the press record, unless the overlay lies
// over it.
void NoteTablePressable(const char* name, const char* panel, plat::Rect box, const void* id = nullptr);
