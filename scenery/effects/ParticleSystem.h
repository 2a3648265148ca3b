#pragma once
// The pixel trail of one falling shape: each frame the system photographs
// the shape's sprite, spawns particles from its non-black pixels, moves,
// recolours, turns and kills them and draws them as pixels, sticks or tiny
// rotated shapes. A transfer turns the particles into homing particles that
// fly to another shape's pixels and rebuild it there.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "engine/Display.h"
#include "scenery/ParticleParams.h"

struct BOB;

// Plots one RGB565 pixel blended with `alpha` (255 and above: stored) when
// it lies inside gScreenRect, row 0 and column 0 excluded. Returns 1 when
// plotted, 0 when clipped. Defined here, so that the pixel effects' loops
// take it inline.
inline int PlotBlend565(int x, int y, uint16_t colour, uint16_t* pixels, int pitchBytes, int alpha) {
  if (!pixels || x < 1 || y < 1 || x >= gScreenRect.right || y >= gScreenRect.bottom) return 0;
  uint16_t* p = pixels + static_cast<ptrdiff_t>(pitchBytes / 2) * y + x;
  if (alpha >= 255) {
    *p = colour;
    return 1;
  }
  const int a = std::max(alpha, 0);
  const int q = a / 4;
  const uint16_t d = *p;
  auto mix = [&](int dc, int sc, int mask) {
    const int product = (sc - dc + 64) * a;
    return (dc + (product >= 0 ? product / 256 : -((-product) / 256)) - q) & mask;
  };
  const int r = mix(d >> 11, colour >> 11, 31);
  const int g = mix((d >> 5) & 63, (colour >> 5) & 63, 63);
  const int b = mix(d & 31, colour & 31, 31);
  *p = static_cast<uint16_t>((r << 11) | (g << 5) | b);
  return 1;
}

// Writes the default tuning into a record (END_COLOR_DENSITY untouched).
void SetDefaultParticleParams(ParticleParams* record);

// Trivial, so that a system's table of them costs nothing until used; a
// particle made on its own starts from ShapeParticle{}.
struct ShapeParticle {
  uint8_t active;
  float x, y;
  float vx, vy;
  float alpha;
  float size;
  float life;
  uint16_t colour;
  uint16_t pixelColour;
  int32_t group;
  uint8_t homing;
  int32_t srcRow, srcCol;
  float form;
  int32_t shapeIndex;
  uint8_t endRed, endGreen, endBlue;
  uint8_t red, green, blue;
  int32_t numStartColorBlocks;
  float lifespan;
  float angle;
};

// Where the shape's picture is on the screen this frame.
struct ParticlePieceState {
  int32_t box1Left = 0, box1Top = 0, box1Right = 0, box1Bottom = 0;
  int32_t box2Left = 0, box2Top = 0, box2Right = 0, box2Bottom = 0;
  int32_t wrapLeft = 0, wrapRight = 0;
  int32_t part1X = 0, part1Y = 0, part2X = 0, part2Y = 0;
  uint32_t hasPart2 = 0;
  int32_t view[10] = {};
};

struct ParticlePoint {
  int32_t row, col, part;
};

class ParticleSystem {
 public:
  static constexpr int kRows = 100;
  static constexpr int kCols = 120;
  static constexpr int kSlots = kRows * kCols;

  // A system with its tables cleared.
  ParticleSystem();
  // A system in static storage, which starts cleared to zero before any
  // constructor runs: only the settings that are not zero are written, so
  // the large tables below cost nothing until a shape uses them.
  enum StaticStorage { kInStaticStorage };
  ParticleSystem(StaticStorage);
  virtual ~ParticleSystem();

