#pragma once
// Trackables and their buttons are told apart by name: equal lengths, then
// equal bytes.

#include "ZEDI/Base/KitString.h"

#include <cstring>

inline bool SameName(const KitString& a, const KitString& b)
{
    return a.Length() == b.Length() && std::memcmp(a.CStr(), b.CStr(), a.Length()) == 0;
}
