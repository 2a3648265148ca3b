// Display names of songs and folders, and the header title and folder line.
#include <algorithm>
#include <cstring>

#include "sonavox/Library.h"
#include "sonavox/Playback.h"
#include "sonavox/Settings.h"
#include "sonavox/SongChoice.h"

namespace sonavox {

char gTitleText[256] = "";
std::string gFolderTitle;
std::string gFolderLine;

namespace {

char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// Cuts the text to 255 bytes so that the terminating zero still fits.
void SetTitle(const std::string& text) {
  const size_t n = std::min(text.size(), sizeof gTitleText - 1);
  std::memcpy(gTitleText, text.data(), n);
  gTitleText[n] = '\0';
}

}  // namespace

// Takes the part after the last slash or backslash, drops the extension, turns underscores into
// spaces and puts a space before inner capitals: "my_songTitle.mid" becomes "My Song Title". A
// name without a dot, or with one only at its start, gives an empty string.
void SongNameFromPath(const char* path, char* out) {
  const char* name = path;
  for (const char* p = path; *p; ++p)
    if (*p == '\\' || *p == '/') name = p + 1;
  const size_t length = std::strlen(name);
  size_t end = 0;  // no dot after the first character: the name is empty
  for (size_t i = length; i > 1; --i) {
    if (name[i - 1] == '.') {
      end = i - 1;
      break;
    }
  }
  size_t written = 0;
  bool capitalise = true;
  for (size_t i = 0; i < end; ++i) {
    // One pass can write two characters, so at most 254 are stored before the zero; out must hold
    // at least 255 bytes.
    if (written >= 253) break;
    const char c = name[i];
    if (capitalise) {
      out[written++] = Upper(c);
      capitalise = false;
    } else if (c == '_') {
      out[written++] = ' ';
      capitalise = true;
    } else if (c >= 'A' && c <= 'Z') {
      out[written++] = ' ';
      out[written++] = c;
    } else {
      out[written++] = c;
    }
  }
  out[written] = '\0';
}

std::string SongNameFromPath(const std::string& path) {
  char name[256];
  SongNameFromPath(path.c_str(), name);
  return name;
}

// Unlike SongNameFromPath this keeps the extension's text and adds no space before capitals:
// "old_hits.v2" becomes "Old Hits V2".
std::string PrettifySongName(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  bool capitalise = true;
  for (char c : text) {
    if (c == '_' || c == '.') {
      out += ' ';
      capitalise = true;
    } else if (capitalise) {
      out += Upper(c);
      capitalise = false;
    } else {
      out += c;
    }
  }
  return out;
}

// Changes only ASCII letters, so the bytes of multi-byte characters pass through unchanged.
std::string LowerCaseString(const std::string& text) {
  std::string out = text;
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// Returns the folder line and, on the way, sets gTitleText and gFolderTitle. In mode 0 with the
// music folder "/music", the MP3 "/music/Rock/old_hits/a.mp3" gives the line "MP3 > Rock > Old
// Hits" and the title "Rock".
std::string BuildTitleLines(const std::string& songPath, int32_t musicType) {
  if (gMusicDirs.empty() && !gRadioPlaying) {
    SetTitle("Pexmora Radio: No Music Directory");
    return "Pexmora Radio: Add your music directories";
  }
  std::string rest = songPath;
  // The first folder in list order that begins the path is cut off; without a match the whole path
  // is split.
  for (const std::string& dir : gMusicDirs) {
    if (songPath.compare(0, dir.size(), dir) == 0) {
      rest = songPath.substr(dir.size());
      break;
    }
  }
  std::replace(rest.begin(), rest.end(), '\\', '/');
  std::vector<std::string> pieces;
  size_t start = 0;
  while (start <= rest.size()) {
    const size_t slash = rest.find('/', start);
    const size_t stop = slash == std::string::npos ? rest.size() : slash;
    // Skips the empty pieces that leading or doubled slashes make.
    if (stop > start) pieces.push_back(rest.substr(start, stop - start));
    if (slash == std::string::npos) break;
    start = slash + 1;
  }

  std::string line;
  switch (musicType) {
    case kTypeMidi: line = "MIDI"; break;
    case kTypeMp3: line = "MP3"; break;
    case kTypeTracker: line = "Tracker"; break;
    case kTypeStation: line = gRadioName; break;
    default: line = "Unknown Music Type"; break;
  }
  if (gPlaylistMode == 4 || musicType == kTypeStation) line += " > " + gRadioGenre;

  // The last piece is the file name, so at least two are needed for a folder. A song directly in a
  // music folder therefore leaves gTitleText and gFolderTitle as they were.
  if ((gRadioPlaying || gTotalSongs >= 1) && pieces.size() >= 2) {
    for (size_t i = 0; i + 1 < pieces.size(); ++i) {
      std::string t;
      if (musicType != kTypeStation) {
        t = PrettifySongName(pieces[i]);
        if (i == 0) gFolderTitle = t;
        line += " > " + t;
      }
      // Only the top folder sets the title; deeper ones just lengthen the line.
      if (i == 0) {
        switch (gPlaylistMode) {
          case 0: SetTitle(t); break;
          case 1: SetTitle("Pexmora Radio"); break;
          case 2: SetTitle("Pexmora: Top 40: All Hits, All the Time"); break;
          case 3: SetTitle("Pexmora: Undiscovered Tracks"); break;
          case 4: SetTitle(gRadioName.substr(0, 127)); break;
          default: break;
        }
      }
    }
  }
  return line;
}

// The result also depends on the playlist mode and the radio state, so a change of either calls
// for a refresh, not just a new song.
void RefreshTitleLines() { gFolderLine = BuildTitleLines(gCurrentSongPath, gSongType); }

}  // namespace sonavox
