#pragma once

// The uniforms one compiled program variant declares (value parameters,
// textures, built-in device matrices) and where they live, so the device
// and the shader system can feed them.

#include <cstdint>
#include <vector>

#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/FastPropertyName.h"

struct BuiltinMatrixParam
{
    int gpuIndex = -1;  // uniform location; -1: the program does not use it
    int16_t rows = 0;
    int16_t cols = 0;
};

class GpuProgramParameters
{
public:
    struct ValueParameter
    {
        FastPropertyName name;
        int index = -1;  // uniform location
        int arraySize = 1;
        uint8_t rowCount = 1;
        uint8_t colCount = 1;
    };
    struct TextureParameter
    {
        FastPropertyName name;
        int index = 0;  // texture unit
        int dimension = 0;
    };
    struct NameIndex
    {
        FastPropertyName name;
        int valueIndex = 0;
    };

    void AddVectorParam(int location, int dimension, FastPropertyName name);
    void AddVectorParam(int location, int dimension, const char* name) { AddVectorParam(location, dimension, FastPropertyName(name)); }
    // True when the name is a built-in device matrix: its entry of the
    // built-in table is filled and no parameter is added.
    bool AddMatrixParam(int location, const char* name, int rows, int columns);
    void AddTextureParam(FastPropertyName name, int unit, int dimension);

    const ValueParameter* FindVectorParam(FastPropertyName name);
    const ValueParameter* FindMatrixParam(FastPropertyName name);

    // Sorts the value parameters by name and rebuilds both lookup lists;
    // only when parameters were added since the last time.
    void Finalize();

    const std::vector<ValueParameter>& GetValueParams() { Finalize(); return m_ValueParams; }
    const std::vector<TextureParameter>& GetTextureParams() const { return m_TextureParams; }
    const BuiltinMatrixParam* GetBuiltinMatrixParams() const { return m_BuiltinMatrixParams; }
    BuiltinMatrixParam* GetBuiltinMatrixParams() { return m_BuiltinMatrixParams; }
    int GetPreparedDataSize() const { return m_PreparedDataSize; }

private:
    enum State
    {
        kStateEmpty = 0,
        kStateDirty = 1,
        kStateFinalized = 2
    };

    const ValueParameter* FindInList(const std::vector<NameIndex>& list, FastPropertyName name);

    std::vector<ValueParameter> m_ValueParams;
    std::vector<NameIndex> m_VectorParams;
    std::vector<NameIndex> m_MatrixParams;
    std::vector<TextureParameter> m_TextureParams;
    BuiltinMatrixParam m_BuiltinMatrixParams[kShaderMatCount];
    int m_PreparedDataSize = 0;
    State m_State = kStateEmpty;
};

// The GL entry point a program's uniform locations are asked from.
typedef int (*GetUniformLocationFunction)(unsigned program, const char* name);

// Registers a GLSL uniform: an element count of 0 or 1 under its own name
// and location; a larger count one parameter per element i, with the
// location of "name[i]" asked from GL and the name with i appended
// ("colour10" for element 10).
void RegisterVectorUniform(GpuProgramParameters& params, unsigned program, GetUniformLocationFunction getLocation,
                           int dimension, int location, int elementCount, const char* name);
void RegisterMatrixUniform(GpuProgramParameters& params, unsigned program, GetUniformLocationFunction getLocation,
                           int rows, int columns, int location, int elementCount, const char* name);
