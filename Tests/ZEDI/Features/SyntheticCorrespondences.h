#pragma once
// Synthetic scenes for the fitters: a known pose, target points (on the
// plane z = 0 or in a box), their normalised images with Gaussian noise, and
// a share of outliers replaced by random image points. The generator is
// seeded, so every scene repeats.

#include "ZEDI/Features/FittingCorrespondences.h"
#include "ZEDI/Features/KitRotation.h"

#include <cmath>
#include <random>
#include <vector>

struct SyntheticScene
{
    KitPose34f pose;
    std::vector<PlanarCorrespondence> planar;
    std::vector<SpatialCorrespondence> spatial;
    std::vector<bool> outlier;
    // The plane-to-image homography [r1 r2 t] of the pose, scaled to H[8] = 1.
    float homography[9];
};

// A pose turned by the given angles (radians) about x, then y, then z,
// placed at distance along the optical axis.
inline KitPose34f SyntheticPose(float ax, float ay, float az, float tx, float ty, float tz)
{
    auto turn = [](float x, float y, float z, float angle) {
        const float axisAngle[4] = {x, y, z, angle};
        KitMat3f m;
        AxisAngleToRotationMatrix(axisAngle, &m);
        KitPose34f p;
        for (int i = 0; i < 9; ++i)
            p.r[i] = m.m[i];
        p.t[0] = p.t[1] = p.t[2] = 0.0f;
        return p;
    };
    KitPose34f xy, xyz;
    KitPose34f::Compose(&xy, turn(0, 1, 0, ay), turn(1, 0, 0, ax));
    KitPose34f::Compose(&xyz, turn(0, 0, 1, az), xy);
    xyz.t[0] = tx;
    xyz.t[1] = ty;
    xyz.t[2] = tz;
    return xyz;
}

inline void Project(const KitPose34f& pose, float X, float Y, float Z, float* u, float* v)
{
    const float* r = pose.r;
    const float xc = r[0] * X + r[1] * Y + r[2] * Z + pose.t[0];
    const float yc = r[3] * X + r[4] * Y + r[5] * Z + pose.t[1];
    const float zc = r[6] * X + r[7] * Y + r[8] * Z + pose.t[2];
    *u = xc / zc;
    *v = yc / zc;
}

// depth = 0 gives a planar target (both record kinds filled), otherwise a
// box of that depth (spatial records only). Inliers get weights around 900,
// outliers around 700, so ranking favours inliers without being exact.
inline SyntheticScene MakeScene(const KitPose34f& pose, uint32_t count, float outlierRatio, float noise, float depth,
                                uint32_t seed)
{
    SyntheticScene scene;
    scene.pose = pose;
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> unit(-0.5f, 0.5f);
    std::normal_distribution<float> gauss(0.0f, noise > 0.0f ? noise : 1.0f);
    std::uniform_int_distribution<int32_t> spread(-150, 150);
    for (uint32_t i = 0; i < count; ++i)
    {
        const float X = unit(random), Y = unit(random), Z = depth * unit(random);
        float u, v;
        Project(pose, X, Y, Z, &u, &v);
        const bool wrong = static_cast<float>(i) < outlierRatio * static_cast<float>(count);
        if (wrong)
        {
            u = 0.6f * unit(random);
            v = 0.6f * unit(random);
        }
        else if (noise > 0.0f)
        {
            u += gauss(random);
            v += gauss(random);
        }
        const int32_t weight = (wrong ? 700 : 900) + spread(random);
        scene.planar.push_back(PlanarCorrespondence{X, Y, u, v, weight});
        scene.spatial.push_back(SpatialCorrespondence{X, Y, Z, u, v, weight});
        scene.outlier.push_back(wrong);
    }
    // Outliers first in generation, shuffled into place so their positions are arbitrary.
    for (uint32_t i = count; i > 1; --i)
    {
        const uint32_t j = std::uniform_int_distribution<uint32_t>(0, i - 1)(random);
        std::swap(scene.planar[i - 1], scene.planar[j]);
        std::swap(scene.spatial[i - 1], scene.spatial[j]);
        const bool a = scene.outlier[i - 1];
        scene.outlier[i - 1] = scene.outlier[j];
        scene.outlier[j] = a;
    }
    const float* r = pose.r;
    const float h[9] = {r[0], r[1], pose.t[0], r[3], r[4], pose.t[1], r[6], r[7], pose.t[2]};
    for (int i = 0; i < 9; ++i)
        scene.homography[i] = h[i] / h[8];
    return scene;
}

// Largest distance between the images of the target's corners under two homographies.
inline float CornerTransferDistance(const float* a, const float* b)
{
    float worst = 0.0f;
    for (const float x : {-0.5f, 0.5f})
    {
        for (const float y : {-0.5f, 0.5f})
        {
            const float wa = a[6] * x + a[7] * y + a[8], wb = b[6] * x + b[7] * y + b[8];
            const float dx = (a[0] * x + a[1] * y + a[2]) / wa - (b[0] * x + b[1] * y + b[2]) / wb;
            const float dy = (a[3] * x + a[4] * y + a[5]) / wa - (b[3] * x + b[4] * y + b[5]) / wb;
            worst = std::fmax(worst, std::sqrt(dx * dx + dy * dy));
        }
    }
    return worst;
}

// The angle between two rotations and the distance between two translations.
inline float RotationDistance(const KitPose34f& a, const KitPose34f& b)
{
    return RotationAngleBetween(a, b);
}

inline float TranslationDistance(const KitPose34f& a, const KitPose34f& b)
{
    const float d[3] = {a.t[0] - b.t[0], a.t[1] - b.t[1], a.t[2] - b.t[2]};
    return std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
}
