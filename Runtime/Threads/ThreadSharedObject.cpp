#include "Runtime/Threads/ThreadSharedObject.h"

#include "Runtime/Threads/AtomicOps.h"

void ThreadSharedObject::AddRef()
{
    AtomicIncrement(&m_RefCount);
}

void ThreadSharedObject::Release()
{
    if (AtomicDecrement(&m_RefCount) == 0)
        delete this;
}

int ThreadSharedObject::GetRefCount() const
{
    return AtomicLoad(&m_RefCount);
}
