// Portable twins of the 512-bit operations the AVX-512 integral row uses,
// lane for lane as the instruction set defines them, saturation and
// wrap-around included.
#include "ZEDI/Kernels/ImageStatisticsForms.h"

#include "ZEDI/Kernels/IntegralRowAvx512Body.h"

#include <algorithm>
#include <cstring>

namespace ZEDI::Kit
{

namespace
{

struct Lanes
{
    uint8_t bytes[64];

    template <typename T>
    T Get(int32_t lane) const
    {
        T value;
        std::memcpy(&value, bytes + lane * int32_t(sizeof(T)), sizeof(T));
        return value;
    }
    template <typename T>
    void Set(int32_t lane, T value)
    {
        std::memcpy(bytes + lane * int32_t(sizeof(T)), &value, sizeof(T));
    }
};

// Lane-wise addition in T, wrapping as the vector adds do.
template <typename T>
Lanes AddLanes(const Lanes& a, const Lanes& b)
{
    Lanes out;
    for (int32_t lane = 0; lane < int32_t(64 / sizeof(T)); ++lane)
        out.Set<T>(lane, T(uint32_t(a.Get<T>(lane)) + uint32_t(b.Get<T>(lane))));
    return out;
}

struct PortableOps
{
    using Vector = Lanes;
    static Vector Load(const void* p) { return LoadUnaligned(p); }
    static Vector LoadUnaligned(const void* p)
    {
        Vector v;
        std::memcpy(v.bytes, p, sizeof(v.bytes));
        return v;
    }
    static void Store(void* p, const Vector& v) { std::memcpy(p, v.bytes, sizeof(v.bytes)); }
    static Vector Splat32(int32_t value)
    {
        Vector v;
        for (int32_t lane = 0; lane < 16; ++lane)
            v.Set<int32_t>(lane, value);
        return v;
    }
    static Vector Splat16(int16_t value)
    {
        Vector v;
        for (int32_t lane = 0; lane < 32; ++lane)
            v.Set<int16_t>(lane, value);
        return v;
    }
    static Vector BroadcastFour(const uint8_t* p)
    {
        int32_t four;
        std::memcpy(&four, p, sizeof(four));
        return Splat32(four);
    }
    static Vector UnsignedBySignedPairs(const Vector& a, const Vector& b)
    {
        Vector out;
        for (int32_t lane = 0; lane < 32; ++lane)
        {
            const int32_t sum = int32_t(a.bytes[2 * lane]) * int8_t(b.bytes[2 * lane]) +
                                int32_t(a.bytes[2 * lane + 1]) * int8_t(b.bytes[2 * lane + 1]);
            out.Set<int16_t>(lane, int16_t(std::clamp(sum, -32768, 32767)));
        }
        return out;
    }
    static Vector WordPairs(const Vector& a, const Vector& b)
    {
        Vector out;
        for (int32_t lane = 0; lane < 16; ++lane)
        {
            const int64_t sum = int64_t(a.Get<int16_t>(2 * lane)) * b.Get<int16_t>(2 * lane) +
                                int64_t(a.Get<int16_t>(2 * lane + 1)) * b.Get<int16_t>(2 * lane + 1);
            out.Set<int32_t>(lane, int32_t(uint32_t(sum)));
        }
        return out;
    }
    static Vector Add16(const Vector& a, const Vector& b) { return AddLanes<int16_t>(a, b); }
    static Vector Add32(const Vector& a, const Vector& b) { return AddLanes<int32_t>(a, b); }
    static Vector LastLaneToAll(const Vector& v) { return Splat32(v.Get<int32_t>(15)); }
    static int32_t FirstLane(const Vector& v) { return v.Get<int32_t>(0); }
};

} // namespace

int32_t IntegralRowAvx512Twin(const uint8_t* row, int32_t width, const int32_t* above, int32_t* out, int32_t& rowSum)
{
    return IntegralRowAvx512With<PortableOps>(row, width, above, out, rowSum);
}

} // namespace ZEDI::Kit
