#include "Runtime/Graphics/Texture2D.h"

// Index: class and storage, creation and loading, upload and the upload
// queue, mip maps, pixel access, read-back, PNG.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <mutex>
#include <thread>

#include "Runtime/Allocator/MemoryMacros.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/Image/ImageConversion.h"
#include "Runtime/Graphics/Image/TextureFormat.h"
#include "Runtime/Graphics/CurrentCameraView.h"
#include "Runtime/Graphics/Image/ImageBlit.h"
#include "Runtime/Graphics/Image/ImageBuffer.h"
#include "Runtime/Graphics/Image/ImageCodecs.h"
#include "Runtime/Graphics/Image/ImageDecompression.h"
#include "Runtime/Graphics/Image/ImagePixels.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/SettingValueCheck.h"

ZORVO_IMPLEMENT_OBJECT_CLASS(Texture2D, "Runtime/Graphics/Texture2D")
ZORVO_IMPLEMENT_VIRTUAL_TRANSFERS(Texture2D)

namespace
{
constexpr const char* kSourcePath = "Runtime/Graphics/Texture2D";
constexpr int kImageDataAlignment = 32;
// Up to this many queued bytes the queue lock is let go before uploading.
constexpr int64_t kUploadUnlockedLimit = 0x80000;
// The device's upload flag for a texture that must be created anew.
constexpr uint32_t kUploadNewTexture = 1;
const ColorRGBAf kFailedPixel(1.0f, 1.0f, 1.0f, 1.0f);

std::mutex s_UploadQueueMutex;
std::vector<Texture2D*> s_UploadQueue;

struct DelayedReadPixels
{
    Texture2D* texture;
    Rectf source;
    int destX;
    int destY;
    bool recalculateMipMaps;
    bool applyAfter;
    bool applyUpdateMipMaps;
    bool applyMakeNoLongerReadable;
};
// Newest first.
std::vector<DelayedReadPixels> s_DelayedReadPixels;
bool s_InsideRenderPhase = false;

int NextPowerOfTwo(int value)
{
    int result = 1;
    while (result < value && result < (1 << 30))
        result <<= 1;
    return result;
}

bool IsPowerOfTwoSide(int value)
{
    return value > 0 && (value & (value - 1)) == 0;
}

int FloorLog2(int value)
{
    int result = 0;
    while (value > 1)
    {
        value >>= 1;
        ++result;
    }
    return result;
}

int LevelSide(int side, int level)
{
    return std::max(1, side >> std::min(level, 31));
}

int RoundUpToBlock(int side, int block)
{
    return (side + block - 1) / block * block;
}

// The source level whose power-of-two size is closest to the destination's.
int ClosestSourceLevel(int width, int height, int mipCount, int destWidth, int destHeight)
{
    const int dx = FloorLog2(NextPowerOfTwo(width)) - FloorLog2(destWidth);
    const int dy = FloorLog2(NextPowerOfTwo(height)) - FloorLog2(destHeight);
    return std::clamp(std::max(dx, dy), 0, mipCount - 1);
}

// Blits one stored level into target; a compressed level is decoded into
// RGBA32 at block-rounded size first, its own pixels the top-left corner.
// False only when the level cannot be decoded.
bool BlitLevel(int format, int width, int height, const uint8_t* data, ImageReference& target, ImageBlitMode mode)
{
    if (!IsAnyCompressedTextureFormat(format))
    {
        const ImageReference source(width, height, GetRowBytesFromWidthAndFormat(width, format), format,
                                    const_cast<uint8_t*>(data));
        BlitImage(source, target, mode);
        return true;
    }
    ImageBuffer decoded;
    const int block = GetTextureFormatBlockSize(format);
    decoded.SetDimensions(RoundUpToBlock(width, block), RoundUpToBlock(height, block), kTexFormatRGBA32, false);
    if (decoded.image == nullptr ||
        !DecompressNativeTextureFormat(format, decoded.width, decoded.height, data, decoded.image))
        return false;
    BlitImage(GetSubImage(decoded, 0, 0, width, height), target, mode);
    return true;
}

struct ScopedImage
{
    uint8_t* data = nullptr;
    explicit ScopedImage(int64_t bytes)
        : data(static_cast<uint8_t*>(MallocInternal(static_cast<size_t>(bytes) + kImageDataAlignment,
                                                    kImageDataAlignment, kMemTextureTemp, 0, kSourcePath, __LINE__)))
    {
    }
    ~ScopedImage() { FreeWithLabel(data, kMemTextureTemp); }
    ScopedImage(const ScopedImage&) = delete;
    ScopedImage& operator=(const ScopedImage&) = delete;
};
}

