#include "ZEDI/Features/SearchTree.h"

#include "ZEDI/Features/DataSetStreamReads.h"
#include "ZEDI/Base/KitMemoryMappedStream.h"
#include "ZEDI/Base/KitMemoryStream.h"
#include "ZEDI/Base/KitStopwatch.h"
#include "ZEDI/Base/KitStream.h"
#include "ZEDI/Kernels/DescriptorMatching.h"

#include <bit>
#include <cstring>
#include <utility>

static_assert(std::endian::native == std::endian::little, "the file's little-endian indices are read in place");

using namespace DataSetStreamReads;

namespace {

constexpr char kSearchTag[] = "SEARCH1";
constexpr char kIndicesTag[] = "INDICES";
constexpr uint32_t kTagLength = 7;
constexpr uint32_t kHeaderSize = 28;
constexpr uint32_t kFormatWord = 9;

template <typename Entry>
Entry ReadEntry(const uint8_t* bytes)
{
    Entry value = 0;
    for (uint32_t i = 0; i < sizeof(Entry); ++i) {
        value = Entry(value | (Entry(bytes[i]) << (8 * i)));
    }
    return value;
}

template <typename Entry>
bool ReadNodes(KitStream* block, std::vector<SearchTreeNode>* nodes)
{
    constexpr uint32_t kEntryBytes = 4 + kSearchNodeEntries * sizeof(Entry);
    for (SearchTreeNode& node : *nodes) {
        uint8_t entries[kEntryBytes];
        if (!ReadExactly(block, node.descriptor, kFeatureDescriptorLength) ||
            !ReadExactly(block, entries, kEntryBytes)) {
            return false;
        }
        node.inverseNorm = DescriptorInverseNorm(node.descriptor);
        node.entryCount = U32(entries);
        for (uint32_t i = 0; i < kSearchNodeEntries; ++i) {
            node.entries[i] = ReadEntry<Entry>(entries + 4 + i * sizeof(Entry));
        }
    }
    return true;
}

// Every count of the header is checked against the bytes the stream holds
// before it sizes anything.
template <typename Entry>
bool ReadSearchArrays(SearchTreeArrays<Entry>* tree, KitStream* stream, bool* wrongWidth)
{
    constexpr uint32_t kNodeBytes = kFeatureDescriptorLength + 4 + kSearchNodeEntries * sizeof(Entry);
    uint8_t tag[kTagLength];
    uint8_t header[kHeaderSize];
    if (!ReadExactly(stream, tag, kTagLength) || std::memcmp(tag, kSearchTag, kTagLength) != 0 ||
        !ReadExactly(stream, header, kHeaderSize) || U32(header) != kFormatWord) {
        return false;
    }
    if (U32(header + 4) != sizeof(Entry)) {
        *wrongWidth = true;
        return false;
    }
    const uint32_t nodeCount = U32(header + 16);
    const uint32_t indexCount = U32(header + 20);
    const uint32_t blockSize = U32(header + 24);
    if (U32(header + 8) != kFeatureDescriptorLength || U32(header + 12) != kSearchNodeEntries ||
        uint64_t(nodeCount) * kNodeBytes > blockSize || blockSize > BytesLeft(stream)) {
        return false;
    }
    tree->nodes.assign(nodeCount, SearchTreeNode{});
    KitMemoryStream* memory = KitMemoryStream::Create(blockSize, 16);
    if (memory == nullptr) {
        return false;
    }
    memory->AddRef();
    bool read = false;
    if (ReadExactly(stream, memory->Data(), blockSize)) {
        KitMemoryMappedStream block(memory);
        read = ReadNodes<Entry>(&block, &tree->nodes);
    }
    KitReleaseObject(memory);
    if (!read || !ReadExactly(stream, tag, kTagLength) || std::memcmp(tag, kIndicesTag, kTagLength) != 0 ||
        uint64_t(indexCount) * sizeof(Entry) > BytesLeft(stream)) {
        return false;
    }
    tree->indices.resize(indexCount);
    return ReadExactly(stream, tree->indices.data(), uint32_t(indexCount * sizeof(Entry)));
}

} // namespace

bool ReadSearchFile(SearchTreeArrays<uint32_t>* tree, KitStream* stream, bool* wrongWidth)
{
    return ReadSearchArrays(tree, stream, wrongWidth);
}

bool ReadSearchFileCompact(SearchTreeArrays<uint16_t>* tree, KitStream* stream, bool* wrongWidth)
{
    return ReadSearchArrays(tree, stream, wrongWidth);
}

void WidenCompactTree(const SearchTreeArrays<uint16_t>& compact, SearchTreeArrays<uint32_t>* wide)
{
    wide->nodes = compact.nodes;
    wide->indices.assign(compact.indices.begin(), compact.indices.end());
}

