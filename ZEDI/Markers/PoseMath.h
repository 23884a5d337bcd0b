#pragma once
// Pose helpers of the marker pipeline: poses from homographies, their
// Gauss-Newton refinement on corner reprojection, rotations and quaternions,
// and the GL projection of a camera's intrinsics. All in 32-bit floats.

#include <cstdint>

namespace ZEDI::Kit {

// [R | t], row-major: marker point X (marker plane z = 0) to camera R X + t.
struct Matrix34F {
    float m[3][4];
};

struct Point3F {
    float x;
    float y;
    float z;
};

struct Point2F {
    float x;
    float y;
};

// The refinement's result when it fails.
constexpr float kRefinementFailed = 1e10f;

// R = identity, t = (10, 10, 10): written where no pose can be computed.
Matrix34F InvalidPose();
// R = identity, t = (0, 0, 10).
Matrix34F InitialPose();
bool PoseHasNaN(const Matrix34F& pose);

void RectangleModelCorners(float width, float height, Point3F out[4], float z);
// 4 x 4 column-major.
void IntrinsicsToGLProjection(const float imageSize[2], const float principalPoint[2], const float focalLength[2],
                              float nearPlane, float farPlane, float out[16]);
void QuaternionToRotation(const float q[4], float out[9], bool normalise);
// (x, y, z, w); always true.
bool RotationToQuaternion(const float rotation[9], float q[4]);

// The homography maps the normalised square to homogeneous pixels; the pose
// is settled up to a quarter turn about the marker's normal.
Matrix34F PoseFromHomography(const float homography[9], const float inverseIntrinsics[9], float width, float height);
// Keeps the quarter turn about the normal with the smallest reprojection error.
void ChooseInPlaneRotation(Matrix34F& pose, const Point3F* model, const Point2F* image, int32_t count,
                           const float intrinsics[9]);
// At most three updates, stopping at tolerance^2 * count; the summed squared
// pixel error, or kRefinementFailed with the invalid pose on failure.
float RefinePoseGaussNewton(Matrix34F& pose, const Point3F* model, const Point2F* image, int32_t count,
                            const float intrinsics[9], float tolerance);
// Levenberg-Marquardt from the pose: each step is taken only when it lowers
// the error and keeps every corner in front of the camera, its damping
// lowered after a step taken and raised after one refused; the summed
// squared pixel error, or kRefinementFailed with the invalid pose.
float RefinePoseDamped(Matrix34F& pose, const Point3F* model, const Point2F* image, int32_t count,
                       const float intrinsics[9], float tolerance);
float ReprojectionErrorSum(const Point3F* model, const Point2F* image, int32_t count, const float projection[12]);
void MakeProjection34(const Matrix34F& pose, const float intrinsics[9], float projection[12]);
bool CornersWithinBounds(const Point2F* points, int32_t count, Point2F lower, Point2F upper);
// t += R v.
void TranslatePoseLocal(Matrix34F& pose, const float v[3]);

}  // namespace ZEDI::Kit
