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

InputEventRecord::InputEventRecord(const InputEventRecord& other)
    : type(other.type), mousePosition(other.mousePosition), delta(other.delta), button(other.button),
      modifiers(other.modifiers), pressure(other.pressure), clickCount(other.clickCount),
      character(other.character), keyCode(other.keyCode), commandName(DuplicateName(other.commandName))
{
}

InputEventRecord& InputEventRecord::operator=(const InputEventRecord& other)
{
    if (this == &other)
        return *this;
    char* name = DuplicateName(other.commandName);
    delete[] commandName;
    type = other.type;
    mousePosition = other.mousePosition;
    delta = other.delta;
    button = other.button;
    modifiers = other.modifiers;
    pressure = other.pressure;
    clickCount = other.clickCount;
    character = other.character;
    keyCode = other.keyCode;
    commandName = name;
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
