#include "ZEDI/Kernels/VectorClustering.h"

#include <cstddef>
#include <cmath>
#include <cstring>

namespace ZEDI::Kit
{

namespace
{

enum class ClusterMetric
{
    Euclidean,
    UnitVectors,
};

inline const float* At(const float* base, int32_t index, int32_t byteStride)
{
    return reinterpret_cast<const float*>(reinterpret_cast<const uint8_t*>(base) + ptrdiff_t(index) * byteStride);
}

inline float* At(float* base, int32_t index, int32_t byteStride)
{
    return reinterpret_cast<float*>(reinterpret_cast<uint8_t*>(base) + ptrdiff_t(index) * byteStride);
}

float EuclideanDistance(const float* p, const float* c, int32_t dims)
{
    float sum = 0.0f;
    for (int32_t d = 0; d < dims; ++d)
    {
        const float difference = p[d] - c[d];
        sum += difference * difference;
    }
    return std::sqrt(sum);
}

// Four interleaved partial sums when the length allows it.
float DotProduct(const float* p, const float* c, int32_t dims)
{
    if (dims % 4 == 0)
    {
        float s0 = 0.0f, s1 = 0.0f, s2 = 0.0f, s3 = 0.0f;
        for (int32_t d = 0; d < dims; d += 4)
        {
            s0 += p[d] * c[d];
            s1 += p[d + 1] * c[d + 1];
            s2 += p[d + 2] * c[d + 2];
            s3 += p[d + 3] * c[d + 3];
        }
        return s0 + s1 + s2 + s3;
    }
    float sum = 0.0f;
    for (int32_t d = 0; d < dims; ++d)
        sum += p[d] * c[d];
    return sum;
}

float UnitVectorDistance(const float* p, const float* c, int32_t dims)
{
    const float chord = 2.0f - 2.0f * DotProduct(p, c, dims);
    return std::sqrt(chord > 0.0f ? chord : 0.0f);
}

int32_t ClusterStep(ClusterMetric metric, const float* points, int32_t dims, int32_t pointStride,
                    const int32_t* indices, int32_t n, int32_t k, const float* centresIn, int32_t centreStride,
                    float* centresOut, int32_t* counts, int32_t* assignments, float* distanceTotal)
{
    if (!points || !indices || !centresIn || !centresOut || !counts || !assignments || !distanceTotal || n < 1 ||
        k < 1 || dims < 1)
        return kClusterInvalidArgument;
    const auto distance = metric == ClusterMetric::Euclidean ? &EuclideanDistance : &UnitVectorDistance;
    for (int32_t c = 0; c < k; ++c)
        std::memset(At(centresOut, c, centreStride), 0, sizeof(float) * size_t(dims));
    std::memset(counts, 0, sizeof(int32_t) * size_t(k));
    std::memset(assignments, 0, sizeof(int32_t) * size_t(n));

    for (int32_t i = 0; i < n; ++i)
    {
        const float* p = At(points, indices[i], pointStride);
        int32_t best = 0;
        float bestDistance = distance(p, centresIn, dims);
        for (int32_t c = 1; c < k; ++c)
        {
            const float d = distance(p, At(centresIn, c, centreStride), dims);
            if (d < bestDistance)
            {
                best = c;
                bestDistance = d;
            }
        }
        assignments[i] = best;
        ++counts[best];
        float* centre = At(centresOut, best, centreStride);
        for (int32_t d = 0; d < dims; ++d)
            centre[d] += p[d];
        *distanceTotal += bestDistance;
    }

    for (int32_t c = 0; c < k; ++c)
    {
        if (counts[c] == 0)
            continue;
        float* centre = At(centresOut, c, centreStride);
        float factor;
        if (metric == ClusterMetric::Euclidean)
            factor = 1.0f / float(counts[c]);
        else
        {
            float squares = 0.0f;
            for (int32_t d = 0; d < dims; ++d)
                squares += centre[d] * centre[d];
            const float length = std::sqrt(squares);
            if (length <= 1e-6f)
                continue; // the points cancel out: left unnormalised
            factor = 1.0f / length;
        }
        for (int32_t d = 0; d < dims; ++d)
            centre[d] *= factor;
    }
    return 0;
}

} // namespace

int32_t ClusterEuclideanF32(const float* points, int32_t, int32_t dims, int32_t pointStride, const int32_t* indices,
                            int32_t n, int32_t k, const float* centresIn, int32_t centreStride, float* centresOut,
                            int32_t* counts, int32_t* assignments, float* distanceTotal)
{
    return ClusterStep(ClusterMetric::Euclidean, points, dims, pointStride, indices, n, k, centresIn, centreStride,
                       centresOut, counts, assignments, distanceTotal);
}

int32_t ClusterNormedF32(const float* points, int32_t, int32_t dims, int32_t pointStride, const int32_t* indices,
                         int32_t n, int32_t k, const float* centresIn, int32_t centreStride, float* centresOut,
                         int32_t* counts, int32_t* assignments, float* distanceTotal)
{
    return ClusterStep(ClusterMetric::UnitVectors, points, dims, pointStride, indices, n, k, centresIn, centreStride,
                       centresOut, counts, assignments, distanceTotal);
}

int32_t ClusterNormed36F32(const float* points, int32_t, int32_t pointStride, const int32_t* indices, int32_t n,
                           int32_t k, const float* centresIn, int32_t centreStride, float* centresOut, int32_t* counts,
                           int32_t* assignments, float* distanceTotal)
{
    return ClusterStep(ClusterMetric::UnitVectors, points, 36, pointStride, indices, n, k, centresIn, centreStride,
                       centresOut, counts, assignments, distanceTotal);
}

} // namespace ZEDI::Kit
