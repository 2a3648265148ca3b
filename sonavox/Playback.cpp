// The playback engine on the platform mixer: loading into the idle pair,
// crossfades, the fade-out thread, play windows, pause, position, volume and
// station tags.
#include "sonavox/Playback.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <map>
#include <random>
#include <thread>

#include "musiccore/Crossfade.h"
#include "musiccore/PlayWindow.h"
#include "platform/Random.h"
#include "sonavox/Devices.h"
#include "sonavox/Library.h"
#include "sonavox/Settings.h"
#include "sonavox/Shell.h"
#include "sonavox/SongChoice.h"
#include "sonavox/SoundFonts.h"

namespace sonavox {

std::atomic<Handle> musicStream{0}, musicStreamNext{0}, trackerStream{0}, trackerStreamNext{0};
std::atomic<uint8_t> gSideToggle{0};
std::atomic<uint32_t> gFadeRunning{0};
std::mutex gFadeMutex;

int32_t gSongType = 0;
int32_t gPrevSongType = 0;
int32_t gCurrentPlaylist = 0, gCurrentSong = 0;

Song* CurrentSong() {
  if (gCurrentPlaylist < 0 || gCurrentPlaylist >= static_cast<int32_t>(gPlaylists.size())) return nullptr;
  auto& songs = gPlaylists[static_cast<size_t>(gCurrentPlaylist)].songs;
  if (gCurrentSong < 0 || gCurrentSong >= static_cast<int32_t>(songs.size())) return nullptr;
  return &songs[static_cast<size_t>(gCurrentSong)];
}

Station* PlayingStation() {
  if (gStationIndex < 0 || gStationIndex >= static_cast<int32_t>(gStations.size())) return nullptr;
  return &gStations[static_cast<size_t>(gStationIndex)];
}
std::string gSongTitle;
std::string gCurrentSongPath;
double gStartPosition = 0, gPlayEndTime = 0;
Handle gCurrentChannel = 0;
uint64_t gPositionBytes = 0, gLengthBytes = 0;
double gPositionSeconds = 0, gLengthSeconds = 0;
std::string gRadioName, gRadioTitle, gRadioGenre, gKnownRadioName;
int32_t gVolumeState = 0;
uint8_t gSongChanged = 0, gVolumeNotice = 0, gVolumeNoticeTimer = 0;
int32_t gHistoryStep = 0;
uint8_t gPlayRequestPending = 0;
int32_t gPlayRequestPlaylist = 0, gPlayRequestSong = 0;
plat::MixerOptions gAudioOptions;

namespace {

constexpr int32_t kMaxFadeMs = 20000;
constexpr size_t kTagChars = 127;

// The fade-out threads' clock and their bookkeeping: a thread waits until
// its deadline or until the engine ends every waiting fade-out.
struct FadeClock {
  std::mutex lock;
  std::condition_variable wake;
  bool manual = false;
  int64_t manualMs = 0;
  uint64_t cancelEpoch = 0;  // a thread that sees it change leaves without freeing
  int32_t live = 0;

