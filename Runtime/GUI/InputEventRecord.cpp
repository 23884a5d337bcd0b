#include "Runtime/GUI/InputEventRecord.h"

#include <cstring>

namespace
{
char* DuplicateName(const char* name)
{
    if (name == nullptr)
        return nullptr;
    const size_t length = std::strlen(name);
    char* copy = new char[length + 1];
    std::memcpy(copy, name, length + 1);
    return copy;
}
}

void InputEventRecord::CopyValuesFrom(const InputEventRecord& other)
{
    type = other.type;
    mousePosition = other.mousePosition;
    delta = other.delta;
    button = other.button;
    modifiers = other.modifiers;
    pressure = other.pressure;
    clickCount = other.clickCount;
    character = other.character;
    keyCode = other.keyCode;
}

InputEventRecord::InputEventRecord(const InputEventRecord& other)
{
    CopyValuesFrom(other);
    commandName = DuplicateName(other.commandName);
}

InputEventRecord& InputEventRecord::operator=(const InputEventRecord& other)
{
    if (this == &other)
        return *this;
    char* name = DuplicateName(other.commandName);
    delete[] commandName;
    CopyValuesFrom(other);
    commandName = name;
    return *this;
}

InputEventRecord::InputEventRecord(InputEventRecord&& other) noexcept
{
    CopyValuesFrom(other);
    commandName = other.commandName;
    other.commandName = nullptr;
}

InputEventRecord& InputEventRecord::operator=(InputEventRecord&& other) noexcept
{
    if (this == &other)
        return *this;
    delete[] commandName;
    CopyValuesFrom(other);
    commandName = other.commandName;
    other.commandName = nullptr;
    return *this;
}

InputEventRecord::~InputEventRecord()
{
    delete[] commandName;
}

void InputEventRecord::SetCommandName(const char* name)
{
    char* copy = DuplicateName(name);
    delete[] commandName;
    commandName = copy;
}
