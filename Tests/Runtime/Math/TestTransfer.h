#pragma once

// Minimal stand-ins for the serialization framework's binary transfers:
// packed fields in host byte order, Align pads to a multiple of 4.

#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

struct TestBinaryWriter
{
    std::vector<uint8_t> bytes;
    std::vector<std::string> names;

    template<class T> void Transfer(T& value, const char* name)
    {
        names.push_back(name);
        if constexpr (std::is_arithmetic_v<T>)
        {
            const uint8_t* p = reinterpret_cast<const uint8_t*>(&value);
            bytes.insert(bytes.end(), p, p + sizeof(T));
        }
        else
            value.Transfer(*this);
    }
    void Align()
    {
        while (bytes.size() % 4 != 0)
            bytes.push_back(0);
    }
};

struct TestBinaryReader
{
    std::vector<uint8_t> bytes;
    size_t position = 0;

    template<class T> void Transfer(T& value, const char*)
    {
        if constexpr (std::is_arithmetic_v<T>)
        {
            std::memcpy(&value, bytes.data() + position, sizeof(T));
            position += sizeof(T);
        }
        else
            value.Transfer(*this);
    }
    void Align() { position = (position + 3) & ~size_t(3); }
};
