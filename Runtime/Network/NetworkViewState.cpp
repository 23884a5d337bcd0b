// State synchronisation of a network view: its observed rigid body's pose and
// velocities, its transform's local position, rotation and scale, its
// animation's states, or a script's own state, go to the players in its scope at the send
// rate, the first time as an initial state (128), then as updates (127),
// delta-compressed against the last state in mode ReliableDeltaCompressed.

#include "Runtime/Network/NetworkView.h"

#include "Platform/NetKit/KitClock.h"
#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationState.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/Graphics/Transform.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Network/BitStreamSerializer.h"
#include "Runtime/Network/NetworkManager.h"
#include "Runtime/Network/PackMonoRPC.h"
#include "Runtime/Scripting/ScriptingUtility.h"
#include "Runtime/Utilities/LogAssert.h"

#include <mono/metadata/appdomain.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
constexpr float kPositionDelta = 0.00001f;
constexpr float kRotationDelta = 0.0001f;
constexpr float kScaleDelta = 0.00001f;
constexpr float kVelocityDelta = 0.00001f;
constexpr float kAnimationDelta = 0.01f;

void SerializePose(BitStreamSerializer& serializer, Vector3f& position, Quaternionf& rotation)
{
    serializer.Serialize(position, kPositionDelta);
    serializer.Serialize(rotation, kRotationDelta);
}

// Every state in list order; the count is not sent, so a peer with fewer
// states reads as far as it has them and leaves the rest.
void SerializeAnimation(Animation& animation, BitStreamSerializer& serializer)
{
    animation.RebuildStates();
    for (AnimationState* state : animation.GetStates())
    {
        bool enabled = state->IsEnabled();
        float weight = state->GetWeight();
        float time = static_cast<float>(state->GetTime());
        serializer.Serialize(enabled);
        serializer.Serialize(weight, kAnimationDelta);
        serializer.Serialize(time, kAnimationDelta);
        if (serializer.IsReading() && serializer.ReadOk())
        {
            state->SetEnabled(enabled);
            state->SetWeight(weight);
            state->SetTime(time);
        }
    }
}

// A script's own state: its OnSerializeNetworkView with a BitStream that
// holds the serializer only for the length of the call.
void SerializeScript(MonoBehaviour& script, BitStreamSerializer& serializer, const ScriptMessageInfo& info)
{
    MonoMethod* method = script.FindMethodByName("OnSerializeNetworkView");
    MonoClass* streamClass = GetMonoManager().GetScriptingClass("BitStream", true);
    if (method == nullptr || streamClass == nullptr || script.GetInstance() == nullptr || !script.IsActive())
        return;
    MonoObject* stream = mono_object_new(mono_domain_get(), streamClass);
    ScriptingNativeRecordHolder* holder = reinterpret_cast<ScriptingNativeRecordHolder*>(stream);
    holder->nativePointer = &serializer;
    ScriptMessageInfo argumentInfo = info;
    void* arguments[] = {stream, &argumentInfo};
    MonoObject* exception = nullptr;
    mono_runtime_invoke(method, script.GetInstance(), arguments, &exception);
    holder->nativePointer = nullptr;
    if (exception != nullptr)
        LogException(exception, script.GetInstanceID(), "");
}

bool AllFinite(std::initializer_list<float> values)
{
    return std::all_of(values.begin(), values.end(), [](float value) { return std::isfinite(value); });
}

bool AllFinite(const Vector3f& position, const Quaternionf& rotation, const Vector3f& other)
{
    return AllFinite({position.x, position.y, position.z, rotation.x, rotation.y, rotation.z, rotation.w, other.x,
                      other.y, other.z});
}

enum class Serialized
{
    kDone,
    kNoObserved,
    kUnsupported,
    // Read, but not applied: a value was NaN or infinite.
    kNotFinite,
};

