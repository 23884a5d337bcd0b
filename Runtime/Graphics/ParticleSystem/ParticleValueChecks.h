#pragma once

// A start value, rate or time that is not a finite number would spread to
// every particle it reaches. Stored ones are replaced, script ones refused,
// and either is said so.

#include <string>
#include <type_traits>
#include <vector>

#include "Runtime/Animation/AnimationCurve.h"
#include "Runtime/Serialize/SerializeTraits.h"
#include "Runtime/Serialize/TransferBase.h"

// owner names the kind of component: "particle system", "particle emitter".

// value when finite; else fallback, with a message naming the stored field.
float FiniteStoredValue(float value, float fallback, const char* owner, const char* name);

// Whether a script's value for the named setting or call is finite; a message when not.
bool IsFiniteScriptValue(float value, const char* owner, const char* name);

template<class T> inline constexpr bool kIsStoredCurve = false;
template<class T> inline constexpr bool kIsStoredCurve<AnimationCurve<T>> = true;

// Visits the floats of a record in the order and under the names its Transfer
// routine gives them. Collecting, it keeps each value; checking, it replaces
// every value that is not finite by the collected one at the same place (0
// inside a list, whose length may differ) with FiniteStoredValue's message.
// Curve keys are left to the curves: a stepped key's slopes are infinite.
class StoredFloatCheck : public TransferBase
{
public:
    StoredFloatCheck(const char* owner, std::vector<float>* collected, const std::vector<float>* fallbacks)
        : m_Owner(owner), m_Collected(collected), m_Fallbacks(fallbacks)
    {
    }

    template<class T>
    void Transfer(T& data, const char* name, uint32_t = 0);
    template<class T>
    void TransferWithTypeString(T& data, const char* name, const char*, uint32_t metaFlags = 0)
    {
        Transfer(data, name, metaFlags);
    }
    template<class Container>
    void TransferSTLStyleArray(Container& data, uint32_t = 0)
    {
        ++m_ListDepth;
        for (auto& element : data)
            Transfer(element, "data");
        --m_ListDepth;
    }
    template<class Container>
    void TransferSTLStyleMap(Container&, uint32_t = 0) {}
    void TransferTypeless(unsigned*, const char*, uint32_t = 0) {}
    void TransferTypelessData(unsigned, const void*, uint32_t = 0) {}
    void TransferPPtrInstanceID(int&) {}
    void Align() {}

private:
    void Visit(float& value);

    const char* m_Owner;
    std::vector<float>* m_Collected;
    const std::vector<float>* m_Fallbacks;
    std::vector<const char*> m_Path;
    size_t m_Index = 0;
    int m_ListDepth = 0;
};

template<class T>
void StoredFloatCheck::Transfer(T& data, const char* name, uint32_t)
{
    if constexpr (std::is_same_v<T, float>)
    {
        m_Path.push_back(name);
        Visit(data);
        m_Path.pop_back();
    }
    else if constexpr (!BasicSerializeType<T> && !kIsStoredCurve<T> && !std::is_same_v<T, std::string>)
    {
        m_Path.push_back(name);
        SerializeTraits<T>::Transfer(data, *this);
        m_Path.pop_back();
        // Curves keep the constant folded into a derived form.
        if constexpr (requires { data.BuildPolynomials(); })
            data.BuildPolynomials();
    }
}

// Replaces the floats of loaded that are not finite by those of a record as
// it is made; records are named by their field names below the one given.
template<class Record, class TransferRoutine>
void ReplaceNonFiniteFields(Record& loaded, Record& defaults, const char* owner, TransferRoutine transferFields)
{
    std::vector<float> fallbacks;
    StoredFloatCheck collect(owner, &fallbacks, nullptr);
    transferFields(defaults, collect);
    StoredFloatCheck check(owner, nullptr, &fallbacks);
    transferFields(loaded, check);
}
