#pragma once

// The scenes skinned cloths simulate in, apart from the main scene: a pool of
// slots made on demand, each new cloth going to the scene with the fewest
// particles. They are stepped once per frame, not at the fixed step.

#include "Runtime/Math/Vector3.h"

namespace PhysicsKit
{
class Scene;
}

PhysicsKit::Scene& GetClothScene();
// Steps every scene that holds cloths over the frame's time, with gravity and each cloth's
// acceleration scaled by fixed timestep / frame time, then hands each cloth its result;
// scenes without cloths are released.
void StepClothScenes(float fixedTimestep, float frameTime, const Vector3f& gravity);
void ReleaseClothScenes();
bool HasClothScenes();
// Whether any of the scenes still holds a cloth.
bool ClothScenesHoldCloths();

// The skinned renderers' part of the frame end, installed by the renderer
// class: skinning every renderer that feeds a cloth, and the upload of the
// buffers the cloths wrote back.
struct ClothSkinningPasses
{
    void (*skinForCloths)() = nullptr;
    void (*uploadSkinnedBuffers)() = nullptr;
};
void SetClothSkinningPasses(const ClothSkinningPasses& passes);
const ClothSkinningPasses& GetClothSkinningPasses();
