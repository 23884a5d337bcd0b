#include "Tools/ContentBuilder/TextureObjectBuilders.h"

#include <cstring>
#include <vector>

#include "Runtime/Graphics/Image/ImageConversion.h"
#include "Runtime/Graphics/Image/TextureFormat.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Graphics/TextureFormatNames.h"
#include "Runtime/Utilities/File.h"
#include "Tools/ContentBuilder/ContentBuilder.h"
#include "Tools/ContentBuilder/ObjectBuilders.h"

namespace
{
bool Fail(const std::string& message, std::string& error)
{
    error = message;
    return false;
}

bool ReadPixelBytes(const nlohmann::json& description, std::vector<uint8_t>& bytes, std::string& error)
{
    if (!description.contains("pixels") || !description["pixels"].is_array())
        return Fail("\"pixels\" must be an array of bytes", error);
    for (const nlohmann::json& value : description["pixels"])
    {
        if (!value.is_number_integer() || value.get<int64_t>() < 0 || value.get<int64_t>() > 255)
            return Fail("\"pixels\" must be an array of bytes", error);
        bytes.push_back(static_cast<uint8_t>(value.get<int64_t>()));
    }
    return true;
}

bool FillFromImageFile(const std::string& path, Texture2D& texture, bool mipMap, std::string& error)
{
    std::string file;
    if (!ReadStringFromFile(&file, path))
        return Fail("cannot read '" + path + "'", error);
    if (mipMap && !texture.CreateImageStorage(1, 1, kTexFormatARGB32, kTextureCreateMipMap, 1))
        return Fail("cannot create the texture", error);
    // The loader rebuilds the mips of a texture that has them.
    return LoadMemoryBufferIntoTexture(texture, reinterpret_cast<const uint8_t*>(file.data()), file.size(), false,
                                       false) ||
           Fail("cannot load '" + path + "'", error);
}

bool FillFromPixels(const nlohmann::json& description, Texture2D& texture, bool mipMap, std::string& error)
{
    int64_t width = 0;
    int64_t height = 0;
    if (!ReadOptionalInt(description, "width", width, error) || !ReadOptionalInt(description, "height", height, error))
        return false;
    int format = 0;
    if (description.contains("format"))
    {
        const nlohmann::json& value = description["format"];
        format = ParseTextureFormatName(value.is_number_integer() ? std::to_string(value.get<int64_t>())
                                        : value.is_string()       ? value.get<std::string>()
                                                                  : std::string());
    }
    if (format == 0)
        return Fail("\"format\" must name a texture format", error);
    if (width < 1 || height < 1 || width > 10000 || height > 10000 ||
        !texture.CreateImageStorage(static_cast<int>(width), static_cast<int>(height), format,
                                    mipMap ? kTextureCreateMipMap : 0, 1))
        return Fail("\"width\" and \"height\" must be 1 to 10000", error);
    std::vector<uint8_t> bytes;
    if (!ReadPixelBytes(description, bytes, error))
        return false;
    const size_t levelBytes = static_cast<size_t>(CalculateImageSize(texture.GetImageWidth(), texture.GetImageHeight(), format));
    const size_t chainBytes = static_cast<size_t>(texture.GetCompleteImageSize());
    if (bytes.size() != levelBytes && bytes.size() != chainBytes)
        return Fail("\"pixels\" holds " + std::to_string(bytes.size()) + " bytes; level 0 takes " +
                        std::to_string(levelBytes) + " and the whole chain " + std::to_string(chainBytes),
                    error);
    std::memcpy(texture.GetRawImageData(), bytes.data(), bytes.size());
    if (mipMap && bytes.size() != chainBytes)
        texture.RebuildMipMap();
    return true;
}

bool BuildTexture2D(const nlohmann::json& description, Object& object, ContentBuildContext&, std::string& error)
{
    auto& texture = static_cast<Texture2D&>(object);
    bool mipMap = false;
    bool readable = true;
    std::string imagePath;
    int64_t filterMode = texture.GetFilterMode();
    int64_t wrapMode = texture.GetWrapMode();
    int64_t anisoLevel = texture.GetAnisoLevel();
    float mipBias = texture.GetMipMapBias();
    if (!ReadOptionalBool(description, "mipMap", mipMap, error) ||
        !ReadOptionalBool(description, "readable", readable, error) ||
        !ReadOptionalString(description, "png", imagePath, error) ||
        !ReadOptionalInt(description, "filterMode", filterMode, error) ||
        !ReadOptionalInt(description, "wrapMode", wrapMode, error) ||
        !ReadOptionalInt(description, "anisoLevel", anisoLevel, error) ||
        !ReadOptionalFloats(description, "mipBias", &mipBias, 1, error))
        return false;
    const bool filled = imagePath.empty() ? FillFromPixels(description, texture, mipMap, error)
                                          : FillFromImageFile(imagePath, texture, mipMap, error);
    if (!filled)
        return false;
    texture.SetIsReadable(readable);
    GLTextureSettings& settings = texture.GetSettings();
    settings.m_FilterMode = static_cast<int>(filterMode);
    settings.m_WrapMode = static_cast<int>(wrapMode);
    settings.m_Aniso = static_cast<int>(anisoLevel);
    settings.m_MipBias = mipBias;
    return true;
}
}

void RegisterTextureObjectBuilders()
{
    RegisterObjectBuilder(Texture2D::kClassID, &BuildTexture2D);
}
