// What a write that replaces a refused file leaves on disk when the program
// is killed before any one of its system calls: the write runs in a child
// process that ends at once (as a kill would end it) before the n-th call,
// for every n, and the folder is looked at as the child left it.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "platform/Files.h"
#include "tests/TempFolder.h"

namespace {
namespace PEXMORA_UNITY_ID {

namespace fs = std::filesystem;

// What the hook does in the child that makes the write.
struct Plan {
  int stopAt = -1;             // the call, counted from 0, before which the child ends
  const char* fail = nullptr;  // a step whose every call fails ...
  int failWith = 0;            // ... with this error
  int calls = 0;
  int report = -1;  // where the child says the step it ended before
};
Plan gPlan;
constexpr int kStopped = 71;  // the exit code of a child that the hook ended

int StopHook(const char* step) {
  if (gPlan.fail != nullptr && std::strcmp(step, gPlan.fail) == 0) return gPlan.failWith;
  if (gPlan.calls++ == gPlan.stopAt) {
    if (::write(gPlan.report, step, std::strlen(step)) < 0) _exit(kStopped + 1);
    _exit(kStopped);
  }
  return 0;
}

// Sets the hook for one scope of a test that runs in this process.
class HookScope {
 public:
  explicit HookScope(plat::WriteStepHook hook) { plat::SetWriteStepHook(hook); }
  ~HookScope() { plat::SetWriteStepHook(nullptr); }
  HookScope(const HookScope&) = delete;
  HookScope& operator=(const HookScope&) = delete;
};

// Bytes that differ from file to file and from the other files' bytes.
std::string SomeBytes(size_t size, unsigned seed) {
  std::mt19937 rng(seed);
  std::string bytes(size, '\0');
  for (char& c : bytes) c = static_cast<char>(rng());
  return bytes;
}

struct Outcome {
  int code = -1;     // 0 written, 1 failed, kStopped stopped
  std::string step;  // the step it was stopped before
};

// Writes `bytes` over `path` in a child process whose hook follows the plan
// (the file layer's state, the refused file's mark among it, as this
// process has it), and says how the child ended.
Outcome WriteInChild(const std::string& path, const std::string& bytes, bool flush, Plan plan) {
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) return {};
  const pid_t child = ::fork();
  if (child < 0) return {};
  if (child == 0) {
    ::close(pipeFds[0]);
    const int quiet = ::open("/dev/null", O_WRONLY);
    if (quiet >= 0) ::dup2(quiet, 2);
    gPlan = plan;
    gPlan.report = pipeFds[1];
    plat::SetWriteStepHook(StopHook);
    _exit(plat::WriteFileAtomic(path, bytes.data(), bytes.size(), flush) ? 0 : 1);
  }
  ::close(pipeFds[1]);
  Outcome out;
  char buf[64];
  for (ssize_t n; (n = ::read(pipeFds[0], buf, sizeof buf)) > 0;) out.step.append(buf, static_cast<size_t>(n));
  ::close(pipeFds[0]);
  int status = 0;
  if (::waitpid(child, &status, 0) == child && WIFEXITED(status)) out.code = WEXITSTATUS(status);
  return out;
}

std::string SideName(const std::string& path, int n) {
  return path + ".unreadable" + (n > 1 ? "." + std::to_string(n) : std::string());
}

using StoppedWritesTest = TempFolderTest;

// A refused file (the game's SongFavs.txt and cut Game_Info.zif, Sonavox's
// favorite.json and stations) replaced by a write stopped before each of
// its calls in turn, with an earlier refused file kept beside it: at every
// stop its name holds the old bytes or the whole new file, and once the new
// file is there the old bytes are at the next free side name. The next start
// then sweeps the stopped write's temporary and saves again: the old bytes
// end at one side name (the one its message names), the new file at the name.
// Where the file system makes no hard links, the old bytes are copied under
// a temporary name and flushed, then the copy takes the side name where no
// file is: a stop in the copy leaves no side name or a whole one, and a
// whole copy left by a stop is known as the file's own by the next save, so
// that the old file is kept once.
TEST_F(StoppedWritesTest, ARefusedFileOrItsWholeSuccessorIsAtItsNameAtEveryStop) {
  struct Case {
    const char* name;
    size_t oldSize, newSize;
    bool flush;  // false: the unflushed write, which exchanges the files
    bool links;  // false: a file system without hard links
  } cases[] = {
      {"SongFavs.txt", 90, 60, true, true},
      {"Game_Info.zif", 121704, 243408, true, false},
      {"favorite.json", 300, 2000, false, true},
      {"InternetStations.json", 70000, 500, false, false},
  };
  unsigned seed = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = std::string("w/") + c.name;
    const std::string oldBytes = SomeBytes(c.oldSize, seed++);
    const std::string newBytes = SomeBytes(c.newSize, seed++);
    const std::string keptBefore = "refused in an earlier run";
    const auto prepare = [&] {
      fs::remove_all("w");
      WriteText(path, oldBytes);
      WriteText(SideName(path, 1), keptBefore);
    };
    prepare();
    // Its reader refused it; the side name free for it is the second one.
    ASSERT_EQ(plat::KeepAsideBeforeWriting(path),
              "it will be kept as " + SideName(path, 2) + " before anything is saved in its place");
    Plan plan;
    if (!c.links) plan.fail = "link aside", plan.failWith = EPERM;
    std::vector<std::string> steps;
    for (int n = 0;; ++n) {
      ASSERT_LT(n, 200) << "the write never ended";
      prepare();
      plan.stopAt = n;
      const Outcome stopped = WriteInChild(path, newBytes, c.flush, plan);
      if (stopped.code == 0) break;  // the whole write ran: every call has been a stop
      ASSERT_EQ(stopped.code, kStopped) << "after " << n << " calls";
      steps.push_back(stopped.step);
      SCOPED_TRACE("stopped before call " + std::to_string(n) + ", \"" + stopped.step + "\"");
      const std::string atName = ReadText(path);
      ASSERT_TRUE(fs::is_regular_file(path)) << "no file at the name";
      ASSERT_TRUE(atName == oldBytes || atName == newBytes) << "neither the old file nor the whole new one";
      if (atName == newBytes) {
        EXPECT_EQ(ReadText(SideName(path, 2)), oldBytes);
      }
      // A side name holds the whole old file or is not there.
      if (fs::exists(SideName(path, 2))) {
        EXPECT_EQ(ReadText(SideName(path, 2)), oldBytes) << "a part copy at the side name";
      }
      EXPECT_FALSE(fs::exists(SideName(path, 3)));
      EXPECT_EQ(ReadText(SideName(path, 1)), keptBefore);

      // The next start: the stopped write's temporary goes, the file at the
      // name stays, and a save completes.
      plat::RemoveStaleTemporaries(path, 0);
      EXPECT_EQ(ReadText(path), atName);
      std::string keptAs = SideName(path, 2);
      if (atName == oldBytes) {
        const std::string said = plat::KeepAsideBeforeWriting(path);
        const std::string prefix = "it will be kept as ";
        ASSERT_EQ(said.rfind(prefix, 0), 0u) << said;
        keptAs = said.substr(prefix.size(), said.find(' ', prefix.size()) - prefix.size());
        EXPECT_EQ(WriteInChild(path, newBytes, c.flush, Plan{-1, plan.fail, plan.failWith}).code, 0);
      }
      EXPECT_EQ(ReadText(path), newBytes);
      EXPECT_EQ(ReadText(keptAs), oldBytes) << keptAs << " is named as the file's side name";
      EXPECT_EQ(ReadText(SideName(path, 1)), keptBefore);
      int whole = 0;
      for (const plat::FolderEntry& e : plat::ListFolder("w")) {
        EXPECT_EQ(e.name.rfind("." + std::string(c.name) + ".", 0), std::string::npos) << "a temporary is left";
        if (ReadText("w/" + e.name) == oldBytes) ++whole;
      }
      // A hard link or a whole copy made by the stopped write serves the
      // next one: the old file is not kept twice.
      EXPECT_EQ(whole, 1) << "the old file is kept " << whole << " times";
    }
    // The write that ran to its end.
    EXPECT_EQ(ReadText(path), newBytes);
    EXPECT_EQ(ReadText(SideName(path, 2)), oldBytes);
    EXPECT_EQ(ReadText(SideName(path, 1)), keptBefore);
    EXPECT_EQ(plat::ListFolder("w").size(), 3u) << "a temporary is left";
    // The walk went through the side name before the one rename.
    const auto at = [&](const char* step) { return std::find(steps.begin(), steps.end(), step) - steps.begin(); };
    const auto end = static_cast<std::ptrdiff_t>(steps.size());
    const auto rename = std::min(at("rename"), at("exchange"));
    ASSERT_LT(rename, end);
    if (c.links) {
      EXPECT_LT(at("link aside"), rename);
    } else {
      EXPECT_LT(at("create copy"), at("write copy"));
      EXPECT_LT(at("write copy"), at("flush copy"));
      EXPECT_LT(at("flush copy"), at("name copy"));
      EXPECT_LT(at("name copy"), rename);
    }
    plat::ForgetKeepAside(path);
  }
}

