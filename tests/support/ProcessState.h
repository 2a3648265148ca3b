#pragma once
// What a test process has apart from the program's own state: its working
// folder, its environment and a noted stop signal, taken down before the
// first test and put back before each test.
namespace testsupport {

void RecordProcessState();
void PutProcessStateBack();

}  // namespace testsupport
