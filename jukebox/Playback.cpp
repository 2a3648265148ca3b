// The game's music engine on the platform mixer: the first song, the
// crossfade into the idle pair, loaders, play windows, fades, the stream
// times and the frame's release of the faded pair.
#include "jukebox/Playback.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/FrameTiming.h"
#include "engine/Helpers.h"
#include "jukebox/MusicLibrary.h"
#include "jukebox/SongList.h"
#include "jukebox/SoundFonts.h"
#include "jukebox/jukebox.h"
#include "musiccore/Crossfade.h"
#include "musiccore/PlayWindow.h"
#include "platform/Random.h"
#include "tumblix/Arena.h"

// A variable here owns its stream: 0 means there is nothing to free. Code that stores a new handle
// frees the old value first, because overwriting a live one would leave its sound playing with no
// way to stop it.
uint32_t gMusicStream = 0, gMusicStreamNext = 0, gTrackerStream = 0, gTrackerStreamNext = 0;
uint8_t gJukeboxSide = 0;
// During a change the two kinds differ: choosing the next song moves the kind still sounding into
// gPrevSongTypeGame, which then tells which handle to fade out. At the end of the change both are
// equal again, so a choice that comes back empty still leaves the right kind there.
int32_t gSongType = 0, gPrevSongTypeGame = 0;
int32_t gPlayingSongFolder = 0, gPlayingSongIndex = 0;
int32_t gSongFolder = 0, gSongIndex = 0;
int32_t gSongCountTotal = 0;
double gSongStartTime = 0.0, gSongEndTime = 0.0;
uint32_t gCurrentChannelGame = 0;
uint64_t gSongPositionBytes = 0, gSongLengthBytes = 0;
double gSongPositionSeconds = 0.0, gSongLengthSeconds = 0.0;
std::string gJukeboxTitle;
int32_t gShuffleGame = 0;
uint32_t gFadeCleanupPending = 0;
float gFadeCleanupTimer = 0.0f;
SongInfoRecord gSongInfo;
plat::MixerOptions gJukeboxAudioOptions;

namespace {

constexpr int32_t kMaxFadeMs = 20000;

plat::Mixer& Audio() { return plat::GameMixer(); }
unsigned ErrorCode() { return static_cast<unsigned>(plat::Mixer::LastError()); }

// A value outside the four slots falls through to gMusicStream, so callers can dereference the
// result without a null test.
uint32_t* Handle(musiccore::HandleSlot slot) {
  switch (slot) {
    case musiccore::kMusic: return &gMusicStream;
    case musiccore::kMusicNext: return &gMusicStreamNext;
    case musiccore::kTracker: return &gTrackerStream;
    case musiccore::kTrackerNext: return &gTrackerStreamNext;
  }
  return &gMusicStream;
}

// Takes the variable by reference so that it is cleared along with the stream. A second call on
// the same variable then does nothing.
void FreeHandle(uint32_t& handle) {
  if (handle != 0) {
    Audio().Stop(handle);
    Audio().StreamFree(handle);
  }
  handle = 0;
}

// The divisor is a floating one, so the fraction is kept: a draw of 16384 gives about 0.5.
double Draw01() { return plat::Random() / 32767.0; }

// Built afresh for each plan, so a changed setting counts from the next song on. The fade is the
// clamped one turned into seconds (4,000 ms give 4.0), the same length the volume slides use.
musiccore::PlaySettings Settings() {
  return {gSongPlayMin, gSongPlayMax, JukeboxFadeMs() / 1000.0};
}

// An unknown length becomes 0.0 here, so that the error marker is not converted as if it were a
// byte count.
double LengthSeconds(uint32_t channel) {
  const uint64_t bytes = Audio().LengthBytes(channel);
  return bytes == plat::Mixer::kBadBytes ? 0.0 : plat::Mixer::BytesToSeconds(bytes);
}

// The start is recorded even when the plan asks for no seek. The window is kept in seconds, while
// the mixer is positioned in bytes.
void ApplyWindow(uint32_t channel, const musiccore::PlayWindow& w) {
  gSongStartTime = w.start;
  if (w.seek) Audio().SetPositionBytes(channel, plat::Mixer::SecondsToBytes(w.start));
  gSongEndTime = w.end;
}

// The song of the library at folder, song; null (and the message) when
// either index is out of range. The folder and song are recorded before the
// song index is tested.
JukeboxSong* SongToLoad(int32_t folder, int32_t song) {
  auto& folders = gMusicLibrary.folders;
  if (folder < 0 || folder >= static_cast<int32_t>(folders.size())) {
    std::printf("Error: Invalid playlist index.\n");
    return nullptr;
  }
  gPlayingSongFolder = gSongFolder = folder;
  gPlayingSongIndex = gSongIndex = song;
  auto& songs = folders[static_cast<size_t>(folder)].songs;
  if (song < 0 || song >= static_cast<int32_t>(songs.size())) {
    std::printf("Error: Invalid song index.\n");
    return nullptr;
  }
  JukeboxSong& s = songs[static_cast<size_t>(song)];
  // Counted before the file is opened, so a song that then fails to load has its count raised too.
  ++s.playCount;
  // The size given cuts an overlong path to the buffer, and the "%s" keeps a percent sign in a
  // file name from being read as a format.
  std::snprintf(gJukeboxSongPath, sizeof gJukeboxSongPath, "%s", s.path.c_str());
  return &s;
}

// Mutes the new stream before anything can play it, so that its fade starts from silence, and
// takes the displayed title from the path.
void NameLoadedSong(uint32_t handle, const std::string& path) {
  Audio().SetVolume(handle, 0.0f);
  char title[256];
  GetBaseName(path.c_str(), title, static_cast<int>(sizeof title), 258);
  gJukeboxTitle = title;
}

void PlayOrSay(uint32_t handle, musiccore::HandleSlot slot) {
  if (!Audio().Play(handle, false)) std::printf("Error playing %s: %u\n", musiccore::SlotName(slot), ErrorCode());
}

}  // namespace

