/*
 * Brings the game's globals back to what they were when the run began, so that a test does not see
 * what the one before it left. Recording notes, once, the address and bytes of plain values, and
 * for other records a function that destroys and constructs them in place. Resetting first lets go
 * of resources, then constructs static objects and records again, and copies the bytes back after
 * that. The order is needed: the release must still see the live handles, and the constructors
 * would wipe out links the copies put back.
 */
#include "tests/support/SharedState.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <new>
#include <utility>
#include <type_traits>
#include <vector>

#include "app/AfterGameScreens.h"
#include "app/EndOfGameMenu.h"
#include "app/GameInfoRecord.h"
#include "app/HelpPages.h"
#include "app/HintBubbles.h"
#include "app/MenuBackground.h"
#include "app/RacePick.h"
#include "app/RaceScreens.h"
#include "app/RunFrame.h"
#include "app/ScreenDispatch.h"
#include "app/Shell.h"
#include "arcade/ClonkitRuns.h"
#include "arcade/Tournament.h"
#include "arcade/VeloxaRace.h"
#include "arcade/clonkit/Clonkit.h"
#include "arcade/clonkit/ClonkitState.h"
#include "arcade/clonkit/editor/ClonkitEditor.h"
#include "arcade/veloxa/Veloxa.h"
#include "common/AssetScans.h"
#include "common/FrameState.h"
#include "common/LevelTables.h"
#include "common/ResultFlags.h"
#include "engine/AlphaBlit.h"
#include "engine/BobDraw.h"
#include "engine/Display.h"
#include "engine/FrameTiming.h"
#include "engine/GameControllers.h"
#include "engine/Input.h"
#include "engine/Panels.h"
#include "engine/Slider.h"
#include "engine/TextEntry.h"
#include "engine/Transition.h"
#include "engine/filters/FilterCatalogue.h"
#include "engine/filters/SlotFilters.h"
#include "jukebox/JukeboxPanel.h"
#include "jukebox/Playback.h"
#include "jukebox/SongChoice.h"
#include "jukebox/SongList.h"
#include "jukebox/SoundFonts.h"
#include "jukebox/jukebox.h"
#include "options/ArenaCameraOptions.h"
#include "options/ArenaCameraParts.h"
#include "options/ColorSampling.h"
#include "options/ColourPage.h"
#include "options/ControllerPointer.h"
#include "options/MenuScreens.h"
#include "options/MusicOptions.h"
#include "options/OptionTiles.h"
#include "options/OptionsBrowser.h"
#include "options/ParticleTuning.h"
#include "options/RaceChooser.h"
#include "options/SearchText.h"
#include "options/browser/OptionGroups.h"
#include "options/controls/ControllerPage.h"
#include "options/controls/InputCapture.h"
#include "options/controls/JoystickHotkeyPage.h"
#include "options/panel/OptionsPanel.h"
#include "options/workshop/GameTypeWorkshop.h"
#include "scenery/Bursts.h"
#include "scenery/LevelScenery.h"
#include "scenery/TimedReload.h"
#include "scenery/editors/BlendOptionsPage.h"
#include "scenery/editors/GridEditor.h"
#include "scenery/editors/LevelEditor.h"
#include "scenery/editors/LevelList.h"
#include "scenery/editors/PicturePageControls.h"
#include "scenery/editors/PictureSettings.h"
#include "scenery/editors/SettingsWidgets.h"
#include "scenery/effects/ParticleSettings.h"
#include "scenery/effects/ParticleSettingsScreen.h"
#include "scores/Hud.h"
#include "scores/ModeRankings.h"
#include "scores/NameEntry.h"
#include "scores/PauseStats.h"
#include "scores/ScoreOverlays.h"
#include "scores/ScoreTables.h"
#include "tablegames/CardTable.h"
#include "tablegames/CardforgeLibrary.h"
#include "tablegames/CardforgeSelect.h"
#include "tablegames/cardforge/CardforgeEditor.h"
#include "tablegames/cardforge/CardforgePlayer.h"
#include "tablegames/cardforge/TextEntry.h"
#include "tablegames/ginrummy/GinRummy.h"
#include "tablegames/piles/Pile.h"
#include "tumblix/Arena.h"
#include "tumblix/ArenaLook.h"
#include "tumblix/ArenaSounds.h"
#include "tumblix/BlockSkins.h"
#include "tumblix/GameWorld.h"
#include "tumblix/QuickStart.h"
#include "tumblix/Rules.h"
#include "arcade/boards/BrickLevel.h"
#include "options/OptionTable.h"
#include "options/controls/HotkeyTable.h"
#include "options/controls/PadBindings.h"
#include "options/panel/PanelWidgets.h"
#include "scores/GameModeRankings.h"
#include "scores/HudFrame.h"
#include "scores/PostGameScreen.h"
#include "scores/SessionTotals.h"
#include "tablegames/Blackjack.h"
#include "tablegames/aceshigh/AcesHigh.h"
#include "tablegames/patience/BlackHole.h"
#include "tablegames/patience/Calculation.h"
#include "tablegames/patience/Golf.h"
#include "tablegames/patience/Pyramid.h"
#include "tablegames/patience/Solitary.h"
#include "tablegames/poker/PlexornPoker.h"
#include "tablegames/spades/Spades.h"
#include "tumblix/GameTypeImage.h"
#include "tumblix/ScoreRules.h"
#include "app/Startup.h"
#include "app/Statics.h"
#include "app/ScreenPress.h"
#include "engine/BitmapFont.h"
#include "engine/ShapeSetBitmaps.h"
#include "engine/filters/ScreenFilters.h"
#include "common/FrontEnd.h"
#include "scenery/effects/EffectRandom.h"
#include "scenery/effects/ParticleSystem.h"
#include "scores/ListTileStrip.h"
#include "tumblix/SideGameSprites.h"
#include "tumblix/StepView.h"
#include "engine/Display.h"
#include "jukebox/MusicLibrary.h"
#include "platform/Input.h"
#include "platform/PixelLoops.h"
#include "platform/Random.h"
#include "tests/support/ProcessState.h"

