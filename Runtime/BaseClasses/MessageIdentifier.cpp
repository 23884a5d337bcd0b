#include "Runtime/BaseClasses/MessageIdentifier.h"

#include <algorithm>

#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
const char* const kSourcePath = "Runtime/BaseClasses/MessageIdentifier";

using RegisteredMessageList = MessageIdentifier::RegisteredList;

// Made by the first construction, so it exists before any static identifier
// registers, whatever the order of static initialisation.
RegisteredMessageList*& RegisteredMessages()
{
    static RegisteredMessageList* list = nullptr;
    return list;
}

bool SameText(const char* a, const char* b)
{
    if (a == nullptr || b == nullptr)
        return a == b;
    return std::strcmp(a, b) == 0;
}
} // namespace

MessageIdentifier::MessageIdentifier(const char* name, int optionBits, int parameterType, const char* scriptParameterType)
    : messageName(name), scriptParameterTypeName(scriptParameterType), messageID(-1), parameterTypeID(parameterType),
      options(optionBits), m_Registered(true)
{
    RegisteredMessageList*& list = RegisteredMessages();
    if (list == nullptr)
        list = new RegisteredMessageList(STLAllocator<MessageIdentifier*>(kMemPermanent));
    list->push_back(this);
}

MessageIdentifier::MessageIdentifier(const MessageIdentifier& other)
    : messageName(other.messageName), scriptParameterTypeName(other.scriptParameterTypeName),
      messageID(other.messageID), parameterTypeID(other.parameterTypeID), options(other.options), m_Registered(false)
{
}

MessageIdentifier& MessageIdentifier::operator=(const MessageIdentifier& other)
{
    messageName = other.messageName;
    scriptParameterTypeName = other.scriptParameterTypeName;
    messageID = other.messageID;
    parameterTypeID = other.parameterTypeID;
    options = other.options;
    return *this;
}

MessageIdentifier::~MessageIdentifier()
{
    // Identifiers that are not statics (tests, plug-ins) must not leave a
    // dangling entry behind.
    RegisteredMessageList* list = RegisteredMessages();
    if (!m_Registered || list == nullptr)
        return;
    list->erase(std::remove(list->begin(), list->end(), this), list->end());
}

const MessageIdentifier::RegisteredList& MessageIdentifier::GetRegisteredMessages()
{
    static const RegisteredMessageList empty{STLAllocator<MessageIdentifier*>(kMemPermanent)};
    return RegisteredMessages() != nullptr ? *RegisteredMessages() : empty;
}

MessageIdentifier::SortedMessages MessageIdentifier::GetSortedMessageIdentifiers(bool wantNotifications)
{
    SortedMessages sorted;
    const RegisteredMessageList* list = RegisteredMessages();
    if (list == nullptr)
        return sorted;
    for (const MessageIdentifier* identifier : *list)
    {
        const bool isNotification = (identifier->options & kUseNotificationManager) != 0;
        if (isNotification != wantNotifications)
            continue;
        auto [position, inserted] = sorted.emplace(identifier->messageName, *identifier);
        if (inserted)
            continue;
        const MessageIdentifier& first = position->second;
        if (first.parameterTypeID != identifier->parameterTypeID ||
            !SameText(first.scriptParameterTypeName, identifier->scriptParameterTypeName))
        {
            ReportMessage(std::string("There are conflicting definitions of the message: ") + identifier->messageName +
                              ". The parameter of one message has to be the same across all definitions of that message.",
                          0, kSourcePath, __LINE__, kLogFlagError);
        }
        if (first.options != identifier->options)
        {
            ReportMessage(std::string("There are conflicting options of the message: ") + identifier->messageName, 0,
                          kSourcePath, __LINE__, kLogFlagError);
        }
    }
    return sorted;
}

void MessageIdentifier::AssignIDs(MessageHandler& handler)
{
    const SortedMessages sorted = GetSortedMessageIdentifiers(false);
    handler.m_MessageIDToIdentifier.clear();
    handler.m_MessageNameToID.clear();
    handler.m_MessageIDToIdentifier.reserve(sorted.size());
    int messageID = 0;
    // std::map<std::string> orders byte-wise, a prefix before its extensions.
    for (const auto& [name, identifier] : sorted)
    {
        handler.m_MessageNameToID[name] = messageID;
        handler.m_MessageIDToIdentifier.push_back(identifier);
        handler.m_MessageIDToIdentifier.back().messageID = messageID;
        ++messageID;
    }
    if (RegisteredMessages() == nullptr)
        return;
    for (MessageIdentifier* identifier : *RegisteredMessages())
    {
        const auto found = handler.m_MessageNameToID.find(identifier->messageName);
        if (found != handler.m_MessageNameToID.end())
            identifier->messageID = found->second;
    }
}

void MessageIdentifier::Cleanup()
{
    RegisteredMessageList*& list = RegisteredMessages();
    delete list;
    list = nullptr;
}

void MessageIdentifier::ResetIDsForTests()
{
    if (RegisteredMessages() == nullptr)
        return;
    for (MessageIdentifier* identifier : *RegisteredMessages())
        identifier->messageID = -1;
}

