#include "Runtime/Utilities/UUID.h"

#include <uuid/uuid.h>

void GenerateUUID(uint8_t (&uuid)[kUUIDByteCount])
{
    uuid_generate(uuid);
}

std::string UUIDToHexString(const uint8_t (&uuid)[kUUIDByteCount])
{
    static const char kHexDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(2 * kUUIDByteCount);
    for (int word = 0; word < kUUIDByteCount; word += 4)
    {
        for (int byte = word + 3; byte >= word; --byte)
        {
            text += kHexDigits[uuid[byte] >> 4];
            text += kHexDigits[uuid[byte] & 0xF];
        }
    }
    return text;
}
