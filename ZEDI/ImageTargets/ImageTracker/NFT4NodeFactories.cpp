#include "ZEDI/ImageTargets/ImageTracker/NFT4NodeFactories.h"

#include "ZEDI/ImageTargets/Detection/DetectorNFT4.h"
#include "ZEDI/ImageTargets/Tracking/TrackerNFT4.h"

namespace ZEDI::Kit {

NodeFactory* NFT4NodeFactory(uint32_t index)
{
    switch (index) {
    case 0:
        return new DetectorNFT4NodeFactory();
    case 1:
        return new TrackerNFT4Factory();
    default:
        return nullptr;
    }
}

}  // namespace ZEDI::Kit
