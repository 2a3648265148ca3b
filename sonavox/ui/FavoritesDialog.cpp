// "Favorite Options": the favourite count of what plays, the favourites mode
// and "Clear All Favorites".
#include <memory>
#include <string>
#include <vector>

#include "sonavox/Dialogs.h"
#include "sonavox/SongChoice.h"
#include "sonavox/ui/OptionDialogs.h"

namespace sonavox::ui {

// Everything shown is read again each second or after an edit, so the dialog follows a change of
// song while it stays open.
Dialog* OpenFavoritesDialog(GtkWindow* owner) {
  Dialog* d = MakeDialog("Favorite Options", 540, 288, false, owner);
  if (!d) return nullptr;
  GtkWidget* count = CreateSpinEdit(d, 1015, 1016, 130, 80, 80, 1000, CurrentFavoriteCountValue(),
                                    [d](const std::string& text) {
                                      FavoriteCountChanged(text);
                                      RepaintDialog(d);
                                    });
  // The button does not exist yet when its callback is built, so the callback holds a shared slot
  // that is filled right after AddButton returns. The slot is freed with the last copy of the
  // callback.
  auto modeButton = std::make_shared<GtkWidget*>(nullptr);
  GtkWidget* mode = AddButton(d, 1100, FavoriteModeCaption(gFavoriteFilter), 300, 75, 150, 30, [modeButton] {
    CycleFavoriteMode();
    gtk_button_set_label(GTK_BUTTON(*modeButton), FavoriteModeCaption(gFavoriteFilter));
  });
  *modeButton = mode;
  gtk_widget_set_can_default(mode, TRUE);
  gtk_window_set_default(GTK_WINDOW(d->window), mode);
  AddButton(d, 3011, "Clear All Favorites", 20, 110, 200, 30, [] { ClearAllFavorites(); });
  AddButton(d, 3007, "Exit", 300, 110, 150, 30, [d] { CloseDialog(d); });
  StartDialogTimer(d, 1000, [d, count] {
    // While the radio plays, the field is left as it is. Otherwise the current count replaces its
    // text, and a changed text passes through FavoriteCountChanged like typed input.
    if (!gRadioPlaying) SetFieldText(count, std::to_string(CurrentFavoriteCountValue()));
    RepaintDialog(d);
  });
  // Called at each paint, so FavoriteTitleText is asked anew and the title keeps up.
  d->labels = [] {
    return std::vector<DialogLabel>{
        {FavoriteTitleText(), 10, 12, 470, 50, 20, true, 1, true, false, true},
        {"Favorite Count:", 10, 80, 250, 20, 18, true},
        {"The Favorite Count lets you multiply how often this song appears in your playlists and recommendations. "
         "Setting it to 10 is like having 10 copies of the song, while 100 acts like 100 copies. The higher the "
         "count, the more frequently this song will be prioritized for you.",
         10, 160, 470, 80, 16, false, 0, false, true},
    };
  };
  return d;
}

}  // namespace sonavox::ui
