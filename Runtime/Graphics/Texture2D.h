#pragma once

// Texture2D: a texture that keeps its pixels on the CPU. One or more images
// ("frames") of one size and format, each with an optional mip chain, in one
// allocation; uploaded to the device with power-of-two copies where the
// image is not, re-uploaded after a device reset, and open to scripts for
// pixel access. Cubemaps and 3D textures reuse this storage.

#include <cstdint>
#include <vector>

#include "Runtime/Graphics/Texture.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Math/Rect.h"
#include "Runtime/Serialize/TransferBase.h"

// Flags of Texture2D::CreateImageStorage.
enum TextureCreateFlags
{
    kTextureCreateMipMap = 1,
    // The device textures survive and the caller owns the old CPU block.
    kTextureCreateKeepDeviceTextures = 4,
};

class Texture2D : public Texture
{
    ZORVO_DECLARE_OBJECT_CLASS(Texture2D, Texture, 28, false)
    ZORVO_DECLARE_SERIALIZE(Texture2D)
public:
    explicit Texture2D(MemoryLabel label);
    ~Texture2D() override;

    void AfterLoad(int mode) override;
    // Loading thread: queues the texture for upload on the main thread.
    void AfterLoadPrepare() override;
    int GetRuntimeMemorySize() const override { return static_cast<int>(sizeof(Texture2D)); }

    int GetDimension() const override { return m_TextureDimension; }
    bool ReadImageCopy(ImageReference& image, int frame) override;
    TextureID GetOriginalTextureID() const override;
    int GetImageWidth() const override { return m_Width; }
    int GetImageHeight() const override { return m_Height; }
    int GetGLWidth() const override { return m_GLWidth; }
    int GetGLHeight() const override { return m_GLHeight; }
    bool HasMipLevels() const override { return m_MipMap; }
    void ApplyTextureSettings() override;
    void ReuploadToDevice() override;

    virtual void UploadImageToDevice(bool forceNew);
    // False, with a report, for sizes outside 0..10000 or an invalid format;
    // false silently when the byte size overflows.
    virtual bool CreateImageStorage(int width, int height, int format, int flags, int imageCount);
    virtual void RebuildMipMapsAndUpload();
    virtual void UploadKeepMipMaps() { UploadImageToDevice(false); }

    // A view of one level of one frame; false without data or for block formats.
    bool GetImageReference(ImageReference& outImage, int frame, int mipLevel);
    void RebuildMipMap();
    // Not readable or a compressed target: reported and false; the pixels are not kept.
    bool ResizeWithFormat(int width, int height, int format, bool mipMap);

    // Pixel access; failed reads give (1, 1, 1, 1) after a report.
    ColorRGBAf GetPixel(int frame, int x, int y) const;
    ColorRGBAf GetPixelBilinear(int frame, float u, float v) const;
    void SetPixel(int frame, int x, int y, const ColorRGBAf& colour);
    bool GetPixels(int x, int y, int width, int height, int mipLevel, ColorRGBAf* outColours) const;
    bool SetPixels(int x, int y, int width, int height, const ColorRGBAf* colours, int colourCount, int mipLevel);
    // outPixels holds max(1, width >> mip) x max(1, height >> mip) pixels.
    bool GetPixels32(int mipLevel, ColorRGBA32* outPixels) const;
    bool SetPixels32(int mipLevel, const ColorRGBA32* pixels, int pixelCount);
    // From the current render target; queued outside the render phase.
    void ReadPixels(const Rectf& source, int destX, int destY, bool recalculateMipMaps);
    void Apply(bool updateMipMaps, bool makeNoLongerReadable);
    // No compression is done; a texture that is not readable is warned about.
    void Compress(bool highQuality);
    bool EncodeToPNG(std::vector<uint8_t>& outBytes);

    int GetMipmapCount() const;
    int GetTextureFormat() const { return m_TextureFormat; }
    int GetImageCount() const { return m_ImageCount; }
    int GetCompleteImageSize() const { return m_CompleteImageSize; }
    bool IsReadable() const { return m_IsReadable; }
    void SetIsReadable(bool readable) { m_IsReadable = readable; }
    bool GetReadAllowed() const { return m_ReadAllowed; }
    // Cleared for textures made from downloads without cross-domain authorization.
    void SetReadAllowed(bool allowed) { m_ReadAllowed = allowed; }
    bool IsPowerOfTwo() const { return m_PowerOfTwo; }
    bool IsUploaded() const { return m_Uploaded; }
    bool IsPaddedCopyUploaded() const { return m_PaddedCopyUploaded; }
    bool HasDroppedData() const { return m_DataDropped; }
    // The CPU copy will never come back (dropped at the caller's request).
    void MarkDataDropped() { m_DataDropped = true; }
    uint8_t* GetRawImageData() { return m_ImageData; }
    const uint8_t* GetRawImageData() const { return m_ImageData; }
    // The device ID of the padded power-of-two copy.
    TextureID GetPaddedTextureID() const { return m_PaddedTexID; }

