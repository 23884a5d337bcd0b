#pragma once
// The descriptor search tree of an image-target data set, read from its
// search file: inner nodes carry cluster descriptors, and a query steps from
// the root to the nearest child until a leaf, where it keeps the eight
// nearest of the leaf's features.

#include "ZEDI/Features/FeatureSet.h"

#include <cstdint>
#include <vector>

class KitStream;

constexpr uint32_t kSearchNodeEntries = 10;
constexpr uint32_t kBestMatchCount = 8;

struct SearchTreeNode
{
    int8_t descriptor[kFeatureDescriptorLength];
    float inverseNorm;
    uint32_t entryCount;
    // Inner node: the child node indices (never 0, the root). Leaf: 0, the
    // first position in the index array and the number of its features.
    uint32_t entries[kSearchNodeEntries];

    bool IsLeaf() const { return entries[0] == 0; }
};

struct BestMatch
{
    const FeatureRecord* feature;
    float distance;
};

struct BestMatchList
{
    uint32_t count = 0;
    BestMatch entries[kBestMatchCount];
};

class SearchIndex
{
public:
    SearchIndex() = default;
    SearchIndex(const SearchIndex&) = delete;
    SearchIndex& operator=(const SearchIndex&) = delete;
    virtual ~SearchIndex() = default;

    virtual bool Load(const FeatureSet* featureSet, KitStream* stream) = 0;
    virtual bool Reset() = 0;
    virtual bool IsAvailable() const = 0;
    virtual void Query(const FeatureRecord& query, BestMatchList* best, float maxDistance) = 0;
    virtual bool Build(const FeatureSet* featureSet) = 0;
    virtual bool LoadsFromFile() const = 0;
};

// The file's node and index arrays at the width they were stored in.
template <typename Entry>
struct SearchTreeArrays
{
    std::vector<SearchTreeNode> nodes;
    std::vector<Entry> indices;
};

class SearchTree : public SearchIndex
{
public:
    // Checks the tree against the feature set before taking it: entry counts,
    // child links, leaf ranges and feature indices in range and no cycles, so
    // a query always ends at a leaf and reads only existing features.
    bool Load(const FeatureSet* featureSet, KitStream* stream) override;
    bool Reset() override;
    bool IsAvailable() const override { return true; }
    void Query(const FeatureRecord& query, BestMatchList* best, float maxDistance) override;
    // This tree only ever comes from a search file.
    bool Build(const FeatureSet*) override { return false; }
    bool LoadsFromFile() const override { return true; }

    int64_t loadTime = -1;
    int loaded = 0;
    const FeatureSet* featureSet = nullptr;
    std::vector<SearchTreeNode> nodes;
    std::vector<uint32_t> indices;
    uint64_t candidatesExamined = 0;

private:
    // Scratch of Query, reused from query to query; it only grows.
    std::vector<float> distances_;
    std::vector<const int8_t*> candidates_;
    std::vector<float> candidateNorms_;
};

// The readers of the two entry widths. A width word other than the reader's
// sets wrongWidth and fails.
bool ReadSearchFile(SearchTreeArrays<uint32_t>* tree, KitStream* stream, bool* wrongWidth);
bool ReadSearchFileCompact(SearchTreeArrays<uint16_t>* tree, KitStream* stream, bool* wrongWidth);
void WidenCompactTree(const SearchTreeArrays<uint16_t>& compact, SearchTreeArrays<uint32_t>* wide);

// True when every descent from the root ends at a leaf and every leaf's
// features exist.
bool SearchTreeIsSound(const SearchTreeArrays<uint32_t>& tree, uint32_t featureCount);

// Distances from the query to the node's children, in child order.
void ChildDistances(const SearchTree& tree, const FeatureRecord& query, const SearchTreeNode& node, float* out);
