#pragma once

// Native body of ZorvoEngine.ProceduralMaterial's one internal call.

// Procedural materials are never rebuilt here: nothing to stop.
void ProceduralMaterial_StopRebuilds();

// The internal calls this file binds: X(managed name, native body).
#define ZORVO_PROCEDURALMATERIAL_CALLS(X) \
    X("ZorvoEngine.ProceduralMaterial::StopRebuilds", ProceduralMaterial_StopRebuilds)
