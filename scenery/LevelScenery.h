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

// While 1 the level scenery makes no timed change of the level picture (the
// post-game score screen holds it every frame, the option screens too).
extern uint32_t gHoldLevelPicture;
// 1 while the level editor is open over the paused game.
extern uint32_t gLevelEditorOpen;
// 1: loading a level picks a new random block style and reloads the block
// graphics ("New Shape Load"); kept in the last-run record.
extern uint32_t gNewShapeLoad;
