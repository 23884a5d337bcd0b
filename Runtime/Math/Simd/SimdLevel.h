#pragma once

// Which body the kernels of this folder run: the vector unit or the plain
// loops that give bit-identical results. Tests and benchmarks force a level.

enum class SimdLevel
{
    kPlain,
    kSSE2,
};

// The best level this processor offers.
SimdLevel GetBestSimdLevel();
SimdLevel GetSimdLevel();
void SetSimdLevel(SimdLevel level);
