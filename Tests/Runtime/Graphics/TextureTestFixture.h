#pragma once

// Textures over a device that records what reaches it: uploads with copies
// of their bytes, sampler settings and deletions, and a read-back that fills
// the requested rectangle from a pattern.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "Runtime/Graphics/Texture2D.h"
#include "Tests/Runtime/GfxDevice/RecordingGfxDevice.h"
#include "Tests/Support/LogRecorder.h"

struct RecordedUpload
{
    TextureID texture;
    std::vector<uint8_t> bytes;
    int width;
    int height;
    int format;
    int mipCount;
    uint32_t flags;
    int masterTextureLimit;
    // Slices of a volume, six for a cubemap, one otherwise.
    int depth = 1;
};

struct RecordedSamplerSettings
{
    TextureID texture;
    int filter;
    TextureSamplerParams params;
};

class TextureRecordingDevice : public RecordingGfxDevice
{
public:
    void UploadTexture2D(TextureID texture, int, const uint8_t* data, int width, int height, TextureFormat format,
                         int mipCount, uint32_t flags, int masterTextureLimit) override;
    // Recorded like 2D uploads: the six faces with their mip levels, or the first level of every slice.
    void UploadTextureCube(TextureID texture, const uint8_t* data, int faceDataSize, int size, TextureFormat format,
                           int mipCount) override;
    void UploadTexture3D(TextureID texture, const uint8_t* data, int width, int height, int depth,
                         TextureFormat format, int mipCount) override;
    void SetTextureParams(TextureID texture, int, int filter, const TextureSamplerParams& params) override
    {
        settings.push_back({texture, filter, params});
    }
    void DeleteTexture(TextureID texture) override { deleted.push_back(texture); }
    bool GetProjectionFlip() const override { return projectionFlip; }
    // Pixel (x, y) of the frame buffer reads as (x, y, 7, 255) in the image's format.
    bool ReadbackImage(ImageReference& image, int x, int y, int width, int height, int destX, int destY) override;

    std::vector<RecordedUpload> uploads;
    std::vector<RecordedSamplerSettings> settings;
    std::vector<TextureID> deleted;
    std::vector<std::vector<int>> readbacks;
    bool projectionFlip = false;
    std::function<void()> duringUpload;
};

class TextureTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    Texture2D& MakeTexture2D();
    Texture2D& MakeTexture2D(int width, int height, int format, int flags = 0);
    void DestroyTexture(Texture2D& texture);
    // The uploads that went to one device texture.
    std::vector<RecordedUpload> UploadsTo(TextureID texture) const;

    TextureRecordingDevice m_Device;
    LogRecorder m_Log;
    std::vector<Object*> m_Objects;
};
