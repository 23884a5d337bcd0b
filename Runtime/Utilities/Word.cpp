#include "Runtime/Utilities/Word.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

std::string VFormat(const char* format, va_list arguments)
{
    char buffer[kFormatBufferSize];
    if (vsnprintf(buffer, sizeof(buffer), format, arguments) < 0)
        return std::string();
    return std::string(buffer);
}

std::string FormatString(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    std::string result = VFormat(format, arguments);
    va_end(arguments);
    return result;
}

std::string FormatInt(int value)
{
    char buffer[256];
    snprintf(buffer, sizeof(buffer) - 1, "%i", value);
    return std::string(buffer);
}

int ParseInt(const char* text)
{
    return static_cast<int>(atol(text));
}

float ParseSimpleFloat(const char* text, int* consumed)
{
    const char* p = text;
    bool negative = false;
    if (*p == '+' || *p == '-')
    {
        negative = *p == '-';
        ++p;
    }
    double value = 0.0;
    while (*p >= '0' && *p <= '9')
    {
        value = value * 10.0 + (*p - '0');
        ++p;
    }
    if (*p == '.')
    {
        ++p;
        double factor = 0.1;
        while (*p >= '0' && *p <= '9')
        {
            value += (*p - '0') * factor;
            factor *= 0.1;
            ++p;
        }
    }
    if (negative)
        value = -value;
    if (consumed != nullptr)
        *consumed = static_cast<int>(p - text);
    return static_cast<float>(value);
}

bool StartsWith(const std::string& text, const char* prefix)
{
    const size_t length = strlen(prefix);
    return text.size() >= length && text.compare(0, length, prefix) == 0;
}

int ToLowerChar(int c)
{
    return (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c;
}

int ToUpperChar(int c)
{
    return (c >= 'a' && c <= 'z') ? c - ('a' - 'A') : c;
}

int StrICmp(const char* a, const char* b)
{
    for (;; ++a, ++b)
    {
        const int ca = static_cast<signed char>(ToLowerChar(static_cast<unsigned char>(*a)));
        const int cb = static_cast<signed char>(ToLowerChar(static_cast<unsigned char>(*b)));
        if (ca != cb)
            return ca - cb;
        if (ca == 0)
            return 0;
    }
}

int StrICmp(const std::string& a, const std::string& b)
{
    return StrICmp(a.c_str(), b.c_str());
}

std::string ToLower(const std::string& text)
{
    std::string result = text;
    for (char& c : result)
        c = static_cast<char>(ToLowerChar(static_cast<unsigned char>(c)));
    return result;
}

std::string ToUpper(const std::string& text)
{
    std::string result = text;
    for (char& c : result)
        c = static_cast<char>(ToUpperChar(static_cast<unsigned char>(c)));
    return result;
}

std::string ConcatCStrings(const char* a, const char* b)
{
    const size_t lengthA = strlen(a);
    const size_t lengthB = strlen(b);
    std::string result;
    result.reserve(lengthA + lengthB);
    result.append(a, lengthA);
    result.append(b, lengthB);
    return result;
}

std::vector<std::string> SplitByChar(const char* characters, size_t length, char separator)
{
    std::vector<std::string> pieces;
    size_t start = 0;
    for (size_t i = 0; i <= length; ++i)
    {
        if (i == length || characters[i] == separator)
        {
            if (i > start)
                pieces.emplace_back(characters + start, i - start);
            start = i + 1;
        }
    }
    return pieces;
}

void ReplaceAll(std::string& text, const std::string& find, const std::string& replacement, size_t start)
{
    if (find.empty())
        return;
    size_t position = text.find(find, start);
    while (position != std::string::npos)
    {
        text.replace(position, find.size(), replacement);
        position = text.find(find, position + replacement.size());
    }
}

std::string CFStringToStdString(const char* platformString)
{
    if (platformString == nullptr)
        return std::string();
    return std::string(platformString);
}

namespace
{
uint32_t VersionTypeBits(char type)
{
    switch (type)
    {
    case 'a':
    case 'A':
        return 0x4000;
    case 'b':
    case 'B':
        return 0x6000;
    case 'd':
    case 'D':
        return 0x2000;
    case 'f':
    case 'F':
    case 'r':
    case 'R':
        return 0x8000;
    default:
        return 0;
    }
}

// Digits are not validated; unsigned arithmetic keeps stray characters defined.
uint32_t DigitValue(char c)
{
    return static_cast<uint32_t>(static_cast<unsigned char>(c)) - '0';
}
} // namespace

uint32_t GetNumericVersion(const std::string& versionText)
{
    if (versionText.empty())
        return 0;

    const size_t length = versionText.size();
    size_t i = 0;
    uint32_t major = DigitValue(versionText[i++]);
    if (i < length && versionText[i] >= '0' && versionText[i] <= '8')
        major = major * 10 + DigitValue(versionText[i++]);

    uint32_t minor = 0;
    uint32_t fix = 0;
    uint32_t build = 0;
    char type = 'r';
    bool readType = true;
    uint32_t* const dottedNumbers[] = {&minor, &fix};
    for (uint32_t* number : dottedNumbers)
    {
        if (i >= length)
        {
            readType = false;
            break;
        }
        if (versionText[i] != '.')
            break;
        ++i;
        if (i < length)
            *number = DigitValue(versionText[i++]);
    }
    if (readType && i < length)
    {
        type = versionText[i++];
        for (int digits = 0; digits < 3 && i < length; ++digits)
            build = build * 10 + DigitValue(versionText[i++]);
    }

    return (major % 10) << 24 | ((major / 10) % 10) << 28 | (minor % 10) << 20 | (fix % 10) << 16 |
           VersionTypeBits(type) | ((build / 100) % 10) << 8 | ((build / 10) % 10) << 4 | (build % 10);
}
