#include "platform/audio/SharedLibrary.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace plat::audio {

namespace {

struct OpenLibrary {
  const char* soname;
  void* handle;
};

// A handful of libraries at most; kept open for the life of the process.
constexpr int kMaxLibraries = 16;
OpenLibrary gLibraries[kMaxLibraries];
int gLibraryCount = 0;
std::mutex gLibraryMutex;

[[noreturn]] void Missing(const char* what, const char* name) {
  const char* reason = dlerror();
  std::fprintf(stderr, "Cannot load %s %s: %s\n", what, name, reason ? reason : "not found");
  std::abort();
}

void* Open(const char* soname) {
  for (int i = 0; i < gLibraryCount; ++i)
    if (std::strcmp(gLibraries[i].soname, soname) == 0) return gLibraries[i].handle;
  void* handle = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
  if (!handle) Missing("the library", soname);
  if (gLibraryCount < kMaxLibraries) gLibraries[gLibraryCount++] = {soname, handle};
  return handle;
}

}  // namespace

void* LibrarySymbolIfAny(const char* soname, const char* symbol) {
  std::lock_guard<std::mutex> lock(gLibraryMutex);
  void* handle = Open(soname);
  dlerror();
  // A handle's lookup also searches the libraries it depends on.
  return dlsym(handle, symbol);
}

void* LibrarySymbol(const char* soname, const char* symbol) {
  void* address = LibrarySymbolIfAny(soname, symbol);
  if (!address) Missing("the function", symbol);
  return address;
}

}  // namespace plat::audio
