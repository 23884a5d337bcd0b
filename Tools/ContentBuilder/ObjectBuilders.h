#pragma once

// The content builder's builders for the engine's own classes.

#include <initializer_list>
#include <limits>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Runtime/Math/Color.h"
#include "Runtime/Math/Vector3.h"

#include "Runtime/BaseClasses/PPtr.h"

#include "Tools/ContentBuilder/ContentBuilder.h"

void RegisterEngineObjectBuilders(std::map<int, ObjectBuilderFunction>& builders);

// Helpers for builders: optional fields of a description, checked for type.
bool ReadOptionalString(const nlohmann::json& description, const char* key, std::string& value, std::string& error);
bool ReadOptionalInt(const nlohmann::json& description, const char* key, int64_t& value, std::string& error);
bool ReadOptionalBool(const nlohmann::json& description, const char* key, bool& value, std::string& error);
bool ReadOptionalFloat(const nlohmann::json& description, const char* key, float& value, std::string& error);
// An array of count numbers.
bool ReadOptionalFloats(const nlohmann::json& description, const char* key, float* values, size_t count,
                        std::string& error);

using RecordFields = std::initializer_list<std::pair<const char*, float*>>;

// The named numbers of an object-valued key, each left as it was when absent.
inline bool ReadRecordFields(const nlohmann::json& description, const char* key, RecordFields fields, std::string& error)
{
    if (!description.contains(key))
        return true;
    const nlohmann::json& value = description[key];
    if (!value.is_object())
    {
        error = std::string("\"") + key + "\" must be an object";
        return false;
    }
    for (const auto& [name, field] : fields)
        if (!ReadOptionalFloat(value, name, *field, error))
            return false;
    return true;
}

// An array of rows of columns numbers each, appended to rows.
bool ReadNumberRows(const nlohmann::json& description, const char* key, size_t columns,
                    std::vector<std::vector<float>>& rows, std::string& error);

// A reference, left unchanged when the key is absent.
template<class T>
bool ReadReference(const nlohmann::json& description, const char* key, ContentBuildContext& context, PPtr<T>& out,
                   std::string& error)
{
    if (!description.contains(key))
        return true;
    int instanceID = 0;
    if (!context.ResolveReference(description[key], instanceID, error))
        return false;
    out = PPtr<T>(instanceID);
    return true;
}

// An array of references, appended as instance IDs; nothing when the key is absent.
bool ReadReferences(const nlohmann::json& description, const char* key, ContentBuildContext& context,
                    std::vector<int>& instanceIDs, std::string& error);

template<class T>
bool ReadReferences(const nlohmann::json& description, const char* key, ContentBuildContext& context,
                    std::vector<PPtr<T>>& references, std::string& error)
{
    std::vector<int> instanceIDs;
    if (!ReadReferences(description, key, context, instanceIDs, error))
        return false;
    for (int instanceID : instanceIDs)
        references.emplace_back(instanceID);
    return true;
}

// Each optional key, when present, goes through the class's own setter.
template<class Owner>
bool ApplyVector(const nlohmann::json& description, const char* key, Owner& owner,
                 void (Owner::*setter)(const Vector3f&), std::string& error)
{
    float xyz[3] = {};
    if (!description.contains(key))
        return true;
    if (!ReadOptionalFloats(description, key, xyz, 3, error))
        return false;
    (owner.*setter)(Vector3f(xyz[0], xyz[1], xyz[2]));
    return true;
}

template<class Owner>
bool ApplyBool(const nlohmann::json& description, const char* key, Owner& owner, void (Owner::*setter)(bool),
               std::string& error)
{
    bool value = false;
    if (!description.contains(key))
        return true;
    if (!ReadOptionalBool(description, key, value, error))
        return false;
    (owner.*setter)(value);
    return true;
}

template<class Owner>
bool ApplyFloat(const nlohmann::json& description, const char* key, Owner& owner, void (Owner::*setter)(float),
                std::string& error)
{
    if (!description.contains(key))
        return true;
    const nlohmann::json& value = description[key];
    if (!value.is_number())
    {
        error = std::string("\"") + key + "\" must be a number";
        return false;
    }
    (owner.*setter)(value.get<float>());
    return true;
}

template<class Owner>
bool ApplyColor(const nlohmann::json& description, const char* key, Owner& owner,
                void (Owner::*setter)(const ColorRGBAf&), std::string& error)
{
    float rgba[4] = {};
    if (!description.contains(key))
        return true;
    if (!ReadOptionalFloats(description, key, rgba, 4, error))
        return false;
    (owner.*setter)(ColorRGBAf(rgba[0], rgba[1], rgba[2], rgba[3]));
    return true;
}

template<class Owner, class Value>
bool ApplyInt(const nlohmann::json& description, const char* key, Owner& owner, void (Owner::*setter)(Value),
              std::string& error)
{
    int64_t value = 0;
    if (!description.contains(key))
        return true;
    if (!ReadOptionalInt(description, key, value, error))
        return false;
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<uint32_t>::max())
    {
        error = std::string("\"") + key + "\" is out of range";
        return false;
    }
    (owner.*setter)(static_cast<Value>(value));
    return true;
}
