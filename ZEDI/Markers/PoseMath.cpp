#include "ZEDI/Markers/PoseMath.h"

#include "ZEDI/Kernels/CholeskySolve.h"

#include <algorithm>
#include <cmath>

namespace ZEDI::Kit {

namespace {

constexpr float kNoScore = 1e10f;
constexpr int32_t kMaxRefinementSteps = 3;
// A far, small marker's homography pose can be far enough off that three
// steps leave it short of the corners: the refinement goes on while each
// step still lowers the error.
constexpr int32_t kMaxExtraRefinementSteps = 12;
constexpr int32_t kMaxRotationPoints = 8;
// The damped refinement: how strongly the first step leans to the gradient,
// how that changes after each step taken or refused, and when it gives up.
constexpr float kFirstDamping = 1e-3f;
constexpr float kDampingGrowth = 10;
constexpr float kMaxDamping = 1e6f;
constexpr int32_t kMaxDampedSteps = 100;

struct Vec3 {
    float x, y, z;
};

Vec3 Mul(const float m[9], Vec3 v)
{
    return Vec3{m[0] * v.x + m[1] * v.y + m[2] * v.z, m[3] * v.x + m[4] * v.y + m[5] * v.z,
                m[6] * v.x + m[7] * v.y + m[8] * v.z};
}

Vec3 Scale(Vec3 v, float s)
{
    return Vec3{v.x * s, v.y * s, v.z * s};
}

float Length(Vec3 v)
{
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

Vec3 Cross(Vec3 a, Vec3 b)
{
    return Vec3{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

Matrix34F PoseFrom(const float r[9], const float t[3])
{
    Matrix34F pose;
    for (int32_t i = 0; i < 3; ++i) {
        for (int32_t j = 0; j < 3; ++j) {
            pose.m[i][j] = r[3 * i + j];
        }
        pose.m[i][3] = t[i];
    }
    return pose;
}

}  // namespace

Matrix34F InvalidPose()
{
    const float r[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    const float t[3] = {10, 10, 10};
    return PoseFrom(r, t);
}

Matrix34F InitialPose()
{
    const float r[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    const float t[3] = {0, 0, 10};
    return PoseFrom(r, t);
}

bool PoseHasNaN(const Matrix34F& pose)
{
    for (const auto& row : pose.m) {
        for (float v : row) {
            if (std::isnan(v)) {
                return true;
            }
        }
    }
    return false;
}

void RectangleModelCorners(float width, float height, Point3F out[4], float z)
{
    out[0] = {-width / 2, height / 2, z};
    out[1] = {width / 2, height / 2, z};
    out[2] = {width / 2, -height / 2, z};
    out[3] = {-width / 2, -height / 2, z};
}

void IntrinsicsToGLProjection(const float imageSize[2], const float principalPoint[2], const float focalLength[2],
                              float nearPlane, float farPlane, float out[16])
{
    const float w = imageSize[0];
    const float h = imageSize[1];
    std::fill(out, out + 16, 0.0f);
    out[0] = 2 * focalLength[0] / w;
    out[5] = -2 * focalLength[1] / h;
    out[8] = 2 * (principalPoint[0] - w / 2) / w;
    out[9] = 2 * ((h - 1 - principalPoint[1]) - h / 2) / h;
    out[10] = (nearPlane + farPlane) / (farPlane - nearPlane);
    out[11] = 1;
    out[14] = -nearPlane * (out[10] + 1);
}

void QuaternionToRotation(const float q[4], float out[9], bool normalise)
{
    float x = q[0], y = q[1], z = q[2], w = q[3];
    if (normalise) {
        const float length = std::sqrt(x * x + y * y + z * z + w * w);
        x /= length;
        y /= length;
        z /= length;
        w /= length;
    }
    const float s = 2 / (x * x + y * y + z * z + w * w);
    const float r[9] = {1 - s * (y * y + z * z), s * (x * y - z * w),     s * (x * z + y * w),
                        s * (x * y + z * w),     1 - s * (x * x + z * z), s * (y * z - x * w),
                        s * (x * z - y * w),     s * (y * z + x * w),     1 - s * (x * x + y * y)};
    std::copy(r, r + 9, out);
}

bool RotationToQuaternion(const float rotation[9], float q[4])
{
    const auto at = [&](int32_t i, int32_t j) { return rotation[3 * i + j]; };
    const float trace = at(0, 0) + at(1, 1) + at(2, 2);
    if (trace > 0) {
        const float r = std::sqrt(trace + 1);
        const float s = 0.5f / r;
        q[3] = r / 2;
        q[0] = s * (at(2, 1) - at(1, 2));
        q[1] = s * (at(0, 2) - at(2, 0));
        q[2] = s * (at(1, 0) - at(0, 1));
        return true;
    }
    int32_t i = 0;
    if (at(0, 0) < at(1, 1)) {
        i = 1;
    }
    if (at(2, 2) > at(i, i)) {
        i = 2;
    }
    const int32_t j = (i + 1) % 3;
    const int32_t k = (j + 1) % 3;
    const float r = std::sqrt(at(i, i) - (at(j, j) + at(k, k)) + 1);
    const float s = r == 0 ? 0.0f : 0.5f / r;
    q[i] = r / 2;
    q[3] = s * (at(k, j) - at(j, k));
    q[j] = s * (at(j, i) + at(i, j));
    q[k] = s * (at(k, i) + at(i, k));
    return true;
}

Matrix34F PoseFromHomography(const float homography[9], const float inverseIntrinsics[9], float width, float height)
{
    const Vec3 h1{homography[0], homography[3], homography[6]};
    const Vec3 h2{homography[1], homography[4], homography[7]};
    const Vec3 h3{homography[2], homography[5], homography[8]};
    Vec3 a = Scale(Mul(inverseIntrinsics, h1), 1 / width);
    Vec3 b = Scale(Mul(inverseIntrinsics, h2), 1 / height);
    Vec3 c = Mul(inverseIntrinsics, h3);
    if (c.z < 0) {
        a = Scale(a, -1);
        b = Scale(b, -1);
        c = Scale(c, -1);
    }
    const float la = Length(a);
    const float lb = Length(b);
    const Vec3 t = Scale(c, 2 / (la + lb));
    const Vec3 r1 = Scale(a, 1 / la);
    const Vec3 r2 = Scale(b, 1 / lb);
    // Unit length: r1 and r2 of a small marker's homography, whose 16.16
    // perspective terms keep few digits, may lie far from square to each
    // other, and an r3 shorter than 1 shrank the rotation's columns, which the
    // refinement then kept as a marker half as large at half the distance.
    const Vec3 cross = Cross(r1, r2);
    const Vec3 r3 = Scale(cross, 1 / Length(cross));
    const Vec3 columns[3] = {Cross(r1, r3), Scale(r1, -1), Scale(r3, -1)};
    const float r[9] = {columns[0].x, columns[1].x, columns[2].x, columns[0].y, columns[1].y,
                        columns[2].y, columns[0].z, columns[1].z, columns[2].z};
    const float tv[3] = {t.x, t.y, t.z};
    return PoseFrom(r, tv);
}

void MakeProjection34(const Matrix34F& pose, const float intrinsics[9], float projection[12])
{
    for (int32_t i = 0; i < 3; ++i) {
        for (int32_t j = 0; j < 4; ++j) {
            float sum = 0;
            for (int32_t k = 0; k < 3; ++k) {
                sum += (intrinsics[3 * i + k] * (1.0f / 64)) * pose.m[k][j];
            }
            projection[4 * i + j] = sum;
        }
    }
}

float ReprojectionErrorSum(const Point3F* model, const Point2F* image, int32_t count, const float projection[12])
{
    float sum = 0;
    for (int32_t i = 0; i < count; ++i) {
        const Point3F& X = model[i];
        const auto row = [&](int32_t r) {
            return projection[4 * r] * X.x + projection[4 * r + 1] * X.y + projection[4 * r + 2] * X.z +
                   projection[4 * r + 3];
        };
        const float s = 1 / row(2);
        const float dx = image[i].x - s * row(0);
        const float dy = image[i].y - s * row(1);
        sum += dx * dx + dy * dy;
    }
    return sum;
}

void ChooseInPlaneRotation(Matrix34F& pose, const Point3F* model, const Point2F* image, int32_t count,
                           const float intrinsics[9])
{
    static const float turns[4][9] = {{1, 0, 0, 0, 1, 0, 0, 0, 1},
                                      {0, -1, 0, 1, 0, 0, 0, 0, 1},
                                      {-1, 0, 0, 0, -1, 0, 0, 0, 1},
                                      {0, 1, 0, -1, 0, 0, 0, 0, 1}};
    const int32_t used = std::min(count, kMaxRotationPoints);
    float best = kNoScore;
    Matrix34F chosen = pose;
    for (const float* q : turns) {
        Matrix34F candidate = pose;
        for (int32_t i = 0; i < 3; ++i) {
            for (int32_t j = 0; j < 3; ++j) {
                candidate.m[i][j] = pose.m[i][0] * q[j] + pose.m[i][1] * q[3 + j] + pose.m[i][2] * q[6 + j];
            }
        }
        float projection[12];
        MakeProjection34(candidate, intrinsics, projection);
        const float score = ReprojectionErrorSum(model, image, used, projection);
        if (score < best) {
            best = score;
            chosen = candidate;
        }
    }
    pose = chosen;
}

namespace {

// The Gauss-Newton normal equations of the reprojection error about the pose,
// each axis with its own focal length: with the mean of the two, a camera of
// non-square pixels converged to a pose the reprojection error then judged
// with the real intrinsics.
void BuildNormalEquations(const Matrix34F& pose, const Point3F* model, const Point2F* image, int32_t count,
                          const float intrinsics[9], float normal[36], float rhs[6])
{
    const float fx = intrinsics[0];
    const float fy = intrinsics[4];
    const float cx = intrinsics[2];
    const float cy = intrinsics[5];
    std::fill(normal, normal + 36, 0.0f);
    std::fill(rhs, rhs + 6, 0.0f);
    for (int32_t i = 0; i < count; ++i) {
        const Point3F& X = model[i];
        const float x = pose.m[0][0] * X.x + pose.m[0][1] * X.y + pose.m[0][2] * X.z + pose.m[0][3];
        const float y = pose.m[1][0] * X.x + pose.m[1][1] * X.y + pose.m[1][2] * X.z + pose.m[1][3];
        const float z = pose.m[2][0] * X.x + pose.m[2][1] * X.y + pose.m[2][2] * X.z + pose.m[2][3];
        // d(camera point)/d(v, dt) = [2 [Xc]x | I].
        const float dc[3][6] = {{0, -2 * z, 2 * y, 1, 0, 0}, {2 * z, 0, -2 * x, 0, 1, 0}, {-2 * y, 2 * x, 0, 0, 0, 1}};
        const float dp[2][3] = {{fx / z, 0, -fx * x / (z * z)}, {0, fy / z, -fy * y / (z * z)}};
        const float residual[2] = {image[i].x - (cx + fx * x / z), image[i].y - (cy + fy * y / z)};
        for (int32_t r = 0; r < 2; ++r) {
            float row[6];
            for (int32_t c = 0; c < 6; ++c) {
                row[c] = dp[r][0] * dc[0][c] + dp[r][1] * dc[1][c] + dp[r][2] * dc[2][c];
            }
            for (int32_t a = 0; a < 6; ++a) {
                for (int32_t b = a; b < 6; ++b) {
                    normal[6 * a + b] += row[a] * row[b];
                }
                rhs[a] += row[a] * residual[r];
            }
        }
    }
}

// The pose moved by a step: the rotation's vector part, then the translation.
Matrix34F ApplyPoseStep(const Matrix34F& pose, const float solution[6])
{
    const float v2 = solution[0] * solution[0] + solution[1] * solution[1] + solution[2] * solution[2];
    const float q[4] = {solution[0], solution[1], solution[2], v2 >= 1 ? 0.0f : std::sqrt(1 - v2)};
    float delta[9];
    QuaternionToRotation(q, delta, false);
    Matrix34F next;
    for (int32_t i = 0; i < 4; ++i) {
        for (int32_t r = 0; r < 3; ++r) {
            // The transpose of delta applied to column i of [R | t].
            next.m[r][i] = delta[r] * pose.m[0][i] + delta[3 + r] * pose.m[1][i] + delta[6 + r] * pose.m[2][i];
        }
    }
    next.m[0][3] += solution[3];
    next.m[1][3] += solution[4];
    next.m[2][3] += solution[5];
    return next;
}

bool InFrontOfCamera(const Matrix34F& pose, const Point3F* model, int32_t count)
{
    for (int32_t i = 0; i < count; ++i) {
        const Point3F& X = model[i];
        if (!(pose.m[2][0] * X.x + pose.m[2][1] * X.y + pose.m[2][2] * X.z + pose.m[2][3] > 0)) {
            return false;
        }
    }
    return true;
}

float PoseError(const Matrix34F& pose, const Point3F* model, const Point2F* image, int32_t count,
                const float intrinsics[9])
{
    float projection[12];
    MakeProjection34(pose, intrinsics, projection);
    return ReprojectionErrorSum(model, image, count, projection);
}

}  // namespace

float RefinePoseGaussNewton(Matrix34F& pose, const Point3F* model, const Point2F* image, int32_t count,
                            const float intrinsics[9], float tolerance)
{
    const float threshold = tolerance * tolerance * float(count);
    float error = 0;
    float previous = INFINITY;
    for (int32_t step = 0; step < kMaxRefinementSteps + kMaxExtraRefinementSteps; ++step) {
        if (step >= kMaxRefinementSteps && !(error < previous)) {
            break;
        }
        previous = step == 0 ? INFINITY : error;
        float normal[36];
        float rhs[6];
        BuildNormalEquations(pose, model, image, count, intrinsics, normal, rhs);
        float solution[6];
        if (!CholeskySolve(normal, rhs, 6, solution)) {
            pose = InvalidPose();
            return kRefinementFailed;
        }
        pose = ApplyPoseStep(pose, solution);
        error = PoseError(pose, model, image, count, intrinsics);
        if (error <= threshold) {
            break;
        }
    }
    if (std::isnan(error)) {
        pose = InvalidPose();
        return kRefinementFailed;
    }
    return error;
}

float RefinePoseDamped(Matrix34F& pose, const Point3F* model, const Point2F* image, int32_t count,
                       const float intrinsics[9], float tolerance)
{
    const float threshold = tolerance * tolerance * float(count);
    float error = PoseError(pose, model, image, count, intrinsics);
    float damping = kFirstDamping;
    for (int32_t step = 0; step < kMaxDampedSteps && !(error <= threshold) && damping <= kMaxDamping; ++step) {
        float normal[36];
        float rhs[6];
        BuildNormalEquations(pose, model, image, count, intrinsics, normal, rhs);
        for (int32_t a = 0; a < 6; ++a) {
            normal[7 * a] *= 1 + damping;
        }
        float solution[6];
        if (!CholeskySolve(normal, rhs, 6, solution)) {
            damping *= kDampingGrowth;
            continue;
        }
        const Matrix34F next = ApplyPoseStep(pose, solution);
        const float nextError = PoseError(next, model, image, count, intrinsics);
        if (nextError < error && InFrontOfCamera(next, model, count)) {
            pose = next;
            error = nextError;
            damping /= kDampingGrowth;
        } else {
            damping *= kDampingGrowth;
        }
    }
    if (std::isnan(error)) {
        pose = InvalidPose();
        return kRefinementFailed;
    }
    return error;
}

bool CornersWithinBounds(const Point2F* points, int32_t count, Point2F lower, Point2F upper)
{
    for (int32_t i = 0; i < count; ++i) {
        if (!(points[i].x >= lower.x && points[i].x <= upper.x && points[i].y >= lower.y && points[i].y <= upper.y)) {
            return false;
        }
    }
    return true;
}

void TranslatePoseLocal(Matrix34F& pose, const float v[3])
{
    for (int32_t i = 0; i < 3; ++i) {
        pose.m[i][3] += pose.m[i][0] * v[0] + pose.m[i][1] * v[1] + pose.m[i][2] * v[2];
    }
}

}  // namespace ZEDI::Kit
