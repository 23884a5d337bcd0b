#include "Classes/ScriptMessageSending.h"

#include <mono/metadata/appdomain.h>

#include "Runtime/Mono/ScriptingObjectUtility.h"

namespace
{
constexpr int kMaximumArgumentNesting = 10;

// Process-wide, as the messages are delivered on the main thread only.
int s_ArgumentNesting = 0;

MonoObject* ConvertArgument(const ScriptMessageArgument& argument)
{
    MonoDomain* domain = mono_domain_get();
    switch (argument.type)
    {
    case kScriptMessageInteger:
    {
        int32_t value = argument.integer;
        return mono_value_box(domain, mono_get_int32_class(), &value);
    }
    case kScriptMessageFloat:
    {
        float value = argument.floatValue;
        return mono_value_box(domain, mono_get_single_class(), &value);
    }
    case kScriptMessageString:
        return reinterpret_cast<MonoObject*>(mono_string_new(domain, argument.string.c_str()));
    case kScriptMessageArray:
    {
        MonoArray* array = mono_array_new(domain, mono_get_object_class(), argument.elements.size());
        for (size_t index = 0; index < argument.elements.size(); ++index)
            mono_array_setref(array, index, ScriptMessageArgumentToScripting(argument.elements[index]));
        return reinterpret_cast<MonoObject*>(array);
    }
    default:
        return nullptr;
    }
}
}

MonoObject* ScriptMessageArgumentToScripting(const ScriptMessageArgument& argument)
{
    ++s_ArgumentNesting;
    MonoObject* result = s_ArgumentNesting <= kMaximumArgumentNesting ? ConvertArgument(argument) : nullptr;
    --s_ArgumentNesting;
    return result;
}

bool SendScriptMessage(Zorvo::GameObject& gameObject, const std::string& methodName,
                       const ScriptMessageArgument& argument)
{
    return SendMessageToGameObjectScripts(gameObject, methodName.c_str(), ScriptMessageArgumentToScripting(argument));
}

extern "C" void ZorvoQueueScriptMessage(const char* objectName, const char* methodName, const char* message)
{
    const ScriptMessageArgument argument =
        message != nullptr ? ScriptMessageArgument::String(message) : ScriptMessageArgument();
    GetScriptMessageQueue().QueueMessage(objectName, methodName, argument);
}
