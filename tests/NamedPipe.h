#pragma once
// A named pipe standing where the game expects a file, with bytes coming
// into it: the test holds both of its ends, and a feeder thread writes up to
// `bytes` bytes of 0x5A as a reader makes room. A reader that wrongly reads
// the pipe gets its bytes instead of waiting for ever; Taken() tells how many
// it took.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

class NamedPipe {
 public:
  NamedPipe(const std::string& path, size_t bytes) : total_(bytes) {
    if (mkfifo(path.c_str(), 0644) != 0) return;
    fd_ = ::open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (fd_ >= 0) feeder_ = std::thread([this] { Feed(); });
  }
  ~NamedPipe() {
    Stop();
    if (fd_ >= 0) ::close(fd_);
  }
  NamedPipe(const NamedPipe&) = delete;
  NamedPipe& operator=(const NamedPipe&) = delete;

  bool Made() const { return fd_ >= 0; }

  // Stops the feeding; the bytes that someone else read from the pipe.
  size_t Taken() {
    Stop();
    if (fd_ < 0) return 0;
    size_t waiting = 0;
    std::vector<uint8_t> buf(1 << 16);
    for (;;) {
      const ssize_t n = ::read(fd_, buf.data(), buf.size());
      if (n <= 0) break;
      waiting += static_cast<size_t>(n);
    }
    return fed_ - waiting;
  }

 private:
  void Stop() {
    stop_ = true;
    if (feeder_.joinable()) feeder_.join();
  }
  void Feed() {
    const std::vector<uint8_t> chunk(4096, 0x5A);
    while (!stop_ && fed_ < total_) {
      const ssize_t n = ::write(fd_, chunk.data(), std::min(chunk.size(), total_ - fed_));
      if (n > 0) {
        fed_ += static_cast<size_t>(n);
      } else if (n < 0 && errno == EAGAIN) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));  // full: wait for room
      } else {
        break;
      }
    }
  }

  int fd_ = -1;
  size_t total_;
  std::atomic<size_t> fed_{0};
  std::atomic<bool> stop_{false};
  std::thread feeder_;
};