    // Main thread: uploads the textures the loading thread queued.
    static void UploadQueuedTextures();
    // Render phase: runs the queued ReadPixels requests, newest first.
    static void PerformDelayedReadPixels();
    // The player loop marks when it renders; ReadPixels outside it is queued.
    static void SetInsideRenderPhase(bool inside);
    static bool IsInsideRenderPhase();

protected:
    // The bytes one image of this size and format takes with or without
    // mips; false on overflow.
    static bool ComputeImageSize(int width, int height, int format, bool mipMap, int& outSize);
    uint8_t* GetImageData(int frame, int mipLevel) const;
    void FreeImageData();
    void DeleteDeviceTextures();
    bool CheckPixelAccess() const;
    bool CheckFrame(int frame, const char* operation) const;
    bool CheckMipLevel(int mipLevel) const;
    // The device-sized chains of a non-power-of-two texture: resampled from
    // the closest level, and copied into the corner with repeated edges.
    void FillScaledImage(uint8_t* destination, int format, int glMipCount) const;
    void FillPaddedImage(uint8_t* destination, int glMipCount) const;
    void ReadPixelsNow(const Rectf& source, int destX, int destY, bool recalculateMipMaps);
    // Whether the stored size, format and mip flag account for exactly the
    // bytes read; allocates the storage when they do, otherwise reports and
    // leaves the texture empty.
    bool ValidateLoadedImage(unsigned byteSize);
    // The image count and sides this class can upload, checked on load before any storage is taken.
    virtual bool HasUploadableShape() const { return true; }
    // Device size, texel size and power-of-two flag from the loaded size.
    void FinishLoadedImage();
    // m_CompleteImageSize x m_ImageCount, 0 on overflow or without data.
    unsigned GetStoredImageBytes() const;

    uint8_t* m_ImageData = nullptr;
    int m_Width = 0;
    int m_Height = 0;
    int m_TextureFormat = 5;
    int m_CompleteImageSize = 0;
    TextureID m_PaddedTexID;
    int m_ImageCount = 0;
    int m_TextureDimension = 0;
    int m_GLWidth = 0;
    int m_GLHeight = 0;
    bool m_MipMap = false;
    bool m_PowerOfTwo = true;
    bool m_Uploaded = false;
    bool m_PaddedCopyUploaded = false;
    bool m_IsReadable = true;
    bool m_ReadAllowed = true;
    bool m_DataDropped = false;
};

template<class TransferFunction>
void Texture2D::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Width, "m_Width");
    transfer.Transfer(m_Height, "m_Height");
    transfer.Transfer(m_CompleteImageSize, "m_CompleteImageSize");
    transfer.Transfer(m_TextureFormat, "m_TextureFormat");
    transfer.Transfer(m_MipMap, "m_MipMap");
    transfer.Transfer(m_IsReadable, "m_IsReadable");
    transfer.Transfer(m_ReadAllowed, "m_ReadAllowed");
    transfer.Align();
    transfer.Transfer(m_ImageCount, "m_ImageCount");
    transfer.Transfer(m_TextureDimension, "m_TextureDimension");
    transfer.Transfer(m_TextureSettings, "m_TextureSettings");
    transfer.Transfer(m_LightmapFormat, "m_LightmapFormat");
    transfer.Transfer(m_ColorSpace, "m_ColorSpace");

    unsigned byteSize = GetStoredImageBytes();
    transfer.TransferTypeless(&byteSize, "image data");
    if constexpr (TransferFunction::IsReading())
    {
        FreeImageData();
        DeleteDeviceTextures();
        if (!ValidateLoadedImage(byteSize))
        {
            transfer.TransferTypelessData(byteSize, nullptr);
            return;
        }
        transfer.TransferTypelessData(byteSize, m_ImageData);
        FinishLoadedImage();
    }
    else
        transfer.TransferTypelessData(byteSize, m_ImageData);
}

ZORVO_DECLARE_CLASS_REGISTRATION(Texture2D);

// Decodes a JPEG or PNG file into the texture (the red question mark for
// anything else) and uploads it. True also for the placeholder; outDecoded
// (when given) says whether the data was an image.
bool LoadMemoryBufferIntoTexture(Texture2D& texture, const uint8_t* data, size_t size, bool compress,
                                 bool markNonReadable, bool* outDecoded = nullptr);
