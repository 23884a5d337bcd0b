#include "ZEDI/Camera/Tracker.h"

namespace ZEDI::Kit {

KIT_DEFINE_TYPE(Result, BaseType)
KIT_DEFINE_TYPE(Tracker, BaseType)
KIT_DEFINE_TYPE(TrackerImpl, BaseType)

bool TrackerImpl::releaseResult(Result*)
{
    return false;
}

}  // namespace ZEDI::Kit
