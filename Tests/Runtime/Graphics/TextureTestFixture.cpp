#include "Tests/Runtime/Graphics/TextureTestFixture.h"

#include <algorithm>

#include "Runtime/Graphics/Image/ImageConversion.h"
#include "Runtime/Graphics/Image/ImageDecompression.h"
#include "Runtime/Graphics/Image/ImagePixels.h"

void TextureRecordingDevice::UploadTexture2D(TextureID texture, int, const uint8_t* data, int width, int height,
                                             TextureFormat format, int mipCount, uint32_t flags,
                                             int masterTextureLimit)
{
    int64_t size = 0;
    CalculateMipMapOffset(width, height, format, mipCount, size);
    uploads.push_back({texture, std::vector<uint8_t>(data, data + size), width, height, static_cast<int>(format),
                       mipCount, flags, masterTextureLimit});
    if (duringUpload)
        duringUpload();
}

void TextureRecordingDevice::UploadTextureCube(TextureID texture, const uint8_t* data, int faceDataSize, int size,
                                               TextureFormat format, int mipCount)
{
    uploads.push_back({texture, std::vector<uint8_t>(data, data + 6 * faceDataSize), size, size,
                       static_cast<int>(format), mipCount, 0, 0, 6});
}

void TextureRecordingDevice::UploadTexture3D(TextureID texture, const uint8_t* data, int width, int height,
                                             int depth, TextureFormat format, int mipCount)
{
    const int sliceBytes = CalculateImageSize(width, height, format);
    uploads.push_back({texture, std::vector<uint8_t>(data, data + depth * sliceBytes), width, height,
                       static_cast<int>(format), mipCount, 0, 0, depth});
}

bool TextureRecordingDevice::ReadbackImage(ImageReference& image, int x, int y, int width, int height, int destX,
                                           int destY)
{
    readbacks.push_back({x, y, width, height, destX, destY});
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column)
        {
            const ColorRGBAf colour(static_cast<float>(x + column) / 255.0f, static_cast<float>(y + row) / 255.0f,
                                    7.0f / 255.0f, 1.0f);
            ImageSetPixel(image, destX + column, destY + row, 1, colour);
        }
    return true;
}

void TextureTest::SetUp()
{
    SetGfxDevice(&m_Device);
    RegisterClass_Texture2D();
    RegisterAllClasses();
    InitializeAllClasses();
    Object::CallClassInitFunctions();
}

void TextureTest::TearDown()
{
    for (auto it = m_Objects.rbegin(); it != m_Objects.rend(); ++it)
        Object::Delete(*it);
    m_Objects.clear();
    Texture2D::SetInsideRenderPhase(false);
    ResetTextureGlobalsForTests();
    Object::CallClassCleanupFunctions();
    ResetObjectSystemForTests();
    SetGfxDevice(nullptr);
}

Texture2D& TextureTest::MakeTexture2D()
{
    auto* texture = static_cast<Texture2D*>(CreateObjectFromClassID(Texture2D::kClassID, 0, kMemTexture, CreateLocked));
    m_Objects.push_back(texture);
    texture->Reset();
    return *texture;
}

Texture2D& TextureTest::MakeTexture2D(int width, int height, int format, int flags)
{
    Texture2D& texture = MakeTexture2D();
    EXPECT_TRUE(texture.CreateImageStorage(width, height, format, flags, 1));
    return texture;
}

void TextureTest::DestroyTexture(Texture2D& texture)
{
    std::erase(m_Objects, &texture);
    Object::Delete(&texture);
}

std::vector<RecordedUpload> TextureTest::UploadsTo(TextureID texture) const
{
    std::vector<RecordedUpload> result;
    std::copy_if(m_Device.uploads.begin(), m_Device.uploads.end(), std::back_inserter(result),
                 [texture](const RecordedUpload& upload) { return upload.texture == texture; });
    return result;
}