// One static initialiser, in this order: the registered list keeps it.
MessageIdentifier kOnTriggerEnter("OnTriggerEnter", MessageIdentifier::kSendToScripts, 56);
MessageIdentifier kOnTriggerExit("OnTriggerExit", MessageIdentifier::kSendToScripts, 56);
MessageIdentifier kOnTriggerStay("OnTriggerStay", MessageIdentifier::kSendToScripts, 56);
MessageIdentifier kOnCollisionEnter("OnCollisionEnter", MessageIdentifier::kSendToScripts, kMessageParameterCollision);
MessageIdentifier kOnCollisionExit("OnCollisionExit", MessageIdentifier::kSendToScripts, kMessageParameterCollision);
MessageIdentifier kOnCollisionStay("OnCollisionStay", MessageIdentifier::kSendToScripts, kMessageParameterCollision);
MessageIdentifier kOnJointBreak("OnJointBreak", MessageIdentifier::kSendToScripts, kMessageParameterFloat);
MessageIdentifier kOnTransformChanged("OnTransformChanged", MessageIdentifier::kNoOptions, kMessageParameterInt);
MessageIdentifier kOnParticleCollision("OnParticleCollision", MessageIdentifier::kSendToScripts, 1);
MessageIdentifier kOnDidModifyMeshValidity("OnDidModifyMeshValidity", MessageIdentifier::kNoOptions);
MessageIdentifier kOnDidModifyMeshDelete("OnDidModifyMeshDelete", MessageIdentifier::kNoOptions);
MessageIdentifier kOnDidModifyMeshBounds("OnDidModifyMeshBounds", MessageIdentifier::kNoOptions);
MessageIdentifier kOnDidModifyMesh("OnDidModifyMesh", MessageIdentifier::kNoOptions);
MessageIdentifier kOnLayersChanged("OnLayersChanged", MessageIdentifier::kNoOptions);
MessageIdentifier kOnDestroyedComponent("OnDestroyedComponent", MessageIdentifier::kUseNotificationManager);
MessageIdentifier kOnDidAddComponent("OnDidAddComponent", MessageIdentifier::kNoOptions, 2);
MessageIdentifier kOnBecameVisible("OnBecameVisible", MessageIdentifier::kSendToScripts);
MessageIdentifier kOnBecameInvisible("OnBecameInvisible", MessageIdentifier::kSendToScripts);
MessageIdentifier kOnWillRenderObject("OnWillRenderObject",
                                      MessageIdentifier::kSendToScripts | MessageIdentifier::kDontSendToDisabled);
MessageIdentifier kOnPreCull("OnPreCull", MessageIdentifier::kSendToScripts | MessageIdentifier::kDontSendToDisabled);
MessageIdentifier kOnPostRender("OnPostRender",
                                MessageIdentifier::kSendToScripts | MessageIdentifier::kDontSendToDisabled);
MessageIdentifier kOnPreRender("OnPreRender", MessageIdentifier::kSendToScripts | MessageIdentifier::kDontSendToDisabled);
MessageIdentifier kOnControllerColliderHit("OnControllerColliderHit", MessageIdentifier::kSendToScripts,
                                           kMessageParameterControllerHit);
MessageIdentifier kForceRecreateCollider("ForceRecreateCollider", MessageIdentifier::kNoOptions);
MessageIdentifier kShiftLightmapIndex("ShiftLightmapIndex", MessageIdentifier::kSendToScripts, kMessageParameterInt);
MessageIdentifier kOnServerInitialized("OnServerInitialized", MessageIdentifier::kSendToScripts, kMessageParameterInt,
                                       "NetworkPlayer");
MessageIdentifier kOnPlayerConnected("OnPlayerConnected", MessageIdentifier::kSendToScripts, kMessageParameterInt,
                                     "NetworkPlayer");
MessageIdentifier kOnConnectedToServer("OnConnectedToServer", MessageIdentifier::kSendToScripts);
MessageIdentifier kOnPlayerDisconnected("OnPlayerDisconnected", MessageIdentifier::kSendToScripts, kMessageParameterInt,
                                        "NetworkPlayer");
MessageIdentifier kOnDisconnectedFromServer("OnDisconnectedFromServer", MessageIdentifier::kSendToScripts,
                                            kMessageParameterInt, "NetworkDisconnection");
MessageIdentifier kOnFailedToConnect("OnFailedToConnect", MessageIdentifier::kSendToScripts, kMessageParameterInt,
                                     "NetworkConnectionError");
MessageIdentifier kOnFailedToConnectToMasterServer("OnFailedToConnectToMasterServer", MessageIdentifier::kSendToScripts,
                                                   kMessageParameterInt, "NetworkConnectionError");
MessageIdentifier kOnDisconnectedFromMasterServer("OnDisconnectedFromMasterServer", MessageIdentifier::kSendToScripts,
                                                  kMessageParameterInt, "NetworkDisconnection");
MessageIdentifier kOnMasterServerEvent("OnMasterServerEvent", MessageIdentifier::kSendToScripts, kMessageParameterInt,
                                       "MasterServerEvent");
MessageIdentifier kOnLevelWasLoaded("OnLevelWasLoaded", MessageIdentifier::kSendToScripts, kMessageParameterInt);
MessageIdentifier kOnApplicationPause("OnApplicationPause", MessageIdentifier::kSendToScripts, kMessageParameterBool);
MessageIdentifier kOnApplicationFocus("OnApplicationFocus", MessageIdentifier::kSendToScripts, kMessageParameterBool);
MessageIdentifier kOnApplicationQuit("OnApplicationQuit", MessageIdentifier::kSendToScripts);
MessageIdentifier kOnTerrainChanged("OnTerrainChanged", MessageIdentifier::kSendToScripts, kMessageParameterInt,
                                    "TerrainChangedFlags");
MessageIdentifier kSetLightmapIndex("SetLightmapIndex", MessageIdentifier::kSendToScripts, kMessageParameterInt);
