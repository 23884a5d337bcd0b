#include "Runtime/Filters/Mesh/TriStripper.h"

#include "Runtime/Filters/Mesh/StripBuilder.h"

namespace
{
bool IsDegenerate(const uint16_t* s)
{
    return s[0] == s[1] || s[0] == s[2] || s[1] == s[2];
}
} // namespace

int CountTrianglesInStrip(const uint16_t* strip, int indexCount)
{
    int count = 0;
    for (int j = 0; j + 2 < indexCount; ++j)
        count += IsDegenerate(strip + j) ? 0 : 1;
    return count;
}

namespace
{
template <typename Index>
bool WriteTriangles(const uint16_t* strip, int indexCount, Index* out, int capacity)
{
    if (capacity < CountTrianglesInStrip(strip, indexCount) * 3)
        return false;
    for (int j = 0; j + 2 < indexCount; ++j)
    {
        const uint16_t* s = strip + j;
        if (IsDegenerate(s))
            continue;
        const bool odd = (j & 1) != 0;
        *out++ = odd ? s[1] : s[0];
        *out++ = odd ? s[0] : s[1];
        *out++ = s[2];
    }
    return true;
}
} // namespace

bool Destripify(const uint16_t* strip, int indexCount, uint16_t* out, int capacity)
{
    return WriteTriangles(strip, indexCount, out, capacity);
}

bool Destripify(const uint16_t* strip, int indexCount, uint32_t* out, int capacity)
{
    return WriteTriangles(strip, indexCount, out, capacity);
}

void Destripify(const uint16_t* strip, int indexCount, std::vector<uint32_t>& out)
{
    const size_t oldSize = out.size();
    const int size = CountTrianglesInStrip(strip, indexCount) * 3;
    out.resize(oldSize + static_cast<size_t>(size));
    Destripify(strip, indexCount, out.data() + oldSize, size);
}

bool Stripify(const uint32_t* triangles, int indexCount, std::vector<uint32_t>& strip)
{
    const uint32_t triangleCount = indexCount > 0 ? static_cast<uint32_t>(indexCount / 3) : 0;
    // Links keep the triangle in 30 bits.
    if (triangleCount == 0 || triangleCount >= (1u << 30))
        return false;
    StripBuilder builder;
    StripResult result;
    if (!builder.Init(triangleCount, nullptr, triangles) || !builder.ConvertToTriangleStrip(result))
        return false;
    strip.clear();
    strip.reserve(result.lengths[0]);
    strip.assign(result.indices, result.indices + result.lengths[0]);
    return true;
}
