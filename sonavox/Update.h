#pragma once
// The update check: the latest version text from the project's site, checked
// before it counts (https with certificate checks, a time-out, a size limit,
// a 2xx answer, a version of numbers and dots) and compared number by number.
#include <cstdint>
#include <string>

namespace sonavox {

// The project's site with its scheme, and the pages the information dialogs
// open. Tests point them at loopback servers.
extern std::string gSiteAddress;
extern std::string gSiteName;
extern std::string gHomePage;
extern std::string gMusicPage;
extern std::string gHelpPage;
extern std::string gDownloadPage;

extern std::string gLatestVersion;
// How long a check may take, and the largest body taken.
constexpr long kUpdateTimeoutMs = 5000;
constexpr size_t kMaxVersionBody = 1024;

// A version text of numbers separated by dots ("1", "1.10.2") after blanks
// and line ends are trimmed; false for anything else (empty, HTML, binary).
bool ParseVersion(const std::string& text, std::string& trimmed);
// -1, 0 or 1 as a is below, equal to or above b, number by number (a missing
// number counts as 0: "1.0" equals "1"). Texts that are no version sort lowest.
int CompareVersions(const std::string& a, const std::string& b);

// Fetches gSiteAddress + "/Downloads/version.txt?nocache=<seconds>" with the
// header "Cache-Control: no-cache". True when the answer names a version above
// gAppVersion; latest then holds it (trimmed), else it is untouched.
bool CheckForUpdate(std::string& latest);
// How many requests the checks have made (for the start's rule).
extern int32_t gUpdateRequests;

// The site address from the environment variable PEXMORA_SITE when it is
// set (tests point the program at a loopback address).
void ReadSiteAddress();
// The check at start (after ReadSiteAddress): none when versionCheck (as saved) is off; true when a
// newer version was found (gLatestVersion holds it) and the dialog should open.
bool StartUpdateCheck();

// The update dialog's message for a check's outcome.
std::string UpdateMessage(bool newer, const std::string& latest);

}  // namespace sonavox
