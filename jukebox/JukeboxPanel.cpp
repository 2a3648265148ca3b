// The jukebox panel over the screens. With Sonavox it is its remote control:
// it shows songInfo.txt's record and every control writes one command line,
// after which the call ends. With the game's own engine the same panel
// drives the engine directly (LocalPanel.cpp names the differences).
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "common/FrameState.h"
#include "common/ScreenStates.h"
#include "engine/AlphaBlit.h"
#include "engine/BobDraw.h"
#include "engine/ControlWatch.h"
#include "engine/Display.h"
#include "engine/Helpers.h"
#include "engine/Input.h"
#include "engine/Panels.h"
#include "engine/PressRecord.h"
#include "engine/Slider.h"
#include "engine/TextEntry.h"
#include "jukebox/JukeboxPanel.h"
#include "jukebox/Playback.h"
#include "jukebox/SoundFonts.h"
#include "jukebox/PanelParts.h"
#include "jukebox/Playback.h"
#include "jukebox/SongList.h"
#include "jukebox/jukebox.h"
#include "options/OptionsBrowser.h"
#include "options/SearchText.h"
#include "platform/Mixer.h"
#include "tumblix/Arena.h"

// Goes 0, 1, 2 and back to 0 with the More button. At 1 the tab page is open, at 1 and 2 the own
// engine's panel also shows its statistics, and at 0 the panel ends at its button row.
int32_t gJukeboxPageState = 0;
int32_t gJukeboxTab = 0;
// The own engine's panel keeps its page and tab apart from the remote one's. The delete prompt,
// the seek value and the position are shared by both.
int32_t gLocalJukeboxPageState = 0;
int32_t gLocalJukeboxTab = 0;
uint8_t gJukeboxDragging = 0;
uint8_t gJukeboxDeletePrompt = 0;
float gJukeboxSeekValue = 0.0f;
// A one-shot flag: the panel body acts on it once and clears it. It starts at 1, so the first body
// that gets that far does the refresh.
int32_t gJukeboxTitleRefresh = 1;
int32_t gJukeboxAllTypes = 1;

int32_t gSongListOpen = 0;
int32_t gSongListFavoritesOnly = 0;
int32_t gSongListPage = 0;
int32_t gSongListJumpRequest = 0;
int32_t gSearchTyping = 0;

int32_t gJukeboxPanelAlpha = 145;
int32_t gJukeboxPanelAlpha2 = 175;
float gJukeboxAnimationSpeed = 0.0f;  // the start-up draws it
int32_t gJukeboxTextScheme = 5;
int32_t gJukeboxBackdrop = 0;
// The top left corner of the body. The title strip lies in the 20 pixels above it, so y must stay
// at 20 or more.
int32_t gJukeboxPanelPos[2] = {550, 125};

