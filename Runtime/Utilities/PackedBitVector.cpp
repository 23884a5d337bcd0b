#include "Runtime/Utilities/PackedBitVector.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

#include "Runtime/Math/Quaternion.h"

namespace
{
// 2^w - 1 without the signed overflow of w = 32.
uint32_t MaxValueOfWidth(int width)
{
    return width >= 32 ? 0xFFFFFFFFu : (1u << width) - 1u;
}

class BitWriter
{
public:
    explicit BitWriter(std::vector<uint8_t>& data) : m_Data(data) {}
    void Write(uint32_t value, int width)
    {
        for (int bit = 0; bit < width; ++bit, ++m_Bit)
            if ((value >> bit) & 1u)
                m_Data[m_Bit / 8] |= static_cast<uint8_t>(1u << (m_Bit % 8));
    }

private:
    std::vector<uint8_t>& m_Data;
    size_t m_Bit = 0;
};

class BitReader
{
public:
    BitReader(const std::vector<uint8_t>& data, size_t firstBit) : m_Data(data), m_Bit(firstBit) {}
    // Bits past the stored bytes read as 0. A value of at most 32 bits starts
    // within a byte, so it lies in the 5 bytes from its first one.
    uint32_t Read(int width)
    {
        const size_t byte = m_Bit / 8;
        uint64_t word = 0;
        if (byte < m_Data.size())
            std::memcpy(&word, m_Data.data() + byte, std::min<size_t>(8, m_Data.size() - byte));
        const uint32_t value = static_cast<uint32_t>(word >> (m_Bit % 8)) & MaxValueOfWidth(width);
        m_Bit += static_cast<size_t>(width);
        return value;
    }

private:
    const std::vector<uint8_t>& m_Data;
    size_t m_Bit;
};

void ResizeStream(PackedBitVectorBase& vector, uint32_t itemCount, uint8_t bitSize)
{
    vector.m_NumItems = itemCount;
    vector.m_BitSize = bitSize;
    vector.m_Data.assign((static_cast<size_t>(itemCount) * bitSize + 7) / 8, 0);
}

template<class T>
void PackIntegers(PackedBitVectorInts& vector, const T* values, int count)
{
    uint32_t largest = 0;
    for (int i = 0; i < count; ++i)
        largest = values[i] > largest ? values[i] : largest;
    // ceil(log2(largest + 1)) counted in integers: in floats, values from 2^24 up can lose their top bit.
    const uint8_t width = static_cast<uint8_t>(std::bit_width(largest));
    ResizeStream(vector, static_cast<uint32_t>(count), width);
    BitWriter writer(vector.m_Data);
    for (int i = 0; i < count; ++i)
        writer.Write(values[i], width);
}

template<class T>
void UnpackIntegers(const PackedBitVectorInts& vector, T* output)
{
    const int width = vector.m_BitSize > 32 ? 32 : vector.m_BitSize;
    BitReader reader(vector.m_Data, 0);
    for (uint32_t i = 0; i < vector.m_NumItems; ++i)
        output[i] = static_cast<T>(reader.Read(width));
}
} // namespace

bool PackedBitVectorBase::IsConsistent() const
{
    return m_BitSize <= 32 && (static_cast<uint64_t>(m_NumItems) * m_BitSize + 7) / 8 <= m_Data.size();
}

void PackedBitVectorFloats::PackFloats(const float* values, int components, int stride, int itemCount, int bitSize,
                                       bool widen)
{
    float smallest = std::numeric_limits<float>::infinity();
    float largest = -std::numeric_limits<float>::infinity();
    auto value = [&](int item, int component) {
        float v;
        std::memcpy(&v, reinterpret_cast<const uint8_t*>(values) + static_cast<size_t>(item) * stride +
                            static_cast<size_t>(component) * sizeof(float),
                    sizeof(v));
        return v;
    };
    for (int item = 0; item < itemCount; ++item)
        for (int component = 0; component < components; ++component)
        {
            const float v = value(item, component);
            smallest = v < smallest ? v : smallest;
            largest = v > largest ? v : largest;
        }
    m_Range = largest - smallest;
    m_Start = smallest;
    if (widen)
    {
        const float extra = std::ceil(std::log2(m_Range));
        // Tiny or zero ranges would give a negative width, huge ones more than 32 bits.
        bitSize = std::isfinite(extra) ? bitSize + static_cast<int>(extra) : bitSize;
    }
    bitSize = bitSize < 0 ? 0 : bitSize > 32 ? 32 : bitSize;
    ResizeStream(*this, static_cast<uint32_t>(components * itemCount), static_cast<uint8_t>(bitSize));
    const float scale = static_cast<float>(MaxValueOfWidth(bitSize));
    const float inverseRange = 1.0f / m_Range;
    BitWriter writer(m_Data);
    for (int item = 0; item < itemCount; ++item)
        for (int component = 0; component < components; ++component)
        {
            float t = (value(item, component) - m_Start) * inverseRange;
            t = t < 0.0f ? 0.0f : t > 1.0f ? 1.0f : t;
            const float q = t * scale;
            // NaN (a zero range) quantises to 0; the clamp keeps the conversion defined.
            const uint32_t quantised = std::isnan(q) ? 0u : q >= 4294967040.0f ? 0xFFFFFFFFu : static_cast<uint32_t>(q);
            writer.Write(quantised, bitSize);
        }
}

