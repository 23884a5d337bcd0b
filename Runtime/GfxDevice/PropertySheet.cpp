#include "Runtime/GfxDevice/PropertySheet.h"

#include <initializer_list>

namespace Vantrel
{
void PropertySheet::Clear()
{
    m_TexEnvs.clear();
    m_Vectors.clear();
    m_Matrices.clear();
}

PropertySheet& PropertySheet::GetGlobal()
{
    static PropertySheet global;
    return global;
}

const TexEnv* PropertySheet::LookupTexEnv(const PropertySheet* sheet, FastPropertyName name, int dimension)
{
    for (const PropertySheet* candidate : std::initializer_list<const PropertySheet*>{sheet, &GetGlobal()})
    {
        if (candidate == nullptr)
            continue;
        auto found = candidate->m_TexEnvs.find(name);
        if (found == candidate->m_TexEnvs.end())
            continue;
        if (dimension == kTexDimAny || found->second.dimension == dimension)
            return &found->second;
        return nullptr;
    }
    return nullptr;
}

Vector4f PropertySheet::LookupVector(const PropertySheet* sheet, FastPropertyName name)
{
    for (const PropertySheet* candidate : std::initializer_list<const PropertySheet*>{sheet, &GetGlobal()})
    {
        if (candidate == nullptr)
            continue;
        auto found = candidate->m_Vectors.find(name);
        if (found != candidate->m_Vectors.end())
            return found->second;
    }
    return Vector4f(0.0f, 0.0f, 0.0f, 0.0f);
}

Matrix4x4f PropertySheet::LookupMatrix(const PropertySheet* sheet, FastPropertyName name)
{
    for (const PropertySheet* candidate : std::initializer_list<const PropertySheet*>{sheet, &GetGlobal()})
    {
        if (candidate == nullptr)
            continue;
        auto found = candidate->m_Matrices.find(name);
        if (found != candidate->m_Matrices.end())
            return found->second;
    }
    Matrix4x4f identity;
    identity.SetIdentity();
    return identity;
}
}
