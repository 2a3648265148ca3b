// The particle systems that ride on the shapes. No particle is emitted yet,
// so there is nothing to fade or to carry over: both operations leave the
// system as it is until the emitters fill it.
#include "scenery/LevelScenery.h"

int ParticleSystem::DampAll() { return 1; }

int ParticleSystem::TransferFrom(ParticleSystem*) { return 1; }
