#pragma once
// The weighted song list of both engines: every song of every folder once, a
// favourite once more for each of its favourite counts.
#include <algorithm>
#include <cstdint>
#include <vector>

namespace musiccore {

// How often a song stands in the list (capped, so that a count from a
// damaged file cannot fill the memory).
inline int64_t WeightedTimes(int32_t isFavorite, int32_t favoriteCount, int64_t cap) {
  int64_t times = 1;
  if (isFavorite == 1) times = favoriteCount < 0 ? 0 : int64_t{favoriteCount} + 1;
  return std::min(times, cap);
}

// Folders: a range of records with `songs`, each song with isFavorite and
// favoriteCount. Ref: {folder, song} constructible from two int32_t.
template <typename Ref, typename Folders>
std::vector<Ref> BuildWeightedList(const Folders& folders, int64_t cap) {
  std::vector<Ref> list;
  int32_t f = 0;
  for (const auto& folder : folders) {
    int32_t s = 0;
    for (const auto& song : folder.songs) {
      const int64_t times = WeightedTimes(song.isFavorite, song.favoriteCount, cap);
      for (int64_t k = 0; k < times; ++k) list.push_back(Ref{f, s});
      ++s;
    }
    ++f;
  }
  return list;
}

}  // namespace musiccore
