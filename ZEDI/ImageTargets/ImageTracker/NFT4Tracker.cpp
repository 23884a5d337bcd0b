#include "ZEDI/ImageTargets/ImageTracker/NFT4Tracker.h"

namespace ZEDI::Kit {

KIT_DEFINE_TYPE(NFT4Tracker, Tracker)
KIT_DEFINE_TYPE(NFT4TrackerBridge, NFT4Tracker)

bool NFT4TrackerFactory::create(Tracker** tracker, TrackerImpl** implementation)
{
    auto* created = new NFT4TrackerImpl(nodeFactories_);
    *implementation = created;
    *tracker = new NFT4TrackerBridge(created);
    return true;
}

}  // namespace ZEDI::Kit
