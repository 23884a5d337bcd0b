#include "ZEDI/Graph/BaseDataSet.h"

namespace zedi {

KIT_DEFINE_TYPE(BaseDataSet, Object)

}  // namespace zedi
