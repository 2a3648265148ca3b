/*
 * Turns key presses, controller presses and on-screen buttons into player actions.
 * ReadHotkeyConfig fills a table whose index is the action number, RegisterAllHotkeys hands its
 * keys to the window's callback under that same index, and RunHotkeyAction and RunControllerAction
 * switch on it. These two switches run parallel but differ in volume step, redraw requests and the
 * treatment of radio stations; RunPlayerAction has a numbering of its own. The actions work
 * through globals shared with the playback and view code, and the two volume latches must be
 * cleared by ReleaseVolumeLatches before a hotkey can step the volume again.
 */
#include "sonavox/Hotkeys.h"

#include <algorithm>
#include <iostream>
#include <set>

#include "platform/Files.h"
#include "sonavox/Controllers.h"
#include "sonavox/Devices.h"
#include "sonavox/Input.h"
#include "sonavox/Json.h"
#include "sonavox/Library.h"
#include "sonavox/Playback.h"
#include "sonavox/Settings.h"
#include "sonavox/Shell.h"
#include "sonavox/Skin.h"
#include "sonavox/SongChoice.h"
#include "sonavox/SoundFonts.h"
#include "sonavox/View.h"

namespace sonavox {

// Sized at start-up, so an index below kBindingCount is valid even before a file is read. The
// position of an entry is its meaning: entry i is the binding of action i.
std::vector<HotkeyBinding> gHotkeyBindings(kBindingCount);
std::function<void(int, const HotkeyBinding&)> gRegisterHotkey;
std::function<void()> gUnregisterHotkeys;

namespace {

// A member as an unsigned 32-bit key code: any number (a fraction cut toward
// zero) or a boolean; anything else, or a negative number, is no key.
uint32_t KeyOf(const Json& object, const char* key) {
  auto it = object.find(key);
  if (it == object.end()) return 0;
  if (it->is_boolean()) return it->get<bool>() ? 1u : 0u;
  // The unsigned test comes first because is_number_integer is true for unsigned values too. Too
  // large a number is capped, not wrapped: 4294967296 becomes 0xFFFFFFFF, where a bare cast would
  // give 0.
  if (it->is_number_unsigned()) return static_cast<uint32_t>(std::min<uint64_t>(it->get<uint64_t>(), 0xFFFFFFFFu));
  if (it->is_number_integer()) {
    const int64_t v = it->get<int64_t>();
    return v < 0 ? 0u : static_cast<uint32_t>(std::min<int64_t>(v, 0xFFFFFFFF));
  }
  if (it->is_number_float()) {
    const double v = it->get<double>();
    // The range is checked before the cast because converting a double outside the target's range
    // is undefined. 65.9 gives 65, and -0.5 gives 0.
    return v >= 0.0 && v < 4294967296.0 ? static_cast<uint32_t>(v) : 0u;
  }
  return 0;
}

// Only a real JSON boolean counts: the number 1 or the text "true" reads as false, as does an
// absent member.
bool FlagOf(const Json& object, const char* key) {
  auto it = object.find(key);
  return it != object.end() && it->is_boolean() && it->get<bool>();
}

// An integer member within lo..hi; anything else reads as -1 (none).
int32_t NumberOf(const Json& object, const char* key, int32_t lo, int32_t hi) {
  int32_t value = -1;
  // MemberInt goes through JsonToInt, so a fraction is cut and a boolean counts as 0 or 1: with
  // 0..20, 3.7 reads as 3 and true as 1, while 21 reads as -1.
  if (!MemberInt(object, key, value) || value < lo || value > hi) return -1;
  return value;
}

int32_t TriggerOf(const Json& object) {
  // The range -1..5 lets 0 to 3 through, which the next line turns into -1.
  const int32_t t = NumberOf(object, "gameControllerTrigger", -1, 5);
  return t == 4 || t == 5 ? t : -1;
}

// Whether a binding's member is taken as it stands: one of the six members,
// of its type and within its range (what KeyOf, FlagOf, NumberOf and
// TriggerOf read as a value, not as none).
bool MemberTaken(const std::string& key, const Json& v) {
  if (key == "vkKey") {
    if (v.is_boolean()) return true;
    if (v.is_number_unsigned()) return v.get<uint64_t>() <= 0xFFFFFFFFu;
    if (v.is_number_integer()) return v.get<int64_t>() >= 0 && v.get<int64_t>() <= 0xFFFFFFFF;
    if (v.is_number_float()) return v.get<double>() >= 0.0 && v.get<double>() < 4294967296.0;
    return false;
  }
  if (key == "ctrl" || key == "alt" || key == "shift") return v.is_boolean();
  int32_t n = 0;
  // -1 is accepted here although it means none, because WriteHotkeyConfig writes it for an unset
  // button; otherwise every saved file would be refused on the next read.
  if (key == "gameControllerButton") return JsonToInt(v, n) && n >= -1 && n <= 20;
  if (key == "gameControllerTrigger") return JsonToInt(v, n) && (n == -1 || n == 4 || n == 5);
  return false;
}

// The refusals of hotkeyConfig.json said in this run: the start reads the
// file twice and the dialog once more, and a refusal is said once.
std::set<std::string> gRefusalsSaid;

// The file refused for the reason (KeepAsideWhenReplaced), said the first
// time only.
void Refuse(const std::string& path, const std::string& why) {
  // The set's key is path and reason together, so a new reason for the same file is said again.
  // When the pair is already known, the file is still marked to be kept aside, only without the
  // message; KeepAsideWhenReplaced does the marking itself in the other branch.
  if (gRefusalsSaid.insert(path + "\n" + why).second)
    KeepAsideWhenReplaced(path, why);
  else
    plat::KeepAsideBeforeWriting(path);
}

void StepHistoryBack() {
  // At position 0 there is nothing earlier, so nothing plays and the position never drops below
  // zero here. Position and step are both set before PlayNextSong is called.
  if (gHistoryPosition > 0) {
    --gHistoryPosition;
    gHistoryStep = 2;
    PlayNextSong();
  }
}

bool AnyStreamPlaying() {
  plat::Mixer& mixer = AudioMixer();
  // The four handles are loaded once into the list and then tested, so each one is checked and
  // used as the same value even if the stream variable changes meanwhile. A zero handle is
  // skipped.
  for (Handle h : {musicStream.load(), musicStreamNext.load(), trackerStream.load(), trackerStreamNext.load()})
    if (h && mixer.IsPlaying(h)) return true;
  return false;
}

void FavoriteUp(bool stationsToo) {
  // While the radio plays, the current song is left alone in either case: with stationsToo false
  // the call does nothing, with true it marks the station.
  if (gRadioPlaying) {
    if (!stationsToo) return;
    if (Station* s = PlayingStation()) {
      s->favorite = 1;
      ++s->favoriteCount;
    }
    return;
  }
  if (Song* song = CurrentSong()) {
    song->isFavorite = 1;
    ++song->favoriteCount;
  }
}

void FavoriteDown(bool stationsToo) {
  if (gRadioPlaying) {
    if (!stationsToo) return;
    if (Station* s = PlayingStation()) {
      // Count and mark are kept in step. A count of 2 drops to 1 and stays marked, 1 drops to 0
      // and loses the mark, and 0 passes through -1 and is set back to 0.
      if (--s->favoriteCount <= 0) {
        s->favoriteCount = 0;
        s->favorite = 0;
      }
    }
    return;
  }
  if (Song* song = CurrentSong()) {
    if (--song->favoriteCount <= 0) {
      song->favoriteCount = 0;
      song->isFavorite = 0;
    }
  }
}

void StopOrStart() {
  // The streams themselves decide the direction, not a stored flag. If none of the four is
  // playing, the engine is started before the music.
  if (AnyStreamPlaying()) {
    FreeAudio();
  } else {
    StartAudioEngine();
    StartMusic();
  }
  gFullRedrawRequest = 1;
}

void StepVolume(float delta) {
  // Clamping keeps the level within 0..1: a step of 0.05 from 0.98 ends at 1.0.
  volumeLevel = std::clamp(volumeLevel + delta, 0.0f, 1.0f);
  ApplyVolume();
}

}  // namespace

int ReadHotkeyConfig(const std::string& path) {
  Json document;
  const JsonRead read = ReadJsonFile(path, document);
  // A missing file returns before the table is reset, so the bindings in use stay as they are.
  if (read == JsonRead::Missing) {
    std::cerr << "Unable to open file for reading: " << path << "\n";
    return 0;
  }
  // From here on the old bindings are gone. The refusals below return 1 with a table of 30 default
  // entries, not with the previous one.
  gHotkeyBindings.assign(kBindingCount, HotkeyBinding{});
  if (read != JsonRead::Read || !document.is_array()) {
    Refuse(path, "hotkeyConfig.json holds no list of bindings");
    return 1;
  }
  // A list whose entries hold not one member of a binding (every key
  // misnamed, or no entry an object) is refused as one that is no list: it
  // stays until the dialog's Save writes the bindings anew, and then goes
  // aside.
  static const char* const kMembers[] = {"vkKey", "ctrl", "alt", "shift", "gameControllerButton",
                                         "gameControllerTrigger"};
  // A single known member in a single entry is enough; its value is not looked at here.
  const bool anyBinding = std::any_of(document.begin(), document.end(), [](const Json& element) {
    return element.is_object() && std::any_of(std::begin(kMembers), std::end(kMembers),
                                              [&](const char* key) { return element.contains(key); });
  });
  // An empty list passes this test: it loses nothing when replaced, and simply leaves all bindings
  // at their defaults.
  if (!document.empty() && !anyBinding) {
    Refuse(path, "not one of its " + std::to_string(document.size()) +
                     (document.size() == 1 ? " entry" : " entries") + " holds a binding");
    return 1;
  }
  // The count alone refuses nothing. A short list leaves the remaining entries at their defaults;
  // a long one is refused below through its surplus entries.
  if (document.size() != kBindingCount)
    std::cerr << "hotkeyConfig.json holds " << document.size() << " bindings, not 30: " << path << "\n";
  // What the bindings do not take (an entry that is no object, entries after
  // the 30th, members of another name, type or range) would be lost to the
  // dialog's Save, which writes the bindings in its place: the file is kept
  // beside then.
  int noBinding = 0, members = 0;
  // An entry that binds nothing counts once and its members are not counted as well. A list of 32
  // objects with one misspelt member among the first 30 gives noBinding 2 and members 1.
  for (size_t i = 0; i < document.size(); ++i) {
    const Json& element = document[i];
    if (i >= static_cast<size_t>(kBindingCount) || !element.is_object()) {
      ++noBinding;
      continue;
    }
    for (auto it = element.begin(); it != element.end(); ++it)
      if (!MemberTaken(it.key(), it.value())) ++members;
  }
  // Such a file is marked but still used: the loop below takes every binding that can be read. The
  // two counts become part of the reason, so a file with different counts is reported anew.
  if (noBinding + members > 0) {
    std::string why;
    if (members > 0)
      why = std::to_string(members) + (members == 1 ? " member" : " members") + " of another name, type or range";
    if (noBinding > 0)
      why += (why.empty() ? "" : " and ") + std::to_string(noBinding) +
             (noBinding == 1 ? " entry" : " entries") + " that bind nothing (no object, or after the 30th)";
    Refuse(path, why + " left out; the bindings they would set read as none");
  } else {
    // Everything in the file was taken, so a mark left by an earlier read is withdrawn.
    plat::ForgetKeepAside(path);
  }
  const size_t n = std::min<size_t>(document.size(), kBindingCount);
  for (size_t i = 0; i < n; ++i) {
    const Json& element = document[i];
    // The slot is skipped, not closed up, so later entries keep their index and with it their
    // action.
    if (!element.is_object()) continue;
    HotkeyBinding& b = gHotkeyBindings[i];
    b.vkKey = KeyOf(element, "vkKey");
    b.ctrl = FlagOf(element, "ctrl");
    b.alt = FlagOf(element, "alt");
    b.shift = FlagOf(element, "shift");
    b.gameControllerButton = NumberOf(element, "gameControllerButton", -1, 20);
    b.gameControllerTrigger = TriggerOf(element);
  }
  return 1;
}

bool WriteHotkeyConfig(const std::vector<HotkeyBinding>& bindings, const std::string& path) {
  Json document = Json::array();
  // All six members are written for each binding, unset ones included, so that position keeps
  // standing for the action when the file is read back.
  for (const HotkeyBinding& b : bindings) {
    Json item = Json::object();
    item["vkKey"] = b.vkKey;
    item["ctrl"] = b.ctrl;
    item["alt"] = b.alt;
    item["shift"] = b.shift;
    item["gameControllerButton"] = b.gameControllerButton;
    item["gameControllerTrigger"] = b.gameControllerTrigger;
    document.push_back(std::move(item));
  }
  return WriteJsonFile(path, document, WriteWords::UnableTo);
}

void RegisterAllHotkeys() {
  if (gRegisterHotkey) {
    // The index is passed as the hotkey's id, the number RunHotkeyAction switches on. The second
    // bound matters if the table was replaced by a shorter one.
    for (int i = 0; i < kBindingCount && i < static_cast<int>(gHotkeyBindings.size()); ++i)
      if (gHotkeyBindings[static_cast<size_t>(i)].vkKey != 0) gRegisterHotkey(i, gHotkeyBindings[static_cast<size_t>(i)]);
  }
  // Runs even when no callback is set, so the textures do not depend on hotkeys being available.
  ListTextures("textures");
  LoadTexture("Leather", false);
  LoadTexture("LCD", true);
}

void UnregisterAllHotkeys() {
  if (gUnregisterHotkeys) gUnregisterHotkeys();
}

void RunHotkeyAction(int id) {
  switch (id) {
    case 0: PlayNextSong(); break;
    case 1: StepHistoryBack(); break;
    case 2: TogglePause(); break;
    case 3: StopOrStart(); break;
    case 4: StartMusic(); break;
    case 5: StepSoundFont(1); break;
    case 6: StepSoundFont(-1); break;
    case 7: FavoriteUp(false); break;
    case 8: FavoriteDown(false); break;
    case 9: QuitProgram(3); break;
    case 11:
      // One press gives one step: repeats of a held key find the latch set and do nothing until
      // ReleaseVolumeLatches clears it.
      if (gVolumeUpLatch == 0) {
        gVolumeUpLatch = 1;
        StepVolume(0.05f);
      }
      break;
    case 12:
      if (gVolumeDownLatch == 0) {
        gVolumeDownLatch = 1;
        StepVolume(-0.05f);
      }
      break;
    case 13: RunHomeAction(); break;
    case 14: NextPlaylistMode(); break;
    case 15: PreviousPlaylistMode(); break;
    default: break;
  }
}

void RunControllerAction(int index) {
  // Must come before the array access below, since index is used there unchecked.
  if (index < 0 || index >= kBindingCount) return;
  // The flag keeps further calls for the same action from rumbling again while it is set. With
  // useRumble off it is not set. A negative rumbleTime counts as 0, because the cast would turn it
  // into a huge duration.
  if (gActionRumbled[index] == 0 && useRumble) {
    RumbleActiveController(static_cast<uint32_t>(std::max(0, rumbleTime)));
    gActionRumbled[index] = 1;
  }
  switch (index) {
    case 0: PlayNextSong(); break;
    case 1: StepHistoryBack(); break;
    case 2: TogglePause(); gFullRedrawRequest = 1; break;
    case 3: StopOrStart(); break;
    case 4: ToggleVolumeLevel(); gRedrawRequest = 1; break;
    case 5: StepSoundFont(1); break;
    case 6: StepSoundFont(-1); break;
    case 7: FavoriteUp(true); gFullRedrawRequest = 1; break;
    case 8: FavoriteDown(true); gFullRedrawRequest = 1; break;
    case 9: QuitProgram(0); break;
    // There is no latch here, so each call moves the level by 0.01: ten calls take it from 0.50 to
    // about 0.60.
    case 11: StepVolume(0.01f); gRedrawRequest = 1; break;
    case 12: StepVolume(-0.01f); gRedrawRequest = 1; break;
    case 13: RunHomeAction(); break;
    case 14: NextPlaylistMode(); break;
    case 15: PreviousPlaylistMode(); break;
    default: break;
  }
}

void RunHomeAction() {
  // Each call takes only the first step that applies. From page 3 in mode 0, the first call
  // returns to page -1, the second sets mode 1, the third opens page 0, and from then on calls
  // alternate between -1 and 0.
  if (gSearchOpen) {
    gSearchOpen = 0;
    gSearchResults.clear();
    gSearchText[0] = '\0';
    gListPage = -1;
  } else if (gListPage != -1) {
    gListPage = -1;
  } else if (gListView == 0 && gPlaylistMode == 1) {
    gListPage = 0;
  } else {
    gPlaylistMode = 1;
  }
  gListView = 0;
  gRedrawRequest = 1;
}

void RunPlayerAction(int number) {
  switch (number) {
    case 0: TogglePause(); break;
    case 1: PlayNextSong(); break;
    case 2: StepHistoryBack(); break;
    case 3: gShuffle = 1 - gShuffle; gFullRedrawRequest = 1; break;
    case 4: PreviousPlaylistMode(); break;
    case 5: NextPlaylistMode(); break;
    case 6:
      // The flag belongs to a playlist, so it flips only in mode 0 and with a valid index;
      // otherwise the button does nothing.
      if (gPlaylistMode == 0 && gActivePlaylist >= 0 && gActivePlaylist < static_cast<int32_t>(gPlaylists.size())) {
        Playlist& p = gPlaylists[static_cast<size_t>(gActivePlaylist)];
        p.iRadioMode = (p.iRadioMode + 1) % 2;
      }
      break;
    case 7: ToggleVolumeLevel(); gRedrawRequest = 1; break;
    case 8: ScrollSongList(-1); break;
    case 9: RunHomeAction(); break;
    case 10: ScrollSongList(1); break;
    // The page is reset because the two views have different numbers of pages, and a page of one
    // may not exist in the other.
    case 11: gListView = (gListView + 1) % 2; gListPage = -1; gRedrawRequest = 1; break;
    default: break;
  }
}

std::string KeyCaptureFocus() {
  gKeyCaptureActive = 1;
  return "Press a key...";
}

bool KeyCaptureKeyDown(int bindingIndex, uint32_t vk, std::string& text) {
  if (!gKeyCaptureActive) return false;
  text = GetVirtualKeyName(vk);
  // Capture ends before the index is checked, so an index outside the table stores nothing but
  // still shows the key's name and returns true. The binding's Ctrl, Alt and Shift are not changed
  // here.
  gKeyCaptureActive = 0;
  if (bindingIndex >= 0 && bindingIndex < static_cast<int>(gHotkeyBindings.size()))
    gHotkeyBindings[static_cast<size_t>(bindingIndex)].vkKey = vk;
  return true;
}

void ReleaseVolumeLatches(bool ctrlHeld, bool plusHeld, bool minusHeld) {
  // Letting go of either key is enough: Ctrl released while '=' stays down clears the up latch.
  if (!(ctrlHeld && plusHeld)) gVolumeUpLatch = 0;
  if (!(ctrlHeld && minusHeld)) gVolumeDownLatch = 0;
}

// The two window callbacks are left set; bindings, said refusals, latches and key capture go back
// to their initial state.
void ResetHotkeys() {
  gHotkeyBindings.assign(kBindingCount, HotkeyBinding{});
  gRefusalsSaid.clear();
  gVolumeUpLatch = gVolumeDownLatch = 0;
  gKeyCaptureActive = 0;
}

}  // namespace sonavox
