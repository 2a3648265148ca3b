#pragma once
// The pieces the two jukebox panels and the song list share: the colours of
// a call, layers, hover and click tests, text, and the per-panel state.
#include <cstdint>
#include <string>

#include "engine/TextBacking.h"
#include "jukebox/MusicLibrary.h"
#include "platform/Rect.h"

namespace jbx {

// The colours of one call: the five animated colours A to E, the text
// scheme's border and text colour, the backdrop colour, and the alphas.
// A and C lie under the scheme's text all over the panel (C under the body
// while the drag strip is lit): they are kept as the tint under that text,
// hue kept, never so light or so dark that it fades. Every other box under
// a text takes its tint from `cycle` where it is drawn (Under).
struct Look {
  uint16_t a = 0, b = 0, c = 0, d = 0, e = 0;
  uint16_t border = 0;
  uint32_t text = 1;  // a text colour code: 1 black, 0 white, else a GDI colour
  uint16_t backdrop = 0;
  float cycle[5][3] = {};  // A to E as the cycles held them (0..1)
};
enum CycleColour { kColourA = 0, kColourB, kColourC, kColourD, kColourE };

// The packed colours A to E of the five shared colour cycles (0..1
// components: red and blue to 5 bits, green to 6 bits, green shifted by 6).
void TakeCycleColours(uint16_t out[5]);
// The same five colours as the cycles hold them (0..1 components).
void TakeCycleRgb(float out[5][3]);
// Writes the animation speed into the first cycle and advances all five.
void AdvanceCycles();
// Step 2 of a panel call: the colours of the call, then the animation of the
// five cycles and of the seek slider's colour record.
Look TakeLook();

// The border and text colour of a text scheme (colour E for an unknown one).
void SchemeColours(int32_t scheme, uint16_t e, uint16_t* border, uint32_t* text);
uint16_t BackdropColour(int32_t backdrop);

// A layer: a filled panel with an opaque border (alpha held to 0..255).
void Layer(int x, int y, int w, int h, uint16_t fill, uint16_t border, int alpha);
// The tint of cycle colour `which` for a layer at `alpha` over the rectangle
// under text of the code `text`: darkened or lightened, hue kept, just so far
// that the text reads over what the back buffer holds there; with `share`,
// the text as letters that show that share of its colour (TextInk).
uint16_t Under(const Look& look, CycleColour which, uint32_t text, int x, int y, int w, int h, int alpha,
               double share = 1.0);
// The song list writes in bold "Arial" of -10 and larger, opaque: its rows'
// and strips' boxes are worked out for the share of white its smallest
// letters show (FaceShare).
constexpr int kPanelSmallestFont = -10;
double PanelTextShare();
// A layer of that tint.
void LayerUnder(const Look& look, CycleColour which, uint32_t text, int x, int y, int w, int h, int alpha);
// A layer that marks a state (the selected tab): cycle colour `which`, hue
// kept, where text of the code `text` reads on it and its fill stands
// plainly apart (3 : 1 and more) from the same place unmarked.
void LayerApart(const Look& look, CycleColour which, uint32_t text, int x, int y, int w, int h, int alpha);
// The strip above the panel's body (the sound font row) is drawn over once
// its text is written, in the backdrop colour at this alpha and the panel
// texture's: the veil its text is seen through.
constexpr int kTitleStripAlpha = 35, kTitleStripTextureAlpha = 10;
TextVeil TitleStripVeil(const Look& look);
bool Over(int x, int y, int w, int h);
// The sound-font strip in the panel's title strip, right of the type label:
// drawn lit under the pointer, where a press steps the sound font.
plat::Rect SoundFontStripBox();
// A box of the panel as a call draws it (PointerOnJukeboxPanel).
void NoteShown(int x, int y, int w, int h);
// Over the rectangle with a fresh press of button 0; the press is taken.
bool Clicked(int x, int y, int w, int h);
// A text of the panel, with the band its letters need; `veil`: what the
// panel draws over it once written.
void Text(const char* text, int x, int y, int w, int h, int font, uint32_t colour, TextVeil veil = {});
// A tab's label: its band lies under its letters' bodies alone, so that a
// selected tab's fill keeps standing apart from the others round them.
void TabText(const char* text, int x, int y, int w, int h, int font, uint32_t colour);
void TextCentred(const char* text, int x, int y, int w, int h, int font, uint32_t colour);

// The state each panel keeps of its own.
struct PanelState {
  int32_t* pageState;
  int32_t* tab;
  uint8_t* dragging;
  int32_t grab[2];
  int32_t prompt[2];
  float lastSeek;
};

// Word 10 (music on), 79 (the engine's music type) and 509 (shuffle) of the
// live settings; 0 while there are none.
int32_t MusicWord();
int32_t MusicTypeWord();
int32_t ShuffleWord();
void FlipShuffleWord();

// The game library's song at the engine's current indexes; null outside.
JukeboxSong* CurrentLibrarySong();
int32_t CurrentPlayCount();

// The tab pages below an expanded panel. Returns true when the call ends
// here (the remote panel sent a command).
bool RunRadioRow(const Look& look, PanelState& panel, bool local);
bool RunTabStrip(const Look& look, PanelState& panel);
bool RunTabPage(const Look& look, PanelState& panel, bool local);
// The local panel's statistics block above the body.
void RunStatistics(const Look& look);
// The local panel's sound-font row; the remote panel's sound-font button.
void RunSoundFontRow(const Look& look);
// Sets the music volume on the playing channel when it changed.
void ApplyLocalVolume();

// The shuffle button's one character (Windows-1252): the plus-minus sign
// while shuffling (word 509 is 1), else the currency sign.
char ShuffleGlyph(int32_t shuffleWord);
// A label of the panel, made in place (the panel shows its labels every
// frame).
struct LabelText {
  char text[160];
};
// A weight row's label: the weight's share of the sum in percent (0.0 for a
// sum of 0), then the weight.
LabelText WeightLabel(const char* format, int32_t weight, double sum);

// The time line of the panels.
LabelText TimeLine(double position, double length, double end, int32_t count);

}  // namespace jbx
