#pragma once
// The shared state as a test process has it before its first test, put
// back before every test: what the start-up made is let go of as the way
// out lets go of it, the large static objects are built again, the plain
// words the headers share (the frame's latches, the notice, the screens'
// phases, the settings) take their start values, and the working folder,
// the environment and the random sequence are as they were. Tests of one
// program then meet the state that each of them meets when it runs alone.
namespace testsupport {

// Takes the start state down; called once, before the first test.
void RecordStartState();
// Puts the start state back; called before every test.
void ResetSharedState();

}  // namespace testsupport
