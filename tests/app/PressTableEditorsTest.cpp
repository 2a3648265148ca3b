// The press check's rows of the editors and settings screens: the picture
// settings over a game (F3) with its picture, blend and filter panels, the
// grid editor, the joystick hotkey page as a reference card and as the
// assignment page, the controller page, the picture-level editor's picture
// page, blend options page, help pages and level list, the Cardforge
// editor, the Clonkit editors, the workshop and the computer player's step
// view.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

#include "app/ScreenDispatch.h"
#include "arcade/VeloxaRace.h"
#include "arcade/clonkit/editor/ClonkitEditor.h"
#include "arcade/veloxa/Veloxa.h"
#include "common/AssetScans.h"
#include "engine/GameControllers.h"
#include "engine/filters/FilterCatalogue.h"
#include "scenery/LevelScenery.h"
#include "scenery/PictureLevel.h"
#include "scenery/editors/LevelEditor.h"
#include "scenery/editors/LevelEditorHelp.h"
#include "scenery/editors/LevelList.h"
#include "options/OptionsBrowser.h"
#include "options/controls/ControllerPage.h"
#include "options/controls/JoystickHotkeyPage.h"
#include "options/controls/PadBindings.h"
#include "options/workshop/GameTypeWorkshop.h"
#include "options/workshop/WorkshopLists.h"
#include "scenery/editors/GridEditor.h"
#include "scenery/editors/PictureSettings.h"
#include "platform/Input.h"
#include "tablegames/CardTable.h"
#include "tablegames/cardforge/CardGameDefinition.h"
#include "tablegames/cardforge/CardforgeEditor.h"
#include "tests/app/LevelEditorFrames.h"
#include "tests/app/PressTable.h"
#include "tumblix/Arena.h"
#include "tumblix/GameTypeImage.h"
#include "tumblix/GameTypeRecord.h"
#include "tumblix/GameWorld.h"
#include "tumblix/StepView.h"

namespace press_table {

void ResetScreenSwitches() {
  gSettingsHudLocked = 1;
  gPicturePanelHidden = gBlendPanelHidden = gFilterPanelHidden = 0;
  gFilterPanelMode = 0;
  gFrontEnd.resetSettingsLayout = 1;
  gGridEditorStage = 1;
  gGridEditorBlock = 0;
  gHotkeyCellArmed = 0;
  gArmedHotkeyRow = -1;
  gHotkeyDisplayMode = 2;
  gMenuScreens.hotkeyAssignMode = 0;
  gMenuScreens.captureRow = 0;
  gKeysetRowArmed = 0;
  testsupport::ResetLevelEditorForTest();
  // The workshop's.
  gOptionsTypingMode = 0;
  gTextEntryActive = 0;
  gWorkshopOverrideOpen = 0;
  gWorkshopSelectedEntry = -1;
  gWorkshopSwapSource = -1;
  gMenuScreens.workshopList = 0;
  gOptionsBrowserPage = 0;
  gOptionsSlidersOn = 0;
  gStepView = StepViewState{};
  // A quick game of any category, as at program start.
  gQuickGameCategory = -1;
  // The race menu's switches.
  gRaceKeyPick = 0;
  gRaceTablesView = 0;
  gRaceOption = 0;
  gRaceGhostMode = 0;
  gVeloxa.showP2 = 0;
  gVeloxa.proMode = 1;
  // The Cardforge editor, as at program start.
  gCardforgeTitleEntry = gCardforgeTextEntry = 0;
  gCardforgeEditorReset = 1;
  gCardforgeEditorPage = 0;
  gCardforgeAttributesPage = 0;
  gCardforgeNewCount = 1;
  gCardforgeNewX = 20;
  gCardforgeNewY = 30;
  gCardforgeNewSpacing = 20;
  gCardforgeSelectedStack = 0;
  gCardTable.editorMouseMode = 0;
  ResetCardGameDefinition(&gCardTable.definition);
  gCardTable.definition.stackCount = 0;
  gCardTable.ReleaseCardforgeStacks();
  // The Clonkit editors, as at program start.
  testsupport::ResetClonkitEditorForTest();
}

}  // namespace press_table

