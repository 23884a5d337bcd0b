#include "ZEDI/ImageTargets/DataSets/DataSetGuard.h"

#include "ZEDI/Base/KitLogger.h"

void DataSetGuard::Report(const char* DataSetGuardMessages::*message) const
{
    if (messages_ != nullptr) {
        GetKitLogger()->Error(messages_->*message);
    }
}

bool DataSetGuard::Lock()
{
    std::lock_guard<std::mutex> hold(mutex_);
    if (modifying_) {
        Report(&DataSetGuardMessages::lockWhileModifying);
        return false;
    }
    ++lockCount_;
    return true;
}

void DataSetGuard::Unlock()
{
    std::lock_guard<std::mutex> hold(mutex_);
    if (lockCount_ <= 0 || modifying_) {
        Report(&DataSetGuardMessages::unlockWhileUnlocked);
        return;
    }
    --lockCount_;
}

bool DataSetGuard::BeginModify()
{
    std::lock_guard<std::mutex> hold(mutex_);
    if (lockCount_ > 0) {
        Report(&DataSetGuardMessages::modifyWhileLocked);
        return false;
    }
    if (modifying_) {
        Report(&DataSetGuardMessages::modifyWhileModifying);
        return false;
    }
    modifying_ = true;
    return true;
}

void DataSetGuard::EndModify()
{
    std::lock_guard<std::mutex> hold(mutex_);
    if (!modifying_ || lockCount_ > 0) {
        Report(&DataSetGuardMessages::endWhileNotModifying);
        return;
    }
    modifying_ = false;
}

int32_t DataSetGuard::LockCount() const
{
    std::lock_guard<std::mutex> hold(mutex_);
    return lockCount_;
}

bool DataSetGuard::IsModifying() const
{
    std::lock_guard<std::mutex> hold(mutex_);
    return modifying_;
}
