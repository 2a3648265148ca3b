#include <cstdio>
#include <cstring>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "arcade/ClonkitRuns.h"
#include "arcade/Tournament.h"
#include "tests/NamedPipe.h"
#include "tests/TempFolder.h"

namespace {
namespace PEXMORA_UNITY_ID {

using TournamentTest = TempFolderTest;

TEST_F(TournamentTest, MissingFileIsCreatedAndTheRecordStaysZero) {
  std::memset(&gTournamentSave, 0, sizeof gTournamentSave);
  LoadTournamentSave("CKTournSave.ckt");
  EXPECT_TRUE(std::filesystem::exists("CKTournSave.ckt"));
  EXPECT_EQ(gTournamentSave.slots[0].inUse, 0u);
}

TEST_F(TournamentTest, NamesAreAlwaysTerminatedCutSlotsReadAsFreeAndLongRecordsByTheirFirstBytes) {
  std::vector<uint8_t> bytes(sizeof(TournamentSave), 'A');  // garbage: no terminator anywhere
  WriteBytes("CKTournSave.ckt", bytes);
  LoadTournamentSave("CKTournSave.ckt");
  for (const auto& slot : gTournamentSave.slots) EXPECT_EQ(std::strlen(slot.name), 255u);

  // Records cut at and inside slots, and a whole record with bytes more: a
  // slot whose bytes are all in the file is read, every other one is free
  // (never a nameless slot "in use" with levels of 0.00 s); the cut is said
  // once.
  TournamentSlot slot{};
  slot.inUse = 1;
  slot.levelDone[3] = slot.levelDone[4] = 1;
  slot.splits[3] = 0.5f;
  std::snprintf(slot.name, sizeof slot.name, "%s", "ada");
  slot.totalTime = 0.5f;
  slot.ballsLost = 2;
  TournamentSave whole{};
  whole.slots[0] = whole.slots[1] = whole.slots[2] = slot;
  const auto* w = reinterpret_cast<const uint8_t*>(&whole);
  const auto first = [&](size_t n) { return std::vector<uint8_t>(w, w + n); };
  std::vector<uint8_t> longer = first(sizeof whole);
  longer.insert(longer.end(), 100, 0xEE);
  // The file as it was goes aside at the next save (none is made here).
  const std::string keptAside =
      "it will be kept as CKTournSave.ckt.unreadable before anything is saved in its place.\n";
  const std::string shortSaid =
      "CKTournSave.ckt is shorter than a tournament record (2724 bytes): the slots it holds whole are read, the "
      "others are free; " + keptAside;
  struct Case {
    const char* what;
    std::vector<uint8_t> file;
    bool read[3];  // each slot read from the file (else free)
    std::string said;
  } cases[] = {
      {"cut to 300 bytes, inside slot 0", first(300), {false, false, false}, shortSaid},
      {"cut in slot 0's name", first(700), {false, false, false}, shortSaid},
      {"one slot", first(908), {true, false, false}, shortSaid},
      {"cut inside slot 1", first(908 + 600), {true, false, false}, shortSaid},
      {"cut a byte short", first(2723), {true, true, false}, shortSaid},
      {"long", longer, {true, true, true},
       "CKTournSave.ckt is longer than a tournament record (2724 bytes): its first 2724 bytes are read; " +
           keptAside},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::memset(&gTournamentSave, 0, sizeof gTournamentSave);
    for (TournamentSlot& s : gTournamentSave.slots) s.inUse = 7;  // what was there before the read
    WriteBytes("CKTournSave.ckt", c.file);
    testing::internal::CaptureStderr();
    LoadTournamentSave("CKTournSave.ckt");
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said, c.said);
    for (int s = 0; s < 3; ++s) {
      const TournamentSlot& got = gTournamentSave.slots[s];
      if (c.read[s]) {
        EXPECT_EQ(std::memcmp(&got, &slot, sizeof slot), 0) << "slot " << s << " as the file holds it";
      } else {
        const TournamentSlot free{};
        EXPECT_EQ(std::memcmp(&got, &free, sizeof got), 0) << "slot " << s << " free";
      }
    }
  }
  // An empty file (as the start-up makes a missing one) holds no slot, and
  // is said nothing of.
  WriteBytes("CKTournSave.ckt", {});
  gTournamentSave.slots[2].inUse = 1;
  testing::internal::CaptureStderr();
  LoadTournamentSave("CKTournSave.ckt");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(gTournamentSave.slots[2].inUse, 0u);
}

// A named pipe in the record's place is skipped at once (never waited on),
// said once, and not replaced by a save.
TEST_F(TournamentTest, NamedPipeInTheRecordsPlaceIsSkippedAndKept) {
  std::memset(&gTournamentSave, 0, sizeof gTournamentSave);
  gTournamentSave.slots[2].inUse = 1;
  NamedPipe pipe("CKTournSave.ckt", sizeof(TournamentSave));
  ASSERT_TRUE(pipe.Made());
  testing::internal::CaptureStderr();
  LoadTournamentSave("CKTournSave.ckt");
  EXPECT_FALSE(WriteTournamentSave());
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(pipe.Taken(), 0u);
  EXPECT_EQ(gTournamentSave.slots[0].inUse, 0u);  // nothing came from the pipe
  EXPECT_EQ(gTournamentSave.slots[2].inUse, 1u);
  EXPECT_EQ(said, "CKTournSave.ckt is not a regular file: it is skipped and left as it is.\n");
  EXPECT_TRUE(std::filesystem::is_fifo("CKTournSave.ckt"));
}

// Splits and totals that are not numbers read as empty entries: the level is
// not done and the time is 0.
TEST_F(TournamentTest, TimesThatAreNotFiniteReadAsEmptyEntries) {
  struct Case {
    float split, total;
    uint32_t doneAfter;
    float splitAfter, totalAfter;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const Case cases[] = {
      {1.5f, 3.0f, 1, 1.5f, 3.0f},
      {nan, 3.0f, 0, 0.0f, 3.0f},
      {-inf, inf, 0, 0.0f, 0.0f},
      {2.0f, nan, 1, 2.0f, 0.0f},
  };
  for (const Case& c : cases) {
    TournamentSave file{};
    file.slots[1].inUse = 1;
    file.slots[1].levelDone[7] = 1;
    file.slots[1].splits[7] = c.split;
    file.slots[1].totalTime = c.total;
    const auto* p = reinterpret_cast<const uint8_t*>(&file);
    WriteBytes("CKTournSave.ckt", std::vector<uint8_t>(p, p + sizeof file));
    std::memset(&gTournamentSave, 0, sizeof gTournamentSave);
    LoadTournamentSave("CKTournSave.ckt");
    const TournamentSlot& slot = gTournamentSave.slots[1];
    EXPECT_EQ(slot.levelDone[7], c.doneAfter) << c.split;
    EXPECT_EQ(slot.splits[7], c.splitAfter) << c.split;
    EXPECT_EQ(slot.totalTime, c.totalAfter) << c.total;
  }
}

// The splits lie at words 81..160 of a slot: the file is the record byte for byte.
TEST_F(TournamentTest, SplitsAreWordsEightyOneOnOfTheirSlot) {
  std::memset(&gTournamentSave, 0, sizeof gTournamentSave);
  gTournamentSave.slots[2].splits[5] = 0.75f;
  ASSERT_TRUE(WriteTournamentSave());
  const auto size = std::filesystem::file_size("CKTournSave.ckt");
  ASSERT_EQ(size, 2724u);
  std::ifstream in("CKTournSave.ckt", std::ios::binary);
  std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
  float v;
  std::memcpy(&v, bytes.data() + 908 * 2 + 4 * (81 + 5), 4);
  EXPECT_EQ(v, 0.75f);
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
