#include "ZEDI/Kernels/CholeskySolve.h"
#include "ZEDI/Kernels/HomographyEstimation.h"
#include "ZEDI/Kernels/PolynomialRoots.h"
#include "ZEDI/Kernels/PoseRefinement.h"
#include "ZEDI/Kernels/ThreePointPose.h"

#include "Tests/ZEDI/Kernels/KernelTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace ZEDI::Kit
{
namespace
{

// Rotation about an axis by an angle (Rodrigues), in a 12-float pose with translation t.
std::vector<float> MakePose(float ax, float ay, float az, float angle, float tx, float ty, float tz)
{
    const float n = std::sqrt(ax * ax + ay * ay + az * az);
    ax /= n, ay /= n, az /= n;
    const float c = std::cos(angle), s = std::sin(angle), k = 1 - c;
    return {c + ax * ax * k,      ax * ay * k - az * s, ax * az * k + ay * s, tx,
            ay * ax * k + az * s, c + ay * ay * k,      ay * az * k - ax * s, ty,
            az * ax * k - ay * s, az * ay * k + ax * s, c + az * az * k,      tz};
}

// World points and their exact normalised projections under a pose.
struct Scene
{
    std::vector<float> world;
    std::vector<float> image;
    std::vector<uint16_t> indices;

    CorrespondenceSet Set() const
    {
        return CorrespondenceSet{world.data(), image.data(), 3, 2, 0, indices.data(),
                                 static_cast<uint32_t>(indices.size())};
    }
};

Scene MakeScene(const std::vector<float>& pose, int n, uint32_t seed)
{
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> coord(-1.0f, 1.0f);
    Scene scene;
    for (int i = 0; i < n; ++i)
    {
        const float X[3] = {coord(rng), coord(rng), 0.5f * coord(rng)};
        const float xc = pose[0] * X[0] + pose[1] * X[1] + pose[2] * X[2] + pose[3];
        const float yc = pose[4] * X[0] + pose[5] * X[1] + pose[6] * X[2] + pose[7];
        const float zc = pose[8] * X[0] + pose[9] * X[1] + pose[10] * X[2] + pose[11];
        scene.world.insert(scene.world.end(), X, X + 3);
        scene.image.push_back(xc / zc);
        scene.image.push_back(yc / zc);
        scene.indices.push_back(static_cast<uint16_t>(i));
    }
    return scene;
}

float MaxDifference(const float* a, const float* b, int n)
{
    float worst = 0.0f;
    for (int i = 0; i < n; ++i)
        worst = std::max(worst, std::fabs(a[i] - b[i]));
    return worst;
}

TEST(ThreePointPose, OneSolutionReproducesTheTruePose)
{
    for (uint32_t seed = 1; seed <= 20; ++seed)
    {
        std::mt19937 rng(seed);
        std::uniform_real_distribution<float> u(-1.0f, 1.0f);
        const auto truth = MakePose(u(rng), u(rng), u(rng), 0.8f * u(rng), 0.3f * u(rng), 0.3f * u(rng), 5.0f);
        const Scene scene = MakeScene(truth, 3, seed * 7);
        const CorrespondenceSet set = scene.Set();
        float poses[48];
        int32_t count = -1;
        SolvePoseThreePoints(&set, poses, &count);
        ASSERT_GE(count, 1) << seed;
        ASSERT_LE(count, 4) << seed;
        float best = 1e9f;
        for (int i = 0; i < count; ++i)
            best = std::min(best, MaxDifference(poses + 12 * i, truth.data(), 12));
        EXPECT_LT(best, 2e-3f) << seed;
    }
}

TEST(ThreePointPose, CollinearImagePointsGiveNoPose)
{
    const std::vector<float> world = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    const std::vector<float> image = {0.0f, 0.0f, 0.1f, 0.1f, 0.2f, 0.2f};
    const CorrespondenceSet set{world.data(), image.data(), 3, 2, 0, nullptr, 3};
    float poses[48];
    int32_t count = -1;
    SolvePoseThreePoints(&set, poses, &count);
    EXPECT_EQ(count, 0);
}

TEST(ThreePointPose, CollinearWorldPointsGiveNoPose)
{
    const std::vector<float> world = {0, 0, 4, 1, 0, 4, 2, 0, 4};
    const std::vector<float> image = {0.0f, 0.0f, 0.25f, 0.01f, 0.5f, -0.02f};
    const CorrespondenceSet set{world.data(), image.data(), 3, 2, 0, nullptr, 3};
    float poses[48];
    int32_t count = -1;
    SolvePoseThreePoints(&set, poses, &count);
    EXPECT_EQ(count, 0);
}

TEST(ThreePointPose, EverySolutionKeepsThePointsInFrontOfTheCamera)
{
    for (uint32_t seed = 1; seed <= 20; ++seed)
    {
        std::mt19937 rng(seed);
        std::uniform_real_distribution<float> u(-1.0f, 1.0f);
        const auto truth = MakePose(u(rng), u(rng), u(rng), 1.2f * u(rng), u(rng), u(rng), 3.0f);
        const Scene scene = MakeScene(truth, 3, seed);
        const CorrespondenceSet set = scene.Set();
        float poses[48];
        int32_t count = 0;
        SolvePoseThreePoints(&set, poses, &count);
        for (int i = 0; i < count; ++i)
            for (int k = 0; k < 3; ++k)
            {
                const float* X = &scene.world[3 * k];
                const float* P = poses + 12 * i;
                EXPECT_GT(P[8] * X[0] + P[9] * X[1] + P[10] * X[2] + P[11], 0.0f) << seed;
            }
    }
}

TEST(Quartic, FindsTheRealRootsOfAProduct)
{
    // (x - 1)(x + 2)(x - 3)(x + 0.5) = x^4 - 1.5x^3 - 6x^2 + 3.5x + 3
    float roots[4];
    const int32_t n = SolveQuarticReal(1.0f, -1.5f, -6.0f, 3.5f, 3.0f, roots);
    ASSERT_EQ(n, 4);
    for (const float expected : {1.0f, -2.0f, 3.0f, -0.5f})
    {
        bool found = false;
        for (int i = 0; i < n; ++i)
            found = found || std::fabs(roots[i] - expected) < 1e-3f;
        EXPECT_TRUE(found) << expected;
    }
    // x^4 + 1 has no real root.
    EXPECT_EQ(SolveQuarticReal(1.0f, 0.0f, 0.0f, 0.0f, 1.0f, roots), 0);
}

TEST(Quartic, ThePoseSolversQuarticIsTheMonicSolverOfTheScaledPolynomial)
{
    // Leading coefficient 2 divides exactly, so both roads solve the same monic polynomial.
    const struct
    {
        float a, b, c, d;
    } cases[] = {{0.0f, -5.0f, 0.0f, 4.0f}, {-1.5f, -6.0f, 3.5f, 3.0f}, {0.5f, -3.25f, 0.75f, 1.0f}, {0.0f, 0.0f, 0.0f, 1.0f}};
    for (const auto& c : cases)
    {
        double monic[4] = {};
        float scaled[4] = {};
        const int32_t n = SolveQuartic(c.a, c.b, c.c, c.d, monic);
        ASSERT_EQ(n, SolveQuarticReal(2.0f, 2.0f * c.a, 2.0f * c.b, 2.0f * c.c, 2.0f * c.d, scaled)) << c.b;
        for (int32_t i = 0; i < n; ++i)
            EXPECT_EQ(float(monic[i]), scaled[i]) << c.b << " root " << i;
    }
}

TEST(Homography, FourExactCorrespondencesReproduceIt)
{
    const float h[9] = {1.1f, 0.05f, 3.0f, -0.04f, 0.95f, -2.0f, 0.001f, 0.002f, 1.0f};
    std::vector<float> src, dst;
    std::vector<uint16_t> indices;
    const float points[][2] = {{0, 0}, {100, 0}, {100, 80}, {0, 80}, {50, 40}};
    for (uint16_t i = 0; i < 5; ++i)
    {
        const float x = points[i][0], y = points[i][1];
        const float w = h[6] * x + h[7] * y + h[8];
        src.insert(src.end(), {x, y});
        dst.insert(dst.end(), {(h[0] * x + h[1] * y + h[2]) / w, (h[3] * x + h[4] * y + h[5]) / w});
        indices.push_back(i);
    }
    CorrespondenceSet set{src.data(), dst.data(), 2, 2, 0, indices.data(), 4};
    float estimate[9];
    EstimateHomography(&set, estimate);
    EXPECT_EQ(estimate[8], 1.0f);
    EXPECT_LT(MaxDifference(estimate, h, 6), 2e-2f);
    EXPECT_LT(MaxDifference(estimate + 6, h + 6, 2), 1e-4f);

    set.count = 5;
    uint16_t inliers[5];
    int32_t count = 0;
    EXPECT_EQ(SelectHomographyInliers(&set, h, 1e-3f, inliers, &count), 0);
    EXPECT_EQ(count, 5);
    EXPECT_EQ(SelectHomographyInliers(&set, h, 0.0f, inliers, &count), -1);
    EXPECT_EQ(count, 0);

    set.count = 3;
    EstimateHomography(&set, estimate);
    for (float v : estimate)
        EXPECT_EQ(v, 0.0f);
}

TEST(Homography, PointOnTheLineAtInfinityIsNeverAnInlier)
{
    const float h[9] = {1, 0, 0, 0, 1, 0, 1, 0, 0};  // w = x
    const float src[2] = {0.0f, 5.0f};
    const float dst[2] = {0.0f, 0.0f};
    const uint16_t index = 0;
    const CorrespondenceSet set{src, dst, 2, 2, 0, &index, 1};
    uint16_t inliers[1];
    int32_t count = -1;
    EXPECT_EQ(SelectHomographyInliers(&set, h, 1e6f, inliers, &count), -1);
    EXPECT_EQ(count, 0);
}

TEST(Homography, InlierSelectionIsTheSameInEveryForm)
{
    // Points near the map, gross outliers, and points with w near 0, a NaN
    // or an infinity; 3-float world rows and a shuffled subset of numbers.
    const float h[9] = {1.02f, 0.03f, 5.0f, -0.02f, 0.97f, -3.0f, 2e-4f, -1e-4f, 1.0f};
    std::mt19937 rng(21);
    std::uniform_real_distribution<float> u(-400.0f, 400.0f), noise(-4.0f, 4.0f);
    std::vector<float> world, image;
    for (int i = 0; i < 300; ++i)
    {
        const float x = u(rng), y = u(rng);
        const float w = h[6] * x + h[7] * y + h[8];
        const float spread = i % 3 == 0 ? 20.0f : 1.0f;
        world.insert(world.end(), {x, y, 7.0f});
        image.insert(image.end(), {(h[0] * x + h[1] * y + h[2]) / w + spread * noise(rng),
                                   (h[3] * x + h[4] * y + h[5]) / w + spread * noise(rng)});
    }
    world[3 * 10] = -5000.0f, world[3 * 10 + 1] = 0.0f;
    world[3 * 11] = std::nanf("");
    image[2 * 12 + 1] = INFINITY;
    std::vector<uint16_t> numbers(300);
    for (uint16_t i = 0; i < 300; ++i)
        numbers[i] = i;
    std::shuffle(numbers.begin(), numbers.end(), rng);
    for (const uint32_t count : {0u, 5u, 8u, 13u, 64u, 299u})
    {
        const CorrespondenceSet set{world.data(), image.data(), 3, 2, 0, numbers.data(), count};
        const auto results = Testing::ResultsPerIsa([&] {
            std::vector<uint16_t> inliers(count + 1, 0xBEEF);
            int32_t found = -1;
            const int32_t all = SelectHomographyInliers(&set, h, 9.0f, inliers.data(), &found);
            inliers.push_back(uint16_t(found));
            inliers.push_back(uint16_t(all));
            return inliers;
        });
        for (const auto& result : results)
            EXPECT_EQ(result, results[0]) << count;
        EXPECT_EQ(results[0][count], 0xBEEF) << "nothing past the inliers is written";
    }
}

// The factor row by row, the textbook order, for comparison.
bool CholeskyRowByRow(const float* a, const float* b, int n, float* x)
{
    float l[8][8] = {};
    for (int i = 0; i < n; ++i)
        for (int j = 0; j <= i; ++j)
        {
            float sum = a[j * n + i];
            for (int k = 0; k < j; ++k)
                sum -= l[i][k] * l[j][k];
            if (i == j && !(sum > 0.0f))
                return false;
            l[i][j] = i == j ? std::sqrt(sum) : sum / l[j][j];
        }
    // Substitutions in place: forward into x, then back.
    std::copy(b, b + n, x);
    for (int i = 0; i < n; ++i)
    {
        for (int k = 0; k < i; ++k)
            x[i] -= l[i][k] * x[k];
        x[i] /= l[i][i];
    }
    for (int i = n - 1; i >= 0; --i)
    {
        for (int k = i + 1; k < n; ++k)
            x[i] -= l[k][i] * x[k];
        x[i] /= l[i][i];
    }
    return true;
}

TEST(Cholesky, SolvesBitForBitAsRowByRow)
{
    std::mt19937 rng(4);
    std::uniform_real_distribution<float> u(-2.0f, 2.0f);
    for (int trial = 0; trial < 200; ++trial)
    {
        const int n = 1 + trial % 8;
        // M^T M plus a diagonal that is sometimes negative, so some systems fail.
        float m[64], a[64] = {}, b[8];
        for (float& v : m)
            v = u(rng);
        for (int i = 0; i < n; ++i)
        {
            b[i] = u(rng);
            for (int j = 0; j < n; ++j)
                for (int k = 0; k < n; ++k)
                    a[i * n + j] += m[k * n + i] * m[k * n + j];
            a[i * n + i] += trial % 5 == 0 ? -3.0f : 0.01f;
        }
        float ours[8] = {}, theirs[8] = {};
        ASSERT_EQ(CholeskySolve(a, b, n, ours), CholeskyRowByRow(a, b, n, theirs)) << trial;
        for (int i = 0; i < n; ++i)
            ASSERT_EQ(std::bit_cast<uint32_t>(ours[i]), std::bit_cast<uint32_t>(theirs[i])) << trial << " " << i;
    }
}

TEST(Affine, RecoversAnExactMap)
{
    const float a[9] = {0.9f, -0.2f, 4.0f, 0.3f, 1.2f, -1.0f, 0.0f, 0.0f, 1.0f};
    std::vector<float> src, dst;
    std::vector<uint16_t> indices;
    for (uint16_t i = 0; i < 6; ++i)
    {
        const float x = static_cast<float>(i * 7 % 5), y = static_cast<float>(i * 3 % 4);
        src.insert(src.end(), {x, y});
        dst.insert(dst.end(), {a[0] * x + a[1] * y + a[2], a[3] * x + a[4] * y + a[5]});
        indices.push_back(i);
    }
    const CorrespondenceSet set{src.data(), dst.data(), 2, 2, 0, indices.data(), 6};
    float estimate[9];
    EstimateAffine(&set, estimate);
    EXPECT_LT(MaxDifference(estimate, a, 9), 1e-4f);
}

TEST(PoseRefinement, ConvergesFromAPerturbedPose)
{
    const auto truth = MakePose(0.2f, 1.0f, -0.3f, 0.4f, 0.1f, -0.2f, 4.0f);
    const Scene scene = MakeScene(truth, 30, 5);
    const CorrespondenceSet set = scene.Set();
    const auto start = MakePose(0.2f, 1.0f, -0.3f, 0.45f, 0.13f, -0.15f, 4.2f);
    float refined[12];
    const float error = RefinePoseRobust(&set, 3, 30, 0, start.data(), refined);
    EXPECT_GE(error, 0.0f);
    EXPECT_LT(error, 1e-4f);
    EXPECT_LT(MaxDifference(refined, truth.data(), 12), 1e-3f);
}

TEST(PoseRefinement, RobustStepsIgnoreAGrossOutlier)
{
    const auto truth = MakePose(0.2f, 1.0f, -0.3f, 0.4f, 0.1f, -0.2f, 4.0f);
    Scene scene = MakeScene(truth, 30, 5);
    scene.image[2 * 7] += 0.3f;
    const CorrespondenceSet set = scene.Set();
    auto pose = MakePose(0.2f, 1.0f, -0.3f, 0.42f, 0.11f, -0.18f, 4.1f);
    std::vector<float> projections(60), residuals(60), depths(30), errors(30);
    for (int step = 0; step < 10; ++step)
    {
        ComputeReprojection(&set, pose.data(), projections.data(), residuals.data(), depths.data(), errors.data());
        ASSERT_EQ(ApplyRobustPoseStep(projections.data(), residuals.data(), depths.data(), errors.data(), 30, pose.data()), 0);
    }
    EXPECT_LT(MaxDifference(pose.data(), truth.data(), 12), 1e-3f);

    uint16_t inliers[30];
    int32_t count = 0;
    EXPECT_EQ(SelectPoseInliers(&set, pose.data(), 1e-4f, inliers, &count), -1);
    EXPECT_EQ(count, 29);
    for (int i = 0; i < count; ++i)
        EXPECT_NE(inliers[i], 7);
}

TEST(PoseRefinement, UndefinedErrorsRankAboveEveryOtherInTheMedian)
{
    // The scale comes from the median error; undefined errors (of either
    // sign bit) rank last, as infinite ones do, and neither weighs in.
    const auto truth = MakePose(0.2f, 1.0f, -0.3f, 0.4f, 0.1f, -0.2f, 4.0f);
    const Scene scene = MakeScene(truth, 30, 5);
    const CorrespondenceSet set = scene.Set();
    const auto pose = MakePose(0.2f, 1.0f, -0.3f, 0.42f, 0.11f, -0.18f, 4.1f);
    std::vector<float> projections(60), residuals(60), depths(30), errors(30);
    ComputeReprojection(&set, pose.data(), projections.data(), residuals.data(), depths.data(), errors.data());
    std::vector<float> infinite = errors, undefined = errors;
    for (const int k : {2, 11, 12, 25}) {
        infinite[k] = std::numeric_limits<float>::infinity();
        undefined[k] = k % 2 == 0 ? std::bit_cast<float>(0xFFC00000u) : std::numeric_limits<float>::quiet_NaN();
    }
    float expected[12], delta[12];
    ASSERT_EQ(RobustPoseStep(projections.data(), residuals.data(), depths.data(), infinite.data(), 30, expected), 0);
    ASSERT_EQ(RobustPoseStep(projections.data(), residuals.data(), depths.data(), undefined.data(), 30, delta), 0);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(std::bit_cast<uint32_t>(delta[i]), std::bit_cast<uint32_t>(expected[i])) << i;
}

TEST(PoseRefinement, ExactPoseComesBackUnchangedAndSmallSetsAreRefused)
{
    const auto truth = MakePose(1.0f, 0.0f, 0.0f, 0.3f, 0.0f, 0.0f, 3.0f);
    const Scene scene = MakeScene(truth, 8, 9);
    CorrespondenceSet set = scene.Set();
    float refined[12] = {};
    const float error = RefinePoseRobust(&set, 0, 5, 0, truth.data(), refined);
    EXPECT_LT(error, 1e-6f);
    EXPECT_LT(MaxDifference(refined, truth.data(), 12), 1e-6f);

    set.count = 5;
    float untouched[12] = {42.0f};
    EXPECT_EQ(RefinePoseRobust(&set, 0, 5, 0, truth.data(), untouched), -1.0f);
    EXPECT_EQ(untouched[0], 42.0f);
}

TEST(PoseRefinement, OneStepReducesTheErrorAndApplyLeavesAFailedPoseAlone)
{
    const auto truth = MakePose(0.0f, 0.0f, 1.0f, 0.2f, 0.0f, 0.1f, 5.0f);
    const Scene scene = MakeScene(truth, 20, 3);
    const CorrespondenceSet set = scene.Set();
    auto pose = MakePose(0.0f, 0.0f, 1.0f, 0.25f, 0.02f, 0.1f, 5.1f);
    std::vector<float> projections(40), residuals(40), depths(20), errors(20);
    const float before = ComputeReprojection(&set, pose.data(), projections.data(), residuals.data(), depths.data(), errors.data());
    ASSERT_EQ(ApplyRobustPoseStep(projections.data(), residuals.data(), depths.data(), errors.data(), 20, pose.data()), 0);
    const float after = ComputeReprojection(&set, pose.data(), projections.data(), residuals.data(), depths.data(), errors.data());
    EXPECT_LT(after, before * 0.5f);

    auto kept = pose;
    // Three correspondences are too few for the scale estimate.
    EXPECT_EQ(ApplyRobustPoseStep(projections.data(), residuals.data(), depths.data(), errors.data(), 3, kept.data()), 1);
    EXPECT_EQ(kept, pose);

    // All-zero work arrays give a singular system.
    std::vector<float> zeros(40, 0.0f);
    EXPECT_EQ(ApplyRobustPoseStep(zeros.data(), zeros.data(), zeros.data(), zeros.data(), 20, kept.data()), 1);
    EXPECT_EQ(kept, pose);
}

} // namespace
} // namespace ZEDI::Kit
