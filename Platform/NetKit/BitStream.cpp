#include "Platform/NetKit/BitStream.h"

#include <algorithm>
#include <cstring>

namespace NetKit
{
namespace
{
template <typename T>
void ToBigEndian(T value, uint8_t* out)
{
    for (size_t i = 0; i < sizeof(T); ++i)
        out[i] = static_cast<uint8_t>(value >> (8 * (sizeof(T) - 1 - i)));
}

template <typename T>
T FromBigEndian(const uint8_t* in)
{
    T value = 0;
    for (size_t i = 0; i < sizeof(T); ++i)
        value = static_cast<T>((value << 8) | in[i]);
    return value;
}

// Length of the longest prefix of at most limit bytes that ends on a
// character boundary.
size_t Utf8SafeLength(const std::string& text, size_t limit)
{
    if (text.size() <= limit)
        return text.size();
    size_t cut = limit;
    while (cut > 0 && (static_cast<uint8_t>(text[cut]) & 0xC0) == 0x80)
        --cut;
    return cut;
}
} // namespace

BitStream::BitStream(const uint8_t* data, size_t byteCount) : m_Data(data, data + byteCount), m_BitsUsed(byteCount * 8)
{
}

void BitStream::Reset()
{
    m_BitsUsed = 0;
    m_ReadOffset = 0;
}

void BitStream::Assign(const uint8_t* data, size_t byteCount)
{
    m_Data.assign(data, data + byteCount);
    m_BitsUsed = byteCount * 8;
    m_ReadOffset = 0;
}

void BitStream::Grow(size_t byteCount)
{
    m_Data.resize(std::max(byteCount, 2 * m_Data.size()));
}

void BitStream::WriteBits(const uint8_t* data, size_t bitCount)
{
    // Each byte's low bits, the most significant first: 8 of them but in the last byte.
    for (; bitCount >= 8; bitCount -= 8)
        WriteMostSignificantFirst(*data++, 8);
    if (bitCount > 0)
        WriteMostSignificantFirst(*data, int(bitCount));
}

void BitStream::WriteBytes(const uint8_t* data, size_t byteCount)
{
    if (m_BitsUsed % 8 == 0)
    {
        MakeRoom(m_BitsUsed / 8 + byteCount);
        if (byteCount != 0)
            std::memcpy(m_Data.data() + m_BitsUsed / 8, data, byteCount);
        m_BitsUsed += byteCount * 8;
        return;
    }
    WriteBits(data, byteCount * 8);
}

template <typename T>
void BitStream::WriteBigEndian(T value)
{
    uint8_t bytes[sizeof(T)];
    ToBigEndian(value, bytes);
    WriteBytes(bytes, sizeof(T));
}

void BitStream::Write(uint16_t value)
{
    WriteMostSignificantFirst(value, 16);
}

void BitStream::Write(uint32_t value)
{
    WriteMostSignificantFirst(value, 32);
}

void BitStream::Write(uint64_t value)
{
    WriteBigEndian(value);
}

void BitStream::Write(float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, 4);
    Write(bits);
}

void BitStream::Write(const SystemAddress& address)
{
    uint8_t ip[4];
    std::memcpy(ip, &address.binaryAddress, 4);
    for (uint8_t& byte : ip)
        byte = static_cast<uint8_t>(~byte);
    WriteBytes(ip, 4);
    Write(address.port);
}

void BitStream::WriteCompressedString(const std::string& text, size_t maxCharacters)
{
    const size_t length = Utf8SafeLength(text, maxCharacters > 0 ? maxCharacters - 1 : 0);
    Write(static_cast<uint16_t>(length));
    WriteBytes(reinterpret_cast<const uint8_t*>(text.data()), length);
}

void BitStream::Write(const BitStream& other)
{
    if (m_BitsUsed % 8 == 0 && other.m_BitsUsed % 8 == 0)
    {
        WriteBytes(other.m_Data.data(), other.GetNumberOfBytesUsed());
        return;
    }
    for (size_t bit = 0; bit < other.m_BitsUsed; ++bit)
        WriteBit((other.m_Data[bit / 8] >> (7 - bit % 8)) & 1);
}

bool BitStream::ReadBit(bool& bit)
{
    bit = false;
    if (m_ReadOffset >= m_BitsUsed)
        return false;
    bit = (m_Data[m_ReadOffset / 8] >> (7 - m_ReadOffset % 8)) & 1;
    ++m_ReadOffset;
    return true;
}

bool BitStream::ReadBits(uint8_t* data, size_t bitCount)
{
    const size_t byteCount = (bitCount + 7) / 8;
    std::memset(data, 0, byteCount);
    if (GetNumberOfUnreadBits() < bitCount)
        return false;
    size_t byteIndex = 0;
    while (bitCount > 0)
    {
        const size_t bits = bitCount >= 8 ? 8 : bitCount;
        const size_t offset = m_ReadOffset % 8;
        const size_t at = m_ReadOffset / 8;
        // Sixteen bits from the read position; the second byte only when it exists.
        unsigned window = unsigned(m_Data[at]) << 8;
        if (offset + bits > 8)
            window |= m_Data[at + 1];
        data[byteIndex++] = static_cast<uint8_t>(((window << offset) & 0xFFFF) >> (16 - bits));
        m_ReadOffset += bits;
        bitCount -= bits;
    }
    return true;
}

bool BitStream::ReadBytes(uint8_t* data, size_t byteCount)
{
    if (m_ReadOffset % 8 == 0)
    {
        if (GetNumberOfUnreadBits() < byteCount * 8)
        {
            std::memset(data, 0, byteCount);
            return false;
        }
        std::memcpy(data, m_Data.data() + m_ReadOffset / 8, byteCount);
        m_ReadOffset += byteCount * 8;
        return true;
    }
    return ReadBits(data, byteCount * 8);
}

template <typename T>
bool BitStream::ReadBigEndian(T& value)
{
    uint8_t bytes[sizeof(T)];
    const bool ok = ReadBytes(bytes, sizeof(T));
    value = FromBigEndian<T>(bytes);
    return ok;
}

bool BitStream::Read(uint16_t& value)
{
    return ReadBigEndian(value);
}

bool BitStream::Read(uint32_t& value)
{
    return ReadBigEndian(value);
}

bool BitStream::Read(uint64_t& value)
{
    return ReadBigEndian(value);
}

bool BitStream::Read(int32_t& value)
{
    uint32_t bits;
    const bool ok = Read(bits);
    value = static_cast<int32_t>(bits);
    return ok;
}

bool BitStream::Read(float& value)
{
    uint32_t bits;
    const bool ok = Read(bits);
    std::memcpy(&value, &bits, 4);
    return ok;
}

bool BitStream::Read(SystemAddress& address)
{
    uint8_t ip[4];
    const bool ok = ReadBytes(ip, 4) && Read(address.port);
    for (uint8_t& byte : ip)
        byte = static_cast<uint8_t>(~byte);
    std::memcpy(&address.binaryAddress, ip, 4);
    if (!ok)
        address = SystemAddress();
    return ok;
}

bool BitStream::ReadCompressedString(char* buffer, size_t bufferSize)
{
    if (bufferSize == 0)
        return false;
    buffer[0] = 0;
    uint16_t length;
    // The length is checked against the bits present and the buffer before any byte is taken.
    if (!Read(length) || length >= bufferSize || GetNumberOfUnreadBits() < size_t(length) * 8)
        return false;
    ReadBytes(reinterpret_cast<uint8_t*>(buffer), length);
    buffer[length] = 0;
    return true;
}
} // namespace NetKit