namespace {
namespace PEXMORA_UNITY_ID {

using namespace press_table;
using T = PressFrames;

constexpr uint8_t kF3 = 0x3D;

// The screen is left for another.
Effect Leaves() { return None({Stays()}); }

// The first parameter of the screen filter shown on the filter panel.
FilterParam& FirstFilterParam() { return gScreenFilterCatalogue[gArena.settings->screenFilter].params[0]; }
Effect FilterParamChanges() {
  return [] {
    const FilterParam& q = FirstFilterParam();
    const int32_t i = q.intValue;
    const float f = q.floatValue;
    return Check([&q, i, f] { return q.intValue != i || q.floatValue != f; });
  };
}
// The slider the filter panel runs for that parameter.
const Slider& FirstFilterSlider() {
  return FirstFilterParam().isFloat == 1 ? gFloatSliders[0] : gIntSliders[0];
}
std::function<Point()> FilterArrow(bool increase) {
  return [increase] { return SliderArrow(FirstFilterSlider(), increase)(); };
}

// The cells of the arena's grid change.
Effect GridChanges() {
  return [] {
    std::vector<unsigned char> before(sizeof gArena.grid);
    std::memcpy(before.data(), &gArena.grid, sizeof gArena.grid);
    return Check([before] { return std::memcmp(before.data(), &gArena.grid, sizeof gArena.grid) != 0; });
  };
}

// A quick game under way, F3 over it: the picture settings with their
// panels where the layout puts them, the screen filter the first one with
// a parameter to slide.
void PictureSettings() {
  ResetScreenSwitches();
  T::OptionPage(ScreenTumblixPlay);
  for (int f = 0; f < gScreenFilterCount && f < kScreenFilterSlots; ++f) {
    if (gScreenFilterCatalogue[f].paramCount > 0) {
      gArena.settings->screenFilter = f;
      break;
    }
  }
  T::Tap({kF3});
  T::MoveTo({450, 300});
  T::MoveTo({450, 300});
  ASSERT_EQ(gArena.screenState, ScreenPictureSettings);
}

// The scenery's choices that the picture panel's buttons make: the picture
// in hand and its place, the alternates forced and the settings in force;
// kept before a click and put back after it, a picture whose alternate
// changed loaded again as it was.
std::function<void()> KeepPictureChoices() {
  struct Kept {
    std::unique_ptr<PictureLevelFrame> active = std::make_unique<PictureLevelFrame>(gLevelScenery.activeFrame);
    int32_t alternates[kLevelPictures], frames[kLevelPictures];
    int32_t position = gLevelScenery.settingsPosition, picture = gSettingsPicture, shown = gAlternateShown;
  };
  auto kept = std::make_shared<Kept>();
  std::memcpy(kept->alternates, gLevelScenery.forcedAlternate, sizeof kept->alternates);
  std::memcpy(kept->frames, gLevelScenery.forcedFrame, sizeof kept->frames);
  return [kept] {
    LevelScenery& sc = gLevelScenery;
    for (int p = 0; p < kLevelPictures; ++p) {
      if (sc.forcedAlternate[p] == kept->alternates[p] && sc.forcedFrame[p] == kept->frames[p]) continue;
      sc.forcedAlternate[p] = kept->alternates[p];
      sc.forcedFrame[p] = kept->frames[p];
      sc.FreeLevel(0, p);
      sc.LoadLevel(-1, 0, p, nullptr);
    }
    sc.activeFrame = *kept->active;
    sc.settingsPosition = kept->position;
    gSettingsPicture = kept->picture;
    gAlternateShown = kept->shown;
  };
}
// The velocity's slider of the picture in hand: its sideways speed's where
// it moves sideways, else its downward speed's.
const Slider& VelocitySlider() {
  return gLevelScenery.activeFrame.xVelocity[gSettingsPicture] >= 0.1f ? gFloatSliders[17] : gFloatSliders[15];
}
// The alternate forced for the picture in hand.
Effect ForcedAlternateChanges() {
  return [] {
    const int32_t p = gSettingsPicture;
    const int32_t before = gLevelScenery.forcedAlternate[p];
    return Check([p, before] { return gLevelScenery.forcedAlternate[p] != before; });
  };
}

// The picture panel at (10, 10), the blend panel at (10, 350), the filter
// panel at (602, 10), as the layout puts them (220, 220 and 180 wide).
constexpr int kFilterX = 602, kFilterY = 10, kFilterW = 180;
std::function<Point()> FilterFoot(bool right) {
  return [right] {
    const int bottom = kFilterY + gFrontEnd.panelHeight[2] - 20;
    return Point{kFilterX + (right ? kFilterW * 3 / 4 : kFilterW / 4), bottom + 10};
  };
}

void HotkeyPage(uint32_t assign) {
  ResetScreenSwitches();
  T::OptionPage(ScreenGameOptions);
  gMenuScreens.controlsPlayer = 0;
  gMenuScreens.hotkeyAssignMode = assign;
  gArena.screenState = ScreenJoystickHotkeys;
  T::MoveTo({500, 596});
  T::MoveTo({500, 596});
}

// The picture-level editor (the editors hub with selector 1) on `page`,
// over a level of the test's own folder with picture 0 in use, the level
// list holding it and `more` levels besides.
void LevelEditor(int32_t page, int more = 0) {
  T::MainMenu();
  ResetScreenSwitches();
  level_editor_test::WriteListedLevel(T::WriteBytes, "press levels", "press", "Press");
  for (int i = 1; i <= more; ++i) {
    std::memset(&gLevelList[i], 0, sizeof gLevelList[i]);
    std::snprintf(gLevelList[i].name, sizeof gLevelList[i].name, "%s", "another");
    std::snprintf(gLevelList[i].folder, sizeof gLevelList[i].folder, "%s", "press levels");
  }
  gLevelListCount = 1 + more;
  gEditorSelector = 1;
  gArena.screenState = ScreenEditors;
  T::MoveTo({400, 300});
  T::MoveTo({400, 300});
  gEditorMode = page;
  T::MoveTo({400, 300});
  T::MoveTo({400, 300});
}

// The Cardforge editor on a new game (the editors hub with selector 3).
void CardforgeEditor() {
  T::MainMenu();
  ResetScreenSwitches();
  gEditorSelector = 3;
  gArena.screenState = ScreenEditors;
  T::MoveTo({400, 300});
  T::MoveTo({400, 300});
}
// The middle of an arrow sprite placed at (x, y).
std::function<Point()> ArrowAt(int which, int x, int y) {
  return [which, x, y] {
    return Point{x + std::max(1, gArrowBobs[which].width / 2), y + std::max(1, gArrowBobs[which].height / 2)};
  };
}

// A Clonkit editor (selector 0 the levels', 6 the track pieces'), its help
// opened with Esc when `help`.
void ClonkitEditor(uint32_t selector, bool help) {
  T::MainMenu();
  ResetScreenSwitches();
  std::memset(gArena.grid, 0, sizeof gArena.grid);
  gEditorSelector = selector;
  gArena.screenState = ScreenEditors;
  T::MoveTo({400, 300});
  T::MoveTo({400, 300});
  if (help) {
    T::Tap({kEsc});
    ASSERT_EQ(gEditorHelp, 1u);
  }
}

// The track-piece editor as a player opens it: Shift+F9 in a race under way
// (which turns the pointer off in every frame), the track cleared so that a
// box drawn shows; its help opened with Esc when `help`.
void TrackPieceEditorFromARace(bool help) {
  ASSERT_NO_FATAL_FAILURE(T::Race());
  T::Tap({kShift, kF9});
  ASSERT_EQ(gArena.screenState, ScreenEditors);
  ASSERT_EQ(gEditorSelector, 6u);
  std::memset(gArena.grid, 0, sizeof gArena.grid);
  T::MoveTo({400, 300});
  T::MoveTo({400, 300});
  if (help) {
    T::Tap({kEsc});
    ASSERT_EQ(gEditorHelp, 1u);
  }
}
// The editor's shape stands where the pointer's hit box at (x, y) places it
// (a shape placed at a pixel past a cell's corner takes the next cell), in
// the view as it stands.
Effect ShapeOnTheCellAt(int x, int y) {
  return [x, y] {
    return Check([x, y] {
      const int cs = std::max(gArena.cellSize, 1);
      return EditorPointerColumn() == (x + cs - 1) / cs + gArena.view[0] &&
             EditorPointerRow() == (y + cs - 1) / cs + gArena.view[1];
    });
  };
}

// The options browser's game type view: the game type editor (view 1) or
// the Quorvel workshop (view 3).
void Workshop(int32_t view) {
  ResetScreenSwitches();
  T::OptionPage(ScreenOptionsBrowser);
  gGameTypeViewOn = 1;
  gFrontEnd.optionFilter = kGameTypeViewFilter;
  gWorkshopView = view;
  gWorkshopFileList = 0;
  T::MoveTo({500, 596});
  T::MoveTo({500, 596});
}

// The game types the workshop edits and what its clicks change besides:
// the three images, the image in force, the bank of each kind, the entry in
// hand and the live rules. The file folders beside the program are linked
// into the test's folder: they become copies of their own there, so that a
// save or a list reads and writes only the test's folder. The returned step
// puts the rest back and lists the files again.
std::function<void()> KeepGameTypes() {
  struct Kept {
    std::unique_ptr<GameTypeImage> live = std::make_unique<GameTypeImage>(gGameTypeImage);
    std::unique_ptr<GameTypeImage> save = std::make_unique<GameTypeImage>(gGameTypeSaveImage);
    std::unique_ptr<GameTypeImage> backup = std::make_unique<GameTypeImage>(gGameTypeBackupImage);
    GameTypeImage* inForce = gGameWorld.currentImage;
    int32_t banks[3] = {gMenuScreens.ultimateBank, gMenuScreens.linesBank, gMenuScreens.timeBank};
    int32_t currentEntry = gWorkshopCurrentEntry;
    std::unique_ptr<GameTypeSettings> rules =
        gArena.settings ? std::make_unique<GameTypeSettings>(*gArena.settings) : nullptr;
    int32_t giveNGo = gArena.giveNGoMode;
  };
  namespace fs = std::filesystem;
  // The folders' files linked from the run folder become copies of the
  // test's own.
  for (const char* folder : {"GameTypes", "Quorvels"}) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
      if (!entry.is_symlink()) continue;
      const fs::path from = fs::read_symlink(entry.path());
      fs::remove(entry.path());
      fs::copy_file(from, entry.path());
    }
  }
  auto kept = std::make_shared<Kept>();
  return [kept] {
    gGameTypeImage = *kept->live;
    gGameTypeSaveImage = *kept->save;
    gGameTypeBackupImage = *kept->backup;
    gGameWorld.currentImage = kept->inForce;
    gMenuScreens.ultimateBank = kept->banks[0];
    gMenuScreens.linesBank = kept->banks[1];
    gMenuScreens.timeBank = kept->banks[2];
    gWorkshopCurrentEntry = kept->currentEntry;
    if (kept->rules && gArena.settings) *gArena.settings = *kept->rules;
    gArena.giveNGoMode = kept->giveNGo;
    ListGameTypeFiles();
    ListQuorvelFiles();
  };
}

