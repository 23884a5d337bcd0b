#include "ZEDI/Kernels/VectorClustering.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace ZEDI::Kit
{
namespace
{

// Points of three floats stored four floats apart, to exercise the strides.
struct ClusterFixture
{
    static constexpr int kDims = 3;
    static constexpr int kStride = 4 * sizeof(float);
    std::vector<float> points;
    std::vector<int32_t> indices;

    explicit ClusterFixture(const std::vector<std::vector<float>>& values)
    {
        for (size_t i = 0; i < values.size(); ++i)
        {
            points.insert(points.end(), values[i].begin(), values[i].end());
            points.push_back(-99.0f);
            indices.push_back(int32_t(i));
        }
    }
    int32_t Count() const { return int32_t(indices.size()); }
};

TEST(VectorClustering, SingleCentreTakesTheMean)
{
    ClusterFixture f({{0, 0, 0}, {2, 4, 6}, {4, 2, 0}});
    const float centres[4] = {9, 9, 9, 0};
    float out[4] = {-1, -1, -1, -1};
    int32_t counts[1], assignments[3];
    float total = 0.0f;
    ASSERT_EQ(0, ClusterEuclideanF32(f.points.data(), 0, 3, f.kStride, f.indices.data(), f.Count(), 1, centres,
                                     f.kStride, out, counts, assignments, &total));
    EXPECT_EQ(3, counts[0]);
    EXPECT_FLOAT_EQ(2.0f, out[0]);
    EXPECT_FLOAT_EQ(2.0f, out[1]);
    EXPECT_FLOAT_EQ(2.0f, out[2]);
    EXPECT_EQ(-1.0f, out[3]) << "only D values per centre are written";
    // Distances to (9, 9, 9): sqrt(243), sqrt(49 + 25 + 9), sqrt(25 + 49 + 81).
    EXPECT_NEAR(std::sqrt(243.0f) + std::sqrt(83.0f) + std::sqrt(155.0f), total, 1e-4f);
}

TEST(VectorClustering, TiesGoToTheLowerCentreAndEmptyClustersStayZero)
{
    ClusterFixture f({{1, 0, 0}, {0, 1, 0}});
    const float centres[8] = {0.6f, 0.8f, 0, 0, 0.6f, 0.8f, 0, 0};
    float out[8];
    int32_t counts[2], assignments[2];
    float total = 1.0f; // accumulates onto what the caller holds
    ASSERT_EQ(0, ClusterNormedF32(f.points.data(), 0, 3, f.kStride, f.indices.data(), 2, 2, centres, f.kStride, out,
                                  counts, assignments, &total));
    EXPECT_EQ(0, assignments[0]);
    EXPECT_EQ(0, assignments[1]);
    EXPECT_EQ(2, counts[0]);
    EXPECT_EQ(0, counts[1]);
    EXPECT_FLOAT_EQ(1.0f / std::sqrt(2.0f), out[0]);
    EXPECT_FLOAT_EQ(1.0f / std::sqrt(2.0f), out[1]);
    EXPECT_EQ(0.0f, out[4]);
    EXPECT_EQ(0.0f, out[5]);
    const float d0 = std::sqrt(2.0f - 2.0f * 0.6f), d1 = std::sqrt(2.0f - 2.0f * 0.8f);
    EXPECT_NEAR(1.0f + d0 + d1, total, 1e-6f);
}

TEST(VectorClustering, CancellingUnitVectorsStayUnnormalised)
{
    std::vector<float> points(72, 0.0f);
    points[0] = 1.0f;
    points[36] = -1.0f;
    const int32_t indices[2] = {0, 1};
    std::vector<float> centres(36, 0.0f), out(36, 5.0f);
    centres[1] = 1.0f;
    int32_t counts[1], assignments[2];
    float total = 0.0f;
    ASSERT_EQ(0, ClusterNormed36F32(points.data(), 0, 36 * sizeof(float), indices, 2, 1, centres.data(),
                                    36 * sizeof(float), out.data(), counts, assignments, &total));
    EXPECT_EQ(2, counts[0]);
    for (float v : out)
        EXPECT_EQ(0.0f, v);
    EXPECT_NEAR(2.0f * std::sqrt(2.0f), total, 1e-6f);
}

TEST(VectorClustering, InvalidArgumentsWriteNothing)
{
    ClusterFixture f({{1, 2, 3}});
    const float centres[4] = {};
    float out[4] = {7, 7, 7, 7};
    int32_t counts[1] = {7}, assignments[1] = {7};
    float total = 0.0f;
    const auto run = [&](const float* points, int32_t n, int32_t k, int32_t dims, int32_t* countsOut) {
        return ClusterEuclideanF32(points, 0, dims, f.kStride, f.indices.data(), n, k, centres, f.kStride, out,
                                   countsOut, assignments, &total);
    };
    EXPECT_EQ(kClusterInvalidArgument, run(f.points.data(), 0, 1, 3, counts));
    EXPECT_EQ(kClusterInvalidArgument, run(f.points.data(), 1, 0, 3, counts));
    EXPECT_EQ(kClusterInvalidArgument, run(f.points.data(), 1, 1, 0, counts));
    EXPECT_EQ(kClusterInvalidArgument, run(nullptr, 1, 1, 3, counts));
    EXPECT_EQ(kClusterInvalidArgument, run(f.points.data(), 1, 1, 3, nullptr));
    EXPECT_EQ(7.0f, out[0]);
    EXPECT_EQ(7, counts[0]);
    EXPECT_EQ(7, assignments[0]);
}

} // namespace
} // namespace ZEDI::Kit
