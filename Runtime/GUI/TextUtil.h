#pragma once

// UTF16String: a view of UTF-16 text, usually a managed string's own
// characters (valid only while that string lives); a copy owns its units.

#include <cstdint>

struct UTF16String
{
    UTF16String() = default;
    UTF16String(const uint16_t* units, int count);
    UTF16String(const UTF16String& other);
    UTF16String& operator=(const UTF16String&) = delete;
    ~UTF16String();

    bool operator==(const UTF16String& other) const;
    bool IsEmpty() const { return length == 0; }

    const uint16_t* text = nullptr;
    int32_t length = 0;
    bool owns = false;
};
