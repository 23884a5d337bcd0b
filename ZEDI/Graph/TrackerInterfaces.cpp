#include "ZEDI/Graph/TrackerInterfaces.h"

namespace ZEDI::Kit {

KIT_DEFINE_TYPE(ITracker, Interface)
KIT_DEFINE_TYPE(IVisionTracker, Interface)

}  // namespace ZEDI::Kit
