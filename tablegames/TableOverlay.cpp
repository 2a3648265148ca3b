// Ctrl+A's overlay over a card or board table: where the pointer is its.
#include "tablegames/TableOverlay.h"

#include "engine/PressRecord.h"
#include "options/ArenaCameraOptions.h"

bool PointerOnTableOverlay() { return PointerOnArenaCameraOverlayOverScreen(); }

bool TableOverlayMeets(const plat::Rect& box) { return ArenaCameraOverlayMeets(box); }

void NoteTablePressable(const char* name, const char* panel, plat::Rect box, const void* id) {
  if (PressRecordOn() && !TableOverlayMeets(box)) RecordPressable(name, panel, box, id);
}

bool TablePressOnOverlay() { return PressHeldOnArenaCameraOverlay(); }
