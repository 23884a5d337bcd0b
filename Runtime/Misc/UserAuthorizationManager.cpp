#include "Runtime/Misc/UserAuthorizationManager.h"

#include "Runtime/Misc/AuthorizationDialogHost.h"
#include "Runtime/Utilities/LogAssert.h"

UserAuthorizationManager::UserAuthorizationManager()
{
    Reset();
}

UserAuthorizationManager::~UserAuthorizationManager()
{
    ReleasePendingOperation();
}

UserAuthorizationManager& GetUserAuthorizationManager()
{
    static UserAuthorizationManager manager;
    return manager;
}

void UserAuthorizationManager::Reset()
{
    m_AuthorizedModes = m_ConfiguredModes;
    ReleasePendingOperation();
    m_RequestedModes = 0;
}

void UserAuthorizationManager::ReleasePendingOperation()
{
    if (m_PendingOperation != nullptr)
        m_PendingOperation->Release();
    m_PendingOperation = nullptr;
}

AsyncOperation* UserAuthorizationManager::RequestUserAuthorization(int modes)
{
    if (m_PendingOperation != nullptr)
    {
        ErrorString("A RequestUserAuthorization is already pending.");
        return new UserAuthorizationManagerErrorOperation();
    }
    if (HasUserAuthorization(modes))
        return new UserAuthorizationManagerErrorOperation();

    m_RequestedModes = modes;
    m_PendingOperation = new UserAuthorizationManagerOperation(*this);
    m_PendingOperation->Retain();
    // The next GUI pass asks for the dialog and makes it.
    return m_PendingOperation;
}

bool UserAuthorizationManager::ReplyToUserAuthorizationRequest(bool granted, bool)
{
    if (granted)
        m_AuthorizedModes |= m_RequestedModes;
    m_RequestedModes = 0;

    DestroyDialog();

    if (m_PendingOperation == nullptr)
        return false;
    m_PendingOperation->InvokeCoroutineCallback();
    const bool deleted = m_PendingOperation->Release();
    m_PendingOperation = nullptr;
    return deleted;
}

void UserAuthorizationManager::DestroyDialog()
{
    if (m_DialogHost != nullptr && m_DialogInstanceID != 0 && m_DialogHost->IsAliveGameObject(m_DialogInstanceID))
        m_DialogHost->DestroyGameObject(m_DialogInstanceID);
    m_DialogInstanceID = 0;
}

MonoBehaviour* UserAuthorizationManager::GetAuthorizationDialog()
{
    if (m_RequestedModes == 0 || m_DialogHost == nullptr)
        return nullptr;
    if (m_DialogInstanceID == 0 || !m_DialogHost->IsAliveGameObject(m_DialogInstanceID))
        m_DialogInstanceID = m_DialogHost->CreateDialogGameObject();
    if (m_DialogInstanceID == 0)
        return nullptr;
    return m_DialogHost->GetFirstMonoBehaviour(m_DialogInstanceID);
}
