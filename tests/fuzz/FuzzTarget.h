#pragma once
// A fuzz target: one of the game's loaders fed arbitrary bytes, with a few
// small seeds made here in code. Each target file registers itself; built
// with clang's libFuzzer a target is a fuzzer of its own, otherwise every
// target runs its seeds, and plain variations of them, as a CTest case.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace fuzz {

using Bytes = std::vector<uint8_t>;

struct Target {
  const char* name;
  void (*run)(const uint8_t* data, size_t size);
  std::vector<Bytes> (*seeds)();
};

std::vector<Target>& Targets();

struct Register {
  explicit Register(const Target& target) { Targets().push_back(target); }
};

// The scratch run folder of the fuzzing process, made once, emptied and made
// the working folder on every call: a target lays its files into it as the
// game would find them.
void FreshRunFolder();
// Writes the bytes to a game path inside the run folder, making its folders.
void WriteFile(const std::string& path, const uint8_t* data, size_t size);
inline void WriteFile(const std::string& path, const Bytes& bytes) {
  WriteFile(path, bytes.data(), bytes.size());
}
// The bytes of a file of the run folder (empty when there is none).
Bytes ReadFile(const std::string& path);

// Files of a megabyte or two are fuzzed as edits of a good file, so that the
// seeds stay small: the input is a 32-bit length to cut the file to (0 keeps
// it whole; a length past its end runs it on with 0xEE bytes), then pairs of
// a 32-bit offset (taken modulo the file's size, down to a whole word) and
// the 32-bit word to lay there. All numbers little-endian.
Bytes EditedFile(const void* good, size_t size, const uint8_t* edits, size_t editSize);
// The input of such an edit, for the seeds.
Bytes Edit(uint32_t length, std::initializer_list<std::pair<uint32_t, uint32_t>> words);

}  // namespace fuzz

#define PEXMORA_FUZZ_TARGET(name, run, seeds) \
  static const ::fuzz::Register kFuzzRegister_##name(::fuzz::Target{#name, run, seeds})