  int64_t NowLocked() const {
    if (manual) return manualMs;
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
  }
};
FadeClock gClock;

// Ends every waiting fade-out and waits until each has left.
void EndWaitingFadeOuts() {
  std::unique_lock<std::mutex> lock(gClock.lock);
  ++gClock.cancelEpoch;
  gClock.wake.notify_all();
  gClock.wake.wait(lock, [] { return gClock.live == 0; });
  gFadeRunning = 0;
}

void FreeHandle(std::atomic<Handle>& h) {
  const Handle old = h.exchange(0);
  if (old) {
    AudioMixer().Stop(old);
    AudioMixer().StreamFree(old);
  }
}

int ErrorCode() { return static_cast<int>(plat::Mixer::LastError()); }

std::string Cut(const std::string& s, size_t n) { return s.size() > n ? s.substr(0, n) : s; }

// Reads a play-window random number as the C library's rand() gives it.
double Rand01() { return plat::Random() / 32767.0; }

musiccore::PlaySettings PlaySettingsNow() {
  return {songPlayDurationMin, songPlayDurationMax, FadeMs() / 1000.0};
}

// Seeks to the window's start when it was drawn and notes the window.
void ApplyWindow(Handle channel, const musiccore::PlayWindow& w) {
  gStartPosition = w.start;
  if (w.seek) AudioMixer().SetPositionBytes(channel, plat::Mixer::SecondsToBytes(w.start));
  gPlayEndTime = w.end;
}

double LengthSeconds(Handle channel) {
  const uint64_t bytes = AudioMixer().LengthBytes(channel);
  return bytes == plat::Mixer::kBadBytes ? 0.0 : plat::Mixer::BytesToSeconds(bytes);
}

// The handle of the idle pair that takes the next item.
std::atomic<Handle>& IdleHandle(bool tracker) {
  if (gSideToggle == 0) return tracker ? trackerStreamNext : musicStreamNext;
  return tracker ? trackerStream : musicStream;
}
const char* IdleName(bool tracker) {
  return musiccore::SlotName(musiccore::IdleSlot(tracker ? musiccore::kTrackerType : 0, gSideToggle));
}

}  // namespace

plat::Mixer& AudioMixer() { return plat::GameMixer(); }

void UseManualFadeClock(bool manual) {
  std::lock_guard<std::mutex> lock(gClock.lock);
  gClock.manual = manual;
  gClock.manualMs = 0;
}

void AdvanceFadeClock(int32_t ms) {
  std::lock_guard<std::mutex> lock(gClock.lock);
  gClock.manualMs += ms;
  gClock.wake.notify_all();
}

void WaitForFadeThreads() {
  std::unique_lock<std::mutex> lock(gClock.lock);
  gClock.wake.wait(lock, [] { return gClock.live == 0; });
}

int32_t LiveFadeThreads() {
  std::lock_guard<std::mutex> lock(gClock.lock);
  return gClock.live;
}

int32_t FadeMs() { return std::clamp(FADE_DURATION_MS, 0, kMaxFadeMs); }

bool StartAudioEngine() {
  plat::Mixer& mixer = AudioMixer();
  if (!mixer.IsOpen() && !mixer.Open(gAudioOptions)) {
    ShowError("Failed to initialize BASS library!");
    return false;
  }
  ChooseInitialSoundFont();
  return true;
}

void StopAllHandles() {
  FreeHandle(musicStream);
  FreeHandle(musicStreamNext);
  FreeHandle(trackerStream);
  FreeHandle(trackerStreamNext);
}

Handle HeardChannel() {
  const bool next = gSideToggle != 0;
  if (gSongType == 2) return next ? trackerStreamNext : trackerStream;
  return next ? musicStreamNext : musicStream;
}

void StartMusic() {
  // A fade-out still waiting would wake and free the pair the new song is
  // about to take; the old handles would keep sounding with nothing to stop
  // them. Both go first.
  EndWaitingFadeOuts();
  StopAllHandles();
  const ChoiceItem item = ChooseNextSong();
  gSideToggle = 0;
  plat::Mixer& mixer = AudioMixer();
  const float level = volumeLevel;
  if (gSongType == 2) {
    const Handle h = LoadTrackerStream(item.first, item.second);
    RefreshTitleLines();
    if (h == 0) {
      std::printf("Error loading trackerStream: %u\n", static_cast<unsigned>(ErrorCode()));
      return;
    }
    trackerStream = h;
    trackerStreamNext = 0;  // the one handle of the song is the main one
    mixer.SetVolume(h, 0.0f);
    mixer.SlideVolume(h, level, static_cast<uint32_t>(FadeMs()));
    if (!mixer.Play(h, false)) std::printf("Error playing trackerStream: %u\n", static_cast<unsigned>(ErrorCode()));
    PlanTrackerPlay(h);
  } else {
    const Handle h = LoadMusicStream(item.first, item.second);
    RefreshTitleLines();
    musicStream = h;
    musicStreamNext = 0;
    mixer.SetVolume(h, 0.0f);
    mixer.SlideVolume(h, level, static_cast<uint32_t>(FadeMs()));
    if (!mixer.Play(h, false)) std::printf("Error playing musicStream: %u\n", static_cast<unsigned>(ErrorCode()));
    PlanStreamPlay(h);
  }
}

void EndHistoryWalk() {
  if (gHistoryStep == 0) return;
  gHistoryStep = 0;
  gHistoryPosition = gHistoryCount - 1;
}

void PlayNextSong() {
  gRedrawRequest = 1;
  gSongChanged = 1;
  // The game's play request is a pick: it is played, not the next entry of
  // a walk through the history nor the search result last picked here.
  if (gPlayRequestPending) EndHistoryWalk();
  ChoiceItem item;
  if (gHistoryStep != 0) {
    if (gHistoryStep == 1) ++gHistoryPosition;
    else if (gHistoryStep == 2) gHistoryStep = 1;
    if (gHistoryPosition >= 0 && gHistoryPosition < static_cast<int32_t>(gHistory.size())) {
      const HistoryEntry& e = gHistory[static_cast<size_t>(gHistoryPosition)];
      gPrevSongType = gSongType;
      gSongType = e.songType;
      if (gSongType == 3) {
        gRadioPlaying = 1;
        gStationIndex = e.plistIndex;
      } else {
        gRadioPlaying = 0;
      }
      item = {e.plistIndex, e.songIndex, 0};
    } else {
      item = ChooseNextSong();
    }
  } else if (gPlayRequestPending) {
    item = {gPlayRequestPlaylist, gPlayRequestSong, 0};
  } else if (gSearchOpen && gSearchPickIndex >= 0 &&
             gSearchPickIndex < static_cast<int32_t>(gSearchResults.size())) {
    const SearchResult& r = gSearchResults[static_cast<size_t>(gSearchPickIndex)];
    item = {r.playlistIndex, r.songIndex, 0};
  } else {
    item = ChooseNextSong();
  }
  if (gHistoryStep == 0 && (gSearchOpen || gPlayRequestPending)) {
    gPrevSongType = gSongType;
    gSongType = kTypeUnknown;
    if (item.first >= 0 && item.first < static_cast<int32_t>(gPlaylists.size())) {
      const auto& songs = gPlaylists[static_cast<size_t>(item.first)].songs;
      if (item.second >= 0 && item.second < static_cast<int32_t>(songs.size()))
        gSongType = songs[static_cast<size_t>(item.second)].musicType;
    }
    gRadioPlaying = 0;
  }

  plat::Mixer& mixer = AudioMixer();
  const uint32_t fade = static_cast<uint32_t>(FadeMs());
  // A fade-out thread that wakes during the change would see the side before
  // the flip and release the pair just loaded; it waits for the change.
  std::lock_guard<std::mutex> change(gFadeMutex);
  const bool fadeWaiting = gFadeRunning != 0;
  if (!fadeWaiting) {
    const bool main = gSideToggle == 0;
    const Handle heard = gPrevSongType == 2 ? (main ? trackerStream : trackerStreamNext)
                                            : (main ? musicStream : musicStreamNext);
    mixer.SlideVolume(heard, 0.0f, fade);
  } else {
    // A change within the fade: the fading and the playing item are cut.
    StopAllHandles();
  }

  const bool tracker = gSongType == 2;
  std::atomic<Handle>& slot = IdleHandle(tracker);
  const std::string name = IdleName(tracker);
  // The idle pair's handles still hold the song before the last one only
  // when its release was cut short; free them before they are overwritten.
  FreeHandle(IdleHandle(true));
  FreeHandle(IdleHandle(false));
  const Handle h = tracker ? LoadTrackerStream(item.first, item.second) : LoadMusicStream(item.first, item.second);
  slot = h;
  mixer.SetVolume(h, 0.0f);
  if (!mixer.Play(h, false)) std::printf("Error playing %s: %u\n", name.c_str(), static_cast<unsigned>(ErrorCode()));
  if (tracker) PlanTrackerPlay(h);
  else PlanStreamPlay(h);
  mixer.SlideVolume(h, volumeLevel, fade);

  if (!fadeWaiting) {
    int64_t deadline;
    uint64_t epoch;
    {
      std::lock_guard<std::mutex> lock(gClock.lock);
      ++gClock.live;
      deadline = gClock.NowLocked() + FadeMs();
      epoch = gClock.cancelEpoch;
    }
    gFadeRunning = 1;
    std::thread(RunFadeOutThread, deadline, epoch).detach();
  } else {
    gFadeRunning = 0;
  }
  if (gSongType == 0 && !gRadioPlaying) {
    ++gMidiSinceFontChange;
    RotateSoundFont();
  }
  if (gHistoryStep != 0 && gHistoryPosition >= gHistoryCount - 1) {
    gHistoryStep = 0;
    gHistoryPosition = gHistoryCount - 1;
  }
  gSideToggle = gSideToggle == 0 ? 1 : 0;
  gPrevSongType = gSongType;
  // The new song's title lines, for the window and the game link alike.
  RefreshTitleLines();
}

void RunFadeOutThread(int64_t deadline, uint64_t epoch) {
  // The count of live threads was raised by the change that started it.
  gFadeRunning = 1;
  bool release = false;
  {
    std::unique_lock<std::mutex> lock(gClock.lock);
    while (gClock.cancelEpoch == epoch && gClock.NowLocked() < deadline) {
      if (gClock.manual) {
        gClock.wake.wait(lock);
      } else {
        gClock.wake.wait_for(lock, std::chrono::milliseconds(std::max<int64_t>(1, deadline - gClock.NowLocked())));
      }
    }
    release = gClock.cancelEpoch == epoch;
  }
  // The mutex is held by a song change in progress, which may itself end the
  // waiting fade-outs (a restart of the audio library): poll, and leave
  // without releasing when that happens.
  while (release && !gFadeMutex.try_lock()) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::lock_guard<std::mutex> lock(gClock.lock);
    release = gClock.cancelEpoch == epoch;
  }
  if (release) {
    std::lock_guard<std::mutex> lock(gFadeMutex, std::adopt_lock);
    if (gSideToggle == 0) {
      FreeHandle(musicStreamNext);
      FreeHandle(trackerStreamNext);
    } else {
      FreeHandle(musicStream);
      FreeHandle(trackerStream);
    }
    gFadeRunning = 0;
  }
  std::lock_guard<std::mutex> lock(gClock.lock);
  --gClock.live;
  gClock.wake.notify_all();
}

