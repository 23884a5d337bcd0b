#pragma once
// Rotation and rigid-pose routines of the constant-velocity motion model.
// Matrices are row-major and act on column vectors; a pose is its rotation
// (9 values) followed by its translation (3 values).

namespace ZEDI::Kit {

// Unit axis (zero for the identity) and angle in [0, pi] of a rotation.
void RotationMatrixToAxisAngle(const float* rotation, float* axis, float* angle);
void RotationMatrixToAxisAngleD(const double* rotation, double* axis, double* angle);
// The rotation of a rotation vector (axis = vector / length, angle = length;
// identity for zero), its rows re-orthonormalised in single precision.
void AxisAngleToRotationD(const double* rotationVector, double* rotation);
// out = A·B (B applied first); out must be neither A nor B.
void PoseComposeD(const double* a, const double* b, double* out);
void CrossProductD(const double* a, const double* b, double* out);
float VectorLength3F(const float* vector);

}  // namespace ZEDI::Kit
