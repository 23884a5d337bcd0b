#include "ZEDI/ImageTargets/DataSets/PartScheduler.h"

#include "ZEDI/ImageTargets/DataSets/TargetTrackingState.h"
#include "ZEDI/ImageTargets/DataSets/TrackerImageTarget.h"

#include <algorithm>
#include <utility>

void PartScheduler::Reset()
{
    items_.clear();
    for (uint32_t i = 0; i < parts_.size(); ++i) {
        items_.push_back({i, 0.0f});
    }
    position_ = 0;
    current_ = nullptr;
    currentLevel_ = 255;
    NormaliseWeights();
}

void PartScheduler::NormaliseWeights()
{
    float largest = -1e12f;
    for (const Item& item : items_) {
        largest = std::max(largest, parts_[item.part].weight);
    }
    anyPositiveWeight_ = largest > 0.0f;
    if (!anyPositiveWeight_) {
        return;
    }
    for (const Item& item : items_) {
        float& weight = parts_[item.part].weight;
        weight /= largest;
        if (weight >= 0.9999f && weight < 1.0001f) {
            weight = 1.0f;
        }
    }
}

bool PartScheduler::Next(uint32_t level, TrackingPart** part, uint16_t* keypoint)
{
    // Weights of at most 0 never fill an accumulator.
    while (!items_.empty() && anyPositiveWeight_) {
        if (++position_ >= items_.size()) {
            position_ = 0;
        }
        Item& item = items_[position_];
        TrackingPart& entry = parts_[item.part];
        const KeypointPool& pool = entry.pools[level];
        if (pool.triedCount >= pool.items.size()) {
            items_.erase(items_.begin() + position_);
            if (!items_.empty()) {
                NormaliseWeights();
            }
            continue;
        }
        item.accumulator += entry.weight;
        if (item.accumulator >= 1.0f) {
            item.accumulator -= 1.0f;
            current_ = &entry;
            currentLevel_ = level;
            *part = &entry;
            *keypoint = pool.items[pool.cursor].keypoint;
            return true;
        }
    }
    return false;
}

void PartScheduler::MarkMatched(int16_t score)
{
    KeypointPool& pool = current_->pools[currentLevel_];
    if (pool.cursor < pool.goodCount) {
        pool.items[pool.cursor].score = score;
    } else {
        // The cursor is at the first untried keypoint, which joins the good ones.
        pool.items[pool.goodCount].score = score;
        ++pool.goodCount;
    }
    ++pool.cursor;
    ++pool.triedCount;
}

void PartScheduler::MarkFailed()
{
    KeypointPool& pool = current_->pools[currentLevel_];
    std::vector<KeypointPoolItem>& items = pool.items;
    const uint32_t lastUntried = uint32_t(items.size()) - pool.failedCount - 1;
    if (pool.cursor >= pool.goodCount) {
        // The cursor stays and shows the untried keypoint swapped in.
        std::swap(items[pool.cursor], items[lastUntried]);
    } else {
        // The last good keypoint fills the gap, an untried one at random takes
        // the last good position (which becomes untried), and the failed one
        // goes to the front of the failed region.
        const uint32_t lastGood = pool.goodCount - 1;
        const KeypointPoolItem failed = items[pool.cursor];
        items[pool.cursor] = items[lastGood];
        const uint32_t untried = uint32_t(items.size()) - pool.failedCount - pool.goodCount;
        if (untried > 0) {
            const uint32_t pick = pool.goodCount + RandomBelow(untried);
            items[lastGood] = items[pick];
            items[pick] = items[lastUntried];
            items[lastUntried] = failed;
        } else {
            items[lastGood] = failed;
        }
        --pool.goodCount;
    }
    ++pool.failedCount;
    ++pool.triedCount;
}

void PrepareKeypointPools(TargetTrackingState* state)
{
    RansacRandom& random = state->scheduler.Random();
    for (TrackingPart& part : state->parts) {
        const auto keypoints = uint32_t(std::min<size_t>(part.part->placedKeypoints.size(), 65536));
        for (KeypointPool& pool : part.pools) {
            std::vector<KeypointPoolItem>& items = pool.items;
            const auto count = uint32_t(items.size());
            if (count == keypoints) {
                for (uint32_t k = 0; k < pool.failedCount && count > pool.goodCount; ++k) {
                    const uint32_t pick = pool.goodCount + random.Next31() % (count - pool.goodCount);
                    std::swap(items[count - 1 - k], items[pick]);
                }
            } else {
                items.resize(keypoints);
                for (uint32_t i = 0; i < keypoints; ++i) {
                    items[i] = {uint16_t(i), 0};
                }
                pool.goodCount = 0;
            }
            pool.failedCount = 0;
            pool.cursor = 0;
            pool.triedCount = 0;
        }
    }
    state->scheduler.Reset();
}

void TrimGoodKeypoints(TargetTrackingState* state, const uint32_t keep[4])
{
    if (state->parts.empty()) {
        return;
    }
    RansacRandom& random = state->scheduler.Random();
    for (uint32_t level = 0; level < 4; ++level) {
        const int64_t excess = int64_t(state->parts.back().pools[level].goodCount) - keep[level];
        if (excess <= 0) {
            continue;
        }
        for (TrackingPart& part : state->parts) {
            KeypointPool& pool = part.pools[level];
            std::vector<KeypointPoolItem>& items = pool.items;
            const auto kept = int64_t(float(excess) * part.weight);
            int64_t demote = std::min<int64_t>(int64_t(pool.goodCount) - kept, pool.goodCount);
            for (; demote > 0; --demote) {
                const uint32_t r = random.Next31() % pool.goodCount;
                const uint32_t others = uint32_t(items.size()) - pool.goodCount;
                if (others > 0) {
                    // The demoted keypoint swaps with a non-good one at random.
                    const uint32_t s = pool.goodCount + random.Next31() % others;
                    const KeypointPoolItem demoted = items[r];
                    items[r] = items[pool.goodCount - 1];
                    items[pool.goodCount - 1] = items[s];
                    items[s] = demoted;
                }
                --pool.goodCount;
            }
        }
    }
}
