#include "ZEDI/Kernels/HomographyEstimation.h"

#include "ZEDI/Kernels/CholeskySolve.h"
#include "ZEDI/Kernels/HomographyEstimationForms.h"
#include "ZEDI/Kernels/KernelIsa.h"

#include <cstddef>

namespace ZEDI::Kit
{

namespace
{

struct PointPair
{
    float x, y, X, Y;
};

PointPair PairAt(const CorrespondenceSet& set, uint32_t k)
{
    const float* s = set.points3d + static_cast<size_t>(set.indices[k]) * set.stride3d;
    const float* t = set.points2d + static_cast<size_t>(set.indices[k]) * set.stride2d;
    return PointPair{s[0], s[1], t[0], t[1]};
}

// Whole rows of the normal matrix, which vectorise; the solver reads only
// the upper triangle.
void AccumulateRow(const float* row, float target, int32_t n, float* ata, float* atb)
{
    for (int32_t i = 0; i < n; ++i)
    {
        for (int32_t j = 0; j < n; ++j)
            ata[i * n + j] += row[i] * row[j];
        atb[i] += row[i] * target;
    }
}

} // namespace

void EstimateHomography(const CorrespondenceSet* set, float* homography)
{
    for (int32_t i = 0; i < 9; ++i)
        homography[i] = 0.0f;
    if (set->count <= 3)
        return;
    float ata[64] = {};
    float atb[8] = {};
    for (uint32_t k = 0; k < set->count; ++k)
    {
        const PointPair p = PairAt(*set, k);
        const float rowX[8] = {p.x, p.y, 1.0f, 0.0f, 0.0f, 0.0f, -p.X * p.x, -p.X * p.y};
        const float rowY[8] = {0.0f, 0.0f, 0.0f, p.x, p.y, 1.0f, -p.Y * p.x, -p.Y * p.y};
        AccumulateRow(rowX, p.X, 8, ata, atb);
        AccumulateRow(rowY, p.Y, 8, ata, atb);
    }
    homography[8] = 1.0f;
    float h[8];
    if (!CholeskySolve(ata, atb, 8, h))
        return;
    for (int32_t i = 0; i < 8; ++i)
        homography[i] = h[i];
}

int32_t SelectHomographyInliers(const CorrespondenceSet* set, const float* h, float threshold, uint16_t* inliers,
                                int32_t* inlierCount)
{
    int32_t count = 0;
    uint32_t k =
        ActiveKernelIsa() >= KernelIsa::Avx2 ? SelectHomographyInliersAvx2(*set, h, threshold, inliers, count) : 0;
    for (; k < set->count; ++k)
    {
        const PointPair p = PairAt(*set, k);
        const float w = h[6] * p.x + h[7] * p.y + h[8];
        const float ex = h[0] * p.x + h[1] * p.y + h[2] - w * p.X;
        const float ey = h[3] * p.x + h[4] * p.y + h[5] - w * p.Y;
        if (ex * ex + ey * ey < threshold * w * w)
            inliers[count++] = set->indices[k];
    }
    *inlierCount = count;
    return count == static_cast<int32_t>(set->count) ? 0 : -1;
}

void EstimateAffine(const CorrespondenceSet* set, float* affine)
{
    for (int32_t i = 0; i < 9; ++i)
        affine[i] = 0.0f;
    if (set->count < 3)
        return;
    // Both output rows share the normal matrix of (x, y, 1).
    float ata[9] = {};
    float atbX[3] = {};
    float atbY[3] = {};
    for (uint32_t k = 0; k < set->count; ++k)
    {
        const PointPair p = PairAt(*set, k);
        const float row[3] = {p.x, p.y, 1.0f};
        AccumulateRow(row, p.X, 3, ata, atbX);
        for (int32_t i = 0; i < 3; ++i)
            atbY[i] += row[i] * p.Y;
    }
    float first[3];
    float second[3];
    if (!CholeskySolve(ata, atbX, 3, first) || !CholeskySolve(ata, atbY, 3, second))
        return;
    for (int32_t i = 0; i < 3; ++i)
    {
        affine[i] = first[i];
        affine[3 + i] = second[i];
    }
    affine[8] = 1.0f;
}

} // namespace ZEDI::Kit
