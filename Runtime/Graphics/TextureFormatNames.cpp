#include "Runtime/Graphics/TextureFormatNames.h"

#include <charconv>

#include "Runtime/Graphics/Image/TextureFormat.h"
#include "Runtime/Graphics/Image/ImageDecompression.h"

namespace
{
struct FormatName
{
    int format;
    const char* name;
};

constexpr FormatName kFormatNames[] = {
    {kTexFormatAlpha8, "Alpha8"},        {kTexFormatARGB4444, "ARGB4444"},       {kTexFormatRGB24, "RGB24"},
    {kTexFormatRGBA32, "RGBA32"},        {kTexFormatARGB32, "ARGB32"},           {kTexFormatRGB565, "RGB565"},
    {kTexFormatDXT1, "DXT1"},            {kTexFormatDXT3, "DXT3"},               {kTexFormatDXT5, "DXT5"},
    {kTexFormatPVRTC_RGB2, "PVRTC_RGB2"}, {kTexFormatPVRTC_RGBA2, "PVRTC_RGBA2"}, {kTexFormatPVRTC_RGB4, "PVRTC_RGB4"},
    {kTexFormatPVRTC_RGBA4, "PVRTC_RGBA4"}, {kTexFormatETC_RGB4, "ETC_RGB4"},    {kTexFormatBGRA32, "BGRA32"},
};

bool ParseCode(const std::string& text, int& out)
{
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, out);
    return result.ec == std::errc() && result.ptr == end;
}
}

int ParseTextureFormatName(const std::string& name)
{
    for (const FormatName& entry : kFormatNames)
        if (name == entry.name)
            return entry.format;
    int code = 0;
    return ParseCode(name, code) && IsValidTextureFormat(code) ? code : 0;
}

const char* GetTextureFormatName(int format)
{
    for (const FormatName& entry : kFormatNames)
        if (entry.format == format)
            return entry.name;
    return "(format without a name)";
}

