#include "ZEDI/Api/PluginPoseConversion.h"

#include <cmath>
#include <cstring>

namespace ZEDI
{
void ConvertPoseToMatrix44(const float* pose, float* matrix)
{
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 4; ++column)
            matrix[4 * column + row] = pose[4 * row + column];
    matrix[3] = matrix[7] = matrix[11] = 0.0f;
    matrix[15] = 1.0f;
}

void MultiplyMatrix44(const float* x, const float* y, float* result)
{
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
        {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k)
                sum += x[4 * i + k] * y[4 * k + j];
            result[4 * i + j] = sum;
        }
}

void MatrixToQuaternion(const float* m, float* q)
{
    const float d0 = m[0];
    const float d1 = m[5];
    const float d2 = m[10];
    const float trace = d0 + d1 + d2;
    // The trace case keeps s away from zero near the identity, where the
    // three diagonal cases alone would divide by (almost) nothing.
    if (trace > d0 && trace > d1 && trace > d2)
    {
        const float s = static_cast<float>(2.0 * std::sqrt(1.0 + static_cast<double>(trace)));
        q[0] = (m[6] - m[9]) / s;
        q[1] = (m[8] - m[2]) / s;
        q[2] = (m[1] - m[4]) / s;
        q[3] = 0.25f * s;
    }
    else if (d0 > d1 && d0 > d2)
    {
        const float s = static_cast<float>(2.0 * std::sqrt(static_cast<double>(1.0f + d0 - d1 - d2)));
        q[0] = 0.25f * s;
        q[1] = (m[1] + m[4]) / s;
        q[2] = (m[8] + m[2]) / s;
        q[3] = (m[6] - m[9]) / s;
    }
    else if (d1 > d2)
    {
        const float s = static_cast<float>(2.0 * std::sqrt(static_cast<double>(1.0f + d1 - d0 - d2)));
        q[0] = (m[1] + m[4]) / s;
        q[1] = 0.25f * s;
        q[2] = (m[6] + m[9]) / s;
        q[3] = (m[8] - m[2]) / s;
    }
    else
    {
        const float s = static_cast<float>(2.0 * std::sqrt(static_cast<double>(1.0f + d2 - d0 - d1)));
        q[0] = (m[8] + m[2]) / s;
        q[1] = (m[6] + m[9]) / s;
        q[2] = 0.25f * s;
        q[3] = (m[1] - m[4]) / s;
    }
}

void RotateAboutZ(float angle, float* matrix, bool rotationFirst)
{
    const float radians = angle * 3.1415927f / 180.0f;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    const float rotation[16] = {c, -s, 0, 0, s, c, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    float product[16];
    if (rotationFirst)
        MultiplyMatrix44(matrix, rotation, product);
    else
        MultiplyMatrix44(rotation, matrix, product);
    std::memcpy(matrix, product, sizeof(product));
}

bool OrientationAngle(int32_t screenOrientation, float* angle)
{
    switch (screenOrientation)
    {
    case 1:
        *angle = -90.0f;
        return true;
    case 2:
        *angle = 90.0f;
        return true;
    case 4:
        *angle = 180.0f;
        return true;
    default:
        return false;
    }
}

PoseData ToEnginePose(const float* pose, int32_t screenOrientation)
{
    float matrix[16];
    ConvertPoseToMatrix44(pose, matrix);
    float angle = 0.0f;
    if (OrientationAngle(screenOrientation, &angle))
        RotateAboutZ(angle, matrix, true);
    float quaternion[4];
    MatrixToQuaternion(matrix, quaternion);
    PoseData converted;
    converted.position[0] = matrix[12];
    converted.position[1] = -matrix[13];
    converted.position[2] = matrix[14];
    converted.orientation[0] = -quaternion[0];
    converted.orientation[1] = quaternion[1];
    converted.orientation[2] = -quaternion[2];
    converted.orientation[3] = quaternion[3];
    return converted;
}
}
