// "Radio Option": the song-choice ratios with their live shares, the play
// windows, the cross-fade, the sound-font rotation and the repeat interval.
#include <memory>
#include <string>
#include <vector>

#include "sonavox/Dialogs.h"
#include "sonavox/ui/OptionDialogs.h"

namespace sonavox::ui {

Dialog* OpenRadioDialog(GtkWindow* owner) {
  Dialog* d = MakeDialog("Radio Option", 570, 320, true, owner);
  if (!d) return nullptr;
  auto fields = std::make_shared<std::vector<GtkWidget*>>();
  for (int i = 0; i < kRadioFieldCount; ++i) {
    const RadioField& f = kRadioFields[i];
    fields->push_back(CreateSpinEdit(d, f.editId, f.spinId, f.x, f.y, 50, f.max, RadioFieldOpenValue(i),
                                     [d, i](const std::string& text) {
                                       RadioFieldChanged(i, text);
                                       RepaintDialog(d);
                                     }));
  }
  d->closing = [fields] {
    std::vector<std::string> texts;
    for (GtkWidget* e : *fields) texts.push_back(FieldText(e));
    RadioDialogClosing(texts);
  };
  AddButton(d, 3007, "Exit", 280, 187, 250, 30, [d] { CloseDialog(d); });
  d->labels = [] {
    std::vector<DialogLabel> labels;
    for (int i = 0; i < kRadioFieldCount; ++i) {
      const RadioField& f = kRadioFields[i];
      labels.push_back({RadioFieldLabel(i), f.x == 200 ? 10 : 280, f.y, 250, 20, 18, true});
    }
    // The text is a string of its own rather than a literal in the braces:
    // GCC 12 reads the move of such a long literal's string into the vector
    // as a copy past its end (a false -Warray-bounds in optimised builds).
    static const std::string kHelp =
        "Radio Mode allows you to set custom playback ratios for MIDI, MP3, Tracker, and Favorite "
        "songs. Adjust the minimum and maximum duration to play randomized song segments with a "
        "smooth crossfade transition between tracks.";
    labels.push_back({kHelp, 10, 220, 530, 100, 16, false, 0, false, true});
    return labels;
  };
  RepaintDialog(d);
  return d;
}

}  // namespace sonavox::ui
