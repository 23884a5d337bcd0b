#pragma once
// A data set's lock count (held while a tracker uses its targets) and modify
// flag (held while its contents change): each excludes the other.

#include <cstdint>
#include <mutex>

// The messages a refused operation logs; a guard without them is silent.
struct DataSetGuardMessages
{
    const char* lockWhileModifying;
    const char* unlockWhileUnlocked;
    const char* modifyWhileLocked;
    const char* modifyWhileModifying;
    const char* endWhileNotModifying;
};

class DataSetGuard
{
public:
    explicit DataSetGuard(const DataSetGuardMessages* messages) : messages_(messages) {}

    bool Lock();
    void Unlock();
    bool BeginModify();
    void EndModify();
    // Runs change between BeginModify and EndModify; refused (change not
    // run) when BeginModify refuses.
    template <typename Change>
    auto Modify(Change change, decltype(change()) refused) -> decltype(change())
    {
        if (!BeginModify()) {
            return refused;
        }
        const auto result = change();
        EndModify();
        return result;
    }

    int32_t LockCount() const;
    bool IsModifying() const;

private:
    void Report(const char* DataSetGuardMessages::*message) const;

    const DataSetGuardMessages* messages_;
    mutable std::mutex mutex_;
    int32_t lockCount_ = 0;
    bool modifying_ = false;
};