  // Copies the record into `params` (END_COLOR_DENSITY aside); null: nothing.
  void ApplyParams(const ParticleParams* record);
  // One whole frame: photograph, spawn (0 drift, 1 spin), update, draw.
  int Tick(Surface* surface, const BOB* shapeBob, const ParticlePieceState& state, float xv, int spawnMode);
  void Update(int group);
  void Draw(Surface* surface, int group);
  // Update and Draw in one pass over the particles: each particle is drawn
  // as soon as it has moved, in the order Draw draws them, so the pixels are
  // those of Update followed by Draw.
  void UpdateAndDraw(Surface* surface, int group);
  // Counts the live slots (and finds again where they lie).
  int CountLive();
  // Turns the particles into homing particles flying to `target`'s shape
  // (which may be this system); tops the system up first. Returns 1.
  int TransferFrom(ParticleSystem* target);
  // Every live particle: life a quarter, falling faster; returns 1.
  int DampAll();

  int LocatePart(int row, int col) const;
  void BuildSourcePoints();
  bool PickRandomPoint(int* row, int* col, int* part);
  bool NextTargetPoint(int* row, int* col, int* part);
  void Spawn(int mode);
  int SpawnFromLanding(int group);
  ShapeParticle MakeParticle(float x, float y, float vx, float vy, uint16_t colour);
  bool AddParticle(const ShapeParticle& particle);
  void ChooseParticleForm(int size, float* form, int32_t* shapeIndex);
  void DrawParticleShape(uint16_t* pixels, int pitchBytes, const ShapeParticle& p);
  // Screen position of picture pixel (row, col) of `part` in a piece state.
  static void PartPosition(const ParticlePieceState& s, int part, int row, int col, float* x, float* y);

  ParticlePoint targetQueue[kSlots];  // cleared by the constructors
  int32_t targetQueueCount = 0;
  ParticleSystem* target = nullptr;
  float transferTimer = 0.0f;
  uint8_t keepShape = 0;
  int32_t horizontalDir = 0;
  uint8_t directionLock = 0;
  int32_t verticalSign = -1;
  float colourChangeThreshold = 0.5f;
  ParticleParams params{};
  int32_t cellSize = 20;
  int32_t previousView[10] = {};
  ParticlePieceState pieceState;
  ParticlePieceState landingState;
  uint16_t picture[kRows][kCols];
  uint16_t endColour = 0;
  float lastLifespan = 35.0f;
  int32_t liveCount = 0;
  int32_t liveCap = 1000;
  ShapeParticle particles[kRows][kCols];
  ParticlePoint sourcePoints[kSlots];
  int32_t sourcePointCount = 0;

 private:
  // Update, handing every particle still live after its move to
  // visit(particle, slot, turn), turn being the frame's step of the angles.
  // Defined in ParticleUpdate.h, for the particle code only.
  template <class Visit>
  void UpdateVisiting(int group, Visit&& visit);

  int32_t targetQueueHead = 0;
  // Slots below freeHint are all live; none at or above highWater is. Both
  // are worked out again by CountLive, so a slot written directly is found
  // from the next count on.
  int32_t freeHint = 0;
  int32_t highWater = 0;
  // For each slot, where its particle's angle was found in the drawing's
  // table of turned angles (0: nowhere), so that the next frame finds the
  // next angle beside it. Only a hint: every find checks the angle itself.
  uint32_t angleHints[kSlots];
  // What the picture and the source points were last made from, so that a
  // tick whose shape picture and parts have not changed makes neither
  // again: the captured frame (serial, generation, the sprite's size) and
  // the parts' boxes with the count of points they gave.
  bool pictureHeld_ = false;
  uint64_t pictureSerial_ = 0;
  uint64_t pictureGeneration_ = 0;
  int32_t pictureWidth_ = 0, pictureHeight_ = 0;
  bool pointsHeld_ = false;
  ParticlePieceState pointsState_;
  int32_t pointsCount_ = 0;
};

constexpr int kParticleSystemCount = 36;

// One particle system per shape: 9i for main shape i, 9i+1..9i+8 for its
// ghosts.
extern ParticleSystem gParticleSystems[kParticleSystemCount];