// Both ends matter: the slides cast the result to an unsigned number, where a negative setting
// would turn into an enormous time. A setting of -5 gives 0 and one of 30,000 gives 20,000.
int32_t JukeboxFadeMs() { return std::clamp(gFadeDurationMs, 0, kMaxFadeMs); }

void StopJukeboxStreams(int32_t force) {
  for (uint32_t* h : {&gMusicStream, &gMusicStreamNext, &gTrackerStream, &gTrackerStreamNext}) {
    if (*h != 0 || force) FreeHandle(*h);
  }
}

// Returns the handle muted and not yet playing, and stores it nowhere: the caller must put it into
// a slot. gJukeboxSide only chooses the wording of the messages here.
uint32_t LoadNextTrackerSong(int32_t folder, int32_t song) {
  JukeboxSong* s = SongToLoad(folder, song);
  if (!s) return 0;
  const bool next = gJukeboxSide == 0;
  std::printf(next ? "Loading next song into trackerStreamNext as HMUSIC.\n"
                   : "Loading song into main trackerStream as HMUSIC.\n");
  const uint32_t h = Audio().MusicLoad(s->path);
  if (h == 0) {
    std::printf(next ? "Error creating trackerStreamNext (HMUSIC). Error code: %d\n"
                     : "Error creating trackerStream (HMUSIC). Error code: %d\n",
                static_cast<int>(ErrorCode()));
    return 0;
  }
  NameLoadedSong(h, s->path);
  return h;
}

uint32_t LoadNextStreamSong(int32_t folder, int32_t song) {
  JukeboxSong* s = SongToLoad(folder, song);
  if (!s) return 0;
  const bool next = gJukeboxSide == 0;
  std::printf(next ? "Loading next song/radio into musicStreamNext.\n" : "Loading song/radio into main musicStream.\n");
  // The loop flag lets the sound start again when it runs out, so the position alone does not show
  // the end; UpdateStreamTimes asks the mixer for that.
  const uint32_t h = Audio().StreamCreateFile(s->path, plat::kSampleLoop);
  if (h == 0) {
    std::printf(next ? "Error creating musicStreamNext. Error code: %d\n" : "Error creating musicStream. Error code: %d\n",
                static_cast<int>(ErrorCode()));
    return 0;
  }
  NameLoadedSong(h, s->path);
  return h;
}

