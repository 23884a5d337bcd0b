#include "ZEDI/Graph/BaseDataSet.h"

namespace ZEDI::Kit {

KIT_DEFINE_TYPE(BaseDataSet, Object)

}  // namespace ZEDI::Kit