// The observed component's values through the serializer, either way.
Serialized SerializeObserved(Zorvo::Component* observed, BitStreamSerializer& serializer, const ScriptMessageInfo& info)
{
    if (observed == nullptr)
        return Serialized::kNoObserved;
    if (Rigidbody* body = dynamic_cast<Rigidbody*>(observed))
    {
        Vector3f position = body->GetPosition();
        Quaternionf rotation = body->GetRotation();
        Vector3f velocity = body->GetVelocity();
        Vector3f angularVelocity = body->GetAngularVelocity();
        SerializePose(serializer, position, rotation);
        serializer.Serialize(velocity, kVelocityDelta);
        serializer.Serialize(angularVelocity, kVelocityDelta);
        if (!serializer.IsReading())
            return Serialized::kDone;
        if (!AllFinite(position, rotation, velocity) || !AllFinite({angularVelocity.x, angularVelocity.y,
                                                                   angularVelocity.z}))
            return Serialized::kNotFinite;
        body->SetPosition(position);
        body->SetRotation(rotation);
        body->SetVelocity(velocity);
        body->SetAngularVelocity(angularVelocity);
        return Serialized::kDone;
    }
    if (Transform* transform = dynamic_cast<Transform*>(observed))
    {
        Vector3f position = transform->GetLocalPosition();
        Quaternionf rotation = transform->GetLocalRotation();
        Vector3f scale = transform->GetLocalScale();
        SerializePose(serializer, position, rotation);
        serializer.Serialize(scale, kScaleDelta);
        if (!serializer.IsReading())
            return Serialized::kDone;
        if (!AllFinite(position, rotation, scale))
            return Serialized::kNotFinite;
        transform->SetLocalTRS(position, rotation, scale);
        return Serialized::kDone;
    }
    if (Animation* animation = dynamic_cast<Animation*>(observed))
    {
        SerializeAnimation(*animation, serializer);
        return Serialized::kDone;
    }
    if (MonoBehaviour* script = dynamic_cast<MonoBehaviour*>(observed))
    {
        SerializeScript(*script, serializer, info);
        return Serialized::kDone;
    }
    return Serialized::kUnsupported;
}

} // namespace

bool NetworkView::CheckScope(int slot)
{
    if (slot >= 0 && static_cast<size_t>(slot) < m_InScope.size())
        return m_InScope[static_cast<size_t>(slot)];
    SetScope(slot, true);
    return true;
}

void NetworkView::SetScope(int slot, bool relevant)
{
    if (slot < 0)
        return;
    const bool inside = static_cast<size_t>(slot) < m_InScope.size();
    if (!inside)
        m_InScope.resize(static_cast<size_t>(slot) + 1, false);
    m_InScope[static_cast<size_t>(slot)] = relevant;
    // Views change scope for every player that joins: no text unless it is logged.
    const NetworkManager* manager = GetNetworkManagerPtr();
    if (manager != nullptr && manager->GetDebugLevel() >= 1)
        manager->LogInfo(inside ? "Scope index %d is now %s scope for %s"
                                             : "New scope index %d is now %s scope for %s",
                                      slot, relevant ? "in" : "out of", m_ViewID.ToString().c_str());
}

bool NetworkView::SetScopeOfPlayer(int player, bool relevant)
{
    NetworkManager* manager = GetNetworkManagerPtr();
    const NetworkPlayerRecord* record = manager != nullptr ? manager->FindPlayer(player) : nullptr;
    if (record == nullptr || record->scopeSlot < 0)
    {
        ErrorStringMsg("Player index %d not found when setting scope in network view %s", player,
                       m_ViewID.ToString().c_str());
        return false;
    }
    SetScope(record->scopeSlot, relevant);
    return true;
}

void NetworkView::MarkInitialStateSent(int slot, bool sent)
{
    if (slot < 0)
        return;
    if (static_cast<size_t>(slot) < m_InitialStateSent.size())
    {
        m_InitialStateSent[static_cast<size_t>(slot)] = sent;
        if (const NetworkManager* manager = GetNetworkManagerPtr())
            manager->LogInfo("Initial state being sent to index %d", slot);
        return;
    }
    if (!sent)
        return;
    m_InitialStateSent.resize(static_cast<size_t>(slot) + 1, false);
    m_InitialStateSent[static_cast<size_t>(slot)] = true;
}

bool NetworkView::IsInitialStateSent(int slot) const
{
    return slot >= 0 && static_cast<size_t>(slot) < m_InitialStateSent.size() &&
           m_InitialStateSent[static_cast<size_t>(slot)];
}

bool NetworkView::PackState(NetKit::BitStream& stream, std::vector<uint8_t>* newState,
                            const std::vector<uint8_t>& oldState, uint8_t messageID) const
{
    stream.Reset();
    stream.Write(static_cast<uint8_t>(NetKit::kIDTimestamp));
    stream.Write(NetKit::GetTimeMS());
    stream.Write(messageID);
    if (!m_ViewID.Write(stream))
        return false;
    BitStreamSerializer writer(stream, newState, oldState.data(), oldState.size(), false);
    BitStreamSerializer plain(stream, false);
    BitStreamSerializer& serializer = newState != nullptr ? writer : plain;
    const Serialized written = SerializeObserved(GetObserved(), serializer, MakeMessageInfo(-1.0, kNoPlayerID, m_ViewID));
    if (written != Serialized::kDone)
    {
        if (written == Serialized::kUnsupported)
            ErrorStringObject(FormatString("Network View synchronization of  %s is not supported. Pack the state "
                                           "manually from a script.",
                                           Object::GetClassName(*GetObserved()).c_str()),
                              GetInstanceID());
        return false;
    }
    return serializer.Changed();
}