double RandomPlayTime() { return musiccore::RandomPlayTime(Settings(), Draw01); }
double RandomStartPosition(double length) { return musiccore::RandomStartPosition(Settings(), length, Draw01); }
double PlanEndTime(double length, double start) { return musiccore::PlanEndSpan(Settings(), length, start, Draw01); }

// The flag passed on is true during a walk through the history. A step of 2 has already been
// turned into 1 by NextJukeboxItem, so a song replayed by Previous is planned as part of the walk
// as well.
void PlanTrackerSong(uint32_t channel) {
  ApplyWindow(channel, musiccore::PlanModuleWindow(Settings(), LengthSeconds(channel), gHistoryStepGame == 1, Draw01));
}

void PlanStreamSong(uint32_t channel) {
  ApplyWindow(channel, musiccore::PlanSongWindow(Settings(), LengthSeconds(channel), gHistoryStepGame == 1, Draw01));
}

// Only the volume slides down; the stream keeps its handle until ReleaseFadedSide frees it.
void FadeOutStream(uint32_t channel) { Audio().SlideVolume(channel, 0.0f, static_cast<uint32_t>(JukeboxFadeMs())); }

void FadeInStream(uint32_t channel) {
  Audio().SlideVolume(channel, std::clamp(gMusicVolume, 0.0f, 1.0f), static_cast<uint32_t>(JukeboxFadeMs()));
}

void StartJukeboxMusic() {
  // Whatever still sounds (a release not yet due) goes first, so that no
  // handle is overwritten while it plays.
  StopJukeboxStreams(0);
  gFadeCleanupPending = 0;
  gJukeboxTitleRefresh = 1;
  const JukeboxItem item = PickNextJukeboxSong(-1);
  // Set before loading, because the loaders read the side, and the first song is stored in the
  // main pair below.
  gJukeboxSide = 0;
  // Stays -1 when the pick lies outside the library. Only kind 2 goes to the module loader; the
  // rest take the stream path.
  int32_t type = -1;
  const auto& folders = gMusicLibrary.folders;
  if (item.folder >= 0 && item.folder < static_cast<int32_t>(folders.size()) && item.song >= 0 &&
      item.song < static_cast<int32_t>(folders[item.folder].songs.size())) {
    type = folders[item.folder].songs[item.song].musicType;
  }
  if (type == 2) {
    const uint32_t h = LoadNextTrackerSong(item.folder, item.song);
    if (h == 0) {
      std::printf("Error loading trackerStream: %u\n", ErrorCode());
      return;
    }
    gTrackerStream = h;
    Audio().SetVolume(h, 0.0f);
    FadeInStream(h);
    PlayOrSay(h, musiccore::kTracker);
    PlanTrackerSong(h);
  } else {
    const uint32_t h = LoadNextStreamSong(item.folder, item.song);
    gMusicStream = h;
    Audio().SetVolume(h, 0.0f);
    FadeInStream(h);
    PlayOrSay(h, musiccore::kMusic);
    PlanStreamSong(h);
  }
  gPrevSongTypeGame = gSongType;
  if (gArena.settings) gArena.settings->music = 1;
}

