#include "ZEDI/ImageTargets/ImageTracker/MultiTargetResult.h"

namespace ZEDI::Kit {

KIT_DEFINE_TYPE(MultiTargetResult, Result)
KIT_DEFINE_TYPE(MultiTargetResultImpl, MultiTargetResult)

}  // namespace ZEDI::Kit
