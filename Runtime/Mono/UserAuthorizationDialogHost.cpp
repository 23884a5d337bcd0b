#include "Runtime/Mono/UserAuthorizationDialogHost.h"

#include <cstdlib>
#include <sstream>

#include "Runtime/GameCode/GameObjectExport.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/GameCode/ScriptingComponentBridge.h"
#include "Runtime/Misc/UserAuthorizationManager.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
constexpr const char* kDialogName = "UserAuthorizationDialog";
constexpr int kHideInHierarchy = 1;

Zorvo::GameObject* FindGameObject(int instanceID)
{
    return CastObject<Zorvo::GameObject>(Object::IDToPointer(instanceID));
}
} // namespace

bool UserAuthorizationDialogHost::IsAliveGameObject(int instanceID)
{
    return FindGameObject(instanceID) != nullptr;
}

int UserAuthorizationDialogHost::CreateDialogGameObject()
{
    MonoManager* manager = GetMonoManagerPtr();
    ScriptingComponentBridge* bridge = GetScriptingComponentBridge();
    MonoClass* dialogClass = manager != nullptr ? manager->GetScriptingClass(kDialogName) : nullptr;
    Object* script = dialogClass != nullptr && bridge != nullptr ? bridge->FindOrCreateScriptForClass(dialogClass) : nullptr;
    if (script == nullptr)
        return 0;
    Zorvo::GameObject* gameObject = CreateGameObjectWithHideFlags(kDialogName, true, kHideInHierarchy, {"Transform"});
    if (gameObject == nullptr)
        return 0;
    std::string error;
    if (AddComponent(*gameObject, MonoBehaviour::kClassID, script, &error) == nullptr)
    {
        ErrorString(error);
        DestroyObjectImmediate(gameObject, true);
        return 0;
    }
    return gameObject->GetInstanceID();
}

MonoBehaviour* UserAuthorizationDialogHost::GetFirstMonoBehaviour(int instanceID)
{
    Zorvo::GameObject* gameObject = FindGameObject(instanceID);
    if (gameObject == nullptr)
        return nullptr;
    for (int i = 0; i < gameObject->GetComponentCount(); ++i)
    {
        if (gameObject->GetComponentClassIDAtIndex(i) == MonoBehaviour::kClassID)
            return static_cast<MonoBehaviour*>(&gameObject->GetComponentAtIndex(i));
    }
    return nullptr;
}

void UserAuthorizationDialogHost::DestroyGameObject(int instanceID)
{
    if (Zorvo::GameObject* gameObject = FindGameObject(instanceID))
        DestroyObjectDelayed(gameObject, 0.0f);
}

int ParseAuthorizedDevices(const std::string& devices)
{
    int modes = 0;
    std::istringstream list(devices);
    std::string device;
    while (std::getline(list, device, ','))
    {
        if (device == "camera")
            modes |= kUserAuthorizationWebCam;
        else if (device == "microphone")
            modes |= kUserAuthorizationMicrophone;
        else if (!device.empty())
            ErrorStringMsg("Unknown device '%s' in ZORVO_AUTHORIZED_DEVICES", device.c_str());
    }
    return modes;
}

void InstallUserAuthorizationDialog()
{
    static UserAuthorizationDialogHost host;
    UserAuthorizationManager& manager = GetUserAuthorizationManager();
    manager.SetDialogHost(&host);
    const char* devices = std::getenv("ZORVO_AUTHORIZED_DEVICES");
    manager.SetConfiguredAuthorizedModes(ParseAuthorizedDevices(devices != nullptr ? devices : ""));
    manager.Reset();
}