Handle LoadTrackerStream(int32_t playlist, int32_t song) {
  if (playlist < 0 || playlist >= static_cast<int32_t>(gPlaylists.size())) {
    std::printf("Error: Invalid playlist index.\n");
    return 0;
  }
  gCurrentPlaylist = playlist;
  gCurrentSong = song;
  Playlist& p = gPlaylists[static_cast<size_t>(playlist)];
  if (song < 0 || song >= static_cast<int32_t>(p.songs.size())) {
    std::printf("Error: Invalid song index.\n");
    return 0;
  }
  Song& s = p.songs[static_cast<size_t>(song)];
  ++s.playCount;
  gCurrentSongPath = Cut(s.songPath, 259);
  const bool next = gSideToggle == 0;
  std::printf(next ? "Loading next song into trackerStreamNext as HMUSIC.\n"
                   : "Loading song into main trackerStream as HMUSIC.\n");
  const Handle h = AudioMixer().MusicLoad(s.songPath);
  if (h == 0) {
    std::printf(next ? "Error creating trackerStreamNext (HMUSIC). Error code: %d\n"
                     : "Error creating trackerStream (HMUSIC). Error code: %d\n",
                ErrorCode());
    return 0;
  }
  AudioMixer().SetVolume(h, 0.0f);
  gSongTitle = SongNameFromPath(s.songPath);
  return h;
}

