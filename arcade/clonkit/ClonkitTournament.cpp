// The tournament's bookkeeping: a finished level is marked done in the slot
// with its split, or the record level's time closes the total; the whole
// record is then written to "CKTournSave.ckt".
#include <algorithm>

#include "arcade/ClonkitRuns.h"
#include "arcade/Tournament.h"
#include "arcade/clonkit/Clonkit.h"
#include "platform/Files.h"

bool RecordTournamentLevel(int level, float clock, int ballsLost) {
  TournamentSlot& slot = gTournamentSave.slots[std::clamp(gTournamentSlot, 0, 2)];
  if (level >= 0 && level < kClonkitLevels) {
    slot.levelDone[level] = 1;
    slot.splits[level] = clock;
  }
  slot.totalTime += clock;
  slot.ballsLost += static_cast<uint32_t>(std::max(ballsLost, 0));
  if (WriteTournamentSave()) return true;
  plat::ReportWriteFailure(plat::ResolvePath("CKTournSave.ckt"));
  return false;
}
