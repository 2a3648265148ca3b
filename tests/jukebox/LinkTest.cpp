/*
 * Checks the files through which the game and its companion exchange state: the running flag, the
 * song lists, the binary song record and the command file. A test writes a file or calls a writer,
 * then compares the result with exact bytes or fields. For the song record, MakeInfo lays out a
 * known image with InfoFile, and OldRecord supplies a destination already filled with other
 * values, so that a check can tell a field that was read from one left alone.
 */
#include "jukebox/Playback.h"
#include "jukebox/jukebox.h"
#include "tests/TempFolder.h"

namespace {
namespace PEXMORA_UNITY_ID {

using LinkTest = TempFolderTest;

// Only the first line counts, without its CR LF or LF, and it must match in full: "yes\nno"
// passes, while a capital, a space on either side or a doubled word fails.
TEST_F(LinkTest, CompanionRunsOnlyForExactlyYes) {
  struct Case {
    const char* content;
    bool running;
  } cases[] = {
      {"yes", true},       {"yes\r\n", true},  {"yes\nno", true}, {"no", false},
      {"Yes", false},      {"yes ", false},    {" yes", false},   {"", false},
      {"yesyes", false},
  };
  for (const Case& c : cases) {
    WriteText("MusicRunning.txt", c.content);
    EXPECT_EQ(IsCompanionRunning(), c.running) << '"' << c.content << '"';
  }
}

TEST_F(LinkTest, MissingFileMeansNoCompanionAndSaysSo) {
  testing::internal::CaptureStderr();
  EXPECT_FALSE(IsCompanionRunning());
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Unable to open MusicRunning.txt for reading.\n");
}

TEST_F(LinkTest, RunningFlagIsWrittenWithoutLineEnd) {
  EXPECT_EQ(WriteMusicRunningFlag("no"), 1);
  EXPECT_EQ(ReadText("MusicRunning.txt"), "no");
}

TEST_F(LinkTest, ALibraryNeverLoadedDoesNotOverwriteTheCompanionsFiles) {
  WriteText("SongFavs.txt", "1 2 3 4 C:/music/a.mid\n");
  // The library is a global that outlives a single test, so it is reset here to the state before
  // any load.
  gMusicLibrary = MusicLibrary{};
  BuildSongFavs();
  WriteSongFavs("SongFavs.txt");
  WriteMusicLibraryCache("MusicLibraryCache.txt", gMusicLibrary);
  EXPECT_EQ(ReadText("SongFavs.txt"), "1 2 3 4 C:/music/a.mid\n");
  EXPECT_FALSE(std::filesystem::exists("MusicLibraryCache.txt"));
}

// songInfo.txt laid out by hand, field by field at the offsets Sonavox writes.
struct InfoFile {
  std::vector<uint8_t> bytes;
  // Appends the value's bytes in the machine's own order and without padding, so a field's offset
  // is the sum of the sizes before it. Callers name T, since the type alone sets the width
  // written.
  template <typename T>
  void Put(T v) {
    const auto* p = reinterpret_cast<const uint8_t*>(&v);
    bytes.insert(bytes.end(), p, p + sizeof v);
  }
  void Title(const std::string& t) {
    Put<uint32_t>(static_cast<uint32_t>(t.size()));
    bytes.insert(bytes.end(), t.begin(), t.end());
  }
};

// B is the first byte after both titles: 8 bytes of length prefixes plus the two title lengths.
// The fixed part after it is 112 bytes.
InfoFile MakeInfo(const std::string& t1, const std::string& t2) {
  InfoFile f;
  f.Title(t1);
  f.Title(t2);
  f.Put<double>(12.5);     // B+0 positionSeconds
  f.Put<uint64_t>(88200);  // B+8 lengthBytes
  f.Put<double>(180.0);    // B+16 lengthSeconds
  f.Put<uint64_t>(4410);   // B+24 positionBytes
  f.Put<float>(0.75f);     // B+32 volume
  // Consecutive values expose a shifted or swapped field: the int at B+60 is number 6 and must
  // read back as 106.
  for (int32_t i = 0; i < 14; ++i) f.Put<int32_t>(100 + i);  // B+36 .. B+91
  f.Put<double>(150.25);   // B+92 playEndTime
  f.Put<double>(20.5);     // B+100 startPosition
  f.Put<int32_t>(3);       // B+108 playlistMode
  return f;
}

// The fields set here differ from MakeInfo's values, so an untouched one is recognisable after a
// read.
SongInfoRecord OldRecord() {
  SongInfoRecord r;
  r.title1 = "old one";
  r.title2 = "old two";
  r.volume = 0.1f;
  r.favoriteCount = -1;
  r.songIndex = -2;
  r.playlistMode = -3;
  r.playEndTime = -4.0;
  return r;
}

TEST_F(LinkTest, SongInfoIsReadWithEveryFieldAtItsPlace) {
  struct Case {
    std::string t1, t2;
    size_t size;
  } cases[] = {{"", "", 120}, {"0123456789", "abcdefghijklmnopqrst", 150}};
  for (const Case& c : cases) {
    const InfoFile f = MakeInfo(c.t1, c.t2);
    // Checks the hand-made layout before the reader is judged by it: 8 + 112 = 120 bytes with
    // empty titles, 150 with titles of 10 and 20.
    ASSERT_EQ(f.bytes.size(), c.size);
    WriteBytes("songInfo.txt", f.bytes);
    SongInfoRecord r = OldRecord();
    EXPECT_EQ(ReadSongInfo(&r, "songInfo.txt"), 1);
    EXPECT_EQ(r.title1, c.t1);
    EXPECT_EQ(r.title2, c.t2);
    EXPECT_EQ(r.positionSeconds, 12.5);
    EXPECT_EQ(r.lengthBytes, 88200u);
    EXPECT_EQ(r.lengthSeconds, 180.0);
    EXPECT_EQ(r.positionBytes, 4410u);
    EXPECT_EQ(r.volume, 0.75f);
    EXPECT_EQ(r.favoriteCount, 100);
    EXPECT_EQ(r.FADE_DURATION_MS, 101);
    EXPECT_EQ(r.rawRadio, 106);
    EXPECT_EQ(r.iSongPlayDurationMax, 111);
    EXPECT_EQ(r.songIndex, 112);
    EXPECT_EQ(r.playlistIndex, 113);
    EXPECT_EQ(r.playEndTime, 150.25);
    EXPECT_EQ(r.startPosition, 20.5);
    EXPECT_EQ(r.playlistMode, 3);
  }
}

TEST_F(LinkTest, AShortSongInfoChangesOnlyTheWholeFieldsItHolds) {
  const InfoFile full = MakeInfo("Title", "Folder");
  // Two 4-byte lengths, "Title" and "Folder" put B at 19, and the full image at 131 bytes.
  const size_t b = 8 + 5 + 6;
  struct Case {
    const char* what;
    // Number of bytes kept from the start; 7 leaves the first length and three of the five title
    // letters.
    size_t cut;
    bool title1, title2, volume, favorite, mode;
  } cases[] = {
      {"empty", 0, false, false, false, false, false},
      {"inside the first length", 2, false, false, false, false, false},
      {"inside the first title", 7, false, false, false, false, false},
      {"after the first title", 4 + 5, true, false, false, false, false},
      {"after the volume", b + 36, true, true, true, false, false},
      {"inside the favourite count", b + 38, true, true, true, false, false},
      {"one byte short", b + 111, true, true, true, true, false},
  };
  for (const Case& c : cases) {
    WriteBytes("songInfo.txt", std::vector<uint8_t>(full.bytes.begin(), full.bytes.begin() + c.cut));
    SongInfoRecord r = OldRecord();
    testing::internal::CaptureStderr();
    EXPECT_EQ(ReadSongInfo(&r, "songInfo.txt"), 0) << c.what;
    // A short file is reported by the return value alone, unlike a missing one, which also prints
    // a message.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << c.what;
    EXPECT_EQ(r.title1, c.title1 ? "Title" : "old one") << c.what;
    EXPECT_EQ(r.title2, c.title2 ? "Folder" : "old two") << c.what;
    EXPECT_EQ(r.volume, c.volume ? 0.75f : 0.1f) << c.what;
    EXPECT_EQ(r.favoriteCount, c.favorite ? 100 : -1) << c.what;
    EXPECT_EQ(r.playlistMode, c.mode ? 3 : -3) << c.what;
    // The favorite flag can stand for this field too: the one cut that keeps the count, b + 111,
    // also lies past the end of playEndTime at B+100.
    EXPECT_EQ(r.playEndTime, c.favorite ? 150.25 : -4.0) << c.what;
  }
}

TEST_F(LinkTest, ATitleLengthOfFourThousandMillionTakesNoMemory) {
  InfoFile f;
  f.Put<uint32_t>(4000000000u);
  f.bytes.resize(200, 'z');
  WriteBytes("songInfo.txt", f.bytes);
  SongInfoRecord r = OldRecord();
  EXPECT_EQ(ReadSongInfo(&r, "songInfo.txt"), 0);
  EXPECT_EQ(r.title1, "old one");
  EXPECT_EQ(r.volume, 0.1f);
  // The same in the second title: the first is taken, nothing after it.
  InfoFile g;
  g.Title("New");
  // The largest 32-bit length: added to the offset 11 in 32 bits it would wrap to 10 and seem to
  // fit.
  g.Put<uint32_t>(0xFFFFFFFFu);
  g.bytes.resize(300, 'z');
  WriteBytes("songInfo.txt", g.bytes);
  // The record is carried over from the first half, so title1 changes here while title2 still
  // holds its old value.
  EXPECT_EQ(ReadSongInfo(&r, "songInfo.txt"), 0);
  EXPECT_EQ(r.title1, "New");
  EXPECT_EQ(r.title2, "old two");
}

TEST_F(LinkTest, AMissingSongInfoIsSaidAndChangesNothing) {
  SongInfoRecord r = OldRecord();
  testing::internal::CaptureStderr();
  EXPECT_EQ(ReadSongInfo(&r, "songInfo.txt"), 0);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Unable to open file for reading: songInfo.txt\n");
  EXPECT_EQ(r.title1, "old one");
}

TEST_F(LinkTest, EachCommandReplacesTheWholeFile) {
  SendCompanionCommand("NEXT_SONG");
  EXPECT_EQ(ReadText("commands.txt"), "NEXT_SONG\r\n");
  SendCompanionCommand("VOL 0.75");
  // Nothing reads the file between these two sends, so the volume command is lost and only the
  // last one remains.
  SendCompanionCommand("PLAY_SONG 3 14");
  EXPECT_EQ(ReadText("commands.txt"), "PLAY_SONG 3 14\r\n");
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
