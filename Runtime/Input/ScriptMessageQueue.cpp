#include "Runtime/Input/ScriptMessageQueue.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Graphics/Transform.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
constexpr const char* kSourcePath = "Runtime/Input/ScriptMessageQueue";

bool IsIdentifier(const char* name)
{
    if (name == nullptr || !(std::isalpha(static_cast<unsigned char>(name[0])) || name[0] == '_'))
        return false;
    size_t length = 0;
    for (const char* character = name; *character != '\0'; ++character, ++length)
    {
        if (!(std::isalnum(static_cast<unsigned char>(*character)) || *character == '_'))
            return false;
    }
    return length <= ScriptMessageQueue::kMaximumNameLength;
}

bool IsAcceptableObjectName(const char* name)
{
    size_t length = 0;
    for (const char* character = name; *character != '\0'; ++character, ++length)
    {
        if (std::iscntrl(static_cast<unsigned char>(*character)))
            return false;
    }
    return length <= ScriptMessageQueue::kMaximumNameLength;
}
}

ScriptMessageArgument ScriptMessageArgument::Integer(int32_t value)
{
    ScriptMessageArgument argument;
    argument.type = kScriptMessageInteger;
    argument.integer = value;
    return argument;
}

ScriptMessageArgument ScriptMessageArgument::Float(float value)
{
    ScriptMessageArgument argument;
    argument.type = kScriptMessageFloat;
    argument.floatValue = value;
    return argument;
}

ScriptMessageArgument ScriptMessageArgument::String(const char* value)
{
    ScriptMessageArgument argument;
    argument.type = kScriptMessageString;
    argument.string = value != nullptr ? value : "";
    return argument;
}

ScriptMessageArgument ScriptMessageArgument::Array(std::vector<ScriptMessageArgument> elements)
{
    ScriptMessageArgument argument;
    argument.type = kScriptMessageArray;
    argument.elements = std::move(elements);
    return argument;
}

bool ScriptMessageQueue::QueueMessage(const char* objectName, const char* methodName,
                                      const ScriptMessageArgument& argument)
{
    const char* object = objectName != nullptr ? objectName : "";
    Mutex::AutoLock lock(m_Lock);
    const bool methodAllowed =
        IsIdentifier(methodName) &&
        (m_AllowedMethods.empty() ||
         std::find(m_AllowedMethods.begin(), m_AllowedMethods.end(), methodName) != m_AllowedMethods.end());
    if (!methodAllowed || !IsAcceptableObjectName(object))
    {
        ReportMessage("SendMessage: refused a message with an invalid object or method name.", 0, kSourcePath,
                      __LINE__, kLogFlagError);
        return false;
    }
    m_Messages.push_back(QueuedScriptMessage{object, methodName, argument});
    return true;
}

void ScriptMessageQueue::SetAllowedMethods(std::vector<std::string> methodNames)
{
    Mutex::AutoLock lock(m_Lock);
    m_AllowedMethods = std::move(methodNames);
}

void ScriptMessageQueue::SetSender(ScriptMessageSender sender)
{
    Mutex::AutoLock lock(m_Lock);
    m_Sender = sender;
}

void ScriptMessageQueue::DeliverQueuedMessages()
{
    Mutex::AutoLock lock(m_Lock);
    // The lock is recursive: messages a script queues meanwhile on this
    // thread land behind the current one and are delivered in this pass.
    for (size_t index = 0; index < m_Messages.size(); ++index)
    {
        const QueuedScriptMessage message = std::move(m_Messages[index]);
        Transform* transform = FindActiveTransformWithPath(message.objectName.c_str());
        if (transform == nullptr)
        {
            PrintConsole("SendMessage: object %s not found!\n", message.objectName.c_str());
            continue;
        }
        const bool received =
            m_Sender != nullptr && m_Sender(transform->GetGameObject(), message.methodName, message.argument);
        if (!received)
            PrintConsole("SendMessage: object %s does not have receiver for function %s!\n", message.objectName.c_str(),
                         message.methodName.c_str());
    }
    m_Messages.clear();
}

size_t ScriptMessageQueue::GetQueuedMessageCount()
{
    Mutex::AutoLock lock(m_Lock);
    return m_Messages.size();
}

ScriptMessageQueue& GetScriptMessageQueue()
{
    static ScriptMessageQueue queue;
    return queue;
}

void DeliverQueuedMessages(ScriptMessageQueue& queue)
{
    queue.DeliverQueuedMessages();
}
