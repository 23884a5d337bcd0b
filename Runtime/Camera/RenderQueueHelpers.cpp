#include "Runtime/Camera/RenderQueueHelpers.h"

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/Transform.h"
#include "Runtime/Shaders/ShaderKeywords.h"

void SetObjectMatrix(const Matrix4x4f& matrix, int transformType)
{
    GetGfxDevice().SetWorldMatrixAndType(matrix.GetPtr(), transformType);
}

void SetObjectMatrixFromTransform(const Transform& transform)
{
    Matrix4x4f worldMatrix;
    Matrix4x4f scaleMatrix;
    float uniformScale = 1.0f;
    const int transformType = transform.CalculateTransformMatrixAndScale(worldMatrix, scaleMatrix, uniformScale);
    SetObjectMatrix(worldMatrix, transformType);
}

bool SetupLightmaps(int, const Vector4f&, bool)
{
    static const int lightmapOff = GetOrCreateShaderKeyword("LIGHTMAP_OFF");
    static const int lightmapOn = GetOrCreateShaderKeyword("LIGHTMAP_ON");
    static const int dirLightmapOff = GetOrCreateShaderKeyword("DIRLIGHTMAP_OFF");
    static const int dirLightmapOn = GetOrCreateShaderKeyword("DIRLIGHTMAP_ON");
    EnableShaderKeyword(lightmapOff);
    EnableShaderKeyword(dirLightmapOff);
    DisableShaderKeyword(lightmapOn);
    DisableShaderKeyword(dirLightmapOn);
    return false;
}
