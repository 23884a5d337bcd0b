#include "Platform/PhysicsKit/MemoryStream.h"

#include <cstring>
#include <new>
#include <utility>

namespace PhysicsKit
{
namespace
{
constexpr std::align_val_t kBufferAlignment{16};
constexpr size_t kGrowthStep = 4096;

uint8_t* Allocate(size_t size)
{
    return static_cast<uint8_t*>(::operator new(size, kBufferAlignment));
}
} // namespace

MemoryStream::MemoryStream(const uint8_t* buffer, size_t size)
    : m_OwnsBuffer(false), m_WritePosition(size), m_Capacity(size), m_Buffer(const_cast<uint8_t*>(buffer))
{
}

MemoryStream::MemoryStream(const MemoryStream& other)
{
    *this = other;
}

MemoryStream& MemoryStream::operator=(const MemoryStream& other)
{
    if (this == &other)
        return *this;
    Release();
    m_ReadPosition = other.m_ReadPosition;
    storeBuffer(other.m_Buffer, other.m_WritePosition);
    return *this;
}

MemoryStream::MemoryStream(MemoryStream&& other) noexcept
{
    *this = std::move(other);
}

MemoryStream& MemoryStream::operator=(MemoryStream&& other) noexcept
{
    if (this == &other)
        return *this;
    Release();
    m_OwnsBuffer = std::exchange(other.m_OwnsBuffer, true);
    m_ReadPosition = std::exchange(other.m_ReadPosition, 0);
    m_WritePosition = std::exchange(other.m_WritePosition, 0);
    m_Capacity = std::exchange(other.m_Capacity, 0);
    m_Buffer = std::exchange(other.m_Buffer, nullptr);
    return *this;
}

MemoryStream::~MemoryStream()
{
    Release();
}

void MemoryStream::Release()
{
    if (m_OwnsBuffer && m_Buffer != nullptr)
        ::operator delete(m_Buffer, kBufferAlignment);
    m_OwnsBuffer = true;
    m_Buffer = nullptr;
    m_ReadPosition = m_WritePosition = m_Capacity = 0;
}

// Bounded by the bytes written, not by the capacity: the rest of the buffer holds nothing yet.
bool MemoryStream::readBuffer(void* destination, size_t size)
{
    if (size > remaining())
        return false;
    if (size != 0)
        std::memcpy(destination, m_Buffer + m_ReadPosition, size);
    m_ReadPosition += size;
    return true;
}

template<class T>
T MemoryStream::ReadValue()
{
    T value{};
    return readBuffer(&value, sizeof(T)) ? value : T{};
}

uint8_t MemoryStream::readByte()
{
    return ReadValue<uint8_t>();
}

uint16_t MemoryStream::readWord()
{
    return ReadValue<uint16_t>();
}

uint32_t MemoryStream::readDword()
{
    return ReadValue<uint32_t>();
}

float MemoryStream::readFloat()
{
    return ReadValue<float>();
}

double MemoryStream::readDouble()
{
    return ReadValue<double>();
}

// A store reaching the capacity grows the buffer by a step, or by twice a larger store.
void MemoryStream::storeBuffer(const void* source, size_t size)
{
    if (m_WritePosition + size >= m_Capacity)
    {
        const size_t capacity = m_Capacity + (size <= kGrowthStep ? kGrowthStep : 2 * size);
        uint8_t* buffer = Allocate(capacity);
        if (m_WritePosition != 0)
            std::memcpy(buffer, m_Buffer, m_WritePosition);
        if (m_OwnsBuffer && m_Buffer != nullptr)
            ::operator delete(m_Buffer, kBufferAlignment);
        m_Buffer = buffer;
        m_Capacity = capacity;
        m_OwnsBuffer = true;
    }
    if (size != 0)
        std::memcpy(m_Buffer + m_WritePosition, source, size);
    m_WritePosition += size;
}

void MemoryStream::storeByte(uint8_t value)
{
    storeBuffer(&value, sizeof(value));
}

void MemoryStream::storeWord(uint16_t value)
{
    storeBuffer(&value, sizeof(value));
}

void MemoryStream::storeDword(uint32_t value)
{
    storeBuffer(&value, sizeof(value));
}

void MemoryStream::storeFloat(float value)
{
    storeBuffer(&value, sizeof(value));
}

void MemoryStream::storeDouble(double value)
{
    storeBuffer(&value, sizeof(value));
}
} // namespace PhysicsKit
