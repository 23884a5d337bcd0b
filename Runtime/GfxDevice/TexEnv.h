#pragma once

// A texture environment: the texture a property names and how a unit samples
// it (texture matrix, coordinate generation, mip bias).

#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/Math/Matrix4x4.h"

struct TexEnv
{
    TextureID textureID = 0;  // 0: no texture
    int dimension = kTexDim2D;
    int texGen = kTexGenDisabled;
    bool identityMatrix = true;
    float mipBias = 0.0f;
    Matrix4x4f matrix;
    float texelSize[4] = {0.0f, 0.0f, 0.0f, 0.0f};

    TexEnv() { matrix.SetIdentity(); }
};
