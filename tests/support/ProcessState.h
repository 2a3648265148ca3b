#pragma once
// What a test process has apart from the program's own state: its working
// folder and its environment, taken down before the first test and put back
// before each test.
namespace testsupport {

void RecordProcessState();
void PutProcessStateBack();

}  // namespace testsupport
