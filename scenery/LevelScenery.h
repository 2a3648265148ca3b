#pragma once
// The level pictures, animations and scrolling layers behind the arena games,
// and the particle systems attached to the shapes.
class LevelScenery {
 public:
  virtual ~LevelScenery() = default;
  // Draws the level pictures, bursts and layers behind the arena or screen.
  int Render(int flag, int layer);
};

class ParticleSystem {
 public:
  virtual ~ParticleSystem() = default;
};

constexpr int kParticleSystemCount = 36;
