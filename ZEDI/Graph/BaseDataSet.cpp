#include "ZEDI/Graph/BaseDataSet.h"

namespace ZEDI {

KIT_DEFINE_TYPE(BaseDataSet, Object)

}  // namespace ZEDI
