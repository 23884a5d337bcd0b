#include "Runtime/Camera/Matrices/GLMatrixUtility.h"

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/ScreenManager.h"

#include <algorithm>
#include <cmath>

namespace
{
// A true floor: truncating v - 0.99999994 instead turns -2 into -3, since
// that difference rounds to a whole number in float.
int RoundToInt(float v)
{
    return static_cast<int>(std::floor(v + 0.5f));
}

int RoundSizeToInt(float v)
{
    return static_cast<int>(static_cast<unsigned>(v + 0.5f));
}
}

void LoadOrtho(float zNear, float zFar, bool noOffset)
{
    GfxDevice& device = GetGfxDevice();
    float dx = 0.0f, dy = 0.0f;
    if (device.UsesHalfTexelOffset() && !noOffset)
    {
        int viewport[4];
        device.GetViewport(viewport);
        dx = viewport[2] != 0 ? 0.5f / viewport[2] : 0.0f;
        dy = viewport[3] != 0 ? 0.5f / viewport[3] : 0.0f;
        if (device.GetActiveRenderTexture() == nullptr)
            dy = -dy;
    }
    Matrix4x4f projection;
    projection.SetOrtho(dx, dx + 1.0f, dy, dy + 1.0f, zNear, zFar);
    device.SetProjectionMatrix(projection.GetPtr());
    device.SetViewMatrix(Matrix4x4f::identity.GetPtr());
}

Matrix4x4f MakePixelOrthoMatrix(const Rectf& rect)
{
    Matrix4x4f matrix;
    matrix.SetOrtho(rect.x, rect.x + rect.width, rect.y, rect.y + rect.height, -1.0f, 100.0f);
    return matrix;
}

void LoadPixelMatrix(const Rectf& rect, GfxDevice& device, bool setViewIdentity, bool flip)
{
    Matrix4x4f projection = MakePixelOrthoMatrix(rect);
    ApplyHalfTexelOffset(flip, projection);
    device.SetProjectionMatrix(projection.GetPtr());
    if (setViewIdentity)
        device.SetViewMatrix(Matrix4x4f::identity.GetPtr());
}

Vector2f GetHalfTexelOffset()
{
    const GfxDevice& device = GetGfxDevice();
    if (!device.UsesHalfTexelOffset())
        return Vector2f(0.0f, 0.0f);
    return Vector2f(0.5f, device.GetActiveRenderTexture() != nullptr ? 0.5f : -0.5f);
}

void ApplyHalfTexelOffset(bool flip, Matrix4x4f& matrix)
{
    const Vector2f offset = GetHalfTexelOffset();
    const float y = flip ? -offset.y : offset.y;
    matrix[12] -= matrix[0] * offset.x;
    matrix[13] -= matrix[5] * y;
}

void FlipScreenRectIfNeeded(const GfxDevice& device, RectInt& rect)
{
    if (!device.GetProjectionFlip() || device.GetActiveRenderTexture() != nullptr)
        return;
    const int top = GetScreenManager().GetHeight() - rect.y;
    rect.y = std::max(0, top - rect.height);
    rect.height = top - rect.y;
}

RectInt RectfToRectInt(const Rectf& rect)
{
    return RectInt{RoundToInt(rect.x), RoundToInt(rect.y), RoundSizeToInt(rect.width), RoundSizeToInt(rect.height)};
}

namespace GL
{
void Viewport(const Rectf& rect)
{
    GfxDevice& device = GetGfxDevice();
    RectInt pixels = RectfToRectInt(rect);
    FlipScreenRectIfNeeded(device, pixels);
    device.SetViewport(pixels.x, pixels.y, pixels.width, pixels.height);
}
}
