#include "Platform/Foundation/PropertyList.h"

#include "Platform/Foundation/XmlNesting.h"

#include <iconv.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <openssl/evp.h>
#include <tinyxml.h>

const std::string& PropertyListValue::EmptyString()
{
    static const std::string empty;
    return empty;
}

const std::string& PropertyListValue::AsString(const std::string& fallback) const
{
    const std::string* text = std::get_if<std::string>(&m_Value);
    return text ? *text : fallback;
}

int64_t PropertyListValue::AsInteger(int64_t fallback) const
{
    if (const int32_t* number = std::get_if<int32_t>(&m_Value))
        return *number;
    const int64_t* number = std::get_if<int64_t>(&m_Value);
    return number ? *number : fallback;
}

double PropertyListValue::AsReal(double fallback) const
{
    if (const double* number = std::get_if<double>(&m_Value))
        return *number;
    if (const float* number = std::get_if<float>(&m_Value))
        return *number;
    if (IsInteger())
        return static_cast<double>(AsInteger());
    return fallback;
}

char PropertyListValue::NumberTypeCode() const
{
    if (IsBool())
        return 'c';
    if (std::holds_alternative<int32_t>(m_Value))
        return 'i';
    if (std::holds_alternative<int64_t>(m_Value))
        return 'q';
    if (std::holds_alternative<float>(m_Value))
        return 'f';
    return std::holds_alternative<double>(m_Value) ? 'd' : 0;
}

const PropertyListValue::Data& PropertyListValue::AsData() const
{
    static const Data empty;
    const Data* bytes = std::get_if<Data>(&m_Value);
    return bytes ? *bytes : empty;
}

PropertyListValue::Date PropertyListValue::AsDate() const
{
    const Date* date = std::get_if<Date>(&m_Value);
    return date ? *date : Date();
}

bool PropertyListValue::AsBool(bool fallback) const
{
    const bool* flag = std::get_if<bool>(&m_Value);
    return flag ? *flag : fallback;
}

const PropertyListValue::Array& PropertyListValue::AsArray() const
{
    static const Array empty;
    const Array* items = std::get_if<Array>(&m_Value);
    return items ? *items : empty;
}

const PropertyListValue::Dictionary& PropertyListValue::AsDictionary() const
{
    static const Dictionary empty;
    const Dictionary* entries = std::get_if<Dictionary>(&m_Value);
    return entries ? *entries : empty;
}

const PropertyListValue* PropertyListValue::Find(const std::string& key) const
{
    const Dictionary* entries = std::get_if<Dictionary>(&m_Value);
    if (!entries)
        return nullptr;
    const auto found = entries->find(key);
    return found == entries->end() ? nullptr : &found->second;
}

namespace
{
// The text node itself, not its C string: a NUL (written as a character
// reference) is part of the text.
std::string ElementText(const TiXmlElement& element)
{
    const TiXmlNode* child = element.FirstChild();
    const TiXmlText* text = child ? child->ToText() : nullptr;
    return text ? text->ValueStr() : std::string();
}

bool ParseWholeInteger(const std::string& text, int64_t& result)
{
    if (text.empty())
        return false;
    errno = 0;
    char* end = nullptr;
    const long long number = std::strtoll(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0')
        return false;
    result = number;
    return true;
}

bool ParseWholeReal(const std::string& text, double& result)
{
    if (text.empty())
        return false;
    char* end = nullptr;
    result = std::strtod(text.c_str(), &end);
    return *end == '\0';
}

// White space between the groups is allowed, as editors wrap long data.
bool DecodeBase64(const std::string& text, PropertyListValue::Data& bytes)
{
    std::string packed;
    for (const char character : text)
        if (!std::isspace(static_cast<unsigned char>(character)))
            packed.push_back(character);
    if (packed.size() % 4 != 0)
        return false;
    bytes.resize(packed.size() / 4 * 3);
    const int decoded = EVP_DecodeBlock(bytes.data(), reinterpret_cast<const unsigned char*>(packed.data()),
                                        static_cast<int>(packed.size()));
    if (decoded < 0)
        return false;
    // The decoder counts the padding as zero bytes.
    size_t padding = 0;
    while (padding < 2 && padding < packed.size() && packed[packed.size() - 1 - padding] == '=')
        ++padding;
    bytes.resize(static_cast<size_t>(decoded) - padding);
    return true;
}

std::string EncodeBase64(const PropertyListValue::Data& bytes)
{
    std::string text((bytes.size() + 2) / 3 * 4 + 1, '\0');
    const int length = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), bytes.data(),
                                       static_cast<int>(bytes.size()));
    text.resize(static_cast<size_t>(length));
    return text;
}

constexpr std::chrono::sys_days kReferenceDay{std::chrono::year(2001) / 1 / 1};

