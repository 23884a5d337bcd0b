#include "ZEDI/Features/RansacSupport.h"

#include <algorithm>
#include <cmath>
#include <utility>

void RansacUpdateIterations(RansacIterationState* state, float ratio)
{
    state->outlierRatio = ratio;
    const float failure = 1.0f - state->confidence;
    const float inlier = 1.0f - ratio;
    const double count = std::log(static_cast<double>(failure)) /
                             std::log(1.0 - std::pow(static_cast<double>(inlier), state->sampleSize)) +
                         0.5;
    uint32_t required = 0;
    if (count >= 0.0 && count < 4294967296.0)
        required = static_cast<uint32_t>(count);
    else if (count >= 4294967296.0)
        required = UINT32_MAX;
    if (state->maxIterations != 0 && required > state->maxIterations)
        required = state->maxIterations;
    state->requiredIterations = required;
}

bool SquareToQuad(float x0, float y0, float x1, float y1, float x2, float y2, float x3, float y3, float out[9])
{
    const float sx = x0 - x1 + x2 - x3;
    const float sy = y0 - y1 + y2 - y3;
    float a, b, c, d, e, f, g, h;
    if (sx > -1e-13f && sx < 1e-13f && sy > -1e-13f && sy < 1e-13f)
    {
        a = x1 - x0;
        b = x2 - x1;
        c = x0;
        d = y1 - y0;
        e = y2 - y1;
        f = y0;
        g = h = 0.0f;
    }
    else
    {
        const float den = (x1 - x2) * (y3 - y2) - (x3 - x2) * (y1 - y2);
        if (den == 0.0f)
            return false;
        g = (sx * (y3 - y2) - sy * (x3 - x2)) / den;
        h = (sy * (x1 - x2) - sx * (y1 - y2)) / den;
        a = x1 - x0 + g * x1;
        b = x3 - x0 + h * x3;
        c = x0;
        d = y1 - y0 + g * y1;
        e = y3 - y0 + h * y3;
        f = y0;
    }
    const float m[9] = {a, d, g, b, e, h, c, f, 1.0f};
    for (int i = 0; i < 9; ++i)
        out[i] = m[i];
    return true;
}

void RansacSchedule::Start(float confidence, float outlierRatio, int32_t sampleSize, uint32_t minIterations,
                           uint32_t maxIterations)
{
    state_ = RansacIterationState{confidence, outlierRatio, sampleSize, 0, minIterations, maxIterations};
    RansacUpdateIterations(&state_, outlierRatio);
    iteration_ = 0;
}

void RansacSchedule::Update(uint32_t inliers, uint32_t n)
{
    RansacUpdateIterations(&state_, 1.0f - static_cast<float>(inliers) / static_cast<float>(n));
}

bool RansacSchedule::Reshuffle(const IndexList& candidates, uint32_t repeated, uint32_t pool)
{
    // Copied whole rather than appended entry by entry.
    const uint32_t n = candidates.Count();
    order_.Clear();
    if (!order_.SetCount(n + repeated))
        return false;
    std::copy(candidates.begin(), candidates.end(), order_.begin());
    std::copy(candidates.begin(), candidates.begin() + repeated, order_.begin() + n);
    for (uint32_t i = 0; i < pool; ++i)
        std::swap(order_[i], order_[random_.Index(pool)]);
    return true;
}
