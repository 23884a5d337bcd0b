#pragma once

// MemoryStream: the growable block of memory the cooking writes collision and
// cloth meshes into and mesh creation reads them back from, one pass each.
// Values are stored and read in the machine's byte order.

#include <cstddef>
#include <cstdint>
#include <memory>

namespace PhysicsKit
{
class MemoryStream
{
public:
    // An empty stream that owns what it grows to.
    MemoryStream() = default;
    // Reads the bytes given without owning them; a store first copies them into a buffer of its own.
    MemoryStream(const uint8_t* buffer, size_t size);
    MemoryStream(const MemoryStream& other);
    MemoryStream& operator=(const MemoryStream& other);
    MemoryStream(MemoryStream&& other) noexcept;
    MemoryStream& operator=(MemoryStream&& other) noexcept;
    virtual ~MemoryStream();

    // A read beyond the bytes written copies nothing and leaves the position; the typed reads then yield 0.
    bool readBuffer(void* destination, size_t size);
    uint8_t readByte();
    uint16_t readWord();
    uint32_t readDword();
    float readFloat();
    double readDouble();

    void storeBuffer(const void* source, size_t size);
    void storeByte(uint8_t value);
    void storeWord(uint16_t value);
    void storeDword(uint32_t value);
    void storeFloat(float value);
    void storeDouble(double value);

    const uint8_t* data() const { return m_Buffer; }
    // The bytes written so far.
    size_t size() const { return m_WritePosition; }
    size_t capacity() const { return m_Capacity; }
    // The bytes written and not read yet.
    size_t remaining() const { return m_WritePosition - m_ReadPosition; }

private:
    template<class T>
    T ReadValue();
    void Release();

    bool m_OwnsBuffer = true;
    size_t m_ReadPosition = 0;
    size_t m_WritePosition = 0;
    size_t m_Capacity = 0;
    uint8_t* m_Buffer = nullptr;
};
} // namespace PhysicsKit