// The workshop over an image of its own: named and described, a Quorvel
// whose common list holds two entries ("First", then "Second", packed from
// the live rules), the first the entry in hand. A game type file and a
// Quorvel file "A press" (the live image named "Pressed"), first of their
// lists, lie in the test's folders, listed.
void KnownWorkshop(int32_t view) {
  Workshop(view);
  GameTypeImage& image = gGameTypeBackupImage;
  std::memset(&image, 0, sizeof image);
  std::snprintf(image.name, sizeof image.name, "%s", "Press");
  std::snprintf(image.description, sizeof image.description, "%s", "A game type to press");
  image.saveKind = SaveKindQuorvel;
  image.shapeInterval = 12;
  ASSERT_TRUE(AddNewWorkshopEntry(gArena.settings));
  ASSERT_TRUE(AddNewWorkshopEntry(gArena.settings));
  std::snprintf(image.commonList.records[0].name, 128, "%s", "First");
  std::snprintf(image.commonList.records[1].name, 128, "%s", "Second");
  gWorkshopCurrentEntry = 0;
  auto file = std::make_unique<GameTypeImage>(gGameTypeImage);
  std::snprintf(file->name, sizeof file->name, "%s", "Pressed");
  const std::vector<uint8_t> coded = RleEncode(reinterpret_cast<const uint8_t*>(file.get()), sizeof *file);
  T::WriteBytes("GameTypes/A press.gty", coded);
  T::WriteBytes("Quorvels/A press.qvl", coded);
  ListGameTypeFiles();
  ListQuorvelFiles();
  T::MoveTo({500, 596});
}
// The grid editor, set up anew as on its first frame in a run.
void GridEditor() {
  T::MainMenu();
  ResetScreenSwitches();
  gArena.screenState = ScreenGridEditor;
  T::MoveTo({400, 300});
  T::MoveTo({400, 300});
}
// The grid, kept and put back.
std::function<void()> KeepGrid() {
  auto kept = std::make_shared<std::vector<unsigned char>>(sizeof gArena.grid);
  std::memcpy(kept->data(), &gArena.grid, sizeof gArena.grid);
  return [kept] { std::memcpy(&gArena.grid, kept->data(), sizeof gArena.grid); };
}
// The controllers' bindings, kept and put back.
std::function<void()> KeepPadBindings() {
  auto kept = std::make_shared<std::vector<unsigned char>>(sizeof gPadBindingBlocks);
  std::memcpy(kept->data(), &gPadBindingBlocks, sizeof gPadBindingBlocks);
  return [kept] { std::memcpy(&gPadBindingBlocks, kept->data(), sizeof gPadBindingBlocks); };
}
Effect PadBindingsChange() {
  return [] {
    std::vector<unsigned char> before(sizeof gPadBindingBlocks);
    std::memcpy(before.data(), &gPadBindingBlocks, sizeof gPadBindingBlocks);
    return Check([before] { return std::memcmp(before.data(), &gPadBindingBlocks, sizeof gPadBindingBlocks) != 0; });
  };
}
// The game type folder holds at least `count` files, listed: copies of the
// test's "A press".
void FillGameTypeFolder(int count) {
  for (int i = 0; i < count; ++i) {
    char name[64];
    std::snprintf(name, sizeof name, "GameTypes/Press %02d.gty", i);
    std::filesystem::copy_file("GameTypes/A press.gty", name, std::filesystem::copy_options::overwrite_existing);
  }
  ListGameTypeFiles();
  ASSERT_GE(gGameTypeFiles.count, count);
}
// The workshop's image has the name and description `to`.
Effect ImageNamed(const char* to) {
  return [to] { return Check([to] { return std::strcmp(gGameTypeBackupImage.name, to) == 0; }); };
}
// A file of the test's folder is there.
Effect FileMade(const char* path) {
  return [path] { return Check([path] { return std::filesystem::exists(path); }); };
}
// A word of the live rules, as a workshop button sets it.
Effect RuleChanges(int32_t GameTypeSettings::*word) {
  return [word] {
    const int32_t before = gArena.settings->*word;
    return Check([word, before] { return gArena.settings->*word != before; });
  };
}
// The first entry of the common list changes.
Effect FirstEntryChanges() {
  return [] {
    const GameTypeRecord before = gGameTypeBackupImage.commonList.records[0];
    return Check([before] {
      return std::memcmp(&before, &gGameTypeBackupImage.commonList.records[0], sizeof before) != 0;
    });
  };
}
// The middle of the workshop's buttons: the entry row k (a row of the page)
// and the rule switch k (1..5).
std::function<Point()> EntryRow(int k) { return At(400, 153 + 28 * k); }
std::function<Point()> RuleSwitch(int k) { return At(392, 443 + 17 * k + 7); }

