#pragma once
// The interfaces through which the image-target tracker's data sets are
// handed out and looked up by type; each shares its data set's count and
// lifetime. Their own operations come with the data sets that implement them.

#include "ZEDI/Graph/BaseDataSet.h"
#include "ZEDI/Graph/BaseNode.h"

#include <cstdint>

class KitMemoryStream;
class KitNamedValue;

namespace ZEDI::Kit {

// What a data set does behind its IDataSet and IImageTargetDataSet.
class DataSetOperations {
public:
    // Each between the data set's BeginModify and EndModify; false when the
    // data set refuses (it reports why). checkedArchive: the archive's bytes,
    // already checked, read in place of the archive file (null: the file).
    virtual bool LoadGuarded(const KitNamedValue& path, KitMemoryStream* checkedArchive) = 0;
    virtual bool ModifyGuarded() = 0;
    virtual int32_t ImageTargetCount() const = 0;
    // The public handle of image target index, which lies in [0, count).
    virtual void* ImageTargetHandle(int32_t index) const = 0;

protected:
    ~DataSetOperations() = default;
};

class DataSetInterface : public TableInterface {
public:
    explicit DataSetInterface(BaseDataSet* dataSet) : TableInterface(dataSet, dataSet), dataSet_(dataSet) {}

protected:
    BaseDataSet* dataSet_;
};

class IDataSet : public DataSetInterface {
    KIT_DECLARE_TYPE();

public:
    IDataSet(BaseDataSet* dataSet, DataSetOperations* operations)
        : DataSetInterface(dataSet), operations_(operations)
    {
    }

    // The data set's load of the data set at path, under its modify guard.
    bool Load(const KitNamedValue& path, KitMemoryStream* checkedArchive = nullptr)
    {
        return operations_->LoadGuarded(path, checkedArchive);
    }
    // One change of the data set under its modify guard: its targets get
    // the public handles they lack.
    bool Modify() { return operations_->ModifyGuarded(); }
    BaseDataSet* GetDataSet() const { return dataSet_; }

private:
    DataSetOperations* operations_;
};

class IImageTargetDataSet : public DataSetInterface {
    KIT_DECLARE_TYPE();

public:
    IImageTargetDataSet(BaseDataSet* dataSet, const DataSetOperations* operations)
        : DataSetInterface(dataSet), operations_(operations)
    {
    }

    // 0 while the data set has no targets.
    int32_t GetNumTargets() const { return operations_->ImageTargetCount(); }
    // Null outside [0, count).
    void* GetTarget(int32_t index) const
    {
        return index < 0 || index >= GetNumTargets() ? nullptr : operations_->ImageTargetHandle(index);
    }

private:
    const DataSetOperations* operations_;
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
