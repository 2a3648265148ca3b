#include "tests/alloc/AllocationCount.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <map>
#include <vector>

#include <unistd.h>

#include "platform/Sanitizers.h"

namespace {

// Counting is on for this thread; `tInside` while a count is noted (taking
// an allocation's calls may itself allocate).
thread_local bool tCounting = false;
thread_local bool tInside = false;
thread_local int64_t tCount = 0;

// The places allocations came from, told apart by their innermost calls
// and kept in fixed storage: the first ones met, with how many came from
// each.
constexpr int kDepth = 40, kSites = 16, kOwn = 2, kTold = kOwn + 6;
static_assert(kSites == std::size(alloc_count::Mark{}.siteCounts));
struct Site {
  void* calls[kDepth];
  int depth = 0;
  size_t size = 0;
  int64_t count = 0;
};
thread_local Site tSites[kSites];
thread_local int tSiteCount = 0;

void Note(size_t size) {
  if (!tCounting || tInside) return;
  tInside = true;
  ++tCount;
  void* calls[kDepth];
  const int depth = backtrace(calls, kDepth);
  bool found = false;
  for (int i = 0; i < tSiteCount && !found; ++i) {
    Site& s = tSites[i];
    const int told = std::min({depth, s.depth, kTold});
    if (std::memcmp(s.calls, calls, sizeof(void*) * static_cast<size_t>(told)) == 0) {
      ++s.count;
      found = true;
    }
  }
  if (!found && tSiteCount < kSites) {
    Site& s = tSites[tSiteCount++];
    std::memcpy(s.calls, calls, sizeof(void*) * static_cast<size_t>(depth));
    s.depth = depth;
    s.size = size;
    s.count = 1;
  }
  tInside = false;
}

// backtrace() loads the unwinder the first time it runs, which allocates:
// it is run once before anything counts.
const int gUnwinderLoaded = [] {
  void* frames[2];
  return backtrace(frames, 2);
}();

}  // namespace

#if PEXMORA_ADDRESS_SANITIZER

extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*, size_t),
                                                         void (*free_hook)(const volatile void*));
namespace {
void MallocHook(const volatile void*, size_t size) { Note(size); }
void FreeHook(const volatile void*) {}
const int gHooked = __sanitizer_install_malloc_and_free_hooks(&MallocHook, &FreeHook);
}  // namespace

#else

// The C library's own allocator, under the names it keeps for a program
// that replaces the public ones.
extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* p, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
void __libc_free(void* p);

void* malloc(size_t size) {
  Note(size);
  return __libc_malloc(size);
}
void* calloc(size_t count, size_t size) {
  Note(count * size);
  return __libc_calloc(count, size);
}
void* realloc(void* p, size_t size) {
  Note(size);
  return __libc_realloc(p, size);
}
void free(void* p) { __libc_free(p); }
void* aligned_alloc(size_t alignment, size_t size) {
  Note(size);
  return __libc_memalign(alignment, size);
}
void* memalign(size_t alignment, size_t size) {
  Note(size);
  return __libc_memalign(alignment, size);
}
int posix_memalign(void** out, size_t alignment, size_t size) {
  if (alignment < sizeof(void*) || (alignment & (alignment - 1)) != 0) return EINVAL;
  Note(size);
  void* p = __libc_memalign(alignment, size);
  if (!p) return ENOMEM;
  *out = p;
  return 0;
}
}

#endif

