#pragma once

// Orders a system's particles for drawing: by view depth (most distant
// first) or by remaining lifetime. Sort keys are integers, so particles whose
// depths or lifetimes differ by less than 1/40000 may compare equal.

#include "Runtime/Math/Matrix4x4.h"

class ParticleChannels;

enum ParticleSystemSortMode
{
    kParticleSortNone = 0,
    kParticleSortByDistance = 1,
    kParticleSortOldestInFront = 2,
    kParticleSortYoungestInFront = 3
};

// modelView is read only when sorting by distance.
void SortParticles(ParticleChannels& particles, const Matrix4x4f& modelView, int sortMode);
