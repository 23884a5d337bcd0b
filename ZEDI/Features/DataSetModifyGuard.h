#pragma once
// The guard of a data set's contents: a tracker that uses the data set holds
// a lock on it, and a change runs between BeginModify and EndModify, so no
// change reaches a data set in use and no two changes overlap. The mutex is
// held only while the count and the flag are tested and set.

#include <cstdint>
#include <mutex>

class DataSetModifyGuard
{
public:
    // With a class name the refusals of BeginModify are logged under it;
    // without one the guard is silent.
    explicit DataSetModifyGuard(const char* className = nullptr) : className_(className) {}
    DataSetModifyGuard(const DataSetModifyGuard&) = delete;
    DataSetModifyGuard& operator=(const DataSetModifyGuard&) = delete;

    // Refused while a change runs.
    bool Lock();
    void Unlock();
    // Refused while the data set is locked or already being changed.
    bool BeginModify();
    void EndModify();

    bool IsLocked() const;
    bool IsModifying() const;

private:
    mutable std::mutex mutex_;
    int32_t lockCount_ = 0;
    bool modifying_ = false;
    const char* className_;
};

// Runs change() inside the guard: `refused` when BeginModify is refused,
// else change()'s own answer.
template <typename Result, typename Change>
Result ModifyGuarded(DataSetModifyGuard& guard, Result refused, Change change)
{
    if (!guard.BeginModify())
        return refused;
    const Result result = change();
    guard.EndModify();
    return result;
}
