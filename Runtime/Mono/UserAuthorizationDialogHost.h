#pragma once

// The object model's side of the user-authorization dialog: its game object
// carries the engine assembly's UserAuthorizationDialog script. The player
// installs it at start-up with the devices the user allowed in the
// environment variable ZORVO_AUTHORIZED_DEVICES ("camera", "microphone",
// separated by commas), which are granted before any request.

#include <string>

#include "Runtime/Misc/AuthorizationDialogHost.h"

class UserAuthorizationDialogHost : public AuthorizationDialogHost
{
public:
    bool IsAliveGameObject(int instanceID) override;
    int CreateDialogGameObject() override;
    MonoBehaviour* GetFirstMonoBehaviour(int instanceID) override;
    void DestroyGameObject(int instanceID) override;
};

// The authorization modes a device list names; unknown names are reported and ignored.
int ParseAuthorizedDevices(const std::string& devices);
void InstallUserAuthorizationDialog();
