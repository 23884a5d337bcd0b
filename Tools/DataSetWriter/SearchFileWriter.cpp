#include "Tools/DataSetWriter/SearchFileWriter.h"

#include "Tools/DataSetWriter/ByteWriter.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace DataSetWriter {

namespace {

constexpr uint32_t kDescriptorLength = 36;
constexpr uint32_t kMaxEntries = 10;
constexpr int kAssignmentRounds = 6;

using Centre = std::vector<int8_t>;

float InverseNorm(const int8_t* d)
{
    int32_t sum = 0;
    for (uint32_t i = 0; i < kDescriptorLength; ++i) {
        sum += d[i] * d[i];
    }
    return sum == 0 ? 1.0f : 1.0f / std::sqrt(float(sum));
}

// The distance the library's queries descend by.
float Distance(const int8_t* a, const int8_t* b)
{
    int32_t dot = 0;
    for (uint32_t i = 0; i < kDescriptorLength; ++i) {
        dot += a[i] * b[i];
    }
    return std::fabs(2.0f - 2.0f * InverseNorm(a) * InverseNorm(b) * float(dot));
}

// The mean direction of the members, scaled to fill the signed byte range.
Centre MeanDirection(const std::vector<const int8_t*>& descriptors, const std::vector<uint32_t>& members)
{
    float sum[kDescriptorLength] = {};
    for (uint32_t member : members) {
        const float scale = InverseNorm(descriptors[member]);
        for (uint32_t i = 0; i < kDescriptorLength; ++i) {
            sum[i] += descriptors[member][i] * scale;
        }
    }
    float largest = 0.0f;
    for (float value : sum) {
        largest = std::max(largest, std::fabs(value));
    }
    Centre centre(kDescriptorLength, 0);
    if (largest > 0.0f) {
        for (uint32_t i = 0; i < kDescriptorLength; ++i) {
            centre[i] = int8_t(std::lround(sum[i] * 127.0f / largest));
        }
    }
    return centre;
}

struct Group
{
    Centre centre;
    std::vector<uint32_t> members;
};

// Each member goes to its nearest centre (the first on equal distances, as a
// query's descent does); empty groups are dropped.
std::vector<Group> Assign(const std::vector<const int8_t*>& descriptors, const std::vector<uint32_t>& members,
                          std::vector<Centre> centres)
{
    std::vector<Group> groups(centres.size());
    for (size_t c = 0; c < centres.size(); ++c) {
        groups[c].centre = std::move(centres[c]);
    }
    for (uint32_t member : members) {
        size_t nearest = 0;
        for (size_t c = 1; c < groups.size(); ++c) {
            if (Distance(descriptors[member], groups[c].centre.data()) <
                Distance(descriptors[member], groups[nearest].centre.data())) {
                nearest = c;
            }
        }
        groups[nearest].members.push_back(member);
    }
    std::erase_if(groups, [](const Group& group) { return group.members.empty(); });
    return groups;
}

// A stored feature's own descent reaches the child that holds it: the
// children's descriptors are the centres of the last assignment.
std::vector<Group> Split(const std::vector<const int8_t*>& descriptors, const std::vector<uint32_t>& members,
                         uint32_t branching)
{
    const size_t k = std::min<size_t>(branching, members.size());
    std::vector<Centre> centres;
    for (size_t c = 0; c < k; ++c) {
        const int8_t* seed = descriptors[members[c * members.size() / k]];
        centres.emplace_back(seed, seed + kDescriptorLength);
    }
    std::vector<Group> groups = Assign(descriptors, members, centres);
    for (int round = 0; round < kAssignmentRounds && groups.size() > 1; ++round) {
        centres.clear();
        for (const Group& group : groups) {
            centres.push_back(MeanDirection(descriptors, group.members));
        }
        groups = Assign(descriptors, members, centres);
    }
    if (groups.size() < 2) {
        // Members the centres cannot tell apart are halved in order, so the
        // tree still ends.
        Centre centre = groups.front().centre;
        groups.assign(2, Group{centre, {}});
        for (size_t i = 0; i < members.size(); ++i) {
            groups[i * 2 / members.size()].members.push_back(members[i]);
        }
    }
    return groups;
}

} // namespace

bool WriteSearchFile(const SearchFileTree& tree, uint32_t entryWidth, std::vector<uint8_t>* out)
{
    if (entryWidth != 4 && entryWidth != 2) {
        return false;
    }
    const uint64_t limit = entryWidth == 4 ? 0xFFFFFFFFu : 0xFFFFu;
    for (const SearchFileNode& node : tree.nodes) {
        if (std::any_of(node.entries, node.entries + kMaxEntries, [&](uint32_t e) { return e > limit; })) {
            return false;
        }
    }
    if (std::any_of(tree.indices.begin(), tree.indices.end(), [&](uint32_t e) { return e > limit; })) {
        return false;
    }
    const uint32_t nodeBytes = kDescriptorLength + 4 + kMaxEntries * entryWidth;
    out->clear();
    AppendTag(out, "SEARCH1", 0);
    for (uint32_t word : {9u, entryWidth, kDescriptorLength, kMaxEntries, uint32_t(tree.nodes.size()),
                          uint32_t(tree.indices.size()), uint32_t(tree.nodes.size() * nodeBytes)}) {
        AppendLittleEndian(out, word, 4);
    }
    for (const SearchFileNode& node : tree.nodes) {
        AppendBytes(out, node.descriptor, kDescriptorLength);
        AppendLittleEndian(out, node.entryCount, 4);
        for (uint32_t entry : node.entries) {
            AppendLittleEndian(out, entry, entryWidth);
        }
    }
    AppendTag(out, "INDICES", 0);
    for (uint32_t index : tree.indices) {
        AppendLittleEndian(out, index, entryWidth);
    }
    return true;
}

SearchFileTree BuildSearchTree(const std::vector<const int8_t*>& descriptors, uint32_t branching, uint32_t leafSize)
{
    branching = std::clamp<uint32_t>(branching, 2, kMaxEntries);
    leafSize = std::max<uint32_t>(leafSize, 1);
    SearchFileTree tree;
    tree.nodes.emplace_back();
    std::vector<std::pair<uint32_t, std::vector<uint32_t>>> work;
    std::vector<uint32_t> all(descriptors.size());
    for (uint32_t i = 0; i < all.size(); ++i) {
        all[i] = i;
    }
    work.emplace_back(0u, std::move(all));
    while (!work.empty()) {
        auto [nodeIndex, members] = std::move(work.back());
        work.pop_back();
        if (members.size() <= leafSize) {
            SearchFileNode& leaf = tree.nodes[nodeIndex];
            leaf.entryCount = 3;
            leaf.entries[0] = 0;
            leaf.entries[1] = uint32_t(tree.indices.size());
            leaf.entries[2] = uint32_t(members.size());
            tree.indices.insert(tree.indices.end(), members.begin(), members.end());
            continue;
        }
        for (Group& group : Split(descriptors, members, branching)) {
            const uint32_t child = uint32_t(tree.nodes.size());
            SearchFileNode node;
            std::copy(group.centre.begin(), group.centre.end(), node.descriptor);
            tree.nodes.push_back(node);
            SearchFileNode& parent = tree.nodes[nodeIndex];
            parent.entries[parent.entryCount++] = child;
            work.emplace_back(child, std::move(group.members));
        }
    }
    return tree;
}

} // namespace DataSetWriter
