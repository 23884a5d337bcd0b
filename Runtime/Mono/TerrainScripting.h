#pragma once

// Camera culling reaches the managed terrain behaviour's CullAllTerrains.
void InstallTerrainCulling();
