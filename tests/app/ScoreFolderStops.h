#pragma once
// The score folder "hs" as a kill would leave it at each step of the game's
// writes that puts a file at a name or takes one away (each rename,
// exchange, side link or copy and removal, the call not made), for the
// tests that start the game again from each of them.
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/Files.h"
#include "tests/TempFolder.h"

namespace score_stops {

// The files below "hs" (their names below it) with their bytes.
using Files = std::map<std::string, std::string>;

struct FolderAccess : TempFolderTest {
  using TempFolderTest::FolderFiles;
  using TempFolderTest::WriteText;
};

inline Files ScoreFiles() { return FolderAccess::FolderFiles("hs"); }

// "hs" made to hold exactly these files.
inline void LayScoreFiles(const Files& files) {
  std::error_code ec;
  std::filesystem::remove_all("hs", ec);
  std::filesystem::create_directories("hs");
  for (const auto& [name, bytes] : files) FolderAccess::WriteText("hs/" + name, bytes);
}

// A file's bytes in a snapshot; empty when it is not there.
inline std::string Bytes(const Files& files, const std::string& name) {
  const auto it = files.find(name);
  return it == files.end() ? std::string() : it->second;
}

struct Stop {
  std::string step;  // the step the write was stopped before
  Files files;       // "hs" as the stop leaves it
};

inline std::vector<Stop>* gStops = nullptr;
inline bool (*gGate)() = nullptr;
inline std::thread::id gTaker;  // the thread whose writes are stopped: the game's

inline int TakeStop(const char* step) {
  const std::string_view s(step);
  if (gStops && std::this_thread::get_id() == gTaker && (!gGate || gGate()) &&
      (s == "rename" || s == "exchange" || s == "link aside" || s == "name copy" || s == "remove file")) {
    Files now = ScoreFiles();
    if (gStops->back().files != now) gStops->push_back({step, std::move(now)});
  }
  return 0;
}

// From now on, each such step that this thread takes while `gate` says so (always without
// one) adds a stop to `stops`, unless "hs" is still as the last stop left
// it. The first stop is "hs" as it stands now.
inline void TakeStops(std::vector<Stop>* stops, bool (*gate)() = nullptr) {
  stops->assign(1, Stop{"nothing yet", ScoreFiles()});
  gStops = stops;
  gGate = gate;
  gTaker = std::this_thread::get_id();
  plat::SetWriteStepHook(TakeStop);
}

// No more stops; the last one is "hs" as it stands now (when it differs).
inline void StopTakingStops() {
  plat::SetWriteStepHook(nullptr);
  if (gStops && gStops->back().files != ScoreFiles()) gStops->push_back({"nothing: the writes are done", ScoreFiles()});
  gStops = nullptr;
  gGate = nullptr;
}

// The steps of the stops after the first, in order.
inline std::vector<std::string> Steps(const std::vector<Stop>& stops) {
  std::vector<std::string> steps;
  for (size_t i = 1; i < stops.size(); ++i) steps.push_back(stops[i].step);
  return steps;
}

}  // namespace score_stops
