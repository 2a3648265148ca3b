// Internet stations on the mixer, served by a loopback server: the ICY
// headers and metadata as tags, the sound as a stream, and every kind of bad
// station giving no handle (or empty tags) within the time-out.
#include <gtest/gtest.h>

#include <sys/socket.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/Files.h"
#include "tests/platform/SoundFixtures.h"
#include "platform/Mixer.h"
#include "tests/Mp3Frames.h"
#include "tests/sonavox/LoopbackHttp.h"

namespace {
namespace PEXMORA_UNITY_ID {

using plat::AudioHandle;
using plat::Mixer;

using sound_fixtures::kRate;
using sound_fixtures::SoundFixture;
constexpr int kMetaInt = 4096;

// A metadata block as a station sends it: a length byte in 16-byte units,
// then the text padded with NULs.
std::string MetaBlock(const std::string& text) {
  const size_t units = (text.size() + 15) / 16;
  std::string block(1, static_cast<char>(units));
  block += text;
  block.resize(1 + units * 16, '\0');
  return block;
}

// The sound with a metadata block after every kMetaInt bytes: the first
// carries `meta`, the others are empty.
std::string IcyBody(const std::vector<uint8_t>& sound, const std::string& meta) {
  std::string body;
  for (size_t at = 0; at < sound.size(); at += kMetaInt) {
    const size_t n = std::min<size_t>(kMetaInt, sound.size() - at);
    body.append(reinterpret_cast<const char*>(sound.data() + at), n);
    if (n == kMetaInt) body += at == 0 ? MetaBlock(meta) : std::string(1, '\0');
  }
  return body;
}

std::string IcyHead(const std::string& metaint = std::to_string(kMetaInt)) {
  return "ICY 200 OK\r\nicy-name:Loopback Jazz\r\nicy-genre:Smooth\r\nicy-br:128\r\n"
         "content-type:audio/mpeg\r\nicy-metaint:" + metaint + "\r\n";
}

std::vector<uint8_t> SilentMp3(int frames) { return mp3::Frames({{44100, false, frames}}); }

// The tone fixture (half a second of 440 Hz), again and again.
std::vector<uint8_t> ToneMp3(int times) {
  const auto one = plat::ReadFileBytes(SoundFixture("tone.mp3"), 1 << 20);
  std::vector<uint8_t> out;
  if (!one) return out;
  for (int i = 0; i < times; ++i) out.insert(out.end(), one->begin(), one->end());
  return out;
}

class MixerStationTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(mixer_.Open({.rate = kRate, .manualStep = true, .urlTimeoutMs = 1500})); }
  void TearDown() override { mixer_.Close(); }
  std::vector<std::string> Tags(AudioHandle h, int type) {
    std::vector<std::string> lines;
    mixer_.ChannelGetTags(h, type, &lines);
    return lines;
  }
  Mixer mixer_;
};

TEST_F(MixerStationTest, TheIcyHeadersAndTheFirstMetadataBlockAreItsTags) {
  LoopbackHttp server(200, IcyBody(SilentMp3(60), "StreamTitle='Blue Hour';StreamUrl='http://x/';"), false,
                      IcyHead());
  const AudioHandle h = mixer_.StreamCreateURL(server.Address() + "/live", plat::kSampleLoop);
  ASSERT_NE(h, 0u) << static_cast<int>(Mixer::LastError());
  const auto icy = Tags(h, plat::kTagIcy);
  EXPECT_NE(std::find(icy.begin(), icy.end(), "icy-name:Loopback Jazz"), icy.end());
  EXPECT_NE(std::find(icy.begin(), icy.end(), "icy-genre:Smooth"), icy.end());
  const auto http = Tags(h, plat::kTagHttp);
  EXPECT_NE(std::find(http.begin(), http.end(), "icy-name:Loopback Jazz"), http.end());
  EXPECT_NE(std::find(http.begin(), http.end(), "Content-Type:audio/mpeg"), http.end());
  const auto meta = Tags(h, plat::kTagMeta);
  ASSERT_EQ(meta.size(), 1u);
  EXPECT_EQ(meta[0], "StreamTitle='Blue Hour';StreamUrl='http://x/';");
  // The request asked for the metadata.
  ASSERT_FALSE(server.Requests().empty());
  EXPECT_NE(server.Requests()[0].find("Icy-MetaData: 1"), std::string::npos);
  // A station has no length and cannot be seeked.
  EXPECT_EQ(mixer_.LengthBytes(h), Mixer::kBadBytes);
  EXPECT_FALSE(mixer_.SetPosition(h, 1.0));
  EXPECT_TRUE(mixer_.StreamFree(h));
  EXPECT_FALSE(mixer_.ChannelGetTags(h, plat::kTagIcy, nullptr));  // stale
}

