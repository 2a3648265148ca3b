// The race chooser (state 29): the tracks of one page on the left, the
// picked track's name over the live preview, and below it either the best
// times with the opponent and speed-class settings or, while the pointer is
// over a track, what that track is made of.
#include "options/RaceChooser.h"

#include <cmath>
#include <cstring>

#include "common/FrontEnd.h"
#include "common/ScreenStates.h"
#include "engine/BobDraw.h"
#include "engine/BoxFrames.h"
#include "engine/ControlWatch.h"
#include "engine/Display.h"
#include "engine/Input.h"
#include "engine/Panels.h"
#include "engine/PressRecord.h"
#include "options/MenuScreens.h"
#include "tumblix/Arena.h"
#include "tumblix/GameWorld.h"

// The list page, 0 to 3. Page c lists the names from nameTable entry 60 + 11 * c on, so page 2
// begins at entry 82. It outlives a visit: gRaceMenuReset clears the selection but leaves the page
// as it was.
int32_t gRaceCategory = 1;
// Starts at 1 and is raised again by "exit", so that the first frame of the next visit puts the
// selection back to 0.
uint32_t gRaceMenuReset = 1;
// The picked track counted over all pages, 11 * page + row, 0 to 43; 60 more than this is its
// entry in nameTable.
int32_t gRaceSelection = 0;