// ---------------------------------------------------------------- class and storage

Texture2D::Texture2D(MemoryLabel label)
    : Texture(label), m_PaddedTexID(IsGfxDevice() ? GetGfxDevice().CreateTextureID() : TextureID())
{
}

Texture2D::~Texture2D()
{
    {
        // A texture queued by the loading thread and destroyed before the
        // main thread drained the queue must not be uploaded.
        std::lock_guard<std::mutex> lock(s_UploadQueueMutex);
        std::erase(s_UploadQueue, this);
    }
    std::erase_if(s_DelayedReadPixels, [this](const DelayedReadPixels& request) { return request.texture == this; });
    FreeImageData();
    DeleteDeviceTextures();
    if (IsGfxDevice())
        GetGfxDevice().FreeTextureID(m_PaddedTexID);
}

void Texture2D::FreeImageData()
{
    FreeWithLabel(m_ImageData, kMemTexture);
    m_ImageData = nullptr;
}

void Texture2D::DeleteDeviceTextures()
{
    if (!IsGfxDevice())
        return;
    if (m_Uploaded)
        GetGfxDevice().DeleteTexture(m_TexID);
    if (m_PaddedCopyUploaded)
        GetGfxDevice().DeleteTexture(m_PaddedTexID);
    m_Uploaded = false;
    m_PaddedCopyUploaded = false;
}

bool Texture2D::ComputeImageSize(int width, int height, int format, bool mipMap, int& outSize)
{
    int64_t size = 0;
    if (mipMap)
    {
        if (!CalculateMipMapsSize(width, height, format, size))
            return false;
    }
    else
        size = CalculateImageSize(width, height, format);
    if (size < 0 || size > INT32_MAX)
        return false;
    outSize = static_cast<int>(size);
    return true;
}

unsigned Texture2D::GetStoredImageBytes() const
{
    if (m_ImageData == nullptr || m_CompleteImageSize <= 0 || m_ImageCount <= 0)
        return 0;
    const int64_t bytes = static_cast<int64_t>(m_CompleteImageSize) * m_ImageCount;
    return bytes <= INT32_MAX ? static_cast<unsigned>(bytes) : 0;
}

uint8_t* Texture2D::GetImageData(int frame, int mipLevel) const
{
    if (m_ImageData == nullptr)
        return nullptr;
    int64_t offset = 0;
    CalculateMipMapOffset(m_Width, m_Height, m_TextureFormat, mipLevel, offset);
    return m_ImageData + static_cast<int64_t>(frame) * m_CompleteImageSize + offset;
}

int Texture2D::GetMipmapCount() const
{
    return m_MipMap ? CalculateMipMapCount(m_Width, m_Height) : 1;
}

TextureID Texture2D::GetOriginalTextureID() const
{
    return m_PaddedCopyUploaded ? m_PaddedTexID : m_TexID;
}

// ---------------------------------------------------------------- creation and loading

bool Texture2D::CreateImageStorage(int width, int height, int format, int flags, int imageCount)
{
    if (static_cast<unsigned>(width) > kMaxTextureSide || static_cast<unsigned>(height) > kMaxTextureSide)
    {
        ErrorStringObject("Texture has out of range widht / height", GetInstanceID());
        return false;
    }
    if (!IsValidTextureFormat(format))
    {
        ErrorStringObject("TextureFormat is invalid!", GetInstanceID());
        return false;
    }
    const bool mipMap = (flags & kTextureCreateMipMap) != 0;
    int imageSize = 0;
    if (imageCount < 0 || !ComputeImageSize(width, height, format, mipMap, imageSize))
        return false;
    const int64_t total = static_cast<int64_t>(imageSize) * imageCount;
    const int64_t padding = GetRowBytesFromWidthAndFormat(1, format);
    if (total > INT32_MAX - padding - kImageDataAlignment)
        return false;

    auto* data = static_cast<uint8_t*>(MallocInternal(static_cast<size_t>(total + padding), kImageDataAlignment,
                                                      kMemTexture, 0, kSourcePath, __LINE__));
    if (data == nullptr)
        return false;
    if ((flags & kTextureCreateKeepDeviceTextures) == 0)
    {
        FreeImageData();
        DeleteDeviceTextures();
    }
    m_ImageData = data;
    m_TextureDimension = kTexDim2D;
    m_Width = width;
    m_Height = height;
    m_TextureFormat = format;
    m_CompleteImageSize = imageSize;
    m_MipMap = mipMap;
    m_ImageCount = imageCount;
    FinishLoadedImage();
    return true;
}