bool SearchTreeIsSound(const SearchTreeArrays<uint32_t>& tree, uint32_t featureCount)
{
    const auto& nodes = tree.nodes;
    if (nodes.empty()) {
        return false;
    }
    for (const SearchTreeNode& node : nodes) {
        if (node.IsLeaf()) {
            if (uint64_t(node.entries[1]) + node.entries[2] > tree.indices.size()) {
                return false;
            }
            continue;
        }
        if (node.entryCount == 0 || node.entryCount > kSearchNodeEntries) {
            return false;
        }
        for (uint32_t i = 0; i < node.entryCount; ++i) {
            if (node.entries[i] == 0 || node.entries[i] >= nodes.size()) {
                return false;
            }
        }
    }
    for (uint32_t index : tree.indices) {
        if (index >= featureCount) {
            return false;
        }
    }
    // Depth-first from the root: a node met again on the current path closes
    // a cycle, which would keep a query descending for ever.
    enum : uint8_t { kUnseen, kOnPath, kDone };
    std::vector<uint8_t> state(nodes.size(), kUnseen);
    std::vector<std::pair<uint32_t, uint32_t>> path{{0u, 0u}};
    state[0] = kOnPath;
    while (!path.empty()) {
        auto& [index, next] = path.back();
        const SearchTreeNode& node = nodes[index];
        if (node.IsLeaf() || next == node.entryCount) {
            state[index] = kDone;
            path.pop_back();
            continue;
        }
        const uint32_t child = node.entries[next++];
        if (state[child] == kOnPath) {
            return false;
        }
        if (state[child] == kUnseen) {
            state[child] = kOnPath;
            path.emplace_back(child, 0u);
        }
    }
    return true;
}

bool SearchTree::Load(const FeatureSet* set, KitStream* stream)
{
    if (stream == nullptr) {
        return false;
    }
    candidatesExamined = 0;
    KitStopwatch stopwatch;
    stopwatch.Start(1);
    const uint32_t start = stream->Tell();
    SearchTreeArrays<uint32_t> wide;
    bool wrongWidth = false;
    if (!ReadSearchFile(&wide, stream, &wrongWidth)) {
        SearchTreeArrays<uint16_t> compact;
        bool compactWrongWidth = false;
        if (!wrongWidth || stream->Seek(start) == 0 || !ReadSearchFileCompact(&compact, stream, &compactWrongWidth)) {
            return false;
        }
        WidenCompactTree(compact, &wide);
    }
    const uint32_t featureCount = set != nullptr ? uint32_t(set->features.size()) : 0;
    if (!SearchTreeIsSound(wide, featureCount)) {
        return false;
    }
    nodes = std::move(wide.nodes);
    indices = std::move(wide.indices);
    stopwatch.Stop();
    loadTime = int64_t(stopwatch.ElapsedMicroseconds(0));
    loaded = 1;
    featureSet = set;
    return true;
}

bool SearchTree::Reset()
{
    nodes.clear();
    indices.clear();
    featureSet = nullptr;
    return true;
}

void ChildDistances(const SearchTree& tree, const FeatureRecord& query, const SearchTreeNode& node, float* out)
{
    const int8_t* children[kSearchNodeEntries];
    float norms[kSearchNodeEntries];
    for (uint32_t i = 0; i < node.entryCount; ++i) {
        const SearchTreeNode& child = tree.nodes[node.entries[i]];
        children[i] = child.descriptor;
        norms[i] = child.inverseNorm;
    }
    ZEDI::Kit::DescriptorDistancesN(query.descriptor, query.inverseNorm, children, norms, node.entryCount, out);
}

void SearchTree::Query(const FeatureRecord& query, BestMatchList* best, float maxDistance)
{
    best->count = 0;
    if (featureSet == nullptr || nodes.empty()) {
        return;
    }
    const SearchTreeNode* node = &nodes[0];
    while (!node->IsLeaf()) {
        float childDistances[kSearchNodeEntries];
        ChildDistances(*this, query, *node, childDistances);
        uint32_t nearest = 0;
        for (uint32_t i = 1; i < node->entryCount; ++i) {
            if (childDistances[i] < childDistances[nearest]) {
                nearest = i;
            }
        }
        node = &nodes[node->entries[nearest]];
    }
    const uint32_t first = node->entries[1];
    const uint32_t count = node->entries[2];
    candidatesExamined += count;
    if (distances_.size() < count) {
        distances_.resize(count);
        candidates_.resize(count);
        candidateNorms_.resize(count);
    }
    const FeatureRecord* features = featureSet->features.data();
    for (uint32_t k = 0; k < count; ++k) {
        const FeatureRecord& feature = features[indices[first + k]];
        candidates_[k] = feature.descriptor;
        candidateNorms_[k] = feature.inverseNorm;
    }
    ZEDI::Kit::DescriptorDistancesN(query.descriptor, query.inverseNorm, candidates_.data(), candidateNorms_.data(), count,
                               distances_.data());

    for (uint32_t k = 0; k < count; ++k) {
        const float d = distances_[k];
        if (d > maxDistance || (best->count == kBestMatchCount && !(d < best->entries[kBestMatchCount - 1].distance))) {
            continue;
        }
        // Behind every entry of equal distance, so earlier candidates stay first.
        uint32_t position = best->count;
        while (position > 0 && best->entries[position - 1].distance > d) {
            --position;
        }
        const uint32_t kept = best->count < kBestMatchCount ? best->count : kBestMatchCount - 1;
        std::memmove(best->entries + position + 1, best->entries + position, (kept - position) * sizeof(BestMatch));
        best->entries[position] = {&features[indices[first + k]], d};
        best->count = kept + 1;
        if (best->count == kBestMatchCount) {
            maxDistance = best->entries[kBestMatchCount - 1].distance;
        }
    }
}
