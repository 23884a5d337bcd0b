#include "ZEDI/ImageTargets/Detection/NFT4NodeInterfaces.h"

namespace ZEDI::Kit {

KIT_DEFINE_TYPE(IDetectorNFT4, Interface)
KIT_DEFINE_TYPE(ITrackerNFT4, Interface)

}  // namespace ZEDI::Kit
