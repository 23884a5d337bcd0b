#include "Platform/PhysicsKit/HeightFieldKit.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace PhysicsKit
{
namespace
{
int16_t ClampedHeight(const uint8_t* sample)
{
    HeightFieldSample value;
    std::memcpy(&value, sample, sizeof(value));
    return std::clamp<int16_t>(value.height, 0, HeightField::kMaxHeight);
}
}

bool HeightField::loadFromDesc(const HeightFieldDesc& desc)
{
    if (desc.nbRows < 2 || desc.nbColumns < 2 || desc.samples == nullptr || desc.sampleStride < sizeof(HeightFieldSample))
        return false;
    m_Rows = desc.nbRows;
    m_Columns = desc.nbColumns;
    m_Heights.assign(static_cast<size_t>(m_Rows) * m_Columns, 0);
    const auto* bytes = static_cast<const uint8_t*>(desc.samples);
    for (uint32_t row = 0; row < m_Rows; ++row)
        for (uint32_t column = 0; column < m_Columns; ++column)
            m_Heights[static_cast<size_t>(column) * m_Rows + row] =
                ClampedHeight(bytes + (static_cast<size_t>(row) * m_Columns + column) * desc.sampleStride);
    return true;
}

bool HeightField::modifySamples(uint32_t firstRow, uint32_t firstColumn, uint32_t rows, uint32_t columns,
                                uint32_t stride, const void* samples)
{
    if (firstRow > m_Rows || rows > m_Rows - firstRow || firstColumn > m_Columns || columns > m_Columns - firstColumn ||
        (rows > 0 && columns > 0 && (samples == nullptr || stride < columns * sizeof(HeightFieldSample))))
        return false;
    const auto* bytes = static_cast<const uint8_t*>(samples);
    for (uint32_t row = 0; row < rows; ++row)
        for (uint32_t column = 0; column < columns; ++column)
            m_Heights[static_cast<size_t>(firstColumn + column) * m_Rows + firstRow + row] =
                ClampedHeight(bytes + static_cast<size_t>(row) * stride + column * sizeof(HeightFieldSample));
    return true;
}

HeightField* createHeightField(const HeightFieldDesc& desc)
{
    auto field = std::make_unique<HeightField>();
    return field->loadFromDesc(desc) ? field.release() : nullptr;
}

void releaseHeightField(HeightField& field)
{
    delete &field;
}
} // namespace PhysicsKit
