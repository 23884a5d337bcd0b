#include "ZEDI/Features/DataSetModifyGuard.h"

#include "ZEDI/Base/KitLogger.h"

bool DataSetModifyGuard::Lock()
{
    std::lock_guard<std::mutex> hold(mutex_);
    if (modifying_)
        return false;
    ++lockCount_;
    return true;
}

void DataSetModifyGuard::Unlock()
{
    std::lock_guard<std::mutex> hold(mutex_);
    if (lockCount_ > 0)
        --lockCount_;
}

bool DataSetModifyGuard::BeginModify()
{
    const char* refusal = nullptr;
    {
        std::lock_guard<std::mutex> hold(mutex_);
        if (lockCount_ > 0)
            refusal = "Dataset is locked, cannot start modifying";
        else if (modifying_)
            refusal = "Dataset is already in modify state";
        else
            modifying_ = true;
    }
    if (refusal != nullptr && className_ != nullptr)
        GetKitLogger()->ErrorFormat("%s::beginModify(): %s", className_, refusal);
    return refusal == nullptr;
}

void DataSetModifyGuard::EndModify()
{
    std::lock_guard<std::mutex> hold(mutex_);
    if (lockCount_ <= 0)
        modifying_ = false;
}

bool DataSetModifyGuard::IsLocked() const
{
    std::lock_guard<std::mutex> hold(mutex_);
    return lockCount_ > 0;
}

bool DataSetModifyGuard::IsModifying() const
{
    std::lock_guard<std::mutex> hold(mutex_);
    return modifying_;
}
