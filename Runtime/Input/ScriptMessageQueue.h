#pragma once

// Messages from code outside the frame (platform callbacks, plug-ins, other
// threads) to the scripts of a game object, delivered once per frame on the
// main thread. Names are checked when a message is queued, so outside data
// forwarded by a producer cannot reach arbitrary script methods.
//
// The queue's lock is held for the whole delivery, script calls included:
// a script that waits for a thread which is queueing a message deadlocks.

#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/Threads/Mutex.h"

namespace Zorvo
{
class GameObject;
}

enum ScriptMessageArgumentType
{
    kScriptMessageNoArgument = 0,
    kScriptMessageInteger = 2,
    kScriptMessageFloat = 3,
    kScriptMessageString = 4,
    kScriptMessageArray = 5
};

// A tagged value that nests through its elements (type 5).
struct ScriptMessageArgument
{
    int32_t type = kScriptMessageNoArgument;
    int32_t integer = 0;
    float floatValue = 0.0f;
    std::string string;
    std::vector<ScriptMessageArgument> elements;

    static ScriptMessageArgument Integer(int32_t value);
    static ScriptMessageArgument Float(float value);
    static ScriptMessageArgument String(const char* value);
    static ScriptMessageArgument Array(std::vector<ScriptMessageArgument> elements);
};

struct QueuedScriptMessage
{
    std::string objectName;
    std::string methodName;
    ScriptMessageArgument argument;
};

// Calls the method on every script of the game object that has it; true when
// any was called. The scripting layer converts the argument (at most ten
// nested levels) and makes the calls.
using ScriptMessageSender = bool (*)(Zorvo::GameObject& gameObject, const std::string& methodName,
                                     const ScriptMessageArgument& argument);

class ScriptMessageQueue
{
public:
    ScriptMessageQueue() = default;
    ScriptMessageQueue(const ScriptMessageQueue&) = delete;
    ScriptMessageQueue& operator=(const ScriptMessageQueue&) = delete;

    // Copies the names and the argument into the queue; any thread. A null
    // object name stands for "". Refuses (false, with an error) a method name
    // that is not a plain identifier or not in the allowed list when one is
    // set, and an object name with control characters or too long.
    bool QueueMessage(const char* objectName, const char* methodName, const ScriptMessageArgument& argument);

    // Only these methods may be queued; an empty list allows every identifier.
    void SetAllowedMethods(std::vector<std::string> methodNames);
    void SetSender(ScriptMessageSender sender);

    // Main thread, once per frame: every message in arrival order, including
    // those queued on the main thread during the delivery; then empties the list.
    void DeliverQueuedMessages();

    size_t GetQueuedMessageCount();

    static constexpr size_t kMaximumNameLength = 1024;

private:
    Mutex m_Lock;
    std::vector<QueuedScriptMessage> m_Messages;
    std::vector<std::string> m_AllowedMethods;
    ScriptMessageSender m_Sender = nullptr;
};

// The process-wide queue, created empty on first use.
ScriptMessageQueue& GetScriptMessageQueue();
void DeliverQueuedMessages(ScriptMessageQueue& queue);
