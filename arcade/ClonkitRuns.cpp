/*
 * Loads a brick level file whole into gBonusLevelImage, decodes run records and split times from
 * it by byte offset, and writes the tournament save. ReadBonusLevel has to succeed before
 * ReadSplitRun and SplitTime return recorded values: over the image's initial zeros they give
 * unused runs and times of 0.
 */
#include "arcade/ClonkitRuns.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "arcade/Tournament.h"
#include "platform/Files.h"

uint8_t gBonusLevelImage[kBrickLevelSize];
int32_t gSplitTarget = 0;

namespace {

constexpr size_t kRunTable = 801144;   // ten records of 264 bytes
constexpr size_t kRunRecord = 264;
constexpr size_t kRunTime = 260;
constexpr size_t kSplitTable = 906468;  // per run 10,004 bytes, per level pair 200
constexpr size_t kSplitRunStride = 10004;
constexpr size_t kSplitLevelStride = 200;

float FiniteAt(size_t offset) {
  float v;
  std::memcpy(&v, gBonusLevelImage + offset, sizeof v);
  return std::isfinite(v) ? v : 0.0f;
}

}  // namespace

int ReadBonusLevel() {
  // One byte more than a level, so that a long file shows itself; a file of
  // another length is not the record level: said once, the image kept.
  const auto bytes = plat::ReadFileBytes(plat::ResolvePath("bo_level81.bol"), kBrickLevelSize + 1);
  if (!bytes) return 0;
  if (bytes->size() != kBrickLevelSize) {
    static bool said = false;
    if (!said) {
      std::fprintf(stderr, "bo_level81.bol is %s than a brick level (%zu bytes): the recorded runs are not read.\n",
                   bytes->size() < kBrickLevelSize ? "shorter" : "longer", kBrickLevelSize);
      said = true;
    }
    return 0;
  }
  std::memcpy(gBonusLevelImage, bytes->data(), kBrickLevelSize);
  return 1;
}

SplitRun ReadSplitRun(int run) {
  SplitRun r;
  if (run < 0 || run >= kSplitRuns) return r;
  const size_t at = kRunTable + static_cast<size_t>(run) * kRunRecord;
  uint32_t used;
  std::memcpy(&used, gBonusLevelImage + at, sizeof used);
  r.used = used != 0;
  // Copies 255 of the 256 name bytes; the last keeps the zero that SplitRun starts with, which
  // ends even a full name.
  std::memcpy(r.name, gBonusLevelImage + at + 4, sizeof r.name - 1);
  r.time = FiniteAt(at + kRunTime);
  return r;
}

float SplitTime(int run, int level) {
  if (run < 0 || run >= kSplitRuns || level < 0 || level >= kClonkitLevels) return 0.0f;
  // Levels 40 apart share one entry, the upper one 4 bytes in: run 2, level 45 gives pair 5 and
  // offset 906468 + 20008 + 1000 + 4 = 927480.
  const size_t pair = static_cast<size_t>(level % 40);
  const size_t at = kSplitTable + static_cast<size_t>(run) * kSplitRunStride +
                    pair * kSplitLevelStride + (level >= 40 ? 4 : 0);
  return FiniteAt(at);
}

bool WriteTournamentSave() {
  // The structure's raw bytes are the file's format, so a change to its layout changes the file.
  return plat::WriteFileAtomic(plat::ResolvePath("CKTournSave.ckt"), &gTournamentSave,
                               sizeof gTournamentSave);
}
