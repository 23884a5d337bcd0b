#pragma once
// Single-precision rotation and rigid-pose records of the tracking code and
// the functions that build, convert and repair them (the axis-angle
// conversions and the double-precision forms are the motion model's, in
// ZEDI/Features/MotionMath.h). Matrices are stored by rows and act on column
// vectors; angles are radians; a pose maps p to R p + t.

struct KitVec3f
{
    float x, y, z;
};

struct KitMat3f
{
    float m[9];

    void SetIdentity();
    float Determinant() const;
};

// w is the scalar part.
struct KitQuatf
{
    float x, y, z, w;

    // out = a (Hamilton product) b; out may be a or b.
    static KitQuatf* Multiply(KitQuatf* out, const KitQuatf& a, const KitQuatf& b);
    // False, with out untouched, for a zero (or not finite) axis: it names no rotation.
    static bool FromAxisAngle(KitQuatf* out, const KitVec3f& axis, float angle);
    static KitQuatf* FromRotationMatrix(KitQuatf* out, const KitMat3f& rotation);
};

struct KitPose34f
{
    float r[9];
    float t[3];

    void SetIdentity();
    // out = a after b (b applied first); out must be a third object.
    static KitPose34f* Compose(KitPose34f* out, const KitPose34f& a, const KitPose34f& b);
};

// q = (x, y, z, w), not normalised here.
void QuaternionToRotationMatrix(const float q[4], float rotation[9]);
// Modified Gram-Schmidt on the rows, in place.
void OrthonormalizeRotationRows(float rotation[9]);

// The rotation by axisAngle[3] about the axis (x, y, z) = axisAngle[0..2];
// the zero axis gives the identity.
void AxisAngleToRotationMatrix(const float axisAngle[4], KitMat3f* rotation);

// The angle (in [0, pi]) of the rotation that turns b's rotation into a's.
float RotationAngleBetween(const KitPose34f& a, const KitPose34f& b);
