#include "ZEDI/Graph/DataSetInterfaces.h"

namespace ZEDI {

KIT_DEFINE_TYPE(IDataSet, Interface)
KIT_DEFINE_TYPE(IImageTargetDataSet, Interface)
KIT_DEFINE_TYPE(IMultiTargetDataSet, Interface)
KIT_DEFINE_TYPE(IVirtualButtonDataSet, Interface)

}  // namespace ZEDI
