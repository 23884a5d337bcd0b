#pragma once
// The interfaces through which the image-target tracker's data sets are
// handed out and looked up by type; each shares its data set's count and
// lifetime. Their own operations come with the data sets that implement them.

#include "ZEDI/Graph/BaseDataSet.h"
#include "ZEDI/Graph/BaseNode.h"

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

// A new data set of the given class handed out as its IDataSet, with one
// reference for the caller; null, the data set gone, when it has no such port.
template <typename DataSet>
IDataSet* NewDataSetPort()
{
    auto* dataSet = new DataSet;
    IDataSet* port = QueryInterfaceAs<IDataSet>(dataSet);
    if (port == nullptr) {
        delete dataSet;
        return nullptr;
    }
    port->AddRef();
    return port;
}

}  // namespace ZEDI::Kit
