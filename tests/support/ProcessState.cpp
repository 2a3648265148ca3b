/*
 * Takes one snapshot of the working folder and the environment and later restores both from it, so
 * recording must come first: an empty snapshot would clear every variable.
 */
#include "tests/support/ProcessState.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>

#include "platform/StopRequest.h"

extern char** environ;

namespace testsupport {
namespace {

std::filesystem::path gStartFolder;
std::map<std::string, std::string> gStartEnvironment;

std::map<std::string, std::string> Environment() {
  std::map<std::string, std::string> vars;
  for (char** e = environ; e && *e; ++e) {
    // Splits at the first equals sign, so A=b=c gives the name A and the value b=c.
    const char* eq = std::strchr(*e, '=');
    if (!eq) continue;
    vars.emplace(std::string(*e, static_cast<size_t>(eq - *e)), std::string(eq + 1));
  }
  return vars;
}

}  // namespace

void RecordProcessState() {
  gStartFolder = std::filesystem::current_path();
  gStartEnvironment = Environment();
}

void PutProcessStateBack() {
  std::error_code ec;
  std::filesystem::current_path(gStartFolder, ec);
  // A copy, because unsetenv and setenv change environ, which must not be walked meanwhile.
  const auto now = Environment();
  for (const auto& entry : now) {
    if (!gStartEnvironment.count(entry.first)) unsetenv(entry.first.c_str());
  }
  for (const auto& [name, value] : gStartEnvironment) {
    const auto it = now.find(name);
    if (it == now.end() || it->second != value) setenv(name.c_str(), value.c_str(), 1);
  }
  // A stop signal a test sent (or asked for) ends with that test.
  plat::ClearStopSignal();
}

}  // namespace testsupport