// The jukebox panel shown by F4 over an editor (the chain runs it after the
// editors, on top), its corner over the middle of the screen, where the
// editor beneath has its work area.
void PanelOver(void (*editor)()) {
  editor();
  gFrontEnd.jukeboxOverlay = 1;
  gJukeboxPanelPos[0] = 300;
  gJukeboxPanelPos[1] = 250;
  ResetJukeboxPanels();
  T::MoveTo({400, 300});
  T::MoveTo({400, 300});
}
// The panel's "Next" there: the panel lies on top, the next song plays,
// and the screen and what the editor beneath is doing stay.
ControlPress PanelNextOver(std::vector<Effect> editorStays) {
  editorStays.push_back(Leaves());
  return {"jukebox panel: Next", OnPanel(90, 62), All({PanelOnTop(), SongChanges(), None(editorStays)})};
}

// The computer player's step view: a game whose computer rates a placement
// every frame. Ctrl+J opens the view at the next rating, and it waits
// within that frame, a pass every 20 ms, for N or B; the pointer's click is
// given over its passes, and B then passes the rest of the frame's ratings.
constexpr uint8_t kCtrl = 0x1D, kJ = 0x24, kB = 0x30;
void StepViewGame() {
  T::MainMenu();
  ResetScreenSwitches();
  gGameWorld.SelectGameType(1, 0);  // "loner"
  gArena.screenState = ScreenTumblixPlay;
  gArena.settings->aiDecisionRate = 0;
  for (int i = 0; i < 5; ++i) T::Frame();
  ASSERT_EQ(gArena.screenState, ScreenTumblixPlay);
}
void HoldKeys(std::initializer_list<uint8_t> held) {
  uint8_t state[256] = {};
  for (uint8_t k : held) state[k] = 0x80;
  plat::InjectKeys(state);
}
std::function<void(int)> gPassScript;
int gPass = 0;
uint32_t PassScriptWait(uint32_t, uint32_t) {
  if (gStepView.waiting) {
    ++gPass;
    if (gPassScript) gPassScript(gPass);
    if (gPass >= 500) HoldKeys({kB});  // a wait the script does not end
  }
  return plat::TickCount();
}
void StepViewClick(Point p, int held) {
  uint32_t (*kept)(uint32_t, uint32_t) = gWaitSource;
  gWaitSource = &PassScriptWait;
  gPass = 0;
  Point hit = p;
  gPassScript = [p, held, &hit](int pass) {
    const uint8_t down[4] = {0x80, 0, 0, 0}, up[4] = {};
    if (pass == 1) {
      plat::InjectMouse(p.x - gPointerX, p.y - gPointerY, 0, up);
    } else if (pass == 2) {
      // Where the pointer's hit box, which the sliders test, has its corner on p.
      hit = {p.x - (gPointerBob.x - gPointerX), p.y - (gPointerBob.y - gPointerY)};
      plat::InjectMouse(hit.x - gPointerX, hit.y - gPointerY, 0, up);
    } else if (pass == 3) {
      plat::InjectMouse(0, 0, 0, down);
    } else if (pass == 3 + held) {
      plat::InjectMouse(0, 0, 0, up);
    } else if (pass == 5 + held) {
      HoldKeys({kB});
    }
  };
  HoldKeys({kCtrl, kJ});
  T::Frame();
  HoldKeys({});
  gPassScript = nullptr;
  gWaitSource = kept;
  EXPECT_GT(gStepView.shown, 0) << "the step view did not open";
  T::Frame();
}
std::function<Point()> StepViewTrack(int k) { return At(744, 56 + 20 * k); }

}  // namespace PEXMORA_UNITY_ID
}  // namespace