void Texture2D::FinishLoadedImage()
{
    m_PowerOfTwo = IsPowerOfTwoSide(m_Width) && IsPowerOfTwoSide(m_Height);
    m_GLWidth = NextPowerOfTwo(m_Width);
    m_GLHeight = NextPowerOfTwo(m_Height);
    SetTexelSize(1.0f / static_cast<float>(m_GLWidth), 1.0f / static_cast<float>(m_GLHeight));
}

bool Texture2D::ValidateLoadedImage(unsigned byteSize)
{
    // A texture written after its CPU copy was released carries no pixels.
    if (byteSize == 0 && m_CompleteImageSize == 0)
    {
        FinishLoadedImage();
        return false;
    }
    int imageSize = 0;
    const bool shapeValid = static_cast<unsigned>(m_Width) <= kMaxTextureSide &&
                            static_cast<unsigned>(m_Height) <= kMaxTextureSide && m_ImageCount > 0 &&
                            HasUploadableShape() && IsValidTextureFormat(m_TextureFormat) &&
                            ComputeImageSize(m_Width, m_Height, m_TextureFormat, m_MipMap, imageSize);
    const int64_t expected = static_cast<int64_t>(imageSize) * m_ImageCount;
    if (!shapeValid || imageSize != m_CompleteImageSize || expected != static_cast<int64_t>(byteSize))
    {
        ErrorStringObject(FormatString("Texture '%s' has %u bytes of image data, which do not match its size %d x %d, "
                                       "format %d and %d images; it is left empty",
                                       m_Name.c_str(), byteSize, m_Width, m_Height, m_TextureFormat, m_ImageCount),
                          GetInstanceID());
        m_Width = m_Height = 0;
        m_CompleteImageSize = 0;
        m_ImageCount = 0;
        m_MipMap = false;
        FinishLoadedImage();
        return false;
    }
    const int64_t padding = GetRowBytesFromWidthAndFormat(1, m_TextureFormat);
    m_ImageData = static_cast<uint8_t*>(MallocInternal(static_cast<size_t>(expected + padding), kImageDataAlignment,
                                                       kMemTexture, 0, kSourcePath, __LINE__));
    FinishLoadedImage();
    return m_ImageData != nullptr;
}

void Texture2D::AfterLoad(int mode)
{
    Super::AfterLoad(mode);
    // A texture left empty by a failed read has nothing to upload and no
    // copy to miss.
    if (((mode == 0 || mode == 4) && m_ImageData == nullptr) || (m_ImageData == nullptr && m_Width == 0))
        return;
    if ((mode & 2) != 0 && m_Uploaded)
        return;
    UploadImageToDevice(false);
}

