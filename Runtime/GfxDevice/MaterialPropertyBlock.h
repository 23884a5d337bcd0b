#pragma once

// Per-draw property overrides: named values of rows x columns floats (times
// an array size) at an offset into one float buffer.

#include <vector>

#include "Runtime/GfxDevice/FastPropertyName.h"

class MaterialPropertyBlock
{
public:
    struct Property
    {
        FastPropertyName name;
        int rows = 1;
        int columns = 1;
        int arraySize = 1;
        int offset = 0;  // in floats
    };

    void AddProperty(FastPropertyName name, int rows, int columns, int arraySize, const float* values);
    void AddFloat(FastPropertyName name, float value) { AddProperty(name, 1, 1, 1, &value); }
    void AddVector(FastPropertyName name, const float values[4]) { AddProperty(name, 1, 4, 1, values); }
    void AddMatrix(FastPropertyName name, const float values[16]) { AddProperty(name, 4, 4, 1, values); }
    // Keeps the storage for the next draw's values.
    void Clear()
    {
        m_Properties.clear();
        m_Buffer.clear();
    }
    const std::vector<Property>& GetProperties() const { return m_Properties; }
    const float* GetBufferBegin() const { return m_Buffer.data(); }

private:
    std::vector<Property> m_Properties;
    std::vector<float> m_Buffer;
};

inline void MaterialPropertyBlock::AddProperty(FastPropertyName name, int rows, int columns, int arraySize,
                                               const float* values)
{
    Property property;
    property.name = name;
    property.rows = rows;
    property.columns = columns;
    property.arraySize = arraySize;
    property.offset = static_cast<int>(m_Buffer.size());
    m_Properties.push_back(property);
    m_Buffer.insert(m_Buffer.end(), values, values + rows * columns * arraySize);
}
