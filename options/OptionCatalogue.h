#pragma once
// The rows of the option catalogue and the live variables they name.
#include <cstdint>

enum OptionTargetKind : int32_t {
  OptionTargetWord,                // word index of the live GameTypeSettings
  OptionTargetSoundEffect,         // gSoundEffectOn[index]
  OptionTargetErrorRow,            // the Arena's error row
  OptionTargetColumns,             // Arena::columns
  OptionTargetArenaScreenX,        // LevelScenery::arenaScreenX
  OptionTargetAiWeight,            // Arena::aiWeights[index]
  OptionTargetParticle,            // word index of Arena::particleParams[0]
  OptionTargetScore,               // gScoreTable entry index
  OptionTargetNewShapeLoad,        // gNewShapeLoad
  OptionTargetSeatMaxSpeed,        // of the seat GameWorld::seats[index] names
  OptionTargetSeatMinSpeed,
  OptionTargetSeatGhostAmount,
  OptionTargetSeatSpeedBehaviour,
};

struct OptionTarget {
  OptionTargetKind kind;
  int index;
};

struct OptionRow {
  int slot;
  const char* name;
  const char* description;
  int32_t kind;
  OptionTarget target;
  float minimum, maximum;
  int32_t category;
  int32_t cluster;
};

constexpr int kLineupOptionCount = 20;  // slots 18..37, made in a loop

// The catalogue's fixed rows (every slot but the lineup slots), in build order.
int OptionCatalogueRows(const OptionRow** rows);
// The live variable a target names now; nullptr when it does not exist (a
// seat that is not made yet, an index out of range).
void* ResolveOptionTarget(OptionTarget target);
