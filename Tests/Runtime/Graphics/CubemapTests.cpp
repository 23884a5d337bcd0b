#include "Runtime/Graphics/Cubemap.h"
#include "Runtime/Graphics/Texture3D.h"

#include <memory>

#include <gtest/gtest.h>

#include "Runtime/BaseClasses/ClassRegistry.h"
#include "Runtime/Serialize/TransferUtility.h"
#include "Tests/Runtime/Graphics/RenderTargetTestDevice.h"
#include "Tests/Support/LogRecorder.h"

namespace
{
// Remembers the cube and volume uploads it is given.
class VolumeUploadDevice : public RenderTargetTestDevice
{
public:
    void UploadTextureCube(TextureID texture, const uint8_t*, int faceDataSize, int size, TextureFormat,
                           int mipCount) override
    {
        cubeUploads.push_back({texture, faceDataSize, size, 0, mipCount});
    }
    void UploadTexture3D(TextureID texture, const uint8_t*, int width, int, int depth, TextureFormat,
                         int mipCount) override
    {
        volumeUploads.push_back({texture, 0, width, depth, mipCount});
    }
    struct Upload
    {
        TextureID texture;
        int faceBytes, size, depth, mipCount;
    };
    std::vector<Upload> cubeUploads;
    std::vector<Upload> volumeUploads;
};

struct ObjectDeleter
{
    void operator()(Object* object) const { Object::Delete(object); }
};

class CubemapTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_SavedCaps = gGraphicsCaps;
        gGraphicsCaps.hasRenderToCubemap = true;
        SetGfxDevice(&device);
        RegisterClass_Texture2D();
        RegisterClass_Cubemap();
        RegisterClass_Texture3D();
        RegisterAllClasses();
        InitializeAllClasses();
    }
    void TearDown() override
    {
        ResetObjectSystemForTests();
        SetGfxDevice(nullptr);
        gGraphicsCaps = m_SavedCaps;
    }
    template<class T>
    std::unique_ptr<T, ObjectDeleter> Make()
    {
        std::unique_ptr<T, ObjectDeleter> texture(
            static_cast<T*>(CreateObjectFromClassID(T::kClassID, 0, kMemTexture, CreateLocked)));
        texture->Reset();
        return texture;
    }

    VolumeUploadDevice device;
    GraphicsCaps m_SavedCaps;
};

TEST_F(CubemapTest, CubemapSizesMustBeSquarePowersOfTwo)
{
    auto cubemap = Make<Cubemap>();
    const struct
    {
        int width, height;
        const char* message;
    } refused[] = {{64, 32, "Cubemap faces must be square"}, {48, 48, "Texture has non-power of two size"}};
    for (const auto& c : refused)
    {
        LogRecorder logs;
        EXPECT_FALSE(cubemap->CreateImageStorage(c.width, c.height, kTexFormatRGBA32, 0, 1));
        ASSERT_EQ(logs.WithMessage(c.message).size(), 1u) << c.message;
        EXPECT_EQ(logs.WithMessage(c.message)[0].instanceID, cubemap->GetInstanceID());
    }
    ASSERT_TRUE(cubemap->CreateImageStorage(16, 16, kTexFormatRGBA32, kTextureCreateMipMap, 1));
    EXPECT_EQ(cubemap->GetImageCount(), 6);
    EXPECT_EQ(cubemap->GetDimension(), kTexDimCUBE);
}

