#pragma once
// Writes configuration documents in the compact binary form, for tests.

#include "ZEDI/ConfigService/BinaryDocumentReader.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace ZEDI::Kit {

// Writes the compact form the way the configuration service does.
class CompactEncoder {
public:
    CompactEncoder& Byte(uint8_t value)
    {
        bytes.push_back(value);
        return *this;
    }
    CompactEncoder& Int(int32_t value)
    {
        for (int shift = 0; shift < 32; shift += 8) {
            Byte(uint8_t(uint32_t(value) >> shift));
        }
        return *this;
    }
    CompactEncoder& Float(float value)
    {
        uint32_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        return Int(int32_t(bits));
    }
    CompactEncoder& String(const char* text)
    {
        for (uint32_t i = 0; text[i] != '\0'; ++i) {
            Byte(uint8_t(text[i]) ^ uint8_t(i + kBinaryStringScrambleBase));
        }
        return Byte(0);
    }
    // An element start: token and attribute count.
    CompactEncoder& Element(uint8_t token, uint8_t attributes) { return Byte(token).Byte(attributes); }
    CompactEncoder& Children(uint8_t count) { return Byte(253).Byte(count); }
    CompactEncoder& End() { return Byte(254); }

    std::vector<uint8_t> Container(uint32_t trailer = kBinaryDocumentTrailer) const
    {
        CompactEncoder framed;
        framed.Int(int32_t(kBinaryDocumentMagic));
        framed.bytes.insert(framed.bytes.end(), bytes.begin(), bytes.end());
        framed.Int(int32_t(trailer));
        return framed.bytes;
    }

    std::vector<uint8_t> bytes;
};

}  // namespace ZEDI::Kit
