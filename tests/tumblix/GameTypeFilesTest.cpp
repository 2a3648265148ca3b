// Game-type and Quorvel files: the run-length coding, the file names, the
// two file lists and the files that loading refuses.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/NoFileOverride.h"
#include "tests/TempFolder.h"
#include "tumblix/GameTypeImage.h"

namespace {
namespace PEXMORA_UNITY_ID {

using Bytes = std::vector<uint8_t>;

Bytes Encode(const Bytes& b) { return RleEncode(b.data(), b.size()); }
Bytes Decode(const Bytes& b) { return RleDecode(b.data(), b.size()); }

// Pairs that decode to `total` bytes of `value`.
Bytes CodedRun(size_t total, uint8_t value) {
  // The inverse of Encode for a single run, built without calling RleEncode, so that the decoder
  // and the loader can be tested on inputs that do not depend on the encoder. A total of 0 gives
  // no pairs.
  Bytes coded;
  while (total > 0) {
    // A count is one byte, so longer runs are split: a total of 600 makes the counts 255, 255 and
    // 90. The loop runs only while bytes remain, so no pair with a count of 0 is made.
    const size_t n = std::min<size_t>(total, 255);
    coded.push_back(static_cast<uint8_t>(n));
    coded.push_back(value);
    total -= n;
  }
  return coded;
}

// Each case is checked both ways, so the encoder must give exactly these pairs and not merely some
// coding that decodes to the same bytes. The run of 256 is the first that needs a second pair,
// {255, 9} and then {1, 9}.
TEST(RunLengthCoding, EncodesRunsAsPairsOfAtMost255) {
  struct Case {
    const char* what;
    Bytes source, coded;
  };
  const Case cases[] = {
      {"nothing", {}, {}},
      {"one byte", {7}, {1, 7}},
      {"two runs", {1, 1, 2}, {2, 1, 1, 2}},
      {"a run of 255", Bytes(255, 9), {255, 9}},
      {"a run of 256", Bytes(256, 9), {255, 9, 1, 9}},
      {"a run of 600", Bytes(600, 0), {255, 0, 255, 0, 90, 0}},
      {"no two alike", {1, 2, 3}, {1, 1, 1, 2, 1, 3}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Encode(c.source), c.coded) << c.what;
    EXPECT_EQ(Decode(c.coded), c.source) << c.what;
  }
}

// Only decoding is checked here, because the inputs are not what the encoder gives for the same
// bytes: {0, 5, 2, 6} decodes to {6, 6}, which codes as {2, 6}.
TEST(RunLengthCoding, DecodesZeroCountsAndAnOddFinalByte) {
  struct Case {
    const char* what;
    Bytes coded, decoded;
  };
  const Case cases[] = {
      {"a count of 0 gives nothing", {0, 5, 2, 6}, {6, 6}},
      {"an odd final byte is ignored", {2, 6, 9}, {6, 6}},
      {"a lone byte", {9}, {}},
      {"only zero counts", {0, 1, 0, 2}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(Decode(c.coded), c.decoded) << c.what;
}

// The image is 14068152 bytes. As one run of zeros that is 55169 full pairs (14068095 bytes) and
// one pair for the 57 bytes left, so 55170 pairs or 110340 bytes. If the image changes size, the
// numbers here change with it.
TEST(RunLengthCoding, AZeroImageCodesTo110340Bytes) {
  auto image = std::make_unique<GameTypeImage>();
  const Bytes coded = RleEncode(reinterpret_cast<const uint8_t*>(image.get()), kGameTypeImageSize);
  ASSERT_EQ(coded.size(), 110'340u);
  // The bound stops before the final pair, whose count is 57 and is checked on its own. An ASSERT
  // ends the test at the first wrong count instead of printing tens of thousands of failures.
  for (size_t p = 0; p + 2 < coded.size(); p += 2) ASSERT_EQ(coded[p], 255) << p;
  EXPECT_EQ(coded[coded.size() - 2], 57);
  EXPECT_EQ(coded.back(), 0);
  const Bytes back = Decode(coded);
  ASSERT_EQ(back.size(), kGameTypeImageSize);
  EXPECT_EQ(std::memcmp(back.data(), image.get(), kGameTypeImageSize), 0);
}

TEST(RunLengthCoding, AnImageOfEveryKindOfRunComesBackWhole) {
  auto image = std::make_unique<GameTypeImage>();
  uint8_t* bytes = reinterpret_cast<uint8_t*>(image.get());
  // A fixed starting state gives the same image on every run, so a failure can be repeated. The
  // unsigned multiplication wraps around by definition.
  uint32_t state = 1;
  // Fills start every 97 bytes but may be up to 599 long, so later fills cut earlier ones short,
  // and the rest of an older fill shows again behind a short one. The first step gives state
  // 2745024, which fills 41 bytes with the value 0.
  for (size_t i = 0; i < kGameTypeImageSize; i += 97) {
    state = state * 214013u + 2531011u;
    const size_t run = (state >> 16) % 600;
    // The length is cut to what is left of the image, since a fill that starts near the end would
    // otherwise write past it.
    std::memset(bytes + i, static_cast<int>(state >> 24), std::min(run, kGameTypeImageSize - i));
  }
  const Bytes coded = RleEncode(bytes, kGameTypeImageSize);
  const Bytes back = Decode(coded);
  ASSERT_EQ(back.size(), kGameTypeImageSize);
  EXPECT_EQ(std::memcmp(back.data(), bytes, kGameTypeImageSize), 0);
}

// A coding that makes one byte too many gives an empty result, not one cut to size, so a caller
// that compares sizes cannot take an overlong coding for a whole image. A result of exactly the
// image size is still accepted.
TEST(RunLengthCoding, DecodingStopsAtOneImage) {
  struct Case {
    size_t decodesTo, expected;
  };
  const Case cases[] = {
      {kGameTypeImageSize - 1, kGameTypeImageSize - 1},
      {kGameTypeImageSize, kGameTypeImageSize},
      {kGameTypeImageSize + 1, 0},
      {kGameTypeImageSize + 100'000, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(Decode(CodedRun(c.decodesTo, 3)).size(), c.expected) << c.decodesTo;
}

// The cases show three rules: reserved characters, control characters and bytes from 0x80 up are
// dropped, blanks and dots are trimmed at both ends, and those inside the name stay. A name made
// only of dropped characters becomes empty.
TEST(FileNames, SanitizeFileNameKeepsWhatAFileNameMayHold) {
  struct Case {
    std::string in, out;
  };
  const Case cases[] = {
      {"my:type?.", "mytype"},
      {"my.type", "my.type"},
      {"name..", "name"},  // every trailing dot
      {" .name", "name"},  // and every leading blank and dot
      {"trailing ", "trailing"},
      {"a b", "a b"},
      {"<>:\"/\\|?*x", "x"},
      {"caf\xe9", "caf"},
      {"tab\there", "tabhere"},
      {"\x80\xff", ""},
      {"", ""},
      {".", ""},
      {"Gold Rush", "Gold Rush"},
  };
  for (const Case& c : cases) {
    std::string text = c.in;
    // The text is edited in place and the std::string keeps its old size, so the result is read
    // through c_str() up to the new terminator. For the empty case data() still points to a
    // terminator.
    SanitizeFileName(text.data());
    EXPECT_EQ(std::string(text.c_str()), c.out) << c.in;
  }
}

TEST(FileNames, StripExtensionCutsTheLastExtension) {
  struct Case {
    std::string in, out;
  };
  // The cut is made at the last dot unless that dot is the first character: ".hidden" stays whole,
  // ".." loses only its second dot, and "a.b.qvl" keeps the dot before the b. What follows the dot
  // does not matter, so "end." and "x.GTY" are cut too.
  const Case cases[] = {
      {"Gold.gty", "Gold"}, {".hidden", ".hidden"}, {"a.b.qvl", "a.b"}, {"plain", "plain"},
      {"end.", "end"},      {"", ""},               {"..", "."},       {"x.GTY", "x"},
  };
  for (const Case& c : cases) {
    std::string text = c.in;
    StripExtension(text.data());
    EXPECT_EQ(std::string(text.c_str()), c.out) << c.in;
  }
}

// The tests use paths relative to the current directory and delete the GameTypes folder there, so
// the fixture must have moved to a folder of its own before a test body runs.
class FileListsTest : public TempFolderTest {
 protected:
  // The texts are copied out of the list, so the result stays valid after a later listing frees
  // the entries.
  static std::vector<std::string> Paths(const FileList& list) {
    std::vector<std::string> out;
    for (int i = 0; i < list.count; ++i) out.emplace_back(list.entries[i].path);
    return out;
  }
  static std::vector<std::string> Shown(const FileList& list) {
    std::vector<std::string> out;
    for (int i = 0; i < list.count; ++i) out.emplace_back(list.entries[i].displayName);
    return out;
  }
};

TEST_F(FileListsTest, AnEmptyOrMissingFolderSaysNoFilesFound) {
  struct Case {
    const char* what;
    bool makeFolder;
    const char* otherFile;
  };
  const Case cases[] = {{"missing folder", false, nullptr},
                        {"empty folder", true, nullptr},
                        {"only other files", true, "GameTypes/notes.txt"}};
  for (const Case& c : cases) {
    // Each case begins without the folder, or one made by an earlier case would turn the missing
    // folder into an existing one.
    std::filesystem::remove_all("GameTypes");
    if (c.makeFolder) std::filesystem::create_directory("GameTypes");
    if (c.otherFile) WriteText(c.otherFile, "x");
    // Capturing starts just before the call and ends when the text is fetched. The two must stay
    // paired, since gtest allows one capture of a stream at a time.
    testing::internal::CaptureStderr();
    ListGameTypeFiles();
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Error: No files found"), std::string::npos) << c.what;
    EXPECT_EQ(gGameTypeFiles.count, 0) << c.what;
  }
}

TEST_F(FileListsTest, ListsMatchTheExtensionInAnyCaseSortedByName) {
  // The name "gty" has no dot and "x.gty.bak" ends in another extension, so neither is listed. The
  // folder made below has a matching name but is not a file.
  for (const char* name : {"b.GTY", "A.gty", "c.txt", "Zed.Gty", "gty", "x.gty.bak"}) WriteText(std::string("GameTypes/") + name, "x");
  std::filesystem::create_directories("GameTypes/folder.gty");
  for (const char* name : {"One.qvl", "two.QVL", "three.gty"}) WriteText(std::string("Quorvels/") + name, "x");
  ListGameTypeFiles();
  ListQuorvelFiles();
  // The order ignores case: sorted by plain character codes, "Zed" would come before "b".
  EXPECT_EQ(Paths(gGameTypeFiles), (std::vector<std::string>{"GameTypes/A.gty", "GameTypes/b.GTY", "GameTypes/Zed.Gty"}));
  EXPECT_EQ(Shown(gGameTypeFiles), (std::vector<std::string>{"A", "b", "Zed"}));
  EXPECT_EQ(Paths(gQuorvelFiles), (std::vector<std::string>{"Quorvels/One.qvl", "Quorvels/two.QVL"}));
  EXPECT_EQ(Shown(gQuorvelFiles), (std::vector<std::string>{"One", "two"}));
}

TEST_F(FileListsTest, NamesAreCutTo127Characters) {
  const std::string longName(200, 'n');
  WriteText("Quorvels/" + longName + ".qvl", "x");
  ListQuorvelFiles();
  ASSERT_EQ(gQuorvelFiles.count, 1);
  // The folder and slash take 9 of the 127 characters, which leaves 118 of the name in the path.
  // The display name still has 127, so it is made from the full file name and not from the cut
  // path.
  EXPECT_EQ(std::string(gQuorvelFiles.entries[0].path), ("Quorvels/" + longName).substr(0, 127));
  EXPECT_EQ(std::string(gQuorvelFiles.entries[0].displayName), longName.substr(0, 127));
}

TEST_F(FileListsTest, MoreThan5000FilesListTheFirst5000) {
  std::filesystem::create_directories("GameTypes");
  char name[64];
  // The loop makes 5001 files, one above the limit. Five digits with leading zeros make the order
  // by name the same as the order by number, so the one left out must be t05000, whatever order
  // the folder hands them out in.
  for (int i = 0; i <= 5000; ++i) {
    std::snprintf(name, sizeof name, "GameTypes/t%05d.gty", i);
    WriteText(name, "");
  }
  testing::internal::CaptureStderr();
  ListGameTypeFiles();
  EXPECT_NE(testing::internal::GetCapturedStderr().find("Error: Maximum file limit reached"), std::string::npos);
  ASSERT_EQ(gGameTypeFiles.count, 5000);
  EXPECT_STREQ(gGameTypeFiles.entries[0].path, "GameTypes/t00000.gty");
  EXPECT_STREQ(gGameTypeFiles.entries[4999].path, "GameTypes/t04999.gty");
  // Listing again replaces the list (the old one is freed).
  std::filesystem::remove_all("GameTypes");
  WriteText("GameTypes/only.gty", "");
  ListGameTypeFiles();
  EXPECT_EQ(Paths(gGameTypeFiles), std::vector<std::string>{"GameTypes/only.gty"});
}

// Files that loading refuses: each gives its message and leaves all three
// images as they were, and each says on the error stream which file it was
// and why.
class RefusedFilesTest : public TempFolderTest {};

TEST_F(RefusedFilesTest, EachBadFileGivesItsMessageAndChangesNoImage) {
  enum class Make { Nothing, File, Folder, Pipe, Unreadable };
  struct Case {
    // The fields message and why are checked separately: message follows "Error: " and is shared
    // by several causes, while why is the exact reason in the line that names the file.
    const char* what;
    Bytes content;
    Make make;
    const char* message;
    std::string why;
  };
  // At worst no two neighbouring bytes are alike and each byte costs a pair, so no coding made by
  // the encoder is longer than twice the image, 28136304 bytes.
  const size_t longest = 2 * kGameTypeImageSize;
  // In the garbage case the pairs (1, 2) and (3, 4) make 1 + 3 = 4 bytes and the odd final 5 is
  // ignored. A coding that makes too much decodes to nothing, so its reason cannot give a size.
  // The longest case holds only zero counts, yet its reason must be the length of the file, not an
  // empty result.
  const Case cases[] = {
      {"missing", {}, Make::Nothing, "Error opening file for reading", "it is missing"},
      {"a folder in its place", {}, Make::Folder, "Error opening file for reading", "a folder is in its place"},
      {"a named pipe in its place", {}, Make::Pipe, "Error opening file for reading", "it is not a regular file"},
      {"unreadable", {1, 2}, Make::Unreadable, "Error reading file", "it cannot be read"},
      {"empty", {}, Make::File, "Decompression failed or wrong size", "it is empty"},
      {"one byte short", CodedRun(kGameTypeImageSize - 1, 0), Make::File, "Decompression failed or wrong size",
       "its coding makes 14068151 bytes, not 14068152"},
      {"one byte long", CodedRun(kGameTypeImageSize + 1, 0), Make::File, "Decompression failed or wrong size",
       "its coding makes no image, or one larger than 14068152 bytes"},
      {"far past the size", CodedRun(3 * kGameTypeImageSize, 0xAB), Make::File, "Decompression failed or wrong size",
       "its coding makes no image, or one larger than 14068152 bytes"},
      {"garbage", {1, 2, 3, 4, 5}, Make::File, "Decompression failed or wrong size",
       "its coding makes 4 bytes, not 14068152"},
      {"longer than any coding", Bytes(longest + 1, 0), Make::File, "Decompression failed or wrong size",
       "it is longer than any coded game type (" + std::to_string(longest) + " bytes)"},
  };
  // Three different names mark the images, so an image that is overwritten, or copied over another
  // one, shows up in the comparisons below.
  std::strcpy(gGameTypeImage.name, "live");
  std::strcpy(gGameTypeSaveImage.name, "save");
  std::strcpy(gGameTypeBackupImage.name, "backup");
  for (const Case& c : cases) {
    std::filesystem::remove_all("GameTypes");
    std::filesystem::create_directories("GameTypes");
    NoFileOverride modes;
    // A process with enough rights can read a file whatever its permissions say, so the unreadable
    // case runs only when Holds() returns true.
    if (c.make == Make::Unreadable && !modes.Holds()) continue;
    switch (c.make) {
      case Make::Nothing: break;
      case Make::File: WriteBytes("GameTypes/bad.gty", c.content); break;
      case Make::Folder: std::filesystem::create_directories("GameTypes/bad.gty"); break;
      // No one writes to this pipe, and an ordinary open for reading would wait for a writer, so
      // the loaders have to refuse it without blocking or the test hangs.
      case Make::Pipe: ASSERT_EQ(::mkfifo("GameTypes/bad.gty", 0644), 0); break;
      case Make::Unreadable:
        // The content is written first, since the file cannot be opened for writing once its
        // permissions are gone.
        WriteBytes("GameTypes/bad.gty", c.content);
        std::filesystem::permissions("GameTypes/bad.gty", std::filesystem::perms::none);
        break;
    }
    const std::string line = "GameTypes/bad.gty is not loaded: " + c.why + ".\n";
    // Both values of the second argument are tried with both loaders, because a refused file must
    // leave the images alone whichever is passed.
    for (int keep = 0; keep <= 1; ++keep) {
      testing::internal::CaptureStderr();
      LoadGameTypeFile("GameTypes/bad.gty", static_cast<uint8_t>(keep));
      std::string said = testing::internal::GetCapturedStderr();
      EXPECT_NE(said.find(std::string("Error: ") + c.message), std::string::npos) << c.what;
      EXPECT_NE(said.find(line), std::string::npos) << c.what << ": " << said;
      testing::internal::CaptureStderr();
      LoadQuorvelFile("GameTypes/bad.gty", static_cast<uint8_t>(keep));
      said = testing::internal::GetCapturedStderr();
      EXPECT_NE(said.find(std::string("Error: ") + c.message), std::string::npos) << c.what;
      EXPECT_NE(said.find(line), std::string::npos) << c.what << ": " << said;
      EXPECT_STREQ(gGameTypeImage.name, "live") << c.what;
      EXPECT_STREQ(gGameTypeSaveImage.name, "save") << c.what;
      EXPECT_STREQ(gGameTypeBackupImage.name, "backup") << c.what;
    }
    // Access is given back before the next round or the clean-up deletes the file. The folder
    // comes first, because exists() has to look inside it.
    std::filesystem::permissions("GameTypes", std::filesystem::perms::owner_all);
    if (std::filesystem::exists("GameTypes/bad.gty") && !std::filesystem::is_fifo("GameTypes/bad.gty"))
      std::filesystem::permissions("GameTypes/bad.gty", std::filesystem::perms::owner_all);
  }
  // The images are globals that outlive this test, so the marker names are cleared for the tests
  // that follow.
  std::memset(gGameTypeImage.name, 0, sizeof gGameTypeImage.name);
  std::memset(gGameTypeSaveImage.name, 0, sizeof gGameTypeSaveImage.name);
  std::memset(gGameTypeBackupImage.name, 0, sizeof gGameTypeBackupImage.name);
}

TEST(GameTypeImages, SanitizingEndsEveryTextAndBoundsEveryCount) {
  auto image = std::make_unique<GameTypeImage>();
  // Each text is filled to its last byte with no terminator, so strlen on it is valid only after
  // sanitizing.
  std::memset(image->name, 'n', sizeof image->name);
  std::memset(image->description, 'd', sizeof image->description);
  std::memset(image->rankings[389].name, 'r', sizeof image->rankings[389].name);
  std::memset(image->commonList.records[49].name, 'q', sizeof image->commonList.records[49].name);
  std::memset(image->ultimateSlots[9].name, 'u', sizeof image->ultimateSlots[9].name);
  std::memset(image->linesNames[9], 'l', sizeof image->linesNames[9]);
  std::memset(image->timeNames[0], 't', sizeof image->timeNames[0]);
  struct Case {
    // A pointer into the image lets one loop serve counts that lie in different fields and arrays.
    int32_t* count;
    int32_t stored, taken;
  };
  // Counts are brought into 0 to 50: 51 and 500 become 50, -7 becomes 0, and 17 and 0 stay as they
  // are.
  const Case counts[] = {{&image->commonCount, 500, 50},      {&image->ultimateCounts[3], -7, 0},
                         {&image->timeCounts[9], 51, 50},      {&image->linesCounts[0], 2'000'000'000, 50},
                         {&image->linesCounts[1], 17, 17},     {&image->commonCount, 0, 0}};
  for (const Case& c : counts) {
    *c.count = c.stored;
    SanitizeGameTypeImage(*image);
    EXPECT_EQ(*c.count, c.taken) << c.stored;
  }
  // The lengths show that the terminator lands at index 127, 511 or 135 and that the text before
  // it is kept. The image has been sanitized six times by now, so repeating it shortens nothing
  // further.
  EXPECT_EQ(std::strlen(image->name), 127u);
  EXPECT_EQ(std::strlen(image->description), 511u);
  EXPECT_EQ(std::strlen(image->rankings[389].name), 127u);
  EXPECT_EQ(std::strlen(image->commonList.records[49].name), 127u);
  EXPECT_EQ(std::strlen(image->ultimateSlots[9].name), 135u);
  EXPECT_EQ(std::strlen(image->linesNames[9]), 127u);
  EXPECT_EQ(std::strlen(image->timeNames[0]), 127u);
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