namespace {

using namespace jbx;

constexpr int kDikF = 0x21, kDikM = 0x32, kDikSpace = 0x39, kDikDelete = 0xD3;
// The body's height is the button row's offset of 56 plus its height of 17.
constexpr int kWidth = 230, kBodyHeight = 73;
constexpr int kSeekSlot = 26;
// The panel's name in the press record.
constexpr const char* kPressPanel = "jukebox panel";
constexpr int kWhite = 0;

// The page, tab and drag flag are reached through pointers, so one set of functions runs either
// panel on its own state.
PanelState gRemote{&gJukeboxPageState, &gJukeboxTab, &gJukeboxDragging, {0, 0}, {0, 0}, 0.0f};
uint8_t gLocalDragging = 0;
PanelState gLocal{&gLocalJukeboxPageState, &gLocalJukeboxTab, &gLocalDragging, {0, 0}, {0, 0}, 0.0f};

// The boxes the call being run has drawn, and those of the last call.
constexpr int kShownBoxes = 12;
struct ShownBoxes {
  Rect box[kShownBoxes];
  int count = 0;
};
// The boxes are gathered in gDrawing and copied to gShown when the call is done, so the pointer
// tests never see a half-filled set.
ShownBoxes gDrawing, gShown;

// X() and Y() return references: the drag strip and the More button move the panel by assigning to
// them.
int& X() { return gJukeboxPanelPos[0]; }
int& Y() { return gJukeboxPanelPos[1]; }

// %g keeps six significant digits: "POS" with 83.25 gives "POS 83.25", and with 1234.567 gives
// "POS 1234.57".
std::string WithFloat(const char* word, float value) {
  char line[64];
  std::snprintf(line, sizeof line, "%s %g", word, static_cast<double>(value));
  return line;
}

// Step 3: the delete prompt opens at the pointer.
void OpenDeletePrompt(PanelState& panel, bool local) {
  if (gKeyState[kDikDelete] && gKeyReleased) {
    // The key press is used up here, so holding Delete does not reopen the prompt on the next
    // call.
    gKeyReleased = 0;
    int x = gPointerX, y = gPointerY;
    // The prompt is 60 by 45 and keeps 10 pixels from each edge of the 800 by 600 screen. A
    // pointer at x 790 would reach 860, so the box goes to 730 and ends at 790.
    if (x + 70 > 800) x = 730;
    if (y + 55 > 600) y = 545;
    panel.prompt[0] = x < 10 ? 10 : x;
    panel.prompt[1] = y < 10 ? 10 : y;
    gJukeboxDeletePrompt = 1;
    // The prompt says which file it means: the notice names it. With
    // Sonavox the game's path names no song that is shown, and nothing is
    // deleted.
    if (local) gSongNoticeRequest = 1;
  }
}

// The same 60 by 45 box that RunDeletePrompt draws. RunPanel asks this before the body runs, to
// decide whether the panel may see the mouse buttons.
bool OverDeletePrompt(const PanelState& panel) {
  return gJukeboxDeletePrompt && Over(panel.prompt[0], panel.prompt[1], 60, 45);
}

// The prompt's answers: each its half of the box below the title, where it
// is lit under the pointer and pressed.
Rect YesBox(int px, int py) { return Rect{px, py + 17, px + 30, py + 45}; }
// The two answers meet at px + 30 and both start at py + 17, so a click on the title above them
// answers nothing.
Rect NoBox(int px, int py) { return Rect{px + 30, py + 17, px + 60, py + 45}; }
bool OverRect(const Rect& r) { return Over(r.left, r.top, r.Width(), r.Height()); }
bool ClickedRect(const Rect& r) { return Clicked(r.left, r.top, r.Width(), r.Height()); }

// The prompt's name in the press record.
constexpr const char* kPromptPanel = "delete prompt";

// The open prompt, drawn after the panel and the song list so that nothing
// of them lies over it: its "Yes" deletes a file, and must never hide under
// a button of the panel.
void RunDeletePrompt(const Look& look, PanelState& panel, bool local) {
  // The song list's keys in the panel body normally take the closing press first. This second
  // check catches it when the body ended early, and the prompt is then not drawn at all.
  if (!gJukeboxDeletePrompt || TakeJukeboxClosingPress()) return;
  const int px = panel.prompt[0], py = panel.prompt[1];
  NoteShown(px, py, 60, 45);
  // Twice, as the panel's title strip: what lies under the prompt (the
  // panel's own texts, often) shows through no more than faintly.
  LayerUnder(look, kColourD, look.text, px, py, 60, 45, gJukeboxPanelAlpha);
  LayerUnder(look, kColourD, look.text, px, py, 60, 45, gJukeboxPanelAlpha);
  Text("Delete ?", px + 1, py + 1, 54, 25, -13, look.text);
  DrawBar(px, py + 17, 60, 1, look.border, 0, 255);
  DrawBar(px + 30, py + 17, 28, 1, look.border, 1, 255);
  const Rect yes = YesBox(px, py), no = NoBox(px, py);
  NotePressable("Yes", kPromptPanel, yes);
  NotePressable("No", kPromptPanel, no);
  if (OverRect(yes)) {
    LayerUnder(look, kColourA, kWhite, yes.left, yes.top, yes.Width(), yes.Height(), gJukeboxPanelAlpha);
    Text("Yes", px + 5, py + 25, 60, 20, -11, kWhite);
    if (ClickedRect(yes)) {
      NotePressTaken("Yes", kPromptPanel, yes);
      if (local && MayDeleteSong(gJukeboxSongPath)) {
        // Only the game's own engine deletes, and only a file of its own
        // music folders: with Sonavox the path names no song that is shown.
        StopJukeboxStreams(0);
        // With the error_code overload a file that can't be removed raises no exception. The
        // streams are stopped before this, so the engine isn't playing the file when it goes.
        std::error_code ec;
        std::filesystem::remove(gJukeboxSongPath, ec);
      }
    }
  } else {
    Text("Yes", px + 5, py + 25, 60, 20, -11, look.text);
  }
  if (OverRect(no)) {
    LayerUnder(look, kColourA, kWhite, no.left, no.top, no.Width(), no.Height(), gJukeboxPanelAlpha);
    Text("No", px + 40, py + 25, 60, 20, -11, kWhite);
    if (ClickedRect(no)) {
      NotePressTaken("No", kPromptPanel, no);
      gJukeboxDeletePrompt = 0;
      // Without this a pending pad escape would go on to close the song list, the next thing
      // TakeJukeboxClosingPress looks at once the prompt is gone.
      gPadEscape = 0;
    }
  } else {
    Text("No", px + 40, py + 25, 60, 20, -11, look.text);
  }
}

// Step 5: the type label.
void DrawTypeLabel(const Look& look, bool local) {
  // Stays null for a type that has no label, and then no text is drawn.
  const char* label = nullptr;
  if (local) {
    if (MusicWord() == 0) {
      label = "<<Music Off>>";
    } else {
      static const char* const kAll[3] = {"ALL", "ALL ------------- M P 3 ----------------------",
                                          "ALL -----------T R A C K E R ----------------"};
      static const char* const kOne[3] = {"<<MIDI>>", "<<MP3>> (.mp3 .m4a) ", "<<Tracker>> (.mod .xm .s3m .it .mtm)"};
      if (gSongType >= 0 && gSongType <= 2) label = gJukeboxAllTypes ? kAll[gSongType] : kOne[gSongType];
    }
  } else {
    // The remote word numbers the types 1, 3 and 4, where the own engine's gSongType uses 0, 1 and
    // 2 for the same three labels.
    switch (MusicTypeWord()) {
      case 1: label = gJukeboxAllTypes ? "<<ALL>>" : "<<MIDI>>"; break;
      case 3:
        label = gJukeboxAllTypes ? "<<ALL>> ------------- M P 3 ----------------------" : "<<MP3>> (.mp3 .m4a) ";
        break;
      case 4:
        label = gJukeboxAllTypes ? "<<ALL>> -----------T R A C K E R ----------------"
                                 : "<<Tracker>> (.mod .xm .s3m .it .mtm)";
        break;
      default: break;
    }
  }
  if (label) Text(label, X() + 4, Y() - 15, 222, 15, -11, look.text);
}

// Step 6: the drag strip; the panel moves in steps of 5 and stays on screen.
void RunDragStrip(const Look& look, PanelState& panel) {
  if (Over(X(), Y() + 15, kWidth, 40)) {
    Layer(X(), Y() + 6, kWidth, 50, look.c, look.border, gJukeboxPanelAlpha);
    if (gMouseButtons[0] && !*panel.dragging) {
      *panel.dragging = 1;
      // The pointer's offset inside the panel is kept, so the panel follows from where it was
      // gripped instead of jumping its corner to the pointer.
      panel.grab[0] = gPointerX - X();
      panel.grab[1] = gPointerY - Y();
    }
  }
  if (!*panel.dragging) return;
  if (!gMouseButtons[0]) {
    *panel.dragging = 0;
    return;
  }
  // While the panel is dragged the release and the click are swallowed, so that nothing under the
  // moving pointer acts on them.
  gMouseReleased = 0;
  gClickReady = 0;
  // Adding 2.5 before the whole division rounds to the nearest 5: 253 becomes 255.5, then 51
  // steps, so 255; 252 becomes 254.5, then 50 steps, so 250.
  X() = 5 * (static_cast<int>(static_cast<double>(gPointerX - panel.grab[0]) + 2.5) / 5);
  Y() = 5 * (static_cast<int>(static_cast<double>(gPointerY - panel.grab[1]) + 2.5) / 5);
  if (X() + kWidth > 800) {
    X() = 800 - kWidth;
  } else if (X() < 0) {
    X() = 0;
  }
  // An open page counts as 80 more pixels, so the lowest y is 447 with it and 527 without. The
  // limit of 20 comes last and wins, which keeps the title strip on screen.
  const int h = kBodyHeight + (*panel.pageState != 0 ? 80 : 0);
  if (Y() + h > 600) Y() = 600 - h;
  if (Y() < 20) Y() = 20;
}

// Step 13: the two title lines and the time line.
void DrawNowPlaying(const Look& look, bool local) {
  char line1[260], line2[260];
  double position, length;
  if (local) {
    GetBaseName(gJukeboxSongPath, line1, 256, 36);
    CutToFit(line2, gNowPlayingFolder, 36);
    plat::Mixer& mixer = plat::GameMixer();
    const uint64_t bytes = mixer.PositionBytes(gCurrentChannelGame);
    if (bytes == plat::Mixer::kBadBytes && gCurrentChannelGame != 0) {
      std::printf("BASS Error getting position: %d\n", static_cast<int>(plat::Mixer::LastError()));
    }
    position = plat::Mixer::BytesToSeconds(bytes);
    length = plat::Mixer::BytesToSeconds(mixer.LengthBytes(gCurrentChannelGame));
  } else {
    // The titles are cut to 255 bytes here before CutToFit shortens them, since CutToFit is not
    // told the size of its target.
    char cut[256];
    std::snprintf(cut, sizeof cut, "%s", gSongInfo.title2.c_str());
    CutToFit(line1, cut, 36);
    std::snprintf(cut, sizeof cut, "%s", gSongInfo.title1.c_str());
    CutToFit(line2, cut, 36);
    if (gSongInfo.positionBytes == ~uint64_t{0}) {
      std::printf("BASS Error getting position: %d\n", static_cast<int>(plat::Mixer::LastError()));
    }
    position = gSongInfo.positionSeconds;
    length = gSongInfo.lengthSeconds;
  }
  // Remote: title2 on the first line, title1 on the second.
  Text(line1, X() + 4, Y() + 9, 222, 15, -11, look.text);
  Text(line2, X() + 4, Y() + 24, 222, 15, -11, look.text);
  const LabelText time = TimeLine(position, length, gSongEndTime, CurrentPlayCount());
  Text(time.text, X() + 4, Y() + 39, 222, 15, -11, look.text);
}

// Turns NaN and infinity into 0 so that the slider's range and the marks stay finite. A negative
// number is finite and passes unchanged; RunSeekSlider draws no marks unless the length is above
// 0.
double SafeSeconds(double s) { return std::isfinite(s) ? s : 0.0; }

// Step 15: the seek slider and its two marks. True when a command was sent.
bool RunSeekSlider(PanelState& panel, bool local) {
  double length;
  if (local) {
    plat::Mixer& mixer = plat::GameMixer();
    // The playing position is written into the slider's value on each call, so the knob follows
    // the song until the slider itself changes the value.
    gJukeboxSeekValue =
        static_cast<float>(SafeSeconds(plat::Mixer::BytesToSeconds(mixer.PositionBytes(gCurrentChannelGame))));
    length = SafeSeconds(plat::Mixer::BytesToSeconds(mixer.LengthBytes(gCurrentChannelGame)));
  } else {
    gJukeboxSeekValue = static_cast<float>(SafeSeconds(gSongInfo.positionSeconds));
    length = SafeSeconds(gSongInfo.lengthSeconds);
  }
  const int report = RunFloatSlider(kSeekSlot, X() + 11, Y() + 5, 209, 0.0f, static_cast<float>(length),
                                    &gJukeboxSeekValue, 4);
  const uint16_t markColour = static_cast<uint16_t>(gSliderTrackColor);
  // The value is compared with the last one sought, not with the playing position, which moves on
  // by itself. A knob held still therefore seeks once and not on every call.
  if (report == kSliderChanged && gJukeboxSeekValue != panel.lastSeek) {
    panel.lastSeek = gJukeboxSeekValue;
    if (!local) {
      // A sent command ends the call, while the own engine seeks at once and goes on to draw the
      // marks.
      SendCompanionCommand(WithFloat("POS", gJukeboxSeekValue));
      return true;
    }
    plat::GameMixer().SetPositionBytes(gCurrentChannelGame, plat::Mixer::SecondsToBytes(gJukeboxSeekValue));
  }
  if (length > 0.0) {
    auto markX = [&](double seconds) {
      // The share of the slider's 209 pixels: 90 seconds of 180 give 104.5, so the mark stands at
      // X() + 11 + 104. The limits of one million keep the conversion to int defined when a time
      // is far beyond the length.
      const double share = SafeSeconds(seconds) / length * 209.0;
      return X() + 11 + static_cast<int>(std::fmax(-1e6, std::fmin(1e6, share)));
    };
    const int endX = markX(gSongEndTime);
    for (int row = 0; row < 5; ++row) DrawBar(endX, Y() + row, 5, 1, markColour, 0, 255);
    DrawBar(markX(gSongStartTime), Y(), 5, 2, 0xFFFF, 1, 255);
  }
  return false;
}

// The box a button of the row is drawn in (from x, w wide), where it is lit
// under the pointer and pressed.
Rect ButtonBox(int x, int w) { return Rect{x, Y() + 56, x + w, Y() + 56 + 17}; }
bool OverBox(const Rect& r) { return Over(r.left, r.top, r.Width(), r.Height()); }

// One button of the row: its look, and whether it acts.
bool Button(const Look& look, const char* name, int x, int w, bool forced) {
  // One box serves the press record, the lighting and the click, so the lit area is the area that
  // acts.
  const Rect box = ButtonBox(x, w);
  NotePressable(name, kPressPanel, box);
  const bool hover = forced || OverBox(box);
  if (hover) {
    LayerUnder(look, kColourB, kWhite, x, box.top, w, 17, gJukeboxPanelAlpha);
  } else {
    Layer(x, box.top, w, 17, look.a, look.border, gJukeboxPanelAlpha + 100);
    Layer(x, box.top, w, 17, look.backdrop, look.border, gJukeboxPanelAlpha2 - 50);
  }
  // A forced button comes from the action passed to the panel, not from the pointer. It acts
  // without a click and leaves no entry in the press record as a taken press.
  if (forced) return true;
  if (!Clicked(box.left, box.top, box.Width(), box.Height())) return false;
  NotePressTaken(name, kPressPanel, box);
  return true;
}

// Step 16: the button row. True when the call ends.
bool RunButtonRow(const Look& look, PanelState& panel, bool local, JukeboxAction action) {
  const int x = X(), y = Y() + 56;
  const bool previous = Button(look, "Previous", x, 72, action == 2);
  Text("Previous", x + 4, y, 70, 15, -15, OverBox(ButtonBox(x, 72)) || action == 2 ? kWhite : look.text);
  if (previous) {
    if (local) {
      ReplayHistorySong();
    } else {
      SendCompanionCommand("PREVIOUS_SONG");
    }
    // True makes the panel body return at once, so after a song change the rest of the row and the
    // song list are skipped for this call.
    return true;
  }
  const bool next = Button(look, "Next", x + 72, 50, action == 1);
  TextCentred("Next", x + 72, y, 50, 15, -15, OverBox(ButtonBox(x + 72, 50)) || action == 1 ? kWhite : look.text);
  if (next) {
    if (local) {
      PlayNextJukeboxSong();
    } else {
      SendCompanionCommand("NEXT_SONG");
    }
    return true;
  }
  const bool more = Button(look, "More", x + 122, 52, false);
  static const char* const kMore[3] = {"More", "Less", "Close"};
  const int32_t state = *panel.pageState;
  Text(state >= 0 && state <= 2 ? kMore[state] : "", x + 132, y, 70, 15, -15,
       OverBox(ButtonBox(x + 122, 52)) ? kWhite : look.text);
  if (more) {
    // Opening the page needs 73 + 80 = 153 pixels. From y 500 that would end at 653, so the panel
    // moves up to 447 and ends exactly at 600.
    if (state == 0 && Y() + 153 > 600) Y() = 447;
    *panel.pageState = (state + 1) % 3;
  }
  const bool shuffle = Button(look, "Shuffle", x + 174, 55, false);
  const char glyph[2] = {ShuffleGlyph(ShuffleWord()), 0};
  TextCentred(glyph, x + 178, Y() + 57, 55, 15, -14, OverBox(ButtonBox(x + 174, 55)) ? kWhite : look.text);
  if (shuffle) {
    if (local) {
      // Flipping the own engine's word needs no command, so the call goes on to the song list; the
      // remote branch ends it.
      FlipShuffleWord();
    } else {
      SendCompanionCommand("SHUFFLE");
      return true;
    }
  }
  return false;
}

// Step 18: Esc closes the list, Alt+M opens or closes it, Alt+F flips its
// filter.
void RunSongListKeys() {
  // With both open, one press closes the delete prompt and leaves the list for the next press. The
  // result isn't needed, because the keys below are tested either way.
  TakeJukeboxClosingPress();
  if (!gKeyReleased || !IsAltDown()) return;
  if (gKeyState[kDikM]) {
    gSongListOpen = gSongListOpen ? 0 : 1;
    // The search text is emptied on opening and on closing, so the list never opens with an old
    // search.
    gSearchText[0] = 0;
    gKeyReleased = 0;
  } else if (gKeyState[kDikF]) {
    gSongListFavoritesOnly = gSongListFavoritesOnly ? 0 : 1;
    // The filter changes how many songs are listed, so the old page number may no longer exist.
    gSongListPage = 0;
    gKeyReleased = 0;
  }
}

// Step 19: the search box, then the song list.
void RunSearchBox(const Look& look) {
  // On the main menu the box stands left of the panel: with the panel at 550 it runs from 310 to
  // 545, a gap of 5. On other screens it is at the left edge.
  const int sx = gArena.screenState == ScreenMainMenu ? X() - 240 : 10;
  NoteShown(sx, 15, 235, 18);
  NotePressable("search box", "song list", Rect{sx, 15, sx + 235, 15 + 18});
  // While Space is down the box takes no click and a click elsewhere doesn't end the typing, so a
  // space can be typed into the search.
  const bool space = gKeyState[kDikSpace] != 0;
  if (Over(sx, 15, 235, 18) && gKeyReleased && !space) {
    DrawRoundedBox(gBackBuffer, sx, 15, 235, 18, Under(look, kColourE, kWhite, sx, 15, 235, 18, 170), 0xFFFF, 170,
                   255, 0, 1, gAlphaBlitMethod);
    if (gMouseButtons[0] && gMouseReleased) {
      NotePressTaken("search box", "song list", Rect{sx, 15, sx + 235, 15 + 18});
      gSearchText[0] = 0;
      gSearchTyping = 1;
      gTextEntryActive = 1;
      // Using up the release here matters for the test below: the click that starts the typing
      // would otherwise count as a click that ends it.
      gMouseReleased = 0;
      gKeyReleased = 0;
      gSongListPage = 0;
    }
  } else {
    DrawRoundedBox(gBackBuffer, sx, 15, 235, 18, Under(look, kColourB, kWhite, sx, 15, 235, 18, 170), 0xFFFF, 170,
                   255, 0, 1, gAlphaBlitMethod);
  }
  if (gMouseButtons[0] && gMouseReleased && !space) {
    gSearchTyping = 0;
    gTextEntryActive = 0;
  } else if (gSearchTyping) {
    ReadKeyboard();
    // A result of 0 ends the typing but leaves the text, so the list stays filtered by it.
    if (ReadKeyboardText(gSearchText, kSearchTextSize) == 0) {
      gSearchTyping = 0;
      gTextEntryActive = 0;
    }
  }
  const bool shown = gSearchTyping || (gSearchText[0] != 0 && gSearchText[0] != ' ');
  Text(shown ? gSearchText : "Click Here To Search", sx, 15, 235, 18, -13, kWhite);
  RunSongList(gSearchText);
}

// The buttons hidden from the panel and the song list while the pointer is
// over the open delete prompt, which lies over them: a click there is the
// prompt's alone.
class ButtonsHidden {
 public:
  // The destructor puts back what is saved here, so it overwrites anything the panel body wrote to
  // the buttons or the release while they were hidden.
  explicit ButtonsHidden(bool hide) : hide_(hide) {
    if (!hide_) return;
    std::memcpy(buttons_, gMouseButtons, sizeof buttons_);
    released_ = gMouseReleased;
    std::memset(gMouseButtons, 0, sizeof buttons_);
    gMouseReleased = 0;
  }
  ~ButtonsHidden() {
    if (!hide_) return;
    std::memcpy(gMouseButtons, buttons_, sizeof buttons_);
    gMouseReleased = released_;
  }
  // A copy would restore the buttons a second time, perhaps after the prompt had used the click.
  ButtonsHidden(const ButtonsHidden&) = delete;
  ButtonsHidden& operator=(const ButtonsHidden&) = delete;

