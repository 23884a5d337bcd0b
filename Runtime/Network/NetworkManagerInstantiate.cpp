// Network instantiation: a prefab named by its shared GUID is cloned on
// every peer, and the clones' network views take the same view IDs, so the
// copies are one object to the game. The call travels as the internal remote
// procedure "__RPCNetworkInstantiate" and stays in the server's buffer for
// players who join later.

#include "Runtime/Network/NetworkManager.h"

#include "Platform/NetKit/KitClock.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/GameCode/CloneObject.h"
#include "Runtime/Graphics/Transform.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Network/BitStreamSerializer.h"
#include "Runtime/Network/NetworkView.h"
#include "Runtime/Network/PackMonoRPC.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
constexpr const char* kNetworkInstantiate = "__RPCNetworkInstantiate";
constexpr uint8_t kWholeGameObject = 255;
constexpr int kInstantiateMode = NetworkView::kRPCAll | NetworkView::kRPCBuffered;
} // namespace

// What a network instantiation carries: the prefab, the component, where, and the view IDs of its views.
struct InstantiateArguments
{
    int group = 0;
    PrefabGUID guid;
    uint8_t componentIndex = kWholeGameObject;
    Vector3f position{0, 0, 0};
    Quaternionf rotation{0, 0, 0, 1};
    std::vector<NetworkViewID> viewIDs;
};

namespace
{
void Serialize(BitStreamSerializer& serializer, uint32_t& value)
{
    int number = static_cast<int>(value);
    serializer.Serialize(number);
    value = static_cast<uint32_t>(number);
}

bool WriteArguments(NetKit::BitStream& stream, InstantiateArguments& arguments)
{
    BitStreamSerializer writer(stream, false);
    writer.Serialize(arguments.group);
    for (uint32_t& word : arguments.guid.data)
        Serialize(writer, word);
    char index = static_cast<char>(arguments.componentIndex);
    writer.Serialize(index);
    writer.Serialize(arguments.position, 0.0f);
    writer.Serialize(arguments.rotation, 0.0f);
    int count = static_cast<int>(arguments.viewIDs.size());
    writer.Serialize(count);
    for (NetworkViewID& viewID : arguments.viewIDs)
        writer.Serialize(viewID);
    return writer.WriteOk();
}

// The view IDs are kept as they are read, so a count from the wire sizes nothing.
bool ReadArguments(NetKit::BitStream& stream, InstantiateArguments& arguments)
{
    BitStreamSerializer reader(stream, true);
    reader.Serialize(arguments.group);
    for (uint32_t& word : arguments.guid.data)
        Serialize(reader, word);
    char index = 0;
    reader.Serialize(index);
    arguments.componentIndex = static_cast<uint8_t>(index);
    reader.Serialize(arguments.position, 0.0f);
    reader.Serialize(arguments.rotation, 0.0f);
    uint32_t count = 0;
    Serialize(reader, count);
    for (uint32_t i = 0; i < count && reader.ReadOk(); ++i)
    {
        NetworkViewID viewID;
        reader.Serialize(viewID);
        if (reader.ReadOk())
            arguments.viewIDs.push_back(viewID);
    }
    return reader.ReadOk();
}

// Components of each game object in list order, then its children depth first.
template<class Visit>
void WalkHierarchy(Transform& transform, Visit& visit)
{
    Zorvo::GameObject& gameObject = transform.GetGameObject();
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
        visit(gameObject.GetComponentClassIDAtIndex(i), gameObject.GetComponentAtIndex(i));
    for (size_t i = 0; i < transform.GetChildrenCount(); ++i)
        WalkHierarchy(transform.GetChild(i), visit);
}

template<class Visit>
void WalkHierarchy(Zorvo::GameObject& gameObject, Visit visit)
{
    if (Transform* transform = gameObject.FindComponentExact<Transform>())
        WalkHierarchy(*transform, visit);
}

Zorvo::GameObject* GameObjectOf(Object& object)
{
    if (Object::IsDerivedFrom(object, Zorvo::GameObject::kClassID))
        return &static_cast<Zorvo::GameObject&>(object);
    if (Object::IsDerivedFrom(object, Zorvo::Component::kClassID))
        return static_cast<Zorvo::Component&>(object).GetGameObjectPtr();
    return nullptr;
}
} // namespace

void NetworkManager::RegisterInstantiateRPC()
{
    m_Peer->RegisterAsRemoteProcedureCall(kNetworkInstantiate, [this](const NetKit::RPCParameters& parameters) {
        ReceiveNetworkInstantiate(parameters);
    });
}

