#pragma once
// The arena-and-camera overlay (Ctrl+A over any screen): its view switch,
// the texts of its option column, the block tiles of its palette, and the
// int and float slider widgets it runs.
#include <cstddef>
#include <cstdint>

#include "tumblix/Arena.h"
#include "tumblix/ArenaLook.h"

class Arena;

// Whether the pointer lies on what the overlay drew when it last ran (its
// boxes, rows, filter box and closing strip): where a press is the
// overlay's, not the screen's under it.
bool PointerOnArenaCameraOverlay();
// The boxes the overlay drew when it last ran, one by one (index from 0 up
// to ArenaCameraOverlayBoxCount() - 1).
int ArenaCameraOverlayBoxCount();
Rect ArenaCameraOverlayBox(int index);
// Whether the overlay is open and last ran over the screen shown now (the
// screens that paint over its place do not have it over them): what it drew
// then lies over that screen.
bool ArenaCameraOverlayOverScreen();
// Whether the overlay lies over the screen shown now and what it drew when
// it last ran meets the box: a screen's control there lies under it.
bool ArenaCameraOverlayMeets(const Rect& box);
// Whether the pointer lies on what the overlay drew over the screen shown
// now (ArenaCameraOverlayOverScreen): its hit box, as the overlay tests it
// (PointerOnArenaCameraOverlay), or its point, where it is in this frame
// (the screens that test a control on the point see it there before the
// hit box follows). There the pointer is the overlay's, and a screen's
// control under it is neither lit nor pressed.
bool PointerOnArenaCameraOverlayOverScreen();
// Whether a mouse button has been held since the pointer lay on what the
// overlay drew over the screen shown now: that press is the overlay's, also
// where the pointer has left its boxes with the button still down; both
// buttons up forget it. A screen that takes its clicks by gClickReady asks
// it before it takes one, and once at the start of each of its frames, so
// that it sees every frame of a press (a screen with a click latch of its
// own clears that latch instead while a button is down on the overlay).
bool PressHeldOnArenaCameraOverlay();

// 0 the option column, 1 the texture view ("View Textures" / "Textures
// Off"); kept between openings.
extern uint32_t gTextureView;

// 1 = the block colour may be drawn at random (the colour sampling fills it).
inline uint32_t* const gEnabledBlockColors = gBlockColorEnabled;
// What the last sampling found: the block colours it left out and kept, and
// the colour under the arena (RGB565).
inline int32_t& gSampleBadCount = gClashBad;
inline int32_t& gSampleGoodCount = gClashGood;
inline uint16_t& gSampledColor = gArenaSampleColor;

// The column's rows 1..21: kind and the text a row shows for the arena's
// present values (an empty text for a row number outside 1..21).
enum class ArenaRowKind { Switch, Value, Header, None };
ArenaRowKind ArenaOptionRowKind(int row);
void FormatArenaOptionRow(Arena& arena, int row, char* out, size_t size);

// Tiles block sprite `index` (0..111, an entry of Arena::blockBobs) over the
// back buffer's rectangle, from frame 1; an index outside its range or a
// missing sprite draws nothing.
void DrawBlockSprite(int index, int x, int y, int w, int h);
// The sprite a palette cell shows: the one of the colour its click paints
// (colour id i is entry i - 1); cell 0, which paints a random colour, steps
// through all of them, one every `kPaletteCycleFrames` frames.
constexpr int kPaletteCycleFrames = 8;
int PaletteCellSprite(int cell);

// The palette's layout: the rows the enabled colours fill, and the red bar
// between the two grids.
int PaletteEnabledRows();
inline int PaletteBarY() { return 20 + 30 * PaletteEnabledRows(); }

// The filter box's row step: 17 under the column, 20 in the texture view.
inline int FilterBoxRowStep() { return gTextureView ? 20 : 17; }

// Slider widgets of the overlay: the three over the arena, the one of the
// hovered row, the float ones (camera delay, deviation), and the filter
// parameters' (int widget 68 + k, float widget 11 + k for parameter k).
constexpr int kFrameSliderWidget = 64;  // 64, 65, 66
constexpr int kRowSliderWidget = 67;
constexpr int kFilterIntWidget = 68;
constexpr int kDelaySliderWidget = 34;
constexpr int kDeviationSliderWidget = 35;
constexpr int kFilterFloatWidget = 11;
