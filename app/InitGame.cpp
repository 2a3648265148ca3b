// The start-up sequence: brings every subsystem from its constructed, empty
// state to the main menu, in order. Steps of subsystems that are not built
// yet are named where they belong and join as their owners arrive.
#include <algorithm>
#include <cstring>

#include "app/HintBubbles.h"
#include "app/Shell.h"
#include "app/Startup.h"
#include "app/Statics.h"
#include "arcade/Tournament.h"
#include "common/AssetScans.h"
#include "common/FrontEnd.h"
#include "common/LevelTables.h"
#include "common/ScreenStates.h"
#include "engine/BitmapFont.h"
#include "engine/BoxFrames.h"
#include "engine/Display.h"
#include "engine/FrameTiming.h"
#include "engine/GameControllers.h"
#include "engine/Input.h"
#include "engine/Transition.h"
#include "engine/filters/FilterCatalogue.h"
#include "jukebox/jukebox.h"
#include "options/MenuScreens.h"
#include "options/OptionTable.h"
#include "options/controls/HotkeyTable.h"
#include "options/controls/PadBindings.h"
#include "platform/Memory.h"
#include "platform/Random.h"
#include "platform/Window.h"
#include "scenery/editors/LevelList.h"
#include "scenery/effects/EffectRandom.h"
#include "scenery/effects/ParticleSystem.h"
#include "scores/EntryRecord.h"
#include "scores/SessionTotals.h"
#include "tumblix/GameTypeImage.h"

namespace {

// The front end's own Player, made at its first use and kept for the run.
Player& FrontEndPlayer() {
  static Player player;
  return player;
}

}  // namespace

void SetDefaultPointerBindings() {
  // Entries 0..6 of each player's pad-binding block: the right stick, the
  // two triggers and the right shoulder of the player's own controller.
  SetDefaultPadBindings();
}

void AttachParticleSystems(GameWorld& world) {
  for (int p = 0; p < 4; ++p) {
    Player* shape = world.players[p];
    if (!shape) continue;
    shape->particles = &gParticleSystems[9 * p];
    for (int g = 0; g < 8; ++g) {
      if (shape->ghosts[g]) shape->ghosts[g]->particles = &gParticleSystems[9 * p + 1 + g];
    }
  }
  Arena* arena = world.arena ? world.arena : &gArena;
  for (ParticleParams& record : arena->particleParams) SetDefaultParticleParams(&record);
}

int InitGameState() {
  GameTypeSettings& s = *gArena.settings;
  // 1. Processors, pointer bindings, the stopwatch named "Current".
  SetCpuAffinity();
  SetDefaultPointerBindings();
  InitTimerRecord(&gPlayClock, "Current");

  // 2 to 4. The random looks of the seats and the arena, and the arena's
  // animation defaults.
  s.DrawStartupLooks();
  RefreshLevelList();

  // 5. Every sound effect on; the reference frame rate; the jukebox panel's
  // looks.
  for (uint32_t& on : gSoundEffectOn) on = 1;
  s.referenceFrameRate = 30.0f;
  gSongsPerSoundFontGame = 2;
  gJukeboxPanelAlpha = 145;
  gJukeboxPanelAlpha2 = 175;
  gJukeboxTextScheme = 5;  // white text: it reads on the dark backdrop at every colour of the cycles
  gJukeboxBackdrop = 0;
  gJukeboxAnimationSpeed = static_cast<float>(plat::Random() % 30);

  // 6. Option tiles and the option table; display defaults.
  gFrontEnd.BuildOptionTiles();
  BuildOptionTable();
  InitHotkeyTable();
  gArena.InitScreenEmitters();
  s.arenaFilterOn = 1;
  s.arenaFilter = 0;
  s.rowClearShatter = 1;
  s.landingShatter = 1;

  // 7. Particle systems of the shapes.
  AttachParticleSystems(gGameWorld);

  // 8. The game mode.
  gArena.SetGameMode(GameModeArcade);
  s.shadowWhileWrapped = 1;

  // 9. The game-type and Quorvel file lists.
  ListGameTypeFilesAtStart();
  ListQuorvelFilesAtStart();
  return 1;
}