Handle LoadMusicStream(int32_t playlist, int32_t song) {
  std::string path, title;
  const bool station = gRadioPlaying != 0;
  if (!station) {
    if (playlist < 0 || playlist >= static_cast<int32_t>(gPlaylists.size())) {
      std::printf("Error: Invalid playlist index.\n");
      return 0;
    }
    Playlist& p = gPlaylists[static_cast<size_t>(playlist)];
    if (song < 0 || song >= static_cast<int32_t>(p.songs.size())) {
      std::printf("Error: Invalid song index.\n");
      return 0;
    }
    Song& s = p.songs[static_cast<size_t>(song)];
    ++s.playCount;
    path = s.songPath;
    gCurrentSongPath = Cut(path, 259);
    title = SongNameFromPath(path);
  } else if (gStationIndex >= 0 && gStationIndex < static_cast<int32_t>(gStations.size())) {
    path = gStations[static_cast<size_t>(gStationIndex)].url;
    title = gStations[static_cast<size_t>(gStationIndex)].name;
  }
  gCurrentPlaylist = playlist;
  gCurrentSong = song;
  const bool next = gSideToggle == 0;
  std::printf(next ? "Loading next song/radio into musicStreamNext.\n" : "Loading song/radio into main musicStream.\n");
  const Handle h = station ? AudioMixer().StreamCreateURL(path, plat::kSampleLoop)
                           : AudioMixer().StreamCreateFile(path, plat::kSampleLoop);
  if (h == 0) {
    std::printf(next ? "Error creating musicStreamNext. Error code: %d\n" : "Error creating musicStream. Error code: %d\n",
                ErrorCode());
    return 0;
  }
  AudioMixer().SetVolume(h, 0.0f);
  if (station) UpdateRadioTags(h);
  gSongTitle = title;
  return h;
}

