// Sonavox's shared state for its tests: every global of the program at its
// start value and the audio output closed, as the program has them before
// its start-up.
#include "sonavox/Playback.h"
#include "sonavox/Shell.h"
#include "tests/support/ProcessState.h"
#include "tests/support/SharedState.h"

namespace testsupport {

void RecordStartState() { RecordProcessState(); }

void ResetSharedState() {
  PutProcessStateBack();
  // The start-up opens the mixer and only the way out closes it.
  sonavox::FreeAudio();
  sonavox::ResetProgramState();
}

}  // namespace testsupport
