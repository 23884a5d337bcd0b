#include "Tools/ImgTool/ImageTool.h"

#include <charconv>
#include <cstring>

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/Graphics/Image/ImageConversion.h"
#include "Runtime/Graphics/Image/TextureFormat.h"
#include "Runtime/Graphics/Image/ImageDecompression.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Graphics/TextureFormatNames.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/Word.h"

const char* const kImageToolOptions =
    "  INPUT is a PNG or JPEG file, or with --raw the bytes of one image level\n"
    "  --raw FORMAT WIDTHxHEIGHT  read INPUT as pixels or blocks of that format (DXT1, PVRTC_RGB4, RGBA32, ...)\n"
    "  --format FORMAT            convert to an uncompressed format (Alpha8, ARGB4444, RGB24, RGBA32, ARGB32, RGB565, BGRA32)\n"
    "  --mips                     build the mip chain by halving\n"
    "  --level N                  write mip level N instead of level 0\n"
    "  --info                     print size, format and mip count\n"
    "  without OUTPUT.png nothing is written; without --format the texture keeps its format\n";

namespace
{
bool ParseInt(const std::string& text, int& out)
{
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, out);
    return result.ec == std::errc() && result.ptr == end;
}

bool ParseSize(const std::string& text, int& outWidth, int& outHeight)
{
    const size_t x = text.find('x');
    return x != std::string::npos && ParseInt(text.substr(0, x), outWidth) &&
           ParseInt(text.substr(x + 1), outHeight) && outWidth > 0 && outHeight > 0;
}

// Owns one texture for the run; the object system deletes it.
struct ScopedTexture
{
    Texture2D* texture;
    ScopedTexture()
        : texture(static_cast<Texture2D*>(CreateObjectFromClassID(Texture2D::kClassID, 0, kMemTexture, CreateLocked)))
    {
        if (texture != nullptr)
            texture->Reset();
    }
    ~ScopedTexture()
    {
        if (texture != nullptr)
            Object::Delete(texture);
    }
    ScopedTexture(const ScopedTexture&) = delete;
    ScopedTexture& operator=(const ScopedTexture&) = delete;
};

bool LoadInput(const ImageToolOptions& options, Texture2D& texture, std::string& outError)
{
    std::string bytes;
    if (!ReadStringFromFile(&bytes, options.input))
    {
        outError = "cannot read " + options.input;
        return false;
    }
    if (options.rawFormat == 0)
        return LoadMemoryBufferIntoTexture(texture, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), false,
                                           false);
    if (!texture.CreateImageStorage(options.rawWidth, options.rawHeight, options.rawFormat, 0, 1))
    {
        outError = "the raw size or format is not one a texture can have";
        return false;
    }
    const size_t needed = static_cast<size_t>(texture.GetCompleteImageSize());
    if (bytes.size() < needed)
    {
        outError = FormatString("%s holds %zu bytes, a %dx%d %s image needs %zu", options.input.c_str(), bytes.size(),
                                options.rawWidth, options.rawHeight, GetTextureFormatName(options.rawFormat), needed);
        return false;
    }
    std::memcpy(texture.GetRawImageData(), bytes.data(), needed);
    return true;
}

// Re-creates the storage in the format (with or without mips) from level 0's pixels.
bool Restore(Texture2D& texture, int format, bool mips, std::string& outError)
{
    const int width = texture.GetImageWidth();
    const int height = texture.GetImageHeight();
    std::vector<ColorRGBA32> pixels(static_cast<size_t>(width) * height);
    if (!texture.GetPixels32(0, pixels.data()))
    {
        outError = FormatString("the engine cannot read %s pixels", GetTextureFormatName(texture.GetTextureFormat()));
        return false;
    }
    if (IsAnyCompressedTextureFormat(format) || GetRowBytesFromWidthAndFormat(1, format) == 0)
    {
        outError = FormatString("cannot convert to %s: only uncompressed 8-bit formats are written",
                                GetTextureFormatName(format));
        return false;
    }
    if (!texture.CreateImageStorage(width, height, format, mips ? kTextureCreateMipMap : 0, 1) ||
        !texture.SetPixels32(0, pixels.data(), static_cast<int>(pixels.size())))
    {
        outError = "cannot store the converted pixels";
        return false;
    }
    texture.RebuildMipMap();
    return true;
}

