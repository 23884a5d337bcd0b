#include "Runtime/Network/BitStreamSerializer.h"

#include "Platform/NetKit/BitStream.h"

#include <cmath>
#include <cstring>

namespace
{
// The stream's whole-number forms, by width.
bool ReadWhole(NetKit::BitStream& stream, char& value)
{
    uint8_t byte;
    const bool ok = stream.Read(byte);
    value = static_cast<char>(byte);
    return ok;
}
bool ReadWhole(NetKit::BitStream& stream, short& value)
{
    uint16_t bits;
    const bool ok = stream.Read(bits);
    value = static_cast<short>(bits);
    return ok;
}
bool ReadWhole(NetKit::BitStream& stream, int& value)
{
    return stream.Read(reinterpret_cast<int32_t&>(value));
}
bool ReadWhole(NetKit::BitStream& stream, float& value)
{
    return stream.Read(value);
}
bool ReadWhole(NetKit::BitStream& stream, NetworkViewID& value)
{
    return value.Read(stream);
}
bool WriteWhole(NetKit::BitStream& stream, char value)
{
    stream.Write(static_cast<uint8_t>(value));
    return true;
}
bool WriteWhole(NetKit::BitStream& stream, short value)
{
    stream.Write(static_cast<uint16_t>(value));
    return true;
}
bool WriteWhole(NetKit::BitStream& stream, int value)
{
    stream.Write(static_cast<int32_t>(value));
    return true;
}
bool WriteWhole(NetKit::BitStream& stream, float value)
{
    stream.Write(value);
    return true;
}
bool WriteWhole(NetKit::BitStream& stream, const NetworkViewID& value)
{
    return value.Write(stream);
}
} // namespace

BitStreamSerializer::BitStreamSerializer(NetKit::BitStream& stream, bool reading) : m_Stream(stream), m_Reading(reading)
{
}

BitStreamSerializer::BitStreamSerializer(NetKit::BitStream& stream, std::vector<uint8_t>* newState,
                                         const uint8_t* oldState, size_t oldStateSize, bool reading)
    : m_Stream(stream), m_OldState(oldState), m_OldStateSize(oldState != nullptr ? oldStateSize : 0),
      m_NewState(newState), m_Reading(reading)
{
}

template <typename T>
T BitStreamSerializer::ReadOld()
{
    T value{};
    if (m_OldPosition <= m_OldStateSize && m_OldStateSize - m_OldPosition >= sizeof(T))
        std::memcpy(&value, m_OldState + m_OldPosition, sizeof(T));
    m_OldPosition += sizeof(T);
    return value;
}

NetworkViewID BitStreamSerializer::ReadOldViewID()
{
    NetworkViewID value;
    value.levelPrefix = ReadOld<uint32_t>();
    value.id = ReadOld<uint32_t>();
    value.type = ReadOld<uint32_t>();
    return value;
}

std::string BitStreamSerializer::ReadOldString()
{
    if (m_OldPosition > m_OldStateSize || m_OldStateSize - m_OldPosition < 4)
        return std::string();
    const uint32_t length = ReadOld<uint32_t>();
    std::string value;
    if (m_OldStateSize - m_OldPosition >= length)
        value.assign(reinterpret_cast<const char*>(m_OldState + m_OldPosition), length);
    m_OldPosition += length;
    return value;
}

void BitStreamSerializer::AppendNew(const void* bytes, size_t size)
{
    const uint8_t* begin = static_cast<const uint8_t*>(bytes);
    m_NewState->insert(m_NewState->end(), begin, begin + size);
}

void BitStreamSerializer::AppendNew(const NetworkViewID& value)
{
    const uint32_t fields[3] = {value.levelPrefix, value.id, value.type};
    AppendNew(fields, sizeof(fields));
}

void BitStreamSerializer::AppendNew(const std::string& value)
{
    const uint32_t length = static_cast<uint32_t>(value.size());
    AppendNew(&length, 4);
    AppendNew(value.data(), value.size());
}

void BitStreamSerializer::WriteString(const std::string& value)
{
    m_Stream.WriteCompressedString(value, kMaxStringLength);
}

bool BitStreamSerializer::ReadString(std::string& value)
{
    char buffer[kMaxStringLength];
    if (!m_Stream.ReadCompressedString(buffer, sizeof(buffer)))
        return false;
    value = buffer;
    return true;
}

void BitStreamSerializer::Serialize(bool& value)
{
    // A bool costs its one bit with or without stored state.
    const bool old = m_NewState != nullptr ? ReadOld<uint8_t>() != 0 : value;
    if (m_Reading)
    {
        bool read;
        if (m_Stream.ReadBit(read))
            value = read;
        else
            m_ReadOk = false;
    }
    else
    {
        m_Stream.WriteBit(value);
        m_Changed = m_Changed || m_NewState == nullptr || value != old;
    }
    if (m_NewState != nullptr)
        AppendNew(&value, 1);
}