Object* NetworkManager::Instantiate(Object& prefab, const Vector3f& position, const Quaternionf& rotation, int group)
{
    if (m_PeerType == kDisconnected)
    {
        ErrorString("Failed Network.Instantiate because we are not connected.");
        return nullptr;
    }
    Zorvo::GameObject* gameObject = GameObjectOf(prefab);
    if (gameObject == nullptr)
    {
        ErrorStringMsg("The prefab '%s' reference must be a component or game object.", prefab.GetName().c_str());
        return nullptr;
    }
    InstantiateArguments arguments;
    const auto entry = std::find_if(m_AssetToPrefab.begin(), m_AssetToPrefab.end(), [&](const auto& pair) {
        return pair.second.GetInstanceID() == gameObject->GetInstanceID();
    });
    if (entry == m_AssetToPrefab.end())
    {
        ErrorStringMsg("The object %s must be a prefab in the project view.", gameObject->GetName().c_str());
        return nullptr;
    }
    arguments.group = group;
    arguments.guid = entry->first;
    if (gameObject != &prefab)
        arguments.componentIndex =
            static_cast<uint8_t>(gameObject->GetComponentIndex(&static_cast<Zorvo::Component&>(prefab)));
    arguments.position = position;
    arguments.rotation = rotation;
    WalkHierarchy(*gameObject, [&](int classID, Zorvo::Component&) {
        if (classID == NetworkView::kClassID)
            arguments.viewIDs.push_back(AllocateViewID());
    });
    NetKit::BitStream stream;
    if (!WriteArguments(stream, arguments))
    {
        ErrorString("Failed Network.Instantiate because a view ID could not be encoded.");
        return nullptr;
    }
    const NetworkViewID first = arguments.viewIDs.empty() ? NetworkViewID() : arguments.viewIDs.front();
    PerformRPC(kNetworkInstantiate, kInstantiateMode, stream, first, group);
    return InstantiateFromArguments(arguments, m_Peer->GetInternalID(), GetTime());
}

Object* NetworkManager::InstantiateFromArguments(const InstantiateArguments& arguments,
                                                 const NetKit::SystemAddress& sender, double time)
{
    const auto entry = m_AssetToPrefab.find(arguments.guid);
    if (entry == m_AssetToPrefab.end())
    {
        ErrorString("Network.Instantiate on the receiving client failed because the asset couldn't be found in the "
                    "project");
        return nullptr;
    }
    Zorvo::GameObject* prefab = entry->second;
    if (prefab == nullptr)
    {
        ErrorString("Network.Instantiate sent component but found asset is not a prefab.");
        return nullptr;
    }
    Object* source = prefab;
    if (arguments.componentIndex != kWholeGameObject)
    {
        if (arguments.componentIndex >= prefab->GetComponentCount())
        {
            ErrorString("Network.Instantiate component index is out of bounds.");
            return nullptr;
        }
        source = &prefab->GetComponentAtIndex(arguments.componentIndex);
    }
    TempRemapTable table;
    Object* clone = InstantiateObject(*source, arguments.position, arguments.rotation, table);
    Zorvo::GameObject* cloneObject = clone != nullptr ? GameObjectOf(*clone) : nullptr;
    if (cloneObject == nullptr)
        return nullptr;
    size_t assigned = 0;
    bool matching = true;
    WalkHierarchy(*cloneObject, [&](int classID, Zorvo::Component& component) {
        if (classID != NetworkView::kClassID)
            return;
        if (assigned < arguments.viewIDs.size())
            static_cast<NetworkView&>(component).SetViewID(arguments.viewIDs[assigned++]);
        else
            matching = false;
    });
    if (!matching || assigned != arguments.viewIDs.size())
        ErrorString("Network.Instantiate received non-matching number of view id's as contained in prefab");
    AwakeClonedObjects(table);
    WalkHierarchy(*cloneObject, [&](int classID, Zorvo::Component& component) {
        if (classID != MonoBehaviour::kClassID)
            return;
        MonoBehaviour& script = static_cast<MonoBehaviour&>(component);
        if (script.GetInstance() == nullptr)
            ErrorStringObject(FormatString("Network instantiated object, %s, has a missing script component attached",
                                           cloneObject->GetName().c_str()),
                              script.GetInstanceID());
        else
            InvokeWithMessageInfo(script, "OnNetworkInstantiate", sender, NetworkViewID(), time);
    });
    return clone;
}

void NetworkManager::ReceiveNetworkInstantiate(const NetKit::RPCParameters& parameters)
{
    NetKit::BitStream stream(parameters.input, (parameters.numberOfBitsOfData + 7) / 8);
    // Only the server relays calls, and it takes from each client the objects of that client's own view IDs.
    InstantiateArguments arguments;
    if (!ReadArguments(stream, arguments))
    {
        ReportFrom(parameters.sender,
                   FormatString("Malformed Network.Instantiate from %s dropped.", parameters.sender.ToString().c_str()));
        return;
    }
    if (!MayActFor(parameters.sender, arguments.viewIDs, "Network.Instantiate") ||
        (m_PeerType == kServer && !HasBufferRoom(parameters.sender, stream.GetNumberOfBytesUsed())))
        return;
    if (!MayReceiveGroupFrom(arguments.group, parameters.sender))
    {
        LogInfo("Network.Instantiate was ignored since the group of the network view is disabled.");
        return;
    }
    const uint64_t timestamp = parameters.hasTimestamp ? parameters.remoteTimestamp : NetKit::GetTimeMS();
    // What the server cannot make is neither passed on nor kept for later players.
    if (InstantiateFromArguments(arguments, parameters.sender, static_cast<double>(timestamp) / 1000.0) == nullptr &&
        m_PeerType == kServer)
        return;
    stream.SetReadOffset(0);
    RelayRPC(kNetworkInstantiate, kInstantiateMode, NetworkViewID(), arguments.group, parameters.sender, timestamp,
             stream);
}

std::vector<NetworkViewID> NetworkManager::InstantiatedViewIDs(const BufferedRPC& entry) const
{
    if (entry.name != kNetworkInstantiate)
        return {};
    NetKit::BitStream stream(entry.arguments.GetData(), entry.arguments.GetNumberOfBytesUsed());
    InstantiateArguments arguments;
    return ReadArguments(stream, arguments) ? arguments.viewIDs : std::vector<NetworkViewID>();
}