bool EncodeLevel(Texture2D& texture, int level, std::vector<uint8_t>& outPNG, std::string& outError)
{
    if (level < 0 || level >= texture.GetMipmapCount())
    {
        outError = FormatString("level %d does not exist (the texture has %d)", level, texture.GetMipmapCount());
        return false;
    }
    const int width = std::max(1, texture.GetImageWidth() >> level);
    const int height = std::max(1, texture.GetImageHeight() >> level);
    std::vector<ColorRGBA32> pixels(static_cast<size_t>(width) * height);
    if (!texture.GetPixels32(level, pixels.data()))
    {
        outError = "cannot read the level's pixels";
        return false;
    }
    ScopedTexture output;
    if (output.texture == nullptr || !output.texture->CreateImageStorage(width, height, kTexFormatARGB32, 0, 1) ||
        !output.texture->SetPixels32(0, pixels.data(), static_cast<int>(pixels.size())) ||
        !output.texture->EncodeToPNG(outPNG))
    {
        outError = "cannot encode the level to PNG";
        return false;
    }
    return true;
}
}

bool ParseImageToolArguments(const std::vector<std::string>& arguments, ImageToolOptions& outOptions,
                             std::string& outError)
{
    outOptions = ImageToolOptions();
    std::vector<std::string> positional;
    for (size_t i = 0; i < arguments.size(); ++i)
    {
        const std::string& argument = arguments[i];
        const bool hasValue = i + 1 < arguments.size();
        if ((argument == "--format" || argument == "--level") && !hasValue)
        {
            outError = argument + " needs a value";
            return false;
        }
        if (argument == "--raw" && i + 2 >= arguments.size())
        {
            outError = "--raw needs a format and a size such as 8x8";
            return false;
        }
        if (argument == "--raw")
        {
            outOptions.rawFormat = ParseTextureFormatName(arguments[i + 1]);
            if (outOptions.rawFormat == 0 || !ParseSize(arguments[i + 2], outOptions.rawWidth, outOptions.rawHeight))
            {
                outError = "--raw needs a format and a size such as 8x8";
                return false;
            }
            i += 2;
        }
        else if (argument == "--format")
        {
            outOptions.convertFormat = ParseTextureFormatName(arguments[++i]);
            if (outOptions.convertFormat == 0)
            {
                outError = "unknown format " + arguments[i];
                return false;
            }
        }
        else if (argument == "--level")
        {
            if (!ParseInt(arguments[++i], outOptions.outputLevel) || outOptions.outputLevel < 0)
            {
                outError = "--level needs a level number";
                return false;
            }
        }
        else if (argument == "--mips")
            outOptions.buildMips = true;
        else if (argument == "--info")
            outOptions.printInfo = true;
        else if (argument.size() > 1 && argument[0] == '-')
        {
            outError = "unknown option " + argument;
            return false;
        }
        else
            positional.push_back(argument);
    }
    if (positional.empty() || positional.size() > 2 || (positional.size() == 1 && !outOptions.printInfo))
    {
        outError = "give an input, and an output unless --info is asked for";
        return false;
    }
    outOptions.input = positional[0];
    if (positional.size() == 2)
        outOptions.output = positional[1];
    return true;
}

bool RunImageTool(const ImageToolOptions& options, std::string& outReport, std::string& outError)
{
    ScopedTexture input;
    if (input.texture == nullptr)
    {
        outError = "cannot create a texture";
        return false;
    }
    Texture2D& texture = *input.texture;
    if (!LoadInput(options, texture, outError))
        return false;
    const int format = options.convertFormat != 0 ? options.convertFormat : texture.GetTextureFormat();
    if ((options.convertFormat != 0 || options.buildMips) && !Restore(texture, format, options.buildMips, outError))
        return false;
    if (options.printInfo)
        outReport += FormatString("%dx%d %s, %d mip levels\n", texture.GetImageWidth(), texture.GetImageHeight(),
                                  GetTextureFormatName(texture.GetTextureFormat()), texture.GetMipmapCount());
    if (options.output.empty())
        return true;
    std::vector<uint8_t> png;
    if (!EncodeLevel(texture, options.outputLevel, png, outError))
        return false;
    if (!WriteBufferToFile(png.data(), static_cast<int>(png.size()), options.output))
    {
        outError = "cannot write " + options.output;
        return false;
    }
    outReport += FormatString("wrote %s\n", options.output.c_str());
    return true;
}
