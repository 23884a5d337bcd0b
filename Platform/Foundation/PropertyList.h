#pragma once

// Property lists in their XML form: dict, array, string, integer, real,
// true and false. Info.plist, device profiles and the user defaults file use it.

#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

class PropertyListValue
{
public:
    using Array = std::vector<PropertyListValue>;
    using Dictionary = std::map<std::string, PropertyListValue>;

    PropertyListValue() = default;
    PropertyListValue(std::string text) : m_Value(std::move(text)) {}
    PropertyListValue(const char* text) : m_Value(std::string(text)) {}
    PropertyListValue(int64_t number) : m_Value(number) {}
    PropertyListValue(double number) : m_Value(number) {}
    PropertyListValue(bool flag) : m_Value(flag) {}
    PropertyListValue(Array items) : m_Value(std::move(items)) {}
    PropertyListValue(Dictionary entries) : m_Value(std::move(entries)) {}

    bool IsString() const { return std::holds_alternative<std::string>(m_Value); }
    bool IsInteger() const { return std::holds_alternative<int64_t>(m_Value); }
    bool IsReal() const { return std::holds_alternative<double>(m_Value); }
    bool IsBool() const { return std::holds_alternative<bool>(m_Value); }
    bool IsArray() const { return std::holds_alternative<Array>(m_Value); }
    bool IsDictionary() const { return std::holds_alternative<Dictionary>(m_Value); }

    // Each accessor answers the fallback when the value has another type.
    const std::string& AsString(const std::string& fallback = EmptyString()) const;
    int64_t AsInteger(int64_t fallback = 0) const;
    double AsReal(double fallback = 0.0) const;
    bool AsBool(bool fallback = false) const;
    const Array& AsArray() const;
    const Dictionary& AsDictionary() const;

    // The entry of a dictionary, or null when this is no dictionary or lacks the key.
    const PropertyListValue* Find(const std::string& key) const;

    bool operator==(const PropertyListValue& other) const = default;

private:
    static const std::string& EmptyString();

    std::variant<std::monostate, std::string, int64_t, double, bool, Array, Dictionary> m_Value;
};

// Reads the top-level value of an XML property list. False, with the reason
// on stderr, when the file is missing or is not a well-formed property list.
bool ReadPropertyListFile(const std::string& path, PropertyListValue& result);
bool ParsePropertyList(const std::string& xmlText, PropertyListValue& result);

// The XML text of a property list holding the value.
std::string FormatPropertyList(const PropertyListValue& value);
