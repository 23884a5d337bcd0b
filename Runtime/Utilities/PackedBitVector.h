#pragma once

// PackedBitVector: an array of quantised numbers as one bit stream with a
// fixed width per value. Value k of width w takes stream bits k*w onward,
// least significant bit first; stream bit b is bit b % 8 of byte b / 8.
// Three forms share the type name: floats (with range and start), plain
// bit-size integers, and 32-bit packed rotations. Compressed meshes and
// compressed rotation curves both store their numbers in them.

#include <cstdint>
#include <vector>

struct Quaternionf;

// What every form stores.
struct PackedBitVectorBase
{
    uint32_t m_NumItems = 0;
    std::vector<uint8_t> m_Data;
    uint8_t m_BitSize = 0;

    // The stored bytes hold every item at the stored width, and the width is at most 32.
    bool IsConsistent() const;
    static const char* GetTypeString() { return "PackedBitVector"; }
};

struct PackedBitVectorFloats : PackedBitVectorBase
{
    float m_Range = 0.0f;
    float m_Start = 0.0f;

    // n items of c floats, stride bytes apart; widen adds ceil(log2(range)) to the width.
    void PackFloats(const float* values, int components, int stride, int itemCount, int bitSize, bool widen);
    // n = -1 unpacks every item; the first value read is firstValue.
    void UnpackFloats(float* output, int components, int stride, int firstValue, int itemCount) const;

    template<class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_NumItems, "m_NumItems");
        transfer.Transfer(m_Range, "m_Range");
        transfer.Transfer(m_Start, "m_Start");
        transfer.Transfer(m_Data, "m_Data");
        transfer.Align();
        transfer.Transfer(m_BitSize, "m_BitSize");
        transfer.Align();
    }
};

struct PackedBitVectorInts : PackedBitVectorBase
{
    void PackInts(const uint32_t* values, int count);
    void PackInts(const uint16_t* values, int count);
    void UnpackInts(uint32_t* output) const;
    void UnpackInts(uint16_t* output) const;

    template<class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_NumItems, "m_NumItems");
        transfer.Transfer(m_Data, "m_Data");
        transfer.Align();
        transfer.Transfer(m_BitSize, "m_BitSize");
        transfer.Align();
    }
};

struct PackedBitVectorQuats
{
    uint32_t m_NumItems = 0;
    std::vector<uint8_t> m_Data;

    void PackQuaternions(const Quaternionf* rotations, int count);
    void UnpackQuaternions(Quaternionf* output) const;
    bool IsConsistent() const { return m_Data.size() / 4 >= m_NumItems; }

    template<class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_NumItems, "m_NumItems");
        transfer.Transfer(m_Data, "m_Data");
        transfer.Align();
    }
    static const char* GetTypeString() { return "PackedBitVector"; }
};
