// The record of the controls a frame offers to the pointer and of those that
// took a press, kept while a check asks for it.
#include "engine/PressRecord.h"

#include <utility>

PressRecord* gPressRecord = nullptr;

namespace {

// valueRow is not compared, so of two notes that differ only in it, the first one added stays.
bool Same(const PressNote& a, const PressNote& b) {
  return a.name == b.name && a.panel == b.panel && a.id == b.id && a.box.left == b.box.left &&
         a.box.top == b.box.top && a.box.right == b.box.right && a.box.bottom == b.box.bottom;
}

// Keeps the order of first arrival; a control drawn at the same place in several frames is noted
// once, but one that moved is noted again.
void AddOnce(std::vector<PressNote>& notes, PressNote note) {
  for (const PressNote& n : notes)
    if (Same(n, note)) return;
  notes.push_back(std::move(note));
}

}  // namespace

// The record set before is put back by the destructor, so nested records must end in reverse
// order.
PressRecord::PressRecord() : previous_(gPressRecord) { gPressRecord = this; }
PressRecord::~PressRecord() { gPressRecord = previous_; }

void PressRecord::Offer(PressNote note) { AddOnce(offered_, std::move(note)); }
void PressRecord::Take(PressNote note) { AddOnce(taken_, std::move(note)); }

void RecordPressable(const char* name, const char* panel, plat::Rect drawn, const void* id) {
  // An empty box has no middle to press.
  if (!gPressRecord || drawn.Empty()) return;
  gPressRecord->Offer(PressNote{name ? name : "", panel ? panel : "", drawn, id});
}

void RecordValueRow(const char* name, const char* panel, plat::Rect drawn) {
  if (!gPressRecord || drawn.Empty()) return;
  PressNote note{name ? name : "", panel ? panel : "", drawn, nullptr};
  note.valueRow = true;
  gPressRecord->Offer(std::move(note));
}

void RecordPressTaken(const char* name, const char* panel, plat::Rect tested, const void* id) {
  if (!gPressRecord) return;
  // An empty box is kept here, unlike in the offers, because callers may leave it out.
  gPressRecord->Take(PressNote{name ? name : "", panel ? panel : "", tested, id});
}

void RecordPressModal(const char* panel) {
  if (gPressRecord) gPressRecord->SetModal(panel ? panel : "");
}
