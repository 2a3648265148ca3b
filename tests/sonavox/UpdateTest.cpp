// The update check against a loopback HTTP server.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "sonavox/Settings.h"
#include "sonavox/Shell.h"
#include "sonavox/Update.h"
#include "tests/sonavox/LoopbackHttp.h"
#include "tests/sonavox/SonavoxFixture.h"

namespace {
namespace PEXMORA_UNITY_ID {

namespace sv = sonavox;

// Tests here point the global gSiteAddress at a loopback server of their own. The address is
// copied into saved_ when the fixture object is constructed, before SetUp and the test body, and
// TearDown writes it back even after a failed assertion.
class UpdateTest : public SonavoxTest {
 protected:
  void TearDown() override {
    sv::gSiteAddress = saved_;
    SonavoxTest::TearDown();
  }
  std::string saved_ = sv::gSiteAddress;
};

// Parts compare as numbers, so "1.9" against "1.10" gives -1 because 9 < 10, where a text
// comparison would say the opposite. Missing parts count as zero and surrounding white space is
// ignored. A second argument that is no version, such as "<html>", "" or "1..2", gives 1, so junk
// from a site never looks newer.
TEST(VersionTest, ComparedNumberByNumber) {
  const struct {
    const char* a;
    const char* b;
    int order;
  } cases[] = {{"1.0", "1.0", 0},   {"1.0", "1", 0},      {"1.9", "1.10", -1}, {"1.10", "1.9", 1},
               {"1.0", "1.0\r\n", 0}, {"1.0", " 1.1 ", -1}, {"2", "1.99", 1},   {"1.0", "<html>", 1},
               {"1.0", "", 1},      {"1.0", "1..2", 1},   {"1.0", "1.", 1}};
  for (const auto& c : cases) EXPECT_EQ(sv::CompareVersions(c.a, c.b), c.order) << c.a << " / " << c.b;
}

TEST_F(UpdateTest, AnswersOfTheSite) {
  const struct {
    const char* app;
    int status;
    // A std::string because the PNG row contains a zero byte: its explicit length of 7 keeps the
    // bytes that a C string would lose after the fourth.
    std::string body;
    bool newer;
    const char* latest;
  } cases[] = {
      {"1.0", 200, "1.0", false, ""},
      {"1.0", 200, "1.1", true, "1.1"},
      {"1.0", 200, "1.0\n", false, ""},  // a line end is no newer version
      {"1.0", 200, "1.1\r\n", true, "1.1"},
      {"1.9", 200, "1.10", true, "1.10"},
      {"1.0", 200, "", false, ""},
      {"1.0", 200, "<html><body>Not here</body></html>", false, ""},
      {"1.0", 200, std::string("\x89PNG\0\x01\x02", 7), false, ""},
      {"1.0", 200, "9" + std::string(2000, ' '), false, ""},  // beyond 1 KiB
      {"1.0", 404, "1.1", false, ""},
      {"1.0", 500, "2.0", false, ""},
  };
  for (const auto& c : cases) {
    // A fresh server for each row keeps the request count at one per row.
    LoopbackHttp server(c.status, c.body);
    sv::gSiteAddress = server.Address();
    sv::gAppVersion = c.app;
    // The marker shows that the output argument is left alone whenever no update is reported.
    std::string latest = "untouched";
    EXPECT_EQ(sv::CheckForUpdate(latest), c.newer) << c.body;
    EXPECT_EQ(latest, c.newer ? c.latest : "untouched") << c.body;
    EXPECT_EQ(server.Requests().size(), 1u) << c.body;
  }
  // The fixture restores only the address, so the version is put back here for tests that expect
  // 1.0.
  sv::gAppVersion = "1.0";
}

TEST_F(UpdateTest, EveryRequestAsksPastTheCaches) {
  LoopbackHttp server(200, "1.0");
  sv::gSiteAddress = server.Address();
  std::string latest;
  sv::CheckForUpdate(latest);
  // The number in the request is a time in whole seconds, so a gap of over one second makes the
  // two differ.
  std::this_thread::sleep_for(std::chrono::milliseconds(1100));
  sv::CheckForUpdate(latest);
  const auto requests = server.Requests();
  ASSERT_EQ(requests.size(), 2u);
  // The number after "nocache=" in a request line of the expected shape, or
  // an empty string.
  auto nocache = [](const std::string& request) {
    const std::string head = "GET /Downloads/version.txt?nocache=";
    if (request.compare(0, head.size(), head) != 0) return std::string();
    const size_t end = request.find_first_not_of("0123456789", head.size());
    if (end == head.size() || end == std::string::npos || request.compare(end, 5, " HTTP") != 0) return std::string();
    return request.substr(head.size(), end - head.size());
  };
  const std::string first = nocache(requests[0]), second = nocache(requests[1]);
  // Stops here on a malformed request, since std::stoll below throws on an empty string.
  ASSERT_FALSE(first.empty()) << requests[0];
  ASSERT_FALSE(second.empty()) << requests[1];
  EXPECT_NE(first, second);
  // Read after both requests, so it can't be smaller than the second number; 60 seconds leave room
  // for a slow run.
  const long long now = static_cast<long long>(std::time(nullptr));
  EXPECT_LE(std::stoll(second), now);
  EXPECT_GE(std::stoll(second), now - 60);
  for (const std::string& r : requests) EXPECT_NE(r.find("\r\nCache-Control: no-cache\r\n"), std::string::npos) << r;
}

TEST_F(UpdateTest, TheStartAsksOnlyWhenAllowed) {
  LoopbackHttp server(200, "1.1");
  sv::gSiteAddress = server.Address();
  // With the setting off no request may go out at all, which the server's empty list proves.
  sv::versionCheck = false;
  EXPECT_FALSE(sv::StartUpdateCheck());
  EXPECT_TRUE(server.Requests().empty());
  sv::versionCheck = true;
  EXPECT_TRUE(sv::StartUpdateCheck());
  EXPECT_EQ(sv::gLatestVersion, "1.1");
  EXPECT_EQ(server.Requests().size(), 1u);
  EXPECT_EQ(sv::UpdateMessage(true, "1.1"), "Update Available! The latest version is 1.1 Current Version 1.0");
  EXPECT_EQ(sv::UpdateMessage(false, ""), "You are using the latest version ");
}

TEST_F(UpdateTest, ASiteThatNeverAnswersGivesNoUpdate) {
  LoopbackHttp server(200, "9.9", true);
  sv::gSiteAddress = server.Address();
  std::string latest;
  EXPECT_FALSE(sv::CheckForUpdate(latest));  // ends at the time-out
  // The request did arrive, so the failure came from the missing answer and not from the
  // connection.
  EXPECT_EQ(server.Requests().size(), 1u);
}

TEST_F(UpdateTest, NothingListeningGivesNoUpdate) {
  int port = 0;
  {
    // Borrows a port number from a server that is destroyed at the end of the block, leaving the
    // port closed.
    LoopbackHttp closed(200, "");
    port = closed.Port();
  }
  sv::gSiteAddress = "http://127.0.0.1:" + std::to_string(port);
  std::string latest;
  EXPECT_FALSE(sv::CheckForUpdate(latest));
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
