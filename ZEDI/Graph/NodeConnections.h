#pragma once
// Helpers that connect nodes and walk their connections.

#include "ZEDI/Base/KitArray.h"

#include <cstdint>

namespace ZEDI::Kit {

class BaseNode;
class INode;

// Non-zero when output 0 of upstream now feeds input 0 of downstream; 0 when
// downstream is none or either port is missing.
int ConnectFirstPorts(INode* upstream, INode* downstream);
// A counted reference to the facade of the node fed by output index, or none.
INode* GetDownstreamNode(INode* node, uint32_t outputIndex);
// Appends, in output order, a counted reference to each node directly fed by
// one of node's outputs; unconnected outputs are skipped.
void CollectDownstreamNodes(BaseNode* node, KitArray<BaseNode*>& list);

}  // namespace ZEDI::Kit
