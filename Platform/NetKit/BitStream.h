#pragma once

// The bit stream every message is built in and parsed from. Bits fill each
// byte from its most significant bit down; whole numbers go big-endian; a bit
// field of n bits takes the value's bytes in memory order (least significant
// first here), the last partial byte contributing its n mod 8 low bits.
// Reads never run past the written bits: a short read returns false and
// leaves the destination zeroed.

#include "Platform/NetKit/SystemAddress.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace NetKit
{
class BitStream
{
public:
    BitStream() = default;
    // A reading stream over a copy of the bytes.
    BitStream(const uint8_t* data, size_t byteCount);

    void Reset();
    // Reads a copy of the bytes from the start, in the buffer it already has.
    void Assign(const uint8_t* data, size_t byteCount);
    void ResetReadPointer() { m_ReadOffset = 0; }

    const uint8_t* GetData() const { return m_Data.data(); }
    size_t GetNumberOfBitsUsed() const { return m_BitsUsed; }
    size_t GetNumberOfBytesUsed() const { return (m_BitsUsed + 7) / 8; }
    size_t GetReadOffset() const { return m_ReadOffset; }
    void SetReadOffset(size_t bit) { m_ReadOffset = bit < m_BitsUsed ? bit : m_BitsUsed; }
    size_t GetNumberOfUnreadBits() const { return m_BitsUsed - m_ReadOffset; }

    void WriteBit(bool bit);
    // n bits of the value at data, in the memory-order layout above.
    void WriteBits(const uint8_t* data, size_t bitCount);
    void WriteBytes(const uint8_t* data, size_t byteCount);
    void Write(uint8_t value) { WriteBits(&value, 8); }
    void Write(uint16_t value);
    void Write(uint32_t value);
    void Write(uint64_t value);
    void Write(int32_t value) { Write(static_cast<uint32_t>(value)); }
    void Write(float value);
    // 4 complemented IPv4 bytes in network order, then the big-endian port.
    void Write(const SystemAddress& address);
    // A 16-bit byte count and the bytes, cut to maxCharacters - 1 bytes
    // without splitting a UTF-8 character.
    void WriteCompressedString(const std::string& text, size_t maxCharacters = 4096);
    void Write(const BitStream& other);

    bool ReadBit(bool& bit);
    bool ReadBits(uint8_t* data, size_t bitCount);
    bool ReadBytes(uint8_t* data, size_t byteCount);
    bool Read(uint8_t& value) { return ReadBits(&value, 8); }
    bool Read(uint16_t& value);
    bool Read(uint32_t& value);
    bool Read(uint64_t& value);
    bool Read(int32_t& value);
    bool Read(float& value);
    bool Read(SystemAddress& address);
    // Decodes into a buffer of bufferSize bytes (terminated); false when the
    // stream is short or the text does not fit.
    bool ReadCompressedString(char* buffer, size_t bufferSize);

private:
    template <typename T>
    void WriteBigEndian(T value);
    template <typename T>
    bool ReadBigEndian(T& value);

    std::vector<uint8_t> m_Data;
    size_t m_BitsUsed = 0;
    size_t m_ReadOffset = 0;
};
} // namespace NetKit
