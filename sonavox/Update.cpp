/*
 * Asks the site for its latest version number and tells whether it is newer than the running
 * program. StartUpdateCheck reads the site address from the environment first and then, if the
 * setting allows it, runs CheckForUpdate, which downloads a short text through libcurl. The text
 * counts only if ParseVersion accepts it and CompareVersions ranks it above gAppVersion. Failures
 * of the transfer give the same result as no update, with a line on the error stream.
 */
#include "sonavox/Update.h"

#include <curl/curl.h>

#include <cstdlib>
#include <ctime>
#include <iostream>
#include <type_traits>
#include <vector>

#include "platform/audio/SharedLibrary.h"
#include "sonavox/Settings.h"
#include "sonavox/Shell.h"

namespace sonavox {
namespace {

// libcurl is not linked: it is opened the first time the update check runs,
// so a start (or a test program) that asks nothing of the site loads none of
// its two dozen shared objects. The run-time name comes from the build.
struct CurlFunctions {
  // The types come from curl's own header, so each pointer has the exact signature of the function
  // it is loaded from.
  decltype(&curl_global_init) globalInit;
  decltype(&curl_global_cleanup) globalCleanup;
  decltype(&curl_easy_init) easyInit;
  decltype(&curl_easy_setopt) easySetopt;
  decltype(&curl_easy_perform) easyPerform;
  decltype(&curl_easy_getinfo) easyGetinfo;
  decltype(&curl_easy_strerror) easyStrerror;
  decltype(&curl_easy_cleanup) easyCleanup;
  decltype(&curl_slist_append) slistAppend;
  decltype(&curl_slist_free_all) slistFreeAll;
};

// The static is filled on the first call only; later calls return the same table.
const CurlFunctions& Curl() {
  static const CurlFunctions functions = [] {
    const auto find = [](auto& function, const char* name) {
      // The parameter is a reference, so the reference has to be removed to get the pointer type
      // for the cast.
      function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(
          plat::audio::LibrarySymbol(PEXMORA_SONAME_CURL, name));
    };
    CurlFunctions f{};
    find(f.globalInit, "curl_global_init");
    find(f.globalCleanup, "curl_global_cleanup");
    find(f.easyInit, "curl_easy_init");
    find(f.easySetopt, "curl_easy_setopt");
    find(f.easyPerform, "curl_easy_perform");
    find(f.easyGetinfo, "curl_easy_getinfo");
    find(f.easyStrerror, "curl_easy_strerror");
    find(f.easyCleanup, "curl_easy_cleanup");
    find(f.slistAppend, "curl_slist_append");
    find(f.slistFreeAll, "curl_slist_free_all");
    return f;
  }();
  return functions;
}

}  // namespace

// Has no slash at its end, because CheckForUpdate appends a path that begins with one.
std::string gSiteAddress = "https://www.pexmora.net";
std::string gSiteName = "www.pexmora.net";
std::string gHomePage = "https://www.pexmora.net/";
std::string gMusicPage = "https://www.pexmora.net/radio/music-and-stations.html";
std::string gHelpPage = "https://www.pexmora.net/radio/help.html";
std::string gDownloadPage = "https://www.pexmora.net/Downloads/";
std::string gLatestVersion;
// Counts requests about to be sent, whether or not they succeed.
int32_t gUpdateRequests = 0;

namespace {

struct Body {
  std::string text;
  bool tooLong = false;
};

// Curl may deliver the text in several pieces, so the limit is checked against the total so far.
// Returning fewer bytes than were given makes curl fail the transfer.
size_t AppendDownloadBody(char* data, size_t size, size_t count, void* user) {
  Body* body = static_cast<Body*>(user);
  const size_t n = size * count;
  if (body->text.size() + n > kMaxVersionBody) {
    body->tooLong = true;
    return 0;  // ends the transfer
  }
  body->text.append(data, n);
  return n;
}

bool Blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Splits "2.10.3" into 2, 10 and 3. The text must have passed ParseVersion, as whatever is not a
// dot is taken for a digit.
std::vector<uint64_t> Numbers(const std::string& version) {
  std::vector<uint64_t> numbers{0};
  for (char c : version) {
    if (c == '.') {
      numbers.push_back(0);
    } else {
      uint64_t& n = numbers.back();
      // Further digits are dropped once the number exceeds 100000000000, which keeps it far below
      // the 64-bit limit.
      n = n > 100000000000ULL ? n : n * 10 + static_cast<uint64_t>(c - '0');
    }
  }
  return numbers;
}

}  // namespace

// Accepts digits in parts separated by single dots, at most 64 characters after trimming, so a
// line end in the file does no harm. On failure trimmed is left unchanged.
bool ParseVersion(const std::string& text, std::string& trimmed) {
  size_t begin = 0, end = text.size();
  while (begin < end && Blank(text[begin])) ++begin;
  while (end > begin && Blank(text[end - 1])) --end;
  const std::string t = text.substr(begin, end - begin);
  if (t.empty() || t.size() > 64) return false;
  // Whether the current part has a digit yet; each dot starts a new part.
  bool digit = false;
  for (char c : t) {
    if (c >= '0' && c <= '9') {
      digit = true;
    } else if (c == '.') {
      if (!digit) return false;  // "", ".1", "1..2"
      digit = false;
    } else {
      return false;
    }
  }
  if (!digit) return false;  // "1."
  trimmed = t;
  return true;
}

// Compares part by part as numbers, so "1.10" is above "1.9". A valid version ranks above an
// invalid one, and two invalid ones are equal.
int CompareVersions(const std::string& a, const std::string& b) {
  std::string ta, tb;
  const bool va = ParseVersion(a, ta), vb = ParseVersion(b, tb);
  if (!va || !vb) return va == vb ? 0 : (va ? 1 : -1);
  std::vector<uint64_t> na = Numbers(ta), nb = Numbers(tb);
  const size_t n = std::max(na.size(), nb.size());
  // Missing parts count as 0, which makes "1.2" equal to "1.2.0".
  na.resize(n, 0);
  nb.resize(n, 0);
  for (size_t i = 0; i < n; ++i)
    if (na[i] != nb[i]) return na[i] < nb[i] ? -1 : 1;
  return 0;
}

bool CheckForUpdate(std::string& latest) {
  const CurlFunctions& curl = Curl();
  curl.globalInit(CURL_GLOBAL_ALL);
  Body body;
  bool fetched = false;
  if (CURL* handle = curl.easyInit()) {
    ++gUpdateRequests;
    // The time in the query makes the address differ from second to second, so a cache on the way
    // does not answer with an old copy.
    const std::string address =
        gSiteAddress + "/Downloads/version.txt?nocache=" + std::to_string(static_cast<long long>(std::time(nullptr)));
    // Curl does not copy this list, so it must live until the transfer is over.
    curl_slist* headers = curl.slistAppend(nullptr, "Cache-Control: no-cache");
    curl.easySetopt(handle, CURLOPT_URL, address.c_str());
    curl.easySetopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    curl.easySetopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
    curl.easySetopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
    // A redirect is not followed; its 3xx status is refused by the check below.
    curl.easySetopt(handle, CURLOPT_FOLLOWLOCATION, 0L);
    curl.easySetopt(handle, CURLOPT_TIMEOUT_MS, kUpdateTimeoutMs);
    curl.easySetopt(handle, CURLOPT_CONNECTTIMEOUT_MS, kUpdateTimeoutMs);
    // Keeps curl from using signals for its timeouts, which would affect the other threads of the
    // program.
    curl.easySetopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl.easySetopt(handle, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    curl.easySetopt(handle, CURLOPT_WRITEFUNCTION, AppendDownloadBody);
    curl.easySetopt(handle, CURLOPT_WRITEDATA, &body);
    curl.easySetopt(handle, CURLOPT_HTTPHEADER, headers);
    const CURLcode code = curl.easyPerform(handle);
    // An HTTP error such as 404 still counts as a completed transfer for curl, so the status is
    // checked separately.
    long status = 0;
    curl.easyGetinfo(handle, CURLINFO_RESPONSE_CODE, &status);
    if (code != CURLE_OK) {
      std::cerr << "curl_easy_perform() failed: " << curl.easyStrerror(code) << "\n";
    } else if (status < 200 || status > 299) {
      std::cerr << "Update check: the site answered " << status << "\n";
    } else {
      fetched = !body.tooLong;
    }
    curl.slistFreeAll(headers);
    curl.easyCleanup(handle);
  }
  curl.globalCleanup();
  std::string version;
  if (!fetched || !ParseVersion(body.text, version)) return false;
  // If gAppVersion itself does not parse, it ranks lowest and a valid version from the site counts
  // as newer.
  if (CompareVersions(gAppVersion, version) >= 0) return false;
  latest = version;
  return true;
}

void ReadSiteAddress() {
  const char* site = std::getenv("PEXMORA_SITE");
  // An unset or empty variable keeps the built-in address.
  if (site && *site) gSiteAddress = site;
}

bool StartUpdateCheck() {
  ReadSiteAddress();
  // With the setting off the check is not called, so libcurl is not opened either.
  return versionCheck && CheckForUpdate(gLatestVersion);
}

std::string UpdateMessage(bool newer, const std::string& latest) {
  if (newer) return "Update Available! The latest version is " + latest + " Current Version " + gAppVersion;
  return "You are using the latest version ";
}

}  // namespace sonavox
