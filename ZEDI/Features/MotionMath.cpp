#include "ZEDI/Features/MotionMath.h"

#include <cmath>

namespace ZEDI::Kit {

namespace {

// The single-precision constants, also where the double form is used.
constexpr float kCosineLimit = 0.70710677f;
constexpr float kPi = 3.1415927f;

template <typename T>
void AxisAngleOf(const T* m, T* axis, T* angle)
{
    const T k = T(kCosineLimit);
    const T c = (m[0] + m[4] + m[8] - T(1)) / T(2);
    const T v[3] = {(m[7] - m[5]) / T(2), (m[2] - m[6]) / T(2), (m[3] - m[1]) / T(2)};
    const T s = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    if (c < -k) {
        // Near 180 degrees the sine part vanishes: take the axis from the
        // symmetric part of the matrix.
        *angle = T(kPi) - std::asin(s);
        const T d[3] = {m[0] - c, m[4] - c, m[8] - c};
        int index = std::fabs(d[1]) > std::fabs(d[0]) ? 1 : 0;
        if (std::fabs(d[2]) > std::fabs(d[index])) {
            index = 2;
        }
        const T s01 = (m[1] + m[3]) / T(2);
        const T s02 = (m[2] + m[6]) / T(2);
        const T s12 = (m[5] + m[7]) / T(2);
        const T rows[3][3] = {{d[0], s01, s02}, {s01, d[1], s12}, {s02, s12, d[2]}};
        for (int i = 0; i < 3; ++i) {
            axis[i] = rows[index][i];
        }
        if (axis[0] * v[0] + axis[1] * v[1] + axis[2] * v[2] < T(0)) {
            for (int i = 0; i < 3; ++i) {
                axis[i] = -axis[i];
            }
        }
    } else {
        for (int i = 0; i < 3; ++i) {
            axis[i] = v[i];
        }
        if (c <= k) {
            *angle = std::acos(c);
        } else {
            *angle = s > T(0) ? std::asin(s) : T(0);
        }
    }
    const T squared = axis[0] * axis[0] + axis[1] * axis[1] + axis[2] * axis[2];
    if (squared > T(0)) {
        const T length = std::sqrt(squared);
        for (int i = 0; i < 3; ++i) {
            axis[i] /= length;
        }
    }
}

void SetIdentity(double* m)
{
    for (int i = 0; i < 9; ++i) {
        m[i] = (i % 4 == 0) ? 1.0 : 0.0;
    }
}

// Single-axis rotations take only the sign of the axis component; any other
// axis is expected to be of unit length.
void AxisAngleToMatrix(const double* axis, double angle, double* m)
{
    SetIdentity(m);
    const double s = std::sin(angle);
    const double c = std::cos(angle);
    const double x = axis[0], y = axis[1], z = axis[2];
    if (x == 0.0 && y == 0.0 && z != 0.0) {
        m[0] = m[4] = c;
        m[3] = z > 0.0 ? s : -s;
        m[1] = -m[3];
    } else if (x == 0.0 && y != 0.0 && z == 0.0) {
        m[0] = m[8] = c;
        m[2] = y > 0.0 ? s : -s;
        m[6] = -m[2];
    } else if (x != 0.0 && y == 0.0 && z == 0.0) {
        m[4] = m[8] = c;
        m[7] = x > 0.0 ? s : -s;
        m[5] = -m[7];
    } else if (x * x + y * y + z * z != 0.0) {
        const double t = 1.0 - c;
        m[0] = c + t * x * x;
        m[4] = c + t * y * y;
        m[8] = c + t * z * z;
        m[1] = t * x * y - s * z;
        m[3] = t * x * y + s * z;
        m[2] = t * x * z + s * y;
        m[6] = t * x * z - s * y;
        m[5] = t * y * z - s * x;
        m[7] = t * y * z + s * x;
    }
}

void Normalise(float* row)
{
    const float length = std::sqrt(row[0] * row[0] + row[1] * row[1] + row[2] * row[2]);
    for (int i = 0; i < 3; ++i) {
        row[i] /= length;
    }
}

float Dot3(const float* a, const float* b)
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

void SubtractProjection(float* row, const float* onto)
{
    const float projection = Dot3(row, onto);
    for (int i = 0; i < 3; ++i) {
        row[i] -= projection * onto[i];
    }
}

}  // namespace

void RotationMatrixToAxisAngle(const float* rotation, float* axis, float* angle)
{
    AxisAngleOf(rotation, axis, angle);
}

void RotationMatrixToAxisAngleD(const double* rotation, double* axis, double* angle)
{
    AxisAngleOf(rotation, axis, angle);
}

void AxisAngleToRotationD(const double* rotationVector, double* rotation)
{
    const double length = std::sqrt(rotationVector[0] * rotationVector[0] + rotationVector[1] * rotationVector[1] +
                                    rotationVector[2] * rotationVector[2]);
    double axis[3];
    for (int i = 0; i < 3; ++i) {
        axis[i] = length > 0.0 ? rotationVector[i] / length : rotationVector[i];
    }
    AxisAngleToMatrix(axis, length, rotation);
    float rows[3][3];
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            rows[r][c] = float(rotation[3 * r + c]);
        }
    }
    Normalise(rows[0]);
    SubtractProjection(rows[1], rows[0]);
    Normalise(rows[1]);
    SubtractProjection(rows[2], rows[0]);
    SubtractProjection(rows[2], rows[1]);
    Normalise(rows[2]);
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            rotation[3 * r + c] = double(rows[r][c]);
        }
    }
}

void PoseComposeD(const double* a, const double* b, double* out)
{
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            out[3 * r + c] = a[3 * r] * b[c] + a[3 * r + 1] * b[3 + c] + a[3 * r + 2] * b[6 + c];
        }
        out[9 + r] = a[3 * r] * b[9] + a[3 * r + 1] * b[10] + a[3 * r + 2] * b[11] + a[9 + r];
    }
}

void CrossProductD(const double* a, const double* b, double* out)
{
    out[0] = a[1] * b[2] - a[2] * b[1];
    out[1] = a[2] * b[0] - a[0] * b[2];
    out[2] = a[0] * b[1] - a[1] * b[0];
}

float VectorLength3F(const float* vector)
{
    return std::sqrt(Dot3(vector, vector));
}

}  // namespace ZEDI::Kit
