#include "ZEDI/ImageTargets/ImageTracker/Area.h"

namespace ZEDI::Kit {

KIT_DEFINE_TYPE(Area, BaseType)
KIT_DEFINE_TYPE(Rectangle, Area)

}  // namespace ZEDI::Kit
