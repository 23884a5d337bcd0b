#include "ZEDI/Graph/DataSetInterfaces.h"

namespace ZEDI::Kit {

KIT_DEFINE_TYPE(IDataSet, Interface)
KIT_DEFINE_TYPE(IImageTargetDataSet, Interface)
KIT_DEFINE_TYPE(IMultiTargetDataSet, Interface)
KIT_DEFINE_TYPE(IVirtualButtonDataSet, Interface)

}  // namespace ZEDI::Kit
