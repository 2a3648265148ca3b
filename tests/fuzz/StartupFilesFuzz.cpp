// The start-up files that WinMain reads before the window exists:
// "dorninfo.zel", "partfx.pfx" and "GvRkBm.hs", each holding the input.
#include "app/Shell.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {

void Run(const uint8_t* data, size_t size) {
  fuzz::FreshRunFolder();
  for (const char* name : {"dorninfo.zel", "partfx.pfx", "GvRkBm.hs"}) fuzz::WriteFile(name, data, size);
  ReadEarlyStartupFiles();
  ReadStartupBlock();
  if (gBuiltinClonkitLevels < 0 || gBuiltinClonkitLevels > kMaxBuiltinClonkitLevels) __builtin_trap();
}

std::vector<fuzz::Bytes> Seeds() {
  fuzz::Bytes values;
  for (int v = 1; v <= 20; ++v) {
    for (int b = 0; b < 4; ++b) values.push_back(static_cast<uint8_t>(b == 0 ? v * 11 : 0));
  }
  return {fuzz::Bytes{12, 0, 0, 0}, values, fuzz::Bytes{0xFF, 0xFF, 0xFF, 0x7F, 1}};
}

}  // namespace

PEXMORA_FUZZ_TARGET(startup_files, Run, Seeds);
