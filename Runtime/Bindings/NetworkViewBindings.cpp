#include "Runtime/Bindings/NetworkViewBindings.h"

#include "Runtime/Bindings/BindingResolution.h"
#include "Runtime/Mono/ScriptingObjectUtility.h"
#include "Runtime/Network/NetworkManager.h"
#include "Runtime/Network/NetworkView.h"
#include "Runtime/Scripting/ScriptingUtility.h"

void NetworkView_Internal_RPC(MonoObject* view, MonoString* name, int mode, MonoArray* arguments)
{
    if (NetworkView* native = ResolveSelf<NetworkView>(view))
        native->SendRPC(ScriptingStringToCpp(name), mode, arguments);
}

void NetworkView_Internal_RPC_Target(MonoObject* view, MonoString* name, int target, MonoArray* arguments)
{
    if (NetworkView* native = ResolveSelf<NetworkView>(view))
        native->SendRPCToPlayer(ScriptingStringToCpp(name), target, arguments);
}

void NetworkView_Internal_GetViewID(MonoObject* self, NetworkViewID* viewID)
{
    *viewID = ReadSelf<NetworkView>(self, [](const NetworkView& view) { return view.GetViewID(); });
}

void NetworkView_INTERNAL_CALL_Internal_SetViewID(MonoObject* self, NetworkViewID* viewID)
{
    WriteSelf<NetworkView>(self, [viewID](NetworkView& view) { view.SetViewID(*viewID); });
}

int NetworkView_Get_Group(MonoObject* self)
{
    return ReadSelf<NetworkView>(self, [](const NetworkView& view) { return view.GetGroup(); });
}

void NetworkView_Set_Group(MonoObject* self, int group)
{
    WriteSelf<NetworkView>(self, [group](NetworkView& view) { view.SetGroup(group); });
}

int NetworkView_Get_StateSynchronization(MonoObject* self)
{
    return ReadSelf<NetworkView>(self, [](const NetworkView& view) { return view.GetStateSynchronization(); });
}

void NetworkView_Set_StateSynchronization(MonoObject* self, int mode)
{
    WriteSelf<NetworkView>(self, [mode](NetworkView& view) { view.SetStateSynchronization(mode); });
}

MonoObject* NetworkView_Get_Observed(MonoObject* self)
{
    NetworkView* view = ResolveSelf<NetworkView>(self);
    return view != nullptr ? ObjectToScriptingObject(view->GetObserved()) : nullptr;
}

void NetworkView_Set_Observed(MonoObject* self, MonoObject* component)
{
    WriteSelf<NetworkView>(self, [component](NetworkView& view) {
        view.SetObserved(PPtr<Zorvo::Component>(ScriptingObjectToNative<Zorvo::Component>(component)));
    });
}

MonoBoolean NetworkView_SetScope(MonoObject* self, int player, MonoBoolean relevant)
{
    NetworkView* view = ResolveSelf<NetworkView>(self);
    return view != nullptr && view->SetScopeOfPlayer(player, relevant != 0);
}

MonoObject* NetworkView_INTERNAL_CALL_Find(NetworkViewID* viewID)
{
    const NetworkManager* manager = GetNetworkManagerPtr();
    NetworkView* view = manager != nullptr ? manager->FindView(*viewID) : nullptr;
    return view != nullptr ? ObjectToScriptingObject(view) : nullptr;
}

void NetworkViewID_INTERNAL_CALL_Internal_GetOwner(NetworkViewID* viewID, int* player)
{
    NetworkManager* manager = GetNetworkManagerPtr();
    *player = manager != nullptr ? manager->GetViewIDAllocator().FindOwner(*viewID) : kNoPlayerID;
}

MonoBoolean NetworkViewID_INTERNAL_CALL_Internal_IsMine(NetworkViewID* viewID)
{
    const NetworkManager* manager = GetNetworkManagerPtr();
    int owner = kNoPlayerID;
    NetworkViewID_INTERNAL_CALL_Internal_GetOwner(viewID, &owner);
    return manager != nullptr && owner == manager->GetPlayerID();
}

MonoString* NetworkViewID_INTERNAL_CALL_Internal_GetString(NetworkViewID* viewID)
{
    return StdStringToScripting(viewID->ToString());
}

MonoBoolean NetworkViewID_INTERNAL_CALL_Internal_Compare(NetworkViewID* lhs, NetworkViewID* rhs)
{
    return *lhs == *rhs;
}

void Network_INTERNAL_CALL_Internal_RemoveRPCs(int player, NetworkViewID* viewID, uint32_t groupMask)
{
    if (NetworkManager* manager = GetNetworkManagerPtr())
        manager->RemoveRPCs(player, *viewID, groupMask);
}

void Network_Internal_AllocateViewID(NetworkViewID* viewID)
{
    NetworkManager* manager = GetNetworkManagerPtr();
    *viewID = manager != nullptr ? manager->AllocateViewID() : NetworkViewID();
}

void Network_INTERNAL_CALL_Destroy(NetworkViewID* viewID)
{
    if (NetworkManager* manager = GetNetworkManagerPtr())
        manager->DestroyView(*viewID);
}

MonoObject* Network_INTERNAL_CALL_Instantiate(MonoObject* prefab, const Vector3f* position,
                                              const Quaternionf* rotation, int group)
{
    Object* source = ResolveSelf<Object>(prefab);
    NetworkManager* manager = GetNetworkManagerPtr();
    if (source == nullptr || manager == nullptr)
        return nullptr;
    return ObjectToScriptingObject(manager->Instantiate(*source, *position, *rotation, group));
}

void Network_DestroyPlayerObjects(int player)
{
    if (NetworkManager* manager = GetNetworkManagerPtr())
        manager->DestroyPlayerObjects(player);
}

NetworkViewID NetworkViewID_Get_Unassigned()
{
    return NetworkViewID();
}

MonoObject* NetworkMessageInfo_NullNetworkView()
{
    return nullptr;
}