namespace testsupport {
namespace {

// A plain value of the game kept as it was at the start: its bytes are
// copied back before each test. A value that starts all zero (most of the
// large ones) keeps no copy and is cleared instead.
struct KeptValue {
  // Points at the value, which this record does not own. The address is used at each reset, so the
  // value must stay in one place to the end of the run: a global, or a member of an object rebuilt
  // in place, but nothing in a container's own storage.
  void* where;
  // Needed beside the copy, since an empty `bytes` cannot tell how much to clear. It is at least
  // 1, so the two cases stay apart: a bool that starts true keeps one byte, a bool that starts
  // false keeps none and a size of 1.
  size_t size;
  std::vector<unsigned char> bytes;  // empty: all zero
};

// A static inside the function is built at the first call, whatever order the program's globals
// are constructed in. The reset follows the order of the Keep calls, so if two entries cover the
// same memory the later one decides.
std::vector<KeptValue>& KeptValues() {
  static std::vector<KeptValue> kept;
  return kept;
}

// The 0 counts only until RecordStartState reads the seed. The sequence goes back through
// plat::SeedRandom, so it has no entry among the kept values.
uint32_t gStartRandom = 0;

// The reference keeps an array's type, so sizeof covers all of its elements; of a pointer only the
// address is kept, not what it points at. The start value is whatever the value holds at this
// call, so RecordStartState has to run before anything changes it.
template <class T>
void Keep(T& value) {
  // Copying bytes over a type that owns memory, such as std::string, would lose one buffer and
  // bring back a pointer to another that may be gone. Such a type stops here at compile time and
  // belongs in KeepIfPlain.
  static_assert(std::is_trivially_copyable_v<T>, "only plain values are copied back");
  const auto* p = reinterpret_cast<const unsigned char*>(&value);
  // Looks at bytes, not at values: a float of -0.0 equals zero but has its sign bit set, so it
  // gets a copy. With ints of four bytes, a table of 1000 zeros keeps nothing, and one element of
  // 1 makes it keep all 4000 bytes.
  const bool zero = std::all_of(p, p + sizeof value, [](unsigned char b) { return b == 0; });
  KeptValues().push_back(
      {&value, sizeof value, zero ? std::vector<unsigned char>() : std::vector<unsigned char>(p, p + sizeof value)});
}

// A record that holds containers or handles: let go of and built again as
// the program builds it (its start value is the built one).
template <class T>
void BuildAgain(T& value) {
  // Gives back what the record holds before its storage is used again; constructing over a live
  // container would leak its memory. The value must be a constructed object on entry, and is one
  // again after the next line.
  value.~T();
  // Uses the same storage, so pointers and references to the record go on naming it. The empty
  // parentheses matter: a type without a constructor of its own comes back with its plain members
  // zeroed where they have no initialiser, while leaving the parentheses out would leave those
  // members indeterminate.
  new (&value) T();
}

// The records kept by being built again before each test.
std::vector<std::function<void()>>& RecordsBuiltAgain() {
  static std::vector<std::function<void()>> records;
  return records;
}

// A plain value is copied back; a record that holds containers (a game's
// state, a file list) is built again instead.
template <class T>
void KeepIfPlain(T& value) {
  // Settled at compile time, so that Keep and its static_assert are not compiled for a type that
  // fails it; a plain `if` would reject those types. A struct that gains a std::string member
  // moves to the other branch by itself, and then returns to its constructed value and not to the
  // one it had at the start.
  if constexpr (std::is_trivially_copyable_v<T>) {
    Keep(value);
  } else {
    // Captures the address only, so the record must live as long as the list. Its present contents
    // are not noted: whatever was put in it before recording does not come back.
    RecordsBuiltAgain().push_back([&value] { BuildAgain(value); });
  }
}

// The records built again before each test: those kept above, the bitmaps
// the start-up reads, and the shapes' particle systems (each with its slots
// cleared and its parameters at their defaults, as static storage starts them).
void BuildRecordsAgain() {
  // Runs in the order of the KeepIfPlain calls, so a record whose constructor reads another of
  // them has to be listed after it.
  for (const auto& build : RecordsBuiltAgain()) build();
  BuildAgain(gScratchBitmap);
  for (BitmapFile& b : gShapeSetBitmaps) BuildAgain(b);
  for (ParticleSystem& p : gParticleSystems) BuildAgain(p);
}

// The large static objects as the program has them before its start-up
// (what the shutdown lets go of is gone already): torn down in the reverse
// of their building order and built again in it. The particle systems are
// left as they are: their slots are cleared where they start. The arenas
// keep their rule records, which every pointer to them still names, with
// start values in them.
void RebuildStaticObjects() {
  // Read before the teardown, since a destroyed arena may not be read and a new one comes with
  // another record. Both records have to survive the destructors below, because the loop at the
  // end writes into them.
  GameTypeSettings* const arenaSettings = gArena.settings;
  GameTypeSettings* const spareSettings = gSpareArena.settings;
  // Reverse order lets an object still reach the ones built before it while it is torn down. Each
  // of these 15 calls has its partner among the constructions below. Without the partner the
  // object would be destroyed a second time at the program's exit, so a static object added here
  // needs both lines, at mirrored places.
  gMusicLibrary.~MusicLibrary();
  gCheckersGame.~CheckersGame();
  gFontC.~BitmapFont();
  gCardTable.~CardTable();
  gFontB.~BitmapFont();
  gFontA.~BitmapFont();
  gBoxFrames.~BoxFrames();
  gMenuScreens.~MenuScreens();
  gDataFiles.~DataFiles();
  gArena.~Arena();
  gGameWorld.~GameWorld();
  gFrontEnd.~FrontEnd();
  gLevelScenery.~LevelScenery();
  gCardSeat.~PlayerSeat();
  gSpareArena.~Arena();
  // Building in place keeps the addresses of these globals, so pointers to them from elsewhere
  // stay right. The links the objects hold to one another start over as the constructors leave
  // them, and come back with the entries at the end of KeepSharedWords.
  new (&gSpareArena) Arena();
  new (&gCardSeat) PlayerSeat();
  new (&gLevelScenery) LevelScenery();
  new (&gFrontEnd) FrontEnd();
  new (&gGameWorld) GameWorld();
  new (&gArena) Arena();
  new (&gDataFiles) DataFiles();
  new (&gMenuScreens) MenuScreens();
  new (&gBoxFrames) BoxFrames();
  new (&gFontA) BitmapFont();
  new (&gFontB) BitmapFont();
  new (&gCardTable) CardTable();
  new (&gFontC) BitmapFont();
  new (&gCheckersGame) CheckersGame();
  new (&gMusicLibrary) MusicLibrary();
  // The new arena's record gives the start values, the old one gives the address. After the loop
  // each arena has the pointer it had on entry, with a new arena's rules behind it.
  for (auto [arena, kept] : {std::pair{&gArena, arenaSettings}, std::pair{&gSpareArena, spareSettings}}) {
    *kept = *arena->settings;
    // After the copy, which reads this record, and before the pointer is changed, which would lose
    // it. It relies on the Arena constructor making the record with new.
    delete arena->settings;
    arena->settings = kept;
  }
}

// Every plain word, flag, counter and text of the game that its headers
// share: the frame's latches, the notice, the screens' phases and the
// settings. Handles and sprites are let go before these are put back.
void KeepSharedWords() {
  // app/AfterGameScreens.h
  Keep(gSummaryFirstFrame);
  // app/EndOfGameMenu.h
  Keep(gResultsStage);
  // A shared variable added to a header needs its own entry in this list. Nothing here notices a
  // missing one: the value a test leaves in it simply stays for the tests that follow.
  Keep(gStatsPlayer);
  Keep(gResultsLayoutPending);
  // app/GameInfoRecord.h
  Keep(gKeptWord);
  Keep(gKeptFloat);
  // app/HelpPages.h
  Keep(gGettingStartedPage);
  Keep(gGameMenuTourPage);
  Keep(gGameMenuTourArmed);
  Keep(gInstructionsReset);
  Keep(gInstructionsTopic);
  Keep(gMainMenuButton);
  // app/HintBubbles.h
  Keep(gHintTimers);
  // app/MenuBackground.h
  Keep(gBgStepDue);
  Keep(gBgClearState);
  // app/RacePick.h
  Keep(gRaceFirstFrame);
  // app/RaceScreens.h
  Keep(gRacePauseStart);
  Keep(gRaceMenuResult);
  // app/RunFrame.h
  Keep(gFrameCounter);
  Keep(gFrameWaitMs);
  Keep(gUseWindowMouse);
  Keep(gMusicOptionSeen);
  Keep(gArenaStepped);
  Keep(gExitRequested);
  Keep(gJukeboxOverlayOnce);
  Keep(gJukeboxOverlayBefore);
  // app/ScreenDispatch.h
  Keep(gEditorSelector);
  Keep(gQuickGameCategory);
  Keep(gCheckersPhase);
  Keep(gSpindrelPhase);
  Keep(gRebuildCardPreview);
  // app/Shell.h
  Keep(gInstance);
  Keep(gMainWindow);
  Keep(gWindowed);
  Keep(gWindowActive);
  Keep(gClientMouseX);
  Keep(gClientMouseY);
  Keep(gStartupBlock);
  // arcade/ClonkitRuns.h
  Keep(gBonusLevelImage);
  Keep(gSplitTarget);
  // arcade/Tournament.h
  Keep(gTournamentOn);
  Keep(gTournamentSlot);
  // arcade/VeloxaRace.h
  Keep(gRaceOption);
  Keep(gRaceTablesView);
  Keep(gRaceSliderX);
  Keep(gRaceTableBlink);
  Keep(gRaceTableBlinkTime);
  Keep(gRacePreviewCarry);
  Keep(gRaceKeyPick);
  // arcade/clonkit/Clonkit.h
  Keep(gPlaybackSpeed);
  Keep(gNameCursor);
  Keep(gRememberedName);
  Keep(gRememberedNameLength);
  Keep(gRememberedNameSet);
  Keep(gResultsFirstFrame);
  Keep(gLetterLatch);
  Keep(gTopTenShowTimes);
  Keep(gTopTenFlipClock);
  Keep(gClonkitForceResult);
  Keep(gClonkitSplitSteps);
  Keep(gLevelSelectState);
  Keep(gPreviewFirst);
  Keep(gSelectedLevel);
  // arcade/clonkit/ClonkitState.h
  Keep(gClonkitScreen);
  Keep(gTournamentRoundDone);
  // arcade/clonkit/editor/ClonkitEditor.h
  Keep(gEditorPointerMode);
  Keep(gEditorSaveKind);
  Keep(gEditorZoom);
  Keep(gEditorGridLines);
  Keep(gEditorLocked);
  Keep(gEditorNameEntry);
  Keep(gEditorName);
  Keep(gEditorNameLength);
  Keep(gEditorNamed);
  Keep(gEditorLetterLatch);
  Keep(gEditorPower);
  Keep(gEditorTexture);
  Keep(gEditorFBuff);
  Keep(gEditorClipMode);
  Keep(gEditorShowClip);
  Keep(gEditorPieceKind);
  Keep(gEditorActive);
  Keep(gEditorSaveNumber);
  Keep(gEditorPieceNumber);
  Keep(gEditorInfoMode);
  Keep(gEditorHelp);
  Keep(gEditorHelpPage);
  Keep(gEditorPressLatch);
  Keep(gEditorStampLatch);
  Keep(gEditorRotateLatch);
  Keep(gEditorNotices);
  // arcade/veloxa/Veloxa.h
  Keep(gFullScreenRace);
  Keep(gRaceSpeedClass);
  Keep(gVeloxaFixedClock);
  Keep(gBounceTrigger);
  Keep(gBounceSeekTimer);
  Keep(gAiTurboState);
  Keep(gRacerLead);
  Keep(gPacerAverage);
  Keep(gRaceCrashSpeed);
  Keep(gRaceMinutes);
  Keep(gRaceAverageSpeed);
  Keep(gRaceClockNow);
  Keep(gRaceLeader);
  Keep(gSpeedDisplayMode);
  Keep(gRaceResultRank);
  Keep(gSpecialKeyArmed);
  Keep(gSpecialKeyFresh);
  Keep(gDashActive);
  // common/AssetScans.h
  Keep(gBuiltinClonkitLevels);
  Keep(gUserLevelNames);
  // Values that belong together, such as a list and its count, are separate entries. They agree
  // after a reset because the whole list is recorded in one go; leaving one of them out would pair
  // a start count with a test's entries, or the reverse.
  Keep(gUserLevelCount);
  Keep(gNebulaPaths);
  Keep(gStarPicturePaths);
  Keep(gStarfieldPaths);
  Keep(gFullStarfieldPaths);
  Keep(gNebulaCount);
  Keep(gStarPictureCount);
  Keep(gStarfieldCount);
  Keep(gFullStarfieldCount);
  Keep(gCardforgeFolderPaths);
  Keep(gCardforgeFolderCount);
  Keep(gCardforgeGameNames);
  Keep(gCardforgeGameCount);
  Keep(gStyleFolders);
  Keep(gStyleFrameLayout);
  Keep(gStyleWhiteKey);
  Keep(gBlockStyleCount);
  // common/FrameState.h
  Keep(gPadEscape);
  Keep(gInputAction);
  Keep(gPadHotkeyRequest);
  Keep(gSystemCursor);
  Keep(gNoticeX);
  Keep(gNoticeY);
  Keep(gNoticeWidth);
  Keep(gNoticeHeight);
  Keep(gNoticeFontHeight);
  Keep(gNoticeDuration);
  Keep(gNoticeElapsed);
  // A text in this list cannot be a std::string, which Keep refuses. A character array goes back
  // at its full length, bytes behind the terminating zero included, so nothing of a test's longer
  // text is left.
  Keep(gNoticeText);
  Keep(gHotkeysArmed);
  Keep(gHotkeysOff);
  Keep(gHotkeyKeysActed);
  Keep(gSongNoticeRequest);
  Keep(gModeRankingsShown);
  Keep(gFromCardMenu);
  Keep(gTextBuffer);
  Keep(gPadPointerActive);
  Keep(gPadPointerX);
  Keep(gPadPointerY);
  Keep(gPadPointerSize);
  // common/LevelTables.h
  Keep(gLevelFolders);
  Keep(gLevelFiles);
  Keep(gLevelKinds);
  Keep(gLevelHasSound);
  Keep(gLevelCount);
  Keep(gLevelNumber);
  Keep(gCurrentLevelKind);
  // common/ResultFlags.h
  Keep(gResultsPending);
  Keep(gResultsMayRank);
  Keep(gAfterGameToScores);
  // engine/AlphaBlit.h
  Keep(gAlphaBlitMethod);
  Keep(gAlphaBlitOption);
  // engine/BobDraw.h
  Keep(gBobPulseValue);
  Keep(gBobPulseFalling);
  Keep(gSurfacePulseValue);
  Keep(gSurfacePulseAlpha);
  Keep(gSurfacePulseRising);
  // engine/Display.h
  Keep(gBackBufferPitch);
  Keep(gScreenWidth);
  Keep(gScreenHeight);
  Keep(gScreenBpp);
  Keep(gPixelFormat);
  Keep(gDisplayWindowed);
  Keep(gClipMinX);
  Keep(gClipMinY);
  Keep(gClipMaxX);
  Keep(gClipMaxY);
  Keep(gWindowBorderX);
  Keep(gWindowBorderY);
  Keep(gClientWidth);
  Keep(gClientHeight);
  Keep(gWindowScaleX);
  Keep(gWindowScaleY);
  Keep(gClockStart);
  Keep(gTextHeightMode);
  Keep(gSinTable);
  Keep(gCosTable);
  Keep(gUiScale);
  // engine/FrameTiming.h
  Keep(gCounterFrequency);
  Keep(gFrameClock);
  Keep(gFrameClockValid);
  Keep(gFrameRate);
  Keep(gBestFps);
  Keep(gSpeedFactor);
  Keep(gSpeedFactorCopy);
  Keep(gFrameCount);
  Keep(gFps);
  Keep(gFpsHistory);
  Keep(gFpsHistoryIndex);
  Keep(gFpsAverage);
  Keep(gFpsPanelMode);
  Keep(gFpsWindowFrequency);
  Keep(gFpsWindowStart);
  Keep(gFpsWindowCount);
  Keep(gTwoSecondCount);
  Keep(gFpsWindowReset);
  Keep(gStopwatchMinutes);
  // engine/GameControllers.h
  Keep(gPadDeadZone);
  Keep(gPadPointerOn);
  Keep(gControllerGeneration);
  // engine/Input.h
  Keep(gKeyState);
  Keep(gJoystickFound);
  Keep(gPointerX);
  Keep(gPointerY);
  Keep(gClickReady);
  Keep(gClickHeld);
  Keep(gClickRepeatTimer);
  Keep(gMouseReleased);
  Keep(gEscReady);
  Keep(gKeyReleased);
  Keep(gButtonHover);
  // Copying back the bytes of a handle or an interface pointer closes nothing and releases no
  // reference. Whatever a test opened has to be let go of by ReleaseGameResources earlier in the
  // reset, while these variables still hold the live values; after the copy the way to it would be
  // lost.
  Keep(gDirectInput);
  Keep(gKeyboardDevice);
  Keep(gMouseDevice);
  Keep(gJoystickDevice);
  Keep(gJoystickGuid);
  // engine/Panels.h
  Keep(gPanelNoTexture);
  Keep(gPanelColor);
  Keep(gRaceOpponent);
  Keep(gGuideBobCount);
  // engine/Slider.h
  Keep(gSliderArrowsArmed);
  Keep(gSliderDragArmed);
  Keep(gSliderActive);
  Keep(gSliderStepAccum);
  Keep(gSliderExtendedRange);
  Keep(gSliderHover);
  Keep(gSliderTrackColor);
  Keep(gSliderDrag);
  // engine/TextEntry.h
  Keep(gTextCursor);
  Keep(gAltTextCursor);
  Keep(gClipboardText);
  // engine/Transition.h
  Keep(gTransitionActive);
  Keep(gTransitionEffect);
  Keep(gTransitionCounter);
  Keep(gTransitionStep);
  Keep(gTransitionJustStarted);
  Keep(gTransitionRequest);
  // engine/filters/FilterCatalogue.h
  Keep(gScreenFilterCount);
  // engine/filters/SlotFilters.h
  Keep(gFilterSlotType);
  Keep(gSlotFilterLastType);
  // jukebox/JukeboxPanel.h
  Keep(gOwnMusicEngine);
  Keep(gJukeboxPageState);
  Keep(gJukeboxTab);
  Keep(gLocalJukeboxPageState);
  Keep(gLocalJukeboxTab);
  Keep(gJukeboxDragging);
  Keep(gJukeboxDeletePrompt);
  Keep(gJukeboxSeekValue);
  Keep(gJukeboxTitleRefresh);
  Keep(gJukeboxAllTypes);
  Keep(gSongListOpen);
  Keep(gSongListFavoritesOnly);
  Keep(gSongListPage);
  Keep(gSongListRows);
  Keep(gSongListJumpRequest);
  Keep(gSearchTyping);
  Keep(gLastAppliedMusicVolume);
  Keep(gNowPlayingFolder);
  Keep(gFavoritesCycleGame);
  // jukebox/Playback.h
  Keep(gMusicStream);
  Keep(gMusicStreamNext);
  Keep(gTrackerStream);
  Keep(gTrackerStreamNext);
  Keep(gJukeboxSide);
  Keep(gSongType);
  Keep(gPrevSongTypeGame);
  Keep(gPlayingSongFolder);
  Keep(gPlayingSongIndex);
  Keep(gSongFolder);
  Keep(gSongIndex);
  Keep(gSongCountTotal);
  Keep(gSongStartTime);
  Keep(gSongEndTime);
  Keep(gCurrentChannelGame);
  Keep(gSongPositionBytes);
  Keep(gSongLengthBytes);
  Keep(gSongPositionSeconds);
  Keep(gSongLengthSeconds);
  Keep(gShuffleGame);
  Keep(gFadeCleanupPending);
  Keep(gFadeCleanupTimer);
  // A few names come up under two headers, as this one does here and under jukebox/JukeboxPanel.h.
  // Each call adds an entry, but no value changes while the list is built, so both hold the same
  // bytes and the second copy changes nothing.
  Keep(gJukeboxTitleRefresh);
  // jukebox/SongChoice.h
  Keep(gLibMidiCountGame);
  Keep(gLibMp3CountGame);
  Keep(gLibTrackerCountGame);
  Keep(gFavoriteSongCountGame);
  Keep(gStationCountGame);
  Keep(gFolderCountGame);
  Keep(gMidiSongCountGame);
  Keep(gMp3SongCountGame);
  Keep(gTrackerSongCountGame);
  Keep(gRadioWeightGame);
  Keep(gPlaylistModeGame);
  Keep(gFavoritesFilterGame);
  Keep(gPlaylistFolderGame);
  Keep(gPlaylistSongGame);
  Keep(gLastPickListSizeGame);
  Keep(gFirstPickGame);
  Keep(gHistoryCountGame);
  Keep(gHistoryPosGame);
  Keep(gHistoryStepGame);
  // jukebox/SongList.h
  Keep(gPlayRequestPending);
  Keep(gPlayRequestFolder);
  Keep(gPlayRequestSong);
  // jukebox/SoundFonts.h
  Keep(gSoundFontNamesGame);
  Keep(gSoundFontCountGame);
  Keep(gSoundFontIndexGame);
  Keep(gMidiFontGame);
  Keep(gMidiFontNextGame);
  Keep(gMidiSinceFontChangeGame);
  // jukebox/jukebox.h
  Keep(gMusicVolume);
  Keep(gMasterVolume);
  Keep(gOwnMusicEngine);
  Keep(gFadeDurationMs);
  Keep(gSongPlayMin);
  Keep(gSongPlayMax);
  Keep(gSongTypeWeights);
  Keep(gSongsPerSoundFontGame);
  Keep(gJukeboxPanelAlpha);
  Keep(gJukeboxPanelAlpha2);
  Keep(gJukeboxAnimationSpeed);
  Keep(gJukeboxTextScheme);
  Keep(gJukeboxBackdrop);
  Keep(gJukeboxPanelPos);
  Keep(gJukeboxSongPath);
  // options/ArenaCameraOptions.h
  Keep(gTextureView);
  // options/ArenaCameraParts.h
  Keep(arena_options::gFrames);
  // options/ColorSampling.h
  Keep(gColorThreshold);
  Keep(gColorDeviation);
  Keep(gColorSamplingOn);
  Keep(gMouseThreshold);
  // options/ColourPage.h
  Keep(gColorButtonWasDown);
  // options/ControllerPointer.h
  Keep(gWheelResizesPointer);
  Keep(gPadPointerPos);
  // options/MenuScreens.h
  Keep(gSoundEffectOn);
  Keep(gPreviewSpinOn);
  Keep(gPreviewPhaseStart);
  Keep(gPreviewSpinTime);
  Keep(gPreviewRestTime);
  Keep(gPreviewPhaseTick);
  Keep(gGameTypeNames);
  Keep(gMenuActivityTimer);
  Keep(gPadPointerMoved);
  Keep(gOptionsDrawn);
  Keep(gPointerActivity);
  Keep(gChooserShowsChallenges);
  Keep(gTournamentSlot);
  Keep(gTournamentOn);
  Keep(gTournamentNameLength);
  Keep(gLetterKeyReady);
  Keep(gCardChooserSelection);
  Keep(gCardChooserReset);
  Keep(gCardforgePage);
  Keep(gDominoVariant);
  Keep(gDominoesSetupReset);
  // options/MusicOptions.h
  Keep(gSampleTiles);
  Keep(gSampleTileOrder);
  Keep(gSampleTileTurn);
  Keep(gSampleTileTimer);
  Keep(gSampleTileDue);
  Keep(gSampleTileNewOrder);
  Keep(gSampleTilesReset);
  Keep(gSampleFrameTimer);
  Keep(gSampleFrame);
  Keep(gPollJoystick);
  // options/OptionTiles.h
  Keep(gOptionTilesBuilt);
  Keep(gOptionTileArtPending);
  Keep(gSliderDummyInt);
  Keep(gSliderDummyFloat);
  Keep(gOptionTilesSkipped);
  // options/OptionsBrowser.h
  Keep(gTextEntryActive);
  Keep(gChallengeSavedCount);
  Keep(gOptionsBrowserPage);
  Keep(gOptionsTypingMode);
  Keep(gOptionsSlidersOn);
  Keep(gOptionsSortByName);
  Keep(gOptionGroupsReload);
  Keep(gOptionGroupEditMode);
  Keep(gOptionGroupHideSelected);
  Keep(gGameTypeViewOn);
  Keep(gGameTypeViewReturn);
  Keep(gHoveredCluster);
  Keep(gOptionDescSearchText);
  // options/ParticleTuning.h
  Keep(gParticleTab);
  // options/RaceChooser.h
  Keep(gRaceCategory);
  Keep(gRaceMenuReset);
  Keep(gRaceSelection);
  Keep(gFullScreenRace);
  Keep(gRaceSpeedClass);
  // options/SearchText.h
  Keep(gSearchText);
  // options/browser/OptionGroups.h
  Keep(gOptionGroupNames);
  // options/controls/ControllerPage.h
  Keep(gKeysetRowArmed);
  // options/controls/InputCapture.h
  Keep(gCaptureMouseArmed);
  Keep(gPadClickHeld);
  // options/controls/JoystickHotkeyPage.h
  Keep(gHotkeyDisplayMode);
  Keep(gHotkeyColumn);
  Keep(gArmedHotkeyRow);
  Keep(gHotkeyCellArmed);
  Keep(gHotkeyBlinkOn);
  Keep(gHotkeyBlinkTimer);
  // options/panel/OptionsPanel.h
  Keep(gOptionsPanelShown);
  Keep(gOptionsPanelFresh);
  Keep(gPanelListTab);
  Keep(gPanelListPage);
  Keep(gPanelSearchActive);
  Keep(gPanelShowDescription);
  Keep(gPanelModeList);
  Keep(gUltimateListPage);
  Keep(gLinesListPage);
  Keep(gTimeListPage);
  Keep(gPanelRuleSection);
  Keep(gLineupSizeDragged);
  Keep(gReshuffleDragged);
  // options/workshop/GameTypeWorkshop.h
  Keep(gWorkshopView);
  Keep(gWorkshopFileList);
  Keep(gWorkshopSelectedEntry);
  Keep(gWorkshopCurrentEntry);
  Keep(gWorkshopSwapSource);
  Keep(gWorkshopRenameEntry);
  Keep(gWorkshopNamingNew);
  Keep(gWorkshopOverrideOpen);
  // scenery/Bursts.h
  Keep(gBurstPowered);
  // scenery/LevelScenery.h
  Keep(gPendingAnimationMode);
  Keep(gFirstLevelLook);
  Keep(gSampleBobPending);
  Keep(gSharedBlend);
  Keep(gSharedBlendMode);
  Keep(gSharedBlendStrength);
  Keep(gSharedBlendSpeed);
  Keep(gPictureBlendMode);
  Keep(gPictureBlendStrength);
  Keep(gKeepFirstBlockStyle);
  Keep(gAlphaOn);
  Keep(gBurstClickArmed);
  Keep(gHoldLevelPicture);
  Keep(gLevelEditorOpen);
  Keep(gSceneryRedraw);
  Keep(gSceneryLoadOn);
  Keep(gNewShapeLoad);
  // scenery/TimedReload.h
  Keep(gSceneryLoadOn);
  Keep(gSceneryLoadMode);
  Keep(gSceneryLoadSeconds);
  Keep(gSceneryLoadCountdown);
  Keep(gSceneryLoadShown);
  Keep(gSceneryLoadHold);
  // scenery/editors/BlendOptionsPage.h
  Keep(gBlendTab);
  Keep(gBlendPreviewType);
  Keep(gBlendAllValue);
  Keep(gBlendUsedValue);
  Keep(gBlendPreviewAlpha);
  Keep(gBlendPreviewSpeed);
  Keep(gBlendPreviewRebuild);
  // scenery/editors/GridEditor.h
  Keep(gGridEditorStage);
  Keep(gGridEditorBlock);
  Keep(gGridEditorPressLatch);
  Keep(gGridEditorF1Latch);
  Keep(gGridEditorDragPending);
  // scenery/editors/LevelEditor.h
  Keep(gEditorMode);
  Keep(gHelpPage);
  Keep(gEditorPicture);
  Keep(gEditorFrame);
  Keep(gTitleEntryState);
  Keep(gTextEntryBuffer);
  Keep(gEditorHelpText);
  Keep(gEditorReloadPending);
  Keep(gThumbnailReload);
  Keep(gThumbnailsPaused);
  Keep(gEditorThumbnailLoaded);
  // scenery/editors/LevelList.h
  Keep(gLevelListCount);
  Keep(gEditorSelectedLevel);
  Keep(gLevelListPage);
  // scenery/editors/PicturePageControls.h
  Keep(gEditorLabelText);
  // scenery/editors/PictureSettings.h
  Keep(gSettingsPicture);
  Keep(gPictureFilterOn);
  Keep(gAlternateShown);
  Keep(gSettingsHudLocked);
  Keep(gPicturePanelHidden);
  Keep(gBlendPanelHidden);
  Keep(gFilterPanelHidden);
  Keep(gFilterPanelMode);
  // scenery/editors/SettingsWidgets.h
  Keep(settings_ui::gControlActive);
  // scenery/effects/ParticleSettings.h
  Keep(gParticleTime);
  Keep(gParticleSize);
  // scenery/effects/ParticleSettingsScreen.h
  Keep(gParticleSection);
  Keep(gParticleStepClock);
  // scores/Hud.h
  Keep(gHudLook);
  Keep(gSonavoxStripMode);
  Keep(gArenaStripMode);
  Keep(gHudEditShown);
  Keep(gHudEditTimer);
  Keep(gHudOptionsShown);
  Keep(gHudOptionsTimer);
  Keep(gHudQuietTimer);
  Keep(gHudSliderFlash);
  Keep(gHudAllHidden);
  Keep(gHudGrabbed);
  Keep(gHudPressed);
  Keep(gHudDragArmed);
  Keep(gHudGridOn);
  Keep(gHudIconTimer);
  Keep(gTitleShapeStepTimer);
  // scores/ModeRankings.h
  Keep(gRankingViewMode);
  Keep(gRankingViewScrolling);
  Keep(gRankingViewChallenge);
  Keep(gRankingViewFirst);
  Keep(gRankingNameArmed);
  Keep(gRankingNameTyping);
  // scores/NameEntry.h
  Keep(gLastEnteredName);
  Keep(gLastEnteredNameLength);
  Keep(gLastEnteredNameValid);
  // scores/PauseStats.h
  Keep(gStatsRowsBackdrop);
  Keep(gTitleShapeFrameTimers);
  Keep(gPauseTimeTotal);
  Keep(gPointerRect);
  // scores/ScoreOverlays.h
  Keep(gScoringDetailsPlayer);
  Keep(gSavedPictureBlends);
  Keep(gScoringPlayerNames);
  Keep(gScoringNameEditing);
  Keep(gScoringCountRows);
  Keep(gScoringDetailsEntry);
  Keep(gPictureEffectsOn);
  // scores/ScoreTables.h
  Keep(gTableGameType);
  // tablegames/CardTable.h
  Keep(gFullSizeCards);
  Keep(gDealSlideFrames);
  Keep(gCollectSlideFrames);
  Keep(gCheckersTurnDelay);
  Keep(gCheckersPulseRed);
  Keep(gCheckersPulseRedStep);
  Keep(gCheckersPulseBlue);
  Keep(gCheckersPulseBlueStep);
  // tablegames/CardforgeLibrary.h
  Keep(gCardforgeFolder);
  // tablegames/CardforgeSelect.h
  Keep(gCardforgeSelectedGame);
  // tablegames/cardforge/CardforgeEditor.h
  Keep(gCardforgeEditorReset);
  Keep(gCardforgeNewCount);
  Keep(gCardforgeNewX);
  Keep(gCardforgeNewY);
  Keep(gCardforgeNewSpacing);
  Keep(gCardforgeStepTimer);
  Keep(gCardforgeHoverStack);
  Keep(gCardforgeHoverCard);
  Keep(gCardforgeSelectedStack);
  Keep(gCardforgeEditorPage);
  Keep(gCardforgeRepositionPanel);
  Keep(gCardforgePanelX);
  Keep(gCardforgePanelY);
  Keep(gCardforgeAttributesPage);
  Keep(gCardforgeTitleEntry);
  Keep(gCardforgeTextEntry);
  Keep(gCardforgeEditedFile);
  // tablegames/cardforge/CardforgePlayer.h
  Keep(gCardforgePhase);
  Keep(gCardforgeRestart);
  Keep(gCardforgeHelpStack);
  Keep(gCardforgeDragging);
  Keep(gCardforgeDragSource);
  Keep(gCardforgeSingleCard);
  Keep(gCardforgeGrabOffset);
  Keep(gCardforgeThrow);
  Keep(gCardforgeBanner);
  Keep(gCardforgeBannerTimer);
  Keep(gCardforgeClear);
  Keep(gCardforgeEditRequest);
  // tablegames/cardforge/TextEntry.h
  Keep(gEnterTextCursor);
  // tablegames/ginrummy/GinRummy.h
  Keep(gGinPhase);
  Keep(gGinRestart);
  Keep(gGinNewMatch);
  Keep(gGinTurn);
  Keep(gGinComputerStep);
  Keep(gGinPlayerStep);
  Keep(gGinComputerDeadCount);
  Keep(gGinPlayerDeadCount);
  Keep(gGinDragging);
  Keep(gGinDragSource);
  Keep(gGinSingleCard);
  // tablegames/piles/Pile.h
  Keep(gSmallCardExtraWidth);
  // tumblix/Arena.h
  Keep(gBlockColorEnabled);
  Keep(gLineupFirst);
  Keep(gRefillCounter);
  Keep(gLineupLastSize);
  Keep(gLineupSizeTaken);
  Keep(gTargetAbove);
  // tumblix/ArenaLook.h
  Keep(gDrawArenaCells);
  Keep(gArenaSampleColor);
  Keep(gArenaSampleComplement);
  Keep(gArenaRandomColor);
  Keep(gColorDeviationReference);
  Keep(gClashBad);
  Keep(gClashGood);
  Keep(gShapesVisible);
  Keep(gArenaFilterPass);
  // tumblix/ArenaSounds.h
  Keep(gSavedEffectVolume);
  // tumblix/BlockSkins.h
  Keep(gSmallMode);
  Keep(gTitleShapesStyle);
  // tumblix/GameWorld.h
  Keep(gPlayFrozen);
  Keep(gPauseStatsCard);
  Keep(gPauseStatsPlayer);
  Keep(gPictureKeyCtrl);
  Keep(gGameOverPending);
  Keep(gSpeedLines);
  Keep(gRaceFreshTrack);
  Keep(gTurnStepAccumulator);
  Keep(gTurnStepCounter);
  Keep(gNeverEndTimer);
  Keep(gCamLatch);
  Keep(gCamDown);
  Keep(gCamFast);
  Keep(gCamDelay);
  Keep(gModeLines);
  Keep(gRaceGhostMode);
  // tumblix/QuickStart.h
  Keep(gQuickTumblixSeats);
  // tumblix/Rules.h
  Keep(gPlayPaused);
  Keep(gSkipCount);
  // The records and tables beside them, where they are plain data.
  KeepIfPlain(gCardforgeLibrary);
  // The two kinds in this part go back at different times: records that are rebuilt in
  // BuildRecordsAgain, copied ones in the loop after it. While a rebuilt record is constructed,
  // the plain globals may therefore still hold a test's values, so its constructor should not
  // depend on them.
  KeepIfPlain(gScreenRect);
  KeepIfPlain(gMouseState);
  KeepIfPlain(gJoyState);
  KeepIfPlain(gOptionTiles);
  KeepIfPlain(gTransitionZoom);
  KeepIfPlain(gScreenFilterCatalogue);
  KeepIfPlain(gFilterDefinitions);
  KeepIfPlain(gFilterSlotParams);
  KeepIfPlain(gGameInfo);
  KeepIfPlain(gArenaEmitters);
  KeepIfPlain(gGameTypeImage);
  KeepIfPlain(gGameTypeSaveImage);
  KeepIfPlain(gGameTypeBackupImage);
  KeepIfPlain(gGameTypeFiles);
  KeepIfPlain(gQuorvelFiles);
  KeepIfPlain(gScoreTable);
  KeepIfPlain(gRankingStaging);
  KeepIfPlain(gHudPanels);
  KeepIfPlain(gHudMetrics);
  KeepIfPlain(gHudFrame);
  KeepIfPlain(gGameTypeNameTyping);
  KeepIfPlain(gMiniNameTyping);
  KeepIfPlain(gRacingNewNameTyping);
  KeepIfPlain(gRacingKeptNameTyping);
  KeepIfPlain(gPostGameList);
  KeepIfPlain(gBrowser);
  KeepIfPlain(gSessionStats);
  KeepIfPlain(gSessionScoring);
  KeepIfPlain(arena_options::gLooks);
  KeepIfPlain(gOptionTable);
  KeepIfPlain(gBrowserTheme);
  KeepIfPlain(gHotkeyTable);
  KeepIfPlain(gPadBindingBlocks);
  KeepIfPlain(panel::gColours);
  KeepIfPlain(gSharedBlendColors);
  KeepIfPlain(gBlendClipboard);
  KeepIfPlain(gBlendRowClipboard);
  KeepIfPlain(gEditorLevelImage);
  KeepIfPlain(gPictureClipboard);
  KeepIfPlain(gLevelList);
  KeepIfPlain(settings_ui::gColours);
  KeepIfPlain(gBlackjack);
  KeepIfPlain(gCardArenaSettings);
  KeepIfPlain(gBlackHole);
  KeepIfPlain(gCalculation);
  KeepIfPlain(gGolf);
  KeepIfPlain(gPyramid);
  KeepIfPlain(gSolitary);
  KeepIfPlain(gCardforgeClipboard);
  KeepIfPlain(gSpades);
  KeepIfPlain(gAcesHigh);
  KeepIfPlain(gPoker);
  KeepIfPlain(gPokerBanner);
  KeepIfPlain(gTournamentSave);
  KeepIfPlain(gRaceRun);
  KeepIfPlain(gClonkit);
  KeepIfPlain(gEditorDrag);
  KeepIfPlain(gEditorLevel);
  KeepIfPlain(gEditorBoard);
  KeepIfPlain(gEditorClipboard);
  KeepIfPlain(gVeloxa);
  KeepIfPlain(gArenaBrickLevel);
  KeepIfPlain(gSongInfo);
  KeepIfPlain(gJukeboxAudioOptions);
  KeepIfPlain(gSongListShown);
  // The play clock, the step view, the text field and the press that a
  // screen used up; the sources of the clock and the waits (tests put in
  // their own).
  Keep(gPlayClock);
  // Keep and not KeepIfPlain: if one of these types stops being trivially copyable the build
  // fails, where KeepIfPlain would quietly turn to rebuilding it.
  Keep(gStepView);
  Keep(gTextFieldTyping);
  Keep(gPressUsedUp);
  KeepIfPlain(gOverlayPress);
  Keep(gEditorLevelNumberChosen);
  Keep(gEditorChosenLevelNumber);
  Keep(gQuickStartChecked);
  // A source that a test put in stays in place through the release and the rebuilding unless one
  // of those steps changes it, and goes when this entry is copied back. What it refers to must
  // remain usable until then, not end with the test.
  Keep(gCounterSource);
  Keep(gWaitSource);
  KeepIfPlain(gListTiles);
  KeepIfPlain(gCellSprites);
  // The sprites and surfaces the start-up makes, let go of above: their
  // records go back to empty.
  KeepIfPlain(gCircleBob);
  // The start bytes are only good if recording came before the start-up made these. Recorded
  // later, they would name surfaces that the reset has let go of, and each test would begin with
  // dead pointers.
  KeepIfPlain(gArenaPanelBobs);
  KeepIfPlain(gSidePanelBobs);
  KeepIfPlain(gSmallKeyBob);
  KeepIfPlain(gPreviewBob);
  KeepIfPlain(gBackdropBob);
  KeepIfPlain(gWidePanelBob);
  KeepIfPlain(gKeyedScreenBob);
  KeepIfPlain(gLastWorkBob);
  KeepIfPlain(gArrowBobs);
  KeepIfPlain(gEditorThumbnails);
  KeepIfPlain(gBlendPreviewBob);
  KeepIfPlain(gSeatTags);
  KeepIfPlain(gFilterBob);
  KeepIfPlain(gPanelTexture);
  KeepIfPlain(gScreenBob);
  KeepIfPlain(gTransitionZoomBob);
  KeepIfPlain(gLetterBobs);
  KeepIfPlain(gGlyphBobs);
  KeepIfPlain(gDigitBob);
  KeepIfPlain(gEdgeBobH);
  KeepIfPlain(gEdgeBobV);
  KeepIfPlain(gPointerBob);
  KeepIfPlain(gPadPointerBob);
  KeepIfPlain(gPadPointerBigBob);
  Keep(gPanelBob);
  Keep(gGuideBobs);
  Keep(gPadPointerLens);
  Keep(gCards);
  // What the start-up points at: the state the screens follow and the
  // static objects it wires together.
  Keep(gScreenSwipe);
  Keep(gAlphaWorkSurface);
  Keep(gCardforgeGamePath);
  // Keeps the pointer, not the rules behind it. Those get their start values in
  // RebuildStaticObjects, which fills the old record and hands its address back, so this entry
  // changes something only if a test had pointed the arena at another record.
  Keep(gArena.settings);
  // From here on the entries lie inside objects that RebuildStaticObjects constructs again.
  // Building in place keeps the noted addresses valid, but the constructors may write these
  // members too, so the copy has to come after them.
  Keep(gGameWorld.arena);
  Keep(gLevelScenery.arena);
  Keep(gFrontEnd.levelScenery);
  Keep(gFrontEnd.arena);
  Keep(gFrontEnd.player);
  Keep(gMenuScreens.levelScenery);
  Keep(gMenuScreens.frontEnd);
  Keep(gMenuScreens.arena);
  Keep(gMenuScreens.inlineSeats);
  Keep(gCardTable.frontEnd);
  Keep(gCardTable.menuScreens);
  // The screen the program is on and the in-game menu.
  Keep(gArena.screenState);
  // Only the members named here are copied; the rest of gFrontEnd is as its constructor leaves it.
  // Static storage is zeroed before the first construction, but placement new does not clear it
  // for a class with a constructor of its own. A member that such a constructor leaves unset, and
  // that should start at zero, needs an entry.
  Keep(gFrontEnd.inGameMenuOpen);
}

}  // namespace

// Call once, before the first reset and before the start-up. A second call would add every entry
// again with the bytes of that moment, and since later entries decide, resets would return to the
// state at the second call. Records would also be rebuilt twice in each reset.
void RecordStartState() {
  RecordProcessState();
  gStartRandom = plat::RandomSeedNow();
  KeepSharedWords();
}

// While this runs the globals are destroyed, built without their links and only then wired up
// again, so no other thread may use them, and a pointer a test took to something a rebuilt object
// owned is stale afterwards. Pointers to the globals themselves stay good.
void ResetSharedState() {
  PutProcessStateBack();
  // Input from the tests' injection ends with the test that made it.
  plat::EndInputInjection();
  // What the start-up makes and the way out lets go of: sprites, shapes,
  // the display, the input layer, the controllers and the music.
  ReleaseGameResources();
  // The jukebox's streams, song choice and panels; the music library, built
  // once a run.
  ResetJukeboxPlayback();
  ResetJukeboxSongChoice();
  ResetJukeboxPanels();
  // Neither of these two has an entry in KeepSharedWords, so without the clearing what one test
  // put in them could still be there in the next.
  gMusicFolders.clear();
  gSongFavs.clear();
  // The Clonkit levels found unloadable and reported, once a run.
  gClonkitLevelsFailed.reset();
  gClonkitLevelsReported.reset();
  // The stored copy of the play state and the effects' own random sequence.
  ForgetStoredPlayState();
  // Starts from the state a newly made RandomState has, not from a recorded one, so the effects
  // draw the same sequence in each test. The shared sequence further down goes back to the
  // recorded seed instead.
  SeedEffectRandom(plat::RandomState{}.state);
  // After the release above, which works on the objects as the test left them, and before the loop
  // below, which writes into members of these objects.
  RebuildStaticObjects();
  BuildRecordsAgain();
  // Has the last word on plain values: a release function or a constructor above may write to a
  // kept global, and that is overwritten here. A step that is added later and touches kept values
  // belongs above this loop.
  for (const KeptValue& v : KeptValues()) {
    if (v.bytes.empty()) {
      // An int that was 0 at the start and is 7 now has an empty copy and a size of 4, so its four
      // bytes are cleared. One that was 7 and is 0 now takes the other branch and gets its four
      // bytes from the copy.
      std::memset(v.where, 0, v.size);
    } else {
      std::memcpy(v.where, v.bytes.data(), v.size);
    }
  }
  // The shared random sequence where the first test found it.
  plat::SeedRandom(gStartRandom);
  // The pixel loops in the widest form the processor runs.
  plat::UsePixelLoops(plat::WidestPixelLoops());
}

}  // namespace testsupport
