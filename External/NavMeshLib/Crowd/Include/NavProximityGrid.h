#pragma once

#include <cstdint>

// A spatial hash of agent boxes, rebuilt every update, that tells which agents
// lie near a point. Its cells are about an agent wide, so a query looks at the
// point's own cell and at most the three neighbours the radius reaches into.
class dtProximityGrid
{
public:
    dtProximityGrid() = default;
    ~dtProximityGrid();
    dtProximityGrid(const dtProximityGrid&) = delete;
    dtProximityGrid& operator=(const dtProximityGrid&) = delete;

    bool init(int poolSize, float cellSize);
    void clear();
    // Items beyond the pool are dropped.
    void addItem(uint16_t id, float minx, float minz, float maxx, float maxz);
    // The radius must not exceed half a cell for the result to cover the circle.
    int queryItems(float x, float z, float radius, uint16_t* ids, int maxIds) const;

    float getCellSize() const { return m_CellSize; }
    const int* getBounds() const { return m_Bounds; }

private:
    struct Item
    {
        uint16_t id;
        int16_t x;
        int16_t y;
        uint16_t next;
    };
    static constexpr uint16_t kEnd = 0xFFFF;

    int hashOf(int x, int y) const;
    // Ids of the cell's items, at most maxIds.
    int cellItems(int x, int y, uint16_t* ids, int maxIds) const;
    int cellOf(float value) const;

    float m_CellSize = 0;
    float m_InvCellSize = 0;
    Item* m_Pool = nullptr;
    int m_PoolHead = 0;
    int m_PoolSize = 0;
    uint16_t* m_Buckets = nullptr;
    int m_BucketCount = 0;
    int m_Bounds[4] = {0, 0, 0, 0};
};