 private:
  bool hide_;
  uint8_t buttons_[2] = {};
  uint32_t released_ = 0;
};

void RunPanelBody(const Look& look, PanelState& panel, bool local, JukeboxAction action);

// Both panels take this path. The prompt is opened first, so it already shields the panel in the
// same call, and it is drawn last, so it lies on top. The body may return early after a command;
// the prompt and the copy to gShown still run.
void RunPanel(bool local, JukeboxAction action) {
  PanelState& panel = local ? gLocal : gRemote;
  gDrawing.count = 0;
  const Look look = TakeLook();
  OpenDeletePrompt(panel, local);
  {
    // The inner block ends the hiding before RunDeletePrompt, which needs the real buttons for its
    // answers.
    const ButtonsHidden hidden(OverDeletePrompt(panel));
    RunPanelBody(look, panel, local, action);
  }
  RunDeletePrompt(look, panel, local);
  gShown = gDrawing;
}

// Each return inside marks a command sent or a control that ended the call. Whatever comes after
// it, the song list included, is left out for that one call.
void RunPanelBody(const Look& look, PanelState& panel, bool local, JukeboxAction action) {
  const int x = X();
  Layer(x, Y() - 20, kWidth, 20, look.a, look.border, gJukeboxPanelAlpha);
  Layer(x, Y() - 20, kWidth, 20, look.a, look.border, gJukeboxPanelAlpha);
  DrawRoundedBox(gBackBuffer, x, Y() - 20, kWidth, 20, look.backdrop, look.border, gJukeboxPanelAlpha2, 255, 0, 1,
                 gAlphaBlitMethod);
  DrawTypeLabel(look, local);
  // With the own engine's music off just the title strip is drawn and noted, but the song list's
  // keys at the end still work.
  const bool musicOff = local && MusicWord() != 1;
  // The panel as a whole, its title strip and its body, to a layout watch.
  NoteControlRect("jukebox panel", "", x, Y() - 20, kWidth, musicOff ? 20 : 20 + kBodyHeight);
  NoteShown(x, Y() - 20, kWidth, 20);
  if (!musicOff) {
    // Runs before the body's layers and its noted box, so both use the position the drag has just
    // set.
    RunDragStrip(look, panel);
    NoteShown(X(), Y() - 20, kWidth, 20 + kBodyHeight);
    Layer(X(), Y(), kWidth, kBodyHeight, look.a, look.border, gJukeboxPanelAlpha);
    Layer(X(), Y() + 6, kWidth, 67, look.backdrop, look.border, gJukeboxPanelAlpha2);
  }
  // The drag flag is read after RunDragStrip, so the controls vanish in the very call that starts
  // a drag and can't act during it.
  if (!musicOff && !*panel.dragging) {
    DrawBar(X(), Y() + 56, kWidth, 1, look.border, 0, 255);
    if (*panel.pageState == 1) {
      static const int kPageHeights[4] = {43, 120, 88, 82};
      const int tab = *panel.tab;
      // A tab outside 0 to 3 gets the height of the first page instead of reading past the table.
      const int h = tab >= 0 && tab <= 3 ? kPageHeights[tab] : 43;
      NoteShown(X(), Y() + 73, kWidth, h);
      Layer(X(), Y() + 73, kWidth, h, look.a, look.border, gJukeboxPanelAlpha);
      Layer(X(), Y() + 73, kWidth, h, look.backdrop, look.border, gJukeboxPanelAlpha2);
    }
    if (local) {
      RunSoundFontRow(look);
    } else if (MusicTypeWord() == 1 && MusicWord() == 1) {
      const int bx = X(), by = Y();
      const Rect strip = SoundFontStripBox();
      NotePressable("sound-font strip", kPressPanel, strip);
      if (OverBox(strip)) {
        LayerUnder(look, kColourB, kWhite, strip.left, strip.top, strip.Width(), strip.Height(), gJukeboxPanelAlpha);
        Text("<< Next Soundfont >>", bx + 55, by - 18, 222, 15, -11, kWhite, TitleStripVeil(look));
        // Either mouse button asks for the next sound font, and the release is used up so that no
        // later control sees the same click.
        if (gMouseReleased && (gMouseButtons[0] || gMouseButtons[1])) {
          gMouseReleased = 0;
          NotePressTaken("sound-font strip", kPressPanel, strip);
          SendCompanionCommand("NEXT_SOUNDFONT");
          return;
        }
      } else {
        Text("<< Next Soundfont >>", bx + 55, by - 15, 222, 15, -11, look.text, TitleStripVeil(look));
      }
    }
    DrawRoundedBox(gBackBuffer, X(), Y() - 20, kWidth, 20, look.backdrop, look.border, kTitleStripAlpha, 255,
                   kTitleStripTextureAlpha, 1, gAlphaBlitMethod);
    if (gJukeboxTitleRefresh) {
      gSongListJumpRequest = 1;
      // The notice names the engine's song; with none loaded it would be
      // an empty panel over the screen.
      if (gJukeboxSongPath[0]) gSongNoticeRequest = 1;
      // The folder is worked out before DrawNowPlaying, which shows it as the second title line.
      // The remote panel takes both lines from gSongInfo and needs no folder.
      if (local) {
        char path[260];
        std::snprintf(path, sizeof path, "%.259s", gJukeboxSongPath);
        GetParentFolderName(path, gNowPlayingFolder);
      }
      gJukeboxTitleRefresh = 0;
    }
    DrawNowPlaying(look, local);
    if (*panel.pageState == 1) {
      if (RunRadioRow(look, panel, local)) return;
      if (RunTabStrip(look, panel)) return;
    }
    if (local && (*panel.pageState == 1 || *panel.pageState == 2)) RunStatistics(look);
    if (*panel.pageState == 1 && RunTabPage(look, panel, local)) return;
    if (local) ApplyLocalVolume();
    if (RunSeekSlider(panel, local)) return;
    if (RunButtonRow(look, panel, local, action)) return;
    DrawRoundedBox(gBackBuffer, X(), Y(), kWidth, kBodyHeight, look.backdrop, look.border, 35, 255, 10, 0,
                   gAlphaBlitMethod);
  }
  // Reached with the music off and during a drag too, since both cases skip only the block above.
  RunSongListKeys();
  if (gSongListOpen) RunSearchBox(look);
}

}  // namespace

