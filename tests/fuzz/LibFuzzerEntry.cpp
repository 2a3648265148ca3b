// The entry of a libFuzzer build: the one target linked into this fuzzer.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "tests/fuzz/FuzzTarget.h"

namespace {

namespace fs = std::filesystem;

// The flags of libFuzzer whose value names a file or folder (or, for
// -artifact_prefix, the start of one).
constexpr std::string_view kPathFlags[] = {"-artifact_prefix=", "-exact_artifact_path=", "-dict=",
                                           "-merge_control_file=", "-features_dir=", "-stop_file=",
                                           "-mutation_graph_file=", "-data_flow_trace="};

std::string Absolute(const std::string& path) {
  std::error_code ec;
  const fs::path whole = fs::absolute(path, ec);
  return ec ? path : whole.string();
}

}  // namespace

// Every input runs in a scratch folder that the target makes the working
// folder (FreshRunFolder), so a corpus folder, a dictionary or an artifact
// named relative to where the fuzzer was started would be looked for, and
// written, there. They are made absolute here, before libFuzzer reads its
// arguments; a crash's input goes where the fuzzer was started unless
// -artifact_prefix says otherwise.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  static std::vector<std::string> args;
  static std::vector<char*> pointers;
  bool prefix = false;
  for (int i = 0; i < *argc; ++i) {
    std::string arg = (*argv)[i];
    if (i > 0 && !arg.empty() && arg[0] != '-') {
      arg = Absolute(arg);
    } else {
      for (std::string_view flag : kPathFlags) {
        if (arg.size() > flag.size() && arg.compare(0, flag.size(), flag) == 0) {
          // A prefix that ends in '/' names a folder: it keeps its '/'.
          const std::string value = arg.substr(flag.size());
          std::string whole = Absolute(value);
          if (value.back() == '/' && whole.back() != '/') whole += '/';
          arg = std::string(flag) + whole;
          prefix = prefix || flag == kPathFlags[0];
        }
      }
    }
    args.push_back(arg);
  }
  std::error_code ec;
  if (!prefix) args.push_back("-artifact_prefix=" + fs::current_path(ec).string() + "/");
  for (std::string& arg : args) pointers.push_back(arg.data());
  pointers.push_back(nullptr);
  *argc = static_cast<int>(args.size());
  *argv = pointers.data();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Targets().front().run(data, size);
  return 0;
}
