#pragma once
// Driving the game through whole frames of the program, as a player drives
// it: the game started with injected keys and mouse, frames run, keys held
// and let go, the pointer moved, clicked and dragged, the back buffer read.
// What the tests of the game's screens share; each test keeps its own
// screen set-up and what it asserts.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace testsupport {

// The mouse buttons held in an injected mouse report.
enum class Buttons : uint8_t { kNone = 0, kLeft = 1, kRight = 2, kBoth = 3 };
constexpr Buttons kNoButton = Buttons::kNone, kLeftButton = Buttons::kLeft, kRightButton = Buttons::kRight;
// The left button held or not.
constexpr Buttons Left(bool down) { return down ? Buttons::kLeft : Buttons::kNone; }
// The buttons of a bit mask: bit 0 the left, bit 1 the right.
constexpr Buttons ButtonBits(int bits) { return static_cast<Buttons>(bits & 3); }
// The right button or else the left one.
constexpr Buttons LeftOrRight(bool right) { return right ? Buttons::kRight : Buttons::kLeft; }

// The generated art beside the program linked into the working folder, as
// the program finds it in its run folder: its folders and its pictures. The
// score folder "hs" is left out unless `scores` (the test's own folder keeps
// the scores), and so is the entry named `leftOut`.
void LinkGeneratedArt(bool scores = false, const std::string& leftOut = {});

// How the game is started for a test.
struct GameStart {
  // The generated art beside the program linked into the working folder
  // first (the screens draw it), with the score folder if `artScores`.
  bool generatedArt = false;
  bool artScores = false;
  // No screen transition latched when the test begins.
  bool clearTransitions = true;
  // The speed factor pinned to 1, so that timed things count whole frames.
  bool unitSpeed = false;
  // Where the first mouse report moves the pointer (-1: it stays).
  int pointerX = -1, pointerY = -1;
};

// The game started as the program starts it (InitGame), with injected
// keys and mouse reporting nothing held and no movement. Wrap the call in
// ASSERT_NO_FATAL_FAILURE: it fails the test when a start step fails.
void StartGameForTest(const GameStart& how = {});
// The game started (StartGameForTest), its escape menu closed, and a quick
// game for `seats` players begun and played for `frames` frames. Wrap in
// ASSERT_NO_FATAL_FAILURE.
void StartQuickGameForTest(int seats, int frames);
// The injected input ended and what the frames read of it cleared; the
// caller then puts its screens back and shuts the game down.
void StopInputForTest();

// n frames of the program.
void Frames(int n);

// The keyboard reports these keys held from now on ({} none).
void HoldKeys(std::initializer_list<int> codes);
// The keyboard reports one key held from now on (0 none).
void HoldKey(int code);
// Keys held for one frame, then let go for one.
void PressKeys(std::initializer_list<int> codes);
// One key held for one frame, then let go for one (0 none).
void PressKey(int code);
// One key held for one frame and let go after it, before the next frame.
void HoldKeyForFrame(int code);
// Key events: the keys go down in order and up in the reverse order before
// the next frame, then `frames` frames run (a tap shorter than a frame).
void TapKeys(std::initializer_list<int> codes, int frames = 2);

// The mouse reports a movement of (dx, dy) and the buttons held.
void MouseBy(int dx, int dy, Buttons held);
// The mouse reports a movement to (x, y) and the buttons held.
void MouseTo(int x, int y, Buttons held);
// One frame with the pointer moved to (x, y) and the buttons held.
void At(int x, int y, Buttons held = Buttons::kNone);
// One frame with the pointer moved to (x, y), the buttons up.
inline void MoveTo(int x, int y) { At(x, y); }
// A click where the pointer is: the button held for a frame, let go for a
// frame.
void ClickHere(Buttons button = Buttons::kLeft);
// A click at (x, y): a frame moving there (and `settle` more frames there),
// the button held for a frame, let go for a frame.
void ClickAt(int x, int y, Buttons button = Buttons::kLeft, int settle = 0);
inline void RightClickAt(int x, int y) { ClickAt(x, y, Buttons::kRight); }
// Frames that bring the pointer's hit box (a few pixels beside and below
// the pointer, seen a frame late) to (x, y): two frames aimed there, two
// aimed there less the offset seen, the last with `held` down and the first
// three with `finding` down. Fails the test when it does not get there.
void HitBoxTo(int x, int y, Buttons held = Buttons::kNone, Buttons finding = Buttons::kNone);
// A click on what the pointer's hit box is brought to (HitBoxTo), the
// left button held for a frame and let go for one where the pointer is.
void ClickHitBoxAt(int x, int y);
// A click as a player gives it: the pointer's hit box brought to (x, y)
// (HitBoxTo), the left button held there for `hold` frames, let go.
void HeldClickAt(int x, int y, int hold = 3);
// A click that names the place every frame: `settle` + 1 frames at (x, y)
// with the buttons up, one with the left button held, one let go.
void TapAt(int x, int y, int settle = 0);
// A press at (x0, y0), carried to (x1, y1) and held there for `hold`
// frames, let go there: every frame names the place.
void Drag(int x0, int y0, int x1, int y1, int hold = 2);

// A button as the window's events report it (a press shorter than a frame
// is still seen; button 0 the left): down and up before the next frame,
// then `frames` frames.
void ClickEvent(int frames, int button = 0);
// The pointer moved to (x, y) over a frame, then such a click there.
void ClickEventAt(int x, int y, int frames = 2, int button = 0);
// The left button goes down at the pointer and is held for `frames` frames.
void PressButtonFor(int frames);
// The pointer moved by (dx, dy) with the left button held, over one frame.
void DragBy(int dx, int dy);
// The held left button let go, over one frame.
void ReleaseButton();

// The level editor's own frames, driven without the program's frame: the
// pointer set where the editor reads it and the buttons as it reads them.

// The game started for the editor: InitGame, with an injected keyboard
// reporting nothing held. Wrap in ASSERT_NO_FATAL_FAILURE.
void StartEditorForTest();
// The level editor brought to `mode` (an EditorMode) as it first shows: the
// first picture and frame, no title being typed, the level and thumbnails
// to be read again.
void OpenEditorPageForTest(int32_t mode);
// The picture-level editor as at program start: on its picture page, no
// level listed or typed, thumbnails released and to be read again, no
// blend copied, the first help page and list page.
void ResetLevelEditorForTest();
// The Clonkit level and track-piece editors as at program start (they keep
// their state for the whole run): no mode, name, notice, level or clipboard.
void ResetClonkitEditorForTest();
// The pointer set at (x, y), where the screens read it.
void SetPointer(int x, int y);
// The pointer set at (x, y), one pixel in size.
void PlacePointer(int x, int y);
// A fresh left click at (x, y) in the next frame: the pointer set there and
// the button down with a click ready to be taken.
void ArmClickAt(int x, int y);
// A button (0 the left) pressed over (x, y) for one editor frame, both
// release latches armed before and after.
void EditorClick(int x, int y, int button = 0, int inPlay = 0);

// The back buffer's pixel at (x, y) (RGB 5:6:5).
uint16_t PixelAt(int x, int y);

// The texts one whole frame of the program puts on the screen.
std::vector<std::string> ShownTexts();

}  // namespace testsupport