namespace jbx {

// Stores the right and bottom edges instead of the sizes. A box after the twelfth is dropped, and
// the pointer test then doesn't know it.
void NoteShown(int x, int y, int w, int h) {
  if (gDrawing.count < kShownBoxes) gDrawing.box[gDrawing.count++] = Rect{x, y, x + w, y + h};
}

}  // namespace jbx

// Tests the pointer's whole bob, not a single point, against the boxes of the last finished call.
// Those boxes stay in force until the panel runs again or is reset.
bool PointerOnJukeboxPanel() {
  for (int i = 0; i < gShown.count; ++i) {
    const Rect& r = gShown.box[i];
    if (BobOverlapsRect(&gPointerBob, r.left, r.top, r.Width(), r.Height())) return true;
  }
  return false;
}

int JukeboxPanelBoxCount() { return gShown.count; }

// An index outside the current count gives a default Rect, so a caller may ask without checking
// first.
Rect JukeboxPanelBox(int index) { return index >= 0 && index < gShown.count ? gShown.box[index] : Rect{}; }

// With neither the prompt nor the list open the press is left alone for the screen below.
// Otherwise one press closes one thing, the prompt before the list, and is then used up so that it
// doesn't also leave the screen.
bool TakeJukeboxClosingPress() {
  if (!gJukeboxDeletePrompt && !gSongListOpen) return false;
  if (!FreshEsc() && !gPadEscape) return false;
  if (gJukeboxDeletePrompt) gJukeboxDeletePrompt = 0;
  else gSongListOpen = 0;
  UseUpPress();
  return true;
}