void Texture2D::AfterLoadPrepare()
{
    Super::AfterLoadPrepare();
    {
        std::lock_guard<std::mutex> lock(s_UploadQueueMutex);
        s_UploadQueue.push_back(this);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

bool Texture2D::ResizeWithFormat(int width, int height, int format, bool mipMap)
{
    if (!m_IsReadable)
    {
        ErrorStringObject("Texture is not readable.", GetInstanceID());
        return false;
    }
    if (IsAnyCompressedTextureFormat(format))
    {
        ErrorStringObject("Can't resize to a compressed texture format", GetInstanceID());
        return false;
    }
    return CreateImageStorage(width, height, format, mipMap ? kTextureCreateMipMap : 0, 1);
}

// ---------------------------------------------------------------- upload

void Texture2D::UploadImageToDevice(bool forceNew)
{
    if (m_ImageData == nullptr)
    {
        ErrorStringObject("No Texture memory available to upload", GetInstanceID());
        return;
    }
    if (m_Width == 0 || m_Height == 0 || !IsGfxDevice())
        return;
    GfxDevice& device = GetGfxDevice();
    const int glMipCount = m_MipMap ? CalculateMipMapCount(m_GLWidth, m_GLHeight) : 1;

    if (m_PowerOfTwo)
    {
        SetTexelSize(1.0f / static_cast<float>(m_Width), 1.0f / static_cast<float>(m_Height));
        device.UploadTexture2D(m_TexID, m_TextureDimension, m_ImageData, m_Width, m_Height,
                               static_cast<TextureFormat>(m_TextureFormat), glMipCount,
                               forceNew || !m_Uploaded ? kUploadNewTexture : 0, GetMasterTextureLimit());
        ApplySettingsToID(m_TexID);
        m_Uploaded = true;
    }
    else
    {
        const bool compressed = IsAnyCompressedTextureFormat(m_TextureFormat);
        const int scaledFormat = compressed ? kTexFormatRGBA32 : m_TextureFormat;
        int scaledSize = 0;
        int paddedSize = 0;
        if (!ComputeImageSize(m_GLWidth, m_GLHeight, scaledFormat, m_MipMap, scaledSize) ||
            !ComputeImageSize(m_GLWidth, m_GLHeight, m_TextureFormat, m_MipMap, paddedSize))
            return;
        // One temporary at a time: at the largest allowed size each is over a gigabyte.
        {
            ScopedImage scaled(scaledSize);
            if (scaled.data == nullptr)
                return;
            FillScaledImage(scaled.data, scaledFormat, glMipCount);
            device.UploadTexture2D(m_TexID, m_TextureDimension, scaled.data, m_GLWidth, m_GLHeight,
                                   static_cast<TextureFormat>(scaledFormat), glMipCount,
                                   forceNew || !m_Uploaded ? kUploadNewTexture : 0, GetMasterTextureLimit());
            ApplySettingsToID(m_TexID);
            m_Uploaded = true;
        }
        ScopedImage padded(paddedSize);
        if (padded.data == nullptr)
            return;
        FillPaddedImage(padded.data, glMipCount);
        device.UploadTexture2D(m_PaddedTexID, m_TextureDimension, padded.data, m_GLWidth, m_GLHeight,
                               static_cast<TextureFormat>(m_TextureFormat), glMipCount,
                               forceNew || !m_PaddedCopyUploaded ? kUploadNewTexture : 0, GetMasterTextureLimit());
        m_PaddedCopyUploaded = true;
        ApplySettingsToID(m_PaddedTexID);
    }

    if (!m_IsReadable)
    {
        FreeImageData();
        m_CompleteImageSize = 0;
    }
}

void Texture2D::FillScaledImage(uint8_t* destination, int format, int glMipCount) const
{
    const int sourceMipCount = GetMipmapCount();
    for (int level = 0; level < glMipCount; ++level)
    {
        const int width = LevelSide(m_GLWidth, level);
        const int height = LevelSide(m_GLHeight, level);
        int64_t offset = 0;
        CalculateMipMapOffset(m_GLWidth, m_GLHeight, format, level, offset);
        ImageReference target(width, height, GetRowBytesFromWidthAndFormat(width, format), format, destination + offset);
        const int sourceLevel = ClosestSourceLevel(m_Width, m_Height, sourceMipCount, width, height);
        const int sourceWidth = LevelSide(m_Width, sourceLevel);
        const int sourceHeight = LevelSide(m_Height, sourceLevel);
        BlitLevel(m_TextureFormat, sourceWidth, sourceHeight, GetImageData(0, sourceLevel), target,
                  ImageBlitMode::kFiltered);
    }
}

void Texture2D::FillPaddedImage(uint8_t* destination, int glMipCount) const
{
    const int sourceMipCount = GetMipmapCount();
    const bool compressed = IsAnyCompressedTextureFormat(m_TextureFormat);
    for (int level = 0; level < glMipCount; ++level)
    {
        const int width = LevelSide(m_GLWidth, level);
        const int height = LevelSide(m_GLHeight, level);
        int64_t offset = 0;
        CalculateMipMapOffset(m_GLWidth, m_GLHeight, m_TextureFormat, level, offset);
        uint8_t* target = destination + offset;
        const int sourceLevel = std::min(level, sourceMipCount - 1);
        const int sourceWidth = LevelSide(m_Width, sourceLevel);
        const int sourceHeight = LevelSide(m_Height, sourceLevel);
        const uint8_t* source = GetImageData(0, sourceLevel);
        if (compressed)
        {
            // PVRTC has no block rows to copy: its level stays black.
            if (!CopyCompressedImagePadded(m_TextureFormat, source, sourceWidth, sourceHeight, target, width, height,
                                           true))
                std::memset(target, 0, static_cast<size_t>(CalculateImageSize(width, height, m_TextureFormat)));
        }
        else
        {
            const int rowBytes = GetRowBytesFromWidthAndFormat(width, m_TextureFormat);
            const int sourceRowBytes = GetRowBytesFromWidthAndFormat(sourceWidth, m_TextureFormat);
            for (int y = 0; y < std::min(sourceHeight, height); ++y)
                std::memcpy(target + static_cast<size_t>(y) * rowBytes, source + static_cast<size_t>(y) * sourceRowBytes,
                            static_cast<size_t>(std::min(sourceRowBytes, rowBytes)));
            ImageReference view(width, height, rowBytes, m_TextureFormat, target);
            PadImageEdges(view, std::min(sourceWidth, width), std::min(sourceHeight, height));
        }
    }
}

void Texture2D::ApplyTextureSettings()
{
    ApplySettingsToID(m_TexID);
    if (m_PaddedCopyUploaded)
        ApplySettingsToID(m_PaddedTexID);
    NotifyMipBiasChanged();
}

void Texture2D::ReuploadToDevice()
{
    if (m_DataDropped)
        return;
    if (m_ImageData != nullptr || m_IsReadable)
    {
        DeleteDeviceTextures();
        UploadImageToDevice(true);
        return;
    }
    const GLTextureSettings saved = m_TextureSettings;
    GetPersistentManager().ReloadFromDisk(*this);
    m_TextureSettings = saved;
    ApplyTextureSettings();
}

void Texture2D::UploadQueuedTextures()
{
    std::unique_lock<std::mutex> lock(s_UploadQueueMutex);
    std::vector<Texture2D*> queued;
    queued.swap(s_UploadQueue);
    int64_t bytes = 0;
    for (const Texture2D* texture : queued)
        bytes += texture->m_CompleteImageSize;
    // Large batches keep the loading thread waiting so it does not pile up more.
    if (bytes <= kUploadUnlockedLimit)
        lock.unlock();
    for (Texture2D* texture : queued)
        if (texture->m_ImageData != nullptr)
            texture->UploadImageToDevice(false);
}

// ---------------------------------------------------------------- mip maps

void Texture2D::RebuildMipMap()
{
    if (m_ImageData == nullptr || !m_MipMap)
        return;
    if (IsAnyCompressedTextureFormat(m_TextureFormat))
    {
        ErrorStringObject("Rebuilding mipmaps of compressed textures is not supported", GetInstanceID());
        return;
    }
    for (int frame = 0; frame < m_ImageCount; ++frame)
        CreateMipMap(GetImageData(frame, 0), m_Width, m_Height, m_TextureFormat);
}

void Texture2D::RebuildMipMapsAndUpload()
{
    RebuildMipMap();
    UploadImageToDevice(false);
}

void Texture2D::Apply(bool updateMipMaps, bool makeNoLongerReadable)
{
    const bool deferred = !s_InsideRenderPhase && (!IsGfxDevice() || GetGfxDevice().GetActiveRenderTexture() == nullptr);
    if (deferred)
    {
        for (DelayedReadPixels& request : s_DelayedReadPixels)
        {
            if (request.texture != this)
                continue;
            request.applyAfter = true;
            request.applyUpdateMipMaps = updateMipMaps;
            request.applyMakeNoLongerReadable = makeNoLongerReadable;
            return;
        }
    }
    if (makeNoLongerReadable)
    {
        m_IsReadable = false;
        m_DataDropped = true;
    }
    if (updateMipMaps && !IsAnyCompressedTextureFormat(m_TextureFormat))
        RebuildMipMapsAndUpload();
    else
        UploadKeepMipMaps();
}

void Texture2D::Compress(bool)
{
    if (!m_IsReadable)
        WarningStringObject(FormatString("Texture '%s' is not readable, Compress will not work. You can make the "
                                         "texture readable in the Texture Import Settings.",
                                         m_Name.c_str()),
                            GetInstanceID());
}

// ---------------------------------------------------------------- pixel access

bool Texture2D::GetImageReference(ImageReference& outImage, int frame, int mipLevel)
{
    if (m_ImageData == nullptr || frame < 0 || frame >= m_ImageCount || mipLevel < 0 || mipLevel >= GetMipmapCount() ||
        IsAnyCompressedTextureFormat(m_TextureFormat) || GetRowBytesFromWidthAndFormat(1, m_TextureFormat) == 0)
        return false;
    const int width = LevelSide(m_Width, mipLevel);
    const int height = LevelSide(m_Height, mipLevel);
    outImage = ImageReference(width, height, GetRowBytesFromWidthAndFormat(width, m_TextureFormat), m_TextureFormat,
                              GetImageData(frame, mipLevel));
    return true;
}

bool Texture2D::CheckPixelAccess() const
{
    if (m_ImageData != nullptr)
        return true;
    if (m_IsReadable)
        ErrorStringObject(FormatString("Texture '%s' has no data", m_Name.c_str()), GetInstanceID());
    else
        ErrorStringObject(FormatString("Texture '%s' is not readable, the texture memory can not be accessed from "
                                       "scripts. You can make the texture readable in the Texture Import Settings.",
                                       m_Name.c_str()),
                          GetInstanceID());
    return false;
}

bool Texture2D::CheckFrame(int frame, const char* operation) const
{
    if (frame >= 0 && frame < m_ImageCount)
        return true;
    ErrorStringObject(FormatString("%s called on an undefined image (valid values are 0 - %d", operation,
                                   m_ImageCount - 1),
                      GetInstanceID());
    return false;
}

ColorRGBAf Texture2D::GetPixel(int frame, int x, int y) const
{
    if (!CheckPixelAccess() || !CheckFrame(frame, "GetPixel"))
        return kFailedPixel;
    return ColorRGBAf(ImageGetPixel(GetImageData(frame, 0), m_Width, m_Height, m_TextureFormat,
                                    m_TextureSettings.m_WrapMode, x, y));
}

ColorRGBAf Texture2D::GetPixelBilinear(int frame, float u, float v) const
{
    if (!CheckPixelAccess() || !CheckFrame(frame, "GetPixelBilinear"))
        return kFailedPixel;
    return ImageGetPixelBilinear(GetImageData(frame, 0), m_Width, m_Height, m_TextureFormat,
                                 m_TextureSettings.m_WrapMode, u, v);
}

void Texture2D::SetPixel(int frame, int x, int y, const ColorRGBAf& colour)
{
    if (!CheckPixelAccess() || !CheckFrame(frame, "SetPixel"))
        return;
    // A channel that is not finite has no byte value.
    if (!AcceptSettingColor(colour, "Texture2D", "SetPixel's colour", GetInstanceID()))
        return;
    ImageReference image;
    if (!GetImageReference(image, frame, 0))
    {
        ErrorStringObject(IsAnyCompressedTextureFormat(m_TextureFormat)
                              ? "Unsupported texture format - needs to be ARGB32, RGBA32, RGB24 or Alpha8"
                              : "Unable to retrieve image reference",
                          GetInstanceID());
        return;
    }
    ImageSetPixel(image, x, y, m_TextureSettings.m_WrapMode, colour);
}

bool Texture2D::CheckMipLevel(int mipLevel) const
{
    if (mipLevel >= 0 && mipLevel < GetMipmapCount())
        return true;
    ErrorStringObject("Invalid mip level", GetInstanceID());
    return false;
}

bool Texture2D::GetPixels(int x, int y, int width, int height, int mipLevel, ColorRGBAf* outColours) const
{
    if (width == 0 || height == 0)
        return true;
    if (!CheckPixelAccess() || !CheckMipLevel(mipLevel))
        return false;
    return ImageGetPixels(GetImageData(0, mipLevel), LevelSide(m_Width, mipLevel), LevelSide(m_Height, mipLevel),
                          m_TextureFormat, x, y, width, height, outColours);
}

bool Texture2D::SetPixels(int x, int y, int width, int height, const ColorRGBAf* colours, int colourCount,
                          int mipLevel)
{
    if (width == 0 || height == 0)
        return true;
    if (!CheckPixelAccess() || !CheckMipLevel(mipLevel))
        return false;
    return ImageSetPixels(GetImageData(0, mipLevel), LevelSide(m_Width, mipLevel), LevelSide(m_Height, mipLevel),
                          m_TextureFormat, x, y, width, height, colours, colourCount);
}

bool Texture2D::GetPixels32(int mipLevel, ColorRGBA32* outPixels) const
{
    if (!CheckPixelAccess() || !CheckMipLevel(mipLevel))
        return false;
    const int width = LevelSide(m_Width, mipLevel);
    const int height = LevelSide(m_Height, mipLevel);
    ImageReference target(width, height, width * 4, kTexFormatRGBA32, reinterpret_cast<uint8_t*>(outPixels));
    if (!BlitLevel(m_TextureFormat, width, height, GetImageData(0, mipLevel), target, ImageBlitMode::kCopy))
    {
        ErrorStringObject("Unsupported texture format", GetInstanceID());
        return false;
    }
    return true;
}

bool Texture2D::SetPixels32(int mipLevel, const ColorRGBA32* pixels, int pixelCount)
{
    if (!CheckPixelAccess() || !CheckMipLevel(mipLevel))
        return false;
    ImageReference target;
    if (!GetImageReference(target, 0, mipLevel))
    {
        ErrorStringObject("Unable to retrieve image reference", GetInstanceID());
        return false;
    }
    // A longer array is taken, its first pixels written: only too few are refused.
    if (pixelCount < target.width * target.height)
    {
        ErrorStringObject("SetPixels32 called with invalid number of pixels in the array", GetInstanceID());
        return false;
    }
    const ImageReference source(target.width, target.height, target.width * 4, kTexFormatRGBA32,
                                reinterpret_cast<uint8_t*>(const_cast<ColorRGBA32*>(pixels)));
    BlitImage(source, target, ImageBlitMode::kCopy);
    return true;
}

bool Texture2D::ReadImageCopy(ImageReference& image, int frame)
{
    if (m_ImageData == nullptr || frame < 0 || frame >= m_ImageCount)
    {
        ErrorStringObject("Texture is not accessible.", GetInstanceID());
        return false;
    }
    const int level = ClosestSourceLevel(m_Width, m_Height, GetMipmapCount(), std::max(image.width, 1),
                                         std::max(image.height, 1));
    const int width = LevelSide(m_Width, level);
    const int height = LevelSide(m_Height, level);
    return BlitLevel(m_TextureFormat, width, height, GetImageData(frame, level), image, ImageBlitMode::kFiltered);
}

// ---------------------------------------------------------------- read-back

void Texture2D::SetInsideRenderPhase(bool inside)
{
    s_InsideRenderPhase = inside;
}

bool Texture2D::IsInsideRenderPhase()
{
    return s_InsideRenderPhase;
}

void Texture2D::ReadPixels(const Rectf& source, int destX, int destY, bool recalculateMipMaps)
{
    const bool deferred = !s_InsideRenderPhase && (!IsGfxDevice() || GetGfxDevice().GetActiveRenderTexture() == nullptr);
    if (deferred)
    {
        s_DelayedReadPixels.insert(s_DelayedReadPixels.begin(),
                                   DelayedReadPixels{this, source, destX, destY, recalculateMipMaps, false, false, false});
        return;
    }
    ReadPixelsNow(source, destX, destY, recalculateMipMaps);
}

void Texture2D::PerformDelayedReadPixels()
{
    std::vector<DelayedReadPixels> requests;
    requests.swap(s_DelayedReadPixels);
    for (const DelayedReadPixels& request : requests)
    {
        request.texture->ReadPixelsNow(request.source, request.destX, request.destY, request.recalculateMipMaps);
        if (request.applyAfter)
            request.texture->Apply(request.applyUpdateMipMaps, request.applyMakeNoLongerReadable);
    }
}

void Texture2D::ReadPixelsNow(const Rectf& source, int destX, int destY, bool recalculateMipMaps)
{
    if (m_ImageCount < 1)
    {
        ErrorStringObject(FormatString("ReadPixels called on undefined image %d (valid values are 0 - %d", 0,
                                       m_ImageCount - 1),
                          GetInstanceID());
        return;
    }
    if (m_TextureFormat != kTexFormatARGB32 && m_TextureFormat != kTexFormatRGB24)
    {
        ErrorStringObject("Unsupported image format - the texture needs to be ARGB32 or RGB24", GetInstanceID());
        return;
    }
    ImageReference image;
    if (!GetImageReference(image, 0, 0))
    {
        ErrorStringObject("Unable to retrieve image reference", GetInstanceID());
        return;
    }
    if (destX < 0 || destY < 0 || destX >= m_Width || destY >= m_Height)
    {
        ErrorStringObject(FormatString("Trying to read pixels to (%d, %d), outside the texture of %d x %d", destX, destY,
                                       m_Width, m_Height),
                          GetInstanceID());
        return;
    }
    // Screen pixels are read relative to the window.
    Rectf rect = source;
    const CurrentCameraView* view = GetCurrentCameraView();
    if (view != nullptr && GetGfxDevice().GetActiveRenderTexture() == nullptr)
    {
        rect.x += view->GetWindowRectOnScreen().x;
        rect.y += view->GetWindowRectOnScreen().y;
    }
    // Beyond this a pixel coordinate, or its sum with a size, leaves the range of an int.
    constexpr float kMaxPixelCoordinate = 1073741824.0f;
    for (const float value : {rect.x, rect.y, source.width, source.height})
        if (!(std::fabs(value) <= kMaxPixelCoordinate))
        {
            // NaN prints without the sign bit scripts cannot see.
            const auto shown = [](float v) { return std::isnan(v) ? std::string("NaN") : FormatString("%g", v); };
            ErrorStringObject(FormatString("Texture2D.ReadPixels of '%s': the rectangle (%s, %s, %s, %s) is not one of "
                                           "pixels (finite numbers within %g); nothing is read.",
                                           GetName().c_str(), shown(rect.x).c_str(), shown(rect.y).c_str(),
                                           shown(source.width).c_str(), shown(source.height).c_str(), kMaxPixelCoordinate),
                              GetInstanceID());
            return;
        }
    int x = static_cast<int>(rect.x);
    int y = static_cast<int>(rect.y);
    int width = static_cast<int>(source.width);
    int height = static_cast<int>(source.height);
    const int askedX = x;
    const int askedY = y;
    const int askedWidth = width;
    const int askedHeight = height;
    ClipPixelRect(x, y, width, height, m_Width - destX, m_Height - destY);
    if (width > 0 && height > 0 && (width < askedWidth || height < askedHeight))
        WarningStringObject(FormatString("Texture2D.ReadPixels of '%s': the rectangle (%d, %d, %d, %d) reaches past the "
                                         "screen or past the texture's %d x %d from (%d, %d); %d x %d pixels are read.",
                                         GetName().c_str(), askedX, askedY, askedWidth, askedHeight, m_Width, m_Height,
                                         destX, destY, width, height),
                            GetInstanceID());
    if (width <= 0 || height <= 0 || !IsGfxDevice())
        return;
    GfxDevice& device = GetGfxDevice();
    device.ReadbackImage(image, x, y, width, height, destX, destY);
    if (device.GetProjectionFlip())
    {
        ImageReference written = GetSubImage(image, destX, destY, width, height);
        FlipImageY(written);
    }
    if (recalculateMipMaps && m_MipMap)
        RebuildMipMap();
}

// ---------------------------------------------------------------- PNG

bool Texture2D::EncodeToPNG(std::vector<uint8_t>& outBytes)
{
    if (m_TextureFormat != kTexFormatARGB32 && m_TextureFormat != kTexFormatRGB24)
    {
        ErrorStringObject("Unsupported image format - the texture needs to be ARGB32 or RGB24", GetInstanceID());
        return false;
    }
    ImageReference image;
    if (!GetImageReference(image, 0, 0))
    {
        ErrorStringObject("Unable to retrieve image reference", GetInstanceID());
        return false;
    }
    if (!EncodeImageToPNG(image, outBytes))
    {
        ErrorStringObject("Failed to encode to PNG", GetInstanceID());
        return false;
    }
    return true;
}

bool LoadMemoryBufferIntoTexture(Texture2D& texture, const uint8_t* data, size_t size, bool, bool markNonReadable,
                                 bool* outDecoded)
{
    // Neither device of this system compresses loaded images, so the
    // compressed path is never taken.
    // The signature picks the decoder, so a PNG does not first fail as a JPEG with a misleading warning.
    DecodedImage decoded;
    const bool isJPEG = data != nullptr && size >= 2 && data[0] == 0xFF && data[1] == 0xD8;
    const bool decodedFile = HasPNGSignature(data, size) ? DecodePNGImage(data, size, decoded)
                             : isJPEG                   ? DecodeJPEGImage(data, size, decoded)
                                                        : false;
    if (outDecoded != nullptr)
        *outDecoded = decodedFile;
    const int mipFlag = decodedFile && texture.HasMipLevels() ? kTextureCreateMipMap : 0;
    if (!decodedFile)
        decoded = MakePlaceholderImage();
    if (!decodedFile || texture.GetImageWidth() != decoded.width || texture.GetImageHeight() != decoded.height ||
        texture.GetTextureFormat() != decoded.format || texture.GetRawImageData() == nullptr)
    {
        if (!texture.CreateImageStorage(decoded.width, decoded.height, decoded.format, mipFlag, 1))
            return false;
    }
    std::memcpy(texture.GetRawImageData(), decoded.pixels.data(), decoded.pixels.size());
    if (markNonReadable)
    {
        texture.SetIsReadable(false);
        texture.MarkDataDropped();
    }
    texture.RebuildMipMapsAndUpload();
    if (!decodedFile && data != nullptr && size > 0)
        ErrorStringObject(FormatString("Could not decode %zu bytes as a PNG or JPEG image of at most %d x %d pixels; "
                                       "the texture shows the placeholder image.",
                                       size, kMaxTextureSide, kMaxTextureSide),
                          texture.GetInstanceID());
    return true;
}
