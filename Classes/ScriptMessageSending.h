#pragma once

// The scripting side of the native-to-script message queue: an argument
// becomes a managed value and the message goes to every script of the game
// object that has the method. Native plug-ins queue their messages through
// ZorvoQueueScriptMessage, which the executable exports.

#include <string>

#include <mono/metadata/object.h>

#include "Runtime/Input/ScriptMessageQueue.h"

// A boxed int32 or float, a string, or an object array of the converted
// elements; null for no argument. Arrays nest at most ten levels deep: the
// values below arrive as null.
MonoObject* ScriptMessageArgumentToScripting(const ScriptMessageArgument& argument);

// The queue's sender: true when at least one script method was called.
bool SendScriptMessage(Zorvo::GameObject& gameObject, const std::string& methodName,
                       const ScriptMessageArgument& argument);

// Queues a message with a string argument (none when the message is null)
// for the next frame; any thread.
extern "C" void ZorvoQueueScriptMessage(const char* objectName, const char* methodName, const char* message);
