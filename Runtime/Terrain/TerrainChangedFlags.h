#pragma once

// What a terrain data tells its users through "OnTerrainChanged"; every
// message carries exactly one of these.
enum TerrainChangedFlags
{
    kHeightsChanged = 1,
    kTreeInstancesChanged = 2,
    kHeightsChangedLodDelayed = 4,
    kPrototypesChanged = 8,
    kDetailLayerChanged = 16,
    kTerrainDataDestroyed = 256,
};
