#pragma once

// What a texture unit is given for one draw: the texture, how the unit
// samples it (texture matrix, coordinate generation, mip bias) and the
// property it came from. The device's built-in textures are kept in this form.

#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/Math/Matrix4x4.h"

struct TexEnvData
{
    TextureID textureID = 0;  // 0: no texture
    FastPropertyName name;
    int dimension = kTexDim2D;
    int texGen = kTexGenDisabled;
    bool identityMatrix = true;
    float mipBias = 0.0f;
    Matrix4x4f matrix;

    TexEnvData() { matrix.SetIdentity(); }
};
