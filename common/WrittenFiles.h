#pragma once
// Every file the game writes, in one list: where it lies and how it is named.
// Each is written whole to a temporary file beside it and renamed; a write
// killed between the two leaves the temporary (".<name>.XXXXXX") behind. The
// game removes the ones a minute old (no write in progress takes that long)
// at start-up and after it scans a folder of its own.
#include <string_view>

constexpr int kStaleTemporarySeconds = 60;

// Removes the stale temporaries of every file of the list; with a folder
// (as the game names it: "GameTypes", "cardforge"), only of the files that
// lie in it or below it. Returns how many were removed.
int RemoveStaleGameTemporaries(std::string_view folder = {});