// "YYYY-MM-DDTHH:MM:SSZ", in UTC.
bool ParseDate(const std::string& text, PropertyListValue::Date& date)
{
    int year = 0;
    unsigned month = 0, day = 0, hour = 0, minute = 0, second = 0;
    int consumed = 0;
    if (std::sscanf(text.c_str(), "%4d-%2u-%2uT%2u:%2u:%2uZ%n", &year, &month, &day, &hour, &minute, &second,
                    &consumed) != 6 ||
        static_cast<size_t>(consumed) != text.size() || hour > 23 || minute > 59 || second > 59)
        return false;
    const std::chrono::year_month_day calendarDay{std::chrono::year(year), std::chrono::month(month),
                                                  std::chrono::day(day)};
    if (!calendarDay.ok())
        return false;
    const auto seconds = std::chrono::sys_days(calendarDay) - kReferenceDay + std::chrono::hours(hour) +
                         std::chrono::minutes(minute) + std::chrono::seconds(second);
    date.secondsSinceReferenceDate = static_cast<double>(std::chrono::duration_cast<std::chrono::seconds>(seconds).count());
    return true;
}

// Whole seconds: the file form has no fractions. Outside the years 0 to 9999
// the date is clamped to them.
std::string FormatDate(PropertyListValue::Date date)
{
    constexpr double kFirst = -63145526400.0; // 0000-01-01 from 2001-01-01
    constexpr double kLast = 252423993599.0;  // 9999-12-31 23:59:59
    const double clamped = std::isnan(date.secondsSinceReferenceDate)
                               ? 0.0
                               : std::clamp(std::floor(date.secondsSinceReferenceDate), kFirst, kLast);
    const std::chrono::sys_seconds moment =
        std::chrono::sys_seconds(kReferenceDay) + std::chrono::seconds(static_cast<int64_t>(clamped));
    const std::chrono::sys_days day = std::chrono::floor<std::chrono::days>(moment);
    const std::chrono::year_month_day calendarDay(day);
    const std::chrono::hh_mm_ss time(moment - day);
    char text[32];
    std::snprintf(text, sizeof(text), "%04d-%02u-%02uT%02d:%02d:%02dZ", int(calendarDay.year()),
                  unsigned(calendarDay.month()), unsigned(calendarDay.day()), int(time.hours().count()),
                  int(time.minutes().count()), int(time.seconds().count()));
    return text;
}

bool ParseElement(const TiXmlElement& element, PropertyListValue& result);

bool ParseDictionary(const TiXmlElement& element, PropertyListValue& result)
{
    PropertyListValue::Dictionary entries;
    for (const TiXmlElement* key = element.FirstChildElement(); key; key = key->NextSiblingElement())
    {
        const TiXmlElement* value = key->NextSiblingElement();
        if (key->ValueStr() != "key" || !value)
        {
            std::fprintf(stderr, "Property list: dict entry without key/value pair at line %d\n", key->Row());
            return false;
        }
        PropertyListValue parsed;
        if (!ParseElement(*value, parsed))
            return false;
        entries[ElementText(*key)] = std::move(parsed);
        key = value;
    }
    result = PropertyListValue(std::move(entries));
    return true;
}

bool ParseArray(const TiXmlElement& element, PropertyListValue& result)
{
    PropertyListValue::Array items;
    for (const TiXmlElement* child = element.FirstChildElement(); child; child = child->NextSiblingElement())
    {
        PropertyListValue parsed;
        if (!ParseElement(*child, parsed))
            return false;
        items.push_back(std::move(parsed));
    }
    result = PropertyListValue(std::move(items));
    return true;
}

bool ParseElement(const TiXmlElement& element, PropertyListValue& result)
{
    const std::string& name = element.ValueStr();
    if (name == "dict")
        return ParseDictionary(element, result);
    if (name == "array")
        return ParseArray(element, result);
    if (name == "string")
    {
        result = PropertyListValue(ElementText(element));
        return true;
    }
    if (name == "data")
    {
        PropertyListValue::Data bytes;
        if (!DecodeBase64(ElementText(element), bytes))
        {
            std::fprintf(stderr, "Property list: bad base64 data at line %d\n", element.Row());
            return false;
        }
        result = PropertyListValue(std::move(bytes));
        return true;
    }
    if (name == "date")
    {
        PropertyListValue::Date date;
        if (!ParseDate(ElementText(element), date))
        {
            std::fprintf(stderr, "Property list: bad date at line %d\n", element.Row());
            return false;
        }
        result = PropertyListValue(date);
        return true;
    }
    if (name == "true" || name == "false")
    {
        result = PropertyListValue(name == "true");
        return true;
    }
    if (name == "integer")
    {
        int64_t number = 0;
        if (!ParseWholeInteger(ElementText(element), number))
        {
            std::fprintf(stderr, "Property list: bad integer at line %d\n", element.Row());
            return false;
        }
        result = PropertyListValue(number);
        return true;
    }
    if (name == "real")
    {
        double number = 0.0;
        if (!ParseWholeReal(ElementText(element), number))
        {
            std::fprintf(stderr, "Property list: bad real at line %d\n", element.Row());
            return false;
        }
        result = PropertyListValue(number);
        return true;
    }
    std::fprintf(stderr, "Property list: unknown element <%s> at line %d\n", name.c_str(), element.Row());
    return false;
}

// The XML reader and the value parser both recurse once per element, so a
// file nested deeper than any property list needs is refused before either
// runs out of stack.
constexpr int kMaximumNestingDepth = 256;

