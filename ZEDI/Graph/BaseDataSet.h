#pragma once
// The base of the image-target tracker's data sets: an object with an
// interface table and nothing else.

#include "ZEDI/Base/KitObject.h"
#include "ZEDI/Graph/InterfaceTable.h"

namespace ZEDI::Kit {

class BaseDataSet : public Object, public InterfaceTableOwner {
    KIT_DECLARE_TYPE();
};

}  // namespace ZEDI::Kit
