#pragma once

// The named shader properties a material (or the global sheet) holds, as far
// as the fixed-function device reads them: texture environments, vectors and
// matrices, looked up in a material's sheet first, then in the global sheet.

#include <map>

#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/TexEnv.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Vector4.h"

namespace Vantrel
{
class PropertySheet
{
public:
    void SetTexEnv(FastPropertyName name, const TexEnv& env) { m_TexEnvs[name] = env; }
    void SetVector(FastPropertyName name, const Vector4f& value) { m_Vectors[name] = value; }
    void SetMatrix(FastPropertyName name, const Matrix4x4f& value) { m_Matrices[name] = value; }
    void Clear();

    // The given sheet (may be null), then the global sheet; null when neither
    // has the name or its dimension differs (kTexDimAny matches all).
    static const TexEnv* LookupTexEnv(const PropertySheet* sheet, FastPropertyName name, int dimension);
    // Zero when neither sheet has the name.
    static Vector4f LookupVector(const PropertySheet* sheet, FastPropertyName name);
    // Identity when neither sheet has the name.
    static Matrix4x4f LookupMatrix(const PropertySheet* sheet, FastPropertyName name);

    // The sheet used when no material sheet is bound.
    static PropertySheet& GetGlobal();

private:
    std::map<FastPropertyName, TexEnv> m_TexEnvs;
    std::map<FastPropertyName, Vector4f> m_Vectors;
    std::map<FastPropertyName, Matrix4x4f> m_Matrices;
};
}
