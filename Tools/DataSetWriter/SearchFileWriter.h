#pragma once
// Writes image-target search files with entries of 4 or 2 bytes, and builds
// the descriptor tree they hold from a data set's features.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace DataSetWriter {

struct SearchFileNode
{
    int8_t descriptor[36] = {};
    uint32_t entryCount = 0;
    // Inner node: child node indices. Leaf: 0, first index position, count.
    uint32_t entries[10] = {};
};

struct SearchFileTree
{
    std::vector<SearchFileNode> nodes;
    std::vector<uint32_t> indices;
};

// Byte offset of the header field that holds the node count, and the fixed
// size of the header before the node block.
constexpr size_t kSearchFileNodeCountOffset = 23;
constexpr size_t kSearchFileNodeBlockOffset = 35;

// False for a width other than 4 or 2, or a value that does not fit it.
bool WriteSearchFile(const SearchFileTree& tree, uint32_t entryWidth, std::vector<uint8_t>* out);

// A tree of at most `branching` (2 to 10) children per node whose leaves hold
// at most leafSize features: each node's features are split around centres
// refined by a few rounds of nearest-centre assignment on unit-length
// descriptors. The same input gives the same tree.
SearchFileTree BuildSearchTree(const std::vector<const int8_t*>& descriptors, uint32_t branching, uint32_t leafSize);

} // namespace DataSetWriter
