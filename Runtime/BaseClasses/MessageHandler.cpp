#include "Runtime/BaseClasses/MessageHandler.h"

#include <algorithm>

#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"

void MessageForwarder::AddHandler(int messageID, MessageHandlerFunction handler, int parameterTypeID)
{
    if (messageID < 0)
        return;
    const size_t needed = static_cast<size_t>(messageID) + 1;
    if (m_Handlers.size() < needed)
    {
        m_Handlers.resize(needed, nullptr);
        m_ParameterTypes.resize(needed, 0);
    }
    m_Handlers[messageID] = handler;
    m_ParameterTypes[messageID] = parameterTypeID;
}

void MessageForwarder::SetGenericHandler(MessageHandlerFunction handler, CanHandleMessageFunction canHandle)
{
    m_GenericHandler = handler;
    m_CanHandleGeneric = canHandle;
}

MessageHandlerFunction MessageForwarder::HandlerAt(int messageID) const
{
    if (messageID < 0 || static_cast<size_t>(messageID) >= m_Handlers.size())
        return nullptr;
    return m_Handlers[messageID];
}

int MessageForwarder::GetParameterType(int messageID) const
{
    if (messageID < 0 || static_cast<size_t>(messageID) >= m_ParameterTypes.size())
        return 0;
    return m_ParameterTypes[messageID];
}

bool MessageForwarder::HasHandler(const MessageIdentifier& identifier) const
{
    if (HandlerAt(identifier.messageID) != nullptr)
        return true;
    if (m_GenericHandler != nullptr)
        return (identifier.options & MessageIdentifier::kSendToScripts) != 0;
    return false;
}

bool MessageForwarder::WillHandle(Zorvo::Component* receiver, const MessageIdentifier& identifier) const
{
    if (HandlerAt(identifier.messageID) != nullptr)
        return true;
    if (m_GenericHandler == nullptr || (identifier.options & MessageIdentifier::kSendToScripts) == 0)
        return false;
    if (m_CanHandleGeneric == nullptr)
        return false;
    MessageData noData;
    return m_CanHandleGeneric(receiver, identifier.messageID, noData);
}

void MessageForwarder::HandleMessage(Zorvo::Component* receiver, int messageID, MessageData& data) const
{
    MessageHandlerFunction handler = HandlerAt(messageID);
    if (handler == nullptr)
        handler = m_GenericHandler;
    if (handler != nullptr)
        handler(receiver, messageID, data);
}

void MessageForwarder::AddBaseMessages(const MessageForwarder& base)
{
    const size_t length = std::max(m_Handlers.size(), base.m_Handlers.size());
    m_Handlers.resize(length, nullptr);
    m_ParameterTypes.resize(length, 0);
    for (size_t i = 0; i < base.m_Handlers.size(); ++i)
    {
        if (m_Handlers[i] == nullptr && base.m_Handlers[i] != nullptr)
        {
            m_Handlers[i] = base.m_Handlers[i];
            m_ParameterTypes[i] = base.m_ParameterTypes[i];
        }
    }
    if (m_GenericHandler == nullptr)
    {
        m_GenericHandler = base.m_GenericHandler;
        m_CanHandleGeneric = base.m_CanHandleGeneric;
    }
}

void MessageHandler::Initialize(const std::vector<MessageForwarder>& forwarders)
{
    m_Forwarders = forwarders;
    m_ClassCount = static_cast<int>(m_Forwarders.size());
    m_MessageCount = static_cast<int>(m_MessageNameToID.size());
    m_SupportedMessages.assign(static_cast<size_t>(m_ClassCount) * static_cast<size_t>(m_MessageCount), false);
    for (int classID = 0; classID < m_ClassCount; ++classID)
    {
        const MessageForwarder& forwarder = m_Forwarders[classID];
        for (int messageID = 0; messageID < m_MessageCount; ++messageID)
        {
            const MessageIdentifier& identifier = m_MessageIDToIdentifier[messageID];
            bool handles = forwarder.HasHandler(identifier);
            const int registeredType = forwarder.GetParameterType(messageID);
            if (handles && registeredType != 0 && registeredType != identifier.parameterTypeID)
            {
                ReportMessage(FormatString("The message: %s in the class with classID: %d uses a parameter type that is "
                                           "different from the message's parameter type: %d != %d.",
                                           identifier.messageName, classID, registeredType, identifier.parameterTypeID),
                              0, "Runtime/BaseClasses/MessageHandler", __LINE__, kLogFlagError);
                handles = false;
            }
            m_SupportedMessages[static_cast<size_t>(classID) + static_cast<size_t>(messageID) * m_ClassCount] = handles;
        }
    }
}

bool MessageHandler::HasMessageCallback(int classID, int messageID) const
{
    if (!IsValidClassID(classID) || messageID < 0 || messageID >= m_MessageCount)
        return false;
    return m_SupportedMessages[static_cast<size_t>(classID) + static_cast<size_t>(messageID) * m_ClassCount];
}

bool MessageHandler::WillHandleMessage(Zorvo::Component* receiver, int classID, int messageID) const
{
    if (!IsValidClassID(classID) || !IsValidMessageID(messageID))
        return false;
    return m_Forwarders[classID].WillHandle(receiver, m_MessageIDToIdentifier[messageID]);
}

void MessageHandler::HandleMessage(Zorvo::Component* receiver, int classID, int messageID, MessageData& data) const
{
    if (!IsValidClassID(classID))
        return;
    m_Forwarders[classID].HandleMessage(receiver, messageID, data);
}

const char* MessageHandler::MessageIDToName(int messageID) const
{
    return IsValidMessageID(messageID) ? m_MessageIDToIdentifier[messageID].messageName : "";
}

int MessageHandler::MessageIDToParameter(int messageID) const
{
    return IsValidMessageID(messageID) ? m_MessageIDToIdentifier[messageID].parameterTypeID : 0;
}

MessageIdentifier MessageHandler::MessageIDToMessageIdentifier(int messageID) const
{
    if (IsValidMessageID(messageID))
        return m_MessageIDToIdentifier[messageID];
    // An unregistered copy with every field cleared.
    MessageIdentifier none(kOnTriggerEnter);
    none.messageName = "";
    none.scriptParameterTypeName = nullptr;
    none.messageID = -1;
    none.parameterTypeID = 0;
    none.options = 0;
    return none;
}

void MessageHandler::Clear()
{
    m_SupportedMessages.clear();
    m_Forwarders.clear();
    m_ClassCount = 0;
    m_MessageCount = 0;
    m_MessageIDToIdentifier.clear();
    m_MessageNameToID.clear();
}