void PlanTrackerPlay(Handle channel) {
  ApplyWindow(channel, musiccore::PlanModuleWindow(PlaySettingsNow(), LengthSeconds(channel), gHistoryStep == 1, Rand01));
}

void PlanStreamPlay(Handle channel) {
  if (gRadioPlaying) {
    const int32_t lo = std::min(iSongPlayDurationMin, iSongPlayDurationMax);
    const int32_t hi = std::max(iSongPlayDurationMin, iSongPlayDurationMax);
    std::mt19937 rng{std::random_device{}()};
    gStartPosition = 0;
    gPlayEndTime = std::uniform_int_distribution<int32_t>(lo, hi)(rng);
    return;
  }
  ApplyWindow(channel, musiccore::PlanSongWindow(PlaySettingsNow(), LengthSeconds(channel), gHistoryStep == 1, Rand01));
}

void TogglePause() {
  plat::Mixer& mixer = AudioMixer();
  const Handle first = gSongType == 2 ? trackerStream.load() : musicStream.load();
  const Handle second = gSongType == 2 ? trackerStreamNext.load() : musicStreamNext.load();
  for (Handle h : {first, second}) {
    if (h && mixer.State(h) == plat::ChannelState::Playing) {
      mixer.Pause(h);
      return;
    }
  }
  for (Handle h : {first, second}) {
    if (h && mixer.State(h) == plat::ChannelState::Paused) {
      mixer.Play(h, false);
      return;
    }
  }
}

void UpdatePosition() {
  gCurrentChannel = HeardChannel();
  plat::Mixer& mixer = AudioMixer();
  gPositionBytes = mixer.PositionBytes(gCurrentChannel);
  gLengthBytes = mixer.LengthBytes(gCurrentChannel);
  // A song whose sound has run out stands at its length: the mixer has
  // started it again from the beginning (or stopped it), and a song that is
  // only left at its end would otherwise never be left.
  if (gPositionBytes != plat::Mixer::kBadBytes && gLengthBytes != plat::Mixer::kBadBytes &&
      mixer.Ended(gCurrentChannel))
    gPositionBytes = gLengthBytes;
  // A failed query reads as -1 seconds, as the song-end check expects.
  gPositionSeconds = gPositionBytes == plat::Mixer::kBadBytes ? -1.0 : plat::Mixer::BytesToSeconds(gPositionBytes);
  gLengthSeconds = gLengthBytes == plat::Mixer::kBadBytes ? -1.0 : plat::Mixer::BytesToSeconds(gLengthBytes);
}

void ApplyVolume() {
  gVolumeNotice = 1;
  gCurrentChannel = HeardChannel();
  AudioMixer().SetVolume(gCurrentChannel, volumeLevel);
  gVolumeShown = volumeLevel;
  gVolumeNoticeTimer = 0;
  if (gVolumeState == 2) highVolume = volumeLevel;
  else if (gVolumeState == 1) lowVolume = volumeLevel;
}

