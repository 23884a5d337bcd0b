#include "Runtime/Terrain/Heightmap.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "Runtime/Terrain/TerrainChangedFlags.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
constexpr int kPatchCells = Heightmap::kPatchSamples - 1;
constexpr int kPatchGridSize = Heightmap::kPatchSamples * Heightmap::kPatchSamples;

int HighestBit(uint32_t value)
{
    return value == 0 ? -1 : 31 - __builtin_clz(value);
}

// The smallest power of two not below value; 0 for 0 and for values past 2^31.
uint32_t NextPowerOfTwoOrZero(uint32_t value)
{
    if (value == 0 || value > 0x80000000u)
        return 0;
    return value == 1 ? 1 : 1u << (32 - __builtin_clz(value - 1));
}

// The patch grid of Heightmap::GetPatchHeights, read bilinearly at (u, v) in units of 1/17 patch.
float InterpolatePatchGrid(const float* grid, float u, float v)
{
    const float x = u * Heightmap::kPatchSamples;
    const float z = v * Heightmap::kPatchSamples;
    const int ix = static_cast<int>(x);
    const int iz = static_cast<int>(z);
    const int x1 = std::min(ix + 1, kPatchCells);
    const int z1 = std::min(iz + 1, kPatchCells);
    const float tx = x - ix;
    const float tz = z - iz;
    auto at = [grid](int a, int b) { return grid[a * Heightmap::kPatchSamples + b]; };
    return tz * (tx * at(x1, z1) + (1.0f - tx) * at(ix, z1)) + (1.0f - tz) * (tx * at(x1, iz) + (1.0f - tx) * at(ix, iz));
}

int16_t QuantizeHeight(float normalized)
{
    const float t = normalized * Heightmap::kMaxSample + 0.5f;
    // NaN fails both comparisons and stores 0.
    if (!(t >= 1.0f))
        return 0;
    if (t >= Heightmap::kMaxSample)
        return static_cast<int16_t>(Heightmap::kMaxSample);
    return static_cast<int16_t>(t);
}
}

Heightmap::Heightmap(TerrainData* owner)
    : m_Owner(owner), m_Width(0), m_Height(0), m_Levels(0), m_Scale(1.0f, 1.0f, 1.0f)
{
}

int Heightmap::LevelsForResolution(int requested)
{
    const int n = requested / kPatchSamples;
    const int levels = std::max(HighestBit(NextPowerOfTwoOrZero(static_cast<uint32_t>(n))), 1);
    return std::min(levels, kMaxLevels);
}

int Heightmap::GetAdjustedSize(int requested)
{
    return (kPatchCells << LevelsForResolution(requested)) + 1;
}

void Heightmap::SetResolution(int requested)
{
    const int lowest = GetAdjustedSize(0), highest = GetAdjustedSize(std::numeric_limits<int>::max());
    if (requested < lowest || requested > highest)
        ReportTerrainValueTaken(m_Owner, "heightmapResolution", requested, lowest, highest, GetAdjustedSize(requested));
    m_Levels = LevelsForResolution(requested);
    m_Width = m_Height = (kPatchCells << m_Levels) + 1;
    m_Heights.assign(static_cast<size_t>(m_Width) * m_Height, 0);
    UpdateWorldHeights();
    m_PrecomputedError.assign(GetPatchCount(), 0.0f);
    m_MinMaxPatchHeights.assign(2 * static_cast<size_t>(GetPatchCount()), 0.0f);
    ReloadNxHeightField();
    RecreateColliders();
    Notify(kHeightsChanged);
}

void Heightmap::UpdateWorldHeights()
{
    m_HeightToWorld = m_Scale.y / kMaxSample;
    m_WorldHeights.resize(m_Heights.size());
    for (size_t i = 0; i < m_Heights.size(); ++i)
        m_WorldHeights[i] = m_Heights[i] * m_HeightToWorld;
}

bool Heightmap::IsConsistent() const
{
    if (m_Levels < 1 || m_Levels > kMaxLevels || m_Width != m_Height || m_Width != (kPatchCells << m_Levels) + 1)
        return false;
    const size_t patches = static_cast<size_t>(GetPatchCount());
    return m_Heights.size() == static_cast<size_t>(m_Width) * m_Height && m_PrecomputedError.size() == patches &&
           m_MinMaxPatchHeights.size() == 2 * patches &&
           std::all_of(m_Heights.begin(), m_Heights.end(), [](int16_t h) { return h >= 0 && h <= kMaxSample; });
}

Vector3f Heightmap::GetSize() const
{
    return Vector3f((m_Width - 1) * m_Scale.x, m_Scale.y, (m_Height - 1) * m_Scale.z);
}

