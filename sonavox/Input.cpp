/*
 * Turns mouse clicks, menu ids and timer ticks into changes of the shared player and view state. A
 * left click is offered to one painted area after another until one takes it, and most handlers
 * only raise a redraw request, which RedrawTick collects and clears. Choices that start a song set
 * the selection globals first and call PlayNextSong last. The auto-borderless pair is a small
 * state machine in which mouse moves arm a tick that hides the frame.
 */
#include "sonavox/Input.h"

#include "sonavox/GameLink.h"

#include <algorithm>

#include "sonavox/Controllers.h"
#include "sonavox/Devices.h"
#include "sonavox/Hotkeys.h"
#include "sonavox/Library.h"
#include "sonavox/Playback.h"
#include "sonavox/Settings.h"
#include "sonavox/Shell.h"
#include "sonavox/Skin.h"
#include "sonavox/SongChoice.h"
#include "sonavox/SongEnd.h"
#include "sonavox/SoundFonts.h"
#include "sonavox/View.h"

namespace sonavox {

// lastX and lastY start at -1, so the first reported position normally counts as a move.
AutoBorderless gAutoBorderlessState;

namespace {

// The bar fills upward: with top 100 and bottom 300, y 150 gives 150 / 200 = 0.75. A bar of no
// height gives 0 instead of dividing by zero.
float BarFraction(const PixelRect& r, int32_t y) {
  if (r.bottom == r.top) return 0.0f;
  return std::clamp(static_cast<float>(r.bottom - y) / static_cast<float>(r.bottom - r.top), 0.0f, 1.0f);
}

void SeekTo(int32_t x) {
  // Must be the same box that HandleLeftClick tests, or the fraction would be measured against
  // another bar.
  const HitBox bar = DesignBox(3, 2, 490, 5);
  if (bar.width <= 0) return;
  const double fraction = static_cast<double>(x - bar.x) / bar.width;
  plat::Mixer& mixer = AudioMixer();
  const Handle channel = HeardChannel();
  const uint64_t length = mixer.LengthBytes(channel);
  // kBadBytes marks a channel without a usable length; converted to seconds it would give a
  // meaningless position.
  if (length == plat::Mixer::kBadBytes) return;
  // A click 245 pixels into a bar 490 wide gives 0.5, so a song of 200 seconds jumps to 100.
  const double seconds = fraction * plat::Mixer::BytesToSeconds(length);
  mixer.SetPositionBytes(channel, plat::Mixer::SecondsToBytes(std::max(0.0, seconds)));
}

bool ClickControls(int32_t x, int32_t y) {
  for (int c = 0; c < kControlCount; ++c) {
    if (!BoxContains(gControlBoxes[c], x, y)) continue;
    // Control numbers 0 to 11 are the action numbers of RunPlayerAction, so the order of
    // gControlBoxes and that switch must change together.
    if (c <= 11) {
      RunPlayerAction(c);
    } else if (c == 12) {
      QuitProgram(4);
    } else if (c == 13) {
      ApplyRandomColorScheme();
      gFullRedrawRequest = 1;
    } else {
      gRedrawRequest = 1;
      ToggleSearch();
    }
    return true;
  }
  return false;
}

bool ClickControllerIcons(int32_t x, int32_t y) {
  for (int i = 0; i < kMaxControllers; ++i) {
    // Only an occupied slot reacts. The click reopens all controllers, not just this one, and
    // returning at once keeps the loop from going on over slots that were just rebuilt.
    if (gControllers[i] && BoxContains(gControllerBoxes[i], x, y)) {
      CloseControllers();
      InitControllers();
      return true;
    }
  }
  return false;
}

bool ClickHearts(int32_t x, int32_t y, bool up) {
  for (int h = 0; h < 2; ++h) {
    if (!BoxContains(gHeartBoxes[h], x, y)) continue;
    int32_t* count = nullptr;
    int32_t* mark = nullptr;
    // While the radio plays, both hearts act on the station; otherwise only heart 0 acts on the
    // current song. If there is no target, count stays null and the click is still taken.
    if (gRadioPlaying) {
      if (Station* s = PlayingStation()) count = &s->favoriteCount, mark = &s->favorite;
    } else if (h == 0) {
      if (Song* song = CurrentSong()) count = &song->favoriteCount, mark = &song->isFavorite;
    }
    if (count) {
      if (up) {
        // Raising always sets the mark. Lowering keeps it until the count reaches 0 and never goes
        // below: 2 becomes 1 and stays marked, 1 becomes 0 and is unmarked.
        ++*count;
        *mark = 1;
      } else if (*count > 0) {
        --*count;
        *mark = *count > 0 ? 1 : 0;
      }
    }
    gRedrawRequest = 1;
    return true;
  }
  return false;
}

bool ClickCells(int32_t x, int32_t y) {
  for (int c = 0; c < 10; ++c) {
    if (!BoxContains(gCellBoxes[c], x, y)) continue;
    if (gSearchOpen) {
      // Search results begin on page -1, hence the + 1: cell 4 is result 4 there and result 14 on
      // page 0. ScrollSongList limits the pages to match.
      const int32_t index = 10 * (gListPage + 1) + c;
      if (index < static_cast<int32_t>(gSearchResults.size())) {
        gSearchPickIndex = index;
        EndHistoryWalk();
        PlayNextSong();
      }
      return true;
    }
    // The list begins on page 0, so on page -1 every index is negative and the click is taken
    // without effect.
    const int32_t index = 10 * gListPage + c;
    if (index < 0 || index >= ListEntryCount()) return true;
    const int32_t stations = static_cast<int32_t>(gStations.size());
    // The list holds three favourite filters, then the stations, then the playlists. With 5
    // stations, indexes 3 to 7 are stations and 8 is playlist 0. An index below 3 occurs only on
    // page 0, where it equals c.
    if (index < 3) {
      gFavoriteFilter = c;
      gPlaylistMode = c + 1;
      gRadioPlaying = 0;
    } else if (index < 3 + stations) {
      gRadioPlaying = 1;
      gStationIndex = index - 3;
      gPlaylistMode = 4;
    } else {
      gActivePlaylist = index - 3 - stations;
      gOrderSongIndex = 0;
      gPlaylistMode = 0;
      gRadioPlaying = 0;
    }
    // Ends a walk through the history before the new choice is played, as the search branch does.
    EndHistoryWalk();
    PlayNextSong();
    return true;
  }
  return false;
}

bool ClickBars(int32_t x, int32_t y) {
  if (gListView != 1) return false;
  // The order must match gBarBoxes, and the maximum below depends on it too: 0 to 4 are weights, 5
  // to 8 durations, 9 the fade.
  int32_t* targets[10] = {&rawMIDI, &rawMP3, &rawTracker, &rawFav, &rawRadio, &songPlayDurationMin,
                          &songPlayDurationMax, &iSongPlayDurationMin, &iSongPlayDurationMax, &FADE_DURATION_MS};
  for (int b = gListPage == -1 ? 0 : 5; b < 10; ++b) {
    const HitBox& box = gBarBoxes[b];
    if (!BoxContains(box, x, y) || box.width <= 0) continue;
    const int32_t maximum = b <= 4 ? 100 : b <= 8 ? 600 : 20000;
    // A click a quarter of the way along gives 25 on the first five bars, 150 on the next four and
    // 5000 on the last.
    const double value = static_cast<double>(x - box.x) / box.width * maximum;
    *targets[b] = std::clamp(static_cast<int32_t>(value), 0, maximum);
    gRedrawRequest = 1;
    return true;
  }
  return false;
}

}  // namespace

void ScrollSongList(int32_t delta) {
  gRedrawRequest = 1;
  if (gSearchOpen) {
    // Rounds up to whole pages: 25 results make 3 pages, numbered -1 to 1. Without results the
    // upper limit would be -2, below the lower one, which std::clamp does not allow; the max
    // prevents that.
    const int32_t pages = (static_cast<int32_t>(gSearchResults.size()) + 9) / 10;
    gListPage = std::clamp(gListPage + delta, -1, std::max(-1, pages - 2));
  } else if (gListView == 1) {
    gListPage = std::clamp(gListPage + delta, -1, 0);
  } else {
    // The 3 stands for the filter cells that ClickCells puts first. 12 stations and 8 playlists
    // make 23 entries, so pages 0 to 2, with -1 in front of them.
    const int32_t entries = static_cast<int32_t>(gStations.size()) + 3 + static_cast<int32_t>(gPlaylists.size());
    const int32_t pages = (entries + 9) / 10;
    gListPage = std::clamp(gListPage + delta, -1, pages - 1);
  }
}

void ToggleSearch() {
  // Closing keeps the text and results; they are cleared on the next opening, or by RunHomeAction.
  if (gSearchOpen) {
    gSearchOpen = 0;
    gListPage = -1;
    return;
  }
  gSearchOpen = 1;
  gSearchResults.clear();
  gSearchText[0] = '\0';
  // Opening the search leaves a history walk by moving the position to the end of the history.
  if (gHistoryStep != 0) {
    gHistoryStep = 0;
    gHistoryPosition = gHistoryCount;
  }
}

void HandleLeftClick(int32_t x, int32_t y) {
  if (BoxContains(DesignBox(3, 2, 490, 5), x, y)) {
    SeekTo(x);
    return;
  }
  if (RectContains(gVolumeBarRect, x, y)) {
    volumeLevel = BarFraction(gVolumeBarRect, y);
    ApplyVolume();
    return;
  }
  // The order decides where areas overlap: short-circuiting stops at the first one that takes the
  // click.
  if (ClickControls(x, y) || ClickControllerIcons(x, y) || ClickHearts(x, y, true) || ClickCells(x, y)) return;
  ClickBars(x, y);
}

void HandleRightClick(int32_t x, int32_t y) {
  ClickHearts(x, y, false);
  // The clicked level becomes both the stored preset of the current state, high or low, and the
  // volume heard now. In other states the bar ignores right clicks.
  if ((gVolumeState == 1 || gVolumeState == 2) && RectContains(gVolumeBarRect, x, y)) {
    const float v = BarFraction(gVolumeBarRect, y);
    (gVolumeState == 2 ? highVolume : lowVolume) = v;
    volumeLevel = v;
    ApplyVolume();
  }
}

void RunMenuCommand(int32_t id) {
  switch (id) {
    case kMenuExit: QuitProgram(3); break;
    case kMenuPlayPause: TogglePause(); break;
    case kMenuStart:
      // Frees whatever is playing before the engine starts again, so this restarts the music even
      // in the middle of a song.
      FreeAudio();
      StartAudioEngine();
      StartMusic();
      break;
    case kMenuStop:
      StopAllHandles();
      FreeAudio();
      break;
    case kMenuNextSong: PlayNextSong(); break;
    case kMenuPreviousSong:
      if (gHistoryPosition > 0) {
        --gHistoryPosition;
        gHistoryStep = 2;
        PlayNextSong();
      }
      break;
    case kMenuNextSoundFont: StepSoundFont(1); break;
    case kMenuPreviousSoundFont: StepSoundFont(-1); break;
    case kMenuNextPlaylist: NextPlaylistMode(); break;
    case kMenuPreviousPlaylist: PreviousPlaylistMode(); break;
    case kMenuPlayGame: LaunchGame(); break;
    case kMenuMergeFavorites: MergeGameFavorites(); break;
    case kMenuSyncLibrary: SyncGameFiles(); break;
    // The dialogs open from the window's own menu handler.
    default: break;
  }
}

bool RedrawTick() {
  if (gStartupDone) {
    // Runs before the flags are read, so a redraw requested by the advance goes out in this same
    // tick.
    AutoAdvance();
    // A playlist mode or station tags changed since the last song change
    // reach the title lines here, drawn or not.
    RefreshTitleLines();
  }
  const bool redraw = gRedrawRequest != 0 || gFullRedrawRequest != 0;
  gRedrawRequest = 0;
  gFullRedrawRequest = 0;
  return redraw;
}

void VolumeNoticeTick() {
  gVolumeNotice = 0;
  gVolumeNoticeTimer = 0;
  gRedrawRequest = 1;
}

bool AutoBorderlessMouseMove(int32_t screenX, int32_t screenY) {
  AutoBorderless& s = gAutoBorderlessState;
  if (borderlessAuto != 1) return false;
  // The window system can report a mouse move without any movement; such a report must not arm the
  // timer or bring the frame back.
  if (screenX == s.lastX && screenY == s.lastY) return false;
  s.lastX = screenX;
  s.lastY = screenY;
  s.timerRunning = true;
  if (s.hidden) {
    s.hidden = 0;
    s.justRestored = 1;
    return true;
  }
  return false;
}

bool AutoBorderlessTick() {
  AutoBorderless& s = gAutoBorderlessState;
  if (borderlessAuto != 1 || !s.timerRunning) return false;
  s.timerRunning = false;
  bool hide = false;
  // The first tick after a restore only clears justRestored. As timerRunning is false by then, the
  // mouse has to move again before a later tick can hide the frame.
  if (!s.hidden && !s.justRestored) {
    s.hidden = 1;
    hide = true;
  }
  s.justRestored = 0;
  return hide;
}

}  // namespace sonavox
