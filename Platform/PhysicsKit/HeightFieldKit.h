#pragma once

// The kit's height fields: a grid of rows (x) by columns (z) of 4-byte
// samples (a 16-bit height, then two 7-bit material bytes, the first with
// the tessellation flag in bit 7), as the engine hands them over. Shapes of
// a height field share its heights and see block updates at once. The hole
// material and the convex-edge threshold have no meaning on this kit; every
// cell is split along its diagonal from (x, z) to (x + 1, z + 1).

#include <cstdint>
#include <vector>

namespace PhysicsKit
{
struct HeightFieldSample
{
    int16_t height;
    uint8_t materialIndex0;
    uint8_t materialIndex1;
};
static_assert(sizeof(HeightFieldSample) == 4);

struct HeightFieldDesc
{
    uint32_t nbRows = 0;
    uint32_t nbColumns = 0;
    uint32_t sampleStride = sizeof(HeightFieldSample);
    // Row x, column z at x * nbColumns + z.
    const void* samples = nullptr;
    float verticalExtent = 0.0f;
    float thickness = 0.0f;
    float convexEdgeThreshold = 0.0f;
    uint32_t flags = 0;
};

class HeightField
{
public:
    // The samples' heights, which must lie in 0..kMaxHeight.
    static constexpr int kMaxHeight = 32766;

    // False, leaving the field as it was, for an empty grid or no samples.
    bool loadFromDesc(const HeightFieldDesc& desc);
    // Replaces rows firstRow.. and columns firstColumn.. with the block, whose rows lie stride bytes apart;
    // false, changing nothing, when the block does not lie inside the field.
    bool modifySamples(uint32_t firstRow, uint32_t firstColumn, uint32_t rows, uint32_t columns, uint32_t stride,
                       const void* samples);
    uint32_t getNbRows() const { return m_Rows; }
    uint32_t getNbColumns() const { return m_Columns; }
    int16_t getHeight(uint32_t row, uint32_t column) const { return m_Heights[column * m_Rows + row]; }
    // Column-major for the kit: column z holds rows x = 0.. one after another.
    const int16_t* heights() const { return m_Heights.data(); }

private:
    uint32_t m_Rows = 0;
    uint32_t m_Columns = 0;
    std::vector<int16_t> m_Heights;
};

// Null for a description loadFromDesc refuses.
HeightField* createHeightField(const HeightFieldDesc& desc);
void releaseHeightField(HeightField& field);
} // namespace PhysicsKit
