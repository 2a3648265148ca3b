#pragma once
// The option pages' pictures (ZelArt/Options): the tab column and exit
// labels, the page buttons and player-column buttons, the Back bar, the
// ghost-mode rows, arrows, seat tags, the preview frame, the computer-player,
// camera and sound page art, the slider end buttons and the colour page's
// strips. Labels are rendered through FreeType from Liberation Sans Bold.
#include <filesystem>

// Writes every option page picture under the run folder; false when the
// face cannot be opened or a file cannot be written.
bool MakeOptionPageArt(const std::filesystem::path& root);
