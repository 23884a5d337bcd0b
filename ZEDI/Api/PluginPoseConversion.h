#pragma once
// Turns the library's camera-fixed 3x4 poses into the engine's convention
// for the screen's orientation. Matrices are 16 floats, column by column
// (element 4 * column + row); single precision throughout.

#include "ZEDI/Api/PluginRecords.h"

#include <cstdint>

namespace ZEDI
{
// pose: 12 floats row by row (r00 r01 r02 tx, r10 ...).
void ConvertPoseToMatrix44(const float* pose, float* matrix);
// result[4i + j] = sum over k of x[4i + k] * y[4k + j]; result may not alias.
void MultiplyMatrix44(const float* x, const float* y, float* result);
// (x, y, z, w) of the rotation in the matrix's upper 3x3.
void MatrixToQuaternion(const float* matrix, float* quaternion);
// rotationFirst: matrix := matrix * R(angle), else R(angle) * matrix.
void RotateAboutZ(float angle, float* matrix, bool rotationFirst);
// The screen orientation's angle in degrees: 1 -> -90, 2 -> 90, 4 -> 180;
// false for 3 and other codes (no rotation).
bool OrientationAngle(int32_t screenOrientation, float* angle);
// The pose as the engine reads it: turned for the screen, y negated in the
// position, x and z negated in the orientation.
PoseData ToEnginePose(const float* pose, int32_t screenOrientation);
}
