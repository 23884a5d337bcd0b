#include "Runtime/Bindings/EventBindings.h"

#include <cstring>
#include <string>

#include "Runtime/Mono/GUIScripting.h"
#include "Runtime/Scripting/ScriptingExceptions.h"
#include "Runtime/Scripting/ScriptingUtility.h"

void* Event_ConvertStringToCString(void* old, MonoString* text)
{
    delete[] static_cast<char*>(old);
    if (text == nullptr)
        return nullptr;
    const std::string utf8 = ScriptingStringToCpp(text);
    char* copy = new char[utf8.size() + 1];
    std::memcpy(copy, utf8.c_str(), utf8.size() + 1);
    return copy;
}

MonoString* Event_ConvertCStringToString(void* text)
{
    return CppStringToScriptingWrapper(static_cast<const char*>(text));
}

void Event_CopyInternal(MonoObject* from, MonoObject* to)
{
    const InputEventRecord* source = ScriptingEventRecord(from);
    InputEventRecord* destination = ScriptingEventRecord(to);
    if (source == nullptr || destination == nullptr)
    {
        RaiseNullException();
        return;
    }
    *destination = *source;
}
