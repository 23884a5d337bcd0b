#pragma once
// The interfaces of the tracker nodes, by which trackers find them in the
// graph; their own operations come with the nodes that implement them.

#include "ZEDI/Graph/BaseNode.h"

namespace ZEDI::Kit {

class ITracker : public NodeInterface {
    KIT_DECLARE_TYPE();

public:
    using NodeInterface::NodeInterface;
};

class IVisionTracker : public NodeInterface {
    KIT_DECLARE_TYPE();

public:
    using NodeInterface::NodeInterface;
};

}  // namespace ZEDI::Kit
