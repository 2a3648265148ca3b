#pragma once
// Which control took a press: the press check's other half beside the
// control watch. While a record is on, each control a player presses (not
// a label, which only reads) notes itself where it is drawn, with the box it
// is drawn in, and the code that hit-tests it notes it again, under the same
// name and panel, when it acts on a press. The check presses the middle of
// each drawn box through whole frames and compares the control it pressed
// with those that took the press. Off, a note costs one test of a flag.
#include <string>
#include <utility>
#include <vector>

#include "platform/Rect.h"

struct PressNote {
  std::string name;
  std::string panel;  // the panel or overlay the control lies in; empty: the screen itself
  plat::Rect box;     // offered: as drawn; taken: the box the press was tested in
  // What tells apart controls of one name (a slider record's variable);
  // nullptr where the name and panel do.
  const void* id = nullptr;
  // A value row: under the pointer it shows its slider in its place, and a
  // press on it is that slider's.
  bool valueRow = false;
};

class PressRecord;
// While set, the notes go into it.
extern PressRecord* gPressRecord;

inline bool PressRecordOn() { return gPressRecord != nullptr; }

// A control a player presses, where the frame draws it.
void RecordPressable(const char* name, const char* panel, plat::Rect drawn, const void* id);
// The control acted on a press tested in `tested` (empty: where it is drawn).
void RecordPressTaken(const char* name, const char* panel, plat::Rect tested, const void* id);

inline void NotePressable(const char* name, const char* panel, plat::Rect drawn, const void* id = nullptr) {
  if (gPressRecord) RecordPressable(name, panel, drawn, id);
}
inline void NotePressTaken(const char* name, const char* panel, plat::Rect tested = {}, const void* id = nullptr) {
  if (gPressRecord) RecordPressTaken(name, panel, tested, id);
}
// A value row where it is drawn while the pointer is not over it.
void RecordValueRow(const char* name, const char* panel, plat::Rect drawn);
inline void NoteValueRow(const char* name, const char* panel, plat::Rect drawn) {
  if (gPressRecord) RecordValueRow(name, panel, drawn);
}
// A panel that takes every press while it shows (a press beside its
// controls answers it too): the controls of the rest of the frame, drawn
// beside it, are not the pointer's meanwhile.
void RecordPressModal(const char* panel);
inline void NotePressModal(const char* panel) {
  if (gPressRecord) RecordPressModal(panel);
}

// Holds the record off for its lifetime: what is drawn meanwhile is no
// control (a button drawn under a backdrop that covers it whole).
class PressRecordPause {
 public:
  PressRecordPause() : held_(gPressRecord) { gPressRecord = nullptr; }
  // Held off only while `off` (the controls under a veil, which take no
  // press meanwhile).
  explicit PressRecordPause(bool off) : held_(gPressRecord) {
    if (off) gPressRecord = nullptr;
  }
  ~PressRecordPause() { gPressRecord = held_; }
  PressRecordPause(const PressRecordPause&) = delete;
  PressRecordPause& operator=(const PressRecordPause&) = delete;

 private:
  PressRecord* held_;
};

// Turns a record on for its lifetime (one at a time).
class PressRecord {
 public:
  PressRecord();
  ~PressRecord();
  PressRecord(const PressRecord&) = delete;
  PressRecord& operator=(const PressRecord&) = delete;
  // The controls offered since the last Clear, each once.
  const std::vector<PressNote>& Offered() const { return offered_; }
  // The controls that took a press since the last Clear, each once.
  const std::vector<PressNote>& Taken() const { return taken_; }
  // The panel that took every press in the frames recorded (empty: none).
  const std::string& Modal() const { return modal_; }
  void Clear() {
    offered_.clear();
    taken_.clear();
    modal_.clear();
  }
  void Offer(PressNote note);
  void Take(PressNote note);
  void SetModal(std::string panel) { modal_ = std::move(panel); }

 private:
  std::vector<PressNote> offered_;
  std::vector<PressNote> taken_;
  std::string modal_;
  PressRecord* previous_;
};