void Heightmap::SetSize(const Vector3f& size)
{
    // Such a size would reach every height, normal and the terrain's collider.
    if (!std::isfinite(size.x) || !std::isfinite(size.y) || !std::isfinite(size.z))
    {
        // NaN prints without the sign bit scripts cannot see.
        const auto shown = [](float v) { return std::isnan(v) ? std::string("NaN") : FormatString("%g", v); };
        ErrorStringObject(FormatString("%s must be finite numbers, not (%s, %s, %s); it keeps its value.",
                                       TerrainMemberName(m_Owner, "size").c_str(), shown(size.x).c_str(),
                                       shown(size.y).c_str(), shown(size.z).c_str()),
                          m_Owner != nullptr ? m_Owner->GetInstanceID() : 0);
        return;
    }
    m_Scale = Vector3f(size.x / (m_Width - 1), size.y, size.z / (m_Height - 1));
    UpdateWorldHeights();
    UpdatePatchErrors(0, 0, m_Width, m_Height, false);
    ReloadNxHeightField();
    RecreateColliders();
    Notify(kHeightsChanged);
}

float Heightmap::GetHeight(int x, int z) const
{
    x = std::clamp(x, 0, m_Width - 1);
    z = std::clamp(z, 0, m_Height - 1);
    return GetRawHeight(x, z) * m_HeightToWorld;
}

void Heightmap::GetHeights(int xBase, int zBase, int width, int height, float* output) const
{
    const float toNormalized = 1.0f / kMaxSample;
    for (int j = 0; j < height; ++j)
        for (int i = 0; i < width; ++i)
            output[j * width + i] = GetRawHeight(xBase + i, zBase + j) * toNormalized;
}

void Heightmap::SetHeights(int xBase, int zBase, int width, int height, const float* input, bool delayLod)
{
    size_t notFinite = 0;
    for (int i = 0; i < width; ++i)
        for (int j = 0; j < height; ++j)
        {
            const size_t sample = static_cast<size_t>(xBase + i) * m_Height + zBase + j;
            const float value = input[j * width + i];
            notFinite += std::isfinite(value) ? 0 : 1;
            m_Heights[sample] = QuantizeHeight(value);
            m_WorldHeights[sample] = m_Heights[sample] * m_HeightToWorld;
        }
    if (notFinite > 0)
        WarningStringObject(FormatString("%s: %zu of the heights are not finite numbers; they are taken as 0.",
                                         TerrainMemberName(m_Owner, "SetHeights").c_str(), notFinite),
                            m_Owner != nullptr ? m_Owner->GetInstanceID() : 0);
    UpdateNxBlock(xBase, zBase, width, height);
    UpdatePatchErrors(xBase, zBase, width, height, delayLod);
    Notify(delayLod ? kHeightsChangedLodDelayed : kHeightsChanged);
}

template<class HeightAt>
Vector3f Heightmap::SobelNormal(int x, int z, HeightAt h) const
{
    const float nx = -((h(x + 1, z - 1) + 2 * h(x + 1, z) + h(x + 1, z + 1)) -
                       (h(x - 1, z - 1) + 2 * h(x - 1, z) + h(x - 1, z + 1))) / m_Scale.x;
    const float nz = -((h(x - 1, z + 1) + 2 * h(x, z + 1) + h(x + 1, z + 1)) -
                       (h(x - 1, z - 1) + 2 * h(x, z - 1) + h(x + 1, z - 1))) / m_Scale.z;
    return NormalizeFast(Vector3f(nx, 5.0f, nz));
}

Vector3f Heightmap::CalculateNormalSobel(int x, int z) const
{
    return SobelNormal(x, z, [this](int a, int b) { return GetHeight(a, b); });
}

Vector3f Heightmap::CalculateNormalAcrossNeighbors(int x, int z, TerrainRenderer* renderer) const
{
    return SobelNormal(x, z, [this, renderer](int a, int b) { return GetHeightAcrossNeighbors(this, a, b, renderer); });
}

Vector3f Heightmap::GetInterpolatedNormal(float u, float v) const
{
    const auto [ix, iz, tx, tz] = LocateCell(u, v);
    const Vector3f a = tx * CalculateNormalSobel(ix + 1, iz) + (1.0f - tx) * CalculateNormalSobel(ix, iz);
    const Vector3f b = tx * CalculateNormalSobel(ix + 1, iz + 1) + (1.0f - tx) * CalculateNormalSobel(ix, iz + 1);
    return NormalizeFast(tz * b + (1.0f - tz) * a);
}

float Heightmap::GetSteepness(float u, float v) const
{
    // The fast normalisation can leave y a hair above 1 on flat ground.
    const float y = std::clamp(GetInterpolatedNormal(u, v).y, -1.0f, 1.0f);
    return std::acos(y) * 0.5f / 3.1415927f * 360.0f;
}

