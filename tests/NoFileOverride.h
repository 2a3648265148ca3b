#pragma once
// File permissions that hold for the test even when it runs as root: while
// one of these lives, the calling thread works without the capabilities that
// let root read and write past a file's mode bits (CAP_DAC_OVERRIDE and
// CAP_DAC_READ_SEARCH), so a read-only or unreadable fixture is what it says.
// An ordinary user has neither capability, and nothing changes.
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

class NoFileOverride {
 public:
  NoFileOverride() {
    if (Get(data_)) {
      __user_cap_data_struct lowered[2] = {data_[0], data_[1]};
      lowered[0].effective &= ~(Bit(CAP_DAC_OVERRIDE) | Bit(CAP_DAC_READ_SEARCH));
      active_ = Set(lowered);
      ok_ = active_ || geteuid() != 0;
    }
  }
  ~NoFileOverride() {
    if (active_) Set(data_);
  }
  NoFileOverride(const NoFileOverride&) = delete;
  NoFileOverride& operator=(const NoFileOverride&) = delete;

  // False when the permissions cannot be made to hold (root that may not
  // lower its own capabilities): a test then has nothing to show.
  bool Holds() const { return ok_; }

 private:
  static __u32 Bit(int cap) { return 1u << cap; }
  static bool Get(__user_cap_data_struct* data) {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    return syscall(SYS_capget, &header, data) == 0;
  }
  static bool Set(const __user_cap_data_struct* data) {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    return syscall(SYS_capset, &header, data) == 0;
  }

  __user_cap_data_struct data_[2] = {};
  bool active_ = false;
  bool ok_ = false;
};
