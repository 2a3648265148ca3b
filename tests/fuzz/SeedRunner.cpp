// Runs fuzz targets without a fuzzing engine: every seed, then plain
// variations of it (cut short at several lengths, single bytes set to 0x00,
// 0xFF or with the top bit turned), so that a build without libFuzzer still
// sends every loader its bad forms. With --write-seeds DIR it writes each
// target's seeds into DIR/<target>/ (emptied first) as a starting corpus for
// libFuzzer.
//   fuzz_seeds [--write-seeds DIR] [TARGET...]   (no TARGET: all of them)
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/fuzz/FuzzTarget.h"

namespace {

int RunSeeds(const fuzz::Target& t) {
  int runs = 0;
  auto run = [&](const fuzz::Bytes& b) {
    t.run(b.data(), b.size());
    ++runs;
  };
  const std::vector<fuzz::Bytes> seeds = t.seeds();
  for (const fuzz::Bytes& seed : seeds) {
    run(seed);
    const size_t n = seed.size();
    for (size_t cut : {size_t{0}, size_t{1}, size_t{4}, n / 4, n / 2, n - std::min(n, size_t{1}),
                       n - std::min(n, size_t{7})}) {
      if (cut < n) run(fuzz::Bytes(seed.begin(), seed.begin() + static_cast<long>(cut)));
    }
    // At most 48 places, spread over the seed, the first 64 bytes each.
    std::vector<size_t> places;
    for (size_t i = 0; i < std::min(n, size_t{64}); ++i) places.push_back(i);
    for (size_t k = 1; n > 64 && k <= 16; ++k) places.push_back(64 + (n - 64) * k / 17);
    if (places.size() > 48) {
      std::vector<size_t> some;
      for (size_t k = 0; k < 48; ++k) some.push_back(places[k * places.size() / 48]);
      places = some;
    }
    for (size_t at : places) {
      for (int how = 0; how < 3; ++how) {
        fuzz::Bytes v = seed;
        v[at] = how == 0 ? 0x00 : how == 1 ? 0xFF : static_cast<uint8_t>(v[at] ^ 0x80);
        run(v);
      }
    }
  }
  std::printf("%s: %zu seeds, %d inputs, no fault\n", t.name, seeds.size(), runs);
  return 0;
}

void WriteSeeds(const fuzz::Target& t, const std::string& dir) {
  namespace fs = std::filesystem;
  const fs::path folder = fs::path(dir) / t.name;
  // The fuzzer adds what it finds to the folder: an earlier run's finds are
  // dropped, so that every run starts from the seeds alone and takes as long.
  fs::remove_all(folder);
  fs::create_directories(folder);
  int k = 0;
  for (const fuzz::Bytes& seed : t.seeds()) {
    std::ofstream out(folder / ("seed-" + std::to_string(k++)), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(seed.data()), static_cast<std::streamsize>(seed.size()));
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::string seedDir;
  std::vector<std::string> names;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--write-seeds") == 0 && i + 1 < argc) seedDir = argv[++i];
    else names.push_back(argv[i]);
  }
  // The working folder is taken by the targets; paths given are made whole first.
  if (!seedDir.empty()) seedDir = std::filesystem::absolute(seedDir).string();
  int ran = 0;
  for (const fuzz::Target& t : fuzz::Targets()) {
    if (!names.empty() && std::find(names.begin(), names.end(), t.name) == names.end()) continue;
    if (!seedDir.empty()) WriteSeeds(t, seedDir);
    else RunSeeds(t);
    ++ran;
  }
  if (ran == 0 || (!names.empty() && ran != static_cast<int>(names.size()))) {
    std::fprintf(stderr, "fuzz_seeds: no such target\n");
    return 2;
  }
  return 0;
}
