#include "Runtime/Filters/Misc/LineBuilder.h"

#include <cmath>

Vector2f CalculateLineSideVector(const Vector3f& point, const Vector3f& direction, float halfWidth)
{
    const Vector3f side = Cross(point, direction);
    const float length = std::sqrt(side.x * side.x + side.y * side.y);
    if (length == 0.0f)
        return Vector2f(0.0f, 0.0f);
    const float scale = halfWidth / length;
    return Vector2f(side.x * scale, side.y * scale);
}

ColorRGBA32 EvaluateGradient(const ColorRGBA32* keys, uint32_t position)
{
    const uint32_t key = position >> 16;
    return ColorRGBA32::Lerp(keys[key], keys[key + 1], static_cast<int>((position >> 8) & 0xFF));
}

void BuildLineStrip(LineParameters& parameters, const Vector3f* points, int count)
{
    const Matrix4x4f& camera = parameters.cameraTransform;
    StripVertex* out = parameters.outVertices;
    const float last = static_cast<float>(count - 1);
    Vector3f current = camera.MultiplyPoint3(points[0]);
    Vector3f direction = Vector3f::zero;
    const ColorRGBAf startColor(parameters.startColor);
    const ColorRGBAf endColor(parameters.endColor);
    for (int i = 0; i < count; ++i)
    {
        const Vector3f point = current;
        if (i + 1 < count)
        {
            current = camera.MultiplyPoint3(points[i + 1]);
            direction = point - current;
        }
        const float t = static_cast<float>(i) / last;
        const float halfWidth = ((1.0f - t) * parameters.startWidth + t * parameters.endWidth) * 0.5f;
        const Vector2f side = CalculateLineSideVector(point, direction, halfWidth);
        const ColorRGBA32 color =
            parameters.gradient != nullptr
                ? EvaluateGradient(parameters.gradient, static_cast<uint32_t>(t * 262143.0f))
                : ColorRGBA32(Lerp(startColor, endColor, t));
        *out++ = StripVertex{Vector3f(point.x - side.x, point.y - side.y, point.z), color, Vector2f(t, 1.0f)};
        *out++ = StripVertex{Vector3f(point.x + side.x, point.y + side.y, point.z), color, Vector2f(t, 0.0f)};
        if (parameters.bounds != nullptr)
            parameters.bounds->Encapsulate(points[i]);
    }
}