void PlayNextJukeboxSong() {
  gJukeboxTitleRefresh = 1;
  // Must come before the fade-out: it moves the sounding song's kind into gPrevSongTypeGame, from
  // which HeardSlot finds the handle to fade.
  const JukeboxItem item = NextJukeboxItem();
  // Kept in a local because the same answer decides twice: first whether to fade or cut, and at
  // the end whether a release has to be scheduled.
  const bool releasePending = gFadeCleanupPending == 1;
  if (!releasePending) {
    FadeOutStream(*Handle(musiccore::HeardSlot(gPrevSongTypeGame, gJukeboxSide)));
  } else {
    // A change within the release time: the fading and the playing song
    // are cut, and the new one fades in from silence.
    StopJukeboxStreams(1);
  }
  const bool tracker = gSongType == musiccore::kTrackerType;
  // Worked out while gJukeboxSide still names the old side. With side 0 the new song goes into
  // gMusicStreamNext or gTrackerStreamNext, by its kind.
  const musiccore::HandleSlot slot = musiccore::IdleSlot(gSongType, gJukeboxSide);
  // The idle pair is empty after a release; free it anyway before it is
  // overwritten, so that nothing is left sounding without a handle.
  FreeHandle(*Handle(musiccore::FadedStreamSlot(gJukeboxSide)));
  FreeHandle(*Handle(musiccore::FadedTrackerSlot(gJukeboxSide)));
  const uint32_t h = tracker ? LoadNextTrackerSong(item.folder, item.song) : LoadNextStreamSong(item.folder, item.song);
  *Handle(slot) = h;
  Audio().SetVolume(h, 0.0f);
  PlayOrSay(h, slot);
  // Planned before the fade-in, so that a jump to the window's start happens while the song is
  // still silent.
  if (tracker) PlanTrackerSong(h);
  else PlanStreamSong(h);
  FadeInStream(h);
  if (gSongType == 0) {
    ++gMidiSinceFontChangeGame;
    SwapSoundFont();
  }
  // After a cut nothing is left fading, so no release is due. Otherwise the count starts from 0
  // for the pair that has just begun to fade.
  if (releasePending) {
    gFadeCleanupPending = 0;
  } else {
    gFadeCleanupPending = 1;
    gFadeCleanupTimer = 0.0f;
  }
  // Runs after the window is planned, since planning reads gHistoryStepGame: the newest entry is
  // still planned as a part of the walk that it ends.
  EndHistoryWalk();
  gPrevSongTypeGame = gSongType;
  // Flipped last, because the slots above are all found from the old side. From here on the new
  // song's pair counts as the heard one, and the faded slots name the pair that is going silent.
  gJukeboxSide = static_cast<uint8_t>(musiccore::FlipSide(gJukeboxSide));
}

void ReleaseFadedSide() {
  if (gFadeCleanupPending != 1) return;
  // A speed factor that is zero, negative or not finite counts as 1, which keeps the division
  // below sound. A factor of 2 adds 0.5 a call, so twice as many calls make up the same time.
  const float factor = gSpeedFactor > 0.0f && std::isfinite(gSpeedFactor) ? gSpeedFactor : 1.0f;
  gFadeCleanupTimer += 1.0f / factor;
  // 1.1 fade times at 30 units a second: 132 units for 4,000 ms.
  if (gFadeCleanupTimer >= static_cast<float>(JukeboxFadeMs() * 0.0011 * 30.0)) {
    FreeHandle(*Handle(musiccore::FadedStreamSlot(gJukeboxSide)));
    FreeHandle(*Handle(musiccore::FadedTrackerSlot(gJukeboxSide)));
    gFadeCleanupPending = 0;
  }
}

void UpdateStreamTimes() {
  // Found anew from kind and side at each call, so it follows a song change without being told.
  gCurrentChannelGame = *Handle(musiccore::HeardSlot(gSongType, gJukeboxSide));
  plat::Mixer& mixer = Audio();
  gSongPositionBytes = mixer.IsOpen() ? mixer.PositionBytes(gCurrentChannelGame) : plat::Mixer::kBadBytes;
  gSongLengthBytes = mixer.IsOpen() ? mixer.LengthBytes(gCurrentChannelGame) : plat::Mixer::kBadBytes;
  // A song whose sound has run out stands at its length: the mixer has
  // started it again from the beginning (or stopped it), and a song that is
  // only left at its end would otherwise never be left.
  if (gSongPositionBytes != plat::Mixer::kBadBytes && gSongLengthBytes != plat::Mixer::kBadBytes &&
      mixer.Ended(gCurrentChannelGame))
    gSongPositionBytes = gSongLengthBytes;
  // A handle that is not valid reads as -1 seconds, as the song-end checks
  // expect.
  gSongPositionSeconds =
      gSongPositionBytes == plat::Mixer::kBadBytes ? -1.0 : plat::Mixer::BytesToSeconds(gSongPositionBytes);
  gSongLengthSeconds = gSongLengthBytes == plat::Mixer::kBadBytes ? -1.0 : plat::Mixer::BytesToSeconds(gSongLengthBytes);
}

