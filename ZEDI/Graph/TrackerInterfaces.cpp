#include "ZEDI/Graph/TrackerInterfaces.h"

namespace ZEDI {

KIT_DEFINE_TYPE(ITracker, Interface)
KIT_DEFINE_TYPE(IVisionTracker, Interface)

}  // namespace ZEDI
