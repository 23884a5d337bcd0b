#pragma once
// The factory entries of the image tracker's two nodes, by the tracker's
// index: 0 the detector node, 1 the tracker node.

#include <cstdint>

namespace ZEDI::Kit {

class NodeFactory;

// A new factory the caller owns; null for any other index.
NodeFactory* NFT4NodeFactory(uint32_t index);

}  // namespace ZEDI::Kit
