#include "ZEDI/Features/PoseRefiner.h"

#include "ZEDI/Kernels/PoseRefinement.h"

namespace
{

float Length(const float* v)
{
    return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
}

} // namespace

bool PoseRefiner::Resize(uint32_t n)
{
    auto fill = [](KitArray<float>& array, uint32_t size) { return array.Count() >= size || array.SetCount(size); };
    if (n != observations_)
    {
        projections_.Clear();
        differences_.Clear();
        inverseDepths_.Clear();
        squaredErrors_.Clear();
    }
    observations_ = 0;
    if (!fill(projections_, 2 * n) || !fill(differences_, 2 * n) || !fill(inverseDepths_, n) ||
        !fill(squaredErrors_, n))
        return false;
    observations_ = n;
    return true;
}

bool PoseRefiner::Step(KitPose34f* at)
{
    if (observations_ == 0)
        return false;
    float delta[12];
    if (ZEDI::Kit::RobustPoseStep(projections_.begin(), differences_.begin(), inverseDepths_.begin(),
                             squaredErrors_.begin(), static_cast<int32_t>(observations_), delta) != 0)
        return false;
    KitPose34f increment;
    for (int i = 0; i < 3; ++i)
    {
        for (int j = 0; j < 3; ++j)
            increment.r[3 * i + j] = delta[4 * i + j];
        increment.t[i] = delta[4 * i + 3];
    }
    OrthonormalizeRotationRows(increment.r);
    KitPose34f updated;
    KitPose34f::Compose(&updated, increment, *at);
    for (const float value : updated.r)
    {
        if (std::isnan(value))
            return false;
    }
    for (const float value : updated.t)
    {
        if (std::isnan(value))
            return false;
    }
    OrthonormalizeRotationRows(updated.r);
    *at = updated;
    return true;
}

float PoseRefiner::Movement(const KitPose34f& before, const KitPose34f& after)
{
    float change[3];
    for (int i = 0; i < 3; ++i)
        change[i] = after.t[i] - before.t[i];
    const float length = Length(after.t);
    const float previousLength = Length(before.t);
    float d = 0.0f;
    if (length > 0.0f)
        d = Length(change) / length;
    else if (previousLength > 0.0f)
        d = Length(change) / previousLength;
    const float angle = RotationAngleBetween(before, after);
    return (d + angle / 3.1415927f) * 0.5f;
}
