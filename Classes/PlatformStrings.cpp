#include "Classes/PlatformStrings.h"

#include <iconv.h>

#include <vector>

namespace
{
// iconv refuses ill-formed and cut-off sequences alike.
bool IsValidUTF8(const std::string& text)
{
    iconv_t converter = iconv_open("UTF-32LE", "UTF-8");
    if (converter == reinterpret_cast<iconv_t>(-1))
        return false;
    std::string input = text;
    std::vector<char> output(input.size() * 4 + 4);
    char* in = input.data();
    char* out = output.data();
    size_t inLeft = input.size(), outLeft = output.size();
    const bool valid = iconv(converter, &in, &inLeft, &out, &outLeft) != static_cast<size_t>(-1) && inLeft == 0;
    iconv_close(converter);
    return valid;
}
}

std::string CStringToNSString(const char* text)
{
    if (text == nullptr)
        return std::string();
    const std::string converted(text);
    return IsValidUTF8(converted) ? converted : std::string();
}

std::string StdStringToNSString(const std::string& text)
{
    return CStringToNSString(text.c_str());
}

std::string NSStringToStdString(const std::string* platformString)
{
    if (platformString == nullptr || !IsValidUTF8(*platformString))
        return std::string();
    return *platformString;
}