namespace {

// Turns layout units (a screen of 800 by 600) into pixels and drops the fraction, so sums must be
// built the same way wherever they are compared. At scale 1.25, Sc(350) + Sc(75) is 437 + 93 =
// 530, while Sc(425) is 531.
int Sc(double v) { return static_cast<int>(v * gUiScale); }

// Tests a fresh left press without using it up. The caller has to set gClickReady to 0 itself, or
// a control tested later in the frame, or the next frame with the button still down, takes the
// same press again.
bool Clicked(bool over) { return over && gMouseButtons[0] && gClickReady; }

// What a track is made of, as the chooser describes it.
struct TrackInfo {
  const char* objects;
  int objectX;
  // Text for the panel only. The class raced comes from gRaceSpeedClass, which StartRace sets to 1
  // for a track of the list whatever is written here.
  const char* speedClass;
  int classX;
  int noneSize;  // size of the word "none" under the power-ups, 0 for no word
  int iconGroup; // guide-art group of its power-ups (2 draws nothing)
  const char* description;
};

// Pages 0 (and the sprints, which race the same kinds), 2 and 3.
constexpr TrackInfo kTracks[3][11] = {
    {{"bouncer/shapes", 430, "600cc", 360, 16, 2,
      "The classic 600cc race. Open bouncer objects let a racer pull away, and a stray shape can send one "
      "down a valley. A good track for the ship."},
     {"open tunnel", 435, "500cc", 360, 16, 2,
      "A race of precision with open stretches in the middle. The tracks are fast: a good place for top times."},
     {"space objects", 435, "500cc", 360, 0, 4,
      "The space race with the whole array of power-ups. Objects of every size turn up anywhere; try a lower "
      "class first."},
     {"space objects", 435, "500cc", 360, 16, 2,
      "Open stretches broken by road blocks. Ricochets build speed and turbo, and a precise flyer gains with "
      "the ship."},
     {"adv. tunnel", 435, "250cc", 360, 18, 2,
      "The tunnel race grown up: tighter openings and harder ricochets."},
     {"tunnel objects", 435, "500cc", 360, 0, 5, "The tunnel race with speed and turbo power-ups along the way."},
     {"tunnel/adv. tunnel", 426, "250cc", 360, 18, 2,
      "Tunnel and pro tunnel in one. Build turbo in the tight spots and spend it in the open."},
     {"bouncer/space", 426, "600cc", 360, 0, 11, "Bouncer and space objects together. Hard tracks."},
     {"shapes", 462, "turbo class", 350, 0, 8,
      "Nothing but shapes, always at full speed. Keep an eye out for a clonkit or a ghost power-up."},
     {"open tunnel", 435, "turbo class", 350, 0, 9, "A turbo race on the fastest tracks of all."},
     {"all", 435, "500cc", 350, 18, 2, "Every type of object on one track."}},
    {{"full screen objects", 430, "600cc", 360, 16, 2, "A race across the full screen, built of objects."},
     {"open tunnel", 435, "600cc", 360, 16, 2, "The full screen with two tunnels to choose between."},
     {"open tunnel/tunnel objects", 435, "600cc", 360, 0, 2,
      "Like the double tunnel, with more places to change from one tunnel to the other."},
     {"adv. tunnel objects", 435, "600cc", 360, 16, 2,
      "A full screen of advanced tunnel objects with tight openings."},
     {"open tunnel/shapes", 435, "600cc", 360, 18, 2,
      "Tunnels first, then a stretch of shapes to cross to the next tunnel."},
     {"field of shapes", 435, "600cc", 360, 0, 2, "A tunnel race carved through a field of shapes."},
     {"field of shapes", 426, "600cc", 360, 18, 2, "The special race carved into the shapes."},
     {"field of shapes", 426, "600cc", 360, 18, 2, "The bonus race carved into the shapes."},
     {"field of shapes", 426, "600cc", 360, 18, 2, "The pro bonus race carved into the shapes."},
     {"field of shapes", 426, "600cc", 360, 18, 2, "Two tunnels carved through the shapes."},
     {"tunnel/special", 426, "600cc", 360, 18, 2, "The first half a tunnel, the second half a special race."}},
    {{"giant bouncer/shapes", 430, "600cc", 360, 16, 2, "The breakout race at giant size."},
     {"giant open tunnel", 435, "600cc", 360, 16, 2, "The tunnel race at giant size."},
     {"giant space objects", 435, "600cc", 360, 16, 2, "The space race at giant size."},
     {"giant adv. tunnel", 435, "600cc", 360, 18, 2, "The pro tunnel race at giant size."},
     {"giant tunnel/adv. tunnel", 426, "600cc", 360, 18, 2, "The mixed tunnel race at giant size."},
     {"all giant", 435, "600cc", 350, 18, 2, "Every type of object at giant size."},
     {"generated space objects", 435, "600cc", 360, 16, 4, "A fast race on a track the computer makes."},
     {"giant tunnel objects", 435, "600cc", 360, 0, 5, "The mega tunnel race at giant size."},
     {"giant bouncer/space", 426, "600cc", 360, 0, 11, "The mega breakout race at giant size."},
     {"giant adv. tunnel", 462, "600cc", 350, 0, 8, "The pro tunnel race with power-ups."},
     {"giant tunnel objects", 435, "600cc", 350, 0, 2, "A tunnel race made of all new objects."}},
};

// Indexed by gRaceSpeedClass, 0 to 3.
constexpr const char* kClassNames[4] = {"125cc", "250cc", "500cc", "600cc"};

// The chooser's panels that hold controls, as a layout watch names them.
constexpr const char* kLowerPanel = "lower panel";
// One name per list row. It serves both as the panel a row's text is noted under and as the row's
// own name in the press record.
constexpr const char* kRaceSlots[11] = {"race slot 1", "race slot 2", "race slot 3", "race slot 4",
                                        "race slot 5", "race slot 6", "race slot 7", "race slot 8",
                                        "race slot 9", "race slot 10", "race slot 11"};

// A layout box in pixels, as Over tests it.
Rect Box(int x, int y, int w, int h) { return Rect{Sc(x), Sc(y), Sc(x) + Sc(w), Sc(y) + Sc(h)}; }
// Takes pixels, as Box and WordBox return them, so that a control is tested on the very rectangle
// it was noted with.
bool OverBox(const Rect& r) { return BobOverlapsRect(&gPointerBob, r.left, r.top, r.Width(), r.Height()) != 0; }
// A word a press takes: drawn, lit and pressed in its hover rectangle,
// grown to hold its letters where they stand outside it; noted for the
// press record.
Rect WordBox(const BitmapFont& font, const char* name, int x, int y, int size, int w, int h) {
  // Position, size and hover rectangle come in layout units and are scaled here. The returned box
  // is in pixels and goes straight to OverBox.
  const Rect box = TextControlBox(font, name, Sc(x), Sc(y), Sc(size), Box(x, y, w, h));
  NotePressable(name, "", box);
  return box;
}

// A text of the front end's font, told to a layout watch.
void Text(BitmapFont& font, const char* text, int x, int y, int size, int mode, const char* panel) {
  // Unlike WordBox, this expects pixels: callers pass values that already went through Sc, and
  // scaling again here would move the text.
  font.DrawText(text, x, y, size, 1, mode, 0);
  NoteFontText(font, text, x, y, size, panel);
}

// The common chooser backdrop with the race list's eleven slots.
void DrawBackdrop(FrontEnd& fe) {
  // One sprite paints every backdrop: it is moved and stretched before each draw, so each draw
  // needs its own SetBobPosition first. The three large pieces tile the screen, 290 + 510 = 800
  // across and 300 + 300 = 600 down on the right.
  BOB& b = fe.textBackdrop;
  SetBobPosition(&b, 0, 0);
  DrawBobScaledAlpha(&b, Sc(290), Sc(600), gBackBuffer, 0);
  SetBobPosition(&b, Sc(290), 0);
  DrawBobScaledAlpha(&b, Sc(510), Sc(300), gBackBuffer, 0);
  SetBobPosition(&b, Sc(290), Sc(300));
  DrawBobScaledAlpha(&b, Sc(510), Sc(300), gBackBuffer, 0);
  fe.menuFrame.DrawEdge(Sc(290), 0, 1, 30, 1, 1);
  for (int k = 0; k < 11; ++k) {
    // Rows stand 50 apart and are 40 high: the last one covers 505 to 545, which leaves the foot
    // of the column to "previous" and "next" at 570.
    const int y = 5 + 50 * k;
    SetBobPosition(&b, Sc(12), Sc(y));
    DrawBobScaledAlpha(&b, Sc(260), Sc(40), gBackBuffer, 0);
    fe.menuFrame.DrawBox(Sc(12), Sc(y), 13, 2);
    NotePanel(kRaceSlots[k], UnionOf(Rect{Sc(12), Sc(y), Sc(272), Sc(y + 40)}, BoxFrameExtent(Sc(12), Sc(y), 13, 2)),
              BoxFrameInterior(Sc(12), Sc(y), 13, 2));
  }
}

// The lower-right panel: the backdrop with its frame.
void DrawLowerPanel(FrontEnd& fe) {
  BOB& b = fe.textBackdrop;
  SetBobPosition(&b, Sc(330), Sc(290));
  DrawBobScaledAlpha(&b, Sc(420), Sc(300), gBackBuffer, 0);
  // The sprite is shared with the other backdrops, so it goes back to the origin instead of
  // staying at the panel's corner.
  SetBobPosition(&b, 0, 0);
  fe.menuFrame.DrawEdge(Sc(330), Sc(290), 1, 15, 1, 1);
  fe.menuFrame.DrawEdge(Sc(750) - 3, Sc(290), 1, 15, 1, 1);
  fe.menuFrame.DrawEdge(Sc(330), Sc(290), 21, 1, 1, 0);
  fe.menuFrame.DrawEdge(Sc(330), Sc(590), 21, 1, 1, 0);
  // The frame's edges: left and top at the panel's corner, the right one 3
  // pixels inside its end, the foot at y 590.
  NotePanel(kLowerPanel,
            UnionOf(Rect{Sc(330), Sc(290), Sc(750), Sc(590)},
                    Rect{Sc(330), Sc(290), Sc(750) - 3 + kBoxFrameRim, Sc(590) + kBoxFrameRim}),
            Rect{Sc(330) + kBoxFrameRim, Sc(290) + kBoxFrameRim, Sc(750) - 3, Sc(590)});
}

// An index outside the table gives an empty text, never null, so callers can measure and draw the
// answer without a test.
const char* Entry(const MenuScreens& m, int index) {
  if (index < 0 || index >= MenuScreens::kNameEntries) return "";
  return m.nameTable[index];
}

// The best times of the current track, the opponent and the speed class.
int DrawBestTimes(FrontEnd& fe, int result) {
  // The result comes in as the buttons above left it and goes out unchanged unless something here
  // takes a press: 0 to 9 for a row of the table, -3 for a changed opponent or class.
  BitmapFont& font = fe.font;
  Text(font, "name", Sc(375), Sc(270), Sc(20), 1, "");
  Text(font, "time", Sc(620), Sc(270), Sc(20), 1, "");
  // Each track set owns ten entries in a row: set 3 reads entries 30 to 39. A set whose ten would
  // not all lie inside the table falls back to the first one.
  int table = fe.trackSet;
  if (table < 0 || (table + 1) * 10 > kRacingHighScoreEntries) table = 0;
  for (int r = 0; r < 10; ++r) {
    const int y = 295 + 20 * r;
    // The digit is counted up from '1', which holds for nine rows; the tenth would give ':', so
    // its label is written whole, with the terminator as the fourth byte.
    char label[4] = {static_cast<char>('1' + r), '.', 0, 0};
    if (r == 9) std::memcpy(label, "10.", 4);
    Text(font, label, Sc(r == 9 ? 335 : 340), Sc(y), Sc(20), 1, kLowerPanel);
    HighScoreEntry& entry = fe.racingScoreTables[table * 10 + r];
    const float time = entry.stats.landingSeconds;
    // A time below a tenth of a second marks an empty entry. NaN compares false with everything,
    // so it needs the separate finite test. An empty row gets no box and takes no press, but its
    // time is still drawn below.
    if (!std::isfinite(time) || time < 0.1f) {
      Text(font, "none", Sc(370), Sc(y), Sc(20), 1, kLowerPanel);
    } else {
      // Ends the stored name in place, because FitRaceName reads up to a terminator and would
      // otherwise run past a name that fills its field.
      entry.name[sizeof(entry.name) - 1] = 0;
      const FittedName fit = FitRaceName(font, entry.name, Sc(20), Sc(200));
      char shown[256];
      // Only the part that fits is drawn and measured for the hover box. The length is at most
      // 255, which leaves room for the terminator in 256 bytes.
      std::memcpy(shown, entry.name, static_cast<size_t>(fit.length));
      shown[fit.length] = 0;
      static const char* const kTimes[10] = {"best time 1", "best time 2", "best time 3", "best time 4",
                                             "best time 5", "best time 6", "best time 7", "best time 8",
                                             "best time 9", "best time 10"};
      // The name is drawn, lit and pressed in its row's hover rectangle,
      // grown to hold its letters where they stand outside it.
      const Rect box = TextControlBox(font, shown, Sc(370), Sc(y), fit.size, Box(370, y, 200, 16));
      const bool over = OverBox(box);
      NotePressable(kTimes[r], kLowerPanel, box);
      Text(font, shown, Sc(370), Sc(y), fit.size, over ? 3 : 1, kLowerPanel);
      if (Clicked(over)) {
        NotePressTaken(kTimes[r], kLowerPanel, box);
        gClickReady = 0;
        result = r;
      }
    }
    // An infinite or NaN time is drawn as zero; the layout watch below is given the same
    // replacement, so that it notes what is on the screen.
    font.DrawDecimal(std::isfinite(time) ? time : 0.0f, Sc(620), Sc(y), Sc(20), 1, 1, 0, 0);
    if (ControlWatchOn()) {
      char shownTime[48];
      FormatDecimal(std::isfinite(time) ? time : 0.0f, 1, shownTime, sizeof shownTime);
      NoteFontDecimal(shownTime, font, std::isfinite(time) ? time : 0.0f, Sc(620), Sc(y), Sc(20), 1, 1, kLowerPanel);
    }
  }
  DrawMenuBackdrop(-10);
  Text(font, "opponent", Sc(370), Sc(515), Sc(22), 1, kLowerPanel);
  for (int a = 0; a < 2; ++a) {
    // The same two sprites draw the opponent's arrows and then the class's, so each must be
    // placed, drawn and noted before the next loop moves it.
    SetBobPosition(&gArrowBobs[a], Sc(350), Sc(540 + 20 * a));
    DrawBobAlpha(&gArrowBobs[a], gBackBuffer, 1, 1, 0);
    NoteBob(a == 0 ? "opponent up arrow" : "opponent down arrow", gArrowBobs[a], kLowerPanel);
  }
  // The two arrows toggle the opponent alike: one control, where they are drawn.
  const Rect opponent{Sc(350), Sc(540), Sc(350) + 15, Sc(540) + 30};
  NotePressable("opponent arrows", kLowerPanel, opponent);
  if (gMouseButtons[0] && gClickReady && BobOverlapsRect(&gPointerBob, Sc(350), Sc(540), 15, 30)) {
    NotePressTaken("opponent arrows", kLowerPanel, opponent);
    gClickReady = 0;
    // Both arrows do the same because there are two states: 0 becomes 1, and any other value
    // becomes 0.
    gRaceOpponent = gRaceOpponent == 0 ? 1 : 0;
    result = -3;
  }
  Text(font, "class", Sc(590), Sc(515), Sc(22), 1, kLowerPanel);
  for (int a = 0; a < 2; ++a) {
    SetBobPosition(&gArrowBobs[a], Sc(670), Sc(540 + 20 * a));
    DrawBobAlpha(&gArrowBobs[a], gBackBuffer, 1, 1, 0);
    NoteBob(a == 0 ? "class up arrow" : "class down arrow", gArrowBobs[a], kLowerPanel);
  }
  // The corner is scaled but the size of 15 is plain pixels, as in the tests below. Rectangle and
  // test have to change together, or the press record would name a place that takes no press.
  const Rect classUp{Sc(670), Sc(540), Sc(670) + 15, Sc(540) + 15};
  const Rect classDown{Sc(670), Sc(560), Sc(670) + 15, Sc(560) + 15};
  NotePressable("class up arrow", kLowerPanel, classUp);
  NotePressable("class down arrow", kLowerPanel, classDown);
  if (gMouseButtons[0] && gClickReady && BobOverlapsRect(&gPointerBob, Sc(670), Sc(540), 15, 15)) {
    NotePressTaken("class up arrow", kLowerPanel, classUp);
    gClickReady = 0;
    // The class runs round its four values: up from 3 gives 0, and down from 0 gives 3.
    gRaceSpeedClass = gRaceSpeedClass + 1 > 3 ? 0 : gRaceSpeedClass + 1;
    result = -3;
  } else if (gMouseButtons[0] && gClickReady && BobOverlapsRect(&gPointerBob, Sc(670), Sc(560), 15, 15)) {
    NotePressTaken("class down arrow", kLowerPanel, classDown);
    gClickReady = 0;
    gRaceSpeedClass = gRaceSpeedClass - 1 < 0 ? 3 : gRaceSpeedClass - 1;
    result = -3;
  }
  // A class outside 0 to 3 is shown as 1 to keep the index inside kClassNames; gRaceSpeedClass
  // itself is left as it is.
  const int cls = gRaceSpeedClass >= 0 && gRaceSpeedClass <= 3 ? gRaceSpeedClass : 1;
  Text(font, kClassNames[cls], Sc(595), Sc(545), Sc(18), 1, kLowerPanel);
  return result;
}

// What track k of the current page is made of.
void DrawTrackDetails(const MenuScreens& m, FrontEnd& fe, int k) {
  // k must be a row number from 0 to 10: it indexes kTracks without a check.
  BitmapFont& font = fe.font;
  Text(font, "speed class", Sc(345), Sc(300), Sc(20), 1, kLowerPanel);
  Text(font, "power ups", Sc(550), Sc(300), Sc(20), 1, kLowerPanel);
  // Centred by measuring first: half of what the text leaves free of the 320 units goes to its
  // left. The track's name below is centred the same way over the panel's 420 units.
  const int wObjects = font.MeasureText("object types", Sc(22));
  Text(font, "object types", Sc(335) + (Sc(320) - wObjects) / 2, Sc(380), Sc(22), 1, kLowerPanel);
  // Four categories share three pages of descriptions, so the category cannot index kTracks
  // itself: 2 reads page 1, 3 reads page 2, and 0 and 1 both read page 0.
  const int page = gRaceCategory == 2 ? 1 : gRaceCategory == 3 ? 2 : 0;
  const int nameIndex = page == 1 ? 82 + k : page == 2 ? 93 + k : 60 + k;
  const char* name = Entry(m, nameIndex);
  const int w = font.MeasureText(name, Sc(26));
  // At y 264, one above 265, so that its letters end above the panel's frame.
  Text(font, name, Sc(330) + (Sc(420) - w) / 2, Sc(264), Sc(26), 1, "");
  const TrackInfo& t = kTracks[page][k];
  Text(font, t.objects, Sc(t.objectX), Sc(410), Sc(16), 1, kLowerPanel);
  Text(font, t.speedClass, Sc(t.classX), Sc(330), Sc(18), 1, kLowerPanel);
  if (t.noneSize) Text(font, "none", Sc(570), Sc(330), Sc(t.noneSize), 1, kLowerPanel);
  DrawMenuBackdrop(t.iconGroup);
  font.DrawWrapped(t.description, Sc(345), Sc(440), Sc(17), Sc(400), 1);
  NoteFontWrapped(font, t.description, Sc(345), Sc(440), Sc(17), Sc(400), kLowerPanel);
}

}  // namespace

