#pragma once
// A search index for the detection core's tests.

#include "ZEDI/Features/SearchTree.h"

#include <chrono>

// Answers a keypoint whose first descriptor byte is k with k features of
// targets 0, 1, ... (scores 0.01 k). Each query takes a few microseconds, so
// the measured time per keypoint is never zero.
class ScriptedSearchIndex : public SearchIndex
{
public:
    ScriptedSearchIndex()
    {
        for (uint16_t t = 0; t < 3; ++t) {
            features[t].targetIndex = t;
            features[t].orientation = uint16_t(100 + t);
        }
    }
    bool Load(const FeatureSet*, KitStream*) override { return true; }
    bool Reset() override { return true; }
    bool IsAvailable() const override { return true; }
    void Query(const FeatureRecord& query, BestMatchList* best, float maxDistance) override
    {
        threshold = maxDistance;
        ++queries;
        const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(3);
        while (std::chrono::steady_clock::now() < until) {
        }
        best->count = uint32_t(query.descriptor[0]);
        for (uint32_t i = 0; i < best->count; ++i) {
            best->entries[i] = BestMatch{&features[i], 0.01f * float(best->count)};
        }
    }
    bool Build(const FeatureSet*) override { return true; }
    bool LoadsFromFile() const override { return false; }

    FeatureRecord features[3] = {};
    float threshold = 0.0f;
    int queries = 0;
};