bool IsUtf8(const std::string& text)
{
    iconv_t check = iconv_open("UTF-8", "UTF-8");
    if (check == reinterpret_cast<iconv_t>(-1))
        return false;
    char* in = const_cast<char*>(text.data());
    size_t inLeft = text.size();
    char converted[4096];
    bool valid = true;
    while (valid && inLeft > 0)
    {
        char* out = converted;
        size_t outLeft = sizeof(converted);
        valid = iconv(check, &in, &inLeft, &out, &outLeft) != size_t(-1) || errno == E2BIG;
    }
    iconv_close(check);
    return valid;
}

// String values are kept byte for byte: TinyXML would otherwise fold runs of
// spaces. The setting is process-wide, so it is restored right after.
class WhiteSpaceKept
{
public:
    WhiteSpaceKept() : m_Previous(TiXmlBase::IsWhiteSpaceCondensed()) { TiXmlBase::SetCondenseWhiteSpace(false); }
    ~WhiteSpaceKept() { TiXmlBase::SetCondenseWhiteSpace(m_Previous); }

private:
    bool m_Previous;
};

void AppendElement(TiXmlNode& parent, const PropertyListValue& value);

void AppendTextElement(TiXmlNode& parent, const char* name, const std::string& text)
{
    TiXmlElement* element = new TiXmlElement(name);
    element->LinkEndChild(new TiXmlText(text));
    parent.LinkEndChild(element);
}

std::string FormatReal(double number)
{
    char text[32];
    std::snprintf(text, sizeof(text), "%.17g", number);
    return text;
}

void AppendElement(TiXmlNode& parent, const PropertyListValue& value)
{
    if (value.IsDictionary())
    {
        TiXmlElement* dict = new TiXmlElement("dict");
        for (const auto& [key, entry] : value.AsDictionary())
        {
            AppendTextElement(*dict, "key", key);
            AppendElement(*dict, entry);
        }
        parent.LinkEndChild(dict);
    }
    else if (value.IsArray())
    {
        TiXmlElement* array = new TiXmlElement("array");
        for (const PropertyListValue& item : value.AsArray())
            AppendElement(*array, item);
        parent.LinkEndChild(array);
    }
    else if (value.IsBool())
        parent.LinkEndChild(new TiXmlElement(value.AsBool() ? "true" : "false"));
    else if (value.IsInteger())
        AppendTextElement(parent, "integer", std::to_string(value.AsInteger()));
    else if (value.IsReal())
        AppendTextElement(parent, "real", FormatReal(value.AsReal()));
    else if (value.IsData())
        AppendTextElement(parent, "data", EncodeBase64(value.AsData()));
    else if (value.IsDate())
        AppendTextElement(parent, "date", FormatDate(value.AsDate()));
    else
        AppendTextElement(parent, "string", value.AsString());
}
} // namespace

bool ParsePropertyList(const std::string& xmlText, PropertyListValue& result)
{
    // The XML reader steps over a whole UTF-8 sequence from its first byte:
    // a broken one takes the text after it along, or the end of the text.
    if (!IsUtf8(xmlText))
    {
        std::fprintf(stderr, "Property list: the text is not UTF-8\n");
        return false;
    }
    int line = 0;
    if (!XmlNestsWithin(xmlText.c_str(), TIXML_ENCODING_UTF8, kMaximumNestingDepth, line))
    {
        std::fprintf(stderr, "Property list: elements nested deeper than %d (line %d)\n", kMaximumNestingDepth, line);
        return false;
    }
    const WhiteSpaceKept keepWhiteSpace;
    TiXmlDocument document;
    document.Parse(xmlText.c_str(), nullptr, TIXML_ENCODING_UTF8);
    if (document.Error())
    {
        std::fprintf(stderr, "Property list: %s at line %d\n", document.ErrorDesc(), document.ErrorRow());
        return false;
    }
    const TiXmlElement* root = document.RootElement();
    if (!root || root->ValueStr() != "plist" || !root->FirstChildElement())
    {
        std::fprintf(stderr, "Property list: no <plist> element with a value\n");
        return false;
    }
    return ParseElement(*root->FirstChildElement(), result);
}

bool ReadPropertyListFile(const std::string& path, PropertyListValue& result)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
    {
        std::fprintf(stderr, "Property list: cannot open %s\n", path.c_str());
        return false;
    }
    std::ostringstream contents;
    contents << file.rdbuf();
    if (!ParsePropertyList(contents.str(), result))
    {
        std::fprintf(stderr, "Property list: %s is damaged\n", path.c_str());
        return false;
    }
    return true;
}

std::string FormatPropertyList(const PropertyListValue& value)
{
    TiXmlDocument document;
    document.LinkEndChild(new TiXmlDeclaration("1.0", "UTF-8", ""));
    TiXmlElement* root = new TiXmlElement("plist");
    root->SetAttribute("version", "1.0");
    AppendElement(*root, value);
    document.LinkEndChild(root);

    TiXmlPrinter printer;
    printer.SetIndent("\t");
    document.Accept(&printer);
    return printer.Str();
}
