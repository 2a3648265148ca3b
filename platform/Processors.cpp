#include "platform/Processors.h"

#include <dirent.h>
#include <sched.h>
#include <sys/types.h>

#include <cerrno>
#include <cstdlib>

namespace plat {

namespace {

// 1 when the thread runs within the mask after the call, 0 when it does
// not (none of its processors lies in the mask, or the system refused).
int RestrictThread(pid_t tid, uint64_t mask) {
  cpu_set_t given;
  CPU_ZERO(&given);
  if (sched_getaffinity(tid, sizeof given, &given) != 0) return errno == ESRCH ? 1 : 0;  // gone meanwhile
  cpu_set_t kept;
  CPU_ZERO(&kept);
  for (int cpu = 0; cpu < 64; ++cpu) {
    if (((mask >> cpu) & 1) != 0 && CPU_ISSET(cpu, &given)) CPU_SET(cpu, &kept);
  }
  if (CPU_COUNT(&kept) == 0) return 0;
  if (CPU_EQUAL(&kept, &given)) return 1;
  if (sched_setaffinity(tid, sizeof kept, &kept) == 0) return 1;
  return errno == ESRCH ? 1 : 0;
}

}  // namespace

int RestrictProcessAffinity(uint64_t mask) {
  // Linux keeps a set for each thread: every thread there is now is
  // restricted, as the whole process would be by one call elsewhere.
  DIR* tasks = opendir("/proc/self/task");
  if (tasks == nullptr) return RestrictThread(0, mask);
  int all = 1;
  while (const dirent* entry = readdir(tasks)) {
    char* end = nullptr;
    const long tid = std::strtol(entry->d_name, &end, 10);
    if (end == entry->d_name || *end != '\0' || tid <= 0) continue;
    if (RestrictThread(static_cast<pid_t>(tid), mask) == 0) all = 0;
  }
  closedir(tasks);
  return all;
}

}  // namespace plat
