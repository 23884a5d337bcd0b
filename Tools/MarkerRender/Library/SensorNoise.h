#pragma once
// The pictures' sensor noise: normally distributed draws from a Mersenne
// twister, the same draws, bit for bit, as std::normal_distribution<float>
// over std::mt19937 gives with GNU's library (the polar method, each uniform
// draw one 32-bit word scaled to [0, 1)), so that every picture drawn stays
// the one the evaluations were judged on. The standard form computes two
// long double logarithms for every uniform draw, which clang does not fold:
// under the sanitizer build that was a fifth of the evaluation's time.

#include <cmath>
#include <cstdint>
#include <random>

class SensorNoise {
public:
    SensorNoise(uint32_t seed, float sigma) : engine_(seed), sigma_(sigma) {}

    float operator()()
    {
        float draw;
        if (hasSaved_) {
            hasSaved_ = false;
            draw = saved_;
        } else {
            float x;
            float y;
            float r2;
            do {
                // As the standard form: the product in float, the shift in double.
                x = float(double(2.0f * Uniform()) - 1.0);
                y = float(double(2.0f * Uniform()) - 1.0);
                r2 = x * x + y * y;
            } while (r2 > 1.0f || r2 == 0.0f);
            const float scale = std::sqrt(-2 * std::log(r2) / r2);
            saved_ = x * scale;
            hasSaved_ = true;
            draw = y * scale;
        }
        // Plus the standard form's mean of 0, which turns -0 into +0.
        return draw * sigma_ + 0.0f;
    }

private:
    float Uniform()
    {
        const float draw = float(engine_()) / 4294967296.0f;
        return draw >= 1.0f ? std::nextafter(1.0f, 0.0f) : draw;
    }

    std::mt19937 engine_;
    float sigma_;
    float saved_ = 0;
    bool hasSaved_ = false;
};
