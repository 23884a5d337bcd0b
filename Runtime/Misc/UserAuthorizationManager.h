#pragma once

#include "Runtime/Misc/AsyncOperation.h"

class AuthorizationDialogHost;
class MonoBehaviour;

enum UserAuthorizationMode
{
    kUserAuthorizationWebCam = 1,
    kUserAuthorizationMicrophone = 2
};

// The user's consent to protected devices: the granted modes, the one open
// request with its operation, and the dialog that asks the user. Main thread
// only.
//
// Nothing on this host asks the user on first device use, so no mode is
// granted until the user grants it: through the dialog, or through the modes
// the user configured for this machine (SetConfiguredAuthorizedModes).
class UserAuthorizationManager
{
public:
    class UserAuthorizationManagerOperation : public AsyncOperation
    {
    public:
        explicit UserAuthorizationManagerOperation(const UserAuthorizationManager& manager) : m_Manager(manager) {}
        ~UserAuthorizationManagerOperation() override = default;
        bool IsDone() override { return m_Manager.GetUserAuthorizationRequestMode() == 0; }
        float GetProgress() override { return 0.0f; }

    private:
        const UserAuthorizationManager& m_Manager;
    };

    // Answer to a request that cannot be open: a second request, or one for
    // modes already granted.
    class UserAuthorizationManagerErrorOperation : public AsyncOperation
    {
    public:
        ~UserAuthorizationManagerErrorOperation() override = default;
        bool IsDone() override { return true; }
        float GetProgress() override { return 0.0f; }
    };

    UserAuthorizationManager();
    ~UserAuthorizationManager();

    UserAuthorizationManager(const UserAuthorizationManager&) = delete;
    UserAuthorizationManager& operator=(const UserAuthorizationManager&) = delete;

    // The caller owns the returned operation's first reference. The GUI pass
    // makes the dialog of a request left open.
    AsyncOperation* RequestUserAuthorization(int modes);
    // True when releasing the pending operation deleted it. remember has no effect.
    bool ReplyToUserAuthorizationRequest(bool granted, bool remember);
    // The dialog's script while a request is open (made on first use), else null.
    MonoBehaviour* GetAuthorizationDialog();

    // Granted modes back to the configured ones; the open request is dropped.
    void Reset();

    bool HasUserAuthorization(int modes) const { return (m_AuthorizedModes & modes) == modes; }
    int GetUserAuthorizationRequestMode() const { return m_RequestedModes; }
    int GetAuthorizedModes() const { return m_AuthorizedModes; }

    // Modes the user granted in this machine's configuration; applied by Reset.
    void SetConfiguredAuthorizedModes(int modes) { m_ConfiguredModes = modes; }
    void SetDialogHost(AuthorizationDialogHost* host) { m_DialogHost = host; }

private:
    void ReleasePendingOperation();
    void DestroyDialog();

    int m_AuthorizedModes = 0;
    int m_RequestedModes = 0;
    UserAuthorizationManagerOperation* m_PendingOperation = nullptr;
    int m_DialogInstanceID = 0;

    int m_ConfiguredModes = 0;
    AuthorizationDialogHost* m_DialogHost = nullptr;
};

UserAuthorizationManager& GetUserAuthorizationManager();
