#include "External/NavMeshLib/Crowd/Include/NavProximityGrid.h"

#include <cmath>
#include <cstring>

#include "External/NavMeshLib/Core/Include/NavAlloc.h"
#include "External/NavMeshLib/Core/Include/NavMath.h"

dtProximityGrid::~dtProximityGrid()
{
    dtFree(m_Buckets);
    dtFree(m_Pool);
}

bool dtProximityGrid::init(int poolSize, float cellSize)
{
    if (poolSize <= 0 || cellSize <= 0)
        return false;
    m_CellSize = cellSize;
    m_InvCellSize = 1.0f / cellSize;
    dtFree(m_Buckets);
    dtFree(m_Pool);
    m_BucketCount = static_cast<int>(dtNextPow2(static_cast<uint32_t>(poolSize)));
    m_Buckets = static_cast<uint16_t*>(dtAlloc(sizeof(uint16_t) * static_cast<size_t>(m_BucketCount)));
    m_PoolSize = poolSize;
    m_Pool = static_cast<Item*>(dtAlloc(sizeof(Item) * static_cast<size_t>(poolSize)));
    if (m_Buckets == nullptr || m_Pool == nullptr)
        return false;
    clear();
    return true;
}

void dtProximityGrid::clear()
{
    if (m_Buckets != nullptr)
        std::memset(m_Buckets, 0xFF, sizeof(uint16_t) * static_cast<size_t>(m_BucketCount));
    m_PoolHead = 0;
    m_Bounds[0] = 65535;
    m_Bounds[1] = 65535;
    m_Bounds[2] = -65535;
    m_Bounds[3] = -65535;
}

int dtProximityGrid::hashOf(int x, int y) const
{
    const uint32_t h = (static_cast<uint32_t>(x) * 73856093u) ^ (static_cast<uint32_t>(y) * 19349663u);
    return static_cast<int>(h & static_cast<uint32_t>(m_BucketCount - 1));
}

int dtProximityGrid::cellOf(float value) const
{
    return static_cast<int>(std::floor(value * m_InvCellSize));
}

void dtProximityGrid::addItem(uint16_t id, float minx, float minz, float maxx, float maxz)
{
    const int iminx = cellOf(minx);
    const int iminy = cellOf(minz);
    const int imaxx = cellOf(maxx);
    const int imaxy = cellOf(maxz);
    m_Bounds[0] = dtMin(m_Bounds[0], iminx);
    m_Bounds[1] = dtMin(m_Bounds[1], iminy);
    m_Bounds[2] = dtMax(m_Bounds[2], imaxx);
    m_Bounds[3] = dtMax(m_Bounds[3], imaxy);
    for (int y = iminy; y <= imaxy; ++y)
        for (int x = iminx; x <= imaxx; ++x)
        {
            if (m_PoolHead >= m_PoolSize)
                return;
            const int h = hashOf(x, y);
            const auto index = static_cast<uint16_t>(m_PoolHead++);
            Item& item = m_Pool[index];
            item.id = id;
            item.x = static_cast<int16_t>(x);
            item.y = static_cast<int16_t>(y);
            item.next = m_Buckets[h];
            m_Buckets[h] = index;
        }
}

int dtProximityGrid::cellItems(int x, int y, uint16_t* ids, int maxIds) const
{
    int count = 0;
    for (uint16_t index = m_Buckets[hashOf(x, y)]; index != kEnd && count < maxIds; index = m_Pool[index].next)
    {
        const Item& item = m_Pool[index];
        if (item.x == x && item.y == y)
            ids[count++] = item.id;
    }
    return count;
}

int dtProximityGrid::queryItems(float x, float z, float radius, uint16_t* ids, int maxIds) const
{
    if (m_Buckets == nullptr || maxIds <= 0)
        return 0;
    const int cx = cellOf(x);
    const int cy = cellOf(z);
    int count = cellItems(cx, cy, ids, maxIds);
    if (count >= maxIds)
        return maxIds;

    // Which sides of the own cell the circle reaches over.
    const float a = x - m_CellSize * static_cast<float>(cx);
    const float b = z - m_CellSize * static_cast<float>(cy);
    const float half = m_CellSize * 0.5f;
    const auto side = [&](float offset)
    { return radius < offset && offset < m_CellSize - radius ? 0 : (offset < half ? -1 : 1); };
    const int u = side(a);
    const int v = side(b);
    int cells[3][2];
    int cellCount = 0;
    if (u != 0 && v != 0)
    {
        const bool alongXFirst = std::fabs(a - half) > std::fabs(b - half);
        cells[cellCount][0] = alongXFirst ? cx + u : cx;
        cells[cellCount++][1] = alongXFirst ? cy : cy + v;
        cells[cellCount][0] = alongXFirst ? cx : cx + u;
        cells[cellCount++][1] = alongXFirst ? cy + v : cy;
        cells[cellCount][0] = cx + u;
        cells[cellCount++][1] = cy + v;
    }
    else if (u != 0 || v != 0)
    {
        cells[cellCount][0] = cx + u;
        cells[cellCount++][1] = cy + v;
    }

    const size_t scratchBytes = sizeof(uint16_t) * static_cast<size_t>(maxIds);
    constexpr size_t kStackBytes = 2000;
    uint16_t stackScratch[kStackBytes / sizeof(uint16_t)];
    uint16_t* scratch = 2 * static_cast<size_t>(maxIds) + 15 < kStackBytes
                            ? stackScratch
                            : static_cast<uint16_t*>(dtAlloc(scratchBytes));
    if (scratch == nullptr)
        return count;
    for (int c = 0; c < cellCount && count < maxIds; ++c)
    {
        const int found = cellItems(cells[c][0], cells[c][1], scratch, maxIds);
        for (int i = 0; i < found && count < maxIds; ++i)
        {
            bool known = false;
            for (int j = 0; j < count && !known; ++j)
                known = ids[j] == scratch[i];
            if (!known)
                ids[count++] = scratch[i];
        }
    }
    if (scratch != stackScratch)
        dtFree(scratch);
    return count;
}