int32_t CurrentSongPlayCount() {
  const auto& folders = gMusicLibrary.folders;
  if (gSongFolder < 0 || gSongFolder >= static_cast<int32_t>(folders.size())) return 0;
  const auto& songs = folders[static_cast<size_t>(gSongFolder)].songs;
  if (gSongIndex < 0 || gSongIndex >= static_cast<int32_t>(songs.size())) return 0;
  return songs[static_cast<size_t>(gSongIndex)].playCount;
}

JukeboxItem NextJukeboxItem() {
  // A song the player picked in the song list ends a walk through the
  // history (after "Previous") and plays; the next change chooses anew.
  if (gPlayRequestPending && gHistoryStepGame != 0) {
    gHistoryStepGame = 0;
    gHistoryPosGame = gHistoryCountGame - 1;
  }
  // With five entries and the position at 4, Previous moves to 3 and sets step 2: entry 3 plays
  // and the step becomes 1. The next change moves to 4 and plays it, and EndHistoryWalk then ends
  // the walk.
  if (gHistoryStepGame == 1 || gHistoryStepGame == 2) {
    if (gHistoryStepGame == 1) ++gHistoryPosGame;
    gHistoryStepGame = 1;
    if (gHistoryPosGame < 0 || gHistoryPosGame >= gHistoryCountGame ||
        gHistoryPosGame >= static_cast<int32_t>(gHistoryGame.size())) {
      // A walk past either end of the history: choose anew.
      gHistoryStepGame = 0;
      gHistoryPosGame = gHistoryCountGame - 1;
      return PickNextJukeboxSong(-1);
    }
    // A replay adds no entry to the history. The kinds are set by hand because Take, which does so
    // for a new pick, is not run on this path.
    const HistoryEntry& e = gHistoryGame[gHistoryPosGame];
    gPrevSongTypeGame = gSongType;
    gSongType = e.songType;
    return {e.plistIndex, e.songIndex, 0};
  }
  if (gPlayRequestPending) {
    gPlayRequestPending = 0;
    gPrevSongTypeGame = gSongType;
    const auto& folders = gMusicLibrary.folders;
    const bool known = gPlayRequestFolder >= 0 && gPlayRequestFolder < static_cast<int32_t>(folders.size()) &&
                       gPlayRequestSong >= 0 &&
                       gPlayRequestSong < static_cast<int32_t>(folders[gPlayRequestFolder].songs.size());
    // The request is checked before the library is indexed. An unknown song gets kind -1, which
    // PlayNextJukeboxSong sends to the stream loader.
    gSongType = known ? folders[gPlayRequestFolder].songs[gPlayRequestSong].musicType : -1;
    return {gPlayRequestFolder, gPlayRequestSong, 0};
  }
  return PickNextJukeboxSong(-1);
}

void EndHistoryWalk() {
  if (gHistoryStepGame != 0 && gHistoryPosGame >= gHistoryCountGame - 1) {
    gHistoryStepGame = 0;
    gHistoryPosGame = gHistoryCountGame - 1;
  }
}

void ReplayHistorySong() {
  // Position 0 is the oldest entry, and a position of -1 means an empty history; neither has
  // anything before it.
  if (gHistoryPosGame <= 0) return;
  --gHistoryPosGame;
  gHistoryStepGame = 2;
  PlayNextJukeboxSong();
}

// Does not touch the history or the playlist position; ResetJukeboxSongChoice clears those.
void ResetJukeboxPlayback() {
  gMusicStream = gMusicStreamNext = gTrackerStream = gTrackerStreamNext = 0;
  gJukeboxSide = 0;
  gSongType = gPrevSongTypeGame = 0;
  gPlayingSongFolder = gPlayingSongIndex = gSongFolder = gSongIndex = 0;
  gSongStartTime = gSongEndTime = 0.0;
  gCurrentChannelGame = 0;
  gSongPositionBytes = gSongLengthBytes = 0;
  gSongPositionSeconds = gSongLengthSeconds = 0.0;
  gJukeboxTitle.clear();
  gJukeboxSongPath[0] = '\0';
  gFadeCleanupPending = 0;
  gFadeCleanupTimer = 0.0f;
  gJukeboxTitleRefresh = 0;
}
