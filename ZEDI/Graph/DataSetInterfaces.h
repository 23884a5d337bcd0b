#pragma once
// The interfaces through which the image-target tracker's data sets are
// handed out and looked up by type; each shares its data set's count and
// lifetime. Their own operations come with the data sets that implement them.

#include "ZEDI/Graph/BaseDataSet.h"

namespace ZEDI::Kit {

class DataSetInterface : public TableInterface {
public:
    explicit DataSetInterface(BaseDataSet* dataSet) : TableInterface(dataSet, dataSet), dataSet_(dataSet) {}

protected:
    BaseDataSet* dataSet_;
};

class IDataSet : public DataSetInterface {
    KIT_DECLARE_TYPE();

public:
    using DataSetInterface::DataSetInterface;
};

class IImageTargetDataSet : public DataSetInterface {
    KIT_DECLARE_TYPE();

public:
    using DataSetInterface::DataSetInterface;
};

class IMultiTargetDataSet : public DataSetInterface {
    KIT_DECLARE_TYPE();

public:
    using DataSetInterface::DataSetInterface;
};

class IVirtualButtonDataSet : public DataSetInterface {
    KIT_DECLARE_TYPE();

public:
    using DataSetInterface::DataSetInterface;
};

}  // namespace ZEDI::Kit