namespace alloc_count {

void Reset() {
  tCount = 0;
  tSiteCount = 0;
}

Mark Checkpoint() {
  Mark m;
  m.count = tCount;
  m.sites = tSiteCount;
  for (int i = 0; i < tSiteCount; ++i) m.siteCounts[i] = tSites[i].count;
  return m;
}

void Rollback(const Mark& mark) {
  tCount = mark.count;
  tSiteCount = mark.sites;
  for (int i = 0; i < tSiteCount; ++i) tSites[i].count = mark.siteCounts[i];
}

void On() { tCounting = true; }
void Off() { tCounting = false; }
int64_t Count() { return tCount; }

namespace {

bool InProgram(void* address, Dl_info* info) {
  return dladdr(address, info) != 0 && info->dli_fname && std::strstr(info->dli_fname, ".so") == nullptr;
}

// The names of the functions at `addresses` in the program and their places
// in the source, as addr2line reads them from the program's own debugging
// information (one run for all of them); empty where it cannot.
std::map<void*, std::string> ProgramNames(const std::vector<void*>& addresses) {
  std::map<void*, std::string> names;
  if (addresses.empty()) return names;
  std::string command = "addr2line -a -i -C -f -e /proc/" + std::to_string(getpid()) + "/exe";
  for (void* a : addresses) {
    char hex[32];
    // A return address: the call is the instruction before it.
    std::snprintf(hex, sizeof hex, " %p", static_cast<void*>(static_cast<char*>(a) - 1));
    command += hex;
  }
  command += " 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return names;
  // Each address on a line of its own, then a function and its place for
  // each function inlined there, the innermost first.
  char line[1024];
  void* current = nullptr;
  size_t next = 0;
  std::string function;
  bool place = false;
  while (std::fgets(line, sizeof line, pipe)) {
    line[std::strcspn(line, "\n")] = '\0';
    if (!place && std::strncmp(line, "0x", 2) == 0) {
      current = next < addresses.size() ? addresses[next++] : nullptr;
      continue;
    }
    if (!place) {
      function = line;
      place = true;
      continue;
    }
    place = false;
    if (!current || function == "??") continue;
    const char* slash = std::strrchr(line, '/');
    std::string& name = names[current];
    name += (name.empty() ? "" : "\n    inlined in ") + function + " (" + (slash ? slash + 1 : line) + ")";
  }
  pclose(pipe);
  return names;
}

// The symbol the dynamic linker knows at `address`, else the bare address.
std::string DynamicName(void* address) {
  Dl_info info{};
  if (dladdr(address, &info) && info.dli_sname) {
    int status = 0;
    char* plain = abi::__cxa_demangle(info.dli_sname, nullptr, nullptr, &status);
    std::string name = status == 0 && plain ? plain : info.dli_sname;
    std::free(plain);
    return name;
  }
  char bare[64];
  std::snprintf(bare, sizeof bare, "%p", address);
  return std::string(bare) + (info.dli_fname ? std::string(" in ") + info.dli_fname : std::string());
}

}  // namespace

// The first of a site's calls that is not the counter's own: past the
// counter's two, and past the sanitizer's allocator where its hook counts.
int FirstCall(const Site& s) {
  int first = kOwn;
  for (int i = 0; i < s.depth && i < kTold + 4; ++i) {
    Dl_info info{};
    if (dladdr(s.calls[i], &info) && info.dli_fname &&
        (std::strstr(info.dli_fname, "libasan") || std::strstr(info.dli_fname, "clang_rt"))) {
      first = i + 1;
    }
  }
  return first;
}

std::string Sites() {
  if (tSiteCount == 0) return "(no allocation)";
  std::vector<void*> inProgram;
  for (int k = 0; k < tSiteCount; ++k) {
    for (int i = FirstCall(tSites[k]); i < tSites[k].depth; ++i) {
      Dl_info info{};
      if (InProgram(tSites[k].calls[i], &info)) inProgram.push_back(tSites[k].calls[i]);
    }
  }
  std::sort(inProgram.begin(), inProgram.end());
  inProgram.erase(std::unique(inProgram.begin(), inProgram.end()), inProgram.end());
  const std::map<void*, std::string> names = ProgramNames(inProgram);
  std::string out;
  for (int k = 0; k < tSiteCount; ++k) {
    const Site& s = tSites[k];
    out += std::to_string(s.count) + " allocation(s) from here (the first of " + std::to_string(s.size) +
           " bytes):\n";
    for (int i = FirstCall(s); i < s.depth; ++i) {
      const auto named = names.find(s.calls[i]);
      const std::string name = named != names.end() ? named->second : DynamicName(s.calls[i]);
      out += "  " + name + "\n";
      // The frame function's callers are the test's own.
      if (name.rfind("RunFrame()", 0) == 0 || name.find(" RunFrame() (") != std::string::npos) break;
    }
  }
  if (tSiteCount == kSites) out += "(and perhaps more places)\n";
  return out;
}

}  // namespace alloc_count