TEST_F(MixerStationTest, TheStationIsHeardAsItArrives) {
  LoopbackHttp server(200, IcyBody(ToneMp3(8), "StreamTitle='Tone';"), false, IcyHead());
  const AudioHandle h = mixer_.StreamCreateURL(server.Address(), 0);
  ASSERT_NE(h, 0u) << static_cast<int>(Mixer::LastError());
  ASSERT_TRUE(mixer_.Play(h, false));
  // The feeder decodes as the sound comes in; the voice is silent and its
  // position waits while it has caught up. Steps go on until the tone is
  // heard (the server sends four seconds of it).
  float peak = 0;
  std::vector<float> out(2 * 1024);
  for (int step = 0; step < 20000 && peak < 0.2f; ++step) {
    mixer_.Render(out.data(), 1024);
    for (float v : out) peak = std::max(peak, std::fabs(v));
  }
  EXPECT_GT(peak, 0.2f);
  EXPECT_GT(mixer_.Position(h), 0.0);
  EXPECT_TRUE(mixer_.StreamFree(h));
}

// Bad stations: each gives no handle, within the time-out.
TEST_F(MixerStationTest, RefusedSilentMissingAndNonAudioStationsGiveNoHandle) {
  // A port that nothing listens on.
  int refusedPort = 0;
  {
    LoopbackHttp gone(200, "");
    refusedPort = gone.Port();
  }
  LoopbackHttp silent(200, "", true);
  LoopbackHttp missing(404, "Not here");
  LoopbackHttp html(200, "<html><body>" + std::string(20000, 'x') + "</body></html>");
  LoopbackHttp empty(200, "", false, IcyHead());
  const std::string urls[] = {"http://127.0.0.1:" + std::to_string(refusedPort) + "/",
                              silent.Address(), missing.Address(), html.Address(), empty.Address(),
                              "ftp://127.0.0.1/", "file:///etc/hostname", "", "http://"};
  for (const std::string& url : urls) {
    SCOPED_TRACE(url);
    EXPECT_EQ(mixer_.StreamCreateURL(url, 0), 0u);
  }
}

// Damaged ICY data: a metaint that is no number, or a metadata block that
// claims more than is there; the stream is taken or refused, its tags stay
// bounded, nothing hangs.
TEST_F(MixerStationTest, MalformedIcyDataGivesEmptyOrBoundedTags) {
  struct Case {
    const char* name;
    std::string head;
    std::string body;
  } cases[] = {
      {"metaint not a number", IcyHead("lots"), IcyBody(SilentMp3(40), "StreamTitle='x';")},
      {"metaint negative", IcyHead("-16"), IcyBody(SilentMp3(40), "StreamTitle='x';")},
      {"block longer than the rest",
       IcyHead(),
       [] {
         const auto s = SilentMp3(12);
         std::string b(reinterpret_cast<const char*>(s.data()), kMetaInt);
         b += std::string(1, '\xff') + "StreamTitle='cut";
         return b;
       }()},
      {"no icy headers", "ICY 200 OK\r\ncontent-type:audio/mpeg\r\n", IcyBody(SilentMp3(40), "")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoopbackHttp server(200, c.body, false, c.head);
    const AudioHandle h = mixer_.StreamCreateURL(server.Address(), 0);
    if (h == 0) continue;
    for (int type : {plat::kTagHttp, plat::kTagIcy, plat::kTagMeta}) {
      for (const std::string& line : Tags(h, type)) EXPECT_LE(line.size(), 4096u);
    }
    if (std::string(c.name) == "no icy headers") {
      EXPECT_TRUE(Tags(h, plat::kTagIcy).empty());
    }
    EXPECT_TRUE(mixer_.StreamFree(h));
  }
}

TEST_F(MixerStationTest, OnlyStationsHaveTags) {
  EXPECT_FALSE(mixer_.ChannelGetTags(12345, plat::kTagIcy, nullptr));
  const std::string path = SoundFixture("tone.mp3");
  const AudioHandle file = mixer_.StreamCreateFile(path, 0);
  ASSERT_NE(file, 0u);
  std::vector<std::string> lines{"left over"};
  EXPECT_FALSE(mixer_.ChannelGetTags(file, plat::kTagIcy, &lines));
  EXPECT_TRUE(lines.empty());
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
