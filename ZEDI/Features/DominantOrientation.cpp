#include "ZEDI/Features/DominantOrientation.h"

namespace {

constexpr int32_t kTurn = 1024;
constexpr int32_t kBinWidth = kTurn / int32_t(kOrientationBins);

int32_t Wrap(int32_t value, int32_t period)
{
    const int32_t r = value % period;
    return r < 0 ? r + period : r;
}

} // namespace

int32_t DominantOrientation(int32_t histogram[kOrientationBins], int32_t smoothed[kOrientationBins],
                            const KitArray<FeatureMatch>& matches, uint16_t targetIndex)
{
    constexpr int32_t bins = int32_t(kOrientationBins);
    for (int32_t b = 0; b < bins; ++b) {
        histogram[b] = 0;
    }
    for (const FeatureMatch& match : matches) {
        if (match.targetFeature->targetIndex == targetIndex) {
            ++histogram[Wrap(match.orientationDifference + kBinWidth / 2, kTurn) / kBinWidth];
        }
    }
    int32_t best = 0;
    for (int32_t b = 0; b < bins; ++b) {
        int32_t sum = 0;
        for (int32_t k = -2; k <= 2; ++k) {
            sum += histogram[Wrap(b + k, bins)];
        }
        smoothed[b] = sum;
        if (sum > smoothed[best]) {
            best = b;
        }
    }
    const float below = float(smoothed[Wrap(best - 1, bins)]);
    const float centre = float(smoothed[best]);
    const float above = float(smoothed[Wrap(best + 1, bins)]);
    const float denominator = 4.0f * centre - 2.0f * (below + above);
    const float offset = denominator != 0.0f ? (above - below) / denominator : 0.0f;
    return int32_t((float(best) + offset) * float(kBinWidth));
}

int32_t OrientationDistance(int32_t a, int32_t b)
{
    const int32_t difference = Wrap(a - b, kTurn);
    return difference > kTurn / 2 ? kTurn - difference : difference;
}