// Lowers the size one step at a time until the name fits, and cuts characters only if size 1 is
// still too wide. With a limit of 200, a name that measures 12 times its size is 240 wide at 20
// and 204 at 17, so it comes back uncut at 16, where it is 192.
FittedName FitRaceName(const BitmapFont& font, const char* name, int startSize, int maxWidth) {
  char text[256];
  // A null name counts as empty. strncpy writes no terminator when the name fills its count, hence
  // the one set by hand on the next line.
  std::strncpy(text, name ? name : "", sizeof(text) - 1);
  text[sizeof(text) - 1] = 0;
  int length = static_cast<int>(std::strlen(text));
  int size = startSize < 1 ? 1 : startSize;
  while (size > 1 && font.MeasureText(text, size) > maxWidth) --size;
  // Even the smallest size is too wide (a long run of blanks): cut the name.
  while (length > 0 && font.MeasureText(text, size) > maxWidth) text[--length] = 0;
  // The length can be shorter than the name, down to 0 when the limit leaves no room for one
  // character, so the caller must draw just that many characters.
  return FittedName{size, length};
}

// The record flag is kept in both the game world and the front end, and the two are cleared
// together so that they agree.
int ResetRaceMenuState() {
  gRaceFreshTrack = 1;
  gGameWorld.raceVersusRecord = 0;
  gFrontEnd.raceVersusRecord = 0;
  gRaceGhostMode = 0;
  return 1;
}

