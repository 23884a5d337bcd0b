// The pictures' noise draws what the standard library's normal distribution
// draws from the same twister, bit for bit: the evaluation pictures must not
// change with the faster form.

#include "Tools/MarkerRender/Library/SensorNoise.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

namespace {

TEST(SensorNoise, DrawsWhatTheStandardNormalDistributionDraws)
{
    struct Case {
        uint32_t seed;
        float sigma;
    };
    for (const Case& c : {Case{0u, 1.0f}, Case{7u ^ 0x9e3779b9u, 3.5f}, Case{4294967295u, 8.0f}, Case{12345u, 0.25f}}) {
        SensorNoise noise(c.seed, c.sigma);
        std::mt19937 engine(c.seed);
        std::normal_distribution<float> standard(0, c.sigma);
        for (int32_t i = 0; i < 400000; ++i) {
            const float ours = noise();
            const float theirs = standard(engine);
            ASSERT_EQ(std::memcmp(&ours, &theirs, sizeof ours), 0)
                << "seed " << c.seed << " sigma " << c.sigma << " draw " << i << ": " << ours << " against " << theirs;
        }
    }
}

}  // namespace