int InitGame(int) {
  // The heap set up for the pictures loaded below.
  plat::PrepareHeap();

  // 1. The random generators, seeded by the clock: the shared one and the
  // effects' own (the screen emitters' colours), so that no two runs start
  // alike.
  StartClock();
  plat::SeedRandom(gClockStart);
  SeedEffectRandom(gClockStart);
  InitClientSize();

  // 2. The blend-mode names and the filter catalogues.
  InitBlendModeNames();
  InitFilterCatalogue();

  // 3. The asset-folder scans.
  ScanShapeSets();
  ScanLevelSets();
  ScanCardforgeGames();

  // 4. The display; 5. input and the timers.
  InitDirectDraw(static_cast<int>(800 * gUiScale), static_cast<int>(600 * gUiScale), 16, gWindowed);
  InitDirectInput();
  InitKeyboard();
  InitMouse();
  InitJoystick(-256, 256, -256, 256, 10);
  InitTimers();

  // 6. The game-type defaults; the first screen is the main menu. The
  // screen transitions follow the live "Screen Swipe" word.
  SetGameTypeDefaults(*gArena.settings);
  gScreenSwipe = &gArena.settings->screenSwipe;
  gArena.screenState = ScreenMainMenu;

  // 7. The lineup from scratch.
  gArena.RefillLineup(0);

  // 8. Volumes.
  gMusicVolume = 0.5f;
  gArena.effectVolume[0] = 0.2f;
  for (int i = 1; i < 8; ++i) gArena.effectVolume[i] = 0.15f;

  // 9. The HUD's default layout (the last-run record may replace it); no
  // hint bubble shows at start.
  gGameWorld.ResetHudLayout();
  for (float& t : gHintTimers) t = 500.0f;

  // 10. Game controllers.
  InitGameControllers();

  // 11. The Clonkit tournament.
  LoadTournamentSave("CKTournSave.ckt");

  // 12. A level-scenery word.
  plat::Random();

  // 13. Glyphs, box frames, the sine tables and the first font.
  LoadGlyphBobs();
  gBoxFrames.SetEdgeBobs();
  gBoxFrames.AllocItems();
  BuildSinCosTables();
  gFontA.UseLetterBobs();
  gFontA.InitMeasuredGlyphs();
  gFontA.InitFixedGlyphs();

  // 14. The first shape; the screen art of the menus.
  gArena.NextShape();
  gMenuScreens.LoadScreenArt(1, 1);

  // 15. The GameWorld learns the arena and makes its Players.
  plat::Random();  // the arena's fallback HUD colour
  gGameWorld.arena = &gArena;
  gGameWorld.LoadAssets();

  // 16. The front end's own Player: a copy of the first main shape, with the
  // one-cell token shape.
  if (gGameWorld.players[0]) {
    Player& own = FrontEndPlayer();
    own = *gGameWorld.players[0];
    own.SpawnShape(8, 1);
    gFrontEnd.player = &own;
  }

  // 17. The block style and its graphics.
  gArena.blockStyle = plat::Random() % 7;
  gArena.LoadBlockGraphics(0);

  // 18. The menu screens learn the Players, the front end, the arena and the
  // level scenery; their label font, their art and their default keys.
  gMenuScreens.frontEnd = &gFrontEnd;
  gMenuScreens.arena = &gArena;
  gMenuScreens.levelScenery = &gLevelScenery;
  for (int i = 0; i < 4; ++i) gMenuScreens.players[i] = gGameWorld.players[i];
  gMenuScreens.windowedFlag = gWindowed;
  gMenuScreens.SetUpTextFont();
  gMenuScreens.LoadOptionsArt();
  gMenuScreens.SetDefaultKeys();

  // 19. No sound requests are pending.
  for (int w = 31; w <= 50; ++w) gArena.settings->WriteWord(w, 0);
  for (int w = 17; w <= 26; ++w) gArena.settings->WriteWord(w, 0);

  // 20. The level scenery learns the arena and the level in force; the
  // arena's geometry is set before the first load, whose arena rectangle
  // needs it.
  gLevelScenery.arena = &gArena;
  gLevelScenery.levelKind = gLevelKinds[std::clamp(gLevelNumber, 0, kMaxLevels - 1)];
  gLevelScenery.SetArenaGeometry();
  gLevelScenery.LoadLevel(-1, 0, -1, nullptr);

  // 21. The high-score tables, in the folder "hs" (made here, so that the
  // first name entered has somewhere to be kept). A game-type name entry
  // that a run cut short between its bank and its statistics file is
  // finished from its record, so that every row has its players' records
  // beside it again.
  DataFiles::MakeScoreFolder();
  gDataFiles.LoadHighScores("hs/HighScore.zel", gFrontEnd.scoreTables);
  gDataFiles.LoadHighScores("hs/HighScoreNo.zel", gFrontEnd.modifiedScoreTables);
  FinishCutNameEntries(gFrontEnd);
  gDataFiles.LoadMiniHighScores("hs/MiniHighScore.zel", gFrontEnd.miniScoreTables);
  std::memset(gFrontEnd.racingScoreTables, 0, sizeof gFrontEnd.racingScoreTables);
  gDataFiles.LoadRacingHighScores(gFrontEnd.racingScoreTables);

  // 22. The menu screens learn the four seats, and each seat shows player
  // tag i of the option art; every seat takes its key set while word 15 is 4,
  // then word 15 is 1.
  for (int i = 0; i < 4; ++i) {
    gMenuScreens.playerControls[i] = gGameWorld.seats[i];
    if (gGameWorld.seats[i]) gGameWorld.seats[i]->tagBob = &gMenuScreens.playerTags[i];
  }
  gMenuScreens.inlineSeats = gGameWorld.inlineSeats;
  gArena.settings->humanSeats = 4;
  gMenuScreens.ApplyKeysets();
  gArena.settings->humanSeats = 1;

  // 23. The front end: its art, fonts and frame sets; the table frames.
  gFrontEnd.levelScenery = &gLevelScenery;
  gFrontEnd.arena = &gArena;
  gFrontEnd.uiScale = gUiScale;
  gFrontEnd.LoadPointerArt();
  gFrontEnd.LayoutTableFrame();

  // 24. The start-up sprites.
  CreateStartupSprites();

  // 25. The card table: its cards, textures, card arena and chooser titles.
  gCardTable.frontEnd = &gFrontEnd;
  gCardTable.menuScreens = &gMenuScreens;
  gCardTable.Init();

  // 26. No system cursor; no challenge, no scoring sums and no game chosen.
  plat::ShowSystemCursor(false);
  gArena.challengeActive = 0;
  std::memset(&gSessionScoring, 0, 32 * sizeof(int32_t));
  gGameWorld.gameTypeToStart = 0;

  // 27. The start game type; the letter glyphs of direct text.
  gGameWorld.SelectGameType(34, 3);
  gMenuScreens.BuildGameTypeNames(-1);
  BuildLetterBobs();

  // 28. Late settings and the filter sprites.
  {
    const float late[3] = {20.0f, 1.0f, 9.0f};
    for (int i = 0; i < 3; ++i) {
      int32_t bits;
      std::memcpy(&bits, &late[i], 4);
      gArena.settings->WriteWord(108 + i, bits);
    }
  }
  CreateFilterSprites();

  // 29. The game state.
  InitGameState();

  // 30. The last run's record, when there is one.
  ReadGameInfoAtStart("Game_Info.zif");

  // 31. Music.
  InitJukebox();

  // 32. Key sets 0..3 into players 0..3.
  for (int p = 0; p < 4; ++p) gMenuScreens.CopyKeysetBindings(&gMenuScreens.keysets[p], p, 0);

  // 33. The user's levels and the space art.
  ScanUserLevelsAndSpaceArt();
  return 1;
}