// Picks the track for the chooser; force skips the press test. Without force and without a fresh
// press of either button it returns before changing anything, which lets RunRaceMenu call it on
// every frame the pointer rests on a row. The return value is 1 in every case.
int MenuScreens::StartRace(int item, int index, int force, int category) {
  if (!force && !((gMouseButtons[0] || gMouseButtons[1]) && gClickReady)) return 1;
  gClickReady = 0;
  // Joins page and row into one number: row 4 of category 2 becomes 26. A category outside 1 to 3
  // adds nothing.
  chooserSelection = index + (category >= 1 && category <= 3 ? 11 * category : 0);
  gFrontEnd.raceCategory = category;
  gFullScreenRace = 0;
  // Items 2 to 34 become tracks 0 to 32 of game type 66, and those from 13 on also set the
  // full-screen flag, cleared just above. Any other item uses up the press and moves the
  // selection, but leaves game type and speed class alone.
  if (item >= 2 && item <= 12) {
    gRaceSpeedClass = 1;
    gGameWorld.SelectGameType(66, item - 2);
  } else if (item >= 13 && item <= 34) {
    gFullScreenRace = 1;
    gRaceSpeedClass = 1;
    gGameWorld.SelectGameType(66, item - 2);
  }
  return 1;
}

// Runs one frame: each control is drawn, lit and tested in the same pass. Returns -1 for nothing
// to do, -2 for "exit", -3 for "new race" or a changed setting, and 0 to 9 for a pressed best-time
// row.
int MenuScreens::RunRaceMenu() {
  if (!frontEnd) return -1;
  FrontEnd& fe = *frontEnd;
  BitmapFont& font = fe.font;
  // With several players only categories 0 and 1 stay open. "next" on 1 still stores 2, and this
  // line turns it into 0 on the following frame.
  if (arena && arena->multiPlayer && gRaceCategory > 1) gRaceCategory = 0;
  if (gRaceCategory < 0 || gRaceCategory > 3) gRaceCategory = 0;
  if (gRaceMenuReset) {
    gRaceSelection = 0;
    gRaceMenuReset = 0;
  }
  int result = -1;
  int hovered = -1;
  DrawBackdrop(fe);
  // Read before the rows are tested, so a track picked in this frame gives its name to the title
  // in the next one.
  const char* title = Entry(*this, 60 + gRaceSelection);
  Text(font, title, Sc(300) + (Sc(500) - font.MeasureText(title, Sc(40))) / 2, Sc(3), Sc(40), 1, "");
  for (int k = 0; k < 11; ++k) {
    // Drawn as its boxed slot, and lit and pressed on the whole slot.
    const Rect slotBox = Box(12, 5 + 50 * k, 260, 40);
    const bool over = OverBox(slotBox);
    NotePressable(kRaceSlots[k], "", slotBox);
    Text(font, Entry(*this, 60 + 11 * gRaceCategory + k), Sc(18), Sc(20 + 50 * k), Sc(20), over ? 3 : 1,
         kRaceSlots[k]);
    if (!over) continue;
    // Has to come before StartRace, which sets gClickReady to 0 when it takes the press; after it
    // this test would fail.
    if ((gMouseButtons[0] || gMouseButtons[1]) && gClickReady)
      NotePressTaken(kRaceSlots[k], "", slotBox);
    // Looks at the left button alone, not at gClickReady, so it repeats while the button is held
    // over a row; it stores constants, so the repeats change nothing more.
    if (gMouseButtons[0]) ResetRaceMenuState();
    // Categories 0 and 1 share the first eleven items, while 2 starts at 22 and 3 at 33. StartRace
    // still gets the real category, which keeps their selections apart.
    const int slot = gRaceCategory == 2 ? 22 + k : gRaceCategory == 3 ? 33 + k : k;
    StartRace(raceItems[slot], k, 0, gRaceCategory);
    // Also reached on mere hovering, when StartRace left chooserSelection alone; the title then
    // goes to the last pick made, not to the row under the pointer. A value outside the 44 tracks
    // counts as 0.
    gRaceSelection = chooserSelection >= 0 && chooserSelection < 44 ? chooserSelection : 0;
    hovered = k;
  }
  const Rect previousBox = WordBox(font, "previous", 10, 570, 22, 140, 20);
  const bool overPrevious = OverBox(previousBox);
  Text(font, "previous", Sc(10), Sc(570), Sc(22), overPrevious ? 3 : 1, "");
  if (Clicked(overPrevious)) {
    NotePressTaken("previous", "", previousBox);
    gClickReady = 0;
    gRaceCategory = gRaceCategory - 1 < 0 ? 3 : gRaceCategory - 1;
    gRaceSelection = 0;
  }
  const Rect nextBox = WordBox(font, "next", 200, 570, 22, 60, 20);
  const bool overNext = OverBox(nextBox);
  Text(font, "next", Sc(200), Sc(570), Sc(22), overNext ? 3 : 1, "");
  if (Clicked(overNext)) {
    NotePressTaken("next", "", nextBox);
    gClickReady = 0;
    gRaceCategory = gRaceCategory + 1 > 3 ? 0 : gRaceCategory + 1;
    gRaceSelection = 0;
  }
  const Rect playBox = WordBox(font, "play", 350, 230, 30, 75, 25);
  const bool overPlay = OverBox(playBox);
  Text(font, "play", Sc(350), Sc(230), Sc(30), overPlay ? 3 : 1, "");
  // Acts on the button being down, without asking for or clearing gClickReady. Without an arena
  // the word is still drawn and lit but does nothing. The rest of the frame is drawn even after
  // the state has changed.
  if (overPlay && gMouseButtons[0] && arena) {
    NotePressTaken("play", "", playBox);
    arena->screenState = ScreenVeloxa;
  }
  const Rect newBox = WordBox(font, "new race", 470, 230, 30, 175, 25);
  const bool overNew = OverBox(newBox);
  Text(font, "new race", Sc(470), Sc(230), Sc(30), overNew ? 3 : 1, "");
  if (Clicked(overNew)) {
    NotePressTaken("new race", "", newBox);
    gClickReady = 0;
    result = -3;
  }
  const Rect exitBox = WordBox(font, "exit", 680, 230, 30, 75, 25);
  const bool overExit = OverBox(exitBox);
  Text(font, "exit", Sc(680), Sc(230), Sc(30), overExit ? 3 : 1, "");
  if (overExit && gMouseButtons[0]) {
    NotePressTaken("exit", "", exitBox);
    // Makes the next visit start with selection 0.
    gRaceMenuReset = 1;
    result = -2;
  }
  // Drawn before either content, since its backdrop would cover them. While a track is hovered the
  // best times are not run at all, so their rows and arrows take no press in that frame.
  DrawLowerPanel(fe);
  if (hovered < 0) {
    result = DrawBestTimes(fe, result);
  } else {
    DrawTrackDetails(*this, fe, hovered);
  }
  return result;
}
