#pragma once
// Keypoint pools and the part scheduler: which keypoint of which part of a
// trackable the matcher tries next. Each part keeps, per pyramid level, a
// pool whose keypoints that matched before are tried first; the scheduler
// visits the parts in turn and hands out keypoints in proportion to the
// parts' weights. A cycle: PrepareKeypointPools (or PartScheduler::Reset
// when the pools stay), optionally TrimGoodKeypoints, then Next and one
// outcome call per keypoint until Next answers false.

#include "ZEDI/Features/RansacSupport.h"

#include <cstdint>
#include <vector>

class TargetTrackingState;
struct TrackingPart;

class PartScheduler
{
public:
    // The parts list of the scheduler's state; Reset after it changes.
    explicit PartScheduler(std::vector<TrackingPart>& parts) : parts_(parts) {}
    PartScheduler(const PartScheduler&) = delete;
    PartScheduler& operator=(const PartScheduler&) = delete;

    // One item per part, and the weights normalised so the largest is 1.
    void Reset();
    // False once every part has reported all keypoints of its pool at the
    // level, or when no remaining part has a positive weight.
    bool Next(uint32_t level, TrackingPart** part, uint16_t* keypoint);
    // Outcomes of the keypoint handed out by the last successful Next.
    void MarkMatched(int16_t score);
    void MarkFailed();

    // The source of the pools' shuffles; seeded so a run can be repeated.
    RansacRandom& Random() { return random_; }

private:
    struct Item
    {
        uint32_t part;
        float accumulator;
    };

    void NormaliseWeights();
    uint32_t RandomBelow(uint32_t n) { return random_.Next31() % n; }

    std::vector<TrackingPart>& parts_;
    std::vector<Item> items_;
    uint32_t position_ = 0;
    // Whether some remaining part can still be picked.
    bool anyPositiveWeight_ = false;
    TrackingPart* current_ = nullptr;
    uint32_t currentLevel_ = 255;
    RansacRandom random_;
};

// Pools whose size no longer fits their part's keypoint records start over
// as 0 .. N - 1 with none good; the others keep their good region and spread
// the last cycle's failures at random over the rest. Then the cycle's
// counters are cleared and the scheduler reset.
void PrepareKeypointPools(TargetTrackingState* state);

// Lets good keypoints compete again: per level, every part demotes good
// keypoints at random so that it keeps about (H - keep[level]) times its
// weight, H the good count of the last part at that level.
void TrimGoodKeypoints(TargetTrackingState* state, const uint32_t keep[4]);
