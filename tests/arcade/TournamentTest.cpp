#include <cstring>

#include "arcade/ClonkitRuns.h"
#include "arcade/Tournament.h"
#include "tests/NamedPipe.h"
#include "tests/TempFolder.h"

using TournamentTest = TempFolderTest;

TEST_F(TournamentTest, MissingFileIsCreatedAndTheRecordStaysZero) {
  std::memset(&gTournamentSave, 0, sizeof gTournamentSave);
  LoadTournamentSave("CKTournSave.ckt");
  EXPECT_TRUE(std::filesystem::exists("CKTournSave.ckt"));
  EXPECT_EQ(gTournamentSave.slots[0].inUse, 0u);
}

TEST_F(TournamentTest, NamesAreAlwaysTerminatedAndShortFilesReadAsFarAsTheyGo) {
  std::vector<uint8_t> bytes(sizeof(TournamentSave), 'A');  // garbage: no terminator anywhere
  WriteBytes("CKTournSave.ckt", bytes);
  LoadTournamentSave("CKTournSave.ckt");
  for (const auto& slot : gTournamentSave.slots) EXPECT_EQ(std::strlen(slot.name), 255u);

  std::memset(&gTournamentSave, 0, sizeof gTournamentSave);
  TournamentSlot slot{};
  slot.inUse = 1;
  slot.levelDone[3] = 1;
  std::strcpy(slot.name, "ann");
  slot.totalTime = 12.5f;
  std::vector<uint8_t> one(reinterpret_cast<uint8_t*>(&slot),
                           reinterpret_cast<uint8_t*>(&slot) + sizeof slot);
  WriteBytes("CKTournSave.ckt", one);
  LoadTournamentSave("CKTournSave.ckt");
  EXPECT_EQ(gTournamentSave.slots[0].inUse, 1u);
  EXPECT_EQ(gTournamentSave.slots[0].levelDone[3], 1u);
  EXPECT_STREQ(gTournamentSave.slots[0].name, "ann");
  EXPECT_FLOAT_EQ(gTournamentSave.slots[0].totalTime, 12.5f);
  EXPECT_EQ(gTournamentSave.slots[1].inUse, 0u);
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
