#include "Runtime/Graphics/ParticleSystem/ParticleValueChecks.h"

#include <cmath>

#include "Runtime/Utilities/LogAssert.h"

float FiniteStoredValue(float value, float fallback, const char* owner, const char* name)
{
    if (std::isfinite(value))
        return value;
    ErrorStringMsg("A %s's stored %s is not a finite number; it is taken as %g.", owner, name, fallback);
    return fallback;
}

bool IsFiniteScriptValue(float value, const char* owner, const char* name)
{
    if (std::isfinite(value))
        return true;
    ErrorStringMsg("A %s takes only a finite number for %s; the call is ignored.", owner, name);
    return false;
}

void StoredFloatCheck::Visit(float& value)
{
    const size_t index = m_Index;
    if (m_ListDepth == 0)
        ++m_Index;
    if (m_Collected != nullptr)
    {
        if (m_ListDepth == 0)
            m_Collected->push_back(value);
        return;
    }
    if (std::isfinite(value))
        return;
    // The constant of a curve record is the record's own value.
    std::string name;
    for (size_t i = 0; i < m_Path.size(); ++i)
    {
        const bool last = i + 1 == m_Path.size();
        if (last && i > 0 && std::string(m_Path[i]) == "scalar")
            break;
        if (!name.empty())
            name += '.';
        name += m_Path[i];
    }
    const bool aligned = m_ListDepth == 0 && m_Fallbacks != nullptr && index < m_Fallbacks->size();
    value = FiniteStoredValue(value, aligned ? (*m_Fallbacks)[index] : 0.0f, m_Owner, name.c_str());
}
