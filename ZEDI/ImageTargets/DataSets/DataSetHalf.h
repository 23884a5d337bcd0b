#pragma once
// What the detector's and the tracker's halves of a data set share: the
// configuration they last read, their lock and modify guard, and the port
// through which their node finds their targets.

#include "ZEDI/Graph/BaseDataSet.h"
#include "ZEDI/Graph/DataSetInterfaces.h"
#include "ZEDI/ImageTargets/DataSets/DataSetFiles.h"
#include "ZEDI/ImageTargets/DataSets/DataSetGuard.h"

class DataSetHalf : public ZEDI::Kit::BaseDataSet, public ZEDI::Kit::DataSetOperations
{
public:
    explicit DataSetHalf(const DataSetGuardMessages* messages) : guard_(messages) {}

    bool Lock() { return guard_.Lock(); }
    void Unlock() { guard_.Unlock(); }
    bool BeginModify() { return guard_.BeginModify(); }
    void EndModify() { guard_.EndModify(); }
    template <typename Change>
    auto Modify(Change change, decltype(change()) refused) -> decltype(change())
    {
        return guard_.Modify(change, refused);
    }

    // Expects a half without targets. checkedArchive: the archive's bytes,
    // already checked, read in place of the archive file (null: the file).
    virtual bool Load(const KitNamedValue& locator, KitMemoryStream* checkedArchive) = 0;
    bool Load(const KitNamedValue& locator) { return Load(locator, nullptr); }
    virtual void FreeTargetSet() = 0;
    // Unload from outside: refused while locked or modifying.
    bool GuardedUnload()
    {
        return Modify(
            [&] {
                FreeTargetSet();
                return true;
            },
            false);
    }

    // Load from outside (through IDataSet): refused while locked or modifying.
    bool LoadGuarded(const KitNamedValue& path, KitMemoryStream* checkedArchive) override
    {
        return Modify([&] { return Load(path, checkedArchive); }, false);
    }
    bool ModifyGuarded() override
    {
        return Modify(
            [&] {
                MakeMissingHandles();
                return true;
            },
            false);
    }
    // Gives every target without a public handle its own.
    virtual void MakeMissingHandles() = 0;

    const DataSetGuard& Guard() const { return guard_; }
    const DataSetConfiguration& Configuration() const { return configuration_; }

protected:
    DataSetConfiguration configuration_;
    DataSetGuard guard_;
};

// A node's way to a data set half and its targets.
template <typename Half, typename TargetList>
class TargetSetPort : public ZEDI::Kit::DataSetInterface
{
public:
    explicit TargetSetPort(Half* owner) : DataSetInterface(owner), owner_(owner) {}

    Half* DataSet() const { return owner_; }
    // Null until the half has targets.
    TargetList* Targets() const { return owner_->Targets(); }

private:
    Half* owner_;
};
