/*
 * Drives the game from tests by injecting keyboard and mouse input and then running whole frames
 * that read it. Input goes in two ways: as a state that says what is held, and as down and up
 * events queued before a frame. The larger gestures are built from a few small ones, nearly all
 * ending in RunFrame, so an injected state has no effect until a frame runs. The editor helpers at
 * the end write the game's globals directly instead. Start functions come first, and
 * StopInputForTest ends the injection.
 */
#include "tests/support/FrameDriving.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "app/Shell.h"
#include "arcade/clonkit/editor/ClonkitEditor.h"
#include "common/FrontEnd.h"
#include "common/ScreenStates.h"
#include "engine/ControlWatch.h"
#include "engine/Display.h"
#include "engine/FrameTiming.h"
#include "engine/Input.h"
#include "engine/Transition.h"
#include "platform/Input.h"
#include "platform/Random.h"
#include "scenery/editors/BlendOptionsPage.h"
#include "scenery/editors/LevelEditor.h"
#include "scenery/editors/LevelList.h"
#include "scenery/effects/EffectRandom.h"
#include "tumblix/Arena.h"
#include "tumblix/GameWorld.h"
#include "tumblix/QuickStart.h"

namespace testsupport {

namespace {

// The folder's tree made again at `to`, its folders real ones and its files
// links to the generated ones: the game reads the generated files through
// the links, and what it writes (a saved game, a level, a score table, each
// through a temporary name and a rename) lands in the test's folder, never
// in the run folder beside the program.
void MirrorFolder(const std::filesystem::path& from, const std::filesystem::path& to) {
  namespace fs = std::filesystem;
  // The folder is made before its entries, which need it to exist. A link keeps the path it is
  // given, so `from` must be absolute: a relative one would be resolved from each link's own
  // folder.
  fs::create_directory(to);
  for (const auto& entry : fs::directory_iterator(from)) {
    const fs::path target = to / entry.path().filename();
    if (entry.is_directory()) MirrorFolder(entry.path(), target);
    else fs::create_symlink(entry.path(), target);
  }
}

}  // namespace

void LinkGeneratedArt(bool scores, const std::string& leftOut) {
  namespace fs = std::filesystem;
  // Links are created under bare names, so they land in the current working folder. create_symlink
  // throws when the name is taken, so this can run only once per folder.
  for (const auto& entry : fs::directory_iterator(PEXMORA_RUN_DIR)) {
    const std::string name = entry.path().filename().string();
    const std::string ext = entry.path().extension().string();
    // `leftOut` is matched against the whole name, extension included, and only at the top level.
    if ((name == "hs" && !scores) || name == leftOut) continue;
    if (entry.is_directory()) MirrorFolder(entry.path(), name);
    else if (ext == ".bmp" || ext == ".BMP") fs::create_symlink(entry.path(), name);
  }
}

namespace {
constexpr uint32_t kTestEffectSeed = 20261216, kTestRandomSeed = 19970101;
}  // namespace

// The art is linked before InitGame, so that it is in place when the game starts. Seeding comes
// after InitGame, which would otherwise overwrite the seeds, and the emitters are drawn again last
// because they use them.
void StartGameForTest(const GameStart& how) {
  if (how.generatedArt) LinkGeneratedArt(how.artScores);
  ASSERT_EQ(InitGame(0), 1);
  // The start-up seeds the effects' generator and the game's own by the
  // clock, so that every run of the program starts from colours and deals of
  // its own. A test's frames start from the same colours and the same deals
  // on every run: both generators are seeded alike and the screen emitters
  // drawn again from them.
  SeedEffectRandom(kTestEffectSeed);
  plat::SeedRandom(kTestRandomSeed);
  gArena.InitScreenEmitters();
  HoldKeys({});
  // Only pointerX decides: with pointerX = -1 and pointerY = 50 the pointer stays where it is.
  // MouseTo reads gPointerX, so this comes after InitGame.
  if (how.pointerX >= 0) MouseTo(how.pointerX, how.pointerY, Buttons::kNone);
  else MouseBy(0, 0, Buttons::kNone);
  ASSERT_EQ(InitKeyboard(), 1);
  ASSERT_EQ(InitMouse(), 1);
  if (how.clearTransitions) {
    gTransitionActive = 0;
    gTransitionRequest = 0;
  }
  if (how.unitSpeed) gSpeedFactor = 1.0f;
}

void StartQuickGameForTest(int seats, int frames) {
  ASSERT_NO_FATAL_FAILURE(StartGameForTest());
  gFrontEnd.inGameMenuOpen = 0;
  ASSERT_EQ(StartQuickTumblix(seats), 1);
  Frames(frames);
  // Checked after the frames, so a count long enough to leave the play screen fails here and not
  // later in the test.
  ASSERT_EQ(gArena.screenState, ScreenTumblixPlay);
}

void StopInputForTest() {
  plat::EndInputInjection();
  ShutdownDirectInput();
  // These are globals: a key or button held at the end of one test would still read as held in the
  // next.
  std::memset(gKeyState, 0, sizeof gKeyState);
  std::memset(&gMouseState, 0, sizeof gMouseState);
}

void Frames(int n) {
  for (int i = 0; i < n; ++i) RunFrame();
}

void HoldKeys(std::initializer_list<int> codes) {
  // The state starts empty on each call, so a key not named is let go: HoldKeys({a}) followed by
  // HoldKeys({b}) leaves only b down.
  uint8_t state[256] = {};
  for (int c : codes) state[c & 0xFF] = 0x80;
  plat::InjectKeys(state);
}

void HoldKey(int code) {
  uint8_t state[256] = {};
  // 0 means no key, so it must not mark entry 0 as held.
  if (code) state[code & 0xFF] = 0x80;
  plat::InjectKeys(state);
}

void PressKeys(std::initializer_list<int> codes) {
  HoldKeys(codes);
  RunFrame();
  HoldKeys({});
  // This frame lets the game see the keys up; without it, pressing the same key twice would look
  // like one long hold.
  RunFrame();
}

void PressKey(int code) {
  HoldKeyForFrame(code);
  RunFrame();
}

void HoldKeyForFrame(int code) {
  HoldKey(code);
  RunFrame();
  HoldKey(0);
}

void TapKeys(std::initializer_list<int> codes, int frames) {
  for (int k : codes) plat::InjectKeyEvent(static_cast<uint8_t>(k), true);
  // Going up in reverse keeps a modifier around its key: for {Shift, A} the order is Shift down, A
  // down, A up, Shift up.
  for (auto it = std::rbegin(codes); it != std::rend(codes); ++it) plat::InjectKeyEvent(static_cast<uint8_t>(*it), false);
  Frames(frames);
}

void MouseBy(int dx, int dy, Buttons held) {
  const auto bits = static_cast<uint8_t>(held);
  // 0x80 marks a button as down, as with keys: kBoth is 3, both bits set, and gives {0x80, 0x80,
  // 0, 0}.
  const uint8_t b[4] = {static_cast<uint8_t>(bits & 1 ? 0x80 : 0), static_cast<uint8_t>(bits & 2 ? 0x80 : 0), 0, 0};
  plat::InjectMouse(dx, dy, 0, b);
}

// The mouse reports movement, not places: with the pointer at x = 100, a target of 130 is sent as
// +30.
void MouseTo(int x, int y, Buttons held) { MouseBy(x - gPointerX, y - gPointerY, held); }

void At(int x, int y, Buttons held) {
  MouseTo(x, y, held);
  RunFrame();
}

void ClickAt(int x, int y, Buttons button, int settle) {
  MoveTo(x, y);
  Frames(settle);
  ClickHere(button);
}

void ClickHere(Buttons button) {
  MouseBy(0, 0, button);
  RunFrame();
  MouseBy(0, 0, Buttons::kNone);
  RunFrame();
}

void HitBoxTo(int x, int y, Buttons held, Buttons finding) {
  At(x, y, finding);
  At(x, y, finding);
  // The hit box trails by a frame, so the offset is read only after the second one. If the pointer
  // is at (100, 100) and the box at (103, 105), the offset is (3, 5); aiming at (97, 95) puts the
  // box on (100, 100). This holds only if the offset is the same at the new place, which the
  // checks below confirm.
  const int ox = gPointerBob.x - gPointerX, oy = gPointerBob.y - gPointerY;
  At(x - ox, y - oy, finding);
  At(x - ox, y - oy, held);
  ASSERT_EQ(gPointerBob.x, x);
  ASSERT_EQ(gPointerBob.y, y);
}

void ClickHitBoxAt(int x, int y) {
  HitBoxTo(x, y);
  // Aiming at the pointer's own place sends no movement; aiming at (x, y) would shift the hit box
  // off the target by the offset.
  At(gPointerX, gPointerY, Buttons::kLeft);
  At(gPointerX, gPointerY);
}

void HeldClickAt(int x, int y, int hold) {
  // If the hit box misses, the function returns here and no button is pressed.
  ASSERT_NO_FATAL_FAILURE(HitBoxTo(x, y));
  for (int i = 0; i < hold; ++i) At(gPointerX, gPointerY, Buttons::kLeft);
  At(gPointerX, gPointerY);
}

void TapAt(int x, int y, int settle) {
  // `<=` gives at least one frame of arrival: settle = 2 means 3 frames here and 5 in all.
  for (int i = 0; i <= settle; ++i) At(x, y);
  At(x, y, Buttons::kLeft);
  At(x, y);
}

void Drag(int x0, int y0, int x1, int y1, int hold) {
  At(x0, y0);
  // The button goes down at the start point before anything moves, so the grab happens there and
  // not at the end point.
  At(x0, y0, Buttons::kLeft);
  for (int i = 0; i < hold; ++i) At(x1, y1, Buttons::kLeft);
  At(x1, y1);
}

void ClickEvent(int frames, int button) {
  plat::InjectMouseButtonEvent(button, true);
  plat::InjectMouseButtonEvent(button, false);
  Frames(frames);
}

void ClickEventAt(int x, int y, int frames, int button) {
  MoveTo(x, y);
  ClickEvent(frames, button);
}

// The press is given both as an event and as a held state, and the button stays down on return.
// DragBy carries it on, and ReleaseButton ends it in both ways.
void PressButtonFor(int frames) {
  plat::InjectMouseButtonEvent(0, true);
  MouseBy(0, 0, Buttons::kLeft);
  Frames(frames);
}

void DragBy(int dx, int dy) {
  MouseBy(dx, dy, Buttons::kLeft);
  RunFrame();
}

void ReleaseButton() {
  plat::InjectMouseButtonEvent(0, false);
  MouseBy(0, 0, Buttons::kNone);
  RunFrame();
}

void StartEditorForTest() {
  ASSERT_EQ(InitGame(0), 1);
  HoldKeys({});
  ASSERT_EQ(InitKeyboard(), 1);
}

// Most values go back to zero, but the save kind, the grid lines and the lock start at 1, so
// clearing everything would not give the starting state.
void ResetClonkitEditorForTest() {
  gEditorPointerMode = 0;
  gEditorSaveKind = 1;
  gEditorZoom = 0;
  gEditorGridLines = 1;
  gEditorLocked = 1;
  gEditorNameEntry = 0;
  std::memset(gEditorName, 0, sizeof gEditorName);
  gEditorNameLength = 0;
  gEditorNamed = 0;
  gEditorPower = 0;
  gEditorTexture = 0;
  gEditorFBuff = 0;
  gEditorClipMode = 0;
  gEditorShowClip = 0;
  gEditorPieceKind = 0;
  gEditorSaveNumber = 0;
  gEditorPieceNumber = 0;
  gEditorLevelNumberChosen = 0;
  gEditorInfoMode = 0;
  gEditorHelp = 0;
  gEditorHelpPage = 0;
  gEditorDrag = EditorDrag{};
  std::memset(gEditorNotices, 0, sizeof gEditorNotices);
  std::memset(gEditorActive, 0, sizeof gEditorActive);
  std::memset(&gEditorLevel, 0, sizeof gEditorLevel);
  std::memset(&gEditorClipboard, 0, sizeof gEditorClipboard);
}

void ResetLevelEditorForTest() {
  // The thumbnails are released before the page is opened, which then asks for them to be read
  // again.
  ReleaseEditorThumbnails();
  OpenEditorPageForTest(EditorPicturePage);
  gLevelListCount = 0;
  gEditorSelectedLevel = 0;
  gLevelListPage = 0;
  gHelpPage = 0;
  // Clearing `full` only marks the clipboard as empty; the copied data stays in it.
  gBlendClipboard.full = 0;
  gBlendRowClipboard.full = 0;
  gBlendTab = 0;
}

void OpenEditorPageForTest(int32_t mode) {
  gEditorMode = mode;
  gEditorPicture = 0;
  gEditorFrame = 0;
  gTitleEntryState = 0;
  gEditorReloadPending = 1;
  gThumbnailReload = 1;
  gThumbnailsPaused = 0;
}

void SetPointer(int x, int y) {
  gPointerBob.x = gPointerX = x;
  // The pointer and its hit box get the same place, so there is no offset to correct as in
  // HitBoxTo.
  gPointerBob.y = gPointerY = y;
}

void PlacePointer(int x, int y) {
  SetPointer(x, y);
  gPointerBob.width = gPointerBob.height = 1;
}

void ArmClickAt(int x, int y) {
  SetPointer(x, y);
  gMouseButtons[0] = 1;
  gClickReady = 1;
}

// Calls the editor directly, without RunFrame. The one-pixel pointer can only touch what covers
// (x, y). The button is let go and the latch set again afterwards, so that the next call counts as
// a new press.
void EditorClick(int x, int y, int button, int inPlay) {
  PlacePointer(x, y);
  gMouseButtons[button] = 0x80;
  gMouseReleased = 1;
  gGameWorld.RunLevelEditor(inPlay);
  gMouseButtons[button] = 0;
  gMouseReleased = 1;
}

// (x, y) must lie inside the back buffer; nothing here checks it.
uint16_t PixelAt(int x, int y) { return gBackBuffer->Row(y)[x]; }

std::vector<std::string> ShownTexts() {
  // The watch must exist before the frame runs, or it has nothing to record. Asking for the texts
  // therefore also moves the game on by a frame.
  ControlWatch watch;
  RunFrame();
  std::vector<std::string> texts;
  for (const PlacedControl& c : watch.Drawn()) texts.push_back(c.name);
  return texts;
}

}  // namespace testsupport
