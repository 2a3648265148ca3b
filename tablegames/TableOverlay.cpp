// Ctrl+A's overlay over a card table: where the pointer is its.
#include "tablegames/TableOverlay.h"

#include "engine/PressRecord.h"
#include "options/ArenaCameraOptions.h"

bool PointerOnTableOverlay() { return ArenaCameraOverlayOverScreen() && PointerOnArenaCameraOverlay(); }

bool TableOverlayMeets(const plat::Rect& box) { return ArenaCameraOverlayMeets(box); }

void NoteTablePressable(const char* name, const char* panel, plat::Rect box, const void* id) {
  if (PressRecordOn() && !TableOverlayMeets(box)) RecordPressable(name, panel, box, id);
}
