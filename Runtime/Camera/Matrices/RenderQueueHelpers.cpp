#include "Runtime/Camera/Matrices/RenderQueueHelpers.h"

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/Transform.h"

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