void RunJukeboxPanel(JukeboxAction action) {
  if (gOwnMusicEngine) {
    RunLocalJukeboxPanel(action);
    return;
  }
  RunPanel(false, action);
}

void RunLocalJukeboxPanel(JukeboxAction action) { RunPanel(true, action); }

// The song list, its search text and the panel's position are not part of the reset and keep their
// values.
void ResetJukeboxPanels() {
  gJukeboxPageState = gLocalJukeboxPageState = 0;
  gJukeboxTab = gLocalJukeboxTab = 0;
  gJukeboxDragging = gLocalDragging = 0;
  gJukeboxDeletePrompt = 0;
  gDrawing.count = gShown.count = 0;
  for (PanelState* panel : {&gRemote, &gLocal}) {
    panel->grab[0] = panel->grab[1] = 0;
    panel->prompt[0] = panel->prompt[1] = 0;
    panel->lastSeek = 0.0f;
  }
}

// Gives the name of the folder that holds the file. The target must have room for 260 bytes; a
// null path leaves it empty.
void GetParentFolderName(const char* path, char* out) {
  if (!out) return;
  out[0] = 0;
  if (!path) return;
  const char* p = std::strrchr(path, '/');
  if (p && p != path) {
    // Walks back from the last slash to the one before it: "Music/Rock/a.mp3" gives "Rock". When
    // no such slash is found, as in "Rock/a.mp3", the whole path is copied.
    for (const char* q = p - 1; q >= path + 1; --q) {
      if (*q == '/') {
        std::snprintf(out, 260, "%.*s", static_cast<int>(p - q - 1), q + 1);
        return;
      }
    }
  }
  std::snprintf(out, 260, "%s", path);
}

