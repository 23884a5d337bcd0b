#pragma once
// The interfaces of the tracker nodes, by which trackers find them in the
// graph; their own operations come with the nodes that implement them.

#include "ZEDI/Base/KitArray.h"
#include "ZEDI/Graph/BaseNode.h"

#include <cstdint>

namespace ZEDI::Kit {

// An image a vision tracker wants from its camera: its size and pixel
// format, and whether it is wanted at all.
struct ImageRequest {
    int32_t width;
    int32_t height;
    uint32_t format;
    uint8_t flag;
};

using ImageRequestList = KitArray<ImageRequest>;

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
