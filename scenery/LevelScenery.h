#pragma once
// The level pictures, animations and scrolling layers behind the arena games,
// and the particle systems attached to the shapes.
#include <cstdint>

class LevelScenery {
 public:
  virtual ~LevelScenery() = default;
  // Set when play is left: the level's own sounds start again at its next render.
  uint32_t soundRestart[3] = {};
  // Screen x in pixels of the game arena kept with the level ("Game Arena
  // X-Position"); play places the arena there.
  int32_t arenaScreenX = 260;
  // 0..4 a built-in level (4: one whose backdrop value the game-type
  // set-ups reset), 10 a picture level, 11 the space backdrop only; callers
  // set it (and gLevelNumber) before LoadLevel.
  uint32_t levelKind = 0;
  int32_t backdropValue = 0;  // the loaded level's backdrop value
  // The loaded picture level's name, as the level hotkey's notice shows it.
  char levelName[64] = {};

  // Draws the current level's pictures behind the arena; returns 1.
  int Render(int mode, int flags);
  // Frees one picture (or every picture with -1); returns 1.
  int FreeLevel(int unused, int picture);
  // Loads a level, or with selector -1 one picture of the current level again.
  int LoadLevel(int selector, int unused, int picture, int flags);
  // The pictures of the loaded level and word `word` of picture `picture`'s
  // record (0 outside the pictures).
  int PictureCount() const;
  int32_t PictureWord(int picture, int word) const;
  // The level's name as the level hotkey's notice shows it: a picture
  // level's own name, "Waterfall", "Cave" or "Texture"; nullptr for other
  // kinds, whose notice keeps the text it has.
  const char* NoticeName() const;
  // Draws the scenery scaled into a rectangle; returns 1.
  int DrawPreview(int x, int y, int width, int height, int a, int b, int c);
};

class ParticleSystem {
 public:
  virtual ~ParticleSystem() = default;
  // Fades every particle out where it is; returns 1.
  int DampAll();
  // Takes over the particles of `source` (a shape handed to another seat);
  // returns 1.
  int TransferFrom(ParticleSystem* source);
};

constexpr int kParticleSystemCount = 36;

// The level scenery behind the arena games, and one particle system per shape.
extern LevelScenery gLevelScenery;
extern ParticleSystem gParticleSystems[kParticleSystemCount];

// Draws the level scenery as a backdrop; returns 1.
int DrawSceneryBackdrop();

// 1 while the level editor is open over the paused game.
extern uint32_t gLevelEditorOpen;
// Raised when an overlay over the play screen closes: the renderer draws
// the level's pictures and effects whole again.
extern uint32_t gSceneryRedraw;
// The picture settings' "Load" switch (0 "Load: Off"); kept in the last-run
// record.
extern uint32_t gSceneryLoadOn;
// 1: loading a level picks a new random block style and reloads the block
// graphics ("New Shape Load"); kept in the last-run record.
extern uint32_t gNewShapeLoad;