// The target needs n + 1 bytes, and at least 4, because n is raised to 3. With n at 36 a text of
// 36 bytes is kept whole, while one of 40 becomes its first 33 and two dots.
void CutToFit(char* dst, const char* src, int n) {
  if (!dst) return;
  if (!src) src = "";
  const size_t length = std::strlen(src);
  if (n < 3) n = 3;
  if (length <= static_cast<size_t>(n)) {
    std::memcpy(dst, src, length + 1);
    return;
  }
  std::memcpy(dst, src, static_cast<size_t>(n - 3));
  // Three bytes are copied for two dots: the third is the terminating zero.
  std::memcpy(dst + n - 3, "..", 3);
}

bool MayDeleteSong(const char* path) {
  if (!gOwnMusicEngine || !path || !path[0]) return false;
  std::error_code ec;
  // Links and ".." are resolved on both sides before the comparison, so a path that merely starts
  // with a music folder's name but leads out of it is refused.
  const auto file = std::filesystem::weakly_canonical(path, ec);
  if (ec || !std::filesystem::is_regular_file(file, ec)) return false;
  for (const std::string& folder : gMusicFolders) {
    if (folder.empty()) continue;
    const auto root = std::filesystem::weakly_canonical(folder, ec);
    // A folder that can't be resolved is passed over, and the others are still tried.
    if (ec) continue;
    // The comparison goes by whole path parts. Under "/m" the file "/m/Rock/a.mp3" gives
    // "Rock/a.mp3" and may go; "/m2/a.mp3" gives "../m2/a.mp3" and may not. An empty result means
    // the two have no common root.
    const auto rel = file.lexically_relative(root);
    if (!rel.empty() && *rel.begin() != ".." && rel.is_relative() && rel != ".") return true;
  }
  return false;
}
