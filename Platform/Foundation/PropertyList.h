#pragma once

// Property lists in their XML form: dict, array, string, integer, real,
// true and false, data (base64) and date (ISO 8601, UTC). Info.plist, device
// profiles, the user defaults file and notification payloads use it. In
// memory a number keeps the width it was made with, as its type code says:
// 'c' a boolean, 'i' 32 and 'q' 64 bits whole, 'f' single and 'd' double
// precision; the file form knows only integer and real.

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
    using Data = std::vector<uint8_t>;
    struct Date
    {
        double secondsSinceReferenceDate = 0.0; // since 2001-01-01 00:00:00 UTC
        bool operator==(const Date&) const = default;
    };

    PropertyListValue() = default;
    PropertyListValue(std::string text) : m_Value(std::move(text)) {}
    PropertyListValue(const char* text) : m_Value(std::string(text)) {}
    PropertyListValue(int32_t number) : m_Value(number) {}
    PropertyListValue(int64_t number) : m_Value(number) {}
    PropertyListValue(float number) : m_Value(number) {}
    PropertyListValue(double number) : m_Value(number) {}
    PropertyListValue(bool flag) : m_Value(flag) {}
    PropertyListValue(Array items) : m_Value(std::move(items)) {}
    PropertyListValue(Dictionary entries) : m_Value(std::move(entries)) {}
    PropertyListValue(Data bytes) : m_Value(std::move(bytes)) {}
    PropertyListValue(Date date) : m_Value(date) {}

    bool IsString() const { return std::holds_alternative<std::string>(m_Value); }
    bool IsInteger() const { return std::holds_alternative<int64_t>(m_Value) || std::holds_alternative<int32_t>(m_Value); }
    bool IsReal() const { return std::holds_alternative<double>(m_Value) || std::holds_alternative<float>(m_Value); }
    bool IsBool() const { return std::holds_alternative<bool>(m_Value); }
    bool IsArray() const { return std::holds_alternative<Array>(m_Value); }
    bool IsDictionary() const { return std::holds_alternative<Dictionary>(m_Value); }
    bool IsData() const { return std::holds_alternative<Data>(m_Value); }
    bool IsDate() const { return std::holds_alternative<Date>(m_Value); }
    // 'c', 'i', 'q', 'f' or 'd' for a number, 0 for anything else.
    char NumberTypeCode() const;

    // Each accessor answers the fallback when the value has another type.
    const std::string& AsString(const std::string& fallback = EmptyString()) const;
    int64_t AsInteger(int64_t fallback = 0) const;
    double AsReal(double fallback = 0.0) const;
    bool AsBool(bool fallback = false) const;
    const Array& AsArray() const;
    const Dictionary& AsDictionary() const;
    const Data& AsData() const;
    Date AsDate() const;

    // The entry of a dictionary, or null when this is no dictionary or lacks the key.
    const PropertyListValue* Find(const std::string& key) const;

    bool operator==(const PropertyListValue& other) const = default;

private:
    static const std::string& EmptyString();

    std::variant<std::monostate, std::string, int64_t, double, bool, Array, Dictionary, int32_t, float, Data, Date> m_Value;
};

// Reads the top-level value of an XML property list. False, with the reason
// on stderr, when the file is missing or is not a well-formed property list.
bool ReadPropertyListFile(const std::string& path, PropertyListValue& result);
bool ParsePropertyList(const std::string& xmlText, PropertyListValue& result);

// The XML text of a property list holding the value.
std::string FormatPropertyList(const PropertyListValue& value);
