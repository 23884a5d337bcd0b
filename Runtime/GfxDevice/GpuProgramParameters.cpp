#include "Runtime/GfxDevice/GpuProgramParameters.h"

#include <algorithm>
#include <string>

namespace
{
constexpr int kPreparedVectorBytes = 16;
constexpr int kPreparedMatrixBytes = 64;
constexpr int kPreparedTextureBytes = 80;

template <class Record>
bool NameLess(const Record& a, const Record& b)
{
    return a.name < b.name;
}
}

void GpuProgramParameters::AddVectorParam(int location, int dimension, FastPropertyName name)
{
    ValueParameter param;
    param.name = name;
    param.index = location;
    param.rowCount = 1;
    param.colCount = static_cast<uint8_t>(dimension);
    m_ValueParams.push_back(param);
    m_State = kStateDirty;
    m_PreparedDataSize += kPreparedVectorBytes;
}

bool GpuProgramParameters::AddMatrixParam(int location, const char* name, int rows, int columns)
{
    int builtin = 0;
    if (FindBuiltinDeviceMatrixParam(name, builtin))
    {
        BuiltinMatrixParam& entry = m_BuiltinMatrixParams[builtin];
        entry.gpuIndex = location;
        entry.rows = static_cast<int16_t>(rows);
        entry.cols = static_cast<int16_t>(columns);
        return true;
    }
    ValueParameter param;
    param.name = FastPropertyName(name);
    param.index = location;
    param.rowCount = static_cast<uint8_t>(rows);
    param.colCount = static_cast<uint8_t>(columns);
    m_ValueParams.push_back(param);
    m_State = kStateDirty;
    m_PreparedDataSize += kPreparedMatrixBytes;
    return false;
}

void GpuProgramParameters::AddTextureParam(FastPropertyName name, int unit, int dimension)
{
    m_TextureParams.push_back({name, unit, dimension});
    m_PreparedDataSize += kPreparedTextureBytes;
}

void GpuProgramParameters::Finalize()
{
    if (m_State != kStateDirty)
        return;
    std::stable_sort(m_ValueParams.begin(), m_ValueParams.end(), NameLess<ValueParameter>);
    m_VectorParams.clear();
    m_MatrixParams.clear();
    for (size_t i = 0; i < m_ValueParams.size(); ++i)
    {
        std::vector<NameIndex>& list = m_ValueParams[i].rowCount == 1 ? m_VectorParams : m_MatrixParams;
        list.push_back({m_ValueParams[i].name, static_cast<int>(i)});
    }
    std::stable_sort(m_VectorParams.begin(), m_VectorParams.end(), NameLess<NameIndex>);
    std::stable_sort(m_MatrixParams.begin(), m_MatrixParams.end(), NameLess<NameIndex>);
    m_State = kStateFinalized;
}

const GpuProgramParameters::ValueParameter* GpuProgramParameters::FindInList(const std::vector<NameIndex>& list,
                                                                               FastPropertyName name)
{
    for (const NameIndex& entry : list)
    {
        if (entry.name == name)
            return &m_ValueParams[entry.valueIndex];
    }
    return nullptr;
}

const GpuProgramParameters::ValueParameter* GpuProgramParameters::FindVectorParam(FastPropertyName name)
{
    Finalize();
    return FindInList(m_VectorParams, name);
}

const GpuProgramParameters::ValueParameter* GpuProgramParameters::FindMatrixParam(FastPropertyName name)
{
    Finalize();
    return FindInList(m_MatrixParams, name);
}

namespace
{
template <class AddOne>
void RegisterUniformElements(unsigned program, GetUniformLocationFunction getLocation, int location,
                             int elementCount, const char* name, AddOne addOne)
{
    if (elementCount <= 1)
    {
        addOne(location, name);
        return;
    }
    for (int element = 0; element < elementCount; ++element)
    {
        const std::string number = std::to_string(element);
        const std::string glName = std::string(name) + "[" + number + "]";
        const std::string paramName = std::string(name) + number;
        addOne(getLocation(program, glName.c_str()), paramName.c_str());
    }
}
}

void RegisterVectorUniform(GpuProgramParameters& params, unsigned program, GetUniformLocationFunction getLocation,
                           int dimension, int location, int elementCount, const char* name)
{
    RegisterUniformElements(program, getLocation, location, elementCount, name,
                            [&](int elementLocation, const char* elementName) {
                                params.AddVectorParam(elementLocation, dimension, elementName);
                            });
}

void RegisterMatrixUniform(GpuProgramParameters& params, unsigned program, GetUniformLocationFunction getLocation,
                           int rows, int columns, int location, int elementCount, const char* name)
{
    RegisterUniformElements(program, getLocation, location, elementCount, name,
                            [&](int elementLocation, const char* elementName) {
                                params.AddMatrixParam(elementLocation, elementName, rows, columns);
                            });
}
