#pragma once

// Messages sent to the components of a game object. Every identifier is a
// static registered at construction; InitializeEngine numbers the component
// messages in byte-wise name order, so the IDs depend on the names alone.

#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "Runtime/Allocator/STLAllocator.h"

class MessageHandler;

// Parameter type IDs beyond the class IDs.
enum MessageParameterType
{
    kMessageParameterNone = 0,
    kMessageParameterInt = 100000,
    kMessageParameterBool = 100001,
    kMessageParameterFloat = 100002,
    kMessageParameterControllerHit = 100003,
    kMessageParameterCollision = 100004
};

// The argument of one sent message: the parameter type and a pointer-sized word.
struct MessageData
{
    int32_t type = kMessageParameterNone;
    intptr_t data = 0;

    MessageData() = default;
    MessageData(int32_t parameterType, intptr_t value) : type(parameterType), data(value) {}

    static MessageData FromInt(int value) { return MessageData(kMessageParameterInt, value); }
    static MessageData FromBool(bool value) { return MessageData(kMessageParameterBool, value ? 1 : 0); }
    static MessageData FromFloat(float value)
    {
        uint32_t bits;
        std::memcpy(&bits, &value, sizeof(bits));
        return MessageData(kMessageParameterFloat, static_cast<intptr_t>(bits));
    }
    static MessageData FromObject(int classID, const void* object)
    {
        return MessageData(classID, reinterpret_cast<intptr_t>(object));
    }

    int GetInt() const { return static_cast<int>(data); }
    bool GetBool() const { return data != 0; }
    float GetFloat() const
    {
        const uint32_t bits = static_cast<uint32_t>(data);
        float value;
        std::memcpy(&value, &bits, sizeof(value));
        return value;
    }
    template<class T>
    T* GetObject() const { return reinterpret_cast<T*>(data); }
};

class MessageIdentifier
{
public:
    enum Options
    {
        kNoOptions = 0,
        kSendToScripts = 1,
        kUseNotificationManager = 2,
        kDontSendToDisabled = 4
    };

    // Registers the identifier with message ID -1.
    MessageIdentifier(const char* name, int options, int parameterTypeID = kMessageParameterNone,
                      const char* scriptParameterTypeName = nullptr);
    // Copies are plain records: they are not registered.
    MessageIdentifier(const MessageIdentifier& other);
    MessageIdentifier& operator=(const MessageIdentifier& other);
    ~MessageIdentifier();

    using SortedMessages = std::map<std::string, MessageIdentifier>;
    using RegisteredList = std::vector<MessageIdentifier*, STLAllocator<MessageIdentifier*>>;

    // Every constructed identifier, in construction order.
    static const RegisteredList& GetRegisteredMessages();
    // Notifications when wantNotifications is true, component messages
    // otherwise; conflicting duplicate definitions are reported, the first kept.
    static SortedMessages GetSortedMessageIdentifiers(bool wantNotifications);
    static void AssignIDs(MessageHandler& handler);
    static void Cleanup();
    // Puts every registered identifier back to message ID -1; for tests.
    static void ResetIDsForTests();

    const char* messageName;
    const char* scriptParameterTypeName;
    int messageID;
    int parameterTypeID;
    int options;

private:
    bool m_Registered;
};

// The 40 identifiers of the engine.
extern MessageIdentifier kOnTriggerEnter;
extern MessageIdentifier kOnTriggerExit;
extern MessageIdentifier kOnTriggerStay;
extern MessageIdentifier kOnCollisionEnter;
extern MessageIdentifier kOnCollisionExit;
extern MessageIdentifier kOnCollisionStay;
extern MessageIdentifier kOnJointBreak;
extern MessageIdentifier kOnTransformChanged;
extern MessageIdentifier kOnParticleCollision;
extern MessageIdentifier kOnDidModifyMeshValidity;
extern MessageIdentifier kOnDidModifyMeshDelete;
extern MessageIdentifier kOnDidModifyMeshBounds;
extern MessageIdentifier kOnDidModifyMesh;
extern MessageIdentifier kOnLayersChanged;
extern MessageIdentifier kOnDestroyedComponent;
extern MessageIdentifier kOnDidAddComponent;
extern MessageIdentifier kOnBecameVisible;
extern MessageIdentifier kOnBecameInvisible;
extern MessageIdentifier kOnWillRenderObject;
extern MessageIdentifier kOnPreCull;
extern MessageIdentifier kOnPostRender;
extern MessageIdentifier kOnPreRender;
extern MessageIdentifier kOnControllerColliderHit;
extern MessageIdentifier kForceRecreateCollider;
extern MessageIdentifier kShiftLightmapIndex;
extern MessageIdentifier kOnServerInitialized;
extern MessageIdentifier kOnPlayerConnected;
extern MessageIdentifier kOnConnectedToServer;
extern MessageIdentifier kOnPlayerDisconnected;
extern MessageIdentifier kOnDisconnectedFromServer;
extern MessageIdentifier kOnFailedToConnect;
extern MessageIdentifier kOnFailedToConnectToMasterServer;
extern MessageIdentifier kOnDisconnectedFromMasterServer;
extern MessageIdentifier kOnMasterServerEvent;
extern MessageIdentifier kOnLevelWasLoaded;
extern MessageIdentifier kOnApplicationPause;
extern MessageIdentifier kOnApplicationFocus;
extern MessageIdentifier kOnApplicationQuit;
extern MessageIdentifier kOnTerrainChanged;
extern MessageIdentifier kSetLightmapIndex;
