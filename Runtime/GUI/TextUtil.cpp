#include "Runtime/GUI/TextUtil.h"

#include <cstring>

#include "Runtime/Allocator/MemoryMacros.h"

UTF16String::UTF16String(const uint16_t* units, int count)
{
    if (units == nullptr || count <= 0)
        return;
    text = units;
    length = count;
}

UTF16String::UTF16String(const UTF16String& other)
{
    if (other.length <= 0 || other.text == nullptr)
        return;
    auto* copy = static_cast<uint16_t*>(
        MallocWithLabel(sizeof(uint16_t) * other.length, kMemUTF16String, "Runtime/GUI/TextUtil", __LINE__));
    std::memcpy(copy, other.text, sizeof(uint16_t) * other.length);
    text = copy;
    length = other.length;
    owns = true;
}

UTF16String::~UTF16String()
{
    if (owns)
        FreeWithLabel(const_cast<uint16_t*>(text), kMemUTF16String);
}

bool UTF16String::operator==(const UTF16String& other) const
{
    if (length != other.length)
        return false;
    return other.text == nullptr || length == 0 || std::memcmp(text, other.text, sizeof(uint16_t) * length) == 0;
}