void NetworkView::SendStatePacket(const NetKit::BitStream& stream,
                                  const std::vector<const NetworkPlayerRecord*>& players, bool reliable,
                                  bool initial) const
{
    NetworkManager& manager = *GetNetworkManagerPtr();
    for (const NetworkPlayerRecord* player : players)
    {
        // The address is made into text only when the line is logged: this runs for every packet.
        if (player->relayed && manager.GetDebugLevel() >= 2)
            manager.LogFull(initial ? "Sending initial state relay message through proxy, destination is %s"
                                    : "Sending state update relay message through proxy, destination is %s",
                            player->address.ToString().c_str());
        if (manager.SendToPlayer(stream, reliable ? NetKit::kReliableOrdered : NetKit::kUnreliableSequenced, *player))
            continue;
        if (player->relayed)
            ErrorString(initial ? "Failed to send relayed initial update" : "Failed to send relayed state update");
        else
            ErrorString(initial ? "Failed to send initial update" : "Failed to send state update");
    }
}

void NetworkView::SendState(const NetKit::SystemAddress& target, bool broadcast)
{
    NetworkManager* manager = GetNetworkManagerPtr();
    if (manager == nullptr)
        return;
    // The sends below leave the players as they are.
    std::vector<const NetworkPlayerRecord*> updates, initials;
    for (const NetworkPlayerRecord& player : manager->GetPlayers())
    {
        const bool addressTest = broadcast ? !(player.address == target) : player.address == target;
        const bool qualifies = (addressTest && (player.sendingGroups & GroupBit(m_Group)) != 0) ||
                               manager->GetPeerType() == kClient;
        if (!qualifies || player.disconnecting || !CheckScope(player.scopeSlot))
            continue;
        if (IsInitialStateSent(player.scopeSlot))
            updates.push_back(&player);
        else
        {
            initials.push_back(&player);
            MarkInitialStateSent(player.scopeSlot, true);
        }
    }
    const bool delta = m_StateSynchronization == kReliableDeltaCompressed;
    NetKit::BitStream stream;
    if (!updates.empty())
    {
        std::vector<uint8_t> newState;
        newState.reserve(m_LastSentState.size());
        if (PackState(stream, delta ? &newState : nullptr, m_LastSentState, kStateUpdate))
        {
            SendStatePacket(stream, updates, delta, false);
            manager->LogFull("Sending generic state update, broadcast %s, view ID '%s'\n",
                                          broadcast ? "on" : "off", m_ViewID.ToString().c_str());
            if (delta)
                m_LastSentState.swap(newState);
        }
    }
    if (!initials.empty())
    {
        std::vector<uint8_t> newState;
        PackState(stream, delta ? &newState : nullptr, std::vector<uint8_t>(), kStateUpdateInitial);
        SendStatePacket(stream, initials, true, true);
        manager->LogFull("Sending generic initial state update, broadcast %s, view ID '%s'\n",
                                      broadcast ? "on" : "off", m_ViewID.ToString().c_str());
        if (delta)
            m_LastSentState.swap(newState);
    }
}

NetworkView::StateArrival NetworkView::ReceiveState(NetKit::BitStream& stream, int messageID, double timestamp,
                                                    int sender)
{
    const bool delta = m_StateSynchronization == kReliableDeltaCompressed;
    if (messageID == kStateUpdateInitial)
    {
        m_HasReceivedInitialState = true;
        m_LastReceivedState.clear();
    }
    else if (!m_HasReceivedInitialState && delta)
        return StateArrival::kNoInitialState;
    std::vector<uint8_t> newState;
    newState.reserve(m_LastReceivedState.size());
    BitStreamSerializer stored(stream, &newState, m_LastReceivedState.data(), m_LastReceivedState.size(), true);
    BitStreamSerializer plain(stream, true);
    const Serialized read =
        SerializeObserved(GetObserved(), delta ? stored : plain, MakeMessageInfo(timestamp, sender, m_ViewID));
    if (NetworkManager* manager = GetNetworkManagerPtr())
        manager->LogFull("Received state update for view ID %s\n", m_ViewID.ToString().c_str());
    // The image follows what the sender sent, applied or not, so that later deltas read alike on both sides.
    if (delta)
        m_LastReceivedState.swap(newState);
    switch (read)
    {
    case Serialized::kNotFinite:
        return StateArrival::kNotFinite;
    case Serialized::kUnsupported:
        return StateArrival::kUnsupported;
    case Serialized::kNoObserved:
        return StateArrival::kNoObserved;
    default:
        return StateArrival::kApplied;
    }
}