void ToggleVolumeLevel() {
  if (gVolumeState == 0 || gVolumeState == 2) {
    gVolumeState = 1;
    volumeLevel = lowVolume;
  } else if (gVolumeState == 1) {
    gVolumeState = 2;
    volumeLevel = highVolume;
  }
  gCurrentChannel = HeardChannel();
  AudioMixer().SlideVolume(gCurrentChannel, volumeLevel, 2000);
  gVolumeNotice = 1;
}

int ApplyRadioTags(const std::string* icy, size_t icyCount, const std::string* http, size_t httpCount,
                   const std::string& meta) {
  gRadioName.clear();
  gRadioTitle.clear();
  gRadioGenre.clear();
  std::map<std::string, std::string> tags;
  const std::string* headers = icyCount ? icy : http;
  const size_t count = icyCount ? icyCount : httpCount;
  for (size_t k = 0; k < count; ++k) {
    const size_t colon = headers[k].find(':');
    if (colon == std::string::npos) continue;
    tags[headers[k].substr(0, colon)] = headers[k].substr(colon + 1);
  }
  if (const size_t eq = meta.find('='); eq != std::string::npos) tags[meta.substr(0, eq)] = meta.substr(eq + 1);
  int result = 0;
  if (auto it = tags.find("icy-name"); it != tags.end()) {
    gRadioName = Cut(it->second, kTagChars);
    if (gRadioName != gKnownRadioName) result = 1;
  }
  if (auto it = tags.find("icy-genre"); it != tags.end()) gRadioGenre = Cut(it->second, kTagChars);
  if (auto it = tags.find("StreamTitle"); it != tags.end()) {
    std::string title = it->second;
    // The ';' before StreamUrl goes; a value that starts with StreamUrl has
    // no title to keep and no character before it to cut.
    const size_t i = title.find("StreamUrl='");
    if (i != std::string::npos && i >= 1) title = title.substr(0, i - 1);
    gRadioTitle = Cut(title, kTagChars);
  }
  return result;
}

int UpdateRadioTags(Handle channel) {
  std::vector<std::string> icy, http, meta;
  plat::Mixer& mixer = AudioMixer();
  mixer.ChannelGetTags(channel, plat::kTagIcy, &icy);
  mixer.ChannelGetTags(channel, plat::kTagHttp, &http);
  mixer.ChannelGetTags(channel, plat::kTagMeta, &meta);
  return ApplyRadioTags(icy.data(), icy.size(), http.data(), http.size(), meta.empty() ? std::string() : meta[0]);
}

void FreeAudio() {
  // A detached fade-out must not wake after this and free handles of a
  // closed mixer.
  EndWaitingFadeOuts();
  StopAllHandles();
  FreeSoundFontHandles();
  AudioMixer().Close();
}

int RestartAudioEngine() {
  FreeAudio();
  StartAudioEngine();
  StartMusic();
  return 1;
}

void ResetPlayback() {
  EndWaitingFadeOuts();
  musicStream = musicStreamNext = trackerStream = trackerStreamNext = 0;
  gSideToggle = 0;
  gFadeRunning = 0;
  gSongType = gPrevSongType = 0;
  gCurrentPlaylist = gCurrentSong = 0;
  gSongTitle.clear();
  gRadioName.clear();
  gRadioTitle.clear();
  gRadioGenre.clear();
  gKnownRadioName.clear();
  gCurrentSongPath.clear();
  gStartPosition = gPlayEndTime = 0;
  gCurrentChannel = 0;
  gPositionBytes = gLengthBytes = 0;
  gPositionSeconds = gLengthSeconds = 0;
  gVolumeState = 0;
  gRedrawRequest = gSongChanged = gVolumeNotice = gVolumeNoticeTimer = 0;
  gHistoryStep = 0;
  gPlayRequestPending = 0;
  gPlayRequestPlaylist = gPlayRequestSong = 0;
  ResetSoundFonts();
}

}  // namespace sonavox
