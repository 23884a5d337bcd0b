#pragma once

// Base of render data shared between threads (shader programs, property
// sheets). It starts with one reference, the creator's; whichever thread
// drops the last reference deletes it.
class ThreadSharedObject
{
public:
    ThreadSharedObject(const ThreadSharedObject&) = delete;
    ThreadSharedObject& operator=(const ThreadSharedObject&) = delete;

    void AddRef();
    // Drops one reference and deletes the object when it was the last.
    void Release();
    int GetRefCount() const;

protected:
    ThreadSharedObject() : m_RefCount(1) {}
    virtual ~ThreadSharedObject() = default;

private:
    mutable int m_RefCount;
};