TEST_F(CubemapTest, FacesAreSeparateImagesOfThePixelOperations)
{
    auto cubemap = Make<Cubemap>();
    ASSERT_TRUE(cubemap->CreateImageStorage(4, 4, kTexFormatRGBA32, 0, 6));
    for (int face = 0; face < 6; ++face)
        cubemap->SetPixel(face, 1, 2, ColorRGBAf(0.0f, 0.0f, 0.0f, 1.0f));
    cubemap->SetPixel(3, 1, 2, ColorRGBAf(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(cubemap->GetPixel(3, 1, 2).r, 1.0f);
    EXPECT_EQ(cubemap->GetPixel(2, 1, 2).r, 0.0f);
    EXPECT_EQ(cubemap->GetPixel(4, 1, 2).r, 0.0f);
}

TEST_F(CubemapTest, WholeFaceLevelsAreReadAndWrittenPerFace)
{
    auto cubemap = Make<Cubemap>();
    ASSERT_TRUE(cubemap->CreateImageStorage(8, 8, kTexFormatRGBA32, kTextureCreateMipMap, 6));
    EXPECT_EQ(cubemap->GetFaceSide(1), 4);
    EXPECT_EQ(cubemap->GetFaceSide(40), 1);
    std::vector<ColorRGBAf> face(16, ColorRGBAf(0.0f, 1.0f, 0.0f, 1.0f));
    face[5] = ColorRGBAf(1.0f, 0.0f, 0.0f, 1.0f);
    ASSERT_TRUE(cubemap->SetFacePixels(5, 1, face.data(), static_cast<int>(face.size())));
    std::vector<ColorRGBAf> read(16);
    ASSERT_TRUE(cubemap->GetFacePixels(5, 1, read.data()));
    EXPECT_EQ(read[5].r, 1.0f);
    EXPECT_EQ(read[4].g, 1.0f);
    LogRecorder logs;
    EXPECT_FALSE(cubemap->SetFacePixels(5, 1, face.data(), 15));
    EXPECT_FALSE(cubemap->GetFacePixels(6, 0, read.data()));
    EXPECT_FALSE(logs.Logs().empty());
}

TEST_F(CubemapTest, CubemapUploadSendsSixFacesAndClampsTheWrapMode)
{
    auto cubemap = Make<Cubemap>();
    ASSERT_TRUE(cubemap->CreateImageStorage(16, 16, kTexFormatRGBA32, kTextureCreateMipMap, 6));
    cubemap->GetSettings().m_WrapMode = kTexWrapRepeat;
    cubemap->UploadImageToDevice(true);
    ASSERT_EQ(device.cubeUploads.size(), 1u);
    EXPECT_EQ(device.cubeUploads[0].texture, cubemap->GetTextureID());
    EXPECT_EQ(device.cubeUploads[0].faceBytes, cubemap->GetCompleteImageSize());
    EXPECT_EQ(device.cubeUploads[0].size, 16);
    EXPECT_EQ(device.cubeUploads[0].mipCount, 5);
    EXPECT_EQ(cubemap->GetWrapMode(), kTexWrapClamp);
    EXPECT_TRUE(cubemap->IsUploaded());
    EXPECT_NE(cubemap->GetRawImageData(), nullptr);
}

// A stored cubemap is read like a flat texture; one that is not six square
// power-of-two faces would send the device reading past its image.
TEST_F(CubemapTest, AStoredCubemapOfTheWrongShapeIsLeftEmptyAndNotUploaded)
{
    struct Case
    {
        const char* what;
        int width, height, images;
    } cases[] = {
        {"one face", 64, 64, 1},
        {"six faces that are not a power of two", 100, 100, 6},
        {"six faces that are not square", 16, 8, 6},
    };
    for (const Case& c : cases)
    {
        auto flat = Make<Texture2D>();
        ASSERT_TRUE(flat->CreateImageStorage(c.width, c.height, kTexFormatRGBA32, 0, c.images)) << c.what;
        dynamic_array<uint8_t> bytes;
        ASSERT_TRUE(WriteObjectToBytes(*flat, bytes, 0)) << c.what;
        auto cubemap = Make<Cubemap>();
        LogRecorder log;
        ReadObjectFromBytes(*cubemap, bytes, 0);
        cubemap->AfterLoad(1);
        cubemap->UploadImageToDevice(true);
        EXPECT_TRUE(device.cubeUploads.empty()) << c.what;
        EXPECT_EQ(cubemap->GetRawImageData(), nullptr) << c.what;
        ASSERT_EQ(log.Logs().size(), 1u) << c.what;
        EXPECT_NE(log.Logs()[0].message.find("it is left empty"), std::string::npos) << c.what;
    }
}

TEST_F(CubemapTest, CubemapUploadNeedsCubeRenderTextures)
{
    gGraphicsCaps.hasRenderToCubemap = false;
    auto cubemap = Make<Cubemap>();
    ASSERT_TRUE(cubemap->CreateImageStorage(8, 8, kTexFormatRGBA32, 0, 6));
    cubemap->UploadImageToDevice(true);
    EXPECT_TRUE(device.cubeUploads.empty());
    EXPECT_FALSE(cubemap->IsUploaded());
}

TEST_F(CubemapTest, VolumeSidesMustBePowersOfTwoAndItsMipsFollowTheLargestSide)
{
    auto volume = Make<Texture3D>();
    LogRecorder logs;
    EXPECT_FALSE(volume->CreateImageStorage(16, 16, kTexFormatRGBA32, 0, 3));
    EXPECT_EQ(logs.WithMessage("Texture has non-power of two size").size(), 1u);
    ASSERT_TRUE(volume->CreateImageStorage(4, 2, kTexFormatRGBA32, kTextureCreateMipMap, 16));
    EXPECT_EQ(volume->GetDimension(), kTexDim3D);
    volume->UploadImageToDevice(true);
    ASSERT_EQ(device.volumeUploads.size(), 1u);
    EXPECT_EQ(device.volumeUploads[0].depth, 16);
    EXPECT_EQ(device.volumeUploads[0].mipCount, 5);
    EXPECT_TRUE(volume->IsUploaded());
}
}
