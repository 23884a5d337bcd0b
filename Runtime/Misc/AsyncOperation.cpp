#include "Runtime/Misc/AsyncOperation.h"

namespace
{
AsyncOperation::InstanceIDResolver* gInstanceIDResolver = nullptr;
}

void AsyncOperation::SetInstanceIDResolver(InstanceIDResolver* resolver)
{
    gInstanceIDResolver = resolver;
}

bool AsyncOperation::Release()
{
    if (m_RefCounter.Release() != 0)
        return false;
    delete this;
    return true;
}

void AsyncOperation::SetCoroutineCallback(CoroutineCallback* callback, int waitingInstanceID, void* userData,
                                          CoroutineCleanup* cleanup)
{
    m_CoroutineCallback = callback;
    m_WaitingInstanceID = waitingInstanceID;
    m_UserData = userData;
    m_CoroutineCleanup = cleanup;
}

void AsyncOperation::InvokeCoroutineCallback()
{
    if (m_CoroutineCallback == nullptr)
        return;
    Object* waitingObject = gInstanceIDResolver != nullptr && m_WaitingInstanceID != 0
                                ? gInstanceIDResolver(m_WaitingInstanceID)
                                : nullptr;
    if (waitingObject != nullptr)
        m_CoroutineCallback(waitingObject, m_UserData);
    if (m_CoroutineCleanup != nullptr)
        m_CoroutineCleanup(m_UserData);
    SetCoroutineCallback(nullptr, 0, nullptr, nullptr);
}

void AsyncOperation::ClearCoroutineCallback()
{
    if (m_CoroutineCallback == nullptr)
        return;
    if (m_CoroutineCleanup != nullptr)
        m_CoroutineCleanup(m_UserData);
    SetCoroutineCallback(nullptr, 0, nullptr, nullptr);
}
