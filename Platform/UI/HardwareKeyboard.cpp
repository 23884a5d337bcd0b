#include "Platform/UI/HardwareKeyboard.h"

#include <utility>

HardwareKeyboard& HardwareKeyboard::Shared()
{
    static HardwareKeyboard keyboard;
    return keyboard;
}

void HardwareKeyboard::SetKey(const std::string& name, bool down)
{
    m_Changes.push_back(KeyChange{name, down});
}

std::vector<KeyChange> HardwareKeyboard::TakeChanges()
{
    return std::exchange(m_Changes, {});
}
