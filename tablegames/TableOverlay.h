#pragma once
// Ctrl+A's arena-and-camera overlay over a card or board table. The table
// keeps running and drawing under it; where the overlay's boxes lie, the
// pointer is the overlay's: a table's control there is neither lit nor
// pressed, and it is not offered for a press while the overlay lies over any
// of it. A press held since the pointer lay on the overlay is the overlay's,
// also where the pointer has left it. The controls clear of it take their
// presses as ever. Where the overlay is not drawn over the screen (the
// editors hub paints over its place), nothing of the table waits.
#include "platform/Rect.h"

// The overlay lies over the table and the pointer on what it drew.
bool PointerOnTableOverlay();
// The overlay lies over the table and what it drew meets the box.
bool TableOverlayMeets(const plat::Rect& box);
// A control of the table for the press record, unless the overlay lies
// over it.
void NoteTablePressable(const char* name, const char* panel, plat::Rect box, const void* id = nullptr);
// A mouse button held since the pointer lay on the overlay over the table
// (PressHeldOnArenaCameraOverlay): a table that takes its clicks by
// gClickReady takes none of that press. Such a table asks it at the start of
// each of its frames as well, so that it sees every frame of a press.
bool TablePressOnOverlay();
