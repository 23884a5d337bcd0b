#pragma once

// Turning per-object light choices into the graphics device's built-in
// shader values, keywords and fixed-function lights.

#include "Runtime/Geometry/AABB.h"
#include "Runtime/Math/Matrix4x4.h"

class Light;
struct ForwardLightsBlock;

// Adds the light, seen from the object's bounds, to the nine-coefficient
// spherical harmonics with that weight.
void AddLightToSH(const AABB& worldAABB, const AABB& localAABB, float inverseScale, const Light& light, float* sh,
                  float weight);
// "zorvo_SHAr" .. "zorvo_SHC" from the 27 coefficients.
void SetSHConstants(const float* sh);

// The SH, the four vertex lights and the main light of a "FORWARDBASE" pass.
void SetupForwardBaseLights(const ForwardLightsBlock& block);
// One light of a "FORWARDADD" pass.
void SetupForwardAddLight(const Light& light, float fade);
// "_LightMatrix0" for the light's attenuation kind; false (nothing
// written) for a directional light without a cookie.
bool ComputeLightMatrix(const Light& light, const Matrix4x4f& worldToLight, Matrix4x4f& outMatrix);
void SetLightDeviceKeywordAndColor(const Light& light, float fade);

// The first lights, up to the device's limit, as fixed-function lights.
void SetupVertexLightsForPass(int count, const Light* const* lights);
// Ambient at half strength and the non-null lights as device lights 0, 1, ...
void SetupVertexLights(const Light* const* lights, int count);
