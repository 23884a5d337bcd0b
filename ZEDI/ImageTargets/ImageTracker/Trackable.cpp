#include "ZEDI/ImageTargets/ImageTracker/Trackable.h"

namespace ZEDI::Kit {

KIT_DEFINE_TYPE(Trackable, BaseType)
KIT_DEFINE_TYPE(ImageTarget, Trackable)
KIT_DEFINE_TYPE(MultiTarget, Trackable)

}  // namespace ZEDI::Kit