int Heightmap::PatchIndex(int levels, int px, int pz, int level)
{
    int base = 0;
    for (int i = 0; i < level; ++i)
    {
        const int side = 1 << (levels - i);
        base += side * side;
    }
    return base + px + pz * (1 << (levels - level));
}

int16_t Heightmap::GetPatchSample(int px, int pz, int level, int i, int j) const
{
    const int step = 1 << level;
    return GetRawHeight((px * kPatchCells + i) * step, (pz * kPatchCells + j) * step);
}

void Heightmap::GetPatchHeights(int px, int pz, int level, float* grid) const
{
    const float toWorld = m_Scale.y / kMaxSample;
    for (int i = 0; i < kPatchSamples; ++i)
        for (int j = 0; j < kPatchSamples; ++j)
            grid[i * kPatchSamples + j] = GetPatchSample(px, pz, level, i, j) * toWorld;
}

float Heightmap::ComputeMaximumHeightError(int px, int pz, int level) const
{
    if (level == 0)
        return 0.0f;
    float grid[kPatchGridSize];
    GetPatchHeights(px, pz, level, grid);
    const int step = 1 << level;
    const float s = 1.0f / (step * kPatchSamples);
    float error = 0.0f;
    const int x0 = px * kPatchCells * step;
    const int z0 = pz * kPatchCells * step;
    for (int i = 0; i <= kPatchCells * step; ++i)
        for (int j = 0; j <= kPatchCells * step; ++j)
        {
            const float a = GetHeight(x0 + i, z0 + j);
            const float b = InterpolatePatchGrid(grid, i * s, j * s);
            error = std::max(error, std::fabs(a - b));
        }
    return error;
}

void Heightmap::RecalculateMinMaxHeight(int px, int pz, int level)
{
    // From the samples, not the world heights: a terrain of no height has no scale to divide those by.
    int16_t minimum = std::numeric_limits<int16_t>::max();
    int16_t maximum = std::numeric_limits<int16_t>::min();
    for (int i = 0; i < kPatchSamples; ++i)
        for (int j = 0; j < kPatchSamples; ++j)
        {
            const int16_t sample = GetPatchSample(px, pz, level, i, j);
            minimum = std::min(minimum, sample);
            maximum = std::max(maximum, sample);
        }
    const int index = GetPatchIndex(px, pz, level);
    m_MinMaxPatchHeights[2 * index] = minimum / kMaxSample;
    m_MinMaxPatchHeights[2 * index + 1] = maximum / kMaxSample;
}

void Heightmap::UpdatePatchErrors(int x0, int z0, int width, int height, bool delayLod)
{
    for (int level = 0; level <= m_Levels; ++level)
    {
        const int step = 1 << level;
        const int side = 1 << (m_Levels - level);
        for (int pz = 0; pz < side; ++pz)
            for (int px = 0; px < side; ++px)
            {
                const int x = px * kPatchCells * step;
                const int z = pz * kPatchCells * step;
                // One step wider than the patch, inclusive on both ends.
                if (x0 > x + kPatchSamples * step || x0 + width < x || z0 > z + kPatchSamples * step || z0 + height < z)
                    continue;
                m_PrecomputedError[GetPatchIndex(px, pz, level)] =
                    delayLod ? std::numeric_limits<float>::infinity() : ComputeMaximumHeightError(px, pz, level);
                RecalculateMinMaxHeight(px, pz, level);
            }
    }
}

void Heightmap::RecomputeDelayedPatches(std::vector<int>& computed)
{
    computed.clear();
    for (int level = 0; level <= m_Levels; ++level)
    {
        const int side = 1 << (m_Levels - level);
        for (int pz = 0; pz < side; ++pz)
            for (int px = 0; px < side; ++px)
            {
                const int index = GetPatchIndex(px, pz, level);
                if (m_PrecomputedError[index] != std::numeric_limits<float>::infinity())
                    continue;
                m_PrecomputedError[index] = ComputeMaximumHeightError(px, pz, level);
                RecalculateMinMaxHeight(px, pz, level);
                computed.push_back(index);
            }
    }
}

AABB Heightmap::GetPatchBounds(int px, int pz, int level) const
{
    const int step = 1 << level;
    const int index = GetPatchIndex(px, pz, level);
    const Vector3f minimum(px * kPatchCells * step * m_Scale.x, GetPatchMinimum(index) * m_Scale.y,
                           pz * kPatchCells * step * m_Scale.z);
    const Vector3f maximum((px + 1) * kPatchCells * step * m_Scale.x, GetPatchMaximum(index) * m_Scale.y,
                           (pz + 1) * kPatchCells * step * m_Scale.z);
    return AABB((minimum + maximum) * 0.5f, (maximum - minimum) * 0.5f);
}

void Heightmap::Notify(int flags) const
{
    if (m_Owner != nullptr)
        m_Owner->UpdateUsers(flags);
}