namespace press_table {

std::vector<ScreenRow> EditorRows() {
  using namespace PEXMORA_UNITY_ID;
  std::vector<ScreenRow> r;
  r.push_back({"PictureSettings", PictureSettings,
               {
                   {"the picture panel's Hide", At(10 + 165, 10 + 183), Becomes(gPicturePanelHidden, 1u)},
                   {"the picture panel's Exit", At(10 + 55, 10 + 183), Leaves()},
                   {"Edit Level Edit Hud", At(700, 549), Becomes(gSettingsHudLocked, 0u)},
                   {"Blends On", At(10 + 36, 350 + 152), [] { return Changes(gArena.settings->pictureBlends)(); }},
                   {"the blend panel's Hide", At(10 + 183, 350 + 152), Becomes(gBlendPanelHidden, 1u)},
                   {"the blend strength's slider", OnTrack(gIntSliders[22], 0.8), SliderMoves(gIntSliders[22])},
                   {"the filter's name (on and off)", At(kFilterX + 90, kFilterY + 10),
                    [] { return Changes(gArena.settings->filter)(); }},
                   {"Previous", At(kFilterX + 45, kFilterY + 75),
                    [] { return Changes(gArena.settings->screenFilter)(); }},
                   {"Next", At(kFilterX + 135, kFilterY + 75), [] { return Changes(gArena.settings->screenFilter)(); }},
                   {"the filter mode's slider", OnTrack(gIntSliders[10], 0.9),
                    [] { return Changes(gArena.settings->filterOverlay)(); }},
                   {"the first parameter's plus box", FilterArrow(true), FilterParamChanges(), {}, 8},
                   {"the first parameter's minus box", FilterArrow(false), FilterParamChanges(), {}, 8},
                   {"Screen Mode", FilterFoot(false), Becomes(gFilterPanelMode, 1u)},
                   {"the filter panel's Hide", FilterFoot(true), Becomes(gFilterPanelHidden, 1u)},
               }});
  // The picture panel's stepping: the pictures of the scenery, and the
  // alternates of the picture in hand (">>" forces the first; with one
  // forced, "<<" and the middle button let it go); its switch and sliders
  // of the picture in hand.
  r.push_back({"PictureSettingsPictureStepping",
               [] {
                 PictureSettings();
                 ASSERT_GT(gLevelScenery.PictureCount(), 1);
               },
               {
                   {"the pictures' >>", At(10 + 202, 10 + 9), Changes(gLevelScenery.settingsPosition)},
                   {"the pictures' <<", At(10 + 167, 10 + 9), Changes(gLevelScenery.settingsPosition)},
                   {"the alternates' >>", At(10 + 92, 10 + 120), ForcedAlternateChanges()},
                   {"Draw Picture", At(10 + 70, 10 + 9),
                    [] { return Changes(gLevelScenery.activeFrame.pictureRecord[gSettingsPicture].usePicture)(); }},
                   {"the alpha blending's slider", OnTrack(gIntSliders[20], 0.7), SliderMoves(gIntSliders[20])},
                   {"the animation speed's slider", OnTrack(gIntSliders[21], 0.7), SliderMoves(gIntSliders[21])},
                   {"the velocity's slider", [] { return OnTrack(VelocitySlider(), 0.7)(); },
                    [] { return SliderMoves(VelocitySlider())(); }},
               },
               {},
               KeepPictureChoices});
  r.push_back({"PictureSettingsAlternateForced",
               [] {
                 PictureSettings();
                 StepPictureAlternate(gLevelScenery, gSettingsPicture, 1, false);
                 T::MoveTo({450, 300});
                 ASSERT_NE(gLevelScenery.forcedAlternate[gSettingsPicture], -1);
               },
               {
                   {"the alternates' <<", At(10 + 18, 10 + 120), ForcedAlternateChanges()},
                   {"the alternates' middle button", At(10 + 55, 10 + 120), ForcedAlternateChanges()},
               },
               {},
               KeepPictureChoices});
  // Every panel hidden: each comes back by the bar that stands for it.
  r.push_back({"PictureSettingsPanelsHidden",
               [] {
                 PictureSettings();
                 gPicturePanelHidden = gBlendPanelHidden = gFilterPanelHidden = 1;
                 T::MoveTo({450, 300});
               },
               {
                   {"View Picture Details", At(110, 19), Becomes(gPicturePanelHidden, 0u)},
                   {"View Blend Details", At(110, 559), Becomes(gBlendPanelHidden, 0u)},
                   {"Filter Screen Details", At(612 + 90, 9), Becomes(gFilterPanelHidden, 0u)},
               }});
  // A cell marked on the grid before the click: "CLEAR" empties it. A
  // press on the grid paints the cells of the rectangle it is carried over.
  r.push_back({"GridEditor",
               [] {
                 GridEditor();
                 gArena.grid[20][20] = 5;
               },
               {
                   {"+", At(20, 40), Becomes(gGridEditorBlock, 1)},
                   {"-- (from the first block to the last of the 112)", At(80, 40), Becomes(gGridEditorBlock, int32_t{111})},
                   {"CLEAR", At(50, 20), Becomes(gArena.grid[20][20], 0)},
                   {"a cell of the grid, carried over", At(500, 400), GridChanges(), At(560, 460)},
               }});
  // The right button clears the cell under the pointer.
  r.push_back({"GridEditorRightClick",
               [] {
                 GridEditor();
                 for (auto& row : gArena.grid) std::fill(std::begin(row), std::end(row), 5);
               },
               {{"a cell of the grid", At(500, 400), GridChanges()}},
               [](Point at, int held) { T::HeldRightClick(at, held); },
               KeepGrid});
  r.push_back({"JoystickHotkeysCard", [] { HotkeyPage(0); },
               {{"BACK", At(240, 560), ToScreen(ScreenGameOptions)}}});
  r.push_back({"JoystickHotkeysAssigning", [] { HotkeyPage(1); },
               {
                   {"a hotkey's cell", At(kHotkeyColumnX[1] + 50, HotkeyRowY(2) + 8), Becomes(gHotkeyCellArmed, uint8_t{1})},
                   {"the display mode", At(80, 530), Changes(gHotkeyDisplayMode)},
                   {"BACK", At(240, 560), ToScreen(ScreenControlOptions)},
               }});
  // The right button on a hotkey's cell marks it always active.
  r.push_back({"JoystickHotkeysAssigningRightClick", [] { HotkeyPage(1); },
               {{"a hotkey's cell", At(kHotkeyColumnX[1] + 50, HotkeyRowY(2) + 8), PadBindingsChange()}},
               [](Point at, int held) { T::HeldRightClick(at, held); },
               KeepPadBindings});
  r.push_back({"Controller",
               [] {
                 ResetScreenSwitches();
                 gMenuScreens.controlsPlayer = 0;
                 T::OptionPage(ScreenControlOptions);
               },
               {
                   {"a keyset row", At(200, 60 + 17 + 5), Becomes(gMenuScreens.captureRow, 2)},
                   {"a controller row", At(150, 227 + 17 + 5), Becomes(gMenuScreens.captureRow, 10)},
                   // The controller slots are opened again (their count of changes moves).
                   {"Reconnect Controllers", At(400, 27), Changes(gControllerGeneration)},
                   {"the joystick threshold's slider", OnTrack(gIntSliders[60], 0.8), SliderMoves(gIntSliders[60])},
                   {"the mouse speed's slider", OnTrack(gFloatSliders[30], 0.8), SliderMoves(gFloatSliders[30])},
                   {"Set Hot Keys", At(400, 495),
                    All({ToScreen(ScreenJoystickHotkeys), Becomes(gMenuScreens.hotkeyAssignMode, 1u)})},
                   {"BACK", At(240, 530), ToScreen(ScreenGameOptions)},
               }});
  // The picture-level editor's pages: the picture page's commands and
  // navigation, the blend options page's and the help pages' ways back,
  // the level list's pages.
  r.push_back({"LevelEditorPicturePage", [] { LevelEditor(EditorPicturePage); },
               {
                   {"Next", At(220, 572), Becomes(gEditorPicture, 1)},
                   {"Blend Options", At(625, 553), Becomes(gEditorMode, int32_t{EditorBlendPage})},
                   {"Help", At(370, 503), Becomes(gEditorMode, int32_t{EditorHelpPage})},
                   {"Load", At(370, 521), Becomes(gEditorMode, int32_t{EditorListPage})},
                   {"Save As", At(370, 467), Becomes(gTitleEntryState, 2)},
                   {"Exit / No Save", At(370, 557), ToScreen(ScreenMainMenu)},
               }});
  // The right button on the picture's thumbnail stops (or starts) the
  // thumbnails' motion.
  r.push_back({"LevelEditorThumbnailRightClick", [] { LevelEditor(EditorPicturePage); },
               {{"the thumbnail",
                 [] {
                   const BOB& t = gEditorThumbnails[0];
                   return Point{t.x + t.width / 2, t.y + t.height / 2};
                 },
                 Changes(gThumbnailsPaused)}},
               [](Point at, int held) { T::HeldRightClick(at, held); }});
  r.push_back({"LevelEditorPicturePageOnItsSecondPicture",
               [] {
                 LevelEditor(EditorPicturePage);
                 gEditorPicture = 1;
                 T::MoveTo({400, 300});
               },
               {{"Previous", At(65, 572), Becomes(gEditorPicture, 0)}}});
  r.push_back({"LevelEditorBlendOptions", [] { LevelEditor(EditorBlendPage); },
               {{"Exit", At(655, 573), Becomes(gEditorMode, int32_t{EditorPicturePage})}}});
  r.push_back({"LevelEditorHelp", [] { LevelEditor(EditorHelpPage); },
               {
                   {"next page", At(650 + 50, kLevelHelpButtonY + 6), Becomes(gHelpPage, 1)},
                   {"troubleshooter", At(100 + 50, kLevelHelpButtonY + 5), Becomes(gHelpPage, 4)},
                   {"exit", At(25 + 25, kLevelHelpButtonY + 6), Becomes(gEditorMode, int32_t{EditorPicturePage})},
               }});
  r.push_back({"LevelEditorHelpSecondPage",
               [] {
                 LevelEditor(EditorHelpPage);
                 gHelpPage = 1;
                 T::MoveTo({400, 300});
               },
               {{"previous page", At(450 + 50, kLevelHelpButtonY + 6), Becomes(gHelpPage, 0)}}});
  // Two pages of levels.
  r.push_back({"LevelEditorList", [] { LevelEditor(EditorListPage, kLevelCardsPerPage + 3); },
               {
                   {"Next >", At(740, 570), Becomes(gLevelListPage, 1)},
                   {"Exit", At(395, 570), Becomes(gEditorMode, int32_t{EditorPicturePage})},
               }});
  // Ctrl and the right button on a card delete its level's file.
  r.push_back({"LevelEditorListCtrlRightClick",
               [] {
                 LevelEditor(EditorListPage, 1);
                 T::WriteBytes("press levels/another.txl", std::vector<uint8_t>(16, 1));
               },
               {{"the second card",
                 [] {
                   const LevelCardPlace c = LevelCardAt(1, 0);
                   return Point{c.x + 125, c.y + 17};
                 },
                 [] { return Check([] { return !std::filesystem::exists("press levels/another.txl"); }); }}},
               [](Point at, int held) {
                 uint8_t keys[256] = {};
                 keys[0x1D] = 0x80;  // Ctrl held through the click
                 plat::InjectKeys(keys);
                 T::HeldRightClick(at, held);
                 keys[0x1D] = 0;
                 plat::InjectKeys(keys);
                 T::MoveTo({400, 300});
               }});
  r.push_back({"CardforgeEditor", CardforgeEditor,
               {
                   {"new stack", At(60, 581), Becomes(gCardTable.editorMouseMode, 1)},
                   {"game attributes", At(380, 581), Becomes(gCardforgeAttributesPage, 1)},
               }});
  r.push_back({"CardforgeEditorPlacingStacks",
               [] {
                 CardforgeEditor();
                 T::HeldClick({60, 581});
                 T::MoveTo({400, 300});
                 ASSERT_EQ(gCardTable.editorMouseMode, 1);
               },
               {{"accept", At(60, 581), Changes(gCardTable.definition.stackCount)}}});
  r.push_back({"CardforgeEditorGameAttributes",
               [] {
                 CardforgeEditor();
                 gCardforgeAttributesPage = 1;
                 T::MoveTo({400, 300});
               },
               {
                   {"the title", At(320, 30), Becomes(gCardforgeTitleEntry, 1)},
                   {"the decks' up arrow", ArrowAt(0, 40, 56), Changes(gCardTable.definition.deckCount)},
                   {"close", At(310, 320), Becomes(gCardforgeAttributesPage, 0)},
               }});
  // The Clonkit editors: a press carried over the level fills the box it
  // spans; the help page's buttons.
  r.push_back({"ClonkitEditor", [] { ClonkitEditor(0, false); },
               {{"a box of the level, carried over", At(410, 290), GridChanges(), At(500, 380)}}});
  // A shape picked with its key ("1"): a click places it in the level, the
  // right button turns it.
  r.push_back({"ClonkitEditorPlacingAShape",
               [] {
                 ClonkitEditor(0, false);
                 T::Tap({0x02});
                 ASSERT_EQ(gEditorPointerMode, 1);
               },
               {{"a box of the level", At(410, 290), GridChanges()}}});
  r.push_back({"ClonkitEditorTurningAShape",
               [] {
                 ClonkitEditor(0, false);
                 T::Tap({0x02});
               },
               {{"a box of the level",
                 At(410, 290),
                 [] {
                   const int before = EditorShape().rotation;
                   return Check([before] { return EditorShape().rotation != before; });
                 }}},
               [](Point at, int held) { T::HeldRightClick(at, held); }});
  // The capture ("9"): the box a press is carried over becomes an object
  // of the level.
  r.push_back({"ClonkitEditorCapturing",
               [] {
                 ClonkitEditor(0, false);
                 T::Tap({0x0A});
                 ASSERT_EQ(gEditorPointerMode, 2);
               },
               {{"a box of the level, carried over", At(410, 290), Becomes(gEditorLevel.objectCount, 1),
                 At(500, 380)}}});
  r.push_back({"ClonkitEditorHelp", [] { ClonkitEditor(0, true); },
               {
                   {"the next page", At(120, 520), Becomes(gEditorHelpPage, 1)},
                   {"exit", At(720, 520), Leaves()},
               }});
  r.push_back({"ClonkitEditorHelpSecondPage",
               [] {
                 ClonkitEditor(0, true);
                 gEditorHelpPage = 1;
                 T::MoveTo({400, 300});
               },
               {
                   {"previous hotkeys", At(120, 530), Becomes(gEditorHelpPage, 0)},
                   {"exit", At(680, 530), Leaves()},
               }});
  r.push_back({"ClonkitTrackPieceEditor", [] { ClonkitEditor(6, false); },
               {{"a box of the piece, carried over", At(410, 290), GridChanges(), At(500, 380)}}});
  r.push_back({"ClonkitTrackPieceEditorHelp", [] { ClonkitEditor(6, true); },
               {
                   {"the next page", At(120, 520), Becomes(gEditorHelpPage, 1)},
                   {"exit", At(720, 520), Leaves()},
               }});
  // The track-piece editor opened from a race with Shift+F9: its shape
  // follows the pointer, a box carried over the track is drawn, the help's
  // links and the jukebox panel over it take their clicks.
  r.push_back({"TrackPieceEditorFromARace", [] { TrackPieceEditorFromARace(false); },
               {
                   {"the shape, where the pointer is", At(155, 455), ShapeOnTheCellAt(155, 455)},
                   {"the shape, elsewhere", At(625, 95), ShapeOnTheCellAt(625, 95)},
                   {"a box of the piece, carried over", At(410, 290), GridChanges(), At(500, 380)},
               }});
  r.push_back({"TrackPieceEditorHelpFromARace", [] { TrackPieceEditorFromARace(true); },
               {
                   {"the next page", At(120, 520), Becomes(gEditorHelpPage, 1)},
                   {"exit", At(720, 520), ToScreen(ScreenMainMenu)},
               }});
  r.push_back({"TrackPieceEditorFromARaceUnderTheJukeboxPanel",
               [] { PanelOver([] { TrackPieceEditorFromARace(false); }); }, {PanelNextOver({GridChanges()})}});
  // Ctrl+F9 in a race opens the picture-level editor.
  r.push_back({"LevelEditorFromARace",
               [] {
                 ASSERT_NO_FATAL_FAILURE(T::Race());
                 T::Tap({kCtrl, kF9});
                 ASSERT_EQ(gArena.screenState, ScreenEditors);
                 ASSERT_EQ(gEditorSelector, 1u);
                 T::MoveTo({400, 300});
                 T::MoveTo({400, 300});
               },
               {
                   {"Help", At(370, 503), Becomes(gEditorMode, int32_t{EditorHelpPage})},
                   {"Exit / No Save", At(370, 557), ToScreen(ScreenMainMenu)},
               }});
  r.push_back({"LevelEditorUnderTheJukeboxPanel",
               [] { PanelOver([] { LevelEditor(EditorPicturePage); }); },
               {PanelNextOver({Changes(gEditorMode), Changes(gEditorPicture), Changes(gTitleEntryState)})}});
  r.push_back({"CardforgeEditorUnderTheJukeboxPanel", [] { PanelOver(CardforgeEditor); },
               {PanelNextOver({Changes(gCardTable.editorMouseMode), Changes(gCardforgeAttributesPage),
                               Changes(gCardTable.definition.stackCount)})}});
  r.push_back({"ClonkitEditorUnderTheJukeboxPanel", [] { PanelOver([] { ClonkitEditor(0, false); }); },
               {PanelNextOver({GridChanges()})}});
  // The workshop's buttons that open its views, lists and typing (those
  // that change the edited game types themselves follow, over an image of
  // the rows' own).
  r.push_back({"GameTypeEditor", [] { Workshop(1); },
               {
                   {"the name", At(310, 140), Becomes(gOptionsTypingMode, 1)},
                   {"the description", At(310, 280), Becomes(gOptionsTypingMode, 2)},
                   {"Quorvel\\Game Type Options", At(310, 440), Becomes(gWorkshopView, 3)},
                   {"Load Quorvel", At(310, 465), Becomes(gWorkshopFileList, 2)},
                   {"Load Game Type", At(310, 490), Becomes(gWorkshopFileList, 1)},
               }});
  r.push_back({"QuorvelWorkshop", [] { Workshop(3); },
               {
                   {"Game Mode:", At(217, 265), Becomes(gWorkshopOverrideOpen, 1)},
                   {"the list", At(217, 290), Becomes(gMenuScreens.workshopList, 1)},
                   {">>", At(445, 433), Becomes(gOptionsBrowserPage, 1)},
               }});
  r.push_back({"QuorvelWorkshopSecondPage",
               [] {
                 Workshop(3);
                 gOptionsBrowserPage = 1;
                 T::MoveTo({500, 596});
               },
               {{"<<", At(355, 433), Becomes(gOptionsBrowserPage, 0)}}});
  // The controls that edit the game types, over the workshop's own image
  // (kept and put back around each click).
  r.push_back({"GameTypeEditorEditing", [] { KnownWorkshop(1); },
               {
                   {"Clear Name\\ Description", At(280, 399),
                    [] {
                      return Check([] {
                        return gGameTypeBackupImage.name[0] == 0 && gGameTypeBackupImage.description[0] == 0;
                      });
                    }},
                   {"Save Quorvel\\Game Type", At(310, 515), FileMade("Quorvels/Press.qvl")},
               },
               {},
               KeepGameTypes});
  // A right click on the description clears it.
  r.push_back({"GameTypeEditorRightClick", [] { KnownWorkshop(1); },
               {{"the description", At(310, 280),
                 [] { return Check([] { return gGameTypeBackupImage.description[0] == 0; }); }}},
               [](Point at, int held) { T::HeldRightClick(at, held); },
               KeepGameTypes});
  r.push_back({"QuorvelWorkshopEditing", [] { KnownWorkshop(3); },
               {
                   {"Quorvel Type", At(217, 153), Changes(gGameTypeBackupImage.saveKind)},
                   {"the line interval's slider", OnTrack(gIntSliders[10], 0.8), SliderMoves(gIntSliders[10])},
                   {"the shape interval's slider", OnTrack(gIntSliders[11], 0.8), SliderMoves(gIntSliders[11])},
                   {"the speed increase's slider", OnTrack(gIntSliders[12], 0.8), SliderMoves(gIntSliders[12])},
                   {"Add Game Type", At(377, 125), Becomes(gWorkshopFileList, 1)},
                   {"New", At(467, 125), Becomes(gGameTypeBackupImage.commonCount, 3)},
                   {"the first entry", EntryRow(0), Becomes(gWorkshopSelectedEntry, 0)},
                   {"an empty slot", EntryRow(2), Becomes(gWorkshopFileList, 1)},
                   {"the shape morph", RuleSwitch(1), RuleChanges(&GameTypeSettings::shapeTransformation)},
                   {"Give 'n' Go", RuleSwitch(2), RuleChanges(&GameTypeSettings::giveNGo)},
                   {"the bad landings", RuleSwitch(3), RuleChanges(&GameTypeSettings::landingBehavior)},
                   {"Mentor", RuleSwitch(4), RuleChanges(&GameTypeSettings::mentorMode)},
                   {"Break Away", RuleSwitch(5), RuleChanges(&GameTypeSettings::breakAwayEveryClear)},
               },
               {},
               KeepGameTypes});
  // The first entry chosen: its buttons. The live rules differ from it.
  r.push_back({"QuorvelWorkshopEntryChosen",
               [] {
                 KnownWorkshop(3);
                 gGameTypeBackupImage.commonList.records[0].shapeTransformation = 2;
                 gArena.settings->shapeTransformation = 3;
                 gWorkshopSelectedEntry = 0;
                 T::MoveTo({500, 596});
               },
               {
                   {"Load", At(336, 153), [] { return Becomes(gArena.settings->shapeTransformation, 2)(); }},
                   {"Swap", At(379, 153), Becomes(gWorkshopSwapSource, 0)},
                   {"Update", At(430, 153), FirstEntryChanges()},
                   {"-", At(474, 153), Becomes(gGameTypeBackupImage.commonCount, 1)},
               },
               {},
               KeepGameTypes});
  // The override editor ("Game Mode:") of the entry in hand, the first:
  // its sliders and switches set that entry's own fields.
  {
    GameTypeRecord& e = gGameTypeBackupImage.commonList.records[0];
    r.push_back({"QuorvelWorkshopOverride",
                 [] {
                   KnownWorkshop(3);
                   gWorkshopOverrideOpen = 1;
                   T::MoveTo({500, 596});
                 },
                 {
                     {"Override:", At(217, 265), Becomes(gWorkshopOverrideOpen, 0)},
                     {"the speed increase's slider", OnTrack(gIntSliders[2], 0.7), Changes(e.entrySpeedIncrease)},
                     {"the line frequency's slider", OnTrack(gIntSliders[3], 0.7), Changes(e.entryLineFrequency)},
                     {"the shape frequency's slider", OnTrack(gIntSliders[14], 0.7), Changes(e.entryShapeFrequency)},
                     {"the speed decrease's slider", OnTrack(gFloatSliders[5], 0.7), Changes(e.entrySpeedDecrease)},
                     {"the group's slider", OnTrack(gIntSliders[15], 0.7), Changes(e.entryGroup)},
                     {"the ending Quorvel's slider", OnTrack(gIntSliders[16], 0.7), Changes(e.entryEndingQuorvel)},
                     {"the switch type", At(217, 404), Changes(e.entryKind)},
                     {"Scroll Overide", At(217, 429), Changes(e.entryScrollOverride)},
                     {"Clear Arena", At(217, 454), Changes(e.entryClearArena)},
                     {"Speed Reset", At(217, 479), Changes(e.entrySpeedReset)},
                     {"Use Game Type", At(217, 504), Changes(e.entryDoNotUse)},
                 },
                 {},
                 KeepGameTypes});
  }
  // The first entry swapped: a click on the second trades their places.
  r.push_back({"QuorvelWorkshopSwapping",
               [] {
                 KnownWorkshop(3);
                 gWorkshopSwapSource = 0;
                 T::MoveTo({500, 596});
               },
               {{"the second entry", EntryRow(1),
                 [] {
                   return Check([] { return std::strcmp(gGameTypeBackupImage.commonList.records[0].name, "Second") == 0; });
                 }}},
               {},
               KeepGameTypes});
  // The first bank of each kind, on, holding two entries: its buttons.
  struct BankKind {
    const char* row;
    int32_t list;
    int32_t* index;
    int32_t* on;
    int32_t* count;
  };
  GameTypeImage& image = gGameTypeBackupImage;
  for (const BankKind& k : {BankKind{"QuorvelWorkshopUltimateBank", 1, &gMenuScreens.ultimateBank,
                                     &image.ultimateSlots[0].used, &image.ultimateCounts[0]},
                            BankKind{"QuorvelWorkshopLinesBank", 2, &gMenuScreens.linesBank, &image.linesUsed[0],
                                     &image.linesCounts[0]},
                            BankKind{"QuorvelWorkshopTimeBank", 3, &gMenuScreens.timeBank, &image.timeUsed[0],
                                     &image.timeCounts[0]}}) {
    r.push_back({k.row,
                 [k] {
                   KnownWorkshop(3);
                   gMenuScreens.workshopList = k.list;
                   *k.index = 0;
                   *k.on = 1;
                   *k.count = 2;
                   T::MoveTo({500, 596});
                 },
                 {
                     {"the bank", At(217, 320), Becomes(*k.index, 1)},
                     {"On", At(217, 345), Becomes(*k.on, 0)},
                     {"Clear Game Types", At(217, 370), Becomes(*k.count, 0)},
                 },
                 {},
                 KeepGameTypes});
  }
  // The file lists' first entry: a game type or a Quorvel loaded into the
  // editor's image, or, from the workshop, the game type joining its list.
  r.push_back({"GameTypeFileList",
               [] {
                 KnownWorkshop(1);
                 gWorkshopFileList = 1;
                 T::MoveTo({500, 596});
               },
               {{"the first file", At(219, 100), ImageNamed("Pressed")}},
               {},
               KeepGameTypes});
  r.push_back({"QuorvelFileList",
               [] {
                 KnownWorkshop(1);
                 gWorkshopFileList = 2;
                 T::MoveTo({500, 596});
               },
               {{"the first file", At(219, 100), ImageNamed("Pressed")}},
               {},
               KeepGameTypes});
  // A file list longer than a page: its second page, and back.
  r.push_back({"GameTypeFileListOfTwoPages",
               [] {
                 KnownWorkshop(1);
                 FillGameTypeFolder(kFileListPageItems + 2);
                 gWorkshopFileList = 1;
                 gOptionsBrowserPage = 0;
                 T::MoveTo({500, 596});
               },
               {{"Next Page", At(400, 537), Becomes(gOptionsBrowserPage, 1)}},
               {},
               KeepGameTypes});
  r.push_back({"GameTypeFileListSecondPage",
               [] {
                 KnownWorkshop(1);
                 FillGameTypeFolder(kFileListPageItems + 2);
                 gWorkshopFileList = 1;
                 gOptionsBrowserPage = 1;
                 T::MoveTo({500, 596});
               },
               {
                   {"Previous Page", At(220, 537), Becomes(gOptionsBrowserPage, 0)},
                   {"the page's first file", At(219, 100), Becomes(gWorkshopFileList, 0)},
               },
               {},
               KeepGameTypes});
  r.push_back({"GameTypeFileListFromTheWorkshop",
               [] {
                 KnownWorkshop(3);
                 gWorkshopFileList = 1;
                 T::MoveTo({500, 596});
               },
               {{"the first file", At(219, 100), Becomes(gGameTypeBackupImage.commonCount, 3)}},
               {},
               KeepGameTypes});
  // A press at the right end of a weight's slider track sets that weight.
  r.push_back({"StepView", StepViewGame,
               {
                   {"down 4", StepViewTrack(0), Changes(gArena.aiWeights[7])},
                   {"side full", StepViewTrack(2), Changes(gArena.aiWeights[19])},
                   {"Overhang", StepViewTrack(8), Changes(gArena.aiWeights[33])},
                   {"Slide", StepViewTrack(9), Changes(gArena.aiWeights[32])},
               },
               StepViewClick});
  return r;
}

}  // namespace press_table
