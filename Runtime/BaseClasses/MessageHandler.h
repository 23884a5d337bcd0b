#pragma once

// Per-class message dispatch: a MessageForwarder per class ID holds the
// handlers its class registered; the MessageHandler turns "does class C
// handle message M" into one bit test.

#include <map>
#include <string>
#include <vector>

#include "Runtime/BaseClasses/MessageIdentifier.h"

namespace Zorvo
{
class Component;
}

using MessageHandlerFunction = void (*)(Zorvo::Component* receiver, int messageID, MessageData& data);
using CanHandleMessageFunction = bool (*)(Zorvo::Component* receiver, int messageID, MessageData& data);

class MessageForwarder
{
public:
    MessageForwarder() = default;

    void AddHandler(int messageID, MessageHandlerFunction handler, int parameterTypeID);
    void SetGenericHandler(MessageHandlerFunction handler, CanHandleMessageFunction canHandle);

    // 0 beyond the list.
    int GetParameterType(int messageID) const;
    // The static answer the class table is built from.
    bool HasHandler(const MessageIdentifier& identifier) const;
    // The per-component answer: script components ask their script.
    bool WillHandle(Zorvo::Component* receiver, const MessageIdentifier& identifier) const;
    void HandleMessage(Zorvo::Component* receiver, int messageID, MessageData& data) const;
    // Takes what this class lacks from its base; the derived class's own handler wins.
    void AddBaseMessages(const MessageForwarder& base);

private:
    MessageHandlerFunction HandlerAt(int messageID) const;

    std::vector<MessageHandlerFunction> m_Handlers;
    std::vector<int> m_ParameterTypes;
    MessageHandlerFunction m_GenericHandler = nullptr;
    CanHandleMessageFunction m_CanHandleGeneric = nullptr;
};

class MessageHandler
{
public:
    void Initialize(const std::vector<MessageForwarder>& forwarders);

    // False for class or message IDs outside the tables.
    bool HasMessageCallback(int classID, int messageID) const;
    bool WillHandleMessage(Zorvo::Component* receiver, int classID, int messageID) const;
    void HandleMessage(Zorvo::Component* receiver, int classID, int messageID, MessageData& data) const;

    const char* MessageIDToName(int messageID) const;
    int MessageIDToParameter(int messageID) const;
    MessageIdentifier MessageIDToMessageIdentifier(int messageID) const;
    int GetMessageCount() const { return static_cast<int>(m_MessageNameToID.size()); }
    int GetClassCount() const { return m_ClassCount; }

    // Forgets the numbering and the tables; for tests.
    void Clear();

private:
    friend class MessageIdentifier;

    bool IsValidMessageID(int messageID) const
    {
        return messageID >= 0 && messageID < static_cast<int>(m_MessageIDToIdentifier.size());
    }
    bool IsValidClassID(int classID) const { return classID >= 0 && classID < m_ClassCount; }

    // Bit (class ID + message ID * class count).
    std::vector<bool> m_SupportedMessages;
    std::vector<MessageForwarder> m_Forwarders;
    int m_ClassCount = 0;
    int m_MessageCount = 0;
    std::vector<MessageIdentifier> m_MessageIDToIdentifier;
    std::map<std::string, int> m_MessageNameToID;
};
