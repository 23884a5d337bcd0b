#pragma once
// Pieces shared by the random-sample fitters: the iteration rule, the
// square-to-quadrilateral mapping of the homography hypotheses and the
// fitters' own random source.

#include "ZEDI/Features/FittingCorrespondences.h"

#include <cstdint>
#include <random>

struct RansacIterationState
{
    float confidence;
    float outlierRatio;
    int32_t sampleSize;
    uint32_t requiredIterations;
    uint32_t minIterations;
    uint32_t maxIterations; // 0 = no cap
};

// Stores ratio and the samples needed to draw one outlier-free sample with
// the state's confidence: log(1 - p) / log(1 - (1 - ratio)^s), rounded;
// negative or not-a-number counts give 0; capped by maxIterations when set.
void RansacUpdateIterations(RansacIterationState* state, float ratio);

// The row-vector projective matrix [a d g; b e h; c f 1] that maps the unit
// square's corners (0,0), (1,0), (1,1), (0,1) to the four points; false, with
// out untouched, when the points give no mapping.
bool SquareToQuad(float x0, float y0, float x1, float y1, float x2, float y2, float x3, float y3, float out[9]);

// Each fitter owns its generator of uniform 31-bit values, so a run depends
// only on its seed and on no other user of a process-wide generator.
class RansacRandom
{
public:
    void Seed(uint32_t seed) { engine_.seed(seed); }
    uint32_t Next31() { return static_cast<uint32_t>(engine_()) & 0x7fffffffu; }

    // An index in [0, count): (int)(r * (count - 0.1) / 2^31).
    uint32_t Index(uint32_t count)
    {
        return static_cast<uint32_t>(static_cast<float>(Next31()) *
                                     ((static_cast<float>(count) - 0.1f) * 4.656612873077393e-10f));
    }

private:
    std::mt19937 engine_{5489u};
};

// The skeleton both fitters share: the iteration count and its rule, and the
// working order whose leading pool is shuffled and cut into samples, with
// the first entries repeated after the end so every sample has a full
// scoring window behind it.
class RansacSchedule
{
public:
    RansacRandom& Random() { return random_; }
    uint32_t Iterations() const { return iteration_; }
    uint32_t RequiredIterations() const { return state_.requiredIterations; }
    const IndexList& Order() const { return order_; }

    void Start(float confidence, float outlierRatio, int32_t sampleSize, uint32_t minIterations,
               uint32_t maxIterations);
    // Runs while fewer samples were considered than required or than the minimum.
    bool Running() const { return iteration_ < state_.requiredIterations || iteration_ < state_.minIterations; }
    void CountSample() { ++iteration_; }
    // The required count for a model supported by inliers of n.
    void Update(uint32_t inliers, uint32_t n);
    // The candidates, then their first `repeated` entries again, with the
    // first `pool` entries shuffled; false when memory runs out.
    bool Reshuffle(const IndexList& candidates, uint32_t repeated, uint32_t pool);

private:
    IndexList order_;
    RansacIterationState state_{};
    uint32_t iteration_ = 0;
    RansacRandom random_;
};