void PackedBitVectorFloats::UnpackFloats(float* output, int components, int stride, int firstValue,
                                         int itemCount) const
{
    const int width = m_BitSize > 32 ? 32 : m_BitSize;
    if (itemCount == -1)
        itemCount = components > 0 ? static_cast<int>(m_NumItems / static_cast<uint32_t>(components)) : 0;
    const float divisor = static_cast<float>(MaxValueOfWidth(width)) * (1.0f / m_Range);
    BitReader reader(m_Data, static_cast<size_t>(firstValue) * width);
    uint8_t* out = reinterpret_cast<uint8_t*>(output);
    for (int item = 0; item < itemCount; ++item, out += stride)
        for (int component = 0; component < components; ++component)
        {
            const float v = static_cast<float>(reader.Read(width)) / divisor + m_Start;
            std::memcpy(out + static_cast<size_t>(component) * sizeof(float), &v, sizeof(v));
        }
}

void PackedBitVectorInts::PackInts(const uint32_t* values, int count)
{
    PackIntegers(*this, values, count);
}

void PackedBitVectorInts::PackInts(const uint16_t* values, int count)
{
    PackIntegers(*this, values, count);
}

void PackedBitVectorInts::UnpackInts(uint32_t* output) const
{
    UnpackIntegers(*this, output);
}

void PackedBitVectorInts::UnpackInts(uint16_t* output) const
{
    UnpackIntegers(*this, output);
}

namespace
{
// The widths of the three stored components, in index order, after the dropped one.
int StoredComponentWidth(int component, int dropped)
{
    return component == (dropped + 1) % 4 ? 9 : 10;
}
} // namespace

void PackedBitVectorQuats::PackQuaternions(const Quaternionf* rotations, int count)
{
    m_NumItems = static_cast<uint32_t>(count);
    m_Data.assign(static_cast<size_t>(count) * 4, 0);
    BitWriter writer(m_Data);
    for (int i = 0; i < count; ++i)
    {
        const float c[4] = {rotations[i].x, rotations[i].y, rotations[i].z, rotations[i].w};
        int dropped = 0;
        for (int k = 1; k < 4; ++k)
            if (std::fabs(c[k]) > std::fabs(c[dropped]))
                dropped = k;
        writer.Write(static_cast<uint32_t>(dropped + (c[dropped] < 0.0f ? 4 : 0)), 3);
        for (int k = 0; k < 4; ++k)
        {
            if (k == dropped)
                continue;
            const int width = StoredComponentWidth(k, dropped);
            // A NaN component (from stored data) stores as the lowest code,
            // as a NaN float does: converting it would be undefined.
            float t = (c[k] + 1.0f) * 0.5f;
            t = t > 0.0f ? (t < 1.0f ? t : 1.0f) : 0.0f;
            writer.Write(static_cast<uint32_t>(t * static_cast<float>(MaxValueOfWidth(width))), width);
        }
    }
}

void PackedBitVectorQuats::UnpackQuaternions(Quaternionf* output) const
{
    BitReader reader(m_Data, 0);
    for (uint32_t i = 0; i < m_NumItems; ++i)
    {
        const uint32_t header = reader.Read(3);
        const int dropped = static_cast<int>(header & 3);
        float c[4] = {};
        float sum = 0.0f;
        for (int k = 0; k < 4; ++k)
        {
            if (k == dropped)
                continue;
            const int width = StoredComponentWidth(k, dropped);
            c[k] = static_cast<float>(reader.Read(width) / (static_cast<double>(MaxValueOfWidth(width)) * 0.5) - 1.0);
            sum += c[k] * c[k];
        }
        // Rounding of the stored three can take their squares past 1.
        c[dropped] = std::sqrt(std::max(0.0f, 1.0f - sum));
        if (header & 4)
            c[dropped] = -c[dropped];
        output[i] = Quaternionf(c[0], c[1], c[2], c[3]);
    }
}