template <typename T>
void BitStreamSerializer::SerializeNumber(T& value)
{
    if (m_NewState == nullptr)
    {
        if (m_Reading)
        {
            T read;
            if (ReadWhole(m_Stream, read))
                value = read;
            else
                m_ReadOk = false;
        }
        else
        {
            m_WriteOk = WriteWhole(m_Stream, value) && m_WriteOk;
            m_Changed = true;
        }
        return;
    }
    T old;
    if constexpr (std::is_same_v<T, NetworkViewID>)
        old = ReadOldViewID();
    else
        old = ReadOld<T>();
    if (m_Reading)
    {
        bool changed = false;
        if (!m_Stream.ReadBit(changed))
            m_ReadOk = false;
        T read;
        if (changed && ReadWhole(m_Stream, read))
            value = read;
        else if (changed)
            m_ReadOk = false;
        else
            value = old;
    }
    else if (value != old)
    {
        m_Stream.WriteBit(true);
        m_WriteOk = WriteWhole(m_Stream, value) && m_WriteOk;
        m_Changed = true;
    }
    else
        m_Stream.WriteBit(false);
    if constexpr (std::is_same_v<T, NetworkViewID>)
        AppendNew(value);
    else
        AppendNew(&value, sizeof(T));
}

void BitStreamSerializer::Serialize(char& value)
{
    SerializeNumber(value);
}

void BitStreamSerializer::Serialize(short& value)
{
    SerializeNumber(value);
}

void BitStreamSerializer::Serialize(int& value)
{
    SerializeNumber(value);
}

void BitStreamSerializer::Serialize(NetworkViewID& value)
{
    SerializeNumber(value);
}

template <size_t N>
void BitStreamSerializer::SerializeFloats(float* const (&values)[N], float maxDelta)
{
    if (m_Reading)
    {
        for (float* value : values)
            SerializeNumber(*value);
        return;
    }
    if (m_NewState == nullptr)
    {
        // Every value goes out whole: the stream's write of a float, without its calls.
        for (const float* value : values)
        {
            uint32_t bits;
            std::memcpy(&bits, value, 4);
            m_Stream.WriteMostSignificantFirst(bits, 32);
        }
        m_Changed = true;
        return;
    }
    float kept[N];
    // The value's old state in one read when it is all there.
    if (m_OldPosition <= m_OldStateSize && m_OldStateSize - m_OldPosition >= sizeof(kept))
    {
        std::memcpy(kept, m_OldState + m_OldPosition, sizeof(kept));
        m_OldPosition += sizeof(kept);
    }
    else
        for (float& old : kept)
            old = ReadOld<float>();
    // Small moves keep the old value, so that drift adds up until it reaches maxDelta.
    bool moved[N];
    bool anyMoved = false;
    for (size_t i = 0; i < N; ++i)
    {
        moved[i] = !(std::fabs(*values[i] - kept[i]) < maxDelta);
        anyMoved = anyMoved || moved[i];
    }
    // A value that stays costs one write of its clear flags.
    if (!anyMoved)
        m_Stream.WriteMostSignificantFirst(0, N);
    else
        for (size_t i = 0; i < N; ++i)
        {
            if (!moved[i])
            {
                m_Stream.WriteBit(false);
                continue;
            }
            // The set bit and the value's 32 bits in one write.
            uint32_t bits;
            std::memcpy(&bits, values[i], 4);
            m_Stream.WriteMostSignificantFirst((uint64_t(1) << 32) | bits, 33);
            kept[i] = *values[i];
            m_Changed = true;
        }
    AppendNew(kept, sizeof(kept));
}

void BitStreamSerializer::Serialize(float& value, float maxDelta)
{
    float* const values[] = {&value};
    SerializeFloats(values, maxDelta);
}

void BitStreamSerializer::Serialize(Vector3f& value, float maxDelta)
{
    float* const values[] = {&value.x, &value.y, &value.z};
    SerializeFloats(values, maxDelta);
}

void BitStreamSerializer::Serialize(Quaternionf& value, float maxDelta)
{
    float* const values[] = {&value.x, &value.y, &value.z, &value.w};
    SerializeFloats(values, maxDelta);
}

void BitStreamSerializer::Serialize(std::string& value)
{
    if (m_NewState == nullptr)
    {
        if (m_Reading && !ReadString(value))
        {
            value.clear();
            m_ReadOk = false;
        }
        else if (!m_Reading)
        {
            WriteString(value);
            m_Changed = true;
        }
        return;
    }
    const std::string old = ReadOldString();
    if (m_Reading)
    {
        bool changed = false;
        if (!m_Stream.ReadBit(changed) || (changed && !ReadString(value)))
        {
            value = old;
            m_ReadOk = false;
        }
        else if (!changed)
            value = old;
    }
    else if (value != old)
    {
        m_Stream.WriteBit(true);
        WriteString(value);
        m_Changed = true;
    }
    else
        m_Stream.WriteBit(false);
    AppendNew(value);
}

void BitStreamSerializer::Serialize(char* data, int& length)
{
    if (length <= 0)
        return;
    if (m_Reading)
        m_ReadOk = m_Stream.ReadBytes(reinterpret_cast<uint8_t*>(data), static_cast<size_t>(length)) && m_ReadOk;
    else
    {
        m_Stream.WriteBytes(reinterpret_cast<const uint8_t*>(data), static_cast<size_t>(length));
        m_Changed = true;
    }
}