// A rename of the new file that fails leaves the old file at its name and
// takes its second name back (the link or the copy), so that the next save
// keeps it aside as before.
TEST_F(StoppedWritesTest, AFailedReplacementLeavesTheRefusedFileWhereItWas) {
  const std::string old = "3 1 0 2 song.mid\r\nnot a record\r\n";
  for (bool links : {true, false}) {
    SCOPED_TRACE(links ? "hard links" : "no hard links");
    fs::remove_all("f");
    WriteText("f/SongFavs.txt", old);
    plat::KeepAsideBeforeWriting("f/SongFavs.txt");
    static bool sLinks;
    sLinks = links;
    {
      HookScope hook([](const char* step) {
        if (!sLinks && std::strcmp(step, "link aside") == 0) return EPERM;
        return std::strcmp(step, "rename") == 0 ? EIO : 0;
      });
      EXPECT_FALSE(plat::WriteFileAtomic("f/SongFavs.txt", std::string_view("1 0 0 2 song.mid\r\n")));
    }
    EXPECT_EQ(plat::LastFileError(), std::strerror(EIO));
    EXPECT_EQ(ReadText("f/SongFavs.txt"), old);
    EXPECT_EQ(plat::ListFolder("f").size(), 1u) << "a side name or a temporary is left";
    ASSERT_TRUE(plat::KeepAsidePending("f/SongFavs.txt"));
    ASSERT_TRUE(plat::WriteFileAtomic("f/SongFavs.txt", std::string_view("1 0 0 2 song.mid\r\n")));
    EXPECT_EQ(ReadText("f/SongFavs.txt.unreadable"), old);
  }

  // A copy that runs out of room part way: the part copy goes, the write
  // fails before anything is renamed, and no save replaces the file in this
  // run.
  fs::remove_all("g");
  const std::string cut = SomeBytes(100000, 7);
  WriteText("g/Game_Info.zif", cut);
  plat::KeepAsideBeforeWriting("g/Game_Info.zif");
  {
    HookScope hook([](const char* step) {
      if (std::strcmp(step, "link aside") == 0) return EPERM;
      return std::strcmp(step, "write copy") == 0 ? ENOSPC : 0;
    });
    EXPECT_FALSE(plat::WriteFileAtomic("g/Game_Info.zif", std::string_view("whole")));
  }
  EXPECT_NE(plat::LastFileError().find(std::strerror(ENOSPC)), std::string::npos) << plat::LastFileError();
  EXPECT_EQ(ReadText("g/Game_Info.zif"), cut);
  EXPECT_EQ(plat::ListFolder("g").size(), 1u) << "a part copy or a temporary is left";
  EXPECT_FALSE(plat::WriteFileAtomic("g/Game_Info.zif", std::string_view("whole"))) << "nor by a later save";
  EXPECT_EQ(ReadText("g/Game_Info.zif"), cut);
  // Read whole again, it is a file like any other.
  plat::ForgetKeepAside("g/Game_Info.zif");
  ASSERT_TRUE(plat::ReadFileBytes("g/Game_Info.zif", 1 << 20));

  // A file system that can neither link nor rename without replacing: the
  // copy gets no side name (one there could be overwritten), it goes, and
  // the file is kept as it is.
  fs::remove_all("h");
  WriteText("h/favorite.json", cut);
  WriteText("h/favorite.json.unreadable", "refused in an earlier run");
  plat::KeepAsideBeforeWriting("h/favorite.json");
  {
    HookScope hook([](const char* step) {
      if (std::strcmp(step, "link aside") == 0) return EPERM;
      return std::strcmp(step, "name copy") == 0 ? EINVAL : 0;
    });
    EXPECT_FALSE(plat::WriteFileAtomic("h/favorite.json", std::string_view("{}")));
  }
  EXPECT_EQ(ReadText("h/favorite.json"), cut);
  EXPECT_EQ(ReadText("h/favorite.json.unreadable"), "refused in an earlier run");
  EXPECT_EQ(plat::ListFolder("h").size(), 2u) << "a copy or a temporary is left";
  plat::ForgetKeepAside("h/favorite.json");
  ASSERT_TRUE(plat::ReadFileBytes("h/favorite.json", 1 << 20));
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
