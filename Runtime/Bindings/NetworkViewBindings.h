#pragma once

// Native bodies of the ZorvoEngine.NetworkView, NetworkViewID and
// NetworkMessageInfo internal calls: remote procedure calls of a view, its
// ID, group and synchronisation, and the view-ID queries.

#include <mono/metadata/object.h>

#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Network/NetworkViewID.h"

void NetworkView_Internal_RPC(MonoObject* view, MonoString* name, int mode, MonoArray* arguments);
void NetworkView_Internal_RPC_Target(MonoObject* view, MonoString* name, int target, MonoArray* arguments);
void NetworkView_Internal_GetViewID(MonoObject* self, NetworkViewID* viewID);
void NetworkView_INTERNAL_CALL_Internal_SetViewID(MonoObject* self, NetworkViewID* viewID);
int NetworkView_Get_Group(MonoObject* self);
void NetworkView_Set_Group(MonoObject* self, int group);
int NetworkView_Get_StateSynchronization(MonoObject* self);
void NetworkView_Set_StateSynchronization(MonoObject* self, int mode);
MonoObject* NetworkView_Get_Observed(MonoObject* self);
void NetworkView_Set_Observed(MonoObject* self, MonoObject* component);
MonoBoolean NetworkView_SetScope(MonoObject* self, int player, MonoBoolean relevant);
MonoObject* NetworkView_INTERNAL_CALL_Find(NetworkViewID* viewID);
MonoBoolean NetworkViewID_INTERNAL_CALL_Internal_IsMine(NetworkViewID* viewID);
void NetworkViewID_INTERNAL_CALL_Internal_GetOwner(NetworkViewID* viewID, int* player);
MonoString* NetworkViewID_INTERNAL_CALL_Internal_GetString(NetworkViewID* viewID);
MonoBoolean NetworkViewID_INTERNAL_CALL_Internal_Compare(NetworkViewID* lhs, NetworkViewID* rhs);
// Returned by value: three 32-bit fields, as the managed struct lays them out.
NetworkViewID NetworkViewID_Get_Unassigned();
MonoObject* NetworkMessageInfo_NullNetworkView();
void Network_INTERNAL_CALL_Internal_RemoveRPCs(int player, NetworkViewID* viewID, uint32_t groupMask);
void Network_Internal_AllocateViewID(NetworkViewID* viewID);
void Network_INTERNAL_CALL_Destroy(NetworkViewID* viewID);
void Network_DestroyPlayerObjects(int player);
MonoObject* Network_INTERNAL_CALL_Instantiate(MonoObject* prefab, const Vector3f* position,
                                              const Quaternionf* rotation, int group);

// The internal calls this file binds: X(managed name, native body).
#define ZORVO_NETWORKVIEW_CALLS(X) \
    X("ZorvoEngine.NetworkView::Internal_RPC", NetworkView_Internal_RPC) \
    X("ZorvoEngine.NetworkView::Internal_RPC_Target", NetworkView_Internal_RPC_Target) \
    X("ZorvoEngine.NetworkView::Internal_GetViewID", NetworkView_Internal_GetViewID) \
    X("ZorvoEngine.NetworkView::INTERNAL_CALL_Internal_SetViewID", NetworkView_INTERNAL_CALL_Internal_SetViewID) \
    X("ZorvoEngine.NetworkView::get_group", NetworkView_Get_Group) \
    X("ZorvoEngine.NetworkView::set_group", NetworkView_Set_Group) \
    X("ZorvoEngine.NetworkView::get_stateSynchronization", NetworkView_Get_StateSynchronization) \
    X("ZorvoEngine.NetworkView::set_stateSynchronization", NetworkView_Set_StateSynchronization) \
    X("ZorvoEngine.NetworkView::get_observed", NetworkView_Get_Observed) \
    X("ZorvoEngine.NetworkView::set_observed", NetworkView_Set_Observed) \
    X("ZorvoEngine.NetworkView::SetScope", NetworkView_SetScope) \
    X("ZorvoEngine.NetworkView::INTERNAL_CALL_Find", NetworkView_INTERNAL_CALL_Find) \
    X("ZorvoEngine.NetworkViewID::INTERNAL_CALL_Internal_IsMine", NetworkViewID_INTERNAL_CALL_Internal_IsMine) \
    X("ZorvoEngine.NetworkViewID::INTERNAL_CALL_Internal_GetOwner", NetworkViewID_INTERNAL_CALL_Internal_GetOwner) \
    X("ZorvoEngine.NetworkViewID::INTERNAL_CALL_Internal_GetString", NetworkViewID_INTERNAL_CALL_Internal_GetString) \
    X("ZorvoEngine.NetworkViewID::INTERNAL_CALL_Internal_Compare", NetworkViewID_INTERNAL_CALL_Internal_Compare) \
    X("ZorvoEngine.NetworkViewID::get_unassigned", NetworkViewID_Get_Unassigned) \
    X("ZorvoEngine.NetworkMessageInfo::NullNetworkView", NetworkMessageInfo_NullNetworkView) \
    X("ZorvoEngine.Network::INTERNAL_CALL_Internal_RemoveRPCs", Network_INTERNAL_CALL_Internal_RemoveRPCs) \
    X("ZorvoEngine.Network::Internal_AllocateViewID", Network_Internal_AllocateViewID) \
    X("ZorvoEngine.Network::INTERNAL_CALL_Destroy", Network_INTERNAL_CALL_Destroy) \
    X("ZorvoEngine.Network::DestroyPlayerObjects", Network_DestroyPlayerObjects) \
    X("ZorvoEngine.Network::INTERNAL_CALL_Instantiate", Network_INTERNAL_CALL_Instantiate)
