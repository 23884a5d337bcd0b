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
#include <cstring>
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

    [[gnu::always_inline]] void WriteBit(bool bit) { WriteMostSignificantFirst(bit ? 1 : 0, 1); }
    // The count low bits of value, its most significant first; count 1 to 57.
    void WriteMostSignificantFirst(uint64_t value, int count);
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
    // At least byteCount bytes of buffer, grown geometrically. Past the bytes
    // used the buffer holds anything: every write sets a fresh byte whole.
    void MakeRoom(size_t byteCount)
    {
        if (m_Data.size() < byteCount) [[unlikely]]
            Grow(byteCount);
    }
    void Grow(size_t byteCount);

    std::vector<uint8_t> m_Data;
    size_t m_BitsUsed = 0;
    size_t m_ReadOffset = 0;
};

// Inline: every flag bit and number of a message comes through here. The
// open byte's bits and the new ones are joined at the top of one word, which
// is stored whole from the open byte on: the bytes past the new bits take
// zeros, which the next write replaces.
[[gnu::always_inline]] inline void BitStream::WriteMostSignificantFirst(uint64_t value, int count)
{
    const size_t used = m_BitsUsed % 8;
    const size_t start = m_BitsUsed / 8;
    MakeRoom(start + sizeof(uint64_t));
    uint8_t* at = m_Data.data() + start;
    // Shifting a byte by 8 leaves nothing: a closed byte has no bits open.
    const uint64_t open = unsigned(at[0]) >> (8 - used);
    const size_t total = used + size_t(count);
    const uint64_t word = ((open << count) | (value & ((uint64_t(1) << count) - 1))) << (64 - total);
    const uint64_t bigEndian = __builtin_bswap64(word);
    std::memcpy(at, &bigEndian, sizeof(bigEndian));
    m_BitsUsed += size_t(count);
}
} // namespace NetKit
